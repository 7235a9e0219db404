/*
 * Builds two decorated polylines from a curve by visiting its segments in order and measuring
 * cells from each segment's start. The scalloped line gathers arcs and straight links from all
 * segments in one path, while the anchorage line appends separate arc, dash and tail paths. Both
 * limit their loops to cells the view can show and keep the last drawn point in `reached`, from
 * which the rest of the segment is drawn.
 */
#include "tacticalrenderers/shapes/ScallopedLines.h"

#include <cmath>
#include <limits>

#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryConstructions.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"
#include "tacticalrenderers/shapes/VisibleFigures.h"

namespace {

constexpr double kArcStart = 0.2;   // anchorage arcs, of a cell
constexpr double kArcEnd = 0.8;
constexpr double kDashStart = 0.1;  // anchorage dashes
constexpr double kDashEnd = 0.9;

// A count of cells as the window counts them, at most the largest it takes.
LONG Cells(double count) {
  // Clamp before the cast, because converting a double beyond the range of LONG is undefined.
  return count >= std::numeric_limits<LONG>::max() ? std::numeric_limits<LONG>::max() : static_cast<LONG>(count);
}

// The middle point fixes both radius and side, so the sign of the bulge alone decides which way
// the arc swells.
CComPtr<ISegment> ScallopArc(IPoint* from, IPoint* through, IPoint* to) {
  CComPtr<IConstructCircularArc> arc = NewObject<IConstructCircularArc>(CLSID_CircularArc);
  arc->ConstructThreePoints(from, through, to, VARIANT_FALSE);
  return CComPtr<ISegment>(ISegmentPtr(arc.p).GetInterfacePtr());
}

}  // namespace

CComPtr<IGeometry> ScallopedLines::ConstructScallopedLine(ICurve* ipCurve, double dLength, int iSide,
                                                          double dDepth) {
  CComPtr<ISegmentCollection> path = NewObject<ISegmentCollection>(CLSID_Path);
  const double bulge = iSide * dDepth * dLength;
  shapes::WalkSegments(Required(ipCurve), [&](const shapes::SegmentWalk& segment, LONG) {
    CComPtr<IPoint> reached = segment.From();
    if (dLength > 0) {
      double cells = std::floor(segment.Length() / dLength);
      if (cells < 1) cells = 1;
      // Spread out by the scallops the view can show, so that a segment reaching far beyond it keeps one a
      // cell where it is seen, as it has when it ends nearby.
      const DecorationWindow::Range inView = shapes::CellsSeen(segment, dLength, Cells(cells), std::fabs(bulge));
      // When the whole segment is in view, the unclamped double is used, so a count above the LONG
      // limit still widens the pitch correctly.
      const double shown = inView.first == 0 && inView.end == Cells(cells) ? cells : inView.Count();
      // With 25000 cells shown, skip is 1.5 and pitch 2.5, which leaves 25000 / 2.5 = 10000
      // scallops.
      const double skip = shown > MAX_SEGMENT_SCALLOPS ? (shown - MAX_SEGMENT_SCALLOPS) / MAX_SEGMENT_SCALLOPS : 0;
      // Scallop m starts at cell m (skip + 1); only those the view can show are built, and the line runs
      // straight to the first of them.
      const double pitch = skip + 1;
      const DecorationWindow::Range seen =
          shapes::VisibleCells(segment, pitch * dLength, Cells(std::ceil(cells / pitch)), std::fabs(bulge));
      if (seen.first > 0 && seen.Count() > 0) {
        CComPtr<IPoint> start = segment.Along(seen.first * pitch * dLength);
        path->AddSegment(ISegmentPtr(shapes::NewLine(reached, start).p));
        reached = start;
      }
      for (LONG m = seen.first; m < seen.end; ++m) {
        // Only the starts spread out; each scallop stays one cell long. With pitch 2.5 and dLength
        // 10, scallop 2 runs from 50 to 60.
        const double d = m * pitch;
        CComPtr<IPoint> end = segment.Along(d * dLength + dLength);
        path->AddSegment(ScallopArc(segment.Along(d * dLength), segment.Normal(d * dLength + 0.5 * dLength, bulge),
                                    end));
        reached = end;
      }
    }
    path->AddSegment(ISegmentPtr(shapes::NewLine(reached, segment.To()).p));
  });
  CComPtr<IGeometryCollection> line = NewObject<IGeometryCollection>(CLSID_Polyline);
  line->AddGeometry(IGeometryPtr(path.p));
  return shapes::AsGeometry(line);
}

CComPtr<IGeometry> ScallopedLines::ConstructAnchorageLine(ICurve* ipCurve, double dLength, int iSide,
                                                          double dDepth) {
  CComPtr<IGeometryCollection> line = NewObject<IGeometryCollection>(CLSID_Polyline);
  const double bulge = iSide * dDepth * dLength;
  shapes::WalkSegments(Required(ipCurve), [&](const shapes::SegmentWalk& segment, LONG) {
    const LONG cells = shapes::WholeCells(segment.Length(), dLength);
    CComPtr<IPoint> reached = segment.From();
    const DecorationWindow::Range seen = shapes::VisibleCells(segment, dLength, cells, std::fabs(bulge));
    // The loop will stop before the last cell here, so the tail's start is set to where that
    // cell's arc would end: for 10 cells of 5, at 9.8 * 5 = 49.
    if (seen.end < cells) reached = segment.Along((cells - 1 + kArcEnd) * dLength);
    for (LONG d = seen.first; d < seen.end; ++d) {
      const double start = d * dLength;
      reached = segment.Along(start + kArcEnd * dLength);
      // In cell 2 with dLength 10 the arc runs from 22 to 28 with its peak beside 25, and the dash
      // from 21 to 29.
      shapes::AddSegmentPath(line, ScallopArc(segment.Along(start + kArcStart * dLength),
                                              segment.Normal(start + 0.5 * dLength, bulge), reached));
      shapes::AddPathOf(line, {segment.Along(start + kDashStart * dLength), segment.Along(start + kDashEnd * dLength)});
    }
    shapes::AddPathOf(line, {reached, segment.To()});
  });
  return shapes::AsGeometry(line);
}
