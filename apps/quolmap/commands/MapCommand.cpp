// quolmap map: feature classes of a GeoPackage or file geodatabase drawn as force-element layers through the
// host map into an image with its world file; the map can be saved as a map document and drawn again from
// one.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "apps/quolmap/commands/Command.h"
#include "apps/quolmap/run/CommandSupport.h"
#include "apps/quolmap/run/DataLayers.h"
#include "apps/quolmap/commands/GraphicFieldsHelp.h"
#include "apps/quolmap/output/ImageFile.h"
#include "apps/quolmap/output/OutputTemporaries.h"
#include "apps/quolmap/layers/MapLabelFields.h"
#include "apps/quolmap/documents/MapDocumentFile.h"
#include "apps/quolmap/data/Datasets.h"
#include "apps/quolmap/data/MapRequest.h"
#include "apps/quolmap/data/LayerData.h"
#include "apps/quolmap/map/Selection.h"
#include "apps/quolmap/map/ExtentChecks.h"
#include "apps/quolmap/map/LayersExtent.h"
#include "apps/quolmap/data/MixedTables.h"
#include "apps/quolmap/map/MapProjection.h"
#include "apps/quolmap/map/MapView.h"
#include "apps/quolmap/map/GridNorth.h"
#include "apps/quolmap/map/MetreSizes.h"
#include "apps/quolmap/output/PhaseProgress.h"
#include "apps/quolmap/layers/ProximityRule.h"
#include "apps/quolmap/output/RunFiles.h"
#include "apps/quolmap/output/InkBox.h"
#include "apps/quolmap/output/SymbolRenderer.h"
#include "apps/quolmap/layers/FeatureLabelFields.h"
#include "apps/quolmap/layers/GroupingDisplay.h"
#include "apps/quolmap/layers/LeaderColumns.h"
#include "apps/quolmap/documents/KindsGained.h"
#include "apps/quolmap/run/CensusVerdict.h"
#include "apps/quolmap/census/FeatureCensus.h"
#include "apps/quolmap/census/GroupingShortfalls.h"
#include "host/carto/HostCarto.h"
#include "host/display/HostDisplay.h"
#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/HostGeometry.h"
#include "platform/ComRuntime.h"
#include "platform/Kernel.h"
#include "platform/atl/ComBSTR.h"
#include "typelib/CoreClassIds.h"

