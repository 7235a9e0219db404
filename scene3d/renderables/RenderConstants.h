// Values the renderables share: the opacity from which a surface writes depth, the smallest angle that is
// applied, the solid line pattern, and the rules for colour components, setters' numbers and default altitudes.
#pragma once

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace halvo {

// Compared in double precision: a single-precision 0.95 lies just below it.
inline constexpr double kOpaqueEnough = 0.95;
inline constexpr float kOpaqueEnoughSingle = 0.95f;
inline constexpr float kAngleTolerance = 1e-9f;
inline constexpr GLushort kSolidLine = 0xFFFF;
// A point counts as below the globe's surface (radius 1) from this radius down: a point on the ground comes out
// of the single-precision conversion up to a few parts in ten million inside it (about 60 m margin).
inline constexpr float kSubsurfaceRadius = 1.0f - 1e-5f;
// The texture coordinate step along a repeating wall, and the tolerance of its turn at 0 and 1.
inline constexpr float kWallTextureStep = 0.2f;
inline constexpr double kWallTextureTolerance = 1e-9;

// The next texture coordinate along a repeating wall: a step of ds, turned back at 0 and 1 (ds changes sign).
inline void StepRepeatedWallTexture(float& s, float& ds) {
  const double sum = static_cast<double>(s) + ds;
  s = static_cast<float>(sum);
  if (sum - 1 > kWallTextureTolerance || 0 - s > kWallTextureTolerance) {
    ds = -ds;
    s = s + 2 * ds;
  }
}

inline bool InUnitRange(float value) { return value >= 0.0f && value <= 1.0f; }

// A setter's value is kept when it is a number; a NaN leaves the field as it was.
template <class Field, class Value>
inline void StoreIfNumber(Value value, Field& field) {
  if (!std::isnan(value)) field = value;
}

// The altitude a conversion uses with a default altitude: a positive one is a floor, a negative one a ceiling.
inline float ThresholdAltitude(float altitude, float threshold) {
  if (threshold > 0) return std::max(altitude, threshold);
  if (threshold < 0) return std::min(altitude, threshold);
  return altitude;
}

}  // namespace halvo
