// Construction, release and the simple properties of TacticalGraphicLayer: its own interface, the feature
// layer's settings, the selection symbols, the host layer's properties, effects and extensions, identity.
#include "core/tacticallayer/TacticalGraphicLayer.h"

#include <algorithm>
#include <cmath>

#include "core/records/RecordAccessors.h"
#include "core/services/InternalHelper.h"
#include "core/services/OrvelManager.h"
#include "core/style/HostObject.h"
#include "core/tacticallayer/LayerQueries.h"
#include "core/tacticallayer/TacticalGraphicLayerEventSink.h"
#include "host/carto/CartoClassIds.h"
#include "host/carto/GlobeInterfaces.h"
#include "host/data/DataInterfaces.h"
#include "host/display/DisplayClassIds.h"
#include "platform/ComRuntime.h"
#include "platform/atl/ComCall.h"
#include "typelib/BridgeInterfaces.h"
#include "typelib/Logger.h"
#include "typelib/TacticalRendererClassIds.h"

namespace {

// Sets up and takes down a tactical-graphic layer and answers its simple property calls.
// FinalConstruct makes the collections and default symbols that later methods use, and
// FinalRelease undoes this in a set order, from the event subscriptions to the graphics and then
// the references. The setters for sizes and affiliation colour do more than store a value: they
// mark the layer for a full refresh, call Refresh or pass the value on to the graphics. Contrast,
// brightness and interactivity are forwarded to the bound layer, while transparency is kept here.
constexpr const wchar_t* kTacticalLayerProgId = L"vexoMarvenn.TacticalGraphicLayer";
constexpr double kTacticalLayerSelectionWidth = 2.0;

// The result of the creation is dropped, so a class that cannot be made leaves a null pointer and
// construction goes on. Members filled this way can be null, and code that uses them has to allow
// for it.
template <class I>
CComPtr<I> TryHostObject(REFCLSID clsid) {
  CComPtr<I> object;
  platform::CreateAndRun(clsid, uuidof<I>(), reinterpret_cast<void**>(&object));
  return object;
}

}  // namespace

HRESULT TacticalGraphicLayer::FinalConstruct() {
  return platform::ComInvoke([&] {
    m_ipRenderers = TryHostObject<IArray>(CLSID_Array);
    m_ipDefaultRenderer = TryHostObject<ICacheRenderer>(CLSID_DefaultRenderer);
    m_ipDisplayList = TryHostObject<IDisplayList>(CLSID_TacticalGraphicDisplayList);
    m_ipSelectedGraphics = TryHostObject<IArray>(CLSID_Array);
    m_ipLayerExtensions = TryHostObject<IArray>(CLSID_Array);
    m_ipGraphicStyles = TryHostObject<IArray>(CLSID_Array);
    m_ipScaleFilters = TryHostObject<ISet>(CLSID_Set);

    CComPtr<IRgbColor> red = NewHostObject<IRgbColor>(CLSID_RgbColor);
    red->put_RGB(RGB(255, 0, 0));
    m_ipSelectionColor = red;
    CComPtr<ISimpleFillSymbol> selection = NewHostObject<ISimpleFillSymbol>(CLSID_SimpleFillSymbol);
    CComPtr<ISimpleLineSymbol> outline = NewHostObject<ISimpleLineSymbol>(CLSID_SimpleLineSymbol);
    // The default highlight is a hollow shape with a red outline of width 2. Colour and width are
    // set on the outline before it is given to the fill, so this works whether or not put_Outline
    // copies it.
    selection->put_Style(vexoSFSHollow);
    selection->put_Color(m_ipSelectionColor);
    outline->put_Color(m_ipSelectionColor);
    outline->put_Width(kTacticalLayerSelectionWidth);
    selection->put_Outline(outline);
    m_ipSelectionSymbol = selection;
    m_ipLollipopSymbol = NewHostObject<ISimpleLineSymbol>(CLSID_SimpleLineSymbol);

    m_bstrName = L"";
    m_sUID = InternalHelper::MakeGUID();
    // Drape holds without a globe; the block below changes it to extrude when a globe display is
    // present.
    m_e3DDisplay = quol3DDisplayDrape;
    CComPtr<IGlobeDisplay> globe;
    // Attach takes over the reference GetGlobeDisplay returns without adding another; a plain
    // assignment would leave one reference too many.
    globe.Attach(OrvelManager::GetGlobeDisplay());
    if (globe) {
      if (CComPtr<ITacticalOrvel> bridge = OrvelManager::GetTacticalOrvel()) {
        IGlobeSinkPtr sink(bridge.p);
        if (sink) sink->SinkGlobeEvents(globe);
      }
      m_e3DDisplay = quol3DDisplayExtrude;
      TuneGlobeOptions();
    }
    SetDefaultStyle();
    AttachCallBack();
    m_bFullRefreshRequired = true;
    return S_OK;
  });
}

