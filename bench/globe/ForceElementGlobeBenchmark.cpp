// Frame time of the host globe at 1024 pixels square with 1,000 and 10,000 force elements extruded through the
// force-element bridge (a billboard per unit with its label): the first frame, in which the core layer hands
// itself over (drawn once into a display of its own, where the bridge builds every billboard and image) and the
// frame draws them, and the next frames (the bridge's per-frame update and the scene drawn from the batch and
// drape built before, counting the drapes drawn a frame; also from 20 km, most units out of view, of a layer
// sized to the view as quolmap globe sizes it, and tilted towards the horizon), beside the same units' bare
// billboards (no name, so no label) drawn the same way in the same run: what the software renderer takes for
// the billboards alone. The units have 6 identifiers, or (realistic/1) the thousands of distinct ones of a
// real order of battle, each a picture of its own.
// The CPU column is the main thread's time (llvmpipe rasterises on threads of its own). Items are force
// elements.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <tuple>

#include "bench/support/OrderOfBattle.h"
#include "bench/support/RandomPoints.h"
#include "host/carto/GlobeInterfaces.h"
#include "host/carto/HostCarto.h"
#include "host/display/DisplayClassIds.h"
#include "host/display/HostDisplay.h"
#include "host/geodatabase/GeodatabaseClassIds.h"
#include "host/geodatabase/TableInterfaces.h"
#include "host/geometry/HostGeometry.h"
#include "host/globe/GlobeClassIds.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/ComVariant.h"
#include "tests/support/TestEnvironment.h"
#include "typelib/BridgeInterfaces.h"
#include "typelib/CoreClassIds.h"
#include "typelib/LayerInterfaces.h"

