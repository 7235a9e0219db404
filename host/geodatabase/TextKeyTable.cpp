/*
 * Gathers the row identifiers of each upper-cased text while a column is read through Add; End
 * must follow, since it sorts the lists that Find merges.
 */
#include "host/geodatabase/TextKeyTable.h"

#include <algorithm>

#include "host/geodatabase/KeyClause.h"

namespace hostgeodatabase {

void TextKeyTable::Add(std::string_view value, LONG oid) {
  if (m_noLowerCase) m_noLowerCase = !HasAsciiLowerCase(value);
  // Rows are counted while mapped: the 250001st drops the map for good.
  if (m_mapped && ++m_rows > kMaxMappedRows) Unmap();
  if (m_mapped) m_rowsByKey[AsciiUpper(std::string(value))].push_back(oid);
}

void TextKeyTable::End(bool complete) {
  if (!complete) Unmap();
  if (!m_mapped) return;
  for (auto& [key, oids] : m_rowsByKey)
    if (!std::is_sorted(oids.begin(), oids.end())) std::sort(oids.begin(), oids.end());
}

void TextKeyTable::Unmap() {
  m_mapped = false;
  m_rowsByKey = {};
}

std::vector<LONG> TextKeyTable::Find(const std::vector<std::string>& upperKeys) const {
  std::vector<LONG> found;
  for (const std::string& key : upperKeys) {
    auto rows = m_rowsByKey.find(key);
    if (rows == m_rowsByKey.end()) continue;
    if (found.empty()) {
      found = rows->second;
      continue;
    }
    std::vector<LONG> merged;
    merged.reserve(found.size() + rows->second.size());
    // set_union needs both lists sorted, and keeps a row in both once: {1,4} and {4,9} give
    // {1,4,9}.
    std::set_union(found.begin(), found.end(), rows->second.begin(), rows->second.end(), std::back_inserter(merged));
    found = std::move(merged);
  }
  return found;
}

}  // namespace hostgeodatabase
