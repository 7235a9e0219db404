// TacticalGraphicLayer's set-up and renderer choice: the draw callback named by the system database, binding
// to a host feature layer and its standard, binding to the globe, the choice of renderer per feature and the
// refresh that reconciles the display list with the feature class.
#include <string>
#include <vector>

#include "core/services/InternalHelper.h"
#include "core/services/OrvelManager.h"
#include "core/style/HostObject.h"
#include "core/tacticallayer/LayerQueries.h"
#include "core/tacticallayer/TacticalGraphicLayer.h"
#include "host/carto/GlobeInterfaces.h"
#include "host/geodatabase/GeodatabaseClassIds.h"
#include "platform/ComRuntime.h"
#include "platform/atl/ComCall.h"
#include "platform/atl/ComVariant.h"
#include "typelib/Logger.h"

CComPtr<IFeatureClass> TacticalGraphicLayer::BoundFeatureClass() const {
  CComPtr<IFeatureClass> featureClass;
  if (m_ipFeatureLayer) m_ipFeatureLayer->get_FeatureClass(&featureClass);
  return featureClass;
}

void TacticalGraphicLayer::AttachCallBack() {
  // The table is read once per process; the layer that reads it attaches its callback in the same call.
  platform::ThrowIfFailed(InternalHelper::LoadCallbacks());
  if (InternalHelper::s_bCallbacksLoaded != VARIANT_TRUE || InternalHelper::s_sTGCallbackProgID.Length() == 0) return;
  CComPtr<ICallBack> callBack;
  try {
    CComPtr<IUnknown> created = InternalHelper::CreateNamedClass(InternalHelper::s_sTGCallbackProgID);
    if (created) created->QueryInterface(IID_ICallBack, reinterpret_cast<void**>(&callBack));
  } catch (...) {
    callBack.Release();
  }
  putref_CallBack(callBack);
}

STDMETHODIMP TacticalGraphicLayer::putref_FeatureLayer(IGeoFeatureLayer* featureLayer) {
  if (platform::IsSameObject(featureLayer, m_ipFeatureLayer)) return S_OK;
  return platform::ComInvoke([&] {
    UnsubscribeFromLayerEvents();
    m_pRawAggFeatureLayer.Release();
    m_ipFLSelectionEvents.Release();
    if (featureLayer) {
      m_ipAggFeatureLayer.Release();
      featureLayer->QueryInterface(IID_IFeatureLayer, reinterpret_cast<void**>(&m_ipAggFeatureLayer));
      SubscribeToLayerEvents();
      m_bValid = VARIANT_TRUE;
    } else {
      m_ipAggFeatureLayer.Release();
      m_bValid = VARIANT_FALSE;
    }
    m_ipFeatureLayer = featureLayer;
    m_bFullRefreshRequired = true;
    if (RendererCount() == 0) {
      HRESULT hr = LoadDefaultRenderers();
      if (FAILED(hr)) return hr;
    }
    return SetupSymbologyStandard();
  });
}

HRESULT TacticalGraphicLayer::SetupSymbologyStandard() {
  CComPtr<IFeatureClass> featureClass = BoundFeatureClass();
  IGeoDatasetPtr dataset(featureClass.p);
  if (!dataset) return S_OK;
  SHORT standard = -1;
  HRESULT hr = InternalHelper::GetStandard(dataset, &standard);
  if (FAILED(hr)) return hr;
  if (standard == -1) {
    standard = InternalHelper::s_sStandard;
    // Data opened read-only keep no record: no failure of the layer's, and none for a later call to report.
    if (FAILED(InternalHelper::SetStandard(dataset, standard))) SetErrorInfo(0, nullptr);
  }
  m_eSymbologyStandard = static_cast<quolSymbologyStandardEnum>(standard);
  return S_OK;
}

STDMETHODIMP TacticalGraphicLayer::putref_GlobeDisplay(IUnknown* globeDisplay) {
  IGlobeDisplayPtr globe(globeDisplay);
  if (!globe) return S_OK;
  return platform::ComInvoke([&] {
    OrvelManager::PutGlobeDisplayWithAutoSink(globe);
    return S_OK;
  });
}

void TacticalGraphicLayer::HandOverOwnSettings(ICacheRenderer* renderer) {
  // Renderers from the process-wide list are shared by every layer: this layer's field-name set (which the
  // acceptance reads) and style are handed over again whenever another layer has given the renderer its own.
  CComPtr<IPropertySet> heldSet;
  renderer->get_FieldNameSet(&heldSet);
  if (!platform::IsSameObject(heldSet, m_ipFieldNameSet)) renderer->putref_FieldNameSet(m_ipFieldNameSet);
  ITacticalGraphicRendererPtr tactical(renderer);
  if (!tactical) return;
  CComPtr<ITacticalGraphicStyle> heldStyle;
  tactical->get_Style(&heldStyle);
  if (!platform::IsSameObject(heldStyle, m_ipGraphicStyle)) tactical->putref_Style(m_ipGraphicStyle);
}

void TacticalGraphicLayer::PrepareRenderer(ICacheRenderer* renderer) {
  ITacticalGraphicRendererPtr tactical(renderer);
  if (!tactical) platform::ThrowComError(E_POINTER);
  tactical->put_TextSize(m_dTextSize);
  tactical->put_UsesAffiliationColor(m_bUseAffiliationColor);
  ITacticalGraphicRenderer2Ptr sized(renderer);
  if (!sized) platform::ThrowComError(E_POINTER);
  sized->put_Size(m_dSize == 0.0 ? m_dTextSize : m_dSize);
}

