// The shape constructions of RendererHelper: rectangles, triangles, arcs and wedges by compass azimuth,
// ellipses, straight and curved lines.
#include <cmath>

#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryConstructions.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/RendererHelper.h"

namespace {

// Turning this far off the base at a distance equal to the base's length makes all three sides
// equal.
constexpr double kTriangleApex = 1.0471975511965976;     // 60 degrees
// This angle and the next lie 40 degrees either side of straight up (90), which makes the inverted
// triangle symmetric; change them together.
constexpr double kInvertedLeft = 2.2689280275926285;     // 130 degrees
constexpr double kInvertedRight = 0.8726646259971648;    // 50 degrees

// The mathematical angle (radians) of a compass azimuth, reduced by whole turns towards zero (exactly, for any
// finite azimuth; none for one that is no finite number).
double AzimuthToRadians(double azimuth) {
  // Azimuths run clockwise from north, mathematical angles counterclockwise from east. Azimuth 0
  // gives 90 degrees, 90 gives 0 and 180 gives 270. Azimuth 500 gives -50, the same direction as
  // 310, so the sign does no harm to sine and cosine.
  const double t = std::fmod(450 - azimuth, 360.0);
  return t * 2 * RendererHelper::kPi / 360;
}

CComPtr<IPoint> ShapePoint(double x, double y) {
  CComPtr<IPoint> point = NewObject<IPoint>(CLSID_Point);
  point->PutCoords(x, y);
  return point;
}

// The kind must be a class that offers both IPointCollection and Result, or the final query yields
// null. Nothing closes a ring here: the caller repeats the first vertex.
template <class Result>
CComPtr<Result> ShapeVertices(REFCLSID kind, std::initializer_list<std::pair<double, double>> coordinates) {
  CComPtr<IPointCollection> points = NewObject<IPointCollection>(kind);
  for (auto [x, y] : coordinates) points->AddPoint(ShapePoint(x, y));
  return CComQIPtr<Result>(points.p);
}

// Returned as ISegment so that straight sides and arcs can be mixed in one ring by ShapePolygon.
CComPtr<ISegment> ShapeSegment(IPoint* from, IPoint* to) {
  CComPtr<ILine> line = NewObject<ILine>(CLSID_Line);
  line->PutCoords(from, to);
  return CComQIPtr<ISegment>(line.p);
}

// A polygon of the segments in order.
CComPtr<IPolygon> ShapePolygon(std::initializer_list<ISegment*> segments) {
  // Each segment should start where the one before ended, and the last end at the first's start,
  // as no closing segment is added.
  CComPtr<ISegmentCollection> polygon = NewObject<ISegmentCollection>(CLSID_Polygon);
  for (ISegment* segment : segments) polygon->AddSegment(segment);
  return CComQIPtr<IPolygon>(polygon.p);
}

// The base is centred under the location, baseDrop below it. For length 10 and drop 0 at (0, 0)
// the corners are (-5, 0) and (5, 0), with the apex near (0, 8.66).
CComPtr<IPolygon> UprightTriangle(IPoint* location, double length, double baseDrop) {
  double x = 0, y = 0;
  Required(location)->QueryCoords(&x, &y);
  CComPtr<IPoint> p1 = ShapePoint(x - length / 2, y - baseDrop), p3 = ShapePoint(x + length / 2, y - baseDrop);
  CComPtr<ILine> base = NewObject<ILine>(CLSID_Line);
  base->PutCoords(p1, p3);
  CComPtr<IPoint> p2 = NewObject<IPoint>(CLSID_Point);
  // The base runs from left to right, so a counterclockwise turn from it puts the apex above;
  // swapping p1 and p3 would turn the triangle over.
  IConstructPointPtr(p2.p)->ConstructDeflection(base, length, kTriangleApex);
  CComPtr<IPointCollection> ring = NewObject<IPointCollection>(CLSID_Polygon);
  for (IPoint* vertex : {p1.p, p2.p, p3.p, p1.p}) ring->AddPoint(vertex);
  return CComQIPtr<IPolygon>(ring.p);
}

}  // namespace

// Azimuth is in degrees and Radius in the origin's units: azimuth 90 and radius 5 from (0, 0) give
// (5, 0).
CComPtr<IPoint> RendererHelper::PointAtAzimuth(IPoint* ipOrigin, double Azimuth, double Radius) {
  double x = 0, y = 0;
  Required(ipOrigin)->QueryCoords(&x, &y);
  const double t = AzimuthToRadians(Azimuth);
  return ShapePoint(x + Radius * std::cos(t), y + Radius * std::sin(t));
}

