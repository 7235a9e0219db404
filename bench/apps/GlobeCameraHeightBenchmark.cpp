// quolmap globe as a user runs it while the camera comes down to the ground: `quolmap globe --camera LON,LAT,H`
// at 800 x 600 from H = 1 m, 10 m, 100 m, 1 km and 20 km, in extrude and both, on two datasets (data 0 and 2:
// the sample at two places; 1: the lines):
//
// - sample: what `quolmap sample-data` writes (units, lines, areas and point graphics round 10.1 E, 50.05 N),
//   the camera above its line of contact, and (flot) above its FLOT at 10 E, 50 N, where the camera sees no
//   vertex of the data and its view is told apart from one that shows none of it;
// - lines: a user's long lines, written by GDAL's translator from CSV: a line of contact and an antitank ditch
//   55 km long side by side, the camera above the ditch.
//
// What the 3D pass builds is what the camera sees, so that the time and memory of a run stay about those of the
// run from 1 km at every height below it (before, the decorations of a whole line were built at the scale of the
// view: the sample data from 100 m took 27-38 s and 1.5-2.2 GB, and more below). Counters: "MB", the peak
// resident memory of the run; the time is the run's. QUOLMAP in the environment names another quolmap to
// measure (an earlier build's, say); a run that takes longer than 10 minutes or more than 8 GB of address space
// is ended and skipped.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/MeasuredRun.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/UserData.h"

namespace {

constexpr const char* kModes[] = {"extrude", "both"};

testsupport::TempDirectory& Folder() {
  static testsupport::TempDirectory folder;
  return folder;
}

std::string Quolmap() {
  const char* program = std::getenv("QUOLMAP");
  return program && *program ? program : QUOLMAP_PROGRAM;
}

struct Dataset {
  std::string path;
  const char* place;  // LON,LAT of the camera
};

// The dataset of the case, written once; an empty path when it cannot be written.
const Dataset& Data(int64_t which) {
  static Dataset sample, lines, flot;
  if (which == 2) {
    if (flot.path.empty() && !Data(0).path.empty()) flot = {Data(0).path, "10,50"};
    return flot;
  }
  if (which == 0) {
    if (sample.path.empty()) {
      const std::string path = (Folder().Path() / "sample.gpkg").string();
      const benchsupport::MeasuredRun written = benchsupport::RunMeasured({Quolmap(), "sample-data", "--out", path});
      if (written.exited && written.status == 0) sample = {path, "10.122,50.02"};
    }
    return sample;
  }
  if (lines.path.empty()) {
    const std::string csv = (Folder().Path() / "lines.csv").string(), path = (Folder().Path() / "lines.gpkg").string();
    testsupport::WriteText(csv,
                           "WKT,Symbol_ID,Name\n"
                           "\"LINESTRING (10.0 49.8,10.0 50.3)\",GFMPOADU------X,\n"
                           "\"LINESTRING (10.001 49.8,10.001 50.3)\",GFGPGLC-------X,LC 1\n");
    if (testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "lines"}, path, csv).empty())
      lines = {path, "10.00003,50.0"};
  }
  return lines;
}

void BM_GlobeFromAHeight(benchmark::State& state) {
  const Dataset& data = Data(state.range(0));
  if (data.path.empty()) return state.SkipWithError("the data cannot be written");
  const std::vector<std::string> command = {
      Quolmap(), "globe", "--data", data.path, "--mode", kModes[state.range(1)], "--camera",
      std::string(data.place) + "," + std::to_string(state.range(2)), "--px", "800x600", "--out",
      (Folder().Path() / "globe.png").string()};
  double peak = 0;
  for (auto _ : state) {
    const benchsupport::MeasuredRun run = benchsupport::RunMeasured(command, {600, 8192});
    if (!run.exited || (run.status != 0 && run.status != 3))
      return state.SkipWithError("quolmap globe failed or was ended");
    state.SetIterationTime(run.seconds);
    peak = std::max(peak, run.peakKilobytes);
  }
  state.counters["MB"] = peak / 1024;
}

BENCHMARK(BM_GlobeFromAHeight)
    ->ArgsProduct({{0, 1, 2}, {0, 1}, {20000, 1000, 100, 10, 1}})
    ->ArgNames({"data", "both", "metres"})
    ->Unit(benchmark::kSecond)
    ->UseManualTime()
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
