#include "host/data/Set.h"

namespace hostdata {

int Set::IndexOf(IUnknown* member) const {
  if (!member) return -1;
  CComPtr<IUnknown> identity;
  member->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity));
  for (size_t i = 0; i < m_items.size(); ++i)
    if (m_items[i] && m_items[i].p == identity.p) return static_cast<int>(i);
  return -1;
}

STDMETHODIMP Set::get_Count(LONG* count) {
  if (!count) return E_POINTER;
  *count = static_cast<LONG>(m_items.size());
  return S_OK;
}

STDMETHODIMP Set::Add(IUnknown* member) {
  if (IndexOf(member) >= 0) return S_OK;
  // Members are kept by their identity, so that the same object is recognised through any interface.
  CComPtr<IUnknown> identity;
  if (member) member->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity));
  m_items.push_back(std::move(identity));
  Changed();
  return S_OK;
}

STDMETHODIMP Set::Remove(IUnknown* member) {
  int index = IndexOf(member);
  if (index < 0) return S_FALSE;
  m_items.erase(m_items.begin() + index);
  if (m_cursor > static_cast<size_t>(index)) --m_cursor;
  Changed();
  return S_OK;
}

STDMETHODIMP Set::RemoveAll() {
  m_items.clear();
  m_cursor = 0;
  Changed();
  return S_OK;
}

STDMETHODIMP Set::Find(IUnknown* member, VARIANT_BOOL* found) {
  if (!found) return E_POINTER;
  *found = IndexOf(member) >= 0 ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

STDMETHODIMP Set::Reset() {
  m_cursor = 0;
  return S_OK;
}

STDMETHODIMP Set::Next(IUnknown** member) {
  if (!member) return E_POINTER;
  *member = nullptr;
  if (m_cursor >= m_items.size()) return S_FALSE;
  return m_items[m_cursor++].CopyTo(member);
}

}  // namespace hostdata
