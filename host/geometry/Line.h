// Line: a straight segment, with the line constructions. New lines are empty until both ends are set.
#pragma once

#include "host/geometry/RegistryIds.h"
#include "host/geometry/com/GeometryFaces.h"
#include "host/geometry/com/SegmentCurveImpl.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/SupportErrorInfo.h"

namespace hostgeom {

// COM object around a single SegmentModel. The single-thread model counts references without
// interlocked operations, so an object must stay in one apartment. ILine arrives through
// SegmentCurveImpl, while IConstructLine is a separate base with its own map entry.
class Line : public CComObjectRootEx<CComSingleThreadModel>,
             public CComCoClass<Line, &CLSID_Line>,
             public SegmentCurveImpl<Line, ILine>,
             public IConstructLine,
             public GeometryFaces<Line>,
             public ISupportErrorInfoImpl<&IID_ILine> {
 public:
  // The map below answers QueryInterface. ISegment, ICurve and IGeometry are all reached through
  // the ILine branch, so a new base interface needs its own entry here before clients can obtain
  // it.
  DECLARE_REGISTRY_RESOURCEID(kRegistryLine)
  BEGIN_COM_MAP(Line)
    COM_INTERFACE_ENTRY(ILine)
    COM_INTERFACE_ENTRY2(ISegment, ILine)
    COM_INTERFACE_ENTRY2(ICurve, ILine)
    COM_INTERFACE_ENTRY2(IGeometry, ILine)
    COM_INTERFACE_ENTRY(IConstructLine)
    GEOMETRY_FACES_ENTRIES()
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
  END_COM_MAP()

  static constexpr const wchar_t* kXmlTypeName = L"Line";

  // Returns a reference, so a change made through it alters this line directly.
  SegmentModel& Content() { return m_model; }

  STDMETHOD(PutCoords)(IPoint* from, IPoint* to) override;
  STDMETHOD(QueryCoords)(IPoint* from, IPoint* to) override;
  STDMETHOD(get_Angle)(double* angle) override;

  STDMETHOD(ConstructAngleBisector)(IPoint* from, IPoint* middle, IPoint* to, double length) override;
  STDMETHOD(ConstructAngleDistance)(IPoint* from, double angle, double length) override;

 private:
  SegmentModel m_model{SegmentKind::Line};
};

}  // namespace hostgeom
