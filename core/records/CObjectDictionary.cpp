#include "core/records/CObjectDictionary.h"

#include <algorithm>

#include "platform/ComRuntime.h"
#include "platform/atl/ComCall.h"
#include "platform/atl/ComError.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/ComVariant.h"
#include "platform/atl/EnumVariant.h"

namespace {

constexpr wchar_t kNoKey[] = L"Must provide a key to dictionary";
constexpr wchar_t kNoObject[] = L"Must provide an object to dictionary";
constexpr wchar_t kOutOfRange[] = L"Index out of range";
constexpr wchar_t kKeyNotFound[] = L"Key not found in dictionary";
constexpr wchar_t kInvalidAccessor[] = L"Invalid Dictionary accessor";

}  // namespace

HRESULT CObjectDictionary::FinalConstruct() {
  platform::CreateAndRun(CLSID_Array, IID_IArray, reinterpret_cast<void**>(&m_ipArray));
  return S_OK;
}

void CObjectDictionary::FinalRelease() {
  try {
    if (m_ipArray) {
      m_ipArray->RemoveAll();
      IArray* array = std::exchange(m_ipArray, nullptr);
      array->Release();
    }
  } catch (...) {
  }
  for (auto& [key, object] : m_map)
    if (object) object->Release();
  m_map.clear();
  m_order.clear();
}

HRESULT CObjectDictionary::Fail(const wchar_t* description, HRESULT hr) {
  // The source is the class's ProgID as the registry has it; this class normally has none.
  LPOLESTR progId = nullptr;
  std::wstring source;
  if (SUCCEEDED(ProgIDFromCLSID(CLSID_ObjectDictionary, &progId)) && progId) {
    source = progId;
    CoTaskMemFree(progId);
  }
  return platform::ReportErrorText(source.empty() ? nullptr : source.c_str(), IID_IObjectDictionary, hr,
                                   description);
}

CObjectDictionary::AccessorKind CObjectDictionary::KindOf(const VARIANT& index, LONG* position) {
  switch (index.vt) {
    case VT_I2:
      *position = index.iVal;
      return AccessorKind::Position;
    case VT_I4:
      *position = index.lVal;
      return AccessorKind::Position;
    case VT_BSTR:
      return AccessorKind::Key;
    default:
      return AccessorKind::Invalid;
  }
}

HRESULT CObjectDictionary::RemoveKey(const std::wstring& key) {
  if (!m_ipArray) return E_POINTER;
  auto found = m_map.find(key);
  auto ordered = std::find(m_order.begin(), m_order.end(), key);
  if (found == m_map.end() || ordered == m_order.end()) return E_UNEXPECTED;
  HRESULT hr = m_ipArray->Remove(static_cast<LONG>(ordered - m_order.begin()));
  if (FAILED(hr)) return hr;
  m_order.erase(ordered);
  IUnknown* object = found->second;
  m_map.erase(found);
  if (object) object->Release();
  return S_OK;
}

STDMETHODIMP CObjectDictionary::Add(IUnknown* object, BSTR key) {
  return platform::ComInvoke([&]() -> HRESULT {
    if (SysStringLen(key) == 0) return Fail(kNoKey);
    if (!object) return Fail(kNoObject, E_POINTER);
    if (!m_ipArray) return E_POINTER;
    std::wstring name(key, SysStringLen(key));
    if (m_map.count(name)) {
      HRESULT hr = RemoveKey(name);
      if (FAILED(hr)) return hr;
    }
    // Room first, growing geometrically, so that nothing can fail once the array holds the object.
    if (m_order.size() == m_order.capacity()) m_order.reserve(std::max<size_t>(16, 2 * m_order.capacity()));
    HRESULT hr = m_ipArray->Add(object);
    if (FAILED(hr)) return hr;
    m_order.push_back(name);
    object->AddRef();
    m_map.emplace(std::move(name), object);
    return S_OK;
  });
}

STDMETHODIMP CObjectDictionary::get_Count(LONG* count) {
  if (!count) return E_POINTER;
  *count = static_cast<LONG>(m_map.size());
  return S_OK;
}

STDMETHODIMP CObjectDictionary::Item(VARIANT keyOrIndex, VARIANT* item) {
  if (!item) return E_POINTER;
  VariantClear(item);
  return platform::ComInvoke([&]() -> HRESULT {
    LONG position = 0;
    IUnknown* object = nullptr;
    CComPtr<IUnknown> element;
    switch (KindOf(keyOrIndex, &position)) {
      case AccessorKind::Position: {
        if (position < 1 || position > static_cast<LONG>(m_map.size())) return Fail(kOutOfRange);
        if (!m_ipArray) return E_POINTER;
        HRESULT hr = m_ipArray->get_Element(position - 1, &element);
        if (FAILED(hr)) return hr;
        object = element;
        break;
      }
      case AccessorKind::Key: {
        auto found = m_map.find(std::wstring(keyOrIndex.bstrVal, SysStringLen(keyOrIndex.bstrVal)));
        if (found == m_map.end()) return Fail(kKeyNotFound);
        object = found->second;
        break;
      }
      case AccessorKind::Invalid:
        return Fail(kInvalidAccessor);
    }
    if (!object) return E_POINTER;
    IUnknown* identity = nullptr;
    HRESULT hr = object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity));
    if (SUCCEEDED(hr)) {
      item->vt = VT_UNKNOWN;
      item->punkVal = identity;
    }
    return hr;
  });
}

STDMETHODIMP CObjectDictionary::Remove(VARIANT keyOrIndex) {
  return platform::ComInvoke([&]() -> HRESULT {
    LONG position = 0;
    switch (KindOf(keyOrIndex, &position)) {
      case AccessorKind::Key: {
        std::wstring key(keyOrIndex.bstrVal, SysStringLen(keyOrIndex.bstrVal));
        if (!m_map.count(key)) return Fail(kKeyNotFound);
        return RemoveKey(key);
      }
      case AccessorKind::Position:
        if (position < 1 || position > static_cast<LONG>(m_map.size())) return Fail(kOutOfRange);
        if (!m_ipArray) return E_POINTER;
        return RemoveKey(std::wstring(m_order[position - 1]));
      case AccessorKind::Invalid:
        break;
    }
    return Fail(kInvalidAccessor);
  });
}

STDMETHODIMP CObjectDictionary::get__NewEnum(IUnknown** enumerator) {
  if (!enumerator) return E_POINTER;
  *enumerator = nullptr;
  return platform::ComInvoke([&]() -> HRESULT {
    std::vector<CComVariant> items;
    items.reserve(m_map.size());
    for (const auto& [key, object] : m_map) {
      CComPtr<IUnknown> identity;
      HRESULT hr = object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity));
      if (FAILED(hr)) return hr;
      items.emplace_back(identity.p);
    }
    static_assert(sizeof(CComVariant) == sizeof(VARIANT));
    IEnumVARIANT* created = nullptr;
    HRESULT hr = platform::CreateVariantEnumerator(items.data(), items.size(), &created);
    if (FAILED(hr)) return hr;
    *enumerator = created;
    return S_OK;
  });
}