// The sizes are full widths, halved around the centre: 4 by 2 at (0, 0) runs (-2, 1), (-2, -1),
// (2, -1), (2, 1) and back to the start. A null centre gives a null result.
CComPtr<IPolygon> RendererHelper::ConstructRectangle(IPoint* ipCenter, double SizeX, double SizeY) {
  if (!ipCenter) return nullptr;
  double x = 0, y = 0;
  ipCenter->QueryCoords(&x, &y);
  const double w = SizeX / 2, h = SizeY / 2;
  return ShapeVertices<IPolygon>(CLSID_Polygon, {{x - w, y + h}, {x - w, y - h}, {x + w, y - h}, {x + w, y + h}, {x - w, y + h}});
}

CComPtr<IPolyline> RendererHelper::ConstructOutlineRectangle(IPoint* ipCenter, double SizeX, double SizeY,
                                                             bool IncludeTopSegment, bool IncludeRightSegment) {
  if (!ipCenter) return nullptr;
  double x = 0, y = 0;
  ipCenter->QueryCoords(&x, &y);
  const double w = SizeX / 2, h = SizeY / 2;
  CComPtr<IPointCollection> path = NewObject<IPointCollection>(CLSID_Polyline);
  for (auto [px, py] : {std::pair{x - w, y + h}, {x - w, y - h}, {x + w, y - h}}) path->AddPoint(ShapePoint(px, py));
  // The path has come down the left and along the bottom. The top side can only continue from the
  // right one, so IncludeTopSegment counts only when IncludeRightSegment is set.
  if (IncludeRightSegment) {
    path->AddPoint(ShapePoint(x + w, y + h));
    if (IncludeTopSegment) path->AddPoint(ShapePoint(x - w, y + h));
  }
  return CComQIPtr<IPolyline>(path.p);
}

// With no drop, the location is the middle of the base rather than of the triangle.
CComPtr<IPolygon> RendererHelper::ConstructTriangle2(IPoint* pLocation, double dLength) {
  return UprightTriangle(pLocation, dLength, 0);
}

// Builds the triangle at a provisional height, then moves it until its centroid lies on the
// location. For length 6 the base starts 3 below and the centroid about 1.27 below, so the shape
// moves up 1.27 and the base ends about 1.73 below.
CComPtr<IPolygon> RendererHelper::ConstructTriangle(IPoint* pLocation, double dLength) {
  CComPtr<IPolygon> triangle = UprightTriangle(pLocation, dLength, dLength / 2);
  double x = 0, y = 0, cx = 0, cy = 0;
  pLocation->QueryCoords(&x, &y);
  IPointPtr centroid;
  IAreaPtr(triangle.p)->get_Centroid(&centroid);
  Required(centroid)->QueryCoords(&cx, &cy);
  // No sideways move is needed, as the triangle is already symmetric about the location's x.
  ITransform2DPtr(triangle.p)->Move(0, y - cy);
  return triangle;
}

CComPtr<IPolygon> RendererHelper::ConstructTriangleZ(IPoint* pLocation, double dLength, VARIANT_BOOL HasZ) {
  CComPtr<IPolygon> triangle = ConstructTriangle(pLocation, dLength);
  // The test is for VARIANT_TRUE itself, which is -1; a 1 would leave the triangle without Z.
  if (HasZ == VARIANT_TRUE) MakeZAware(triangle);
  return triangle;
}

// Switches the Z flag on first, then gives every vertex, or a lone point, a Z of 0 in place of any
// it had.
void RendererHelper::MakeZAware(IGeometry* geometry) {
  if (IZAwarePtr aware{geometry}) aware->put_ZAware(VARIANT_TRUE);
  if (IPointCollectionPtr points{geometry}) {
    LONG count = 0;
    points->get_PointCount(&count);
    for (LONG i = 0; i < count; ++i) {
      IPointPtr vertex;
      points->get_Point(i, &vertex);
      vertex->put_Z(0);
      // Writing the vertex back means the change does not depend on get_Point handing out the
      // collection's own object.
      points->UpdatePoint(i, vertex);
    }
  } else if (IPointPtr point{geometry}) {
    point->put_Z(0);
  }
}

