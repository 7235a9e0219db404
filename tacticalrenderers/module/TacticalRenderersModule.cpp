// The entry points of the renderer library: attach and detach, class objects, unloading and registration.
#include "tacticalrenderers/module/TacticalRenderersModule.h"

#include "tacticalrenderers/framework/RendererHelper.h"
#include "typelib/ServerModule.h"

QUOL_DEFINE_MODULE()

namespace {

void Attach(HINSTANCE instance) { AttachServerModule(instance, TacticalRenderersClassMap()); }

void Detach() {
  // RendererHelper is shut down first, while the module is still attached; DetachServerModule has
  // to stay the last step.
  RendererHelper::ShutDown();
  DetachServerModule();
}

}  // namespace

extern "C" PLATFORM_API BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  // Thread attach and detach notifications match neither test and pass through without any work.
  if (reason == DLL_PROCESS_ATTACH) Attach(instance);
  else if (reason == DLL_PROCESS_DETACH) Detach();
  // TRUE is returned for every reason. Attach returns nothing, so a failed start cannot be
  // reported through this value.
  return TRUE;
}

STDAPI DllCanUnloadNow() { return platform::ThisModule().DllCanUnloadNow(); }

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
  return platform::ThisModule().DllGetClassObject(clsid, iid, object);
}

STDAPI DllRegisterServer() { return platform::ThisModule().DllRegisterServer(); }

STDAPI DllUnregisterServer() { return platform::ThisModule().DllUnregisterServer(); }
