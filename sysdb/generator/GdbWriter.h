// Stores a Database as a file geodatabase through GDAL's OpenFileGDB driver: one table or feature class
// per table, fields with an alias equal to their name, 16-bit fields as small integers, rows in order,
// polylines and polygons Z-aware where the table says so, coordinates on a 1e-9 grid.
#pragma once

#include <string>

#include "sysdb/generator/Database.h"

namespace sysdb {

class GdbWriter {
 public:
  // Replaces `path` (which must end in ".gdb") by a new geodatabase holding `db`; throws on failure.
  static void Write(const Database& db, const std::string& path);
};

}  // namespace sysdb
