/*
 * Works out which cells, distances or marks along a curve come within reach of the decoration
 * window, so that callers build only those. Straight segments are tested along their line, others
 * by their bounding box. What is to be drawn is also reported to the window's count, before the
 * figures are built. Stretches along a curve are found first and then turned into numbered steps.
 */
#include "tacticalrenderers/shapes/VisibleFigures.h"

#include <algorithm>
#include <cmath>

#include "host/geometry/GeometryClassIds.h"
#include "tacticalrenderers/framework/HostObjects.h"

namespace shapes {
namespace {

struct Extent {
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

Extent ExtentOf(ISegment* segment) {
  CComPtr<IEnvelope> envelope = NewObject<IEnvelope>(CLSID_Envelope);
  Extent e;
  // If either query fails, the zero extent is returned in place of partly filled values.
  if (FAILED(IGeometryPtr(segment)->QueryEnvelope(envelope)) ||
      FAILED(envelope->QueryCoords(&e.xMin, &e.yMin, &e.xMax, &e.yMax)))
    return Extent{};
  return e;
}

}  // namespace

// Only tests, without counting; callers about to draw the cells use VisibleCells, which adds them
// to the count.
DecorationWindow::Range CellsSeen(const SegmentWalk& segment, double width, LONG count, double reach) {
  if (count <= 0) return {};
  if (ILinePtr(segment.Segment())) {
    const XY from = CoordsOf(segment.From()), to = CoordsOf(segment.To());
    return DecorationWindow::CellsOnLine(from.x, from.y, to.x, to.y, segment.Length(), width, count, reach);
  }
  const Extent e = ExtentOf(segment.Segment());
  return DecorationWindow::CellsInBox(e.xMin, e.yMin, e.xMax, e.yMax, count, reach);
}

DecorationWindow::Range VisibleCells(const SegmentWalk& segment, double width, LONG count, double reach) {
  const DecorationWindow::Range seen = CellsSeen(segment, width, count, reach);
  DecorationWindow::Count(seen.Count());
  return seen;
}

DecorationWindow::Range VisibleCellsOfPath(const SegmentWalk& segment, double width, LONG count, double reach,
                                           IPointCollection* path) {
  const DecorationWindow::Range seen = VisibleCells(segment, width, count, reach);
  // When the first cell is skipped, nothing else would put the segment's start on the path, so it
  // is added here: for cells 3 to 7 of 10 the path still passes through the start. When cell 0 is
  // seen, its own figure is left to begin the path.
  if (count > 0 && (seen.first != 0 || seen.Count() == 0)) path->AddPoint(segment.From());
  return seen;
}

// Distances run from the start of the whole curve. If segments of 10 and 20 are seen over 4 to 10
// and 0 to 5, the second becomes 10 to 15 and both merge into 4 to 15.
std::vector<Stretch> VisibleStretches(IUnknown* curve, double reach) {
  std::vector<Stretch> stretches;
  double start = 0;
  WalkSegments(curve, [&](const SegmentWalk& segment, LONG) {
    Stretch seen;
    bool reached = false;
    if (ILinePtr(segment.Segment())) {
      const XY from = CoordsOf(segment.From()), to = CoordsOf(segment.To());
      reached = DecorationWindow::StretchOnLine(from.x, from.y, to.x, to.y, segment.Length(), reach, &seen.from,
                                                &seen.to);
    } else {
      const Extent e = ExtentOf(segment.Segment());
      reached = DecorationWindow::Reaches(e.xMin, e.yMin, e.xMax, e.yMax, reach);
      // A curved segment within reach counts in full, since its box does not tell which part is
      // near.
      seen = {0, segment.Length()};
    }
    if (reached) {
      seen.from += start, seen.to += start;
      if (!stretches.empty() && seen.from <= stretches.back().to) stretches.back().to = std::max(stretches.back().to, seen.to);
      else stretches.push_back(seen);
    }
    // Advances for unseen segments too, or every later stretch would be placed too early.
    start += segment.Length();
  });
  return stretches;
}

void VisitVisibleSteps(const std::vector<Stretch>& stretches, double step, long long first, long long last,
                       const std::function<void(long long k)>& visit) {
  if (!(step > 0) || !std::isfinite(step) || last < first) return;
  // The steps of every stretch, counted before any is visited, so that beyond the limit nothing is built.
  struct Run {
    long long from, to;
  };
  std::vector<Run> runs;
  long long next = first;  // stretches are in order: no step is visited twice
  for (const Stretch& stretch : stretches) {
    // With a step of 10, a stretch from 25 to 61 gives steps 3 to 6; a following one from 60 to 80
    // then starts at 7, because `next` has moved past 6.
    const double low = std::max<double>(next, std::ceil(stretch.from / step));
    const double high = std::min<double>(last, std::floor(stretch.to / step));
    if (!(high >= low)) continue;
    const long long from = static_cast<long long>(low), to = static_cast<long long>(high);
    // A run over the limit is reported as the limit plus one: still too many, yet small enough to
    // convert to LONG without overflow.
    DecorationWindow::Count(to - from + 1 > DecorationWindow::kMostFigures ? DecorationWindow::kMostFigures + 1
                                                                           : static_cast<LONG>(to - from + 1));
    runs.push_back({from, to});
    next = to + 1;
  }
  for (const Run& run : runs)
    for (long long k = run.from; k <= run.to; ++k) visit(k);
}

long long LastStep(double value) {
  constexpr double kLargest = 9.0e18;  // within long long
  const double whole = std::floor(value);
  // NaN and values below -1 give -1, which makes a range starting at 0 or 1 empty. The cap below
  // keeps the conversion defined: 4.7 gives 4 and 1e30 gives 9e18.
  if (!(whole >= -1)) return -1;
  return whole >= kLargest ? static_cast<long long>(kLargest) : static_cast<long long>(whole);
}

// Tests the box around both points, whichever way they run, and counts a single figure however
// many marks the segment carries.
bool SegmentMarksSeen(XY from, XY to, double reach) {
  if (!DecorationWindow::Reaches(std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x),
                                 std::max(from.y, to.y), reach))
    return false;
  DecorationWindow::Count(1);
  return true;
}

}  // namespace shapes
