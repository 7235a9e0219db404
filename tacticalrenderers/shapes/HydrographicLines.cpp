/*
 * Turns a line shape into patterned geometry and appends each result with its symbol to the two
 * output collections. Three of the patterns share WalkHydroCells, which steps through the segments
 * and calls back with the start distance of each cell, and the callback places its marks relative
 * to that distance. The marks gather in local collections that are appended after the walk. The
 * leading line uses no cells and cuts the curve in two instead.
 */
#include "tacticalrenderers/shapes/HydrographicLines.h"

#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryConstructions.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"
#include "tacticalrenderers/shapes/VisibleFigures.h"

namespace {

// The reef's points in a cell: (along, across) in Sizes.
constexpr double kReef[][2] = {{0.333, -0.75}, {0.4, -0.5}, {0.666, -1.0}};
// The restricted area's measures are in Sizes. The dash leaves about a sixth of the cell open, and
// the tick stands at half the dash's length, so a changed dash needs a changed tick position.
constexpr double kRestrictedDash = 0.8333;
constexpr double kRestrictedTickAt = 0.41666;
constexpr double kRestrictedTick = 0.75;
// Also in Sizes: the dash covers 0 to 0.4 and the circle, 0.6 plus or minus 0.2, covers 0.4 to
// 0.8. They touch, and the last fifth of the cell stays open.
constexpr double kPipeDash = 0.4;
constexpr double kPipeCentre = 0.6;
constexpr double kPipeRadius = 0.2;
constexpr double kHydroLineWidth = 2;
constexpr double kReefWidth = 1.5;
// Mark and gap go straight to the dashed line symbol and, unlike the measures above, do not scale
// with a Size.
constexpr double kLeadingMark = 8;
constexpr double kLeadingGap = 3;

// Calls `cell` for the whole cells of the segments of the shape that the view can show, with the cell's start
// distance; a `path` drawn through the cells runs on along the line past the others.
template <class Cell>
void WalkHydroCells(IGeometry* shape, double size, const Cell& cell, IPointCollection* path = nullptr) {
  shapes::WalkSegments(shape, [&](const shapes::SegmentWalk& segment, LONG) {
    // A segment of length 10 with size 3 has three whole cells, starting at 0, 3 and 6; the last
    // unit stays bare.
    const LONG count = shapes::WholeCells(segment.Length(), size);
    // Separate marks can be left out wherever the view does not reach, but leaving points out of a
    // continuous path would change its course, so that case hands the path over as well.
    const DecorationWindow::Range seen = path ? shapes::VisibleCellsOfPath(segment, size, count, size, path)
                                              : shapes::VisibleCells(segment, size, count, size);
    for (LONG k = seen.first; k < seen.end; ++k) cell(segment, k * size);
  });
}

}  // namespace

void HydrographicLines::ConstructReef(IGeometry* pShape, IGeometryCollection* pGeometryCollection,
                                      IArray* pSymbolSet, double dSize) {
  CComPtr<IPointCollection> path = NewObject<IPointCollection>(CLSID_Path);
  // One path serves all segments, so the jagged line runs on across cells and vertices. The walk
  // needs it as its last argument too, for the cells it passes over.
  WalkHydroCells(pShape, dSize, [&](const shapes::SegmentWalk& segment, double start) {
    // With dSize 10, the cell starting at 20 adds the line's own point at 20, then points at
    // 23.33, 24 and 26.66 standing 7.5, 5 and 10 off it. The next cell's first point brings the
    // path back to the line.
    path->AddPoint(segment.Along(start));
    for (const auto& point : kReef) path->AddPoint(segment.Normal(start + point[0] * dSize, point[1] * dSize));
  }, path);
  CComPtr<IGeometryCollection> reef = NewObject<IGeometryCollection>(CLSID_Polyline);
  reef->AddGeometry(IGeometryPtr(path.p));
  shapes::AppendShape(pGeometryCollection, pSymbolSet, reef, RendererHelper::FetchColorLineSymbol(0, 0, 0, kReefWidth));
}

void HydrographicLines::ConstructRestrictedArea(IGeometry* pShape, IGeometryCollection* pGeometryCollection,
                                                IArray* pSymbolSet, double dSize) {
  CComPtr<IGeometryCollection> marks = NewObject<IGeometryCollection>(CLSID_Polyline);
  WalkHydroCells(pShape, dSize, [&](const shapes::SegmentWalk& segment, double start) {
    shapes::AddPathOf(marks, {segment.Along(start), segment.Along(start + kRestrictedDash * dSize)});
    // With dSize 12 the dash runs from 0 to about 10 and the tick rises at about 5, 9 long.
    const double at = start + kRestrictedTickAt * dSize;
    shapes::AddPathOf(marks, {segment.Along(at), segment.Normal(at, kRestrictedTick * dSize)});
  });
  shapes::AppendShape(pGeometryCollection, pSymbolSet, marks,
                      RendererHelper::FetchColorLineSymbol(255, 0, 255, kHydroLineWidth));
}

void HydrographicLines::ConstructPipeline(IGeometry* pShape, IGeometryCollection* pGeometryCollection,
                                          IArray* pSymbolSet, double dSize) {
  // Two collections, because the dashes take a line symbol and the circles a fill symbol; each
  // becomes one appended shape, however many cells there are.
  CComPtr<IGeometryCollection> dashes = NewObject<IGeometryCollection>(CLSID_Polyline);
  CComPtr<IGeometryCollection> circles = NewObject<IGeometryCollection>(CLSID_Polygon);
  WalkHydroCells(pShape, dSize, [&](const shapes::SegmentWalk& segment, double start) {
    shapes::AddPathOf(dashes, {segment.Along(start), segment.Along(start + kPipeDash * dSize)});
    CComPtr<IConstructCircularArc> circle = NewObject<IConstructCircularArc>(CLSID_CircularArc);
    circle->ConstructCircle(segment.Along(start + kPipeCentre * dSize), kPipeRadius * dSize, VARIANT_FALSE);
    shapes::AddSegmentRing(circles, ISegmentPtr(circle.p));
  });
  shapes::AppendShape(pGeometryCollection, pSymbolSet, dashes,
                      RendererHelper::FetchColorLineSymbol(128, 128, 128, kHydroLineWidth));
  shapes::AppendShape(pGeometryCollection, pSymbolSet, circles,
                      RendererHelper::FetchColorFillSymbol(128, 128, 128, nullptr));
}

void HydrographicLines::ConstructLeadingLine(IGeometry* pShape, IGeometryCollection* pGeometryCollection,
                                             IArray* pSymbolSet) {
  ICurvePtr curve(pShape);
  ICurvePtr first, second;
  // The limits are fractions of the curve's length, as VARIANT_TRUE tells GetSubcurve, so the cut
  // may fall in the middle of a segment. Required stops a shape that is no curve here, and the
  // later call on the same pointer relies on that.
  Required(curve)->GetSubcurve(0, 0.5, VARIANT_TRUE, &first);
  shapes::AppendShape(pGeometryCollection, pSymbolSet, first,
                      RendererHelper::FetchColorLineSymbol(0, 0, 0, kHydroLineWidth));
  curve->GetSubcurve(0.5, 1.0, VARIANT_TRUE, &second);
  shapes::AppendShape(pGeometryCollection, pSymbolSet, second,
                      RendererHelper::FetchDashedLineSymbol(0, 0, 0, kHydroLineWidth, kLeadingMark, kLeadingGap));
}