// The location is the lower tip and dLength the length of the two slanting sides, not of the top.
// Length 10 puts the upper corners about 6.43 to each side and 7.66 up. The path returns to the
// location, giving a closed outline but no area.
CComPtr<IPolyline> RendererHelper::ConstructInvertedTriangle(IPoint* pLocation, double dLength) {
  CComPtr<IPoint> left = NewObject<IPoint>(CLSID_Point), right = NewObject<IPoint>(CLSID_Point);
  IConstructPointPtr(left.p)->ConstructAngleDistance(Required(pLocation), kInvertedLeft, dLength);
  IConstructPointPtr(right.p)->ConstructAngleDistance(pLocation, kInvertedRight, dLength);
  CComPtr<IPointCollection> path = NewObject<IPointCollection>(CLSID_Polyline);
  for (IPoint* vertex : {pLocation, left.p, right.p, pLocation}) path->AddPoint(vertex);
  return CComQIPtr<IPolyline>(path.p);
}

// The arc starts at StartAzimuth and runs towards smaller azimuths. The construction takes a
// length along the arc, so degrees become a share of the circumference: 90 degrees at radius 10 is
// about 15.71.
CComPtr<ICircularArc> RendererHelper::ConstructCCWRadialArc(double Radius, double StartAzimuth, double RotationDegrees,
                                                            IPoint* ipOrigin) {
  CComPtr<IPoint> start = PointAtAzimuth(ipOrigin, StartAzimuth, Radius);
  CComPtr<ICircularArc> arc = NewObject<ICircularArc>(CLSID_CircularArc);
  IConstructCircularArcPtr(arc.p)->ConstructArcDistance(ipOrigin, start, VARIANT_TRUE,
                                                        RotationDegrees / 360 * 2 * RendererHelper::kPi * Radius);
  return arc;
}

// Starts at EndAzimuth, because a counterclockwise arc meets the larger azimuth first: 0 to 90
// starts in the east and ends in the north. The difference is not wrapped, so an arc across north
// needs 350 to 370, giving 20 degrees; 350 to 10 would give -340.
CComPtr<ICircularArc> RendererHelper::ConstructArc(IPoint* ipOrigin, double Radius, double StartAzimuth, double EndAzimuth) {
  CComPtr<IPoint> start = PointAtAzimuth(ipOrigin, EndAzimuth, Radius);
  CComPtr<ICircularArc> arc = NewObject<ICircularArc>(CLSID_CircularArc);
  IConstructCircularArcPtr(arc.p)->ConstructArcDistance(ipOrigin, start, VARIANT_TRUE,
                                                        (EndAzimuth - StartAzimuth) / 360 * 2 * RendererHelper::kPi * Radius);
  return arc;
}

CComPtr<ICircularArc> RendererHelper::ConstructArcGrabEndPoints(IPoint* ipOrigin, double Radius, double StartAzimuth,
                                                                double EndAzimuth, IPoint** ppStart, IPoint** ppEnd,
                                                                bool ReverseOrientation) {
  CComPtr<ICircularArc> arc = ConstructArc(ipOrigin, Radius, StartAzimuth, EndAzimuth);
  ICurvePtr curve(arc.p);
  // Reversing has to come before the end points are read. Unreversed, ppStart receives the point
  // at EndAzimuth; reversed, the one at StartAzimuth.
  if (ReverseOrientation) curve->ReverseOrientation();
  if (ppStart) {
    // A pointer already held is released before being replaced, so the caller's variable must hold
    // null or a reference it owns. The new reference belongs to the caller.
    if (*ppStart) (*ppStart)->Release();
    *ppStart = nullptr;
    curve->get_FromPoint(ppStart);
  }
  if (ppEnd) {
    if (*ppEnd) (*ppEnd)->Release();
    *ppEnd = nullptr;
    curve->get_ToPoint(ppEnd);
  }
  return arc;
}

CComPtr<IPolygon> RendererHelper::ConstructWedge(IPoint* ipOrigin, double Radius, double StartAzimuth, double EndAzimuth) {
  if (!ipOrigin) return nullptr;
  IPointPtr from, to;
  CComPtr<ICircularArc> arc = ConstructArcGrabEndPoints(ipOrigin, Radius, StartAzimuth, EndAzimuth, &from, &to, false);
  // The sides take their ends from the arc itself, so the ring of origin, arc and origin meets
  // without gaps from recomputed points.
  return ShapePolygon({ShapeSegment(ipOrigin, from), ISegmentPtr(arc.p), ShapeSegment(to, ipOrigin)});
}

// The polyline holds the arc as a single curved segment, not as a chain of vertices.
CComPtr<IPolyline> RendererHelper::ConstructPointsCurvedLine(IPoint* ipFrom, IPoint* ipThrough, IPoint* ipTo) {
  CComPtr<IEllipticArc> arc = NewObject<IEllipticArc>(CLSID_EllipticArc);
  IConstructEllipticArcPtr(arc.p)->ConstructUpToFivePoints(ipFrom, ipThrough, nullptr, nullptr, ipTo);
  CComPtr<ISegmentCollection> line = NewObject<ISegmentCollection>(CLSID_Polyline);
  line->AddSegment(ISegmentPtr(arc.p));
  return CComQIPtr<IPolyline>(line.p);
}

