/*
 * Draws pressure and weather lines by choosing, from the function code, a geometry built along the
 * input curve and a pen to draw it with. ConstructPressureLines starts from the unchanged shape
 * and a black pen; its branches fill the dash template, replace the geometry or set a colour, and
 * one common step at the end appends the result. The four builders walk the curve segment by
 * segment in whole cells, so a pattern starts afresh at each vertex. They ask the visibility
 * helpers which cells to draw, and three of them carry the line on over the leftover length.
 */
#include "tacticalrenderers/shapes/PressureLines.h"

#include <span>
#include <utility>

#include "host/display/DisplayClassIds.h"
#include "host/geometry/GeometryClassIds.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"
#include "tacticalrenderers/shapes/VisibleFigures.h"

namespace {

constexpr double kPenWidth = 4;
constexpr double kToothShare = 0.5;      // tooth height, of Size
constexpr double kSquallShare = 0.333;   // zigzag width, of Size
// The straight piece fills two thirds of a cell and the zigzag the last third, with its middle
// point halfway through that third.
constexpr double kSquallPiece = 0.6666;  // of a cell
constexpr double kSquallTurn = 0.8333;
constexpr double kStrokeReach = 0.75;    // of a cell
constexpr double kStrokeShare = 0.5;     // stroke depth, of Size
// The two dash sets share a cell: one covers 0 to 0.3333, the other 0.5 to 0.83333, which leaves a
// gap of a sixth of a cell after each dash.
constexpr double kColourDashEnd = 0.3333;
constexpr double kOtherDashStart = 0.5;
constexpr double kOtherDashEnd = 0.83333;

// Dash templates as (mark, gap) pairs; (8, 0) draws solid.
using DashPair = std::pair<double, double>;
constexpr DashPair kSolidDash[] = {{8, 0}};
constexpr DashPair kDashed[] = {{8, 4}};
constexpr DashPair kDashTwoDots[] = {{12, 2}, {2, 2}, {2, 2}};
constexpr DashPair kDashDot[] = {{12, 2}, {2, 2}};

// The walk of one segment in whole cells of `cell` (none when the cell is not positive).
template <class Visit>
void ForEachCellSegment(ICurve* curve, double cell, const Visit& visit) {
  // Cells are counted per segment and do not carry over a vertex: a segment 25 long with cells of
  // 10 has 2 cells and a remainder of 5.
  shapes::WalkSegments(Required(curve), [&](const shapes::SegmentWalk& segment, LONG) {
    visit(segment, shapes::WholeCells(segment.Length(), cell));
  });
}

// The remainder of a segment after its last whole cell (the whole segment when it has none).
void AddRemainder(IGeometryCollection* paths, const shapes::SegmentWalk& segment, LONG cells, double cell) {
  shapes::AddPathOf(paths, {cells > 0 ? segment.Along(cells * cell) : segment.From(), segment.To()});
}

CComPtr<IGeometryCollection> NewPressurePolyline() { return NewObject<IGeometryCollection>(CLSID_Polyline); }

}  // namespace

