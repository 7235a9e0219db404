// The entry points of the symbol library: attach and detach, class objects, unloading and registration.
#include "symbols/module/ClassMap.h"
#include "symbols/module/XmlNames.h"
#include "symbols/symbols/HelperBot.h"
#include "typelib/ServerModule.h"

QUOL_DEFINE_MODULE()

namespace {

void AttachSymbols(HINSTANCE instance) {
  AttachServerModule(instance, SymbolsClassMap());
  MakeXmlNameStrings();
}

// The shared display objects go first, before the module's own teardown.
void DetachSymbols() {
  HelperBot::Shutdown();
  DetachServerModule();
  FreeXmlNameStrings();
}

}  // namespace

extern "C" PLATFORM_API BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) AttachSymbols(instance);
  else if (reason == DLL_PROCESS_DETACH) DetachSymbols();
  return TRUE;
}

STDAPI DllCanUnloadNow() { return platform::ThisModule().DllCanUnloadNow(); }

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
  return platform::ThisModule().DllGetClassObject(clsid, iid, object);
}

STDAPI DllRegisterServer() { return platform::ThisModule().DllRegisterServer(); }

STDAPI DllUnregisterServer() { return platform::ThisModule().DllUnregisterServer(); }
