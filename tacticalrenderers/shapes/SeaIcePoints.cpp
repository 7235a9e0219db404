/*
 * Draws ice and snow point symbols by comparing the function code with fixed codes and appending
 * geometries and their symbols to the caller's two collections. Each code-driven routine first
 * builds a sketch on the point, which turns offsets in multiples of Size into map positions, and
 * returns at once if the sketch is not usable. Most parts go through that sketch; the disc,
 * triangles and block arrows are appended by helpers that receive the same two collections, so the
 * order of calls is the order of the entries.
 */
#include "tacticalrenderers/shapes/SeaIcePoints.h"

#include "host/display/SymbolInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"
#include "tacticalrenderers/shapes/SymbolSketch.h"

namespace {

using shapes::CurvedStep;
using shapes::SymbolSketch;
using shapes::XY;

constexpr double kArrowLength = 0.9;  // of Size
constexpr double kArrowHead = 0.2;

// The solid pen for the strokes this class adds through its sketches; the dashed box takes its
// own.
CComPtr<ILineSymbol> SeaIceLine() { return RendererHelper::FetchColorLineSymbol(0, 0, 0, 2); }

}  // namespace

void SeaIcePoints::ConstructSeaIce(IGeometry* pShape, BSTR sFuncCode, IGeometryCollection* pGeometryCollection,
                                   IArray* pSymbolSet, BSTR Name, double Size, double TextSize) {
  SymbolSketch sketch(pShape, Size, pGeometryCollection, pSymbolSet);
  if (!sketch) return;
  if (shapes::IsCode(sFuncCode, L"II----")) {
    // The disc comes from the cloud coverage helper under a fixed code, at half the Size. The
    // caller's name is written afterwards by the sketch: for Size 20 its offset is 5.5 to the
    // right and 4 up.
    RendererHelper::ConstructCloudCoverage(pShape, CComBSTR(L"CCCSOC"), pGeometryCollection, pSymbolSet, CComBSTR(L""),
                                           0.5 * Size, TextSize);
    sketch.Name(Name, {0.275, 0.2}, TextSize);
  } else if (shapes::IsCode(sFuncCode, L"IITM--") || shapes::IsCode(sFuncCode, L"IITE--")) {
    // Both thickness codes share the box and the label position; only the pen tells them apart.
    CComPtr<ILineSymbol> pen =
        shapes::IsCode(sFuncCode, L"IITE--") ? RendererHelper::FetchDashedLineSymbol(0, 0, 0, 2, 6, 2) : SeaIceLine();
    sketch.Add(RendererHelper::ConstructOutlineRectangle(sketch.At({0, 0}), 1.2 * Size, Size, true, true), pen);
    sketch.Name(Name, {0.65, 0.4}, TextSize);
  } else if (shapes::IsCode(sFuncCode, L"IIP---")) {
    CComPtr<ILineSymbol> pen = SeaIceLine();
    sketch.Add(sketch.Polyline({{-0.5, 0}, {0.5, 0}}), pen);
    CComPtr<ISegmentCollection> bowl = NewObject<ISegmentCollection>(CLSID_Polyline);
    bowl->AddSegment(ISegmentPtr(RendererHelper::ConstructCCWRadialArc(0.3 * Size, 270, 180, sketch.At({0, 0})).p));
    sketch.Add(bowl, pen);
    sketch.Name(Name, {0.55, 0.1}, TextSize);
  }
}

void SeaIcePoints::ConstructSnowCover(IGeometry* pShape, BSTR sFuncCode, IGeometryCollection* pGeometryCollection,
                                      IArray* pSymbolSet, BSTR Name, double Size, double TextSize) {
  SymbolSketch sketch(pShape, Size, pGeometryCollection, pSymbolSet);
  if (!sketch) return;
  CComPtr<ILineSymbol> pen = SeaIceLine();
  if (shapes::IsCode(sFuncCode, L"ISC---")) {
    // The four steps form a closed loop, each starting where the one before ended. The first two
    // trace the outer edge and the last two return along the inner one; at mid-height the crescent
    // reaches from -0.3 to -0.05, a quarter of Size thick. Moving a shared point means changing it
    // in both steps.
    sketch.Add(sketch.CurvedPolyline({{{0.2, 0.5}, {-0.3, 0}, true},
                                      {{-0.3, 0}, {0.2, -0.5}, true},
                                      {{0.2, -0.5}, {-0.05, 0}, false},
                                      {{-0.05, 0}, {0.2, 0.5}, false}}),
               pen);
  } else if (shapes::IsCode(sFuncCode, L"ISS---")) {
    // The same four-step loop turned on its back: the outer edge peaks at (0, 0), the inner one at
    // (0, -0.25). The arrow's shaft starts on the outer peak, so the two parts touch.
    sketch.Add(sketch.CurvedPolyline({{{0.5, -0.5}, {0, 0}, true},
                                      {{0, 0}, {-0.5, -0.5}, true},
                                      {{-0.5, -0.5}, {0, -0.25}, false},
                                      {{0, -0.25}, {0.5, -0.5}, false}}),
               pen);
    sketch.Add(sketch.Polyline({{0, 0}, {0, 0.5}}), pen);
    // The head's tip is the shaft's upper end, (0, 0.5); for Size 10 the head is 1 wide and 0.5
    // high.
    sketch.Add(sketch.Polygon({{-0.05, 0.45}, {0.05, 0.45}, {0, 0.5}}),
               RendererHelper::FetchColorFillSymbol(0, 0, 0, pen));
  }
  sketch.Name(Name, {0.3, 0.4}, TextSize);
}

