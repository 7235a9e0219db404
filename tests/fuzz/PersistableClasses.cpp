/*
 * A fixed table ties the name of each persistable class to its class identifier and to the library
 * file that holds it, and a lookup finds a row by that name. A fuzz input can so choose its class
 * with readable text, and the row found gives what is needed to create the object. The table, its
 * count and the lookup are read-only and keep no other state, so they can be used in any order and
 * from any thread. Constants at namespace scope are private to their file unless declared extern
 * first, so the header has to come before the definitions.
 */
#include "tests/fuzz/PersistableClasses.h"

#include <iterator>

#include "host/data/DataInterfaces.h"
#include "host/display/DisplayClassIds.h"
#include "host/carto/CartoClassIds.h"
#include "host/geometry/GeometryClassIds.h"
#include "typelib/BridgeClassIds.h"
#include "typelib/CoreClassIds.h"
#include "typelib/HalvoClassIds.h"
#include "typelib/SymbolClassIds.h"
#include "typelib/TacticalRendererClassIds.h"

namespace fuzzstreams {

// Rows are grouped by library, and each name is the identifier's own name without CLSID_. A new
// row must keep its name unique and free of line feeds, because a line feed ends the name in an
// input. The second column is the address of the identifier, not a copy. The third must name the
// library that registers the class: UseLibraries adds the data, geometry and display libraries of
// the host by itself, but hostcarto.so and the libraries after it in the table have to be passed
// to it. Renaming a row means that saved inputs with the old name no longer find it.
const PersistableClass kPersistableClasses[] = {
    // host data
    {"PropertySet", &CLSID_PropertySet, "hostdata.so"},
    {"Array", &CLSID_Array, "hostdata.so"},
    {"Set", &CLSID_Set, "hostdata.so"},
    {"UID", &CLSID_UID, "hostdata.so"},
    // host geometry
    {"Point", &CLSID_Point, "hostgeometry.so"},
    {"Multipoint", &CLSID_Multipoint, "hostgeometry.so"},
    {"Envelope", &CLSID_Envelope, "hostgeometry.so"},
    {"Line", &CLSID_Line, "hostgeometry.so"},
    {"CircularArc", &CLSID_CircularArc, "hostgeometry.so"},
    {"EllipticArc", &CLSID_EllipticArc, "hostgeometry.so"},
    {"BezierCurve", &CLSID_BezierCurve, "hostgeometry.so"},
    {"Path", &CLSID_Path, "hostgeometry.so"},
    {"Ring", &CLSID_Ring, "hostgeometry.so"},
    {"Polyline", &CLSID_Polyline, "hostgeometry.so"},
    {"Polygon", &CLSID_Polygon, "hostgeometry.so"},
    {"GeometryBag", &CLSID_GeometryBag, "hostgeometry.so"},
    {"GeographicCoordinateSystem", &CLSID_GeographicCoordinateSystem, "hostgeometry.so"},
    {"ProjectedCoordinateSystem", &CLSID_ProjectedCoordinateSystem, "hostgeometry.so"},
    // host display
    {"RgbColor", &CLSID_RgbColor, "hostdisplay.so"},
    {"SimpleLineSymbol", &CLSID_SimpleLineSymbol, "hostdisplay.so"},
    {"CartographicLineSymbol", &CLSID_CartographicLineSymbol, "hostdisplay.so"},
    {"MarkerLineSymbol", &CLSID_MarkerLineSymbol, "hostdisplay.so"},
    {"MultiLayerLineSymbol", &CLSID_MultiLayerLineSymbol, "hostdisplay.so"},
    {"Template", &CLSID_Template, "hostdisplay.so"},
    {"SimpleFillSymbol", &CLSID_SimpleFillSymbol, "hostdisplay.so"},
    {"MarkerFillSymbol", &CLSID_MarkerFillSymbol, "hostdisplay.so"},
    {"MultiLayerFillSymbol", &CLSID_MultiLayerFillSymbol, "hostdisplay.so"},
    {"SimpleMarkerSymbol", &CLSID_SimpleMarkerSymbol, "hostdisplay.so"},
    {"CharacterMarkerSymbol", &CLSID_CharacterMarkerSymbol, "hostdisplay.so"},
    {"PictureMarkerSymbol", &CLSID_PictureMarkerSymbol, "hostdisplay.so"},
    {"MultiLayerMarkerSymbol", &CLSID_MultiLayerMarkerSymbol, "hostdisplay.so"},
    {"TextSymbol", &CLSID_TextSymbol, "hostdisplay.so"},
    // host carto
    {"FeatureLayer", &CLSID_FeatureLayer, "hostcarto.so"},
    {"GroupElement", &CLSID_GroupElement, "hostcarto.so"},
    {"MarkerElement", &CLSID_MarkerElement, "hostcarto.so"},
    {"LegendGroup", &CLSID_LegendGroup, "hostcarto.so"},
    {"LegendClass", &CLSID_LegendClass, "hostcarto.so"},
    // quolcore2
    {"FEGraphicStyle", &CLSID_FEGraphicStyle, "quolcore2.so"},
    {"ForceElementDisplayList", &CLSID_ForceElementDisplayList, "quolcore2.so"},
    {"ForceElementFeatureLayer", &CLSID_ForceElementFeatureLayer, "quolcore2.so"},
    {"ForceElementLayer", &CLSID_ForceElementLayer, "quolcore2.so"},
    {"GraphicLeader", &CLSID_GraphicLeader, "quolcore2.so"},
    {"BracketLeaderStyle", &CLSID_BracketLeaderStyle, "quolcore2.so"},
    {"BracketLeaderStylePE", &CLSID_BracketLeaderStylePE, "quolcore2.so"},
    {"DogLegLeaderStyle", &CLSID_DogLegLeaderStyle, "quolcore2.so"},
    {"DogLegLeaderStyle2", &CLSID_DogLegLeaderStyle2, "quolcore2.so"},
    {"DogLegLeaderStylePE", &CLSID_DogLegLeaderStylePE, "quolcore2.so"},
    {"DogLegLeaderStyle2PE", &CLSID_DogLegLeaderStyle2PE, "quolcore2.so"},
    {"HBarLeaderStyle", &CLSID_HBarLeaderStyle, "quolcore2.so"},
    {"TacticalGraphicStyle", &CLSID_TacticalGraphicStyle, "quolcore2.so"},
    {"TacticalGraphicDisplayList", &CLSID_TacticalGraphicDisplayList, "quolcore2.so"},
    {"TacticalGraphicLayer", &CLSID_TacticalGraphicLayer, "quolcore2.so"},
    {"ForceElement2525BRenderer", &CLSID_ForceElement2525BRenderer, "quolcore2.so"},
    {"ForceElementAPP6ARenderer", &CLSID_ForceElementAPP6ARenderer, "quolcore2.so"},
    {"EchelonScaleFilter", &CLSID_EchelonScaleFilter, "quolcore2.so"},
    // quoltacticalrenderers2
    {"TacticalGraphic2525BRenderer", &CLSID_TacticalGraphic2525BRenderer, "quoltacticalrenderers2.so"},
    {"TacticalGraphicAPP6ARenderer", &CLSID_TacticalGraphicAPP6ARenderer, "quoltacticalrenderers2.so"},
    {"Areas2525B", &CLSID_Areas2525B, "quoltacticalrenderers2.so"},
    {"Arrows2525B", &CLSID_Arrows2525B, "quoltacticalrenderers2.so"},
    {"Boundaries2525B", &CLSID_Boundaries2525B, "quoltacticalrenderers2.so"},
    {"FLOT2525B", &CLSID_FLOT2525B, "quoltacticalrenderers2.so"},
    {"OtherLines2525B", &CLSID_OtherLines2525B, "quoltacticalrenderers2.so"},
    {"OtherPoints2525B", &CLSID_OtherPoints2525B, "quoltacticalrenderers2.so"},
    {"METOCPoints2525B", &CLSID_METOCPoints2525B, "quoltacticalrenderers2.so"},
    {"Lines2525B", &CLSID_Lines2525B, "quoltacticalrenderers2.so"},
    {"METOCLines2525B", &CLSID_METOCLines2525B, "quoltacticalrenderers2.so"},
    {"METOCLinesChange1", &CLSID_METOCLinesChange1, "quoltacticalrenderers2.so"},
    {"METOCPointsChange1", &CLSID_METOCPointsChange1, "quoltacticalrenderers2.so"},
    {"METOCAreasChange1", &CLSID_METOCAreasChange1, "quoltacticalrenderers2.so"},
    {"MSAreas2525B", &CLSID_MSAreas2525B, "quoltacticalrenderers2.so"},
    {"MSLines2525B", &CLSID_MSLines2525B, "quoltacticalrenderers2.so"},
    {"MSPoints2525B", &CLSID_MSPoints2525B, "quoltacticalrenderers2.so"},
    {"LineObs2525B", &CLSID_LineObs2525B, "quoltacticalrenderers2.so"},
    {"LineObs2525BG", &CLSID_LineObs2525BG, "quoltacticalrenderers2.so"},
    {"AreaObs2525B", &CLSID_AreaObs2525B, "quoltacticalrenderers2.so"},
    {"AreaObs2525BG", &CLSID_AreaObs2525BG, "quoltacticalrenderers2.so"},
    {"PointObs2525B", &CLSID_PointObs2525B, "quoltacticalrenderers2.so"},
    {"PointObs2525BG", &CLSID_PointObs2525BG, "quoltacticalrenderers2.so"},
    {"MultipointArrows", &CLSID_MultipointArrows, "quoltacticalrenderers2.so"},
    {"Points2525B", &CLSID_Points2525B, "quoltacticalrenderers2.so"},
    {"C2GMPoints2525B", &CLSID_C2GMPoints2525B, "quoltacticalrenderers2.so"},
    {"SwoopArrows", &CLSID_SwoopArrows, "quoltacticalrenderers2.so"},
    {"TaskAreas2525B", &CLSID_TaskAreas2525B, "quoltacticalrenderers2.so"},
    {"TaskLines2525B", &CLSID_TaskLines2525B, "quoltacticalrenderers2.so"},
    {"C2GMAreas2525B", &CLSID_C2GMAreas2525B, "quoltacticalrenderers2.so"},
    {"C2GMLines2525B", &CLSID_C2GMLines2525B, "quoltacticalrenderers2.so"},
    {"TaskPoints2525B", &CLSID_TaskPoints2525B, "quoltacticalrenderers2.so"},
    {"CSSAreas2525B", &CLSID_CSSAreas2525B, "quoltacticalrenderers2.so"},
    {"CSSLines2525B", &CLSID_CSSLines2525B, "quoltacticalrenderers2.so"},
    {"CSSPoints2525B", &CLSID_CSSPoints2525B, "quoltacticalrenderers2.so"},
    {"FSAreas2525B", &CLSID_FSAreas2525B, "quoltacticalrenderers2.so"},
    {"FSAreasChange1", &CLSID_FSAreasChange1, "quoltacticalrenderers2.so"},
    {"FSLines2525B", &CLSID_FSLines2525B, "quoltacticalrenderers2.so"},
    {"FSLinesChange1", &CLSID_FSLinesChange1, "quoltacticalrenderers2.so"},
    {"FSPoints2525B", &CLSID_FSPoints2525B, "quoltacticalrenderers2.so"},
    {"FSPointsChange1", &CLSID_FSPointsChange1, "quoltacticalrenderers2.so"},
    // quolsymbols
    {"QuolMarkerSymbol", &CLSID_QuolMarkerSymbol, "quolsymbols.so"},
    {"QuolLineSymbol", &CLSID_QuolLineSymbol, "quolsymbols.so"},
    {"QuolFillSymbol", &CLSID_QuolFillSymbol, "quolsymbols.so"},
    {"QuolGroupElement", &CLSID_QuolGroupElement, "quolsymbols.so"},
    {"GeometryKey", &CLSID_GeometryKey, "quolsymbols.so"},
    {"SimpleQuolRenderer", &CLSID_SimpleQuolRenderer, "quolsymbols.so"},
    {"QuickQuolRenderer", &CLSID_QuickQuolRenderer, "quolsymbols.so"},
    // halvocore
    {"Billboard3D", &CLSID_Billboard3D, "halvocore.so"},
    {"BillboardFont3D", &CLSID_BillboardFont3D, "halvocore.so"},
    {"BillboardLabel3D", &CLSID_BillboardLabel3D, "halvocore.so"},
    {"Ellipsoid3D", &CLSID_Ellipsoid3D, "halvocore.so"},
    {"ExtrudedFont3D", &CLSID_ExtrudedFont3D, "halvocore.so"},
    {"Font3D", &CLSID_Font3D, "halvocore.so"},
    {"GeoExtrusion3D", &CLSID_GeoExtrusion3D, "halvocore.so"},
    {"GradientMaterial3D", &CLSID_GradientMaterial3D, "halvocore.so"},
    {"GroupGraphic3D", &CLSID_GroupGraphic3D, "halvocore.so"},
    {"LabeledBillboard3D", &CLSID_LabeledBillboard3D, "halvocore.so"},
    {"Orientation3D", &CLSID_Orientation3D, "halvocore.so"},
    {"PartialEllipsoid3D", &CLSID_PartialEllipsoid3D, "halvocore.so"},
    {"SimpleMaterial3D", &CLSID_SimpleMaterial3D, "halvocore.so"},
    {"TextPoint3D", &CLSID_TextPoint3D, "halvocore.so"},
    {"Texture3D", &CLSID_Texture3D, "halvocore.so"},
    {"TextureMaterial3D", &CLSID_TextureMaterial3D, "halvocore.so"},
    // quolddd
    {"OrvelSettings", &CLSID_OrvelSettings, "quolddd.so"},
    {"StatefulRenderOptions", &CLSID_StatefulRenderOptions, "quolddd.so"},
};

// Taken from the array itself, so adding or removing a row needs no second edit. It has to be
// computed here, where the initializer fixes the array's length; a declaration without a bound
// would not give it. Valid indexes run from 0 to one less than this count, and a number of any
// size can be brought into that range by taking its remainder. The value is a compile-time
// constant, so it is already set when other files' initializers run.
const size_t kPersistableClassCount = std::size(kPersistableClasses);

// Compares whole names with case, so "Line" finds the eighth row and is not confused with
// "Lines2525B", while "line" finds nothing. The name needs no terminating zero, so it can be a
// view straight into the input's bytes. An empty name matches no row. The result points into the
// table: it stays valid until the process ends, and the caller must not free it.
const PersistableClass* FindPersistableClass(std::string_view name) {
  // The loop variable has to be a reference, because its address is returned; a copy would be gone
  // once the function ends. The first match wins, so a second row with the same name would never
  // be found. A plain scan is enough for a table of this size, and it leaves the row order free to
  // follow the libraries.
  for (const PersistableClass& row : kPersistableClasses)
    if (name == row.name) return &row;
  // An unknown name is an ordinary result and not a failed requirement, since fuzz inputs can hold
  // any bytes. Callers have to test for null before they read the row.
  return nullptr;
}

}  // namespace fuzzstreams
