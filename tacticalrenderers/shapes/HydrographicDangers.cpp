/*
 * Draws one danger symbol about a point, chosen by comparing the function code with each known one
 * in turn. A SymbolSketch, built over the two output collections, turns offsets in multiples of
 * Size into points and takes every figure together with its line or fill symbol. Fills are added
 * before the lines that belong on top of them, so the order of the Add calls matters. Each branch
 * also sets where the label goes, and the single call at the end writes the name there; an
 * unmatched code returns before reaching it.
 */
#include "tacticalrenderers/shapes/HydrographicDangers.h"

#include "host/geometry/GeometryClassIds.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"
#include "tacticalrenderers/shapes/SymbolSketch.h"

namespace {

// Half of the 0.7 Size width that AddMine gives the circle, so that the legs begin on its rim; the
// two must change together.
constexpr double kLegStart = 0.35;  // the mine's radius
// With the centre raised by 0.2 the circle spans -0.15 to 0.55 Size, which leaves the room below
// it for the legs.
constexpr double kMineRise = 0.2;

using shapes::SymbolSketch;
using shapes::XY;

CComPtr<ILineSymbol> DangerBlackLine() { return RendererHelper::FetchColorLineSymbol(0, 0, 0, 2); }
CComPtr<ILineSymbol> DangerDashedLine() { return RendererHelper::FetchDashedLineSymbol(0, 0, 0, 2, 4, 4); }
// No outline symbol is passed, because AddBlueBody adds the dashed outline as a figure of its own.
CComPtr<IFillSymbol> DangerBlueFill() { return RendererHelper::FetchColorFillSymbol(0, 204, 254, nullptr); }

// The pale blue body of rocks, snags and submerged wrecks: the filled shape, then its dashed outline.
void AddBlueBody(const SymbolSketch& sketch, bool round) {
  CComPtr<IPoint> centre = sketch.At({0, 0});
  const double s = sketch.Size();
  if (round) {
    // The wedge is given a radius and the ellipse outline its full width and height, so 0.5 s here
    // and s by s below describe the same circle.
    sketch.Add(RendererHelper::ConstructWedge(centre, 0.5 * s, 0, 360), DangerBlueFill());
    sketch.Add(RendererHelper::ConstructEllipseOutline(centre, s, s), DangerDashedLine());
  } else {
    sketch.Add(RendererHelper::ConstructEllipse(centre, 1.5 * s, s), DangerBlueFill());
    sketch.Add(RendererHelper::ConstructEllipseOutline(centre, 1.5 * s, s), DangerDashedLine());
  }
}

void AddMine(const SymbolSketch& sketch, bool definite) {
  CComPtr<ILineSymbol> red = RendererHelper::FetchColorLineSymbol(255, 0, 0, 2);
  CComPtr<IFillSymbol> redFill = RendererHelper::FetchColorFillSymbol(255, 0, 0, red);
  CComPtr<IPoint> centre = sketch.At({0, kMineRise});
  const double s = sketch.Size();
  if (definite)
    sketch.Add(RendererHelper::ConstructEllipse(centre, 0.7 * s, 0.7 * s), redFill);
  else
    sketch.Add(RendererHelper::ConstructEllipseOutline(centre, 0.7 * s, 0.7 * s), red);
  // Angles in radians, counter-clockwise from east: 240, 270 and 300 degrees, all pointing
  // downward. The slanted legs are longer so that the feet stand level: (0.35 + 0.4) x sin 60 is
  // about 0.65 Size below the centre, the same as 0.35 + 0.3 for the upright one.
  const struct {
    double angle, length;
  } legs[] = {{4.1887902047863905, 0.4}, {4.71238898038469, 0.3}, {5.235987755982989, 0.4}};
  for (auto leg : legs)
    sketch.Add(RendererHelper::ConstructRadialLine(centre, leg.angle, kLegStart * s, leg.length * s), red);
}

void AddUncoveringWreck(const SymbolSketch& sketch) {
  CComPtr<ILineSymbol> grey = RendererHelper::FetchColorLineSymbol(192, 192, 192, 2);
  CComPtr<IFillSymbol> greyFill = RendererHelper::FetchColorFillSymbol(192, 192, 192, grey);
  // One stroke makes the water line and the mast: it runs to 0.6, doubles back along itself to the
  // middle and climbs from there.
  sketch.Add(sketch.Polyline({{-0.6, -0.3}, {0.6, -0.3}, {0, -0.3}, {0.05, -0.05}, {0.35, 0.35}}), grey);
  CComPtr<ISegmentCollection> hull = NewObject<ISegmentCollection>(CLSID_Polygon);
  // A second interface on the same polygon, not a copy: the vertices and the arc go into one ring
  // in the order of the calls below, and Close then joins the last vertex to the first. Reordering
  // the calls changes the hull's outline.
  CComPtr<IPointCollection> vertices(CComQIPtr<IPointCollection>(hull.p));
  vertices->AddPoint(sketch.At({-0.2, -0.3}));
  hull->AddSegment(
      ISegmentPtr(RendererHelper::ConstructCCWRadialArc(0.15 * sketch.Size(), 270, 180, sketch.At({0, -0.3})).p));
  vertices->AddPoint(sketch.At({0.4, -0.3}));
  vertices->AddPoint(sketch.At({-0.4, 0.3}));
  IPolygonPtr(hull.p)->Close();
  sketch.Add(hull, greyFill);
}

}  // namespace

