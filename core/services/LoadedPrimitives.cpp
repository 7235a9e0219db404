#include "core/services/LoadedPrimitives.h"

#include <map>
#include <mutex>

namespace coreservices {
namespace {

// The workspace is known by identity only: holding it would keep the database open past a shut-down.
struct Tables {
  std::mutex lock;
  IUnknown* workspace = nullptr;
  std::map<std::wstring, LoadedPrimitives> read;
};

Tables& TheTables() {
  static Tables* tables = new Tables;  // until the process ends: no release runs after the host libraries
  return *tables;
}

}  // namespace

bool FindLoadedPrimitives(IUnknown* workspace, const std::wstring& table, LoadedPrimitives* loaded) {
  Tables& tables = TheTables();
  std::lock_guard<std::mutex> hold(tables.lock);
  if (!workspace || workspace != tables.workspace) return false;
  auto found = tables.read.find(table);
  if (found == tables.read.end()) return false;
  *loaded = found->second;
  return true;
}

void KeepLoadedPrimitives(IUnknown* workspace, const std::wstring& table, const LoadedPrimitives& loaded) {
  Tables& tables = TheTables();
  std::lock_guard<std::mutex> hold(tables.lock);
  if (workspace != tables.workspace) {
    tables.read.clear();
    tables.workspace = workspace;
  }
  tables.read[table] = loaded;
}

void ForgetLoadedPrimitives() {
  Tables& tables = TheTables();
  std::map<std::wstring, LoadedPrimitives> dropped;
  {
    std::lock_guard<std::mutex> hold(tables.lock);
    dropped.swap(tables.read);
    tables.workspace = nullptr;
  }
}

}  // namespace coreservices
