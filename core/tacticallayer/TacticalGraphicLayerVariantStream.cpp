// TacticalGraphicLayer as variant items (IPersistVariant): 37 items after the version, the later ones read
// only from streams of the version that added them, nested objects as object items (or, in streams of older
// releases, as a class name followed by the object's own items), the 3D bridge's settings embedded, and after
// loading the current style chosen by name and the layer handed to the globe.
#include <string>
#include <vector>

#include "core/records/StreamItems.h"
#include "core/services/CoreGlobals.h"
#include "core/services/InternalHelper.h"
#include "core/services/OrvelManager.h"
#include "core/style/HostObject.h"
#include "core/tacticallayer/StoredClasses.h"
#include "core/tacticallayer/TacticalGraphicLayer.h"
#include "host/carto/GlobeInterfaces.h"
#include "host/display/DisplayClassIds.h"
#include "platform/ComRuntime.h"
#include "platform/atl/ComCall.h"
#include "platform/atl/ComVariant.h"
#include "typelib/BridgeClassIds.h"
#include "typelib/BridgeInterfaces.h"
#include "typelib/Logger.h"

namespace {

// Save stores an empty name in place of this one when it is the current style's name.
constexpr const wchar_t* kTacticalLayerDefaultStyle = L"Default Font Style";
// Load tests the four versions from 2000 to 2003 against the version item of this very stream, and
// those from 9001 up against g_lVersionIn. Stored streams depend on these numbers, so an existing
// one must keep its value.
constexpr LONG kTextSizeVersion = 2000;
constexpr LONG kAffiliationColorVersion = 2001;
constexpr LONG kFieldNameSetVersion = 2002;
constexpr LONG kTransparencyVersion = 2003;
constexpr LONG kExtensionsVersion = 9001;
constexpr LONG kStylesVersion = 9005;
constexpr LONG kGlobeMembersVersion = 9006;
constexpr LONG kGlobeDataFlagVersion = 9007;
constexpr LONG kSizeVersion = 9008;
constexpr LONG kStandardVersion = 9009;

// One item read; a failed read raises its code.
CComVariant NextItem(IVariantStream* stream) {
  CComVariant item;
  platform::ThrowIfFailed(stream->Read(&item));
  return item;
}

// A null text becomes an item of type VT_BSTR with length zero, so Load still meets a string at
// this place. The variant owns the new string and frees it.
CComVariant StringItem(BSTR text) {
  CComVariant item;
  item.vt = VT_BSTR;
  item.bstrVal = SysAllocStringLen(text ? text : L"", text ? SysStringLen(text) : 0);
  return item;
}

// The type matters as much as the value: Load accepts the version, the transparency and the
// symbology standard only as VT_I2 and passes over a VT_I4 in their place.
CComVariant ShortItem(SHORT value) {
  CComVariant item;
  item.vt = VT_I2;
  item.iVal = value;
  return item;
}

// The object an item holds: an object item's object, or for a class-name item of an older release the
// object made from that name and loaded from the items that follow. A stored object whose class is not
// registered here gives none (and `missing` is set); a class name that cannot be made ends the load.
CComPtr<IUnknown> StoredObject(IVariantStream* stream, storedclasses::Library library, bool* missing) {
  *missing = false;
  CComVariant item;
  // Read is called directly here, not through NextItem, because NextItem would raise the code
  // before a missing class could be told from other failures.
  HRESULT hr = stream->Read(&item);
  if (storedclasses::IsMissingClass(hr)) {
    *missing = true;
    return nullptr;
  }
  platform::ThrowIfFailed(hr);
  // The smart pointer takes a reference of its own, since the item releases the one it holds when
  // it goes out of scope.
  if (item.vt == VT_UNKNOWN) return CComPtr<IUnknown>(item.punkVal);
  // An item of some other type gives no object but leaves `missing` false, so the callers log no
  // warning for it.
  if (item.vt != VT_BSTR) return nullptr;
  CComPtr<IUnknown> object = storedclasses::CreateStoredClass(item.bstrVal, library);
  IPersistVariantPtr persist(object.p);
  if (!persist) platform::ThrowComError(E_POINTER);
  // The object takes its own items from the same stream, which leaves the stream at the item that
  // follows the object.
  platform::ThrowIfFailed(persist->Load(stream));
  return object;
}

void ReportMissing(const wchar_t* what) {
  Logger::Warning(L"TacticalGraphicLayer: a stored %s of a class not registered here was left out", what);
}

// Reads a count item and checks it (another type counts as 0).
LONG CountItem(IVariantStream* stream) {
  CComVariant item = NextItem(stream);
  // The item has been consumed even when it is no count, so the caller's loop runs zero times and
  // reading goes on with the next item.
  if (item.vt != VT_I4) return 0;
  return storedclasses::CheckedCount(item.lVal);
}

}  // namespace

