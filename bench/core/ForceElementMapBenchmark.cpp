// Force-element maps of N = 1,000, 10,000 and 100,000 units (a GeoPackage of random units in a 2° × 2° box,
// of 200 distinct identifiers or of a real order of battle's variety (realistic:1, thousands of distinct
// identifiers), written in one transaction) drawn through the host map into a 2000 × 2000 PNG,
// the layer made, drawn, written and torn down inside the timed part, beside the floor measured in the same
// run: the same GeoPackage read through OGR and a sprite blitted per unit with Cairo, with its name.
//
// - Floor/N: the floor.
// - Plain/N: the layer at 24 pt, no grouping.
// - Grouped/N/PT: stacking and leadering by proximity (stacks within 0.4, leaders within 1.2 symbol sizes)
//   at 24 and 6 pt.
// - Redraw/N: the unchanged plain layer drawn again.
// Counters: "us/unit", "x floor" (the cost per unit as a multiple of the floor's), "KB/unit" (heap held by
// the drawn map, before teardown) and for the redraw "x first" (its cost as a share of the first draw).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <string>

#include "apps/quolmap/layers/ProximityRule.h"
#include "bench/support/OrderOfBattle.h"
#include "host/carto/HostCarto.h"
#include "host/carto/ReferenceMap.h"
#include "host/display/DisplayClassIds.h"
#include "host/display/HostDisplay.h"
#include "host/geodatabase/GeodatabaseClassIds.h"
#include "host/geodatabase/TableInterfaces.h"
#include "host/geometry/HostGeometry.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComPtr.h"
#include "tests/support/TestEnvironment.h"
#include "typelib/CoreClassIds.h"
#include "typelib/DisplayListInterfaces.h"
#include "typelib/LayerInterfaces.h"

namespace {

constexpr int kPixels = 2000;
constexpr double kExtent[4] = {10, 50, 12, 52};
constexpr double kDpi = 96;
constexpr double kStackWithin = 0.4;
constexpr double kLeaderWithin = 1.2;
const char kLayer[] = "units";

template <class I>
CComPtr<I> Make(REFCLSID clsid) {
  CComPtr<I> object;
  platform::CreateAndRun(clsid, uuidof<I>(), reinterpret_cast<void**>(&object));
  return object;
}

testsupport::TempDirectory& Folder() {
  static testsupport::TempDirectory folder;
  return folder;
}

// The GeoPackage of `count` units of the variety (realistic or the 200 identifiers), written once.
std::string UnitsFile(int64_t count, int64_t realistic) {
  static std::map<std::pair<int64_t, int64_t>, std::string> files;
  std::string& file = files[{count, realistic}];
  if (!file.empty()) return file;
  std::vector<hostcarto::ReferenceUnit> units;
  for (const benchsupport::OrderOfBattleUnit& unit : benchsupport::OrderOfBattle(
           static_cast<size_t>(count),
           realistic ? benchsupport::IdentifierVariety::Realistic : benchsupport::IdentifierVariety::Few, kExtent))
    units.push_back({unit.longitude, unit.latitude, unit.symbolId, unit.name});
  const std::string path =
      (Folder().Path() / ("units" + std::to_string(count) + (realistic ? "r" : "") + ".gpkg")).string();
  if (hostcarto::WriteReferenceUnits(path, kLayer, units)) file = path;
  return file;
}

// The symbol size in map units of `points` on the map's pixels.
double MapSize(double points) { return points / 72 * kDpi * (kExtent[2] - kExtent[0]) / kPixels; }

// A map of one new force-element layer over the file's units, grouping by proximity when asked.
CComPtr<IHostMap> LayerMap(const std::string& file, double points, bool grouped) {
  auto factory = Make<IWorkspaceFactory>(CLSID_AccessWorkspaceFactory);
  CComPtr<IWorkspace> workspace;
  factory->OpenFromFile(CComBSTR(std::wstring(file.begin(), file.end()).c_str()), 0, &workspace);
  CComPtr<IFeatureClass> units;
  CComQIPtr<IFeatureWorkspace>(workspace)->OpenFeatureClass(CComBSTR(L"units"), &units);
  if (!units) return {};
  auto host = Make<IGeoFeatureLayer>(CLSID_FeatureLayer);
  host->putref_FeatureClass(units);
  auto layer = Make<ILayer>(CLSID_ForceElementLayer);
  CComQIPtr<ICachedGraphicFeatureLayer>(layer)->putref_FeatureLayer(host);
  const double size = MapSize(points);
  CComQIPtr<IForceElementLayer>(layer)->put_Size(size);
  if (grouped) {
    CComPtr<IForceElementDisplayList> list;
    CComQIPtr<IForceElementLayer>(layer)->get_DisplayList(&list);
    CComQIPtr<IStackingProperties> stacking(list);
    CComQIPtr<ILeaderingProperties> leadering(list);
    stacking->put_IsStackingEnabled(VARIANT_TRUE);
    leadering->put_IsLeaderingEnabled(VARIANT_TRUE);
    CComPtr<ISet> rules;
    stacking->get_StackRuleSet(&rules);
    rules->Add(quolmap::ProximityRule::Make(size * kStackWithin, size));
    rules.Release();
    leadering->get_LeaderRuleSet(&rules);
    rules->Add(quolmap::ProximityRule::Make(size * kLeaderWithin, size));
  }
  auto map = Make<IHostMap>(CLSID_HostMap);
  auto extent = Make<IEnvelope>(CLSID_Envelope);
  extent->PutCoords(kExtent[0], kExtent[1], kExtent[2], kExtent[3]);
  map->put_Extent(extent);
  map->SetPixelSize(kPixels, kPixels);
  map->put_Resolution(kDpi);
  map->AddLayer(layer);
  return map;
}

bool Export(IHostMap* map) {
  const std::wstring image = (Folder().Path() / "map.png").wstring();
  return SUCCEEDED(map->ExportToFile(Make<IExport>(CLSID_ExportPNG), CComBSTR(image.c_str()), VARIANT_FALSE));
}

size_t HeapInUse() { return mallinfo2().uordblks; }

// Seconds per unit of the last run of each case, by name.
std::map<std::string, double>& Measured() {
  static std::map<std::string, double> measured;
  return measured;
}

std::string Name(const char* kind, const benchmark::State& state) {
  return std::string(kind) + "/" + std::to_string(state.range(0)) + (state.range(1) ? "/realistic" : "");
}

void Report(benchmark::State& state, const std::string& name, double seconds, const std::string& base) {
  const double perUnit = seconds / (static_cast<double>(state.range(0)) * state.iterations());
  Measured()[name] = perUnit;
  state.counters["us/unit"] = perUnit * 1e6;
  if (auto found = Measured().find(base); found != Measured().end()) state.counters["x floor"] = perUnit / found->second;
}

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_Floor(benchmark::State& state) {
  const std::string file = UnitsFile(state.range(0), state.range(1));
  if (file.empty()) return state.SkipWithError("the units cannot be written");
  const std::string out = (Folder().Path() / "floor.png").string();
  const int sprite = static_cast<int>(24 / 72.0 * kDpi);
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (hostcarto::DrawReferenceMap(file, kLayer, kExtent, kPixels, sprite, out) != state.range(0))
      return state.SkipWithError("the floor drew the wrong number of units");
    seconds += Since(start);
  }
  Report(state, Name("floor", state), seconds, "");
}

