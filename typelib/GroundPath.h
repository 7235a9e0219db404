// The path a segment between two places in longitude and latitude (degrees) follows on the globe, as the globe's
// drape draws it: straight in longitude and latitude (its cylindrical projection), except where the path comes
// within a degree of a pole, where the drape is drawn in a stereographic projection about a point near it and
// the meridians meet: there the segment runs straight on the ground, along its great circle. The 3D scene's
// lines and areas put their points between vertices so, and the globe's display reaches them so.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

#include "LongitudeStep.h"

namespace groundpath {

// Nearer a pole than this (degrees of latitude) the drape is stereographic (hostglobe::DrapedMap).
constexpr double kPolarCap = 89.0;

struct Unit {
  double x = 0, y = 0, z = 0;
};

inline Unit UnitOf(double latitude, double longitude) {
  constexpr double k = std::numbers::pi / 180;
  return {std::cos(latitude * k) * std::cos(longitude * k), std::cos(latitude * k) * std::sin(longitude * k),
          std::sin(latitude * k)};
}

inline double Dot(const Unit& a, const Unit& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Unit Cross(const Unit& a, const Unit& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The angle between the places on the ground (degrees).
inline double AngleBetween(double lat1, double lon1, double lat2, double lon2) {
  const Unit a = UnitOf(lat1, lon1), b = UnitOf(lat2, lon2), n = Cross(a, b);
  return std::atan2(std::sqrt(Dot(n, n)), Dot(a, b)) * 180 / std::numbers::pi;
}

// The greatest latitude from the equator, north or south, the great circle's arc between the places reaches;
// the endpoints' when the places are one or opposite.
inline double FarthestLatitude(double lat1, double lon1, double lat2, double lon2) {
  const double ends = std::max(std::fabs(lat1), std::fabs(lat2));
  const Unit a = UnitOf(lat1, lon1), b = UnitOf(lat2, lon2), n = Cross(a, b);
  const double length = std::sqrt(Dot(n, n));
  if (!(length > 1e-12)) return ends;
  // The point of the whole great circle nearest the north pole (the south one's is opposite it): the pole's
  // axis with its part along the circle's normal taken away.
  const Unit u{n.x / length, n.y / length, n.z / length};
  Unit p{-u.z * u.x, -u.z * u.y, 1 - u.z * u.z};
  const double pl = std::sqrt(Dot(p, p));
  if (!(pl > 1e-12)) return ends;  // the equator
  p = {p.x / pl, p.y / pl, p.z / pl};
  for (double side : {1.0, -1.0}) {
    const Unit q{side * p.x, side * p.y, side * p.z};
    // On the arc when it lies between the two on the circle's turning way.
    if (Dot(Cross(a, q), u) >= 0 && Dot(Cross(q, b), u) >= 0)
      return std::max(ends, std::asin(std::min(1.0, std::fabs(q.z))) * 180 / std::numbers::pi);
  }
  return ends;
}

// Whether the segment runs straight on the ground rather than straight in longitude and latitude: its great
// circle's arc comes within the polar cap (and the places are neither one nor opposite).
inline bool StraightOnTheGround(double lat1, double lon1, double lat2, double lon2) {
  const double angle = AngleBetween(lat1, lon1, lat2, lon2);
  return angle > 0 && angle < 179 && FarthestLatitude(lat1, lon1, lat2, lon2) > kPolarCap;
}

// The latitude and longitude `share` of the way along the great circle's arc from the first place to the second,
// its longitude the turn nearest `near`'s.
inline void AlongTheGround(double lat1, double lon1, double lat2, double lon2, double share, double near, double* lat,
                           double* lon) {
  const Unit a = UnitOf(lat1, lon1), b = UnitOf(lat2, lon2), n = Cross(a, b);
  const double omega = std::atan2(std::sqrt(Dot(n, n)), Dot(a, b));
  const double s = std::sin(omega);
  const double wa = s > 0 ? std::sin((1 - share) * omega) / s : 1 - share, wb = s > 0 ? std::sin(share * omega) / s : share;
  const Unit p{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z};
  *lat = std::atan2(p.z, std::hypot(p.x, p.y)) * 180 / std::numbers::pi;
  // At the pole itself every longitude is the place: keep the one it is reached by.
  const double longitude = std::hypot(p.x, p.y) > 1e-15 ? std::atan2(p.y, p.x) * 180 / std::numbers::pi : near;
  *lon = longitude + TurnsToward(longitude, near);
}

}  // namespace groundpath
