// Leaders and stacks on a 1024 × 1024 display: N bracket leaders of 5 force-element graphics and N stacks of
// 5, placed at random, refreshed and drawn per iteration; and the same groups drawn again unchanged. Items
// are groups; the cost grows linearly with N.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "host/geometry/HostGeometry.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComPtr.h"
#include "tests/support/TestDisplay.h"
#include "tests/support/TestEnvironment.h"
#include "typelib/CoreClassIds.h"
#include "typelib/DisplayListInterfaces.h"
#include "typelib/GraphicInterfaces.h"
#include "typelib/SymbolAssemblyInterfaces.h"

namespace {

constexpr LONG kSize = 1024;
constexpr double kSymbolSize = 12;
// Also the modulus with which Unit picks from kIdentifiers, so it must not exceed the length of
// that array; a larger value would read past its end.
constexpr int kMembers = 5;

constexpr const wchar_t* kIdentifiers[] = {L"SFGPUCI----D---", L"SHGPUCA----E---", L"SFGPUCI---AH---",
                                           L"SNGPUCF--------", L"SFGPUCR----F---"};

template <class I>
CComPtr<I> Create(REFCLSID clsid) {
  CComPtr<I> object;
  CoCreateInstance(clsid, nullptr, CLSCTX_ALL, uuidof<I>(), reinterpret_cast<void**>(&object));
  return object;
}

// Created at the first call, which comes from a benchmark and so after main has registered the
// libraries. It returns a reference to the static pointer itself so that main can release it at
// the end.
CComPtr<IFEGraphicFactory>& Factory() {
  static CComPtr<IFEGraphicFactory> factory = Create<IFEGraphicFactory>(CLSID_FEGraphicFactory);
  return factory;
}

// The factory hands out an IFEGraphic, while place and size are set through the ICachedGraphic
// interface of the same object. Members 0 to 4 of a group get the five identifiers in order, so
// groups differ only in kind and place.
CComPtr<ICachedGraphic> Unit(int index, double x, double y) {
  CComPtr<IFEGraphic> graphic;
  Factory()->Make(CComBSTR(kIdentifiers[index % kMembers]), &graphic);
  CComQIPtr<ICachedGraphic> cached(graphic);
  auto point = Create<IPoint>(CLSID_Point);
  point->PutCoords(x, y);
  cached->putref_Geometry(point);
  cached->put_Size(kSymbolSize);
  // Building the result from the raw pointer adds a reference of its own, so the graphic survives
  // when `cached` lets go of its one.
  return CComPtr<ICachedGraphic>(cached.p);
}

// N leaders and N stacks of kMembers graphics each, every group at its own random place.
std::vector<CComPtr<ICachedGraphic>> MakeGroups(int count) {
  // The fixed seed gives the same places in each run. Four numbers are drawn per turn of the loop,
  // whatever the count, so the groups of the 100 case are also the first ones of the 1000 case.
  std::mt19937 random(17);
  // Anchors keep four symbol sizes from the edges: 4 * 12 = 48, so they fall between 48 and 976.
  std::uniform_real_distribution<double> place(4 * kSymbolSize, kSize - 4 * kSymbolSize);
  std::vector<CComPtr<ICachedGraphic>> groups;
  // One style object is shared by all the leaders.
  CComPtr<IGraphicLeaderStyle> style = Create<IGraphicLeaderStyle>(CLSID_BracketLeaderStyle);
  for (int i = 0; i < count; ++i) {
    const double x = place(random), y = place(random);
    CComPtr<IGraphicLeader> leader = Create<IGraphicLeader>(CLSID_GraphicLeader);
    leader->putref_Style(style);
    CComQIPtr<ICachedGraphic>(leader)->put_Size(kSymbolSize);
    // All five members get the same point, so they would lie on top of each other if drawn without
    // the leader.
    for (int k = 0; k < kMembers; ++k) leader->Add(CComQIPtr<ILeaderable>(Unit(k, x, y)));
    groups.push_back(CComQIPtr<ICachedGraphic>(leader).p);

    const double sx = place(random), sy = place(random);
    CComPtr<IGraphicStack> stack = Create<IGraphicStack>(CLSID_GraphicStack);
    CComQIPtr<ICachedGraphic>(stack)->put_Size(kSymbolSize);
    for (int k = 0; k < kMembers; ++k) stack->Add(CComQIPtr<IStackable>(Unit(k, sx, sy)));
    // Leaders and stacks go into one list through their common interface, so a count of 100 gives
    // 200 groups and 1,000 member graphics.
    groups.push_back(CComQIPtr<ICachedGraphic>(stack).p);
  }
  return groups;
}

// Both benchmarks draw through here, so the cost of Start and Finish is in both timings and their
// difference comes from the groups.
void DrawAll(testsupport::TestDisplay& display, const std::vector<CComPtr<ICachedGraphic>>& groups) {
  display.Start();
  for (const auto& group : groups) group->Draw(display.Display(), nullptr);
  display.Finish();
}

void BM_RefreshAndDraw(benchmark::State& state) {
  testsupport::TestDisplay display(kSize, kSize, 0, 0, kSize, kSize);
  auto groups = MakeGroups(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // Marks the group for rebuilding at the next draw. Without it, iterations after the first
    // would measure the same thing as BM_DrawUnchanged. Marking is part of the timed work.
    for (const auto& group : groups) group->put_IsDirty(VARIANT_TRUE);
    DrawAll(display, groups);
  }
  // Items count groups, two for each N, while the complexity is fitted against N itself.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(groups.size()));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RefreshAndDraw)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_DrawUnchanged(benchmark::State& state) {
  testsupport::TestDisplay display(kSize, kSize, 0, 0, kSize, kSize);
  auto groups = MakeGroups(static_cast<int>(state.range(0)));
  // This untimed draw builds the groups, so the loop starts from finished geometry even in its
  // first iteration.
  DrawAll(display, groups);
  for (auto _ : state) DrawAll(display, groups);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(groups.size()));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DrawUnchanged)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace

int main(int argc, char** argv) {
  testsupport::TempDirectory registry;
  setenv("QUOL_REGISTRY", (registry.Path() / "registry").c_str(), 1);
  for (const char* name : {"hostgeometry.so", "hostdata.so", "hostdisplay.so", "hostgeodatabase.so", "quolcore2.so"})
    if (FAILED(testsupport::RegisterLibrary(testsupport::LibraryPath(name)))) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Without this the static pointer would let go of the factory only after main has returned, when
  // the registry directory is already gone.
  Factory().Release();
  return 0;
}
