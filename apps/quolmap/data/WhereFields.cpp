/*
 * Scans a where clause once, left to right, without building a syntax tree: the first character at
 * each position decides whether a quoted run, a number, a word or a single skipped character
 * follows. Every branch moves the index forward, so malformed clauses end the scan too. The way
 * back, from a field's name to its spelling in a clause, doubles embedded quotes just as the scan
 * undoubles them.
 */
#include "apps/quolmap/data/WhereFields.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace quolmap {
namespace wherefields {

// Held in upper case, since words are upper-cased before the lookup. A field that shares one of
// these names is reported only when the clause quotes it.
constexpr std::string_view kKeywords[] = {
    "AND",  "OR",   "NOT",  "LIKE", "ILIKE", "GLOB",  "REGEXP", "MATCH", "IN",      "IS",   "NULL",  "BETWEEN",
    "ESCAPE", "TRUE", "FALSE", "CASE", "WHEN", "THEN", "ELSE",  "END",   "CAST",    "AS",   "COLLATE", "NOCASE",
    "EXISTS", "SELECT", "FROM", "WHERE", "DISTINCT", "ALL", "ANY", "SOME", "CURRENT_DATE", "CURRENT_TIME",
    "CURRENT_TIMESTAMP"};

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

bool IsKeyword(const std::string& word) {
  const std::string upper = Upper(word);
  return std::find(std::begin(kKeywords), std::end(kKeywords), upper) != std::end(kKeywords);
}

// A name's letters are those of ASCII and every byte of a UTF-8 letter beyond it ("Code_unité"), as SQL's.
bool StartsWord(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}
bool InWord(char c) { return StartsWord(c) || std::isdigit(static_cast<unsigned char>(c)); }

// The end of the literal or quoted name opened at `at` by its quote (a doubled quote stands for one).
size_t QuotedEnd(const std::string& clause, size_t at, std::string* text) {
  // Appends the undoubled content to text: 'O''Brien' gives O'Brien. Without a closing quote the
  // rest of the clause is taken and its size returned.
  const char quote = clause[at];
  size_t i = at + 1;
  for (; i < clause.size(); ++i) {
    if (clause[i] != quote) {
      *text += clause[i];
    } else if (i + 1 < clause.size() && clause[i + 1] == quote) {
      *text += quote;
      ++i;
    } else {
      return i + 1;
    }
  }
  return i;
}

}  // namespace wherefields

using namespace wherefields;

std::vector<std::string> FieldsNamedIn(const std::string& clause) {
  std::vector<std::string> fields;
  auto add = [&](const std::string& name) {
    const std::string upper = Upper(name);
    // Compared in upper case, so "Name" after "NAME" adds nothing and the first spelling stays.
    if (!name.empty() && std::none_of(fields.begin(), fields.end(), [&](const std::string& f) { return Upper(f) == upper; }))
      fields.push_back(name);
  };
  bool typeNext = false;  // the word after AS names a type
  for (size_t i = 0; i < clause.size();) {
    const char c = clause[i];
    if (c == '\'' || c == '"' || c == '`' || c == '[') {
      std::string text;
      if (c == '[') {
        const size_t end = clause.find(']', i);
        text = clause.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
        i = end == std::string::npos ? clause.size() : end + 1;
      } else {
        i = QuotedEnd(clause, i, &text);
      }
      // Single quotes hold a value, the other three a name.
      if (c != '\'') add(text);
      typeNext = false;
      continue;
    }
    // Tested before words, otherwise 1e5 would leave e5 as a field.
    if (std::isdigit(static_cast<unsigned char>(c))) {
      // A number, with its exponent or hexadecimal digits.
      while (i < clause.size() && (InWord(clause[i]) || clause[i] == '.')) ++i;
      continue;
    }
    if (!StartsWord(c)) {
      ++i;
      continue;
    }
    const size_t start = i;
    while (i < clause.size() && InWord(clause[i])) ++i;
    const std::string word = clause.substr(start, i - start);
    size_t next = i;
    while (next < clause.size() && std::isspace(static_cast<unsigned char>(clause[next]))) ++next;
    const bool function = next < clause.size() && clause[next] == '(';
    // In CAST(a AS INTEGER), CAST is passed over for its parenthesis, a is added, AS sets
    // typeNext, and INTEGER is skipped and clears it.
    if (typeNext || function || IsKeyword(word)) {
      typeNext = Upper(word) == "AS";
      continue;
    }
    add(word);
  }
  return fields;
}

std::string FieldInClause(const std::string& field) {
  // A leading digit needs quotes, as the scan above would read 2020pop as a number.
  const bool plain = !field.empty() && !std::isdigit(static_cast<unsigned char>(field[0])) &&
                     std::all_of(field.begin(), field.end(),
                                 [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
  if (plain) return field;
  std::string quoted = "\"";
  for (char c : field) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

}  // namespace quolmap
