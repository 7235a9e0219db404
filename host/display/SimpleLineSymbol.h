// SimpleLineSymbol: a solid, dashed or dotted line of a colour and a width in points (new: black, 1 point,
// solid). Dash lengths follow the style's 16-step pattern in units of the line width (at least one pixel);
// the null style draws nothing.
#pragma once

#include "host/display/DisplayClassIds.h"
#include "host/display/HostSymbol.h"
#include "host/display/PersistentObject.h"
#include "platform/atl/ComModule.h"

namespace hostdisplay {

class SimpleLineSymbol : public CComObjectRootEx<CComSingleThreadModel>,
                         public CComCoClass<SimpleLineSymbol, &CLSID_SimpleLineSymbol>,
                         public ISimpleLineSymbol,
                         public SymbolProtocol<SimpleLineSymbol>,
                         public PersistentObject<SimpleLineSymbol, &CLSID_SimpleLineSymbol> {
 public:
  static constexpr const wchar_t* kXmlType = L"SimpleLineSymbol";
  DECLARE_REGISTRY_RESOURCEID(110)
  BEGIN_COM_MAP(SimpleLineSymbol)
    COM_INTERFACE_ENTRY(ISimpleLineSymbol)
    COM_INTERFACE_ENTRY(ILineSymbol)
    HOST_SYMBOL_ENTRIES()
    PERSISTENT_OBJECT_ENTRIES()
  END_COM_MAP()

  HRESULT FinalConstruct();

  STDMETHOD(get_Color)(IColor** color) override;
  STDMETHOD(put_Color)(IColor* color) override;
  STDMETHOD(get_Width)(double* width) override;
  STDMETHOD(put_Width)(double width) override;
  STDMETHOD(get_Style)(vexoSimpleLineStyle* style) override;
  STDMETHOD(put_Style)(vexoSimpleLineStyle style) override;

  STDMETHOD(DrawShape)(const DrawContext* ctx, IGeometry* geometry) override;
  void Exchange(PropertyArchive& archive);

 private:
  CComPtr<IColor> m_color;
  double m_width = 1.0;
  vexoSimpleLineStyle m_style = vexoSLSSolid;
};

}  // namespace hostdisplay
