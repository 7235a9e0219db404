/*
 * Keeps one arc as centre, radius, start angle and signed sweep in radians, where a positive sweep
 * runs counterclockwise. The constructions turn points, angles or lengths into that form and store
 * it through Set, while the two property setters rebuild the stored segment from its present
 * values. Arguments are checked before anything is stored, so a rejected call keeps the previous
 * arc. Given end points are often written back over the computed ones, so that rounding in the
 * trigonometry does not move them.
 */
#include "host/geometry/CircularArc.h"

#include <algorithm>
#include <limits>

#include "host/geometry/com/ComSupport.h"

namespace hostgeom {
namespace {

// Brings an angle into (-pi, pi]. fmod leaves a value strictly within one turn of zero, so a
// single correction is enough: 3 pi / 2 becomes -pi / 2, and -pi becomes pi.
double Normalized(double angle) {
  double a = std::fmod(angle, kTwoPi);
  if (a > kPi) a -= kTwoPi;
  if (a <= -kPi) a += kTwoPi;
  return a;
}

// The arc from a to b that sweeps `angle` (0 < angle <= 2 pi) in the given sense.
bool ArcByEndsAndAngle(const Vertex& a, const Vertex& b, bool ccw, double angle, Segment& out) {
  Vec2 chord = b.XY() - a.XY();
  double c = chord.Length();
  if (!(c > 0) || !(angle > 0) || angle > kTwoPi + 1e-12) return false;
  // Half the chord is r * sin(angle / 2), and h is the signed distance from chord to centre. For a
  // chord from (0, 0) to (2, 0) and a counterclockwise quarter turn, r is about 1.414, h is 1 and
  // the centre is (1, 1). Above pi the cosine turns negative, which moves the centre to the other
  // side of the chord without a separate case.
  double r = c / (2 * std::sin(angle / 2));
  double h = r * std::cos(angle / 2);
  Vec2 middle = Lerp(a.XY(), b.XY(), 0.5);
  Vec2 left = chord.Normalized().Left();
  Vec2 center = middle + left * (ccw ? h : -h);
  double start = std::atan2(a.y - center.y, a.x - center.x);
  out = Segment::CircularArc(center, r, start, ccw ? angle : -angle, a.z, b.z);
  out.from = a;
  out.to = b;
  return true;
}

}  // namespace

// Stores a degenerate arc too and reports it as S_FALSE, so a caller that tests only with
// SUCCEEDED will not notice it.
HRESULT CircularArc::Set(const Segment& arc) {
  m_model.segment = arc;
  return arc.degenerate ? S_FALSE : S_OK;
}

STDMETHODIMP CircularArc::get_CenterPoint(IPoint** center) {
  if (!center) return E_POINTER;
  *center = nullptr;
  return NewPoint(m_model.IsEmpty() ? Vertex() : Vertex(Center()), m_model.spatialReference, center);
}

// Fills the caller's point with coordinates only, whereas get_CenterPoint also passes the model's
// spatial reference to the new point.
STDMETHODIMP CircularArc::QueryCenterPoint(IPoint* center) {
  if (!center) return E_POINTER;
  return WriteVertex(center, m_model.IsEmpty() ? Vertex() : Vertex(Center()));
}

STDMETHODIMP CircularArc::get_Radius(double* radius) {
  if (!radius) return E_POINTER;
  // A degenerate arc has no usable axis: coincident ends give radius 0, and separate ends count as
  // a straight line of infinite radius.
  const Segment& s = m_model.segment;
  if (m_model.IsEmpty()) *radius = kNaN;
  else if (s.degenerate) *radius = Coincident(s.from.XY(), s.to.XY()) ? 0 : std::numeric_limits<double>::infinity();
  else *radius = s.axisA;
  return S_OK;
}

STDMETHODIMP CircularArc::put_Radius(double radius) {
  if (!(radius > 0) || !std::isfinite(radius)) return E_INVALIDARG;
  const Segment& s = m_model.segment;
  if (m_model.IsEmpty() || s.degenerate) return E_FAIL;
  // Centre, angles and end heights stay, so both end points move along their rays from the centre.
  m_model.segment = Segment::CircularArc(s.center, radius, s.startAngle, s.sweep, s.from.z, s.to.z);
  return S_OK;
}

STDMETHODIMP CircularArc::get_IsCounterClockwise(VARIANT_BOOL* ccw) {
  if (!ccw) return E_POINTER;
  *ccw = m_model.segment.sweep > 0 ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

STDMETHODIMP CircularArc::put_IsCounterClockwise(VARIANT_BOOL ccw) {
  Segment& s = m_model.segment;
  if (m_model.IsEmpty() || s.degenerate) return E_FAIL;
  bool want = ccw != VARIANT_FALSE;
  if (want == (s.sweep > 0)) return S_OK;
  Vertex from = s.from, to = s.to;
  // Reversing the sense keeps the ends and takes the rest of the circle: a sweep of pi / 2 becomes
  // -3 pi / 2. A full circle only changes sign, since subtracting a turn would leave a sweep of
  // zero.
  double sweep = std::fabs(std::fabs(s.sweep) - kTwoPi) < 1e-15 ? -s.sweep : (s.sweep > 0 ? s.sweep - kTwoPi : s.sweep + kTwoPi);
  s = Segment::CircularArc(s.center, s.axisA, s.startAngle, sweep, from.z, to.z);
  // s refers to the stored segment, which was just overwritten, so the exact ends come from the
  // copies made earlier.
  s.from = from;
  s.to = to;
  return S_OK;
}

STDMETHODIMP CircularArc::get_FromAngle(double* angle) {
  if (!angle) return E_POINTER;
  *angle = m_model.IsEmpty() ? kNaN : Normalized(m_model.segment.startAngle);
  return S_OK;
}

STDMETHODIMP CircularArc::get_ToAngle(double* angle) {
  if (!angle) return E_POINTER;
  const Segment& s = m_model.segment;
  *angle = m_model.IsEmpty() ? kNaN : Normalized(s.startAngle + s.sweep);
  return S_OK;
}

STDMETHODIMP CircularArc::get_CentralAngle(double* angle) {
  if (!angle) return E_POINTER;
  *angle = m_model.segment.degenerate ? 0 : m_model.segment.sweep;
  return S_OK;
}

// Exactly half a circle counts as minor.
STDMETHODIMP CircularArc::get_IsMinor(VARIANT_BOOL* isMinor) {
  if (!isMinor) return E_POINTER;
  *isMinor = std::fabs(m_model.segment.sweep) <= kPi ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

STDMETHODIMP CircularArc::PutCoords(IPoint* center, IPoint* from, IPoint* to, VARIANT_BOOL ccw) {
  if (!center || !from || !to) return E_POINTER;
  Vertex c, a, b;
  ReadVertex(center, c);
  ReadVertex(from, a);
  ReadVertex(to, b);
  if (c.IsEmpty() || a.IsEmpty() || b.IsEmpty()) return E_INVALIDARG;
  // The radius comes from the from point alone. The to point gives only a direction and a height,
  // so it need not lie on the circle, and for that reason only from is written back below.
  double r = (a.XY() - c.XY()).Length();
  if (!(r > 0)) return E_INVALIDARG;
  double a0 = std::atan2(a.y - c.y, a.x - c.x);
  double a1 = std::atan2(b.y - c.y, b.x - c.x);
  double delta = std::fmod(a1 - a0, kTwoPi);
  // delta is the counterclockwise turn from start to end. With a0 = 0 and a1 = pi / 2 it is pi /
  // 2, and the clockwise sweep is -3 pi / 2. Coincident ends or equal directions mean a full
  // circle, not an empty arc.
  if (delta < 0) delta += kTwoPi;
  if (Coincident(a.XY(), b.XY()) || delta == 0) delta = kTwoPi;
  double sweep = ccw != VARIANT_FALSE ? delta : (delta == kTwoPi ? -kTwoPi : -(kTwoPi - delta));
  Segment arc = Segment::CircularArc(c.XY(), r, a0, sweep, a.z, b.z);
  arc.from = a;
  return Set(arc);
}

STDMETHODIMP CircularArc::PutCoordsByAngle(IPoint* center, double radius, double fromAngle, double centralAngle) {
  if (!center) return E_POINTER;
  Vertex c;
  ReadVertex(center, c);
  if (c.IsEmpty() || !(radius > 0) || !std::isfinite(radius) || !std::isfinite(fromAngle) ||
      !std::isfinite(centralAngle) || centralAngle == 0)
    return E_INVALIDARG;
  // More than a turn is cut to one turn; the sign, which sets the sense, is kept.
  centralAngle = std::clamp(centralAngle, -kTwoPi, kTwoPi);
  return Set(Segment::CircularArc(c.XY(), radius, fromAngle, centralAngle, kNaN, kNaN));
}

STDMETHODIMP CircularArc::ConstructCircle(IPoint* center, double radius, VARIANT_BOOL ccw) {
  if (!center) return E_POINTER;
  Vertex c;
  ReadVertex(center, c);
  if (c.IsEmpty() || !(radius > 0) || !std::isfinite(radius)) return E_INVALIDARG;
  // From the top point, clockwise unless asked otherwise.
  return Set(Segment::CircularArc(c.XY(), radius, kPi / 2, ccw != VARIANT_FALSE ? kTwoPi : -kTwoPi, kNaN, kNaN));
}

STDMETHODIMP CircularArc::ConstructThreePoints(IPoint* from, IPoint* through, IPoint* to, VARIANT_BOOL) {
  if (!from || !through || !to) return E_POINTER;
  Vertex a, m, b;
  ReadVertex(from, a);
  ReadVertex(through, m);
  ReadVertex(to, b);
  if (a.IsEmpty() || m.IsEmpty() || b.IsEmpty()) return E_INVALIDARG;
  // The through point fixes the sense of the arc, so the last argument is ignored.
  return Set(Segment::CircularArcThrough(a, m.XY(), b));
}

STDMETHODIMP CircularArc::ConstructEndPointsAngle(IPoint* from, IPoint* to, VARIANT_BOOL ccw, double centralAngle) {
  if (!from || !to) return E_POINTER;
  Vertex a, b;
  ReadVertex(from, a);
  ReadVertex(to, b);
  if (a.IsEmpty() || b.IsEmpty()) return E_INVALIDARG;
  Segment arc;
  // The sign of the angle is dropped here; ccw alone decides the sense.
  if (!ArcByEndsAndAngle(a, b, ccw != VARIANT_FALSE, std::fabs(centralAngle), arc)) return E_INVALIDARG;
  return Set(arc);
}

STDMETHODIMP CircularArc::ConstructArcDistance(IPoint* center, IPoint* from, VARIANT_BOOL ccw, double arcLength) {
  if (!center || !from) return E_POINTER;
  Vertex c, a;
  ReadVertex(center, c);
  ReadVertex(from, a);
  if (c.IsEmpty() || a.IsEmpty() || !std::isfinite(arcLength)) return E_INVALIDARG;
  double r = (a.XY() - c.XY()).Length();
  if (!(r > 0) || arcLength == 0) return E_INVALIDARG;
  // A negative length sweeps the other way; more than a turn is cut to one.
  double sweep = std::clamp(arcLength / r, -kTwoPi, kTwoPi) * (ccw != VARIANT_FALSE ? 1 : -1);
  // A radius of 2 and a length of pi give a sweep of pi / 2. The end has no height of its own,
  // hence the NaN.
  Segment arc = Segment::CircularArc(c.XY(), r, std::atan2(a.y - c.y, a.x - c.x), sweep, a.z, kNaN);
  arc.from = a;
  return Set(arc);
}

STDMETHODIMP CircularArc::ConstructEndPointsRadius(IPoint* from, IPoint* to, VARIANT_BOOL ccw, double radius,
                                                   VARIANT_BOOL isMinor) {
  if (!from || !to) return E_POINTER;
  Vertex a, b;
  ReadVertex(from, a);
  ReadVertex(to, b);
  if (a.IsEmpty() || b.IsEmpty() || !(radius > 0)) return E_INVALIDARG;
  double half = 0.5 * (b.XY() - a.XY()).Length();
  // No circle spans a chord longer than its diameter. The small tolerance accepts a radius that
  // falls short by rounding, and the min below then keeps asin within its domain.
  if (!(half > 0) || radius < half * (1 - 1e-12)) return E_INVALIDARG;
  // A half chord of 1 and a radius of 2 give a minor arc of 60 degrees, or a major one of 300.
  double angle = 2 * std::asin(std::min(1.0, half / radius));
  if (isMinor == VARIANT_FALSE) angle = kTwoPi - angle;
  Segment arc;
  if (!ArcByEndsAndAngle(a, b, ccw != VARIANT_FALSE, angle, arc)) return E_INVALIDARG;
  return Set(arc);
}

}  // namespace hostgeom
