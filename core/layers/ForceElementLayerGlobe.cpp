// The layer on the host globe: its 3D settings, the process-wide globe display and bridge, the discovery of
// a globe through the layer's extensions, and the visibility and caching answers that run it.
#include "core/layers/ForceElementLayerBase.h"
#include "core/records/RecordAccessors.h"
#include "core/services/OrvelManager.h"
#include "platform/atl/ComCall.h"
#include "typelib/BridgeInterfaces.h"

namespace {

constexpr double kGlobeRasterizationRatio = 2.0;

// Of the display options, only these two have Update3DSettings pass the layer to the bridge.
bool HandsToBridge(quol3DDisplayEnum option) {
  return option == quol3DDisplayBoth || option == quol3DDisplayExtrude;
}

}  // namespace

// Hands the bridge the layer itself and not the changed value, so a setter must store its field
// before calling this. Without a globe, a bridge or a fitting display option the value just stays
// in the layer.
void ForceElementLayerBase::Update3DSettings() {
  if (!KnownGlobe()) return;
  CComPtr<IFEOrvel> bridge = Bridge();
  if (!bridge) return;
  if (HandsToBridge(m_e3DDisplay)) bridge->UpdateLayerSettings(ControllingUnknown());
}

// Works in two steps: find a globe if none is known yet, then, if the caller allows it and a draw
// is still owed, connect the bridge to the globe and draw the layer for it. It runs from property
// getters, so repeated calls must stay cheap and harmless.
void ForceElementLayerBase::DiscoverGlobe(bool mayDraw) {
  CComPtr<IUnknown> globe = KnownGlobe();
  if (!globe) {
    LONG count = 0;
    get_ExtensionCount(&count);
    // Stops at the first extension that yields a globe display; extensions without globe
    // properties or without a display are passed over.
    for (LONG i = 0; i < count && !globe; ++i) {
      IUnknownPtr extension;
      get_Extension(i, &extension);
      IGlobeLayerPropertiesPtr properties(extension);
      if (!properties) continue;
      IGlobeDisplayPtr display;
      properties->get_GlobeDisplay(&display);
      if (!display) continue;
      OrvelManager::PutGlobeDisplay(display);
      IGlobeAdvancedOptionsPtr options(CLSID_GlobeAdvancedOptions);
      options->put_RasterizationRatio(kGlobeRasterizationRatio);
      options->ApplyOptions();
      globe = IUnknownPtr(display).GetInterfacePtr();
    }
  }
  // HandOffAfterLoad sets m_bNeedDraw when a layer is loaded before any globe is known; this is
  // where that postponed draw is picked up.
  if (!mayDraw || !m_bNeedDraw || !globe) return;
  CComPtr<IFEOrvel> bridge = Bridge();
  if (!bridge) return;
  if (IGlobeSinkPtr sink{bridge.p}) sink->SinkGlobeEvents(IGlobeDisplayPtr(globe.p));
  // Starts as true, so a call that fails without setting it leads to no draw.
  VARIANT_BOOL present = VARIANT_TRUE;
  bridge->GetLayerPresent(m_sUID, &present);
  if (present == VARIANT_FALSE) {
    // Cleared before the draw, so that a get_Visible or get_Cached call made during it returns at
    // the check above and does not start a second draw.
    m_bNeedDraw = false;
    DrawIntoScratchDisplay();
  }
}

STDMETHODIMP ForceElementLayerBase::get_Cached(VARIANT_BOOL* cached) {
  return platform::ComInvoke([&]() -> HRESULT {
    // CachedHandsToGlobe decides only whether the postponed draw may happen now; the search for a
    // globe runs in either case.
    DiscoverGlobe(CachedHandsToGlobe());
    if (!m_ipAggFeatureLayer) return S_OK;
    return ILayerPtr(m_ipAggFeatureLayer.p)->get_Cached(cached);
  });
}

STDMETHODIMP ForceElementLayerBase::get_Visible(VARIANT_BOOL* visible) {
  return platform::ComInvoke([&]() -> HRESULT {
    // A query for visibility may therefore draw the layer: the search and the postponed draw come
    // before the answer.
    DiscoverGlobe(true);
    return records::GetValue(m_bIsVisible, visible);
  });
}

