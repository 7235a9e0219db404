/*
 * Turns the text of a catalogue table into rows, line by line: ParseCatalogue strips line ends and
 * skips blanks and comments, SplitTabs cuts the fields, and one malformed line fails the whole
 * table.
 */
#include "tacticalrenderers/framework/CatalogueTable.h"

#include <cstdlib>

#include "platform/atl/ComError.h"

namespace {

constexpr size_t kFields = 9;

std::vector<std::string> SplitTabs(std::string_view line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    const size_t tab = line.find('\t', start);
    // Empty fields are kept, so "a\t\tb" gives three fields and a trailing tab adds an empty last
    // one. The count check in ParseCatalogue depends on this.
    fields.emplace_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  return fields;
}

}  // namespace

std::vector<CatalogueRow> ParseCatalogue(std::string_view table) {
  std::vector<CatalogueRow> rows;
  size_t start = 0;
  while (start < table.size()) {
    size_t end = table.find('\n', start);
    // The last line need not end in a newline.
    if (end == std::string_view::npos) end = table.size();
    std::string_view line = table.substr(start, end - start);
    start = end + 1;
    // The carriage return goes before the emptiness test, so a blank line with Windows line ends
    // is skipped too.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    std::vector<std::string> fields = SplitTabs(line);
    if (fields.size() != kFields) platform::ThrowComError(E_INVALIDARG);
    CatalogueRow row;
    row.name = fields[0];
    row.description = fields[1];
    row.notes = fields[2];
    row.code = fields[3];
    row.hierarchy = fields[4];
    // atoi gives 0 for text that does not start with a number, so a bad point count raises no
    // error.
    row.minPoints = std::atoi(fields[5].c_str());
    row.maxPoints = std::atoi(fields[6].c_str());
    row.scheme = fields[7];
    row.category = fields[8];
    rows.push_back(std::move(row));
  }
  return rows;
}
