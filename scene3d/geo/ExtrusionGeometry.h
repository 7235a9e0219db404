// The point sequences of the extrusion graphic: one ordered run of points (a host polyline used only as a
// point container) made from a line, an area or the ellipse inscribed in a geometry's box, the box-centre
// centroid of a geometry, and the move of a geometry onto a new centroid. Line and area inputs are first
// brought into geographic coordinates (in place); the ellipse keeps its input's coordinates. Every
// operation logs its own failures and answers null after one.
#pragma once

#include "host/geometry/CurveInterfaces.h"
#include "host/geometry/GeometryInterfaces.h"
#include "platform/atl/ComPtr.h"

namespace halvo::extrusion {

// Straight segments give their two ends; segments (or one-segment paths) that bend enough are sampled along
// their length with heights at the chord's slope: a one-segment path in 30 steps, a segment of a longer path in
// 10, however many vertices the line has.
CComPtr<IGeometry> PolylineGeometry(IGeometry* geometry);
// Every segment of every ring sampled in equal steps; smallest point budget 24.
CComPtr<IGeometry> PolygonGeometry(IGeometry* geometry);
// 30 samples along the ellipse inscribed in the geometry's box, heights a tent from the lowest vertex height
// at the start to the highest at half the perimeter.
CComPtr<IGeometry> EllipseGeometry(IGeometry* geometry);
// The centre of the box in x and y, the middle of the vertex heights in z (a point: a copy of it).
CComPtr<IPoint> Centroid(IGeometry* geometry);
// The geometry moved in place so that its centroid lands on the point (nothing moves below 1e-9); null for a
// geometry that cannot be moved. An axis whose offset is not a number does not move.
CComPtr<IGeometry> CenterGeometry(IGeometry* geometry, IPoint* centroid);

// Whether the part has a segment that is no straight line (a circular or elliptic arc, a Bezier curve).
bool HasCurvedSegment(IGeometry* part);
// A copy of the path or ring (its class and spatial reference) whose curved segments are chords of at most
// `longestStep` along each, between `fewestSteps` and `mostSteps` chords a curve, heights at the curve's
// slope; the part itself when it has no curve or is neither a path nor a ring.
CComPtr<IGeometry> CurvesInSteps(IGeometry* part, double longestStep, double fewestSteps, double mostSteps);

// Parts of the above, open to tests.
bool CheckForRealCurvature(ICurve* curve);
// The change of height over the horizontal distance between the ends; 0 for ends at one horizontal
// position (a vertical segment has no finite slope). A height that is not a number counts as 0.
double VerticalSlope(ICurve* curve, double* zFrom, double* zTo);
CComPtr<IPointCollection> MakeCurve(ICurve* curve, double maxPoints);

}  // namespace halvo::extrusion
