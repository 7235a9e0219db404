// Construction, release, binding helpers, the simple properties and the rendering steps both layer classes
// share.
#include "core/layers/ForceElementLayerBase.h"

#include "core/records/RecordAccessors.h"
#include "core/services/HeldPointers.h"
#include "core/services/InternalHelper.h"
#include "core/services/OrvelManager.h"
#include "platform/ComRuntime.h"
#include "platform/ConnectionPoints.h"
#include "platform/atl/ComCall.h"
#include "typelib/BridgeInterfaces.h"

namespace {

// With green and blue set to 0 in FinalConstruct, this gives pure red (255, 0, 0) as the starting
// selection colour.
constexpr LONG kSelectionRed = 255;
constexpr double kSelectionOutlineWidth = 2.0;

// Unadvises the connection on the source and forgets both (a source that cannot be found is forgotten).
void DropConnection(CComPtr<IUnknown>& source, DWORD& cookie, REFIID iid) {
  // A cookie of 0 stands for no connection. Source and cookie are cleared together, so a second
  // call on the same pair does nothing.
  if (source && cookie != 0) AtlUnadvise(source, iid, cookie);
  source.Release();
  cookie = 0;
}

}  // namespace

HRESULT ForceElementLayerBase::FinalConstruct() {
  return platform::ComInvoke([&]() -> HRESULT {
    m_ipRenderers.CoCreateInstance(CLSID_Array);
    m_ipGraphicStyles.CoCreateInstance(CLSID_Array);
    m_ipDisplayList.CoCreateInstance(CLSID_ForceElementDisplayList);
    m_ipSelectedGraphics.CoCreateInstance(CLSID_Array);
    m_ipSelectionColor.CoCreateInstance(CLSID_RgbColor);
    m_ipLayerExtensions.CoCreateInstance(CLSID_Array);
    m_ipGraphicStyle.CoCreateInstance(CLSID_FEGraphicStyle);
    // Only this collection is checked at once, because the next line calls into it. The others are
    // tested for null where they are used.
    if (!m_ipGraphicStyles) return E_POINTER;
    // The first style goes in at index 0, so m_lCurrentStyle = 0 and m_ipGraphicStyle name the
    // same style from the start.
    m_ipGraphicStyles->Add(m_ipGraphicStyle);
    m_lCurrentStyle = 0;

    ISimpleFillSymbolPtr fill(CLSID_SimpleFillSymbol);
    ISimpleLineSymbolPtr outline(CLSID_SimpleLineSymbol);
    // This is a second interface on the object in m_ipSelectionColor, not a new colour: setting
    // the components through it changes the colour the outline receives below. They are set before
    // put_Color, so the result does not depend on whether the outline copies the colour.
    IRgbColorPtr red(m_ipSelectionColor.p);
    if (!red) return E_POINTER;
    platform::ThrowIfFailed(fill->put_Style(vexoSFSHollow));
    red->put_Red(kSelectionRed);
    red->put_Green(0);
    red->put_Blue(0);
    outline->put_Color(m_ipSelectionColor);
    outline->put_Width(kSelectionOutlineWidth);
    // The outline gets its colour and width before the fill takes it. As the fill style is hollow,
    // the outline is what marks a selected graphic.
    fill->put_Outline(outline);
    m_ipSelectionSymbol = IFillSymbolPtr(fill).GetInterfacePtr();
    m_bUseSelectionSymbol = VARIANT_TRUE;
    m_ipScaleFilters.CoCreateInstance(CLSID_Set);

    // The default for a layer without a globe; it becomes extrude below when a globe is already
    // known.
    m_e3DDisplay = quol3DDisplayDrape;
    m_sUID = InternalHelper::MakeGUID();
    m_ipLollipopSymbol.CoCreateInstance(CLSID_SimpleLineSymbol);
    if (CComPtr<IUnknown> globe = KnownGlobe()) {
      // Bridge returns null when the bridge cannot be created, and the sink is then simply not
      // connected. The switch to extrude still happens.
      if (IGlobeSinkPtr sink{Bridge().p}) sink->SinkGlobeEvents(IGlobeDisplayPtr(globe.p));
      m_e3DDisplay = quol3DDisplayExtrude;
      IGlobeAdvancedOptionsPtr options(CLSID_GlobeAdvancedOptions);
      options->put_RasterizationRatio(2.0);
      options->ApplyOptions();
    }
    // Advise hands this object, not the layer, to the event sources and does nothing without it,
    // so it must exist before a feature layer is bound.
    m_ipEventSink = LayerEventSink::Make(ControllingUnknown());
    AttachCallBack();
    return S_OK;
  });
}