void TacticalGraphicLayer::FinalRelease() {
  // The subscriptions go first, while the bound layer is still known; the sink then forgets this layer.
  UnsubscribeFromLayerEvents();
  if (m_ipEventSink) m_ipEventSink->Detach();
  m_ipEventSink.Release();
  // What can raise while the graphics are cut loose stays inside this block, so the releases after
  // it run in any case.
  try {
    if (m_ipRenderers) m_ipRenderers->RemoveAll();
    m_ipRenderers.Release();
    m_ipDefaultRenderer.Release();
    m_ipFieldNameSet.Release();
    if (m_ipDisplayList) {
      // Raises for a list that is not tactical; ClearLayerInGlobe is then skipped and the handler
      // below logs a warning.
      tacticallayer::ForEachGraphic(m_ipDisplayList, [](IUnknown* member) {
        if (ITacticalGraphicPtr graphic{member}) {
          // The style goes first: a graphic that loses its style takes back the symbols it had before it.
          graphic->putref_Style(nullptr);
          graphic->putref_Renderer(nullptr);
          IArrayPtr symbols;
          graphic->get_Symbols(&symbols);
          // Emptied after the style is gone, because putref_Style(nullptr) refills the live
          // symbols from the saved clones and would undo an earlier clearing.
          if (symbols) symbols->RemoveAll();
        }
      });
      ClearLayerInGlobe();
    }
  } catch (...) {
    Logger::Warning(L"Handled Exception in TacticalGraphicLayer::FinalRelease()");
  }
  m_ipDisplayList.Release();
  m_ipFeatureLayer.Release();
  // Emptying before releasing drops the graphics even if something else still holds the array.
  if (m_ipSelectedGraphics) m_ipSelectedGraphics->RemoveAll();
  m_ipSelectedGraphics.Release();
  if (m_ipLayerExtensions) m_ipLayerExtensions->RemoveAll();
  m_ipLayerExtensions.Release();
  if (m_ipGraphicStyles) m_ipGraphicStyles->RemoveAll();
  m_ipGraphicStyles.Release();
  m_ipSelectionColor.Release();
  m_ipSelectionSymbol.Release();
  m_ipAggFeatureLayer.Release();
  m_ipCallBack.Release();
  m_ipFLSelectionEvents.Release();
  m_pRawAggFeatureLayer.Release();
  CComPtr<IGlobeDisplay> globe;
  globe.Attach(OrvelManager::GetGlobeDisplay());
  // The static pointer is read directly, so release works with a bridge that exists already and
  // does not ask GetTacticalOrvel for one.
  if (globe && OrvelManager::s_TacticalOrvel) {
    IGlobeSinkPtr sink(OrvelManager::s_TacticalOrvel.p);
    if (sink) sink->UnSinkGlobeEvents();
  }
  m_ipLollipopSymbol.Release();
  m_ipSpatialReference.Release();
}

// Passes a query on to the bound feature layer through the raw pointer; while that pointer is
// empty, as it is after release, the answer is E_NOINTERFACE with a null object.
HRESULT TacticalGraphicLayer::QueryBoundLayer(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  return m_pRawAggFeatureLayer ? m_pRawAggFeatureLayer->QueryInterface(iid, object) : E_NOINTERFACE;
}

// ITacticalGraphicLayer.

STDMETHODIMP TacticalGraphicLayer::get_TextSize(double* textSize) { return records::GetValue(m_dTextSize, textSize); }

