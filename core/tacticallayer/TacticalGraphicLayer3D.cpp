// TacticalGraphicLayer on the 3D globe: its settings there, how they, its visibility and its removal reach
// the process-wide tactical 3D bridge, and how a layer finds the globe display among its extensions and
// hands itself to the bridge when it was loaded before a globe was known.
#include "core/records/RecordAccessors.h"
#include "core/services/OrvelManager.h"
#include "core/style/HostObject.h"
#include "core/tacticallayer/TacticalGraphicLayer.h"
#include "host/carto/CartoClassIds.h"
#include "host/carto/GlobeInterfaces.h"
#include "host/display/DisplayClassIds.h"
#include "platform/atl/ComCall.h"
#include "typelib/BridgeInterfaces.h"

namespace {

// The rasterization ratio a layer gives the globe's options when it joins a globe.
constexpr double kTacticalLayerGlobeRasterRatio = 2.0;

// Attach takes over the reference that GetGlobeDisplay hands back without adding another, so the
// smart pointer's release balances it. A null result means no globe is known yet, and callers test
// for that.
CComPtr<IGlobeDisplay> KnownGlobe() {
  CComPtr<IGlobeDisplay> globe;
  globe.Attach(OrvelManager::GetGlobeDisplay());
  return globe;
}

}  // namespace

// DiscoverGlobe calls this right after it publishes a globe it found itself, so a globe that was
// already known is not tuned again from there.
void TacticalGraphicLayer::TuneGlobeOptions() {
  CComPtr<IGlobeAdvancedOptions> options = NewHostObject<IGlobeAdvancedOptions>(CLSID_GlobeAdvancedOptions);
  options->put_RasterizationRatio(kTacticalLayerGlobeRasterRatio);
  options->ApplyOptions();
}

// The bridge receives the layer itself as I3DSettings rather than a single value, so a setter must
// store its member before calling this. A draped layer is skipped because DrawLayer takes such a
// layer out of the bridge.
void TacticalGraphicLayer::Update3DSettings() {
  if (!KnownGlobe() || m_e3DDisplay == quol3DDisplayDrape) return;
  if (CComPtr<ITacticalOrvel> bridge = OrvelManager::GetTacticalOrvel())
    bridge->UpdateLayerSettings(static_cast<I3DSettings*>(this));
}

// DrawIntoGlobe hands a layer over only while the bridge does not report its UID as present.
// Clearing it here is therefore how a new field mapping or a live update gets fresh graphics onto
// the globe.
void TacticalGraphicLayer::ClearLayerInGlobe() {
  if (!KnownGlobe()) return;
  if (CComPtr<ITacticalOrvel> bridge = OrvelManager::GetTacticalOrvel()) bridge->ClearLayer(m_sUID);
}

// Runs from get_Visible and get_Cached, so merely reading those properties can publish a globe and
// start a draw.
void TacticalGraphicLayer::DiscoverGlobe() {
  CComPtr<IGlobeDisplay> globe = KnownGlobe();
  if (!globe && m_ipLayerExtensions) {
    LONG count = 0;
    m_ipLayerExtensions->get_Count(&count);
    // The search ends at the first extension that yields a globe: with three extensions of which
    // the second has one, index 0 is passed over, index 1 sets globe and index 2 is not asked. A
    // globe already known skips the search.
    for (LONG i = 0; i < count && !globe; ++i) {
      CComPtr<IUnknown> extension;
      m_ipLayerExtensions->get_Element(i, &extension);
      IGlobeLayerPropertiesPtr properties(extension.p);
      if (!properties) continue;
      IGlobeDisplayPtr found;
      properties->get_GlobeDisplay(&found);
      if (!found) continue;
      // The globe must be published before DrawOnceForGlobe runs, since that method reads it back
      // through KnownGlobe instead of taking it as an argument.
      OrvelManager::PutGlobeDisplay(found);
      TuneGlobeOptions();
      globe = found.GetInterfacePtr();
    }
  }
  if (m_bNeedDraw && globe) DrawOnceForGlobe();
}

// Connects the bridge to the globe's events, then runs an ordinary geography draw on a new display
// that nobody looks at. Its purpose is the side effect: DrawLayer builds the display list and
// passes it to the bridge.
void TacticalGraphicLayer::DrawOnceForGlobe() {
  CComPtr<IGlobeDisplay> globe = KnownGlobe();
  CComPtr<ITacticalOrvel> bridge = OrvelManager::GetTacticalOrvel();
  if (!globe || !bridge) return;
  IGlobeSinkPtr sink(bridge.p);
  if (sink) sink->SinkGlobeEvents(globe);
  // Starting from true means that a query which leaves the value untouched counts as present, so
  // no second copy is drawn.
  VARIANT_BOOL present = VARIANT_TRUE;
  bridge->GetLayerPresent(m_sUID, &present);
  if (present) return;
  // Cleared before the draw, so a nested read of Visible or Cached cannot start another one.
  m_bNeedDraw = false;
  CComPtr<IDisplay> display = NewHostObject<IDisplay>(CLSID_SimpleDisplay);
  Draw(vexoDPGeography, display, nullptr);
}

