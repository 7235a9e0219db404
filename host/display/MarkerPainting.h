// Placing markers: every point of a point or multipoint, moved by the offsets (points; y up) and turned by
// the marker's angle and the display's rotation, becomes the origin of a device frame (pixels, y down) in
// which the marker paints itself centred.
#pragma once

#include <functional>

#include "host/display/DrawContext.h"

namespace hostdisplay {

struct MarkerPlacement {
  double angle = 0;    // degrees, counter-clockwise
  double xOffset = 0;  // points
  double yOffset = 0;
};

// E_INVALIDARG (painting nothing) when the geometry has no points to mark.
HRESULT PaintMarkers(const DrawContext& ctx, IGeometry* geometry, const MarkerPlacement& placement,
                     const std::function<void(_cairo* cr)>& paint);

// Draws `marker` once at each of the device points (as one multipoint in map units).
HRESULT DrawMarkersAt(const DrawContext& ctx, IUnknown* marker, const std::vector<DevicePoint>& points);

}  // namespace hostdisplay
