// PointSketch: the host geometry of one point graphic, placed from its anchor in multiples of the symbol
// size: points at offsets or at an angle and a distance, straight lines, circles, arcs and Bezier curves,
// and polylines and polygons made of them. Angles are degrees counter-clockwise from east. Host failures
// raise ComError (E_POINTER for an anchor that is not a point).
#pragma once

#include <initializer_list>

#include "host/geometry/CurveInterfaces.h"
#include "platform/atl/ComPtr.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"

class PointSketch {
 public:
  PointSketch(IGeometry* anchor, double size);

  double Size() const { return m_size; }
  // A new point at the anchor.
  CComPtr<IPoint> Anchor() const;
  // The anchor moved by (x, y) sizes.
  CComPtr<IPoint> At(double x, double y) const;
  // The point `distance` sizes from the anchor, or from `from`, at `degrees`.
  CComPtr<IPoint> Polar(double degrees, double distance) const;
  CComPtr<IPoint> Polar(IPoint* from, double degrees, double distance) const;

  // Segments; radii and distances in sizes.
  static CComPtr<ISegment> Line(IPoint* from, IPoint* to);
  CComPtr<ISegment> Circle(IPoint* centre, double radius, bool ccw) const;
  static CComPtr<ISegment> Arc(IPoint* from, IPoint* to, bool ccw, double degrees);
  static CComPtr<ISegment> ArcThrough(IPoint* from, IPoint* through, IPoint* to);
  static CComPtr<ISegment> Bezier(IPoint* from, IPoint* control1, IPoint* control2, IPoint* to);

  // New polylines and polygons, and parts appended to them.
  static CComPtr<IGeometryCollection> NewPolyline();
  static CComPtr<IGeometryCollection> NewPolygon();
  static void AddPath(IGeometryCollection* parts, std::initializer_list<IPoint*> points);
  static void AddRing(IGeometryCollection* parts, std::initializer_list<IPoint*> points);
  // A part of the segments joined end to end: a path of a polyline, a ring of a polygon.
  static void AddSegments(IGeometryCollection* parts, std::initializer_list<ISegment*> segments);

 private:
  shapes::XY m_origin;
  double m_size;
};
