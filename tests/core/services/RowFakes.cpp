/*
 * Builds a feature from a list of columns and serves its values by position and its field list by
 * pointer, both filled from that one list so that an index found by name also fits get_Value.
 */
#include "tests/core/services/RowFakes.h"

namespace coretest {

CComPtr<IFeature> FakeFeature::Make(std::vector<FakeColumn> columns, bool withFields) {
  CComObject<FakeFeature>* feature = nullptr;
  CComObject<FakeFeature>::CreateInstance(&feature);
  CComPtr<IFeature> result(feature);
  feature->m_columns = columns;
  if (withFields) {
    CComObject<FakeFields>* fields = nullptr;
    CComObject<FakeFields>::CreateInstance(&fields);
    // The list is moved only here, after m_columns has taken its copy.
    fields->columns = std::move(columns);
    feature->m_fields = static_cast<IFields*>(fields);
  }
  return result;
}

STDMETHODIMP FakeFeature::get_Value(LONG index, VARIANT* value) {
  if (index < 0 || index >= static_cast<LONG>(m_columns.size())) return E_INVALIDARG;
  return VariantCopy(value, &m_columns[static_cast<size_t>(index)].value);
}

STDMETHODIMP FakeFeature::get_Fields(IFields** fields) {
  if (!m_fields) return E_FAIL;
  return m_fields.CopyTo(fields);
}

}  // namespace coretest
