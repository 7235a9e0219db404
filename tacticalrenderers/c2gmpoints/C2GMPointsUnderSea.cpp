// The under-sea warfare points of C2GMPoints2525B: sonobuoys, the underwater datum, the sinker and the brief
// and lost contacts.
#include "tacticalrenderers/c2gmpoints/C2GMPoints2525B.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/SymbolHelper.h"
#include "tacticalrenderers/shapes/PointSketch.h"

namespace {

// Draws the under-sea figures upwards from the anchor, or around it for the datum and the buoy's
// circle. The sketch is made first, so an unusable anchor stops the drawing before anything is
// appended, and the side texts are written last. The sinker and the contacts share one plan, a
// stem 4 k high with a solid arrow head at the anchor, where k scales the figure but not the side
// texts; the sinker takes k from this constant, the contacts from their caller.
constexpr double kSinkerScale = 1.5;

}  // namespace

void C2GMPoints2525B::ConstructSonobuoy(const Construction& c, BSTR sText) {
  const PointSketch sketch = Sketch(c);
  CComPtr<IGeometryCollection> buoy = PointSketch::NewPolyline();
  PointSketch::AddSegments(buoy, {sketch.Circle(sketch.Anchor(), 1.5, false)});
  CComPtr<IPoint> p1 = sketch.Polar(90, 1.5);
  CComPtr<IPoint> p2 = sketch.Polar(p1, 90, 1.9);
  CComPtr<IPoint> p3 = sketch.Polar(p2, -45, 1.0);
  // A zigzag on top of the circle: up to 3.4 S, back down to the right by 1 S at 45 degrees, then
  // up again to about 4.6 S.
  PointSketch::AddPath(buoy, {p1, p2, p3, sketch.Polar(p3, 90, 1.9)});
  c.Add(IGeometryPtr(buoy.p), LineOf(c));
  if (SysStringLen(sText) > 0)
    Write(c, sText, sketch.Polar(sketch.Polar(270, 0.65), 180, 0.375), 1.5 * m_dProjectedSize, quolTextJustifyLeft);
  SideTexts(c, 2.1, 1.0);
}

void C2GMPoints2525B::ConstructUnderwaterDatum(const Construction& c) {
  const PointSketch sketch = Sketch(c);
  CComPtr<IFillSymbol> outline;
  RendererHelper::FetchFillSymbol(c.symbolId, &outline, nullptr);
  // One symbol serves both solid quarters.
  CComPtr<ISimpleFillSymbol> solid = SolidOf(c);
  // Quarters clockwise from the upper left, outlined and solid in turn.
  const double rims[] = {180, 90, 0, 270, 180};
  for (int i = 0; i < 4; ++i) {
    // Neighbouring entries bound a quarter, and the repeated 180 closes the round. For i = 1 it
    // runs from 90 to 0, the upper right, which is solid; the lower left at i = 3 is the other
    // solid one.
    CComPtr<IPoint> from = sketch.Polar(rims[i], 1.5), to = sketch.Polar(rims[i + 1], 1.5);
    CComPtr<IGeometryCollection> quarter = PointSketch::NewPolygon();
    PointSketch::AddSegments(quarter, {PointSketch::Line(sketch.Anchor(), from), PointSketch::Arc(from, to, false, 90),
                                       PointSketch::Line(to, sketch.Anchor())});
    c.Add(IGeometryPtr(quarter.p), i % 2 == 0 ? static_cast<IUnknown*>(outline.p) : static_cast<IUnknown*>(solid.p));
  }
  SideTexts(c, 1.7, 1.0);
}

void C2GMPoints2525B::ConstructUnderwaterSinker(const Construction& c) {
  const PointSketch sketch = Sketch(c);
  const double k = kSinkerScale;
  CComPtr<IPoint> top = sketch.Polar(90, 4 * k);
  CComPtr<IGeometryCollection> figure = PointSketch::NewPolyline();
  PointSketch::AddPath(figure, {sketch.Anchor(), top});
  // The distance 0 gives the stem's top itself, so the line dips there between two peaks. With k =
  // 1.5 the ends are at 6 S, the peaks about 0.56 S higher.
  PointSketch::AddPath(figure, {sketch.Polar(top, 180, k), sketch.Polar(top, 150, 0.75 * k), sketch.Polar(top, 0, 0),
                                sketch.Polar(top, 30, 0.75 * k), sketch.Polar(top, 0, k)});
  c.Add(IGeometryPtr(figure.p), LineOf(c));
  CComPtr<ILine> stem = shapes::NewLine(sketch.Anchor(), top);
  c.Add(IGeometryPtr(RendererHelper::ConstructArrowHeadAngle(stem, 1.5 * k * m_dProjectedSize, 45).p),
        SolidOf(c));
  SideTexts(c, 2.1, 1.0);
}

void C2GMPoints2525B::ConstructUnderwaterContact(const Construction& c, BSTR sText, double dText) {
  const PointSketch sketch = Sketch(c);
  // Despite its name, the argument scales the whole figure: with 1 the stem is 4 S high, the bar 2
  // S wide, and the letters are S high at half the stem.
  const double k = dText;
  CComPtr<IPoint> top = sketch.Polar(90, 4 * k);
  CComPtr<IGeometryCollection> figure = PointSketch::NewPolyline();
  PointSketch::AddPath(figure, {sketch.Anchor(), top});
  PointSketch::AddPath(figure, {sketch.Polar(top, 180, k), sketch.Polar(top, 0, k)});
  c.Add(IGeometryPtr(figure.p), LineOf(c));
  CComPtr<ILine> stem = shapes::NewLine(sketch.Anchor(), top);
  c.Add(IGeometryPtr(RendererHelper::ConstructArrowHeadAngle(stem, 1.5 * k * m_dProjectedSize, 45).p),
        SolidOf(c));
  // Appending works on a copy, so the caller's string stays unchanged; "B" becomes "BC".
  CComBSTR letters(sText);
  letters.Append(L"C");
  Write(c, letters, sketch.Polar(90, 2 * k), k * m_dProjectedSize, quolTextJustifyCenter);
  SideTexts(c, 2.1, 1.0);
}
