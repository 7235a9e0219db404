#include "core/layers/LayerEventSink.h"

CComPtr<LayerEventSink> LayerEventSink::Make(IUnknown* layer) {
  CComObject<LayerEventSink>* created = nullptr;
  platform::ThrowIfFailed(CComObject<LayerEventSink>::CreateInstance(&created));
  CComPtr<LayerEventSink> sink(created);
  sink->m_layer = layer;
  return sink;
}

template <class I>
CComPtr<I> LayerEventSink::Target() const {
  CComPtr<I> target;
  if (m_layer) m_layer->QueryInterface(uuidof<I>(), reinterpret_cast<void**>(&target));
  return target;
}

STDMETHODIMP LayerEventSink::FeatureLayerSelectionChanged() {
  CComPtr<IFeatureLayerSelectionEvents> layer = Target<IFeatureLayerSelectionEvents>();
  return layer ? layer->FeatureLayerSelectionChanged() : S_OK;
}

STDMETHODIMP LayerEventSink::OnCreate(IObject* object) {
  CComPtr<IObjectClassEvents> layer = Target<IObjectClassEvents>();
  return layer ? layer->OnCreate(object) : S_OK;
}

STDMETHODIMP LayerEventSink::OnDelete(IObject* object) {
  CComPtr<IObjectClassEvents> layer = Target<IObjectClassEvents>();
  return layer ? layer->OnDelete(object) : S_OK;
}

STDMETHODIMP LayerEventSink::OnChange(IObject* object) {
  CComPtr<IObjectClassEvents> layer = Target<IObjectClassEvents>();
  return layer ? layer->OnChange(object) : S_OK;
}

STDMETHODIMP LayerEventSink::DefinitionExpressionChanged(IUnknown* source) {
  CComPtr<IDefinitionExpressionEvents> layer = Target<IDefinitionExpressionEvents>();
  return layer ? layer->DefinitionExpressionChanged(source) : S_OK;
}
