// Frame time of the host globe at 512 and 1024 pixels square: the empty globe, a globe with a draped map of
// 1,000 points drawn from its drape, and the same with the draped map drawn again for every frame, seen from
// straight above and from 20 km up tilted 70 degrees (where finer images are laid over the drape near the camera).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/support/RandomPoints.h"
#include "host/carto/GlobeInterfaces.h"
#include "host/carto/HostCarto.h"
#include "host/display/HostDisplay.h"
#include "host/geodatabase/GeodatabaseClassIds.h"
#include "host/geodatabase/TableInterfaces.h"
#include "host/geometry/HostGeometry.h"
#include "host/globe/GlobeClassIds.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComPtr.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/servers/TestServers.h"

namespace {

constexpr int kPoints = 1000;

template <class I>
CComPtr<I> Create(REFCLSID clsid) {
  CComPtr<I> object;
  platform::CreateAndRun(clsid, uuidof<I>(), reinterpret_cast<void**>(&object));
  return object;
}

// Made on first use and kept until the process ends. PointLayer calls this while its own static is
// being initialised, so the folder is complete before the layer and destroyed after it.
testsupport::TempDirectory& Folder() {
  static testsupport::TempDirectory folder;
  return folder;
}

// One layer serves all the globes. The pointer returned is borrowed, and since it is the same on
// every call, RefreshLayer(PointLayer()) names the very layer that MakeGlobe added to the scene.
ILayer* PointLayer() {
  static CComPtr<ILayer> layer(benchsupport::SquareMarkerLayer(benchsupport::RandomPoints(Folder().Path(), kPoints, -30, 30), 6));
  return layer;
}

struct Globe {
  CComPtr<IGlobeDisplay> display;
  CComPtr<ISceneViewer> viewer;
};

Globe MakeGlobe(LONG size, bool draped, bool tilted = false) {
  Globe globe;
  globe.display = Create<IGlobeDisplay>(CLSID_GlobeDisplay);
  globe.display->get_ActiveViewer(&globe.viewer);
  CComQIPtr<IGlobeFrame>(globe.viewer)->SetFrameSize(size, size);
  CComPtr<ICamera> camera;
  globe.viewer->get_Camera(&camera);
  // The camera is moved in place and not handed back to the viewer, so this relies on get_Camera
  // giving out the viewer's own camera.
  CComQIPtr<IGlobeCamera> placed(camera);
  placed->SetTargetLatLonAlt(0, 0, 0);
  // Tilted: 58 km south of the target, which it sees 70 degrees from straight down.
  if (tilted) placed->SetObserverLatLonAlt(-0.523, 0, 20000);
  else placed->SetObserverLatLonAlt(0, 0, 12000000);
  if (draped) {
    CComPtr<IScene> scene;
    globe.display->get_Scene(&scene);
    scene->AddLayer(PointLayer());
  }
  return globe;
}

void BM_EmptyGlobeFrame(benchmark::State& state) {
  Globe globe = MakeGlobe(static_cast<LONG>(state.range(0)), false);
  for (auto _ : state) globe.viewer->Redraw(VARIANT_TRUE);
}
BENCHMARK(BM_EmptyGlobeFrame)->Arg(512)->Arg(1024)->Unit(benchmark::kMillisecond);

void BM_DrapedMapFrame(benchmark::State& state) {
  Globe globe = MakeGlobe(static_cast<LONG>(state.range(0)), true);
  // An untimed frame, so that building the drape is not counted in the frames measured below.
  globe.viewer->Redraw(VARIANT_TRUE);
  for (auto _ : state) globe.viewer->Redraw(VARIANT_TRUE);
  CComPtr<IScene> scene;
  globe.display->get_Scene(&scene);
  // The layer outlives this globe and is added to the next one, also when the library calls the
  // function again to settle its iteration count, so it is taken out of the scene first.
  scene->ClearLayers();
}
BENCHMARK(BM_DrapedMapFrame)->Arg(512)->Arg(1024)->Unit(benchmark::kMillisecond);

void BM_DrapedMapDrawnEveryFrame(benchmark::State& state) {
  Globe globe = MakeGlobe(static_cast<LONG>(state.range(0)), true, state.range(1) != 0);
  CComQIPtr<IGlobeDisplayLayers> layers(globe.display);
  for (auto _ : state) {
    // Inside the timed loop on purpose: without it, later frames would reuse the drape. Because
    // each frame draws the map anew, no untimed frame comes first.
    layers->RefreshLayer(PointLayer());
    globe.viewer->Redraw(VARIANT_TRUE);
  }
  CComPtr<IScene> scene;
  globe.display->get_Scene(&scene);
  scene->ClearLayers();
  // Each iteration counts the layer's 1,000 points, so 20 frames a second reads as 20,000 items a
  // second.
  state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_DrapedMapDrawnEveryFrame)
    ->ArgsProduct({{512, 1024}, {0, 1}})
    ->ArgNames({"size", "tilted"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  testsupport::TempDirectory registry;
  // Set before the libraries are registered below, so that registration goes to a temporary
  // registry, which lives until main returns.
  setenv("QUOL_REGISTRY", (registry.Path() / "registry").c_str(), 1);
  setenv("OGR_SQLITE_SYNCHRONOUS", "OFF", 1);
  // The last argument 0 keeps a thread count already set by the caller; the two settings above are
  // overwritten.
  setenv("LP_NUM_THREADS", "2", 0);
  for (const char* name :
       {"hostgeometry.so", "hostdata.so", "hostgeodatabase.so", "hostdisplay.so", "hostcarto.so", "hostglobe.so"})
    if (FAILED(testsupport::RegisterLibrary(testsupport::LibraryPath(name)))) return 1;
  if (FAILED(testsupport::RegisterLibrary(testsupport::TestServersPath()))) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
