// The byte-stream form of the layers: little-endian fields, counted texts, and the nested objects through one
// host object stream laid over the same byte stream after the live-update interval. Every write and read is
// checked: a stream that fails or ends early fails the save or the load.
#include "core/layers/ForceElementLayerBase.h"
#include "core/layers/LayerStreamItems.h"
#include "core/records/StreamItems.h"
#include "core/services/CoreGlobals.h"
#include "core/services/InternalHelper.h"
#include "core/services/OrvelManager.h"
#include "platform/StreamText.h"
#include "platform/atl/ComCall.h"
#include "typelib/BridgeClassIds.h"
#include "typelib/BridgeInterfaces.h"

using layerstream::CheckedCount;
using records::ReadRaw;
using records::WriteRaw;

namespace {

constexpr LONG kBytesGateExtensions = 9000;
constexpr LONG kBytesGateDisplayList = 9001;
constexpr LONG kBytesGate3D = 9005;

void WriteText(IStream* stream, BSTR text) { platform::ThrowIfFailed(platform::WriteStreamText(stream, text)); }

// A counted text; a count of 0 leaves the target as it was.
void ReadText(IStream* stream, CComBSTR& target) {
  CComBSTR text;
  platform::ThrowIfFailed(platform::ReadStreamText(stream, &text));
  if (text) target.Attach(text.Detach());
}

void WriteObject(IObjectStream* objects, IUnknown* object) { platform::ThrowIfFailed(objects->SaveObject(object)); }

template <class I>
ComSmartPtr<I> ReadObject(IObjectStream* objects) {
  IUnknownPtr object;
  platform::ThrowIfFailed(objects->LoadObject(IID_IUnknown, nullptr, &object));
  return ComSmartPtr<I>(object);
}

// The bridge's settings as a byte-stream object when a globe is known.
IPersistStreamPtr SettingsToWrite() {
  CComPtr<IUnknown> globe;
  globe.Attach(reinterpret_cast<IUnknown*>(OrvelManager::GetGlobeDisplay()));
  if (!globe) return {};
  try {
    return IPersistStreamPtr(OrvelManager::GetFESettings().p);
  } catch (...) {
    return {};
  }
}

}  // namespace

STDMETHODIMP ForceElementLayerBase::Save(IStream* stream, BOOL clearDirty) {
  if (!stream) return E_POINTER;
  return platform::ComInvoke([&]() -> HRESULT {
    SaveItems(stream, clearDirty);
    return S_OK;
  });
}

