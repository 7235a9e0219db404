/*
 * Draws iceberg, growler and ice-concentration symbols from shapes laid out in multiples of Size
 * about a point. Three of the builders set up a sketch, stop if it finds no point, add their
 * pieces and write the name last. The concentration builder combines the others: it draws the
 * three strokes and, for some codes, calls the iceberg or cloud-cover builder on a point moved to
 * the right.
 */
#include "tacticalrenderers/shapes/IcebergPoints.h"

#include "host/display/SymbolInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryConstructions.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"
#include "tacticalrenderers/shapes/SymbolSketch.h"

namespace {

using shapes::SymbolSketch;
using shapes::XY;

CComPtr<ILineSymbol> IceBlackLine() { return RendererHelper::FetchColorLineSymbol(0, 0, 0, 2); }

// The three positions are offsets in multiples of Size, which the sketch turns into map points.
CComPtr<ISegment> ArcThrough(const SymbolSketch& sketch, XY from, XY through, XY to) {
  CComPtr<IConstructEllipticArc> arc = NewObject<IConstructEllipticArc>(CLSID_EllipticArc);
  arc->ConstructUpToFivePoints(sketch.At(from), sketch.At(through), nullptr, nullptr, sketch.At(to));
  return CComQIPtr<ISegment>(arc.p);
}

// The band of belts and strips: 1 S long, 0.2 S high, its edges waving up on the left and down on the right.
CComPtr<IGeometry> Band(const SymbolSketch& sketch) {
  // The segments run clockwise from the upper left corner, each starting where the last one ended,
  // so that they close into one ring. Both edges bend the same way at the same x: at -0.25 the
  // band covers 0 to 0.2, at 0.25 it covers -0.2 to 0, which keeps it 0.2 high.
  CComPtr<ISegmentCollection> band = NewObject<ISegmentCollection>(CLSID_Polygon);
  band->AddSegment(ArcThrough(sketch, {-0.5, 0.1}, {-0.25, 0.2}, {0, 0.1}));
  band->AddSegment(ArcThrough(sketch, {0, 0.1}, {0.25, 0}, {0.5, 0.1}));
  band->AddSegment(ISegmentPtr(shapes::NewLine(sketch.At({0.5, 0.1}), sketch.At({0.5, -0.1})).p));
  band->AddSegment(ArcThrough(sketch, {0.5, -0.1}, {0.25, -0.2}, {0, -0.1}));
  band->AddSegment(ArcThrough(sketch, {0, -0.1}, {-0.25, 0}, {-0.5, -0.1}));
  band->AddSegment(ISegmentPtr(shapes::NewLine(sketch.At({-0.5, -0.1}), sketch.At({-0.5, 0.1})).p));
  return shapes::AsGeometry(band);
}

}  // namespace

void IcebergPoints::ConstructIceberg(IGeometry* pShape, BSTR sFuncCode, IGeometryCollection* pGeometryCollection,
                                     IArray* pSymbolSet, BSTR Name, double Size, double TextSize) {
  SymbolSketch sketch(pShape, Size, pGeometryCollection, pSymbolSet);
  if (!sketch) return;
  CComPtr<ILineSymbol> line = IceBlackLine();
  CComPtr<IFillSymbol> fill = RendererHelper::FetchColorFillSymbol(0, 0, 0, nullptr);
  const bool filled = shapes::IsCode(sFuncCode, L"IBM---") || shapes::IsCode(sFuncCode, L"IBBS--") ||
                      shapes::IsCode(sFuncCode, L"IBMG--");
  // The first corner is repeated at the end because the outlined form is a polyline, which would
  // otherwise lack its left side.
  const std::initializer_list<XY> triangle = {{0, 0.5}, {0.5, -0.4}, {-0.5, -0.4}, {0, 0.5}};
  // The band code also counts as filled, so it has to be tested first or it would draw the
  // triangle.
  if (shapes::IsCode(sFuncCode, L"IBBS--"))
    sketch.Add(Band(sketch), fill);
  else if (filled)
    sketch.Add(sketch.Polygon(triangle), fill);
  else
    sketch.Add(sketch.Polyline(triangle), line);
  // A wedge swept through the full 360 degrees makes the dot: at Size 20 its radius is 1, just
  // right of the triangle's lower corner.
  if (shapes::IsCode(sFuncCode, L"IBM---"))
    sketch.Add(RendererHelper::ConstructWedge(sketch.At({0.65, -0.35}), 0.05 * Size, 0, 360), fill);
  if (shapes::IsCode(sFuncCode, L"IBF---")) {
    sketch.Add(RendererHelper::MakeSimpleLineSegment(sketch.At({-0.5, 0}), sketch.At({0.5, 0})), line);
    // The filled top ends exactly on the waterline. The triangle's side falls 0.9 while moving out
    // 0.5, so at y = 0, a fall of 0.5, it is 0.5 * 0.5 / 0.9 = 0.278 from the middle.
    sketch.Add(sketch.Polygon({{0, 0.5}, {-0.278, 0}, {0.278, 0}}), fill);
  }
  sketch.Name(Name, {0.5, 0.4}, TextSize);
}