void PressureLines::ConstructPressureLines(IGeometry* pShape, BSTR /*sSymbolID*/,
                                           IGeometryCollection* pGeometryCollection, IArray* pSymbolSet,
                                           BSTR /*sName*/, BSTR /*sDTG*/, BSTR sCode, double dSize) {
  IPolylinePtr shape(pShape);
  // A shape that is not a polyline raises here, before anything is appended. The input itself is
  // the geometry to draw unless a branch below replaces it.
  CComPtr<IGeometry> current = shapes::AsGeometry(Required(shape));
  CComPtr<ICartographicLineSymbol> pen = NewObject<ICartographicLineSymbol>(CLSID_CartographicLineSymbol);
  ILineSymbolPtr penLine(pen.p);
  CComPtr<IRgbColor> black = NewObject<IRgbColor>(CLSID_RgbColor);
  black->put_RGB(0);
  penLine->put_Color(IColorPtr(black.p));
  penLine->put_Width(kPenWidth);
  ILinePropertiesPtr properties(pen.p);
  properties->put_Offset(0);
  CComPtr<ITemplate> dashes = NewObject<ITemplate>(CLSID_Template);
  dashes->put_Interval(1);
  auto dash = [&dashes](std::span<const DashPair> pairs) {
    for (auto [mark, gap] : pairs) dashes->AddPatternElement(mark, gap);
  };
  CComPtr<ILineSymbol> colour;
  ICurvePtr curve(pShape);
  // With the switch on, the codes differ only in their dashes, and the geometry stays the input
  // line.
  if (RendererHelper::s_vbAllowAPP6ASupport == VARIANT_TRUE) {
    if (shapes::IsCode(sCode, L"PXT---"))
      dash(kDashed);
    else if (shapes::IsCode(sCode, L"PXR---"))
      dash(kSolidDash);
    else if (shapes::IsCode(sCode, L"PXS---"))
      dash(kDashTwoDots);
  } else if (shapes::IsCode(sCode, L"PXT---")) {
    dash(kSolidDash);
  } else if (shapes::IsCode(sCode, L"PXR---")) {
    dash(kSolidDash);
    current = ConstructToothedPolyline(curve, dSize, kToothShare * dSize, -1);
  } else if (shapes::IsCode(sCode, L"PXSQ--")) {
    dash(kSolidDash);
    current = ConstructSquallLine(curve, dSize, kSquallShare * dSize, -1);
  } else if (shapes::IsCode(sCode, L"PXIL--")) {
    dash(kDashTwoDots);
  } else if (shapes::IsCode(sCode, L"PXSH--")) {
    dash(kDashDot);
  } else if (shapes::IsCode(sCode, L"PXCV--")) {
    // Only the strokes are appended here. `current` is still the input line, which the last step
    // adds in the same colour.
    colour = RendererHelper::FetchColorLineSymbol(255, 165, 0, kPenWidth);
    shapes::AppendShape(pGeometryCollection, pSymbolSet, ConstructConverganceLine(curve, dSize, kStrokeShare * dSize),
                        colour);
  } else if (shapes::IsCode(sCode, L"PXITD-")) {
    // The two dash sets need different colours and so become two shapes: the red one is appended
    // here, the green one by the last step.
    shapes::AppendShape(pGeometryCollection, pSymbolSet, ConstructDiscontinuityLine(curve, dSize, true),
                        RendererHelper::FetchColorLineSymbol(255, 0, 0, kPenWidth));
    colour = RendererHelper::FetchColorLineSymbol(0, 255, 0, kPenWidth);
    current = ConstructDiscontinuityLine(curve, dSize, false);
  }
  // The template is attached after the branches have filled it. A code that matched no branch
  // reaches this point with an empty template and the input shape.
  properties->putref_Template(dashes);
  // A colour set by a branch takes the place of the black pen, whose dashes then have no effect.
  shapes::AppendShape(pGeometryCollection, pSymbolSet, current,
                      colour ? CComPtr<IUnknown>(colour.p) : CComPtr<IUnknown>(pen.p));
}

// Builds one continuous path with a triangular tooth per visible cell; the sign of iSide picks the
// side of the line. With cells of 10 and depth 5, the first tooth goes from 0 along the line to a
// tip at 5, set off by 5, and back to the line at 10.
CComPtr<IGeometry> PressureLines::ConstructToothedPolyline(ICurve* ipCurve, double dLength, double dDepth,
                                                           int iSide) {
  CComPtr<IPointCollection> path = NewObject<IPointCollection>(CLSID_Path);
  bool toothed = false;
  ForEachCellSegment(ipCurve, dLength, [&](const shapes::SegmentWalk& segment, LONG cells) {
    const DecorationWindow::Range seen = shapes::VisibleCellsOfPath(segment, dLength, cells, dDepth, path);
    for (LONG k = seen.first; k < seen.end; ++k) {
      // A tooth ends where the next one starts, so only the segment's first cell adds its own
      // start point.
      if (k == 0) path->AddPoint(segment.Along(0));
      path->AddPoint(segment.Normal((k + 0.5) * dLength, iSide * dDepth));
      path->AddPoint(segment.Along((k + 1) * dLength));
    }
    // Until a segment with cells has been met, no tooth supplies a starting point, so From is
    // added. The flag must be updated before the test; otherwise the first toothed segment would
    // add its start after its last tooth and the path would run back.
    toothed = toothed || cells > 0;
    if (!toothed) path->AddPoint(segment.From());
    path->AddPoint(segment.To());
  });
  CComPtr<IGeometryCollection> line = NewPressurePolyline();
  line->AddGeometry(IGeometryPtr(path.p));
  return shapes::AsGeometry(line);
}