// The size is held twice, as itself in m_dTextSize and in points in m_dTextPointSize. With a
// transformation at hand a negative size is a request, not a value: it recomputes the first from
// the second, so -1 and -5 do the same. Otherwise a changed size is stored, and its point form is
// worked out if there is a transformation.
STDMETHODIMP TacticalGraphicLayer::put_TextSize(double textSize) {
  return platform::ComInvoke([&] {
    IDisplayTransformationPtr transformation;
    if (m_ipDisplay) m_ipDisplay->get_DisplayTransformation(&transformation);
    if (textSize < 0 && transformation) {
      transformation->FromPoints(m_dTextPointSize, &m_dTextSize);
    } else if (textSize != m_dTextSize || std::isnan(textSize) || std::isnan(m_dTextSize)) {
      m_dTextSize = textSize;
      if (transformation) transformation->ToPoints(textSize, &m_dTextPointSize);
    }
    // Done for an unchanged size too, so setting the same value again still forces a full refresh.
    m_bFullRefreshRequired = true;
    return Refresh();
  });
}

STDMETHODIMP TacticalGraphicLayer::get_UseAffiliationColor(VARIANT_BOOL* useAffiliationColor) {
  return records::GetValue(m_bUseAffiliationColor, useAffiliationColor);
}

STDMETHODIMP TacticalGraphicLayer::put_UseAffiliationColor(VARIANT_BOOL useAffiliationColor) {
  m_bUseAffiliationColor = useAffiliationColor;
  // Only marks the layer; unlike put_TextSize this does not call Refresh, so a refresh has to
  // follow from elsewhere.
  m_bFullRefreshRequired = true;
  return S_OK;
}

// ICachedGraphicFeatureLayer: the simple members (binding and the field-name set have units of their own).

STDMETHODIMP TacticalGraphicLayer::get_FeatureLayer(IGeoFeatureLayer** featureLayer) {
  if (!featureLayer) return E_POINTER;
  return records::GetInterface<IGeoFeatureLayer>(m_ipFeatureLayer, featureLayer);
}

STDMETHODIMP TacticalGraphicLayer::get_DisplayList(IDisplayList** displayList) {
  if (!displayList) return E_POINTER;
  return records::GetInterface<IDisplayList>(m_ipDisplayList, displayList);
}

STDMETHODIMP TacticalGraphicLayer::get_IsLiveUpdateEnabled(VARIANT_BOOL* isLiveUpdateEnabled) {
  return records::GetValue(m_bIsLiveUpdateEnabled, isLiveUpdateEnabled);
}

STDMETHODIMP TacticalGraphicLayer::put_IsLiveUpdateEnabled(VARIANT_BOOL isLiveUpdateEnabled) {
  m_bIsLiveUpdateEnabled = isLiveUpdateEnabled;
  return S_OK;
}

STDMETHODIMP TacticalGraphicLayer::get_LiveUpdateInterval(LONG* liveUpdateInterval) {
  return records::GetValue(m_lLiveUpdateInterval, liveUpdateInterval);
}

STDMETHODIMP TacticalGraphicLayer::put_LiveUpdateInterval(LONG liveUpdateInterval) {
  m_lLiveUpdateInterval = liveUpdateInterval;
  return S_OK;
}

STDMETHODIMP TacticalGraphicLayer::get_FieldNameSet(IPropertySet** fieldNameSet) {
  if (!fieldNameSet) return E_POINTER;
  return records::GetInterface<IPropertySet>(m_ipFieldNameSet, fieldNameSet);
}

STDMETHODIMP TacticalGraphicLayer::putref_VisibleExtent(IEnvelope* visibleExtent) {
  m_ipVisibleExtent = visibleExtent;
  return S_OK;
}

// ICachedGraphicLayer, ICachedGraphicLayer2.

STDMETHODIMP TacticalGraphicLayer::get_OptimizeForSpeed(VARIANT_BOOL* optimizeForSpeed) {
  return records::GetValue(m_bIsSpeedy, optimizeForSpeed);
}

STDMETHODIMP TacticalGraphicLayer::put_OptimizeForSpeed(VARIANT_BOOL) { return E_NOTIMPL; }

STDMETHODIMP TacticalGraphicLayer::get_CallBack(ICallBack** callBack) {
  if (!callBack) return E_POINTER;
  return records::GetInterface<ICallBack>(m_ipCallBack, callBack);
}