// The first draw of a new layer, teardown included; `points` the symbol size, grouped by proximity or not.
void FirstDraw(benchmark::State& state, double points, bool grouped) {
  const std::string file = UnitsFile(state.range(0), state.range(1));
  if (file.empty()) return state.SkipWithError("the units cannot be written");
  double seconds = 0;
  size_t held = 0;
  for (auto _ : state) {
    const size_t before = HeapInUse();
    const auto start = std::chrono::steady_clock::now();
    CComPtr<IHostMap> map = LayerMap(file, points, grouped);
    if (!map || !Export(map)) return state.SkipWithError("the map cannot be drawn");
    const double drawn = Since(start);
    held = HeapInUse() - before;
    const auto teardown = std::chrono::steady_clock::now();
    map.Release();
    seconds += drawn + Since(teardown);
  }
  Report(state, Name(grouped ? "grouped" : "plain", state) + "/" + std::to_string(static_cast<int>(points)),
         seconds, Name("floor", state));
  state.counters["KB/unit"] = static_cast<double>(held) / 1024 / static_cast<double>(state.range(0));
}

void BM_Plain(benchmark::State& state) { FirstDraw(state, 24, false); }
void BM_Grouped24(benchmark::State& state) { FirstDraw(state, 24, true); }
void BM_Grouped6(benchmark::State& state) { FirstDraw(state, 6, true); }

void BM_Redraw(benchmark::State& state) {
  const std::string file = UnitsFile(state.range(0), state.range(1));
  if (file.empty()) return state.SkipWithError("the units cannot be written");
  CComPtr<IHostMap> map = LayerMap(file, 24, false);
  if (!map || !Export(map)) return state.SkipWithError("the map cannot be drawn");
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    Export(map);
    seconds += Since(start);
  }
  Report(state, Name("redraw", state), seconds, Name("floor", state));
  if (auto first = Measured().find(Name("plain", state) + "/24"); first != Measured().end())
    state.counters["x first"] = Measured()[Name("redraw", state)] / first->second;
}

#define MAP_CASES(function)                                        \
  BENCHMARK(function)                                              \
      ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})               \
      ->ArgNames({"units", "realistic"})                           \
      ->Unit(benchmark::kMillisecond)                              \
      ->UseRealTime()                                              \
      ->Iterations(1)
MAP_CASES(BM_Floor);
MAP_CASES(BM_Plain);
MAP_CASES(BM_Grouped24);
MAP_CASES(BM_Grouped6);
MAP_CASES(BM_Redraw);

}  // namespace

int main(int argc, char** argv) {
  testsupport::TempDirectory registry;
  setenv("QUOL_REGISTRY", (registry.Path() / "registry").c_str(), 1);
  for (const char* name : {"hostgeometry.so", "hostdata.so", "hostgeodatabase.so", "hostdisplay.so", "hostcarto.so",
                           "quolcore2.so"})
    if (FAILED(testsupport::RegisterLibrary(testsupport::LibraryPath(name)))) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
