// SimpleMarkerSymbol: a circle, square, cross, X or diamond Size points across, of a colour, optionally
// bordered (new: a black circle of 8 points without border). Crosses and X are strokes an eighth of the
// size wide (at least one pixel).
#pragma once

#include "host/display/DisplayClassIds.h"
#include "host/display/HostSymbol.h"
#include "host/display/MarkerSymbolBase.h"
#include "host/display/PersistentObject.h"
#include "platform/atl/ComModule.h"

namespace hostdisplay {

class SimpleMarkerSymbol : public CComObjectRootEx<CComSingleThreadModel>,
                           public CComCoClass<SimpleMarkerSymbol, &CLSID_SimpleMarkerSymbol>,
                           public MarkerSymbolBase<ISimpleMarkerSymbol>,
                           public SymbolProtocol<SimpleMarkerSymbol>,
                           public PersistentObject<SimpleMarkerSymbol, &CLSID_SimpleMarkerSymbol> {
 public:
  static constexpr const wchar_t* kXmlType = L"SimpleMarkerSymbol";
  DECLARE_REGISTRY_RESOURCEID(130)
  BEGIN_COM_MAP(SimpleMarkerSymbol)
    COM_INTERFACE_ENTRY(ISimpleMarkerSymbol)
    COM_INTERFACE_ENTRY(IMarkerSymbol)
    HOST_SYMBOL_ENTRIES()
    PERSISTENT_OBJECT_ENTRIES()
  END_COM_MAP()

  HRESULT FinalConstruct();

  STDMETHOD(get_Style)(vexoSimpleMarkerStyle* style) override;
  STDMETHOD(put_Style)(vexoSimpleMarkerStyle style) override;
  STDMETHOD(get_Outline)(VARIANT_BOOL* outline) override;
  STDMETHOD(put_Outline)(VARIANT_BOOL outline) override;
  STDMETHOD(get_OutlineSize)(double* size) override;
  STDMETHOD(put_OutlineSize)(double size) override;
  STDMETHOD(get_OutlineColor)(IColor** color) override;
  STDMETHOD(put_OutlineColor)(IColor* color) override;

  STDMETHOD(DrawShape)(const DrawContext* ctx, IGeometry* geometry) override;
  void Exchange(PropertyArchive& archive);

 private:
  CComPtr<IColor> m_outlineColor;
  vexoSimpleMarkerStyle m_style = vexoSMSCircle;
  VARIANT_BOOL m_outline = VARIANT_FALSE;
  double m_outlineSize = 1.0;
};

}  // namespace hostdisplay
