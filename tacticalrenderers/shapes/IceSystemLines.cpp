/*
 * Draws a line of the ice system by matching its function code and appending one or two geometries
 * with black symbols. The observation limits and the radar ice edge share one walker, which cuts
 * each segment into cells and hands a window per visible cell to a callback. The callback picks
 * the oval, cross or stroke from the parity of the mark's number. That number counts along the
 * whole line, not just its visible part.
 */
#include "tacticalrenderers/shapes/IceSystemLines.h"

#include <tuple>

#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryConstructions.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"
#include "tacticalrenderers/shapes/VisibleFigures.h"

namespace {

// The remaining 0.2 of the cell is the gap between marks: cells of 10 give windows 0 to 8, 10 to
// 18 and so on.
constexpr double kWindowShare = 0.8;  // of a cell
constexpr double kMarkFrom = 0.333;   // of a window
constexpr double kMarkTo = 0.666;
// At Size 20 an observation oval is 16 long and reaches 3 to either side of the line.
constexpr double kMarkDepth = 0.15;   // of Size
constexpr double kDriftWidth = 3;
constexpr double kEdgeWidth = 2;
constexpr double kEstimatedMark = 8;
constexpr double kEstimatedGap = 3;
constexpr double kDriftHeadAngle = 30;
constexpr wchar_t kRadarLimit[] = L"ILOR--";

// The window of one mark: O(r, d) is the end of its normal at ratio r of signed length d.
class MarkWindow {
 public:
  MarkWindow(IPoint* from, IPoint* to) : m_line(shapes::NewLine(from, to)), m_from(from), m_to(to) {}
  // VARIANT_TRUE makes the position a fraction of the window's length, while the offset stays in
  // map units; its sign picks the side of the line. Each call returns a new point.
  CComPtr<IPoint> O(double ratio, double offset) const {
    CComPtr<ILine> normal = NewObject<ILine>(CLSID_Line);
    m_line->QueryNormal(vexoNoExtension, ratio, VARIANT_TRUE, offset, normal);
    CComPtr<IPoint> end = NewObject<IPoint>(CLSID_Point);
    normal->QueryToPoint(end);
    return end;
  }
  // The returned pointer is borrowed: the window keeps the reference, so it must outlive the use.
  IPoint* From() const { return m_from; }
  IPoint* To() const { return m_to; }

 private:
  CComPtr<ILine> m_line;
  CComPtr<IPoint> m_from, m_to;
};

// The stroke slants across the line: with a window 8 long and s = 1.5 it runs from 2.664 along at
// -1.5 to 5.328 along at 1.5. Negating s reverses the slant.
void AddStroke(IGeometryCollection* marks, const MarkWindow& window, double s) {
  shapes::AddPathOf(marks, {window.O(kMarkFrom, -s), window.O(kMarkTo, s)});
}

// Adds the stroke and its mirror image as two separate paths, which cross on the line near the
// middle of the window.
void AddCross(IGeometryCollection* marks, const MarkWindow& window, double s) {
  AddStroke(marks, window, s);
  shapes::AddPathOf(marks, {window.O(kMarkFrom, s), window.O(kMarkTo, -s)});
}

void AddOval(IGeometryCollection* marks, const MarkWindow& window, double s) {
  CComPtr<ISegmentCollection> oval = NewObject<ISegmentCollection>(CLSID_Path);
  // The second arc swaps the ends and the side, so it starts where the first stops and the two
  // form one closed path.
  for (auto [from, to, side] : {std::tuple{window.From(), window.To(), 1.0}, {window.To(), window.From(), -1.0}}) {
    CComPtr<IConstructEllipticArc> arc = NewObject<IConstructEllipticArc>(CLSID_EllipticArc);
    arc->ConstructUpToFivePoints(from, window.O(0.5, side * s), nullptr, nullptr, to);
    oval->AddSegment(ISegmentPtr(arc.p));
  }
  marks->AddGeometry(IGeometryPtr(oval.p));
}

// Walks the windows of the curve the view can show; `mark` builds a mark given whether the first shape
// (tLOR 1) is due, as it is for every other mark of the whole line.
template <class Mark>
CComPtr<IGeometry> WalkMarks(ICurve* curve, double cell, const Mark& mark) {
  CComPtr<IGeometryCollection> marks = NewObject<IGeometryCollection>(CLSID_Polyline);
  long long before = 0;  // marks of the segments before
  shapes::WalkSegments(Required(curve), [&](const shapes::SegmentWalk& segment, LONG) {
    const LONG count = shapes::WholeCells(segment.Length(), cell);
    // The margin of one cell keeps marks that start outside the view but extend into it.
    const DecorationWindow::Range seen = shapes::VisibleCells(segment, cell, count, cell);
    for (LONG i = seen.first; i < seen.end; ++i) {
      const MarkWindow window(segment.Along(i * cell), segment.Along(i * cell + kWindowShare * cell));
      // An even number in the whole line's count takes the first shape. After a segment with 3
      // marks, the next segment opens with number 3 and so takes the second shape.
      mark(marks.p, window, (before + i) % 2 == 0);
    }
    // Adds all the segment's cells, not only the visible ones; otherwise marks would change shape
    // as the view moves.
    before += count;
  });
  return shapes::AsGeometry(marks);
}

}  // namespace