void TacticalGraphicLayer::RenderFeature(IDisplay* display, IFeature* feature) {
  try {
    // The renderers project copies of the shape themselves; the feature's own shape is never touched.
    IGeometryPtr shape;
    platform::ThrowIfFailed(feature->get_ShapeCopy(&shape));
    if (!shape) platform::ThrowComError(E_POINTER);
    IDisplayTransformationPtr transformation;
    if (display) display->get_DisplayTransformation(&transformation);
    ISpatialReferencePtr reference;
    if (transformation) transformation->get_SpatialReference(&reference);
    ISpatialReferencePtr own;
    shape->get_SpatialReference(&own);
    if (reference && own) shape->Project(reference);
    VARIANT_BOOL empty = VARIANT_TRUE;
    shape->get_IsEmpty(&empty);
    if (empty) {
      Logger::Warning(L"Feature geometry found to be empty.  Using default renderer.");
      return;
    }
    const LONG count = RendererCount();
    for (LONG i = 0; i < count; ++i) {
      CComPtr<ICacheRenderer> renderer = RendererAt(i);
      if (!renderer) continue;
      HandOverOwnSettings(renderer);
      VARIANT_BOOL accepts = VARIANT_FALSE;
      renderer->CanRenderFeature(feature, &accepts);
      if (accepts != VARIANT_TRUE) continue;
      PrepareRenderer(renderer);
      renderer->RenderFeature(display, feature, m_ipDisplayList);
      return;
    }
    if (!m_ipDefaultRenderer) return;
    VARIANT_BOOL accepts = VARIANT_FALSE;
    m_ipDefaultRenderer->CanRenderFeature(feature, &accepts);
    if (accepts == VARIANT_TRUE) m_ipDefaultRenderer->RenderFeature(display, feature, m_ipDisplayList);
  } catch (...) {
    Logger::Warning(L"Exception in TacticalGraphicLayer::RenderFeature");
  }
}

void TacticalGraphicLayer::RenderCursor(IDisplay* display, IFeatureCursor* cursor) {
  IFeaturePtr feature;
  while (cursor->NextFeature(&feature) == S_OK && feature) {
    RenderFeature(display, feature);
    feature = nullptr;
  }
}

void TacticalGraphicLayer::RenderFeatureClass(IDisplay* display, IFeatureClass* featureClass) {
  IFeatureCursorPtr cursor;
  if (SUCCEEDED(featureClass->Search(nullptr, VARIANT_FALSE, &cursor)) && cursor) RenderCursor(display, cursor);
}

STDMETHODIMP TacticalGraphicLayer::Refresh() {
  return platform::ComInvoke([&] {
    if (!m_bFullRefreshRequired) {
      RefreshFromDatabase();
      return S_OK;
    }
    if (m_ipDisplayList) m_ipDisplayList->RemoveAll();
    if (!m_bSpareTheGlobe) ClearLayerInGlobe();
    ClearSelection();
    return S_OK;
  });
}

using tacticallayer::GraphicOfFeature;
using tacticallayer::WhereFilter;

void TacticalGraphicLayer::RefreshFromDatabase() {
  if (!m_ipAggFeatureLayer || !m_ipDisplay) return;
  CComPtr<IFeatureClass> featureClass = BoundFeatureClass();
  if (!featureClass) return;
  IFeatureLayerDefinitionPtr definition(m_ipAggFeatureLayer.p);
  CComBSTR expression;
  if (definition) definition->get_DefinitionExpression(&expression);
  const std::wstring where = expression ? std::wstring(expression) : std::wstring();
  CComPtr<IQueryFilter> filter = where.empty() ? nullptr : WhereFilter(where);
  IFeatureGraphicSetPtr set(m_ipDisplayList.p);
  if (!set) platform::ThrowComError(E_POINTER);

  IFeatureCursorPtr cursor;
  platform::ThrowIfFailed(featureClass->Search(filter, VARIANT_FALSE, &cursor));
  IFeaturePtr feature;
  while (cursor && cursor->NextFeature(&feature) == S_OK && feature) {
    CComPtr<IFeatureGraphic> graphic = GraphicOfFeature(set, feature);
    if (!graphic) {
      RenderFeature(m_ipDisplay, feature);
    } else {
      CComPtr<IFeature> held;
      graphic->get_Feature(&held);
      IRowComparePtr compare(held.p);
      VARIANT_BOOL equal = VARIANT_FALSE;
      if (compare) compare->IsEqual(IRowPtr(feature.GetInterfacePtr()), &equal);
      if (!equal) {
        graphic->putref_Feature(feature);
        ICachedGraphicPtr(graphic.p)->Refresh(m_ipDisplay);
      }
    }
    feature = nullptr;
  }

  std::vector<CComPtr<IUnknown>> gone;
  tacticallayer::ForEachGraphic(m_ipDisplayList, [&](IUnknown* member) {
    IFeatureGraphicPtr graphic(member);
    LONG oid = 0;
    if (graphic) graphic->get_OID(&oid);
    IFeaturePtr stored;
    if (FAILED(featureClass->GetFeature(oid, &stored)) || !stored) gone.emplace_back(member);
  });
  for (const CComPtr<IUnknown>& member : gone) m_ipDisplayList->Remove(ICachedGraphicPtr(member.p));

  if (!where.empty()) {
    CComPtr<IQueryFilter> outside = WhereFilter(L"NOT (" + where + L")");
    IFeatureCursorPtr others;
    platform::ThrowIfFailed(featureClass->Search(outside, VARIANT_FALSE, &others));
    while (others && others->NextFeature(&feature) == S_OK && feature) {
      if (CComPtr<IFeatureGraphic> graphic = GraphicOfFeature(set, feature))
        m_ipDisplayList->Remove(ICachedGraphicPtr(graphic.p));
      feature = nullptr;
    }
  }
}
