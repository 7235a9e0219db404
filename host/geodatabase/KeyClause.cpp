/*
 * Recognises a where clause that only compares one field with listed values, "a = 1 OR a = 2" or
 * "a IN (1, 2)", and can write it again as a single IN list. ParseKeyClause has the text cut into
 * tokens, and Parser walks them by recursive descent into a KeyClause; whatever falls outside this
 * small grammar gives nullopt, not a partial result. InClause goes the other way, using the ASCII
 * upper-casing at the end when asked to.
 */
#include "host/geodatabase/KeyClause.h"

#include <cwctype>

#include "host/geodatabase/WhereClause.h"

namespace hostgeodatabase {

namespace {

// Keywords such as IN and OR come out as Name, and the parser tells them apart. A Text value has
// lost its quotes; a Number keeps its spelling, sign included.
struct Token {
  enum Kind { Name, Text, Number, Symbol } kind;
  std::wstring value;  // a symbol is one of "=", "(", ")", ","
};

bool IsNameStart(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || c == L'_'; }
bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// False for a character no key clause holds, or an unterminated literal.
bool Tokenize(std::wstring_view text, std::vector<Token>* tokens) {
  size_t i = 0;
  while (i < text.size()) {
    const wchar_t c = text[i];
    if (std::iswspace(static_cast<wint_t>(c))) {
      ++i;
    } else if (IsNameStart(c)) {
      size_t start = i;
      while (i < text.size() && (IsNameStart(text[i]) || IsDigit(text[i]))) ++i;
      tokens->push_back({Token::Name, std::wstring(text.substr(start, i - start))});
    } else if (c == L'\'') {
      std::wstring literal;
      // A doubled quote stands for one quote, so 'a''b' gives a'b. Since break skips the loop's
      // own step, the closing quote is stepped over by hand.
      for (++i;; ++i) {
        if (i >= text.size()) return false;
        if (text[i] == L'\'') {
          if (i + 1 < text.size() && text[i + 1] == L'\'') {
            literal += L'\'';
            ++i;
          } else {
            ++i;
            break;
          }
        } else {
          literal += text[i];
        }
      }
      tokens->push_back({Token::Text, literal});
    } else if (IsDigit(c) || ((c == L'-' || c == L'+') && i + 1 < text.size() && IsDigit(text[i + 1]))) {
      size_t start = i++;
      while (i < text.size() && IsDigit(text[i])) ++i;
      if (i < text.size() && text[i] == L'.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i;
      }
      // Refuses 1e5, 12ab and 1.2.3 as a whole instead of splitting them into two tokens. "1."
      // passes.
      if (i < text.size() && (IsNameStart(text[i]) || text[i] == L'.')) return false;
      tokens->push_back({Token::Number, std::wstring(text.substr(start, i - start))});
    } else if (c == L'=' || c == L'(' || c == L')' || c == L',') {
      tokens->push_back({Token::Symbol, std::wstring(1, c)});
      ++i;
    } else {
      return false;
    }
  }
  return true;
}

bool SameWord(const std::wstring& a, const wchar_t* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::towupper(static_cast<wint_t>(a[i])) != std::towupper(static_cast<wint_t>(b[i]))) return false;
  // Both words must end together, or "INT" would pass for "IN".
  return i == a.size() && !b[i];
}

class Parser {
 public:
  explicit Parser(std::vector<Token> tokens) : m_tokens(std::move(tokens)) {}

  std::optional<KeyClause> Parse() {
    // Parentheses around the whole clause.
    size_t depth = 0;
    // The size test keeps the closing index from running below zero and from meeting the opening
    // one.
    while (m_begin + depth < m_tokens.size() && IsSymbol(m_begin + depth, L"(") &&
           m_tokens.size() >= 2 * (depth + 1) && IsSymbol(m_tokens.size() - 1 - depth, L")"))
      ++depth;
    // The outer parentheses may belong to separate terms, so the deepest stripping is tried first
    // and then one pair less each time. "((a = 1) OR (a = 2))" fails at depth 2 and parses at
    // depth 1. Each try starts with a new clause because a failed one leaves values behind.
    for (; depth > 0; --depth) {
      KeyClause clause;
      m_pos = m_begin + depth;
      m_end = m_tokens.size() - depth;
      if (List(&clause) && m_pos == m_end) return clause;
    }
    KeyClause clause;
    m_pos = m_begin;
    m_end = m_tokens.size();
    if (List(&clause) && m_pos == m_end) return clause;
    return std::nullopt;
  }

