#include "platform/ComRuntime.h"

#include <cstdlib>
#include <cwchar>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/Guid.h"
#include "platform/Kernel.h"
#include "platform/ModuleLoader.h"
#include "platform/Registry.h"
#include "platform/RegistryStore.h"
#include "platform/atl/ComPtr.h"

namespace {

using DllGetClassObjectFn = HRESULT (*)(REFCLSID, REFIID, void**);
using DllCanUnloadNowFn = HRESULT (*)();

struct RegisteredClass {
  CLSID clsid;
  IUnknown* factory;
};

struct ClassServer {
  HMODULE module = nullptr;
  DllGetClassObjectFn getClassObject = nullptr;
  CComPtr<IClassFactory> factory;  // the class object, once the library gave it
};

struct Runtime {
  std::recursive_mutex mutex;
  std::map<DWORD, RegisteredClass> registered;
  DWORD nextCookie = 1;
  std::map<std::wstring, HMODULE> servers;  // libraries loaded for class objects, by path
  // The in-process servers of classes as the registry gives them, valid while its generation stays
  // `classServersGeneration` and the library stays loaded.
  std::unordered_map<CLSID, ClassServer, platform::GuidHash> classServers;
  uint64_t classServersGeneration = 0;
  // ProgIDs of classes and classes of ProgIDs as the registry gives them (a failure code for what it lacks),
  // valid while its generation stays `namesGeneration`.
  std::unordered_map<CLSID, std::pair<HRESULT, std::wstring>, platform::GuidHash> progIds;
  std::unordered_map<std::wstring, std::pair<HRESULT, CLSID>> classIds;
  uint64_t namesGeneration = 0;
  int initialisations = 0;  // CoInitialize calls not yet balanced by CoUninitialize
};

Runtime& TheRuntime() {
  static Runtime* runtime = new Runtime;  // used until the process ends
  return *runtime;
}

std::wstring GuidText(REFGUID guid) {
  wchar_t text[40];
  StringFromGUID2(guid, text, 40);
  return text;
}

// Reads a key's text value, telling a missing value from an unreadable registry.
HRESULT ReadText(const std::wstring& path, const wchar_t* name, std::wstring* value, HRESULT missing) {
  LONG status = platform::QueryRegistryText(HKEY_CLASSES_ROOT, path.c_str(), name, value);
  if (status == ERROR_BADDB) return REGDB_E_READREGDB;
  return status == ERROR_SUCCESS ? S_OK : missing;
}

// The class object of a class's in-process server as registered, its library loaded; the server and its class
// factory are remembered while the registry stays as it was read and the library stays loaded.
HRESULT ClassObjectOf(Runtime& runtime, REFCLSID clsid, REFIID iid, void** object) {
  uint64_t generation = 0;
  if (platform::RegistryStore::Instance().Generation(&generation) == ERROR_BADDB) return REGDB_E_READREGDB;
  ClassServer server;
  {
    std::lock_guard<std::recursive_mutex> lock(runtime.mutex);
    if (runtime.classServersGeneration != generation) {
      runtime.classServers.clear();
      runtime.classServersGeneration = generation;
    }
    auto known = runtime.classServers.find(clsid);
    if (known != runtime.classServers.end()) {
      if (known->second.factory) return known->second.factory->QueryInterface(iid, object);
      server = known->second;
    }
  }
  if (!server.getClassObject) {
    std::wstring path;
    HRESULT hr = ReadText(L"CLSID\\" + GuidText(clsid) + L"\\InprocServer32", nullptr, &path, REGDB_E_CLASSNOTREG);
    if (FAILED(hr)) return hr;
    if (path.empty()) return REGDB_E_CLASSNOTREG;
    {
      std::lock_guard<std::recursive_mutex> lock(runtime.mutex);
      auto it = runtime.servers.find(path);
      if (it != runtime.servers.end()) {
        server.module = it->second;
      } else {
        server.module = LoadLibraryW(path.c_str());
        if (!server.module) return CO_E_DLLNOTFOUND;
        runtime.servers[path] = server.module;
      }
    }
    server.getClassObject = reinterpret_cast<DllGetClassObjectFn>(GetProcAddress(server.module, "DllGetClassObject"));
    if (!server.getClassObject) return CO_E_ERRORINDLL;
    if (FAILED(server.getClassObject(clsid, IID_IClassFactory, reinterpret_cast<void**>(&server.factory))))
      server.factory.Release();
    // Kept only when nothing changed the registry while it was read.
    if (platform::RegistryStore::Instance().Generation(&generation) == ERROR_SUCCESS) {
      std::lock_guard<std::recursive_mutex> lock(runtime.mutex);
      if (runtime.classServersGeneration == generation) runtime.classServers[clsid] = server;
    }
  }
  if (server.factory) return server.factory->QueryInterface(iid, object);
  return server.getClassObject(clsid, iid, object);
}

// Answers a registry name look-up from what was read while the registry stays as it was, else reads it with
// `read` (which gives a result code and a value) and keeps what it gave.
template <class Key, class Value, class Hash, class Read>
HRESULT RememberedName(Runtime& runtime, std::unordered_map<Key, std::pair<HRESULT, Value>, Hash>& names,
                       const Key& key, Value* value, Read&& read) {
  uint64_t generation = 0;
  if (platform::RegistryStore::Instance().Generation(&generation) == ERROR_BADDB) return REGDB_E_READREGDB;
  {
    std::lock_guard<std::recursive_mutex> lock(runtime.mutex);
    if (runtime.namesGeneration != generation) {
      runtime.progIds.clear();
      runtime.classIds.clear();
      runtime.namesGeneration = generation;
    }
    auto known = names.find(key);
    if (known != names.end()) {
      *value = known->second.second;
      return known->second.first;
    }
  }
  const HRESULT hr = read(value);
  if (hr == REGDB_E_READREGDB) return hr;
  if (platform::RegistryStore::Instance().Generation(&generation) == ERROR_SUCCESS) {
    std::lock_guard<std::recursive_mutex> lock(runtime.mutex);
    if (runtime.namesGeneration == generation) names[key] = {hr, *value};
  }
  return hr;
}

}  // namespace

HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void*, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!(context & CLSCTX_INPROC)) return REGDB_E_CLASSNOTREG;
  Runtime& runtime = TheRuntime();
  {
    std::lock_guard<std::recursive_mutex> lock(runtime.mutex);
    for (const auto& [cookie, entry] : runtime.registered)
      if (entry.clsid == clsid) return entry.factory->QueryInterface(iid, object);
  }
  return ClassObjectOf(runtime, clsid, iid, object);
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (outer && iid != IID_IUnknown) return CLASS_E_NOAGGREGATION;
  platform::RegistryLookups lookups;  // what the new object creates while it is made reads the same registry
  CComPtr<IClassFactory> factory;
  HRESULT hr = CoGetClassObject(clsid, context, nullptr, IID_IClassFactory, reinterpret_cast<void**>(&factory));
  if (FAILED(hr)) return hr;
  return factory->CreateInstance(outer, iid, object);
}

HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* factory, DWORD, DWORD, DWORD* cookie) {
  if (!factory || !cookie) return E_INVALIDARG;
  Runtime& runtime = TheRuntime();
  std::lock_guard<std::recursive_mutex> lock(runtime.mutex);
  factory->AddRef();
  *cookie = runtime.nextCookie++;
  runtime.registered[*cookie] = {clsid, factory};
  return S_OK;
}

HRESULT CoRevokeClassObject(DWORD cookie) {
  IUnknown* factory = nullptr;
  {
    Runtime& runtime = TheRuntime();
    std::lock_guard<std::recursive_mutex> lock(runtime.mutex);
    auto it = runtime.registered.find(cookie);
    if (it == runtime.registered.end()) return E_INVALIDARG;
    factory = it->second.factory;
    runtime.registered.erase(it);
  }
  factory->Release();
  return S_OK;
}

