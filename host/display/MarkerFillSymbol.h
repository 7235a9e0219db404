// MarkerFillSymbol: the area covered with copies of a marker on a grid, XSeparation by YSeparation points,
// shifted by the offsets and anchored on the device origin so that neighbouring areas line up; then the
// outline (new: a black 8-point simple marker every 12 points, a black 1-point outline). Its colour is the
// marker's. The random style places the markers on the grid too.
#pragma once

#include "host/display/DisplayClassIds.h"
#include "host/display/HostSymbol.h"
#include "host/display/PersistentObject.h"
#include "platform/atl/ComModule.h"

namespace hostdisplay {

class MarkerFillSymbol : public CComObjectRootEx<CComSingleThreadModel>,
                         public CComCoClass<MarkerFillSymbol, &CLSID_MarkerFillSymbol>,
                         public IMarkerFillSymbol,
                         public SymbolProtocol<MarkerFillSymbol>,
                         public PersistentObject<MarkerFillSymbol, &CLSID_MarkerFillSymbol> {
 public:
  static constexpr const wchar_t* kXmlType = L"MarkerFillSymbol";
  DECLARE_REGISTRY_RESOURCEID(121)
  BEGIN_COM_MAP(MarkerFillSymbol)
    COM_INTERFACE_ENTRY(IMarkerFillSymbol)
    COM_INTERFACE_ENTRY(IFillSymbol)
    HOST_SYMBOL_ENTRIES()
    PERSISTENT_OBJECT_ENTRIES()
  END_COM_MAP()

  HRESULT FinalConstruct();

  STDMETHOD(get_Color)(IColor** color) override;
  STDMETHOD(put_Color)(IColor* color) override;
  STDMETHOD(get_Outline)(ILineSymbol** outline) override;
  STDMETHOD(put_Outline)(ILineSymbol* outline) override;
  STDMETHOD(get_Style)(vexoMarkerFillStyle* style) override;
  STDMETHOD(put_Style)(vexoMarkerFillStyle style) override;
  STDMETHOD(get_MarkerSymbol)(IMarkerSymbol** marker) override;
  STDMETHOD(put_MarkerSymbol)(IMarkerSymbol* marker) override;
  STDMETHOD(get_XSeparation)(double* separation) override;
  STDMETHOD(put_XSeparation)(double separation) override;
  STDMETHOD(get_YSeparation)(double* separation) override;
  STDMETHOD(put_YSeparation)(double separation) override;
  STDMETHOD(get_XOffset)(double* offset) override;
  STDMETHOD(put_XOffset)(double offset) override;
  STDMETHOD(get_YOffset)(double* offset) override;
  STDMETHOD(put_YOffset)(double offset) override;

  STDMETHOD(DrawShape)(const DrawContext* ctx, IGeometry* geometry) override;
  void Exchange(PropertyArchive& archive);

 private:
  CComPtr<IMarkerSymbol> m_marker;
  CComPtr<ILineSymbol> m_outline;
  vexoMarkerFillStyle m_style = vexoMFSGrid;
  double m_xSeparation = 12.0;
  double m_ySeparation = 12.0;
  double m_xOffset = 0;
  double m_yOffset = 0;
};

}  // namespace hostdisplay
