// The classes of the core library, each with the number of its registry script. Entries follow the order of
// the class table (its number in the trailing comment); a class joins the map when it is built.
#include "core/module/ClassMap.h"

#include "core/services/QuolCoreHelper.h"
#include "typelib/CoreClassIds.h"

namespace {

platform::ClassMapEntry g_classMap[] = {
    OBJECT_ENTRY(CLSID_QuolCoreHelper, QuolCoreHelper),  // 32, script 131
};

}  // namespace

std::span<platform::ClassMapEntry> CoreClassMap() { return g_classMap; }
