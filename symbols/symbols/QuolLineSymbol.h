// QuolLineSymbol: the host line symbol that draws the line tactical graphic of its identifier (default
// "GUTPF---------X") along the polyline it strokes, with an optional custom colour and width (a width whose
// magnitude is below 1e-9 counts as none) given to every line symbol of the graphic.
//
// Stream form after the 4-byte version 9300: GraphicSize (double), Style (4 bytes), SymbolID and UID (counted
// strings), the label property set (no presence byte), TextSize (double), presence bytes with the last
// polyline, the user-data property set and the line RGB colour, then the width (double, always).
// XML type "QuolLineSymbol".
#pragma once

#include "platform/atl/ComModule.h"
#include "symbols/module/ClassIdImpl.h"
#include "symbols/symbols/LineFillBase.h"
#include "typelib/SymbolClassIds.h"

class QuolLineSymbol : public CComObjectRootEx<CComSingleThreadModel>,
                       public CComCoClass<QuolLineSymbol, &CLSID_QuolLineSymbol>,
                       public LineFillBase,
                       public IDispatchImpl<IQuolLineSymbol>,
                       public IClassIDImpl<&CLSID_QuolLineSymbol>,
                       public ILineSymbol,
                       public IClone,
                       public IPersistStream,
                       public IXMLSerialize,
                       public IDispatchImpl<IQuolSymbolImportExport> {
 public:
  DECLARE_REGISTRY_RESOURCEID(102)
  BEGIN_COM_MAP(QuolLineSymbol)
    COM_INTERFACE_ENTRY(IQuolLineSymbol)
    COM_INTERFACE_ENTRY2(IDispatch, IQuolLineSymbol)
    COM_INTERFACE_ENTRY(IQuolSymbol)
    COM_INTERFACE_ENTRY(ILineSymbol)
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

  // IQuolLineSymbol
  STDMETHOD(get_GraphicSize)(double* graphicSize) override;
  STDMETHOD(put_GraphicSize)(double graphicSize) override;
  // ILineSymbol
  STDMETHOD(get_Color)(IColor** color) override;
  STDMETHOD(put_Color)(IColor* color) override;
  STDMETHOD(get_Width)(double* width) override;
  STDMETHOD(put_Width)(double width) override;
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
  bool WidthIsSet() const;
  // The custom colour and width given to every line symbol of a tactical graphic.
  void CustomizeQuolGraphic() override;
  // The custom values read from a whole stream or document: the colour only when one was there, the width.
  void TakeCustom(IColorPtr colour, double width);

  IColorPtr m_LineColor;
  double m_LineWidth = 0.0;
};
