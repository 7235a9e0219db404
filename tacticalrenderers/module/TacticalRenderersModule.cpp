// The entry points of the renderer library: attach and detach, class objects, unloading and registration.
#include "tacticalrenderers/module/TacticalRenderersModule.h"

#include <clocale>

#include "platform/ModuleLoader.h"
#include "tacticalrenderers/framework/RendererHelper.h"
#include "typelib/LocalizedResources.h"
#include "typelib/QuolTypes.h"

QUOL_DEFINE_MODULE()

namespace {

void Attach(HINSTANCE instance) {
  std::setlocale(LC_ALL, "");
  platform::ComModule& module = platform::ThisModule();
  module.Init(TacticalRenderersClassMap(), instance, &LIBID_vexoMarvenn);
  DisableThreadLibraryCalls(instance);
  HINSTANCE localized = LoadLocalizedResATL(instance);
  if (localized == instance) {
    FreeLibrary(localized);  // the module itself: keep no extra reference to it
  } else if (localized) {
    module.SetResourceInstance(localized);
  }
}

void Detach() {
  RendererHelper::ShutDown();
  platform::ComModule& module = platform::ThisModule();
  HINSTANCE resources = module.GetResourceInstance();
  if (resources && resources != module.GetModuleInstance()) {
    module.SetResourceInstance(module.GetModuleInstance());
    FreeLibrary(resources);
  }
  module.Term();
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
