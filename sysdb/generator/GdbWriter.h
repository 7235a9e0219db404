// Stores a Database as a geodatabase through GDAL: a file geodatabase (".gdb", the OpenFileGDB driver), a
// personal database (".mdb" or ".gpkg", a GeoPackage) or a server database (a "PG:" connection text: tables
// named as written, object identifiers in OBJECTID, a transaction per table, tables of the same names
// replaced, other tables left alone). One table or feature class per table, fields with an
// alias equal to their name, 16-bit fields as small integers, rows in order, polylines and polygons Z-aware
// where the table says so, coordinates on a 1e-9 grid, and the attribute indexes of the tables.
#pragma once

#include <string>

#include "sysdb/generator/Database.h"

namespace sysdb {

class GdbWriter {
 public:
  // Replaces `path` by a new database holding `db` (on a server: replaces its tables); throws on failure (also
  // for another extension), never with the connection text in the message.
  static void Write(const Database& db, const std::string& path);
};

}  // namespace sysdb
