/*
 * Passes each feature of the inner cursor through and reprojects its shape in place on the way,
 * while the first failed read is kept with its error information for Failure to report later.
 */
#include "host/carto/ProjectingFeatureCursor.h"

#include "host/geometry/HostGeometry.h"

namespace hostcarto {

HRESULT ProjectingFeatureCursor::Wrap(IFeatureCursor* inner, ISpatialReference* target,
                                      ProjectingFeatureCursor** cursor) {
  if (!inner || !cursor) return E_POINTER;
  CComObject<ProjectingFeatureCursor>* created = nullptr;
  HRESULT hr = CComObject<ProjectingFeatureCursor>::CreateInstance(&created);
  if (FAILED(hr)) return hr;
  created->m_inner = inner;
  created->m_target = target;
  *cursor = created;
  // CreateInstance returns the object with a reference count of zero; this reference is the
  // caller's.
  created->AddRef();
  return S_OK;
}

HRESULT ProjectingFeatureCursor::Failure() const {
  if (FAILED(m_failure)) SetErrorInfo(0, m_failureInfo);
  return m_failure;
}

STDMETHODIMP ProjectingFeatureCursor::NextFeature(IFeature** feature) {
  if (!feature) return E_POINTER;
  HRESULT hr = m_inner->NextFeature(feature);
  if (FAILED(hr) && SUCCEEDED(m_failure)) {
    m_failure = hr;
    m_failureInfo.Release();
    GetErrorInfo(0, &m_failureInfo);
    // GetErrorInfo takes the error object off the thread, so it is put back for the immediate
    // caller.
    SetErrorInfo(0, m_failureInfo);
  }
  if (hr != S_OK || !*feature || !m_target) return hr;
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
