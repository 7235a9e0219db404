// Live update: the feature class's create, change and delete events keep the display list and the selected
// graphics in step with the edits, tell the client callback and ask the screen to redraw.
#include "core/layers/ForceElementLayerBase.h"
#include "platform/atl/ComCall.h"
#include "typelib/Logger.h"

namespace {

// The object as a feature: E_INVALIDARG for none (a query failure other than "no such interface" is raised).
IFeaturePtr EventFeature(IObject* object) {
  if (!object) return {};
  return IFeaturePtr(object);
}

}  // namespace

// The order matters for the callback: RenderFeature runs before FindGraphic, so the graphic passed
// on is the one the display list holds for the feature after the render.
STDMETHODIMP ForceElementLayerBase::OnCreate(IObject* object) {
  // Counted before any check, because get_DrawingState hashes this number first: a state taken
  // after the event rests on another count even if the event then fails or draws nothing.
  ++m_lDrawingChanges;
  return platform::ComInvoke([&]() -> HRESULT {
    IFeaturePtr feature = EventFeature(object);
    if (!feature) return E_INVALIDARG;
    if (!m_ipDisplay) return S_OK;
    PrepareFeatureRender();
    RenderFeature(m_ipDisplay, feature);
    // Starts as true so that the screen is redrawn when there is no callback or the callback
    // leaves the value alone; a callback stops the redraw by setting VARIANT_FALSE.
    VARIANT_BOOL invalidate = VARIANT_TRUE;
    if (ICallBack2Ptr callBack{m_ipCallBack.p}) {
      ICachedGraphicPtr graphic(FindGraphic(feature).p);
      callBack->OnGraphicCreated(ICachedGraphicLayerPtr(ControllingUnknown()), graphic, &invalidate);
    }
    if (invalidate == VARIANT_TRUE) InvalidateScreen();
    return S_OK;
  });
}

STDMETHODIMP ForceElementLayerBase::OnChange(IObject* object) {
  ++m_lDrawingChanges;
  IFeaturePtr feature;
  // Only this first step can fail the event. It is kept apart from the work below, whose failures
  // are logged and not returned.
  HRESULT hr = platform::ComInvoke([&]() -> HRESULT {
    feature = EventFeature(object);
    return feature ? S_OK : E_INVALIDARG;
  });
  if (FAILED(hr)) return hr;
  hr = platform::ComInvoke([&]() -> HRESULT {
    CComPtr<IFeatureGraphic> graphic = FindGraphic(feature);
    bool wasSelected = false;
    // The old graphic leaves both the list and the selection before the render, and wasSelected
    // remembers that its replacement has to be selected again.
    if (graphic) {
      m_ipDisplayList->Remove(ICachedGraphicPtr(graphic.p));
      wasSelected = RemoveFromSelection(graphic);
    }
    if (!m_ipDisplay) return S_OK;
    PrepareFeatureRender();
    RenderFeature(m_ipDisplay, feature);
    // The callback hears of the rebuilt graphic, whether or not it was selected.
    CComPtr<IFeatureGraphic> rebuilt = FindGraphic(feature);
    // The selection holds graphics, not features, so the rebuilt one must be added itself. If the
    // render left no graphic, the selection simply stays one shorter.
    if (wasSelected && rebuilt) m_ipSelectedGraphics->Add(rebuilt);
    VARIANT_BOOL invalidate = VARIANT_TRUE;
    if (ICallBack2Ptr callBack{m_ipCallBack.p})
      callBack->OnGraphicChanged(ICachedGraphicLayerPtr(ControllingUnknown()), ICachedGraphicPtr(rebuilt.p),
                                 &invalidate);
    if (invalidate == VARIANT_TRUE) InvalidateScreen();
    return S_OK;
  });
  if (FAILED(hr)) Logger::Warning(L"Exception in InternalOnChange");
  return S_OK;
}

STDMETHODIMP ForceElementLayerBase::OnDelete(IObject* object) {
  ++m_lDrawingChanges;
  return platform::ComInvoke([&]() -> HRESULT {
    IFeaturePtr feature = EventFeature(object);
    if (!feature) return E_INVALIDARG;
    // Held in a smart pointer from before the removal, so the graphic is still alive for
    // RemoveFromSelection and for the callback after the list has let go of it.
    CComPtr<IFeatureGraphic> graphic = FindGraphic(feature);
    if (!graphic) return S_OK;
    LONG oid = 0;
    feature->get_OID(&oid);
    // The set removes by object ID, which is why the OID is read from the feature first and
    // wrapped in a variant.
    IFeatureGraphicSetPtr(m_ipDisplayList.p)->Remove(CComVariant(oid));
    RemoveFromSelection(graphic);
    VARIANT_BOOL invalidate = VARIANT_TRUE;
    if (ICallBack2Ptr callBack{m_ipCallBack.p})
      callBack->OnGraphicDeleted(ICachedGraphicLayerPtr(ControllingUnknown()), ICachedGraphicPtr(graphic.p),
                                 &invalidate);
    if (invalidate == VARIANT_TRUE) InvalidateScreen();
    return S_OK;
  });
}

// Takes out the first entry that is the same object and tells whether there was one; OnChange uses
// the answer to restore the selection.
bool ForceElementLayerBase::RemoveFromSelection(IUnknown* graphic) {
  if (!m_ipSelectedGraphics || !graphic) return false;
  LONG count = 0;
  m_ipSelectedGraphics->get_Count(&count);
  for (LONG i = 0; i < count; ++i) {
    IUnknownPtr element;
    m_ipSelectedGraphics->get_Element(i, &element);
    // Compared as objects and not as pointers, since one COM object may hand out a different
    // pointer for each interface.
    if (element && platform::IsSameObject(element, graphic)) {
      // Removal shifts the later indexes, so the loop must end here and not go on with the old
      // count.
      m_ipSelectedGraphics->Remove(i);
      return true;
    }
  }
  return false;
}
