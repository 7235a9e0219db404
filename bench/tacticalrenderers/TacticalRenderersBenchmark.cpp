// Tactical graphics through the all-graphics renderer on a 1024 × 1024 display, N = 100, 1,000, 10,000 tactical
// elements of points, lines, areas and obstacles (the stub families' constructions are a part and a symbol
// each, so the figures are the framework's own cost per graphic): accepted and built; accepted, built and drawn;
// and built by the accepting child directly, without the all-graphics renderer's dispatch. Items are graphics.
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
#include "typelib/RendererInterfaces.h"
#include "typelib/TacticalRendererClassIds.h"

namespace {

// Pixels of the display, against kExtent in map units; as both are 1024, one unit is one pixel.
constexpr LONG kSize = 1024;
constexpr double kExtent = 1024;
// Half the width of the lines and areas; the margin for their centres is derived from it.
constexpr double kPart = 12;

template <class I>
CComPtr<I> Create(REFCLSID clsid) {
  CComPtr<I> object;
  CoCreateInstance(clsid, nullptr, CLSCTX_ALL, uuidof<I>(), reinterpret_cast<void**>(&object));
  return object;
}

// Works for a class that offers IPointCollection, here polylines and polygons. Vertices are added
// in the order given and nothing closes a ring, so the polygon callers repeat the first vertex at
// the end.
CComPtr<IGeometry> Vertices(REFCLSID kind, std::initializer_list<std::pair<double, double>> points) {
  CComPtr<IPointCollection> collection = Create<IPointCollection>(kind);
  for (auto [x, y] : points) {
    CComPtr<IPoint> point = Create<IPoint>(CLSID_Point);
    point->PutCoords(x, y);
    collection->AddPoint(point);
  }
  return CComQIPtr<IGeometry>(collection.p);
}

// The kind of an element follows from its index alone, i % 4: point, line, area, obstacle.
// BM_ChildDirect relies on this order to pick out the lines, so a change here must be carried over
// there.
std::vector<CComPtr<ITacticalElement>> MakeElements(int count) {
  std::mt19937 random(7);
  // Centres lie between 24 and 1000. Shapes reach at most 12 from the centre, so they stay at
  // least 12 inside the extent.
  std::uniform_real_distribution<double> place(2 * kPart, kExtent - 2 * kPart);
  std::vector<CComPtr<ITacticalElement>> elements;
  for (int i = 0; i < count; ++i) {
    // Separate declarators are evaluated in order, so x always takes the first draw and y the
    // second.
    const double x = place(random), y = place(random);
    CComPtr<ITacticalElement> element = Create<ITacticalElement>(CLSID_TacticalElement);
    CComPtr<IGeometry> shape;
    switch (i % 4) {
      case 0:
        element->put_MessageString(CComBSTR(L"GFGPDPO-------X"));
        shape = [&] {
          CComPtr<IPoint> point = Create<IPoint>(CLSID_Point);
          point->PutCoords(x, y);
          return CComPtr<IGeometry>(CComQIPtr<IGeometry>(point.p));
        }();
        break;
      case 1:
        element->put_MessageString(CComBSTR(L"GHGPGLP-------X"));
        // A shallow peak: a centre of (100, 200) gives (88, 200), (100, 206), (112, 200).
        shape = Vertices(CLSID_Polyline, {{x - kPart, y}, {x, y + kPart / 2}, {x + kPart, y}});
        break;
      case 2:
        element->put_MessageString(CComBSTR(L"GNGPGAA-------X"));
        shape = Vertices(CLSID_Polygon, {{x - kPart, y - kPart}, {x - kPart, y + kPart}, {x + kPart, y + kPart},
                                         {x + kPart, y - kPart}, {x - kPart, y - kPart}});
        break;
      default:
        element->put_MessageString(CComBSTR(L"GFMPOGB-------X"));
        shape = Vertices(CLSID_Polygon, {{x - kPart, y - kPart}, {x, y + kPart}, {x + kPart, y - kPart},
                                         {x - kPart, y - kPart}});
        break;
    }
    element->putref_Shape(shape);
    elements.push_back(element);
  }
  return elements;
}

// The result has one entry for each element, in the same order; a refused element leaves a null
// entry, which callers must check before use.
std::vector<CComPtr<ICachedGraphic>> Build(ITacticalGraphicRenderer* renderer, IDisplay* display,
                                          const std::vector<CComPtr<ITacticalElement>>& elements) {
  std::vector<CComPtr<ICachedGraphic>> graphics;
  graphics.reserve(elements.size());
  for (const auto& element : elements) {
    // Starts as false, so an element counts as refused unless the renderer says otherwise.
    VARIANT_BOOL accepted = VARIANT_FALSE;
    renderer->CanRenderTacticalElement(element, &accepted);
    CComPtr<ICachedGraphic> graphic;
    if (accepted == VARIANT_TRUE) renderer->GraphicByTacticalElement(display, element, &graphic);
    graphics.push_back(graphic);
  }
  return graphics;
}

// Created at the first call, which must come after the libraries are registered. It is returned by
// reference so that main can release the one shared renderer itself.
CComPtr<ITacticalGraphicRenderer>& AllGraphics() {
  static CComPtr<ITacticalGraphicRenderer> renderer =
      Create<ITacticalGraphicRenderer>(CLSID_TacticalGraphic2525BRenderer);
  return renderer;
}

void BM_AcceptAndBuild(benchmark::State& state) {
  testsupport::TestDisplay display(kSize, kSize, 0, 0, kExtent, kExtent);
  const auto elements = MakeElements(static_cast<int>(state.range(0)));
  // The vector is a temporary, so releasing the graphics falls within the timed iteration as well.
  // The elements are made once, outside it.
  for (auto _ : state) benchmark::DoNotOptimize(Build(AllGraphics(), display.Display(), elements));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AcceptAndBuild)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_AcceptBuildAndDraw(benchmark::State& state) {
  testsupport::TestDisplay display(kSize, kSize, 0, 0, kExtent, kExtent);
  const auto elements = MakeElements(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // Built anew in each iteration, so no graphic from an earlier pass is drawn again.
    auto graphics = Build(AllGraphics(), display.Display(), elements);
    display.Start();
    for (const auto& graphic : graphics)
      if (graphic) graphic->Draw(display.Display(), nullptr);
    display.Finish();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AcceptBuildAndDraw)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The lines only, built by the line child itself: the all-graphics renderer's dispatch left out.
void BM_ChildDirect(benchmark::State& state) {
  testsupport::TestDisplay display(kSize, kSize, 0, 0, kExtent, kExtent);
  // One element in four is a line, so four times as many are made: N = 100 gives 400 elements, and
  // indices 1, 5, up to 397 yield 100 lines.
  auto elements = MakeElements(static_cast<int>(state.range(0)) * 4);
  std::vector<CComPtr<ITacticalElement>> lines;
  for (size_t i = 1; i < elements.size(); i += 4) lines.push_back(elements[i]);
  CComPtr<ITacticalGraphicRenderer> child = Create<ITacticalGraphicRenderer>(CLSID_Lines2525B);
  // Build still asks the child whether it accepts each line, so acceptance is timed here too.
  for (auto _ : state) benchmark::DoNotOptimize(Build(child, display.Display(), lines));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lines.size()));
}
BENCHMARK(BM_ChildDirect)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  testsupport::TempDirectory registry;
  // The location has to be in place before the first library is registered.
  setenv("QUOL_REGISTRY", (registry.Path() / "registry").c_str(), 1);
  for (const char* name : {"hostgeometry.so", "hostdata.so", "hostdisplay.so", "hostgeodatabase.so", "quolcore2.so"})
    if (FAILED(testsupport::RegisterLibrary(testsupport::LibraryPath(name)))) return 1;
  if (FAILED(testsupport::RegisterLibrary(testsupport::TestLibraryPath("quoltacticalrenderers2stubs.so")))) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Dropped here because a function's static object would otherwise hold its reference until after
  // main has returned. If the benchmarks run did not use the renderer, this call creates it first.
  AllGraphics().Release();
  return 0;
}
