/*
 * Keeps an axis-aligned box with an optional Z range and edits it by bounds, corners, size, union,
 * intersection and expansion. Emptiness is a state of its own: coordinate getters answer NaN,
 * while edits that need an existing extent fail or do nothing. Bounds set one at a time gather in
 * a pending array until all four are known. Corner edits go through PutCoords, which sorts
 * reversed coordinates. Other envelopes are read through ReadBox, so any implementation of the
 * interface can be combined with this one.
 */
#include "host/geometry/Envelope.h"

#include <algorithm>

#include "host/geometry/com/ComSupport.h"
#include "host/geometry/com/GeometryInternal.h"

namespace hostgeom {

// The member pointer picks the bound, so the four XY getters share one rule for an empty box.
HRESULT Envelope::GetBound(double Box::*field, double* value) const {
  if (!value) return E_POINTER;
  *value = m_model.box.IsEmpty() ? kNaN : m_model.box.*field;
  return S_OK;
}

// Index 0..3 means xmin, ymin, xmax, ymax. On a new envelope the box stays empty until the fourth
// bound arrives, so callers may set them in any order.
HRESULT Envelope::SetBound(int index, double value) {
  Box& b = m_model.box;
  double* p = m_model.pending;
  // A filled box is the authority: its bounds overwrite the pending ones first, so changes made by
  // other methods are not undone here.
  if (!b.IsEmpty()) {
    p[0] = b.xmin;
    p[1] = b.ymin;
    p[2] = b.xmax;
    p[3] = b.ymax;
  }
  p[index] = value;
  // NaN marks a bound as not set. Putting NaN into a filled box therefore empties it, while the
  // other three bounds stay pending.
  bool complete = std::all_of(p, p + 4, [](double v) { return !std::isnan(v); });
  if (complete) {
    double zmin = b.zmin, zmax = b.zmax;
    b = Box();
    // Sorting lets a bound cross its opposite: with x 0..10, an xmin of 12 gives 10..12.
    b.xmin = std::min(p[0], p[2]);
    b.xmax = std::max(p[0], p[2]);
    b.ymin = std::min(p[1], p[3]);
    b.ymax = std::max(p[1], p[3]);
    b.zmin = zmin;
    b.zmax = zmax;
    // A bound set past its opposite swaps them, as PutCoords does.
    p[0] = b.xmin;
    p[1] = b.ymin;
    p[2] = b.xmax;
    p[3] = b.ymax;
  } else {
    // Only XY becomes empty; the Z range is carried over the reset.
    double zmin = b.zmin, zmax = b.zmax;
    b = Box();
    b.zmin = zmin;
    b.zmax = zmax;
  }
  return S_OK;
}

STDMETHODIMP Envelope::get_XMin(double* value) { return GetBound(&Box::xmin, value); }
STDMETHODIMP Envelope::put_XMin(double value) { return SetBound(0, value); }
STDMETHODIMP Envelope::get_YMin(double* value) { return GetBound(&Box::ymin, value); }
STDMETHODIMP Envelope::put_YMin(double value) { return SetBound(1, value); }
STDMETHODIMP Envelope::get_XMax(double* value) { return GetBound(&Box::xmax, value); }
STDMETHODIMP Envelope::put_XMax(double value) { return SetBound(2, value); }
STDMETHODIMP Envelope::get_YMax(double* value) { return GetBound(&Box::ymax, value); }
STDMETHODIMP Envelope::put_YMax(double value) { return SetBound(3, value); }

STDMETHODIMP Envelope::get_ZMin(double* value) {
  if (!value) return E_POINTER;
  *value = m_model.box.zmin;
  return S_OK;
}

// Z is stored without regard to XY: it may be set on an empty box, and it is neither sorted nor
// checked against zmax.
STDMETHODIMP Envelope::put_ZMin(double value) {
  m_model.box.zmin = value;
  return S_OK;
}

STDMETHODIMP Envelope::get_ZMax(double* value) {
  if (!value) return E_POINTER;
  *value = m_model.box.zmax;
  return S_OK;
}

STDMETHODIMP Envelope::put_ZMax(double value) {
  m_model.box.zmax = value;
  return S_OK;
}

STDMETHODIMP Envelope::get_Width(double* value) {
  if (!value) return E_POINTER;
  *value = m_model.box.IsEmpty() ? kNaN : m_model.box.xmax - m_model.box.xmin;
  return S_OK;
}

STDMETHODIMP Envelope::put_Width(double value) {
  Box& b = m_model.box;
  if (b.IsEmpty()) return E_FAIL;
  // Written as a negated comparison so that NaN is refused along with negative widths.
  if (!(value >= 0)) return E_INVALIDARG;
  // Resizes about the centre: x 0..10 with width 4 becomes 3..7.
  double c = 0.5 * (b.xmin + b.xmax);
  b.xmin = c - value / 2;
  b.xmax = c + value / 2;
  return S_OK;
}

STDMETHODIMP Envelope::get_Height(double* value) {
  if (!value) return E_POINTER;
  *value = m_model.box.IsEmpty() ? kNaN : m_model.box.ymax - m_model.box.ymin;
  return S_OK;
}

STDMETHODIMP Envelope::put_Height(double value) {
  Box& b = m_model.box;
  if (b.IsEmpty()) return E_FAIL;
  if (!(value >= 0)) return E_INVALIDARG;
  double c = 0.5 * (b.ymin + b.ymax);
  b.ymin = c - value / 2;
  b.ymax = c + value / 2;
  return S_OK;
}

STDMETHODIMP Envelope::QueryCoords(double* xMin, double* yMin, double* xMax, double* yMax) {
  if (!xMin || !yMin || !xMax || !yMax) return E_POINTER;
  const Box& b = m_model.box;
  bool empty = b.IsEmpty();
  *xMin = empty ? kNaN : b.xmin;
  *yMin = empty ? kNaN : b.ymin;
  *xMax = empty ? kNaN : b.xmax;
  *yMax = empty ? kNaN : b.ymax;
  return S_OK;
}

STDMETHODIMP Envelope::PutCoords(double xMin, double yMin, double xMax, double yMax) {
  // Checked before anything is touched, so a NaN or infinite coordinate leaves the old box intact.
  for (double v : {xMin, yMin, xMax, yMax})
    if (!std::isfinite(v)) return E_INVALIDARG;
  Box& b = m_model.box;
  double zmin = b.zmin, zmax = b.zmax;
  b = Box();
  b.xmin = std::min(xMin, xMax);
  b.xmax = std::max(xMin, xMax);
  b.ymin = std::min(yMin, yMax);
  b.ymax = std::max(yMin, yMax);
  b.zmin = zmin;
  b.zmax = zmax;
  return S_OK;
}

HRESULT Envelope::Corner(bool right, bool top, IPoint** corner) const {
  if (!corner) return E_POINTER;
  *corner = nullptr;
  const Box& b = m_model.box;
  Vertex v = b.IsEmpty() ? Vertex() : Vertex(right ? b.xmax : b.xmin, top ? b.ymax : b.ymin);
  return NewPoint(v, m_model.spatialReference, corner);
}

HRESULT Envelope::SetCorner(bool right, bool top, IPoint* corner) {
  if (!corner) return E_POINTER;
  Vertex v;
  ReadVertex(corner, v);
  if (v.IsEmpty()) return E_INVALIDARG;
  Box& b = m_model.box;
  // With no opposite corner to keep, the box becomes the single point given.
  if (b.IsEmpty()) return PutCoords(v.x, v.y, v.x, v.y);
  // Moves the two sides that meet at the corner and keeps the other two. A corner dragged past the
  // opposite one is sorted by PutCoords, so it may end up as a different corner.
  double x0 = right ? b.xmin : v.x, x1 = right ? v.x : b.xmax;
  double y0 = top ? b.ymin : v.y, y1 = top ? v.y : b.ymax;
  return PutCoords(x0, y0, x1, y1);
}

STDMETHODIMP Envelope::get_LowerLeft(IPoint** corner) { return Corner(false, false, corner); }
STDMETHODIMP Envelope::put_LowerLeft(IPoint* corner) { return SetCorner(false, false, corner); }
STDMETHODIMP Envelope::get_UpperLeft(IPoint** corner) { return Corner(false, true, corner); }
STDMETHODIMP Envelope::put_UpperLeft(IPoint* corner) { return SetCorner(false, true, corner); }
STDMETHODIMP Envelope::get_UpperRight(IPoint** corner) { return Corner(true, true, corner); }
STDMETHODIMP Envelope::put_UpperRight(IPoint* corner) { return SetCorner(true, true, corner); }
STDMETHODIMP Envelope::get_LowerRight(IPoint** corner) { return Corner(true, false, corner); }
STDMETHODIMP Envelope::put_LowerRight(IPoint* corner) { return SetCorner(true, false, corner); }

STDMETHODIMP Envelope::CenterAt(IPoint* center) {
  if (!center) return E_POINTER;
  Vertex v;
  ReadVertex(center, v);
  if (v.IsEmpty()) return E_INVALIDARG;
  Box& b = m_model.box;
  // An empty box has no size to keep, so it cannot be centred.
  if (b.IsEmpty()) return E_FAIL;
  Vertex c = Center();
  m_model.Transform(Affine2D::Translation(v.x - c.x, v.y - c.y));
  return S_OK;
}

// False only when the coordinates cannot be read; an empty envelope succeeds with an empty box,
// which callers must test for.
bool Envelope::ReadBox(IEnvelope* other, Box& box) const {
  // An envelope backed by this library's own model is copied whole, Z included; any other goes
  // through its interface.
  if (auto* model = dynamic_cast<EnvelopeModel*>(ModelOf(other))) {
    box = model->box;
    return true;
  }
  double x0, y0, x1, y1;
  if (FAILED(other->QueryCoords(&x0, &y0, &x1, &y1))) return false;
  box = Box();
  if (std::isnan(x0) || std::isnan(y0) || std::isnan(x1) || std::isnan(y1)) return true;
  box.Include(Vec2{x0, y0});
  box.Include(Vec2{x1, y1});
  // Results of the Z calls are not checked; starting from NaN means a failed call that writes
  // nothing counts as no Z.
  double z0 = kNaN, z1 = kNaN;
  other->get_ZMin(&z0);
  other->get_ZMax(&z1);
  box.IncludeZ(z0);
  box.IncludeZ(z1);
  return true;
}

STDMETHODIMP Envelope::Union(IEnvelope* other) {
  if (!other) return E_POINTER;
  Box o;
  if (!ReadBox(other, o)) return E_INVALIDARG;
  if (o.IsEmpty()) return S_OK;
  // An empty box takes over the other one entirely, including its Z range.
  if (m_model.box.IsEmpty()) {
    m_model.box = o;
    return S_OK;
  }
  m_model.box.Include(o);
  return S_OK;
}

STDMETHODIMP Envelope::Intersect(IEnvelope* other) {
  if (!other) return E_POINTER;
  Box o;
  if (!ReadBox(other, o)) return E_INVALIDARG;
  Box& b = m_model.box;
  // The comparisons are strict, so boxes that only touch still intersect: x 0..5 and 5..9 leave
  // the zero-width 5..5. With nothing in common the whole box is reset, Z as well.
  if (b.IsEmpty() || o.IsEmpty() || o.xmin > b.xmax || o.xmax < b.xmin || o.ymin > b.ymax || o.ymax < b.ymin) {
    b = Box();
    return S_OK;
  }
  // Only XY is clipped; this envelope keeps its own Z range.
  b.xmin = std::max(b.xmin, o.xmin);
  b.ymin = std::max(b.ymin, o.ymin);
  b.xmax = std::min(b.xmax, o.xmax);
  b.ymax = std::min(b.ymax, o.ymax);
  return S_OK;
}

STDMETHODIMP Envelope::Expand(double dx, double dy, VARIANT_BOOL asRatio) {
  if (!std::isfinite(dx) || !std::isfinite(dy)) return E_INVALIDARG;
  Box& b = m_model.box;
  if (b.IsEmpty()) return S_OK;
  double cx = 0.5 * (b.xmin + b.xmax), cy = 0.5 * (b.ymin + b.ymax);
  double hw, hh;
  // A ratio scales the full size, whereas a distance is added on each side: for a width of 10, a
  // ratio of 1.5 gives 15 and a distance of 2 gives 14.
  if (asRatio != VARIANT_FALSE) {
    hw = 0.5 * b.Width() * dx;
    hh = 0.5 * b.Height() * dy;
  } else {
    hw = 0.5 * b.Width() + dx;
    hh = 0.5 * b.Height() + dy;
  }
  // Shrinking by more than half the size stops at the centre and does not turn the box inside out:
  // width 10 with dx -8 gives a half-width of -3, taken as 0.
  hw = std::max(hw, 0.0);
  hh = std::max(hh, 0.0);
  b.xmin = cx - hw;
  b.xmax = cx + hw;
  b.ymin = cy - hh;
  b.ymax = cy + hh;
  return S_OK;
}

STDMETHODIMP Envelope::UnionPoint(IPoint* point) {
  if (!point) return E_POINTER;
  Vertex v;
  ReadVertex(point, v);
  if (v.IsEmpty()) return S_OK;
  m_model.box.Include(v);
  return S_OK;
}

STDMETHODIMP Envelope::ContainsPoint(IPoint* point, VARIANT_BOOL* contains) {
  if (!point || !contains) return E_POINTER;
  Vertex v;
  ReadVertex(point, v);
  const Box& b = m_model.box;
  // Points on the edge count as inside; an empty box or an empty point gives false, not an error.
  bool inside = !b.IsEmpty() && !v.IsEmpty() && v.x >= b.xmin && v.x <= b.xmax && v.y >= b.ymin && v.y <= b.ymax;
  *contains = inside ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

// An empty box gives an empty vertex, which the centroid methods pass on as an empty point. No Z
// is set.
Vertex Envelope::Center() const {
  const Box& b = m_model.box;
  if (b.IsEmpty()) return {};
  return Vertex(0.5 * (b.xmin + b.xmax), 0.5 * (b.ymin + b.ymax));
}

STDMETHODIMP Envelope::get_Area(double* area) {
  if (!area) return E_POINTER;
  *area = m_model.box.Width() * m_model.box.Height();
  return S_OK;
}

STDMETHODIMP Envelope::get_Centroid(IPoint** centroid) {
  if (!centroid) return E_POINTER;
  *centroid = nullptr;
  return NewPoint(Center(), m_model.spatialReference, centroid);
}

STDMETHODIMP Envelope::QueryCentroid(IPoint* centroid) {
  if (!centroid) return E_POINTER;
  return WriteVertex(centroid, Center());
}

// A box contains its own centre, so the centroid serves as the label point.
STDMETHODIMP Envelope::get_LabelPoint(IPoint** labelPoint) { return get_Centroid(labelPoint); }
STDMETHODIMP Envelope::QueryLabelPoint(IPoint* labelPoint) { return QueryCentroid(labelPoint); }

}  // namespace hostgeom
