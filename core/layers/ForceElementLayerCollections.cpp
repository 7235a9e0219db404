// The renderer collection and the style collection with its current style. In ForceElementLayer every
// operation but the counts and the lock marks the next refresh as full.
#include "core/layers/ForceElementLayerBase.h"
#include "core/records/RecordAccessors.h"
#include "core/services/InternalHelper.h"
#include "platform/atl/ComCall.h"

STDMETHODIMP ForceElementLayerBase::get_RendererCount(LONG* count) {
  if (!count) return E_POINTER;
  if (!m_ipRenderers) return E_POINTER;
  return m_ipRenderers->get_Count(count);
}

STDMETHODIMP ForceElementLayerBase::get_IsLocked(VARIANT_BOOL* isLocked) {
  return records::GetValue(m_bIsLocked, isLocked);
}

STDMETHODIMP ForceElementLayerBase::put_IsLocked(VARIANT_BOOL isLocked) {
  m_bIsLocked = isLocked;
  return S_OK;
}

STDMETHODIMP ForceElementLayerBase::AddRenderer(ICacheRenderer** renderer, LONG index) {
  MarkFullRefresh();
  if (!renderer || !*renderer) return E_POINTER;
  return platform::ComInvoke([&]() -> HRESULT {
    if (!m_ipRenderers) return E_POINTER;
    IUnknownPtr identity(*renderer);
    HRESULT hr = index == -1 ? m_ipRenderers->Add(identity) : m_ipRenderers->Insert(index, identity);
    if (FAILED(hr)) return hr;
    if (IForceElement2525BRendererPtr milStd{*renderer}) {
      CComPtr<IFEGraphicStyle> style;
      milStd->get_Style(&style);
      m_ipGraphicStyle = style;
      if (m_ipGraphicStyles && style) m_ipGraphicStyles->Add(style);
    }
    return (*renderer)->putref_FieldNameSet(m_ipFieldNameSet);
  });
}

STDMETHODIMP ForceElementLayerBase::ClearRendererCollection() {
  MarkFullRefresh();
  if (!m_ipRenderers) return E_POINTER;
  return m_ipRenderers->RemoveAll();
}

STDMETHODIMP ForceElementLayerBase::RemoveRenderer(LONG index) {
  MarkFullRefresh();
  if (!m_ipRenderers) return E_POINTER;
  return m_ipRenderers->Remove(index);
}

STDMETHODIMP ForceElementLayerBase::Renderer(LONG index, ICacheRenderer** renderer) {
  MarkFullRefresh();
  if (!renderer) return E_POINTER;
  return platform::ComInvoke([&]() -> HRESULT {
    *renderer = nullptr;
    if (!m_ipRenderers) return E_POINTER;
    LONG count = 0;
    m_ipRenderers->get_Count(&count);
    if (count == 0) return InternalHelper::GetForceElementRenderer(renderer);
    IUnknownPtr element;
    HRESULT hr = m_ipRenderers->get_Element(index, &element);
    if (FAILED(hr)) return hr;
    if (!element) return E_POINTER;
    return element->QueryInterface(IID_ICacheRenderer, reinterpret_cast<void**>(renderer));
  });
}

STDMETHODIMP ForceElementLayerBase::get_FEGraphicStyleCount(LONG* count) {
  if (!count) return E_POINTER;
  if (!m_ipGraphicStyles) return E_POINTER;
  return m_ipGraphicStyles->get_Count(count);
}

STDMETHODIMP ForceElementLayerBase::AddFEGraphicStyle(IFEGraphicStyle* style, LONG /*index*/) {
  MarkFullRefresh();
  if (!style || !m_ipGraphicStyles) return E_POINTER;
  return platform::ComInvoke([&] { return m_ipGraphicStyles->Add(IUnknownPtr(style)); });
}

STDMETHODIMP ForceElementLayerBase::ClearFEGraphicStyleCollection() {
  MarkFullRefresh();
  m_ipGraphicStyle.Release();
  m_lCurrentStyle = -1;
  if (!m_ipGraphicStyles) return E_POINTER;
  return m_ipGraphicStyles->RemoveAll();
}

STDMETHODIMP ForceElementLayerBase::RemoveFEGraphicStyle(LONG index) {
  MarkFullRefresh();
  if (!m_ipGraphicStyles) return E_POINTER;
  LONG count = 0;
  m_ipGraphicStyles->get_Count(&count);
  if (index < 0 || index > count - 1) return E_INVALIDARG;
  --m_lCurrentStyle;
  return m_ipGraphicStyles->Remove(index);
}

STDMETHODIMP ForceElementLayerBase::FEGraphicStyle(LONG index, IFEGraphicStyle** style) {
  MarkFullRefresh();
  if (!style) return E_POINTER;
  return platform::ComInvoke([&]() -> HRESULT {
    *style = nullptr;
    if (!m_ipGraphicStyles) return E_POINTER;
    LONG count = 0;
    m_ipGraphicStyles->get_Count(&count);
    if (index < -1 || index > count - 1) return E_INVALIDARG;
    if (index == -1) {
      if (!m_ipGraphicStyle) platform::ThrowIfFailed(m_ipGraphicStyle.CoCreateInstance(CLSID_FEGraphicStyle));
      return records::GetInterface(m_ipGraphicStyle.p, style);
    }
    IUnknownPtr element;
    HRESULT hr = m_ipGraphicStyles->get_Element(index, &element);
    if (FAILED(hr)) return hr;
    if (!element) return E_POINTER;
    return element->QueryInterface(IID_IFEGraphicStyle, reinterpret_cast<void**>(style));
  });
}

STDMETHODIMP ForceElementLayerBase::put_Current(LONG current) {
  MarkFullRefresh();
  return platform::ComInvoke([&]() -> HRESULT {
    CComPtr<IFEGraphicStyle> style;
    if (current < 0)
      style.CoCreateInstance(CLSID_FEGraphicStyle);
    else
      FEGraphicStyle(current, &style);
    if (!style) return S_OK;
    LONG count = 0;
    if (m_ipRenderers) m_ipRenderers->get_Count(&count);
    for (LONG i = 0; i < count; ++i) {
      IUnknownPtr element;
      m_ipRenderers->get_Element(i, &element);
      if (IForceElement2525BRendererPtr renderer{element}) renderer->putref_Style(style);
    }
    m_ipGraphicStyle = style;
    ApplyStyleToGraphics();
    m_lCurrentStyle = current;
    return S_OK;
  });
}

STDMETHODIMP ForceElementLayerBase::get_Current(LONG* current) {
  MarkFullRefresh();
  return records::GetValue(m_lCurrentStyle, current);
}
