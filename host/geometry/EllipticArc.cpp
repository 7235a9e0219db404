/*
 * Builds an elliptic arc from parameters, an envelope, two quarter-ellipse ends or points on the
 * curve, and reports its geometry. The constructions check their input first and then hand one
 * finished segment to Set, so a rejected call leaves the previous arc in place. The getters read
 * that segment directly. Axes are stored in the order given, so the larger and smaller axis and
 * the direction of the larger are worked out on each request.
 */
#include "host/geometry/EllipticArc.h"

#include <algorithm>

#include "host/geometry/com/ComSupport.h"
#include "host/geometry/model/EllipseFit.h"

namespace hostgeom {

// Replaces the segment only; the model's spatial reference stays. A degenerate arc is still stored
// and reported as S_FALSE, which passes SUCCEEDED, so callers that care must compare with S_OK.
HRESULT EllipticArc::Set(const Segment& arc) {
  m_model.segment = arc;
  return arc.degenerate ? S_FALSE : S_OK;
}

STDMETHODIMP EllipticArc::get_CenterPoint(IPoint** center) {
  if (!center) return E_POINTER;
  *center = nullptr;
  // An empty arc yields a new empty point and not an error.
  return NewPoint(m_model.IsEmpty() ? Vertex() : Vertex(m_model.segment.center), m_model.spatialReference, center);
}

STDMETHODIMP EllipticArc::QueryCenterPoint(IPoint* center) {
  if (!center) return E_POINTER;
  return WriteVertex(center, m_model.IsEmpty() ? Vertex() : Vertex(m_model.segment.center));
}

STDMETHODIMP EllipticArc::get_SemiMajor(double* length) {
  if (!length) return E_POINTER;
  *length = std::max(m_model.segment.axisA, m_model.segment.axisB);
  return S_OK;
}

STDMETHODIMP EllipticArc::get_SemiMinor(double* length) {
  if (!length) return E_POINTER;
  *length = std::min(m_model.segment.axisA, m_model.segment.axisB);
  return S_OK;
}

STDMETHODIMP EllipticArc::get_Rotation(double* angle) {
  if (!angle) return E_POINTER;
  const Segment& s = m_model.segment;
  // When axisB is the longer one, its direction is a quarter turn on from the stored rotation. The
  // angle is then folded into (-pi/2, pi/2], since an axis has no sense: axes 1 and 3 at pi/4 give
  // 3pi/4, reported as -pi/4.
  double r = s.axisA >= s.axisB ? s.rotation : s.rotation + kPi / 2;
  r = std::fmod(r, kPi);
  if (r > kPi / 2) r -= kPi;
  if (r <= -kPi / 2) r += kPi;
  *angle = r;
  return S_OK;
}

STDMETHODIMP EllipticArc::get_IsCounterClockwise(VARIANT_BOOL* ccw) {
  if (!ccw) return E_POINTER;
  *ccw = m_model.segment.sweep > 0 ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

STDMETHODIMP EllipticArc::get_IsCircular(VARIANT_BOOL* isCircular) {
  if (!isCircular) return E_POINTER;
  const Segment& s = m_model.segment;
  // The tolerance is relative to the larger axis, so the answer does not depend on the coordinate
  // units.
  bool circular = !s.degenerate && std::fabs(s.axisA - s.axisB) <= 1e-12 * std::max(s.axisA, s.axisB);
  *isCircular = circular ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

// Gives the axes as stored, so axisA may be the shorter one and rotation belongs to axisA, unlike
// get_Rotation. Every out argument is required.
STDMETHODIMP EllipticArc::QueryParameters(IPoint* center, double* axisA, double* axisB, double* rotation,
                                          double* fromParameter, double* sweepParameter) {
  if (!center || !axisA || !axisB || !rotation || !fromParameter || !sweepParameter) return E_POINTER;
  const Segment& s = m_model.segment;
  *axisA = s.axisA;
  *axisB = s.axisB;
  *rotation = s.rotation;
  *fromParameter = s.startAngle;
  *sweepParameter = s.sweep;
  return WriteVertex(center, m_model.IsEmpty() ? Vertex() : Vertex(s.center));
}

STDMETHODIMP EllipticArc::PutParameters(IPoint* center, double axisA, double axisB, double rotation,
                                        double fromParameter, double sweepParameter) {
  if (!center) return E_POINTER;
  Vertex c;
  ReadVertex(center, c);
  for (double v : {axisA, axisB, rotation, fromParameter, sweepParameter})
    if (!std::isfinite(v)) return E_INVALIDARG;
  if (c.IsEmpty() || axisA < 0 || axisB < 0 || sweepParameter == 0) return E_INVALIDARG;
  // More than one full turn is cut to exactly one, keeping its sign: a sweep of 3 pi becomes 2 pi.
  sweepParameter = std::clamp(sweepParameter, -kTwoPi, kTwoPi);
  return Set(Segment::EllipticArc(c.XY(), axisA, axisB, rotation, fromParameter, sweepParameter, kNaN, kNaN));
}

STDMETHODIMP EllipticArc::ConstructEnvelope(IEnvelope* envelope) {
  if (!envelope) return E_POINTER;
  double x0, y0, x1, y1;
  HRESULT hr = envelope->QueryCoords(&x0, &y0, &x1, &y1);
  if (FAILED(hr)) return hr;
  // NaN bounds are how an empty envelope answers QueryCoords.
  if (std::isnan(x0) || std::isnan(y0) || std::isnan(x1) || std::isnan(y1)) return E_INVALIDARG;
  Vec2 c{0.5 * (x0 + x1), 0.5 * (y0 + y1)};
  // From the top, clockwise.
  return Set(Segment::EllipticArc(c, 0.5 * std::fabs(x1 - x0), 0.5 * std::fabs(y1 - y0), 0, kPi / 2, -kTwoPi, kNaN,
                                  kNaN));
}

STDMETHODIMP EllipticArc::ConstructQuarterEllipse(IPoint* from, IPoint* to, VARIANT_BOOL ccw) {
  if (!from || !to) return E_POINTER;
  Vertex a, b;
  ReadVertex(from, a);
  ReadVertex(to, b);
  if (a.IsEmpty() || b.IsEmpty()) return E_INVALIDARG;
  double ax = std::fabs(b.x - a.x);
  double by = std::fabs(b.y - a.y);
  // Ends that share an x or a y span no quarter ellipse, and the divisions by ax and by below need
  // both above zero.
  if (!(ax > 0) || !(by > 0)) return Set(Segment::Degenerate(SegmentKind::EllipticArc, a, b));
  bool wantCcw = ccw != VARIANT_FALSE;
  // Of the two corners, the one about which from -> to turns in the wanted sense.
  Vec2 c1{a.x, b.y};
  Vec2 c2{b.x, a.y};
  // The sign of the cross product tells which way from -> to turns about c1; about c2 it turns the
  // other way. From (2,0) to (0,1) counter-clockwise, c1 = (2,1) gives -2, so the centre is c2 =
  // (0,0).
  double turn1 = (a.XY() - c1).Cross(b.XY() - c1);
  Vec2 c = (turn1 > 0) == wantCcw ? c1 : c2;
  // Dividing by the semi-axes turns the offset into the parametric angle, which differs from the
  // true angle when the axes differ.
  double t0 = std::atan2((a.y - c.y) / by, (a.x - c.x) / ax);
  Segment arc = Segment::EllipticArc(c, ax, by, 0, t0, wantCcw ? kPi / 2 : -kPi / 2, a.z, b.z);
  // The caller's points are put in as the exact ends, so rounding in the trigonometry cannot part
  // the arc from its neighbours.
  arc.from = a;
  arc.to = b;
  return Set(arc);
}

STDMETHODIMP EllipticArc::ConstructUpToFivePoints(IPoint* from, IPoint* through1, IPoint* through2, IPoint* through3,
                                                  IPoint* to) {
  if (!from || !through1 || !to) return E_POINTER;
  Vertex a, b, m;
  ReadVertex(from, a);
  ReadVertex(to, b);
  ReadVertex(through1, m);
  if (a.IsEmpty() || b.IsEmpty() || m.IsEmpty()) return E_INVALIDARG;
  std::vector<Vec2> through{m.XY()};
  // The two extra points are optional: null or empty ones are skipped.
  for (IPoint* extra : {through2, through3}) {
    Vertex v;
    if (extra && ReadVertex(extra, v) && !v.IsEmpty()) through.push_back(v.XY());
  }
  Segment arc;
  // An ellipse is tried only with two or more inner points; with one, or when the fit fails, the
  // result is the circular arc through from, through1 and to, and the extra points are ignored.
  if (through.size() > 1 && EllipseFit::Fit(a, through, b, arc)) return Set(arc);
  return Set(EllipseFit::CircleThrough(a, m.XY(), b));
}

}  // namespace hostgeom
