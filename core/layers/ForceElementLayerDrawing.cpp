// ForceElementLayer's draw cycle: the cache of graphics is rebuilt from the features when empty, kept in step
// with the scale filters, the definition expression, the symbol size and the display's rotation, handed to
// the 3D bridge while a globe is known, then drawn with the selection highlighted.
#include <ctime>
#include <string>

#include "core/layers/ForceElementLayer.h"
#include "core/services/InternalHelper.h"
#include "platform/atl/ComCall.h"
#include "typelib/BridgeInterfaces.h"
#include "typelib/Logger.h"

namespace {

LONG CurrentSeconds() { return static_cast<LONG>(std::time(nullptr)); }

bool StacksOrLeaders(IDisplayList* list) {
  VARIANT_BOOL leadering = VARIANT_FALSE;
  VARIANT_BOOL stacking = VARIANT_FALSE;
  ILeaderingPropertiesPtr(list)->get_IsLeaderingEnabled(&leadering);
  IStackingPropertiesPtr(list)->get_IsStackingEnabled(&stacking);
  return leadering == VARIANT_TRUE || stacking == VARIANT_TRUE;
}

// Shows or hides a cached graphic with its grouping flags.
void ShowGraphic(IFeatureGraphic* graphic, VARIANT_BOOL shown) {
  ICachedGraphic2Ptr(graphic)->put_IsVisible(shown);
  ILeaderablePtr(graphic)->put_IsLeaderable(shown);
  IStackablePtr(graphic)->put_IsStackable(shown);
}

}  // namespace

bool ForceElementLayer::FrameHit(IPolygon* frame, IGeometry* selectionGeometry, IEnvelope* scratch) {
  // The frame's enclosing rectangle against the selection geometry's: any geometry has an envelope.
  IEnvelopePtr selectionBox(CLSID_Envelope);
  selectionGeometry->QueryEnvelope(selectionBox);
  IGeometryPtr(frame)->QueryEnvelope(scratch);
  scratch->Intersect(selectionBox);
  VARIANT_BOOL empty = VARIANT_TRUE;
  IGeometryPtr(scratch)->get_IsEmpty(&empty);
  return empty != VARIANT_TRUE;
}

bool ForceElementLayer::HighlightsGraphic(ICachedGraphic* graphic) const {
  ICachedGraphic2Ptr visible(graphic);
  VARIANT_BOOL shown = VARIANT_FALSE;
  if (visible) visible->get_IsVisible(&shown);
  return shown == VARIANT_TRUE;
}

void ForceElementLayer::RenderFeature(IDisplay* display, IFeature* feature) {
  if (RenderWithOwnRenderers(display, feature)) return;
  CComPtr<ICacheRenderer> fallback;
  if (m_eSymbologyStandard == quolSymbologyStandardAPP6A)
    InternalHelper::GetAPP6AForceElementRenderer(&fallback);
  else
    InternalHelper::GetForceElementRenderer(&fallback);
  if (!fallback) return;
  fallback->putref_FieldNameSet(m_ipFieldNameSet);
  IForceElementRendererPtr styled(fallback.p);
  if (!styled) platform::ThrowComError(E_POINTER);
  styled->putref_Style(m_ipGraphicStyle);
  VARIANT_BOOL accepts = VARIANT_FALSE;
  fallback->CanRenderFeature(feature, &accepts);
  if (accepts == VARIANT_TRUE) fallback->RenderFeature(display, feature, m_ipDisplayList);
}

void ForceElementLayer::RenderCursor(IDisplay* display, IFeatureCursor* cursor) {
  if (!cursor) return;
  IForceElementDisplayListPtr list(m_ipDisplayList.p);
  UpdateAttributeLabels();
  IDisplayTransformationPtr transformation;
  display->get_DisplayTransformation(&transformation);
  double scale = 0;
  transformation->get_ScaleRatio(&scale);
  if (scale <= 0 && KnownGlobe()) {
    CComPtr<IFEOrvel> bridge = Bridge();
    if (!bridge) platform::ThrowComError(E_POINTER);
    bridge->GetGlobeScaleRatio(&scale);
  }
  IEnvelopePtr visible;
  transformation->get_VisibleBounds(&visible);
  double height = 0;
  visible->get_Height(&height);
  IFeaturePtr feature;
  while (cursor->NextFeature(&feature) == S_OK && feature) {
    if (m_bFilterManagerIsEnabled == VARIANT_TRUE) {
      IScaleFilterPtr filter;
      VARIANT_BOOL shown = VARIANT_FALSE;
      IsVisible(feature, scale, &filter, &shown);
      if (shown == VARIANT_TRUE && filter) {
        double size = 0;
        VARIANT_BOOL ratio = VARIANT_FALSE;
        filter->get_Size(&size);
        filter->get_SizeIsRatio(&ratio);
        list->put_Size(ratio == VARIANT_TRUE ? size * height : size);
      }
    }
    RenderFeature(display, feature);
  }
}

