// The classes of the shipped renderer library, each with the number of its registry script, in the order of
// the library's class table (its number in the trailing comment); a family joins the map when it is built.
#include "tacticalrenderers/app6a/TacticalGraphicAPP6ARenderer.h"
#include "tacticalrenderers/attackarrows/Arrows2525B.h"
#include "tacticalrenderers/attackarrows/MultipointArrows.h"
#include "tacticalrenderers/attackarrows/SwoopArrows.h"
#include "tacticalrenderers/c2general/Areas2525B.h"
#include "tacticalrenderers/c2general/Boundaries2525B.h"
#include "tacticalrenderers/c2general/FLOT2525B.h"
#include "tacticalrenderers/c2general/Lines2525B.h"
#include "tacticalrenderers/c2general/Points2525B.h"
#include "tacticalrenderers/c2gmpoints/C2GMPoints2525B.h"
#include "tacticalrenderers/c2gm/C2GMAreas2525B.h"
#include "tacticalrenderers/c2gm/C2GMLines2525B.h"
#include "tacticalrenderers/cssareas/CSSAreas2525B.h"
#include "tacticalrenderers/csslines/CSSLines2525B.h"
#include "tacticalrenderers/csspoints/CSSPoints2525B.h"
#include "tacticalrenderers/framework/DefaultRenderer.h"
#include "tacticalrenderers/framework/TacticalGraphic2525BRenderer.h"
#include "tacticalrenderers/fsareas/FSAreas2525B.h"
#include "tacticalrenderers/fsareaschange1/FSAreasChange1.h"
#include "tacticalrenderers/fslines/FSLines2525B.h"
#include "tacticalrenderers/fslineschange1/FSLinesChange1.h"
#include "tacticalrenderers/fspoints/FSPoints2525B.h"
#include "tacticalrenderers/fspointschange1/FSPointsChange1.h"
#include "tacticalrenderers/metoclines/METOCLines2525B.h"
#include "tacticalrenderers/metoclines/METOCLinesChange1.h"
#include "tacticalrenderers/metocpoints/METOCPointsChange1.h"
#include "tacticalrenderers/metocareas/METOCAreasChange1.h"
#include "tacticalrenderers/other/OtherLines2525B.h"
#include "tacticalrenderers/other/OtherPoints2525B.h"
#include "tacticalrenderers/lineobstacles/LineObs2525B.h"
#include "tacticalrenderers/lineobstacles/LineObs2525BG.h"
#include "tacticalrenderers/areaobstacles/AreaObs2525B.h"
#include "tacticalrenderers/areaobstacles/AreaObs2525BG.h"
#include "tacticalrenderers/module/TacticalRenderersModule.h"
#include "tacticalrenderers/pointobstacles/PointObs2525B.h"
#include "tacticalrenderers/pointobstacles/PointObs2525BG.h"
#include "tacticalrenderers/metocpoints/METOCPoints2525B.h"
#include "tacticalrenderers/msareas/MSAreas2525B.h"
#include "tacticalrenderers/mslines/MSLines2525B.h"
#include "tacticalrenderers/mspoints/MSPoints2525B.h"
#include "tacticalrenderers/tasks/TaskAreas2525B.h"
#include "tacticalrenderers/tasks/TaskLines2525B.h"
#include "tacticalrenderers/taskpoints/TaskPoints2525B.h"

