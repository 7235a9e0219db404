// The drawing state of a force-element layer (ILayerDrawingState), which a map keeps the layer's pixels by.
#include <vector>

#include "core/displaylist/GraphicsDrawingState.h"
#include "core/layers/ForceElementLayerBase.h"
#include "core/layers/LayerStreamItems.h"
#include "core/records/StateHash.h"
#include "core/style/HostObject.h"
#include "platform/atl/ComCall.h"

namespace {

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
    // The graphics as the core's display list reads them; another list's are not known.
    IGraphicsDrawingStatePtr graphics(m_ipDisplayList.p);
    if (!graphics) return S_FALSE;
    ULONGLONG graphicsState = 0;
    platform::ThrowIfFailed(graphics->get_GraphicsDrawingState(&graphicsState));
    hash.Add(graphicsState);
    *state = hash.Value();
    return S_OK;
  });
}
