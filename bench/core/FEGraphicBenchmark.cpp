// Force-element graphics on a 1024 × 1024 display: N graphics (N = 100, 1,000, 10,000) of a mix of
// identifiers made by the graphic factory, placed at random, built and drawn per iteration; and the same N
// drawn again from their built geometry. Items are graphics.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "host/display/HostDisplay.h"
#include "host/geometry/HostGeometry.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComPtr.h"
#include "tests/support/TestDisplay.h"
#include "tests/support/TestEnvironment.h"
#include "typelib/CoreClassIds.h"
#include "typelib/ElementInterfaces.h"
#include "typelib/GraphicInterfaces.h"
#include "typelib/SymbolAssemblyInterfaces.h"

namespace {

constexpr LONG kSize = 1024;
constexpr double kSymbolSize = 24;

// Units with echelons, headquarters, equipment with mobility, installations, air, sea and sub-surface tracks
// of the four affiliation groups, present and anticipated.
constexpr const wchar_t* kIdentifiers[] = {
    L"SFGPUCI----D---", L"SHGPUCA----E---", L"SNGPUCF--------", L"SUGPUCR----F---", L"SFGPUCI---AH---",
    L"SFGPEVAT--MO---", L"SHGPEVAT--MQ---", L"SFGAUCI--------", L"SFGPIB---------", L"SFAPMF---------",
    L"SHAPMF---------", L"SFSPCL---------", L"SHUPS----------", L"SNUPS----------", L"SFGPUSM----E---"};

template <class I>
CComPtr<I> Create(REFCLSID clsid) {
  CComPtr<I> object;
  CoCreateInstance(clsid, nullptr, CLSCTX_ALL, uuidof<I>(), reinterpret_cast<void**>(&object));
  return object;
}

CComPtr<IFEGraphicFactory>& Factory() {
  static CComPtr<IFEGraphicFactory> factory = Create<IFEGraphicFactory>(CLSID_FEGraphicFactory);
  return factory;
}

std::vector<CComPtr<ICachedGraphic>> MakeGraphics(int count, std::mt19937& random) {
  std::uniform_real_distribution<double> place(kSymbolSize, kSize - kSymbolSize);
  std::vector<CComPtr<ICachedGraphic>> graphics;
  graphics.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    CComPtr<IFEGraphic> graphic;
    Factory()->Make(CComBSTR(kIdentifiers[static_cast<size_t>(i) % std::size(kIdentifiers)]), &graphic);
    CComQIPtr<ICachedGraphic> cached(graphic);
    auto point = Create<IPoint>(CLSID_Point);
    point->PutCoords(place(random), place(random));
    cached->putref_Geometry(point);
    cached->put_Size(kSymbolSize);
    graphics.push_back(cached);
  }
  return graphics;
}

void DrawAll(testsupport::TestDisplay& display, const std::vector<CComPtr<ICachedGraphic>>& graphics) {
  display.Start();
  for (const auto& graphic : graphics) graphic->Draw(display.Display(), nullptr);
  display.Finish();
}

void BM_MakeRefreshDraw(benchmark::State& state) {
  testsupport::TestDisplay display(kSize, kSize, 0, 0, kSize, kSize);
  std::mt19937 random(11);
  for (auto _ : state) DrawAll(display, MakeGraphics(static_cast<int>(state.range(0)), random));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MakeRefreshDraw)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_DrawBuilt(benchmark::State& state) {
  testsupport::TestDisplay display(kSize, kSize, 0, 0, kSize, kSize);
  std::mt19937 random(11);
  auto graphics = MakeGraphics(static_cast<int>(state.range(0)), random);
  DrawAll(display, graphics);
  for (auto _ : state) DrawAll(display, graphics);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DrawBuilt)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  testsupport::TempDirectory registry;
  setenv("QUOL_REGISTRY", (registry.Path() / "registry").c_str(), 1);
  for (const char* name : {"hostgeometry.so", "hostdata.so", "hostdisplay.so", "hostgeodatabase.so", "quolcore2.so"})
    if (FAILED(testsupport::RegisterLibrary(testsupport::LibraryPath(name)))) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Factory().Release();
  return 0;
}
