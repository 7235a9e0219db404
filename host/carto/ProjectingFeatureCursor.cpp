#include "host/carto/ProjectingFeatureCursor.h"

#include "host/geometry/HostGeometry.h"

namespace hostcarto {

HRESULT ProjectingFeatureCursor::Wrap(IFeatureCursor* inner, ISpatialReference* target, IFeatureCursor** cursor) {
  if (!inner || !cursor) return E_POINTER;
  if (!target) {
    *cursor = inner;
    inner->AddRef();
    return S_OK;
  }
  CComObject<ProjectingFeatureCursor>* created = nullptr;
  HRESULT hr = CComObject<ProjectingFeatureCursor>::CreateInstance(&created);
  if (FAILED(hr)) return hr;
  created->m_inner = inner;
  created->m_target = target;
  return created->QueryInterface(IID_IFeatureCursor, reinterpret_cast<void**>(cursor));
}

STDMETHODIMP ProjectingFeatureCursor::NextFeature(IFeature** feature) {
  if (!feature) return E_POINTER;
  HRESULT hr = m_inner->NextFeature(feature);
  if (hr != S_OK || !*feature) return hr;
  CComPtr<IGeometry> shape;
  if (SUCCEEDED((*feature)->get_Shape(&shape)) && shape) {
    // A shape without a coordinate system of its own is taken to be in the map's.
    CComPtr<ISpatialReference> own;
    shape->get_SpatialReference(&own);
    if (own && FAILED(shape->Project(m_target))) shape->SetEmpty();
  }
  return hr;
}

}  // namespace hostcarto
