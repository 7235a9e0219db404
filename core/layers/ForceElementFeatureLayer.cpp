/*
 * Draws the bound host layer and, in the geography phase, the force-element symbols on top of it.
 * The display list is the shared state: DrawGeography fills it only when it is empty and otherwise
 * draws what it already holds, so emptying it is how a refresh, a live update or an active filter
 * manager gets the symbols built again. RenderCursor and RenderFeature choose the renderer and the
 * symbol size for the features that go into the list. Binding a host layer comes first, since
 * without one there is no feature class to read.
 */
#include "core/layers/ForceElementFeatureLayer.h"

#include <ctime>

#include "core/services/InternalHelper.h"
#include "core/services/OrvelManager.h"
#include "host/geometry/GeometryOperators.h"
#include "platform/atl/ComCall.h"
#include "typelib/BridgeInterfaces.h"

namespace {

constexpr double kFeatureLayerDefaultPoints = 24.0;

LONG NowInSeconds() { return static_cast<LONG>(std::time(nullptr)); }

}  // namespace

// The map's blind entry asks the host only for what the entries before it do not answer. While no
// layer is bound there is nobody to ask.
HRESULT ForceElementFeatureLayer::QueryHostLayer(REFIID iid, void** object) {
  if (!m_pRawAggFeatureLayer) return E_NOINTERFACE;
  return m_pRawAggFeatureLayer->QueryInterface(iid, object);
}

STDMETHODIMP ForceElementFeatureLayer::putref_FeatureLayer(IGeoFeatureLayer* featureLayer) {
  return platform::ComInvoke([&]() -> HRESULT {
    // Binding the same layer again, or null while unbound, leaves the event connections alone.
    if (platform::IsSameObject(featureLayer, m_ipFeatureLayer) || (!featureLayer && !m_ipFeatureLayer)) return S_OK;
    // Comes before the members change, while they still name the layer whose events are being
    // given up.
    Unadvise();
    if (featureLayer) {
      m_ipAggFeatureLayer = IFeatureLayerPtr(featureLayer).GetInterfacePtr();
      m_pRawAggFeatureLayer = IUnknownPtr(featureLayer).GetInterfacePtr();
      Advise(featureLayer, false);
      m_bValid = VARIANT_TRUE;
    } else {
      // From here QueryHostLayer answers E_NOINTERFACE again.
      m_pRawAggFeatureLayer.Release();
      m_ipAggFeatureLayer.Release();
      m_bValid = VARIANT_FALSE;
    }
    m_ipFeatureLayer = featureLayer;
    return S_OK;
  });
}

// Stores the size and marks it as given, which keeps DrawGeography from putting the default point
// size in its place. With m_bSizeIsRatio the number is a fraction of the visible height, not a
// length. The layer's globe graphics are cleared, as they were made with the former size.
STDMETHODIMP ForceElementFeatureLayer::put_Size(double size) {
  return platform::ComInvoke([&]() -> HRESULT {
    IForceElementDisplayListPtr list(m_ipDisplayList.p);
    if (!list) return E_POINTER;
    list->put_Size(size);
    m_dSize = size;
    m_bHasSize = true;
    if (KnownGlobe())
      if (CComPtr<IFEOrvel> bridge = Bridge()) bridge->ClearLayer(m_sUID);
    return S_OK;
  });
}

// Nothing is rendered here; the next geography draw finds the list empty and fills it.
STDMETHODIMP ForceElementFeatureLayer::Refresh() {
  EmptyDisplayList();
  ClearSelection();
  return S_OK;
}

// Only sets the flag: graphics already in the list stay until it is emptied.
STDMETHODIMP ForceElementFeatureLayer::put_OptimizeForSpeed(VARIANT_BOOL optimizeForSpeed) {
  m_bIsSpeedy = optimizeForSpeed;
  return S_OK;
}

STDMETHODIMP ForceElementFeatureLayer::get_SymbologyStandard(quolSymbologyStandardEnum*) { return S_OK; }

// Tries the relations one after the other and stops at the first that holds: a partial overlap, a
// line crossing the frame, or a geometry lying inside it. Merely touching the border is no hit.
bool ForceElementFeatureLayer::FrameHit(IPolygon* frame, IGeometry* selectionGeometry, IEnvelope*) {
  IRelationalOperatorPtr relation(frame);
  VARIANT_BOOL result = VARIANT_FALSE;
  relation->Overlaps(selectionGeometry, &result);
  if (result == VARIANT_TRUE) return true;
  relation->Crosses(selectionGeometry, &result);
  if (result == VARIANT_TRUE) return true;
  relation->Contains(selectionGeometry, &result);
  return result == VARIANT_TRUE;
}

