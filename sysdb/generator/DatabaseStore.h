// The three stores a system database is written to and read from: a file geodatabase (".gdb"), a personal
// database (".mdb" or ".gpkg", a GeoPackage) and a server database (a "PG:" connection text).
#pragma once

#include <string>

namespace sysdb {

enum class DatabaseStore { FileGeodatabase, PersonalDatabase, Server };

// Throws for a location that is none of them.
DatabaseStore StoreOf(const std::string& location);

}  // namespace sysdb