void HydrographicDangers::ConstructDangerHazard(IGeometry* pShape, BSTR sFuncCode,
                                                IGeometryCollection* pGeometryCollection, IArray* pSymbolSet, BSTR Name,
                                                double Size, double TextSize) {
  SymbolSketch sketch(pShape, Size, pGeometryCollection, pSymbolSet);
  if (!sketch) return;
  XY label{};
  if (shapes::IsCode(sFuncCode, L"HHRS--")) {
    AddBlueBody(sketch, true);
    // The stroke returns to the centre between arms, so the plus sign stays a single path under
    // one symbol.
    sketch.Add(sketch.Polyline({{-0.4, 0}, {0, 0}, {0, -0.4}, {0, 0.4}, {0, 0}, {0.4, 0}}), DangerBlackLine());
    label = {0.5, 0.4};
  } else if (shapes::IsCode(sFuncCode, L"HHRA--")) {
    // Two diagonals and a horizontal bar in one path, passing through the centre each time it
    // changes from one to the next.
    sketch.Add(
        sketch.Polyline({{-0.3, 0.5}, {0.3, -0.5}, {0, 0}, {-0.4, 0}, {0.4, 0}, {0, 0}, {-0.3, -0.5}, {0.3, 0.5}}),
        DangerBlackLine());
    label = {0.4, 0.4};
  } else if (shapes::IsCode(sFuncCode, L"HHDK--")) {
    // Points that occur twice are forks: the path goes out along a side branch and comes back over
    // it before following the stem further, as from (0.2, -0.1) to (0, -0.2) and back.
    sketch.Add(sketch.Polyline({{0.5, 0},
                                {0.2, -0.1},
                                {0, -0.2},
                                {0.2, -0.1},
                                {0, 0},
                                {-0.1, 0.1},
                                {0, 0},
                                {-0.1, -0.1},
                                {-0.3, -0.2},
                                {-0.1, -0.1},
                                {-0.3, 0},
                                {-0.5, -0.1},
                                {-0.3, 0},
                                {-0.5, 0.1}}),
               RendererHelper::FetchColorLineSymbol(130, 130, 130, 2));
    label = {0.5, 0.2};
  } else if (shapes::IsCode(sFuncCode, L"HHDMDB") || shapes::IsCode(sFuncCode, L"HHDMDF")) {
    // Both mine codes share this branch; the second comparison only selects the filled disc over
    // the open circle.
    AddMine(sketch, shapes::IsCode(sFuncCode, L"HHDMDF"));
    label = {0.5, 0.4};
  } else if (shapes::IsCode(sFuncCode, L"HHDS--")) {
    AddBlueBody(sketch, false);
    label = {0.75, 0.4};
  } else if (shapes::IsCode(sFuncCode, L"HHDWA-")) {
    AddUncoveringWreck(sketch);
    label = {0.5, 0.4};
  } else if (shapes::IsCode(sFuncCode, L"HHDWB-")) {
    AddBlueBody(sketch, false);
    // Each upright is drawn down, up and back to the middle before the path moves on. Ends at 0.65
    // and strokes 0.3 high keep the whole figure inside the ellipse, whose half axes are 0.75 and
    // 0.5.
    sketch.Add(sketch.Polyline({{-0.65, 0},
                                {-0.325, 0},
                                {-0.325, -0.3},
                                {-0.325, 0.3},
                                {-0.325, 0},
                                {0, 0},
                                {0, -0.3},
                                {0, 0.3},
                                {0, 0},
                                {0.325, 0},
                                {0.325, -0.3},
                                {0.325, 0.3},
                                {0.325, 0},
                                {0.65, 0}}),
               DangerBlackLine());
    label = {0.75, 0.4};
  } else {
    return;  // no symbol, so no place for the name
  }
  sketch.Name(Name, label, TextSize);
}
