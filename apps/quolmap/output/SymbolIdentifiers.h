// What a force-element symbol's identifier must hold to be drawn: its length, letters, coding scheme and
// affiliation, and the letters of its places 11 to 15; the places the symbol modifier stands in.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quolmap {

struct SymbolIdentifiers {
  static constexpr size_t kIdentifierLength = 15;
  // The symbol modifier: positions 11 and 12 of the identifier.
  static constexpr size_t kModifierIndex = 10;
  static constexpr std::string_view kBlankModifier = "--";

  // "" for a force-element identifier (15 letters, digits, "-" or "*", a force-element coding scheme, a
  // known affiliation and in places 11 to 15 letters an identifier has there), else what is wrong with it.
  static std::string CheckIdentifier(const std::string& identifier);
  // Where a tactical graphic's identifier (15 characters, coding scheme G or W) is drawn, which a symbol is
  // not drawn from: "" for any other.
  static std::string TacticalGraphicHint(const std::string& identifier);
  // "" when places 11 to 15 hold letters that some identifier has there (a symbol modifier, an echelon or
  // mobility, a country, an order of battle), else which one does not.
  static std::string PlaceLetterProblem(const std::wstring& identifier);
  // "" for an identifier of 15 characters, else how many it has, and the blanks before or after it that make
  // them more (a field's value is read as it stands).
  static std::string LengthProblem(const std::wstring& identifier);

};

}  // namespace quolmap
