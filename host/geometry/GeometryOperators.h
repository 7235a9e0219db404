// Topological, proximity and relational operators of the host geometry. Curves are flattened for them where
// no exact answer is computed.
#pragma once

#include "host/geometry/CurveInterfaces.h"

// On points, multipoints, polylines, polygons, envelopes and bags.
QUOL_INTERFACE(ITopologicalOperator, "573544AC-5D2C-4BF6-8FD8-1A3B52EB6B96");
struct ITopologicalOperator : IUnknown {
  // The area within `distance` of the geometry, as a new polygon whose exterior rings run clockwise. A
  // distance <= 0 on a point or line, or an empty geometry, gives an empty polygon.
  STDMETHOD(Buffer)(double distance, IGeometry** result) PURE;
  // The convex hull of the non-empty parts: a polygon (one clockwise ring), or a polyline or point when all
  // vertices are collinear or equal, or an empty polygon.
  STDMETHOD(ConvexHull)(IGeometry** result) PURE;
  // The boundary: a polygon's rings as a polyline, a polyline's end points as a multipoint, a point's as an
  // empty multipoint.
  STDMETHOD(get_Boundary)(IGeometry** boundary) PURE;
  // True when the geometry has no self-intersections, repeated vertices or degenerate parts.
  STDMETHOD(get_IsSimple)(VARIANT_BOOL* isSimple) PURE;
};
QUOL_SMARTPTR(ITopologicalOperator);

QUOL_INTERFACE(IProximityOperator, "10F3530A-810A-4FB9-BB4F-929FAABE8CB2");
struct IProximityOperator : IUnknown {
  // The point of this geometry nearest to `point` (an area's interior counts); fills `nearest`.
  STDMETHOD(QueryNearestPoint)(IPoint* point, vexoSegmentExtension extension, IPoint* nearest) PURE;
  STDMETHOD(ReturnNearestPoint)(IPoint* point, vexoSegmentExtension extension, IPoint** nearest) PURE;
  // The shortest distance to `other` (0 where they meet, also for a point inside an area); NaN when either is
  // empty.
  STDMETHOD(ReturnDistance)(IGeometry* other, double* distance) PURE;
};
QUOL_SMARTPTR(IProximityOperator);

// Answers -1 (true) or 0. A bag as the receiver answers true when any member does.
QUOL_INTERFACE(IRelationalOperator, "33306921-B6E9-44AC-925D-C008B8F5C044");
struct IRelationalOperator : IUnknown {
  STDMETHOD(Equals)(IGeometry* other, VARIANT_BOOL* result) PURE;
  STDMETHOD(Touches)(IGeometry* other, VARIANT_BOOL* result) PURE;
  STDMETHOD(Contains)(IGeometry* other, VARIANT_BOOL* result) PURE;
  STDMETHOD(Within)(IGeometry* other, VARIANT_BOOL* result) PURE;
  STDMETHOD(Disjoint)(IGeometry* other, VARIANT_BOOL* result) PURE;
  STDMETHOD(Crosses)(IGeometry* other, VARIANT_BOOL* result) PURE;
  STDMETHOD(Overlaps)(IGeometry* other, VARIANT_BOOL* result) PURE;
  // A DE-9IM pattern such as "T*F**F***".
  STDMETHOD(Relate)(IGeometry* other, BSTR pattern, VARIANT_BOOL* result) PURE;
};
QUOL_SMARTPTR(IRelationalOperator);
