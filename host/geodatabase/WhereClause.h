// Building where clauses from outside values: a text literal in single quotes with every quote doubled, the
// form every database driver of the host reads as the text itself.
#pragma once

#include <string>
#include <string_view>

namespace hostgeodatabase {

inline std::wstring QuotedLiteral(std::wstring_view text) {
  std::wstring quoted = L"'";
  for (wchar_t c : text) {
    quoted += c;
    if (c == L'\'') quoted += L'\'';
  }
  quoted += L'\'';
  return quoted;
}

}  // namespace hostgeodatabase
