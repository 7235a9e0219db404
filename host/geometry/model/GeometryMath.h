// Small value types of the geometry model: 2D vectors, vertices with Z, affine maps and extents.
#pragma once

#include <cmath>
#include <limits>
#include <numbers>

namespace hostgeom {

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr double kPi = std::numbers::pi;
inline constexpr double kTwoPi = 6.283185307179586;

struct Vec2 {
  double x = 0;
  double y = 0;

  Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  Vec2 operator*(double s) const { return {x * s, y * s}; }
  Vec2 operator/(double s) const { return {x / s, y / s}; }
  Vec2 operator-() const { return {-x, -y}; }
  bool operator==(const Vec2&) const = default;
  double Dot(Vec2 o) const { return x * o.x + y * o.y; }
  double Cross(Vec2 o) const { return x * o.y - y * o.x; }
  double Length() const { return std::hypot(x, y); }
  // Turned a quarter counter-clockwise (to the left) and clockwise (to the right).
  Vec2 Left() const { return {-y, x}; }
  Vec2 Right() const { return {y, -x}; }
  Vec2 Normalized() const {
    double l = Length();
    return l > 0 ? Vec2{x / l, y / l} : Vec2{0, 0};
  }
  bool IsFinite() const { return std::isfinite(x) && std::isfinite(y); }
};

inline Vec2 Polar(double angle, double length = 1.0) { return {std::cos(angle) * length, std::sin(angle) * length}; }
inline Vec2 Lerp(Vec2 a, Vec2 b, double t) { return a + (b - a) * t; }
// Z interpolated at fraction t; the ends keep their own Z, and between them a NaN at either end gives NaN.
double LerpZ(double z0, double z1, double t);

struct Vertex {
  double x = kNaN;
  double y = kNaN;
  double z = kNaN;

  Vertex() = default;
  Vertex(double px, double py, double pz = kNaN) : x(px), y(py), z(pz) {}
  Vertex(Vec2 p, double pz = kNaN) : x(p.x), y(p.y), z(pz) {}
  Vec2 XY() const { return {x, y}; }
  bool IsEmpty() const { return std::isnan(x) || std::isnan(y); }
};

// Exact equality with NaN equal to NaN (for Z and empty coordinates).
inline bool SameValue(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }
inline bool SameVertex(const Vertex& a, const Vertex& b) {
  return SameValue(a.x, b.x) && SameValue(a.y, b.y) && SameValue(a.z, b.z);
}
// Coincidence of positions, within a relative 1e-12.
bool Coincident(Vec2 a, Vec2 b);

// x' = m[0] x + m[1] y + m[2], y' = m[3] x + m[4] y + m[5].
struct Affine2D {
  double m[6] = {1, 0, 0, 0, 1, 0};

  static Affine2D Translation(double dx, double dy) { return {{1, 0, dx, 0, 1, dy}}; }
  static Affine2D Scaling(Vec2 origin, double sx, double sy) {
    return {{sx, 0, origin.x - sx * origin.x, 0, sy, origin.y - sy * origin.y}};
  }
  static Affine2D Rotation(Vec2 origin, double angle);
  Vec2 Apply(Vec2 p) const { return {m[0] * p.x + m[1] * p.y + m[2], m[3] * p.x + m[4] * p.y + m[5]}; }
  // The linear part applied to a direction.
  Vec2 ApplyLinear(Vec2 v) const { return {m[0] * v.x + m[1] * v.y, m[3] * v.x + m[4] * v.y}; }
  double Determinant() const { return m[0] * m[4] - m[1] * m[3]; }
  // True when the map keeps circles circles (a rotation and uniform scale, possibly mirrored).
  bool IsSimilarity() const;
  bool IsFinite() const;
};

// An axis-parallel extent with a Z range; empty while xmin > xmax.
struct Box {
  double xmin = std::numeric_limits<double>::infinity();
  double ymin = std::numeric_limits<double>::infinity();
  double xmax = -std::numeric_limits<double>::infinity();
  double ymax = -std::numeric_limits<double>::infinity();
  double zmin = kNaN;
  double zmax = kNaN;

  bool IsEmpty() const { return !(xmin <= xmax && ymin <= ymax); }
  // The bounds take the point as fmin and fmax would (a NaN bound gives way to it), compared inline.
  void Include(Vec2 p) {
    if (!p.IsFinite()) return;
    if (!(xmin <= p.x)) xmin = p.x;
    if (!(ymin <= p.y)) ymin = p.y;
    if (!(xmax >= p.x)) xmax = p.x;
    if (!(ymax >= p.y)) ymax = p.y;
  }
  void IncludeZ(double z) {
    if (std::isnan(z)) return;
    if (!(zmin <= z)) zmin = z;
    if (!(zmax >= z)) zmax = z;
  }
  void Include(const Vertex& v) {
    Include(v.XY());
    IncludeZ(v.z);
  }
  void Include(const Box& b) {
    if (b.IsEmpty()) return;
    Include(Vec2{b.xmin, b.ymin});
    Include(Vec2{b.xmax, b.ymax});
    IncludeZ(b.zmin);
    IncludeZ(b.zmax);
  }
  double Width() const { return IsEmpty() ? 0 : xmax - xmin; }
  double Height() const { return IsEmpty() ? 0 : ymax - ymin; }
  // The larger of width and height (0 when empty).
  double Size() const { return std::fmax(Width(), Height()); }
};

}  // namespace hostgeom
