/*
 * Keeps a row together with its field collection, so each read looks up a column's index by name
 * and then fetches the value at that index.
 */
#include "core/services/PersistedObjectHelper.h"

#include "platform/atl/ComVariant.h"

PersistedObjectHelper::PersistedObjectHelper(IRow* row) : m_ipRow(row) {
  if (m_ipRow) m_ipRow->get_Fields(&m_ipFields);
}

PersistedObjectHelper::~PersistedObjectHelper() {
  m_ipRow.Release();
  m_ipFields.Release();
}

void PersistedObjectHelper::Init(IRow* row) {
  if (row != m_ipRow.GetInterfacePtr()) m_ipRow = row;
  if (m_ipRow) {
    // The fields are fetched again even for the same row; the old collection is let go before its
    // pointer is filled.
    m_ipFields.Release();
    m_ipRow->get_Fields(&m_ipFields);
  }
}

LONG PersistedObjectHelper::FindField(BSTR fieldNameString, HRESULT* hr) {
  LONG index = -1;
  *hr = m_ipFields->FindFieldByAliasName(fieldNameString, &index);
  if (index == -1) *hr = m_ipFields->FindField(fieldNameString, &index);
  return index;
}

HRESULT PersistedObjectHelper::GetRowValue(VARIANT* toVariant, BSTR fieldNameString) {
  if (!m_ipRow) return E_FAIL;
  if (!toVariant) return E_POINTER;
  // The caller must pass an initialized VARIANT, since its old content is freed here.
  VariantClear(toVariant);
  HRESULT hr = S_OK;
  LONG index = FindField(fieldNameString, &hr);
  if (index == -1) return hr;
  return m_ipRow->get_Value(index, toVariant);
}

HRESULT PersistedObjectHelper::GetRowValue(CComBSTR& toString, BSTR fieldNameString) {
  if (!m_ipRow) return E_FAIL;
  HRESULT hr = S_OK;
  LONG index = FindField(fieldNameString, &hr);
  CComVariant value;
  if (index != -1) m_ipRow->get_Value(index, &value);
  // Replaces the lookup's result: a missing field leaves VT_EMPTY, which converts to "" with
  // success, while a null value fails to convert and also gives "".
  hr = value.ChangeType(VT_BSTR);
  toString = (SUCCEEDED(hr) && value.vt == VT_BSTR && value.bstrVal) ? value.bstrVal : L"";
  return hr;
}