CComPtr<IPolygon> RendererHelper::ConstructPointsWedge(IPoint* ipOrigin, IPoint* ipFrom, IPoint* ipThrough, IPoint* ipTo) {
  if (!ipOrigin) return nullptr;
  CComPtr<IEllipticArc> arc = NewObject<IEllipticArc>(CLSID_EllipticArc);
  IConstructEllipticArcPtr(arc.p)->ConstructUpToFivePoints(ipFrom, ipThrough, nullptr, nullptr, ipTo);
  // The straight sides use the caller's points, so the ring is continuous only if the arc starts
  // at ipFrom and ends at ipTo.
  return ShapePolygon({ShapeSegment(ipOrigin, ipFrom), ISegmentPtr(arc.p), ShapeSegment(ipTo, ipOrigin)});
}

namespace {

// The full ellipse of the box around the origin, SizeX by SizeY.
CComPtr<ISegment> FullEllipse(IPoint* origin, double sizeX, double sizeY) {
  double x = 0, y = 0;
  Required(origin)->QueryCoords(&x, &y);
  CComPtr<IEnvelope> box = NewObject<IEnvelope>(CLSID_Envelope);
  // Sizes are full axes: 6 by 4 around (10, 10) gives a box from (7, 8) to (13, 12).
  box->PutCoords(x - sizeX / 2, y - sizeY / 2, x + sizeX / 2, y + sizeY / 2);
  CComPtr<IEllipticArc> ellipse = NewObject<IEllipticArc>(CLSID_EllipticArc);
  IConstructEllipticArcPtr(ellipse.p)->ConstructEnvelope(box);
  return CComQIPtr<ISegment>(ellipse.p);
}

}  // namespace

// The full ellipse ends where it starts, so this one segment closes the ring.
CComPtr<IPolygon> RendererHelper::ConstructEllipse(IPoint* ipOrigin, double SizeX, double SizeY) {
  return ShapePolygon({FullEllipse(ipOrigin, SizeX, SizeY)});
}

CComPtr<IPolyline> RendererHelper::ConstructEllipseOutline(IPoint* ipOrigin, double SizeX, double SizeY) {
  CComPtr<ISegmentCollection> line = NewObject<ISegmentCollection>(CLSID_Polyline);
  line->AddSegment(FullEllipse(ipOrigin, SizeX, SizeY));
  return CComQIPtr<IPolyline>(line.p);
}

// Angle is in radians counterclockwise from east, not a compass azimuth. Angle 0, StartDistance 5
// and Length 10 from (0, 0) give a line from (5, 0) to (15, 0).
CComPtr<IPolyline> RendererHelper::ConstructRadialLine(IPoint* ipOrigin, double Angle, double StartDistance, double Length) {
  CComPtr<IPoint> start = NewObject<IPoint>(CLSID_Point), end = NewObject<IPoint>(CLSID_Point);
  IConstructPointPtr(start.p)->ConstructAngleDistance(Required(ipOrigin), Angle, StartDistance);
  IConstructPointPtr(end.p)->ConstructAngleDistance(ipOrigin, Angle, StartDistance + Length);
  return MakeSimpleLineSegment(start, end);
}

CComPtr<IPolyline> RendererHelper::MakeSimpleLineSegment(IPoint* ipFrom, IPoint* ipTo) {
  CComPtr<IPointCollection> line = NewObject<IPointCollection>(CLSID_Polyline);
  line->AddPoint(ipFrom);
  line->AddPoint(ipTo);
  return CComQIPtr<IPolyline>(line.p);
}

CComPtr<ISegment> RendererHelper::ConstructTwoPointCurvedSegment(IPoint* ipFrom, IPoint* ipTo, bool CCW) {
  CComPtr<IEllipticArc> arc = NewObject<IEllipticArc>(CLSID_EllipticArc);
  // The direction decides the side of the chord on which the curve bulges: counterclockwise bulges
  // to the right of the way from ipFrom to ipTo. The bool is mapped explicitly because
  // VARIANT_TRUE is -1, not 1.
  IConstructEllipticArcPtr(arc.p)->ConstructQuarterEllipse(ipFrom, ipTo, CCW ? VARIANT_TRUE : VARIANT_FALSE);
  return CComQIPtr<ISegment>(arc.p);
}