// The layer keeps the new callback before handing it to the display list, so it holds here even if
// the list's call fails, and that failure is what the caller gets.
STDMETHODIMP TacticalGraphicLayer::putref_CallBack(ICallBack* callBack) {
  m_ipCallBack = callBack;
  if (m_ipDisplayList) return m_ipDisplayList->putref_CallBack(callBack);
  return S_OK;
}

STDMETHODIMP TacticalGraphicLayer::get_Size(double* size) { return records::GetValue(m_dSize, size); }

// Follows put_TextSize in its two size forms and its negative request, then chooses by shape type
// how the new size reaches the graphics.
STDMETHODIMP TacticalGraphicLayer::put_Size(double size) {
  return platform::ComInvoke([&] {
    IDisplayTransformationPtr transformation;
    if (m_ipDisplay) m_ipDisplay->get_DisplayTransformation(&transformation);
    if (size < 0 && transformation) {
      transformation->FromPoints(m_dPointSize, &m_dSize);
      m_bFullRefreshRequired = true;
    } else if (size != m_dSize || std::isnan(size) || std::isnan(m_dSize)) {
      m_dSize = size;
      if (transformation) transformation->ToPoints(size, &m_dPointSize);
    }
    CComPtr<IFeatureClass> featureClass = BoundFeatureClass();
    // Without a bound feature class there is no shape type to go by, so the call ends with the
    // size stored.
    if (!featureClass) return S_OK;
    LONG shapeType = 0;
    featureClass->get_ShapeType(&shapeType);
    // Point graphics take the new size one by one, without a call to Refresh; other shape types go
    // through a full refresh.
    if (shapeType == vexoGeometryPoint) {
      tacticallayer::ForEachGraphic(m_ipDisplayList, [&](IUnknown* member) {
        if (ICachedGraphicPtr graphic{member}) graphic->put_Size(m_dSize);
      });
      return S_OK;
    }
    m_bFullRefreshRequired = true;
    return Refresh();
  });
}

STDMETHODIMP TacticalGraphicLayer::get_SymbologyStandard(quolSymbologyStandardEnum* symbologyStandard) {
  return records::GetValue(m_eSymbologyStandard, symbologyStandard);
}

// ICachedGraphicSelection: the selected graphics and the highlight symbols.

STDMETHODIMP TacticalGraphicLayer::get_SelectionCount(LONG* selectionCount) {
  if (!selectionCount) return E_POINTER;
  *selectionCount = 0;
  return m_ipSelectedGraphics ? m_ipSelectedGraphics->get_Count(selectionCount) : S_OK;
}

STDMETHODIMP TacticalGraphicLayer::get_SelectionColor(IColor** selectionColor) {
  if (!selectionColor) return E_POINTER;
  return records::GetInterface<IColor>(m_ipSelectionColor, selectionColor);
}

STDMETHODIMP TacticalGraphicLayer::putref_SelectionColor(IColor* selectionColor) {
  // Only the stored colour changes; the selection symbol built in FinalConstruct is not recoloured
  // here.
  m_ipSelectionColor = selectionColor;
  return S_OK;
}

STDMETHODIMP TacticalGraphicLayer::get_SelectionSymbol(ISymbol** selectionSymbol) {
  if (!selectionSymbol) return E_POINTER;
  ISymbolPtr symbol(m_ipSelectionSymbol.p);
  return records::GetInterface<ISymbol>(symbol, selectionSymbol);
}

STDMETHODIMP TacticalGraphicLayer::putref_SelectionSymbol(ISymbol* selectionSymbol) {
  // Released first so that an empty pointer's address is passed on. A symbol that is no
  // IFillSymbol, like a null one, leaves the layer without a selection symbol, and the call still
  // succeeds.
  m_ipSelectionSymbol.Release();
  if (selectionSymbol)
    selectionSymbol->QueryInterface(IID_IFillSymbol, reinterpret_cast<void**>(&m_ipSelectionSymbol));
  return S_OK;
}

STDMETHODIMP TacticalGraphicLayer::get_UseSelectionSymbol(VARIANT_BOOL* useSelectionSymbol) {
  return records::GetValue(m_bUseSelectionSymbol, useSelectionSymbol);
}

STDMETHODIMP TacticalGraphicLayer::put_UseSelectionSymbol(VARIANT_BOOL useSelectionSymbol) {
  m_bUseSelectionSymbol = useSelectionSymbol;
  return S_OK;
}