 private:
  bool IsSymbol(size_t at, const wchar_t* symbol) const {
    return at < m_tokens.size() && m_tokens[at].kind == Token::Symbol && m_tokens[at].value == symbol;
  }
  bool IsKeyword(size_t at, const wchar_t* word) const {
    return at < m_end && m_tokens[at].kind == Token::Name && SameWord(m_tokens[at].value, word);
  }
  bool Accept(const wchar_t* symbol) {
    // IsSymbol looks at the whole token list; the test against m_end keeps stripped parentheses
    // out of reach.
    if (m_pos >= m_end || !IsSymbol(m_pos, symbol)) return false;
    ++m_pos;
    return true;
  }
  bool Value(KeyClause* clause, bool first) {
    if (m_pos >= m_end) return false;
    const Token& t = m_tokens[m_pos];
    if (t.kind != Token::Text && t.kind != Token::Number) return false;
    // The first value decides between text and number, and the others must agree: "a = 1 OR a =
    // '1'" is refused.
    if (first) clause->text = t.kind == Token::Text;
    else if (clause->text != (t.kind == Token::Text)) return false;
    clause->values.push_back(t.value);
    ++m_pos;
    return true;
  }
  bool Field(KeyClause* clause, bool first) {
    if (m_pos >= m_end || m_tokens[m_pos].kind != Token::Name) return false;
    const std::wstring& name = m_tokens[m_pos].value;
    if (SameWord(name, L"OR") || SameWord(name, L"IN") || SameWord(name, L"AND") || SameWord(name, L"NOT")) return false;
    // The first spelling of the field is the one kept; later ones may differ in case.
    if (first) clause->field = name;
    else if (!SameWord(clause->field, name.c_str())) return false;
    ++m_pos;
    return true;
  }
  // field = value, in any number of parentheses.
  bool Term(KeyClause* clause, bool first) {
    // The parentheses hold a single comparison, so "(a = 1 OR a = 2) OR a = 3" is refused.
    if (Accept(L"(")) return Term(clause, first) && Accept(L")");
    return Field(clause, first) && Accept(L"=") && Value(clause, first);
  }
  bool List(KeyClause* clause) {
    // Looks one token ahead to choose the form. An IN list needs at least one value and ends the
    // clause: an OR after it leaves tokens over, which Parse refuses.
    if (m_pos + 1 < m_end && m_tokens[m_pos].kind == Token::Name && IsKeyword(m_pos + 1, L"IN")) {
      if (!Field(clause, true)) return false;
      ++m_pos;
      if (!Accept(L"(") || !Value(clause, true)) return false;
      while (Accept(L","))
        if (!Value(clause, false)) return false;
      return Accept(L")");
    }
    if (!Term(clause, true)) return false;
    while (IsKeyword(m_pos, L"OR")) {
      ++m_pos;
      if (!Term(clause, false)) return false;
    }
    return true;
  }

  std::vector<Token> m_tokens;
  size_t m_begin = 0;
  size_t m_pos = 0;
  size_t m_end = 0;
};

}  // namespace

std::optional<KeyClause> ParseKeyClause(std::wstring_view where) {
  std::vector<Token> tokens;
  // An empty or blank text has no tokens and counts as no key clause.
  if (!Tokenize(where, &tokens) || tokens.empty()) return std::nullopt;
  return Parser(std::move(tokens)).Parse();
}

// "a = 1 OR A = 2" comes back as "a IN (1, 2)", with repeated values kept. Numbers are written as
// they were read; text lost its quotes in Tokenize and needs QuotedLiteral. upperText has no
// effect on numbers.
std::wstring InClause(const KeyClause& clause, bool upperText) {
  std::wstring in = clause.field + L" IN (";
  for (size_t i = 0; i < clause.values.size(); ++i) {
    if (i > 0) in += L", ";
    if (!clause.text) {
      in += clause.values[i];
      continue;
    }
    in += QuotedLiteral(upperText ? AsciiUpper(clause.values[i]) : clause.values[i]);
  }
  return in + L")";
}

namespace {

// Changes only a to z, so the length stays the same and the bytes of other UTF-8 characters are
// untouched, whatever the locale.
template <class Text>
Text UpperInAscii(Text text) {
  for (auto& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<typename Text::value_type>(c - 'a' + 'A');
  return text;
}

}  // namespace

std::string AsciiUpper(std::string text) { return UpperInAscii(std::move(text)); }
std::wstring AsciiUpper(std::wstring text) { return UpperInAscii(std::move(text)); }

// True exactly when AsciiUpper would change the text.
bool HasAsciiLowerCase(std::string_view text) {
  for (char c : text)
    if (c >= 'a' && c <= 'z') return true;
  return false;
}

}  // namespace hostgeodatabase
