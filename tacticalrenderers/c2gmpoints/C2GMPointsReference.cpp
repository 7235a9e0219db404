// The reference and search points of C2GMPoints2525B: the navigational reference X and the points built on it
// (special point, DLRP, search point, search area, DIP position), the point of interest, the search centre and
// the target reference point.
#include <string_view>

#include "host/geometry/GeometryClassIds.h"
#include "tacticalrenderers/c2gmpoints/C2GMPoints2525B.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/SymbolHelper.h"
#include "tacticalrenderers/shapes/PointSketch.h"

namespace {

// Draws the reference figures around a shared X, which the special, DLRP and search constructions
// append first and then extend with a disc, a square or wedges. The X routine also writes the side
// texts, so those three must not write them again. Its order of appending is a contract: the X's
// polyline comes before its texts, and its vertices run upper right, lower left, upper left, lower
// right. The arm length is in symbol sizes.
constexpr double kArm = 3.0;  // the X's strokes, from the anchor

// The wedge whose tip is the anchor, its sides `length` sizes long at `half` degrees either side of `bearing`.
IGeometryPtr Wedge(const PointSketch& sketch, double bearing, double guide, double length, double half) {
  // The helper line only guides the arrow head and is not drawn. Its length is in sizes, whereas
  // the arrow head takes a real length, hence the factor on the next line.
  CComPtr<ILine> line = shapes::NewLine(sketch.Anchor(), sketch.Polar(bearing, guide));
  return IGeometryPtr(RendererHelper::ConstructArrowHeadAngle(line, length * sketch.Size(), half).p);
}

}  // namespace

void C2GMPoints2525B::ConstructX(const Construction& c) {
  const PointSketch sketch = Sketch(c);
  CComPtr<IGeometryCollection> x = PointSketch::NewPolyline();
  // The DLRP square reads these ends back by index, so changing the order of the strokes or their
  // direction would twist it.
  PointSketch::AddPath(x, {sketch.Polar(45, kArm), sketch.Polar(225, kArm)});
  PointSketch::AddPath(x, {sketch.Polar(135, kArm), sketch.Polar(315, kArm)});
  c.Add(IGeometryPtr(x.p), LineOf(c));
  SideTexts(c, 2.5, 1.0);
}

void C2GMPoints2525B::ConstructSpecial(const Construction& c) {
  const PointSketch sketch = Sketch(c);
  ConstructX(c);
  CComPtr<IGeometryCollection> disc = PointSketch::NewPolygon();
  PointSketch::AddSegments(disc, {sketch.Circle(sketch.Anchor(), 0.625, false)});
  c.Add(IGeometryPtr(disc.p), SolidOf(c));
}

void C2GMPoints2525B::ConstructDLRP(const Construction& c) {
  Sketch(c);  // a point anchor before anything is appended
  // The collection may already hold parts, so the count taken before the X is appended is the
  // index at which the X will stand.
  LONG first = 0;
  Required(c.parts)->get_GeometryCount(&first);
  ConstructX(c);
  // The square through the X's ends: upper right, upper left, lower left, lower right.
  IGeometryPtr x;
  c.parts->get_Geometry(first, &x);
  IPointCollectionPtr ends(Required(x));
  CComPtr<IGeometryCollection> square = PointSketch::NewPolyline();
  // Vertices 0 and 1 are opposite ends of one stroke, so the order 0, 2, 1, 3 is needed to walk
  // round the square. Its corners lie about 2.12 S out on both axes, giving sides of about 4.24 S.
  PointSketch::AddPath(square, {shapes::VertexOf(ends, 0), shapes::VertexOf(ends, 2), shapes::VertexOf(ends, 1),
                                shapes::VertexOf(ends, 3), shapes::VertexOf(ends, 0)});
  c.Add(IGeometryPtr(square.p), LineOf(c));
  const CComBSTR d(L"D");
  const BSTR letter[] = {d};
  // Vertex 1 is the lower left corner; justified right, the letter stands to the left of it.
  RendererHelper::ConstructStackedText(m_ipTextFactory, shapes::VertexOf(ends, 1), shapes::AffiliationOf(c.symbolId),
                                       c.parts, letter, 1, c.symbols, 1.5 * m_dProjectedSize, 0, 1,
                                       quolTextJustifyRight, nullptr, VARIANT_FALSE, 0, 0, 0, 0);
}

