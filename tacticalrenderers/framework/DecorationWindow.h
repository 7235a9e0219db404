// DecorationWindow: where the figures that constructions repeat along a line or round an area (ticks, teeth,
// barbs, scallops, arrowheads, dots) are built for the graphic being built, and how many it may have.
//
// A graphic is built for one view. While a Scope lives, figures are built only where they can reach the
// view's window (ViewWindow). A construction still numbers its figures from the start of its line as if it
// built them all, so that the pattern keeps its place along the line. Without a scope, or with a display that
// shows no bounds, the window is everywhere.
//
// The figures of one graphic are counted (outside a scope, those of one call): beyond kMostFigures the
// graphic is refused with E_INVALIDARG and the reason as error information, so that figures far smaller than
// the view, or very many segments in view, have a bound too. The bound is one of time as well: a figure costs
// some ten microseconds to build and draw, so that the most a graphic may have take about half a second (a
// line would have to cross the window about a hundred times to carry them).
#pragma once

#include "platform/WinTypes.h"
#include "typelib/ViewWindow.h"

class DecorationWindow {
 public:
  static constexpr LONG kMostFigures = 50000;

  // The window of the graphics built while it lives, from the display, and a new count of figures. Scopes
  // nest: the one before comes back when this one ends.
  class Scope {
   public:
    explicit Scope(IDisplay* display);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    ViewWindow m_window;
    long long m_figures = 0;
  };

  // Cells k (from `first` to `end` - 1) of a run of `count` cells.
  struct Range {
    LONG first = 0;
    LONG end = 0;
    LONG Count() const { return end > first ? end - first : 0; }
  };

  // Of `count` cells, cell k spanning [k width, (k + 1) width] of the straight line from (x0, y0) to (x1, y1)
  // of `length` (and the cells' figures lying within `reach` of it), those that can reach the window (not
  // counted: see Count).
  static Range CellsOnLine(double x0, double y0, double x1, double y1, double length, double width, LONG count,
                           double reach);
  // The same for cells on a curve whose extent is the box: all of them when the box, grown by `reach`, meets
  // the window, else none.
  static Range CellsInBox(double xMin, double yMin, double xMax, double yMax, LONG count, double reach);
  // The stretch [from, to] of distances along the straight line from (x0, y0) to (x1, y1) of `length` that
  // lies within `reach` of the window; false when none does.
  static bool StretchOnLine(double x0, double y0, double x1, double y1, double length, double reach, double* from,
                            double* to);
  // Whether the box, grown by `reach`, meets the window.
  static bool Reaches(double xMin, double yMin, double xMax, double yMax, double reach);
  // Counts `figures` more figures of the graphic; raises the refusal beyond kMostFigures.
  static void Count(LONG figures);
};
