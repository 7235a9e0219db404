/*
 * Builds a square window from a display's fitted bounds and later tests a view against it, with
 * one routine measuring both.
 */
#include "typelib/ViewWindow.h"

#include <algorithm>
#include <cmath>

#include "host/display/DisplayInterfaces.h"
#include "host/geometry/GeometryInterfaces.h"
#include "platform/atl/ComPtr.h"

bool ViewWindow::SquareRound(IDisplay* display, double margin, double box[4]) {
  CComPtr<IDisplayTransformation> transformation;
  CComPtr<IEnvelope> fitted;
  if (!display || FAILED(display->get_DisplayTransformation(&transformation)) || !transformation ||
      FAILED(transformation->get_FittedBounds(&fitted)) || !fitted)
    return false;
  double b[4];
  if (FAILED(fitted->QueryCoords(&b[0], &b[1], &b[2], &b[3]))) return false;
  const double width = b[2] - b[0], height = b[3] - b[1];
  if (!std::isfinite(width) || !std::isfinite(height) || !(width > 0) || !(height > 0)) return false;
  // Half the diagonal covers the view at any rotation: a 400 by 300 view with margin 1 gives 250 +
  // 400 = 650.
  const double half = 0.5 * std::hypot(width, height) + margin * std::max(width, height);
  const double cx = 0.5 * b[0] + 0.5 * b[2], cy = 0.5 * b[1] + 0.5 * b[3];
  if (!std::isfinite(half)) return false;
  // Written only after every check has passed, so a failure leaves the caller's box untouched.
  box[0] = cx - half, box[1] = cy - half, box[2] = cx + half, box[3] = cy + half;
  return true;
}

ViewWindow ViewWindow::For(IDisplay* display) {
  ViewWindow window;
  window.m_bounded = SquareRound(display, kViewMargin, window.m_box);
  return window;
}

bool ViewWindow::Holds(IDisplay* display) const {
  if (!m_bounded) return true;
  double view[4];
  // Margin 0, since with the window's own margin a view of unchanged size could not move at all.
  if (!SquareRound(display, 0, view)) return false;
  return view[0] >= m_box[0] && view[1] >= m_box[1] && view[2] <= m_box[2] && view[3] <= m_box[3];
}
