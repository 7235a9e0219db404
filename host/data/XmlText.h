// Character-level rules of XML text shared by the writer, the attribute list and the serialization context.
#pragma once

#include <string>

#include "platform/WinTypes.h"

namespace hostdata {

// An XML name without a prefix (a non-colonised name); null and empty are not names.
bool IsXmlName(const wchar_t* name);
// Text that XML 1.0 can carry (no control characters other than tab, line feed and carriage return, no
// surrogate halves, nothing above U+10FFFF); null counts as empty.
bool IsXmlText(const wchar_t* text);
// Appends the UTF-8 form of `text` with the characters that markup needs escaped (quotes too in attributes).
void AppendEscaped(std::string& out, const wchar_t* text, bool attribute);
// A new string of the UTF-8 text widened.
BSTR AllocUtf8(const std::string& text);

inline constexpr const char* kXsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";
inline constexpr const char* kXsNamespace = "http://www.w3.org/2001/XMLSchema";

}  // namespace hostdata
