// Force-element graphics on a 1024 × 1024 display: N graphics (N = 100, 1,000, 10,000) of a mix of
// identifiers made by the graphic factory, placed at random, built and drawn per iteration (warm: the
// factory has every component cached after the first iteration); the same N drawn again from their built
// geometry; and N distinct identifiers of the catalogue made by a new factory each iteration (cold: every
// component is read from the system database). Items are graphics.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "bench/support/CatalogueIdentifiers.h"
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

// Graphics of the identifiers made by the factory, placed at random.
std::vector<CComPtr<ICachedGraphic>> MakeGraphics(IFEGraphicFactory* factory, const std::vector<CComBSTR>& identifiers,
                                                  std::mt19937& random) {
  std::uniform_real_distribution<double> place(kSymbolSize, kSize - kSymbolSize);
  std::vector<CComPtr<ICachedGraphic>> graphics;
  graphics.reserve(identifiers.size());
  for (const CComBSTR& identifier : identifiers) {
    CComPtr<IFEGraphic> graphic;
    factory->Make(identifier, &graphic);
    CComQIPtr<ICachedGraphic> cached(graphic);
    auto point = Create<IPoint>(CLSID_Point);
    point->PutCoords(place(random), place(random));
    cached->putref_Geometry(point);
    cached->put_Size(kSymbolSize);
    graphics.push_back(cached);
  }
  return graphics;
}

std::vector<CComBSTR> MixedIdentifiers(int count) {
  std::vector<CComBSTR> identifiers;
  for (int i = 0; i < count; ++i) identifiers.emplace_back(kIdentifiers[static_cast<size_t>(i) % std::size(kIdentifiers)]);
  return identifiers;
}

std::vector<CComPtr<ICachedGraphic>> MakeGraphics(int count, std::mt19937& random) {
  return MakeGraphics(Factory(), MixedIdentifiers(count), random);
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

void BM_MakeRefreshDrawCold(benchmark::State& state) {
  testsupport::TestDisplay display(kSize, kSize, 0, 0, kSize, kSize);
  std::mt19937 random(11);
  std::vector<CComBSTR> identifiers;
  for (const std::string& sidc : benchsupport::DistinctIdentifiers(static_cast<size_t>(state.range(0))))
    identifiers.emplace_back(std::wstring(sidc.begin(), sidc.end()).c_str());
  for (auto _ : state) {
    // A factory's construction (its preloaded components and primitives) is not what is measured.
    state.PauseTiming();
    CComPtr<IFEGraphicFactory> factory = Create<IFEGraphicFactory>(CLSID_FEGraphicFactory);
    state.ResumeTiming();
    DrawAll(display, MakeGraphics(factory, identifiers, random));
    state.PauseTiming();
    factory.Release();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MakeRefreshDrawCold)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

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
