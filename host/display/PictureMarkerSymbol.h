// PictureMarkerSymbol: a bitmap Size points high (width in proportion), centred on the point, with the
// pixels of the transparency colour left out and, when a background colour is set, its box filled first
// (new: no picture, 8 points, no background, no transparency colour).
#pragma once

#include "host/display/DisplayClassIds.h"
#include "host/display/HostSymbol.h"
#include "host/display/MarkerSymbolBase.h"
#include "host/display/PersistentObject.h"
#include "platform/atl/ComModule.h"
#include "platform/ole/OlePicture.h"

namespace hostdisplay {

class PictureMarkerSymbol : public CComObjectRootEx<CComSingleThreadModel>,
                            public CComCoClass<PictureMarkerSymbol, &CLSID_PictureMarkerSymbol>,
                            public MarkerSymbolBase<IPictureMarkerSymbol>,
                            public SymbolProtocol<PictureMarkerSymbol>,
                            public PersistentObject<PictureMarkerSymbol, &CLSID_PictureMarkerSymbol> {
 public:
  static constexpr const wchar_t* kXmlType = L"PictureMarkerSymbol";
  DECLARE_REGISTRY_RESOURCEID(132)
  BEGIN_COM_MAP(PictureMarkerSymbol)
    COM_INTERFACE_ENTRY(IPictureMarkerSymbol)
    COM_INTERFACE_ENTRY(IMarkerSymbol)
    HOST_SYMBOL_ENTRIES()
    PERSISTENT_OBJECT_ENTRIES()
  END_COM_MAP()

  HRESULT FinalConstruct() { return InitMarker(); }

  STDMETHOD(get_Picture)(IPictureDisp** picture) override;
  STDMETHOD(putref_Picture)(IPictureDisp* picture) override;
  STDMETHOD(get_BackgroundColor)(IColor** color) override;
  STDMETHOD(put_BackgroundColor)(IColor* color) override;
  STDMETHOD(get_BitmapTransparencyColor)(IColor** color) override;
  STDMETHOD(put_BitmapTransparencyColor)(IColor* color) override;
  STDMETHOD(get_SwapForeGroundBackGroundColor)(VARIANT_BOOL* swap) override;
  STDMETHOD(put_SwapForeGroundBackGroundColor)(VARIANT_BOOL swap) override;
  // Only bitmaps (type 1, or 0 for "by the file") from BMP files.
  STDMETHOD(CreateMarkerSymbolFromFile)(LONG pictureType, BSTR fileName) override;

  STDMETHOD(DrawShape)(const DrawContext* ctx, IGeometry* geometry) override;
  void Exchange(PropertyArchive& archive);

 private:
  CComPtr<IPictureDisp> m_picture;
  CComPtr<IColor> m_background;
  CComPtr<IColor> m_transparent;
  VARIANT_BOOL m_swap = VARIANT_FALSE;
};

}  // namespace hostdisplay
