// The two persisted forms of the layers: the host's variant stream (one VARIANT per item) and the byte
// stream (fixed-width fields, counted texts, objects through a host object stream). Both begin with the
// persistence version and gate the newer items on it; ForceElementLayer adds its symbology standard and
// attribute-label visibilities at the end.
//
// A load runs twice over a stream that can seek: first into a scratch layer of the same class, so that a
// damaged or truncated stream is refused with its error before anything of this layer changes, then into
// the layer itself.
#include <functional>
#include <string>

#include "core/layers/ForceElementLayerBase.h"
#include "core/layers/LayerStreamItems.h"
#include "core/records/StreamItems.h"
#include "core/services/CoreGlobals.h"
#include "core/services/OrvelManager.h"
#include "platform/atl/ComCall.h"
#include "typelib/BridgeClassIds.h"
#include "typelib/BridgeInterfaces.h"


namespace {

// Set while the scratch layer of a checked load reads the stream.
thread_local bool t_layerStreamCheck = false;


// The bridge's settings when a globe is known and the bridge has them, else none.
CComPtr<IOrvelSettings> BridgeSettingsForGlobe() {
  CComPtr<IUnknown> globe;
  globe.Attach(reinterpret_cast<IUnknown*>(OrvelManager::GetGlobeDisplay()));
  if (!globe) return {};
  try {
    return OrvelManager::GetFESettings();
  } catch (...) {
    return {};
  }
}

void SaveRuleSet(IVariantStream* stream, ISet* rules) {
  LONG count = 0;
  if (rules) rules->get_Count(&count);
  if (FAILED(stream->Write(records::LongItem(count))) || !rules) return;
  rules->Reset();
  IUnknownPtr rule;
  while (rules->Next(&rule) == S_OK)
    if (FAILED(stream->Write(records::ObjectItem(rule)))) return;
}


}  // namespace

STDMETHODIMP ForceElementLayerBase::GetClassID(CLSID* clsid) {
  if (!clsid) return E_POINTER;
  *clsid = LayerClassId();
  return S_OK;
}

STDMETHODIMP ForceElementLayerBase::IsDirty() { return E_NOTIMPL; }

STDMETHODIMP ForceElementLayerBase::GetSizeMax(ULARGE_INTEGER* size) { return size ? E_NOTIMPL : E_POINTER; }

STDMETHODIMP ForceElementLayerBase::get_ID(IUID** id) {
  if (!id) return E_POINTER;
  *id = nullptr;
  return records::ClassIdentity(LayerClassId(), id);
}

HRESULT ForceElementLayerBase::CheckedLoad(IStream* bytes, const std::function<HRESULT(IUnknown*)>& loadScratch,
                                           const std::function<HRESULT(bool)>& load) {
  if (t_layerStreamCheck) return load(true);
  layerstream::StreamPosition start(bytes);
  if (start.CanReturn()) {
    const LONG versionBefore = g_lVersionIn;
    HRESULT checked = platform::ComInvoke([&]() -> HRESULT {
      CComPtr<IUnknown> scratch;
      platform::ThrowIfFailed(scratch.CoCreateInstance(LayerClassId()));
      t_layerStreamCheck = true;
      return loadScratch(scratch);
    });
    t_layerStreamCheck = false;
    start.Return();
    g_lVersionIn = versionBefore;
    if (FAILED(checked)) return checked;
  }
  return load(false);
}

// ---- Variant form ----

