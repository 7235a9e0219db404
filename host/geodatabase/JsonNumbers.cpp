#include "host/geodatabase/JsonNumbers.h"

#include <cstddef>

namespace hostgeodatabase {
namespace {

constexpr std::size_t kShownBytes = 40;

bool Digit(char c) { return c >= '0' && c <= '9'; }

bool Letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A byte that can stand in a token that is neither a string nor punctuation.
bool WordByte(char c) { return Digit(c) || Letter(c) || c == '.' || c == '+' || c == '-'; }

// Where a number stands in -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)? after each byte.
enum class Number { kStart, kMinus, kZero, kWhole, kPoint, kFraction, kExponent, kExponentSign, kExponentDigits, kBad };

Number After(Number at, char c) {
  switch (at) {
    case Number::kStart:
    case Number::kMinus:
      if (c == '-' && at == Number::kStart) return Number::kMinus;
      if (c == '0') return Number::kZero;
      return Digit(c) ? Number::kWhole : Number::kBad;
    case Number::kWhole:
      if (Digit(c)) return Number::kWhole;
      [[fallthrough]];
    case Number::kZero:
      if (c == '.') return Number::kPoint;
      return c == 'e' || c == 'E' ? Number::kExponent : Number::kBad;
    case Number::kPoint:
      return Digit(c) ? Number::kFraction : Number::kBad;
    case Number::kFraction:
      if (Digit(c)) return Number::kFraction;
      return c == 'e' || c == 'E' ? Number::kExponent : Number::kBad;
    case Number::kExponent:
      if (c == '+' || c == '-') return Number::kExponentSign;
      [[fallthrough]];
    case Number::kExponentSign:
    case Number::kExponentDigits:
      return Digit(c) ? Number::kExponentDigits : Number::kBad;
    case Number::kBad:
      break;
  }
  return Number::kBad;
}

bool Whole(Number at) {
  return at == Number::kZero || at == Number::kWhole || at == Number::kFraction || at == Number::kExponentDigits;
}

}  // namespace

std::string MalformedJsonNumber(std::istream& text) {
  long line = 1, column = 0;
  long wordLine = 0, wordColumn = 0;
  bool inString = false, escaped = false;
  std::string shown;      // the first bytes of the word being read
  std::size_t size = 0;   // the word's length
  bool number = false;    // it begins as a number does
  Number at = Number::kStart;
  auto ended = [&]() -> std::string {
    std::string found;
    if (size > 0 && number && !Whole(at))
      found = "\"" + shown + (size > kShownBytes ? "…" : "") + "\" at line " + std::to_string(wordLine) +
              ", column " + std::to_string(wordColumn);
    shown.clear();
    size = 0;
    at = Number::kStart;
    return found;
  };
  char c = 0;
  while (text.get(c)) {
    if (c == '\n') {
      ++line;
      column = 0;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      ++column;  // a column is a character, not a byte of one
    }
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (WordByte(c)) {
      if (size == 0) {
        wordLine = line, wordColumn = column;
        number = !Letter(c);  // a digit or a sign or point, as a number begins
      } else if (size == 1 && shown[0] == '-' && Letter(c)) {
        number = false;  // -Infinity, -NaN
      }
      if (size < kShownBytes) shown.push_back(c);
      ++size;
      if (number) at = After(at, c);
      continue;
    }
    if (std::string found = ended(); !found.empty()) return found;
    if (c == '"') inString = true;
  }
  return ended();
}

}  // namespace hostgeodatabase
