// Wide formatting with the platform's printf conventions, translated one conversion at a time to the C library:
// "%s"/"%c" take wide arguments, "%S"/"%C" narrow ones, "%hs"/"%ls" say so explicitly, "l" on an integer is
// 32-bit and "I64" or "ll" is 64-bit.
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "platform/Kernel.h"

namespace {

// Appends the value in decimal digits, as a bare "%d" writes it.
void AppendDecimal(int value, std::wstring& out) {
  // A 32-bit magnitude needs at most ten digits. They are collected lowest first, so -305 is
  // stored as 5, 0, 3 and read back in reverse after the sign.
  wchar_t digits[12];
  size_t count = 0;
  // Negating in unsigned arithmetic keeps the lowest int defined: it becomes 2147483648, which an
  // int cannot hold.
  unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  do {
    digits[count++] = static_cast<wchar_t>(L'0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude);
  if (value < 0) out.push_back(L'-');
  while (count) out.push_back(digits[--count]);
}

// The spec must hold a single conversion whose argument type matches value, because swprintf
// cannot check it. If no buffer size succeeds, out stays unchanged.
void AppendFormatted(std::wstring& out, const std::wstring& spec, auto value) {
  wchar_t stack[256];
  int n = std::swprintf(stack, 256, spec.c_str(), value);
  if (n >= 0) {
    out.append(stack, static_cast<size_t>(n));
    return;
  }
  // A short buffer shows only as a negative result, without the length needed, so the call is
  // repeated with blocks growing fourfold from 1024 to 16777216 characters.
  for (size_t size = 1024; size <= (1u << 24); size *= 4) {
    std::vector<wchar_t> heap(size);
    n = std::swprintf(heap.data(), size, spec.c_str(), value);
    if (n >= 0) {
      out.append(heap.data(), static_cast<size_t>(n));
      return;
    }
  }
}

// Copies literal runs as they are and rebuilds each conversion in spec, leaving out the size
// prefix until the argument's type is known. Arguments are taken strictly in order, so a wrong
// type or a missed one would shift those after it.
std::wstring Format(const wchar_t* format, va_list args) {
  std::wstring out;
  if (!format) return out;
  for (const wchar_t* p = format; *p;) {
    if (*p != L'%') {
      const wchar_t* next = std::wcschr(p, L'%');
      const size_t length = next ? static_cast<size_t>(next - p) : std::wcslen(p);
      out.append(p, length);
      p += length;
      continue;
    }
    if (p[1] == L'%') {
      out.push_back(L'%');
      p += 2;
      continue;
    }
    std::wstring spec = L"%";
    ++p;
    while (*p && std::wcschr(L"-+ #0", *p)) spec.push_back(*p++);
    if (*p == L'*') {
      // The width is written into spec as text, so no extra argument reaches swprintf. A width of
      // -8 gives "%-8d", which reads as left-aligned in 8 columns.
      spec += std::to_wstring(va_arg(args, int));
      ++p;
    } else {
      while (*p >= L'0' && *p <= L'9') spec.push_back(*p++);
    }
    if (*p == L'.') {
      spec.push_back(*p++);
      if (*p == L'*') {
        spec += std::to_wstring(va_arg(args, int));
        ++p;
      } else {
        while (*p >= L'0' && *p <= L'9') spec.push_back(*p++);
      }
    }
    // The three-character prefixes are tested before the lone "I"; otherwise "%I64d" would stop at
    // the "I" and take "6" as the conversion.
    enum { Default, Short, Long, LongLong, Wide, Narrow } size = Default;
    if (*p == L'h') { size = Short; ++p; if (*p == L'h') ++p; }
    else if (*p == L'l') { size = Long; ++p; if (*p == L'l') { size = LongLong; ++p; } }
    else if (*p == L'w') { size = Wide; ++p; }
    else if (p[0] == L'I' && p[1] == L'6' && p[2] == L'4') { size = LongLong; p += 3; }
    else if (p[0] == L'I' && p[1] == L'3' && p[2] == L'2') { size = Long; p += 3; }
    else if (*p == L'z' || *p == L'I') { size = LongLong; ++p; }
    wchar_t conv = *p;
    // A format that ends inside a conversion, such as "abc%-5", leaves the loop here and yields
    // just "abc".
    if (!conv) break;
    ++p;
    switch (conv) {
      case L'd': case L'i': case L'u': case L'x': case L'X': case L'o': {
        bool isSigned = conv == L'd' || conv == L'i';
        if (size == LongLong) {
          spec += L"ll";
          spec.push_back(conv);
          if (isSigned) AppendFormatted(out, spec, va_arg(args, long long));
          else AppendFormatted(out, spec, va_arg(args, unsigned long long));
        } else if (spec.size() == 1 && isSigned && size != Short) {
          AppendDecimal(va_arg(args, int), out);  // a bare "%d"
        } else {
          // Short arguments arrive promoted to int; the "h" makes the library narrow them again,
          // so 70000 under "%hd" prints 4464.
          if (size == Short) spec += L"h";
          spec.push_back(conv);
          if (isSigned) AppendFormatted(out, spec, va_arg(args, int));
          else AppendFormatted(out, spec, va_arg(args, unsigned int));
        }
        break;
      }
      case L'f': case L'F': case L'e': case L'E': case L'g': case L'G': case L'a': case L'A':
        spec.push_back(conv);
        AppendFormatted(out, spec, va_arg(args, double));
        break;
      case L'c': case L'C': {
        // An unprefixed "%c" is wide and an unprefixed "%C" narrow; "h" makes either narrow, while
        // "l" or "w" makes either wide.
        bool narrow = (conv == L'C') ? size != Long && size != Wide : size == Short;
        spec += L"lc";
        // Going through unsigned char drops the sign extension of a promoted char: -23 becomes 233
        // instead of a huge wint_t.
        wint_t c = narrow ? static_cast<wint_t>(static_cast<unsigned char>(va_arg(args, int)))
                          : static_cast<wint_t>(va_arg(args, int));
        AppendFormatted(out, spec, c);
        break;
      }
      case L's': case L'S': {
        bool narrow = (conv == L'S') ? size != Long && size != Wide : size == Short;
        spec += L"ls";
        if (narrow) {
          const char* s = va_arg(args, const char*);
          // The widened copy is a named local so that its pointer stays valid while
          // AppendFormatted runs, retries included.
          std::wstring wide = platform::WidenAnsi(s ? s : "(null)");
          AppendFormatted(out, spec, wide.c_str());
        } else {
          const wchar_t* s = va_arg(args, const wchar_t*);
          if (spec == L"%ls") out += s ? s : L"(null)";  // a bare "%s", copied as it is
          else AppendFormatted(out, spec, s ? s : L"(null)");
        }
        break;
      }
      case L'p':
        spec.push_back(L'p');
        AppendFormatted(out, spec, va_arg(args, void*));
        break;
      // The pointer is still taken from args, so later conversions read their own arguments.
      case L'n':
        (void)va_arg(args, void*);  // never written through
        break;
      default:
        // An unknown conversion is echoed with its flags and width, "%5y" as "%5y", and takes no
        // argument for the conversion itself.
        out += spec;
        out.push_back(conv);
        break;
    }
  }
  return out;
}

}  // namespace

namespace platform {

// The caller keeps ownership of args and ends it; after the call its position is indeterminate, so
// formatting twice needs a va_copy.
std::wstring FormatWideV(const wchar_t* format, va_list args) { return Format(format, args); }


std::wstring FormatWide(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  std::wstring out = Format(format, args);
  va_end(args);
  return out;
}

}  // namespace platform

// The count includes the terminator. With a count of 4, "abc" fits and returns 3, while "abcd" is
// cut to "abc" and returns -1. The whole text is built before the buffer is written, so a "%s"
// argument may point into that buffer.
int _vsnwprintf(wchar_t* buffer, size_t count, const wchar_t* format, va_list args) {
  std::wstring text = Format(format, args);
  if (!buffer || count == 0) return -1;
  if (text.size() + 1 > count) {
    std::wmemcpy(buffer, text.data(), count - 1);
    buffer[count - 1] = 0;
    return -1;
  }
  std::wmemcpy(buffer, text.c_str(), text.size() + 1);
  return static_cast<int>(text.size());
}

int _snwprintf(wchar_t* buffer, size_t count, const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  int n = _vsnwprintf(buffer, count, format, args);
  va_end(args);
  return n;
}
