/*
 * Puts COM methods over a hash set: adding an identifier twice keeps one entry and still gives
 * S_OK, while removing an absent one gives S_FALSE, which SUCCEEDED also accepts.
 */
#include "host/carto/FeatureIDSet.h"

namespace hostcarto {

STDMETHODIMP FeatureIDSet::Add(LONG oid) {
  m_ids.insert(oid);
  return S_OK;
}

STDMETHODIMP FeatureIDSet::Remove(LONG oid) { return m_ids.erase(oid) ? S_OK : S_FALSE; }

STDMETHODIMP FeatureIDSet::RemoveAll() {
  m_ids.clear();
  return S_OK;
}

STDMETHODIMP FeatureIDSet::Exists(LONG oid, VARIANT_BOOL* exists) {
  if (!exists) return E_POINTER;
  *exists = m_ids.count(oid) ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

STDMETHODIMP FeatureIDSet::get_Count(LONG* count) {
  if (!count) return E_POINTER;
  *count = static_cast<LONG>(m_ids.size());
  return S_OK;
}

}  // namespace hostcarto
