// The variant-stream loader of the layers and the steps both loaders end with: the current style, the 3D
// bridge's settings and the hand-off of the layer to the globe.
#include "core/layers/ForceElementLayerBase.h"
#include "core/layers/LayerStreamItems.h"
#include "core/services/CoreGlobals.h"
#include "core/services/InternalHelper.h"
#include "core/services/OrvelManager.h"
#include "platform/atl/ComCall.h"
#include "typelib/BridgeClassIds.h"
#include "typelib/BridgeInterfaces.h"

using layerstream::CheckedCount;
using layerstream::NameKind;
using layerstream::ReadItem;
using layerstream::ReadObjectOrNamed;

namespace {

// The gates below are exclusive lower bounds: field names are read from version 2002 on,
// transparency from 2003, extensions from 9001, the display list from 9002 and the 3D group from
// 9006.
constexpr LONG kLoadGateFieldNames = 2001;
constexpr LONG kLoadGateTransparency = 2002;
constexpr LONG kLoadGateExtensions = 9000;
constexpr LONG kLoadGateDisplayList = 9001;
constexpr LONG kLoadGate3D = 9005;
constexpr LONG kLoadSettingsWithoutFlag = 9006;

// The item has been read by the time its type is checked, so one of an unexpected type is dropped,
// the setting keeps its value and the stream stays in step.
template <class Apply>
void IfType(const CComVariant& item, VARTYPE type, Apply&& apply) {
  if (item.vt == type) apply(item);
}

// A missing name matches only another missing name; two present names are compared by their text.
// The first name's presence is passed in, as the caller knows it from the stream item.
bool SameName(const CComBSTR& a, bool aPresent, const CComBSTR& b) {
  const bool bPresent = b.m_str != nullptr;
  if (!aPresent || !bPresent) return aPresent == bPresent;
  return a.View() == b.View();
}

// Replaces the rules and does not add to them: the set is emptied even when the count turns out to
// be zero. An entry that yields no object is left out.
void LoadRules(IVariantStream* stream, ISet* rules) {
  rules->RemoveAll();
  CComVariant countItem = ReadItem(stream);
  const LONG count = CheckedCount(countItem.vt == VT_I4 ? countItem.lVal : 0);
  for (LONG i = 0; i < count; ++i)
    if (IUnknownPtr rule = ReadObjectOrNamed(stream, NameKind::Rule)) rules->Add(rule);
}

}  // namespace

// Finds the current style again by its saved name, so the styles must all be in the collection
// before this is called.
void ForceElementLayerBase::ChooseLoadedStyle(const CComBSTR& savedName, bool hasName) {
  LONG count = 0;
  get_FEGraphicStyleCount(&count);
  LONG chosen = -1;
  for (LONG k = 0; k < count; ++k) {
    CComPtr<IFEGraphicStyle> style;
    if (FAILED(FEGraphicStyle(k, &style)) || !style) continue;
    CComBSTR name;
    style->get_Name(&name);
    // The loop does not stop at a match, so the last of several equal names wins: with styles A,
    // B, A and the saved name A, index 2 is chosen. With no match, put_Current gets -1.
    if (SameName(savedName, hasName, name)) chosen = k;
  }
  platform::ThrowIfFailed(put_Current(chosen));
}

void ForceElementLayerBase::LoadBridgeSettings(IVariantStream* stream, bool dryRun) {
  // A dry run acts as if there were no globe, so the group is still read but the live bridge's
  // settings stay untouched.
  CComPtr<IUnknown> globe = dryRun ? CComPtr<IUnknown>() : KnownGlobe();
  CComPtr<IFEOrvel> bridge = globe ? Bridge() : CComPtr<IFEOrvel>();
  if (bridge) {
    CComPtr<IOrvelSettings> settings;
    // Failing to get the settings object does not fail the load; settings stays null and the group
    // is read into the throwaway object below.
    try {
      settings = OrvelManager::GetFESettings();
    } catch (...) {
    }
    if (IPersistVariantPtr persist{settings.p}) {
      platform::ThrowIfFailed(persist->Load(stream));
      bridge->put_Settings(settings);
      // The group has been consumed here; going on would read a second one from the items that
      // follow it.
      return;
    }
  }
  // Without a globe (or its bridge) the group is read into a settings object of its own and dropped, so that
  // the rest of the stream stays in step.
  IPersistVariantPtr throwaway(OrvelManager::NewSettings().p);
  // With nothing to read the group into, the items after it could not be found, so the load fails.
  if (!throwaway) platform::ThrowComError(E_POINTER);
  platform::ThrowIfFailed(throwaway->Load(stream));
}

