/*
 * Reads and writes the four control points of one cubic Bezier segment held in the model, indexed
 * 0 to 3 from start to end. End points are stored as whole vertices, while the two inner points
 * keep only their XY. Input is checked before the segment is touched, so a rejected call leaves
 * the curve as it was.
 */
#include "host/geometry/BezierCurve.h"

#include "host/geometry/com/ComSupport.h"

namespace hostgeom {

STDMETHODIMP BezierCurve::PutControlPoints(IPoint* from, IPoint* control1, IPoint* control2, IPoint* to) {
  if (!from || !control1 || !control2 || !to) return E_POINTER;
  Vertex a, c1, c2, b;
  ReadVertex(from, a);
  ReadVertex(control1, c1);
  ReadVertex(control2, c2);
  ReadVertex(to, b);
  if (a.IsEmpty() || c1.IsEmpty() || c2.IsEmpty() || b.IsEmpty()) return E_INVALIDARG;
  m_model.segment = Segment::Bezier(a, c1.XY(), c2.XY(), b);
  return S_OK;
}

STDMETHODIMP BezierCurve::QueryControlPoint(LONG index, IPoint* point) {
  if (!point) return E_POINTER;
  if (index < 0 || index > 3) return E_INVALIDARG;
  const Segment& s = m_model.segment;
  // The index was checked first, so a bad index fails even on an empty curve, while a valid one
  // yields an empty vertex.
  if (m_model.IsEmpty()) return WriteVertex(point, Vertex());
  switch (index) {
    case 0:
      return WriteVertex(point, s.from);
    case 1:
      return WriteVertex(point, Vertex(s.control1));
    case 2:
      return WriteVertex(point, Vertex(s.control2));
    default:
      return WriteVertex(point, s.to);
  }
}

STDMETHODIMP BezierCurve::PutControlPoint(LONG index, IPoint* point) {
  if (!point) return E_POINTER;
  if (index < 0 || index > 3) return E_INVALIDARG;
  Vertex v;
  ReadVertex(point, v);
  if (v.IsEmpty()) return E_INVALIDARG;
  Segment& s = m_model.segment;
  // Taken before the switch, because the write below may be the one that ends the emptiness.
  bool wasEmpty = m_model.IsEmpty();
  switch (index) {
    case 0:
      s.from = v;
      break;
    case 1:
      s.control1 = v.XY();
      break;
    case 2:
      s.control2 = v.XY();
      break;
    default:
      s.to = v;
      break;
  }
  // A curve being built point by point keeps its control points on the chord until they are given.
  if (wasEmpty && !m_model.IsEmpty() && !s.control1.IsFinite()) s.control1 = Lerp(s.from.XY(), s.to.XY(), 1.0 / 3);
  // With ends at x = 0 and x = 3, missing inner points land at x = 1 and x = 2.
  if (wasEmpty && !m_model.IsEmpty() && !s.control2.IsFinite()) s.control2 = Lerp(s.from.XY(), s.to.XY(), 2.0 / 3);
  return S_OK;
}

}  // namespace hostgeom