void ForceElementLayerBase::SaveItems(IStream* stream, BOOL clearDirty) {
  WriteRaw(stream, static_cast<int32_t>(g_lVersionOut));
  WriteText(stream, m_bstrName);
  WriteRaw(stream, m_dMaximumScale);
  WriteRaw(stream, m_dMinimumScale);
  WriteRaw(stream, m_bIsVisible);
  WriteRaw(stream, m_bShowTips);
  WriteRaw(stream, m_bIsLiveUpdateEnabled);
  WriteRaw(stream, static_cast<int32_t>(m_lLiveUpdateInterval));
  IObjectStreamPtr objects(CLSID_ObjectStream);
  objects->putref_Stream(stream);
  WriteObject(objects, IUnknownPtr(m_ipFeatureLayer.p));
  if (!m_ipRenderers) platform::ThrowComError(E_POINTER);
  LONG renderers = 0;
  m_ipRenderers->get_Count(&renderers);
  WriteRaw(stream, static_cast<int32_t>(renderers));
  for (LONG i = 0; i < renderers; ++i) {
    IUnknownPtr renderer;
    m_ipRenderers->get_Element(i, &renderer);
    WriteObject(objects, renderer);
  }
  WriteRaw(stream, m_dSize);
  WriteRaw(stream, m_bSizeIsRatio);
  IForceElementDisplayListPtr list(m_ipDisplayList.p);
  IStackingPropertiesPtr stacking(m_ipDisplayList.p);
  ILeaderingPropertiesPtr leadering(m_ipDisplayList.p);
  VARIANT_BOOL flag = VARIANT_FALSE;
  double number = 0;
  list->get_ShouldDrawCallouts(&flag);
  WriteRaw(stream, flag);
  stacking->get_IsStackingEnabled(&flag);
  WriteRaw(stream, flag);
  stacking->get_StackHullBuffer(&number);
  WriteRaw(stream, number);
  stacking->get_ShouldDrawStackHull(&flag);
  WriteRaw(stream, flag);
  IFillSymbolPtr hull;
  stacking->get_StackHullSymbol(&hull);
  WriteObject(objects, hull);
  leadering->get_IsLeaderingEnabled(&flag);
  WriteRaw(stream, flag);
  leadering->get_LeaderHullBuffer(&number);
  WriteRaw(stream, number);
  leadering->get_ShouldDrawLeaderHull(&flag);
  WriteRaw(stream, flag);
  hull = nullptr;
  leadering->get_LeaderHullSymbol(&hull);
  WriteObject(objects, hull);
  IGraphicLeaderStylePtr leaderStyle;
  leadering->get_LeaderStyle(&leaderStyle);
  WriteObject(objects, leaderStyle);
  if (!m_ipGraphicStyle) platform::ThrowComError(E_POINTER);
  CComBSTR currentName;
  m_ipGraphicStyle->get_Name(&currentName);
  WriteText(stream, currentName);
  LONG styles = 0;
  platform::ThrowIfFailed(get_FEGraphicStyleCount(&styles));
  WriteRaw(stream, static_cast<int32_t>(styles));
  for (LONG k = 0; k < styles; ++k) {
    CComPtr<IFEGraphicStyle> style;
    platform::ThrowIfFailed(FEGraphicStyle(k, &style));
    WriteObject(objects, style);
  }
  WriteRaw(stream, m_bUseSelectionSymbol);
  WriteObject(objects, IUnknownPtr(m_ipSelectionColor.p));
  WriteObject(objects, IUnknownPtr(m_ipSelectionSymbol.p));
  WriteRaw(stream, m_bFilterManagerIsEnabled);
  if (!m_ipScaleFilters) platform::ThrowComError(E_POINTER);
  LONG filters = 0;
  m_ipScaleFilters->get_Count(&filters);
  WriteRaw(stream, static_cast<int32_t>(filters));
  m_ipScaleFilters->Reset();
  IUnknownPtr filter;
  while (m_ipScaleFilters->Next(&filter) == S_OK) WriteObject(objects, filter);
  WriteObject(objects, IUnknownPtr(m_ipFieldNameSet.p));
  WriteRaw(stream, m_iTransparency);
  LONG extensions = 0;
  if (m_ipLayerExtensions) m_ipLayerExtensions->get_Count(&extensions);
  WriteRaw(stream, static_cast<int32_t>(extensions));
  for (LONG i = 0; i < extensions; ++i) {
    IUnknownPtr extension;
    m_ipLayerExtensions->get_Element(i, &extension);
    WriteObject(objects, extension);
  }
  platform::ThrowIfFailed(IPersistStreamPtr(m_ipDisplayList.p)->Save(stream, clearDirty));
  WriteText(stream, m_sUID);
  WriteRaw(stream, static_cast<int32_t>(m_e3DDisplay));
  WriteRaw(stream, m_dDefaultElevation);
  WriteRaw(stream, static_cast<int32_t>(m_lImageSize));
  WriteRaw(stream, m_bShowLollipops);
  WriteRaw(stream, m_bShowModifiers);
  WriteObject(objects, IUnknownPtr(m_ipLollipopSymbol.p));
  if (IPersistStreamPtr settings = SettingsToWrite()) platform::ThrowIfFailed(settings->Save(stream, clearDirty));
  SaveExtras(stream);
}

STDMETHODIMP ForceElementLayerBase::Load(IStream* stream) {
  if (!stream) return E_POINTER;
  return CheckedLoad(
      stream, [&](IUnknown* scratch) { return IPersistStreamPtr(scratch)->Load(stream); },
      [&](bool dryRun) { return platform::ComInvoke([&] { return LoadItems(stream, dryRun); }); });
}

