// The shared line constructions over polylines of N = 10, 100 and 1,000 vertices (segments 10 long, size 1,
// so about five patterns a segment): the jagged line, the cold front (its tick chain and symbols, also on a
// line retraced N times) and the scalloped line. Items are vertices; the cost should grow linearly with N.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <span>

#include "host/geometry/HostGeometry.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComPtr.h"
#include "tacticalrenderers/framework/RendererHelper.h"
#include "tacticalrenderers/module/TacticalRenderersModule.h"
#include "tests/support/TestEnvironment.h"

namespace {

constexpr double kSegmentLength = 10;
constexpr double kSize = 1;

template <class I>
CComPtr<I> CreateForShapes(REFCLSID clsid) {
  CComPtr<I> object;
  CoCreateInstance(clsid, nullptr, CLSCTX_ALL, uuidof<I>(), reinterpret_cast<void**>(&object));
  return object;
}

// A zigzag of `count` vertices, every segment kSegmentLength long.
CComPtr<IPolyline> Zigzag(int count) {
  CComPtr<IPointCollection> line = CreateForShapes<IPointCollection>(CLSID_Polyline);
  for (int i = 0; i < count; ++i) {
    CComPtr<IPoint> point = CreateForShapes<IPoint>(CLSID_Point);
    point->PutCoords(i * 6.0, (i % 2) * 8.0);
    line->AddPoint(point);
  }
  return CComQIPtr<IPolyline>(line.p);
}

void ReportVertices(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}

void BM_JaggedLine(benchmark::State& state) {
  CComPtr<IPolyline> line = Zigzag(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(RendererHelper::ConstructJaggedPolyline(line, 1, kSize, 2, false));
  ReportVertices(state);
}
BENCHMARK(BM_JaggedLine)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// Builds the cold front over the line at the size, once an iteration.
void BuildColdFronts(benchmark::State& state, IPolyline* line, double size) {
  CComBSTR code(L"PFC---");
  for (auto _ : state) {
    CComPtr<IGeometryCollection> parts = CreateForShapes<IGeometryCollection>(CLSID_GeometryBag);
    CComPtr<IArray> symbols = CreateForShapes<IArray>(CLSID_Array);
    RendererHelper::ConstructFront(CComQIPtr<IGeometry>(line), parts, symbols, nullptr, nullptr, code, size);
    benchmark::DoNotOptimize(parts.p);
  }
  ReportVertices(state);
}

void BM_ColdFront(benchmark::State& state) { BuildColdFronts(state, Zigzag(static_cast<int>(state.range(0))), kSize); }
BENCHMARK(BM_ColdFront)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// The cold front seen from far: its size (in map units) is many segments long, so that every segment ends in a
// squeezed tick that the front leaves out.
void BM_ColdFrontFromFar(benchmark::State& state) {
  BuildColdFronts(state, Zigzag(static_cast<int>(state.range(0))), 40);
}
BENCHMARK(BM_ColdFrontFromFar)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// The cold front on a line that runs back and forth over one stretch `N` times: its ticks stack on one
// another, every one a ring of the one polygon of ticks.
void BM_ColdFrontRetraced(benchmark::State& state) {
  CComPtr<IPointCollection> line = CreateForShapes<IPointCollection>(CLSID_Polyline);
  for (int i = 0; i < state.range(0); ++i) {
    CComPtr<IPoint> point = CreateForShapes<IPoint>(CLSID_Point);
    point->PutCoords((i % 2) * kSegmentLength, 0);
    line->AddPoint(point);
  }
  BuildColdFronts(state, CComQIPtr<IPolyline>(line.p), kSize);
}
BENCHMARK(BM_ColdFrontRetraced)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_ScallopedLine(benchmark::State& state) {
  CComPtr<IPolyline> line = Zigzag(static_cast<int>(state.range(0)));
  CComQIPtr<ICurve> curve(line.p);
  for (auto _ : state) benchmark::DoNotOptimize(RendererHelper::ConstructScallopedLine(curve, kSize, -1, 0.5));
  ReportVertices(state);
}
BENCHMARK(BM_ScallopedLine)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace

// The program holds the shared constructions but none of the library's classes.
std::span<platform::ClassMapEntry> TacticalRenderersClassMap() { return {}; }

int main(int argc, char** argv) {
  testsupport::TempDirectory registry;
  setenv("QUOL_REGISTRY", (registry.Path() / "registry").c_str(), 1);
  for (const char* name : {"hostgeometry.so", "hostdata.so", "hostdisplay.so"})
    if (FAILED(testsupport::RegisterLibrary(testsupport::LibraryPath(name)))) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  RendererHelper::ShutDown();
  return 0;
}
