// The host display library: its classes, their registry scripts and the library's entry points.
#include "host/display/CancelTracker.h"
#include "host/display/CartographicLineSymbol.h"
#include "host/display/CharacterMarkerSymbol.h"
#include "host/display/DisplayFilters.h"
#include "host/display/DisplayTransformation.h"
#include "host/display/ImageExporters.h"
#include "host/display/MarkerFillSymbol.h"
#include "host/display/MarkerLineSymbol.h"
#include "host/display/MultiLayerFillSymbol.h"
#include "host/display/MultiLayerLineSymbol.h"
#include "host/display/MultiLayerMarkerSymbol.h"
#include "host/display/PointTracker.h"
#include "host/display/PictureMarkerSymbol.h"
#include "host/display/RgbColor.h"
#include "host/display/ScreenDisplay.h"
#include "host/display/ServerStyleGallery.h"
#include "host/display/SimpleDisplay.h"
#include "host/display/SimpleFillSymbol.h"
#include "host/display/SimpleLineSymbol.h"
#include "host/display/SimpleMarkerSymbol.h"
#include "host/display/Template.h"
#include "host/display/TextSymbol.h"
#include "platform/atl/RegistryScript.h"
#include "host/data/XmlInterfaces.h"
#include "platform/Resources.h"
#include "platform/atl/ComModule.h"

