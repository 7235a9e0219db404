// Where clauses that ask for the rows whose one field holds one of a list of values: "F = v", "F = v OR
// F = w ..." (a term may stand in parentheses, and so may the whole) and "F IN (v, w, ...)". The values are
// all text literals in single quotes (a doubled quote stands for one) or all numbers. Anything else is no
// key clause.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hostgeodatabase {

struct KeyClause {
  std::wstring field;               // as written
  bool text = false;                // text literals, else numbers
  std::vector<std::wstring> values;  // a literal's text without its quotes, a number as written
};

std::optional<KeyClause> ParseKeyClause(std::wstring_view where);

// The clause as "F IN (...)", with each text upper-cased in its ASCII letters when `upperText` is set.
std::wstring InClause(const KeyClause& clause, bool upperText);

// Whether the text holds an ASCII lower-case letter.
bool HasAsciiLowerCase(std::string_view text);
// The text with its ASCII letters upper-cased (the case a driver's text comparison ignores).
std::string AsciiUpper(std::string text);
std::wstring AsciiUpper(std::wstring text);

}  // namespace hostgeodatabase
