// The host globe library: the globe display and its registry script, and the library's entry points. The
// process's OpenGL context goes with the library.
#include "host/globe/GlContext.h"
#include "host/globe/GlobeDisplay.h"
#include "platform/Resources.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/RegistryScript.h"

namespace {

using namespace hostglobe;

// One spelling of the class id serves both the match with CLSID_GlobeDisplay and the registry
// script, so the two cannot drift apart.
#define GLOBEDISPLAY_ID "{8C141484-AFD4-46F3-A2C9-C3B450EA466E}"

QUOL_CLASS_ID_MATCHES(CLSID_GlobeDisplay, GLOBEDISPLAY_ID);

constexpr char kGlobeDisplayScript[] = QUOL_CLASS_SCRIPT("GlobeDisplay", GLOBEDISPLAY_ID, "vexoGlobe.GlobeDisplay");

// The size leaves out the terminating null. The script must be a char array: with a pointer,
// sizeof would give the pointer's size.
#define REGISTRY_ENTRY(id, script) \
  ::platform::ResourceEntry { ::platform::ResourceKind::Registry, id, script, sizeof(script) - 1 }

const platform::ResourceEntry g_resources[] = {
    REGISTRY_ENTRY(101, kGlobeDisplayScript),
};

platform::ClassMapEntry g_classMap[] = {
    OBJECT_ENTRY(CLSID_GlobeDisplay, GlobeDisplay),
};

}  // namespace

QUOL_RESOURCE_TABLE(g_resources);
QUOL_DEFINE_MODULE()

extern "C" PLATFORM_API BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    platform::ThisModule().Init(g_classMap, instance, nullptr);
    // DllMain does nothing when threads come and go, so the library asks not to be told of them.
    DisableThreadLibraryCalls(instance);
  } else if (reason == DLL_PROCESS_DETACH) {
    // The GL context is released while the module is still set up; Term comes last.
    GlContext::Release();
    platform::ThisModule().Term();
  }
  // A FALSE on attach would make the library fail to load.
  return TRUE;
}

STDAPI DllCanUnloadNow() { return platform::ThisModule().DllCanUnloadNow(); }

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
  return platform::ThisModule().DllGetClassObject(clsid, iid, object);
}

STDAPI DllRegisterServer() { return platform::ThisModule().DllRegisterServer(); }

STDAPI DllUnregisterServer() { return platform::ThisModule().DllUnregisterServer(); }