// In speed mode the first renderer gets the feature without being asked whether it can render it.
// Otherwise the layer's own renderers come first and the shared one is tried only if they decline.
void ForceElementFeatureLayer::RenderFeature(IDisplay* display, IFeature* feature) {
  if (m_bIsSpeedy == VARIANT_TRUE) {
    IUnknownPtr first;
    m_ipRenderers->get_Element(0, &first);
    ICacheRendererPtr renderer(first);
    if (!renderer) platform::ThrowComError(E_POINTER);
    renderer->RenderFeature(display, feature, m_ipDisplayList);
    return;
  }
  if (RenderWithOwnRenderers(display, feature)) return;
  CComPtr<ICacheRenderer> fallback;
  InternalHelper::GetForceElementRenderer(&fallback);
  if (!fallback) return;
  // The shared renderer serves every layer: it gets this layer's style and field names each time.
  fallback->putref_FieldNameSet(m_ipFieldNameSet);
  if (IForceElement2525BRendererPtr milStd{fallback.p}) milStd->putref_Style(m_ipGraphicStyle);
  // Starts as false, so a failed CanRenderFeature counts as a refusal.
  VARIANT_BOOL accepts = VARIANT_FALSE;
  fallback->CanRenderFeature(feature, &accepts);
  if (accepts == VARIANT_TRUE) fallback->RenderFeature(display, feature, m_ipDisplayList);
}

void ForceElementFeatureLayer::RenderCursor(IDisplay* display, IFeatureCursor* cursor) {
  if (!cursor) return;
  IForceElementDisplayListPtr list(m_ipDisplayList.p);
  // The whole cursor goes to the first renderer, so no scale filter is consulted in speed mode.
  if (m_bIsSpeedy == VARIANT_TRUE) {
    IUnknownPtr first;
    m_ipRenderers->get_Element(0, &first);
    ICacheRendererPtr renderer(first);
    if (!renderer) platform::ThrowComError(E_POINTER);
    renderer->RenderCursor(display, cursor, m_ipDisplayList);
    return;
  }
  IDisplayTransformationPtr transformation;
  display->get_DisplayTransformation(&transformation);
  double scale = 0;
  transformation->get_ScaleRatio(&scale);
  const bool globe = KnownGlobe() != nullptr;
  // A scale of zero or less is of no use to the filters, so with a globe the bridge is asked for
  // one.
  if (scale <= 0 && globe)
    if (CComPtr<IFEOrvel> bridge = Bridge()) bridge->GetGlobeScaleRatio(&scale);
  IEnvelopePtr visible;
  transformation->get_VisibleBounds(&visible);
  double height = 0;
  visible->get_Height(&height);
  IFeaturePtr feature;
  while (cursor->NextFeature(&feature) == S_OK && feature) {
    if (m_bFilterManagerIsEnabled != VARIANT_TRUE) {
      RenderFeature(display, feature);
      continue;
    }
    IScaleFilterPtr filter;
    VARIANT_BOOL shown = VARIANT_FALSE;
    IsVisible(feature, scale, &filter, &shown);
    if (shown == VARIANT_TRUE && filter) {
      double size = 0;
      VARIANT_BOOL ratio = VARIANT_FALSE;
      filter->get_Size(&size);
      filter->get_SizeIsRatio(&ratio);
      // A ratio is taken of the visible height: 0.05 with a height of 2000 gives a size of 100. It
      // is set before RenderFeature, which passes this list to the renderer.
      list->put_Size(ratio == VARIANT_TRUE ? size * height : size);
      RenderFeature(display, feature);
    } else if (globe) {
      // With a globe in use, a feature that the filters hide is rendered all the same; without one
      // it is left out.
      RenderFeature(display, feature);
    }
  }
}

STDMETHODIMP ForceElementFeatureLayer::Draw(vexoDrawPhase phase, IDisplay* display, ITrackCancel* cancel) {
  return platform::ComInvoke([&]() -> HRESULT {
    // The host layer draws in every phase, before any of this layer's own work.
    if (m_ipAggFeatureLayer)
      if (ILayerPtr host{m_ipAggFeatureLayer.p}) host->Draw(phase, display, cancel);
    if (phase != vexoDPGeography) return S_OK;
    if (!display) return E_POINTER;
    if (!platform::IsSameObject(display, m_ipDisplay)) m_ipDisplay = display;

    ICallBack2Ptr callBack(m_ipCallBack.p);
    CComVariant self(ControllingUnknown());
    if (callBack) {
      VARIANT_BOOL cancelled = VARIANT_FALSE;
      callBack->OnBeforeDraw(display, self, &cancelled);
      // A cancelled draw ends here, without OnAfterDraw. A hidden or unbound layer, in contrast,
      // skips only the drawing and still reports it.
      if (cancelled == VARIANT_TRUE) return S_OK;
    }
    if (m_bValid != VARIANT_FALSE && m_bIsVisible == VARIANT_TRUE) {
      HRESULT hr = DrawGeography(display, cancel);
      if (hr == S_FALSE) return S_OK;  // out of scale range or without a feature class
      if (FAILED(hr)) return hr;
    }
    if (callBack) callBack->OnAfterDraw(display, self);
    return S_OK;
  });
}

