// TacticalGraphicLayer and its bound host layer: selection by the drawn shape of the graphics on top of the
// host's own, the selected graphics kept equal to the host selection, the scale filters, the ILayer
// operations passed on to the host layer, and the answers to the host layer's and feature class's events.
#include <string>

#include "core/style/HostObject.h"
#include "core/tacticallayer/LayerQueries.h"
#include "core/tacticallayer/TacticalGraphicLayer.h"
#include "core/tacticallayer/TacticalGraphicLayerEventSink.h"
#include "host/geometry/GeometryClassIds.h"
#include "platform/ConnectionPoints.h"
#include "platform/atl/ComCall.h"
#include "platform/atl/ComVariant.h"
#include "typelib/Logger.h"

namespace {

constexpr double kTacticalLayerClickTolerance = 0.005;  // of the visible height
constexpr SHORT kTacticalLayerAllCaches = -2;

// The answer is read through the reference once the call that fills it has run.
bool Answers(HRESULT hr, const VARIANT_BOOL& answer) { return SUCCEEDED(hr) && answer == VARIANT_TRUE; }

}  // namespace

void TacticalGraphicLayer::InvalidateScreen() {
  IScreenDisplayPtr screen(m_ipDisplay.p);
  if (screen) screen->Invalidate(nullptr, VARIANT_TRUE, kTacticalLayerAllCaches);
}

// Selection.

bool TacticalGraphicLayer::RemoveFromSelection(IUnknown* graphic) {
  LONG count = 0;
  if (m_ipSelectedGraphics) m_ipSelectedGraphics->get_Count(&count);
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IUnknown> selected;
    m_ipSelectedGraphics->get_Element(i, &selected);
    if (platform::IsSameObject(selected, graphic)) {
      m_ipSelectedGraphics->Remove(i);
      return true;
    }
  }
  return false;
}

