// The host geometry object model, part 2: curves, segments, paths, rings, polylines, polygons, multipoints
// and geometry bags, with their point, segment and geometry collections.
//
// Curves are measured by arc length: a "ratio" is a fraction of the curve's length, never a curve
// parameter. Circular arcs, elliptic arcs and Bezier curves are true segments; they are flattened only to
// draw, to project and to hand geometry to the topology engine.
//
// Sides: a positive normal length, and a positive offset, lie to the right of the direction of travel.
//
// Ownership:
//  - Polylines and polygons copy the paths, rings and segments added to them; bags keep the geometry objects
//    themselves (any implementation of `IGeometry`).
//  - `get_Geometry` of a polyline or polygon returns a path or ring that shares the part: changing it changes
//    the polyline or polygon. `get_Segment` and `get_Point` return copies.
//  - Rings that were never closed keep their point count; area, containment and filling treat them as
//    closed. Their segment collection holds only the segments that were built.
#pragma once

#include "host/geometry/GeometryInterfaces.h"

struct ICurve;
struct IGeometryBag;
struct IPolycurve;
struct ISegment;

QUOL_INTERFACE(ICurve, "4417D000-4F3E-4FD5-B765-79E66E0996FC");
struct ICurve : IGeometry {
  STDMETHOD(get_Length)(double* length) PURE;
  STDMETHOD(get_FromPoint)(IPoint** point) PURE;
  // Moves the start. Lines move their end point; curved segments keep their shape (the similarity that takes
  // the old chord onto the new one). A closed ring or path stays closed: its last vertex moves too.
  STDMETHOD(put_FromPoint)(IPoint* point) PURE;
  STDMETHOD(QueryFromPoint)(IPoint* point) PURE;
  STDMETHOD(get_ToPoint)(IPoint** point) PURE;
  STDMETHOD(put_ToPoint)(IPoint* point) PURE;
  STDMETHOD(QueryToPoint)(IPoint* point) PURE;
  // The point at `distance` along the curve (a fraction of its length when asRatio). Without an extension a
  // distance before the start gives the start, beyond the end the end. Z is interpolated along the segment.
  STDMETHOD(QueryPointAlong)(vexoSegmentExtension extension, double distance, VARIANT_BOOL asRatio, IPoint* outPoint) PURE;
  // The nearest point of the curve to `point`, its distance along the curve (a ratio when asRatio), its
  // distance from `point`, and whether `point` lies on the right side. Any out argument may be null.
  STDMETHOD(QueryPointAndDistance)(vexoSegmentExtension extension, IPoint* point, VARIANT_BOOL asRatio,
                                   IPoint* outPoint, double* distanceAlong, double* distanceFrom,
                                   VARIANT_BOOL* rightSide) PURE;
  // The part between two distances (ratios when asRatio) as a new curve of the same kind (a segment gives a
  // segment, a path or ring a path, a polyline or polygon a polyline).
  STDMETHOD(GetSubcurve)(double fromDistance, double toDistance, VARIANT_BOOL asRatio, ICurve** subcurve) PURE;
  // Reverses the direction in place; every vertex keeps its Z.
  STDMETHOD(ReverseOrientation)() PURE;
  // Fills `tangent` with the line that starts at the point along the curve and runs `length` along the
  // direction of travel (a negative length runs backwards).
  STDMETHOD(QueryTangent)(vexoSegmentExtension extension, double distance, VARIANT_BOOL asRatio, double length,
                          ILine* tangent) PURE;
  // Fills `normal` with the line that starts at the point along the curve and runs `length` square to it: a
  // positive length to the right of the direction of travel, a negative one to the left.
  STDMETHOD(QueryNormal)(vexoSegmentExtension extension, double distance, VARIANT_BOOL asRatio, double length,
                         ILine* normal) PURE;
  // True when the start and end coincide (an empty curve is not closed).
  STDMETHOD(get_IsClosed)(VARIANT_BOOL* isClosed) PURE;
};
QUOL_SMARTPTR(ICurve);

