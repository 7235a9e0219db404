// TacticalGraphicLayer as a byte stream (IPersistStream): 36 fixed-width little-endian fields, nested objects
// through one host object stream per call, the 3D bridge's settings and render options written inline.
// Every write and every read is checked: a stream that ends early fails the load with the read's error.
#include <string>
#include <vector>

#include "core/records/StreamItems.h"
#include "core/services/CoreGlobals.h"
#include "core/services/InternalHelper.h"
#include "core/services/OrvelManager.h"
#include "core/style/HostObject.h"
#include "core/style/ObjectStreams.h"
#include "core/tacticallayer/StoredClasses.h"
#include "core/tacticallayer/TacticalGraphicLayer.h"
#include "host/carto/GlobeInterfaces.h"
#include "platform/StreamText.h"
#include "platform/atl/ComCall.h"
#include "typelib/BridgeClassIds.h"
#include "typelib/BridgeInterfaces.h"
#include "typelib/Logger.h"

namespace {

constexpr const wchar_t* kTacticalStreamDefaultStyle = L"Default Font Style";
constexpr LONG kStreamExtensionsAfter = 9000;
constexpr LONG kStreamStylesAfter = 9004;
constexpr LONG kStreamGlobeMembersAfter = 9005;
constexpr LONG kStreamGlobeDataVersion = 9006;
constexpr LONG kStreamSizeAfter = 9007;
constexpr LONG kStreamStandardAfter = 9008;

void WriteText(IStream* stream, BSTR text) { platform::ThrowIfFailed(platform::WriteStreamText(stream, text)); }

// A stored text; a stored count of 0 leaves the member as it was.
void ReadText(IStream* stream, CComBSTR& member) {
  BSTR text = nullptr;
  platform::ThrowIfFailed(platform::ReadStreamText(stream, &text));
  if (text) {
    member.Empty();
    member.m_str = text;
  }
}

// The next object entry (none for an entry without object); an object of a class not registered here is
// reported through `missing` instead of failing.
CComPtr<IUnknown> NextObject(IObjectStream* objects, bool* missing = nullptr) {
  CComPtr<IUnknown> object;
  HRESULT hr = objects->LoadObject(IID_IUnknown, nullptr, &object);
  if (missing) *missing = storedclasses::IsMissingClass(hr);
  if (missing && *missing) return nullptr;
  platform::ThrowIfFailed(hr);
  return object;
}

template <class I>
void TakeObject(IUnknown* object, CComPtr<I>& member) {
  if (!object) return;
  member.Release();
  object->QueryInterface(uuidof<I>(), reinterpret_cast<void**>(&member));
}

// The persisted data of a 3D settings object, or of a new one with its defaults when there is none.
template <class I>
CComPtr<IPersistStream> StreamDataOf(I* held, CComPtr<I> (*made)()) {
  CComPtr<IUnknown> object(held);
  if (!object) object = made();
  CComQIPtr<IPersistStream> data(object.p);
  if (!data) platform::ThrowComError(E_POINTER);
  return CComPtr<IPersistStream>(data.p);
}

}  // namespace

