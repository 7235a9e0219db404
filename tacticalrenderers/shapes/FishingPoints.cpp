/*
 * Draws small marine point symbols chosen by function code. Both entry points wrap the shape and
 * the two output lists in a SymbolSketch, stop if that sketch tests false, add their pieces in
 * turn, each with its line symbol, and finish with the name. Positions are offsets from the point
 * in multiples of Size, so one set of numbers serves whatever size is asked for.
 */
#include "tacticalrenderers/shapes/FishingPoints.h"

#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"
#include "tacticalrenderers/shapes/SymbolSketch.h"

namespace {

using shapes::SketchPath;
using shapes::SymbolSketch;
using shapes::XY;

constexpr LONG kFishingMagenta[] = {254, 0, 254};
constexpr LONG kFishingGrey[] = {192, 192, 192};
constexpr double kFishingWidth = 2;
// The arc centres lie 0.5 off the axis, so a circle of this radius reaches 0.64 - 0.5 = 0.14 past
// it: the centre above the axis bulges the body downwards and the one below bulges it upwards.
constexpr double kFishBodyRadius = 0.64;

// Taking the array by reference to exactly three elements makes a colour of any other length fail
// to compile.
CComPtr<ILineSymbol> FishingLine(const LONG (&rgb)[3]) {
  return RendererHelper::FetchColorLineSymbol(rgb[0], rgb[1], rgb[2], kFishingWidth);
}

// The stakes of "HPFS--" above the axis (side 1) or below it (side -1).
CComPtr<IGeometry> StakeRow(const SymbolSketch& sketch, double side) {
  // The sign of side mirrors the row: 1 gives the bar at 0.5 and the feet at 0.2, -1 gives -0.5
  // and -0.2. The bar point is repeated after each inner foot because the pen must go back up the
  // stake before moving on, or the next stretch would run slantwise.
  const double bar = 0.5 * side, foot = 0.2 * side;
  return sketch.Polyline({{-0.5, foot},
                          {-0.5, bar},
                          {-0.25, bar},
                          {-0.25, foot},
                          {-0.25, bar},
                          {0, bar},
                          {0, foot},
                          {0, bar},
                          {0.25, bar},
                          {0.25, foot},
                          {0.25, bar},
                          {0.5, bar},
                          {0.5, foot}});
}

}  // namespace

void FishingPoints::ConstructFishing(IGeometry* pShape, BSTR sFuncCode, IGeometryCollection* pGeometryCollection,
                                     IArray* pSymbolSet, BSTR Name, double Size, double TextSize) {
  SymbolSketch sketch(pShape, Size, pGeometryCollection, pSymbolSet);
  if (!sketch) return;
  const bool harbour = shapes::IsCode(sFuncCode, L"HPFH--");
  CComPtr<ILineSymbol> line = FishingLine(harbour ? kFishingMagenta : kFishingGrey);
  SketchPath fish(sketch);
  // Through and Arc extend one path in call order, from the upper tail tip over both arcs to the
  // lower tail tip.
  fish.Through({{-0.5, 0.2}})
      .Arc({0.1, 0.5}, kFishBodyRadius, 218.7, 77.4)
      .Arc({0.1, -0.5}, kFishBodyRadius, 38.7, 77.4)
      .Through({{-0.3, 0}, {-0.5, -0.2}});
  // Going back to the first vertex draws the tail's edge; it must come before Geometry is taken
  // from the path.
  if (harbour) fish.Through({{-0.5, 0.2}});
  sketch.Add(fish.Geometry(), line);
  if (harbour) {
    sketch.Add(sketch.CurvedPolyline({{{-0.5, 0.3}, {0, 0.5}, false}, {{0, 0.5}, {0.5, 0.3}, false}}), line);
    // The bowl is the arch mirrored in the axis. Mirroring reverses the sense of turn, so the flag
    // is the opposite one.
    sketch.Add(sketch.CurvedPolyline({{{-0.5, -0.3}, {0, -0.5}, true}, {{0, -0.5}, {0.5, -0.3}, true}}), line);
    sketch.Add(SketchPath(sketch).Arc({0.5, 0}, 0.3, 295, 50).Geometry(), line);
  } else if (shapes::IsCode(sFuncCode, L"HPFS--")) {
    sketch.Add(StakeRow(sketch, 1), line);
    sketch.Add(StakeRow(sketch, -1), line);
  }
  sketch.Name(Name, {0.55, 0.4}, TextSize);
}

void FishingPoints::ConstructMisnomeredLinePoint(IGeometry* pShape, BSTR sFuncCode,
                                                 IGeometryCollection* pGeometryCollection, IArray* pSymbolSet,
                                                 BSTR Name, double Size, double TextSize) {
  SymbolSketch sketch(pShape, Size, pGeometryCollection, pSymbolSet);
  if (!sketch) return;
  if (shapes::IsCode(sFuncCode, L"HPFS-*")) {
    CComPtr<ILineSymbol> grey = FishingLine(kFishingGrey);
    sketch.Add(RendererHelper::MakeSimpleLineSegment(sketch.At({-0.5, 0.5}), sketch.At({-0.5, -0.5})), grey);
    sketch.Add(RendererHelper::MakeSimpleLineSegment(sketch.At({-0.3, -0.5}), sketch.At({0.7, -0.5})), grey);
    sketch.Name(Name, {0.7, 0.4}, TextSize);
    return;
  }
  const bool ferry = shapes::IsCode(sFuncCode, L"HPM-FC");
  // Leaves before the first Add, so an unknown code changes neither output list.
  if (!ferry && !shapes::IsCode(sFuncCode, L"HPM-CC")) return;
  const LONG black[3] = {0, 0, 0};
  // Both choices are arrays of three constant LONGs, so the reference binds to the chosen one
  // without a copy and still fits FishingLine.
  const LONG(&rgb)[3] = ferry ? kFishingMagenta : black;
  sketch.Add(RendererHelper::MakeSimpleLineSegment(sketch.At({-0.5, 0}), sketch.At({0, 0})),
             RendererHelper::FetchDashedLineSymbol(rgb[0], rgb[1], rgb[2], kFishingWidth, 6, 3));
  // The stroke ends at 0 and the hull starts at 0.05, which leaves a gap of 5 units at Size 100.
  // The first corner is repeated at the end because a polyline does not close itself.
  sketch.Add(
      sketch.Polyline({{0.05, 0.1}, {0.35, 0.1}, {0.5, 0.05}, {0.5, -0.05}, {0.35, -0.1}, {0.05, -0.1}, {0.05, 0.1}}),
      FishingLine(rgb));
  sketch.Name(Name, {0.5, 0.4}, TextSize);
}
