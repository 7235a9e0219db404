// quolmap globe: the host's globe drawn off screen into an image, with feature classes of a dataset as
// force-element and tactical-graphic layers on its scene, each in the 3D display mode asked.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "apps/quolmap/commands/Command.h"
#include "apps/quolmap/run/CommandSupport.h"
#include "apps/quolmap/run/DataLayers.h"
#include "apps/quolmap/globe/GlobeCameraChoice.h"
#include "apps/quolmap/globe/GlobeDemoScene.h"
#include "apps/quolmap/globe/GlobeFraming.h"
#include "apps/quolmap/globe/GlobeLayers.h"
#include "apps/quolmap/globe/SceneNotes.h"
#include "apps/quolmap/output/ImageFile.h"
#include "apps/quolmap/output/OutputTemporaries.h"
#include "apps/quolmap/data/Datasets.h"
#include "apps/quolmap/data/MapRequest.h"
#include "apps/quolmap/map/ExtentChecks.h"
#include "apps/quolmap/map/LayersExtent.h"
#include "apps/quolmap/map/MapProjection.h"
#include "apps/quolmap/map/PlacedFeatures.h"
#include "apps/quolmap/output/PhaseProgress.h"
#include "apps/quolmap/run/CensusVerdict.h"
#include "apps/quolmap/census/FeatureCensus.h"
#include "apps/common/PrintableText.h"
#include "host/carto/GlobeInterfaces.h"
#include "host/carto/HostCarto.h"
#include "host/display/DisplayClassIds.h"
#include "host/geometry/HostGeometry.h"
#include "host/globe/GlobeClassIds.h"
#include "host/globe/GlobeGeometry.h"
#include "platform/ComRuntime.h"
#include "platform/gdi/Gdi.h"
#include "typelib/GlobeViewScale.h"
#include "typelib/HalvoSceneInterfaces.h"
#include "typelib/LayerInterfaces.h"

