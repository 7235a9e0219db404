// The texts of a one-dimensional array of automation strings held in a variant (VT_ARRAY | VT_BSTR), as the
// host hands out lists of names.
#pragma once

#include <string>
#include <vector>

#include "platform/Bstr.h"
#include "platform/Variant.h"

namespace platform {

// The texts in order; none for a variant that holds no array of strings.
inline std::vector<std::wstring> TextsOf(const VARIANT& array) {
  std::vector<std::wstring> texts;
  VARTYPE type = VT_EMPTY;
  if (!(array.vt & VT_ARRAY) || !array.parray || FAILED(SafeArrayGetVartype(array.parray, &type)) || type != VT_BSTR)
    return texts;
  LONG low = 0, high = -1;
  SafeArrayGetLBound(array.parray, 1, &low);
  SafeArrayGetUBound(array.parray, 1, &high);
  for (LONG i = low; i <= high; ++i) {
    BSTR text = nullptr;
    if (FAILED(SafeArrayGetElement(array.parray, &i, &text))) continue;
    texts.emplace_back(text ? std::wstring(text, SysStringLen(text)) : std::wstring());
    SysFreeString(text);
  }
  return texts;
}

}  // namespace platform
