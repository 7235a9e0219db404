/*
 * Sets, reads and constructs the one straight segment held in m_model. Incoming points are read
 * into local vertices before the segment is replaced, so null arguments leave the old line
 * untouched. A construction without an answer empties the line and returns S_FALSE, which
 * SUCCEEDED accepts, so callers must compare with S_OK.
 */
#include "host/geometry/Line.h"

#include "host/geometry/com/ComSupport.h"

namespace hostgeom {

STDMETHODIMP Line::PutCoords(IPoint* from, IPoint* to) {
  if (!from || !to) return E_POINTER;
  Vertex a, b;
  ReadVertex(from, a);
  ReadVertex(to, b);
  m_model.segment = Segment::Line(a, b);
  return S_OK;
}

STDMETHODIMP Line::QueryCoords(IPoint* from, IPoint* to) {
  if (!from || !to) return E_POINTER;
  HRESULT hr = WriteVertex(from, m_model.segment.from);
  if (SUCCEEDED(hr)) hr = WriteVertex(to, m_model.segment.to);
  return hr;
}

STDMETHODIMP Line::get_Angle(double* angle) {
  if (!angle) return E_POINTER;
  // An end with NaN coordinates makes the difference non-finite, so the angle is NaN but the call
  // still returns S_OK. From (1,1) to (1,4) the result is pi/2.
  Vec2 d = m_model.segment.to.XY() - m_model.segment.from.XY();
  *angle = d.IsFinite() ? std::atan2(d.y, d.x) : kNaN;
  return S_OK;
}

STDMETHODIMP Line::ConstructAngleBisector(IPoint* from, IPoint* middle, IPoint* to, double length) {
  if (!from || !middle || !to) return E_POINTER;
  Vertex a, m, b;
  ReadVertex(from, a);
  ReadVertex(middle, m);
  ReadVertex(to, b);
  Vec2 u = (a.XY() - m.XY()).Normalized();
  Vec2 v = (b.XY() - m.XY()).Normalized();
  if (a.IsEmpty() || m.IsEmpty() || b.IsEmpty() || u.Length() == 0 || v.Length() == 0) {
    m_model.SetEmpty();
    return S_FALSE;
  }
  // Both arms have unit length, so their sum halves the angle whatever their real lengths: arms
  // (5,0) and (0,2) give (1,0) + (0,1) = (1,1), which is 45 degrees.
  Vec2 bisector = u + v;
  // A straight angle: the bisector stands square to the line, on the left of from -> middle.
  if (bisector.Length() < 1e-12) bisector = (m.XY() - a.XY()).Normalized().Left();
  bisector = bisector.Normalized();
  m_model.segment = Segment::Line(Vertex(m.XY()), Vertex(m.XY() + bisector * length));
  return S_OK;
}

STDMETHODIMP Line::ConstructAngleDistance(IPoint* from, double angle, double length) {
  if (!from) return E_POINTER;
  Vertex a;
  ReadVertex(from, a);
  if (a.IsEmpty()) {
    m_model.SetEmpty();
    return S_FALSE;
  }
  m_model.segment = Segment::Line(Vertex(a.XY()), Vertex(a.XY() + Polar(angle, length)));
  return S_OK;
}

}  // namespace hostgeom
