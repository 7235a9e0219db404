// The figures of a construction that the graphic's view can show (DecorationWindow): the cells of one segment
// of a line walk, and the stretches of a whole line along which figures are placed by distance.
#pragma once

#include <functional>
#include <vector>

#include "tacticalrenderers/framework/DecorationWindow.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"

namespace shapes {

// Of `count` cells `width` long from the segment's start, those whose figures (within `reach` of the segment)
// the view can show, counted as the graphic's figures: for a straight segment by where it crosses the window,
// for a curved one by its extent.
DecorationWindow::Range VisibleCells(const SegmentWalk& segment, double width, LONG count, double reach);
// The same cells, not counted: how many of them a construction would build, before it chooses how to place
// its figures.
DecorationWindow::Range CellsSeen(const SegmentWalk& segment, double width, LONG count, double reach);
// The same for a construction that draws one path through the cells of its line: when cells come before the
// first of these, the segment's start is added to the path, so that the path runs on along the line where it
// shows no figures.
DecorationWindow::Range VisibleCellsOfPath(const SegmentWalk& segment, double width, LONG count, double reach,
                                           IPointCollection* path);

// A stretch of distances along a line, from its start.
struct Stretch {
  double from = 0;
  double to = 0;
};
// The stretches of the whole line (its segments in order, every part's) within `reach` of the window, in
// order and merged.
std::vector<Stretch> VisibleStretches(IUnknown* curve, double reach);
// Calls visit(k) for the whole numbers k from `first` to `last` whose distance k step lies in a stretch,
// counting each as a figure of the graphic.
void VisitVisibleSteps(const std::vector<Stretch>& stretches, double step, long long first, long long last,
                       const std::function<void(long long k)>& visit);
// The whole number below or at `value`, within [-1, the largest step number] (the last step of a count that is
// no number at all is -1: none).
long long LastStep(double value);

// Whether the view can show the marks and texts that a construction places about one straight segment from
// `from` to `to` (all within `reach` of it, texts' lengths included); a segment that it can show counts as
// one figure of the graphic.
bool SegmentMarksSeen(XY from, XY to, double reach);

}  // namespace shapes
