/*
 * One pass cuts each line at its first tab and trims spaces; duplicates are kept, and whether a
 * text is a valid identifier is not checked here.
 */
#include "apps/quolmap/IdentifierList.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace quolmap {

std::optional<std::vector<ListedIdentifier>> ReadIdentifierList(const std::string& path, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    *error = path + ": cannot be read (" + std::strerror(errno) + ")";
    return std::nullopt;
  }
  std::vector<ListedIdentifier> identifiers;
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    if (!text.empty() && text.back() == '\r') text.pop_back();
    const size_t tab = text.find('\t');
    // Without a tab, `tab` is npos and the whole line is taken.
    std::string first = text.substr(0, tab);
    const size_t start = first.find_first_not_of(' ');
    if (start == std::string::npos || first[start] == '#') continue;
    first = first.substr(start, first.find_last_not_of(' ') - start + 1);
    identifiers.push_back({first, line});
  }
  if (in.bad()) {
    *error = path + ": reading failed";
    return std::nullopt;
  }
  return identifiers;
}

}  // namespace quolmap