void CoFreeUnusedLibraries() {
  Runtime& runtime = TheRuntime();
  std::map<std::wstring, HMODULE> unload;
  {
    std::lock_guard<std::recursive_mutex> lock(runtime.mutex);
    for (auto it = runtime.servers.begin(); it != runtime.servers.end();) {
      auto canUnload = reinterpret_cast<DllCanUnloadNowFn>(GetProcAddress(it->second, "DllCanUnloadNow"));
      if (canUnload && canUnload() == S_OK) {
        // Their class objects are let go while the library is still there to release them.
        std::erase_if(runtime.classServers, [&](const auto& entry) { return entry.second.module == it->second; });
        unload.insert(*it);
        it = runtime.servers.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (const auto& [path, module] : unload) FreeLibrary(module);
}

HRESULT CoInitializeEx(void*, DWORD) {
  Runtime& runtime = TheRuntime();
  std::lock_guard<std::recursive_mutex> lock(runtime.mutex);
  return runtime.initialisations++ == 0 ? S_OK : S_FALSE;
}

HRESULT CoInitialize(void* reserved) { return CoInitializeEx(reserved, 0); }

void CoUninitialize() {
  Runtime& runtime = TheRuntime();
  std::unordered_map<CLSID, ClassServer, platform::GuidHash> classServers;
  {
    std::lock_guard<std::recursive_mutex> lock(runtime.mutex);
    if (runtime.initialisations == 0 || --runtime.initialisations > 0) return;
    classServers.swap(runtime.classServers);
    runtime.servers.clear();
  }
  // The class objects go while their libraries are whole; then the libraries detach.
  classServers.clear();
  platform::DetachModules();
}

HRESULT OleRun(IUnknown* object) {
  if (!object) return E_INVALIDARG;
  CComPtr<IRunnableObject> runnable;
  if (FAILED(object->QueryInterface(IID_IRunnableObject, reinterpret_cast<void**>(&runnable))) || !runnable)
    return S_OK;
  return runnable->Run(nullptr);
}

HRESULT CLSIDFromProgID(LPCOLESTR progId, LPCLSID clsid) {
  if (!progId || !clsid) return E_INVALIDARG;
  *clsid = CLSID_NULL;
  if (!*progId) return CO_E_CLASSSTRING;
  Runtime& runtime = TheRuntime();
  return RememberedName(runtime, runtime.classIds, std::wstring(progId), clsid, [&](CLSID* found) {
    *found = CLSID_NULL;
    std::wstring text;
    HRESULT hr = ReadText(std::wstring(progId) + L"\\CLSID", nullptr, &text, CO_E_CLASSSTRING);
    if (FAILED(hr)) return hr;
    if (SUCCEEDED(CLSIDFromString(text.c_str(), found))) return S_OK;
    *found = CLSID_NULL;
    return CO_E_CLASSSTRING;
  });
}

HRESULT ProgIDFromCLSID(REFCLSID clsid, LPOLESTR* progId) {
  if (!progId) return E_INVALIDARG;
  *progId = nullptr;
  Runtime& runtime = TheRuntime();
  std::wstring text;
  HRESULT hr = RememberedName(runtime, runtime.progIds, clsid, &text, [&](std::wstring* found) {
    found->clear();
    return ReadText(L"CLSID\\" + GuidText(clsid) + L"\\ProgID", nullptr, found, REGDB_E_CLASSNOTREG);
  });
  if (FAILED(hr)) return hr;
  *progId = static_cast<LPOLESTR>(CoTaskMemAlloc((text.size() + 1) * sizeof(OLECHAR)));
  if (!*progId) return E_OUTOFMEMORY;
  std::wmemcpy(*progId, text.c_str(), text.size() + 1);
  return S_OK;
}

void* CoTaskMemAlloc(SIZE_T size) { return std::malloc(size ? size : 1); }
void* CoTaskMemRealloc(void* block, SIZE_T size) { return std::realloc(block, size ? size : 1); }
void CoTaskMemFree(void* block) { std::free(block); }

namespace platform {

HRESULT CreateAndRun(REFCLSID clsid, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  CComPtr<IUnknown> unknown;
  HRESULT hr = ::CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(&unknown));
  if (FAILED(hr)) return hr;
  hr = OleRun(unknown);
  if (FAILED(hr)) return hr;
  return unknown->QueryInterface(iid, object);
}

HRESULT ClassIdFromText(LPCOLESTR text, CLSID* clsid) {
  if (!text || !clsid) return E_INVALIDARG;
  return text[0] == L'{' ? CLSIDFromString(text, clsid) : CLSIDFromProgID(text, clsid);
}

}  // namespace platform
