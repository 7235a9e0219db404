/*
 * Turns longitudes and latitudes into metres in one of two projections, fixed when the object is
 * made. Definition describes the projection as text for PROJ, while Forward computes it directly.
 * Both read the same fields, so a change to either formula must be matched in the other.
 */
#include "host/globe/DrapeProjection.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace hostglobe {

namespace {
constexpr double kRadiansPerDegree = std::numbers::pi / 180;
}  // namespace

DrapeProjection DrapeProjection::Cylindrical(double trueLatitude, double meridian) {
  return DrapeProjection(false, meridian, trueLatitude);
}

DrapeProjection DrapeProjection::Stereographic(double longitude, double latitude) {
  return DrapeProjection(true, longitude, latitude);
}

std::string DrapeProjection::Definition() const {
  char definition[200];
  // The cylindrical text keeps one decimal of latitude and whole degrees of meridian, so finer
  // values would part it from Forward.
  if (m_stereographic)
    std::snprintf(definition, sizeof definition,
                  "+proj=stere +lat_0=%.9f +lon_0=%.9f +k=1 +x_0=0 +y_0=0 +R=%.1f +units=m +no_defs +type=crs",
                  m_latitude, m_longitude, kRadius);
  else
    std::snprintf(definition, sizeof definition,
                  "+proj=eqc +lat_ts=%.1f +lat_0=0 +lon_0=%.0f +x_0=0 +y_0=0 +datum=WGS84 +units=m +no_defs +type=crs",
                  m_latitude, m_longitude);
  return definition;
}

bool DrapeProjection::Forward(double longitude, double latitude, double* x, double* y) const {
  // Takes the short way round: longitude 179 about meridian -179 differs by 358, which becomes -2.
  const double lambda = std::remainder(longitude - m_longitude, 360.0) * kRadiansPerDegree;
  const double phi = latitude * kRadiansPerDegree, phi0 = m_latitude * kRadiansPerDegree;
  if (!m_stereographic) {
    *x = kRadius * std::cos(phi0) * lambda;
    *y = kRadius * phi;
    return std::isfinite(*x) && std::isfinite(*y);
  }
  // 2 R over one plus the cosine of the angle from the centre: 1 at the centre, growing without bound towards
  // the antipode.
  const double cosine = std::sin(phi0) * std::sin(phi) + std::cos(phi0) * std::cos(phi) * std::cos(lambda);
  // Written negated so that a NaN is refused too; x and y are then left unset.
  if (!(1 + cosine > 1e-12)) return false;
  const double k = 2 / (1 + cosine);
  *x = kRadius * k * std::cos(phi) * std::sin(lambda);
  *y = kRadius * k * (std::cos(phi0) * std::sin(phi) - std::sin(phi0) * std::cos(phi) * std::cos(lambda));
  return std::isfinite(*x) && std::isfinite(*y);
}

}  // namespace hostglobe
