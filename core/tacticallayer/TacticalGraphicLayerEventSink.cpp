/*
 * Receives selection, edit and definition events and passes each one to the layer given to Make,
 * returning the layer's own result. With no layer set, an event is answered with S_OK and
 * otherwise ignored.
 */
#include "core/tacticallayer/TacticalGraphicLayerEventSink.h"

#include "core/tacticallayer/TacticalGraphicLayer.h"
#include "platform/atl/ComError.h"

CComPtr<TacticalGraphicLayerEventSink> TacticalGraphicLayerEventSink::Make(TacticalGraphicLayer* layer) {
  CComObject<TacticalGraphicLayerEventSink>* created = nullptr;
  platform::ThrowIfFailed(CComObject<TacticalGraphicLayerEventSink>::CreateInstance(&created));
  created->m_pLayer = layer;
  // CreateInstance returns an object with a count of zero, so this pointer takes the first
  // reference and the caller becomes the owner.
  return CComPtr<TacticalGraphicLayerEventSink>(created);
}

STDMETHODIMP TacticalGraphicLayerEventSink::FeatureLayerSelectionChanged() {
  return m_pLayer ? m_pLayer->FeatureLayerSelectionChanged() : S_OK;
}

STDMETHODIMP TacticalGraphicLayerEventSink::OnCreate(IObject* object) {
  return m_pLayer ? m_pLayer->OnCreate(object) : S_OK;
}

STDMETHODIMP TacticalGraphicLayerEventSink::OnDelete(IObject* object) {
  return m_pLayer ? m_pLayer->OnDelete(object) : S_OK;
}

STDMETHODIMP TacticalGraphicLayerEventSink::OnChange(IObject* object) {
  return m_pLayer ? m_pLayer->OnChange(object) : S_OK;
}

STDMETHODIMP TacticalGraphicLayerEventSink::DefinitionExpressionChanged(IUnknown* source) {
  return m_pLayer ? m_pLayer->DefinitionExpressionChanged(source) : S_OK;
}
