/*
 * Reads catalogue rows and the list of undrawn icons into memory, and reduces a row to the
 * 15-character key under which its icon is looked up. The loaders add to what is already held, so
 * several files build up one catalogue. A bad row throws a SourceError with its file and line.
 */
#include "sysdb/generator/SymbolCatalogue.h"

#include <algorithm>
#include <filesystem>

#include "sysdb/generator/Schema.h"
#include "sysdb/generator/SourceText.h"

namespace sysdb {

void SymbolCatalogue::Load(const std::string& text, const std::string& file) {
  int number = 0;
  for (const std::string& raw : TextLines(text)) {
    // Blank rows are counted before they are skipped, so the number in an error stays the row's
    // place in the file.
    if (++number == 1 || raw.empty()) continue;  // the header
    std::vector<std::string> cells = TabCells(raw);
    if (cells.size() < 7) throw SourceError(file, number, "a catalogue row has seven columns or more");
    CatalogueEntry e{cells[0], cells[1], cells[3], cells[5], cells[6], file, number};
    // Comes before the length check, so rows of other schemes may have fields of any length.
    if (e.scheme != "S" && e.scheme != "I" && e.scheme != "O") continue;
    if (e.scheme.size() != 1 || e.dimension.size() != 1 || e.function.size() != 6)
      throw SourceError(file, number, "scheme, dimension or function of the wrong length");
    m_entries.push_back(std::move(e));
  }
}

void SymbolCatalogue::LoadDirectory(const std::string& directory) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(directory))
    if (entry.is_regular_file() && entry.path().extension() == ".tsv") files.push_back(entry.path().string());
  // The iterator gives no fixed order, and the validator names the first entry it meets for a key.
  std::sort(files.begin(), files.end());
  for (const std::string& f : files) Load(ReadTextFile(f), f);
}

void SymbolCatalogue::LoadNotDrawable(const std::string& text, const std::string& file) {
  SourceText source(text, file);
  for (const SourceLine& line : source.Lines()) {
    const std::string& key = line.words[0];
    std::string reason = line.RestFrom(1);
    if (key.size() != 15) throw SourceError(file, line.number, "'" + key + "' is not a 15-character icon key");
    if (reason.empty()) throw SourceError(file, line.number, key + " needs a reason");
    if (!m_notDrawable.emplace(key, reason).second) throw SourceError(file, line.number, key + " listed twice");
  }
}

std::string SymbolCatalogue::IconKey(const CatalogueEntry& e) {
  if (e.function == "------" && e.dimension != "F") return {};
  // Scheme S, dimension G and function UCI--- give S*G*UCI---*****, which is 4 + 6 + 5 characters.
  return e.scheme + "*" + e.dimension + "*" + e.function + "*****";
}

}  // namespace sysdb
