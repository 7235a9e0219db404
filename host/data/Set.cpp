/*
 * Changes the member list and its identity index together: Add, Remove and RemoveAll bring both in
 * step and then call Changed(). The index holds raw pointers, which stay valid as keys because the
 * list owns a reference to each object. Nulls stand in the list but not in the index, so Find and
 * Remove do not match them.
 */
#include "host/data/Set.h"

namespace hostdata {

CComPtr<IUnknown> Set::IdentityOf(IUnknown* member) {
  CComPtr<IUnknown> identity;
  if (member) member->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity));
  return identity;
}

int Set::IndexOf(IUnknown* identity) const {
  if (!identity || m_members.count(identity) == 0) return -1;
  for (size_t i = 0; i < m_items.size(); ++i)
    if (m_items[i].p == identity) return static_cast<int>(i);
  return -1;
}

// Rebuilds the index from the list by counting: A, B, A gives A a count of 2, so removing one A
// leaves the other findable.
void Set::Loaded() {
  m_cursor = 0;
  m_members.clear();
  for (const CComPtr<IUnknown>& item : m_items)
    if (item) ++m_members[item.p];
}

STDMETHODIMP Set::get_Count(LONG* count) {
  if (!count) return E_POINTER;
  *count = static_cast<LONG>(m_items.size());
  return S_OK;
}

STDMETHODIMP Set::Add(IUnknown* member) {
  // Members are kept by their identity, so that the same object is recognised through any interface.
  CComPtr<IUnknown> identity = IdentityOf(member);
  if (identity && m_members.count(identity.p) != 0) return S_OK;
  if (identity) ++m_members[identity.p];
  m_items.push_back(std::move(identity));
  Changed();
  return S_OK;
}

STDMETHODIMP Set::Remove(IUnknown* member) {
  CComPtr<IUnknown> identity = IdentityOf(member);
  int index = IndexOf(identity);
  if (index < 0) return S_FALSE;
  if (--m_members[identity.p] == 0) m_members.erase(identity.p);
  m_items.erase(m_items.begin() + index);
  // Keeps the shared walk on the same next member: with A, B, C and the cursor at 2, removing A
  // moves it to 1, still at C.
  if (m_cursor > static_cast<size_t>(index)) --m_cursor;
  Changed();
  return S_OK;
}

STDMETHODIMP Set::RemoveAll() {
  m_items.clear();
  m_members.clear();
  m_cursor = 0;
  Changed();
  return S_OK;
}

STDMETHODIMP Set::Find(IUnknown* member, VARIANT_BOOL* found) {
  if (!found) return E_POINTER;
  CComPtr<IUnknown> identity = IdentityOf(member);
  *found = identity && m_members.count(identity.p) != 0 ? VARIANT_TRUE : VARIANT_FALSE;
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
