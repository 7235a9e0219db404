// PointTracker: the selection tracker of a point element. Its handle is a hollow square of kHandlePoints
// centred on the point, drawn black when movable and grey when locked.
#pragma once

#include "host/display/DisplayClassIds.h"
#include "host/display/TrackerInterfaces.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComPtr.h"

namespace hostdisplay {

class PointTracker : public CComObjectRootEx<CComSingleThreadModel>,
                     public CComCoClass<PointTracker, &CLSID_PointTracker>,
                     public ISelectionTracker {
 public:
  static constexpr double kHandlePoints = 6.0;

  DECLARE_REGISTRY_RESOURCEID(107)
  BEGIN_COM_MAP(PointTracker)
    COM_INTERFACE_ENTRY(ISelectionTracker)
  END_COM_MAP()

  STDMETHOD(get_Geometry)(IGeometry** geometry) override;
  STDMETHOD(put_Geometry)(IGeometry* geometry) override;
  STDMETHOD(get_Locked)(VARIANT_BOOL* locked) override;
  STDMETHOD(put_Locked)(VARIANT_BOOL locked) override;
  STDMETHOD(Draw)(IDisplay* display) override;
  STDMETHOD(HitTest)(double x, double y, double tolerance, VARIANT_BOOL* hit) override;

 private:
  // The tracked point's coordinates; false when there is no point or it is empty.
  bool Location(double* x, double* y) const;

  CComPtr<IGeometry> m_geometry;
  VARIANT_BOOL m_locked = VARIANT_FALSE;
};

}  // namespace hostdisplay
