// The manoeuvre points of C2GMPoints2525B: waypoint, contact and coordination points, decision point, harbour
// points, formation, entry and drop points, the aviation points, route points and air control points.
#include <cmath>
#include <string_view>

#include "host/geometry/GeometryClassIds.h"
#include "tacticalrenderers/c2gmpoints/C2GMPoints2525B.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/SymbolHelper.h"
#include "tacticalrenderers/shapes/PointSketch.h"

namespace {

// Draws the manoeuvre figures by one pattern: make the sketch at the anchor, which refuses an
// unusable anchor before anything is appended, gather the strokes into a polyline, add it with the
// identifier's line symbol, then write the texts. Coordinates are in symbol sizes, with angles
// counter-clockwise from east, so 90 is up. Text heights are real lengths and are therefore
// multiplied by the projected size. Where a text argument selects a variant, the exact,
// case-sensitive comparison here decides, and a null string counts as empty.
bool Is(BSTR text, std::wstring_view wanted) {
  return std::wstring_view(text ? text : L"", SysStringLen(text)) == wanted;
}

}  // namespace

void C2GMPoints2525B::ConstructWaypoint(const Construction& c) {
  const PointSketch sketch = Sketch(c);
  // Puts the stroke ends 1.5 S from the anchor: d is about 1.06, and (d, d) lies 1.5 away on the
  // diagonal.
  const double d = std::sqrt(1.5 * 1.5 * 0.5);
  CComPtr<IGeometryCollection> x = PointSketch::NewPolyline();
  PointSketch::AddPath(x, {sketch.At(d, d), sketch.At(-d, -d)});
  PointSketch::AddPath(x, {sketch.At(-d, d), sketch.At(d, -d)});
  c.Add(IGeometryPtr(x.p), LineOf(c));
  Stack(c, {c.texts.name, m_sLocation}, quolTextJustifyLeft, 1.5, 0);
  Stack(c, {c.texts.dtg, m_sDTG1}, quolTextJustifyRight, -1.25, 0);
}

void C2GMPoints2525B::ConstructContactPoint(const Construction& c) {
  const PointSketch sketch = Sketch(c);
  CComPtr<IGeometryCollection> board = PointSketch::NewPolyline();
  // One continuous path: up the 0.5 S stem, round the 2 S square, and back to the stem's top,
  // which closes the board.
  PointSketch::AddPath(board, {sketch.At(0, 0), sketch.At(0, 0.5), sketch.At(-1, 0.5), sketch.At(-1, 2.5),
                               sketch.At(1, 2.5), sketch.At(1, 0.5), sketch.At(0, 0.5)});
  c.Add(IGeometryPtr(board.p), LineOf(c));
  // The name stands inside the board, so it scales with the symbol, while the texts beside it keep
  // the default height T.
  Stack(c, {c.texts.name}, quolTextJustifyCenter, 0, 1.0, m_dProjectedSize);
  Stack(c, {m_sLocation}, quolTextJustifyLeft, 1.25, 1.0);
  Stack(c, {c.texts.dtg, m_sDTG1}, quolTextJustifyRight, -1.25, 1.0);
}

void C2GMPoints2525B::ConstructCoordinationPoint(const Construction& c) {
  const PointSketch sketch = Sketch(c);
  // About 0.707, which ends the strokes exactly on the circle of radius 1.
  const double d = std::sqrt(0.5);
  CComPtr<IGeometryCollection> figure = PointSketch::NewPolyline();
  PointSketch::AddSegments(figure, {sketch.Circle(sketch.Anchor(), 1, false)});
  PointSketch::AddPath(figure, {sketch.At(d, d), sketch.At(-d, -d)});
  PointSketch::AddPath(figure, {sketch.At(-d, d), sketch.At(d, -d)});
  c.Add(IGeometryPtr(figure.p), LineOf(c));
  Stack(c, {c.texts.name, m_sLocation}, quolTextJustifyLeft, 1.5, 1.0);
  Stack(c, {c.texts.dtg, m_sDTG1}, quolTextJustifyRight, -1.25, 1.0);
}

