// The military feature renderers on a 1024 × 1024 host map: N point features (N = 100 and 1,000) of a
// GeoPackage, each with one of eight unit identifiers and a name, drawn through a feature layer by the simple
// renderer (with labels) and by the quick renderer. Each draw is a whole map refresh.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <random>

#include "host/carto/HostCarto.h"
#include "host/data/DataInterfaces.h"
#include "host/display/HostDisplay.h"
#include "host/geodatabase/GeodatabaseClassIds.h"
#include "host/geodatabase/TableInterfaces.h"
#include "host/geometry/HostGeometry.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/ComVariant.h"
#include "tests/support/TestEnvironment.h"
#include "typelib/SymbolClassIds.h"

namespace {

// Serves as the pixel size of the map, the side of its extent and the upper bound of the random
// places. One map unit is therefore one pixel and the points lie within the drawn extent; a new
// value changes all three together.
constexpr LONG kMapSize = 1024;
// UnitPoints picks from these with i % 8, so the number of entries and that divisor must change
// together. Each is 15 characters long, the length given to the Symbol_ID field.
constexpr const wchar_t* kIdentifiers[] = {L"SFGPUCI----D---", L"SHGPUCI----E---", L"SNGPUCA--------",
                                           L"SUGPUCR--------", L"SFGPEVC--------", L"SHAPMF---------",
                                           L"SFSPCL---------", L"SUGP-----------"};

template <class I>
CComPtr<I> Create(REFCLSID clsid) {
  CComPtr<I> object;
  platform::CreateAndRun(clsid, uuidof<I>(), reinterpret_cast<void**>(&object));
  return object;
}

// The geometry definition is passed for the SHAPE field alone; for the others the null default
// skips that step.
void AddField(IFieldsEdit* fields, const wchar_t* name, vexoFieldType type, LONG length, IGeometryDef* shape = nullptr) {
  auto field = Create<IFieldEdit>(CLSID_Field);
  field->put_Name(CComBSTR(name));
  field->put_Type(type);
  field->put_Length(length);
  if (shape) field->putref_GeometryDef(shape);
  fields->AddField(CComQIPtr<IField>(field));
}

CComPtr<IFeatureClass> UnitPoints(const std::filesystem::path& folder, int count) {
  auto factory = Create<IWorkspaceFactory>(CLSID_AccessWorkspaceFactory);
  // One file for each count, such as units100.gpkg and units1000.gpkg, so the data sets do not
  // collide in the shared folder.
  const std::wstring file = L"units" + std::to_wstring(count) + L".gpkg";
  CComPtr<IWorkspaceName> created;
  factory->Create(CComBSTR(folder.wstring().c_str()), CComBSTR(file.c_str()), nullptr, 0, &created);
  CComPtr<IWorkspace> workspace;
  factory->OpenFromFile(CComBSTR((folder / file).wstring().c_str()), 0, &workspace);
  // Only the geometry type is set here, no spatial reference: the coordinates are plain map units.
  auto shape = Create<IGeometryDefEdit>(CLSID_GeometryDef);
  shape->put_GeometryType(vexoGeometryPoint);
  auto fields = Create<IFieldsEdit>(CLSID_Fields);
  AddField(fields, L"OBJECTID", vexoFieldTypeOID, 4);
  AddField(fields, L"SHAPE", vexoFieldTypeGeometry, 0, CComQIPtr<IGeometryDef>(shape));
  AddField(fields, L"Symbol_ID", vexoFieldTypeString, 15);
  AddField(fields, L"Name", vexoFieldTypeString, 20);
  CComPtr<IFeatureClass> points;
  CComQIPtr<IFeatureWorkspace>(workspace)->CreateFeatureClass(CComBSTR(L"units"), CComQIPtr<IFields>(fields), nullptr,
                                                              nullptr, vexoFTSimple, CComBSTR(L"SHAPE"), nullptr, &points);
  // The constant seed gives every run the same places, so timings of separate runs can be
  // compared.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> place(0, kMapSize);
  auto editing = Create<IHostMapEditing>(CLSID_HostMap);
  for (int i = 0; i < count; ++i) {
    auto point = Create<IPoint>(CLSID_Point);
    point->PutCoords(place(random), place(random));
    auto values = Create<IPropertySet>(CLSID_PropertySet);
    // The identifiers repeat in turn: feature 9 gets entry 1, as 9 % 8 = 1. The property names
    // must match the field names of the class.
    values->SetProperty(CComBSTR(L"Symbol_ID"), CComVariant(kIdentifiers[i % 8]));
    values->SetProperty(CComBSTR(L"Name"), CComVariant((L"U" + std::to_wstring(i)).c_str()));
    LONG oid = 0;
    editing->CreateFeature(points, CComQIPtr<IGeometry>(point), values, &oid);
  }
  return points;
}

// Made at the first call and kept until the program exits, so the GeoPackages stay on disk while
// the benchmarks draw from them.
testsupport::TempDirectory& Folder() {
  static testsupport::TempDirectory folder;
  return folder;
}

// Keeps one feature class for each count, since the library may call a benchmark function several
// times and both renderers use the same counts. The static map holds the reference; the raw
// pointer returned is borrowed and callers must not release it.
IFeatureClass* PointsOf(int count) {
  static std::map<int, CComPtr<IFeatureClass>> classes;
  CComPtr<IFeatureClass>& points = classes[count];
  if (!points) points = UnitPoints(Folder().Path(), count);
  return points;
}

// Each call makes a new layer, renderer and map over the shared points, so no renderer object is
// carried from one benchmark run to the next.
CComPtr<IHostMap> MapDrawnBy(REFCLSID rendererClass, int count) {
  auto layer = Create<IGeoFeatureLayer>(CLSID_FeatureLayer);
  layer->putref_FeatureClass(PointsOf(count));
  layer->putref_Renderer(Create<IFeatureRenderer>(rendererClass));
  auto map = Create<IHostMap>(CLSID_HostMap);
  auto extent = Create<IEnvelope>(CLSID_Envelope);
  extent->PutCoords(0, 0, kMapSize, kMapSize);
  map->put_Extent(extent);
  map->SetPixelSize(kMapSize, kMapSize);
  map->AddLayer(layer);
  return map;
}

// All set-up comes before the loop and is not timed. Items are iterations times features: 10
// refreshes of 1,000 points count as 10,000.
void DrawWith(benchmark::State& state, REFCLSID rendererClass) {
  CComPtr<IHostMap> map = MapDrawnBy(rendererClass, static_cast<int>(state.range(0)));
  map->Refresh();  // the symbols are made by the first draw
  for (auto _ : state) map->Refresh();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SimpleRendererPoints(benchmark::State& state) { DrawWith(state, CLSID_SimpleQuolRenderer); }
BENCHMARK(BM_SimpleRendererPoints)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_QuickRendererPoints(benchmark::State& state) { DrawWith(state, CLSID_QuickQuolRenderer); }
BENCHMARK(BM_QuickRendererPoints)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  testsupport::TempDirectory registry;
  // Set before the libraries are registered, so that registration already sees the temporary
  // location; the directory lives until main returns.
  setenv("QUOL_REGISTRY", (registry.Path() / "registry").c_str(), 1);
  // GDAL takes this option from the environment. SQLite then does not wait for the disk when it
  // writes, which speeds up filling the GeoPackages; durability does not matter for files in a
  // temporary folder.
  setenv("OGR_SQLITE_SYNCHRONOUS", "OFF", 1);
  for (const char* name : {"hostgeometry.so", "hostdata.so", "hostgeodatabase.so", "hostdisplay.so", "hostcarto.so",
                           "quolcore2.so", "quoltacticalrenderers2.so", "quolsymbols.so"})
    if (FAILED(testsupport::RegisterLibrary(testsupport::LibraryPath(name)))) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
