/*
 * Implements one curve piece, a line, circular arc, elliptic arc or cubic Bezier, behind a common
 * parameter t from 0 at the start to 1 at the end. Points and derivatives come from closed
 * formulas; lengths of ellipses and Beziers are integrated numerically from the derivative and
 * inverted to turn a distance back into t. Distance queries, nearest point, cutting and flattening
 * build on these. The ends are stored beside the arc data, so a method that changes one must keep
 * the other in step. Arcs without a usable radius or sweep are marked degenerate and handled as
 * their chord.
 */
#include "host/geometry/model/Segment.h"

#include <algorithm>
#include <array>

namespace hostgeom {
namespace {

// Eight-point Gauss-Legendre rule on [-1, 1].
constexpr std::array<double, 8> kGaussNodes = {-0.9602898564975363, -0.7966664774136267, -0.5255324099163290,
                                               -0.1834346424956498, 0.1834346424956498,  0.5255324099163290,
                                               0.7966664774136267,  0.9602898564975363};
constexpr std::array<double, 8> kGaussWeights = {0.1012285362903763, 0.2223810344533745, 0.3137066458778873,
                                                 0.3626837833783620, 0.3626837833783620, 0.3137066458778873,
                                                 0.2223810344533745, 0.1012285362903763};
// Upper bound on the pieces of one flattened curve, which also keeps the conversion to int in
// range.
constexpr int kMaxFlattenPieces = 100000;

double Clamp01(double t) { return std::clamp(t, 0.0, 1.0); }

// Brings an angle into the range above -pi up to and including pi. fmod keeps the sign of its
// input, so both sides need a correction: 1.5 pi becomes -0.5 pi, and -pi becomes pi.
double NormalizeAngle(double a) {
  a = std::fmod(a, kTwoPi);
  if (a > kPi) a -= kTwoPi;
  if (a <= -kPi) a += kTwoPi;
  return a;
}

}  // namespace

Segment Segment::Line(const Vertex& a, const Vertex& b) {
  Segment s;
  s.kind = SegmentKind::Line;
  s.from = a;
  s.to = b;
  return s;
}

// Angles are in radians and a positive sweep runs counter-clockwise. The sign of the radius is
// dropped, and both axes are set to it so that code reading either one works.
Segment Segment::CircularArc(Vec2 center, double radius, double startAngle, double sweep, double z0, double z1) {
  Segment s;
  s.kind = SegmentKind::CircularArc;
  s.center = center;
  s.axisA = s.axisB = std::fabs(radius);
  s.startAngle = startAngle;
  s.sweep = sweep;
  s.from = Vertex(center + Polar(startAngle, s.axisA), z0);
  s.to = Vertex(center + Polar(startAngle + sweep, s.axisA), z1);
  // Sine and cosine of the start angle plus a full turn may round differently from those of the
  // start angle, so a full circle gets its start copied as its end and closes exactly.
  if (std::fabs(std::fabs(sweep) - kTwoPi) < 1e-15) s.to = Vertex(s.from.XY(), z1);
  s.RefreshDegenerate();
  return s;
}

Segment Segment::EllipticArc(Vec2 center, double axisA, double axisB, double rotation, double startParameter,
                             double sweep, double z0, double z1) {
  Segment s;
  s.kind = SegmentKind::EllipticArc;
  s.center = center;
  s.axisA = std::fabs(axisA);
  s.axisB = std::fabs(axisB);
  s.rotation = rotation;
  s.startAngle = startParameter;
  s.sweep = sweep;
  // PointAtParameter reads the centre, axes, rotation and angles, so these have to be set before
  // the ends are computed.
  s.from = Vertex(s.PointAtParameter(0), z0);
  s.to = Vertex(s.PointAtParameter(1), z1);
  if (std::fabs(std::fabs(sweep) - kTwoPi) < 1e-15) s.to = Vertex(s.from.XY(), z1);
  s.RefreshDegenerate();
  return s;
}

Segment Segment::Bezier(const Vertex& a, Vec2 c1, Vec2 c2, const Vertex& b) {
  Segment s;
  s.kind = SegmentKind::Bezier;
  s.from = a;
  s.to = b;
  s.control1 = c1;
  s.control2 = c2;
  return s;
}

// Builds a segment that keeps its kind but runs along the chord. The centre is put at the chord's
// middle and the control points at its thirds, so the fields hold usable positions. For a Line the
// flag stays off.
Segment Segment::Degenerate(SegmentKind kind, const Vertex& a, const Vertex& b) {
  Segment s = Line(a, b);
  s.kind = kind;
  s.degenerate = kind != SegmentKind::Line;
  s.center = Lerp(a.XY(), b.XY(), 0.5);
  s.control1 = Lerp(a.XY(), b.XY(), 1.0 / 3.0);
  s.control2 = Lerp(a.XY(), b.XY(), 2.0 / 3.0);
  return s;
}

Segment Segment::CircularArcThrough(const Vertex& a, Vec2 m, const Vertex& b) {
  Vec2 p = a.XY();
  Vec2 q = b.XY();
  Vec2 u = m - p;
  Vec2 v = q - p;
  // Twice the cross product, positive when a, m, b turn counter-clockwise. For a = (1, 0), m = (0,
  // 1), b = (-1, 0) it is 4, the centre below comes out as (0, 0), and the sweep is +pi.
  double d = 2 * u.Cross(v);
  double scale = std::max(u.Length(), v.Length());
  if (Coincident(p, q) && !Coincident(p, m)) {
    // Through a point and back: the full circle whose diameter is p-m.
    Vec2 c = Lerp(p, m, 0.5);
    double r = (p - c).Length();
    return CircularArc(c, r, std::atan2(p.y - c.y, p.x - c.x), kTwoPi, a.z, b.z);
  }
  // The tolerance grows with the square of the size, as the cross product does, so the test for
  // three points in line does not depend on the units. It also keeps the division by d below away
  // from zero.
  if (!(scale > 0) || std::fabs(d) <= 1e-12 * scale * scale) return Degenerate(SegmentKind::CircularArc, a, b);
  double uu = u.Dot(u);
  double vv = v.Dot(v);
  // The centre of the circle through the three points, worked out relative to a to keep the
  // numbers small and then moved back by p.
  Vec2 c = p + Vec2{(v.y * uu - u.y * vv) / d, (u.x * vv - v.x * uu) / d};
  double r = (p - c).Length();
  double a0 = std::atan2(p.y - c.y, p.x - c.x);
  double a1 = std::atan2(q.y - c.y, q.x - c.x);
  // Counter-clockwise when the middle point lies to the left of p -> q.
  bool ccw = d > 0;
  // The counter-clockwise turn between two angles, from 0 to below a full turn. atan2 jumps at pi,
  // so from 3 rad to -3 rad the plain difference is -6, which becomes about 0.28.
  auto ccwDelta = [](double from, double to) {
    double delta = std::fmod(to - from, kTwoPi);
    if (delta < 0) delta += kTwoPi;
    return delta;
  };
  double sweep = ccw ? ccwDelta(a0, a1) : -ccwDelta(a1, a0);
  Segment s = CircularArc(c, r, a0, sweep, a.z, b.z);
  // The ends computed from centre and angle carry rounding; the given vertices replace them so
  // that neighbouring segments still share exactly the same coordinates.
  s.from = a;
  s.to = b;
  return s;
}

void Segment::RefreshDegenerate() {
  // Written as a negated comparison so that a NaN axis counts as degenerate too.
  if (kind == SegmentKind::CircularArc) degenerate = !(axisA > 0) || sweep == 0;
  else if (kind == SegmentKind::EllipticArc) degenerate = !(axisA > 0 && axisB > 0) || sweep == 0;
  else degenerate = false;
  // The arc's own centre has no meaning once the chord stands for it, so it moves to the chord's
  // middle. This reads from and to, which must be up to date before the call.
  if (degenerate && kind != SegmentKind::Line) {
    center = Lerp(from.XY(), to.XY(), 0.5);
  }
}

bool Segment::HasFiniteCoordinates() const {
  // Z is not looked at. A degenerate arc is judged by its ends alone, because its shape no longer
  // depends on centre, axes or angles.
  if (!from.XY().IsFinite() || !to.XY().IsFinite()) return false;
  if (kind == SegmentKind::Bezier) return control1.IsFinite() && control2.IsFinite();
  if (kind == SegmentKind::Line || degenerate) return true;
  return center.IsFinite() && std::isfinite(axisA) && std::isfinite(axisB) && std::isfinite(startAngle) &&
         std::isfinite(sweep);
}

Vec2 Segment::PointAtParameter(double t) const {
  if (IsStraight()) return Lerp(from.XY(), to.XY(), t);
  switch (kind) {
    case SegmentKind::CircularArc:
      return center + Polar(startAngle + t * sweep, axisA);
    case SegmentKind::EllipticArc: {
      double u = startAngle + t * sweep;
      // The point is found in the ellipse's own axes first and then turned by the rotation. The
      // parameter u is not the polar angle of the point unless both axes are equal.
      Vec2 local{axisA * std::cos(u), axisB * std::sin(u)};
      double c = std::cos(rotation);
      double s = std::sin(rotation);
      return center + Vec2{c * local.x - s * local.y, s * local.x + c * local.y};
    }
    case SegmentKind::Bezier: {
      double mt = 1 - t;
      Vec2 p0 = from.XY();
      Vec2 p3 = to.XY();
      return p0 * (mt * mt * mt) + control1 * (3 * mt * mt * t) + control2 * (3 * mt * t * t) + p3 * (t * t * t);
    }
    default:
      return Lerp(from.XY(), to.XY(), t);
  }
}

Vec2 Segment::DerivativeAtParameter(double t) const {
  if (IsStraight()) return to.XY() - from.XY();
  switch (kind) {
    case SegmentKind::CircularArc:
      // The derivative is by t and not by angle, hence the factor sweep. Its length is the radius
      // times the absolute sweep, the same for every t, which is why circular arcs need no numeric
      // length.
      return Polar(startAngle + t * sweep, axisA).Left() * sweep;
    case SegmentKind::EllipticArc: {
      double u = startAngle + t * sweep;
      Vec2 local{-axisA * std::sin(u) * sweep, axisB * std::cos(u) * sweep};
      double c = std::cos(rotation);
      double s = std::sin(rotation);
      return {c * local.x - s * local.y, s * local.x + c * local.y};
    }
    case SegmentKind::Bezier: {
      double mt = 1 - t;
      Vec2 p0 = from.XY();
      Vec2 p3 = to.XY();
      return (control1 - p0) * (3 * mt * mt) + (control2 - control1) * (6 * mt * t) + (p3 - control2) * (3 * t * t);
    }
    default:
      return to.XY() - from.XY();
  }
}

// Integrates the speed over [a, b] by moving the nodes from [-1, 1] onto that range; the final
// factor is half its width.
double Segment::PieceLength(double a, double b) const {
  double mid = 0.5 * (a + b);
  double half = 0.5 * (b - a);
  double sum = 0;
  for (size_t k = 0; k < kGaussNodes.size(); ++k) sum += kGaussWeights[k] * DerivativeAtParameter(mid + half * kGaussNodes[k]).Length();
  return sum * half;
}

// Fills kLengthPieces + 1 running totals, from 0 at t = 0 to the whole length at t = 1. The caller
// provides the room.
void Segment::LengthTable(double* cumulative) const {
  constexpr double h = 1.0 / kLengthPieces;
  cumulative[0] = 0;
  for (int i = 0; i < kLengthPieces; ++i) cumulative[i + 1] = cumulative[i] + PieceLength(i * h, (i + 1) * h);
}

double Segment::DistanceAtParameter(double t) const {
  if (IsStraight()) return (to.XY() - from.XY()).Length() * t;
  // Distance is proportional to t on a circle. Ellipses and Beziers fall through to the sum over
  // the same grid that LengthTable uses, with the last piece cut at t.
  if (kind == SegmentKind::CircularArc) return axisA * std::fabs(sweep) * t;
  constexpr double h = 1.0 / kLengthPieces;
  double total = 0;
  for (int i = 0; i < kLengthPieces; ++i) {
    double a = i * h;
    if (a >= t) break;
    total += PieceLength(a, std::min(t, a + h));
  }
  return total;
}

double Segment::Length() const { return DistanceAtParameter(1.0); }

// Inverts the length table: finds the grid piece that holds distance s, guesses t by proportion
// and refines it. Distances outside the curve give 0 or 1, as does 0 for a curve without length.
double Segment::ParameterFromTable(const double* cumulative, double s) const {
  double length = cumulative[kLengthPieces];
  if (!(length > 0) || s <= 0) return 0;
  if (s >= length) return 1;
  // upper_bound finds the first total above s, so the piece starts one entry earlier. With totals
  // 0, 3, 7 and s = 5 it finds entry 2, so piece 1, and the first guess lies (5 - 3) / 4 = half
  // way through it.
  int piece = static_cast<int>(std::upper_bound(cumulative, cumulative + kLengthPieces + 1, s) - cumulative) - 1;
  // A NaN distance passes both tests above and would make upper_bound return the end, so the clamp
  // keeps the reads of the table within bounds.
  piece = std::clamp(piece, 0, kLengthPieces - 1);
  constexpr double h = 1.0 / kLengthPieces;
  double lo = piece * h;
  double hi = lo + h;
  double base = cumulative[piece];
  double pieceLength = cumulative[piece + 1] - base;
  double t = lo + h * (pieceLength > 0 ? (s - base) / pieceLength : 0.5);
  // Newton on the arc length within the piece, guarded by bisection.
  for (int iteration = 0; iteration < 30; ++iteration) {
    double f = base + PieceLength(piece * h, t) - s;
    if (std::fabs(f) <= 1e-13 * length) break;
    // The arc length grows with t, so the sign of f tells which side of the root t is on and the
    // bracket can shrink.
    if (f > 0) hi = t;
    else lo = t;
    double speed = DerivativeAtParameter(t).Length();
    // The derivative of arc length is the speed, which makes this the Newton step. Where the speed
    // is zero, or the step leaves the bracket, the middle of the bracket is used instead.
    double next = speed > 0 ? t - f / speed : 0.5 * (lo + hi);
    if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
    t = next;
  }
  return t;
}

double Segment::ParameterAtDistance(double s) const {
  if (IsStraight() || kind == SegmentKind::CircularArc) {
    double length = Length();
    if (!(length > 0) || s <= 0) return 0;
    return s >= length ? 1 : s / length;
  }
  double cumulative[kLengthPieces + 1];
  LengthTable(cumulative);
  return ParameterFromTable(cumulative, s);
}

CurveSample Segment::AtDistance(double s, int extension) const {
  bool numeric = !IsStraight() && kind != SegmentKind::CircularArc;
  double cumulative[kLengthPieces + 1];
  // The table is built once and serves both the total length and the search for t further down.
  if (numeric) LengthTable(cumulative);
  double length = numeric ? cumulative[kLengthPieces] : Length();
  CurveSample out;
  auto tangentAt = [&](double t) {
    Vec2 d = DerivativeAtParameter(t);
    if (d.Length() == 0 && kind == SegmentKind::Bezier) {
      // A Bezier with a control point on its end: take the direction towards the next distinct point.
      d = (t < 0.5 ? PointAtParameter(1e-6) - from.XY() : to.XY() - PointAtParameter(1 - 1e-6));
    }
    return d.Normalized();
  };
  bool circle = kind == SegmentKind::CircularArc && !degenerate;
  if (s < 0 && (extension & kExtendAtFrom)) {
    if (circle && (extension & kExtendEmbeddedAtFrom)) {
      // s is negative here, so a counter-clockwise arc goes on backwards to smaller angles and a
      // clockwise one to larger. The Z of the end is kept along an extension, for circles and
      // tangents alike.
      double angle = startAngle + (sweep >= 0 ? 1 : -1) * s / axisA;
      out.point = center + Polar(angle, axisA);
      out.tangent = Polar(angle).Left() * (sweep >= 0 ? 1 : -1);
    } else {
      out.tangent = tangentAt(0);
      out.point = from.XY() + out.tangent * s;
    }
    out.z = from.z;
    return out;
  }
  if (s > length && (extension & kExtendAtTo)) {
    if (circle && (extension & kExtendEmbeddedAtTo)) {
      // Here s counts from the start of the arc and not from its end, so the angle is measured
      // from startAngle without subtracting the length.
      double angle = startAngle + (sweep >= 0 ? 1 : -1) * s / axisA;
      out.point = center + Polar(angle, axisA);
      out.tangent = Polar(angle).Left() * (sweep >= 0 ? 1 : -1);
    } else {
      out.tangent = tangentAt(1);
      out.point = to.XY() + out.tangent * (s - length);
    }
    out.z = to.z;
    return out;
  }
  // Catches negative distances without an extension, zero, and NaN, which all give the start. The
  // tests for extensions have to come first, or they would never be reached.
  if (!(s > 0)) {
    out.point = from.XY();
    out.tangent = tangentAt(0);
    out.z = from.z;
    return out;
  }
  if (s >= length) {
    out.point = to.XY();
    out.tangent = tangentAt(1);
    out.z = to.z;
    return out;
  }
  // Here 0 < s < length holds, so the division is defined. Z below follows the share of the
  // distance, which on a Bezier or ellipse differs from t.
  double t = numeric ? ParameterFromTable(cumulative, s) : s / length;
  out.point = PointAtParameter(t);
  out.tangent = tangentAt(t);
  out.z = LerpZ(from.z, to.z, s / length);
  return out;
}

Box Segment::Extent() const {
  Box box;
  box.Include(from);
  box.Include(to);
  if (IsStraight()) return box;
  switch (kind) {
    case SegmentKind::CircularArc: {
      // The axis points the sweep passes.
      for (int k = -4; k <= 4; ++k) {
        double angle = k * kPi / 2;
        double lo = std::min(startAngle, startAngle + sweep);
        double hi = std::max(startAngle, startAngle + sweep);
        // The stored angles are not reduced to one turn, so each axis direction is tried in
        // neighbouring turns as well. The ends are already in the box, so the strict comparison
        // loses nothing.
        for (int turn = -2; turn <= 2; ++turn) {
          double a = angle + turn * kTwoPi;
          if (a > lo && a < hi) box.Include(center + Polar(a, axisA));
        }
      }
      break;
    }
    case SegmentKind::EllipticArc: {
      // x(u) and y(u) are extreme where their derivatives vanish.
      double c = std::cos(rotation);
      double s = std::sin(rotation);
      double ux = std::atan2(-axisB * s, axisA * c);
      double uy = std::atan2(axisB * c, axisA * s);
      double lo = std::min(startAngle, startAngle + sweep);
      double hi = std::max(startAngle, startAngle + sweep);
      // The opposite extreme lies half a turn on. The angle is turned back into t by dividing by
      // the sweep, which is not zero because a zero sweep is degenerate and has returned above.
      for (double base : {ux, ux + kPi, uy, uy + kPi}) {
        for (int turn = -3; turn <= 3; ++turn) {
          double u = base + turn * kTwoPi;
          if (u > lo && u < hi) box.Include(PointAtParameter((u - startAngle) / sweep));
        }
      }
      break;
    }
    case SegmentKind::Bezier: {
      // Roots of the derivative, a quadratic in t per coordinate.
      // P'(t) / 3 = (A - 2B + C) t^2 + 2 (B - A) t + A with A, B, C the control polygon's legs.
      Vec2 legA = control1 - from.XY();
      Vec2 legB = control2 - control1;
      Vec2 legC = to.XY() - control2;
      Vec2 a = legA - legB * 2 + legC;
      Vec2 b = (legB - legA) * 2;
      Vec2 cc = legA;
      auto roots = [&](double qa, double qb, double qc) {
        std::vector<double> r;
        // Without a square term the derivative is linear. For y values 0, 1, 1, 0 the legs are 1,
        // 0, -1, so qa = 0, qb = -2, qc = 1, and the root 0.5 gives the top at y = 0.75.
        if (std::fabs(qa) < 1e-300) {
          if (std::fabs(qb) > 1e-300) r.push_back(-qc / qb);
          return r;
        }
        double disc = qb * qb - 4 * qa * qc;
        // No real root means the coordinate runs one way along the whole curve, so its extremes
        // are the ends.
        if (disc < 0) return r;
        double sq = std::sqrt(disc);
        r.push_back((-qb + sq) / (2 * qa));
        r.push_back((-qb - sq) / (2 * qa));
        return r;
      };
      for (double t : roots(a.x, b.x, cc.x))
        if (t > 0 && t < 1) box.Include(PointAtParameter(t));
      for (double t : roots(a.y, b.y, cc.y))
        if (t > 0 && t < 1) box.Include(PointAtParameter(t));
      break;
    }
    default:
      break;
  }
  return box;
}

NearestOnCurve Segment::Nearest(Vec2 p, int extension) const {
  double length = Length();
  NearestOnCurve best;
  auto consider = [&](double along, Vec2 point, double z) {
    double d = (p - point).Length();
    // Keeps the nearer candidate. The distance starts as NaN, so the first one is stored without a
    // comparison, and later ones must be strictly nearer, which lets an end win a tie.
    if (std::isnan(best.distance) || d < best.distance) {
      best.along = along;
      best.point = point;
      best.distance = d;
      best.z = z;
    }
  };
  consider(0, from.XY(), from.z);
  consider(length, to.XY(), to.z);
  CurveSample start = AtDistance(0);
  CurveSample end = AtDistance(length);
  if (extension & kExtendAtFrom) {
    // The projection onto the start tangent; negative means that p lies behind the start. The same
    // value becomes the distance along the curve, so a hit on the extension reports a negative
    // one, and past the end one above the length.
    double back = (p - start.point).Dot(start.tangent);
    if (back < 0) {
      CurveSample e = AtDistance(back, extension & kExtendAtFrom);
      consider(back, e.point, from.z);
    }
  }
  if (extension & kExtendAtTo) {
    double ahead = (p - end.point).Dot(end.tangent);
    if (ahead > 0) {
      CurveSample e = AtDistance(length + ahead, extension & kExtendAtTo);
      consider(length + ahead, e.point, to.z);
    }
  }
  if (IsStraight()) {
    Vec2 d = to.XY() - from.XY();
    double dd = d.Dot(d);
    if (dd > 0) {
      double t = (p - from.XY()).Dot(d) / dd;
      if (t > 0 && t < 1) consider(t * length, Lerp(from.XY(), to.XY(), t), LerpZ(from.z, to.z, t));
    }
  } else if (kind == SegmentKind::CircularArc) {
    Vec2 r = p - center;
    if (r.Length() > 0) {
      double angle = std::atan2(r.y, r.x);
      // Position of that angle within the sweep.
      double rel = (angle - startAngle) * (sweep >= 0 ? 1 : -1);
      rel = std::fmod(rel, kTwoPi);
      if (rel < 0) rel += kTwoPi;
      if (rel < std::fabs(sweep)) {
        double along = rel * axisA;
        consider(along, center + Polar(angle, axisA), LerpZ(from.z, to.z, along / length));
      }
    }
  } else {
    // Sample, then refine by Newton on (P(t) - p) . P'(t) = 0.
    constexpr int kSamples = 64;
    // A curve can have several local minima, and Newton finds only the one near its start, so even
    // samples choose where to begin.
    double bestT = 0;
    double bestD = (PointAtParameter(0) - p).Length();
    for (int i = 1; i <= kSamples; ++i) {
      double t = static_cast<double>(i) / kSamples;
      double d = (PointAtParameter(t) - p).Length();
      if (d < bestD) {
        bestD = d;
        bestT = t;
      }
    }
    double t = bestT;
    for (int iteration = 0; iteration < 30; ++iteration) {
      Vec2 q = PointAtParameter(t) - p;
      Vec2 d1 = DerivativeAtParameter(t);
      double h = 1e-6;
      // The second derivative is estimated from two first derivatives. The steps are cut at 0 and
      // 1, so the divisor is the actual gap, which is half as wide at an end.
      Vec2 d2 = (DerivativeAtParameter(std::min(1.0, t + h)) - DerivativeAtParameter(std::max(0.0, t - h))) /
                (std::min(1.0, t + h) - std::max(0.0, t - h));
      double f = q.Dot(d1);
      double fp = d1.Dot(d1) + q.Dot(d2);
      if (!(std::fabs(fp) > 0)) break;
      double next = Clamp01(t - f / fp);
      if (std::fabs(next - t) < 1e-14) {
        t = next;
        break;
      }
      t = next;
    }
    double along = DistanceAtParameter(t);
    consider(along, PointAtParameter(t), LerpZ(from.z, to.z, length > 0 ? along / length : 0));
  }
  // Side: the sign of the cross product with the tangent at the nearest point.
  CurveSample at = AtDistance(best.along, extension);
  best.rightSide = at.tangent.Cross(p - best.point) < 0;
  return best;
}

// Cuts out the part between two distances, given in either order and clamped to the curve. Z at
// the cuts is interpolated by distance.
Segment Segment::Sub(double s0, double s1) const {
  double length = Length();
  if (s0 > s1) std::swap(s0, s1);
  s0 = std::clamp(s0, 0.0, length);
  s1 = std::clamp(s1, 0.0, length);
  double t0 = ParameterAtDistance(s0);
  double t1 = ParameterAtDistance(s1);
  double f0 = length > 0 ? s0 / length : 0;
  double f1 = length > 0 ? s1 / length : 0;
  // At the curve's own ends the stored coordinates are taken as they are, so a cut piece still
  // meets its neighbour exactly.
  Vertex a(s0 <= 0 ? from.XY() : PointAtParameter(t0), LerpZ(from.z, to.z, f0));
  Vertex b(s1 >= length ? to.XY() : PointAtParameter(t1), LerpZ(from.z, to.z, f1));
  if (s1 >= length && s0 <= 0) return *this;
  if (IsStraight()) {
    // A degenerate arc keeps its kind when cut, so the result does not silently turn into a line.
    Segment out = degenerate ? Degenerate(kind, a, b) : Line(a, b);
    return out;
  }
  Segment out = *this;
  switch (kind) {
    case SegmentKind::CircularArc:
    case SegmentKind::EllipticArc:
      // The angle is linear in t, so the piece takes the matching share of the sweep with centre,
      // axes and rotation unchanged. For sweep pi, t0 = 0.25 and t1 = 0.75 the start moves by pi/4
      // and the sweep becomes pi/2.
      out.startAngle = startAngle + t0 * sweep;
      out.sweep = (t1 - t0) * sweep;
      break;
    case SegmentKind::Bezier: {
      // De Casteljau: first cut at t1, then the front piece at t0 / t1.
      auto split = [](Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, double t, std::array<Vec2, 4>& left,
                      std::array<Vec2, 4>& right) {
        Vec2 a = Lerp(p0, p1, t), b = Lerp(p1, p2, t), c = Lerp(p2, p3, t);
        Vec2 d = Lerp(a, b, t), e = Lerp(b, c, t);
        Vec2 f = Lerp(d, e, t);
        left = {p0, a, d, f};
        right = {f, e, c, p3};
      };
      std::array<Vec2, 4> left, right;
      split(from.XY(), control1, control2, to.XY(), t1, left, right);
      std::array<Vec2, 4> piece = left;
      if (t1 > 0 && t0 > 0) {
        std::array<Vec2, 4> front, back;
        // t0 has to be rescaled because the left piece covers only 0 to t1 of the original.
        // Keeping 0.25 to 0.5 cuts that piece at 0.5. The test above avoids dividing by zero.
        split(left[0], left[1], left[2], left[3], t0 / t1, front, back);
        piece = back;
      }
      out.control1 = piece[1];
      out.control2 = piece[2];
      break;
    }
    default:
      break;
  }
  out.from = a;
  out.to = b;
  return out;
}

void Segment::Reverse() {
  std::swap(from, to);
  switch (kind) {
    case SegmentKind::CircularArc:
    case SegmentKind::EllipticArc:
      // The new start is the old end, so the angle has to move by the old sweep before the sign
      // changes.
      startAngle += sweep;
      sweep = -sweep;
      break;
    case SegmentKind::Bezier:
      std::swap(control1, control2);
      break;
    default:
      break;
  }
}

void Segment::MapEllipse(const Affine2D& map) {
  // The ellipse is center + A (cos u, sin u) with A = M R(rotation) diag(a, b). Write A = R(phi) diag(s1, s2)
  // R(theta); then the image is center' + R(phi) diag(s1, s2) (cos(u + theta), sin(u + theta)).
  double c = std::cos(rotation);
  double s = std::sin(rotation);
  double a00 = c * axisA, a01 = -s * axisB, a10 = s * axisA, a11 = c * axisB;
  // Only the linear part of the map shapes the ellipse; the translation enters through the centre.
  double m00 = map.m[0] * a00 + map.m[1] * a10;
  double m01 = map.m[0] * a01 + map.m[1] * a11;
  double m10 = map.m[3] * a00 + map.m[4] * a10;
  double m11 = map.m[3] * a01 + map.m[4] * a11;
  double e = 0.5 * (m00 + m11), f = 0.5 * (m00 - m11), g = 0.5 * (m10 + m01), h = 0.5 * (m10 - m01);
  double q = std::hypot(e, h), r = std::hypot(f, g);
  // s1 is never smaller than the size of s2, so axisA ends up as the longer axis. A unit circle
  // stretched by 2 in y has q = 1.5 and r = 0.5, which gives axes 2 and 1 and a rotation of pi/2.
  double s1 = q + r, s2 = q - r;
  double a1 = std::atan2(g, f), a2 = std::atan2(h, e);
  double theta = 0.5 * (a2 - a1), phi = 0.5 * (a2 + a1);
  center = map.Apply(center);
  rotation = phi;
  axisA = s1;
  if (s2 >= 0) {
    axisB = s2;
    startAngle = startAngle + theta;
  } else {
    // A negative s2 means the map mirrors. Axes are kept positive, so the sign moves into the
    // angle: -|s2| sin v equals |s2| sin(-v), which negates both the start angle and the sweep.
    axisB = -s2;
    startAngle = -(startAngle + theta);
    sweep = -sweep;
  }
}

void Segment::Transform(const Affine2D& map) {
  // The ends are mapped directly and not recomputed from the arc, so vertices shared with
  // neighbours stay equal. Z is not changed by the map.
  Vertex newFrom(map.Apply(from.XY()), from.z);
  Vertex newTo(map.Apply(to.XY()), to.z);
  if (!IsStraight()) {
    switch (kind) {
      case SegmentKind::CircularArc:
        if (map.IsSimilarity()) {
          double scale = std::sqrt(std::fabs(map.Determinant()));
          Vec2 c = map.Apply(center);
          // Has to be computed before centre and radius are overwritten. The new start angle is
          // read from the mapped start point, which covers rotation and mirroring at once.
          Vec2 start = map.Apply(center + Polar(startAngle, axisA));
          center = c;
          axisA = axisB = axisA * scale;
          startAngle = std::atan2(start.y - c.y, start.x - c.x);
          if (map.Determinant() < 0) sweep = -sweep;
        } else {
          // A map that is no similarity turns a circle into an ellipse, so the kind changes. axisB
          // and rotation are set first because MapEllipse reads them.
          kind = SegmentKind::EllipticArc;
          axisB = axisA;
          rotation = 0;
          MapEllipse(map);
        }
        break;
      case SegmentKind::EllipticArc:
        MapEllipse(map);
        break;
      case SegmentKind::Bezier:
        control1 = map.Apply(control1);
        control2 = map.Apply(control2);
        break;
      default:
        break;
    }
  } else if (degenerate) {
    // Keeps the helper positions with the chord. A Bezier loses its degenerate flag in
    // RefreshDegenerate below, after which its control points are what describes it.
    center = map.Apply(center);
    control1 = map.Apply(control1);
    control2 = map.Apply(control2);
  }
  from = newFrom;
  to = newTo;
  // Comes after the new ends are stored, since a degenerate arc takes its centre from them. A map
  // that flattens the ellipse to zero width makes it degenerate here.
  if (kind != SegmentKind::Line) RefreshDegenerate();
  if (kind == SegmentKind::EllipticArc && !degenerate) rotation = NormalizeAngle(rotation);
}

void Segment::TransformKeepingKind(const Affine2D& map) {
  if (kind != SegmentKind::CircularArc || degenerate || map.IsSimilarity()) {
    Transform(map);
    return;
  }
  // Where Transform would produce an ellipse, the arc is refitted as a circle through its mapped
  // start, middle and end; other points match only roughly. If the three fall in line, the result
  // is a degenerate arc that is still of the circular kind.
  Vec2 middle = map.Apply(PointAtParameter(0.5));
  Vertex a(map.Apply(from.XY()), from.z);
  Vertex b(map.Apply(to.XY()), to.z);
  // A full circle gives the circle whose diameter runs from the mapped start to the mapped opposite point.
  *this = CircularArcThrough(a, middle, b);
}

// Moves the start while the curve keeps its shape: the segment is turned and scaled about its end
// until the start lands on v. A similarity is used, so a circular arc stays circular.
void Segment::SetFrom(const Vertex& v) {
  if (IsStraight() && kind == SegmentKind::Line) {
    from = v;
    return;
  }
  Vec2 oldChord = to.XY() - from.XY();
  Vec2 newChord = to.XY() - v.XY();
  Affine2D map;
  if (oldChord.Length() > 0 && newChord.Length() > 0) {
    // The similarity taking (from, to) to (v, to).
    double scale = newChord.Length() / oldChord.Length();
    double angle = std::atan2(newChord.y, newChord.x) - std::atan2(oldChord.y, oldChord.x);
    Affine2D rs = Affine2D::Rotation({0, 0}, angle);
    for (int i : {0, 1, 3, 4}) rs.m[i] *= scale;
    Vec2 moved = rs.Apply(to.XY());
    // The translation that puts to back in place. Moving the start from (0, 0) to (2, -4) with the
    // end at (2, 0) gives scale 2 and a quarter turn; to goes to (0, 4), so the shift is (2, -4).
    rs.m[2] = to.x - moved.x;
    rs.m[5] = to.y - moved.y;
    map = rs;
  } else {
    map = Affine2D::Translation(v.x - from.x, v.y - from.y);
  }
  double z1 = to.z;
  bool closed = oldChord.Length() == 0;
  Transform(map);
  // Replaces the mapped start by v itself, which removes rounding and brings in v's Z.
  from = v;
  if (!closed) to.z = z1;
  else to = Vertex(v.XY(), z1);
}

void Segment::SetTo(const Vertex& v) {
  Reverse();
  SetFrom(v);
  Reverse();
}

void Segment::Flatten(double tolerance, std::vector<Vertex>& out, bool includeFrom) const {
  // Callers that chain segments leave the start out, so a shared vertex is not written twice.
  if (includeFrom) out.push_back(from);
  if (IsStraight()) {
    out.push_back(to);
    return;
  }
  // Counted in double and bounded before it becomes an int: a curve far finer than the tolerance (or a
  // tolerance of 0) asks for more pieces than an int holds.
  double wanted = 1;
  switch (kind) {
    case SegmentKind::CircularArc:
    case SegmentKind::EllipticArc: {
      double radius = std::max(axisA, axisB);
      // A chord over this angle strays from a circle by exactly the tolerance. Radius 1 and
      // tolerance 0.01 give a step of about 0.283, so a full circle takes 23 pieces. A radius
      // within the tolerance uses quarter turns.
      double step = radius > tolerance ? 2 * std::acos(1 - tolerance / radius) : kPi / 2;
      wanted = std::ceil(std::fabs(sweep) / std::max(step, 1e-9));
      break;
    }
    case SegmentKind::Bezier: {
      Vec2 d1 = from.XY() - control1 * 2 + control2;
      Vec2 d2 = control1 - control2 * 2 + to.XY();
      double m = std::max(d1.Length(), d2.Length());
      // The chord error falls with the square of the piece count and is bounded by the control
      // points' second differences. With m = 16 and tolerance 0.75 this gives the root of 16, so 4
      // pieces. Tolerance 0 gives infinity, or NaN if m is 0 as well.
      wanted = std::ceil(std::sqrt(0.75 * m / tolerance));
      break;
    }
    default:
      break;
  }
  int pieces = std::isnan(wanted) ? 1 : static_cast<int>(std::clamp(wanted, 1.0, static_cast<double>(kMaxFlattenPieces)));
  // Just above the tolerance the step nears pi, which would flatten a full circle into a line
  // there and back. Four pieces keep it an outline with an area.
  if (kind != SegmentKind::Bezier && pieces < 4 && std::fabs(sweep) > kPi) pieces = 4;
  for (int i = 1; i < pieces; ++i) {
    double t = static_cast<double>(i) / pieces;
    out.push_back(Vertex(PointAtParameter(t), LerpZ(from.z, to.z, t)));
  }
  // The stored end is written instead of a computed one, so the next segment continues from the
  // same coordinates.
  out.push_back(to);
}

// This segment's share of a signed area, half the integral of P x dP. One share depends on where
// the origin lies; the sum over a closed ring does not, and is positive when it runs
// counter-clockwise. For the unit square the four edges give 0, 0.5, 0.5 and 0.
double Segment::GreenArea() const {
  Vec2 p0 = from.XY();
  Vec2 p1 = to.XY();
  if (IsStraight()) return 0.5 * p0.Cross(p1);
  switch (kind) {
    case SegmentKind::CircularArc:
    case SegmentKind::EllipticArc: {
      // center + A u(t): (1/2)(det(A) * sweep + center x (P1 - P0)).
      double det = axisA * (kind == SegmentKind::CircularArc ? axisA : axisB);
      // For a full circle the ends coincide, the second term vanishes, and half of r squared times
      // 2 pi remains.
      return 0.5 * (det * sweep + center.Cross(p1 - p0));
    }
    case SegmentKind::Bezier: {
      // The integrand is a polynomial of degree 5: three Gauss points are exact.
      constexpr double kNodes[3] = {-0.7745966692414834, 0.0, 0.7745966692414834};
      constexpr double kWeights[3] = {0.5555555555555556, 0.8888888888888888, 0.5555555555555556};
      double sum = 0;
      for (int k = 0; k < 3; ++k) {
        double t = 0.5 + 0.5 * kNodes[k];
        sum += kWeights[k] * PointAtParameter(t).Cross(DerivativeAtParameter(t));
      }
      // One half belongs to the area formula and the other to mapping [-1, 1] onto 0 to 1.
      return 0.25 * sum;
    }
    default:
      return 0.5 * p0.Cross(p1);
  }
}

bool Segment::SameAs(const Segment& o) const {
  if (kind != o.kind || degenerate != o.degenerate || !SameVertex(from, o.from) || !SameVertex(to, o.to)) return false;
  // A straight segment is settled by its ends, so differing leftover centres or control points do
  // not matter.
  if (IsStraight()) return true;
  // Unset values (NaN: a new curve's control points, as its ends) compare as equal to themselves.
  auto same = [](Vec2 a, Vec2 b) { return SameValue(a.x, b.x) && SameValue(a.y, b.y); };
  switch (kind) {
    case SegmentKind::CircularArc:
      return same(center, o.center) && SameValue(axisA, o.axisA) && SameValue(startAngle, o.startAngle) &&
             SameValue(sweep, o.sweep);
    case SegmentKind::EllipticArc:
      return same(center, o.center) && SameValue(axisA, o.axisA) && SameValue(axisB, o.axisB) &&
             SameValue(rotation, o.rotation) && SameValue(startAngle, o.startAngle) && SameValue(sweep, o.sweep);
    case SegmentKind::Bezier:
      return same(control1, o.control1) && same(control2, o.control2);
    default:
      return true;
  }
}

}  // namespace hostgeom
