// Lines of circular arcs, walked segment by segment in cells of dLength from each segment's start: every arc
// bulges h = iSide x dDepth x dLength along the segment's normal (positive: right of its direction), so
// that with dDepth 0.5 a scallop is a half circle on the cell.
#pragma once

#include "host/geometry/CurveInterfaces.h"
#include "platform/atl/ComPtr.h"

class ScallopedLines {
 public:
  ScallopedLines() = delete;

  // At most this many scallops per segment in the view; a segment that would show more spreads them out
  // evenly along it.
  static constexpr double MAX_SEGMENT_SCALLOPS = 10000;

  // One path: per segment max(1, floor(L / dLength)) arcs, one a cell, joined end to end, then straight to
  // the segment's end (of them only those the view can show, DecorationWindow, the line running straight
  // to the first). A cell length that is not positive draws the segment straight. Raises E_POINTER for
  // a curve without segments.
  static CComPtr<IGeometry> ConstructScallopedLine(ICurve* ipCurve, double dLength, int iSide, double dDepth);
  // Per whole cell two paths, an arc over its middle 0.6 and a dash from 0.1 to 0.9 of it, then a path from
  // the last arc's end (the segment's start when it has no whole cell) to the segment's end.
  static CComPtr<IGeometry> ConstructAnchorageLine(ICurve* ipCurve, double dLength, int iSide, double dDepth);
};