namespace {

using benchsupport::AddField;

constexpr LONG kGlobeBenchPixels = 1024;
// The units stand at random places of two degrees square around (10 E, 50 N), seen from 600 km above.
constexpr double kGlobeBenchLongitude = 10, kGlobeBenchLatitude = 50, kGlobeBenchHalfSide = 1;
constexpr double kGlobeBenchAltitude = 600000;
const wchar_t* const kGlobeBenchIdentifiers[] = {L"SFGPUCI----D---", L"SHGPUCI----D---", L"SFGPUCA----E---",
                                                 L"SHGPUCR----D---", L"SNGPUCF--------", L"SUGPUCE--------"};

template <class I>
CComPtr<I> Make(REFCLSID clsid) {
  CComPtr<I> object;
  platform::CreateAndRun(clsid, uuidof<I>(), reinterpret_cast<void**>(&object));
  return object;
}

testsupport::TempDirectory& GlobeBenchFolder() {
  static testsupport::TempDirectory folder;
  return folder;
}

// `count` units in WGS 84, named or not, their identifiers friendly, hostile, neutral and unknown in turn, or
// (named) those of a real order of battle, in a new GeoPackage (made once per count, naming and variety).
IFeatureClass* GlobeUnits(int count, bool named = true, bool realistic = false) {
  static std::map<std::tuple<int, bool, bool>, CComPtr<IFeatureClass>> made;
  CComPtr<IFeatureClass>& units = made[{count, named, realistic}];
  if (units) return units;
  const double box[4] = {kGlobeBenchLongitude - kGlobeBenchHalfSide, kGlobeBenchLatitude - kGlobeBenchHalfSide,
                         kGlobeBenchLongitude + kGlobeBenchHalfSide, kGlobeBenchLatitude + kGlobeBenchHalfSide};
  const std::vector<benchsupport::OrderOfBattleUnit> battle =
      realistic ? benchsupport::OrderOfBattle(static_cast<size_t>(count), benchsupport::IdentifierVariety::Realistic, box)
                : std::vector<benchsupport::OrderOfBattleUnit>{};
  auto factory = Make<IWorkspaceFactory>(CLSID_AccessWorkspaceFactory);
  const std::wstring file = L"globe-units" + std::to_wstring(count) + (named ? L"" : L"-bare") +
                            (realistic ? L"-realistic" : L"") + L".gpkg";
  const std::filesystem::path folder = GlobeBenchFolder().Path();
  CComPtr<IWorkspaceName> created;
  factory->Create(CComBSTR(folder.wstring().c_str()), CComBSTR(file.c_str()), nullptr, 0, &created);
  CComPtr<IWorkspace> workspace;
  factory->OpenFromFile(CComBSTR((folder / file).wstring().c_str()), 0, &workspace);
  auto fields = Make<IFieldsEdit>(CLSID_Fields);
  AddField(fields, L"OBJECTID", vexoFieldTypeOID, 4);
  auto shape = Make<IGeometryDefEdit>(CLSID_GeometryDef);
  shape->put_GeometryType(vexoGeometryPoint);
  CComPtr<IGeographicCoordinateSystem> wgs84;
  Make<ISpatialReferenceFactory>(CLSID_SpatialReferenceEnvironment)
      ->CreateGeographicCoordinateSystem(vexoSRGeoCS_WGS1984, &wgs84);
  shape->putref_SpatialReference(wgs84);
  AddField(fields, L"SHAPE", vexoFieldTypeGeometry, 0, CComQIPtr<IGeometryDef>(shape));
  AddField(fields, L"NAME", vexoFieldTypeString, 40);
  AddField(fields, L"Symbol_ID", vexoFieldTypeString, 15);
  CComQIPtr<IFeatureWorkspace>(workspace)->CreateFeatureClass(CComBSTR(L"units"), CComQIPtr<IFields>(fields), nullptr,
                                                              nullptr, vexoFTSimple, CComBSTR(L"SHAPE"), nullptr, &units);
  LONG nameIndex = -1, idIndex = -1;
  units->FindField(CComBSTR(L"NAME"), &nameIndex);
  units->FindField(CComBSTR(L"Symbol_ID"), &idIndex);
  std::mt19937 random(5);
  std::uniform_real_distribution<double> offset(-kGlobeBenchHalfSide, kGlobeBenchHalfSide);
  for (int i = 0; i < count; ++i) {
    CComPtr<IFeature> feature;
    units->CreateFeature(&feature);
    auto point = Make<IPoint>(CLSID_Point);
    const double x = kGlobeBenchLongitude + offset(random), y = kGlobeBenchLatitude + offset(random);
    if (realistic) {
      const benchsupport::OrderOfBattleUnit& unit = battle[static_cast<size_t>(i)];
      point->PutCoords(unit.longitude, unit.latitude);
      feature->put_Value(nameIndex, CComVariant(std::wstring(unit.name.begin(), unit.name.end()).c_str()));
      feature->put_Value(idIndex, CComVariant(std::wstring(unit.symbolId.begin(), unit.symbolId.end()).c_str()));
    } else {
      point->PutCoords(x, y);
      if (named) feature->put_Value(nameIndex, CComVariant((L"unit " + std::to_wstring(i)).c_str()));
      feature->put_Value(idIndex, CComVariant(kGlobeBenchIdentifiers[static_cast<size_t>(i) % std::size(kGlobeBenchIdentifiers)]));
    }
    feature->putref_Shape(CComQIPtr<IGeometry>(point));
    feature->Store();
  }
  return units;
}

// A globe looking down at the units with one new force-element layer over them (extruded, the core's
// default on a globe).
struct ExtrudedGlobe {
  CComPtr<IGlobeDisplay> display;
  CComPtr<IScene> scene;
  CComPtr<ISceneViewer> viewer;
  CComPtr<ILayer> layer;
  // Sized as a ratio of the view (as quolmap globe sizes its layers) when ratio is above 0; the observer
  // `south` degrees south of the units' middle, looking at it.
  explicit ExtrudedGlobe(IFeatureClass* units, double altitude = kGlobeBenchAltitude, double ratio = 0,
                         double south = 0) {
    display = Make<IGlobeDisplay>(CLSID_GlobeDisplay);
    display->get_Scene(&scene);
    display->get_ActiveViewer(&viewer);
    CComQIPtr<IGlobeFrame>(viewer)->SetFrameSize(kGlobeBenchPixels, kGlobeBenchPixels);
    CComPtr<ICamera> camera;
    viewer->get_Camera(&camera);
    CComQIPtr<IGlobeCamera> placed(camera);
    placed->SetTargetLatLonAlt(kGlobeBenchLatitude, kGlobeBenchLongitude, 0);
    placed->SetObserverLatLonAlt(kGlobeBenchLatitude - south, kGlobeBenchLongitude, altitude);
    auto host = Make<IGeoFeatureLayer>(CLSID_FeatureLayer);
    host->putref_FeatureClass(units);
    layer = Make<ILayer>(CLSID_ForceElementLayer);
    CComQIPtr<ICachedGraphicFeatureLayer>(layer)->putref_FeatureLayer(host);
    CComQIPtr<IForceElementLayer>(layer)->put_SizeIsRatio(ratio > 0 ? VARIANT_TRUE : VARIANT_FALSE);
    CComQIPtr<IForceElementLayer>(layer)->put_Size(ratio > 0 ? ratio : 0.05);
    CComQIPtr<I3DSettings>(layer)->put_DisplayOption(quol3DDisplayExtrude);
    scene->AddLayer(layer);
  }
  // As quolmap globe does: the layer is told its globe (which binds the bridge) and drawn once into a display
  // of its own, where it hands itself over. True when the bridge holds it.
  bool HandOver() {
    CComQIPtr<I3DSettings> settings(layer);
    settings->putref_GlobeDisplay(display);
    layer->Draw(vexoDPGeography, Make<IDisplay>(CLSID_SimpleDisplay), nullptr);
    CComPtr<IUnknown> sink;
    settings->get_GlobeSink(&sink);
    CComBSTR uid;
    settings->get_UID(&uid);
    VARIANT_BOOL present = VARIANT_FALSE;
    if (CComQIPtr<IFEOrvel> bridge{sink}) bridge->GetLayerPresent(uid, &present);
    return present == VARIANT_TRUE;
  }
  ~ExtrudedGlobe() { scene->ClearLayers(); }
};

void BM_ExtrudedFirstFrame(benchmark::State& state) {
  IFeatureClass* units = GlobeUnits(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    auto globe = std::make_unique<ExtrudedGlobe>(units);
    state.ResumeTiming();
    if (!globe->HandOver()) state.SkipWithError("the layer was not handed over to the bridge");
    globe->viewer->Redraw(VARIANT_TRUE);
    state.PauseTiming();
    globe.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ExtrudedFirstFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The frames after the first of a globe over the units.
void NextFrames(benchmark::State& state, IFeatureClass* units, double altitude = kGlobeBenchAltitude,
                double ratio = 0, double south = 0) {
  ExtrudedGlobe globe(units, altitude, ratio, south);
  if (!globe.HandOver()) state.SkipWithError("the layer was not handed over to the bridge");
  globe.viewer->Redraw(VARIANT_TRUE);
  CComQIPtr<IGlobeStatInfo> statistics(globe.display);
  double drapesBefore = 0, drapesAfter = 0;
  statistics->GetStatistic(vexoGlobeStatDrapeBuilds, &drapesBefore);
  for (auto _ : state) globe.viewer->Redraw(VARIANT_TRUE);
  statistics->GetStatistic(vexoGlobeStatDrapeBuilds, &drapesAfter);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["drapes_a_frame"] = (drapesAfter - drapesBefore) / static_cast<double>(state.iterations());
}

void BM_ExtrudedFrame(benchmark::State& state) {
  NextFrames(state, GlobeUnits(static_cast<int>(state.range(0)), true, state.range(1) != 0));
}
BENCHMARK(BM_ExtrudedFrame)
    ->ArgsProduct({{1000, 10000}, {0, 1}})
    ->ArgNames({"units", "realistic"})
    ->Unit(benchmark::kMillisecond);

// Sized as quolmap globe sizes a layer for symbols of 20 points: every few frames the bridge sizes every
// billboard to the view.
void BM_ExtrudedViewSizedFrame(benchmark::State& state) {
  constexpr double kViewShare = 20.0 / 72 * 96 / kGlobeBenchPixels * 1.5 / (1.8 * 0.75);
  NextFrames(state, GlobeUnits(static_cast<int>(state.range(0)), true, true), kGlobeBenchAltitude, kViewShare);
}
BENCHMARK(BM_ExtrudedViewSizedFrame)->Arg(10000)->Unit(benchmark::kMillisecond);

// Tilted about 60 degrees from 350 km up, 5 degrees south of them, as quolmap globe --camera auto,60 sees
// them: the view's upper lines of sight graze the ground beyond them.
void BM_ExtrudedTiltedFrame(benchmark::State& state) {
  NextFrames(state, GlobeUnits(static_cast<int>(state.range(0)), true, state.range(1) != 0), 350000, 0, 5);
}
BENCHMARK(BM_ExtrudedTiltedFrame)
    ->ArgsProduct({{10000}, {0, 1}})
    ->ArgNames({"units", "realistic"})
    ->Unit(benchmark::kMillisecond);

// From 20 km up, where few of the units are in view.
void BM_ExtrudedCloseFrame(benchmark::State& state) {
  NextFrames(state, GlobeUnits(static_cast<int>(state.range(0))), 20000);
}
BENCHMARK(BM_ExtrudedCloseFrame)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_BareBillboardFrame(benchmark::State& state) {
  NextFrames(state, GlobeUnits(static_cast<int>(state.range(0)), false));
}
BENCHMARK(BM_BareBillboardFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  testsupport::TempDirectory registry;
  setenv("QUOL_REGISTRY", (registry.Path() / "registry").c_str(), 1);
  setenv("OGR_SQLITE_SYNCHRONOUS", "OFF", 1);
  setenv("LP_NUM_THREADS", "2", 0);
  for (const char* name : {"hostgeometry.so", "hostdata.so", "hostgeodatabase.so", "hostdisplay.so", "hostcarto.so",
                           "hostglobe.so", "quolcore2.so", "halvocore.so", "quolddd.so"})
    if (FAILED(testsupport::RegisterLibrary(testsupport::LibraryPath(name)))) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
