// The defence posts of C2GMPoints2525B: the NBC observation point and the sensor outpost, each a hollow
// upright triangle of side 2 S centred on the point with its inner marks scaled by the measured side.
#include "host/geometry/GeometryClassIds.h"
#include "tacticalrenderers/c2gmpoints/C2GMPoints2525B.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/SymbolHelper.h"
#include "tacticalrenderers/shapes/PointSketch.h"

namespace {

// Builds both posts in the same order: the sketch comes first, so an unusable anchor is refused
// before anything is appended, then the triangle is added, its side is measured, and the inner
// marks are placed from that measurement. Dividing the measured side by the symbol size turns it
// back into the unit the sketch works in. The texts follow last, name and location to the right,
// the two date-time groups to the left.
constexpr double kPostSide = 2.0;

struct Post {
  CComPtr<IPolygon> triangle;
  CComPtr<ILineSymbol> line;
};

// The triangle with its outline symbol, appended; the line symbol of the inner marks.
Post AddPostTriangle(const Construction& c, const PointSketch& sketch) {
  Post post;
  CComPtr<IFillSymbol> outline;
  RendererHelper::FetchFillSymbol(c.symbolId, &outline, nullptr);
  RendererHelper::FetchLineSymbol(c.symbolId, &post.line, nullptr);
  post.triangle = RendererHelper::ConstructTriangle(sketch.Anchor(), kPostSide * sketch.Size());
  c.Add(IGeometryPtr(post.triangle.p), outline);
  return post;
}

// Callers rely on the ring's order: index 0 is the left side running up to the apex, index 1 the
// right side running down from it.
ISegmentPtr SideOf(IPolygon* triangle, LONG index) {
  ISegmentCollectionPtr sides(triangle);
  ISegmentPtr side;
  Required(sides)->get_Segment(index, &side);
  return Required(side);
}

// The ratio is a share of the curve's length, from 0 to 1. QueryPointAlong fills an existing
// point, so one is created first.
CComPtr<IPoint> AlongRatio(ICurve* curve, double ratio) {
  CComPtr<IPoint> point = NewObject<IPoint>(CLSID_Point);
  Required(curve)->QueryPointAlong(vexoNoExtension, ratio, VARIANT_TRUE, point);
  return point;
}

}  // namespace

void C2GMPoints2525B::ConstructNBCPost(const Construction& c) {
  const PointSketch sketch = Sketch(c);
  const Post post = AddPostTriangle(c, sketch);
  ISegmentPtr right = SideOf(post.triangle, 1);
  double d = 0;
  right->get_Length(&d);
  // A side of 2 S gives unit 2, so 0.2 * unit below means 0.4 S. A zero size would divide by zero,
  // hence the fallback.
  const double unit = sketch.Size() > 0 ? d / sketch.Size() : kPostSide;  // the side in sizes
  IPointPtr corner;
  IPolycurvePtr(post.triangle.p)->get_FromPoint(&corner);
  CComPtr<IGeometryCollection> median = PointSketch::NewPolyline();
  PointSketch::AddPath(median, {corner, AlongRatio(ICurvePtr(right), 0.5)});
  c.Add(IGeometryPtr(median.p), post.line);
  CComPtr<IPoint> dots[2];
  for (int i = 0; i < 2; ++i) {
    dots[i] = sketch.Polar(i == 0 ? 165 : 15, 0.2 * unit);
    CComPtr<IGeometryCollection> dot = PointSketch::NewPolygon();
    PointSketch::AddSegments(dot, {sketch.Circle(dots[i], 0.05 * unit, false)});
    c.Add(IGeometryPtr(dot.p), SolidOf(c));
  }
  CComPtr<IPoint> crossing = sketch.Polar(270, 0.05 * unit);
  for (int i = 0; i < 2; ++i) {
    CComPtr<IGeometryCollection> arc = PointSketch::NewPolyline();
    // Starts at the top of a dot's rim and ends below on the opposite side. Sharing the middle
    // point makes the two arcs cross 0.1 S under the anchor.
    PointSketch::AddSegments(arc, {PointSketch::ArcThrough(sketch.Polar(dots[i], 90, 0.05 * unit), crossing,
                                                           sketch.Polar(i == 0 ? -70 : 250, 0.25 * unit))});
    c.Add(IGeometryPtr(arc.p), post.line);
  }
  Stack(c, {c.texts.name, m_sLocation}, quolTextJustifyLeft, 1.0, 1.0);
  Stack(c, {c.texts.dtg, m_sDTG1}, quolTextJustifyRight, -1.2, 1.0);
}

void C2GMPoints2525B::ConstructSensorPost(const Construction& c) {
  const PointSketch sketch = Sketch(c);
  const Post post = AddPostTriangle(c, sketch);
  ISegmentPtr left = SideOf(post.triangle, 0), right = SideOf(post.triangle, 1);
  double d = 0;
  left->get_Length(&d);
  const double unit = sketch.Size() > 0 ? d / sketch.Size() : kPostSide;
  // The sides run in opposite directions, so 0.2 on the left and 0.8 on the right lie at the same
  // height, a fifth of the way up.
  CComPtr<IPoint> e1 = AlongRatio(ICurvePtr(left), 0.2), e2 = AlongRatio(ICurvePtr(right), 0.8);
  CComPtr<ILine> chord = shapes::NewLine(e1, e2);
  CComPtr<IPoint> q1 = AlongRatio(ICurvePtr(chord.p), 0.25), q2 = AlongRatio(ICurvePtr(chord.p), 0.75);
  const double r = 0.1 * unit;
  CComPtr<IGeometryCollection> marks = PointSketch::NewPolyline();
  PointSketch::AddPath(marks, {e1, q1});
  PointSketch::AddPath(marks, {q2, e2});
  // The slanted ends pass through q1 and q2, so the box is wider on top: with unit 2 the chord is
  // 1.6 S long, q1 and q2 are 0.8 S apart, the top is 1.0 S and the bottom 0.6 S. The chord itself
  // stays open inside the box.
  PointSketch::AddPath(marks, {q1, sketch.Polar(q1, 120, r), sketch.Polar(q2, 60, r), sketch.Polar(q2, 240, r),
                               sketch.Polar(q1, 300, r), q1});
  c.Add(IGeometryPtr(marks.p), post.line);
  Stack(c, {c.texts.name, m_sLocation}, quolTextJustifyLeft, 1.0, 1.0);
  Stack(c, {c.texts.dtg, m_sDTG1}, quolTextJustifyRight, -1.2, 1.0);
}
