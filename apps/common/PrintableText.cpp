#include "apps/common/PrintableText.h"

#include <cstdio>

namespace quolapp {
namespace {

// Whether a character of two or more bytes must be escaped: C1 controls, the marks and embeddings that
// reorder text, the line and paragraph separators, and the characters that show nothing and join no script's
// letters (the zero-width space, the word joiner and invisible operators, the zero-width no-break space).
bool IsControl(char32_t c) {
  return (c >= 0x80 && c <= 0x9F) || c == 0x061C || c == 0x200B || (c >= 0x200E && c <= 0x200F) ||
         (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x2064) || (c >= 0x2066 && c <= 0x2069) ||
         c == 0xFEFF;
}

void Escape(const char* format, unsigned value, std::string* out) {
  char text[12];
  std::snprintf(text, sizeof text, format, value);
  *out += text;
}

// The length of the well-formed UTF-8 character at `at` (its code point in *c); 0 when the bytes there are none.
size_t Character(std::string_view text, size_t at, char32_t* c) {
  const unsigned char lead = static_cast<unsigned char>(text[at]);
  size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
  if (lead >= 0xF5) length = 0;
  if (length == 0 || at + length > text.size()) return 0;
  char32_t value = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    const unsigned char next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) return 0;
    value = (value << 6) | (next & 0x3F);
  }
  // Overlong forms, surrogates and values beyond Unicode.
  const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < least[length] || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) return 0;
  *c = value;
  return length;
}

std::string Escaped(std::string_view text, bool keepLines) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const unsigned char byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x20 && byte < 0x7F) {
      out += static_cast<char>(byte);
      ++i;
      continue;
    }
    if (byte < 0x80) {
      if (byte == '\n' && keepLines) out += '\n';
      else if (byte == '\n') out += "\\n";
      else if (byte == '\t') out += "\\t";
      else if (byte == '\r') out += "\\r";
      else Escape("\\x%02x", byte, &out);
      ++i;
      continue;
    }
    char32_t c = 0;
    const size_t length = Character(text, i, &c);
    if (length == 0) {
      Escape("\\x%02x", byte, &out);
      ++i;
    } else if (IsControl(c)) {
      Escape("\\u%04x", static_cast<unsigned>(c), &out);
      i += length;
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
  }
  return out;
}

}  // namespace

std::string Printable(std::string_view text) { return Escaped(text, false); }

std::string PrintableLines(std::string_view text) { return Escaped(text, true); }

}  // namespace quolapp
