// The entry points of the 3D bridge library: attach and detach, class objects, unloading and registration,
// with the class map and the registry scripts of its classes (resources 101 to 104, in class-map order, and the
// picture 201 of the tactical bridge; a class joins the map when it is built).
#include "bridge3d/feorvel/FEOrvel.h"
#include "bridge3d/halvo/HalvoManager.h"
#include "bridge3d/helpers/PungereHelfen.h"
#include "bridge3d/options/OrvelSettings.h"
#include "bridge3d/options/StatefulRenderOptions.h"
#include "bridge3d/tactical/TacticalOrvel.h"
#include "platform/Resources.h"
#include "platform/gdi/Gdi.h"
#include "platform/atl/RegistryScript.h"
#include "typelib/ServerModule.h"

namespace {

using namespace quolddd;

#define FEORVEL_ID "{CA4E39F1-BF77-4077-97D3-201B4F58BDCF}"
#define TACTICALORVEL_ID "{D7B70E32-CE00-48BA-8AE0-C29E5877B575}"
#define ORVELSETTINGS_ID "{5505E56F-6BEF-43DC-B817-94A647D8B2E4}"
#define STATEFULRENDEROPTIONS_ID "{5FC3474A-1F8C-45EB-AA23-223A79CAA7B0}"

QUOL_CLASS_ID_MATCHES(CLSID_FEOrvel, FEORVEL_ID);
QUOL_CLASS_ID_MATCHES(CLSID_TacticalOrvel, TACTICALORVEL_ID);
QUOL_CLASS_ID_MATCHES(CLSID_OrvelSettings, ORVELSETTINGS_ID);
QUOL_CLASS_ID_MATCHES(CLSID_StatefulRenderOptions, STATEFULRENDEROPTIONS_ID);

constexpr char kFEOrvelScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("FEOrvel", FEORVEL_ID);
constexpr char kTacticalOrvelScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("TacticalOrvel", TACTICALORVEL_ID);
constexpr char kOrvelSettingsScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("OrvelSettings", ORVELSETTINGS_ID);
constexpr char kStatefulRenderOptionsScript[] =
    QUOL_CLASS_SCRIPT_NO_PROGID("StatefulRenderOptions", STATEFULRENDEROPTIONS_ID);

#define REGISTRY_ENTRY(id, script) \
  ::platform::ResourceEntry { ::platform::ResourceKind::Registry, id, script, sizeof(script) - 1 }

// Bitmap 201: the picture of a point graphic that no renderer of its layer draws, a 4 x 4 magenta square.
struct PackedBitmap {
  BITMAPINFOHEADER header;
  uint8_t rows[4][12];
};
constexpr uint8_t kM[3] = {255, 0, 255};
const PackedBitmap kPlaceholderBitmap = {
    {sizeof(BITMAPINFOHEADER), 4, 4, 1, 24, BI_RGB, 48, 0, 0, 0, 0},
    {{kM[0], kM[1], kM[2], kM[0], kM[1], kM[2], kM[0], kM[1], kM[2], kM[0], kM[1], kM[2]},
     {kM[0], kM[1], kM[2], kM[0], kM[1], kM[2], kM[0], kM[1], kM[2], kM[0], kM[1], kM[2]},
     {kM[0], kM[1], kM[2], kM[0], kM[1], kM[2], kM[0], kM[1], kM[2], kM[0], kM[1], kM[2]},
     {kM[0], kM[1], kM[2], kM[0], kM[1], kM[2], kM[0], kM[1], kM[2], kM[0], kM[1], kM[2]}}};

const platform::ResourceEntry g_resources[] = {
    REGISTRY_ENTRY(101, kFEOrvelScript),
    REGISTRY_ENTRY(102, kTacticalOrvelScript),
    REGISTRY_ENTRY(103, kOrvelSettingsScript),
    REGISTRY_ENTRY(104, kStatefulRenderOptionsScript),
    {platform::ResourceKind::Bitmap, 201, &kPlaceholderBitmap, sizeof(kPlaceholderBitmap)},
};

platform::ClassMapEntry g_classMap[] = {
    OBJECT_ENTRY(CLSID_FEOrvel, FEOrvel),                              // 1, script 101
    OBJECT_ENTRY(CLSID_TacticalOrvel, TacticalOrvel),                  // 2, script 102
    OBJECT_ENTRY(CLSID_OrvelSettings, OrvelSettings),                  // 3, script 103
    OBJECT_ENTRY(CLSID_StatefulRenderOptions, StatefulRenderOptions),  // 4, script 104
};

}  // namespace

QUOL_RESOURCE_TABLE(g_resources);
QUOL_DEFINE_MODULE()

extern "C" PLATFORM_API BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) AttachServerModule(instance, g_classMap);
  else if (reason == DLL_PROCESS_DETACH) {
    HalvoManager::UnInitHalvo();
    PungereHelfen::Release();
    DetachServerModule();
  }
  return TRUE;
}

STDAPI DllCanUnloadNow() { return platform::ThisModule().DllCanUnloadNow(); }

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
  return platform::ThisModule().DllGetClassObject(clsid, iid, object);
}

STDAPI DllRegisterServer() { return platform::ThisModule().DllRegisterServer(); }

STDAPI DllUnregisterServer() { return platform::ThisModule().DllUnregisterServer(); }