void IceSystemLines::ConstructIceSystemLine(IGeometry* pShape, IGeometryCollection* pGeometryCollection,
                                            IArray* pSymbolSet, BSTR /*sName*/, BSTR /*sDTG*/, BSTR sCode,
                                            double dSize) {
  auto black = [](double width) { return RendererHelper::FetchColorLineSymbol(0, 0, 0, width); };
  ICurvePtr curve(pShape);
  if (shapes::IsCode(sCode, L"IDID--")) {
    Required(curve);
    // The full length of the curve is passed as the position, which puts the head at the end of
    // the drift line.
    CComPtr<IGeometry> head =
        RendererHelper::ConstructArrowHeadAngle4(curve, dSize, shapes::LengthOf(curve), kDriftHeadAngle);
    shapes::AppendShape(pGeometryCollection, pSymbolSet, head, RendererHelper::FetchColorFillSymbol(0, 0, 0, nullptr));
    shapes::AppendShape(pGeometryCollection, pSymbolSet, pShape, black(kDriftWidth));
  } else if (shapes::IsCode(sCode, L"ILOV--") || shapes::IsCode(sCode, kRadarLimit)) {
    CComBSTR code(sCode);
    shapes::AppendShape(pGeometryCollection, pSymbolSet,
                        ConstructObservationLimit(curve, dSize, kMarkDepth * dSize, 1, code), black(kEdgeWidth));
  } else if (shapes::IsCode(sCode, L"ILUC--")) {
    shapes::AppendShape(pGeometryCollection, pSymbolSet, RendererHelper::ConstructScallopedLine(curve, dSize, 1, 0.5),
                        black(kEdgeWidth));
  } else if (shapes::IsCode(sCode, L"ILIEO-")) {
    shapes::AppendShape(pGeometryCollection, pSymbolSet, pShape, black(kEdgeWidth));
  } else if (shapes::IsCode(sCode, L"ILIEE-")) {
    shapes::AppendShape(pGeometryCollection, pSymbolSet, pShape,
                        RendererHelper::FetchDashedLineSymbol(0, 0, 0, kEdgeWidth, kEstimatedMark, kEstimatedGap));
  } else if (shapes::IsCode(sCode, L"ILIER-")) {
    // The marks are built before the line is appended, so an exception while building them leaves
    // both collections untouched. They are still appended after the line.
    CComPtr<IGeometry> marks = ConstructIceEdgeRadar(curve, dSize, kMarkDepth * dSize, 1);
    shapes::AppendShape(pGeometryCollection, pSymbolSet, pShape, black(kEdgeWidth));
    shapes::AppendShape(pGeometryCollection, pSymbolSet, marks, black(kEdgeWidth));
  }
}

// Both limits come through here and the code is tested once, before the walk. For radar, one
// segment 70 long with dLength 20 gives oval, cross, oval in the windows 0 to 16, 20 to 36 and 40
// to 56; for the visual limit all three are ovals.
CComPtr<IGeometry> IceSystemLines::ConstructObservationLimit(ICurve* ipCurve, double dLength, double dDepth,
                                                             int iSide, BSTR sCode) {
  const bool radar = shapes::IsCode(sCode, kRadarLimit);
  const double s = iSide * dDepth;
  return WalkMarks(ipCurve, dLength, [&](IGeometryCollection* marks, const MarkWindow& window, bool first) {
    if (!first && radar)
      AddCross(marks, window, s);
    else
      AddOval(marks, window, s);
  });
}

// An iSide of -1 instead of 1 changes only the slant of the single strokes, since a cross looks
// the same with its sides exchanged.
CComPtr<IGeometry> IceSystemLines::ConstructIceEdgeRadar(ICurve* ipCurve, double dLength, double dDepth, int iSide) {
  const double s = iSide * dDepth;
  return WalkMarks(ipCurve, dLength, [&](IGeometryCollection* marks, const MarkWindow& window, bool first) {
    if (first)
      AddCross(marks, window, s);
    else
      AddStroke(marks, window, s);
  });
}
