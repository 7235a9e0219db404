/*
 * Turns offsets, angles and radii given in symbol sizes into host points, segments and parts. The
 * constructor reads the anchor's coordinates once, and the member functions scale from that stored
 * origin and size. The static functions take finished points and apply no size. A caller therefore
 * places points with At or Polar first, joins them into segments or point lists, and adds these to
 * a collection from NewPolyline or NewPolygon.
 */
#include "tacticalrenderers/shapes/PointSketch.h"

#include <cmath>

#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryConstructions.h"
#include "tacticalrenderers/framework/HostObjects.h"

namespace {

// The smart pointer asks the anchor for IPoint and stays null when it has none, so Required raises
// inside the constructor and no sketch exists without an origin.
shapes::XY OriginOf(IGeometry* anchor) {
  IPointPtr point(anchor);
  return shapes::CoordsOf(Required(point));
}

}  // namespace

PointSketch::PointSketch(IGeometry* anchor, double size) : m_origin(OriginOf(anchor)), m_size(size) {}

CComPtr<IPoint> PointSketch::Anchor() const { return shapes::NewPoint(m_origin); }

// With the origin (100, 50) and size 20, At(0.5, -1) is (110, 30).
CComPtr<IPoint> PointSketch::At(double x, double y) const {
  return shapes::NewPoint(m_origin.x + x * m_size, m_origin.y + y * m_size);
}

CComPtr<IPoint> PointSketch::Polar(double degrees, double distance) const {
  return Polar(Anchor(), degrees, distance);
}

// Only the distance is scaled; `from` is already in map coordinates. With size 10, 90 degrees and
// distance 2 give the point 20 units above `from`.
CComPtr<IPoint> PointSketch::Polar(IPoint* from, double degrees, double distance) const {
  return shapes::AngleDistance(from, shapes::Radians(degrees), distance * m_size);
}

CComPtr<ISegment> PointSketch::Line(IPoint* from, IPoint* to) {
  return CComPtr<ISegment>(ISegmentPtr(shapes::NewLine(from, to).p).GetInterfacePtr());
}

// The centre is a finished point, but the radius is in sizes and is scaled here.
CComPtr<ISegment> PointSketch::Circle(IPoint* centre, double radius, bool ccw) const {
  CComPtr<IConstructCircularArc> circle = NewObject<IConstructCircularArc>(CLSID_CircularArc);
  circle->ConstructCircle(centre, radius * m_size, ccw ? VARIANT_TRUE : VARIANT_FALSE);
  ISegmentPtr segment(circle.p);
  return CComPtr<ISegment>(Required(segment).GetInterfacePtr());
}

// The angle is the one the arc spans at its centre, and with the direction it settles which of the
// possible arcs between the two ends is built.
CComPtr<ISegment> PointSketch::Arc(IPoint* from, IPoint* to, bool ccw, double degrees) {
  CComPtr<IConstructCircularArc> arc = NewObject<IConstructCircularArc>(CLSID_CircularArc);
  arc->ConstructEndPointsAngle(from, to, ccw ? VARIANT_TRUE : VARIANT_FALSE, shapes::Radians(degrees));
  ISegmentPtr segment(arc.p);
  return CComPtr<ISegment>(Required(segment).GetInterfacePtr());
}

// The middle point fixes both the curvature and the direction, so no angle or orientation is asked
// for.
CComPtr<ISegment> PointSketch::ArcThrough(IPoint* from, IPoint* through, IPoint* to) {
  CComPtr<IConstructCircularArc> arc = NewObject<IConstructCircularArc>(CLSID_CircularArc);
  arc->ConstructThreePoints(from, through, to, VARIANT_FALSE);
  ISegmentPtr segment(arc.p);
  return CComPtr<ISegment>(Required(segment).GetInterfacePtr());
}

CComPtr<ISegment> PointSketch::Bezier(IPoint* from, IPoint* control1, IPoint* control2, IPoint* to) {
  CComPtr<IBezierCurve> curve = NewObject<IBezierCurve>(CLSID_BezierCurve);
  curve->PutControlPoints(from, control1, control2, to);
  return CComPtr<ISegment>(curve.p);
}

CComPtr<IGeometryCollection> PointSketch::NewPolyline() { return NewObject<IGeometryCollection>(CLSID_Polyline); }

CComPtr<IGeometryCollection> PointSketch::NewPolygon() { return NewObject<IGeometryCollection>(CLSID_Polygon); }

void PointSketch::AddPath(IGeometryCollection* parts, std::initializer_list<IPoint*> points) {
  shapes::AddPathOf(parts, points);
}

void PointSketch::AddRing(IGeometryCollection* parts, std::initializer_list<IPoint*> points) {
  shapes::AddRingOf(parts, points);
}

// The part's class must suit its container, so the type is read from `parts`: a polygon gets a
// ring, and other types get a path. Segments are added in the given order, so each should start
// where the one before it ends.
void PointSketch::AddSegments(IGeometryCollection* parts, std::initializer_list<ISegment*> segments) {
  vexoGeometryType type = vexoGeometryNull;
  IGeometryPtr(Required(parts))->get_GeometryType(&type);
  CComPtr<ISegmentCollection> part =
      NewObject<ISegmentCollection>(type == vexoGeometryPolygon ? CLSID_Ring : CLSID_Path);
  for (ISegment* segment : segments) part->AddSegment(segment);
  parts->AddGeometry(IGeometryPtr(part.p));
}
