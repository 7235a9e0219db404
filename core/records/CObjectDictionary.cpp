#include "core/records/CObjectDictionary.h"

#include <algorithm>
#include <new>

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

void CObjectDictionary::FinalRelease() { RemoveAll(); }

CObjectDictionary::Entry::Owner CObjectDictionary::Entry::Make(std::wstring_view key, size_t hash, IUnknown* object,
                                                               size_t slot) {
  static_assert(sizeof(Entry) % alignof(wchar_t) == 0);
  void* memory = ::operator new(sizeof(Entry) + key.size() * sizeof(wchar_t));
  Entry* entry = new (memory) Entry{hash, object, slot, key.size()};
  std::copy(key.begin(), key.end(), reinterpret_cast<wchar_t*>(entry + 1));
  return Owner(entry);
}

void CObjectDictionary::Entry::Free::operator()(Entry* entry) const {
  entry->~Entry();
  ::operator delete(entry);
}

STDMETHODIMP CObjectDictionary::get_ChangeCount(ULONG* changes) {
  if (!changes) return E_POINTER;
  *changes = m_changes;
  return S_OK;
}

STDMETHODIMP CObjectDictionary::RemoveAll() {
  ++m_changes;
  // Released in the order of adding, the map and order taken out first so that a release that reaches back
  // into the dictionary finds it empty.
  std::vector<Entry::Owner> slots;
  slots.swap(m_slots);
  m_index.Clear();
  m_live.clear();
  m_gaps = 0;
  for (const Entry::Owner& slot : slots)
    if (slot) slot->object->Release();
  return S_OK;
}

STDMETHODIMP CObjectDictionary::Find(BSTR key, IUnknown** item) {
  if (!item) return E_POINTER;
  *item = nullptr;
  const Entry* found = Lookup(KeyOf(key));
  if (!found) return S_FALSE;
  return found->object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(item));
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

void CObjectDictionary::MarkLive(size_t slot, int delta) {
  for (size_t i = slot + 1; i <= m_live.size(); i += i & (~i + 1)) m_live[i - 1] += delta;
}

size_t CObjectDictionary::SlotOf(LONG position) const {
  if (m_gaps == 0) return static_cast<size_t>(position - 1);
  // The smallest slot whose live count up to it reaches the position.
  size_t index = 0;
  LONG left = position;
  size_t step = 1;
  while (step * 2 <= m_live.size()) step *= 2;
  for (; step > 0; step /= 2)
    if (index + step <= m_live.size() && m_live[index + step - 1] < left) {
      index += step;
      left -= m_live[index - 1];
    }
  return index;
}

void CObjectDictionary::CompactIfSparse() {
  if (m_gaps == 0 || m_gaps < m_index.Size()) return;
  std::vector<Entry::Owner> live;
  live.reserve(m_index.Size());
  for (Entry::Owner& slot : m_slots)
    if (slot) {
      slot->slot = live.size();
      live.push_back(std::move(slot));
    }
  m_slots = std::move(live);
  m_live.clear();
  m_gaps = 0;
}

void CObjectDictionary::RemoveEntry(Entry* entry) {
  ++m_changes;
  const size_t slot = entry->slot;
  if (m_gaps == 0) {
    // The first gap: count the live slots from here on.
    m_live.assign(m_slots.size(), 0);
    for (size_t i = 1; i <= m_live.size(); ++i) {
      m_live[i - 1] += 1;
      if (const size_t parent = i + (i & (~i + 1)); parent <= m_live.size()) m_live[parent - 1] += m_live[i - 1];
    }
  }
  MarkLive(slot, -1);
  ++m_gaps;
  IUnknown* object = entry->object;
  m_index.Erase(entry);
  m_slots[slot].reset();
  CompactIfSparse();
  object->Release();
}

STDMETHODIMP CObjectDictionary::Add(IUnknown* object, BSTR key) {
  return platform::ComInvoke([&]() -> HRESULT {
    if (SysStringLen(key) == 0) return Fail(kNoKey);
    if (!object) return Fail(kNoObject, E_POINTER);
    object->AddRef();  // first: the object may be the one it replaces
    // An existing key loses its item first, then takes the new one.
    const std::wstring_view name = KeyOf(key);
    const size_t hash = DictionaryKeyIndex<Entry>::HashOf(name);
    if (Entry* found = m_index.Find(name, hash)) RemoveEntry(found);
    ++m_changes;
    Entry::Owner entry = Entry::Make(name, hash, object, m_slots.size());
    m_index.Insert(entry.get());
    m_slots.push_back(std::move(entry));
    if (m_gaps > 0) {
      // The new slot's node covers the live slots below it that its range holds.
      const size_t i = m_slots.size();
      LONG covered = 1;
      for (size_t j = i - 1, low = i - (i & (~i + 1)); j > low; j -= j & (~j + 1)) covered += m_live[j - 1];
      m_live.push_back(covered);
    }
    return S_OK;
  });
}

STDMETHODIMP CObjectDictionary::get_Count(LONG* count) {
  if (!count) return E_POINTER;
  *count = static_cast<LONG>(m_index.Size());
  return S_OK;
}

STDMETHODIMP CObjectDictionary::Item(VARIANT keyOrIndex, VARIANT* item) {
  if (!item) return E_POINTER;
  VariantClear(item);
  return platform::ComInvoke([&]() -> HRESULT {
    LONG position = 0;
    IUnknown* object = nullptr;
    switch (KindOf(keyOrIndex, &position)) {
      case AccessorKind::Position: {
        if (position < 1 || position > static_cast<LONG>(m_index.Size())) return Fail(kOutOfRange);
        object = m_slots[SlotOf(position)]->object;
        break;
      }
      case AccessorKind::Key: {
        const Entry* found = Lookup(KeyOf(keyOrIndex.bstrVal));
        if (!found) return Fail(kKeyNotFound);
        object = found->object;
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
        Entry* found = Lookup(KeyOf(keyOrIndex.bstrVal));
        if (!found) return Fail(kKeyNotFound);
        RemoveEntry(found);
        return S_OK;
      }
      case AccessorKind::Position:
        if (position < 1 || position > static_cast<LONG>(m_index.Size())) return Fail(kOutOfRange);
        RemoveEntry(m_slots[SlotOf(position)].get());
        return S_OK;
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
    // In key order: by code point.
    std::vector<const Entry*> sorted;
    sorted.reserve(m_index.Size());
    for (const Entry::Owner& slot : m_slots)
      if (slot) sorted.push_back(slot.get());
    std::sort(sorted.begin(), sorted.end(), [](const Entry* a, const Entry* b) { return a->Key() < b->Key(); });
    std::vector<CComVariant> items;
    items.reserve(sorted.size());
    for (const Entry* stored : sorted) {
      CComPtr<IUnknown> identity;
      HRESULT hr = stored->object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity));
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