void ForceElementLayerBase::FinalRelease() {
  // The sink is detached before any member is released. It is itself released last, after Unadvise
  // has dropped the connections that were made with it.
  if (m_ipEventSink) m_ipEventSink->Detach();
  // Emptying the arrays before releasing them lets go of their members even if someone else still
  // holds a reference to an array. The display list and the selected graphics are treated likewise
  // below.
  if (m_ipRenderers) m_ipRenderers->RemoveAll();
  if (m_ipGraphicStyles) m_ipGraphicStyles->RemoveAll();
  if (m_ipLayerExtensions) m_ipLayerExtensions->RemoveAll();
  ClearAndRelease(m_ipRenderers);
  ClearAndRelease(m_ipGraphicStyles);
  ClearAndRelease(m_ipLayerExtensions);
  ClearAndRelease(m_ipGraphicStyle);
  ClearAndRelease(m_ipFieldNameSet);
  if (m_ipDisplayList) m_ipDisplayList->RemoveAll();
  ClearAndRelease(m_ipDisplayList);
  ClearAndRelease(m_ipFeatureLayer);
  ClearAndRelease(m_ipCallBack);
  if (m_ipSelectedGraphics) m_ipSelectedGraphics->RemoveAll();
  ClearAndRelease(m_ipSelectedGraphics);
  ClearAndRelease(m_ipSelectionColor);
  ClearAndRelease(m_ipSelectionSymbol);
  ClearAndRelease(m_ipAggFeatureLayer);
  ClearAndRelease(m_pRawAggFeatureLayer);
  Unadvise();
  // The process-wide bridge stays connected to the globe: other layers still show on it.
  ClearAndRelease(m_ipLollipopSymbol);
  ClearAndRelease(m_ipEventSink);
}

// Overwrites the stored sources and cookies. Call Unadvise before binding another layer, or the
// earlier cookies are lost and those connections can no longer be undone.
void ForceElementLayerBase::Advise(IGeoFeatureLayer* layer, bool definitionEvents) {
  if (!layer || !m_ipEventSink) return;
  // The cast names one base through which to reach IUnknown; the same pointer then serves all
  // three connections.
  IUnknown* sink = static_cast<IFeatureLayerSelectionEvents*>(m_ipEventSink.p);
  m_ipFLSelectionEvents = IUnknownPtr(layer).GetInterfacePtr();
  AtlAdvise(m_ipFLSelectionEvents, sink, IID_IFeatureLayerSelectionEvents, &m_dwFLSelectionCookie);
  IFeatureClassPtr featureClass;
  layer->get_FeatureClass(&featureClass);
  // A layer without a feature class still gets its selection events, and its definition events if
  // asked for. Only the object events stay unconnected.
  if (featureClass) {
    m_ipObjectClassEvents = IUnknownPtr(featureClass).GetInterfacePtr();
    AtlAdvise(m_ipObjectClassEvents, sink, IID_IObjectClassEvents, &m_dwObjectClassCookie);
  }
  if (definitionEvents) {
    m_ipDefinitionExpressionEvents = IUnknownPtr(layer).GetInterfacePtr();
    AtlAdvise(m_ipDefinitionExpressionEvents, sink, IID_IDefinitionExpressionEvents,
              &m_dwDefinitionExpressionCookie);
  }
}

// Each interface identifier must match the one Advise used for that cookie. Pairs that were never
// connected are skipped, so this may run at any time.
void ForceElementLayerBase::Unadvise() {
  DropConnection(m_ipFLSelectionEvents, m_dwFLSelectionCookie, IID_IFeatureLayerSelectionEvents);
  DropConnection(m_ipObjectClassEvents, m_dwObjectClassCookie, IID_IObjectClassEvents);
  DropConnection(m_ipDefinitionExpressionEvents, m_dwDefinitionExpressionCookie, IID_IDefinitionExpressionEvents);
}

void ForceElementLayerBase::AttachCallBack() {
  // A system database without a callback table (or none at all) leaves the layer without a callback.
  if (FAILED(InternalHelper::LoadCallbacks())) return;
  CComBSTR progId = InternalHelper::s_sFECallbackProgID;
  if (!progId || !*progId) return;
  CComPtr<IUnknown> object = InternalHelper::CreateNamedClass(progId);
  ICallBackPtr callBack(object.p);
  // Going through the setter also passes the callback to the display list, which is why
  // FinalConstruct creates the list before it calls this method.
  putref_CallBack(callBack);
}

