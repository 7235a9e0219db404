/*
 * Serves name and text pairs held in memory as the elements an object reads itself back from. A
 * reader gets an index from Find, or walks the elements by get_Count and get_ElementName, and
 * passes it to a typed getter. The getters share Converted, which checks the index and turns the
 * text into the wanted type.
 */
#include "tests/symbols/symbols/FakeSerializeData.h"

#include "platform/atl/ComVariant.h"

namespace symboltest {

STDMETHODIMP FakeSerializeData::QueryInterface(REFIID iid, void** object) {
  if (iid != IID_IUnknown && iid != IID_IXMLSerializeData) return E_NOINTERFACE;
  *object = static_cast<IXMLSerializeData*>(this);
  return S_OK;
}

STDMETHODIMP FakeSerializeData::get_Count(LONG* count) {
  *count = static_cast<LONG>(m_elements.size());
  return S_OK;
}

STDMETHODIMP FakeSerializeData::get_ElementName(LONG index, BSTR* name) {
  if (index < 0 || index >= static_cast<LONG>(m_elements.size())) return E_INVALIDARG;
  *name = SysAllocString(m_elements[index].first.c_str());
  return S_OK;
}

STDMETHODIMP FakeSerializeData::Find(BSTR name, LONG* index) {
  for (size_t i = 0; i < m_elements.size(); ++i) {
    // The comparison is exact, including letter case, and the first of several equal names wins. A
    // null name matches nothing and ends in -1 with S_FALSE, which SUCCEEDED lets through.
    if (name && m_elements[i].first == name) {
      *index = static_cast<LONG>(i);
      return S_OK;
    }
  }
  *index = -1;
  return S_FALSE;
}

HRESULT FakeSerializeData::Converted(LONG index, VARTYPE type, VARIANT* value) const {
  if (index < 0 || index >= static_cast<LONG>(m_elements.size())) return E_INVALIDARG;
  CComVariant text(m_elements[index].second.c_str());
  VariantInit(value);
  // The text "12" asked for as VT_I4 gives 12, while "abc" gives DISP_E_TYPEMISMATCH, whatever
  // error the conversion itself returned.
  return FAILED(VariantChangeType(value, &text, 0, type)) ? DISP_E_TYPEMISMATCH : S_OK;
}

STDMETHODIMP FakeSerializeData::GetString(LONG index, BSTR* value) {
  CComVariant converted;
  HRESULT hr = Converted(index, VT_BSTR, &converted);
  // The caller gets its own copy, because `converted` frees its string on return.
  if (SUCCEEDED(hr)) *value = SysAllocString(converted.bstrVal);
  return hr;
}

STDMETHODIMP FakeSerializeData::GetInteger(LONG index, LONG* value) {
  CComVariant converted;
  HRESULT hr = Converted(index, VT_I4, &converted);
  if (SUCCEEDED(hr)) *value = converted.lVal;
  return hr;
}

STDMETHODIMP FakeSerializeData::GetDouble(LONG index, DOUBLE* value) {
  CComVariant converted;
  HRESULT hr = Converted(index, VT_R8, &converted);
  if (SUCCEEDED(hr)) *value = converted.dblVal;
  return hr;
}

STDMETHODIMP FakeSerializeData::GetBoolean(LONG index, VARIANT_BOOL* value) {
  CComVariant converted;
  HRESULT hr = Converted(index, VT_BOOL, &converted);
  if (SUCCEEDED(hr)) *value = converted.boolVal;
  return hr;
}

STDMETHODIMP FakeSerializeData::GetVariant(LONG index, VARIANT* value) { return Converted(index, VT_BSTR, value); }

}  // namespace symboltest
