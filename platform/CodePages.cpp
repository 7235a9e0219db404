// Code-page conversion and case mapping, both independent of the process locale.
#include <cstring>
#include <cwchar>
#include <cstdint>
#include <string>

#include "platform/CodePages.h"

namespace {

// Text passes between bytes and wide characters by one of two routes: the three single-byte page
// identifiers map each byte to the code point of the same value, while CP_UTF8 goes through the
// strict decoder and the encoder below. A wchar_t holds a whole code point, so no surrogate pairs
// are made or joined. Both exported conversions build the complete result in a temporary string
// before they measure or copy it, so a failed call leaves the output buffer untouched. Case
// mapping is one character to one, which lets the in-place functions keep the text's length.
bool IsSingleBytePage(UINT page) { return page == CP_ACP || page == CP_OEMCP || page == CP_THREAD_ACP; }

// The length of the well-formed UTF-8 sequence at `s` (of `n` bytes left) and its code point in `cp`; 0 for
// none. Overlong forms, encoded surrogates and code points past U+10FFFF are none: they would read as other
// text (an overlong "/" or line feed) or could not be written back. `bad` is the bytes a U+FFFD stands for;
// `cut` tells a sequence well-formed as far as the bytes go, cut by their end.
size_t Utf8Sequence(const unsigned char* s, size_t n, uint32_t* cp, size_t* bad, bool* cut = nullptr) {
  const unsigned char c = s[0];
  *bad = 1;
  if (c < 0x80) {
    *cp = c;
    return 1;
  }
  size_t extra = 0;
  unsigned char least = 0x80, most = 0xBF;  // the bounds of the second byte
  // C0 and C1 are left out because they could only begin overlong forms of ASCII.
  if (c >= 0xC2 && c <= 0xDF) extra = 1;
  else if (c >= 0xE0 && c <= 0xEF) {
    extra = 2;
    // Three bytes start at U+0800, which is E0 A0 80; a lower second byte would be overlong. After
    // ED, 9F is the last second byte before the surrogates, as ED A0 80 would be U+D800.
    if (c == 0xE0) least = 0xA0;
    if (c == 0xED) most = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    extra = 3;
    // F0 90 80 80 is U+10000, the first code point that needs four bytes, and F4 8F BF BF is
    // U+10FFFF, the last one there is.
    if (c == 0xF0) least = 0x90;
    if (c == 0xF4) most = 0x8F;
  } else {
    return 0;
  }
  // The shift leaves the lead byte's payload bits: 0x1F, 0x0F or 0x07. For E2 82 AC the value goes
  // from 0x2 to 0x82 to 0x20AC.
  uint32_t value = c & (0x3F >> extra);
  for (size_t k = 1; k <= extra; ++k) {
    const unsigned char cc = k < n ? s[k] : 0;
    // The test of k against n comes first in effect: past the end cc is a dummy zero, and s[k] is
    // not read.
    if (k >= n || cc < (k == 1 ? least : 0x80) || cc > (k == 1 ? most : 0xBF)) {
      // The well-formed start of a cut sequence is one fault, not several.
      *bad = k;
      if (cut) *cut = k >= n;
      return 0;
    }
    value = (value << 6) | (cc & 0x3F);
  }
  *cp = value;
  return extra + 1;
}

std::wstring DecodeUtf8(const char* s, size_t n) {
  std::wstring out;
  out.reserve(n);
  const auto* bytes = reinterpret_cast<const unsigned char*>(s);
  for (size_t i = 0; i < n;) {
    // Most text is ASCII.
    if (bytes[i] < 0x80) {
      out.push_back(static_cast<wchar_t>(bytes[i++]));
      continue;
    }
    uint32_t cp = 0;
    size_t bad = 1;
    const size_t length = Utf8Sequence(bytes + i, n - i, &cp, &bad);
    out.push_back(length ? static_cast<wchar_t>(cp) : L'\xFFFD');
    // Since `bad` is at least 1, the loop always advances. E2 82 41 gives one U+FFFD for the first
    // two bytes, then "A" is read afresh.
    i += length ? length : bad;
  }
  return out;
}

// Whether the bytes are well-formed UTF-8; `cutEnd` takes a last sequence cut by their end.
bool WellFormedUtf8(std::string_view text, bool cutEnd) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  for (size_t i = 0; i < text.size();) {
    if (bytes[i] < 0x80) {
      ++i;
      continue;
    }
    uint32_t cp = 0;
    size_t bad = 1;
    bool cut = false;
    const size_t length = Utf8Sequence(bytes + i, text.size() - i, &cp, &bad, &cut);
    // A cut sequence reaches the end of the text, so nothing after it is left unchecked.
    if (!length) return cutEnd && cut;
    i += length;
  }
  return true;
}