void ForceElementLayerBase::HandOffAfterLoad(bool dryRun) {
  if (dryRun) return;
  // No globe yet: the draw is postponed through m_bNeedDraw, and DiscoverGlobe makes it once a
  // globe turns up.
  if (!KnownGlobe()) {
    m_bNeedDraw = true;
    return;
  }
  CComPtr<IFEOrvel> bridge = Bridge();
  if (!bridge) return;
  VARIANT_BOOL present = VARIANT_TRUE;
  bridge->GetLayerPresent(m_sUID, &present);
  // Drawn only if the bridge says it lacks the layer, so a layer it already has is not drawn a
  // second time. The flag starts as true, so an unanswered call draws nothing.
  if (present == VARIANT_FALSE) DrawIntoScratchDisplay();
}

// Reads a fixed sequence in which each ReadItem call uses up one item, so no read may be moved,
// added or left out without a version gate. dryRun holds back the bridge's live settings and the
// hand-off to the globe; the items themselves are stored either way.
HRESULT ForceElementLayerBase::LoadItems(IVariantStream* stream, bool dryRun) {
  CComVariant item = ReadItem(stream);
  LONG version = 0;
  if (item.vt == VT_I2) {
    // A stream newer than this code can write is refused before any of the layer's fields has
    // changed.
    if (item.iVal > g_lVersionOut) return E_FAIL;
    version = item.iVal;
    g_lVersionIn = version;
  }
  // Emptied first, so an item that is not a string leaves the layer without a name; the settings
  // after it keep their old value in that case.
  m_bstrName.Empty();
  IfType(ReadItem(stream), VT_BSTR, [&](const CComVariant& v) { m_bstrName = v.bstrVal; });
  // The maximum scale comes before the minimum. Both are VT_R8, so swapping the two reads would
  // pass the type checks and silently exchange the limits.
  IfType(ReadItem(stream), VT_R8, [&](const CComVariant& v) { m_dMaximumScale = v.dblVal; });
  IfType(ReadItem(stream), VT_R8, [&](const CComVariant& v) { m_dMinimumScale = v.dblVal; });
  IfType(ReadItem(stream), VT_BOOL, [&](const CComVariant& v) { m_bIsVisible = v.boolVal; });
  IfType(ReadItem(stream), VT_BOOL, [&](const CComVariant& v) { m_bShowTips = v.boolVal; });
  IfType(ReadItem(stream), VT_BOOL, [&](const CComVariant& v) { m_bIsLiveUpdateEnabled = v.boolVal; });
  IfType(ReadItem(stream), VT_I4, [&](const CComVariant& v) { m_lLiveUpdateInterval = v.lVal; });
  item = ReadItem(stream);
  if (item.vt == VT_UNKNOWN) {
    IGeoFeatureLayerPtr layer(item.punkVal);
    platform::ThrowIfFailed(putref_FeatureLayer(layer));
  }

  item = ReadItem(stream);
  const LONG renderers = CheckedCount(item.vt == VT_I4 ? item.lVal : 0);
  for (LONG i = 0; i < renderers; ++i) {
    IUnknownPtr object = ReadObjectOrNamed(stream, NameKind::LayerMember);
    // An entry that yields no object is skipped, but an object that is not a renderer fails the
    // whole load.
    if (!object) continue;
    ICacheRendererPtr renderer(object);
    if (!renderer) platform::ThrowComError(E_POINTER);
    // AddRenderer wants the address of a pointer. A plain copy is used because taking the address
    // of the smart pointer itself would release the renderer it holds.
    ICacheRenderer* held = renderer;
    AddRenderer(&held, -1);
    VARIANT_BOOL ok = VARIANT_FALSE;
    renderer->get_IsOK(&ok);
    // Validity can only be lost here: one renderer that is not OK makes the layer invalid, and a
    // good one after it does not restore it.
    m_bValid = (m_bValid == VARIANT_TRUE && ok == VARIANT_TRUE) ? VARIANT_TRUE : VARIANT_FALSE;
  }
  IfType(ReadItem(stream), VT_R8, [&](const CComVariant& v) { platform::ThrowIfFailed(put_Size(v.dblVal)); });
  IfType(ReadItem(stream), VT_BOOL, [&](const CComVariant& v) { put_SizeIsRatio(v.boolVal); });

  // Three interfaces of one object: the callout, stacking and leadering settings read next go into
  // the display list, not into the layer.
  IForceElementDisplayListPtr list(m_ipDisplayList.p);
  IStackingPropertiesPtr stacking(m_ipDisplayList.p);
  ILeaderingPropertiesPtr leadering(m_ipDisplayList.p);
  IfType(ReadItem(stream), VT_BOOL, [&](const CComVariant& v) { list->put_ShouldDrawCallouts(v.boolVal); });
  IfType(ReadItem(stream), VT_BOOL, [&](const CComVariant& v) { stacking->put_IsStackingEnabled(v.boolVal); });
  ISetPtr rules;
  stacking->get_StackRuleSet(&rules);
  // The set taken from the display list is filled in place and not put back afterwards.
  LoadRules(stream, rules);
  IfType(ReadItem(stream), VT_R8, [&](const CComVariant& v) { stacking->put_StackHullBuffer(v.dblVal); });
  IfType(ReadItem(stream), VT_BOOL, [&](const CComVariant& v) { stacking->put_ShouldDrawStackHull(v.boolVal); });
  item = ReadItem(stream);
  if (item.vt == VT_UNKNOWN) stacking->putref_StackHullSymbol(IFillSymbolPtr(item.punkVal));
  IfType(ReadItem(stream), VT_BOOL, [&](const CComVariant& v) { leadering->put_IsLeaderingEnabled(v.boolVal); });
  rules = nullptr;
  leadering->get_LeaderRuleSet(&rules);
  LoadRules(stream, rules);
  // An object of another class leaves the layer its leader style, as none does (and as in the byte form).
  if (IGraphicLeaderStylePtr style{ReadObjectOrNamed(stream, NameKind::LayerMember)})
    leadering->putref_LeaderStyle(style);
  IfType(ReadItem(stream), VT_R8, [&](const CComVariant& v) { leadering->put_LeaderHullBuffer(v.dblVal); });
  IfType(ReadItem(stream), VT_BOOL, [&](const CComVariant& v) { leadering->put_ShouldDrawLeaderHull(v.boolVal); });
  item = ReadItem(stream);
  if (item.vt == VT_UNKNOWN) leadering->putref_LeaderHullSymbol(IFillSymbolPtr(item.punkVal));

  item = ReadItem(stream);
  const LONG styles = CheckedCount(item.vt == VT_I4 ? item.lVal : 0);
  // The old styles go before the new ones are added, so that neither they nor their names are
  // there when the current style is chosen.
  platform::ThrowIfFailed(ClearFEGraphicStyleCollection());
  for (LONG k = 0; k < styles; ++k) {
    IUnknownPtr object = ReadObjectOrNamed(stream, NameKind::LayerMember);
    // An object that is not a style is skipped here, whereas a wrong object among the renderers
    // fails the load.
    if (IFEGraphicStylePtr style{object}) AddFEGraphicStyle(style, -1);
  }
  item = ReadItem(stream);
  // A null string counts as no saved name, just like an item of another type; ChooseLoadedStyle
  // then looks for a style without a name.
  ChooseLoadedStyle(item.vt == VT_BSTR ? CComBSTR(item.bstrVal) : CComBSTR(), item.vt == VT_BSTR && item.bstrVal);

  IfType(ReadItem(stream), VT_BOOL, [&](const CComVariant& v) { m_bUseSelectionSymbol = v.boolVal; });
  item = ReadItem(stream);
  if (item.vt == VT_UNKNOWN) m_ipSelectionColor = IColorPtr(item.punkVal).GetInterfacePtr();
  item = ReadItem(stream);
  if (item.vt == VT_UNKNOWN) m_ipSelectionSymbol = IFillSymbolPtr(item.punkVal).GetInterfacePtr();
  IfType(ReadItem(stream), VT_BOOL, [&](const CComVariant& v) { m_bFilterManagerIsEnabled = v.boolVal; });
  item = ReadItem(stream);
  const LONG filters = CheckedCount(item.vt == VT_I4 ? item.lVal : 0);
  for (LONG i = 0; i < filters; ++i)
    if (IUnknownPtr filter = ReadObjectOrNamed(stream, NameKind::LayerMember)) m_ipScaleFilters->Add(filter);

  // This has to follow the renderers: the set is handed to each one held by now and to the display
  // list, so that they all work with the same field names.
  if (version > kLoadGateFieldNames) {
    item = ReadItem(stream);
    if (item.vt == VT_UNKNOWN) m_ipFieldNameSet = IPropertySetPtr(item.punkVal).GetInterfacePtr();
    LONG count = 0;
    m_ipRenderers->get_Count(&count);
    for (LONG i = 0; i < count; ++i) {
      IUnknownPtr element;
      m_ipRenderers->get_Element(i, &element);
      if (ICacheRendererPtr renderer{element}) renderer->putref_FieldNameSet(m_ipFieldNameSet);
    }
    if (IFeatureGraphicSetPtr set{m_ipDisplayList.p}) set->putref_FieldNameSet(m_ipFieldNameSet);
  }
  if (version > kLoadGateTransparency)
    IfType(ReadItem(stream), VT_I2, [&](const CComVariant& v) { m_iTransparency = v.iVal; });
  if (g_lVersionIn > kLoadGateExtensions) {
    item = ReadItem(stream);
    const LONG extensions = CheckedCount(item.vt == VT_I4 ? item.lVal : 0);
    for (LONG i = 0; i < extensions; ++i) {
      item = ReadItem(stream);
      // The item is read even when the layer has no extension collection to put it in, so the
      // items after it are still found.
      if (item.vt == VT_UNKNOWN && m_ipLayerExtensions) m_ipLayerExtensions->Add(item.punkVal);
    }
  }
  // The display list reads its own items from the same stream, so a failure ends the load: where
  // the next item begins would not be known.
  if (g_lVersionIn > kLoadGateDisplayList) platform::ThrowIfFailed(IPersistVariantPtr(m_ipDisplayList.p)->Load(stream));
  if (g_lVersionIn > kLoadGate3D) {
    item = ReadItem(stream);
    // An old UID is never kept: the layer takes the one from the stream or, if that is missing,
    // gets a new one.
    m_sUID.Empty();
    if (item.vt == VT_BSTR) m_sUID = item.bstrVal;
    if (m_sUID.Length() == 0) m_sUID = InternalHelper::MakeGUID();  // the 3D bridge knows layers by it
    IfType(ReadItem(stream), VT_I4, [&](const CComVariant& v) { m_e3DDisplay = static_cast<quol3DDisplayEnum>(v.lVal); });
    IfType(ReadItem(stream), VT_R8, [&](const CComVariant& v) { m_dDefaultElevation = v.dblVal; });
    IfType(ReadItem(stream), VT_I4, [&](const CComVariant& v) { m_lImageSize = v.lVal; });
    IfType(ReadItem(stream), VT_BOOL, [&](const CComVariant& v) { m_bShowLollipops = v.boolVal; });
    IfType(ReadItem(stream), VT_BOOL, [&](const CComVariant& v) { m_bShowModifiers = v.boolVal; });
    item = ReadItem(stream);
    if (item.vt == VT_UNKNOWN) m_ipLollipopSymbol = ISimpleLineSymbolPtr(item.punkVal).GetInterfacePtr();
    // Version 9006 carries the bridge's settings with no flag before them; from 9007 on a flag
    // item tells whether they follow. Older streams do not get into this block.
    bool settingsFollow = g_lVersionIn == kLoadSettingsWithoutFlag;
    if (g_lVersionIn > kLoadSettingsWithoutFlag) {
      item = ReadItem(stream);
      settingsFollow = item.vt == VT_BOOL && item.boolVal == VARIANT_TRUE;
    }
    // Must come before LoadExtras, as the settings group lies between the flag and the extras;
    // LoadBridgeSettings uses it up even when there is no bridge to take it.
    if (settingsFollow) LoadBridgeSettings(stream, dryRun);
    LoadExtras(stream, g_lVersionIn);
  }
  // Kept last because it may draw the layer at once and asks the bridge about it by UID, so both
  // the settings and the UID must be loaded by now.
  HandOffAfterLoad(dryRun);
  return S_OK;
}
