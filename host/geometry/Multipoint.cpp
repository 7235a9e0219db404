/*
 * Keeps a list of vertices and offers it both as a point collection and as a geometry collection
 * in which each point is one geometry. The geometry methods convert their arguments and then call
 * the point methods, so range checks and storage are handled in one place. Indexes start at zero
 * and are checked before the vector is touched. Inserting or removing shifts the indexes of the
 * points that follow.
 */
#include "host/geometry/Multipoint.h"

#include "host/geometry/com/ComSupport.h"

namespace hostgeom {

STDMETHODIMP Multipoint::get_PointCount(LONG* count) {
  if (!count) return E_POINTER;
  *count = static_cast<LONG>(m_model.points.size());
  return S_OK;
}

STDMETHODIMP Multipoint::get_Point(LONG index, IPoint** point) {
  if (!point) return E_POINTER;
  *point = nullptr;
  if (!InRange(index)) return E_INVALIDARG;
  // The new point also receives the collection's spatial reference; QueryPoint below passes on the
  // vertex alone.
  return NewPoint(m_model.points[static_cast<size_t>(index)], m_model.spatialReference, point);
}

STDMETHODIMP Multipoint::QueryPoint(LONG index, IPoint* point) {
  if (!point) return E_POINTER;
  if (!InRange(index)) return E_INVALIDARG;
  return WriteVertex(point, m_model.points[static_cast<size_t>(index)]);
}

STDMETHODIMP Multipoint::AddPoint(IPoint* point, VARIANT* before, VARIANT* after) {
  if (!point) return E_POINTER;
  LONG at = 0;
  // The index must lie between 0 and the current size, the range in which begin() + at is a valid
  // insert position. It is settled before anything is stored.
  HRESULT hr = InsertionIndex(before, after, static_cast<LONG>(m_model.points.size()), at);
  if (FAILED(hr)) return hr;
  Vertex v;
  ReadVertex(point, v);
  m_model.points.insert(m_model.points.begin() + at, v);
  return S_OK;
}

STDMETHODIMP Multipoint::AddPoints(LONG count, IPoint** points) {
  return InsertPoints(static_cast<LONG>(m_model.points.size()), count, points);
}

STDMETHODIMP Multipoint::InsertPoints(LONG index, LONG count, IPoint** points) {
  if (count < 0 || index < 0 || index > static_cast<LONG>(m_model.points.size())) return E_INVALIDARG;
  if (count > 0 && !points) return E_POINTER;
  // All points are read into a separate vector first. If the third of five cannot be read, the
  // call fails with the collection unchanged instead of holding two new points.
  std::vector<Vertex> added(static_cast<size_t>(count));
  for (LONG i = 0; i < count; ++i)
    if (!ReadVertex(points[i], added[static_cast<size_t>(i)])) return E_POINTER;
  m_model.points.insert(m_model.points.begin() + index, added.begin(), added.end());
  return S_OK;
}

STDMETHODIMP Multipoint::UpdatePoint(LONG index, IPoint* point) {
  if (!point) return E_POINTER;
  if (!InRange(index)) return E_INVALIDARG;
  ReadVertex(point, m_model.points[static_cast<size_t>(index)]);
  return S_OK;
}

STDMETHODIMP Multipoint::RemovePoints(LONG index, LONG count) {
  LONG n = static_cast<LONG>(m_model.points.size());
  if (index < 0 || count < 0 || index + count > n) return E_INVALIDARG;
  m_model.points.erase(m_model.points.begin() + index, m_model.points.begin() + index + count);
  return S_OK;
}

STDMETHODIMP Multipoint::get_Geometry(LONG index, IGeometry** geometry) {
  if (!geometry) return E_POINTER;
  *geometry = nullptr;
  IPointPtr point;
  HRESULT hr = get_Point(index, &point);
  if (FAILED(hr)) return hr;
  return point->QueryInterface(geometry);
}

STDMETHODIMP Multipoint::AddGeometry(IGeometry* geometry, VARIANT* before, VARIANT* after) {
  if (!geometry) return E_POINTER;
  // Building the smart pointer asks the geometry for IPoint; anything that is not a point leaves
  // it null and is refused.
  IPointPtr point(geometry);
  if (!point) return E_INVALIDARG;
  return AddPoint(point, before, after);
}

STDMETHODIMP Multipoint::AddGeometryCollection(IGeometryCollection* geometries) {
  if (!geometries) return E_POINTER;
  LONG count = 0;
  HRESULT hr = geometries->get_GeometryCount(&count);
  // Stops at the first failure, and points added before it stay. The count is read once, so the
  // loop ends even if the source grows meanwhile.
  for (LONG i = 0; SUCCEEDED(hr) && i < count; ++i) {
    IGeometryPtr g;
    hr = geometries->get_Geometry(i, &g);
    if (SUCCEEDED(hr)) hr = AddGeometry(g, nullptr, nullptr);
  }
  return hr;
}

}  // namespace hostgeom