STDMETHODIMP ForceElementLayerBase::put_Visible(VARIANT_BOOL visible) {
  // Stored whether or not a globe is known; the bridge, when there is one, is told separately and
  // finds the layer by its UID.
  m_bIsVisible = visible;
  if (KnownGlobe())
    if (CComPtr<IFEOrvel> bridge = Bridge()) bridge->ToggleLayerVisibility(m_sUID, visible);
  return S_OK;
}

STDMETHODIMP ForceElementLayerBase::get_UID(BSTR* uid) {
  if (!uid) return E_POINTER;
  // The caller gets a string of its own and must free it.
  return m_sUID.CopyTo(uid);
}

STDMETHODIMP ForceElementLayerBase::get_DisplayOption(quol3DDisplayEnum* displayOption) {
  return records::GetValue(m_e3DDisplay, displayOption);
}

STDMETHODIMP ForceElementLayerBase::put_DisplayOption(quol3DDisplayEnum displayOption) {
  m_e3DDisplay = displayOption;
  return S_OK;
}

STDMETHODIMP ForceElementLayerBase::get_DefaultElevationMeters(double* meters) {
  return records::GetValue(m_dDefaultElevation, meters);
}

STDMETHODIMP ForceElementLayerBase::put_DefaultElevationMeters(double meters) {
  m_dDefaultElevation = meters;
  Update3DSettings();
  return S_OK;
}

STDMETHODIMP ForceElementLayerBase::get_QuolImageSize(LONG* size) { return records::GetValue(m_lImageSize, size); }

STDMETHODIMP ForceElementLayerBase::put_QuolImageSize(LONG size) {
  m_lImageSize = size;
  Update3DSettings();
  return S_OK;
}

STDMETHODIMP ForceElementLayerBase::get_EnableCallouts(VARIANT_BOOL* enable) {
  return records::GetValue(m_bShowLollipops, enable);
}

STDMETHODIMP ForceElementLayerBase::put_EnableCallouts(VARIANT_BOOL enable) {
  // What the interface calls callouts the fields call lollipops, here and for the line symbol
  // below.
  m_bShowLollipops = enable;
  Update3DSettings();
  return S_OK;
}

STDMETHODIMP ForceElementLayerBase::get_EnableModifiers(VARIANT_BOOL* enable) {
  return records::GetValue(m_bShowModifiers, enable);
}

STDMETHODIMP ForceElementLayerBase::put_EnableModifiers(VARIANT_BOOL enable) {
  m_bShowModifiers = enable;
  Update3DSettings();
  return S_OK;
}

STDMETHODIMP ForceElementLayerBase::get_CalloutLineSymbol(ISimpleLineSymbol** symbol) {
  if (!symbol) return E_POINTER;
  *symbol = m_ipLollipopSymbol;
  // The plain pointer copy takes no reference, so one is added for the caller, who must release
  // it. With no symbol set the caller gets null and S_OK.
  if (*symbol) (*symbol)->AddRef();
  return S_OK;
}

STDMETHODIMP ForceElementLayerBase::putref_CalloutLineSymbol(ISimpleLineSymbol* symbol) {
  // The smart pointer takes its own reference and drops the old symbol; null clears it.
  m_ipLollipopSymbol = symbol;
  Update3DSettings();
  return S_OK;
}

STDMETHODIMP ForceElementLayerBase::get_GlobeSink(IUnknown** globeSink) {
  if (!globeSink) return E_POINTER;
  *globeSink = nullptr;
  // QueryInterface adds the caller's reference. Without a bridge the result is null, still with
  // S_OK.
  if (CComPtr<IFEOrvel> bridge = Bridge()) bridge->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(globeSink));
  return S_OK;
}

STDMETHODIMP ForceElementLayerBase::get_GlobeDisplay(IUnknown** globeDisplay) {
  if (!globeDisplay) return E_POINTER;
  *globeDisplay = KnownGlobe().Detach();
  return S_OK;
}

STDMETHODIMP ForceElementLayerBase::putref_GlobeDisplay(IUnknown* globeDisplay) {
  return platform::ComInvoke([&]() -> HRESULT {
    // Null does not clear the known globe; it is ignored.
    if (!globeDisplay) return S_OK;
    IGlobeDisplayPtr display(globeDisplay);
    // An object that is no globe display is ignored as well. DiscoverGlobe stores its find with
    // PutGlobeDisplay instead, because it connects the bridge to the globe's events in a step of
    // its own.
    if (display) OrvelManager::PutGlobeDisplayWithAutoSink(display);
    return S_OK;
  });
}
