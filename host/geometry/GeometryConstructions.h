// Constructions of the host geometry: they replace the receiving object's content with the constructed
// geometry. Conventions (see CurveInterfaces.h): radians counter-clockwise, distances along curves by arc
// length, positive offsets and normals to the right of the direction of travel.
#pragma once

#include "host/geometry/CurveInterfaces.h"

// Point constructions (on `CLSID_Point`). A construction that has no answer leaves the point empty and
// returns S_FALSE; a missing input is E_POINTER, an empty input leaves the point empty.
QUOL_INTERFACE(IConstructPoint, "5CC932DE-2CF4-4CD7-86E6-9C1E9AA11AE2");
struct IConstructPoint : IUnknown {
  // The point at `distance` along the curve (a ratio of its length when asRatio), as ICurve::QueryPointAlong.
  STDMETHOD(ConstructAlong)(ICurve* curve, vexoSegmentExtension extension, double distance, VARIANT_BOOL asRatio) PURE;
  // From the line's from-point, `distance` along the line's direction turned by `angle` (positive turns
  // counter-clockwise, to the left).
  STDMETHOD(ConstructDeflection)(ILine* baseLine, double distance, double angle) PURE;
  // From `from`, `distance` in the direction `angle` (counter-clockwise from +x).
  STDMETHOD(ConstructAngleDistance)(IPoint* from, double angle, double distance) PURE;
  // The point at `distance` from the segment on its perpendicular through `point` (which is first taken to
  // the nearest point of the segment, within the extension). With rightSide true a positive distance lies to
  // the right of the segment's direction and a negative one to the left; with rightSide false the other way.
  STDMETHOD(ConstructPerpendicular)(ISegment* segment, vexoSegmentExtension extension, IPoint* point,
                                    double distance, VARIANT_BOOL rightSide) PURE;
  // The point at `distance` along the curve (ratio when asRatio), then `offset` square to it: positive to the
  // right of the direction of travel.
  STDMETHOD(ConstructOffset)(ICurve* curve, vexoSegmentExtension extension, double distance, VARIANT_BOOL asRatio,
                             double offset) PURE;
  // The crossing of the line through p1 in direction angle1 and the line through p2 in direction angle2;
  // empty (S_FALSE) when they are parallel.
  STDMETHOD(ConstructAngleIntersection)(IPoint* p1, double angle1, IPoint* p2, double angle2) PURE;
  // From `through`, `distance` along the direction of the segment (the tangent at the point of the segment
  // nearest to `through`): the point on the parallel through `through`.
  STDMETHOD(ConstructParallel)(ISegment* segment, vexoSegmentExtension extension, IPoint* through, double distance) PURE;
};
QUOL_SMARTPTR(IConstructPoint);

// Line constructions (on `CLSID_Line`).
QUOL_INTERFACE(IConstructLine, "A082DC91-6612-4D18-BD02-A5D100BD8C0E");
struct IConstructLine : IUnknown {
  // The line of `length` that starts at `middle` along the bisector of the angle from-middle-to (the smaller
  // angle; for a straight angle the bisector points to the left of from -> middle). Coincident points leave the
  // line empty (S_FALSE).
  STDMETHOD(ConstructAngleBisector)(IPoint* from, IPoint* middle, IPoint* to, double length) PURE;
  // The line through `from` in direction `angle`, `length` long.
  STDMETHOD(ConstructAngleDistance)(IPoint* from, double angle, double length) PURE;
};
QUOL_SMARTPTR(IConstructLine);

// Circular-arc constructions (on `CLSID_CircularArc`).
QUOL_INTERFACE(IConstructCircularArc, "FAD65988-8326-477D-87BF-2CAB46BFE35E");
struct IConstructCircularArc : IUnknown {
  // A full circle that starts and ends at its top point (x, y + r), clockwise unless ccw. A fraction f of its
  // length lies at 360 f degrees from the top in that sense. A radius <= 0 is E_INVALIDARG.
  STDMETHOD(ConstructCircle)(IPoint* center, double radius, VARIANT_BOOL ccw) PURE;
  // The arc from `from` through `through` to `to` (it may be the larger part of the circle). Collinear points
  // give a degenerate arc that measures as its chord (S_FALSE). `reserved` is ignored.
  STDMETHOD(ConstructThreePoints)(IPoint* from, IPoint* through, IPoint* to, VARIANT_BOOL reserved) PURE;
  // The arc from `from` to `to` sweeping `centralAngle` (0 < |angle| <= 2 pi; the sign is ignored) in the
  // given sense. A clockwise half circle bulges to the left of the from -> to direction.
  STDMETHOD(ConstructEndPointsAngle)(IPoint* from, IPoint* to, VARIANT_BOOL ccw, double centralAngle) PURE;
  // The arc about `center` that starts at `from` and runs `arcLength` along the circle in the given sense; a
  // negative length sweeps the other way. Lengths beyond the circumference are cut to one full turn.
  STDMETHOD(ConstructArcDistance)(IPoint* center, IPoint* from, VARIANT_BOOL ccw, double arcLength) PURE;
  // The arc of `radius` from `from` to `to` in the given sense: the minor one when isMinor, else the major.
  // E_INVALIDARG when the radius is shorter than half the chord.
  STDMETHOD(ConstructEndPointsRadius)(IPoint* from, IPoint* to, VARIANT_BOOL ccw, double radius,
                                      VARIANT_BOOL isMinor) PURE;
};
QUOL_SMARTPTR(IConstructCircularArc);

// Elliptic-arc constructions (on `CLSID_EllipticArc`).
QUOL_INTERFACE(IConstructEllipticArc, "C7510DCE-55DD-44FC-A002-5D75A0311619");
struct IConstructEllipticArc : IUnknown {
  // The full ellipse inscribed in the envelope, axes along x and y. It starts at the top (x centre, y max)
  // and runs clockwise.
  STDMETHOD(ConstructEnvelope)(IEnvelope* envelope) PURE;
  // The quarter ellipse from `from` to `to` with axes parallel to x and y, turning in the given sense; its
  // centre is the corner (x of one end, y of the other) that makes that turn. Ends sharing an x or a y give a
  // degenerate arc (S_FALSE).
  STDMETHOD(ConstructQuarterEllipse)(IPoint* from, IPoint* to, VARIANT_BOOL ccw) PURE;
  // A smooth elliptic arc from `from` through the given points to `to`; through2 and through3 may be null or
  // empty. With one through point the arc is circular; with more, an ellipse through all points is fitted
  // where one exists (else the circular arc through from, through1 and to).
  STDMETHOD(ConstructUpToFivePoints)(IPoint* from, IPoint* through1, IPoint* through2, IPoint* through3,
                                     IPoint* to) PURE;
};
QUOL_SMARTPTR(IConstructEllipticArc);

// Curve constructions (on `CLSID_Polyline`).
QUOL_INTERFACE(IConstructCurve, "ABABC9C6-5379-4D98-8988-64ACF0B2CF7A");
struct IConstructCurve : IUnknown {
  // Replaces this polyline with the offset of `source` by `distance` (positive to the right), running in the
  // source's direction. `offsetKind` is a vexoConstructOffsetKind in a VARIANT (null or missing: default);
  // `bevelRatio` is the mitre limit in widths (null or missing: 5). Curves are flattened first. When no
  // offset exists the polyline is left empty (S_FALSE), which is not an error.
  STDMETHOD(ConstructOffset)(IPolycurve* source, double distance, VARIANT* offsetKind = nullptr,
                             VARIANT* bevelRatio = nullptr) PURE;
};
QUOL_SMARTPTR(IConstructCurve);
