// Drawing with the simple host symbols on a 1024 × 1024 display: N short polylines, N filled polygons and N
// labels per iteration (N = 1,000 and 10,000; labels 1,000).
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

namespace {

// Times the display's three basic drawing calls, for polylines, polygons and text, each with one
// symbol for all shapes. The shapes are made before the timed loop, so an iteration covers only
// starting the display, selecting the symbol, drawing every shape and finishing. Lines and
// polygons share one drawing routine, while labels have their own loop because they also need a
// text.
constexpr LONG kSize = 1024;

template <class I>
CComPtr<I> Create(REFCLSID clsid) {
  CComPtr<I> object;
  CoCreateInstance(clsid, nullptr, CLSCTX_ALL, uuidof<I>(), reinterpret_cast<void**>(&object));
  return object;
}

CComPtr<IColor> Colour(BYTE r, BYTE g, BYTE b) {
  auto colour = Create<IColor>(CLSID_RgbColor);
  colour->put_RGB(RGB(r, g, b));
  return colour;
}

// `count` shapes of `corners` points within a few map units of random places.
std::vector<CComPtr<IGeometry>> Shapes(REFCLSID clsid, int count, int corners, double spread) {
  // Seeded anew in each call, so equal arguments always give equal shapes.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> place(0, kSize), step(-spread, spread);
  std::vector<CComPtr<IGeometry>> shapes;
  for (int i = 0; i < count; ++i) {
    auto points = Create<IPointCollection>(clsid);
    double x = place(random), y = place(random);
    for (int c = 0; c < corners; ++c) {
      auto point = Create<IPoint>(CLSID_Point);
      point->PutCoords(x + step(random), y + step(random));
      points->AddPoint(point);
    }
    shapes.emplace_back(CComQIPtr<IGeometry>(points));
  }
  return shapes;
}

void Draw(benchmark::State& state, ISymbol* symbol, const std::vector<CComPtr<IGeometry>>& shapes, bool areas) {
  testsupport::TestDisplay display(kSize, kSize, 0, 0, kSize, kSize);
  for (auto _ : state) {
    display.Start();
    // Selected after Start and before the first shape, in every iteration, as part of the measured
    // drawing.
    display.Display()->SetSymbol(symbol);
    for (const auto& shape : shapes) {
      if (areas) display.Display()->DrawPolygon(shape);
      else display.Display()->DrawPolyline(shape);
    }
    display.Finish();
  }
  // Counts shapes rather than iterations, so the reported rate is shapes per second.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(shapes.size()));
}

void BM_ShortPolylines(benchmark::State& state) {
  auto line = Create<ISimpleLineSymbol>(CLSID_SimpleLineSymbol);
  line->put_Color(Colour(200, 0, 0));
  line->put_Width(1.5);
  auto shapes = Shapes(CLSID_Polyline, static_cast<int>(state.range(0)), 3, 10);
  Draw(state, CComQIPtr<ISymbol>(line), shapes, false);
}
BENCHMARK(BM_ShortPolylines)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_FilledPolygons(benchmark::State& state) {
  auto fill = Create<ISimpleFillSymbol>(CLSID_SimpleFillSymbol);
  fill->put_Color(Colour(128, 224, 255));
  // Four corners are placed independently, so outlines may cross themselves and the fill has to
  // deal with that.
  auto shapes = Shapes(CLSID_Polygon, static_cast<int>(state.range(0)), 4, 12);
  Draw(state, CComQIPtr<ISymbol>(fill), shapes, true);
}
BENCHMARK(BM_FilledPolygons)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_Labels(benchmark::State& state) {
  auto text = Create<ITextSymbol>(CLSID_TextSymbol);
  text->put_Size(9);
  // One corner and a spread of zero give multipoints of a single point, exactly at the random
  // place.
  auto points = Shapes(CLSID_Multipoint, static_cast<int>(state.range(0)), 1, 0);
  testsupport::TestDisplay display(kSize, kSize, 0, 0, kSize, kSize);
  CComBSTR label(L"1-502 INF");
  for (auto _ : state) {
    display.Start();
    display.Display()->SetSymbol(CComQIPtr<ISymbol>(text));
    for (const auto& point : points) display.Display()->DrawText(point, label);
    display.Finish();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(points.size()));
}
BENCHMARK(BM_Labels)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  testsupport::TempDirectory registry;
  setenv("QUOL_REGISTRY", (registry.Path() / "registry").c_str(), 1);
  // Stops with exit code 1 at the first library that fails to register, before any benchmark runs.
  for (const char* name : {"hostgeometry.so", "hostdata.so", "hostdisplay.so"})
    if (FAILED(testsupport::RegisterLibrary(testsupport::LibraryPath(name)))) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