STDMETHODIMP TacticalGraphicLayer::Save(IStream* stream, BOOL) {
  if (!stream) return E_POINTER;
  return platform::ComInvoke([&] {
    if (FAILED(platform::WriteExact(stream, &g_lVersionOut, sizeof(LONG)))) return E_FAIL;
    CComPtr<IObjectStream> objects = NewObjectStream(stream);
    if (!m_ipRenderers || !m_ipScaleFilters) return E_POINTER;
    WriteText(stream, m_bstrName);
    records::WriteRaw(stream, m_dMaximumScale);
    records::WriteRaw(stream, m_dMinimumScale);
    records::WriteRaw(stream, m_bIsVisible);
    records::WriteRaw(stream, m_bShowTips);
    records::WriteRaw(stream, m_bIsLiveUpdateEnabled);
    records::WriteRaw(stream, m_lLiveUpdateInterval);
    platform::ThrowIfFailed(objects->SaveObject(m_ipFeatureLayer));
    const LONG renderers = RendererCount();
    records::WriteRaw(stream, renderers);
    for (LONG i = 0; i < renderers; ++i) {
      CComPtr<IUnknown> element;
      m_ipRenderers->get_Element(i, &element);
      platform::ThrowIfFailed(objects->SaveObject(element));
    }
    records::WriteRaw(stream, m_bUseSelectionSymbol);
    platform::ThrowIfFailed(objects->SaveObject(m_ipSelectionColor));
    platform::ThrowIfFailed(objects->SaveObject(m_ipSelectionSymbol));
    records::WriteRaw(stream, m_bFilterManagerIsEnabled);
    LONG filters = 0;
    m_ipScaleFilters->get_Count(&filters);
    records::WriteRaw(stream, filters);
    m_ipScaleFilters->Reset();
    for (LONG i = 0; i < filters; ++i) {
      CComPtr<IUnknown> member;
      m_ipScaleFilters->Next(&member);
      platform::ThrowIfFailed(objects->SaveObject(member));
    }
    records::WriteRaw(stream, m_dTextSize);
    records::WriteRaw(stream, m_bUseAffiliationColor);
    platform::ThrowIfFailed(objects->SaveObject(m_ipFieldNameSet));
    records::WriteRaw(stream, m_iTransparency);
    LONG extensions = 0;
    if (m_ipLayerExtensions) m_ipLayerExtensions->get_Count(&extensions);
    records::WriteRaw(stream, extensions);
    for (LONG i = 0; i < extensions; ++i) {
      CComPtr<IUnknown> element;
      m_ipLayerExtensions->get_Element(i, &element);
      platform::ThrowIfFailed(objects->SaveObject(element));
    }
    CComBSTR currentName;
    if (m_ipGraphicStyle) m_ipGraphicStyle->get_Name(&currentName);
    if (currentName && std::wstring(currentName) == kTacticalStreamDefaultStyle) currentName.Empty();
    if (!currentName) currentName = L"";
    WriteText(stream, currentName);
    LONG styles = 0;
    get_TacticalGraphicStyleCount(&styles);
    records::WriteRaw(stream, styles);
    for (LONG i = 0; i < styles; ++i) {
      CComPtr<ITacticalGraphicStyle> style;
      TacticalGraphicStyle(i, &style);
      platform::ThrowIfFailed(objects->SaveObject(style));
    }
    WriteText(stream, m_sUID);
    const LONG option = m_e3DDisplay;
    records::WriteRaw(stream, option);
    records::WriteRaw(stream, m_dDefaultElevation);
    records::WriteRaw(stream, m_lImageSize);
    records::WriteRaw(stream, m_bShowLollipops);
    platform::ThrowIfFailed(objects->SaveObject(m_ipLollipopSymbol));

    // Always written, so that a reader finds them: the bridge's own when a globe is bound, else defaults.
    CComPtr<IGlobeDisplay> globe;
    globe.Attach(OrvelManager::GetGlobeDisplay());
    CComPtr<IOrvelSettings> settings;
    CComPtr<IStatefulRenderOptions> options;
    if (globe && OrvelManager::GetTacticalOrvel()) {
      settings = OrvelManager::GetTacticalSettings();
      options = OrvelManager::GetTacticalOptions();
    }
    platform::ThrowIfFailed(StreamDataOf(settings.p, &OrvelManager::NewSettings)->Save(stream, FALSE));
    platform::ThrowIfFailed(StreamDataOf(options.p, &OrvelManager::NewRenderOptions)->Save(stream, FALSE));
    records::WriteRaw(stream, m_dSize);
    const LONG standard = m_eSymbologyStandard;
    records::WriteRaw(stream, standard);
    return S_OK;
  });
}

