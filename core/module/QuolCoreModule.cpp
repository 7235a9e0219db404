// The entry points of the core library: attach and detach, class objects, unloading and registration.
#include "core/module/ClassMap.h"
#include "core/services/CoreGlobals.h"
#include "core/services/InternalHelper.h"
#include "platform/ModuleLoader.h"
#include "typelib/ServerModule.h"

QUOL_DEFINE_MODULE()

namespace {

constexpr DWORD kPathSize = 1024;

// The directory of the library file with its closing "/"; the whole path when it holds no "/".
void SetHome(HINSTANCE instance) {
  wchar_t path[kPathSize] = {};
  DWORD n = GetModuleFileNameW(instance, path, kPathSize);
  std::wstring home(path, n < kPathSize ? n : kPathSize - 1);
  size_t slash = home.find_last_of(L'/');
  if (slash != std::wstring::npos) home.resize(slash + 1);
  g_bstrHome = home.c_str();
}

void Attach(HINSTANCE instance) {
  AttachServerModule(instance, CoreClassMap());
  SetHome(instance);
}

void Detach() {
  InternalHelper::ShutDown();
  g_bstrHome.Empty();
  DetachServerModule();
}

}  // namespace

extern "C" PLATFORM_API BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) Attach(instance);
  else if (reason == DLL_PROCESS_DETACH) Detach();
  return TRUE;
}

STDAPI DllCanUnloadNow() { return platform::ThisModule().DllCanUnloadNow(); }

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
  return platform::ThisModule().DllGetClassObject(clsid, iid, object);
}

STDAPI DllRegisterServer() { return platform::ThisModule().DllRegisterServer(); }

STDAPI DllUnregisterServer() { return platform::ThisModule().DllUnregisterServer(); }