namespace {

// The numbers in the trailing comments are not seen by the compiler and must be kept right by
// hand. The row order does not follow them strictly: 18 and 17 stand between 5 and 6, and 34 comes
// before 33. Nor can the script number be worked out from the class number throughout: it is the
// number plus 100 up to 27 (script 127), then jumps to 204 for 28 and 208 for 30, and is the
// number plus 179 from 32 (script 211) on. Each row must pair a CLSID with the class of the same
// name, as a mismatch could still compile.
platform::ClassMapEntry g_classMap[] = {
    OBJECT_ENTRY(CLSID_AreaObs2525B, AreaObs2525B),                                  // 1, script 101
    OBJECT_ENTRY(CLSID_AreaObs2525BG, AreaObs2525BG),                                // 2, script 102
    OBJECT_ENTRY(CLSID_Areas2525B, Areas2525B),                                      // 3, script 103
    OBJECT_ENTRY(CLSID_Arrows2525B, Arrows2525B),                                    // 4, script 104
    OBJECT_ENTRY(CLSID_Boundaries2525B, Boundaries2525B),                            // 5, script 105
    OBJECT_ENTRY(CLSID_C2GMAreas2525B, C2GMAreas2525B),                              // 18, script 118
    OBJECT_ENTRY(CLSID_C2GMLines2525B, C2GMLines2525B),                              // 17, script 117
    OBJECT_ENTRY(CLSID_DefaultRenderer, DefaultRenderer),                            // 6, script 106
    OBJECT_ENTRY(CLSID_FLOT2525B, FLOT2525B),                                        // 7, script 107
    OBJECT_ENTRY(CLSID_LineObs2525B, LineObs2525B),                                  // 8, script 108
    OBJECT_ENTRY(CLSID_LineObs2525BG, LineObs2525BG),                                // 9, script 109
    OBJECT_ENTRY(CLSID_Lines2525B, Lines2525B),                                      // 10, script 110
    OBJECT_ENTRY(CLSID_MultipointArrows, MultipointArrows),                          // 11, script 111
    OBJECT_ENTRY(CLSID_PointObs2525B, PointObs2525B),                                // 12, script 112
    OBJECT_ENTRY(CLSID_PointObs2525BG, PointObs2525BG),                              // 13, script 113
    OBJECT_ENTRY(CLSID_Points2525B, Points2525B),                                    // 14, script 114
    OBJECT_ENTRY(CLSID_TaskLines2525B, TaskLines2525B),                              // 15, script 115
    OBJECT_ENTRY(CLSID_C2GMPoints2525B, C2GMPoints2525B),                            // 16, script 116
    OBJECT_ENTRY(CLSID_MSAreas2525B, MSAreas2525B),                                  // 19, script 119
    OBJECT_ENTRY(CLSID_MSPoints2525B, MSPoints2525B),                                // 20, script 120
    OBJECT_ENTRY(CLSID_FSPoints2525B, FSPoints2525B),                                // 21, script 121
    OBJECT_ENTRY(CLSID_FSLines2525B, FSLines2525B),                                  // 22, script 122
    OBJECT_ENTRY(CLSID_FSAreas2525B, FSAreas2525B),                                  // 23, script 123
    OBJECT_ENTRY(CLSID_CSSPoints2525B, CSSPoints2525B),                              // 24, script 124
    OBJECT_ENTRY(CLSID_CSSLines2525B, CSSLines2525B),                                // 25, script 125
    OBJECT_ENTRY(CLSID_CSSAreas2525B, CSSAreas2525B),                                // 26, script 126
    OBJECT_ENTRY(CLSID_TaskAreas2525B, TaskAreas2525B),                              // 27, script 127
    OBJECT_ENTRY(CLSID_TaskPoints2525B, TaskPoints2525B),                            // 28, script 204
    OBJECT_ENTRY(CLSID_MSLines2525B, MSLines2525B),                                  // 29, script 205
    OBJECT_ENTRY(CLSID_OtherPoints2525B, OtherPoints2525B),                          // 30, script 208
    OBJECT_ENTRY(CLSID_OtherLines2525B, OtherLines2525B),                            // 31, script 209
    OBJECT_ENTRY(CLSID_METOCLines2525B, METOCLines2525B),                            // 32, script 211
    OBJECT_ENTRY(CLSID_SwoopArrows, SwoopArrows),                                    // 34, script 213
    OBJECT_ENTRY(CLSID_METOCPoints2525B, METOCPoints2525B),                          // 33, script 212
    OBJECT_ENTRY(CLSID_TacticalGraphic2525BRenderer, TacticalGraphic2525BRenderer),  // 35, script 214
    OBJECT_ENTRY(CLSID_TacticalGraphicAPP6ARenderer, TacticalGraphicAPP6ARenderer),  // 36, script 215
    OBJECT_ENTRY(CLSID_FSPointsChange1, FSPointsChange1),                            // 37, script 216
    OBJECT_ENTRY(CLSID_FSLinesChange1, FSLinesChange1),                              // 38, script 217
    OBJECT_ENTRY(CLSID_FSAreasChange1, FSAreasChange1),                              // 39, script 218
    OBJECT_ENTRY(CLSID_METOCPointsChange1, METOCPointsChange1),                      // 40, script 219
    OBJECT_ENTRY(CLSID_METOCLinesChange1, METOCLinesChange1),                        // 41, script 220
    OBJECT_ENTRY(CLSID_METOCAreasChange1, METOCAreasChange1),                        // 42, script 221
};

}  // namespace

// The span takes its length from the array, so a row added above is included without any count to
// update. There is no closing null entry, so callers must go by the span's size and not look for a
// terminator. It refers to the one static array and copies nothing: it stays valid as long as the
// module is loaded, and because the entries are not const, a change made through it is seen by
// every other caller. The array has internal linkage, which makes this function the way to reach
// it from other source files.
std::span<platform::ClassMapEntry> TacticalRenderersClassMap() { return g_classMap; }
