#include "host/geometry/model/EllipseFit.h"

#include <algorithm>
#include <array>

namespace hostgeom {
namespace {

// Solves the n x n system in place by Gaussian elimination with partial pivoting.
template <size_t N>
bool Solve(std::array<std::array<double, N + 1>, N>& m, std::array<double, N>& x) {
  for (size_t col = 0; col < N; ++col) {
    size_t pivot = col;
    for (size_t r = col + 1; r < N; ++r)
      if (std::fabs(m[r][col]) > std::fabs(m[pivot][col])) pivot = r;
    if (std::fabs(m[pivot][col]) < 1e-14) return false;
    std::swap(m[pivot], m[col]);
    for (size_t r = 0; r < N; ++r) {
      if (r == col) continue;
      double f = m[r][col] / m[col][col];
      for (size_t c = col; c <= N; ++c) m[r][c] -= f * m[col][c];
    }
  }
  for (size_t i = 0; i < N; ++i) x[i] = m[i][N] / m[i][i];
  return true;
}

double Parameter(Vec2 p, Vec2 center, double a, double b, double rotation) {
  Vec2 d = p - center;
  double c = std::cos(rotation), s = std::sin(rotation);
  Vec2 local{c * d.x + s * d.y, -s * d.x + c * d.y};
  return std::atan2(local.y / b, local.x / a);
}

double CcwDelta(double from, double to) {
  double d = std::fmod(to - from, kTwoPi);
  if (d < 0) d += kTwoPi;
  return d;
}

}  // namespace

Segment EllipseFit::CircleThrough(const Vertex& a, Vec2 m, const Vertex& b) {
  Segment circle = Segment::CircularArcThrough(a, m, b);
  if (circle.degenerate) return Segment::Degenerate(SegmentKind::EllipticArc, a, b);
  Segment arc = Segment::EllipticArc(circle.center, circle.axisA, circle.axisA, 0, circle.startAngle, circle.sweep,
                                     a.z, b.z);
  arc.from = a;
  arc.to = b;
  return arc;
}

bool EllipseFit::Fit(const Vertex& from, const std::vector<Vec2>& through, const Vertex& to, Segment& arc) {
  std::vector<Vec2> pts{from.XY()};
  pts.insert(pts.end(), through.begin(), through.end());
  pts.push_back(to.XY());
  if (pts.size() < 4 || pts.size() > 5) return false;
  // Work about the points' mean, scaled to unit size, so that the conic does not pass through the origin.
  Vec2 mean;
  for (Vec2 p : pts) mean = mean + p;
  mean = mean / static_cast<double>(pts.size());
  double scale = 0;
  for (Vec2 p : pts) scale = std::max(scale, (p - mean).Length());
  if (!(scale > 0)) return false;
  std::vector<Vec2> q;
  for (Vec2 p : pts) q.push_back((p - mean) / scale);
  // A x^2 + B xy + C y^2 + D x + E y = 1, with B = 0 for four points.
  double A = 0, B = 0, C = 0, D = 0, E = 0;
  if (q.size() == 5) {
    std::array<std::array<double, 6>, 5> m{};
    for (size_t i = 0; i < 5; ++i) m[i] = {q[i].x * q[i].x, q[i].x * q[i].y, q[i].y * q[i].y, q[i].x, q[i].y, 1.0};
    std::array<double, 5> x{};
    if (!Solve<5>(m, x)) return false;
    A = x[0], B = x[1], C = x[2], D = x[3], E = x[4];
  } else {
    std::array<std::array<double, 5>, 4> m{};
    for (size_t i = 0; i < 4; ++i) m[i] = {q[i].x * q[i].x, q[i].y * q[i].y, q[i].x, q[i].y, 1.0};
    std::array<double, 4> x{};
    if (!Solve<4>(m, x)) return false;
    A = x[0], C = x[1], D = x[2], E = x[3];
  }
  if (!(B * B - 4 * A * C < 0)) return false;
  // Centre where the gradient vanishes.
  double det = 4 * A * C - B * B;
  Vec2 c{(B * E - 2 * C * D) / det, (B * D - 2 * A * E) / det};
  double k = 1 - (A * c.x * c.x + B * c.x * c.y + C * c.y * c.y + D * c.x + E * c.y);
  // Principal axes of [[A, B/2], [B/2, C]].
  double theta = 0.5 * std::atan2(B, A - C);
  double ct = std::cos(theta), st = std::sin(theta);
  double l1 = A * ct * ct + B * ct * st + C * st * st;
  double l2 = A * st * st - B * ct * st + C * ct * ct;
  if (!(k / l1 > 0) || !(k / l2 > 0)) return false;
  double a = std::sqrt(k / l1) * scale;
  double b = std::sqrt(k / l2) * scale;
  Vec2 center = mean + c * scale;
  double t0 = Parameter(from.XY(), center, a, b, theta);
  double t1 = Parameter(through.front(), center, a, b, theta);
  double t2 = Parameter(to.XY(), center, a, b, theta);
  double delta = CcwDelta(t0, t2);
  if (delta == 0) delta = kTwoPi;
  double sweep = CcwDelta(t0, t1) < delta ? delta : delta - kTwoPi;
  arc = Segment::EllipticArc(center, a, b, theta, t0, sweep, from.z, to.z);
  arc.from = from;
  arc.to = to;
  return arc.HasFiniteCoordinates() && !arc.degenerate;
}

}  // namespace hostgeom