STDMETHODIMP TacticalGraphicLayer::Add(ICachedGraphic* graphic) {
  if (!m_ipSelectedGraphics) return E_POINTER;
  return m_ipSelectedGraphics->Add(graphic);
}

STDMETHODIMP TacticalGraphicLayer::ClearSelection() {
  return m_ipSelectedGraphics ? m_ipSelectedGraphics->RemoveAll() : S_OK;
}

STDMETHODIMP TacticalGraphicLayer::Selected(LONG index, ICachedGraphic** graphic) {
  if (!graphic) return E_POINTER;
  *graphic = nullptr;
  if (!m_ipSelectedGraphics) return E_POINTER;
  CComPtr<IUnknown> element;
  HRESULT hr = m_ipSelectedGraphics->get_Element(index, &element);
  if (FAILED(hr)) return hr;
  // The caller gets its own reference from QueryInterface; an empty slot gives S_OK with a null
  // graphic.
  return element ? element->QueryInterface(IID_ICachedGraphic, reinterpret_cast<void**>(graphic)) : S_OK;
}

// IScaleFilterManager: the simple members.

STDMETHODIMP TacticalGraphicLayer::get_ScaleFilters(ISet** scaleFilters) {
  if (!scaleFilters) return E_POINTER;
  return records::GetInterface<ISet>(m_ipScaleFilters, scaleFilters);
}

STDMETHODIMP TacticalGraphicLayer::get_IsEnabled(VARIANT_BOOL* isEnabled) {
  return records::GetValue(m_bFilterManagerIsEnabled, isEnabled);
}

STDMETHODIMP TacticalGraphicLayer::put_IsEnabled(VARIANT_BOOL isEnabled) {
  m_bFilterManagerIsEnabled = isEnabled;
  return S_OK;
}

STDMETHODIMP TacticalGraphicLayer::putref_FilterManagerFieldNameSet(IPropertySet*) { return S_OK; }

// ILayer: name, validity, scales, tips.

STDMETHODIMP TacticalGraphicLayer::get_Name(BSTR* name) { return records::GetString(m_bstrName, name); }

STDMETHODIMP TacticalGraphicLayer::put_Name(BSTR name) { return records::PutString(m_bstrName, name); }

STDMETHODIMP TacticalGraphicLayer::get_Valid(VARIANT_BOOL* valid) { return records::GetValue(m_bValid, valid); }

STDMETHODIMP TacticalGraphicLayer::get_MinimumScale(double* scale) { return records::GetValue(m_dMinimumScale, scale); }

STDMETHODIMP TacticalGraphicLayer::put_MinimumScale(double scale) {
  m_dMinimumScale = scale;
  return S_OK;
}

STDMETHODIMP TacticalGraphicLayer::get_MaximumScale(double* scale) { return records::GetValue(m_dMaximumScale, scale); }

STDMETHODIMP TacticalGraphicLayer::put_MaximumScale(double scale) {
  m_dMaximumScale = scale;
  return S_OK;
}

STDMETHODIMP TacticalGraphicLayer::get_ShowTips(VARIANT_BOOL* show) { return records::GetValue(m_bShowTips, show); }

STDMETHODIMP TacticalGraphicLayer::put_ShowTips(VARIANT_BOOL show) {
  m_bShowTips = show;
  return S_OK;
}

STDMETHODIMP TacticalGraphicLayer::get_TipText(double, double, double, BSTR*) { return S_OK; }

// ILayerEffects: transparency is the layer's own, the rest is the bound layer's.

STDMETHODIMP TacticalGraphicLayer::get_SupportsTransparency(VARIANT_BOOL* supported) {
  // True whether or not a layer is bound, since transparency is handled here and not by the bound
  // layer.
  return records::GetValue<VARIANT_BOOL>(VARIANT_TRUE, supported);
}

STDMETHODIMP TacticalGraphicLayer::get_Transparency(SHORT* percent) {
  // m_iTransparency holds opacity from 0 to 255, so the percentage is its complement: 127 gives
  // 128 / 255 x 100 = 50.2, cut to 50.
  if (!percent) return E_POINTER;
  *percent = static_cast<SHORT>(std::trunc((255.0 - m_iTransparency) / 255.0 * 100.0));
  return S_OK;
}

