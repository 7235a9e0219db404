// The one wrapper for interface-method bodies that may throw: whatever is thrown becomes an HRESULT with the
// thread's error information set, and nothing escapes the interface call.
#pragma once

#include <utility>

#include "platform/atl/ComError.h"

namespace platform {

PLATFORM_API HRESULT HResultFromCurrentException();

template <class Body>
HRESULT ComInvoke(Body&& body) noexcept {
  try {
    return std::forward<Body>(body)();
  } catch (...) {
    return HResultFromCurrentException();
  }
}

}  // namespace platform