void ForceElementLayer::ApplyFilters(double scale, double displayHeight) {
  if (m_bFilterManagerIsEnabled != VARIANT_TRUE) return;
  ISetPtr graphics;
  IForceElementDisplayListPtr(m_ipDisplayList.p)->get_AllForceElements(&graphics);
  graphics->Reset();
  IUnknownPtr member;
  while (graphics->Next(&member) == S_OK) {
    IFeaturePtr feature;
    IFeatureGraphicPtr(member)->get_Feature(&feature);
    IScaleFilterPtr filter;
    VARIANT_BOOL shown = VARIANT_FALSE;
    IsVisible(feature, scale, &filter, &shown);
    if (filter) {
      double size = 0;
      VARIANT_BOOL ratio = VARIANT_FALSE;
      filter->get_Size(&size);
      filter->get_SizeIsRatio(&ratio);
      ICachedGraphicPtr(member)->put_Size(ratio == VARIANT_TRUE ? size * displayHeight : size);
    }
    ICachedGraphic2Ptr(member)->put_IsVisible(shown);
  }
}

void ForceElementLayer::ApplyDefinitionExpression(const CComBSTR& expression) {
  IFeatureClassPtr featureClass;
  m_ipFeatureLayer->get_FeatureClass(&featureClass);
  if (!featureClass) return;
  const bool grouping = StacksOrLeaders(m_ipDisplayList);
  IFeatureGraphicSetPtr set(m_ipDisplayList.p);
  if (!set) platform::ThrowComError(E_POINTER);
  IQueryFilterPtr filter(CLSID_QueryFilter);
  filter->put_WhereClause(CComBSTR((L"NOT (" + std::wstring(expression.View()) + L")").c_str()));
  IFeatureCursorPtr cursor;
  IFeaturePtr feature;
  if (SUCCEEDED(featureClass->Search(filter, VARIANT_FALSE, &cursor)) && cursor) {
    while (cursor->NextFeature(&feature) == S_OK && feature) {
      IFeatureGraphicPtr graphic;
      set->Find(CComVariant(IUnknownPtr(feature).GetInterfacePtr()), &graphic);
      if (!graphic) continue;
      VARIANT_BOOL leadered = VARIANT_FALSE;
      VARIANT_BOOL stacked = VARIANT_FALSE;
      ILeaderablePtr(graphic)->get_IsLeadered(&leadered);
      IStackablePtr(graphic)->get_IsStacked(&stacked);
      if (grouping && (leadered == VARIANT_TRUE || stacked == VARIANT_TRUE))
        m_ipDisplayList->Remove(ICachedGraphicPtr(graphic));
      else
        ShowGraphic(graphic, VARIANT_FALSE);
    }
  }
  filter->put_WhereClause(expression);
  cursor = nullptr;
  if (FAILED(featureClass->Search(filter, VARIANT_FALSE, &cursor)) || !cursor) return;
  while (cursor->NextFeature(&feature) == S_OK && feature) {
    IFeatureGraphicPtr graphic;
    set->Find(CComVariant(IUnknownPtr(feature).GetInterfacePtr()), &graphic);
    if (!graphic) {
      RenderFeature(m_ipDisplay, feature);
      continue;
    }
    ShowGraphic(graphic, VARIANT_TRUE);
    if (grouping) {
      ICachedGraphicPtr cached(graphic);
      m_ipDisplayList->Remove(cached);
      m_ipDisplayList->Add(cached);
    }
  }
}

STDMETHODIMP ForceElementLayer::Draw(vexoDrawPhase phase, IDisplay* display, ITrackCancel* cancel) {
  return platform::ComInvoke([&]() -> HRESULT {
    if (!display) return E_POINTER;
    const bool globe = KnownGlobe() != nullptr;
    IDisplayTransformationPtr transformation;
    display->get_DisplayTransformation(&transformation);
    if (globe && m_e3DDisplay == quol3DDisplayExtrude) {
      ISpatialReferencePtr reference;
      transformation->get_SpatialReference(&reference);
      if (reference) {
        Logger::Debug(L"Non-null spatial reference portendeth wicked 3D rendering! Thus, we leave the field...");
        return S_OK;
      }
    }
    if (!m_ipDisplay) Resize(transformation);
    m_ipDisplay = display;

    ICallBack2Ptr callBack(m_ipCallBack.p);
    CComVariant self(ControllingUnknown());
    if (callBack) {
      VARIANT_BOOL cancelled = VARIANT_FALSE;
      callBack->OnBeforeDraw(display, self, &cancelled);
      if (cancelled == VARIANT_TRUE) return S_OK;
    }
    if (m_bValid == VARIANT_TRUE && m_bIsVisible == VARIANT_TRUE) {
      IDisplayFilterPtr previousFilter;
      const bool filtered = m_iTransparency != 255;
      if (filtered) {
        display->get_Filter(&previousFilter);
        ITransparencyDisplayFilterPtr transparency(CLSID_TransparencyDisplayFilter);
        transparency->put_Transparency(m_iTransparency);
        display->putref_Filter(transparency);
      }
      double referenceScale = 0;
      transformation->get_ReferenceScale(&referenceScale);
      HRESULT hr = platform::ComInvoke([&]() -> HRESULT {
        double scale = 0;
        transformation->get_ScaleRatio(&scale);
        // The globe's scale stands in only for a display that has none of its own.
        if (scale <= 0 && globe)
          if (CComPtr<IFEOrvel> bridge = Bridge()) bridge->GetGlobeScaleRatio(&scale);
        IEnvelopePtr visible;
        transformation->get_VisibleBounds(&visible);
        transformation->put_ReferenceScale(0);
        if ((m_dMinimumScale != 0 && scale > m_dMinimumScale) || (m_dMaximumScale != 0 && scale < m_dMaximumScale))
          return S_FALSE;
        if (m_ipDisplayList && phase == vexoDPGeography) DrawGeography(display, cancel, scale, visible);
        return S_OK;
      });
      if (filtered) display->putref_Filter(previousFilter);
      transformation->put_ReferenceScale(referenceScale);
      if (hr == S_FALSE) return S_OK;
      if (FAILED(hr)) return hr;
    }
    if (callBack) callBack->OnAfterDraw(display, self);
    return S_OK;
  });
}

