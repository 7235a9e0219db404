// EllipticArc: an exact arc of an ellipse, with the elliptic-arc constructions.
#pragma once

#include "host/geometry/RegistryIds.h"
#include "host/geometry/com/GeometryFaces.h"
#include "host/geometry/com/SegmentCurveImpl.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/SupportErrorInfo.h"

namespace hostgeom {

// One segment model behind two sets of methods: IEllipticArc to read and set the parameters,
// IConstructEllipticArc to build the arc from other geometry. Both work on m_model, so a
// construction shows at once in the getters. Methods shared with other segment kinds come from the
// SegmentCurveImpl and GeometryFaces bases, which take this class as a template argument.
class EllipticArc : public CComObjectRootEx<CComSingleThreadModel>,
                    public CComCoClass<EllipticArc, &CLSID_EllipticArc>,
                    public SegmentCurveImpl<EllipticArc, IEllipticArc>,
                    public IConstructEllipticArc,
                    public GeometryFaces<EllipticArc>,
                    public ISupportErrorInfoImpl<&IID_IEllipticArc, &IID_IConstructEllipticArc> {
 public:
  // In the map below, ISegment, ICurve and IGeometry are reached through IEllipticArc, which
  // derives from them in a single chain.
  DECLARE_REGISTRY_RESOURCEID(kRegistryEllipticArc)
  BEGIN_COM_MAP(EllipticArc)
    COM_INTERFACE_ENTRY(IEllipticArc)
    COM_INTERFACE_ENTRY2(ISegment, IEllipticArc)
    COM_INTERFACE_ENTRY2(ICurve, IEllipticArc)
    COM_INTERFACE_ENTRY2(IGeometry, IEllipticArc)
    COM_INTERFACE_ENTRY(IConstructEllipticArc)
    GEOMETRY_FACES_ENTRIES()
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
  END_COM_MAP()

  static constexpr const wchar_t* kXmlTypeName = L"EllipticArc";

  // Hands out the live model, not a copy: a write through it skips the argument checks of
  // PutParameters.
  SegmentModel& Content() { return m_model; }

  STDMETHOD(get_CenterPoint)(IPoint** center) override;
  STDMETHOD(QueryCenterPoint)(IPoint* center) override;
  STDMETHOD(get_SemiMajor)(double* length) override;
  STDMETHOD(get_SemiMinor)(double* length) override;
  STDMETHOD(get_Rotation)(double* angle) override;
  STDMETHOD(get_IsCounterClockwise)(VARIANT_BOOL* ccw) override;
  STDMETHOD(get_IsCircular)(VARIANT_BOOL* isCircular) override;
  STDMETHOD(QueryParameters)(IPoint* center, double* axisA, double* axisB, double* rotation, double* fromParameter,
                             double* sweepParameter) override;
  STDMETHOD(PutParameters)(IPoint* center, double axisA, double axisB, double rotation, double fromParameter,
                           double sweepParameter) override;

  STDMETHOD(ConstructEnvelope)(IEnvelope* envelope) override;
  STDMETHOD(ConstructQuarterEllipse)(IPoint* from, IPoint* to, VARIANT_BOOL ccw) override;
  STDMETHOD(ConstructUpToFivePoints)(IPoint* from, IPoint* through1, IPoint* through2, IPoint* through3,
                                     IPoint* to) override;

 private:
  // The common last step of PutParameters and the constructions; it does no validation of its own.
  HRESULT Set(const Segment& arc);
  // Holds the segment and the spatial reference given to new centre points. Its kind is fixed
  // here, before any arc is set.
  SegmentModel m_model{SegmentKind::EllipticArc};
};

}  // namespace hostgeom
