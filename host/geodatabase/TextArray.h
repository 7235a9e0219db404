// Lists of texts handed out as VT_ARRAY | VT_BSTR values.
#pragma once

#include <string>
#include <vector>

#include "platform/Variant.h"

namespace hostgeodatabase {

HRESULT TextArray(const std::vector<std::wstring>& texts, VARIANT* array);

}  // namespace hostgeodatabase
