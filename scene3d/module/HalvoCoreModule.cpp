// The entry points of the 3D scene library halvocore: attach and detach, class objects, unloading and
// registration, with the registry scripts of its 19 classes (resources 101 to 119, in class-map order) and the
// class map (a class joins it when it is built; every class has its script from the start).
#include "platform/Resources.h"
#include "platform/atl/RegistryScript.h"
#include "scene3d/module/HalvoClassMap.h"
#include "typelib/HalvoClassIds.h"
#include "typelib/ServerModule.h"

namespace {

// The ids are macros because each script below is a char array built at compile time, and a string
// literal can be joined into it where a named constant could not.
#define BILLBOARD3D_ID "{D4E79014-041A-47AA-8BA2-E8350403BFAF}"
#define BILLBOARDFONT3D_ID "{6815D1BB-8CE1-4261-9DD7-E989FDB15A90}"
#define BILLBOARDLABEL3D_ID "{0AF9529B-E625-4075-9C00-5AB1CEF3C127}"
#define ELLIPSOID3D_ID "{4AF693C3-06D2-4D65-B7DB-67F45AB684C3}"
#define EXTRUDEDFONT3D_ID "{E3EFE9D9-60F4-4F82-8569-CB5E39C0EAAF}"
#define FONT3D_ID "{329AFC47-C3FF-4CDA-9709-52FEEB31A1E0}"
#define GEOEXTRUSION3D_ID "{5D1CF602-7167-4628-AE43-4A82B60203B2}"
#define GLDISPLAY3D_ID "{B4A30D33-8D18-4F06-B482-DBE733183E81}"
#define GRADIENTMATERIAL3D_ID "{4C366F74-2008-4219-8BB8-5DC37A960181}"
#define GROUPGRAPHIC3D_ID "{958F04B5-BA8E-4F9A-B54B-E679BBB4F286}"
#define LABELEDBILLBOARD3D_ID "{41125D95-A4AE-4AB7-A48F-C76203D07351}"
#define ORIENTATION3D_ID "{BD91463F-BC9F-443D-814D-5DF96C374BDE}"
#define PARTIALELLIPSOID3D_ID "{2F9F4C34-8927-4D8D-882E-551B3B15F752}"
#define SCENEMANAGER3D_ID "{7D0656CB-9846-45FC-B482-767CD18193B7}"
#define SIMPLEMATERIAL3D_ID "{DDEFF22B-E0F0-44D2-9E3D-B162777C009D}"
#define TEXTPOINT3D_ID "{11A4573E-7F01-4FB7-9B17-56BA23BC34ED}"
#define TEXTURE3D_ID "{0B939682-8482-4E81-9889-459ED3FFF852}"
#define TEXTURE3DHELPER_ID "{72E3F09B-6AAA-4071-849A-45C0FD9DC779}"
#define TEXTUREMATERIAL3D_ID "{8ABE89C3-8552-428D-AE22-05AA4115A4F6}"

// Each line sets the binary class id, under which the class map offers a class, against the text
// that its script registers. The two are written down separately; if they differed, COM would look
// up one id in the registry and the library would answer to another.
QUOL_CLASS_ID_MATCHES(CLSID_Billboard3D, BILLBOARD3D_ID);
QUOL_CLASS_ID_MATCHES(CLSID_BillboardFont3D, BILLBOARDFONT3D_ID);
QUOL_CLASS_ID_MATCHES(CLSID_BillboardLabel3D, BILLBOARDLABEL3D_ID);
QUOL_CLASS_ID_MATCHES(CLSID_Ellipsoid3D, ELLIPSOID3D_ID);
QUOL_CLASS_ID_MATCHES(CLSID_ExtrudedFont3D, EXTRUDEDFONT3D_ID);
QUOL_CLASS_ID_MATCHES(CLSID_Font3D, FONT3D_ID);
QUOL_CLASS_ID_MATCHES(CLSID_GeoExtrusion3D, GEOEXTRUSION3D_ID);
QUOL_CLASS_ID_MATCHES(CLSID_GLDisplay3D, GLDISPLAY3D_ID);
QUOL_CLASS_ID_MATCHES(CLSID_GradientMaterial3D, GRADIENTMATERIAL3D_ID);
QUOL_CLASS_ID_MATCHES(CLSID_GroupGraphic3D, GROUPGRAPHIC3D_ID);
QUOL_CLASS_ID_MATCHES(CLSID_LabeledBillboard3D, LABELEDBILLBOARD3D_ID);
QUOL_CLASS_ID_MATCHES(CLSID_Orientation3D, ORIENTATION3D_ID);
QUOL_CLASS_ID_MATCHES(CLSID_PartialEllipsoid3D, PARTIALELLIPSOID3D_ID);
QUOL_CLASS_ID_MATCHES(CLSID_SceneManager3D, SCENEMANAGER3D_ID);
QUOL_CLASS_ID_MATCHES(CLSID_SimpleMaterial3D, SIMPLEMATERIAL3D_ID);
QUOL_CLASS_ID_MATCHES(CLSID_TextPoint3D, TEXTPOINT3D_ID);
QUOL_CLASS_ID_MATCHES(CLSID_Texture3D, TEXTURE3D_ID);
QUOL_CLASS_ID_MATCHES(CLSID_Texture3DHelper, TEXTURE3DHELPER_ID);
QUOL_CLASS_ID_MATCHES(CLSID_TextureMaterial3D, TEXTUREMATERIAL3D_ID);

// The scripts are arrays and not pointers, because the resource table takes their length with
// sizeof. Each is given the class's name and its id text, so a line copied for a new class needs
// both changed, as well as the name of the array.
constexpr char kBillboard3DScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("Billboard3D", BILLBOARD3D_ID);
constexpr char kBillboardFont3DScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("BillboardFont3D", BILLBOARDFONT3D_ID);
constexpr char kBillboardLabel3DScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("BillboardLabel3D", BILLBOARDLABEL3D_ID);
constexpr char kEllipsoid3DScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("Ellipsoid3D", ELLIPSOID3D_ID);
constexpr char kExtrudedFont3DScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("ExtrudedFont3D", EXTRUDEDFONT3D_ID);
constexpr char kFont3DScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("Font3D", FONT3D_ID);
constexpr char kGeoExtrusion3DScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("GeoExtrusion3D", GEOEXTRUSION3D_ID);
constexpr char kGLDisplay3DScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("GLDisplay3D", GLDISPLAY3D_ID);
constexpr char kGradientMaterial3DScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("GradientMaterial3D", GRADIENTMATERIAL3D_ID);
constexpr char kGroupGraphic3DScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("GroupGraphic3D", GROUPGRAPHIC3D_ID);
constexpr char kLabeledBillboard3DScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("LabeledBillboard3D", LABELEDBILLBOARD3D_ID);
constexpr char kOrientation3DScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("Orientation3D", ORIENTATION3D_ID);
constexpr char kPartialEllipsoid3DScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("PartialEllipsoid3D", PARTIALELLIPSOID3D_ID);
constexpr char kSceneManager3DScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("SceneManager3D", SCENEMANAGER3D_ID);
constexpr char kSimpleMaterial3DScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("SimpleMaterial3D", SIMPLEMATERIAL3D_ID);
constexpr char kTextPoint3DScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("TextPoint3D", TEXTPOINT3D_ID);
constexpr char kTexture3DScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("Texture3D", TEXTURE3D_ID);
constexpr char kTexture3DHelperScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("Texture3DHelper", TEXTURE3DHELPER_ID);
constexpr char kTextureMaterial3DScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("TextureMaterial3D", TEXTUREMATERIAL3D_ID);

// Works only on a char array: sizeof counts its closing zero, which the subtraction takes off, so
// an array made from "abc" measures 4 and is entered as 3. A pointer would compile too, but give
// the size of the pointer less one. The leading colons let the macro be used inside any namespace.
#define REGISTRY_ENTRY(id, script) \
  ::platform::ResourceEntry { ::platform::ResourceKind::Registry, id, script, sizeof(script) - 1 }

// Each number must equal the one the class names in DECLARE_REGISTRY_RESOURCEID:
// GradientMaterial3D names 109, SimpleMaterial3D 115 and TextureMaterial3D 119, as here. With two
// numbers exchanged, a class would be tied to the script of the other.
const platform::ResourceEntry g_resources[] = {
    REGISTRY_ENTRY(101, kBillboard3DScript),
    REGISTRY_ENTRY(102, kBillboardFont3DScript),
    REGISTRY_ENTRY(103, kBillboardLabel3DScript),
    REGISTRY_ENTRY(104, kEllipsoid3DScript),
    REGISTRY_ENTRY(105, kExtrudedFont3DScript),
    REGISTRY_ENTRY(106, kFont3DScript),
    REGISTRY_ENTRY(107, kGeoExtrusion3DScript),
    REGISTRY_ENTRY(108, kGLDisplay3DScript),
    REGISTRY_ENTRY(109, kGradientMaterial3DScript),
    REGISTRY_ENTRY(110, kGroupGraphic3DScript),
    REGISTRY_ENTRY(111, kLabeledBillboard3DScript),
    REGISTRY_ENTRY(112, kOrientation3DScript),
    REGISTRY_ENTRY(113, kPartialEllipsoid3DScript),
    REGISTRY_ENTRY(114, kSceneManager3DScript),
    REGISTRY_ENTRY(115, kSimpleMaterial3DScript),
    REGISTRY_ENTRY(116, kTextPoint3DScript),
    REGISTRY_ENTRY(117, kTexture3DScript),
    REGISTRY_ENTRY(118, kTexture3DHelperScript),
    REGISTRY_ENTRY(119, kTextureMaterial3DScript),
};

}  // namespace

