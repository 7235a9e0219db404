/*
 * Decides which characters may stand in XML names and text, and converts between wide strings and
 * UTF-8. Both checks walk to the terminating null and stop at the first character they refuse.
 * AppendEscaped only escapes and refuses nothing, so its input has to pass IsXmlText beforehand
 * for the result to be valid XML.
 */
#include "host/data/XmlText.h"

#include "platform/Bstr.h"
#include "platform/Kernel.h"

namespace hostdata {

namespace {

bool IsNameStart(wchar_t c) {
  return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || c == L'_' || (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}

bool IsNameChar(wchar_t c) {
  return IsNameStart(c) || (c >= L'0' && c <= L'9') || c == L'-' || c == L'.' || c == 0xB7;
}

bool IsXmlChar(wchar_t c) {
  uint32_t u = static_cast<uint32_t>(c);
  if (u < 0x20) return u == 0x9 || u == 0xA || u == 0xD;
  if (u >= 0xD800 && u <= 0xDFFF) return false;
  if (u == 0xFFFE || u == 0xFFFF) return false;
  return u <= 0x10FFFF;
}

}  // namespace

bool IsXmlName(const wchar_t* name) {
  if (!name || !*name || !IsNameStart(*name)) return false;
  for (const wchar_t* p = name + 1; *p; ++p)
    if (!IsNameChar(*p) || !IsXmlChar(*p)) return false;
  return true;
}

bool IsXmlText(const wchar_t* text) {
  if (!text) return true;
  for (const wchar_t* p = text; *p; ++p)
    if (!IsXmlChar(*p)) return false;
  return true;
}

void AppendEscaped(std::string& out, const wchar_t* text, bool attribute) {
  if (!text) return;
  std::wstring escaped;
  for (const wchar_t* p = text; *p; ++p) {
    switch (*p) {
      case L'&': escaped += L"&amp;"; break;
      case L'<': escaped += L"&lt;"; break;
      case L'>': escaped += L"&gt;"; break;
      case L'"': escaped += attribute ? L"&quot;" : L"\""; break;
      // A parser turns raw tabs and line feeds in attribute values into spaces; character
      // references keep them.
      case L'\t': escaped += attribute ? L"&#9;" : L"\t"; break;
      case L'\n': escaped += attribute ? L"&#10;" : L"\n"; break;
      // Escaped in both modes, because a parser reads a raw carriage return as a line feed.
      case L'\r': escaped += L"&#13;"; break;
      default: escaped += *p;
    }
  }
  out += platform::NarrowUtf8(escaped);
}

BSTR AllocUtf8(const std::string& text) {
  std::wstring wide = platform::WidenUtf8(text);
  // The caller owns the string and frees it with SysFreeString.
  return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

}  // namespace hostdata