CComPtr<IUnknown> ForceElementLayerBase::KnownGlobe() {
  CComPtr<IUnknown> globe;
  // Attach adds no reference, yet the smart pointer releases one at the end, so GetGlobeDisplay
  // has to hand over a reference of its own.
  globe.Attach(reinterpret_cast<IUnknown*>(OrvelManager::GetGlobeDisplay()));
  return globe;
}

CComPtr<IFEOrvel> ForceElementLayerBase::Bridge() {
  try {
    // Any exception becomes a null bridge, so callers test the result instead of catching.
    return OrvelManager::GetFEOrvel();
  } catch (...) {
    return {};
  }
}

// ---- Rendering ----

CComBSTR ForceElementLayerBase::DefinitionExpression() {
  // Stays empty when no layer is bound or the layer has no definition interface. RenderFeatures
  // reads an empty expression as no restriction.
  CComBSTR expression;
  IFeatureLayerDefinitionPtr definition(m_ipFeatureLayer.p);
  if (definition) definition->get_DefinitionExpression(&expression);
  return expression;
}

// Needs a bound feature layer, since m_ipFeatureLayer is used without a test.
void ForceElementLayerBase::RenderFeatures(IDisplay* display) {
  IFeatureClassPtr featureClass;
  m_ipFeatureLayer->get_FeatureClass(&featureClass);
  if (!featureClass) return;
  CComBSTR expression = DefinitionExpression();
  // A length of 0 covers both a null string and an empty one.
  if (expression.Length() == 0) {
    RenderFeatureClass(display, featureClass);
    return;
  }
  IQueryFilterPtr filter(CLSID_QueryFilter);
  filter->put_WhereClause(expression);
  IFeatureCursorPtr cursor;
  // A where clause the data refuses renders nothing.
  if (SUCCEEDED(featureClass->Search(filter, VARIANT_FALSE, &cursor)) && cursor) RenderCursor(display, cursor);
}

void ForceElementLayerBase::RenderFeatureClass(IDisplay* display, IFeatureClass* featureClass) {
  IFeatureCursorPtr cursor;
  if (FAILED(featureClass->Search(nullptr, VARIANT_FALSE, &cursor)) || !cursor) return;
  RenderCursor(display, cursor);
}

bool ForceElementLayerBase::RenderWithOwnRenderers(IDisplay* display, IFeature* feature) {
  LONG count = 0;
  m_ipRenderers->get_Count(&count);
  // Index order is priority: the first renderer that accepts gets the feature and the rest are not
  // asked. With three renderers of which the second and third would accept, the second renders it
  // and the third is never reached. False tells the caller that none accepted, so it can fall back
  // on the default renderer.
  for (LONG i = 0; i < count; ++i) {
    IUnknownPtr element;
    m_ipRenderers->get_Element(i, &element);
    ICacheRendererPtr renderer(element);
    if (!renderer) platform::ThrowComError(E_POINTER);
    VARIANT_BOOL accepts = VARIANT_FALSE;
    renderer->CanRenderFeature(feature, &accepts);
    if (accepts == VARIANT_TRUE) {
      renderer->RenderFeature(display, feature, m_ipDisplayList);
      return true;
    }
  }
  return false;
}

CComPtr<IFeatureGraphic> ForceElementLayerBase::FindGraphic(IFeature* feature) {
  CComPtr<IFeatureGraphic> graphic;
  if (!feature || !m_ipDisplayList) return graphic;
  LONG oid = 0;
  feature->get_OID(&oid);
  IFeatureGraphicSetPtr set(m_ipDisplayList.p);
  // The object identifier is the key, wrapped as a LONG variant. A null feature, a missing list or
  // an unknown identifier all give a null graphic.
  if (set) set->Find(CComVariant(oid), &graphic);
  return graphic;
}

void ForceElementLayerBase::ApplyStyleToGraphics() {
  ISetPtr graphics;
  IForceElementDisplayListPtr(m_ipDisplayList.p)->get_AllForceElements(&graphics);
  if (!graphics) return;
  // The set keeps its own reading position, so it is rewound before the loop; another loop over
  // the same set inside this one would disturb it.
  graphics->Reset();
  IUnknownPtr member;
  while (graphics->Next(&member) == S_OK) {
    IFEGraphicPtr graphic(member);
    if (!graphic) platform::ThrowComError(E_POINTER);
    graphic->putref_Style(m_ipGraphicStyle);
  }
}

void ForceElementLayerBase::EmptyDisplayList() {
  if (m_ipDisplayList) m_ipDisplayList->RemoveAll();
}

