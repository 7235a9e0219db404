// A force-element layer of N point features (N = 1,000, 10,000 and 100,000; identifiers of the catalogue in
// turn) drawn through the host map on 1024 × 1024 pixels: the first draw, which builds every graphic, and
// the redraw of the unchanged layer from its display list. Items are force-element graphics.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <random>

#include "bench/support/CatalogueIdentifiers.h"
#include "bench/support/RandomPoints.h"
#include "host/carto/HostCarto.h"
#include "host/display/HostDisplay.h"
#include "host/geodatabase/GeodatabaseClassIds.h"
#include "host/geodatabase/TableInterfaces.h"
#include "host/geometry/HostGeometry.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/ComVariant.h"
#include "tests/support/TestEnvironment.h"
#include "typelib/CoreClassIds.h"
#include "typelib/LayerInterfaces.h"

namespace {

using benchsupport::AddField;

// Pixel size, map extent and upper bound of the random places all use this value, so units cover
// the whole image at one map unit per pixel.
constexpr LONG kLayerBenchPixels = 1024;
constexpr double kLayerBenchSymbolSize = 8;

template <class I>
CComPtr<I> Make(REFCLSID clsid) {
  CComPtr<I> object;
  platform::CreateAndRun(clsid, uuidof<I>(), reinterpret_cast<void**>(&object));
  return object;
}

// `count` units at random places of the map, their identifiers the catalogue's in turn, in a new GeoPackage.
CComPtr<IFeatureClass> RandomUnits(const std::filesystem::path& folder, int count) {
  auto factory = Make<IWorkspaceFactory>(CLSID_AccessWorkspaceFactory);
  // The count in the name, as in units1000.gpkg, keeps the cases apart in their common folder.
  const std::wstring file = L"units" + std::to_wstring(count) + L".gpkg";
  CComPtr<IWorkspaceName> created;
  factory->Create(CComBSTR(folder.wstring().c_str()), CComBSTR(file.c_str()), nullptr, 0, &created);
  CComPtr<IWorkspace> workspace;
  // The workspace is opened by its path, not through the name object from Create, so folder and
  // file must be the same as in that call.
  factory->OpenFromFile(CComBSTR((folder / file).wstring().c_str()), 0, &workspace);
  auto fields = Make<IFieldsEdit>(CLSID_Fields);
  AddField(fields, L"OBJECTID", vexoFieldTypeOID, 4);
  // The geometry type is set before the definition goes into the SHAPE field, and the field list
  // is complete before the class is created from it. The class names its shape column again, so
  // both spellings of SHAPE must match.
  auto shape = Make<IGeometryDefEdit>(CLSID_GeometryDef);
  shape->put_GeometryType(vexoGeometryPoint);
  AddField(fields, L"SHAPE", vexoFieldTypeGeometry, 0, CComQIPtr<IGeometryDef>(shape));
  AddField(fields, L"Symbol_ID", vexoFieldTypeString, 15);
  CComPtr<IFeatureClass> units;
  CComQIPtr<IFeatureWorkspace>(workspace)->CreateFeatureClass(CComBSTR(L"units"), CComQIPtr<IFields>(fields), nullptr,
                                                              nullptr, vexoFTSimple, CComBSTR(L"SHAPE"), nullptr, &units);
  // Units take these in turn, modulo the length of the list: with 512 identifiers, unit 512 gets
  // the first one again, and 1,000 units use 488 of them twice and 24 once.
  const std::vector<std::string> identifiers = benchsupport::DistinctIdentifiers(512);
  LONG idIndex = -1;
  // Looked up once, before the loop, as the position is the same for every feature of the class.
  units->FindField(CComBSTR(L"Symbol_ID"), &idIndex);
  std::mt19937 random(7);
  std::uniform_real_distribution<double> place(0, kLayerBenchPixels);
  for (int i = 0; i < count; ++i) {
    CComPtr<IFeature> feature;
    units->CreateFeature(&feature);
    auto point = Make<IPoint>(CLSID_Point);
    point->PutCoords(place(random), place(random));
    feature->putref_Shape(CComQIPtr<IGeometry>(point));
    const std::string& id = identifiers[static_cast<size_t>(i) % identifiers.size()];
    // Widens the identifier character by character, which is right only for plain ASCII text such
    // as these codes.
    feature->put_Value(idIndex, CComVariant(std::wstring(id.begin(), id.end()).c_str()));
    // Comes last, once shape and identifier are set, so that the stored row holds both.
    feature->Store();
  }
  return units;
}

testsupport::TempDirectory& BenchFolder() {
  static testsupport::TempDirectory folder;
  return folder;
}

// Writing up to 100,000 features is slow, so each class is made once per count and shared by both
// benchmarks and by repeated calls of them. The static map owns it; callers only borrow the
// pointer.
IFeatureClass* UnitsOf(int count) {
  static std::map<int, CComPtr<IFeatureClass>> classes;
  CComPtr<IFeatureClass>& units = classes[count];
  if (!units) units = RandomUnits(BenchFolder().Path(), count);
  return units;
}

// A map of one new force-element layer over the units.
CComPtr<IHostMap> LayerMap(IFeatureClass* units) {
  auto host = Make<IGeoFeatureLayer>(CLSID_FeatureLayer);
  host->putref_FeatureClass(units);
  auto layer = Make<ILayer>(CLSID_ForceElementLayer);
  // The force-element layer gets its features from the host layer, which is not added to the map
  // itself. Only the force-element layer is, so the units are not drawn a second time with the
  // host layer's own symbols.
  CComQIPtr<ICachedGraphicFeatureLayer>(layer)->putref_FeatureLayer(host);
  CComQIPtr<IForceElementLayer>(layer)->put_Size(kLayerBenchSymbolSize);
  auto map = Make<IHostMap>(CLSID_HostMap);
  auto extent = Make<IEnvelope>(CLSID_Envelope);
  extent->PutCoords(0, 0, kLayerBenchPixels, kLayerBenchPixels);
  map->put_Extent(extent);
  map->SetPixelSize(kLayerBenchPixels, kLayerBenchPixels);
  map->AddLayer(layer);
  return map;
}

// Each iteration needs a new map and layer, since a layer that has been drawn keeps its built
// graphics. Making them happens with the clock stopped, which leaves Refresh as the timed work.
void BM_FirstDraw(benchmark::State& state) {
  IFeatureClass* units = UnitsOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    CComPtr<IHostMap> map = LayerMap(units);
    state.ResumeTiming();
    map->Refresh();
    state.PauseTiming();
    // Released by hand while the clock is stopped; left to the end of the scope, the teardown
    // would run after ResumeTiming and be counted.
    map.Release();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FirstDraw)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_Redraw(benchmark::State& state) {
  CComPtr<IHostMap> map = LayerMap(UnitsOf(static_cast<int>(state.range(0))));
  // Builds every graphic before timing starts, so the loop measures only redraws from the display
  // list. The same map has to be kept for this, unlike in BM_FirstDraw.
  map->Refresh();
  for (auto _ : state) map->Refresh();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Redraw)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  testsupport::TempDirectory registry;
  setenv("QUOL_REGISTRY", (registry.Path() / "registry").c_str(), 1);
  // Matters most here, as RandomUnits stores its features one at a time; SQLite does not wait for
  // the disk with this setting.
  setenv("OGR_SQLITE_SYNCHRONOUS", "OFF", 1);
  // All the libraries are registered before the benchmarks run, because the helpers create their
  // objects by class id.
  for (const char* name : {"hostgeometry.so", "hostdata.so", "hostgeodatabase.so", "hostdisplay.so", "hostcarto.so",
                           "quolcore2.so"})
    if (FAILED(testsupport::RegisterLibrary(testsupport::LibraryPath(name)))) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