STDMETHODIMP TacticalGraphicLayer::get_ID(IUID** id) {
  if (!id) return E_POINTER;
  return platform::ComInvoke([&] { return records::ClassIdentity(CLSID_TacticalGraphicLayer, id); });
}

// Items carry no names, so Load finds each one by its place alone. Save writes the full set each
// time; a new item belongs at the end, with a version constant of its own that Load tests before
// reading it.
STDMETHODIMP TacticalGraphicLayer::Save(IVariantStream* stream) {
  if (!stream) return E_POINTER;
  return platform::ComInvoke([&] {
    auto write = [&](const VARIANT& item) { records::WriteItem(stream, item); };
    write(ShortItem(static_cast<SHORT>(g_lVersionOut)));
    write(StringItem(m_bstrName));
    write(CComVariant(m_dMaximumScale));
    write(CComVariant(m_dMinimumScale));
    write(records::BoolItem(m_bIsVisible));
    write(records::BoolItem(m_bShowTips));
    write(records::BoolItem(m_bIsLiveUpdateEnabled));
    write(records::LongItem(m_lLiveUpdateInterval));
    write(records::ObjectItem(m_ipFeatureLayer));
    const LONG renderers = RendererCount();
    // The count goes ahead of the elements because Load has no other way to know where the list
    // ends.
    write(records::LongItem(renderers));
    for (LONG i = 0; i < renderers; ++i) {
      CComPtr<IUnknown> element;
      m_ipRenderers->get_Element(i, &element);
      // An item is written in each pass, even if the element came back null, so the number of
      // items agrees with the count before them.
      write(records::ObjectItem(element));
    }
    write(records::BoolItem(m_bUseSelectionSymbol));
    write(records::ObjectItem(m_ipSelectionColor));
    write(records::ObjectItem(m_ipSelectionSymbol));
    write(records::BoolItem(m_bFilterManagerIsEnabled));
    // A layer without a scale filter collection cannot be saved, whereas a missing extension
    // collection further down simply counts as 0.
    if (!m_ipScaleFilters) return E_POINTER;
    LONG filters = 0;
    m_ipScaleFilters->get_Count(&filters);
    write(records::LongItem(filters));
    // Reset starts the walk at the first filter. Load reads as many filters as the count just
    // written, so the walk has to deliver that same number.
    m_ipScaleFilters->Reset();
    for (;;) {
      CComPtr<IUnknown> member;
      if (m_ipScaleFilters->Next(&member) != S_OK || !member) break;
      write(records::ObjectItem(member));
    }
    write(CComVariant(m_dTextSize));
    write(records::BoolItem(m_bUseAffiliationColor));
    write(records::ObjectItem(m_ipFieldNameSet));
    write(ShortItem(m_iTransparency));
    LONG extensions = 0;
    if (m_ipLayerExtensions) m_ipLayerExtensions->get_Count(&extensions);
    write(records::LongItem(extensions));
    for (LONG i = 0; i < extensions; ++i) {
      CComPtr<IUnknown> element;
      m_ipLayerExtensions->get_Element(i, &element);
      write(records::ObjectItem(element));
    }
    LONG styles = 0;
    get_TacticalGraphicStyleCount(&styles);
    write(records::LongItem(styles));
    for (LONG i = 0; i < styles; ++i) {
      CComPtr<ITacticalGraphicStyle> style;
      TacticalGraphicStyle(i, &style);
      write(records::ObjectItem(style));
    }
    CComBSTR currentName;
    if (m_ipGraphicStyle) m_ipGraphicStyle->get_Name(&currentName);
    if (currentName && std::wstring(currentName) == kTacticalLayerDefaultStyle) currentName.Empty();
    write(StringItem(currentName));
    write(StringItem(m_sUID));
    write(records::LongItem(m_e3DDisplay));
    write(CComVariant(m_dDefaultElevation));
    write(records::LongItem(m_lImageSize));
    write(records::BoolItem(m_bShowLollipops));
    write(records::ObjectItem(m_ipLollipopSymbol));

    CComPtr<IGlobeDisplay> globe;
    // Attach takes over the reference that the getter hands out, without adding another.
    globe.Attach(OrvelManager::GetGlobeDisplay());
    CComPtr<IOrvelSettings> settings;
    CComPtr<IStatefulRenderOptions> options;
    if (globe) {
      if (!OrvelManager::GetTacticalOrvel()) return E_POINTER;
      settings = OrvelManager::GetTacticalSettings();
      options = OrvelManager::GetTacticalOptions();
    }
    IPersistVariantPtr settingsItems(settings.p);
    // The flag tells Load whether embedded settings follow. It is false without a globe, without
    // render options, or when the settings cannot save themselves as items.
    if (!globe || !options || !settingsItems) {
      write(records::BoolItem(VARIANT_FALSE));
    } else {
      write(records::BoolItem(VARIANT_TRUE));
      // Settings come first and options second, each writing items of its own whose number is not
      // recorded. Load must therefore read them with objects of the same kinds in the same order.
      platform::ThrowIfFailed(settingsItems->Save(stream));
      IPersistVariantPtr optionItems(options.p);
      if (!optionItems) return E_POINTER;
      platform::ThrowIfFailed(optionItems->Save(stream));
    }
    write(CComVariant(m_dSize));
    write(ShortItem(static_cast<SHORT>(m_eSymbologyStandard)));
    return S_OK;
  });
}

