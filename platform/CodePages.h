// Checks of text in the code pages that Kernel.h's conversions read.
#pragma once

#include <string_view>

#include "platform/Kernel.h"

namespace platform {

// Whether the bytes are well-formed UTF-8: no overlong form, encoded surrogate, code point past U+10FFFF or cut
// sequence, each of which WidenUtf8 reads as U+FFFD.
PLATFORM_API bool IsUtf8(std::string_view text);

}  // namespace platform
