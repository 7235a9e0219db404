// CircularArc: an exact arc of a circle (centre, radius, start angle, signed sweep), with the circular-arc
// constructions. Non-uniform scaling keeps it circular: it becomes the arc through its mapped from, middle and
// to points (inside polylines and polygons such an arc becomes an elliptic arc instead).
#pragma once

#include "host/geometry/RegistryIds.h"
#include "host/geometry/com/GeometryFaces.h"
#include "host/geometry/com/SegmentCurveImpl.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/SupportErrorInfo.h"

namespace hostgeom {

class CircularArc : public CComObjectRootEx<CComSingleThreadModel>,
                    public CComCoClass<CircularArc, &CLSID_CircularArc>,
                    public SegmentCurveImpl<CircularArc, ICircularArc>,
                    public IConstructCircularArc,
                    public GeometryFaces<CircularArc>,
                    public ISupportErrorInfoImpl<&IID_ICircularArc, &IID_IConstructCircularArc> {
 public:
  DECLARE_REGISTRY_RESOURCEID(kRegistryCircularArc)
  BEGIN_COM_MAP(CircularArc)
    COM_INTERFACE_ENTRY(ICircularArc)
    COM_INTERFACE_ENTRY2(ISegment, ICircularArc)
    COM_INTERFACE_ENTRY2(ICurve, ICircularArc)
    COM_INTERFACE_ENTRY2(IGeometry, ICircularArc)
    COM_INTERFACE_ENTRY(IConstructCircularArc)
    GEOMETRY_FACES_ENTRIES()
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
  END_COM_MAP()

  static constexpr const wchar_t* kXmlTypeName = L"CircularArc";

  SegmentModel& Content() { return m_model; }

  STDMETHOD(get_CenterPoint)(IPoint** center) override;
  STDMETHOD(QueryCenterPoint)(IPoint* center) override;
  STDMETHOD(get_Radius)(double* radius) override;
  STDMETHOD(put_Radius)(double radius) override;
  STDMETHOD(get_IsCounterClockwise)(VARIANT_BOOL* ccw) override;
  STDMETHOD(put_IsCounterClockwise)(VARIANT_BOOL ccw) override;
  STDMETHOD(get_FromAngle)(double* angle) override;
  STDMETHOD(get_ToAngle)(double* angle) override;
  STDMETHOD(get_CentralAngle)(double* angle) override;
  STDMETHOD(get_IsMinor)(VARIANT_BOOL* isMinor) override;
  STDMETHOD(PutCoords)(IPoint* center, IPoint* from, IPoint* to, VARIANT_BOOL ccw) override;
  STDMETHOD(PutCoordsByAngle)(IPoint* center, double radius, double fromAngle, double centralAngle) override;

  STDMETHOD(ConstructCircle)(IPoint* center, double radius, VARIANT_BOOL ccw) override;
  STDMETHOD(ConstructThreePoints)(IPoint* from, IPoint* through, IPoint* to, VARIANT_BOOL reserved) override;
  STDMETHOD(ConstructEndPointsAngle)(IPoint* from, IPoint* to, VARIANT_BOOL ccw, double centralAngle) override;
  STDMETHOD(ConstructArcDistance)(IPoint* center, IPoint* from, VARIANT_BOOL ccw, double arcLength) override;
  STDMETHOD(ConstructEndPointsRadius)(IPoint* from, IPoint* to, VARIANT_BOOL ccw, double radius,
                                      VARIANT_BOOL isMinor) override;

 private:
  // The centre as seen by the accessors: the chord's middle for a degenerate arc.
  Vec2 Center() const { return m_model.segment.center; }
  HRESULT Set(const Segment& arc);
  SegmentModel m_model{SegmentKind::CircularArc};
};

}  // namespace hostgeom
