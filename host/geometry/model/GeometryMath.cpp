#include "host/geometry/model/GeometryMath.h"

#include <algorithm>
#include <iterator>

namespace hostgeom {

double LerpZ(double z0, double z1, double t) {
  if (t <= 0) return z0;
  if (t >= 1) return z1;
  if (std::isnan(z0) || std::isnan(z1)) return kNaN;
  return z0 + (z1 - z0) * t;
}

bool Coincident(Vec2 a, Vec2 b) {
  double scale = std::max({1.0, std::fabs(a.x), std::fabs(a.y), std::fabs(b.x), std::fabs(b.y)});
  return std::fabs(a.x - b.x) <= 1e-12 * scale && std::fabs(a.y - b.y) <= 1e-12 * scale;
}

Affine2D Affine2D::Rotation(Vec2 origin, double angle) {
  double c = std::cos(angle);
  double s = std::sin(angle);
  return {{c, -s, origin.x - c * origin.x + s * origin.y, s, c, origin.y - s * origin.x - c * origin.y}};
}

bool Affine2D::IsSimilarity() const {
  double scale = std::max({std::fabs(m[0]), std::fabs(m[1]), std::fabs(m[3]), std::fabs(m[4])});
  double eps = 1e-12 * std::max(scale, 1e-300);
  bool rotation = std::fabs(m[0] - m[4]) <= eps && std::fabs(m[1] + m[3]) <= eps;
  bool mirrored = std::fabs(m[0] + m[4]) <= eps && std::fabs(m[1] - m[3]) <= eps;
  return rotation || mirrored;
}

bool Affine2D::IsFinite() const {
  return std::all_of(std::begin(m), std::end(m), [](double v) { return std::isfinite(v); });
}

}  // namespace hostgeom
