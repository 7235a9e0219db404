// A sheet of force-element symbols drawn from a system database in memory, the way the core library
// assembles them: the frame, icon, echelon and mobility keys of each identifier, the affiliation map,
// the open frame outlines, the echelon placement and the drawing codes. For looking at authored icons.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "sysdb/generator/Database.h"

namespace sysdb {

class SymbolSheet {
 public:
  SymbolSheet(const Schema& schema, const Database& db);

  struct Cell {
    std::string identifier;  // 15 characters
    std::string caption;
  };

  // The component keys the factory finds for an identifier; empty when there is none.
  struct Components {
    std::string frame, icon, echelon, mobility;
    bool defaultIcon = false;
    double echelonFactor = 1;
  };
  Components Resolve(const std::string& identifier) const;

  // Writes a PNG file with the cells in rows of `columns`, each `cellPx` pixels wide.
  void Write(const std::vector<Cell>& cells, const std::string& path, int cellPx, int columns) const;

 private:
  struct Part {
    bool isArea;
    bool isFrameArea;
    std::vector<std::vector<Vertex>> rings;
    double code;
  };
  std::vector<const Part*> PartsOf(const std::string& table, const std::string& key) const;
  bool Has(const std::string& table, const std::string& key) const;
  char Mapped(char affiliation) const;

  const Schema& m_schema;
  std::map<std::string, std::vector<Part>> m_primitives;                          // id -> parts
  std::map<std::string, std::map<std::string, std::vector<std::string>>> m_links;  // table -> key -> ids
  std::map<char, char> m_map;
  std::string m_frameTable, m_iconTable, m_echelonTable, m_mobilityTable;
};

}  // namespace sysdb
