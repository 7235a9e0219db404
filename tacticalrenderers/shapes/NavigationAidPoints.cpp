/*
 * Draws point symbols chosen by function code, sketching them in fractions of Size around the
 * input point and then adding the name. Both methods follow the same course: set up a sketch, stop
 * if it is not usable, add the figure for the code, then label it. Many figures are one continuous
 * path that runs back over its own strokes to reach the next part. A code that matches no branch
 * gets the label alone.
 */
#include "tacticalrenderers/shapes/NavigationAidPoints.h"

#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"
#include "tacticalrenderers/shapes/SymbolSketch.h"

namespace {

using shapes::SketchPath;
using shapes::SymbolSketch;
using shapes::XY;

constexpr LONG kAidMagenta[] = {254, 0, 254};

// The base line from -w to w at height b with a position circle of radius r at its middle, ending at (-r, b).
SketchPath& BaseLineWithCircle(SketchPath& path, double w, double b, double r) {
  // Goes from the left end to the circle, round one half, out to the right end and back, then
  // round the other half. Ending on the left side of the circle lets callers continue the same
  // path from there.
  return path.Through({{-w, b}, {-r, b}})
      .Arc({0, b}, r, 270, 180)
      .Through({{r, b}, {w, b}, {r, b}})
      .Arc({0, b}, r, 90, 180);
}

}  // namespace

void NavigationAidPoints::ConstructLightPoint(IGeometry* pShape, BSTR sFuncCode,
                                              IGeometryCollection* pGeometryCollection, IArray* pSymbolSet, BSTR Name,
                                              double Size, double TextSize) {
  SymbolSketch sketch(pShape, Size, pGeometryCollection, pSymbolSet);
  if (!sketch) return;
  CComPtr<ILineSymbol> line = RendererHelper::FetchColorLineSymbol(0, 0, 0, 4);
  if (shapes::IsCode(sFuncCode, L"HALV--")) {
    SketchPath ship(sketch);
    // The hull starts at (-0.4, -0.35), on the base line. The points at x = 0.457 lie on the
    // slanted sides, which widen from 0.4 at -0.35 to 0.5 at 0: at height -0.15 that is 0.4 + 0.1
    // * 0.2 / 0.35. Repeated points are strokes drawn out and back, such as the masts up to 0.3
    // and 0.5.
    BaseLineWithCircle(ship, 0.5, -0.35, 0.15)
        .Through({{-0.4, -0.35}, {-0.457, -0.15}, {-0.25, -0.15}, {-0.457, -0.15}, {-0.5, 0},
                  {-0.3, -0.05}, {-0.25, -0.05},  {-0.25, 0.3},   {-0.25, -0.05},  {0, -0.05},
                  {0, 0.5},      {0, 0.4},        {-0.1, 0.4},    {0.1, 0.4},      {0, 0.4},
                  {0, -0.05},    {0.25, -0.05},   {0.25, 0.3},    {0.25, -0.05},   {0.3, -0.05},
                  {0.5, 0},      {0.457, -0.15},  {0.25, -0.15},  {0.457, -0.15},  {0.4, -0.35}});
    sketch.Add(ship.Geometry(), line);
  } else if (shapes::IsCode(sFuncCode, L"HALH--")) {
    // The right leg meets the lamp circle at (0.0707, 0.1293), which is 0.1 from its centre (0,
    // 0.2). The path goes once fully round and then three quarters more, which brings it to the
    // mirrored point where the left leg starts.
    sketch.Add(SketchPath(sketch)
                   .Through({{-0.4, -0.4}, {0.4, -0.4}, {0.2, -0.4}, {0.0707, 0.1293}})
                   .Arc({0, 0.2}, 0.1, 135, 360)
                   .Arc({0, 0.2}, 0.1, 135, 270)
                   .Through({{-0.0707, 0.1293}, {-0.2, -0.4}})
                   .Geometry(),
               line);
    // The rays come from a helper that takes map units, so the lamp centre is converted by the
    // sketch and the lengths are multiplied by Size by hand.
    CComPtr<IPoint> lamp = sketch.At({0, 0.2});
    // The bound is inclusive: nine rays in steps of an eighth of pi span half a turn with one at
    // each end.
    for (int k = 0; k <= 8; ++k)
      sketch.Add(RendererHelper::ConstructRadialLine(lamp, k * RendererHelper::kPi / 8, 0.15 * Size, 0.15 * Size),
                 line);
  }
  sketch.Name(Name, {0.5, 0.4}, TextSize);
}