// ILayer members that concern the globe.

STDMETHODIMP TacticalGraphicLayer::put_Visible(VARIANT_BOOL visible) {
  // Stored before the bridge is involved, so drawing on a map follows the new value even if the
  // globe call fails.
  m_bIsVisible = visible;
  return platform::ComInvoke([&] {
    if (KnownGlobe())
      if (CComPtr<ITacticalOrvel> bridge = OrvelManager::GetTacticalOrvel())
        bridge->ToggleLayerVisibility(m_sUID, visible);
    return S_OK;
  });
}

STDMETHODIMP TacticalGraphicLayer::get_Visible(VARIANT_BOOL* visible) {
  if (!visible) return E_POINTER;
  return platform::ComInvoke([&] {
    DiscoverGlobe();
    *visible = m_bIsVisible;
    return S_OK;
  });
}

STDMETHODIMP TacticalGraphicLayer::get_Cached(VARIANT_BOOL* cached) {
  if (!cached) return E_POINTER;
  return platform::ComInvoke([&] {
    DiscoverGlobe();
    return m_ipAggFeatureLayer ? m_ipAggFeatureLayer->get_Cached(cached) : S_OK;
  });
}

// I3DSettings.

STDMETHODIMP TacticalGraphicLayer::get_UID(BSTR* uid) { return records::GetString(m_sUID, uid); }

STDMETHODIMP TacticalGraphicLayer::get_DisplayOption(quol3DDisplayEnum* displayOption) {
  return records::GetValue(m_e3DDisplay, displayOption);
}

// Only stores the choice. The next DrawLayer acts on it, clearing a draped layer from the bridge
// or handing over one that is not draped.
STDMETHODIMP TacticalGraphicLayer::put_DisplayOption(quol3DDisplayEnum displayOption) {
  m_e3DDisplay = displayOption;
  return S_OK;
}

// Generates one getter and setter pair for each setting. The setter assigns the member first and
// then calls Update3DSettings, because a store after that call would hand the bridge a layer still
// holding the old value.
#define TG_LAYER_3D_SETTING(Name, Type, member)                 \
  STDMETHODIMP TacticalGraphicLayer::get_##Name(Type* value) {  \
    return records::GetValue(member, value);                    \
  }                                                             \
  STDMETHODIMP TacticalGraphicLayer::put_##Name(Type value) {   \
    member = value;                                             \
    return platform::ComInvoke([&] {                            \
      Update3DSettings();                                       \
      return S_OK;                                              \
    });                                                         \
  }
TG_LAYER_3D_SETTING(DefaultElevationMeters, double, m_dDefaultElevation)
TG_LAYER_3D_SETTING(QuolImageSize, LONG, m_lImageSize)
TG_LAYER_3D_SETTING(EnableCallouts, VARIANT_BOOL, m_bShowLollipops)
TG_LAYER_3D_SETTING(EnableModifiers, VARIANT_BOOL, m_bShowModifiers)
#undef TG_LAYER_3D_SETTING

STDMETHODIMP TacticalGraphicLayer::get_CalloutLineSymbol(ISimpleLineSymbol** symbol) {
  if (!symbol) return E_POINTER;
  return records::GetInterface<ISimpleLineSymbol>(m_ipLollipopSymbol, symbol);
}

STDMETHODIMP TacticalGraphicLayer::putref_CalloutLineSymbol(ISimpleLineSymbol* symbol) {
  // Assigned before the update for the same reason as in the macro's setters.
  m_ipLollipopSymbol = symbol;
  return platform::ComInvoke([&] {
    Update3DSettings();
    return S_OK;
  });
}

// The sink handed out is the bridge itself, the same object DrawOnceForGlobe asks for IGlobeSink.
STDMETHODIMP TacticalGraphicLayer::get_GlobeSink(IUnknown** globeSink) {
  if (!globeSink) return E_POINTER;
  CComPtr<ITacticalOrvel> bridge = OrvelManager::GetTacticalOrvel();
  IUnknownPtr unknown(bridge.p);
  return records::GetInterface<IUnknown>(unknown, globeSink);
}

// Reports only a globe already known and does not search the extensions as DiscoverGlobe does.
STDMETHODIMP TacticalGraphicLayer::get_GlobeDisplay(IUnknown** globeDisplay) {
  if (!globeDisplay) return E_POINTER;
  CComPtr<IGlobeDisplay> globe = KnownGlobe();
  IUnknownPtr unknown(globe.p);
  return records::GetInterface<IUnknown>(unknown, globeDisplay);
}
