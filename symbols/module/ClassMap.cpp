// The classes of the symbol library, each with the number of its registry script, in the order of the
// library's class table (its number in the trailing comment); a class joins the map when it is built.
#include "symbols/module/ClassMap.h"

#include <vector>

#include "symbols/elements/GeometryKey.h"
#include "symbols/elements/QuolGroupElement.h"
#include "symbols/renderers/QuickQuolRenderer.h"
#include "symbols/renderers/SimpleQuolRenderer.h"
#include "symbols/symbols/QuolFillSymbol.h"
#include "symbols/symbols/QuolLineSymbol.h"
#include "symbols/symbols/QuolMarkerSymbol.h"
#include "typelib/SymbolClassIds.h"

namespace {

std::vector<platform::ClassMapEntry> g_symbolsClassMap = {
    OBJECT_ENTRY(CLSID_QuolMarkerSymbol, QuolMarkerSymbol),  // 1, script 101
    OBJECT_ENTRY(CLSID_QuolLineSymbol, QuolLineSymbol),      // 2, script 102
    OBJECT_ENTRY(CLSID_QuolFillSymbol, QuolFillSymbol),      // 3, script 103
    OBJECT_ENTRY(CLSID_QuolGroupElement, QuolGroupElement),      // 4, script 104
    OBJECT_ENTRY(CLSID_SimpleQuolRenderer, SimpleQuolRenderer),  // 5, script 106
    OBJECT_ENTRY(CLSID_GeometryKey, GeometryKey),                // 6, script 105
    OBJECT_ENTRY(CLSID_QuickQuolRenderer, QuickQuolRenderer),    // 7, script 107
};

}  // namespace

std::span<platform::ClassMapEntry> SymbolsClassMap() { return g_symbolsClassMap; }
