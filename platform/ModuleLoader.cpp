#include "platform/ModuleLoader.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/Kernel.h"

namespace platform {

namespace {

struct ModuleRecord {
  std::string path;
  void* handle = nullptr;  // from LoadLibraryW; null for libraries the dynamic loader brought in
  int loadCount = 0;       // LoadLibraryW calls not yet matched by FreeLibrary
  bool hasEntryShim = false;
  std::map<std::string, void*, std::less<>> ownSymbols;  // looked up while `handle` is loaded
};

std::mutex& TableMutex() {
  static std::mutex* mutex = new std::mutex;
  return *mutex;
}

std::map<HMODULE, ModuleRecord>& Table() {
  static auto* table = new std::map<HMODULE, ModuleRecord>;
  return *table;
}

// The attached servers in the order of their attach, with their detach.
std::vector<std::pair<HMODULE, ModuleDetach>>& Attached() {
  static auto* attached = new std::vector<std::pair<HMODULE, ModuleDetach>>;
  return *attached;
}

std::string Absolute(const char* path) {
  if (!path || !*path) return {};
  char resolved[PATH_MAX];
  if (::realpath(path, resolved)) return resolved;
  return path;
}

HMODULE BaseOfHandle(void* handle) {
  link_map* map = nullptr;
  if (::dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map) return nullptr;
  Dl_info info{};
  if (!::dladdr(map->l_ld, &info)) return nullptr;
  return static_cast<HMODULE>(info.dli_fbase);
}

// The path of the module at `base`, whether or not it is in the table.
std::string PathOfBase(HMODULE base) {
  {
    std::lock_guard<std::mutex> lock(TableMutex());
    auto it = Table().find(base);
    if (it != Table().end()) return it->second.path;
  }
  Dl_info info{};
  if (base && ::dladdr(base, &info) && info.dli_fbase == base) return Absolute(info.dli_fname);
  return {};
}

}  // namespace

void NotifyModuleLoaded(HMODULE module, const char* path) {
  std::lock_guard<std::mutex> lock(TableMutex());
  ModuleRecord& record = Table()[module];
  record.path = Absolute(path);
  record.hasEntryShim = true;
}

void NotifyModuleAttached(HMODULE module, ModuleDetach detach) {
  std::lock_guard<std::mutex> lock(TableMutex());
  Attached().emplace_back(module, detach);
}

void NotifyModuleUnloaded(HMODULE module) {
  std::lock_guard<std::mutex> lock(TableMutex());
  Table().erase(module);
  std::erase_if(Attached(), [&](const auto& entry) { return entry.first == module; });
}

void DetachModules() {
  for (;;) {
    ModuleDetach detach = nullptr;
    {
      std::lock_guard<std::mutex> lock(TableMutex());
      if (Attached().empty()) return;
      detach = Attached().back().second;
      Attached().pop_back();
    }
    // A library's detach releases objects of others and reaches back into the table: the lock is not held.
    detach(nullptr);
  }
}

HMODULE ModuleFromAddress(const void* address) {
  Dl_info info{};
  if (!address || !::dladdr(address, &info)) return nullptr;
  return static_cast<HMODULE>(info.dli_fbase);
}

bool OwnSymbol(HMODULE module, const char* name, void** symbol) {
  *symbol = nullptr;
  {
    std::lock_guard<std::mutex> lock(TableMutex());
    auto it = Table().find(module);
    if (it != Table().end() && it->second.handle) {
      auto known = it->second.ownSymbols.find(std::string_view(name));
      if (known != it->second.ownSymbols.end()) {
        *symbol = known->second;
        return true;
      }
    }
  }
  void* handle = NativeHandle(module);
  if (!handle) return false;
  void* found = ::dlsym(handle, name);
  // dlsym also searches the library's dependencies; only the library's own symbols count.
  if (found && ModuleFromAddress(found) != module) found = nullptr;
  *symbol = found;
  std::lock_guard<std::mutex> lock(TableMutex());
  auto it = Table().find(module);
  if (it != Table().end() && it->second.handle == handle) it->second.ownSymbols.emplace(name, found);
  return true;
}

void* NativeHandle(HMODULE module) {
  {
    std::lock_guard<std::mutex> lock(TableMutex());
    auto it = Table().find(module);
    if (it != Table().end() && it->second.handle) return it->second.handle;
  }
  std::string path = PathOfBase(module);
  if (path.empty()) return nullptr;
  // The library is loaded already; this only yields its handle (and is balanced at once).
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle) ::dlclose(handle);
  return handle;
}

}  // namespace platform