STDMETHODIMP ForceElementLayerBase::Save(IVariantStream* stream) {
  if (!stream) return E_POINTER;
  return platform::ComInvoke([&]() -> HRESULT {
    using records::WriteItem;
    WriteItem(stream, CComVariant(static_cast<SHORT>(g_lVersionOut)));
    WriteItem(stream, CComVariant(m_bstrName));
    WriteItem(stream, records::DoubleItem(m_dMaximumScale));
    WriteItem(stream, records::DoubleItem(m_dMinimumScale));
    WriteItem(stream, records::BoolItem(m_bIsVisible));
    WriteItem(stream, records::BoolItem(m_bShowTips));
    WriteItem(stream, records::BoolItem(m_bIsLiveUpdateEnabled));
    WriteItem(stream, records::LongItem(m_lLiveUpdateInterval));
    WriteItem(stream, records::ObjectItem(IUnknownPtr(m_ipFeatureLayer.p)));
    LONG renderers = 0;
    if (!m_ipRenderers) platform::ThrowComError(E_POINTER);
    m_ipRenderers->get_Count(&renderers);
    WriteItem(stream, records::LongItem(renderers));
    for (LONG i = 0; i < renderers; ++i) {
      IUnknownPtr renderer;
      m_ipRenderers->get_Element(i, &renderer);
      WriteItem(stream, records::ObjectItem(renderer));
    }
    WriteItem(stream, records::DoubleItem(m_dSize));
    WriteItem(stream, records::BoolItem(m_bSizeIsRatio));
    IForceElementDisplayListPtr list(m_ipDisplayList.p);
    IStackingPropertiesPtr stacking(m_ipDisplayList.p);
    ILeaderingPropertiesPtr leadering(m_ipDisplayList.p);
    VARIANT_BOOL flag = VARIANT_FALSE;
    double number = 0;
    list->get_ShouldDrawCallouts(&flag);
    WriteItem(stream, records::BoolItem(flag));
    stacking->get_IsStackingEnabled(&flag);
    WriteItem(stream, records::BoolItem(flag));
    ISetPtr rules;
    stacking->get_StackRuleSet(&rules);
    SaveRuleSet(stream, rules);
    stacking->get_StackHullBuffer(&number);
    WriteItem(stream, records::DoubleItem(number));
    stacking->get_ShouldDrawStackHull(&flag);
    WriteItem(stream, records::BoolItem(flag));
    IFillSymbolPtr hull;
    stacking->get_StackHullSymbol(&hull);
    WriteItem(stream, records::ObjectItem(hull));
    leadering->get_IsLeaderingEnabled(&flag);
    WriteItem(stream, records::BoolItem(flag));
    rules = nullptr;
    leadering->get_LeaderRuleSet(&rules);
    SaveRuleSet(stream, rules);
    IGraphicLeaderStylePtr leaderStyle;
    leadering->get_LeaderStyle(&leaderStyle);
    WriteItem(stream, records::ObjectItem(leaderStyle));
    leadering->get_LeaderHullBuffer(&number);
    WriteItem(stream, records::DoubleItem(number));
    leadering->get_ShouldDrawLeaderHull(&flag);
    WriteItem(stream, records::BoolItem(flag));
    hull = nullptr;
    leadering->get_LeaderHullSymbol(&hull);
    WriteItem(stream, records::ObjectItem(hull));
    LONG styles = 0;
    platform::ThrowIfFailed(get_FEGraphicStyleCount(&styles));
    WriteItem(stream, records::LongItem(styles));
    for (LONG k = 0; k < styles; ++k) {
      CComPtr<IFEGraphicStyle> style;
      platform::ThrowIfFailed(FEGraphicStyle(k, &style));
      WriteItem(stream, records::ObjectItem(style));
    }
    if (!m_ipGraphicStyle) platform::ThrowComError(E_POINTER);
    CComBSTR currentName;
    m_ipGraphicStyle->get_Name(&currentName);
    WriteItem(stream, CComVariant(currentName));
    WriteItem(stream, records::BoolItem(m_bUseSelectionSymbol));
    WriteItem(stream, records::ObjectItem(IUnknownPtr(m_ipSelectionColor.p)));
    WriteItem(stream, records::ObjectItem(IUnknownPtr(m_ipSelectionSymbol.p)));
    WriteItem(stream, records::BoolItem(m_bFilterManagerIsEnabled));
    if (!m_ipScaleFilters) platform::ThrowComError(E_POINTER);
    LONG filters = 0;
    m_ipScaleFilters->get_Count(&filters);
    WriteItem(stream, records::LongItem(filters));
    m_ipScaleFilters->Reset();
    IUnknownPtr filter;
    while (m_ipScaleFilters->Next(&filter) == S_OK) WriteItem(stream, records::ObjectItem(filter));
    WriteItem(stream, records::ObjectItem(IUnknownPtr(m_ipFieldNameSet.p)));
    WriteItem(stream, CComVariant(m_iTransparency));
    LONG extensions = 0;
    if (m_ipLayerExtensions) m_ipLayerExtensions->get_Count(&extensions);
    WriteItem(stream, records::LongItem(extensions));
    for (LONG i = 0; i < extensions; ++i) {
      IUnknownPtr extension;
      m_ipLayerExtensions->get_Element(i, &extension);
      WriteItem(stream, records::ObjectItem(extension));
    }
    IPersistVariantPtr(m_ipDisplayList.p)->Save(stream);
    WriteItem(stream, CComVariant(m_sUID));
    WriteItem(stream, records::LongItem(m_e3DDisplay));
    WriteItem(stream, records::DoubleItem(m_dDefaultElevation));
    WriteItem(stream, records::LongItem(m_lImageSize));
    WriteItem(stream, records::BoolItem(m_bShowLollipops));
    WriteItem(stream, records::BoolItem(m_bShowModifiers));
    WriteItem(stream, records::ObjectItem(IUnknownPtr(m_ipLollipopSymbol.p)));
    IPersistVariantPtr settings(BridgeSettingsForGlobe().p);
    stream->Write(records::BoolItem(settings ? VARIANT_TRUE : VARIANT_FALSE));
    if (settings) settings->Save(stream);
    SaveExtras(stream);
    return S_OK;
  });
}

STDMETHODIMP ForceElementLayerBase::Load(IVariantStream* stream) {
  if (!stream) return E_POINTER;
  IStreamPtr bytes;
  platform::ComInvoke([&] {
    if (IVariantStreamIOPtr io{stream}) io->get_Stream(&bytes);
    return S_OK;
  });
  return CheckedLoad(
      bytes, [&](IUnknown* scratch) { return IPersistVariantPtr(scratch)->Load(stream); },
      [&](bool dryRun) { return platform::ComInvoke([&] { return LoadItems(stream, dryRun); }); });
}