void IcebergPoints::ConstructGrowlerIceberg(IGeometry* pShape, BSTR sFuncCode, IGeometryCollection* pGeometryCollection,
                                            IArray* pSymbolSet, BSTR Name, double Size, double TextSize) {
  SymbolSketch sketch(pShape, Size, pGeometryCollection, pSymbolSet);
  if (!sketch) return;
  CComPtr<ILineSymbol> line = IceBlackLine();
  // Here the black line is passed into the fill symbol, where ConstructIceberg passes null.
  CComPtr<IFillSymbol> fill = RendererHelper::FetchColorFillSymbol(0, 0, 0, line);
  const bool island = shapes::IsCode(sFuncCode, L"IBII--");
  const bool filled = shapes::IsCode(sFuncCode, L"IBBBM-") || shapes::IsCode(sFuncCode, L"IBGLM-") || island;
  if (island) {
    // The hatch is set only if the symbol supports the simple fill interface; otherwise the fill
    // stays as fetched.
    if (ISimpleFillSymbolPtr simple{fill.p}) simple->put_Style(vexoSFSDiagonalCross);
    CComPtr<IPointCollection> hexagon = NewObject<IPointCollection>(CLSID_Polygon);
    CComPtr<IPoint> centre = sketch.At({0, 0});
    // Seven points for six corners: the last, at 360 degrees, falls on the first and closes the
    // ring. Opposite corners are one Size apart.
    for (int k = 0; k <= 6; ++k) hexagon->AddPoint(RendererHelper::ConstructPointAtAngle(centre, 60.0 * k, 0.5 * Size));
    sketch.Add(hexagon, fill);
  } else {
    const std::initializer_list<XY> trapezoid = {{-0.3, 0.4}, {-0.6, -0.3}, {0.6, -0.3}, {0.3, 0.4}, {-0.3, 0.4}};
    if (filled)
      sketch.Add(sketch.Polygon(trapezoid), fill);
    else
      sketch.Add(sketch.Polyline(trapezoid), line);
  }
  // The waterline is as wide as the trapezoid's base, 1.2 Size, and lies 0.2 Size below it.
  if (shapes::IsCode(sFuncCode, L"IBBB--") || shapes::IsCode(sFuncCode, L"IBBBM-"))
    sketch.Add(RendererHelper::MakeSimpleLineSegment(sketch.At({-0.6, -0.5}), sketch.At({0.6, -0.5})), line);
  sketch.Name(Name, {0.5, 0.4}, TextSize);
}

// Unlike the sketch offsets, x and y are map coordinates. For x = 100, y = 50 and Size 10 the
// strokes run from 95 to 100 at height 52, 99 to 104 at 50 and 95 to 100 at 48.
void IcebergPoints::ConstructTripleIcyLines(double x, double y, double Size, IGeometryCollection* pGeometryCollection,
                                            IArray* pSymbolSet, ISymbol* ipLine) {
  const struct {
    XY from, to;
  } strokes[] = {{{x - 0.5 * Size, y + 0.2 * Size}, {x, y + 0.2 * Size}},
                 {{x - 0.1 * Size, y}, {x + 0.4 * Size, y}},
                 {{x - 0.5 * Size, y - 0.2 * Size}, {x, y - 0.2 * Size}}};
  for (const auto& stroke : strokes)
    shapes::AppendShape(
        pGeometryCollection, pSymbolSet,
        RendererHelper::MakeSimpleLineSegment(shapes::NewPoint(stroke.from), shapes::NewPoint(stroke.to)), ipLine);
}

void IcebergPoints::ConstructIceConcentration(IGeometry* pShape, BSTR sFuncCode,
                                              IGeometryCollection* pGeometryCollection, IArray* pSymbolSet, BSTR Name,
                                              double Size, double TextSize) {
  SymbolSketch sketch(pShape, Size, pGeometryCollection, pSymbolSet);
  if (!sketch) return;
  CComPtr<ILineSymbol> line = IceBlackLine();
  const bool iceFree = shapes::IsCode(sFuncCode, L"ICIF--");
  // Half a Size to the left makes room for a companion symbol: the strokes then cover -1.0 to
  // -0.1, and a triangle of 0.8 Size centred at 0.5 covers 0.1 to 0.9.
  ConstructTripleIcyLines(iceFree ? sketch.X() : sketch.X() - 0.5 * Size, sketch.Y(), Size, pGeometryCollection,
                          pSymbolSet, shapes::AsSymbol(line));
  if (iceFree) {
    sketch.Name(Name, {0.5, 0.4}, TextSize);
    return;
  }
  CComPtr<IPoint> beside = sketch.At({0.5, 0});
  CComBSTR noName(L"");
  // The code passed on selects the plain outlined triangle. A code matching neither test keeps the
  // shifted strokes without a companion.
  if (shapes::IsCode(sFuncCode, L"ICWB--"))
    ConstructIceberg(beside, CComBSTR(L"IBG---"), pGeometryCollection, pSymbolSet, noName, 0.8 * Size, TextSize);
  else if (shapes::IsCode(sFuncCode, L"ICWR--"))
    RendererHelper::ConstructCloudCoverage(beside, CComBSTR(L"CCCSOB"), pGeometryCollection, pSymbolSet, noName,
                                           0.8 * Size, TextSize);
  // The name starts at 1.0 instead of 0.5 to clear the companion triangle, whose right corner is
  // at 0.9.
  sketch.Name(Name, {1.0, 0.4}, TextSize);
}