STDMETHODIMP ForceElementLayer::get_PhaseKeepsState(vexoDrawPhase phase, VARIANT_BOOL* keeps) {
  if (!keeps) return E_POINTER;
  *keeps = phase != vexoDPGeography && !m_ipCallBack && m_ipDisplay ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

void ForceElementLayer::DrawGeography(IDisplay* display, ITrackCancel* cancel, double scale, IEnvelope* visible) {
  const bool globe = KnownGlobe() != nullptr;
  double height = 0;
  visible->get_Height(&height);
  const LONG now = CurrentSeconds();
  IForceElementDisplayListPtr list(m_ipDisplayList.p);
  IFeatureGraphicSetPtr set(m_ipDisplayList.p);
  if (!set) platform::ThrowComError(E_POINTER);

  if (m_bFilterManagerIsEnabled == VARIANT_TRUE) {
    if (StacksOrLeaders(m_ipDisplayList))
      EmptyDisplayList();
    else
      ApplyFilters(scale, height);
  }
  if (m_bIsLiveUpdateEnabled == VARIANT_TRUE && now >= m_lLastUpdate + m_lLiveUpdateInterval) EmptyDisplayList();
  if (m_bSizeIsRatio == VARIANT_TRUE) list->put_Size(height * m_dSize);

  IDisplayTransformationPtr transformation;
  display->get_DisplayTransformation(&transformation);
  double rotation = 0;
  transformation->get_Rotation(&rotation);
  double listRotation = 0;
  m_ipDisplayList->get_Rotation(&listRotation);
  if (listRotation != -rotation) m_ipDisplayList->put_Rotation(-rotation);
  if (rotation != 0) visible->Expand(2, 2, VARIANT_TRUE);

  CComBSTR expression = DefinitionExpression();
  LONG count = 0;
  m_ipDisplayList->get_Count(&count);
  if (count == 0) {
    set->put_FindEnabled(VARIANT_FALSE);
    IFeatureClassPtr featureClass;
    if (m_ipFeatureLayer) m_ipFeatureLayer->get_FeatureClass(&featureClass);
    if (!featureClass) {
      set->put_FindEnabled(VARIANT_TRUE);
      return;
    }
    try {
      RenderFeatures(display);
      CComPtr<IFEOrvel> bridge = globe ? Bridge() : CComPtr<IFEOrvel>();
      VARIANT_BOOL present = VARIANT_TRUE;
      if (bridge) bridge->GetLayerPresent(m_sUID, &present);
      if (!(globe && present == VARIANT_FALSE && m_e3DDisplay != quol3DDisplayDrape)) ApplyFilters(scale, height);
      if (m_bIsSpeedy == VARIANT_FALSE) {
        BuildSelectionCollection();
        ApplyStyleToGraphics();
      }
    } catch (...) {
      set->put_FindEnabled(VARIANT_TRUE);
      throw;
    }
    m_lLastUpdate = CurrentSeconds();
    set->put_FindEnabled(VARIANT_TRUE);
    m_bFullRefreshRequired = false;
  }
  if (expression.Length() > 0) ApplyDefinitionExpression(expression);

  if (globe) {
    if (CComPtr<IFEOrvel> bridge = Bridge()) {
      VARIANT_BOOL present = VARIANT_TRUE;
      bridge->GetLayerPresent(m_sUID, &present);
      if (present == VARIANT_FALSE && (m_e3DDisplay == quol3DDisplayBoth || m_e3DDisplay == quol3DDisplayExtrude))
        bridge->AddForceElementLayer(ControllingUnknown());
    }
  }
  IEnvelopePtr drawBounds = m_bIsSpeedy == VARIANT_TRUE ? IEnvelopePtr() : IEnvelopePtr(visible);
  if (m_e3DDisplay == quol3DDisplayBoth || m_e3DDisplay == quol3DDisplayDrape) {
    m_ipDisplayList->Draw(display, cancel, drawBounds);
    DrawSelection(display);
  }
  if (globe && m_e3DDisplay == quol3DDisplayDrape) ClearLayerInGlobe();
}
