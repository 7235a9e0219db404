// The identifier catalogue (files *.tsv with the columns hierarchy, coding scheme, affiliation, battle
// dimension, status, function identifier, name, remarks) and the reviewed list of catalogue icons that
// are not drawn (lines "<icon key> <reason>"). The validator checks the icons of a database against both.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace sysdb {

struct CatalogueEntry {
  std::string hierarchy, scheme, dimension, function, name;
  std::string file;
  int line = 0;
};

class SymbolCatalogue {
 public:
  // Adds the force-element entries (coding schemes S, I and O) of one catalogue file.
  void Load(const std::string& text, const std::string& fileName);
  // Every *.tsv file of a directory, in name order.
  void LoadDirectory(const std::string& directory);
  // Adds the entries of a not-drawable list; a key given twice is an error.
  void LoadNotDrawable(const std::string& text, const std::string& fileName);

  const std::vector<CatalogueEntry>& Entries() const { return m_entries; }
  // Icon key -> reason.
  const std::map<std::string, std::string>& NotDrawable() const { return m_notDrawable; }

  // The generic icon key of an entry (scheme, dimension and function kept); empty for identifiers that
  // ask for no icon (function "------" outside the special operations forces).
  static std::string IconKey(const CatalogueEntry& entry);

 private:
  std::vector<CatalogueEntry> m_entries;
  std::map<std::string, std::string> m_notDrawable;
};

}  // namespace sysdb