namespace quolmap {
// File-local, named apart from the other commands' (the program is built in unity batches).
namespace globecommand {

constexpr long kGlobeMinPixels = 16;
constexpr long kGlobeMaxPixels = 8192;
// The nearest a camera may be asked to stand: nearer, its place and the point it looks at are no longer told
// apart.
constexpr double kClosestDistance = 1e-3;
// The farthest a camera may be asked to stand: the globe is some 14 pixels high in a frame 600 high.
constexpr double kFarthestDistance = 1e9;
// A heading is taken less its whole turns; one this large is no direction a user means.
constexpr double kLargestHeading = 1e6;

const std::vector<quolapp::OptionSpec>& Options() {
  static const std::vector<quolapp::OptionSpec> options = {
      {"data", 0, "FILE", true,
       "the data whose classes go on the globe: a GeoPackage file, a file geodatabase (.gdb folder), a\n"
       "folder of shapefiles or one .shp file, a GeoJSON file (.geojson, .json) or a PostGIS server (.kvx\n"
       "connection file, as quolmap map --help says); given again, each dataset's classes go on the globe\n"
       "after the last's"},
      {"layer", 0, "NAME", true, "a feature class to put on the globe (default: every area, line and point class)"},
      kFieldOption,
      kWhereOption,
      kAffiliationColoursOption,
      {"mode", 0, "both|drape|extrude", false,
       "the 3D display mode of the layers (default: their own); a kind of layer whose 3D bridge\n"
       "cannot be made (quolddd.so and halvocore.so not registered) is draped and counted as not\n"
       "drawn as asked"},
      {"px", 0, "W[xH]", false, "the image size in pixels (default 800x600)"},
      {"camera", 0, "LON,LAT,DISTANCE[,TILT[,HEADING]]|auto[,TILT[,HEADING]]", false,
       "the camera above the point (degrees) at the distance (metres, 0.001 to 1e9) from the surface, looking down, or\n"
       "tilted from there by TILT degrees (0 to 180: 90 looks at the horizontal) with its view facing\n"
       "HEADING degrees clockwise from north (default 0; a heading goes with a tilt above 0)\n"
       "(default: above the middle of what the data draws, far enough to show all of it, symbols and labels,\n"
       "with the margin of quolmap map's default view; the whole globe without data, and for data that reach\n"
       "further round it than one view shows, from where the most of them are in view, the others told);\n"
       "auto,TILT,HEADING looks at the middle of that default view tilted by TILT (below 90) and facing\n"
       "HEADING there, from as near as shows it whole in front of the horizon, walls and lifted billboards\n"
       "included (a tilt too steep for that is refused with the largest that does); the camera so placed is told\n"
       "(\"seen from --camera ...\"), and features beyond its horizon as with LON,LAT,DISTANCE"},
      {"size", 0, "PT", false, "the symbol size on the screen in points, at every distance (default 24)"},
      {"demo-scene", 0, nullptr, false,
       "3D graphics around 10 E, 50 N through the 3D scene: host symbols drawn into its GL display (a marker,\n"
       "a line, an area with a hole, a text) and graphics added to its scene manager (a labelled billboard,\n"
       "a dome, a text and a group); the camera above them unless asked"},
      {"out", 0, "FILE", false, "the image file; its extension chooses the format"},
      kStandardOption,
      kStrictOption,
      kRegistryOption,
  };
  return options;
}

void Help() {
  std::printf(
      "usage: quolmap globe [--data FILE [--layer NAME ...]] [--mode both|drape|extrude] [--demo-scene] --out FILE\n"
      "       [options]\n"
      "\n"
      "Draws the host's 3D globe off screen: a shaded globe with a graticule every 30 degrees, and the\n"
      "feature classes of the dataset on it as force-element and tactical-graphic layers. Draped layers\n"
      "are drawn as a map laid on the globe's surface.\n"
      "--field, --where, --standard and --affiliation-colours choose the features and their look as they do\n"
      "for quolmap map: a missing file, class or field, a where clause the data refuses and a where clause\n"
      "that selects nothing are errors, and nothing is written then; a class the clause cannot choose from\n"
      "while another can is left out, counted with its fields (status 3).\n"
      "\n"
      "options:\n%s\n"
      "output:\n"
      "  The format follows the extension of --out: %s.\n"
      "%s"
      "\n"
      "exit status:\n"
      "  0  the globe drawn, with every feature of the data as asked (or without --data)\n"
      "  1  nothing drawn: none of the data's features, or the globe cannot be drawn or written (also when\n"
      "     the libraries cannot be used; an --out whose folder does not exist or may not be written into is\n"
      "     told before the globe is drawn)\n"
      "  2  wrong command line\n"
      "  3  the globe drawn with some of the data's features, others left out or drawn wrongly, or units'\n"
      "     labels that would print over others' given way (counted); data of no coordinate system that can\n"
      "     be read; or a --camera that shows only sky, or none of the features (told with where the data lies\n"
      "     and a camera that shows it)\n"
      "\n%s",
      quolapp::OptionsHelp(Options()).c_str(), ImageFile::Extensions(), CensusHelp(), quolapp::RegistryHelp());
}

// Reads --camera LON,LAT,DISTANCE[,TILT[,HEADING]] or auto[,TILT[,HEADING]]; false with why, naming the number
// that is wrong and its range (each told whole before the text given, which a long one cuts).
bool ReadCamera(const std::string& text, GlobeRequest* request, std::string* why) {
  const std::string form = "--camera takes LON,LAT,DISTANCE[,TILT[,HEADING]] or auto[,TILT[,HEADING]]: ";
  const std::string given = " (in \"" + text + "\")";
  // auto stands for the default view's place and distance.
  request->framed = text.rfind("auto", 0) == 0 && (text.size() == 4 || text[4] == ',');
  std::vector<std::string> parts;
  if (!request->framed || text.size() > 4) {
    std::stringstream split(text.substr(request->framed ? 5 : 0));
    for (std::string part; std::getline(split, part, ',');) parts.push_back(part);
    if (!text.empty() && text.back() == ',') parts.emplace_back();
  }
  static const char* const kNames[] = {"LON", "LAT", "DISTANCE", "TILT", "HEADING"};
  const size_t first = request->framed ? 3 : 0;
  if (parts.size() + first < 3 || parts.size() + first > 5) {
    *why = form + std::to_string(parts.size()) + (parts.size() == 1 ? " number" : " numbers") +
           (request->framed ? " after auto, not 0 to 2" : ", not 3 to 5") + given;
    return false;
  }
  std::vector<double> numbers = {0, 0, kNearestDistance};  // LON, LAT, DISTANCE, TILT, HEADING
  numbers.resize(first);
  for (const std::string& part : parts) {
    double value = 0;
    const char* name = kNames[numbers.size()];
    if (!quolapp::ParseDecimal(part, &value)) {
      *why = form + "its " + name + " is a decimal number, not \"" + part + "\"" + given;
      return false;
    }
    const char* range = nullptr;
    if (numbers.size() == 1 && std::abs(value) > 90) range = "lies from -90 to 90 degrees";
    if (numbers.size() == 2 && !(value >= kClosestDistance && value <= kFarthestDistance))
      range = "lies from 0.001 metres (a millimetre) to 1e9 (where the globe is a few pixels across)";
    if (numbers.size() == 3 && request->framed && !(value >= 0 && value < 90))
      range = "after auto lies from 0 (straight down) to below 90 degrees";
    if (numbers.size() == 3 && !request->framed && !(value >= 0 && value <= 180))
      range = "lies from 0 (straight down) to 180 degrees (90 looks at the horizontal)";
    if (numbers.size() == 4 && std::abs(value) > kLargestHeading)
      range = "lies within 1e6 degrees either way of north";
    if (range) {
      *why = form + "its " + name + " " + range + ", not " + part + given;
      return false;
    }
    numbers.push_back(value);
  }
  numbers.resize(5, 0.0);
  if (numbers[3] == 0 && numbers[4] != 0) {
    *why = "--camera's HEADING turns a view from an angle: straight down (TILT 0) north is up; give a TILT above 0, "
           "not \"" + text + "\"";
    return false;
  }
  request->camera = GlobeCameraPlace{numbers[0], numbers[1], numbers[2], numbers[3], numbers[4]};
  return true;
}

bool ReadRequest(const quolapp::CommandLine& line, GlobeRequest* request, std::string* why) {
  if (!ReadDataOptions(line, &request->map, why)) return false;
  for (const char* option : {"field", "where", "affiliation-colours", "standard"})
    if (line.Has(option) && !line.Has("data")) {
      *why = std::string("--") + option + " goes with --data";
      return false;
    }
  request->map.data = line.All("data");
  request->demoScene = line.Has("demo-scene");
  request->map.layers = line.All("layer");
  if (!request->map.layers.empty() && request->map.data.size() != 1) {
    *why = request->map.data.empty() ? "--layer goes with --data"
                                     : "--layer names the classes of one --data; with several, each one's classes go on the globe";
    return false;
  }
  if (const std::string* mode = line.One("mode")) {
    if (*mode != "both" && *mode != "drape" && *mode != "extrude") {
      *why = "--mode is both, drape or extrude, not \"" + *mode + "\"";
      return false;
    }
    request->mode = *mode;
  }
  if (const std::string* px = line.One("px")) {
    const size_t x = px->find('x');
    if (!quolapp::ReadWhole("px", px->substr(0, x), kGlobeMinPixels, kGlobeMaxPixels, &request->width, why))
      return false;
    request->height = request->width;
    if (x != std::string::npos &&
        !quolapp::ReadWhole("px", px->substr(x + 1), kGlobeMinPixels, kGlobeMaxPixels, &request->height, why))
      return false;
  }
  if (const std::string* size = line.One("size");
      size && !quolapp::ReadDecimal("size", *size, 0, 500, &request->map.points, why))
    return false;
  if (const std::string* camera = line.One("camera"); camera && !ReadCamera(*camera, request, why)) return false;
  return true;
}

// A display in longitude and latitude, where the census judges where the shapes of graphics that draw nothing
// fall: every place on the earth has a place on the globe, in every mode (the drape's own projection about a
// pole has none for the other pole, which is beyond the camera's horizon and told so).
CComPtr<IDisplay> LayersDisplay() {
  quolapp::ErrorReport report;
  const CComPtr<ISpatialReference> reference = ChooseMapReference("EPSG:4326", nullptr, {}, &report);
  CComPtr<IDisplay> display;
  CComPtr<IDisplayTransformation> transformation;
  if (FAILED(platform::CreateAndRun(CLSID_SimpleDisplay, IID_IDisplay, reinterpret_cast<void**>(&display))) ||
      FAILED(display->get_DisplayTransformation(&transformation)) || !transformation)
    return nullptr;
  transformation->putref_SpatialReference(reference);
  return display;
}

// The box the 3D pass draws over, in degrees: the layers' extent and what the camera sees (a box even for data
// at one place).
CComPtr<IEnvelope> PassExtent(const std::vector<CComPtr<ILayer>>& layers, ICamera* camera) {
  CComPtr<IEnvelope> box;
  platform::CreateAndRun(CLSID_Envelope, IID_IEnvelope, reinterpret_cast<void**>(&box));
  if (!box) return box;
  std::vector<double> extent;
  if (LayersExtentInDegrees(layers, &extent)) box->PutCoords(extent[0], extent[1], extent[2], extent[3]);
  if (CComPtr<IEnvelope> seen = SeenExtent(camera)) box->Union(seen);
  return box;
}

bool WriteFrame(IGlobeFrame* frame, LONG width, LONG height, ImageFile& file, Engine& engine) {
  quolapp::ErrorReport report;
  HDC dc = file.Start(width, height, &report);
  if (!dc) {
    engine.Tell(report);
    return false;
  }
  OLE_HANDLE bitmap = 0;
  frame->get_FrameBitmap(&bitmap);
  HDC source = CreateCompatibleDC(0);
  HGDIOBJ previous = SelectObject(source, static_cast<HBITMAP>(bitmap));
  BitBlt(dc, 0, 0, width, height, source, 0, 0, SRCCOPY);
  SelectObject(source, previous);
  DeleteDC(source);
  if (!file.Finish(&report)) {
    engine.Tell(report);
    return false;
  }
  return true;
}

int Run(const std::vector<std::string>& arguments) {
  quolapp::CommandLine line;
  if (int status = ReadCommand(arguments, Options(), Help, &line); status >= 0) return status;
  const char* command = "globe";
  if (!line.Has("out")) return Usage(command, "--out is required");
  GlobeRequest request;
  std::string why;
  if (!ReadRequest(line, &request, &why)) return Usage(command, why);
  const std::string out = *line.One("out");
  RunFiles files = CommandFiles(line);
  for (const std::string& path : request.map.data) files.Input("--data", path);
  files.Image("--out", out, false);
  if (const std::string clash = files.Clash(); !clash.empty()) return Usage(command, clash);
  if (quolapp::ErrorReport unwritable; !files.FoldersTakeOutputs(&unwritable)) {
    Tell(unwritable);
    return kNoneDrawn;
  }

  quolSymbologyStandardEnum standard = quolSymbologyStandard2525B;
  if (!ReadStandard(line, &standard, &why)) return Usage(command, why);
  // A signal as the libraries start, before the image file is opened, is told as one while it is drawn.
  OutputTemporaries starting;
  starting.TellOnSignal(ImageFile::InterruptedLine(out));
  std::unique_ptr<Engine> engine = Engine::Start(line, standard);
  if (!engine || !UseStandard(standard, *engine)) return kNoneDrawn;
  quolapp::ErrorReport report;
  std::unique_ptr<ImageFile> file = ImageFile::Open(out, false, false, &report);
  if (!file) {
    engine->Tell(report);
    return FAILED(report.hr) ? kNoneDrawn : kUsage;
  }
  file->TellOnSignal();
  CComPtr<IGlobeDisplay> display;
  HRESULT hr = platform::CreateAndRun(CLSID_GlobeDisplay, IID_IGlobeDisplay, reinterpret_cast<void**>(&display));
  if (FAILED(hr)) {
    engine->Tell(quolapp::FailedCall("cannot create the globe display", hr));
    return kNoneDrawn;
  }
  CComPtr<IScene> scene;
  CComPtr<ISceneViewer> viewer;
  CComPtr<ICamera> camera;
  display->get_Scene(&scene);
  display->get_ActiveViewer(&viewer);
  if (viewer) viewer->get_Camera(&camera);
  CComQIPtr<IGlobeFrame> frame(viewer);
  CComQIPtr<IGlobeCamera> globeCamera(camera);
  CComQIPtr<IHostMap> map(scene);
  if (!frame || !globeCamera || !map) {
    engine->Tell(quolapp::FailedCall("the globe display offers no viewer, camera or scene", E_NOINTERFACE));
    return kNoneDrawn;
  }
  std::vector<CComPtr<ILayer>> layers;
  // The 3D copies of the tactical layers shown both ways, held until the globe is drawn.
  std::vector<CComPtr<ILayer>> in3D;
  // What the layers draw is counted, and told before anything is written.
  FeatureCensus census(engine->Renderer());
  PhaseProgress progress(stderr);
  std::vector<LayerCensus> leftOut;  // rows of the data that no layer draws
  std::vector<std::string> lostIn3D;  // what the 3D pass and the view left out of the layers' features
  bool unplaced = false;  // features of no coordinate system: drawn, but nowhere on the earth
  GlobeCameraPlace place;
  CameraMiss missed;  // why the camera asked for shows none of the features
  std::optional<GlobeCameraPlace> observer;  // where the camera asked for stands, which tells the far side
  const std::string* cameraOption = line.One("camera");
  const std::string asked = cameraOption ? *cameraOption : std::string();  // --camera as written, "" without
  if (!request.map.data.empty()) {
    if (!AddDataLayers(request.map, map, *engine, &layers, progress, &leftOut)) return kNoneDrawn;
    unplaced = TellLayersWithoutSystem(layers, line.Has("strict"));
    LabelForTheGlobe(layers);
    census.Watch(layers, request.map.field);
    if (progress.Shown()) {
      progress.Expect(census.FeatureTotal());
      census.OnEachFeature([&progress] { progress.Step(); });
    }
    SetDisplayModes(request.mode, layers, engine->Registry(), &lostIn3D);
    // The view of the picture first: the layers are sized for its scale, and the graphics of the 3D pass take
    // the scale they are made at (the markers of marker lines).
    // A view turned from the default one tells the far side from where it stands.
    std::vector<std::string> unturned;
    place = ChooseCamera(request, map, layers, census.FeatureTotal(), camera, &progress,
                         request.framed ? &unturned : &lostIn3D);
    if (!TurnTheFramedView(request, asked, layers, camera, &place, &why)) return Usage(command, why);
    if (request.camera) {
      PlaceCamera(place, globeCamera);
      frame->SetFrameSize(request.width, request.height);
      missed = CameraWithoutFeatures(request, asked, map, layers, census.FeatureTotal(), camera, &progress);
    }
    // The census tells of the globe's own drawing, not of the maps that framed it.
    progress.Expect(census.Offered());
    census.Restart();
    PlaceCamera(place, globeCamera);
    if (request.camera) {
      observer.emplace();
      globeCamera->GetObserverLatLonAlt(&observer->latitude, &observer->longitude, &observer->distance);
    }
    frame->SetFrameSize(request.width, request.height);
    const double radiansPerPixel = RadiansPerPixelAtMiddle(CComQIPtr<IGlobeViewUtil>(camera), request.width, request.height);
    // The 3D pass below draws over the map's extent in degrees, the data and the view.
    map->put_Extent(PassExtent(layers, camera));
    map->SetPixelSize(request.width, request.height);
    in3D = ReadyForThe3DPass(request.map, map, radiansPerPixel, request.height, layers);
    // What the layers shown only in 3D drew is counted now: the drape, drawn in a projection of its own, has
    // them build their graphics anew for it, and they draw none there.
    CComPtr<IScreenDisplay> screen;
    map->get_ScreenDisplay(&screen);
    std::vector<CComPtr<ILayer>> shownIn3D = layers;
    shownIn3D.insert(shownIn3D.end(), in3D.begin(), in3D.end());
    census.Settle(DrawExtrudedLayers(map, SeenExtent(camera), shownIn3D, display, &lostIn3D), screen);
    // The globe drapes its map in metres.
    SizeForTheDrape(request.map, map, radiansPerPixel, layers);
  }
  GlobeDemoScene demo;
  if (request.demoScene && !demo.Build(display, &why)) {
    engine->Tell(quolapp::FailedCall("cannot build the demo scene: " + why, E_FAIL));
    return kNoneDrawn;
  }
  if (layers.empty()) {
    place = ChooseCamera(request, map, layers, 0, camera, &progress, &lostIn3D);
    if (!TurnTheFramedView(request, asked, layers, camera, &place, &why)) return Usage(command, why);
  }
  PlaceCamera(place, globeCamera);
  hr = frame->SetFrameSize(request.width, request.height);
  if (!layers.empty()) {
    StandLiftedBillboards(request.map, layers, frame, &lostIn3D);
    StandWalls(layers, frame);
  }
  const bool skyOnly = request.camera && !SeenExtent(camera);
  progress.Drawing("drawing the globe");
  ClearSceneNotes();
  if (SUCCEEDED(hr)) hr = viewer->Redraw(VARIANT_TRUE);
  // Units' labels that would print over others give way to them, told as features drawn in part are.
  if (SUCCEEDED(hr))
    if (const std::string givenWay = TakeSceneNote(IID_ISceneManager3D); !givenWay.empty())
      lostIn3D.push_back(givenWay + " (a camera nearer them, or a larger --px, sets them apart)");
  census.OnEachFeature({});
  progress.Finish();
  if (FAILED(hr)) {
    quolapp::ErrorReport failed = quolapp::FailedCall("cannot draw the globe", hr);
    TellServerRemedyOfLayers(&failed, layers);
    engine->Tell(failed);
    return kNoneDrawn;
  }
  if (skyOnly) std::fprintf(stderr, "quolmap: warning: %s\n", SkyOnly(asked, place).c_str());
  // What the frame draws tells whether the camera shows any of the features.
  if (!missed.warning.empty() && DrawsOverTheBareGlobe(frame, place, request.width, request.height)) missed = {};
  if (!missed.warning.empty()) std::fprintf(stderr, "quolmap: warning: %s\n", missed.warning.c_str());
  // A frame of sky alone draws no drape: the layers draw their map for the census.
  if (skyOnly && !layers.empty()) map->Refresh();
  CensusVerdict verdict{true, kAllDrawn};
  if (!layers.empty()) {
    std::vector<LayerCensus> counted = census.Count(LayersDisplay());
    // Counted, the frame's layers let their 3D graphics go: the bare globe and the features' shapes drawn for
    // the census below take the memory they held.
    scene->ClearLayers();
    // What the frame drew of each feature, against the bare globe seen by the same camera, tells those it draws
    // nothing of: beyond the horizon of a camera asked for, or in view.
    const BareGlobe bare = DrawBareGlobe(place, request.width, request.height);
    TellWhatTheFrameShowsNoneOf(request.map, layers, counted, observer ? *observer : place, observer.has_value(),
                                frame, bare.frame, &lostIn3D);
    if (!ServerRowsReadWhole(layers, &report)) {
      engine->Tell(report);
      file->Abandon();
      return kNoneDrawn;
    }
    counted.insert(counted.end(), leftOut.begin(), leftOut.end());
    verdict = TellCensus(counted, line.Has("strict"), file->Name(), lostIn3D, unplaced);
  }
  census.Unwatch();
  if (verdict.write) progress.Phase("writing " + file->Name());
  const bool written = verdict.write && WriteFrame(frame, request.width, request.height, *file, *engine);
  demo.Release();
  if (!written) {
    scene->ClearLayers();
    return kNoneDrawn;
  }
  FILE* told = out == ImageFile::kStandardOutput ? stderr : stdout;
  if (request.demoScene) std::fprintf(told, "the demo scene holds %ld 3D graphics\n", demo.GraphicCount());
  std::fprintf(told, "drew the globe with %zu layer%s into %s\n", layers.size(), layers.size() == 1 ? "" : "s",
               file->Name().c_str());
  // The camera of the default view turned, to be given again or changed.
  if (request.framed && request.camera->tilt != 0)
    std::fprintf(told, "seen from --camera %.6f,%.6f,%.0f,%g,%.2f\n", place.longitude, place.latitude, place.distance,
                 place.tilt, place.heading);
  scene->ClearLayers();
  // A globe of nothing but sky, or bare of the data, shows none of what was asked for.
  return (unplaced || skyOnly || !missed.warning.empty()) && verdict.status == kAllDrawn ? kSomeDrawn : verdict.status;
}

}  // namespace globecommand

const Command& GlobeCommand() {
  static const Command command{"globe", "draw the 3D globe with feature classes on it into an image",
                               globecommand::Help, globecommand::Run};
  return command;
}

}  // namespace quolmap