void ForceElementLayerBase::LoadBridgeSettings(IStream* stream, bool dryRun) {
  // The group carries no marker: it is there when the rest of the stream does not make up the layer's
  // trailing fields alone (a stream that cannot tell follows the globe as the writer did).
  layerstream::StreamPosition at(stream);
  bool present = KnownGlobe() != nullptr;
  if (at.CanReturn()) {
    bool trailerAlone = false;
    try {
      LoadExtras(stream, -g_lVersionIn);  // a parse of the trailer that applies nothing
      trailerAlone = !records::HasMoreToRead(stream);
    } catch (...) {
      trailerAlone = false;
    }
    at.Return();
    present = !trailerAlone;
  }
  if (!present) return;
  CComPtr<IFEOrvel> bridge = (!dryRun && KnownGlobe()) ? Bridge() : CComPtr<IFEOrvel>();
  if (bridge) {
    CComPtr<IOrvelSettings> settings;
    try {
      settings = OrvelManager::GetFESettings();
    } catch (...) {
    }
    if (IPersistStreamPtr persist{settings.p}) {
      platform::ThrowIfFailed(persist->Load(stream));
      bridge->put_Settings(settings);
      return;
    }
  }
  IPersistStreamPtr throwaway(OrvelManager::NewSettings().p);
  if (!throwaway) platform::ThrowComError(E_POINTER);
  platform::ThrowIfFailed(throwaway->Load(stream));
}

