// The step of longitude from one vertex of a line or area to the next the short way round the globe, as a map
// in a projection draws it: a step of more than half a turn goes the other way (from 179.5 E to 179.5 W, one
// degree east across the antimeridian rather than 359 west); a step of a whole turn or more (a seam along the
// antimeridian, or a vertex of no place on the globe) is kept as it is. The tactical renderers take lines so on
// the globe's 3D pass, and the 3D scene's lines and areas put their points between vertices so.
#pragma once

#include <cmath>

inline double ShortLongitudeStep(double degrees) {
  constexpr double kTurnDegrees = 360, kHalfTurnDegrees = 180;
  if (!(std::fabs(degrees) > kHalfTurnDegrees) || !(std::fabs(degrees) < kTurnDegrees)) return degrees;
  return degrees > 0 ? degrees - kTurnDegrees : degrees + kTurnDegrees;
}

// The whole turns, in degrees, that carry a longitude nearest to `near` (a multiple of 360); 0 when either is not
// finite.
inline double TurnsToward(double longitude, double near) {
  constexpr double kTurnDegrees = 360;
  const double turns = std::round((near - longitude) / kTurnDegrees);
  return std::isfinite(turns) ? turns * kTurnDegrees : 0;
}
