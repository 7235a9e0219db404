// The identifiers of a list file: the first column of each line (one identifier a line, or tab-separated
// columns), with blank lines and lines starting with "#" passed over; of a CSV table (a ".csv" file, its
// columns named in its first line, as GDAL and spreadsheets write it, separated by commas or, as GDAL finds
// them in the first line, semicolons, tabs or bars, a quoted value holding separators, doubled quotes and line
// breaks), the values of the column named.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace quolmap {

struct ListedIdentifier {
  std::string identifier;
  int line = 0;
};

// The identifiers of the file in order, those of a CSV table from the column named `column` (in any case);
// none when the file cannot be read or the table has no such column (`error` then says why).
std::optional<std::vector<ListedIdentifier>> ReadIdentifierList(const std::string& path, const std::string& column,
                                                                std::string* error);
// The same of a list's text, a CSV table when `csv`; `path` names it in the error.
std::optional<std::vector<ListedIdentifier>> ReadIdentifiers(std::istream& in, bool csv, const std::string& column,
                                                             const std::string& path, std::string* error);

}  // namespace quolmap