namespace quolmap {
// File-local, named apart from the other commands' (the program is built in unity batches).
namespace mapcommand {

// Turns one command line into a map image with its world file and, when asked, a saved map
// document. Run reads the options into a MapRequest, starts the libraries, opens the image and
// gets the map either from BuildMap or from a loaded document. A MapView carries on from there
// what was learnt: the system the coordinates were given in, the system drawn in, and what fell
// short of the request. The layers are watched by a census before they are framed and drawn, so
// watching must come first. DrawMap draws into the opened image, and the census then decides
// whether the image is finished or abandoned. Commands reach this code through the Command that
// MapCommand returns.
constexpr double kMapMaxPoints = 500;

// The options are found again by these names, as string literals in ReadRequest, Files and Run, so
// a name changed here must be changed there too. An option with no value name is a flag, asked for
// with Has; true after the value name marks one that may be given again, read with All. Run also
// keeps a list of the names that do not go with --load, to which a new option of the map's looks
// may belong.
const std::vector<quolapp::OptionSpec>& Options() {
  static const std::vector<quolapp::OptionSpec> options = {
      {"data", 0, "FILE", true,
       "the data to draw from: a GeoPackage file, a file geodatabase (.gdb folder), a folder of\n"
       "shapefiles or one .shp file, a GeoJSON file (.geojson, .json) or a PostGIS server (.kvx\n"
       "connection file of lines SERVER=host, INSTANCE=port, DATABASE=name, USER=role and\n"
       "PASSWORD=password, others refused; without PASSWORD, libpq's PGPASSWORD or ~/.pgpass; see\n"
       "docs/server.md); opened read-only; given again, each dataset's classes are drawn over the last's"},
      {"record-standard", 0, nullptr, false,
       "open the data for writing, so that the layers record the symbology standard in the metadata of\n"
       "classes that have none (as a GIS does); without it the data is left untouched"},
      {"layer", 0, "NAME", true,
       "a feature class to draw (default: every area, line and point class); force elements as a\n"
       "force-element layer, tactical graphics as a tactical-graphic layer"},
      kFieldOption,
      kWhereOption,
      {"extent", 0, "XMIN,YMIN,XMAX,YMAX", false,
       "the map box to draw, in the data's coordinates (see \"coordinates\" below; default: the\n"
       "features with the symbols and labels drawn round them)"},
      {"srs", 0, "EPSG:N", false,
       "the coordinate system to draw in (default: for longitude and latitude the UTM zone of the\n"
       "data's centre, else the data's own); layers of other systems are projected into it. In longitude\n"
       "and latitude (EPSG:4326) a size in metres is taken at the scale of its parallel: circles,\n"
       "rectangles and range fans sized in metres reach 1/cos(latitude) times as far north and south as\n"
       "they should (told in a note). Data over 3 degrees outside the system's area of use are warned\n"
       "of (status 3)"},
      {"px", 0, "W[xH]", false,
       "the image size in pixels, each side 16 to 8192 (default 1024 wide, high as the extent asks, at most 8192)"},
      {"size", 0, "PT", false, "the symbol size in points (default 24)"},
      {"stack", 0, nullptr, false,
       "stack symbols of one side whose frames stand on one another where they are drawn (a\n"
       "headquarters' frame a staff's height above and beside its point); without --leader, also\n"
       "those whose frames overlap or lie over each other's texts; stacks left covering each other's\n"
       "frames, and symbols of two sides left covering each other's frames or texts, are told (status 3)"},
      {"leader", 0, nullptr, false,
       "move symbols whose frames crowd each other, overlap or lie over each other's texts (a\n"
       "designation beside a frame) aside behind leader lines, into a column laid inside the map\n"
       "where it covers no other symbol, its members spaced by what they draw; where no place round\n"
       "it is free, the one covering least, and where the map is too small for it, the members cut\n"
       "off at its edge, told (status 3)"},
      {"renderer", 0, "simple|quick", false,
       "draw the classes as plain feature layers through the simple (labelled) or quick military renderer"},
      kAffiliationColoursOption,
      {"select", 0, "X,Y", false,
       "select the symbols whose frames hold the point (in the data's coordinates, as --extent)\n"
       "and print them; of a unit standing there whose frame is drawn away (a headquarters' on its\n"
       "staff, one --leader moved), where its frame is drawn"},
      {"save", 0, "DOC", false,
       "also save the map as a map document (replaced with the image, together)"},
      {"load", 0, "DOC", false,
       "draw the map of a map document instead of --data (its data opened read-only): its layers\n"
       "as saved, under the standard they were saved under whatever --standard says (which\n"
       "--record-standard records in classes that record none), each class found by its table and kind\n"
       "of shape; a kind its table has gained since drawn as --data draws it (a note tells), a layer\n"
       "whose class its data no longer hold left out (status 3; an error with --strict)"},
      {"out", 0, "FILE", false, "the image file; its extension chooses the format"},
      kStandardOption,
      kStrictOption,
      kRegistryOption,
  };
  return options;
}

// The format takes eight texts, in this order: the options, the image extensions, the census, the
// labels, the graphic fields, the task lines, the area order and the registry. printf does not
// match them by name, so a %s moved or added in the text needs its argument moved or added at the
// same place, and a literal percent sign has to be doubled. The c_str() pointers of the temporary
// strings hold until the call returns.
void Help() {
  std::printf(
      "usage: quolmap map (--data FILE [--layer NAME ...] | --load DOC) --out FILE [options]\n"
      "\n"
      "Draws feature classes into an image with its world file: force elements as force-element layers,\n"
      "tactical graphics (every line and area class, and point classes of tactical graphics) as\n"
      "tactical-graphic layers drawn by the all-graphics renderer; with --renderer, every class as a plain\n"
      "feature layer drawn by the symbol library's simple or quick military feature renderer.\n"
      "Classes of force elements are drawn over those of tactical graphics (areas, then lines, then\n"
      "points), each in the order of the datasets; --layer draws the classes in its order. A class whose\n"
      "generic geometry column holds several kinds of shape (a CSV made into a GeoPackage or GeoJSON\n"
      "file) is drawn as a class of each kind, \"NAME (areas)\", \"NAME (lines)\" and \"NAME (points)\"\n"
      "(points and multipoints), and a point class of force elements and tactical graphics as a layer of\n"
      "each; its rows of no such kind are counted as left out: those without a shape (none, or an empty one)\n"
      "as such, a collection of shapes with the ogr2ogr line that makes a feature of each of its shapes.\n"
      "A force element stands at one point: one of a multipoint is left out, told with the ogr2ogr line that\n"
      "makes a feature of each point; a point graphic of one is drawn as the stand-in; --renderer draws the\n"
      "symbol of either at each point.\n"
      "Each class is drawn under one standard: the one it records, else --standard (which --record-standard\n"
      "writes into it), so that a run draws the same with --record-standard as without it; its force\n"
      "elements in that standard's symbols, its tactical graphics by that standard's all-graphics renderer\n"
      "alone. Under MIL-STD-2525B an identifier of APP-6A alone (category C: GFCPMGLBL-----X, GFCPMGAUAF----X,\n"
      "...) is not drawn, nor one of 2525B's first fire-support and weather sets that its later sets dropped\n"
      "(GFFPAS--------X, WAS-RR----P----); under APP-6A the graphics of both and those of APP-6A alone are\n"
      "drawn, and a 2525B identifier of the later sets alone (the circular target GFFPATC----F--X, ...) is\n"
      "not. Either is the magenta stand-in, counted as \"not a graphic of STANDARD, the standard of class\n"
      "NAME\" (status 3).\n"
      "\n"
      "options:\n%s\n"
      "output:\n"
      "  The format follows the extension of --out: %s. A world file is written beside it, and the\n"
      "  map's coordinate system as the side file IMAGE.aux.xml that GDAL reads.\n"
      "  A missing file, class or field, a where clause the data refuses and a where clause that selects\n"
      "  nothing are errors; nothing is written then. A class without a field the where clause names (of\n"
      "  another --data, or a shapefile's field cut to 10 characters, HigherForm for HigherFormation), or\n"
      "  whose database refuses the clause, is left out, counted with its fields, while another takes it\n"
      "  (status 3; --strict fails); where none does, the clause is refused. An output that is an input of the run (of shapefiles,\n"
      "  any file of theirs), lies inside a file geodatabase that is one or is another output (under any\n"
      "  name) is a wrong command line; files are replaced only whole.\n"
      "%s"
      "\n"
      "coordinates:\n"
      "  --extent and --select are read in the coordinate system of the data: that of every class of every\n"
      "  --data (or of the document's layers) where they all have the same one, whichever classes the where\n"
      "  clause leaves in and whatever the order of --data; longitude and latitude (WGS 84) where they are of\n"
      "  several systems (a GeoPackage in EPSG:4326 beside shapefiles in EPSG:32652: 126.9,37.7,127.4,38.3);\n"
      "  as they stand where none has a system. --srs does not change them.\n"
      "\n"
      "labels:\n"
      "  Each label is read from the field named by its property, its MIL-STD-2525B field letters or the\n"
      "  field's name, in any case and with spaces, \"_\" and \"-\" passed over, or cut to a shapefile's 10\n"
      "  characters (\"UniqueDesi\"). Where a class has several of them, each feature takes the label from\n"
      "  the first in this order that holds a text in it: the property, the letters, the field's name, then\n"
      "  the cut names; the unique designation from \"UniqueDesignation\" (or \"UniqueDesi\"), then \"T\",\n"
      "  then \"Name\" (a field \"Name\" beside them being a long name). Force elements stay one layer, so\n"
      "  that they stack and leader together; a class of tactical graphics, or any class under --renderer\n"
      "  simple, whose features take a label from different fields is drawn as a layer of each part, the\n"
      "  later ones named after the fields they read (\"lines, labels from Name\"). A feature drawn without a\n"
      "  label its row holds (a layer of a document saved before) is counted as drawn wrongly. Number fields X\n"
      "  and Y of points are taken for the coordinates they were made from, not for altitude and location:\n"
      "%s"
      "\n%s\n%s\n%s\n"
      "exit status:\n"
      "  0  every feature drawn as asked\n"
      "  1  nothing drawn (also when the libraries cannot be used, or the image or document cannot be written:\n"
      "     an output whose folder does not exist or may not be written into is told before the map is drawn);\n"
      "     with --strict, also when features are left out or drawn wrongly, data of no coordinate system that\n"
      "     can be read among them, or layers of a loaded document are left out\n"
      "  2  wrong command line\n"
      "  3  some features drawn, others left out or drawn wrongly; or an --extent that shows nothing drawn; or\n"
      "     --record-standard on data that cannot be written; or data of no coordinate system that can be read;\n"
      "     or features across the antimeridian drawn in an --srs that ends there (the long way round); or data\n"
      "     over 3 degrees outside the area of use of the --srs; or layers of a loaded document left out, their\n"
      "     classes gone from their data\n"
      "\n%s",
      quolapp::OptionsHelp(Options()).c_str(), ImageFile::Extensions(), CensusHelp(), MapLabelsHelp().c_str(),
      GraphicFieldsHelp(), TaskLinesHelp(), AreaOrderHelp(),
      quolapp::RegistryHelp());
}

// Splits the text at its commas into numbers, for the four of --extent and the two of --select. On
// false, why holds the message that Run prints as a wrong command line.
bool ReadNumbers(const std::string& name, const std::string& text, size_t count, std::vector<double>* values,
                 std::string* why) {
  // ReadRequest passes the same vector for --extent and then for --select, so the numbers of the
  // first must be cleared before the second is read.
  values->clear();
  std::stringstream parts(text);
  std::string part;
  while (std::getline(parts, part, ',')) {
    double value = 0;
    if (!quolapp::ParseDecimal(part, &value)) break;
    values->push_back(value);
  }
  // getline gives no part after a last comma, so "1,2,3,4," would count as four numbers; the look
  // at the last character refuses it. The count is tested first for a reason: an empty text gives
  // no values, which differs from the 2 or 4 asked for, and back() is then not called on an empty
  // string.
  if (values->size() != count || text.back() == ',') {
    *why = "--" + name + " takes " + std::to_string(count) + " finite numbers separated by commas, not \"" + text + "\"";
    return false;
  }
  return true;
}

// Reads W or WxH. For "800x600" x is 3, so the width is read from "800" and the height from what
// follows the x, "600". Each side is held to the range kMapMinPixels to kMapMaxPixels.
bool ReadPixels(const std::string& text, MapRequest* request, std::string* why) {
  const size_t x = text.find('x');
  // Without an "x", find returns npos, and substr(0, npos) is the whole text, so one call serves
  // both forms.
  if (!quolapp::ReadWhole("px", text.substr(0, x), kMapMinPixels, kMapMaxPixels, &request->width, why)) return false;
  // The height is left as the request had it, to be chosen from the extent. The return must come
  // before the next line, where npos + 1 would wrap to 0 and read the width again as the height.
  if (x == std::string::npos) return true;
  return quolapp::ReadWhole("px", text.substr(x + 1), kMapMinPixels, kMapMaxPixels, &request->height, why);
}

// Fills the request from the options and stops at the first that does not hold, with the reason in
// why; the request is then partly filled and Run does not use it. Options that are absent leave
// the request's own defaults in place. It also runs under --load, where Run has already refused
// the options that belong to --data, so there the extent, system and pixel size stay unset.
bool ReadRequest(const quolapp::CommandLine& line, MapRequest* request, std::string* why) {
  request->data = line.All("data");
  request->layers = line.All("layer");
  if (request->data.size() > 1 && !request->layers.empty()) {
    *why = "--layer names the classes of one --data; with several, each one's classes are drawn";
    return false;
  }
  if (!ReadDataOptions(line, request, why)) return false;
  std::vector<double> numbers;
  if (const std::string* extent = line.One("extent")) {
    if (!ReadNumbers("extent", *extent, 4, &numbers, why)) return false;
    // A box without width or height is refused as well, since the comparison includes equality:
    // 5,0,5,9 fails. So is a box written across the antimeridian in degrees: 170,-10,-170,10 has
    // an XMAX below its XMIN.
    if (numbers[2] <= numbers[0] || numbers[3] <= numbers[1]) {
      *why = "--extent needs XMIN < XMAX and YMIN < YMAX";
      return false;
    }
    request->extent = numbers;
  }
  if (const std::string* srs = line.One("srs")) request->srs = *srs;
  if (const std::string* px = line.One("px"); px && !ReadPixels(*px, request, why)) return false;
  if (const std::string* size = line.One("size");
      size && !quolapp::ReadDecimal("size", *size, 0, kMapMaxPoints, &request->points, why))
    return false;
  // The test for --stack, --leader and --select stands inside this branch because they clash with
  // the plain feature layers of --renderer, whichever of the two renderers is named.
  if (const std::string* renderer = line.One("renderer")) {
    if (*renderer != "simple" && *renderer != "quick") {
      *why = "--renderer is simple or quick, not \"" + *renderer + "\"";
      return false;
    }
    request->renderer = *renderer;
    for (const char* option : {"stack", "leader", "select"})
      if (line.Has(option)) {
        *why = std::string("--") + option + " goes with force-element layers, not with --renderer";
        return false;
      }
  }
  request->recordStandard = line.Has("record-standard");
  request->stack = line.Has("stack");
  request->leader = line.Has("leader");
  if (const std::string* select = line.One("select")) {
    if (!ReadNumbers("select", *select, 2, &numbers, why)) return false;
    // The point is kept as typed, in the coordinates of the data. It cannot be projected yet, for
    // the system of the data is known only after the layers are read and that of the map only
    // after framing; Run does it then.
    request->select = std::make_pair(numbers[0], numbers[1]);
  }
  return true;
}

// The map of the request's datasets and layers, each dataset's classes in order, not yet framed; none after
// telling why.
CComPtr<IHostMap> BuildMap(const MapRequest& request, Engine& engine, std::vector<CComPtr<ILayer>>* layers,
                           MapView* view, PhaseProgress& progress, std::vector<LayerCensus>* leftOut) {
  quolapp::ErrorReport report;
  CComPtr<IHostMap> map;
  if (FAILED(platform::CreateAndRun(CLSID_HostMap, IID_IHostMap, reinterpret_cast<void**>(&map)))) {
    report.step = "cannot create the host map";
    engine.Tell(report);
    return {};
  }
  // AddDataLayers fills this with the coordinate systems it meets, from which the next steps
  // choose the one that --extent and --select are read in.
  std::vector<CComPtr<ISpatialReference>> systems;
  if (!AddDataLayers(request, map, engine, layers, progress, leftOut, &systems)) return {};
  // Set whether or not there is an --extent, because Run needs it for --select too. A loaded
  // document does not pass through here, so Run works it out from the layers instead.
  view->given = GivenReference(systems);
  // The box is put to three tests of different weight. One that makes no sense in the system ends
  // the run with a remedy; one that looks like coordinates of another kind is warned of and drawn;
  // one that holds no feature is only noted in the view, to be told after drawing.
  if (request.extent) {
    // Decides the wording of the remedy: data of several systems have their box read as longitudes
    // and latitudes, while data of one system have it read in their own coordinates.
    const bool several = SeveralSystems(systems);
    if (const std::string problem = ExtentProblem(*request.extent, view->given, several); !problem.empty()) {
      report = quolapp::ErrorReport{};
      report.step = "--extent " + problem;
      report.remedy = several ? "give the map box as longitudes and latitudes, west,south,east,north (quolmap map "
                                "--help, coordinates)"
                              : "give the map box in the data's coordinates";
      engine.Tell(report);
      return {};
    }
    if (const std::string mixUp = ExtentMixUp(*request.extent, view->given, *layers, request.width); !mixUp.empty())
      std::fprintf(stderr, "quolmap: warning: --extent %s\n", mixUp.c_str());
    // Told once the map is drawn, unless something drawn shows in it (a circle about a feature outside).
    view->emptyExtent = ExtentWithoutFeatures(*request.extent, view->given, *layers);
  }
  return map;
}

// Draws the map into the image file (and its world file's extent); written once the census allows. The display
// drawn through, or none when the map could not be drawn; `inked` (when asked): whether anything drawn shows in
// the image.
CComPtr<IDisplay> DrawMap(IHostMap* map, const std::vector<CComPtr<ILayer>>& layers, ImageFile& file, Engine& engine,
                          bool* inked) {
  quolapp::ErrorReport report;
  // The size is taken from the map, not from the request, since framing may have chosen the height
  // and a loaded document brings a size of its own. The image is then started at that same size.
  LONG width = 0, height = 0;
  map->get_PixelWidth(&width);
  map->get_PixelHeight(&height);
  CComPtr<IDisplay> display;
  HRESULT hr = platform::CreateAndRun(CLSID_SimpleDisplay, IID_IDisplay, reinterpret_cast<void**>(&display));
  if (FAILED(hr)) {
    engine.Tell(quolapp::FailedCall("cannot create a display", hr));
    return nullptr;
  }
  // Start gives the device context that the map is drawn on, and without one there is nothing to
  // draw into. From here on a failure has to abandon the file, as the branch after Draw does.
  HDC dc = file.Start(width, height, &report);
  if (!dc) {
    engine.Tell(report);
    return nullptr;
  }
  hr = map->Draw(display, static_cast<OLE_HANDLE>(dc), nullptr);
  if (FAILED(hr)) {
    file.Abandon();
    quolapp::ErrorReport failed = quolapp::FailedCall("cannot draw the map", hr);
    // Adds to the failure what can be done when the layers read from a server. It needs the layers
    // for that, which is the reason they are passed to this function at all.
    TellServerRemedyOfLayers(&failed, layers);
    engine.Tell(failed);
    return nullptr;
  }
  // Read in bands, to the first that shows anything: a large image is not copied whole.
  constexpr LONG kBand = 256;
  // With a height of 1000 the bands are 0 to 256, 256 to 512, 512 to 768 and 768 to 1000, the last
  // cut short by min. The loop does not run when inked is null, as Run passes it when no warning
  // about the extent is waiting.
  for (LONG top = 0; inked && !*inked && top < height; top += kBand) {
    RECT ink{};
    *inked = InkBox(dc, RECT{0, top, width, std::min(top + kBand, height)}, file.Background(), &ink);
  }
  CComPtr<IDisplayTransformation> transformation;
  // The fitted bounds are what the display shows after drawing, which can differ from the box
  // asked for where its proportions are not those of the image. The world file must describe the
  // drawn pixels, so it takes these. They can be read only after Draw; if there are none, the map
  // extent is not set and the drawing still counts as done.
  CComPtr<IEnvelope> fitted;
  display->get_DisplayTransformation(&transformation);
  if (transformation) transformation->get_FittedBounds(&fitted);
  if (fitted) {
    double b[4];
    fitted->QueryCoords(&b[0], &b[1], &b[2], &b[3]);
    file.SetMapExtent(b[0], b[1], b[2], b[3]);
  }
  return display;
}

// What the run reads and writes.
RunFiles Files(const quolapp::CommandLine& line) {
  // Built anew at each call from the command line, so that Run can add the data of a loaded
  // document to one copy. It dereferences --out without a test and may therefore be called only
  // after Run has found that option present.
  RunFiles files = CommandFiles(line);
  for (const char* input : {"data", "load"})
    for (const std::string& path : line.All(input)) files.Input(std::string("--") + input, path);
  files.Image("--out", *line.One("out"), true);
  if (const std::string* save = line.One("save")) files.Output("--save", *save);
  return files;
}

// The data a loaded document's layers draw from, each once.
std::vector<std::string> DocumentData(const std::vector<CComPtr<ILayer>>& layers) {
  // Goes from a layer to its feature class, from there to the workspace and to that workspace's
  // path. A layer that fails at one of these steps is passed over without a message. Three layers
  // of one GeoPackage give its path once, and the paths keep the order of the layers.
  std::vector<std::string> paths;
  for (const CComPtr<ILayer>& layer : layers) {
    CComQIPtr<IDataset> dataset(FeatureClassOf(layer));
    CComPtr<IWorkspace> workspace;
    CComBSTR path;
    if (!dataset || FAILED(dataset->get_Workspace(&workspace)) || !workspace || FAILED(workspace->get_PathName(&path)))
      continue;
    const std::string named = platform::NarrowUtf8(std::wstring(path.View()));
    if (!named.empty() && std::find(paths.begin(), paths.end(), named) == paths.end()) paths.push_back(named);
  }
  return paths;
}

// Works from cheap checks to costly ones: the command line, the outputs, the libraries and the
// image file, then the data, the drawing and the count. The files are finished last, so an earlier
// return leaves no new map in place of an old one. A wrong command line, a run that draws nothing
// and one that falls short end with different statuses.
int Run(const std::vector<std::string>& arguments) {
  quolapp::CommandLine line;
  // A status of 0 or more means the command line is already dealt with and the run ends with it; a
  // negative one means go on.
  if (int status = ReadCommand(arguments, Options(), Help, &line); status >= 0) return status;
  const char* command = "map";
  if (!line.Has("out")) return Usage(command, "--out is required");
  // Equality catches both mistakes at once: neither option given (false and false) and both given
  // (true and true).
  if (line.Has("data") == line.Has("load")) return Usage(command, "give either --data or --load");
  if (line.Has("load") && line.Has("save")) return Usage(command, "--save goes with --data");
  for (const char* option : {"layer", "field", "where", "extent", "srs", "px", "size", "stack", "leader", "renderer",
                             "affiliation-colours"})
    if (line.Has("load") && line.Has(option))
      return Usage(command, std::string("--") + option + " goes with --data (a document keeps its own)");
  MapRequest request;
  std::string why;
  if (!ReadRequest(line, &request, &why)) return Usage(command, why);
  const std::string out = *line.One("out");
  // Tested before the libraries start, on the paths that the command line names. The data of a
  // document are not known yet, which is why the test is made again after loading.
  if (const std::string clash = Files(line).Clash(); !clash.empty()) return Usage(command, clash);
  // An output that cannot be written is told before the map is drawn.
  if (quolapp::ErrorReport unwritable; !Files(line).FoldersTakeOutputs(&unwritable)) {
    Tell(unwritable);
    return kNoneDrawn;
  }

  quolSymbologyStandardEnum standard = quolSymbologyStandard2525B;
  if (!ReadStandard(line, &standard, &why)) return Usage(command, why);
  // A signal as the libraries start, before the image file is opened, is told as one while it is drawn.
  OutputTemporaries starting;
  starting.TellOnSignal(ImageFile::InterruptedLine(out));
  std::unique_ptr<Engine> engine = Engine::Start(line, standard);
  if (!engine) return kNoneDrawn;
  quolapp::ErrorReport report;
  if (!UseStandard(standard, *engine)) return kNoneDrawn;
  // A system that cannot be drawn in is a wrong command line, told before any data is read.
  if (!request.srs.empty() && !ChooseMapReference(request.srs, nullptr, {}, &report))
    return Usage(command, report.step + "; " + report.remedy);
  std::unique_ptr<ImageFile> file = ImageFile::Open(out, false, out != ImageFile::kStandardOutput, &report);
  if (!file) {
    engine->Tell(report);
    // A report with a failed HRESULT means the file could not be made, a matter of the machine;
    // one without means the name itself was refused, and that is answered as a wrong command line.
    return FAILED(report.hr) ? kNoneDrawn : kUsage;
  }
  file->TellOnSignal();
  // Stacking and leadering rules travel in a map document: saved with their layers, made again when loaded.
  ProximityRule::RegisterClass();
  // Shared by nearly every step below: loading or building fills it, and framing, census,
  // selection and the notes read it. It has to be complete before census.Watch.
  std::vector<CComPtr<ILayer>> layers;
  std::vector<LayerCensus> leftOut;  // rows of the data that no layer draws
  std::vector<std::string> layersLeftOut;  // layers of a loaded document left out, their classes gone
  MapView view;
  PhaseProgress progress(stderr);
  if (line.Has("load")) progress.Phase("reading " + quolapp::Readable(*line.One("load")));
  // The two ways fill different parts of the view. Load sets view.map, the system the document was
  // saved in, and the names of the layers it left out; BuildMap sets view.given and the note on an
  // empty extent, and leaves view.map to FrameMap. Either returns null on failure.
  CComPtr<IHostMap> map =
      line.Has("load") ? MapDocumentFile::Load(*line.One("load"), request.recordStandard, *engine, &layers, &view.map,
                                               &layersLeftOut)
                       : BuildMap(request, *engine, &layers, &view, progress, &leftOut);
  if (!map) return kNoneDrawn;
  if (line.Has("load")) {
    // The document's leaders are layouts of the rules that made them: its symbols are grouped by those rules
    // anew, as --data groups them (the leaders it holds would take back their later members by the rules,
    // asked of a leader where --data asked of the symbol that stood alone, and lose some).
    ForgetGraphics(layers);
    // The document's data are read as --data is: no output may be written onto them.
    RunFiles files = Files(line);
    // Only now are the paths inside the document known, so an --out that would overwrite one of
    // them is caught here, before anything replaces a file.
    for (const std::string& path : DocumentData(layers)) files.Input("the data of --load", path);
    if (const std::string clash = files.Clash(); !clash.empty()) return Usage(command, clash);
    // This loop runs over the layers that came from the document. Layers that DrawKindsGained adds
    // afterwards do not pass through it.
    for (const CComPtr<ILayer>& layer : layers) {
      FeatureLabelFields::PutOn(layer);
      LeaderColumns::PutOn(layer, map);
      GroupingDisplay::PutOn(layer);
    }
    if (!DrawKindsGained(map, request.recordStandard, *engine, &layers)) return kNoneDrawn;
    // Comes after DrawKindsGained so that rows drawn by a layer added there are not counted as
    // left out.
    CountRowsInNoClassOfLayers(layers, RequestWhereOf, &leftOut);
  }
  // A standard asked to be recorded where it cannot be is a request not carried out: status 3.
  bool unrecorded = false;
  if (request.recordStandard)
    for (const ReadOnlyDataset& data : ReadOnlyData(layers)) {
      const std::string path = quolapp::Readable(data.path);
      if (data.setting.empty())
        std::fprintf(stderr, "quolmap: warning: --record-standard: %s cannot be written here, so the standard is not "
                             "recorded in it\n", path.c_str());
      else
        std::fprintf(stderr, "quolmap: warning: --record-standard: %s says %s, so the standard is not recorded in its "
                             "database\n  to do: remove the line %s from %s to record it\n",
                     path.c_str(), data.setting.c_str(), data.setting.c_str(), path.c_str());
      // The map is drawn all the same; the flag matters at the end, where it turns a full success
      // into status 3.
      unrecorded = true;
    }
  // Features placed nowhere are drawn, but not where the data means them. A document whose data all lost the
  // system it was saved in draws them as --data does, framed anew round them: its extent holds none of them.
  CComPtr<ISpatialReference> savedIn;
  // Holds its own reference to the saved system, because FrameAsData is given the view and may put
  // another system in it, and TellLayersWithoutSystem still needs the old one. It stays null under
  // --data, which keeps reframed false there.
  if (line.Has("load")) savedIn = view.map;
  const bool reframed = savedIn && NoLayerHasSystem(layers);
  if (reframed && !FrameAsData(map, layers, &view, &report)) {
    engine->Tell(report);
    return kNoneDrawn;
  }
  const bool unplaced = TellLayersWithoutSystem(layers, line.Has("strict"), savedIn, reframed);
  // What the layers draw is counted, and told before anything is written.
  FeatureCensus census(engine->Renderer());
  // Watching must begin before FrameMap, whose drawings tell how many features the map will draw.
  // The order from here is watch, frame, restart, draw, count and unwatch.
  census.Watch(layers, request.field);
  if (progress.Shown()) {
    progress.Expect(census.FeatureTotal());
    // The callback holds progress by reference. It is taken off again after the drawing, so that
    // no step reaches a progress line that is finished.
    census.OnEachFeature([&progress] { progress.Step(); });
  }
  // A loaded document keeps its saved frame, or was framed anew above when its data had no system,
  // so framing and the warnings about --srs belong to --data alone.
  if (!line.Has("load")) {
    if (!FrameMap(request, map, layers, &view, &report, &progress)) {
      engine->Tell(report);
      return kNoneDrawn;
    }
    // A system named for a place the data are far from (a mistyped code) draws them, distorted, without a word.
    if (std::vector<double> degrees; !request.srs.empty() && LayersExtentInDegrees(layers, &degrees))
      if (const std::string off = AreaOfUseProblem(view.map, {degrees[0], degrees[1], degrees[2], degrees[3]});
          !off.empty()) {
        std::fprintf(stderr, "quolmap: warning: --srs %s: %s\n  to do: check the code, or leave out --srs (%s)\n",
                     request.srs.c_str(), off.c_str(), DrawnWithoutSrs(view.data).c_str());
        // A warning that sets a flag in the view also changes the exit status at the end, unlike
        // the notes printed after the drawing.
        view.offArea = true;
      }
    if (view.longWay)
      std::fprintf(stderr,
                   "quolmap: warning: the features lie across the antimeridian, where the map's coordinate system "
                   "ends: what crosses it is drawn the long way round the world\n  to do: leave out --srs (the UTM "
                   "zone of the data draws it the short way), or give a system that runs on across the antimeridian\n");
    // The census tells of the map's own drawing, not of the drawings that framed it, which tell how many
    // features it draws (none drew for an --extent, and a map document keeps its own).
    progress.Expect(census.Offered());
    census.Restart();
  } else {
    // No framing pass has been watched here, so there is no count of offered features to expect.
    progress.Expect(0);
  }
  if (request.select) {
    // The symbols' frames exist once the layers have drawn; the point is given as --extent is.
    if (line.Has("load")) view.given = GivenReference(LayerSystems(layers));
    // A point that cannot be carried into the map's system (no longitude and latitude) selects nothing.
    double x = request.select->first, y = request.select->second;
    // ProjectPoint changes x and y in place, from the system given to that of the map. Its result
    // may be infinite for a point outside the projection's reach, hence the test for finite
    // values. The messages below go back to request.select for the numbers as typed.
    const bool placed = ProjectPoint(&x, &y, view.given, view.map) && std::isfinite(x) && std::isfinite(y);
    map->Refresh();
    const std::vector<std::string> selected = placed ? SelectAt(x, y, view.map, layers) : std::vector<std::string>();
    // With the image going to standard output, the lines must go elsewhere, or they would be mixed
    // into its bytes. The closing line of the run makes the same choice.
    FILE* told = out == ImageFile::kStandardOutput ? stderr : stdout;
    if (selected.empty()) {
      // One kind of reason is told, by rank: a point with no place on the map outranks the rest,
      // then a likely mix-up of degrees and metres, then units whose frames are drawn elsewhere.
      // Two of the last are joined as "no frame is drawn there; A; B".
      std::string why = DegreesMixUp({request.select->first, request.select->second}, view.given, "point");
      if (!placed)
        why = std::string("it has no place on the map: --select is read ") +
              (IsGeographic(view.given) ? "as longitude and latitude (WGS 84) for these data"
                                        : "in the data's coordinates") +
              " (quolmap map --help, coordinates)";
      else if (why.empty())
        for (const std::string& away : FramesDrawnAway(x, y, view.map, view.given, layers))
          why += (why.empty() ? "no frame is drawn there; " : "; ") + away;
      std::fprintf(told, "selected no symbol at %s%s\n", line.One("select")->c_str(),
                   why.empty() ? "" : (": " + why).c_str());
    }
    for (const std::string& one : selected) std::fprintf(told, "selected %s\n", quolapp::Printable(one).c_str());
  }
  progress.Drawing("drawing the map");
  bool inked = false;
  // The image is searched for ink only when an empty extent was noted, since inked is not read
  // otherwise.
  const CComPtr<IDisplay> display = DrawMap(map, layers, *file, *engine, view.emptyExtent.empty() ? nullptr : &inked);
  const bool drawn = display != nullptr;
  census.OnEachFeature({});
  progress.Finish();
  if (!drawn) return kNoneDrawn;
  // A map is blank by what it shows: an extent off every feature may still show what is drawn round one.
  if (!view.emptyExtent.empty() && !inked) {
    std::fprintf(stderr, "quolmap: warning: --extent %s\n", view.emptyExtent.c_str());
    view.blank = true;
  }
  // These notes and the next explain sizes and directions in the drawn map. They set no flag, so
  // the status stays as it is.
  for (const std::string& note : MetreSizeNotes(layers, view.map, view.data))
    std::fprintf(stderr, "quolmap: note: %s\n", note.c_str());
  for (const std::string& note : GridNorthNotes(layers, view.map))
    std::fprintf(stderr, "quolmap: note: %s\n", note.c_str());
  // A leader's column laid over symbols it leaves in place, or cut off at the map's edge, hides them: told, as a
  // symbol drawn wrongly is.
  const bool hidden = TellGroupingShortfalls(layers, line.Has("strict"));
  // Counts what the layers drew through this very display, so it cannot be done before DrawMap has
  // returned one.
  std::vector<LayerCensus> counted = census.Count(display);
  // If the rows of a server broke off part way, the counts just made would be those of a partial
  // map. The image is abandoned whatever the census says.
  if (!ServerRowsReadWhole(layers, &report)) {
    engine->Tell(report);
    file->Abandon();
    return kNoneDrawn;
  }
  // Rows that no layer draws are unknown to the census, which watches layers. Added here, they
  // weigh in the verdict like other features left out.
  counted.insert(counted.end(), leftOut.begin(), leftOut.end());
  const CensusVerdict verdict =
      TellCensus(counted, line.Has("strict"), file->Name(), layersLeftOut, unplaced || hidden);
  census.Unwatch();
  // The verdict is told before this point. When it refuses, as --strict does for features left
  // out, the started image is given up and the file already under that name stays.
  if (!verdict.write) {
    file->Abandon();
    return kNoneDrawn;
  }
  progress.Phase("writing " + file->Name());
  // The document and the image are written whole before either replaces its file.
  std::unique_ptr<MapDocumentFile> saved;
  if (line.Has("save")) saved = std::make_unique<MapDocumentFile>(*line.One("save"));
  if (saved && !saved->Save(map, *engine)) {
    file->Abandon();
    return kNoneDrawn;
  }
  // Has to come before Finish, which writes the image out. The order of the axes goes with the
  // definition, as some systems give the northing first.
  file->SetCoordinateSystem(DefinitionOf(view.map), IsNorthingFirst(view.map));
  // The second argument is true only when no document is saved. With one, the replacing is left to
  // Commit, which is handed the image file as well, so that both change together. A failure here
  // returns before Commit and leaves the old document in place.
  if (!file->Finish(&report, !saved)) {
    engine->Tell(report);
    return kNoneDrawn;
  }
  if (saved && !saved->Commit(*engine, file.get())) return kNoneDrawn;
  std::fprintf(out == ImageFile::kStandardOutput ? stderr : stdout, "drew %zu layer%s into %s\n", layers.size(),
               layers.size() == 1 ? "" : "s", file->Name().c_str());
  // A map of nothing but blank paper draws none of the features asked for.
  const bool fellShort = view.blank || view.longWay || view.offArea || unrecorded;
  // Lowers a full success and nothing else: kAllDrawn with a blank map becomes kSomeDrawn, while a
  // verdict that is already worse is returned unchanged.
  return fellShort && verdict.status == kAllDrawn ? kSomeDrawn : verdict.status;
}

}  // namespace mapcommand

// The command is made at the first call and kept for the rest of the program, so the reference
// returned stays valid.
const Command& MapCommand() {
  static const Command command{"map", "draw feature classes as force-element and tactical-graphic layers into a map image",
                               mapcommand::Help, mapcommand::Run};
  return command;
}

}  // namespace quolmap
