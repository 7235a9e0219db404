/*
 * Passes each draw notice on to the callback held in m_previous and returns its result, so a class
 * that overrides one notice still lets the others through. The two ICallBack notices go straight
 * to it; the ICallBack2 ones ask it for that interface at each call and end here with S_OK where
 * it has none. FrontCallBack gives the start of the chain, which CallBackOf in the header then
 * walks.
 */
#include "apps/quolmap/layers/CallBackChain.h"

#include "host/carto/LayerInterfaces.h"
#include "platform/atl/ComPtr.h"
#include "typelib/LayerInterfaces.h"

namespace quolmap {

// The pointer returned carries no reference of its own, as the local one is released on return: it
// is good only while the layer keeps the callback.
ICallBack* FrontCallBack(ILayer* layer) {
  CComQIPtr<ICachedGraphicLayer2> callbacks(layer);
  CComPtr<ICallBack> front;
  if (!callbacks || FAILED(callbacks->get_CallBack(&front))) return nullptr;
  return front;
}

STDMETHODIMP CallBackChain::AfterDrawGraphic(IDisplay* display, ICachedGraphic* graphic) {
  return m_previous ? m_previous->AfterDrawGraphic(display, graphic) : S_OK;
}

// With no previous callback `cancel` stays as the caller set it, so the chain by itself stops no
// drawing.
STDMETHODIMP CallBackChain::BeforeDrawGraphic(IDisplay* display, ICachedGraphic* graphic, VARIANT_BOOL* cancel) {
  return m_previous ? m_previous->BeforeDrawGraphic(display, graphic, cancel) : S_OK;
}

STDMETHODIMP CallBackChain::OnAfterDraw(IDisplay* display, VARIANT sender) {
  CComQIPtr<ICallBack2> previous(m_previous);
  return previous ? previous->OnAfterDraw(display, sender) : S_OK;
}

STDMETHODIMP CallBackChain::OnBeforeDraw(IDisplay* display, VARIANT sender, VARIANT_BOOL* cancel) {
  CComQIPtr<ICallBack2> previous(m_previous);
  return previous ? previous->OnBeforeDraw(display, sender, cancel) : S_OK;
}

STDMETHODIMP CallBackChain::OnGraphicAdded(IDisplayList* displayList, ICachedGraphic* graphic) {
  CComQIPtr<ICallBack2> previous(m_previous);
  return previous ? previous->OnGraphicAdded(displayList, graphic) : S_OK;
}

STDMETHODIMP CallBackChain::OnLeaderModified(IDisplayList* displayList, IGraphicLeader* leader) {
  CComQIPtr<ICallBack2> previous(m_previous);
  return previous ? previous->OnLeaderModified(displayList, leader) : S_OK;
}

STDMETHODIMP CallBackChain::OnGraphicChanged(ICachedGraphicLayer* layer, ICachedGraphic* graphic,
                                             VARIANT_BOOL* invalidate) {
  CComQIPtr<ICallBack2> previous(m_previous);
  return previous ? previous->OnGraphicChanged(layer, graphic, invalidate) : S_OK;
}

STDMETHODIMP CallBackChain::OnGraphicCreated(ICachedGraphicLayer* layer, ICachedGraphic* graphic,
                                             VARIANT_BOOL* invalidate) {
  CComQIPtr<ICallBack2> previous(m_previous);
  return previous ? previous->OnGraphicCreated(layer, graphic, invalidate) : S_OK;
}

STDMETHODIMP CallBackChain::OnGraphicDeleted(ICachedGraphicLayer* layer, ICachedGraphic* graphic,
                                             VARIANT_BOOL* invalidate) {
  CComQIPtr<ICallBack2> previous(m_previous);
  return previous ? previous->OnGraphicDeleted(layer, graphic, invalidate) : S_OK;
}

}  // namespace quolmap
