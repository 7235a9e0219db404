#include "apps/quolmap/data/IdentifierList.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "apps/quolmap/data/DataFiles.h"

namespace quolmap {
namespace identifierlist {

std::string Trimmed(const std::string& text) {
  const size_t start = text.find_first_not_of(' ');
  return start == std::string::npos ? std::string() : text.substr(start, text.find_last_not_of(' ') - start + 1);
}

// The separator of a CSV table, as GDAL reads it from the first line: the one of a comma, a semicolon (as a
// spreadsheet saves a table where the comma is the decimal mark), a tab or a bar that stands there outside quotes;
// a comma where none or several do.
char CsvSeparator(const std::string& line) {
  char separator = '\0';
  bool quoted = false;
  for (char c : line) {
    if (c == '"') quoted = !quoted;
    if (quoted || (c != ',' && c != ';' && c != '\t' && c != '|')) continue;
    if (separator != '\0' && separator != c) return ',';
    separator = c;
  }
  return separator == '\0' ? ',' : separator;
}

// The values of a line of a CSV table, a value in double quotes holding separators and doubled quotes.
std::vector<std::string> CsvValues(const std::string& line, char separator) {
  std::vector<std::string> values(1);
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
      values.back() += '"';
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == separator && !quoted) {
      values.emplace_back();
    } else {
      values.back() += c;
    }
  }
  for (std::string& value : values) value = Trimmed(value);
  return values;
}

// Whether the text leaves a quoted value open: an odd number of quotes (a doubled quote inside a value counts
// two).
bool OpensQuote(const std::string& text) { return std::count(text.begin(), text.end(), '"') % 2 == 1; }

bool SameColumn(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool IsCsv(const std::string& path) { return LowerExtension(path) == ".csv"; }

}  // namespace identifierlist

using namespace identifierlist;

std::optional<std::vector<ListedIdentifier>> ReadIdentifierList(const std::string& path, const std::string& column,
                                                                std::string* error) {
  std::ifstream in(path);
  if (!in) {
    *error = path + ": cannot be read (" + std::strerror(errno) + ")";
    return std::nullopt;
  }
  return ReadIdentifiers(in, IsCsv(path), column, path, error);
}

std::optional<std::vector<ListedIdentifier>> ReadIdentifiers(std::istream& in, bool csv, const std::string& column,
                                                             const std::string& path, std::string* error) {
  long columnIndex = -1;  // of a CSV table, once its first line is read
  char separator = ',';
  std::vector<ListedIdentifier> identifiers;
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (csv) {
      // A record goes on past a line break inside a quoted value, as spreadsheets write one; it is told by its
      // first line.
      const int first = line;
      for (std::string more; OpensQuote(text) && std::getline(in, more); ++line) {
        if (!more.empty() && more.back() == '\r') more.pop_back();
        text += '\n' + more;
      }
      if (Trimmed(text).empty()) continue;
      if (columnIndex < 0) separator = CsvSeparator(text);
      const std::vector<std::string> values = CsvValues(text, separator);
      if (columnIndex < 0) {
        std::string names;
        for (size_t i = 0; i < values.size(); ++i) {
          if (columnIndex < 0 && SameColumn(values[i], column)) columnIndex = static_cast<long>(i);
          names += (i ? ", " : "") + values[i];
        }
        if (columnIndex < 0) {
          *error = path + ": a CSV list names its columns in its first line, and it has no column " + column +
                   " (its columns: " + names + "); name the column of identifiers with --field";
          return std::nullopt;
        }
        continue;
      }
      const size_t at = static_cast<size_t>(columnIndex);
      identifiers.push_back({at < values.size() ? values[at] : std::string(), first});
      continue;
    }
    const size_t tab = text.find('\t');
    const std::string first = Trimmed(text.substr(0, tab));
    if (first.empty() || first[0] == '#') continue;
    identifiers.push_back({first, line});
  }
  if (in.bad()) {
    *error = path + ": reading failed";
    return std::nullopt;
  }
  return identifiers;
}

}  // namespace quolmap