STDMETHODIMP TacticalGraphicLayer::Load(IVariantStream* stream) {
  if (!stream) return E_POINTER;
  return platform::ComInvoke([&] {
    CComVariant first = NextItem(stream);
    LONG itemVersion = 0;
    // Without a short as first item, itemVersion stays 0 and the four items of versions 2000 to
    // 2003 are not read, while the tests from 9001 up use the value g_lVersionIn already held.
    if (first.vt == VT_I2) {
      // A later version is refused before any member or g_lVersionIn changes. If g_lVersionOut is
      // 9009, a stream of 9010 stops here and one of 9009 or older is read.
      if (first.iVal > g_lVersionOut)
        return Error(L"The layer was saved by a later version and cannot be read.", IID_IPersistVariant, E_FAIL);
      g_lVersionIn = first.iVal;
      itemVersion = first.iVal;
    }
    const LONG version = g_lVersionIn;
    // The number and flag readers consume one item whatever its type and change the member only
    // when the type fits. An odd item thus leaves the earlier value in place and does not shift
    // the items after it.
    auto readDouble = [&](double& member) {
      CComVariant item = NextItem(stream);
      if (item.vt == VT_R8) member = item.dblVal;
    };
    auto readBool = [&](VARIANT_BOOL& member) {
      CComVariant item = NextItem(stream);
      if (item.vt == VT_BOOL) member = item.boolVal;
    };
    auto readLong = [&](LONG& member) {
      CComVariant item = NextItem(stream);
      if (item.vt == VT_I4) member = item.lVal;
    };
    auto readName = [&](CComBSTR& member) {
      // Emptied first, so an item that is not a string leaves an empty name, not the one from
      // before the load.
      member.Empty();
      CComVariant item = NextItem(stream);
      if (item.vt == VT_BSTR) member = item.bstrVal;
    };
    auto readObject = [&]() {
      CComVariant item = NextItem(stream);
      return item.vt == VT_UNKNOWN ? CComPtr<IUnknown>(item.punkVal) : CComPtr<IUnknown>();
    };

    readName(m_bstrName);
    readDouble(m_dMaximumScale);
    readDouble(m_dMinimumScale);
    readBool(m_bIsVisible);
    readBool(m_bShowTips);
    readBool(m_bIsLiveUpdateEnabled);
    readLong(m_lLiveUpdateInterval);
    {
      CComVariant item = NextItem(stream);
      if (item.vt == VT_UNKNOWN) {
        IGeoFeatureLayerPtr layer(item.punkVal);
        // Binding has to come before the renderers are read, because it loads renderers of its own
        // that the stored ones then replace.
        platform::ThrowIfFailed(putref_FeatureLayer(layer));
      }
    }

    // The stored renderers take the place of those that binding the feature layer loaded; none stored, or none
    // of a class registered here, keeps those of binding, as in the byte form (a layer left without any saved
    // none, which opened again with those of binding).
    const LONG storedRenderers = CountItem(stream);
    std::vector<CComPtr<ICacheRenderer>> stored;
    for (LONG i = 0; i < storedRenderers; ++i) {
      bool missing = false;
      CComPtr<IUnknown> object = StoredObject(stream, storedclasses::Library::Renderers, &missing);
      if (missing) ReportMissing(L"renderer");
      if (CComQIPtr<ICacheRenderer> renderer = object.p) stored.emplace_back(renderer.p);
    }
    // Collecting first and clearing afterwards keeps the layer from ending up without renderers.
    // With three stored and one class missing, the other two replace those of binding; with all
    // three missing, nothing is cleared.
    if (!stored.empty()) ClearRendererCollection();
    for (const CComPtr<ICacheRenderer>& renderer : stored) AddAndConfigure(renderer, -1, false);
    // Counted after the replacement, so the field name set below also reaches the renderers of
    // binding when they were kept.
    const LONG renderers = RendererCount();

    readBool(m_bUseSelectionSymbol);
    {
      CComPtr<IUnknown> colour = readObject();
      // The pointer is released before its address is passed on, since QueryInterface overwrites
      // it without releasing the old object. A missing or unsuitable object leaves the member
      // null.
      m_ipSelectionColor.Release();
      if (colour) colour->QueryInterface(IID_IColor, reinterpret_cast<void**>(&m_ipSelectionColor));
      CComPtr<IUnknown> symbol = readObject();
      m_ipSelectionSymbol.Release();
      if (symbol) symbol->QueryInterface(IID_IFillSymbol, reinterpret_cast<void**>(&m_ipSelectionSymbol));
    }
    readBool(m_bFilterManagerIsEnabled);
    const LONG filters = CountItem(stream);
    for (LONG i = 0; i < filters; ++i) {
      bool missing = false;
      CComPtr<IUnknown> filter = StoredObject(stream, storedclasses::Library::Core, &missing);
      if (missing) ReportMissing(L"scale filter");
      // The filter has been read from the stream by now even if there is no collection to take it,
      // so the following items stay in step.
      if (filter && m_ipScaleFilters) m_ipScaleFilters->Add(filter);
    }
    // These steps build on each other: a stream of version 2001 gives the text size and the
    // affiliation colour, but no field name set and no transparency.
    if (itemVersion >= kTextSizeVersion) readDouble(m_dTextSize);
    if (itemVersion >= kAffiliationColorVersion) readBool(m_bUseAffiliationColor);
    if (itemVersion >= kFieldNameSetVersion) {
      CComPtr<IUnknown> set = readObject();
      m_ipFieldNameSet.Release();
      if (set) set->QueryInterface(IID_IPropertySet, reinterpret_cast<void**>(&m_ipFieldNameSet));
      // The renderers that came back with the stream take the stored set.
      for (LONG i = 0; i < renderers; ++i)
        if (CComPtr<ICacheRenderer> renderer = RendererAt(i)) renderer->putref_FieldNameSet(m_ipFieldNameSet);
    }
    if (itemVersion >= kTransparencyVersion) {
      CComVariant item = NextItem(stream);
      if (item.vt == VT_I2) m_iTransparency = item.iVal;
    }
    if (version >= kExtensionsVersion) {
      const LONG extensions = CountItem(stream);
      for (LONG i = 0; i < extensions; ++i) {
        // Extensions are accepted only as object items, and a failed read ends the load instead of
        // being reported and left out as for renderers, filters and styles.
        CComPtr<IUnknown> extension = readObject();
        if (extension && m_ipLayerExtensions) m_ipLayerExtensions->Add(extension);
      }
    }
    if (version >= kStylesVersion) {
      const LONG styles = CountItem(stream);
      // Unlike the renderers, the styles are cleared even when the stream holds none.
      ClearTacticalGraphicStyleCollection();
      for (LONG i = 0; i < styles; ++i) {
        bool missing = false;
        CComPtr<IUnknown> object = StoredObject(stream, storedclasses::Library::Core, &missing);
        if (missing) ReportMissing(L"style");
        CComQIPtr<ITacticalGraphicStyle> style(object.p);
        if (style) AddTacticalGraphicStyle(style, -1);
      }
      CComVariant name = NextItem(stream);
      // This runs after all styles are added, because the name is looked up among them. An item
      // that is not a string counts as no stored name, which is different from an empty one.
      ChooseStoredCurrentStyle(name.vt == VT_BSTR ? name.bstrVal : nullptr, name.vt == VT_BSTR);
    }
    bool globeData = false;
    if (version >= kGlobeMembersVersion) {
      readName(m_sUID);
      if (m_sUID.Length() == 0) m_sUID = InternalHelper::MakeGUID();  // the 3D bridge knows layers by it
      CComVariant option = NextItem(stream);
      if (option.vt == VT_I4) m_e3DDisplay = static_cast<quol3DDisplayEnum>(option.lVal);
      readDouble(m_dDefaultElevation);
      readLong(m_lImageSize);
      readBool(m_bShowLollipops);
      CComPtr<IUnknown> symbol = readObject();
      m_ipLollipopSymbol.Release();
      if (symbol) symbol->QueryInterface(IID_ISimpleLineSymbol, reinterpret_cast<void**>(&m_ipLollipopSymbol));
      // Version 9006 has no flag item and its settings are taken to follow directly; from 9007 on
      // the flag decides. Reading a flag from a 9006 stream would swallow the first item of the
      // settings.
      if (version == kGlobeMembersVersion) {
        globeData = true;
      } else {
        CComVariant flag = NextItem(stream);
        globeData = flag.vt == VT_BOOL && flag.boolVal == VARIANT_TRUE;
      }
    }
    if (globeData) {
      CComPtr<IGlobeDisplay> globe;
      globe.Attach(OrvelManager::GetGlobeDisplay());
      CComPtr<ITacticalOrvel> bridge = globe ? OrvelManager::GetTacticalOrvel() : nullptr;
      if (bridge) {
        CComPtr<IOrvelSettings> settings = OrvelManager::GetTacticalSettings();
        CComPtr<IStatefulRenderOptions> options = OrvelManager::GetTacticalOptions();
        if (IPersistVariantPtr items{settings.p}) platform::ThrowIfFailed(items->Load(stream));
        if (IPersistVariantPtr items{options.p}) platform::ThrowIfFailed(items->Load(stream));
        // Handed over only after both objects have loaded, so the bridge receives the stored
        // values.
        HandStoredSettingsToBridge(settings, options);
      } else {
        // True only when there is no globe at all; a globe without a bridge sets it to false.
        m_bNeedDraw = globe == nullptr;
        // Without a bridge to take them, the stored settings are read into throw-away objects, so that the
        // items after them are read where they stand.
        if (version >= kGlobeDataFlagVersion) {
          // A 9006 stream is not read on here, as this method takes no further items from that
          // version: the size starts at 9008 and the standard at 9009.
          CComPtr<IOrvelSettings> settings = OrvelManager::NewSettings();
          CComPtr<IStatefulRenderOptions> options = OrvelManager::NewRenderOptions();
          IPersistVariantPtr settingItems(settings.p), optionItems(options.p);
          if (!settingItems || !optionItems) return E_POINTER;
          platform::ThrowIfFailed(settingItems->Load(stream));
          platform::ThrowIfFailed(optionItems->Load(stream));
        }
      }
    }
    if (version >= kSizeVersion) readDouble(m_dSize);
    // Streams older than 9008 carry no size, so a size still at 0 takes the text size: with a text
    // size of 12 it becomes 12. Both values must have been read before this.
    if (m_dSize == 0.0) m_dSize = m_dTextSize;
    if (version >= kStandardVersion) {
      CComVariant item = NextItem(stream);
      if (item.vt == VT_I2) m_eSymbologyStandard = static_cast<quolSymbologyStandardEnum>(item.iVal);
    }
    // Drawing comes last, when the size and the standard are also in place.
    if (globeData) DrawOnceForGlobe();
    return S_OK;
  });
}

