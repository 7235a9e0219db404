/*
 * Keeps attributes in the order they were added and hands out their parts by zero-based index.
 * Input is checked once, on adding, and the indexed calls go through Check, which turns a bad
 * index into an error with text. Indexes are positions, not handles: a deletion moves the later
 * ones down, so an index from FindAttribute holds only until then.
 */
#include "host/data/XMLAttributes.h"

#include "host/data/XmlText.h"

namespace hostdata {

HRESULT XMLAttributes::Check(LONG index) {
  if (index >= 0 && static_cast<size_t>(index) < m_attributes.size()) return S_OK;
  return Error(L"There is no attribute at that index.", IID_IXMLAttributes, E_INVALIDARG);
}

STDMETHODIMP XMLAttributes::get_Count(LONG* count) {
  if (!count) return E_POINTER;
  *count = static_cast<LONG>(m_attributes.size());
  return S_OK;
}

STDMETHODIMP XMLAttributes::AddAttribute(BSTR localName, BSTR namespaceURI, BSTR value) {
  if (!IsXmlName(localName)) return Error(L"The attribute name is not an XML name.", IID_IXMLAttributes, E_INVALIDARG);
  if (!IsXmlText(value)) return Error(L"The attribute value holds characters that XML cannot carry.", IID_IXMLAttributes, E_INVALIDARG);
  // A null namespace is stored as empty text, the form FindAttribute also gives a null argument,
  // so the two match.
  m_attributes.push_back(Attribute{CComBSTR(localName), CComBSTR(namespaceURI ? namespaceURI : L""), CComBSTR(value ? value : L"")});
  return S_OK;
}

STDMETHODIMP XMLAttributes::get_LocalName(LONG index, BSTR* localName) {
  if (!localName) return E_POINTER;
  *localName = nullptr;
  HRESULT hr = Check(index);
  return FAILED(hr) ? hr : m_attributes[size_t(index)].localName.CopyTo(localName);
}

STDMETHODIMP XMLAttributes::get_NamespaceURI(LONG index, BSTR* namespaceURI) {
  if (!namespaceURI) return E_POINTER;
  *namespaceURI = nullptr;
  HRESULT hr = Check(index);
  return FAILED(hr) ? hr : m_attributes[size_t(index)].namespaceURI.CopyTo(namespaceURI);
}

STDMETHODIMP XMLAttributes::get_Value(LONG index, BSTR* value) {
  if (!value) return E_POINTER;
  *value = nullptr;
  HRESULT hr = Check(index);
  return FAILED(hr) ? hr : m_attributes[size_t(index)].value.CopyTo(value);
}

STDMETHODIMP XMLAttributes::FindAttribute(BSTR localName, BSTR namespaceURI, LONG* index) {
  if (!index) return E_POINTER;
  *index = -1;
  CComBSTR name(localName ? localName : L""), uri(namespaceURI ? namespaceURI : L"");
  // Name and namespace must both match, and the first hit wins. A miss is S_FALSE with index -1,
  // which SUCCEEDED lets through, so callers must compare with S_OK.
  for (size_t i = 0; i < m_attributes.size(); ++i) {
    if (m_attributes[i].localName == name && m_attributes[i].namespaceURI == uri) {
      *index = static_cast<LONG>(i);
      return S_OK;
    }
  }
  return S_FALSE;
}

STDMETHODIMP XMLAttributes::DeleteAttribute(LONG index) {
  HRESULT hr = Check(index);
  // With three attributes, deleting index 1 makes the old index 2 the new 1, so deleting several
  // by index goes from the highest down.
  if (SUCCEEDED(hr)) m_attributes.erase(m_attributes.begin() + index);
  return hr;
}

STDMETHODIMP XMLAttributes::DeleteAll() {
  m_attributes.clear();
  return S_OK;
}

}  // namespace hostdata