// Takes the table by name, so it has to come after the table's definition.
QUOL_RESOURCE_TABLE(g_resources);
QUOL_DEFINE_MODULE()

extern "C" PLATFORM_API BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  // Only the process reasons are acted on; a thread's coming or going falls through to the return.
  if (reason == DLL_PROCESS_ATTACH) {
    // This call builds the class map if nothing has asked for it yet, and the module is given a
    // view of it, not a copy.
    AttachServerModule(instance, halvo::ClassMap());
  } else if (reason == DLL_PROCESS_DETACH) {
    // Comes before the module's detach: ATL objects count themselves off their module as they are
    // destroyed, so the module must still be there when the last references to the shared ones are
    // dropped.
    halvo::ReleaseProcessObjects();
    DetachServerModule();
  }
  // Returned for all reasons, so an attach is reported to the loader as successful whatever
  // happened above.
  return TRUE;
}

// COM asks this before it unloads the library; S_OK allows it, S_FALSE keeps the library loaded.
STDAPI DllCanUnloadNow() { return platform::ThisModule().DllCanUnloadNow(); }

// COM calls this with a class id it found in the registry, and the module looks for it among the
// entries given at attach. On success the caller owns a reference to the class object and must
// release it.
STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
  return platform::ThisModule().DllGetClassObject(clsid, iid, object);
}

// Called by a registration tool such as regsvr32 once the library is loaded, thus after the attach
// that gave the module its classes.
STDAPI DllRegisterServer() { return platform::ThisModule().DllRegisterServer(); }

// The counterpart of registration, working from the same module, so a class taken out of the map
// should be unregistered with a library that still has it.
STDAPI DllUnregisterServer() { return platform::ThisModule().DllUnregisterServer(); }
