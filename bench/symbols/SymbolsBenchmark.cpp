// The military symbols on a 1024 × 1024 display: a unit marker drawn at N = 10, 100 and 1,000 points (its
// graphic made once, then placed and drawn at every point); a phase-line symbol drawn N times with the same
// polyline (the graphic kept) and with a polyline moved each time (a graphic made at every draw). Items are
// draws; the costs should grow linearly with N, the kept graphic far below the remade one.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "host/display/HostDisplay.h"
#include "host/geometry/HostGeometry.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComPtr.h"
#include "tests/support/TestDisplay.h"
#include "tests/support/TestEnvironment.h"
#include "typelib/SymbolClassIds.h"
#include "typelib/SymbolInterfaces.h"

namespace {

// Gives the display's size and its extent alike, so one coordinate unit is one pixel and the
// positions below can be read as pixels.
constexpr LONG kSymbolsBenchSize = 1024;

template <class I>
CComPtr<I> CreateForSymbols(REFCLSID clsid) {
  CComPtr<I> object;
  CoCreateInstance(clsid, nullptr, CLSCTX_ALL, uuidof<I>(), reinterpret_cast<void**>(&object));
  return object;
}

CComPtr<IPoint> PointAt(double x, double y) {
  CComPtr<IPoint> point = CreateForSymbols<IPoint>(CLSID_Point);
  point->PutCoords(x, y);
  return point;
}

// A line falling or rising by 50 over its length: LineAt(500) runs from (100, 500) to (900, 550).
// Every call makes a new geometry object, even for an equal y.
CComPtr<IGeometry> LineAt(double y) {
  CComPtr<IPointCollection> line = CreateForSymbols<IPointCollection>(CLSID_Polyline);
  line->AddPoint(PointAt(100, y));
  line->AddPoint(PointAt(900, y + 50));
  return CComQIPtr<IGeometry>(line.p);
}

// The complexity N must be set for the linear fit that Complexity(oN) asks for at registration.
void ReportDraws(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}

void BM_MarkerAtPoints(benchmark::State& state) {
  testsupport::TestDisplay display(kSymbolsBenchSize, kSymbolsBenchSize, 0, 0, kSymbolsBenchSize, kSymbolsBenchSize);
  CComPtr<ISymbol> marker = CreateForSymbols<ISymbol>(CLSID_QuolMarkerSymbol);
  CComQIPtr<IQuolSymbol>(marker.p)->put_SymbolID(CComBSTR(L"SFGPUCI----D---"));
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    // Start, SetSymbol and Finish are timed too. They occur once an iteration, so they weigh more
    // on each draw at N = 10 than at N = 1,000.
    display.Start();
    display.Display()->SetSymbol(marker);
    // The steps 37 and 53 scatter the points between 50 and 949, inside the display: i = 1 gives
    // (87, 103) and i = 25 gives (75, 475). Neither step shares a factor with 900, so places
    // repeat only after 900 points.
    for (int i = 0; i < count; ++i) display.Display()->DrawPoint(PointAt(50 + (i * 37) % 900, 50 + (i * 53) % 900));
    display.Finish();
  }
  ReportDraws(state);
}
BENCHMARK(BM_MarkerAtPoints)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// One symbol serves the whole run; the flag decides whether consecutive draws see the same
// geometry or a different one.
void DrawLines(benchmark::State& state, bool moved) {
  testsupport::TestDisplay display(kSymbolsBenchSize, kSymbolsBenchSize, 0, 0, kSymbolsBenchSize, kSymbolsBenchSize);
  CComPtr<ISymbol> symbol = CreateForSymbols<ISymbol>(CLSID_QuolLineSymbol);
  CComQIPtr<IQuolSymbol>(symbol.p)->put_SymbolID(CComBSTR(L"GFGPGLP-------X"));
  const int count = static_cast<int>(state.range(0));
  CComPtr<IGeometry> same = LineAt(500);
  for (auto _ : state) {
    display.Start();
    display.Display()->SetSymbol(symbol);
    // The moved line takes y from 100 to 899 and starts again at i = 800, so its far end stays at
    // 949 or below. Two draws in a row never get the same y. Making the moved line is part of the
    // time measured.
    for (int i = 0; i < count; ++i) display.Display()->DrawPolyline(moved ? LineAt(100 + i % 800) : same);
    display.Finish();
  }
  ReportDraws(state);
}

void BM_LineKeptGraphic(benchmark::State& state) { DrawLines(state, false); }
BENCHMARK(BM_LineKeptGraphic)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_LineRemadeGraphic(benchmark::State& state) { DrawLines(state, true); }
BENCHMARK(BM_LineRemadeGraphic)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace

int main(int argc, char** argv) {
  testsupport::TempDirectory registry;
  // Must come before the registrations below, which are to work with the temporary registry.
  setenv("QUOL_REGISTRY", (registry.Path() / "registry").c_str(), 1);
  for (const char* name : {"hostgeometry.so", "hostdata.so", "hostdisplay.so", "hostgeodatabase.so", "quolcore2.so",
                           "quolsymbols.so"})
    if (FAILED(testsupport::RegisterLibrary(testsupport::LibraryPath(name)))) return 1;
  // The stub library is located by TestLibraryPath instead of LibraryPath, hence its own step
  // after the loop.
  if (FAILED(testsupport::RegisterLibrary(testsupport::TestLibraryPath("quoltacticalrenderers2stubs.so")))) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