using platform::ModuleRecord;

HMODULE LoadLibraryW(LPCWSTR path) {
  if (!path || !*path) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::string narrow = platform::NarrowUtf8(path);
  // Servers resolve their own imports on load (they are linked to); the system libraries they bring in
  // bind lazily, as for any program, rather than every function of every dependency at once.
  void* handle = ::dlopen(narrow.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (!handle) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  HMODULE base = platform::BaseOfHandle(handle);
  if (!base) {
    ::dlclose(handle);
    SetLastError(ERROR_BAD_FORMAT);
    return nullptr;
  }
  std::lock_guard<std::mutex> lock(platform::TableMutex());
  ModuleRecord& record = platform::Table()[base];
  if (record.path.empty()) {
    link_map* map = nullptr;
    ::dlinfo(handle, RTLD_DI_LINKMAP, &map);
    record.path = platform::Absolute(map && map->l_name && *map->l_name ? map->l_name : narrow.c_str());
  }
  if (record.handle && record.handle != handle) ::dlclose(record.handle);  // never expected: one handle per library
  record.handle = handle;
  ++record.loadCount;
  return base;
}

BOOL FreeLibrary(HMODULE module) {
  void* handle = nullptr;
  {
    std::lock_guard<std::mutex> lock(platform::TableMutex());
    auto it = platform::Table().find(module);
    if (it == platform::Table().end() || it->second.loadCount == 0) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    handle = it->second.handle;
    if (--it->second.loadCount == 0) {
      it->second.handle = nullptr;
      it->second.ownSymbols.clear();
      if (!it->second.hasEntryShim) platform::Table().erase(it);
    }
  }
  // Unloading runs the library's detach, which reaches back into the table: the lock is not held here.
  return ::dlclose(handle) == 0 ? TRUE : FALSE;
}

void* GetProcAddress(HMODULE module, LPCSTR name) {
  if (!module || !name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  void* symbol = nullptr;
  if (!platform::OwnSymbol(module, name, &symbol)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (!symbol) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  return symbol;
}

HMODULE GetModuleHandleW(LPCWSTR name) {
  if (!name) {
    void* program = ::dlopen(nullptr, RTLD_NOW);
    HMODULE base = program ? platform::BaseOfHandle(program) : nullptr;
    if (program) ::dlclose(program);
    return base;
  }
  std::string wanted = platform::NarrowUtf8(name);
  std::lock_guard<std::mutex> lock(platform::TableMutex());
  for (const auto& [base, record] : platform::Table()) {
    const std::string& path = record.path;
    size_t slash = path.rfind('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    if (path == wanted || file == wanted) return base;
  }
  return nullptr;
}

DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size) {
  if (!buffer || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::string path;
  if (!module) {
    char exe[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", exe, sizeof(exe) - 1);
    if (n > 0) path.assign(exe, static_cast<size_t>(n));
  } else {
    path = platform::PathOfBase(module);
  }
  if (path.empty()) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    buffer[0] = 0;
    return 0;
  }
  std::wstring wide = platform::WidenUtf8(path);
  if (wide.size() + 1 > size) {
    std::wmemcpy(buffer, wide.data(), size - 1);
    buffer[size - 1] = 0;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  std::wmemcpy(buffer, wide.c_str(), wide.size() + 1);
  return static_cast<DWORD>(wide.size());
}
