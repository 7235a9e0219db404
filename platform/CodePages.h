// Checks of text in the code pages that Kernel.h's conversions read.
#pragma once

#include <string_view>

#include "platform/Kernel.h"

namespace platform {

// Whether the bytes are well-formed UTF-8: no overlong form, encoded surrogate, code point past U+10FFFF or cut
// sequence, each of which WidenUtf8 reads as U+FFFD.
PLATFORM_API bool IsUtf8(std::string_view text);
// The same, but a last sequence cut short by the end of the bytes is taken when it is well-formed as far as it
// goes: the text of a field its writer cut at the field's width.
PLATFORM_API bool IsUtf8Prefix(std::string_view text);

}  // namespace platform