HRESULT ForceElementLayerBase::InvalidateScreen() {
  IScreenDisplayPtr screen(m_ipDisplay.p);
  // Before the first draw, or when the last display was no screen, there is nothing to invalidate
  // and that counts as success.
  if (!screen) return S_OK;
  return screen->Invalidate(nullptr, VARIANT_TRUE, -2);
}

void ForceElementLayerBase::DrawIntoScratchDisplay() {
  IDisplayPtr scratch(CLSID_SimpleDisplay);
  // Draw is virtual, so this runs the derived class's drawing. The point is its side effects, such
  // as building the graphics, which belong to the geography phase; the scratch display is then
  // dropped.
  Draw(vexoDPGeography, scratch, nullptr);
}

// ---- Simple properties ----

STDMETHODIMP ForceElementLayerBase::get_Size(double* size) { return records::GetValue(m_dSize, size); }

STDMETHODIMP ForceElementLayerBase::get_DisplayList(IForceElementDisplayList** displayList) {
  if (!displayList) return E_POINTER;
  *displayList = nullptr;
  // A missing list is an error here, while the IDisplayList overload below returns S_OK with a
  // null pointer.
  if (!m_ipDisplayList) return E_POINTER;
  return m_ipDisplayList->QueryInterface(IID_IForceElementDisplayList, reinterpret_cast<void**>(displayList));
}

STDMETHODIMP ForceElementLayerBase::get_SizeIsRatio(VARIANT_BOOL* sizeIsRatio) {
  return records::GetValue(m_bSizeIsRatio, sizeIsRatio);
}

STDMETHODIMP ForceElementLayerBase::put_SizeIsRatio(VARIANT_BOOL sizeIsRatio) {
  m_bSizeIsRatio = sizeIsRatio;
  return S_OK;
}

STDMETHODIMP ForceElementLayerBase::get_FeatureLayer(IGeoFeatureLayer** featureLayer) {
  if (!featureLayer) return E_POINTER;
  *featureLayer = m_ipFeatureLayer;
  // Copying the smart pointer into a raw out parameter adds no reference, so it is added by hand
  // for the caller to release. An unbound layer gives null and S_OK. The other pointer getters
  // follow the same pattern.
  if (*featureLayer) (*featureLayer)->AddRef();
  return S_OK;
}

STDMETHODIMP ForceElementLayerBase::get_DisplayList(IDisplayList** displayList) {
  if (!displayList) return E_POINTER;
  *displayList = m_ipDisplayList;
  if (*displayList) (*displayList)->AddRef();
  return S_OK;
}

STDMETHODIMP ForceElementLayerBase::get_IsLiveUpdateEnabled(VARIANT_BOOL* enabled) {
  return records::GetValue(m_bIsLiveUpdateEnabled, enabled);
}

STDMETHODIMP ForceElementLayerBase::put_IsLiveUpdateEnabled(VARIANT_BOOL enabled) {
  m_bIsLiveUpdateEnabled = enabled;
  return S_OK;
}

STDMETHODIMP ForceElementLayerBase::get_LiveUpdateInterval(LONG* interval) {
  return records::GetValue(m_lLiveUpdateInterval, interval);
}

STDMETHODIMP ForceElementLayerBase::put_LiveUpdateInterval(LONG interval) {
  m_lLiveUpdateInterval = interval;
  return S_OK;
}

STDMETHODIMP ForceElementLayerBase::get_FieldNameSet(IPropertySet** fieldNameSet) {
  if (!fieldNameSet) return E_POINTER;
  *fieldNameSet = m_ipFieldNameSet;
  if (*fieldNameSet) (*fieldNameSet)->AddRef();
  return S_OK;
}

STDMETHODIMP ForceElementLayerBase::putref_FieldNameSet(IPropertySet* fieldNameSet) {
  return platform::ComInvoke([&]() -> HRESULT {
    // The set is kept here and passed on to the renderers and the display list so that all of them
    // use the same field names. If the list is missing, E_POINTER comes back only after the layer
    // and its renderers have taken the new set.
    m_ipFieldNameSet = fieldNameSet;
    LONG count = 0;
    if (m_ipRenderers) m_ipRenderers->get_Count(&count);
    for (LONG i = 0; i < count; ++i) {
      IUnknownPtr element;
      m_ipRenderers->get_Element(i, &element);
      // An element that is no renderer is passed over here, whereas RenderWithOwnRenderers throws
      // on one.
      if (ICacheRendererPtr renderer{element}) renderer->putref_FieldNameSet(fieldNameSet);
    }
    IFeatureGraphicSetPtr set(m_ipDisplayList.p);
    if (!set) return E_POINTER;
    return set->putref_FieldNameSet(fieldNameSet);
  });
}

