// Loads a stored system database back into a Database through GDAL, as the validator and the tests see it:
// a file geodatabase (".gdb", the OpenFileGDB driver), a personal database (".mdb" or ".gpkg", a
// GeoPackage) or a server database (a "PG:" connection text; PostGIS's own tables left out). Table and field definitions with their aliases, rows in order, shapes as rings and paths
// (curves flattened, multi-part wrappers removed), and the fields whose lookups an index answers.
#pragma once

#include <string>

#include "sysdb/generator/Database.h"

namespace sysdb {

class GdbReader {
 public:
  // Throws when the database cannot be opened (never with the connection text in the message).
  static Database Read(const std::string& path);
};

}  // namespace sysdb
