// Loads a file geodatabase back into a Database through GDAL's OpenFileGDB driver, as the validator and
// the tests see it: table and field definitions with their aliases, rows in order, shapes as rings and
// paths (curves flattened, multi-part wrappers removed).
#pragma once

#include <string>

#include "sysdb/generator/Database.h"

namespace sysdb {

class GdbReader {
 public:
  // Throws when the geodatabase cannot be opened.
  static Database Read(const std::string& path);
};

}  // namespace sysdb
