/*
 * Walks a private copy of an element list by position, so that changes to the source list after
 * Create do not disturb the walk, and reads an enumeration back into a vector.
 */
#include "host/carto/ElementEnumerator.h"

namespace hostcarto {

HRESULT ElementEnumerator::Create(const std::vector<CComPtr<IElement>>& elements, IEnumElement** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  CComObject<ElementEnumerator>* object = nullptr;
  HRESULT hr = CComObject<ElementEnumerator>::CreateInstance(&object);
  if (FAILED(hr)) return hr;
  object->m_elements = elements;
  // The new object starts with no references; this one passes to the caller.
  object->AddRef();
  *out = object;
  return S_OK;
}

STDMETHODIMP ElementEnumerator::Next(IElement** element) {
  if (!element) return E_POINTER;
  *element = nullptr;
  if (m_position >= m_elements.size()) return S_FALSE;
  return m_elements[m_position++].CopyTo(element);
}

STDMETHODIMP ElementEnumerator::Reset() {
  m_position = 0;
  return S_OK;
}

HRESULT ReadElements(IEnumElement* elements, std::vector<CComPtr<IElement>>* out) {
  out->clear();
  if (!elements) return S_OK;
  HRESULT hr = elements->Reset();
  while (SUCCEEDED(hr)) {
    CComPtr<IElement> element;
    hr = elements->Next(&element);
    if (hr != S_OK || !element) break;
    out->push_back(element);
  }
  // S_FALSE at the end counts as success; after a failure the elements read so far stay in `out`.
  return FAILED(hr) ? hr : S_OK;
}

}  // namespace hostcarto