void C2GMPoints2525B::ConstructDecisionPoint(const Construction& c) {
  const PointSketch sketch = Sketch(c);
  // Eleven points from 270 degrees clockwise, alternating the inner and the outer radius.
  CComPtr<IPointCollection> star = NewObject<IPointCollection>(CLSID_Path);
  // Even steps take the inner radius 1.25 and odd ones the outer 3.0. Step 5 is at 270 - 180 = 90
  // degrees, so one tip points straight up, and step 10 is at -90, the same place as step 0, which
  // closes the star.
  for (int i = 0; i <= 10; ++i) star->AddPoint(sketch.Polar(270 - 36 * i, i % 2 == 0 ? 1.25 : 3.0));
  CComPtr<IGeometryCollection> outline = PointSketch::NewPolyline();
  outline->AddGeometry(IGeometryPtr(star.p));
  c.Add(IGeometryPtr(outline.p), LineOf(c));
  // A single character is moved 0.6 S to the right, a longer name only 0.05 S.
  Write(c, c.texts.name, sketch.At(SysStringLen(c.texts.name) == 1 ? 0.6 : 0.05, -1.0), 2 * m_dProjectedSize,
        quolTextJustifyCenter);
  Stack(c, {m_sLocation}, quolTextJustifyLeft, 3.0, 1.0);
  Stack(c, {c.texts.dtg}, quolTextJustifyRight, -3.0, 1.0);
}

void C2GMPoints2525B::ConstructHarbor(const Construction& c, BSTR sID) {
  const PointSketch sketch = Sketch(c);
  CComPtr<IPoint> v2 = sketch.Polar(140, 3.0), v3 = sketch.Polar(40, 3.0);
  CComPtr<IGeometryCollection> outline = PointSketch::NewPolyline();
  // The legs lean inwards and the bottom stays open: the top edge is about 4.6 S wide, the feet
  // about 2.2 S apart.
  PointSketch::AddPath(outline, {sketch.Polar(v2, -70, 3.5), v2, v3, sketch.Polar(v3, 250, 3.5)});
  c.Add(IGeometryPtr(outline.p), LineOf(c));
  // A fixed identifier wins over the additional information. The pointer is only borrowed, from
  // the argument or from the member, and must not be freed here.
  const BSTR inner = SysStringLen(sID) > 0 ? sID : m_sInformation.m_str;
  Write(c, inner, sketch.Polar(0, SysStringLen(inner) == 1 ? 0.4 : 0.05), m_dProjectedSize, quolTextJustifyCenter);
  SideTexts(c, 2.75, 1.0);
}

void C2GMPoints2525B::ConstructCross(const Construction& c) {
  const PointSketch sketch = Sketch(c);
  CComPtr<IGeometryCollection> cross = PointSketch::NewPolyline();
  PointSketch::AddPath(cross, {sketch.Polar(180, 2), sketch.Polar(0, 2)});
  PointSketch::AddPath(cross, {sketch.Polar(90, 2), sketch.Polar(270, 2)});
  c.Add(IGeometryPtr(cross.p), LineOf(c));
  SideTexts(c, 2.5, 1.0);
}

void C2GMPoints2525B::ConstructEntry(const Construction& c) {
  const PointSketch sketch = Sketch(c);
  CComPtr<IGeometryCollection> entry = PointSketch::NewPolyline();
  PointSketch::AddPath(entry, {sketch.Polar(180, 2), sketch.Polar(0, 2)});
  // The spokes are separate paths from the anchor, so no stroke joins their outer ends.
  for (double bearing : {135.0, 90.0, 45.0}) PointSketch::AddPath(entry, {sketch.Anchor(), sketch.Polar(bearing, 2)});
  c.Add(IGeometryPtr(entry.p), LineOf(c));
  SideTexts(c, 2.5, 1.0);
}

void C2GMPoints2525B::ConstructDrop(const Construction& c) {
  const PointSketch sketch = Sketch(c);
  CComPtr<IPoint> q1 = sketch.Polar(180, 2), q3 = sketch.Polar(90, 2), q4 = sketch.Polar(0, 2);
  CComPtr<IPoint> q2 = sketch.Polar(q1, 90, 2), q5 = sketch.Polar(q4, 90, 2), anchor = sketch.Anchor();
  CComPtr<IGeometryCollection> drop = PointSketch::NewPolyline();
  // The centre stroke is drawn up and back down so that every segment starts where the one before
  // it ended, which keeps the figure a single connected path. The two half circles hang below the
  // base line, each on a chord of 2 S.
  PointSketch::AddSegments(drop, {PointSketch::Line(q2, q1), PointSketch::Arc(q1, anchor, true, 180),
                                  PointSketch::Line(anchor, q3), PointSketch::Line(q3, anchor),
                                  PointSketch::Arc(anchor, q4, true, 180), PointSketch::Line(q4, q5)});
  c.Add(IGeometryPtr(drop.p), LineOf(c));
  SideTexts(c, 2.5, 1.0);
}