STDMETHODIMP TacticalGraphicLayer::SelectGraphics(ISpatialFilter* filter, IGeometry* selectionGeometry,
                                                  vexoSelectionResultEnum method, VARIANT_BOOL justOne) {
  return platform::ComInvoke([&] {
    double tolerance = 1.0;
    IEnvelopePtr visible;
    if (m_ipDisplay) {
      IDisplayTransformationPtr transformation;
      m_ipDisplay->get_DisplayTransformation(&transformation);
      if (transformation) transformation->get_VisibleBounds(&visible);
      double height = 0;
      if (visible) visible->get_Height(&height);
      tolerance = kTacticalLayerClickTolerance * height;
    }
    IFeatureSelectionPtr selection(m_ipFeatureLayer.p);
    if (!selection) return E_POINTER;
    m_bSuppressSelection = VARIANT_TRUE;
    HRESULT hr = selection->SelectFeatures(filter, method, justOne);
    m_bSuppressSelection = VARIANT_FALSE;
    platform::ThrowIfFailed(hr);
    if (!m_ipDisplayList) return E_POINTER;

    // The caller's geometry is never changed: the tests take a copy with the graphics' spatial reference.
    IGeometryPtr probe;
    if (selectionGeometry) {
      IClonePtr copy;
      platform::ThrowIfFailed(IClonePtr(selectionGeometry)->Clone(&copy));
      probe = copy.GetInterfacePtr();
    }
    LONG shapeType = 0;
    if (CComPtr<IFeatureClass> featureClass = BoundFeatureClass()) featureClass->get_ShapeType(&shapeType);
    IPointPtr point(probe.GetInterfacePtr());

    std::vector<CComPtr<IUnknown>> graphics;
    tacticallayer::ForEachGraphic(m_ipDisplayList, [&](IUnknown* member) { graphics.emplace_back(member); });
    for (const CComPtr<IUnknown>& member : graphics) {
      ICachedGraphicPtr graphic(member.p);
      if (!graphic || !probe) continue;
      CComPtr<IEnvelope> envelope = NewHostObject<IEnvelope>(CLSID_Envelope);
      graphic->QueryEnvelope(m_ipDisplay, envelope);
      ISpatialReferencePtr reference;
      envelope->get_SpatialReference(&reference);
      probe->putref_SpatialReference(reference);
      bool hit = false;
      if (point) {
        double x = 0, y = 0;
        point->get_X(&x);
        point->get_Y(&y);
        VARIANT_BOOL answer = VARIANT_FALSE;
        hit = Answers(graphic->HitTest(x, y, tolerance, &answer), answer);
      } else {
        bool candidate = true;
        if (visible) {
          IClonePtr copy;
          IClonePtr(envelope.p)->Clone(&copy);
          IEnvelopePtr overlap(copy.GetInterfacePtr());
          overlap->Intersect(visible);
          VARIANT_BOOL empty = VARIANT_TRUE;
          overlap->get_IsEmpty(&empty);
          candidate = !empty;
        }
        if (candidate) {
          IGeometryBagPtr bag;
          platform::ThrowIfFailed(ITacticalGraphicPtr(member.p)->get_Geometries(&bag));
          IRelationalOperatorPtr relation(bag.GetInterfacePtr());
          if (!relation) return E_POINTER;
          VARIANT_BOOL answer = VARIANT_FALSE;
          if (shapeType == vexoGeometryPolygon)
            hit = Answers(relation->Overlaps(probe, &answer), answer) || Answers(relation->Crosses(probe, &answer), answer) ||
                  Answers(relation->Within(probe, &answer), answer) || Answers(relation->Contains(probe, &answer), answer);
          else
            hit = Answers(relation->Crosses(probe, &answer), answer) || Answers(relation->Within(probe, &answer), answer);
        }
      }
      if (!hit) continue;
      m_bSuppressSelection = VARIANT_TRUE;
      CComPtr<IFeature> feature;
      IFeatureGraphicPtr(member.p)->get_Feature(&feature);
      bool toggledOff = false;
      if (method == vexoSelectionResultXOR && feature && m_ipSelectedGraphics) {
        LONG count = 0;
        m_ipSelectedGraphics->get_Count(&count);
        for (LONG i = 0; i < count && !toggledOff; ++i) {
          CComPtr<IUnknown> selected;
          m_ipSelectedGraphics->get_Element(i, &selected);
          CComPtr<IFeature> selectedFeature;
          if (IFeatureGraphicPtr selectedGraphic{selected.p}) selectedGraphic->get_Feature(&selectedFeature);
          if (selectedFeature && platform::IsSameObject(selectedFeature, feature)) toggledOff = true;
        }
        if (toggledOff) {
          LONG oid = 0;
          feature->get_OID(&oid);
          ISelectionSetPtr set;
          selection->get_SelectionSet(&set);
          if (set) set->RemoveList(1, &oid);
        }
      }
      if (!toggledOff && feature) selection->Add(feature);
      m_bSuppressSelection = VARIANT_FALSE;
    }
    selection->SelectionChanged();
    return S_OK;
  });
}

void TacticalGraphicLayer::BuildSelectionCollection() {
  IFeatureGraphicSetPtr set(m_ipDisplayList.p);
  IFeatureSelectionPtr selection(m_ipFeatureLayer.p);
  if (!set || !selection) platform::ThrowComError(E_POINTER);
  ISelectionSetPtr selected;
  platform::ThrowIfFailed(selection->get_SelectionSet(&selected));
  IEnumIDsPtr ids;
  if (selected) selected->get_IDs(&ids);
  ClearSelection();
  VARIANT_BOOL findEnabled = VARIANT_FALSE;
  set->get_FindEnabled(&findEnabled);
  set->put_FindEnabled(VARIANT_TRUE);
  LONG oid = -1;
  while (ids && ids->Next(&oid) == S_OK && oid != -1) {
    if (CComPtr<IFeatureGraphic> graphic = tacticallayer::GraphicOfOID(set, oid))
      Add(ICachedGraphicPtr(graphic.p));
  }
  set->put_FindEnabled(findEnabled);
}

STDMETHODIMP TacticalGraphicLayer::FeatureLayerSelectionChanged() {
  if (m_bSuppressSelection) return S_OK;
  return platform::ComInvoke([&] {
    BuildSelectionCollection();
    IScreenDisplayPtr screen(m_ipDisplay.p);
    return screen ? screen->Invalidate(nullptr, VARIANT_TRUE, kTacticalLayerAllCaches) : S_OK;
  });
}

