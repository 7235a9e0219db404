// SimpleFillSymbol: an area filled solid, hatched or not at all, then bordered by its outline (new: solid
// black with a black 1-point simple line outline). Hatches are one-pixel lines of the fill colour 8 points
// apart over a transparent background; the hollow style paints only the outline.
#pragma once

#include "host/display/DisplayClassIds.h"
#include "host/display/HostSymbol.h"
#include "host/display/PersistentObject.h"
#include "platform/atl/ComModule.h"

namespace hostdisplay {

class SimpleFillSymbol : public CComObjectRootEx<CComSingleThreadModel>,
                         public CComCoClass<SimpleFillSymbol, &CLSID_SimpleFillSymbol>,
                         public ISimpleFillSymbol,
                         public SymbolProtocol<SimpleFillSymbol>,
                         public PersistentObject<SimpleFillSymbol, &CLSID_SimpleFillSymbol> {
 public:
  static constexpr const wchar_t* kXmlType = L"SimpleFillSymbol";
  DECLARE_REGISTRY_RESOURCEID(120)
  BEGIN_COM_MAP(SimpleFillSymbol)
    COM_INTERFACE_ENTRY(ISimpleFillSymbol)
    COM_INTERFACE_ENTRY(IFillSymbol)
    HOST_SYMBOL_ENTRIES()
    PERSISTENT_OBJECT_ENTRIES()
  END_COM_MAP()

  HRESULT FinalConstruct();

  STDMETHOD(get_Color)(IColor** color) override;
  STDMETHOD(put_Color)(IColor* color) override;
  STDMETHOD(get_Outline)(ILineSymbol** outline) override;
  STDMETHOD(put_Outline)(ILineSymbol* outline) override;
  STDMETHOD(get_Style)(vexoSimpleFillStyle* style) override;
  STDMETHOD(put_Style)(vexoSimpleFillStyle style) override;

  STDMETHOD(DrawShape)(const DrawContext* ctx, IGeometry* geometry) override;
  void Exchange(PropertyArchive& archive);

 private:
  CComPtr<IColor> m_color;
  CComPtr<ILineSymbol> m_outline;
  vexoSimpleFillStyle m_style = vexoSFSSolid;
};

}  // namespace hostdisplay
