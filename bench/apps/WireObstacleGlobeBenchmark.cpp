// Wire obstacles on the globe as a user puts them there: N lines (100, 300 and 900) of five vertices, each
// about 4 km long, scattered over a degree square at 50° N and cycling through the nine wire obstacles of the
// style file (fences of X's, concertina coils), written as CSV and turned into a GeoPackage by GDAL's
// translator, drawn by `quolmap globe --mode extrude` into a 1000 x 800 PNG, where every X and loop becomes
// lines on the globe. Counters: the whole run ("s") and the same data draped ("draped s", the map laid on the
// globe, no 3D graphics), whose difference is the cost of the obstacles' 3D graphics.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>

#include "tests/support/TestEnvironment.h"
#include "tests/support/UserData.h"

namespace {

constexpr const char* kWires[] = {"GFMPOWU-------X", "GFMPOWS-------X", "GFMPOWA-------X",
                                  "GFMPOWD-------X", "GFMPOWL-------X", "GFMPOWH-------X",
                                  "GFMPOWCS------X", "GFMPOWCD------X", "GFMPOWCT------X"};

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

testsupport::TempDirectory& Folder() {
  static testsupport::TempDirectory folder;
  return folder;
}

// A GeoPackage of `lines` wire obstacles, the same for every run.
std::string WireData(long lines) {
  const std::filesystem::path base = Folder().Path() / ("wire-" + std::to_string(lines));
  const std::string package = base.string() + ".gpkg";
  if (std::filesystem::exists(package)) return package;
  std::mt19937 random(7);
  std::uniform_real_distribution<double> unit(0, 1), step(-0.01, 0.01);
  std::ostringstream csv;
  csv.precision(8);
  csv << "WKT,Symbol_ID\n";
  for (long i = 0; i < lines; ++i) {
    double x = 9.5 + unit(random), y = 49.5 + unit(random);
    csv << "\"LINESTRING (" << x << " " << y;
    for (int k = 0; k < 4; ++k) {
      x += step(random);
      y += step(random);
      csv << "," << x << " " << y;
    }
    csv << ")\"," << kWires[i % std::size(kWires)] << "\n";
  }
  testsupport::WriteText(base.string() + ".csv", csv.str());
  const std::string failed =
      testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "wire"}, package, base.string() + ".csv");
  return failed.empty() ? package : std::string();
}

// Seconds of one `quolmap globe` run over the data in the mode; negative when it fails.
double GlobeSeconds(const std::string& data, const char* mode) {
  const std::string command = "LP_NUM_THREADS=2 " + Quoted(QUOLMAP_PROGRAM) + " globe --data " + Quoted(data) +
                              " --mode " + mode + " --px 1000x800 --out " +
                              Quoted((Folder().Path() / "globe.png").string()) + " >/dev/null 2>&1";
  const auto start = std::chrono::steady_clock::now();
  const int status = std::system(command.c_str());
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return status == 0 ? seconds : -1;
}

void BM_WireObstaclesOnTheGlobe(benchmark::State& state) {
  const std::string data = WireData(state.range(0));
  if (data.empty()) {
    state.SkipWithError("the data cannot be written");
    return;
  }
  const double draped = GlobeSeconds(data, "drape");
  double total = 0;
  for (auto _ : state) {
    const double seconds = GlobeSeconds(data, "extrude");
    if (seconds < 0 || draped < 0) {
      state.SkipWithError("quolmap globe failed");
      return;
    }
    state.SetIterationTime(seconds);
    total += seconds;
  }
  state.counters["s"] = total / static_cast<double>(state.iterations());
  state.counters["draped s"] = draped;
}
BENCHMARK(BM_WireObstaclesOnTheGlobe)
    ->Arg(100)
    ->Arg(300)
    ->Arg(900)
    ->ArgName("lines")
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
