#include "host/carto/GroupLayer.h"

#include "host/carto/CartoValues.h"
#include "host/geometry/HostGeometry.h"

namespace hostcarto {

LONG GroupLayer::IndexOf(ILayer* layer) const {
  for (size_t i = 0; i < m_members.size(); ++i)
    if (m_members[i].IsEqualObject(layer)) return static_cast<LONG>(i);
  return -1;
}

STDMETHODIMP GroupLayer::get_Name(BSTR* name) {
  if (!name) return E_POINTER;
  return m_name.CopyTo(name);
}

STDMETHODIMP GroupLayer::put_Name(BSTR name) {
  m_name = name;
  return S_OK;
}

STDMETHODIMP GroupLayer::get_Valid(VARIANT_BOOL* valid) { return Give<VARIANT_BOOL>(VARIANT_TRUE, valid); }

STDMETHODIMP GroupLayer::get_AreaOfInterest(IEnvelope** area) {
  if (!area) return E_POINTER;
  *area = nullptr;
  CComPtr<IEnvelope> all;
  for (const CComPtr<ILayer>& member : m_members) {
    CComPtr<IEnvelope> part;
    if (FAILED(member->get_AreaOfInterest(&part)) || !part) continue;
    if (!all) {
      all = part;
      continue;
    }
    HRESULT hr = all->Union(part);
    if (FAILED(hr)) return hr;
  }
  *area = all.Detach();
  return S_OK;
}

STDMETHODIMP GroupLayer::get_MinimumScale(double* scale) { return Give(m_minimumScale, scale); }
STDMETHODIMP GroupLayer::put_MinimumScale(double scale) {
  m_minimumScale = scale;
  return S_OK;
}
STDMETHODIMP GroupLayer::get_MaximumScale(double* scale) { return Give(m_maximumScale, scale); }
STDMETHODIMP GroupLayer::put_MaximumScale(double scale) {
  m_maximumScale = scale;
  return S_OK;
}
STDMETHODIMP GroupLayer::get_Visible(VARIANT_BOOL* visible) { return Give(m_visible, visible); }
STDMETHODIMP GroupLayer::put_Visible(VARIANT_BOOL visible) {
  m_visible = visible == VARIANT_TRUE ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}
STDMETHODIMP GroupLayer::get_ShowTips(VARIANT_BOOL* show) { return Give(m_showTips, show); }
STDMETHODIMP GroupLayer::put_ShowTips(VARIANT_BOOL show) {
  m_showTips = show;
  return S_OK;
}

STDMETHODIMP GroupLayer::get_TipText(double x, double y, double tolerance, BSTR* text) {
  if (!text) return E_POINTER;
  *text = nullptr;
  for (const CComPtr<ILayer>& member : m_members) {
    HRESULT hr = member->get_TipText(x, y, tolerance, text);
    if (SUCCEEDED(hr) && *text) return S_OK;
  }
  return S_OK;
}

STDMETHODIMP GroupLayer::get_Cached(VARIANT_BOOL* cached) { return Give(m_cached, cached); }
STDMETHODIMP GroupLayer::put_Cached(VARIANT_BOOL cached) {
  m_cached = cached;
  return S_OK;
}

STDMETHODIMP GroupLayer::get_SupportedDrawPhases(LONG* phases) {
  if (!phases) return E_POINTER;
  *phases = 0;
  for (const CComPtr<ILayer>& member : m_members) {
    LONG own = 0;
    if (SUCCEEDED(member->get_SupportedDrawPhases(&own))) *phases |= own;
  }
  return S_OK;
}

STDMETHODIMP GroupLayer::putref_SpatialReference(ISpatialReference* reference) {
  for (const CComPtr<ILayer>& member : m_members) member->putref_SpatialReference(reference);
  return S_OK;
}

STDMETHODIMP GroupLayer::Draw(vexoDrawPhase phase, IDisplay* display, ITrackCancel* cancel) {
  HRESULT first = S_OK;
  for (auto member = m_members.rbegin(); member != m_members.rend(); ++member) {
    VARIANT_BOOL shown = VARIANT_FALSE;
    if (FAILED((*member)->get_Visible(&shown)) || shown != VARIANT_TRUE) continue;
    HRESULT hr = (*member)->Draw(phase, display, cancel);
    if (FAILED(hr) && SUCCEEDED(first)) first = hr;
  }
  return first;
}

STDMETHODIMP GroupLayer::get_Count(LONG* count) { return Give(static_cast<LONG>(m_members.size()), count); }

STDMETHODIMP GroupLayer::get_Layer(LONG index, ILayer** layer) {
  if (!layer) return E_POINTER;
  *layer = nullptr;
  if (index < 0 || index >= static_cast<LONG>(m_members.size())) return E_INVALIDARG;
  return m_members[index].CopyTo(layer);
}

STDMETHODIMP GroupLayer::Add(ILayer* layer) {
  if (!layer) return E_POINTER;
  CComQIPtr<ILayer> self(GetUnknown());
  if (IndexOf(layer) >= 0 || self.IsEqualObject(layer)) return E_INVALIDARG;
  m_members.insert(m_members.begin(), layer);
  return S_OK;
}

STDMETHODIMP GroupLayer::Delete(ILayer* layer) {
  LONG index = IndexOf(layer);
  if (index < 0) return E_INVALIDARG;
  m_members.erase(m_members.begin() + index);
  return S_OK;
}

STDMETHODIMP GroupLayer::Clear() {
  m_members.clear();
  return S_OK;
}

}  // namespace hostcarto
