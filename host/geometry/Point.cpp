/*
 * Reads and writes one vertex and computes it from curves, lines, angles and other points. The
 * constructions read their inputs into locals, turn curve arguments into a CurveRef through
 * ReadCurveInput, and hand the outcome to SetResult. An argument error returns before that and
 * leaves the point as it was, whereas a construction without an answer empties the point and
 * returns S_FALSE. Angles are in radians, as std::atan2 supplies them.
 */
#include "host/geometry/Point.h"

#include "host/geometry/com/ComSupport.h"
#include "host/geometry/com/CurveRef.h"

namespace hostgeom {
namespace {

// Bound on the cross product of two directions, below which ConstructAngleIntersection treats them
// as parallel.
constexpr double kParallelTolerance = 1e-12;

// Tells a null pointer from an object that cannot serve as a curve. An empty curve is not an error
// here, so callers test IsEmpty themselves.
HRESULT ReadCurveInput(IUnknown* curve, CurveRef& ref) {
  if (!curve) return E_POINTER;
  ref = CurveRef::Of(curve);
  return ref.Valid() ? S_OK : E_INVALIDARG;
}

}  // namespace

// Common exit of the constructions. A NaN or infinite coordinate counts as not found, so a
// calculation that overflows ends as an empty point. On success the whole vertex is replaced, Z
// included, and most callers pass NaN for Z.
HRESULT Point::SetResult(bool found, Vec2 p, double z) {
  if (!found || !p.IsFinite()) {
    m_model.SetEmpty();
    return S_FALSE;
  }
  m_model.vertex = Vertex(p, z);
  return S_OK;
}

STDMETHODIMP Point::QueryCoords(double* x, double* y) {
  if (!x || !y) return E_POINTER;
  *x = m_model.vertex.x;
  *y = m_model.vertex.y;
  return S_OK;
}

STDMETHODIMP Point::PutCoords(double x, double y) {
  // Z keeps its value, unlike in the constructions, which replace the whole vertex.
  m_model.vertex.x = x;
  m_model.vertex.y = y;
  return S_OK;
}

STDMETHODIMP Point::get_X(double* x) {
  if (!x) return E_POINTER;
  *x = m_model.vertex.x;
  return S_OK;
}

STDMETHODIMP Point::put_X(double x) {
  m_model.vertex.x = x;
  return S_OK;
}

STDMETHODIMP Point::get_Y(double* y) {
  if (!y) return E_POINTER;
  *y = m_model.vertex.y;
  return S_OK;
}

STDMETHODIMP Point::put_Y(double y) {
  m_model.vertex.y = y;
  return S_OK;
}

STDMETHODIMP Point::get_Z(double* z) {
  if (!z) return E_POINTER;
  *z = m_model.vertex.z;
  return S_OK;
}

STDMETHODIMP Point::put_Z(double z) {
  m_model.vertex.z = z;
  return S_OK;
}

STDMETHODIMP Point::Compare(IPoint* other, LONG* result) {
  if (!other || !result) return E_POINTER;
  Vertex o;
  ReadVertex(other, o);
  // Orders by X, then by Y, and ignores Z: (1,5) against (1,7) gives -1. A NaN on either side
  // makes both tests false, so that coordinate counts as a tie.
  const Vertex& v = m_model.vertex;
  *result = v.x < o.x ? -1 : v.x > o.x ? 1 : v.y < o.y ? -1 : v.y > o.y ? 1 : 0;
  return S_OK;
}

STDMETHODIMP Point::ConstructAlong(ICurve* curve, vexoSegmentExtension extension, double distance, VARIANT_BOOL asRatio) {
  CurveRef ref;
  HRESULT hr = ReadCurveInput(curve, ref);
  if (FAILED(hr)) return hr;
  if (ref.IsEmpty() || !std::isfinite(distance)) return SetResult(false, {}, kNaN);
  // Resolve turns the distance or ratio into a position along the curve before At samples it. This
  // is the one construction here that passes on a Z.
  CurveSample s = ref.At(ref.Resolve(distance, asRatio != VARIANT_FALSE), extension);
  return SetResult(true, s.point, s.z);
}

STDMETHODIMP Point::ConstructDeflection(ILine* baseLine, double distance, double angle) {
  if (!baseLine) return E_POINTER;
  Segment line;
  if (!ReadSegment(baseLine, line)) return SetResult(false, {}, kNaN);
  // The deflection is added to the line's own direction: for a line from (0,0) to (0,10), an angle
  // of -pi/2 points along +X. With equal ends atan2(0, 0) is 0, so the angle then counts from the
  // X axis.
  Vec2 d = line.to.XY() - line.from.XY();
  double direction = std::atan2(d.y, d.x);
  return SetResult(true, line.from.XY() + Polar(direction + angle, distance), kNaN);
}

STDMETHODIMP Point::ConstructAngleDistance(IPoint* from, double angle, double distance) {
  if (!from) return E_POINTER;
  Vertex v;
  ReadVertex(from, v);
  if (v.IsEmpty()) return SetResult(false, {}, kNaN);
  return SetResult(true, v.XY() + Polar(angle, distance), kNaN);
}

STDMETHODIMP Point::ConstructPerpendicular(ISegment* segment, vexoSegmentExtension extension, IPoint* point,
                                           double distance, VARIANT_BOOL rightSide) {
  if (!segment || !point) return E_POINTER;
  CurveRef ref;
  HRESULT hr = ReadCurveInput(segment, ref);
  if (FAILED(hr)) return hr;
  Vertex p;
  ReadVertex(point, p);
  if (ref.IsEmpty() || p.IsEmpty()) return SetResult(false, {}, kNaN);
  // The result is measured from the foot on the curve, not from the given point. For a segment
  // from (0,0) to (10,0), point (4,3), distance 2 and the right side, the foot is (4,0) and the
  // result (4,-2).
  NearestOnCurve foot = ref.Nearest(p.XY(), extension);
  CurveSample at = ref.At(foot.along, extension);
  Vec2 side = rightSide != VARIANT_FALSE ? at.tangent.Right() : at.tangent.Left();
  return SetResult(true, foot.point + side * distance, kNaN);
}

STDMETHODIMP Point::ConstructOffset(ICurve* curve, vexoSegmentExtension extension, double distance, VARIANT_BOOL asRatio,
                                    double offset) {
  CurveRef ref;
  HRESULT hr = ReadCurveInput(curve, ref);
  if (FAILED(hr)) return hr;
  if (ref.IsEmpty()) return SetResult(false, {}, kNaN);
  CurveSample s = ref.At(ref.Resolve(distance, asRatio != VARIANT_FALSE), extension);
  // A positive offset lies to the right of the curve's direction, a negative one to the left.
  return SetResult(true, s.point + s.tangent.Right() * offset, kNaN);
}

STDMETHODIMP Point::ConstructAngleIntersection(IPoint* p1, double angle1, IPoint* p2, double angle2) {
  if (!p1 || !p2) return E_POINTER;
  Vertex a, b;
  ReadVertex(p1, a);
  ReadVertex(p2, b);
  if (a.IsEmpty() || b.IsEmpty()) return SetResult(false, {}, kNaN);
  Vec2 d1 = Polar(angle1);
  Vec2 d2 = Polar(angle2);
  double denominator = d1.Cross(d2);
  if (std::fabs(denominator) <= kParallelTolerance) return SetResult(false, {}, kNaN);
  // Crossing a + d1*t = b + d2*s with d2 removes s and leaves t. From (0,0) at angle 0 and (4,-3)
  // at pi/2, t = 4 / 1, which gives (4,0). A negative t is accepted, so full lines are
  // intersected, not rays.
  double t = (b.XY() - a.XY()).Cross(d2) / denominator;
  return SetResult(true, a.XY() + d1 * t, kNaN);
}

STDMETHODIMP Point::ConstructParallel(ISegment* segment, vexoSegmentExtension extension, IPoint* through,
                                      double distance) {
  if (!segment || !through) return E_POINTER;
  CurveRef ref;
  HRESULT hr = ReadCurveInput(segment, ref);
  if (FAILED(hr)) return hr;
  Vertex p;
  ReadVertex(through, p);
  if (ref.IsEmpty() || p.IsEmpty()) return SetResult(false, {}, kNaN);
  NearestOnCurve foot = ref.Nearest(p.XY(), extension);
  CurveSample at = ref.At(foot.along, extension);
  // The curve supplies only the direction, taken at the spot nearest to the through point; the
  // step starts at the through point itself. A negative distance steps backwards.
  return SetResult(true, p.XY() + at.tangent * distance, kNaN);
}

}  // namespace hostgeom