void NavigationAidPoints::ConstructAidToNavigation(IGeometry* pShape, BSTR sFuncCode,
                                                   IGeometryCollection* pGeometryCollection, IArray* pSymbolSet,
                                                   BSTR Name, double Size, double TextSize) {
  SymbolSketch sketch(pShape, Size, pGeometryCollection, pSymbolSet);
  if (!sketch) return;
  CComBSTR noName(L"");
  if (shapes::IsCode(sFuncCode, L"HABA--")) {
    CComPtr<ILineSymbol> line = RendererHelper::FetchColorLineSymbol(0, 0, 0, 4);
    // Four quarter arcs form an ellipse 0.3 wide and 0.2 high in the middle of the base line; the
    // line continues to the right between the upper and the lower half.
    sketch.Add(SketchPath(sketch)
                   .Through({{-0.5, -0.3}, {-0.15, -0.3}})
                   .Quarter({-0.15, -0.3}, {0, -0.2}, false)
                   .Quarter({0, -0.2}, {0.15, -0.3}, false)
                   .Through({{0.15, -0.3}, {0.5, -0.3}, {0.15, -0.3}})
                   .Quarter({0.15, -0.3}, {0, -0.4}, false)
                   .Quarter({0, -0.4}, {-0.15, -0.3}, false)
                   .Geometry(),
               line);
    // The filled body stands on the ellipse: its lower edge follows the two upper quarters in the
    // opposite direction, hence the turned flag, so the inside of the ellipse stays open.
    sketch.Add(SketchPath(sketch, true)
                   .Through({{-0.15, -0.3}, {-0.15, 0.5}, {0.15, 0.5}, {0.15, -0.3}})
                   .Quarter({0.15, -0.3}, {0, -0.2}, true)
                   .Quarter({0, -0.2}, {-0.15, -0.3}, true)
                   .Geometry(),
               RendererHelper::FetchColorFillSymbol(0, 0, 0, line));
  } else if (shapes::IsCode(sFuncCode, L"HABB--")) {
    SketchPath buoy(sketch);
    // The large circle leaves a gap of 360 - 332 = 28 degrees at the bottom. Its half width is
    // 0.415 * sin(14) = 0.1, the radius of the small circle, so the two join at (-0.1, -0.3) and
    // (0.1, -0.3).
    BaseLineWithCircle(buoy, 0.7, -0.3, 0.1).Arc({0, 0.1}, 0.415, 166, 332, true);
    sketch.Add(buoy.Geometry(), RendererHelper::FetchColorLineSymbol(0, 0, 0, 2));
    RendererHelper::ConstructColoredMETOCTextPoint(sketch.At({0.6, 0}), pGeometryCollection, pSymbolSet, CComBSTR(L"?"),
                                                   kAidMagenta[0], kAidMagenta[1], kAidMagenta[2], noName, 0.4 * Size,
                                                   TextSize);
  } else if (shapes::IsCode(sFuncCode, L"HABM--")) {
    SketchPath marker(sketch);
    // The added quarter arc leads from the left of the circle to its top at (0, -0.15). From there
    // the stem rises to (0, 0), the middle of the box's lower edge, and the box is traced back to
    // that point.
    BaseLineWithCircle(marker, 0.4, -0.3, 0.15)
        .Arc({0, -0.3}, 0.15, 360, 90, true)
        .Through({{0, 0}, {-0.4, 0}, {-0.4, 0.5}, {0.4, 0.5}, {0.4, 0}, {0, 0}});
    sketch.Add(marker.Geometry(),
               RendererHelper::FetchColorLineSymbol(kAidMagenta[0], kAidMagenta[1], kAidMagenta[2], 2));
  } else if (shapes::IsCode(sFuncCode, L"HABP--")) {
    // Works from the input shape and Size directly and not through the sketch; the name still
    // comes from the shared call at the end.
    RendererHelper::ConstructCloudCoverage(pShape, CComBSTR(L"CCCSOC"), pGeometryCollection, pSymbolSet, noName, Size,
                                           TextSize);
  } else if (shapes::IsCode(sFuncCode, L"HAL---")) {
    CComPtr<IPoint> start, end;
    // The arc's start point is kept so that the outline, after running out to the tip at (-0.5,
    // 0.5), can close on exactly that point.
    CComPtr<ICircularArc> arc =
        RendererHelper::ConstructArcGrabEndPoints(sketch.At({0.25, -0.25}), 0.25 * Size, 45, 225, &start, &end, true);
    SketchPath flare(sketch, true);
    flare.Segment(CComQIPtr<ISegment>(arc.p)).Through({{-0.5, 0.5}}).Through(start);
    sketch.Add(flare.Geometry(),
               RendererHelper::FetchColorFillSymbol(kAidMagenta[0], kAidMagenta[1], kAidMagenta[2], nullptr));
  }
  // Shared by all branches, so a new figure needs no label call of its own.
  sketch.Name(Name, {0.55, 0.4}, TextSize);
}
