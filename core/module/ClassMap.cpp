// The classes of the core library, each with the number of its registry script. Entries follow the order of
// the class table (its number in the trailing comment); a class joins the map when it is built.
#include "core/module/ClassMap.h"

#include "core/assembly/AttributeLabel.h"
#include "core/assembly/AttributeText.h"
#include "core/assembly/EchelonGraphicComponent.h"
#include "core/assembly/FEGraphicFactory.h"
#include "core/assembly/FrameGraphicComponent.h"
#include "core/assembly/GeoDatabaseFeatures.h"
#include "core/assembly/IconGraphicComponent.h"
#include "core/assembly/MobilityGraphicComponent.h"
#include "core/assembly/PrimitiveCharacter.h"
#include "core/assembly/PrimitiveComponent.h"
#include "core/assembly/TextGraphicFactory.h"
#include "core/decluttering/BracketLeaderStyle.h"
#include "core/decluttering/DogLegLeaderStyle.h"
#include "core/decluttering/GraphicLeader.h"
#include "core/decluttering/GraphicStack.h"
#include "core/decluttering/HBarLeaderStyle.h"
#include "core/displaylist/ForceElementDisplayList.h"
#include "core/export/GraphicExporter.h"
#include "core/layers/ForceElementFeatureLayer.h"
#include "core/layers/ForceElementLayer.h"
#include "core/graphic/FEGraphic.h"
#include "core/records/CObjectDictionary.h"
#include "core/records/ConvertSymbolID.h"
#include "core/records/ForceElement.h"
#include "core/records/GraphicDef.h"
#include "core/records/TacticalElement.h"
#include "core/renderers/EchelonScaleFilter.h"
#include "core/renderers/ForceElement2525BRenderer.h"
#include "core/renderers/ForceElementAPP6ARenderer.h"
#include "core/services/QuolCoreHelper.h"
#include "core/style/FEGraphicStyle.h"
#include "core/tactical/TacticalGraphic.h"
#include "core/tactical/TacticalGraphicDisplayList.h"
#include "core/tactical/TacticalGraphicStyle.h"
#include "core/tacticallayer/TacticalGraphicLayer.h"
#include "typelib/CoreClassIds.h"

namespace {

platform::ClassMapEntry g_classMap[] = {
    OBJECT_ENTRY(CLSID_ForceElement2525BRenderer, ForceElement2525BRenderer),  // 1, script 101
    OBJECT_ENTRY(CLSID_ForceElementDisplayList, ForceElementDisplayList),  // 2, script 102
    OBJECT_ENTRY(CLSID_ForceElementLayer, ForceElementLayer),                // 3, script 103
    OBJECT_ENTRY(CLSID_GraphicStack, GraphicStack),             // 4, script 104
    OBJECT_ENTRY(CLSID_GraphicLeader, GraphicLeader),           // 5, script 105
    OBJECT_ENTRY(CLSID_BracketLeaderStyle, BracketLeaderStyle),       // 6, script 106
    OBJECT_ENTRY(CLSID_BracketLeaderStylePE, BracketLeaderStylePE),   // 7, script 107
    OBJECT_ENTRY(CLSID_DogLegLeaderStyle, DogLegLeaderStyle),         // 8, script 108
    OBJECT_ENTRY(CLSID_DogLegLeaderStyle2, DogLegLeaderStyle2),       // 9, script 109
    OBJECT_ENTRY(CLSID_DogLegLeaderStylePE, DogLegLeaderStylePE),     // 10, script 110
    OBJECT_ENTRY(CLSID_DogLegLeaderStyle2PE, DogLegLeaderStyle2PE),   // 11, script 111
    OBJECT_ENTRY(CLSID_HBarLeaderStyle, HBarLeaderStyle),             // 12, script 202
    OBJECT_ENTRY(CLSID_TacticalElement, TacticalElement),       // 13, script 112
    OBJECT_ENTRY(CLSID_TacticalGraphic, TacticalGraphic),       // 14, script 113
    OBJECT_ENTRY(CLSID_TacticalGraphicLayer, TacticalGraphicLayer),  // 15, script 114
    OBJECT_ENTRY(CLSID_TacticalGraphicDisplayList, TacticalGraphicDisplayList),  // 16, script 115
    OBJECT_ENTRY(CLSID_GraphicDef, GraphicDef),                 // 17, script 116
    OBJECT_ENTRY(CLSID_PrimitiveCharacter, PrimitiveCharacter),              // 18, script 117
    OBJECT_ENTRY(CLSID_PrimitiveComponent, PrimitiveComponent),              // 19, script 118
    OBJECT_ENTRY(CLSID_GeoDatabaseFeatures, GeoDatabaseFeatures),            // 20, script 119
    OBJECT_ENTRY(CLSID_AttributeLabel, AttributeLabel),                      // 21, script 120
    OBJECT_ENTRY(CLSID_FEGraphicFactory, FEGraphicFactory),                  // 22, script 121
    OBJECT_ENTRY(CLSID_MobilityGraphicComponent, MobilityGraphicComponent),  // 23, script 122
    OBJECT_ENTRY(CLSID_EchelonGraphicComponent, EchelonGraphicComponent),    // 24, script 123
    OBJECT_ENTRY(CLSID_IconGraphicComponent, IconGraphicComponent),          // 25, script 124
    OBJECT_ENTRY(CLSID_FrameGraphicComponent, FrameGraphicComponent),        // 26, script 125
    OBJECT_ENTRY(CLSID_TextGraphicFactory, TextGraphicFactory),              // 27, script 126
    OBJECT_ENTRY(CLSID_FEGraphicStyle, FEGraphicStyle),         // 28, script 127
    OBJECT_ENTRY(CLSID_FEGraphic, FEGraphic),                   // 29, script 128
    OBJECT_ENTRY(CLSID_ForceElement, ForceElement),             // 30, script 129
    OBJECT_ENTRY(CLSID_EchelonScaleFilter, EchelonScaleFilter),  // 31, script 130
    OBJECT_ENTRY(CLSID_QuolCoreHelper, QuolCoreHelper),         // 32, script 131
    OBJECT_ENTRY(CLSID_ForceElementFeatureLayer, ForceElementFeatureLayer),  // 33, script 132
    OBJECT_ENTRY(CLSID_AttributeText, AttributeText),                        // 33, script 201
    OBJECT_ENTRY(CLSID_GraphicExporter, GraphicExporter),       // 34, script 203
    OBJECT_ENTRY(CLSID_TacticalGraphicStyle, TacticalGraphicStyle),          // 35, script 205
    OBJECT_ENTRY(CLSID_ObjectDictionary, CObjectDictionary),    // 36, script 206
    OBJECT_ENTRY(CLSID_ForceElementAPP6ARenderer, ForceElementAPP6ARenderer),  // 38, script 207
    OBJECT_ENTRY(CLSID_ConvertSymbolID, ConvertSymbolID),       // 39, script 208
};

}  // namespace

std::span<platform::ClassMapEntry> CoreClassMap() { return g_classMap; }
