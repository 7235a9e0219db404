// QuolFillSymbol: the host fill symbol that draws the area tactical graphic of its identifier (default
// "GUMPOGR-------X") for the polygon it fills, with an optional custom fill colour and outline given to every
// fill symbol of the graphic.
//
// Stream form after the 4-byte version 9300: GraphicSize (double), Style (4 bytes), SymbolID and UID (counted
// strings), the label property set (always there, no presence byte), TextSize (double), then presence bytes
// with the last polygon, the user-data property set, the fill RGB colour and the outline simple line symbol.
// XML type "QuolFillSymbol".
#pragma once

#include "platform/atl/ComModule.h"
#include "symbols/module/ClassIdImpl.h"
#include "symbols/symbols/LineFillBase.h"
#include "typelib/SymbolClassIds.h"

class QuolFillSymbol : public CComObjectRootEx<CComSingleThreadModel>,
                       public CComCoClass<QuolFillSymbol, &CLSID_QuolFillSymbol>,
                       public LineFillBase,
                       public IDispatchImpl<IQuolFillSymbol>,
                       public IClassIDImpl<&CLSID_QuolFillSymbol>,
                       public IFillSymbol,
                       public IClone,
                       public IPersistStream,
                       public IXMLSerialize,
                       public IDispatchImpl<IQuolSymbolImportExport> {
 public:
  DECLARE_REGISTRY_RESOURCEID(103)
  BEGIN_COM_MAP(QuolFillSymbol)
    COM_INTERFACE_ENTRY(IQuolFillSymbol)
    COM_INTERFACE_ENTRY2(IDispatch, IQuolFillSymbol)
    COM_INTERFACE_ENTRY(IQuolSymbol)
    COM_INTERFACE_ENTRY(IFillSymbol)
    COM_INTERFACE_ENTRY(ISymbol)
    COM_INTERFACE_ENTRY(IClone)
    COM_INTERFACE_ENTRY(IClassID)
    COM_INTERFACE_ENTRY(IPersistStream)
    COM_INTERFACE_ENTRY(IXMLSerialize)
    COM_INTERFACE_ENTRY2(IPersist, IPersistStream)
    COM_INTERFACE_ENTRY(IQuolSymbolImportExport)
  END_COM_MAP()

  HRESULT FinalConstruct();
  void FinalRelease();

  // IQuolFillSymbol
  STDMETHOD(get_GraphicSize)(double* graphicSize) override;
  STDMETHOD(put_GraphicSize)(double graphicSize) override;
  // IFillSymbol
  STDMETHOD(get_Color)(IColor** color) override;
  STDMETHOD(put_Color)(IColor* color) override;
  STDMETHOD(get_Outline)(ILineSymbol** outline) override;
  STDMETHOD(put_Outline)(ILineSymbol* outline) override;
  // IClone
  STDMETHOD(Clone)(IClone** clone) override;
  STDMETHOD(Assign)(IClone* source) override;
  STDMETHOD(IsEqual)(IClone* other, VARIANT_BOOL* equal) override;
  STDMETHOD(IsIdentical)(IClone* other, VARIANT_BOOL* identical) override;
  // IPersistStream
  STDMETHOD(GetClassID)(CLSID* clsid) override;
  STDMETHOD(IsDirty)() override;
  STDMETHOD(Load)(IStream* stream) override;
  STDMETHOD(Save)(IStream* stream, BOOL clearDirty) override;
  STDMETHOD(GetSizeMax)(ULARGE_INTEGER* size) override;
  // IXMLSerialize
  STDMETHOD(Serialize)(IXMLSerializeData* data) override;
  STDMETHOD(Deserialize)(IXMLSerializeData* data) override;
  // IQuolSymbolImportExport
  STDMETHOD(FromCachedGraphic)(IUnknown* graphic) override;
  STDMETHOD(ToCachedGraphic)(IGeometry* geometry, IUnknown** graphic) override;
  STDMETHOD(ToImageFile)(IGeometry* geometry, BSTR fileName, LONG width, LONG height) override;
  STDMETHOD(ToBitmapHandle)(IGeometry* geometry, LONG width, LONG height, OLE_HANDLE* bitmap) override;

 private:
  // The custom colour and outline given to every fill symbol of a tactical graphic.
  void CustomizeQuolGraphic() override;
  // The custom values read from a whole stream or document: a colour or outline only when one was there.
  void TakeCustom(IColorPtr colour, ILineSymbolPtr outline);

  IColorPtr m_FillColor;
  ILineSymbolPtr m_OutlineSymbol;
};
