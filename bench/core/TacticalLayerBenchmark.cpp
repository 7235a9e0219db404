// The tactical-graphic layer through the host map on a 1024 × 1024 screen: a layer of N tactical graphics
// (N = 1,000 and 10,000; points, lines or areas of the stub families, in a GeoPackage) drawn the first time,
// when every feature is read and built into a graphic, and drawn again from the cached graphics.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <random>
#include <utility>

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
#include "typelib/CoreClassIds.h"
#include "typelib/LayerInterfaces.h"

namespace {

// Times a map refresh with a single tactical-graphic layer, once on a layer that has never been
// drawn and once on one that has. Feature classes are written to GeoPackages in one temporary
// folder and kept per kind and count, so both benchmarks read the same data. Every map is built
// afresh around such a class, which decides whether a refresh has to build the graphics or can use
// those already made. Registration has to come before any of this.
constexpr LONG kMapPixels = 1024;
// Equal to the pixel count, so one map unit covers one pixel.
constexpr double kMapExtent = 1024;
// Half the side of a line's or area's square: the shapes are 16 units wide and high.
constexpr double kGraphicSpan = 8;

template <class I>
CComPtr<I> Make(REFCLSID clsid) {
  CComPtr<I> object;
  platform::CreateAndRun(clsid, uuidof<I>(), reinterpret_cast<void**>(&object));
  return object;
}

// The values are used as indexes into the identifier and geometry tables and as the benchmarks'
// second argument, so the order of all three must agree.
enum GraphicKind { kPoints = 0, kLines = 1, kAreas = 2 };

// Lines and areas share one corner list around the centre. At (100, 100) a line runs (92, 92),
// (92, 108), (108, 108), (108, 92); an area adds (92, 92) again.
CComPtr<IGeometry> ShapeAt(GraphicKind kind, double x, double y) {
  if (kind == kPoints) {
    CComPtr<IPoint> point = Make<IPoint>(CLSID_Point);
    point->PutCoords(x, y);
    return CComPtr<IGeometry>(CComQIPtr<IGeometry>(point.p));
  }
  CComPtr<IPointCollection> vertices = Make<IPointCollection>(kind == kLines ? CLSID_Polyline : CLSID_Polygon);
  const std::pair<double, double> corners[] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
  for (const auto& [dx, dy] : corners) {
    // The corner (-1, -1) stands both first and last in the list. The point count tells them
    // apart: at zero it begins the line, later it would close it and ends the loop.
    if (kind == kLines && dx == -1 && dy == -1 && vertices) {
      LONG count = 0;
      vertices->get_PointCount(&count);
      if (count > 0) break;  // a line of four vertices, an area closed
    }
    CComPtr<IPoint> point = Make<IPoint>(CLSID_Point);
    point->PutCoords(x + dx * kGraphicSpan, y + dy * kGraphicSpan);
    vertices->AddPoint(point);
  }
  return CComPtr<IGeometry>(CComQIPtr<IGeometry>(vertices.p));
}

// A class of `count` graphics of the kind at random places, in a new GeoPackage of the folder.
CComPtr<IFeatureClass> RandomGraphics(const std::filesystem::path& folder, GraphicKind kind, int count) {
  static const wchar_t* const kIdentifiers[] = {L"GFGPDPO-------X", L"GHGPGLP-------X", L"GNGPGAA-------X"};
  static const LONG kGeometry[] = {vexoGeometryPoint, vexoGeometryPolyline, vexoGeometryPolygon};
  auto factory = Make<IWorkspaceFactory>(CLSID_AccessWorkspaceFactory);
  // Kind and count are part of the name, as in graphics1-1000.gpkg for 1,000 lines, because all
  // the files share one folder.
  const std::wstring file = L"graphics" + std::to_wstring(kind) + L"-" + std::to_wstring(count) + L".gpkg";
  CComPtr<IWorkspaceName> created;
  factory->Create(CComBSTR(folder.wstring().c_str()), CComBSTR(file.c_str()), nullptr, 0, &created);
  CComPtr<IWorkspace> workspace;
  factory->OpenFromFile(CComBSTR((folder / file).wstring().c_str()), 0, &workspace);
  auto fields = Make<IFieldsEdit>(CLSID_Fields);
  auto add = [&](const wchar_t* name, vexoFieldType type, LONG length, IGeometryDef* shape) {
    auto field = Make<IFieldEdit>(CLSID_Field);
    field->put_Name(CComBSTR(name));
    field->put_Type(type);
    field->put_Length(length);
    if (shape) field->putref_GeometryDef(shape);
    fields->AddField(CComQIPtr<IField>(field));
  };
  add(L"OBJECTID", vexoFieldTypeOID, 4, nullptr);
  auto shapeDefinition = Make<IGeometryDefEdit>(CLSID_GeometryDef);
  shapeDefinition->put_GeometryType(kGeometry[kind]);
  add(L"SHAPE", vexoFieldTypeGeometry, 0, CComQIPtr<IGeometryDef>(shapeDefinition));
  add(L"Symbol_ID", vexoFieldTypeString, 15, nullptr);
  CComPtr<IFeatureClass> graphics;
  CComQIPtr<IFeatureWorkspace>(workspace)->CreateFeatureClass(CComBSTR(L"graphics"), CComQIPtr<IFields>(fields),
                                                              nullptr, nullptr, vexoFTSimple, CComBSTR(L"SHAPE"),
                                                              nullptr, &graphics);
  std::mt19937 random(17);
  // Centres lie between 16 and 1008, so with a span of 8 every shape stays within 8 to 1016 and
  // none is cut by the map's edge.
  std::uniform_real_distribution<double> place(2 * kGraphicSpan, kMapExtent - 2 * kGraphicSpan);
  auto editing = Make<IHostMapEditing>(CLSID_HostMap);
  auto values = Make<IPropertySet>(CLSID_PropertySet);
  // One property set serves all the features, as every graphic of a class has the same identifier.
  values->SetProperty(CComBSTR(L"Symbol_ID"), CComVariant(kIdentifiers[kind]));
  for (int i = 0; i < count; ++i) {
    LONG oid = 0;
    editing->CreateFeature(graphics, ShapeAt(kind, place(random), place(random)), values, &oid);
  }
  return graphics;
}

// Made on first use and kept until the process ends, since the cached classes have their files in
// it.
testsupport::TempDirectory& Folder() {
  static testsupport::TempDirectory folder;
  return folder;
}

// The map owns the class and the caller gets a borrowed pointer that it must not release. An entry
// that is still null is made again on the next request.
IFeatureClass* GraphicsOf(GraphicKind kind, int count) {
  static std::map<std::pair<int, int>, CComPtr<IFeatureClass>> made;
  CComPtr<IFeatureClass>& graphics = made[{kind, count}];
  if (!graphics) graphics = RandomGraphics(Folder().Path(), kind, count);
  return graphics;
}

// A new tactical-graphic layer over a new host layer of the class, alone on a new map.
std::pair<CComPtr<IHostMap>, CComPtr<ITacticalGraphicLayer>> MapOf(IFeatureClass* graphics) {
  auto host = Make<IGeoFeatureLayer>(CLSID_FeatureLayer);
  host->putref_FeatureClass(graphics);
  auto layer = Make<ITacticalGraphicLayer>(CLSID_TacticalGraphicLayer);
  CComQIPtr<ICachedGraphicFeatureLayer>(layer)->putref_FeatureLayer(host);
  layer->put_UseAffiliationColor(VARIANT_TRUE);
  layer->put_TextSize(4);
  auto map = Make<IHostMap>(CLSID_HostMap);
  auto extent = Make<IEnvelope>(CLSID_Envelope);
  extent->PutCoords(0, 0, kMapExtent, kMapExtent);
  map->put_Extent(extent);
  map->SetPixelSize(kMapPixels, kMapPixels);
  map->AddLayer(layer);
  return {map, layer};
}

void BM_FirstDraw(benchmark::State& state) {
  IFeatureClass* graphics = GraphicsOf(static_cast<GraphicKind>(state.range(1)), static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    // A new layer in every iteration holds no graphics yet; reusing one would turn this into the
    // redraw case. Building it is not timed.
    auto [map, layer] = MapOf(graphics);
    state.ResumeTiming();
    map->Refresh();
    state.PauseTiming();
    // The map drops its layer first, then the two local references go. They are released by hand
    // because the end of the scope comes after timing resumes, and freeing the graphics would
    // otherwise be counted.
    map->ClearLayers();
    layer.Release();
    map.Release();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Redraw(benchmark::State& state) {
  IFeatureClass* graphics = GraphicsOf(static_cast<GraphicKind>(state.range(1)), static_cast<int>(state.range(0)));
  auto [map, layer] = MapOf(graphics);
  // An untimed refresh that builds the graphics, so that the loop draws from them.
  map->Refresh();
  for (auto _ : state) map->Refresh();
  state.SetItemsProcessed(state.iterations() * state.range(0));
  map->ClearLayers();
}

// Gives each benchmark six cases, two counts by three kinds. The order in Args must match range(0)
// for the count and range(1) for the kind.
void GraphicCases(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgNames({"N", "kind"});
  for (int64_t count : {1000, 10000})
    for (int64_t kind : {kPoints, kLines, kAreas}) benchmark->Args({count, kind});
  benchmark->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_FirstDraw)->Apply(GraphicCases);
BENCHMARK(BM_Redraw)->Apply(GraphicCases);

}  // namespace

int main(int argc, char** argv) {
  testsupport::TempDirectory registry;
  setenv("QUOL_REGISTRY", (registry.Path() / "registry").c_str(), 1);
  // Lets SQLite write without waiting for the disk, which shortens the creation of the
  // GeoPackages; it has to be set before the first one is opened.
  setenv("OGR_SQLITE_SYNCHRONOUS", "OFF", 1);
  for (const char* name : {"hostgeometry.so", "hostdata.so", "hostgeodatabase.so", "hostdisplay.so", "hostcarto.so",
                           "quolcore2.so", "quolddd.so"})
    if (FAILED(testsupport::RegisterLibrary(testsupport::LibraryPath(name)))) return 1;
  // The stub renderers are looked up through the test library path, so they cannot join the loop
  // above.
  if (FAILED(testsupport::RegisterLibrary(testsupport::TestLibraryPath("quoltacticalrenderers2stubs.so")))) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
