// Stores a Database as a geodatabase through GDAL: a file geodatabase (".gdb", the OpenFileGDB driver) or a
// personal database (".mdb" or ".gpkg", a GeoPackage). One table or feature class per table, fields with an
// alias equal to their name, 16-bit fields as small integers, rows in order, polylines and polygons Z-aware
// where the table says so, coordinates on a 1e-9 grid, and the attribute indexes of the tables.
#pragma once

#include <string>

#include "sysdb/generator/Database.h"

namespace sysdb {

class GdbWriter {
 public:
  // Replaces `path` by a new database holding `db`; throws on failure (also for another extension).
  static void Write(const Database& db, const std::string& path);
};

}  // namespace sysdb
