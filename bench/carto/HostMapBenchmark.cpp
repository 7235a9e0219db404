// The host map on a 1024 × 1024 screen: N point features (N = 1,000 and 10,000) of a GeoPackage drawn through
// a feature layer with a square marker, and the map's document saved and opened again.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>

#include "bench/support/RandomPoints.h"
#include "host/carto/HostCarto.h"
#include "host/data/StreamInterfaces.h"
#include "host/display/HostDisplay.h"
#include "host/geodatabase/GeodatabaseClassIds.h"
#include "host/geodatabase/TableInterfaces.h"
#include "host/geometry/HostGeometry.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComPtr.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/servers/TestServers.h"

namespace {

// Serves as both the extent in map units and the size in pixels, so one map unit is one pixel and
// points placed from 0 to 1024 spread over the whole image.
constexpr LONG kSize = 1024;

// The interface id and the pointer type both come from I, so they cannot disagree, which the cast
// to void** would hide.
template <class I>
CComPtr<I> Create(REFCLSID clsid) {
  CComPtr<I> object;
  platform::CreateAndRun(clsid, uuidof<I>(), reinterpret_cast<void**>(&object));
  return object;
}

CComPtr<IHostMap> MapOf(IFeatureClass* points) {
  CComPtr<IGeoFeatureLayer> layer = benchsupport::SquareMarkerLayer(points, 6);
  auto map = Create<IHostMap>(CLSID_HostMap);
  auto extent = Create<IEnvelope>(CLSID_Envelope);
  extent->PutCoords(0, 0, kSize, kSize);
  map->put_Extent(extent);
  map->SetPixelSize(kSize, kSize);
  map->AddLayer(layer);
  return map;
}

// Made at the first call and kept until the process ends, so the data behind the cached maps and
// the saved document share one folder for the whole run.
testsupport::TempDirectory& Folder() {
  static testsupport::TempDirectory folder;
  return folder;
}

// The map of `count` random points, made once (the benchmark runs each case several times).
IHostMap* MapOfPoints(int count) {
  static std::map<int, CComPtr<IHostMap>> maps;
  // For a new count, operator[] inserts an empty pointer, which the next line fills in place. The
  // static map keeps the reference, so callers borrow the returned pointer and must not release
  // it.
  CComPtr<IHostMap>& map = maps[count];
  if (!map) map = MapOf(benchsupport::RandomPoints(Folder().Path(), count, 0, kSize));
  return map;
}

// Points and map are made before the loop, where timing has not begun, so only Refresh is
// measured. Items are points: 3 iterations at N = 1,000 count as 3,000.
void BM_DrawPointLayer(benchmark::State& state) {
  IHostMap* map = MapOfPoints(static_cast<int>(state.range(0)));
  for (auto _ : state) map->Refresh();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DrawPointLayer)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// One iteration is a save and an open together, on a map of just ten points. Save has to come
// first, as the new folder holds no document until then; later iterations write to the same path
// again.
void BM_SaveAndOpenDocument(benchmark::State& state) {
  IHostMap* map = MapOfPoints(10);
  auto document = Create<IMapDocument>(CLSID_MapDocument);
  document->putref_Map(map);
  const CComBSTR path((Folder().Path() / "bench.qmap").wstring().c_str());
  for (auto _ : state) {
    document->Save(path);
    document->Open(path);
  }
}
BENCHMARK(BM_SaveAndOpenDocument)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  testsupport::TempDirectory registry;
  // Set before the first RegisterLibrary call. The directory is a local of main, so it outlasts
  // every benchmark.
  setenv("QUOL_REGISTRY", (registry.Path() / "registry").c_str(), 1);
  // GDAL reads this option from the environment; SQLite then does not wait for the disk after
  // writes, which shortens making the GeoPackage. It has to be set before the first benchmark
  // writes data.
  setenv("OGR_SQLITE_SYNCHRONOUS", "OFF", 1);
  // A library that fails to register ends the program with exit code 1 before any benchmark runs.
  for (const char* name : {"hostgeometry.so", "hostdata.so", "hostgeodatabase.so", "hostdisplay.so", "hostcarto.so"})
    if (FAILED(testsupport::RegisterLibrary(testsupport::LibraryPath(name)))) return 1;
  if (FAILED(testsupport::RegisterLibrary(testsupport::TestServersPath()))) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
