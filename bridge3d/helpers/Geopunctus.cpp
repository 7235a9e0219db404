/*
 * Turns metres into degrees of longitude, and degrees of longitude into a straight chord through
 * the unit globe.
 */
#include "bridge3d/helpers/Geopunctus.h"

#include <cmath>

namespace quolddd {

namespace {

double Radians(double degrees) { return degrees * Geopunctus::PI / 180.0; }

}  // namespace

double Geopunctus::MetersToGeoDegrees(double meters, double degreesLat) {
  return meters / (std::cos(Radians(degreesLat)) * METERS_PER_DEGREE_LON);
}

double Geopunctus::GeoDegreesToGLDistance(double degrees, double degreesLat) {
  const double lat = Radians(degreesLat), lon = Radians(degrees);
  // At latitude 60 and 90 degrees of longitude, dx is -0.5 and dy 0.5: a chord of about 0.707.
  const double dx = std::cos(lat) * std::cos(lon) - std::cos(lat);
  const double dy = std::cos(lat) * std::sin(lon);
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace quolddd