HRESULT ForceElementLayerBase::LoadItems(IStream* stream, bool dryRun) {
  int32_t version = 0;
  if (FAILED(platform::ReadExact(stream, &version, sizeof version)) || version > g_lVersionOut) return E_FAIL;
  g_lVersionIn = version;
  ReadText(stream, m_bstrName);
  ReadRaw(stream, m_dMaximumScale);
  ReadRaw(stream, m_dMinimumScale);
  ReadRaw(stream, m_bIsVisible);
  ReadRaw(stream, m_bShowTips);
  ReadRaw(stream, m_bIsLiveUpdateEnabled);
  int32_t interval = 0;
  ReadRaw(stream, interval);
  m_lLiveUpdateInterval = interval;
  IObjectStreamPtr objects(CLSID_ObjectStream);
  objects->putref_Stream(stream);
  if (IGeoFeatureLayerPtr layer = ReadObject<IGeoFeatureLayer>(objects)) platform::ThrowIfFailed(putref_FeatureLayer(layer));
  int32_t count = 0;
  ReadRaw(stream, count);
  const LONG renderers = CheckedCount(count);
  for (LONG i = 0; i < renderers; ++i) {
    IUnknownPtr object = ReadObject<IUnknown>(objects);
    if (!object) continue;
    ICacheRendererPtr renderer(object);
    if (!renderer) platform::ThrowComError(E_POINTER);
    ICacheRenderer* held = renderer;
    AddRenderer(&held, -1);
    VARIANT_BOOL ok = VARIANT_FALSE;
    renderer->get_IsOK(&ok);
    m_bValid = (m_bValid == VARIANT_TRUE && ok == VARIANT_TRUE) ? VARIANT_TRUE : VARIANT_FALSE;
  }
  double number = 0;
  VARIANT_BOOL flag = VARIANT_FALSE;
  ReadRaw(stream, number);
  platform::ThrowIfFailed(put_Size(number));
  ReadRaw(stream, flag);
  put_SizeIsRatio(flag);
  IForceElementDisplayListPtr list(m_ipDisplayList.p);
  IStackingPropertiesPtr stacking(m_ipDisplayList.p);
  ILeaderingPropertiesPtr leadering(m_ipDisplayList.p);
  ReadRaw(stream, flag);
  list->put_ShouldDrawCallouts(flag);
  ReadRaw(stream, flag);
  stacking->put_IsStackingEnabled(flag);
  ReadRaw(stream, number);
  stacking->put_StackHullBuffer(number);
  ReadRaw(stream, flag);
  stacking->put_ShouldDrawStackHull(flag);
  if (IFillSymbolPtr hull = ReadObject<IFillSymbol>(objects)) stacking->putref_StackHullSymbol(hull);
  ReadRaw(stream, flag);
  leadering->put_IsLeaderingEnabled(flag);
  ReadRaw(stream, number);
  leadering->put_LeaderHullBuffer(number);
  ReadRaw(stream, flag);
  leadering->put_ShouldDrawLeaderHull(flag);
  if (IFillSymbolPtr hull = ReadObject<IFillSymbol>(objects)) leadering->putref_LeaderHullSymbol(hull);
  if (IGraphicLeaderStylePtr style = ReadObject<IGraphicLeaderStyle>(objects)) leadering->putref_LeaderStyle(style);
  CComBSTR savedName;
  platform::ThrowIfFailed(platform::ReadStreamText(stream, &savedName));
  ReadRaw(stream, count);
  const LONG styles = CheckedCount(count);
  // The loaded styles replace the layer's, as in the variant form: a save and reload does not add one.
  platform::ThrowIfFailed(ClearFEGraphicStyleCollection());
  for (LONG k = 0; k < styles; ++k)
    if (IFEGraphicStylePtr style = ReadObject<IFEGraphicStyle>(objects)) AddFEGraphicStyle(style, -1);
  ChooseLoadedStyle(savedName, savedName.m_str != nullptr);
  ReadRaw(stream, m_bUseSelectionSymbol);
  if (IColorPtr colour = ReadObject<IColor>(objects)) m_ipSelectionColor = colour.GetInterfacePtr();
  if (IFillSymbolPtr symbol = ReadObject<IFillSymbol>(objects)) m_ipSelectionSymbol = symbol.GetInterfacePtr();
  ReadRaw(stream, m_bFilterManagerIsEnabled);
  ReadRaw(stream, count);
  const LONG filters = CheckedCount(count);
  for (LONG i = 0; i < filters; ++i)
    if (IScaleFilterPtr filter = ReadObject<IScaleFilter>(objects)) m_ipScaleFilters->Add(filter);
  if (IPropertySetPtr names = ReadObject<IPropertySet>(objects)) m_ipFieldNameSet = names.GetInterfacePtr();
  LONG rendererCount = 0;
  m_ipRenderers->get_Count(&rendererCount);
  for (LONG i = 0; i < rendererCount; ++i) {
    IUnknownPtr element;
    m_ipRenderers->get_Element(i, &element);
    if (ICacheRendererPtr renderer{element}) renderer->putref_FieldNameSet(m_ipFieldNameSet);
  }
  if (IFeatureGraphicSetPtr set{m_ipDisplayList.p}) set->putref_FieldNameSet(m_ipFieldNameSet);
  ReadRaw(stream, m_iTransparency);
  if (g_lVersionIn > kBytesGateExtensions) {
    ReadRaw(stream, count);
    const LONG extensions = CheckedCount(count);
    for (LONG i = 0; i < extensions; ++i)
      if (IUnknownPtr extension = ReadObject<IUnknown>(objects))
        if (m_ipLayerExtensions) m_ipLayerExtensions->Add(extension);
  }
  if (g_lVersionIn > kBytesGateDisplayList) platform::ThrowIfFailed(IPersistStreamPtr(m_ipDisplayList.p)->Load(stream));
  if (g_lVersionIn > kBytesGate3D) {
    ReadText(stream, m_sUID);
    if (m_sUID.Length() == 0) m_sUID = InternalHelper::MakeGUID();  // the 3D bridge knows layers by it
    int32_t option = 0;
    ReadRaw(stream, option);
    m_e3DDisplay = static_cast<quol3DDisplayEnum>(option);
    ReadRaw(stream, m_dDefaultElevation);
    int32_t imageSize = 0;
    ReadRaw(stream, imageSize);
    m_lImageSize = imageSize;
    ReadRaw(stream, m_bShowLollipops);
    ReadRaw(stream, m_bShowModifiers);
    if (ISimpleLineSymbolPtr symbol = ReadObject<ISimpleLineSymbol>(objects))
      m_ipLollipopSymbol = symbol.GetInterfacePtr();
    LoadBridgeSettings(stream, dryRun);
    LoadExtras(stream, g_lVersionIn);
  }
  HandOffAfterLoad(dryRun);
  return S_OK;
}
