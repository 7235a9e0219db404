// Row tables (files *.tsv): the first line "table <name>" (a literal name or @N for quolcore2 string N),
// then a tab-separated header of field names (SHAPE for a polyline given as "x y x y ..."), then one
// line per row in table order. An empty cell is a null value; "#" lines are comments.
#pragma once

#include <string>

#include "sysdb/generator/Database.h"

namespace sysdb {

class RowTableFile {
 public:
  // Appends the rows of the file to the table it names, which `db` must hold with the schema's fields.
  static void Load(const std::string& text, const std::string& fileName, const Schema& schema, Database& db);
  static void LoadDirectory(const std::string& directory, const Schema& schema, Database& db);
};

}  // namespace sysdb