// Feature-class events.

STDMETHODIMP TacticalGraphicLayer::OnDelete(IObject* object) {
  IFeaturePtr feature(object);
  if (!feature) return E_INVALIDARG;
  return platform::ComInvoke([&] {
    LONG oid = 0;
    feature->get_OID(&oid);
    IFeatureGraphicSetPtr set(m_ipDisplayList.p);
    if (!set) return E_POINTER;
    CComPtr<IFeatureGraphic> graphic = tacticallayer::GraphicOfOID(set, oid);
    if (!graphic) return S_OK;
    set->Remove(CComVariant(static_cast<int>(oid), VT_I4));
    RemoveFromSelection(graphic);
    VARIANT_BOOL invalidate = VARIANT_TRUE;
    if (ICallBack2Ptr callBack2{m_ipCallBack.p})
      callBack2->OnGraphicDeleted(static_cast<ICachedGraphicLayer*>(this), ICachedGraphicPtr(graphic.p), &invalidate);
    if (invalidate == VARIANT_TRUE) InvalidateScreen();
    return S_OK;
  });
}

STDMETHODIMP TacticalGraphicLayer::OnCreate(IObject* object) {
  IFeaturePtr feature(object);
  if (!feature) return E_INVALIDARG;
  if (!m_ipDisplay) return S_OK;
  return platform::ComInvoke([&] {
    CheckFeatureSymbolId(feature);
    RenderFeature(m_ipDisplay, feature);
    AttachCurrentStyle(false);
    VARIANT_BOOL invalidate = VARIANT_TRUE;
    if (ICallBack2Ptr callBack2{m_ipCallBack.p}) {
      LONG oid = 0;
      feature->get_OID(&oid);
      IFeatureGraphicSetPtr set(m_ipDisplayList.p);
      if (!set) return E_POINTER;
      CComPtr<IFeatureGraphic> graphic = tacticallayer::GraphicOfOID(set, oid);
      callBack2->OnGraphicCreated(static_cast<ICachedGraphicLayer*>(this), ICachedGraphicPtr(graphic.p), &invalidate);
    }
    if (invalidate == VARIANT_TRUE) InvalidateScreen();
    return S_OK;
  });
}

STDMETHODIMP TacticalGraphicLayer::OnChange(IObject* object) {
  IFeaturePtr feature(object);
  if (!feature) return E_INVALIDARG;
  return platform::ComInvoke([&] {
    LONG oid = 0;
    feature->get_OID(&oid);
    IFeatureGraphicSetPtr set(m_ipDisplayList.p);
    if (!set) return E_POINTER;
    CComPtr<IFeatureGraphic> graphic = tacticallayer::GraphicOfOID(set, oid);
    bool rebuild = true;
    IGeometryPtr shape;
    if (graphic) {
      IFeatureChangesPtr changes(feature.GetInterfacePtr());
      VARIANT_BOOL shapeChanged = VARIANT_FALSE;
      if (changes) changes->get_ShapeChanged(&shapeChanged);
      if (shapeChanged) {
        feature->get_ShapeCopy(&shape);
        vexoGeometryType type = vexoGeometryNull;
        if (shape) shape->get_GeometryType(&type);
        rebuild = type != vexoGeometryPoint;
      }
    }
    bool wasSelected = false;
    if (graphic && rebuild) {
      m_ipDisplayList->Remove(ICachedGraphicPtr(graphic.p));
      wasSelected = RemoveFromSelection(graphic);
    }
    if (!m_ipDisplay) return S_OK;
    CComPtr<IFeatureGraphic> told = graphic;
    if (rebuild) {
      RenderFeature(m_ipDisplay, feature);
      AttachCurrentStyle(false);
      if (wasSelected) {
        told = tacticallayer::GraphicOfOID(set, oid);
        if (told) Add(ICachedGraphicPtr(told.p));
      }
    } else {
      // A moved point keeps its graphic: the graphic follows the new shape, in the display's coordinates.
      IDisplayTransformationPtr transformation;
      m_ipDisplay->get_DisplayTransformation(&transformation);
      ISpatialReferencePtr reference, own;
      if (transformation) transformation->get_SpatialReference(&reference);
      shape->get_SpatialReference(&own);
      if (reference && own) shape->Project(reference);
      ICachedGraphicPtr(graphic.p)->putref_Geometry(shape);
    }
    VARIANT_BOOL invalidate = VARIANT_TRUE;
    if (ICallBack2Ptr callBack2{m_ipCallBack.p})
      callBack2->OnGraphicChanged(static_cast<ICachedGraphicLayer*>(this), ICachedGraphicPtr(told.p), &invalidate);
    if (invalidate == VARIANT_TRUE) InvalidateScreen();
    return S_OK;
  });
}