STDMETHODIMP TacticalGraphicLayer::put_Transparency(SHORT percent) {
  // A percentage outside 0 to 100 is taken as its nearest end, so the opacity stays a valid alpha.
  const double clamped = std::clamp<double>(percent, 0.0, 100.0);
  // 50 gives 255 - 127.5 = 127.5, cut to 127; 0 gives 255 and 100 gives 0. Rounding up to 128
  // instead would make get_Transparency return 49 for a layer set to 50.
  m_iTransparency = static_cast<SHORT>(std::trunc(255.0 - clamped / 100.0 * 255.0));
  // The opacity is stored already, so it stands even if updating the 3-D settings fails.
  return platform::ComInvoke([&] {
    Update3DSettings();
    return S_OK;
  });
}

// Makes one forwarding member per effect. The effects interface is asked for anew on each call, so
// it comes from the layer bound at that moment; with no bound layer, or one without effects, the
// call succeeds and does nothing.
#define TG_LAYER_FORWARD_EFFECT(Operation, Type)                      \
  STDMETHODIMP TacticalGraphicLayer::Operation(Type value) {          \
    ILayerEffectsPtr effects(m_ipAggFeatureLayer.p);                  \
    return effects ? effects->Operation(value) : S_OK;                \
  }
TG_LAYER_FORWARD_EFFECT(get_SupportsContrastChange, VARIANT_BOOL*)
TG_LAYER_FORWARD_EFFECT(get_SupportsBrightnessChange, VARIANT_BOOL*)
TG_LAYER_FORWARD_EFFECT(put_SupportsInteractive, VARIANT_BOOL)
TG_LAYER_FORWARD_EFFECT(get_SupportsInteractive, VARIANT_BOOL*)
TG_LAYER_FORWARD_EFFECT(get_Contrast, SHORT*)
TG_LAYER_FORWARD_EFFECT(put_Contrast, SHORT)
TG_LAYER_FORWARD_EFFECT(get_Brightness, SHORT*)
TG_LAYER_FORWARD_EFFECT(put_Brightness, SHORT)
#undef TG_LAYER_FORWARD_EFFECT

// ILayerExtensions.

STDMETHODIMP TacticalGraphicLayer::get_ExtensionCount(LONG* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return m_ipLayerExtensions ? m_ipLayerExtensions->get_Count(count) : S_OK;
}

STDMETHODIMP TacticalGraphicLayer::get_Extension(LONG index, IUnknown** extension) {
  if (!extension) return E_POINTER;
  *extension = nullptr;
  LONG count = 0;
  if (m_ipLayerExtensions) m_ipLayerExtensions->get_Count(&count);
  // An index out of range gives S_OK with a null extension instead of an error. Without a list the
  // count stays 0, which turns down each index before the list is used below.
  if (index < 0 || index >= count) return S_OK;
  return m_ipLayerExtensions->get_Element(index, extension);
}

STDMETHODIMP TacticalGraphicLayer::AddExtension(IUnknown* extension) {
  if (!m_ipLayerExtensions) return E_POINTER;
  m_ipLayerExtensions->Add(extension);
  return S_OK;
}

STDMETHODIMP TacticalGraphicLayer::RemoveExtension(LONG index) {
  if (m_ipLayerExtensions) m_ipLayerExtensions->Remove(index);
  return S_OK;
}

// IPersistStream's class members and the class identity.

STDMETHODIMP TacticalGraphicLayer::GetClassID(CLSID* clsid) {
  return records::GetClassId(CLSID_TacticalGraphicLayer, clsid);
}

// The layer reports no dirty state, so a container cannot learn here whether it needs saving.
STDMETHODIMP TacticalGraphicLayer::IsDirty() { return E_NOTIMPL; }

STDMETHODIMP TacticalGraphicLayer::GetSizeMax(ULARGE_INTEGER* size) { return size ? E_NOTIMPL : E_POINTER; }

STDMETHODIMP TacticalGraphicLayer::GetCLSID(CLSID* clsid) { return GetClassID(clsid); }

STDMETHODIMP TacticalGraphicLayer::GetProgID(BSTR* progId) { return records::GetProgId(kTacticalLayerProgId, progId); }
