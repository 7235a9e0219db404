#include "core/services/LoadedPrimitives.h"

#include <map>
#include <mutex>

namespace coreservices {
namespace {

// The workspace is known by identity only: holding it would keep the database open past a shut-down.
struct Tables {
  IUnknown* workspace = nullptr;
  std::map<std::wstring, LoadedPrimitives> read;
};

// On the heap, made by the first read and deleted by a shut-down: tables still held when the process ends are
// never released after the host libraries that made them, and a shut-down at unloading allocates nothing.
std::mutex g_lock;
Tables* g_tables = nullptr;

}  // namespace

bool FindLoadedPrimitives(IUnknown* workspace, const std::wstring& table, LoadedPrimitives* loaded) {
  std::lock_guard<std::mutex> hold(g_lock);
  if (!g_tables || !workspace || workspace != g_tables->workspace) return false;
  auto found = g_tables->read.find(table);
  if (found == g_tables->read.end()) return false;
  *loaded = found->second;
  return true;
}

void KeepLoadedPrimitives(IUnknown* workspace, const std::wstring& table, const LoadedPrimitives& loaded) {
  std::lock_guard<std::mutex> hold(g_lock);
  if (!g_tables) g_tables = new Tables;
  if (workspace != g_tables->workspace) {
    g_tables->read.clear();
    g_tables->workspace = workspace;
  }
  g_tables->read[table] = loaded;
}

void ForgetLoadedPrimitives() {
  Tables* dropped = nullptr;
  {
    std::lock_guard<std::mutex> hold(g_lock);
    std::swap(dropped, g_tables);
  }
  delete dropped;
}

}  // namespace coreservices
