// The classes of the test build of the renderer library: the framework's renderers beside the stub families.
#include "tacticalrenderers/framework/DefaultRenderer.h"
#include "tacticalrenderers/framework/TacticalGraphic2525BRenderer.h"
#include "tacticalrenderers/module/TacticalRenderersModule.h"
#include "tests/tacticalrenderers/stubs/StubFamilies.h"

namespace {

platform::ClassMapEntry g_classMap[] = {
    OBJECT_ENTRY(CLSID_AreaObs2525B, StubObstacles),
    OBJECT_ENTRY(CLSID_AreaObs2525BG, StubGreenObstacles),
    OBJECT_ENTRY(CLSID_Areas2525B, StubAreas),
    OBJECT_ENTRY(CLSID_DefaultRenderer, DefaultRenderer),
    OBJECT_ENTRY(CLSID_Lines2525B, StubLines),
    OBJECT_ENTRY(CLSID_MultipointArrows, StubArrows),
    OBJECT_ENTRY(CLSID_Points2525B, StubPoints),
    OBJECT_ENTRY(CLSID_SwoopArrows, StubSwoops),
    OBJECT_ENTRY(CLSID_TacticalGraphic2525BRenderer, TacticalGraphic2525BRenderer),
};

}  // namespace

std::span<platform::ClassMapEntry> TacticalRenderersClassMap() { return g_classMap; }
