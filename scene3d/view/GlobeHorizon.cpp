#include "scene3d/view/GlobeHorizon.h"

#include <algorithm>
#include <cmath>

namespace halvo {

namespace {

// Places on the horizon, whose line of sight grazes the surface within rounding, stay in view.
constexpr double kGrazing = 1e-9;

double Dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

}  // namespace

bool GlobeHides(const double eye[3], const double place[3]) {
  const double eyeRadius = Dot(eye, eye), placeRadius = Dot(place, place);
  if (!(eyeRadius > 1) || !std::isfinite(eyeRadius) || !std::isfinite(placeRadius)) return false;
  const double sight[3] = {place[0] - eye[0], place[1] - eye[1], place[2] - eye[2]};
  const double length = Dot(sight, sight);
  if (!(length > 0)) return false;
  // The point of the line of sight nearest the centre, where it lies between the eye and the place.
  const double t = -Dot(eye, sight) / length;
  if (!(t > 0 && t < 1)) return false;
  const double nearest[3] = {eye[0] + t * sight[0], eye[1] + t * sight[1], eye[2] + t * sight[2]};
  const double surface = std::min(1.0, placeRadius);
  return Dot(nearest, nearest) < surface * (1 - kGrazing);
}

}  // namespace halvo
