// The classes of the core library, each with the number of its registry script. Entries follow the order of
// the class table (its number in the trailing comment); a class joins the map when it is built.
#include "core/module/ClassMap.h"

#include "core/records/CObjectDictionary.h"
#include "core/records/ConvertSymbolID.h"
#include "core/records/GraphicDef.h"
#include "core/records/TacticalElement.h"
#include "core/services/QuolCoreHelper.h"
#include "typelib/CoreClassIds.h"

namespace {

platform::ClassMapEntry g_classMap[] = {
    OBJECT_ENTRY(CLSID_TacticalElement, TacticalElement),       // 13, script 112
    OBJECT_ENTRY(CLSID_GraphicDef, GraphicDef),                 // 17, script 116
    OBJECT_ENTRY(CLSID_QuolCoreHelper, QuolCoreHelper),         // 32, script 131
    OBJECT_ENTRY(CLSID_ObjectDictionary, CObjectDictionary),    // 36, script 206
    OBJECT_ENTRY(CLSID_ConvertSymbolID, ConvertSymbolID),       // 39, script 208
};

}  // namespace

std::span<platform::ClassMapEntry> CoreClassMap() { return g_classMap; }
