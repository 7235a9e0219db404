/*
 * Limits the repeated figures along a graphic to those near the visible window and refuses a
 * graphic that needs too many. A Scope sets the window and a fresh count for one graphic; the
 * range and reach tests read that shared state, and Count adds to it.
 */
#include "tacticalrenderers/framework/DecorationWindow.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/HResult.h"
#include "tacticalrenderers/framework/GraphicRefusal.h"
#include "typelib/ViewWindow.h"

namespace {

// The window of the graphic being built and its count of figures (renderers build one graphic at a time).
struct WindowState {
  ViewWindow window;
  long long figures = 0;
  int scopes = 0;  // outside a scope each call is bounded alone
};

WindowState& State() {
  static WindowState state;
  return state;
}

// A reach that is no finite number or negative reaches nothing beyond the line itself.
double Reach(double reach) { return std::isfinite(reach) && reach > 0 ? reach : 0; }

[[noreturn]] void RefuseTooManyFigures() {
  const std::wstring why = L"The graphic would have more than " + std::to_wstring(DecorationWindow::kMostFigures) +
                           L" figures (ticks, teeth, scallops and the like) in this view: zoom in on it, "
                           L"or give its line fewer vertices.";
  RefuseGraphic(E_INVALIDARG, why);
}

}  // namespace

// The outer window and count are saved before being replaced and the destructor puts them back, so
// scopes may nest if they end in reverse order.
DecorationWindow::Scope::Scope(IDisplay* display) : m_window(State().window), m_figures(State().figures) {
  State().window = ViewWindow::For(display);
  State().figures = 0;
  ++State().scopes;
}

DecorationWindow::Scope::~Scope() {
  State().window = m_window;
  State().figures = m_figures;
  --State().scopes;
}

// Gives the part of the line, as distances from its start, that lies within `reach` of the window.
// With a window 0 to 100 both ways, a line from (-100, 50) to (300, 50) of length 400 and reach
// 20, t runs from 80/400 to 220/400, so the answer is 80 to 220.
bool DecorationWindow::StretchOnLine(double x0, double y0, double x1, double y1, double length, double reach,
                                     double* from, double* to) {
  if (!std::isfinite(length) || !std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
    return false;
  const ViewWindow& window = State().window;
  if (!window.Bounded()) {
    *from = 0, *to = length;
    return true;
  }
  const double* box = window.Box();
  // Clipped as parameters of the line (Liang-Barsky), in long double so that the differences of huge
  // coordinates do not overflow.
  const long double r = Reach(reach);
  const long double dx = static_cast<long double>(x1) - x0, dy = static_cast<long double>(y1) - y0;
  long double t0 = 0, t1 = 1;
  const long double p[4] = {-dx, dx, -dy, dy};
  const long double q[4] = {x0 - (box[0] - r), (box[2] + r) - x0, y0 - (box[1] - r), (box[3] + r) - y0};
  for (int i = 0; i < 4; ++i) {
    // The line runs parallel to this edge: it is either outside for its whole length or not
    // limited by the edge, and dividing by zero is avoided.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const long double t = q[i] / p[i];
    // A negative p means the line enters across this edge, a positive one that it leaves. Once the
    // entry lies past the exit, nothing is visible.
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  *from = static_cast<double>(t0 * length);
  *to = static_cast<double>(t1 * length);
  return true;
}

bool DecorationWindow::Reaches(double xMin, double yMin, double xMax, double yMax, double reach) {
  const ViewWindow& window = State().window;
  if (!window.Bounded()) return true;
  const double r = Reach(reach), *box = window.Box();
  // Written as a negated "clearly outside" test, so boxes that just touch count as reaching, and
  // so do NaN coordinates, whose comparisons are all false.
  return !(xMax + r < box[0] || xMin - r > box[2] || yMax + r < box[1] || yMin - r > box[3]);
}

DecorationWindow::Range DecorationWindow::CellsOnLine(double x0, double y0, double x1, double y1, double length,
                                                      double width, LONG count, double reach) {
  Range range;
  if (count <= 0) return range;
  double from = 0, to = 0;
  if (!StretchOnLine(x0, y0, x1, y1, length, reach, &from, &to)) return range;
  // Without a bounded window or a usable width, all `count` cells are kept.
  range.end = count;
  if (State().window.Bounded() && std::isfinite(width) && width > 0) {
    // A cell and its neighbours either side, where a figure may lean over its cell.
    const double r = Reach(reach);
    // Example with reach 0, width 10 and a stretch of 100 to 200: first is 9 and last is 21, so
    // the range runs from 9 up to but not including 22.
    const double first = std::floor((from - r) / width) - 1, last = std::floor((to + r) / width) + 1;
    // The limits are compared as doubles before the cast, since converting a double too large for
    // LONG is undefined.
    range.first = first <= 0 ? 0 : first >= count ? count : static_cast<LONG>(first);
    range.end = last + 1 <= range.first ? range.first : last + 1 >= count ? count : static_cast<LONG>(last + 1);
  }
  return range;
}

DecorationWindow::Range DecorationWindow::CellsInBox(double xMin, double yMin, double xMax, double yMax, LONG count,
                                                     double reach) {
  Range range;
  // All or nothing: cells in a box are not narrowed one by one.
  if (count <= 0 || !Reaches(xMin, yMin, xMax, yMax, reach)) return range;
  range.end = count;
  return range;
}

void DecorationWindow::Count(LONG figures) {
  WindowState& state = State();
  // Outside a scope nothing else resets the total, so it restarts at each call. Inside one it
  // grows across calls, and a total of exactly kMostFigures still passes.
  if (state.scopes == 0) state.figures = 0;
  if (figures > 0) state.figures += figures;
  if (state.figures > kMostFigures) RefuseTooManyFigures();
}
