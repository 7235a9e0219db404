// ViewWindow: the part of the map that a tactical graphic built for a view holds its repeated figures for
// (ticks, teeth, scallops, arrowheads, dots). The renderers build the figures that reach the window; the
// graphic is built again when it is drawn in a view the window does not hold.
//
// The window is the square round the circle that holds the view turned any way about its centre, grown by
// kViewMargin views on each side, so that a view moved by up to about that finds all its figures built. A
// display that shows no bounds gets the window that is everywhere.
#pragma once

struct IDisplay;

class ViewWindow {
 public:
  static constexpr double kViewMargin = 1.0;

  // The window that is everywhere.
  ViewWindow() = default;
  // The window built for the display's view.
  static ViewWindow For(IDisplay* display);

  bool Bounded() const { return m_bounded; }
  // xMin, yMin, xMax, yMax; only when bounded.
  const double* Box() const { return m_box; }
  // Whether every figure the display's view (turned any way) can show lies in the window.
  bool Holds(IDisplay* display) const;

 private:
  // The square round the circle that holds the display's view, grown by `margin` views each side; false
  // when the display shows no bounds.
  static bool SquareRound(IDisplay* display, double margin, double box[4]);

  bool m_bounded = false;
  double m_box[4] = {0, 0, 0, 0};
};
