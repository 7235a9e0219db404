// The test servers library: its classes and their registry scripts.
#include "platform/Resources.h"
#include "platform/atl/RegistryScript.h"
#include "tests/support/servers/RecordingFEOrvel.h"
#include "tests/support/servers/RecordingTacticalOrvel.h"
#include "tests/support/servers/TestFeatureRenderer.h"

namespace {

using namespace testservers;

// The scripts need the class IDs as text, so each ID exists twice: here and as a CLSID constant.
// Both have to change together.
#define TESTFEATURERENDERER_ID "{C10CFCF9-251F-454E-8DFE-4255B01BCBDD}"
#define FEORVEL_ID "{CA4E39F1-BF77-4077-97D3-201B4F58BDCF}"
#define TACTICALORVEL_ID "{D7B70E32-CE00-48BA-8AE0-C29E5877B575}"

// These lines set each CLSID against the text its registry script is built from.
QUOL_CLASS_ID_MATCHES(CLSID_TestFeatureRenderer, TESTFEATURERENDERER_ID);
QUOL_CLASS_ID_MATCHES(CLSID_FEOrvel, FEORVEL_ID);
QUOL_CLASS_ID_MATCHES(CLSID_TacticalOrvel, TACTICALORVEL_ID);

constexpr char kRendererScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("TestFeatureRenderer", TESTFEATURERENDERER_ID);
constexpr char kFEOrvelScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("RecordingFEOrvel", FEORVEL_ID);
constexpr char kTacticalOrvelScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("RecordingTacticalOrvel", TACTICALORVEL_ID);

// The length leaves out the literal's closing zero. It relies on sizeof of an array, so the script
// must be passed as the array itself and not as a pointer.
#define REGISTRY_ENTRY(id, script) \
  ::platform::ResourceEntry { ::platform::ResourceKind::Registry, id, script, sizeof(script) - 1 }

// The numbers are those the classes name in DECLARE_REGISTRY_RESOURCEID: 101 for the feature
// renderer and 103 for the tactical bridge.
const platform::ResourceEntry g_resources[] = {
    REGISTRY_ENTRY(101, kRendererScript),
    REGISTRY_ENTRY(102, kFEOrvelScript),
    REGISTRY_ENTRY(103, kTacticalOrvelScript),
};

// Adding a class takes an entry here as well as a script in the table above.
platform::ClassMapEntry g_classMap[] = {
    OBJECT_ENTRY(CLSID_TestFeatureRenderer, TestFeatureRenderer),
    OBJECT_ENTRY(CLSID_FEOrvel, RecordingFEOrvel),
    OBJECT_ENTRY(CLSID_TacticalOrvel, RecordingTacticalOrvel),
};

}  // namespace

QUOL_RESOURCE_TABLE(g_resources);
QUOL_STANDARD_DLL_EXPORTS(g_classMap, nullptr)