void SeaIcePoints::ConstructSolidArrow(double x, double y, double SizeX, double SizeY, bool PointsRight,
                                       ISymbol* ipFill, IGeometryCollection* pGeometryCollection, IArray* pSymbolSet) {
  // A signed length mirrors the arrow about x without a second vertex list. With x 0 and SizeX 10,
  // the shaft runs from -5 to 3 and the tip is at 5; pointing left, from 5 to -3 with the tip at
  // -5. The last vertex repeats the first to close the ring.
  const double l = PointsRight ? SizeX : -SizeX, w = SizeY;
  CComPtr<IPointCollection> arrow = NewObject<IPointCollection>(CLSID_Polygon);
  for (XY at : {XY{x - 0.5 * l, y + 0.25 * w},
                {x + 0.3 * l, y + 0.25 * w},
                {x + 0.3 * l, y + 0.5 * w},
                {x + 0.5 * l, y},
                {x + 0.3 * l, y - 0.5 * w},
                {x + 0.3 * l, y - 0.25 * w},
                {x - 0.5 * l, y - 0.25 * w},
                {x - 0.5 * l, y + 0.25 * w}})
    arrow->AddPoint(shapes::NewPoint(at));
  shapes::AppendShape(pGeometryCollection, pSymbolSet, arrow, ipFill);
}

void SeaIcePoints::ConstructDynamicProcess(IGeometry* pShape, BSTR sFuncCode, IGeometryCollection* pGeometryCollection,
                                           IArray* pSymbolSet, BSTR Name, double Size, double TextSize) {
  SymbolSketch sketch(pShape, Size, pGeometryCollection, pSymbolSet);
  if (!sketch) return;
  // One fill symbol serves both arrows; it is still appended once for each, so every geometry has
  // its entry.
  CComPtr<ISymbol> fill = shapes::AsSymbol(RendererHelper::FetchColorFillSymbol(0, 0, 0, nullptr));
  struct Arrow {
    XY centre;
    bool right;
  };
  // ConstructSolidArrow takes map coordinates, so the centres are scaled and moved to the point
  // here. For a point at (100, 50), Size 10 and centre (-0.5, 0), the arrow is centred on (95, 50)
  // and runs from 90.5 to 99.5.
  auto draw = [&](Arrow first, Arrow second, XY label) {
    for (const Arrow& arrow : {first, second})
      ConstructSolidArrow(sketch.X() + arrow.centre.x * Size, sketch.Y() + arrow.centre.y * Size, kArrowLength * Size,
                          kArrowHead * Size, arrow.right, fill, pGeometryCollection, pSymbolSet);
    sketch.Name(Name, label, TextSize);
  };
  // Convergence turns the tips towards the point, leaving a gap of 0.1 Size between them;
  // divergence swaps the directions. Shearing stacks the arrows 0.15 Size below and above the
  // point, and since heads are 0.2 Size wide, 0.1 Size stays free between them.
  if (shapes::IsCode(sFuncCode, L"IDC---"))
    draw({{-0.5, 0}, true}, {{0.5, 0}, false}, {1.0, 0.1});
  else if (shapes::IsCode(sFuncCode, L"IDD---"))
    draw({{-0.5, 0}, false}, {{0.5, 0}, true}, {1.0, 0.1});
  else if (shapes::IsCode(sFuncCode, L"IDS---"))
    draw({{0, -0.15}, false}, {{0, 0.15}, true}, {0.5, 0.4});
}

void SeaIcePoints::ConstructTopograph(IGeometry* pShape, BSTR sFuncCode, IGeometryCollection* pGeometryCollection,
                                      IArray* pSymbolSet, BSTR Name, double Size, double TextSize) {
  SymbolSketch sketch(pShape, Size, pGeometryCollection, pSymbolSet);
  if (!sketch) return;
  CComPtr<ILineSymbol> pen = SeaIceLine();
  const bool ridges = shapes::IsCode(sFuncCode, L"ITRH--"), barrier = shapes::IsCode(sFuncCode, L"ITBB--");
  if (ridges || barrier) {
    // The negative size is what turns the barrier's triangles upside down; position and baseline
    // are the same for both codes.
    const double size = (ridges ? 0.5 : -0.5) * Size;
    for (double a : {-0.25, 0.25})
      RendererHelper::ConstructTrianglePoint(sketch.At({a, 0.3}), size, true, false, pGeometryCollection, pSymbolSet, 0,
                                             0, 0);
    sketch.Add(RendererHelper::MakeSimpleLineSegment(sketch.At({-0.5, -0.1}), sketch.At({0.5, -0.1})), pen);
  } else if (shapes::IsCode(sFuncCode, L"ITR---")) {
    // Each level run is 0.2 Size long and each upright a full Size high, so for Size 10 the wave
    // climbs at x = -3 and 1 and drops at -1 and 3.
    sketch.Add(sketch.Polyline({{-0.5, -0.5},
                                {-0.3, -0.5},
                                {-0.3, 0.5},
                                {-0.1, 0.5},
                                {-0.1, -0.5},
                                {0.1, -0.5},
                                {0.1, 0.5},
                                {0.3, 0.5},
                                {0.3, -0.5},
                                {0.5, -0.5}}),
               pen);
  }
  sketch.Name(Name, {0.55, 0.4}, TextSize);
}