QUOL_INTERFACE(ISegment, "07C27CE1-E5A3-4AAD-A8AC-5C9220344156");
struct ISegment : ICurve {
  // Splits into two new segments of this kind at the distance (ratio when asRatio), clamped to the segment.
  STDMETHOD(SplitAtDistance)(double distance, VARIANT_BOOL asRatio, ISegment** fromSegment, ISegment** toSegment) PURE;
  // Divides the segment into pieces: the first cut at `offset` (no piece before it when it is 0), then one
  // every `length` (both ratios of the length when asRatio); the last piece takes the rest, and a rest below
  // 1e-9 of the length joins the piece before.
  // The pieces are new segments of this kind written to segments[0 .. *count-1]. When more than `capacity`
  // pieces would result, nothing is written, *count gets the number needed and the result is
  // HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER). A length <= 0 is E_INVALIDARG.
  STDMETHOD(SplitDivideLength)(double offset, double length, VARIANT_BOOL asRatio, LONG capacity, LONG* count,
                               ISegment** segments) PURE;
  // True for a curved segment whose points are all on its chord, or whose from- and to-point coincide with no
  // extent (a degenerate arc); such a segment measures and draws as its chord.
  STDMETHOD(get_IsDegenerate)(VARIANT_BOOL* isDegenerate) PURE;
};
QUOL_SMARTPTR(ISegment);

QUOL_INTERFACE(ILine, "6CAA6920-A138-4911-BD39-1C60ED20B5E0");
struct ILine : ISegment {
  // Copies the coordinates (and Z) of both points.
  STDMETHOD(PutCoords)(IPoint* from, IPoint* to) PURE;
  STDMETHOD(QueryCoords)(IPoint* from, IPoint* to) PURE;
  // Direction from the from-point to the to-point, -pi..pi (0 for a zero-length line).
  STDMETHOD(get_Angle)(double* angle) PURE;
};
QUOL_SMARTPTR(ILine);

QUOL_INTERFACE(ICircularArc, "0AAA2839-DED0-4AAA-9ED4-4ACE614C3CD8");
struct ICircularArc : ISegment {
  STDMETHOD(get_CenterPoint)(IPoint** center) PURE;
  STDMETHOD(QueryCenterPoint)(IPoint* center) PURE;
  STDMETHOD(get_Radius)(double* radius) PURE;
  // Keeps the centre and the angles.
  STDMETHOD(put_Radius)(double radius) PURE;
  STDMETHOD(get_IsCounterClockwise)(VARIANT_BOOL* ccw) PURE;
  // Keeps the end points: the arc then takes the other way round the circle.
  STDMETHOD(put_IsCounterClockwise)(VARIANT_BOOL ccw) PURE;
  // Angle of the from-point and of the to-point seen from the centre (-pi..pi).
  STDMETHOD(get_FromAngle)(double* angle) PURE;
  STDMETHOD(get_ToAngle)(double* angle) PURE;
  // The swept angle, signed: positive counter-clockwise.
  STDMETHOD(get_CentralAngle)(double* angle) PURE;
  // True when the swept angle is at most pi.
  STDMETHOD(get_IsMinor)(VARIANT_BOOL* isMinor) PURE;
  // Centre, from-point and to-point; the radius is the from-point's distance and the to-point is moved onto
  // the circle. Equal from- and to-points give a full circle.
  STDMETHOD(PutCoords)(IPoint* center, IPoint* from, IPoint* to, VARIANT_BOOL ccw) PURE;
  // Centre, radius, start angle and signed swept angle.
  STDMETHOD(PutCoordsByAngle)(IPoint* center, double radius, double fromAngle, double centralAngle) PURE;
};
QUOL_SMARTPTR(ICircularArc);

// An arc of an ellipse: centre, semi-axes, rotation of the first axis, and the parametric angles
// t0 .. t0 + sweep of  center + R(rotation) (a cos t, b sin t).
QUOL_INTERFACE(IEllipticArc, "D6A91A6C-CF08-4F1A-9286-58D9975A4C0F");
struct IEllipticArc : ISegment {
  STDMETHOD(get_CenterPoint)(IPoint** center) PURE;
  STDMETHOD(QueryCenterPoint)(IPoint* center) PURE;
  // The larger and the smaller semi-axis, and the direction of the larger one (-pi/2..pi/2].
  STDMETHOD(get_SemiMajor)(double* length) PURE;
  STDMETHOD(get_SemiMinor)(double* length) PURE;
  STDMETHOD(get_Rotation)(double* angle) PURE;
  STDMETHOD(get_IsCounterClockwise)(VARIANT_BOOL* ccw) PURE;
  STDMETHOD(get_IsCircular)(VARIANT_BOOL* isCircular) PURE;
  // Parametric start angle and signed parametric sweep.
  STDMETHOD(QueryParameters)(IPoint* center, double* axisA, double* axisB, double* rotation, double* fromParameter,
                             double* sweepParameter) PURE;
  STDMETHOD(PutParameters)(IPoint* center, double axisA, double axisB, double rotation, double fromParameter,
                           double sweepParameter) PURE;
};
QUOL_SMARTPTR(IEllipticArc);

