// BezierCurve: a cubic Bezier segment from four control points, measured by arc length.
#pragma once

#include "host/geometry/RegistryIds.h"
#include "host/geometry/com/GeometryFaces.h"
#include "host/geometry/com/SegmentCurveImpl.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/SupportErrorInfo.h"

namespace hostgeom {

// ISegment, ICurve and IGeometry are all mapped through IBezierCurve, so the cast to each base
// follows one fixed path.
class BezierCurve : public CComObjectRootEx<CComSingleThreadModel>,
                    public CComCoClass<BezierCurve, &CLSID_BezierCurve>,
                    public SegmentCurveImpl<BezierCurve, IBezierCurve>,
                    public GeometryFaces<BezierCurve>,
                    public ISupportErrorInfoImpl<&IID_IBezierCurve> {
 public:
  DECLARE_REGISTRY_RESOURCEID(kRegistryBezierCurve)
  BEGIN_COM_MAP(BezierCurve)
    COM_INTERFACE_ENTRY(IBezierCurve)
    COM_INTERFACE_ENTRY2(ISegment, IBezierCurve)
    COM_INTERFACE_ENTRY2(ICurve, IBezierCurve)
    COM_INTERFACE_ENTRY2(IGeometry, IBezierCurve)
    GEOMETRY_FACES_ENTRIES()
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
  END_COM_MAP()

  static constexpr const wchar_t* kXmlTypeName = L"BezierCurve";

  // Gives the model by reference, so a change made through it alters this curve directly, without
  // the checks in PutControlPoints.
  SegmentModel& Content() { return m_model; }

  STDMETHOD(PutControlPoints)(IPoint* from, IPoint* control1, IPoint* control2, IPoint* to) override;
  STDMETHOD(QueryControlPoint)(LONG index, IPoint* point) override;
  STDMETHOD(PutControlPoint)(LONG index, IPoint* point) override;

 private:
  // The kind has to be given here: PutControlPoint fills in single fields of the segment and does
  // not set a kind itself.
  SegmentModel m_model{SegmentKind::Bezier};
};

}  // namespace hostgeom
