// The drawing state of a force-element layer (ILayerDrawingState), which a map keeps the layer's pixels by.
#include <cstring>
#include <vector>

#include "core/layers/ForceElementLayerBase.h"
#include "core/style/HostObject.h"
#include "platform/atl/ComCall.h"

namespace {

class StateHash {
 public:
  void Add(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) m_hash = (m_hash ^ bytes[i]) * 1099511628211ull;
  }
  template <class T>
  void Add(const T& value) {
    Add(&value, sizeof value);
  }
  ULONGLONG Value() const { return m_hash; }

 private:
  ULONGLONG m_hash = 1469598103934665603ull;
};

// The bytes `save` writes into a memory stream (none when it fails).
template <class Save>
std::vector<unsigned char> SavedBytes(Save&& save) {
  std::vector<unsigned char> bytes;
  CComPtr<IStream> stream = NewHostObject<IStream>(CLSID_MemoryStream);
  if (!stream || !save(stream.p)) return bytes;
  ULARGE_INTEGER end{};
  LARGE_INTEGER none{};
  if (FAILED(stream->Seek(none, STREAM_SEEK_CUR, &end)) || FAILED(stream->Seek(none, STREAM_SEEK_SET, nullptr)))
    return bytes;
  bytes.resize(static_cast<size_t>(end.QuadPart));
  ULONG read = 0;
  if (!bytes.empty() && FAILED(stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read))) bytes.clear();
  bytes.resize(read);
  return bytes;
}

}  // namespace

STDMETHODIMP ForceElementLayerBase::get_DrawingState(ULONGLONG* state) {
  if (!state) return E_POINTER;
  *state = 0;
  return platform::ComInvoke([&]() -> HRESULT {
    if (m_bIsLiveUpdateEnabled == VARIANT_TRUE || m_ipCallBack || KnownGlobe()) return S_FALSE;
    StateHash hash;
    hash.Add(m_lDrawingChanges);
    // The settings the draw reads, and the objects it draws with as they save themselves.
    for (double number : {m_dSize, m_dMinimumScale, m_dMaximumScale}) hash.Add(number);
    for (VARIANT_BOOL flag : {m_bSizeIsRatio, m_bIsVisible, m_bUseSelectionSymbol, m_bIsSpeedy, m_bFilterManagerIsEnabled})
      hash.Add(flag);
    hash.Add(m_iTransparency);
    hash.Add(m_e3DDisplay);
    auto addBytes = [&](const std::vector<unsigned char>& saved) {
      hash.Add(saved.size());
      hash.Add(saved.data(), saved.size());
    };
    auto addSaved = [&](IUnknown* object) {
      IPersistStreamPtr persist(object);
      addBytes(SavedBytes([&](IStream* stream) { return persist && SUCCEEDED(persist->Save(stream, FALSE)); }));
    };
    // The symbology standard and the attribute labels' visibility.
    addBytes(SavedBytes([&](IStream* stream) {
      SaveExtras(stream);
      return true;
    }));
    auto addEach = [&](IArray* objects) {
      LONG count = 0;
      if (objects) objects->get_Count(&count);
      for (LONG i = 0; i < count; ++i) {
        IUnknownPtr object;
        objects->get_Element(i, &object);
        addSaved(object);
      }
    };
    // The styles as held: handing one out through FEGraphicStyle asks for a full rebuild.
    addEach(m_ipGraphicStyles);
    addSaved(m_ipGraphicStyle);
    const IUnknown* current = m_ipGraphicStyle.p;
    hash.Add(current);
    addEach(m_ipRenderers);
    for (IUnknown* object : {static_cast<IUnknown*>(m_ipSelectionColor.p), static_cast<IUnknown*>(m_ipSelectionSymbol.p),
                             static_cast<IUnknown*>(m_ipFieldNameSet.p)})
      addSaved(object);
    if (m_ipScaleFilters) {
      m_ipScaleFilters->Reset();
      IUnknownPtr filter;
      while (m_ipScaleFilters->Next(&filter) == S_OK) addSaved(filter);
    }
    if (IPersistStreamPtr list{m_ipDisplayList.p}) addSaved(list);
    LONG selected = 0;
    if (m_ipSelectedGraphics) m_ipSelectedGraphics->get_Count(&selected);
    hash.Add(selected);
    ISetPtr graphics;
    if (IForceElementDisplayListPtr list{m_ipDisplayList.p}) list->get_AllForceElements(&graphics);
    LONG count = 0;
    if (graphics) graphics->get_Count(&count);
    hash.Add(count);
    if (graphics) {
      graphics->Reset();
      IUnknownPtr member;
      while (graphics->Next(&member) == S_OK) {
        ICachedGraphic2Ptr graphic(member);
        if (!graphic) continue;
        // A graphic changed in place (moved, sized, turned, hidden) without waiting for a build, or put in
        // another's place, draws otherwise.
        VARIANT_BOOL dirty = VARIANT_FALSE, visible = VARIANT_FALSE;
        double size = 0, angle = 0, x = 0, y = 0;
        graphic->get_IsDirty(&dirty);
        graphic->get_IsVisible(&visible);
        graphic->get_Size(&size);
        graphic->get_Angle(&angle);
        if (IGroupLocationPtr location{member}) location->QueryLocation(&x, &y);
        const IUnknown* identity = member.GetInterfacePtr();
        hash.Add(identity);
        hash.Add(static_cast<SHORT>(dirty));
        hash.Add(static_cast<SHORT>(visible));
        for (double number : {size, angle, x, y}) hash.Add(number);
      }
    }
    *state = hash.Value();
    return S_OK;
  });
}