void C2GMPoints2525B::ConstructAirPoint(const Construction& c, BSTR sText) {
  const PointSketch sketch = Sketch(c);
  const bool pullUp = Is(sText, L"PUP");
  CComPtr<IGeometryCollection> figure = PointSketch::NewPolyline();
  PointSketch::AddSegments(figure, {sketch.Circle(sketch.Anchor(), 1.5, false)});
  // Right edge, diagonal, left edge, diagonal: a bow tie that crosses at the anchor and fits
  // inside the circle. It takes the room of the text, which therefore moves outside to (3, -0.5).
  if (pullUp)
    PointSketch::AddPath(figure, {sketch.Polar(30, 1), sketch.Polar(-30, 1), sketch.Polar(150, 1),
                                  sketch.Polar(-150, 1), sketch.Polar(30, 1)});
  c.Add(IGeometryPtr(figure.p), LineOf(c));
  // Both lines at the symbol's size, the offsets in that size: (0, 0.125) in the circle, or right of it.
  CComPtr<IPoint> at = pullUp ? sketch.Polar(sketch.Polar(-90, 0.5), 0, 3.0) : sketch.Anchor();
  const BSTR lines[] = {sText, c.texts.name};
  RendererHelper::ConstructStackedText(m_ipTextFactory, at, shapes::AffiliationOf(c.symbolId), c.parts, lines, 2,
                                       c.symbols, m_dProjectedSize, 0, 1, quolTextJustifyCenter, nullptr,
                                       VARIANT_FALSE, 0, 0.0, 0.125, 0);
}

void C2GMPoints2525B::ConstructRoute(const Construction& c, BSTR sText) {
  const PointSketch sketch = Sketch(c);
  CComPtr<IGeometryCollection> route = PointSketch::NewPolyline();
  PointSketch::AddSegments(route, {PointSketch::Line(sketch.Polar(180, 2), sketch.Polar(0, 2))});
  // Five half circles on the chords of a wave 1 size off the base line, the first bulging north.
  for (double offset : {-1.0, 1.0}) {
    CComPtr<ISegment> arcs[5];
    // Each chord is 0.8 S and starts where the last one ended: i = 0 runs from -2 to -1.2 and i =
    // 4 from 1.2 to 2, matching the base line's ends. Odd arcs turn the other way and bulge south.
    // Both waves use the same phase, so they are parallel and not mirrored.
    for (int i = 0; i < 5; ++i)
      arcs[i] = PointSketch::Arc(sketch.At(-2 + 0.8 * i, offset), sketch.At(-1.2 + 0.8 * i, offset), i % 2 == 1, 180);
    PointSketch::AddSegments(route, {arcs[0], arcs[1], arcs[2], arcs[3], arcs[4]});
  }
  c.Add(IGeometryPtr(route.p), LineOf(c));
  Write(c, sText, sketch.At(0.8, 3.0), 1.5 * m_dProjectedSize, quolTextJustifyCenter);
  SideTexts(c, 2.4, 1.0);
}

void C2GMPoints2525B::ConstructAirControl(const Construction& c, BSTR sText) {
  const PointSketch sketch = Sketch(c);
  CComPtr<IGeometryCollection> bars = PointSketch::NewPolyline();
  PointSketch::AddPath(bars, {sketch.Polar(125, 3), sketch.Polar(-125, 3)});
  PointSketch::AddPath(bars, {sketch.Polar(55, 3), sketch.Polar(-55, 3)});
  c.Add(IGeometryPtr(bars.p), LineOf(c));
  // These two letters take the middle between the bars in place of the dot. With any other text
  // the dot is drawn and the letter drops to 2.5 S below the anchor.
  const bool upper = Is(sText, L"C") || Is(sText, L"W");
  if (!upper) {
    CComPtr<IGeometryCollection> dot = PointSketch::NewPolygon();
    PointSketch::AddSegments(dot, {sketch.Circle(sketch.Anchor(), 0.625, false)});
    c.Add(IGeometryPtr(dot.p), SolidOf(c));
  }
  // "CT" is shown as a plain C, but since the choice above tested the full text, it keeps the dot
  // and the low position that "C" alone does not get.
  const CComBSTR letter(Is(sText, L"CT") ? CComBSTR(L"C") : CComBSTR(sText));
  Write(c, letter, sketch.At(-0.5, upper ? -0.75 : -2.5), 1.5 * m_dProjectedSize, quolTextJustifyLeft);
  SideTexts(c, 2.4, 1.0);
}