// For cells of 30, depth 10 and iSide -1, a cell holds a straight piece from 0 to 20 and a zigzag
// through 20, 25 and 30 with offsets -5, 5 and -5. They are separate paths, so no stroke joins the
// line to the zigzag.
CComPtr<IGeometry> PressureLines::ConstructSquallLine(ICurve* ipCurve, double dLength, double dDepth, int iSide) {
  CComPtr<IGeometryCollection> line = NewPressurePolyline();
  const double half = 0.5 * iSide * dDepth;
  ForEachCellSegment(ipCurve, dLength, [&](const shapes::SegmentWalk& segment, LONG cells) {
    const DecorationWindow::Range seen = shapes::VisibleCells(segment, dLength, cells, dDepth);
    for (LONG k = seen.first; k < seen.end; ++k) {
      const double start = k * dLength, turn = start + kSquallPiece * dLength;
      shapes::AddPathOf(line, {segment.Along(start), segment.Along(turn)});
      shapes::AddPathOf(line, {segment.Normal(turn, half), segment.Normal(start + kSquallTurn * dLength, -half),
                               segment.Normal(start + dLength, half)});
    }
    AddRemainder(line, segment, cells, dLength);
  });
  return shapes::AsGeometry(line);
}

// Builds only the slanting strokes, with no remainder, because the caller draws the line itself.
// With cells of 20 and depth 10, the first stroke runs from 0 to 15 along the line, ending 10 to
// one side, and the next from 20 to 35 on the other.
CComPtr<IGeometry> PressureLines::ConstructConverganceLine(ICurve* ipCurve, double dLength, double dDepth) {
  CComPtr<IGeometryCollection> line = NewPressurePolyline();
  ForEachCellSegment(ipCurve, dLength, [&](const shapes::SegmentWalk& segment, LONG cells) {
    const DecorationWindow::Range seen = shapes::VisibleCells(segment, dLength, cells, dDepth);
    for (LONG k = seen.first; k < seen.end; ++k) {
      // The side follows the cell's own number, not its place among the visible cells, so strokes
      // do not swap sides when the visible range changes.
      const int side = k % 2 == 0 ? 1 : -1;
      shapes::AddPathOf(line, {segment.Along(k * dLength),
                               segment.Normal(k * dLength + kStrokeReach * dLength, side * dDepth)});
    }
  });
  return shapes::AsGeometry(line);
}

// Builds one of two interleaved dash sets, so two calls with opposite flags fill the cells. For
// cells of 30 the dashes lie at about 0 to 10 with the flag set and 15 to 25 without it.
CComPtr<IGeometry> PressureLines::ConstructDiscontinuityLine(ICurve* ipCurve, double dLength, bool bStartWithColor) {
  CComPtr<IGeometryCollection> line = NewPressurePolyline();
  const double from = bStartWithColor ? 0 : kOtherDashStart, to = bStartWithColor ? kColourDashEnd : kOtherDashEnd;
  ForEachCellSegment(ipCurve, dLength, [&](const shapes::SegmentWalk& segment, LONG cells) {
    // The depth is 0 because these dashes stay on the line.
    const DecorationWindow::Range seen = shapes::VisibleCells(segment, dLength, cells, 0);
    for (LONG k = seen.first; k < seen.end; ++k)
      shapes::AddPathOf(line, {segment.Along((k + from) * dLength), segment.Along((k + to) * dLength)});
    AddRemainder(line, segment, cells, dLength);
  });
  return shapes::AsGeometry(line);
}
