#include "host/display/MarkerPainting.h"

#include <cairo.h>

#include <cmath>
#include <numbers>

#include "host/display/DeviceClip.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryVertices.h"
#include "platform/ComRuntime.h"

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
  // A turn that is no finite number places nothing: Cairo takes such a transformation for an error.
  if (!std::isfinite(angle) || !std::isfinite(dx) || !std::isfinite(dy)) return S_OK;
  // A mark or text set far off reaches the clip no more, and Cairo would draw it wrapped round.
  const DeviceBox reach = ClipBoxOf(ctx.cr, kFarPixels);
  for (const DevicePart& part : parts) {
    for (const DevicePoint& p : part.points) {
      if (!reach.Holds({p.x + dx, p.y + dy})) continue;
      cairo_save(ctx.cr);
      cairo_translate(ctx.cr, p.x + dx, p.y + dy);
      cairo_rotate(ctx.cr, -angle);
      paint(ctx.cr);
      cairo_restore(ctx.cr);
    }
  }
  return S_OK;
}

HRESULT DrawMarkersAt(const DrawContext& ctx, IUnknown* marker, const std::vector<DevicePoint>& points) {
  if (!marker || points.empty()) return S_OK;
  std::vector<VertexZ> vertices;
  vertices.reserve(points.size());
  for (const DevicePoint& p : points) {
    const DevicePoint map = ctx.ToMap(p.x, p.y);
    vertices.push_back({map.x, map.y, NAN});
  }
  CComPtr<IGeometry> multipoint;
  CComPtr<IGeometryVertices> writer;
  HRESULT hr = CoCreateInstance(CLSID_Multipoint, nullptr, CLSCTX_ALL, IID_IGeometry, reinterpret_cast<void**>(&multipoint));
  if (SUCCEEDED(hr)) hr = multipoint->QueryInterface(IID_IGeometryVertices, reinterpret_cast<void**>(&writer));
  const LONG count = static_cast<LONG>(vertices.size());
  if (SUCCEEDED(hr)) hr = writer->SetVertices(1, &count, vertices.data());
  return SUCCEEDED(hr) ? DrawWithSymbol(ctx, marker, multipoint) : hr;
}

}  // namespace hostdisplay
