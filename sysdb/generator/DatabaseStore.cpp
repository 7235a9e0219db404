#include "sysdb/generator/DatabaseStore.h"

#include <filesystem>
#include <stdexcept>

namespace sysdb {

DatabaseStore StoreOf(const std::string& location) {
  if (location.rfind("PG:", 0) == 0) return DatabaseStore::Server;
  const std::string extension = std::filesystem::path(location).extension().string();
  if (extension == ".gdb") return DatabaseStore::FileGeodatabase;
  if (extension == ".mdb" || extension == ".gpkg") return DatabaseStore::PersonalDatabase;
  throw std::runtime_error("not a .gdb, .mdb or .gpkg path: " + location);
}

}  // namespace sysdb
