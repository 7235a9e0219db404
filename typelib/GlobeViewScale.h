// The scale of a globe view where the middle of its frame meets the surface: the angle at the globe's centre
// that a frame pixel spans there, from the ground a little left and right of the middle (across the line of
// sight, which a view from an angle does not foreshorten). quolmap frames its layers by it and the 3D bridges
// draw their pictures at the size it gives.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/carto/GlobeInterfaces.h"

// Radians a pixel; 0 without a view utility or a frame, or when the middle of the frame shows no surface.
inline double RadiansPerPixelAtMiddle(IGlobeViewUtil* util, LONG width, LONG height) {
  if (!util || width <= 0 || height <= 0) return 0;
  const LONG step = std::max<LONG>(1, height / 64), x = width / 2, y = height / 2;
  double longitude[2] = {}, latitude[2] = {};
  for (int i = 0; i < 2; ++i) {
    VARIANT_BOOL onGlobe = VARIANT_FALSE;
    if (FAILED(util->WindowToGeographic(i == 0 ? x - step : x + step, y, &longitude[i], &latitude[i], &onGlobe)) ||
        onGlobe != VARIANT_TRUE)
      return 0;
  }
  // The great circle's angle between the two places (haversine).
  const double radian = std::numbers::pi / 180.0;
  const double a = std::pow(std::sin((latitude[1] - latitude[0]) * radian / 2), 2) +
                   std::cos(latitude[0] * radian) * std::cos(latitude[1] * radian) *
                       std::pow(std::sin((longitude[1] - longitude[0]) * radian / 2), 2);
  return 2 * std::asin(std::min(1.0, std::sqrt(a))) / (2.0 * step);
}