STDMETHODIMP TacticalGraphicLayer::DefinitionExpressionChanged(IUnknown* source) {
  Logger::Debug(L"DefinitionExpressionChanged - refreshing layer");
  ILayerPtr layer(source);
  if (!layer) return E_FAIL;
  return platform::ComInvoke([&] {
    CComBSTR sourceName, ownName;
    layer->get_Name(&sourceName);
    if (m_ipAggFeatureLayer) m_ipAggFeatureLayer->get_Name(&ownName);
    const bool bothMissing = !sourceName && !ownName;
    if (!bothMissing && (!sourceName || !ownName || std::wstring(sourceName) != std::wstring(ownName))) return S_OK;
    m_bFullRefreshRequired = true;
    Refresh();
    VARIANT_BOOL visible = VARIANT_TRUE;
    layer->get_Visible(&visible);
    layer->put_Visible(visible ? VARIANT_FALSE : VARIANT_TRUE);
    layer->put_Visible(visible);
    return S_OK;
  });
}

// Subscriptions: the sink is advised on the host layer and its class; it forwards to this layer.

void TacticalGraphicLayer::SubscribeToLayerEvents() {
  Logger::Debug(L"TacticalGraphicLayer::SubscribeToLayerEvents()");
  if (!m_ipAggFeatureLayer) {
    Logger::Warning(L"Can't subscribe to events, layer is null");
    return;
  }
  if (!m_ipEventSink) m_ipEventSink = TacticalGraphicLayerEventSink::Make(this);
  IUnknown* sink = static_cast<IFeatureLayerSelectionEvents*>(m_ipEventSink.p);
  m_pRawAggFeatureLayer.Release();
  m_ipAggFeatureLayer->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&m_pRawAggFeatureLayer));
  m_ipFLSelectionEvents = m_pRawAggFeatureLayer;
  if (FAILED(AtlAdvise(m_ipFLSelectionEvents, sink, IID_IFeatureLayerSelectionEvents, &m_dwFLSelectionCookie)))
    m_dwFLSelectionCookie = 0;
  CComPtr<IFeatureClass> featureClass;
  m_ipAggFeatureLayer->get_FeatureClass(&featureClass);
  if (featureClass) {
    m_ipObjectClassEvents.Release();
    featureClass->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&m_ipObjectClassEvents));
    if (FAILED(AtlAdvise(m_ipObjectClassEvents, sink, IID_IObjectClassEvents, &m_dwObjectClassCookie)))
      m_dwObjectClassCookie = 0;
  }
  m_ipDefinitionExpressionEvents = m_pRawAggFeatureLayer;
  if (FAILED(AtlAdvise(m_ipDefinitionExpressionEvents, sink, IID_IDefinitionExpressionEvents,
                       &m_dwDefinitionExpressionCookie)))
    m_dwDefinitionExpressionCookie = 0;
}

