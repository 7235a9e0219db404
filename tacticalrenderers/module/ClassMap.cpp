// The classes of the shipped renderer library, each with the number of its registry script, in the order of
// the library's class table (its number in the trailing comment); a family joins the map when it is built.
#include "tacticalrenderers/framework/DefaultRenderer.h"
#include "tacticalrenderers/framework/TacticalGraphic2525BRenderer.h"
#include "tacticalrenderers/module/TacticalRenderersModule.h"

namespace {

platform::ClassMapEntry g_classMap[] = {
    OBJECT_ENTRY(CLSID_DefaultRenderer, DefaultRenderer),                            // 6, script 106
    OBJECT_ENTRY(CLSID_TacticalGraphic2525BRenderer, TacticalGraphic2525BRenderer),  // 35, script 214
};

}  // namespace

std::span<platform::ClassMapEntry> TacticalRenderersClassMap() { return g_classMap; }
