#include "host/geodatabase/ServerClause.h"

#include "host/geodatabase/KeyClause.h"

namespace hostgeodatabase {

namespace {

bool StartsWord(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool InWord(char c) { return StartsWord(c) || (c >= '0' && c <= '9'); }

}  // namespace

std::string QuoteFieldNames(const std::string& where, const std::vector<std::string>& fieldNames) {
  std::string out;
  out.reserve(where.size() + 16);
  size_t i = 0;
  while (i < where.size()) {
    const char c = where[i];
    if (c == '\'' || c == '"') {
      // A quoted text or name up to its closing quote (a doubled quote stands for one).
      size_t end = i + 1;
      while (end < where.size()) {
        if (where[end] == c) {
          if (end + 1 < where.size() && where[end + 1] == c) end += 2;
          else break;
        } else {
          ++end;
        }
      }
      end = end < where.size() ? end + 1 : end;
      out.append(where, i, end - i);
      i = end;
    } else if (StartsWord(c) && (i == 0 || !InWord(where[i - 1]))) {
      size_t end = i;
      while (end < where.size() && InWord(where[end])) ++end;
      const std::string word = where.substr(i, end - i);
      const std::string upper = AsciiUpper(word);
      const std::string* field = nullptr;
      for (const std::string& name : fieldNames)
        if (AsciiUpper(name) == upper) field = &name;
      out += field ? "\"" + *field + "\"" : word;
      i = end;
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

}  // namespace hostgeodatabase
