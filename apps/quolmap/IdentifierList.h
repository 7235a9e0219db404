// The identifiers of a list file: the first column of each line (one identifier a line, or tab-separated
// columns), with blank lines and lines starting with "#" passed over.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quolmap {

struct ListedIdentifier {
  std::string identifier;
  int line = 0;
};

// The identifiers of the file in order; none when the file cannot be read (`error` then says why).
std::optional<std::vector<ListedIdentifier>> ReadIdentifierList(const std::string& path, std::string* error);

}  // namespace quolmap
