// An enumerator over its own copies of a list of items (VARIANTs, connections, connection points), taken when
// it is made. Traits hold and release one item: Hold(Item& target, const Item& source) -> HRESULT makes target
// an owned copy, Release(Item&) lets it go. Next hands out owned copies.
#pragma once

#include <vector>

#include "platform/atl/ComObject.h"

namespace platform {

template <class Itf, class Item, class Traits>
class SnapshotEnumerator : public CComObjectRootEx<CComSingleThreadModel>, public Itf {
 public:
  static constexpr bool kAggregatable = false;
  BEGIN_COM_MAP(SnapshotEnumerator)
    COM_INTERFACE_ENTRY(Itf)
  END_COM_MAP()

  // A new enumerator holding copies of `count` items, positioned at `position`.
  static HRESULT Create(const Item* items, size_t count, size_t position, Itf** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    CComObject<SnapshotEnumerator>* object = nullptr;
    HRESULT hr = CComObject<SnapshotEnumerator>::CreateInstance(&object);
    if (FAILED(hr)) return hr;
    object->AddRef();
    try {
      object->m_items.reserve(count);
      for (size_t i = 0; i < count && SUCCEEDED(hr); ++i) {
        object->m_items.emplace_back();
        hr = Traits::Hold(object->m_items.back(), items[i]);
        if (FAILED(hr)) object->m_items.pop_back();
      }
    } catch (...) {
      hr = E_OUTOFMEMORY;
    }
    if (FAILED(hr)) {
      object->Release();
      return hr;
    }
    object->m_position = position < count ? position : count;
    *out = object;
    return S_OK;
  }

  ~SnapshotEnumerator() {
    for (Item& item : m_items) Traits::Release(item);
  }

  STDMETHOD(Next)(ULONG count, Item* out, ULONG* fetched) override {
    if (!out || (count > 1 && !fetched)) return E_POINTER;
    ULONG n = 0;
    for (; n < count && m_position < m_items.size(); ++n, ++m_position) {
      HRESULT hr = Traits::Hold(out[n], m_items[m_position]);
      if (FAILED(hr)) {
        for (ULONG k = 0; k < n; ++k) Traits::Release(out[k]);
        m_position -= n;
        return hr;
      }
    }
    if (fetched) *fetched = n;
    return n == count ? S_OK : S_FALSE;
  }
  STDMETHOD(Skip)(ULONG count) override {
    size_t left = m_items.size() - m_position;
    m_position += count < left ? count : left;
    return count <= left ? S_OK : S_FALSE;
  }
  STDMETHOD(Reset)() override {
    m_position = 0;
    return S_OK;
  }
  STDMETHOD(Clone)(Itf** out) override { return Create(m_items.data(), m_items.size(), m_position, out); }

 private:
  std::vector<Item> m_items;
  size_t m_position = 0;
};

}  // namespace platform
