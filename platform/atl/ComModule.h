// The module of an in-process server: its ordered class map with cached class factories, the lock count
// behind DllCanUnloadNow, its instance and resource handles and the registration of its classes.
//
//   static platform::ClassMapEntry g_classMap[] = { OBJECT_ENTRY(CLSID_Foo, CFoo), … };
//   QUOL_DEFINE_MODULE()
//   extern "C" PLATFORM_API BOOL DllMain(HINSTANCE h, DWORD reason, LPVOID) { … ThisModule().Init(g_classMap, h, &LIBID_x) … }
//
// QUOL_STANDARD_DLL_EXPORTS defines all five entry points for libraries that need nothing more.
#pragma once

#include <atomic>
#include <span>

#include "platform/Kernel.h"
#include "platform/Registrar.h"
#include "platform/atl/ComObject.h"

namespace platform {

struct ClassMapEntry {
  const CLSID* clsid;
  HRESULT (*updateRegistry)(BOOL doRegister);
  HRESULT (*createInstance)(IUnknown* outer, REFIID iid, void** object);
  void (*objectMain)(bool starting);
  IUnknown* factory;  // created on first request under the class-map lock, released by Term
};

#define OBJECT_ENTRY(clsid, Class) \
  ::platform::ClassMapEntry{&(clsid), &Class::UpdateRegistry, &Class::CreateInstanceForFactory, &Class::ObjectMain, nullptr}

class PLATFORM_API ComModule {
 public:
  ComModule();
  ~ComModule();
  ComModule(const ComModule&) = delete;
  ComModule& operator=(const ComModule&) = delete;

  // Attach: records the instance (also the resource instance), the class map and the type library, and runs
  // each class's ObjectMain(true). Term runs ObjectMain(false) and releases the cached factories.
  HRESULT Init(std::span<ClassMapEntry> classMap, HINSTANCE instance, const GUID* libid = nullptr);
  void Term();

  LONG Lock();
  LONG Unlock();
  LONG GetLockCount() const { return m_lockCount.load(); }

  HINSTANCE GetModuleInstance() const { return m_instance; }
  HINSTANCE GetResourceInstance() const { return m_resourceInstance; }
  HINSTANCE SetResourceInstance(HINSTANCE instance);
  const GUID* GetTypeLibId() const { return m_libid; }
  // The full path of the module's file.
  std::wstring GetModulePath() const;

  HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object);
  HRESULT DllCanUnloadNow() const { return m_lockCount.load() == 0 ? S_OK : S_FALSE; }
  // Registers every class in class-map order and returns the first failure.
  HRESULT DllRegisterServer();
  // Unregisters every class, ignoring failures.
  HRESULT DllUnregisterServer();

  // Runs the module's "REGISTRY" resource `id` with the replacements "Module" (the module's path, apostrophes
  // doubled) and "OLEMISC" ("0"), and any extra replacements.
  HRESULT UpdateRegistryFromResource(UINT id, BOOL doRegister, const RegistryReplacements* extra = nullptr);

  // The three locks of the module: type information, window creation and the class map.
  CRITICAL_SECTION m_csTypeInfo;
  CRITICAL_SECTION m_csWindowCreate;
  CRITICAL_SECTION m_csObjMap;

 private:
  std::span<ClassMapEntry> m_classMap;
  HINSTANCE m_instance = nullptr;
  HINSTANCE m_resourceInstance = nullptr;
  const GUID* m_libid = nullptr;
  std::atomic<LONG> m_lockCount{0};
};

}  // namespace platform

#define DECLARE_REGISTRY_RESOURCEID(id)                                         \
  static HRESULT UpdateRegistry(BOOL doRegister) {                              \
    return ::platform::ThisModule().UpdateRegistryFromResource(id, doRegister); \
  }
#define DECLARE_NO_REGISTRY() \
  static HRESULT UpdateRegistry(BOOL) { return S_OK; }

#define QUOL_DEFINE_MODULE()                           \
  namespace platform {                                 \
  ComModule& ThisModule() {                            \
    static ComModule module;                           \
    return module;                                     \
  }                                                    \
  void LockThisModule() { ThisModule().Lock(); }       \
  void UnlockThisModule() { ThisModule().Unlock(); }   \
  }

// The five entry points of a server whose DllMain only initialises and terminates its module.
#define QUOL_STANDARD_DLL_EXPORTS(classMap, libid)                                                   \
  QUOL_DEFINE_MODULE()                                                                              \
  extern "C" PLATFORM_API BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID) {                  \
    if (reason == DLL_PROCESS_ATTACH) {                                                             \
      ::platform::ThisModule().Init(classMap, instance, libid);                                     \
      DisableThreadLibraryCalls(instance);                                                          \
    } else if (reason == DLL_PROCESS_DETACH) {                                                      \
      ::platform::ThisModule().Term();                                                              \
    }                                                                                               \
    return TRUE;                                                                                    \
  }                                                                                                 \
  STDAPI DllCanUnloadNow() { return ::platform::ThisModule().DllCanUnloadNow(); }                   \
  STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {                             \
    return ::platform::ThisModule().DllGetClassObject(clsid, iid, object);                          \
  }                                                                                                 \
  STDAPI DllRegisterServer() { return ::platform::ThisModule().DllRegisterServer(); }               \
  STDAPI DllUnregisterServer() { return ::platform::ThisModule().DllUnregisterServer(); }
