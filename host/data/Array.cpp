/*
 * Carries out the list's calls on m_items, a sequence of counted object pointers. Every successful
 * edit ends with Changed(), while a refused index leaves through BadIndex before anything is
 * altered.
 */
#include "host/data/Array.h"

namespace hostdata {

HRESULT Array::BadIndex(LONG index) {
  std::wstring message = L"The index " + std::to_wstring(index) + L" is outside the array of " +
                         std::to_wstring(m_items.size()) + L" elements.";
  return Error(message.c_str(), IID_IArray, E_INVALIDARG);
}

STDMETHODIMP Array::get_Count(LONG* count) {
  if (!count) return E_POINTER;
  *count = static_cast<LONG>(m_items.size());
  return S_OK;
}

STDMETHODIMP Array::get_Element(LONG index, IUnknown** element) {
  if (!element) return E_POINTER;
  *element = nullptr;
  // *element is already null here, so a refused index never leaves the caller a stale pointer.
  // With three elements, 0 to 2 pass.
  if (index < 0 || static_cast<size_t>(index) >= m_items.size()) return BadIndex(index);
  return m_items[static_cast<size_t>(index)].CopyTo(element);
}

STDMETHODIMP Array::Add(IUnknown* element) {
  m_items.emplace_back(element);
  Changed();
  return S_OK;
}

STDMETHODIMP Array::Insert(LONG index, IUnknown* element) {
  // An index equal to the count is accepted: with three elements, 3 appends and 4 is refused.
  if (index < 0 || static_cast<size_t>(index) > m_items.size()) return BadIndex(index);
  m_items.insert(m_items.begin() + index, CComPtr<IUnknown>(element));
  Changed();
  return S_OK;
}

STDMETHODIMP Array::Remove(LONG index) {
  if (index < 0 || static_cast<size_t>(index) >= m_items.size()) return BadIndex(index);
  m_items.erase(m_items.begin() + index);
  Changed();
  return S_OK;
}

STDMETHODIMP Array::RemoveAll() {
  m_items.clear();
  Changed();
  return S_OK;
}

}  // namespace hostdata
