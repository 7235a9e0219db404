/*
 * Copies a list of texts into a new zero-based array that the VARIANT then owns, so clearing it
 * frees the strings.
 */
#include "host/geodatabase/TextArray.h"

namespace hostgeodatabase {

HRESULT TextArray(const std::vector<std::wstring>& texts, VARIANT* array) {
  VariantClear(array);
  SAFEARRAY* created = SafeArrayCreateVector(VT_BSTR, 0, static_cast<ULONG>(texts.size()));
  if (!created) return E_OUTOFMEMORY;
  BSTR* items = nullptr;
  SafeArrayAccessData(created, reinterpret_cast<void**>(&items));
  // The explicit length keeps null characters inside a text.
  for (size_t i = 0; i < texts.size(); ++i) items[i] = SysAllocStringLen(texts[i].data(), static_cast<UINT>(texts[i].size()));
  SafeArrayUnaccessData(created);
  array->vt = VT_ARRAY | VT_BSTR;
  array->parray = created;
  return S_OK;
}

}  // namespace hostgeodatabase
