// Values the renderables share: the opacity from which a surface writes depth, the smallest angle that is
// applied, the solid line pattern, and the rules for colour components and default altitudes.
#pragma once

#include <GL/gl.h>

#include <algorithm>

namespace halvo {

// Compared in double precision: a single-precision 0.95 lies just below it.
inline constexpr double kOpaqueEnough = 0.95;
inline constexpr float kOpaqueEnoughSingle = 0.95f;
inline constexpr float kAngleTolerance = 1e-9f;
inline constexpr GLushort kSolidLine = 0xFFFF;
// The texture coordinate step along a repeating wall, and the tolerance of its turn at 0 and 1.
inline constexpr float kWallTextureStep = 0.2f;
inline constexpr double kWallTextureTolerance = 1e-9;

inline bool InUnitRange(float value) { return value >= 0.0f && value <= 1.0f; }

// The altitude a conversion uses with a default altitude: a positive one is a floor, a negative one a ceiling.
inline float ThresholdAltitude(float altitude, float threshold) {
  if (threshold > 0) return std::max(altitude, threshold);
  if (threshold < 0) return std::min(altitude, threshold);
  return altitude;
}

}  // namespace halvo