STDMETHODIMP ForceElementLayerBase::putref_VisibleExtent(IEnvelope* visibleExtent) {
  m_ipVisibleExtent = visibleExtent;
  return S_OK;
}

STDMETHODIMP ForceElementLayerBase::get_OptimizeForSpeed(VARIANT_BOOL* optimizeForSpeed) {
  return records::GetValue(m_bIsSpeedy, optimizeForSpeed);
}

STDMETHODIMP ForceElementLayerBase::get_CallBack(ICallBack** callBack) {
  if (!callBack) return E_POINTER;
  *callBack = m_ipCallBack;
  if (*callBack) (*callBack)->AddRef();
  return S_OK;
}

STDMETHODIMP ForceElementLayerBase::putref_CallBack(ICallBack* callBack) {
  m_ipCallBack = callBack;
  // Keeps the list's callback in step with the layer's; a null callback is passed on as well.
  if (m_ipDisplayList) m_ipDisplayList->putref_CallBack(callBack);
  return S_OK;
}

STDMETHODIMP ForceElementLayerBase::Declutter(IDisplay* display, IEnvelope* extent, IStatusBar* statusBar) {
  // Without a list there is nothing to declutter, which is success; a list that lacks the
  // interface is an error.
  if (!m_ipDisplayList) return S_OK;
  IDeclutterPtr declutter(m_ipDisplayList.p);
  if (!declutter) return E_POINTER;
  return declutter->Declutter(display, extent, statusBar);
}

STDMETHODIMP ForceElementLayerBase::get_ScaleFilters(ISet** scaleFilters) {
  if (!scaleFilters) return E_POINTER;
  *scaleFilters = m_ipScaleFilters;
  // The caller gets the layer's own set, not a copy, so filters added to it take part in the next
  // IsVisible call.
  if (*scaleFilters) (*scaleFilters)->AddRef();
  return S_OK;
}

STDMETHODIMP ForceElementLayerBase::get_IsEnabled(VARIANT_BOOL* isEnabled) {
  return records::GetValue(m_bFilterManagerIsEnabled, isEnabled);
}

STDMETHODIMP ForceElementLayerBase::put_IsEnabled(VARIANT_BOOL isEnabled) {
  // IsVisible below does not consult this flag; it looks only at the enabled state of each filter.
  m_bFilterManagerIsEnabled = isEnabled;
  return S_OK;
}

STDMETHODIMP ForceElementLayerBase::IsVisible(IFeature* feature, double scale, IScaleFilter** filter,
                                              VARIANT_BOOL* visible) {
  if (!filter || !visible) return E_POINTER;
  *visible = VARIANT_FALSE;
  *filter = nullptr;
  return platform::ComInvoke([&]() -> HRESULT {
    if (!m_ipScaleFilters) return S_OK;
    m_ipScaleFilters->Reset();
    IUnknownPtr member;
    // One admitting filter is enough. If the first is disabled, the second refuses and the third
    // admits, the feature is visible and the third is returned. With no enabled filter the answer
    // is not visible, so callers must handle an empty set themselves.
    while (m_ipScaleFilters->Next(&member) == S_OK) {
      IScaleFilterPtr candidate(member);
      if (!candidate) continue;
      VARIANT_BOOL enabled = VARIANT_FALSE;
      candidate->get_IsEnabled(&enabled);
      if (enabled != VARIANT_TRUE) continue;
      // Reset for each filter, so an earlier answer cannot carry over to the next one.
      VARIANT_BOOL admits = VARIANT_FALSE;
      candidate->IsVisible(feature, scale, &admits);
      *visible = admits;
      if (admits == VARIANT_TRUE) {
        *filter = candidate.Detach();
        // Detach has moved the candidate's reference to the out parameter, and the caller must
        // release it.
        return S_OK;
      }
    }
    *visible = VARIANT_FALSE;
    return S_OK;
  });
}

// Accepts the call but ignores the argument; the scale filters receive nothing from here.
STDMETHODIMP ForceElementLayerBase::putref_FilterManagerFieldNameSet(IPropertySet* /*fieldNameSet*/) { return S_OK; }

// The identifiers come from virtual methods, so each derived class reports its own through this
// shared code.
STDMETHODIMP ForceElementLayerBase::GetCLSID(CLSID* clsid) { return records::GetClassId(LayerClassId(), clsid); }

STDMETHODIMP ForceElementLayerBase::GetProgID(BSTR* progId) { return records::GetProgId(LayerProgId(), progId); }