// A cubic Bezier segment of four control points: from-point, two inner control points, to-point.
QUOL_INTERFACE(IBezierCurve, "2DBCC2E7-4C07-4954-A4A7-949014500273");
struct IBezierCurve : ISegment {
  STDMETHOD(PutControlPoints)(IPoint* from, IPoint* control1, IPoint* control2, IPoint* to) PURE;
  // index 0..3.
  STDMETHOD(QueryControlPoint)(LONG index, IPoint* point) PURE;
  STDMETHOD(PutControlPoint)(LONG index, IPoint* point) PURE;
};
QUOL_SMARTPTR(IBezierCurve);

// The vertices of a geometry. On a polyline or polygon the index runs over all parts in order; a closed ring
// counts its repeated first point.
QUOL_INTERFACE(IPointCollection, "D5D48CE8-04AF-4B57-BDC4-DA76FF3CB98E");
struct IPointCollection : IUnknown {
  STDMETHOD(get_PointCount)(LONG* count) PURE;
  // A new point holding a copy of vertex `index`.
  STDMETHOD(get_Point)(LONG index, IPoint** point) PURE;
  STDMETHOD(QueryPoint)(LONG index, IPoint* point) PURE;
  // Appends a copy of the point (joined by a straight line). `before` or `after` (VT_I4 vertex indices) may be
  // null or missing (VT_EMPTY / VT_ERROR); with both missing the point goes to the end: of the path or ring,
  // or of the last part of a polyline or polygon (the first part is created when there is none).
  STDMETHOD(AddPoint)(IPoint* point, VARIANT* before = nullptr, VARIANT* after = nullptr) PURE;
  STDMETHOD(AddPoints)(LONG count, IPoint** points) PURE;
  // Inserts copies before vertex `index` (index == count appends).
  STDMETHOD(InsertPoints)(LONG index, LONG count, IPoint** points) PURE;
  // Moves vertex `index` to the point's coordinates (and Z); the segments on either side follow.
  STDMETHOD(UpdatePoint)(LONG index, IPoint* point) PURE;
  // Removes vertices; the neighbours are joined by a straight line.
  STDMETHOD(RemovePoints)(LONG index, LONG count) PURE;
};
QUOL_SMARTPTR(IPointCollection);

// The segments of a path, ring, polyline or polygon, in order across all parts.
QUOL_INTERFACE(ISegmentCollection, "E442BE26-7728-4505-8742-352738E55493");
struct ISegmentCollection : IUnknown {
  STDMETHOD(get_SegmentCount)(LONG* count) PURE;
  // A copy of segment `index`, as the segment's own kind (line, circular arc, elliptic arc, Bezier curve).
  STDMETHOD(get_Segment)(LONG index, ISegment** segment) PURE;
  // Appends a copy. On a polyline or polygon a segment whose start is not the end of the last part starts a
  // new part; on a path or ring it is joined with a straight line.
  STDMETHOD(AddSegment)(ISegment* segment, VARIANT* before = nullptr, VARIANT* after = nullptr) PURE;
  STDMETHOD(AddSegmentCollection)(ISegmentCollection* segments) PURE;
  // Removes segments; with closeGap the neighbours are joined, otherwise a polycurve splits into parts there.
  STDMETHOD(RemoveSegments)(LONG index, LONG count, VARIANT_BOOL closeGap) PURE;
};
QUOL_SMARTPTR(ISegmentCollection);

