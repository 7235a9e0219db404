// Geopunctus: the bridge's conversions between metres, degrees of longitude and distances in the globe's GL
// frame (the globe of radius 1 GL unit standing for GLOBE_RADIUS_METERS), in double precision.
#pragma once

#include <numbers>

namespace quolddd {

class Geopunctus {
 public:
  Geopunctus() = delete;

  static constexpr double PI = std::numbers::pi;
  // The bridge's radius of the globe, kept on purpose beside the 3D scene's single-precision one
  // (halvo::Geopunctus::GLOBE_RADIUS_METERS, 6367444.5, which the host's globe draws).
  static constexpr double GLOBE_RADIUS_METERS = 6367444.6571226;
  static constexpr double METERS_PER_DEGREE_LON = 111132.874205;

  // Metres as degrees of longitude at the latitude (degrees); grows without bound near the poles.
  static double MetersToGeoDegrees(double meters, double degreesLat);
  // The straight GL distance between the points of the latitude at longitude 0 and at longitude `degrees`.
  static double GeoDegreesToGLDistance(double degrees, double degreesLat);
};

}  // namespace quolddd
