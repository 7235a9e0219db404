// A standard VARIANT enumerator that keeps its own copies of the items.
#pragma once

#include "platform/Automation.h"

namespace platform {

PLATFORM_API HRESULT CreateVariantEnumerator(const VARIANT* items, size_t count, IEnumVARIANT** enumerator);

}  // namespace platform