void C2GMPoints2525B::ConstructPOI(const Construction& c) {
  const PointSketch sketch = Sketch(c);
  CComPtr<IPoint> centre = sketch.Polar(90, 2.5);
  CComPtr<ISegment> circle = sketch.Circle(centre, 1, true);
  CComPtr<IGeometryCollection> head = PointSketch::NewPolyline();
  PointSketch::AddSegments(head, {circle});
  c.Add(IGeometryPtr(head.p), LineOf(c));
  // The cone: from the anchor to 30 % of the circle, along its lower arc to 70 %, and back.
  ICurvePtr round(circle.p);
  CComPtr<IPoint> p30 = NewObject<IPoint>(CLSID_Point), p70 = NewObject<IPoint>(CLSID_Point);
  Required(round)->QueryPointAlong(vexoNoExtension, 0.3, VARIANT_TRUE, p30);
  round->QueryPointAlong(vexoNoExtension, 0.7, VARIANT_TRUE, p70);
  ICurvePtr lower;
  // Must use the same ratios as p30 and p70, or the arc would not meet the two straight edges. It
  // spans 40 % of the circle, 144 degrees.
  round->GetSubcurve(0.3, 0.7, VARIANT_TRUE, &lower);
  CComPtr<IGeometryCollection> cone = PointSketch::NewPolygon();
  PointSketch::AddSegments(cone, {PointSketch::Line(sketch.Anchor(), p30), ISegmentPtr(Required(lower)),
                                  PointSketch::Line(p70, sketch.Anchor())});
  c.Add(IGeometryPtr(cone.p), SolidOf(c));
  const double nameShift = SysStringLen(c.texts.name) == 1 ? 0.6 : 0.2;
  Write(c, c.texts.name, sketch.Polar(sketch.Polar(centre, 270, 0.5), 0, nameShift), m_dProjectedSize,
        quolTextJustifyCenter);
  Stack(c, {m_sLocation}, quolTextJustifyLeft, 1.25, 1.0);
  Stack(c, {c.texts.dtg}, quolTextJustifyRight, -1.25, 1.0);
}

void C2GMPoints2525B::ConstructSearch(const Construction& c, BSTR sID) {
  const PointSketch sketch = Sketch(c);
  ConstructX(c);
  CComPtr<ISimpleFillSymbol> solid = SolidOf(c);
  // At 45 degrees either side of vertical, the wedges' edges lie on the X's strokes and fill its
  // upper and lower gaps out to 1.25 of the 3 S arms.
  c.Add(Wedge(sketch, 90, 2, 1.25, 45), solid);
  c.Add(Wedge(sketch, 270, 2, 1.25, 45), solid);
  const std::wstring_view id(sID ? sID : L"", SysStringLen(sID));
  // Without an identifier the figure is complete here: X, wedges and side texts.
  if (id.empty()) return;
  CComBSTR left(L""), right(L"");
  // The comma keeps both assignments under the one condition, so "A" yields S and A, and "D" below
  // yields D and P.
  if (id == L"A") left = L"S", right = L"A";
  if (id == L"D") left = L"D", right = L"P";
  CComPtr<IPoint> below = sketch.Polar(270, 0.65);
  // The left letter is justified right and the right one left, so both grow outwards from the
  // lower wedge.
  Write(c, left, sketch.Polar(below, 180, 0.5), 1.5 * m_dProjectedSize, quolTextJustifyRight);
  Write(c, right, sketch.Polar(below, 0, 0.9), 1.5 * m_dProjectedSize, quolTextJustifyLeft);
}

void C2GMPoints2525B::ConstructSearchCenter(const Construction& c) {
  const PointSketch sketch = Sketch(c);
  CComPtr<ISimpleFillSymbol> solid = SolidOf(c);
  // Four slim wedges, 20 degrees wide, meet with their tips at the anchor and are about 0.87 S
  // across at the outer end.
  for (double bearing : {0.0, 90.0, 180.0, 270.0}) c.Add(Wedge(sketch, bearing, 2.5, 2.5, 10), solid);
  SideTexts(c, 2.75, 1.0);
}

void C2GMPoints2525B::ConstructTargetReference(const Construction& c) {
  const PointSketch sketch = Sketch(c);
  CComPtr<IGeometryCollection> cross = PointSketch::NewPolyline();
  PointSketch::AddPath(cross, {sketch.Polar(90, 2), sketch.Polar(-90, 2)});
  PointSketch::AddPath(cross, {sketch.Polar(180, 2), sketch.Polar(0, 2)});
  c.Add(IGeometryPtr(cross.p), LineOf(c));
  // The name sits in the upper right angle of the cross, apart from the location, so the texts are
  // stacked one by one instead of through SideTexts.
  Stack(c, {c.texts.name}, quolTextJustifyLeft, 0.25, 0.25);
  Stack(c, {m_sLocation}, quolTextJustifyLeft, 2.5, 1.0);
  Stack(c, {c.texts.dtg, m_sDTG1}, quolTextJustifyRight, -2.5, 1.0);
}