std::string EncodeUtf8(const wchar_t* s, size_t n) {
  std::string out;
  out.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    uint32_t cp = static_cast<uint32_t>(s[i]);
    // The unsigned cast above turns a negative wchar_t into a huge value, so it too is replaced
    // here.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) out.push_back(static_cast<char>(cp));
    else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

}  // namespace

namespace platform {

wchar_t ToUpper(wchar_t c) {
  if (c >= L'a' && c <= L'z') return c - 32;
  // The micro sign becomes the Greek capital mu, which ToLower takes to 0x3BC, so this pair does
  // not round-trip. Sharp s (0xDF) stays as it is.
  if (c < 0xE0) return c == 0xB5 ? 0x39C : c;
  if (c <= 0xFE) return c == 0xF7 ? c : c - 32;
  if (c == 0xFF) return 0x178;
  if (c >= 0x100 && c <= 0x17F) {  // Latin Extended-A: alternating pairs, with three shifted ranges
    // In these ranges capitals are odd, so 0x13A gives 0x139; in the rest of the block they are
    // even, so 0x101 gives 0x100.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : c - 1;
    // These have no partner next to them; by parity, dotless i (0x131) would wrongly become 0x130.
    if (c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
    return (c & 1) ? c - 1 : c;
  }
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 32;  // Greek
  // Final sigma shares its capital with 0x3C3; subtracting 32 would give the unassigned 0x3A2.
  if (c == 0x3C2) return 0x3A3;
  if (c >= 0x430 && c <= 0x44F) return c - 32;  // Cyrillic
  if (c >= 0x450 && c <= 0x45F) return c - 80;
  return c;
}

wchar_t ToLower(wchar_t c) {
  if (c >= L'A' && c <= L'Z') return c + 32;
  if (c < 0xC0) return c;
  if (c <= 0xDE) return c == 0xD7 ? c : c + 32;
  // This must precede the block below, where parity would turn 0x178 into 0x179.
  if (c == 0x178) return 0xFF;
  if (c >= 0x100 && c <= 0x17F) {
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c + 1 : c;
    if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
    return (c & 1) ? c : c + 1;
  }
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;
  if (c >= 0x410 && c <= 0x42F) return c + 32;
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  return c;
}

std::wstring WidenAnsi(const std::string& text) {
  std::wstring out(text.size(), L'\0');
  // Without the unsigned cast, bytes from 0x80 up could be sign-extended into values outside the
  // page.
  for (size_t i = 0; i < text.size(); ++i) out[i] = static_cast<unsigned char>(text[i]);
  return out;
}

std::string NarrowAnsi(const std::wstring& text) {
  std::string out(text.size(), '\0');
  for (size_t i = 0; i < text.size(); ++i) out[i] = text[i] <= 0xFF ? static_cast<char>(text[i]) : '?';
  return out;
}

std::wstring WidenUtf8(const std::string& text) { return DecodeUtf8(text.data(), text.size()); }
std::string NarrowUtf8(const std::wstring& text) { return EncodeUtf8(text.data(), text.size()); }

bool IsUtf8(std::string_view text) { return WellFormedUtf8(text, false); }
bool IsUtf8Prefix(std::string_view text) { return WellFormedUtf8(text, true); }

}  // namespace platform

int MultiByteToWideChar(UINT page, DWORD, LPCSTR text, int bytes, LPWSTR out, int chars) {
  if (!text || chars < 0 || (!IsSingleBytePage(page) && page != CP_UTF8)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // A negative count includes the terminator in both the output and the returned length; an
  // explicit count adds none.
  size_t n = bytes < 0 ? std::strlen(text) + 1 : static_cast<size_t>(bytes);
  std::wstring wide = IsSingleBytePage(page) ? platform::WidenAnsi(std::string(text, n)) : DecodeUtf8(text, n);
  // A zero capacity asks for the size needed. Empty input also returns 0 but sets no error, so 0
  // alone does not prove failure.
  if (chars == 0) return static_cast<int>(wide.size());
  if (!out || static_cast<size_t>(chars) < wide.size()) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::wmemcpy(out, wide.data(), wide.size());
  return static_cast<int>(wide.size());
}

// `defaultChar` and `usedDefault` serve the single-byte pages only: UTF-8 output writes U+FFFD for
// an invalid character and leaves the flag FALSE.
int WideCharToMultiByte(UINT page, DWORD, LPCWSTR text, int chars, LPSTR out, int bytes, LPCSTR defaultChar,
                        BOOL* usedDefault) {
  if (!text || bytes < 0 || (!IsSingleBytePage(page) && page != CP_UTF8)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  size_t n = chars < 0 ? std::wcslen(text) + 1 : static_cast<size_t>(chars);
  std::string narrow;
  if (usedDefault) *usedDefault = FALSE;
  if (IsSingleBytePage(page)) {
    narrow.resize(n);
    char fallback = defaultChar ? *defaultChar : '?';
    for (size_t i = 0; i < n; ++i) {
      if (static_cast<uint32_t>(text[i]) <= 0xFF) {
        narrow[i] = static_cast<char>(text[i]);
      } else {
        narrow[i] = fallback;
        if (usedDefault) *usedDefault = TRUE;
      }
    }
  } else {
    narrow = EncodeUtf8(text, n);
  }
  if (bytes == 0) return static_cast<int>(narrow.size());
  if (!out || static_cast<size_t>(bytes) < narrow.size()) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(out, narrow.data(), narrow.size());
  return static_cast<int>(narrow.size());
}

LPWSTR CharUpperW(LPWSTR text) {
  if (text)
    for (wchar_t* p = text; *p; ++p) *p = platform::ToUpper(*p);
  return text;
}

LPWSTR CharLowerW(LPWSTR text) {
  if (text)
    for (wchar_t* p = text; *p; ++p) *p = platform::ToLower(*p);
  return text;
}

// Works by count, so embedded nulls do not stop it and `length` must lie within the buffer.
DWORD CharUpperBuffW(LPWSTR text, DWORD length) {
  if (!text) return 0;
  for (DWORD i = 0; i < length; ++i) text[i] = platform::ToUpper(text[i]);
  return length;
}

int lstrcmpW(LPCWSTR a, LPCWSTR b) {
  // Null sorts before every string, even an empty one, and two nulls are equal.
  if (!a || !b) return a == b ? 0 : (a ? 1 : -1);
  return std::wcscmp(a, b);
}

// Both sides are folded to capitals, so final and ordinary sigma compare equal. Once x equals y, a
// zero x means that both strings ended together.
int lstrcmpiW(LPCWSTR a, LPCWSTR b) {
  if (!a || !b) return a == b ? 0 : (a ? 1 : -1);
  for (;; ++a, ++b) {
    wchar_t x = platform::ToUpper(*a), y = platform::ToUpper(*b);
    if (x != y) return x < y ? -1 : 1;
    if (!x) return 0;
  }
}

int lstrlenW(LPCWSTR text) { return text ? static_cast<int>(std::wcslen(text)) : 0; }
