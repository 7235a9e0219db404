/*
 * Turns an area geometry into closed device rings, clips to them, and draws hatch lines or an
 * outline. CollectArea comes first, as its rings feed ClipToArea and PaintHatch; PaintOutline
 * takes the geometry itself and leaves the drawing to the outline symbol.
 */
#include "host/display/FillPainting.h"

#include <cairo.h>

#include <cmath>
#include <numbers>

#include "host/display/DeviceClip.h"

namespace hostdisplay {

HRESULT CollectArea(const DrawContext& ctx, IGeometry* geometry, std::vector<DevicePart>* rings) {
  if (!geometry) return E_POINTER;
  if (GeometryDimension(geometry) != 2) return E_INVALIDARG;
  HRESULT hr = CollectDeviceParts(ctx, geometry, rings);
  for (DevicePart& ring : *rings) ring.closed = true;
  // Fills end where their edges' antialiasing can reach the clip no more.
  if (SUCCEEDED(hr) && ctx.cr) CutRings(ctx.cr, rings, 2);
  return hr;
}

void ClipToArea(_cairo* cr, const std::vector<DevicePart>& rings) {
  cairo_new_path(cr);
  AppendPath(cr, rings);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  // Narrows the clip already in force and empties the path. Only a restore widens it again, hence
  // the save in PaintHatch.
  cairo_clip(cr);
}

void PaintHatch(const DrawContext& ctx, const std::vector<DevicePart>& rings, IColor* color, double angleDegrees,
                double spacing) {
  if (rings.empty() || spacing <= 0) return;
  cairo_t* cr = ctx.cr;
  cairo_save(cr);
  ClipToArea(cr, rings);
  double x0, y0, x1, y1;
  cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
  // Lines of direction d through the points k·spacing·n, n the normal of d.
  const double a = angleDegrees * std::numbers::pi / 180.0;
  // The sine is negated because device y runs down: 90 degrees gives d = (0, -1) and n = (1, 0),
  // so upright lines at multiples of the spacing in x.
  const double dx = std::cos(a), dy = -std::sin(a);
  const double nx = -dy, ny = dx;
  double lo = INFINITY, hi = -INFINITY;
  const double cornersX[4] = {x0, x1, x1, x0}, cornersY[4] = {y0, y0, y1, y1};
  for (int i = 0; i < 4; ++i) {
    double along = cornersX[i] * nx + cornersY[i] * ny;
    lo = std::min(lo, along);
    hi = std::max(hi, along);
  }
  // Half the length of each line, at least the box's diagonal, so both ends lie outside the box at
  // any angle and the clip trims them.
  const double reach = std::hypot(x1 - x0, y1 - y0) + std::hypot(x0, y0) + std::hypot(x1, y1);
  cairo_new_path(cr);
  // Rounding down starts at or just before the nearest corner: lo 13, hi 27 and spacing 5 give
  // lines at 10, 15, 20 and 25.
  for (double k = std::floor(lo / spacing); k * spacing <= hi; k += 1) {
    const double px = nx * k * spacing, py = ny * k * spacing;
    // The segment of the line that crosses the box (projected on d about the box centre).
    const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    const double t = (cx - px) * dx + (cy - py) * dy;
    cairo_move_to(cr, px + dx * (t - reach), py + dy * (t - reach));
    cairo_line_to(cr, px + dx * (t + reach), py + dy * (t + reach));
  }
  cairo_set_line_width(cr, 1.0);
  SetSource(cr, color);
  cairo_stroke(cr);
  cairo_restore(cr);
}

HRESULT PaintOutline(const DrawContext& ctx, IUnknown* outline, IGeometry* geometry) {
  return outline ? DrawWithSymbol(ctx, outline, geometry) : S_OK;
}

}  // namespace hostdisplay
