// The layers of a multi-layer symbol: the symbols themselves (not copies), drawn from the last to the first
// so that layer 0 lies on top, persisted as a count and one object per layer.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "host/display/DrawContext.h"
#include "host/display/PropertyArchive.h"
#include "platform/atl/ComError.h"

namespace hostdisplay {

// Holds a reference to each layer. Entries are never null, which Get and Draw rely on: Add refuses
// null and Exchange drops it after loading.
template <class I>
class LayerList {
 public:
  HRESULT Count(LONG* count) const {
    if (!count) return E_POINTER;
    *count = static_cast<LONG>(m_layers.size());
    return S_OK;
  }
  HRESULT Get(LONG index, I** layer) const {
    if (!layer) return E_POINTER;
    *layer = nullptr;
    if (index < 0 || index >= static_cast<LONG>(m_layers.size())) return E_INVALIDARG;
    *layer = m_layers[index];
    (*layer)->AddRef();
    return S_OK;
  }
  // Inserts at the front, so a new layer lies on top and the others move up one index: after
  // adding A, then B, Get(0) gives B and Get(1) gives A.
  HRESULT Add(I* layer) {
    if (!layer) return E_POINTER;
    m_layers.insert(m_layers.begin(), CComPtr<I>(layer));
    return S_OK;
  }
  // Compares interface pointers; of a layer added twice, the topmost entry goes.
  HRESULT Delete(I* layer) {
    auto it = std::find_if(m_layers.begin(), m_layers.end(), [&](const CComPtr<I>& l) { return l.p == layer; });
    if (it == m_layers.end()) return E_INVALIDARG;
    m_layers.erase(it);
    return S_OK;
  }
  void Clear() { m_layers.clear(); }
  const std::vector<CComPtr<I>>& Layers() const { return m_layers; }

  // A failing layer does not stop those above it; the first failure is returned.
  HRESULT Draw(const DrawContext& ctx, IGeometry* geometry) const {
    HRESULT result = S_OK;
    for (auto it = m_layers.rbegin(); it != m_layers.rend(); ++it) {
      HRESULT hr = DrawWithSymbol(ctx, *it, geometry);
      if (FAILED(hr) && SUCCEEDED(result)) result = hr;
    }
    return result;
  }

  void Exchange(PropertyArchive& archive) {
    constexpr LONG kMaxLayers = 1024;
    LONG count = static_cast<LONG>(m_layers.size());
    archive.Long(L"LayerCount", count);
    // Checked before the vector is sized, so a damaged count cannot cause a huge allocation.
    if (count < 0 || count > kMaxLayers) platform::ThrowComError(E_FAIL);
    // Makes one empty slot per layer for the loop below to load into.
    if (archive.IsLoading()) m_layers.assign(static_cast<size_t>(count), nullptr);
    for (LONG i = 0; i < count; ++i) archive.Typed((L"Layer" + std::to_wstring(i)).c_str(), m_layers[i]);
    if (archive.IsLoading())
      m_layers.erase(std::remove(m_layers.begin(), m_layers.end(), nullptr), m_layers.end());
  }

 private:
  std::vector<CComPtr<I>> m_layers;
};

}  // namespace hostdisplay