STDMETHODIMP TacticalGraphicLayer::Load(IStream* stream) {
  if (!stream) return E_POINTER;
  return platform::ComInvoke([&] {
    LONG version = 0;
    if (FAILED(platform::ReadExact(stream, &version, sizeof(LONG))) || version > g_lVersionOut)
      return Error(L"The stream holds no tactical-graphic layer of a version this library reads.", IID_IPersistStream,
                   E_FAIL);
    g_lVersionIn = version;
    CComPtr<IObjectStream> objects = NewObjectStream(stream);
    const LONG unbound = RendererCount();
    ReadText(stream, m_bstrName);
    records::ReadRaw(stream, m_dMaximumScale);
    records::ReadRaw(stream, m_dMinimumScale);
    records::ReadRaw(stream, m_bIsVisible);
    records::ReadRaw(stream, m_bShowTips);
    records::ReadRaw(stream, m_bIsLiveUpdateEnabled);
    records::ReadRaw(stream, m_lLiveUpdateInterval);
    if (CComPtr<IUnknown> layer = NextObject(objects)) {
      IGeoFeatureLayerPtr featureLayer(layer.p);
      platform::ThrowIfFailed(putref_FeatureLayer(featureLayer));
    }
    LONG storedRenderers = 0;
    records::ReadRaw(stream, storedRenderers);
    storedclasses::CheckedCount(storedRenderers);
    std::vector<CComPtr<ICacheRenderer>> stored;
    for (LONG i = 0; i < storedRenderers; ++i) {
      bool missing = false;
      CComPtr<IUnknown> object = NextObject(objects, &missing);
      if (missing) Logger::Warning(L"TacticalGraphicLayer: a stored renderer of a class not registered here was left out");
      if (!object) continue;
      CComQIPtr<ICacheRenderer> renderer(object.p);
      if (!renderer) return E_POINTER;
      stored.emplace_back(renderer.p);
    }
    // The stored renderers take the place of those that binding the feature layer loaded, as in the variant
    // form: kept beside them, a layer saved and opened again held its renderers twice, and twice as many again
    // after every further save. None stored, or none of a class registered here, keeps those of binding.
    if (!stored.empty())
      while (RendererCount() > unbound) platform::ThrowIfFailed(RemoveRenderer(RendererCount() - 1));
    const LONG before = RendererCount();
    const LONG added = static_cast<LONG>(stored.size());
    for (const CComPtr<ICacheRenderer>& renderer : stored) {
      ICacheRenderer* pointer = renderer;
      platform::ThrowIfFailed(AddRenderer(&pointer, -1));
    }
    records::ReadRaw(stream, m_bUseSelectionSymbol);
    TakeObject(NextObject(objects), m_ipSelectionColor);
    TakeObject(NextObject(objects), m_ipSelectionSymbol);
    records::ReadRaw(stream, m_bFilterManagerIsEnabled);
    LONG filters = 0;
    records::ReadRaw(stream, filters);
    storedclasses::CheckedCount(filters);
    for (LONG i = 0; i < filters; ++i) {
      bool missing = false;
      CComPtr<IUnknown> filter = NextObject(objects, &missing);
      if (filter && m_ipScaleFilters) m_ipScaleFilters->Add(filter);
    }
    records::ReadRaw(stream, m_dTextSize);
    records::ReadRaw(stream, m_bUseAffiliationColor);
    TakeObject(NextObject(objects), m_ipFieldNameSet);
    // The renderers at the head of the collection take the stored set: the stored ones (less any whose class is
    // missing here), or those that binding the layer loaded when none came back.
    if (RendererCount() < before + added) return E_POINTER;
    for (LONG i = 0; i < storedRenderers && i < RendererCount(); ++i)
      if (CComPtr<ICacheRenderer> renderer = RendererAt(i)) renderer->putref_FieldNameSet(m_ipFieldNameSet);
    records::ReadRaw(stream, m_iTransparency);
    if (version > kStreamExtensionsAfter) {
      LONG extensions = 0;
      records::ReadRaw(stream, extensions);
      storedclasses::CheckedCount(extensions);
      for (LONG i = 0; i < extensions; ++i)
        if (CComPtr<IUnknown> extension = NextObject(objects); extension && m_ipLayerExtensions)
          m_ipLayerExtensions->Add(extension);
    }
    if (version > kStreamStylesAfter) {
      CComBSTR storedName;
      BSTR text = nullptr;
      platform::ThrowIfFailed(platform::ReadStreamText(stream, &text));
      storedName.m_str = text;
      LONG styles = 0;
      records::ReadRaw(stream, styles);
      storedclasses::CheckedCount(styles);
      LONG chosen = -1;
      for (LONG k = 0; k < styles; ++k) {
        bool missing = false;
        CComPtr<IUnknown> object = NextObject(objects, &missing);
        if (!object) continue;
        CComQIPtr<ITacticalGraphicStyle> style(object.p);
        if (!style) return E_POINTER;
        LONG held = 0;
        get_TacticalGraphicStyleCount(&held);
        AddTacticalGraphicStyle(style, k <= held ? k : -1);
        CComBSTR name;
        style->get_Name(&name);
        if ((!storedName && !name) || (storedName && name && std::wstring(storedName) == std::wstring(name)))
          chosen = k;
      }
      LONG count = 0;
      get_TacticalGraphicStyleCount(&count);
      platform::ThrowIfFailed(put_Current(chosen < count ? chosen : -1));
    }
    bool handOff = false;
    if (version > kStreamGlobeMembersAfter) {
      handOff = true;
      ReadText(stream, m_sUID);
      if (m_sUID.Length() == 0) m_sUID = InternalHelper::MakeGUID();  // the 3D bridge knows layers by it
      LONG option = m_e3DDisplay;
      records::ReadRaw(stream, option);
      m_e3DDisplay = static_cast<quol3DDisplayEnum>(option);
      records::ReadRaw(stream, m_dDefaultElevation);
      records::ReadRaw(stream, m_lImageSize);
      records::ReadRaw(stream, m_bShowLollipops);
      TakeObject(NextObject(objects), m_ipLollipopSymbol);
      CComPtr<IGlobeDisplay> globe;
      globe.Attach(OrvelManager::GetGlobeDisplay());
      CComPtr<ITacticalOrvel> bridge = globe ? OrvelManager::GetTacticalOrvel() : nullptr;
      CComPtr<IOrvelSettings> settings;
      CComPtr<IStatefulRenderOptions> options;
      if (version > kStreamGlobeDataVersion) {
        settings = OrvelManager::NewSettings();
        options = OrvelManager::NewRenderOptions();
        platform::ThrowIfFailed(StreamDataOf(settings.p, &OrvelManager::NewSettings)->Load(stream));
        platform::ThrowIfFailed(StreamDataOf(options.p, &OrvelManager::NewRenderOptions)->Load(stream));
      }
      if (bridge) {
        if (version == kStreamGlobeDataVersion) {
          settings = OrvelManager::GetTacticalSettings();
          options = OrvelManager::GetTacticalOptions();
          if (CComQIPtr<IPersistStream> data{settings.p}) platform::ThrowIfFailed(data->Load(stream));
          if (CComQIPtr<IPersistStream> data{options.p}) platform::ThrowIfFailed(data->Load(stream));
        }
        HandStoredSettingsToBridge(settings, options);
      } else if (!globe) {
        m_bNeedDraw = true;
      }
    }
    if (version > kStreamSizeAfter) records::ReadRaw(stream, m_dSize);
    if (m_dSize == 0.0) m_dSize = m_dTextSize;
    if (version > kStreamStandardAfter) {
      LONG standard = m_eSymbologyStandard;
      records::ReadRaw(stream, standard);
      m_eSymbologyStandard = static_cast<quolSymbologyStandardEnum>(standard);
    }
    if (handOff) DrawOnceForGlobe();
    return S_OK;
  });
}