// Finds the current style among those just loaded and makes it current by index. The loop does not
// stop at a match, so with equal names at 1 and 3 the style at 3 is chosen.
void TacticalGraphicLayer::ChooseStoredCurrentStyle(BSTR storedName, bool hasStoredName) {
  LONG count = 0;
  get_TacticalGraphicStyleCount(&count);
  LONG chosen = -1;
  for (LONG k = 0; k < count; ++k) {
    CComPtr<ITacticalGraphicStyle> style;
    platform::ThrowIfFailed(TacticalGraphicStyle(k, &style));
    if (!style) platform::ThrowComError(E_POINTER);
    CComBSTR name;
    style->get_Name(&name);
    const bool nameMissing = !name;
    // No stored name matches only a style whose name is null, and a stored name, even an empty
    // one, matches only a style that has a name.
    const bool matches = (!hasStoredName && nameMissing) ||
                         (hasStoredName && !nameMissing && std::wstring(storedName ? storedName : L"") == std::wstring(name));
    if (matches) {
      m_ipGraphicStyle = style;
      chosen = k;
    }
  }
  // Called with -1 when no style matched; a failure here ends the whole load.
  platform::ThrowIfFailed(put_Current(chosen));
}

// Does nothing without a bridge. Each argument is asked for its interface separately, so one that
// is null or of another kind is left out and the other is still handed over.
void TacticalGraphicLayer::HandStoredSettingsToBridge(IUnknown* settings, IUnknown* options) {
  CComPtr<ITacticalOrvel> bridge = OrvelManager::GetTacticalOrvel();
  if (!bridge) return;
  IOrvelSettingsPtr orvelSettings(settings);
  IStatefulRenderOptionsPtr renderOptions(options);
  if (orvelSettings) bridge->put_Settings(orvelSettings);
  if (renderOptions) bridge->put_StatefulRenderOptions(renderOptions);
}
