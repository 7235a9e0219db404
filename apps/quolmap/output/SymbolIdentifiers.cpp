/*
 * Tests an identifier's text before any graphic is made from it, and words the first thing wrong.
 * CheckIdentifier runs the tests from coarse to fine: length, permitted characters, coding scheme,
 * affiliation, then places 11 to 15. Each later test leans on the earlier ones, as the fixed
 * positions can be read only once the length is known. The functions keep no state, and an empty
 * string means that nothing was found.
 */
#include "apps/quolmap/output/SymbolIdentifiers.h"

#include <cctype>
#include <iterator>

#include "platform/Kernel.h"

namespace quolmap {
namespace {

// Coding schemes of force elements: warfighting, signals intelligence, stability operations, emergency
// management. Tactical graphics ("G") and weather ("W") are not force elements.
constexpr std::string_view kForceSchemes = "SIOE";
constexpr std::string_view kAffiliations = "PUAFNSHJKOMDLGW";
// What places 11 to 15 hold, from SymbolIdentifiers::kModifierIndex on, and the letters (upper case) any
// identifier has there: a headquarters, task force, dummy, installation or equipment; an echelon, a mobility or
// a towed array; a country, two places; an order of battle, or a graphic's "X".
struct PlaceLetters {
  const char* what;
  std::wstring_view letters;
};
// Entry i belongs to place 11 + i, index kModifierIndex + i of the identifier, so the order of the
// entries matters and the country stands twice.
constexpr PlaceLetters kPlaceLetters[] = {{"the symbol modifier", L"-ABCDEFGHMN"},
                                          {"the echelon or mobility", L"-ABCDEFGHIJKLMOPQRSTUVWXY"},
                                          {"the country", L"-ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
                                          {"the country", L"-ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
                                          {"the order of battle", L"-ACEGNSX"}};

}  // namespace

std::string SymbolIdentifiers::LengthProblem(const std::wstring& identifier) {
  if (identifier.size() == kIdentifierLength) return std::string();
  std::string problem = std::to_string(identifier.size()) + " characters, 15 expected";
  // For a blank followed by 15 characters, first is 1 and last is 15, so before is 1 and after is
  // 16 - 1 - 15 = 0: "16 characters, 15 expected, with a blank before it". A value of blanks alone
  // finds neither end, and only its length is told.
  const size_t first = identifier.find_first_not_of(L" \t\r\n"), last = identifier.find_last_not_of(L" \t\r\n");
  const size_t before = first == std::wstring::npos ? 0 : first;
  const size_t after = last == std::wstring::npos ? 0 : identifier.size() - 1 - last;
  if (before + after > 0)
    problem += std::string(", with ") + (before + after == 1 ? "a blank" : "blanks") +
               (before && after ? " before and after it" : before ? " before it" : " after it") +
               " (the field is read as it stands: trim its values)";
  return problem;
}

std::string SymbolIdentifiers::PlaceLetterProblem(const std::wstring& identifier) {
  // The second condition lets a shorter identifier through, checked as far as it goes; one of ten
  // characters or fewer gives "".
  for (size_t i = 0; i < std::size(kPlaceLetters) && kModifierIndex + i < identifier.size(); ++i) {
    const wchar_t letter = identifier[kModifierIndex + i];
    // std::toupper is defined only for the values of unsigned char and EOF, so a wider character
    // is compared as it is; no list holds one.
    const wchar_t upper = letter < 128 ? static_cast<wchar_t>(std::toupper(static_cast<int>(letter))) : letter;
    if (kPlaceLetters[i].letters.find(upper) == std::wstring_view::npos)
      return "the letter \"" + platform::NarrowUtf8(std::wstring(1, letter)) + "\" in place " +
             std::to_string(kModifierIndex + i + 1) + " (" + kPlaceLetters[i].what + ") is none an identifier has there";
  }
  return std::string();
}

std::string SymbolIdentifiers::CheckIdentifier(const std::string& identifier) {
  // The length is counted in characters, not UTF-8 bytes. It comes first because an empty
  // identifier must be refused before places 0 and 1 are read below.
  if (std::string problem = LengthProblem(platform::WidenUtf8(identifier)); !problem.empty())
    return "not a symbol identifier: " + problem;
  for (char c : identifier)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '*')
      return "not a symbol identifier: only letters, digits, \"-\" and \"*\" are allowed";
  const char scheme = static_cast<char>(std::toupper(static_cast<unsigned char>(identifier[0])));
  if (kForceSchemes.find(scheme) == std::string_view::npos)
    return std::string("coding scheme \"") + identifier[0] + "\" is not one of a force element (S, I, O or E)";
  const char affiliation = static_cast<char>(std::toupper(static_cast<unsigned char>(identifier[1])));
  if (kAffiliations.find(affiliation) == std::string_view::npos)
    return std::string("affiliation \"") + identifier[1] + "\" is unknown";
  return PlaceLetterProblem(platform::WidenUtf8(identifier));
}

std::string SymbolIdentifiers::TacticalGraphicHint(const std::string& identifier) {
  const char scheme =
      identifier.empty() ? '\0' : static_cast<char>(std::toupper(static_cast<unsigned char>(identifier[0])));
  if (identifier.size() != kIdentifierLength || (scheme != 'G' && scheme != 'W')) return std::string();
  return "tactical graphics are drawn from their shapes by quolmap map (quolmap graphics draws each one the "
         "renderers know)";
}

}  // namespace quolmap