void TacticalGraphicLayer::UnsubscribeFromLayerEvents() {
  Logger::Debug(L"TacticalGraphicLayer::UnsubscribeFromLayerEvents()");
  auto unadvise = [](CComPtr<IUnknown>& source, DWORD& cookie, REFIID iid) {
    if (cookie && source) AtlUnadvise(source, iid, cookie);
    cookie = 0;
    source.Release();
  };
  unadvise(m_ipFLSelectionEvents, m_dwFLSelectionCookie, IID_IFeatureLayerSelectionEvents);
  unadvise(m_ipObjectClassEvents, m_dwObjectClassCookie, IID_IObjectClassEvents);
  unadvise(m_ipDefinitionExpressionEvents, m_dwDefinitionExpressionCookie, IID_IDefinitionExpressionEvents);
}

// Scale filters.

STDMETHODIMP TacticalGraphicLayer::IsVisible(IFeature* feature, double scale, IScaleFilter** filter,
                                             VARIANT_BOOL* visible) {
  if (!visible || !filter) return E_POINTER;
  *visible = VARIANT_FALSE;
  *filter = nullptr;
  if (!m_ipScaleFilters) return E_POINTER;
  return platform::ComInvoke([&] {
    m_ipScaleFilters->Reset();
    for (;;) {
      CComPtr<IUnknown> member;
      if (m_ipScaleFilters->Next(&member) != S_OK || !member) break;
      IScaleFilterPtr scaleFilter(member.p);
      if (!scaleFilter) return E_POINTER;
      VARIANT_BOOL enabled = VARIANT_FALSE;
      scaleFilter->get_IsEnabled(&enabled);
      if (enabled != VARIANT_TRUE) continue;
      scaleFilter->IsVisible(feature, scale, visible);
      if (*visible == VARIANT_TRUE)
        return member->QueryInterface(IID_IScaleFilter, reinterpret_cast<void**>(filter));
    }
    *visible = VARIANT_FALSE;
    return S_OK;
  });
}

void TacticalGraphicLayer::ApplyFilters(double scale) {
  const bool filtering = m_bFilterManagerIsEnabled == VARIANT_TRUE;
  tacticallayer::ForEachGraphic(m_ipDisplayList, [&](IUnknown* member) {
    ICachedGraphic2Ptr graphic(member);
    if (!graphic) platform::ThrowComError(E_POINTER);
    VARIANT_BOOL show = VARIANT_TRUE;
    if (filtering) {
      CComPtr<IFeature> feature;
      IFeatureGraphicPtr featureGraphic(member);
      if (!featureGraphic) platform::ThrowComError(E_POINTER);
      featureGraphic->get_Feature(&feature);
      CComPtr<IScaleFilter> shownBy;
      platform::ThrowIfFailed(IsVisible(feature, scale, &shownBy, &show));
    }
    graphic->put_IsVisible(show);
  });
}

// ILayer operations passed on to the host layer.

STDMETHODIMP TacticalGraphicLayer::putref_SpatialReference(ISpatialReference* reference) {
  if (!m_ipAggFeatureLayer) return S_OK;
  return platform::ComInvoke([&] {
    if (reference) {
      if (m_ipSpatialReference) {
        VARIANT_BOOL equal = VARIANT_FALSE;
        IClonePtr stored(m_ipSpatialReference.p);
        if (stored) stored->IsEqual(IClonePtr(reference), &equal);
        if (!equal) {
          m_ipSpatialReference = reference;
          m_bFullRefreshRequired = true;
          m_bSpareTheGlobe = true;
          Refresh();
          m_bSpareTheGlobe = false;
        }
      } else {
        m_ipSpatialReference = reference;
      }
    }
    return m_ipAggFeatureLayer->putref_SpatialReference(reference);
  });
}

STDMETHODIMP TacticalGraphicLayer::get_SupportedDrawPhases(LONG* phases) {
  return m_ipAggFeatureLayer ? m_ipAggFeatureLayer->get_SupportedDrawPhases(phases) : S_OK;
}

STDMETHODIMP TacticalGraphicLayer::put_Cached(VARIANT_BOOL cached) {
  return m_ipAggFeatureLayer ? m_ipAggFeatureLayer->put_Cached(cached) : S_OK;
}

STDMETHODIMP TacticalGraphicLayer::get_AreaOfInterest(IEnvelope** area) {
  return m_ipAggFeatureLayer ? m_ipAggFeatureLayer->get_AreaOfInterest(area) : S_OK;
}
