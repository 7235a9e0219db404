// What one read of a text attribute tells of its stored values: whether any holds an ASCII lower-case
// letter, and, for classes not too large, the rows of each value as the driver's scans compare text (ASCII
// letters without regard to case). Kept by the workspace until the class is edited through it.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/WinTypes.h"

namespace hostgeodatabase {

class TextKeyTable {
 public:
  // Classes with more rows keep only what is known of the letters' case.
  static constexpr size_t kMaxMappedRows = 250000;

  // The read gives each stored value (not the nulls) and then ends; a read that failed maps nothing.
  void Add(std::string_view value, LONG oid);
  void End(bool complete);

  bool HoldsNoLowerCase() const { return m_noLowerCase; }
  // Whether every row is mapped: Find answers for any key.
  bool Mapped() const { return m_mapped; }
  // The rows holding one of the ASCII upper-case keys, in ascending object identifiers, each once.
  std::vector<LONG> Find(const std::vector<std::string>& upperKeys) const;

 private:
  void Unmap();

  bool m_noLowerCase = true;
  bool m_mapped = true;
  size_t m_rows = 0;
  std::unordered_map<std::string, std::vector<LONG>> m_rowsByKey;
};

}  // namespace hostgeodatabase
