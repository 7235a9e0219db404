#include "platform/atl/EnumVariant.h"

#include <vector>

#include "platform/atl/ComObject.h"
#include "platform/atl/ComVariant.h"

namespace platform {

namespace {

class VariantEnumerator : public CComObjectRootEx<CComSingleThreadModel>, public IEnumVARIANT {
 public:
  static constexpr bool kAggregatable = false;
  BEGIN_COM_MAP(VariantEnumerator)
    COM_INTERFACE_ENTRY(IEnumVARIANT)
  END_COM_MAP()

  std::vector<CComVariant> m_items;
  size_t m_position = 0;

  STDMETHOD(Next)(ULONG count, VARIANT* out, ULONG* fetched) override {
    if (!out || (count > 1 && !fetched)) return E_POINTER;
    ULONG n = 0;
    for (; n < count && m_position < m_items.size(); ++n, ++m_position) {
      VariantInit(&out[n]);
      HRESULT hr = VariantCopy(&out[n], &m_items[m_position]);
      if (FAILED(hr)) {
        for (ULONG k = 0; k < n; ++k) VariantClear(&out[k]);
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
  STDMETHOD(Clone)(IEnumVARIANT** out) override {
    if (!out) return E_POINTER;
    HRESULT hr = CreateVariantEnumerator(m_items.data(), m_items.size(), out);
    if (SUCCEEDED(hr)) (*out)->Skip(static_cast<ULONG>(m_position));
    return hr;
  }
};

}  // namespace

HRESULT CreateVariantEnumerator(const VARIANT* items, size_t count, IEnumVARIANT** enumerator) {
  if (!enumerator) return E_POINTER;
  *enumerator = nullptr;
  CComObject<VariantEnumerator>* object = nullptr;
  HRESULT hr = CComObject<VariantEnumerator>::CreateInstance(&object);
  if (FAILED(hr)) return hr;
  object->AddRef();
  try {
    for (size_t i = 0; i < count; ++i) object->m_items.emplace_back(items[i]);
  } catch (...) {
    object->Release();
    return E_OUTOFMEMORY;
  }
  *enumerator = object;
  return S_OK;
}

}  // namespace platform