// Gives S_FALSE when there was nothing to draw for, which makes Draw leave out OnAfterDraw.
HRESULT ForceElementFeatureLayer::DrawGeography(IDisplay* display, ITrackCancel* cancel) {
  IDisplayFilterPtr previousFilter;
  bool filtered = false;
  if (m_iTransparency != 255) {
    display->get_Filter(&previousFilter);
    ITransparencyDisplayFilterPtr transparency(CLSID_TransparencyDisplayFilter);
    transparency->put_Transparency(m_iTransparency);
    display->putref_Filter(transparency);
    filtered = true;
  }
  IDisplayTransformationPtr transformation;
  display->get_DisplayTransformation(&transformation);
  double referenceScale = 0;
  transformation->get_ReferenceScale(&referenceScale);
  IFeatureGraphicSetPtr findSet(m_ipDisplayList.p);
  auto restore = [&] {
    if (filtered) display->putref_Filter(previousFilter);
    transformation->put_ReferenceScale(referenceScale);
  };
  // The inner ComInvoke turns thrown errors into a result, so that restore() below runs after a
  // failure too.
  HRESULT result = platform::ComInvoke([&]() -> HRESULT {
    double scale = 0;
    transformation->get_ScaleRatio(&scale);
    IEnvelopePtr visible;
    transformation->get_VisibleBounds(&visible);
    double height = 0;
    visible->get_Height(&height);
    transformation->put_ReferenceScale(0);

    // A limit of 0 means no limit. With a minimum of 500000 and a maximum of 10000, scales 600000
    // and 5000 are both out of range.
    if ((m_dMinimumScale != 0 && scale > m_dMinimumScale) || (m_dMaximumScale != 0 && scale < m_dMaximumScale))
      return S_FALSE;
    if (!m_ipDisplayList) return S_OK;

    LONG now = NowInSeconds();
    // With an interval of 30 and a last update at second 1000, the list is emptied from second
    // 1030 on. An enabled filter manager empties it on each draw, since what is shown and how
    // large depends on the current scale.
    if (m_bFilterManagerIsEnabled == VARIANT_TRUE ||
        (m_bIsLiveUpdateEnabled == VARIANT_TRUE && m_lLastUpdate + m_lLiveUpdateInterval <= now))
      EmptyDisplayList();

    IForceElementDisplayListPtr list(m_ipDisplayList.p);
    if (!m_bHasSize) {
      // No size was given: the symbols take the default point size on the first display drawn on.
      double size = 0;
      transformation->FromPoints(kFeatureLayerDefaultPoints, &size);
      list->put_Size(size);
      m_dSize = size;
      m_bHasSize = true;
    }
    // Worked out anew for each draw because the height changes with the zoom; m_dSize keeps the
    // fraction.
    if (m_bSizeIsRatio == VARIANT_TRUE) list->put_Size(height * m_dSize);

    double rotation = 0;
    transformation->get_Rotation(&rotation);
    double listRotation = 0;
    m_ipDisplayList->get_Rotation(&listRotation);
    // The list turns against the display: a display rotation of 30 gives the list -30.
    if (listRotation != -rotation) m_ipDisplayList->put_Rotation(-rotation);
    // A rotated view reaches beyond its upright bounds, so they are doubled to keep symbols near
    // the corners.
    if (rotation != 0) visible->Expand(2, 2, VARIANT_TRUE);

    LONG count = 0;
    m_ipDisplayList->get_Count(&count);
    if (count == 0) {
      if (!findSet) return E_POINTER;
      // Finding stays off while the list is being filled. Each way out has to turn it on again:
      // the early return below, the normal end, and the check after the lambda for failures.
      findSet->put_FindEnabled(VARIANT_FALSE);
      IFeatureClassPtr featureClass;
      if (m_ipFeatureLayer) m_ipFeatureLayer->get_FeatureClass(&featureClass);
      if (!featureClass) {
        findSet->put_FindEnabled(VARIANT_TRUE);
        return S_FALSE;
      }
      RenderFeatures(display);
      if (m_bIsSpeedy == VARIANT_FALSE) {
        BuildSelectionCollection();
        ApplyStyleToGraphics();
      }
      m_lLastUpdate = NowInSeconds();
      findSet->put_FindEnabled(VARIANT_TRUE);
      if (KnownGlobe()) {
        if (CComPtr<IFEOrvel> bridge = Bridge()) {
          // The old globe layer goes first, so that the rebuilt one replaces it. Only the two
          // modes tested next put it back.
          bridge->ClearLayer(m_sUID);
          if (m_e3DDisplay == quol3DDisplayBoth || m_e3DDisplay == quol3DDisplayExtrude)
            bridge->AddForceElementLayer(ControllingUnknown());
        }
      }
    }
    IEnvelopePtr drawBounds = m_bIsSpeedy == VARIANT_TRUE ? IEnvelopePtr() : visible;
    // Relies on the order of the enum: only modes below quol3DDisplayExtrude are drawn on the flat
    // display.
    if (m_e3DDisplay < quol3DDisplayExtrude) {
      m_ipDisplayList->Draw(display, cancel, drawBounds);
      DrawSelection(display);
    }
    return S_OK;
  });
  if (FAILED(result) && findSet) findSet->put_FindEnabled(VARIANT_TRUE);
  restore();
  return result;
}
