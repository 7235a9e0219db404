// The host carto library: its classes, their registry scripts, and the library's entry points. Registering
// the library also records the host's install directory (HKLM "SOFTWARE\Vexo\Palvestry", value
// "InstallDir"): the folder above the one that holds the library, where the "Styles" folder lies.
#include <string>

#include "host/carto/FeatureIDSet.h"
#include "host/carto/FeatureLayer.h"
#include "host/carto/GlobeAdvancedOptions.h"
#include "host/carto/GlobeLayerProperties.h"
#include "host/carto/GraphicElements.h"
#include "host/carto/GroupElement.h"
#include "host/carto/GroupLayer.h"
#include "host/carto/HostMap.h"
#include "host/carto/LegendClass.h"
#include "host/carto/LegendGroup.h"
#include "host/carto/MapDocument.h"
#include "host/carto/MarkerElement.h"
#include "host/data/XmlInterfaces.h"
#include "platform/Resources.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/RegistryScript.h"

namespace {

using namespace hostcarto;

#define FEATURELAYER_ID "{0E77DFDC-DD3A-4ED2-A101-919F99E07BD7}"
#define HOSTMAP_ID "{80AC8DE4-F074-4DE0-8E98-70C91E5821BA}"
#define MAPDOCUMENT_ID "{C94578E4-2F36-4E70-94D7-E3BC5F0F3DC2}"
#define GLOBEADVANCEDOPTIONS_ID "{C8DF2D83-91A1-4524-8B75-DEBEC3CB85A9}"
#define GLOBELAYERPROPERTIES_ID "{82D56DE5-5CA9-447C-A63D-36319CEED08A}"
#define GROUPELEMENT_ID "{5E0B7C43-91A2-4D6F-8B38-C4F1A2E9D067}"
#define MARKERELEMENT_ID "{83C2F9A6-0D47-4B1E-9E65-1A7B3D8C4F20}"
#define GRAPHICELEMENTS_ID "{E6A49D12-7B30-4C85-A1F7-59D2C0B83E46}"
#define LEGENDGROUP_ID "{1F93C5B8-4E26-47A0-BD19-7C8E2A6F0D35}"
#define LEGENDCLASS_ID "{A07E2D64-C51B-4F39-8A4E-D36B9F1027C8}"
#define FEATUREIDSET_ID "{3C6F8B21-D094-4E5A-97B2-0E4A1C7D5F93}"
#define GROUPLAYER_ID "{D220FE5B-1640-474C-B6C5-524A1A906157}"

QUOL_CLASS_ID_MATCHES(CLSID_FeatureLayer, FEATURELAYER_ID);
QUOL_CLASS_ID_MATCHES(CLSID_HostMap, HOSTMAP_ID);
QUOL_CLASS_ID_MATCHES(CLSID_MapDocument, MAPDOCUMENT_ID);
QUOL_CLASS_ID_MATCHES(CLSID_GlobeAdvancedOptions, GLOBEADVANCEDOPTIONS_ID);
QUOL_CLASS_ID_MATCHES(CLSID_GlobeLayerProperties, GLOBELAYERPROPERTIES_ID);
QUOL_CLASS_ID_MATCHES(CLSID_GroupElement, GROUPELEMENT_ID);
QUOL_CLASS_ID_MATCHES(CLSID_MarkerElement, MARKERELEMENT_ID);
QUOL_CLASS_ID_MATCHES(CLSID_GraphicElements, GRAPHICELEMENTS_ID);
QUOL_CLASS_ID_MATCHES(CLSID_LegendGroup, LEGENDGROUP_ID);
QUOL_CLASS_ID_MATCHES(CLSID_LegendClass, LEGENDCLASS_ID);
QUOL_CLASS_ID_MATCHES(CLSID_FeatureIDSet, FEATUREIDSET_ID);
QUOL_CLASS_ID_MATCHES(CLSID_GroupLayer, GROUPLAYER_ID);

constexpr char kFeatureLayerScript[] = QUOL_CLASS_SCRIPT("FeatureLayer", FEATURELAYER_ID, "vexoCarto.FeatureLayer");
constexpr char kHostMapScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("HostMap", HOSTMAP_ID);
constexpr char kMapDocumentScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("MapDocument", MAPDOCUMENT_ID);
constexpr char kGlobeAdvancedOptionsScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("GlobeAdvancedOptions", GLOBEADVANCEDOPTIONS_ID);
constexpr char kGlobeLayerPropertiesScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("GlobeLayerProperties", GLOBELAYERPROPERTIES_ID);
constexpr char kGroupElementScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("GroupElement", GROUPELEMENT_ID)
    HOST_XML_TYPE_SCRIPT(HOST_XML_NS_VEXO, "GroupElement", GROUPELEMENT_ID);
constexpr char kMarkerElementScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("MarkerElement", MARKERELEMENT_ID)
    HOST_XML_TYPE_SCRIPT(HOST_XML_NS_VEXO, "MarkerElement", MARKERELEMENT_ID);
constexpr char kGraphicElementsScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("GraphicElements", GRAPHICELEMENTS_ID)
    HOST_XML_TYPE_SCRIPT(HOST_XML_NS_VEXO, "ArrayOfGraphicElement", GRAPHICELEMENTS_ID);
constexpr char kLegendGroupScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("LegendGroup", LEGENDGROUP_ID);
constexpr char kLegendClassScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("LegendClass", LEGENDCLASS_ID);
constexpr char kFeatureIDSetScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("FeatureIDSet", FEATUREIDSET_ID);
constexpr char kGroupLayerScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("GroupLayer", GROUPLAYER_ID);

constexpr UINT kInstallScriptId = 110;
constexpr char kInstallScript[] =
    "keep  HKLM\\SOFTWARE\n"
    "keep  HKLM\\SOFTWARE\\Vexo\n"
    "key   HKLM\\SOFTWARE\\Vexo\\Palvestry\n"
    "value HKLM\\SOFTWARE\\Vexo\\Palvestry InstallDir = '%InstallDir%'\n";

#define REGISTRY_ENTRY(id, script) \
  ::platform::ResourceEntry { ::platform::ResourceKind::Registry, id, script, sizeof(script) - 1 }

const platform::ResourceEntry g_resources[] = {
    REGISTRY_ENTRY(101, kFeatureLayerScript),
    REGISTRY_ENTRY(102, kHostMapScript),
    REGISTRY_ENTRY(103, kMapDocumentScript),
    REGISTRY_ENTRY(104, kGlobeAdvancedOptionsScript),
    REGISTRY_ENTRY(105, kGlobeLayerPropertiesScript),
    REGISTRY_ENTRY(106, kGroupElementScript),
    REGISTRY_ENTRY(107, kMarkerElementScript),
    REGISTRY_ENTRY(108, kGraphicElementsScript),
    REGISTRY_ENTRY(109, kLegendGroupScript),
    REGISTRY_ENTRY(111, kLegendClassScript),
    REGISTRY_ENTRY(112, kFeatureIDSetScript),
    REGISTRY_ENTRY(113, kGroupLayerScript),
    REGISTRY_ENTRY(kInstallScriptId, kInstallScript),
};

platform::ClassMapEntry g_classMap[] = {
    OBJECT_ENTRY(CLSID_FeatureLayer, FeatureLayer),
    OBJECT_ENTRY(CLSID_HostMap, HostMap),
    OBJECT_ENTRY(CLSID_MapDocument, MapDocument),
    OBJECT_ENTRY(CLSID_GlobeAdvancedOptions, GlobeAdvancedOptions),
    OBJECT_ENTRY(CLSID_GlobeLayerProperties, GlobeLayerProperties),
    OBJECT_ENTRY(CLSID_GroupElement, GroupElement),
    OBJECT_ENTRY(CLSID_MarkerElement, MarkerElement),
    OBJECT_ENTRY(CLSID_GraphicElements, GraphicElements),
    OBJECT_ENTRY(CLSID_LegendGroup, LegendGroup),
    OBJECT_ENTRY(CLSID_LegendClass, LegendClass),
    OBJECT_ENTRY(CLSID_FeatureIDSet, FeatureIDSet),
    OBJECT_ENTRY(CLSID_GroupLayer, GroupLayer),
};

// The folder above the library's own folder, as the registry script's text (apostrophes doubled).
std::wstring InstallDirectoryText() {
  std::wstring path = platform::ThisModule().GetModulePath();
  for (int level = 0; level < 2; ++level) {
    size_t slash = path.find_last_of(L'/');
    path.resize(slash == std::wstring::npos ? 0 : slash);
  }
  std::wstring text;
  for (wchar_t c : path) {
    text += c;
    if (c == L'\'') text += L'\'';
  }
  return text;
}

HRESULT UpdateInstallDirectory(bool doRegister) {
  const platform::RegistryReplacements replacements{{L"InstallDir", InstallDirectoryText()}};
  return platform::ThisModule().UpdateRegistryFromResource(kInstallScriptId, doRegister, &replacements);
}

}  // namespace

QUOL_RESOURCE_TABLE(g_resources);
QUOL_DEFINE_MODULE()

extern "C" PLATFORM_API BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    platform::ThisModule().Init(g_classMap, instance, nullptr);
    DisableThreadLibraryCalls(instance);
  } else if (reason == DLL_PROCESS_DETACH) {
    platform::ThisModule().Term();
  }
  return TRUE;
}

STDAPI DllCanUnloadNow() { return platform::ThisModule().DllCanUnloadNow(); }

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
  return platform::ThisModule().DllGetClassObject(clsid, iid, object);
}

STDAPI DllRegisterServer() {
  HRESULT hr = platform::ThisModule().DllRegisterServer();
  return FAILED(hr) ? hr : UpdateInstallDirectory(true);
}

STDAPI DllUnregisterServer() {
  UpdateInstallDirectory(false);
  return platform::ThisModule().DllUnregisterServer();
}
