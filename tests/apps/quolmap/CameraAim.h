// Where a camera above a place at a height, tilted from straight down, looks along its heading on the globe's
// sphere, and the --camera text of one that looks at a given point: the geometry the globe tests aim their views
// by (degrees, metres).
#pragma once

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

namespace quolmaptest {

struct LonLat {
  double longitude, latitude;
};

constexpr double kSphereRadius = 6367444.5, kRadian = std::numbers::pi / 180;

// The point a distance from `from` on a bearing (degrees clockwise from north).
inline LonLat Destination(LonLat from, double bearing, double metres) {
  const double d = metres / kSphereRadius, b = bearing * kRadian, lat = from.latitude * kRadian;
  const double to = std::asin(std::sin(lat) * std::cos(d) + std::cos(lat) * std::sin(d) * std::cos(b));
  return {from.longitude +
              std::atan2(std::sin(b) * std::sin(d) * std::cos(lat), std::cos(d) - std::sin(lat) * std::sin(to)) / kRadian,
          to / kRadian};
}

// The bearing at `from` of the great circle to `to`.
inline double Bearing(LonLat from, LonLat to) {
  const double a = from.latitude * kRadian, b = to.latitude * kRadian, d = (to.longitude - from.longitude) * kRadian;
  return std::atan2(std::sin(d) * std::cos(b), std::cos(a) * std::sin(b) - std::sin(a) * std::cos(b) * std::cos(d)) /
         kRadian;
}

// The angle at the centre between the point below the camera and where its line of sight meets the sphere, as
// a distance on the ground, and the camera's distance from that point (the law of sines in their triangle).
inline double GroundToTarget(double height, double tilt) {
  const double t = tilt * kRadian, angle = std::asin((kSphereRadius + height) * std::sin(t) / kSphereRadius) - t;
  return angle * kSphereRadius;
}
inline double SlantToTarget(double height, double tilt) {
  return kSphereRadius * std::sin(GroundToTarget(height, tilt) / kSphereRadius) / std::sin(tilt * kRadian);
}

inline std::string CameraText(LonLat place, double height, double tilt, double heading) {
  char text[128];
  std::snprintf(text, sizeof text, "%.12f,%.12f,%.17g,%.17g,%.17g", place.longitude, place.latitude, height, tilt, heading);
  return text;
}

// The camera `height` above the ground, tilted, whose line of sight meets the ground at `target` facing `facing`
// there (the camera stands the other way from it); its heading is the bearing from below it to the target.
inline std::string CameraLookingAt(LonLat target, double height, double tilt, double facing) {
  const LonLat below = Destination(target, facing + 180, GroundToTarget(height, tilt));
  return CameraText(below, height, tilt, Bearing(below, target));
}

}  // namespace quolmaptest
