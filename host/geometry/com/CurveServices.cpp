/*
 * Answers length, end, position, nearest-point, tangent, normal and closure queries by asking a
 * CurveRef and turning its answer into COM results. Each method checks its required pointer first,
 * then samples the curve and writes the outcome into the caller's object or number. The three
 * queries that take a distance or a point treat an empty curve or unusable input as no answer:
 * they write empty results and return S_FALSE, which still passes SUCCEEDED. No state is kept
 * between calls.
 */
#include "host/geometry/com/CurveServices.h"

#include "host/geometry/com/ComSupport.h"

namespace hostgeom {

HRESULT CurveServices::Length(const CurveRef& c, double* length) {
  if (!length) return E_POINTER;
  *length = c.IsEmpty() ? 0 : c.Length();
  return S_OK;
}

HRESULT CurveServices::GetEnd(const CurveRef& c, bool to, ISpatialReference* reference, IPoint** point) {
  if (!point) return E_POINTER;
  *point = nullptr;
  return NewPoint(to ? c.End() : c.Start(), reference, point);
}

HRESULT CurveServices::QueryEnd(const CurveRef& c, bool to, IPoint* point) {
  if (!point) return E_POINTER;
  return WriteVertex(point, to ? c.End() : c.Start());
}

HRESULT CurveServices::QueryPointAlong(const CurveRef& c, vexoSegmentExtension extension, double distance,
                                       VARIANT_BOOL asRatio, IPoint* out) {
  if (!out) return E_POINTER;
  // The finite check comes before Resolve, so NaN or infinity never reaches the curve.
  if (c.IsEmpty() || !std::isfinite(distance)) {
    WriteVertex(out, Vertex());
    return S_FALSE;
  }
  CurveSample s = c.At(c.Resolve(distance, asRatio != VARIANT_FALSE), extension);
  return WriteVertex(out, Vertex(s.point, s.z));
}

HRESULT CurveServices::QueryPointAndDistance(const CurveRef& c, vexoSegmentExtension extension, IPoint* point,
                                             VARIANT_BOOL asRatio, IPoint* out, double* along, double* from,
                                             VARIANT_BOOL* rightSide) {
  if (!point) return E_POINTER;
  // The input is copied before any output is written, so `point` and `out` may be the same object.
  Vertex p;
  ReadVertex(point, p);
  if (c.IsEmpty() || p.IsEmpty()) {
    if (out) WriteVertex(out, Vertex());
    if (along) *along = kNaN;
    if (from) *from = kNaN;
    if (rightSide) *rightSide = VARIANT_FALSE;
    return S_FALSE;
  }
  NearestOnCurve n = c.Nearest(p.XY(), extension);
  double length = c.Length();
  if (out) WriteVertex(out, Vertex(n.point, n.z));
  // With asRatio the position is a share of the length: 25 along a curve of 100 gives 0.25. A
  // curve of zero length gives 0 instead of a division by zero.
  if (along) *along = asRatio != VARIANT_FALSE ? (length > 0 ? n.along / length : 0) : n.along;
  if (from) *from = n.distance;
  if (rightSide) *rightSide = n.rightSide ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT CurveServices::QueryLine(const CurveRef& c, bool normal, vexoSegmentExtension extension, double distance,
                                 VARIANT_BOOL asRatio, double length, ILine* line) {
  if (!line) return E_POINTER;
  if (c.IsEmpty() || !std::isfinite(distance) || !std::isfinite(length)) {
    WriteLine(line, Vertex(), Vertex());
    return S_FALSE;
  }
  CurveSample s = c.At(c.Resolve(distance, asRatio != VARIANT_FALSE), extension);
  // The tangent is scaled by `length` below, so a negative length draws the line the other way.
  // Both ends get the z of the sample.
  Vec2 direction = normal ? s.tangent.Right() : s.tangent;
  return WriteLine(line, Vertex(s.point, s.z), Vertex(s.point + direction * length, s.z));
}

// The length test keeps a curve collapsed to one spot from counting as closed, though its ends
// coincide. Only x and y are compared; ends that differ in z still close.
HRESULT CurveServices::IsClosed(const CurveRef& c, VARIANT_BOOL* closed) {
  if (!closed) return E_POINTER;
  *closed = !c.IsEmpty() && c.Length() > 0 && Coincident(c.Start().XY(), c.End().XY()) ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

}  // namespace hostgeom
