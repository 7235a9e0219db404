#include "host/display/MarkerPainting.h"

#include <cairo.h>

#include <cmath>
#include <numbers>

namespace hostdisplay {

HRESULT PaintMarkers(const DrawContext& ctx, IGeometry* geometry, const MarkerPlacement& placement,
                     const std::function<void(_cairo* cr)>& paint) {
  if (!geometry) return E_POINTER;
  if (GeometryDimension(geometry) != 0) return E_INVALIDARG;
  std::vector<DevicePart> parts;
  HRESULT hr = CollectDeviceParts(ctx, geometry, &parts);
  if (FAILED(hr)) return hr;
  const double turn = ctx.rotation;
  // Offsets are map directions on the device: turned by the display's rotation, y up.
  const double ox = ctx.Pixels(placement.xOffset), oy = ctx.Pixels(placement.yOffset);
  const double dx = ox * std::cos(turn) - oy * std::sin(turn);
  const double dy = -(ox * std::sin(turn) + oy * std::cos(turn));
  const double angle = placement.angle * std::numbers::pi / 180.0 + turn;
  for (const DevicePart& part : parts) {
    for (const DevicePoint& p : part.points) {
      cairo_save(ctx.cr);
      cairo_translate(ctx.cr, p.x + dx, p.y + dy);
      cairo_rotate(ctx.cr, -angle);
      paint(ctx.cr);
      cairo_restore(ctx.cr);
    }
  }
  return S_OK;
}

}  // namespace hostdisplay