namespace {

using namespace hostdisplay;

// The class identifiers as text, in macros and not constants, because the scripts below join them
// to other string literals, which works for literals only. A class takes five entries in all: its
// text here, the pairing with its CLSID, its script, a numbered resource and a line of the class
// map. The five lists cover the same 26 classes, so a class has to be added to, or taken out of,
// each of them. Clients create a class by its identifier, so changing one cuts them off.
#define RGBCOLOR_ID "{402B5B25-4DA4-44F6-9BBF-D16D80AA712B}"
#define DISPLAYTRANSFORMATION_ID "{741A0A7D-8A12-4E51-8B62-849F8A7F919B}"
#define SIMPLEDISPLAY_ID "{656AB3C3-0DBD-43B5-B0E5-C62842155434}"
#define SCREENDISPLAY_ID "{4A89BC6F-72D4-4207-AE36-9B0F80D8070C}"
#define TRANSPARENCYDISPLAYFILTER_ID "{D1C02E59-3DB5-4C82-B328-B242FCB40097}"
#define CANCELTRACKER_ID "{32A04A7F-C822-4708-AAFC-D1A265703518}"
#define POINTTRACKER_ID "{A47BE1CF-F3F1-47D4-9567-C2B94B7B1D6C}"
#define SIMPLELINESYMBOL_ID "{B1A01288-6E9A-48A8-BD9A-D6C8DF48956D}"
#define CARTOGRAPHICLINESYMBOL_ID "{0D8391F3-8163-4CCF-9EBD-B6E8F6466FF7}"
#define MARKERLINESYMBOL_ID "{0340761D-07C5-492D-A57D-4A2B70FDE764}"
#define MULTILAYERLINESYMBOL_ID "{45C8221A-FC2E-4DBA-A565-0ED910FE052D}"
#define TEMPLATE_ID "{CA16DF7E-2E2D-4744-B4F6-916DFB6D7EEB}"
#define SIMPLEFILLSYMBOL_ID "{B34944D0-4F98-424D-BBC5-11BD815467C6}"
#define MARKERFILLSYMBOL_ID "{E241BE15-8F83-4F6A-B3A5-1298F2FD8F32}"
#define MULTILAYERFILLSYMBOL_ID "{C5B9609C-0854-46EA-859F-ED7797A76881}"
#define SIMPLEMARKERSYMBOL_ID "{A8E6A025-E18D-4C76-8C98-AEB42E6CEB4E}"
#define CHARACTERMARKERSYMBOL_ID "{419B25D6-8667-4665-A12E-50AC5A22E78A}"
#define PICTUREMARKERSYMBOL_ID "{1D5213EB-5DED-48D0-9E55-43F0024162E9}"
#define MULTILAYERMARKERSYMBOL_ID "{2C91AC93-1B7B-4F0C-AF23-1CD63C8AB392}"
#define TEXTSYMBOL_ID "{B343A822-8A48-4BB0-B6EE-47D822B953B8}"
#define EXPORTBMP_ID "{58F48B78-1D7E-4D8D-AD73-FFFAAE159A30}"
#define EXPORTPNG_ID "{438BADB3-AB5B-4375-8882-DF3B339562E7}"
#define EXPORTJPEG_ID "{5638DB2D-FD16-4FEA-A7AC-65E1F9BE4537}"
#define EXPORTTIFF_ID "{550200D6-641E-4991-B578-98781C1AF346}"
#define EXPORTGIF_ID "{B31AB393-3559-4332-964C-65A8C742C73A}"
#define SERVERSTYLEGALLERY_ID "{91B14F32-23AE-4A7B-961F-FC1A815FA313}"

// Pairs each binary CLSID with its text above. The two have to name the same class: the class map
// goes by the CLSID, while the registry holds what the script says in text. Were they to differ,
// the registry would announce an identifier for which the class map has no entry, and creating the
// object through it would fail. A line copied for a new class needs both names changed.
QUOL_CLASS_ID_MATCHES(CLSID_RgbColor, RGBCOLOR_ID);
QUOL_CLASS_ID_MATCHES(CLSID_DisplayTransformation, DISPLAYTRANSFORMATION_ID);
QUOL_CLASS_ID_MATCHES(CLSID_SimpleDisplay, SIMPLEDISPLAY_ID);
QUOL_CLASS_ID_MATCHES(CLSID_ScreenDisplay, SCREENDISPLAY_ID);
QUOL_CLASS_ID_MATCHES(CLSID_TransparencyDisplayFilter, TRANSPARENCYDISPLAYFILTER_ID);
QUOL_CLASS_ID_MATCHES(CLSID_CancelTracker, CANCELTRACKER_ID);
QUOL_CLASS_ID_MATCHES(CLSID_PointTracker, POINTTRACKER_ID);
QUOL_CLASS_ID_MATCHES(CLSID_SimpleLineSymbol, SIMPLELINESYMBOL_ID);
QUOL_CLASS_ID_MATCHES(CLSID_CartographicLineSymbol, CARTOGRAPHICLINESYMBOL_ID);
QUOL_CLASS_ID_MATCHES(CLSID_MarkerLineSymbol, MARKERLINESYMBOL_ID);
QUOL_CLASS_ID_MATCHES(CLSID_MultiLayerLineSymbol, MULTILAYERLINESYMBOL_ID);
QUOL_CLASS_ID_MATCHES(CLSID_Template, TEMPLATE_ID);
QUOL_CLASS_ID_MATCHES(CLSID_SimpleFillSymbol, SIMPLEFILLSYMBOL_ID);
QUOL_CLASS_ID_MATCHES(CLSID_MarkerFillSymbol, MARKERFILLSYMBOL_ID);
QUOL_CLASS_ID_MATCHES(CLSID_MultiLayerFillSymbol, MULTILAYERFILLSYMBOL_ID);
QUOL_CLASS_ID_MATCHES(CLSID_SimpleMarkerSymbol, SIMPLEMARKERSYMBOL_ID);
QUOL_CLASS_ID_MATCHES(CLSID_CharacterMarkerSymbol, CHARACTERMARKERSYMBOL_ID);
QUOL_CLASS_ID_MATCHES(CLSID_PictureMarkerSymbol, PICTUREMARKERSYMBOL_ID);
QUOL_CLASS_ID_MATCHES(CLSID_MultiLayerMarkerSymbol, MULTILAYERMARKERSYMBOL_ID);
QUOL_CLASS_ID_MATCHES(CLSID_TextSymbol, TEXTSYMBOL_ID);
QUOL_CLASS_ID_MATCHES(CLSID_ExportBMP, EXPORTBMP_ID);
QUOL_CLASS_ID_MATCHES(CLSID_ExportPNG, EXPORTPNG_ID);
QUOL_CLASS_ID_MATCHES(CLSID_ExportJPEG, EXPORTJPEG_ID);
QUOL_CLASS_ID_MATCHES(CLSID_ExportTIFF, EXPORTTIFF_ID);
QUOL_CLASS_ID_MATCHES(CLSID_ExportGIF, EXPORTGIF_ID);
QUOL_CLASS_ID_MATCHES(CLSID_ServerStyleGallery, SERVERSTYLEGALLERY_ID);

// The compiler joins adjacent string literals, so no operator is missing between the two macros:
// the result is one array with the class script followed by the script for the XML type. Both
// parts repeat the name and the identifier, which have to agree. The scripts are arrays and not
// pointers so that REGISTRY_ENTRY can take their length. All the classes here use the form without
// a ProgID, so clients create them by CLSID.
constexpr char kRgbColorScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("RgbColor", RGBCOLOR_ID)
    HOST_XML_TYPE_SCRIPT(HOST_XML_NS_VEXO, "RgbColor", RGBCOLOR_ID);
// A class script alone, without an XML type: so it is for the transformation, the displays, the
// display filter and the trackers, and further down for the exporters and the style gallery.
constexpr char kDisplayTransformationScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("DisplayTransformation", DISPLAYTRANSFORMATION_ID);
constexpr char kSimpleDisplayScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("SimpleDisplay", SIMPLEDISPLAY_ID);
constexpr char kScreenDisplayScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("ScreenDisplay", SCREENDISPLAY_ID);
constexpr char kTransparencyDisplayFilterScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("TransparencyDisplayFilter", TRANSPARENCYDISPLAYFILTER_ID);
constexpr char kCancelTrackerScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("CancelTracker", CANCELTRACKER_ID);
constexpr char kPointTrackerScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("PointTracker", POINTTRACKER_ID);
// The symbols carry the second script as RgbColor does, and so does Template. A new symbol given
// the class script alone would lack the entry for its XML type.
constexpr char kSimpleLineSymbolScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("SimpleLineSymbol", SIMPLELINESYMBOL_ID)
    HOST_XML_TYPE_SCRIPT(HOST_XML_NS_VEXO, "SimpleLineSymbol", SIMPLELINESYMBOL_ID);
constexpr char kCartographicLineSymbolScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("CartographicLineSymbol", CARTOGRAPHICLINESYMBOL_ID)
    HOST_XML_TYPE_SCRIPT(HOST_XML_NS_VEXO, "CartographicLineSymbol", CARTOGRAPHICLINESYMBOL_ID);
constexpr char kMarkerLineSymbolScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("MarkerLineSymbol", MARKERLINESYMBOL_ID)
    HOST_XML_TYPE_SCRIPT(HOST_XML_NS_VEXO, "MarkerLineSymbol", MARKERLINESYMBOL_ID);
constexpr char kMultiLayerLineSymbolScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("MultiLayerLineSymbol", MULTILAYERLINESYMBOL_ID)
    HOST_XML_TYPE_SCRIPT(HOST_XML_NS_VEXO, "MultiLayerLineSymbol", MULTILAYERLINESYMBOL_ID);
constexpr char kTemplateScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("Template", TEMPLATE_ID)
    HOST_XML_TYPE_SCRIPT(HOST_XML_NS_VEXO, "Template", TEMPLATE_ID);
constexpr char kSimpleFillSymbolScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("SimpleFillSymbol", SIMPLEFILLSYMBOL_ID)
    HOST_XML_TYPE_SCRIPT(HOST_XML_NS_VEXO, "SimpleFillSymbol", SIMPLEFILLSYMBOL_ID);
constexpr char kMarkerFillSymbolScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("MarkerFillSymbol", MARKERFILLSYMBOL_ID)
    HOST_XML_TYPE_SCRIPT(HOST_XML_NS_VEXO, "MarkerFillSymbol", MARKERFILLSYMBOL_ID);
constexpr char kMultiLayerFillSymbolScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("MultiLayerFillSymbol", MULTILAYERFILLSYMBOL_ID)
    HOST_XML_TYPE_SCRIPT(HOST_XML_NS_VEXO, "MultiLayerFillSymbol", MULTILAYERFILLSYMBOL_ID);
constexpr char kSimpleMarkerSymbolScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("SimpleMarkerSymbol", SIMPLEMARKERSYMBOL_ID)
    HOST_XML_TYPE_SCRIPT(HOST_XML_NS_VEXO, "SimpleMarkerSymbol", SIMPLEMARKERSYMBOL_ID);
constexpr char kCharacterMarkerSymbolScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("CharacterMarkerSymbol", CHARACTERMARKERSYMBOL_ID)
    HOST_XML_TYPE_SCRIPT(HOST_XML_NS_VEXO, "CharacterMarkerSymbol", CHARACTERMARKERSYMBOL_ID);
constexpr char kPictureMarkerSymbolScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("PictureMarkerSymbol", PICTUREMARKERSYMBOL_ID)
    HOST_XML_TYPE_SCRIPT(HOST_XML_NS_VEXO, "PictureMarkerSymbol", PICTUREMARKERSYMBOL_ID);
constexpr char kMultiLayerMarkerSymbolScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("MultiLayerMarkerSymbol", MULTILAYERMARKERSYMBOL_ID)
    HOST_XML_TYPE_SCRIPT(HOST_XML_NS_VEXO, "MultiLayerMarkerSymbol", MULTILAYERMARKERSYMBOL_ID);
constexpr char kTextSymbolScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("TextSymbol", TEXTSYMBOL_ID)
    HOST_XML_TYPE_SCRIPT(HOST_XML_NS_VEXO, "TextSymbol", TEXTSYMBOL_ID);
// The names in the scripts are plain string literals, so renaming a C++ class does not change
// them.
constexpr char kExportBMPScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("ExportBMP", EXPORTBMP_ID);
constexpr char kExportPNGScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("ExportPNG", EXPORTPNG_ID);
constexpr char kExportJPEGScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("ExportJPEG", EXPORTJPEG_ID);
constexpr char kExportTIFFScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("ExportTIFF", EXPORTTIFF_ID);
constexpr char kExportGIFScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("ExportGIF", EXPORTGIF_ID);
constexpr char kServerStyleGalleryScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("ServerStyleGallery", SERVERSTYLEGALLERY_ID);

// Makes a table row from the script array itself. sizeof counts the closing zero, hence the minus
// one: an array holding three characters has size 4 and gives 3. This works on arrays only; for a
// script declared as a pointer, sizeof would be that of the pointer, 8 on a 64-bit build, and the
// row would claim 7 characters whatever the script's length.
#define REGISTRY_ENTRY(id, script) \
  ::platform::ResourceEntry { ::platform::ResourceKind::Registry, id, script, sizeof(script) - 1 }

// Rows go by number, not position: MarkerLineSymbol is 114 and stands after Template here, but
// before MultiLayerLineSymbol in the class map. In ATL's scheme a class names its registry script
// by such a number, so the numbers have to be unique, and changing one means changing its class as
// well. The groups leave gaps, so that lines (from 110), fills (from 120), markers (from 130) or
// exporters (from 150) can grow without renumbering.
const platform::ResourceEntry g_resources[] = {
    REGISTRY_ENTRY(101, kRgbColorScript),
    REGISTRY_ENTRY(102, kDisplayTransformationScript),
    REGISTRY_ENTRY(103, kSimpleDisplayScript),
    REGISTRY_ENTRY(104, kScreenDisplayScript),
    REGISTRY_ENTRY(105, kTransparencyDisplayFilterScript),
    REGISTRY_ENTRY(106, kCancelTrackerScript),
    REGISTRY_ENTRY(107, kPointTrackerScript),
    REGISTRY_ENTRY(110, kSimpleLineSymbolScript),
    REGISTRY_ENTRY(111, kCartographicLineSymbolScript),
    REGISTRY_ENTRY(112, kMultiLayerLineSymbolScript),
    REGISTRY_ENTRY(113, kTemplateScript),
    REGISTRY_ENTRY(114, kMarkerLineSymbolScript),
    REGISTRY_ENTRY(120, kSimpleFillSymbolScript),
    REGISTRY_ENTRY(121, kMarkerFillSymbolScript),
    REGISTRY_ENTRY(122, kMultiLayerFillSymbolScript),
    REGISTRY_ENTRY(130, kSimpleMarkerSymbolScript),
    REGISTRY_ENTRY(131, kCharacterMarkerSymbolScript),
    REGISTRY_ENTRY(132, kPictureMarkerSymbolScript),
    REGISTRY_ENTRY(133, kMultiLayerMarkerSymbolScript),
    REGISTRY_ENTRY(140, kTextSymbolScript),
    REGISTRY_ENTRY(150, kExportBMPScript),
    REGISTRY_ENTRY(151, kExportPNGScript),
    REGISTRY_ENTRY(152, kExportJPEGScript),
    REGISTRY_ENTRY(153, kExportTIFFScript),
    REGISTRY_ENTRY(154, kExportGIFScript),
    REGISTRY_ENTRY(160, kServerStyleGalleryScript),
};

// Ties each CLSID to the C++ class made for it. As in ATL, requests for a class object are
// answered from this map, so a class left out of it could not be created, even with its script in
// the table above. The class names are found through the using directive at the top of the unnamed
// namespace.
platform::ClassMapEntry g_classMap[] = {
    OBJECT_ENTRY(CLSID_RgbColor, RgbColor),
    OBJECT_ENTRY(CLSID_DisplayTransformation, DisplayTransformation),
    OBJECT_ENTRY(CLSID_SimpleDisplay, SimpleDisplay),
    OBJECT_ENTRY(CLSID_ScreenDisplay, ScreenDisplay),
    OBJECT_ENTRY(CLSID_TransparencyDisplayFilter, TransparencyDisplayFilter),
    OBJECT_ENTRY(CLSID_CancelTracker, CancelTracker),
    OBJECT_ENTRY(CLSID_PointTracker, PointTracker),
    OBJECT_ENTRY(CLSID_SimpleLineSymbol, SimpleLineSymbol),
    OBJECT_ENTRY(CLSID_CartographicLineSymbol, CartographicLineSymbol),
    OBJECT_ENTRY(CLSID_MarkerLineSymbol, MarkerLineSymbol),
    OBJECT_ENTRY(CLSID_MultiLayerLineSymbol, MultiLayerLineSymbol),
    OBJECT_ENTRY(CLSID_Template, Template),
    OBJECT_ENTRY(CLSID_SimpleFillSymbol, SimpleFillSymbol),
    OBJECT_ENTRY(CLSID_MarkerFillSymbol, MarkerFillSymbol),
    OBJECT_ENTRY(CLSID_MultiLayerFillSymbol, MultiLayerFillSymbol),
    OBJECT_ENTRY(CLSID_SimpleMarkerSymbol, SimpleMarkerSymbol),
    OBJECT_ENTRY(CLSID_CharacterMarkerSymbol, CharacterMarkerSymbol),
    OBJECT_ENTRY(CLSID_PictureMarkerSymbol, PictureMarkerSymbol),
    OBJECT_ENTRY(CLSID_MultiLayerMarkerSymbol, MultiLayerMarkerSymbol),
    OBJECT_ENTRY(CLSID_TextSymbol, TextSymbol),
    OBJECT_ENTRY(CLSID_ExportBMP, ExportBMP),
    OBJECT_ENTRY(CLSID_ExportPNG, ExportPNG),
    OBJECT_ENTRY(CLSID_ExportJPEG, ExportJPEG),
    OBJECT_ENTRY(CLSID_ExportTIFF, ExportTIFF),
    OBJECT_ENTRY(CLSID_ExportGIF, ExportGIF),
    OBJECT_ENTRY(CLSID_ServerStyleGallery, ServerStyleGallery),
};

}  // namespace

// Hands the table of scripts to the platform layer. This line and the next stand outside the
// unnamed namespace, yet they see both tables because they are in the same file.
QUOL_RESOURCE_TABLE(g_resources);
// COM looks up a library's entry points, such as DllGetClassObject, by their plain names, so they
// are made at global scope; they work from the class map passed here.
QUOL_STANDARD_DLL_EXPORTS(g_classMap, nullptr)