// The parts of a polyline (paths), polygon (rings), multipoint (points) or bag (any geometry).
QUOL_INTERFACE(IGeometryCollection, "64E31F9B-F063-44A4-8903-E9CADFD0DA46");
struct IGeometryCollection : IUnknown {
  STDMETHOD(get_GeometryCount)(LONG* count) PURE;
  // The part: a bag member itself, a path or ring sharing the polyline's or polygon's part, or a copy of a
  // multipoint's point.
  STDMETHOD(get_Geometry)(LONG index, IGeometry** geometry) PURE;
  // Adds a part; `before` or `after` (VT_I4 part indices) as in IPointCollection::AddPoint. A polyline takes a
  // path, a line or another polyline; a polygon a ring, a path or another polygon; a multipoint a point; a bag
  // anything. Anything else is E_INVALIDARG.
  STDMETHOD(AddGeometry)(IGeometry* geometry, VARIANT* before = nullptr, VARIANT* after = nullptr) PURE;
  STDMETHOD(AddGeometryCollection)(IGeometryCollection* geometries) PURE;
  STDMETHOD(RemoveGeometries)(LONG index, LONG count) PURE;
  // Tells the collection that its parts were changed through other interfaces.
  STDMETHOD(GeometriesChanged)() PURE;
};
QUOL_SMARTPTR(IGeometryCollection);

// Walks the members of a bag.
QUOL_INTERFACE(IEnumGeometry, "E10E84F9-D1D5-493D-81C1-0692B8AF03F0");
struct IEnumGeometry : IUnknown {
  STDMETHOD(get_Count)(LONG* count) PURE;
  // The next member (a new reference), or S_FALSE and null at the end.
  STDMETHOD(Next)(IGeometry** geometry) PURE;
  STDMETHOD(Reset)() PURE;
};
QUOL_SMARTPTR(IEnumGeometry);

QUOL_INTERFACE(IPath, "0312F1E5-629E-4199-8339-033B99ECF8AB");
struct IPath : ICurve {};
QUOL_SMARTPTR(IPath);

QUOL_INTERFACE(IRing, "1D761AEB-A7CE-416A-B4E8-4154F82CCFF9");
struct IRing : ICurve {
  // Adds the closing straight segment when the ring is not closed yet.
  STDMETHOD(Close)() PURE;
  // True when the ring runs clockwise (positive area).
  STDMETHOD(get_IsExterior)(VARIANT_BOOL* isExterior) PURE;
};
QUOL_SMARTPTR(IRing);

QUOL_INTERFACE(IPolycurve, "F34908B7-7657-4528-8DF3-0DC82D5E9A6C");
struct IPolycurve : ICurve {};
QUOL_SMARTPTR(IPolycurve);

QUOL_INTERFACE(IPolyline, "1DAC3463-90AC-4A80-9C90-2C6659823A88");
struct IPolyline : IPolycurve {};
QUOL_SMARTPTR(IPolyline);

QUOL_INTERFACE(IPolygon, "82ACCFF3-DE6A-446D-8408-1BBEE554191F");
struct IPolygon : IPolycurve {
  // Rings that lie inside no other ring of the polygon.
  STDMETHOD(get_ExteriorRingCount)(LONG* count) PURE;
  // Closes every ring that is not closed.
  STDMETHOD(Close)() PURE;
};
QUOL_SMARTPTR(IPolygon);

// Rings grouped by nesting (not by orientation): exterior rings and the holes of each.
QUOL_INTERFACE(IPolygon4, "EF0E6C31-4388-464B-B399-AF2BD5A33D65");
struct IPolygon4 : IPolygon {
  // A new bag of the exterior rings (rings sharing the polygon's parts).
  STDMETHOD(get_ExteriorRingBag)(IGeometryBag** rings) PURE;
  // A new bag of the rings directly inside `exteriorRing` (one of this polygon's exterior rings, matched by
  // its vertices); E_INVALIDARG when it is not one.
  STDMETHOD(get_InteriorRingBag)(IRing* exteriorRing, IGeometryBag** rings) PURE;
};
QUOL_SMARTPTR(IPolygon4);

QUOL_INTERFACE(IMultipoint, "B4152A63-671E-4692-97B3-7E6C460D4B74");
struct IMultipoint : IGeometry {};
QUOL_SMARTPTR(IMultipoint);

// A bag holds any geometry objects by reference; transforms apply to every member, its envelope is the union
// of its members', and it is empty when it holds no non-empty member.
QUOL_INTERFACE(IGeometryBag, "3BAB373D-C017-44C1-BAB3-AFAE2628A289");
struct IGeometryBag : IGeometry {};
QUOL_SMARTPTR(IGeometryBag);
