// Long decorated lines as a user draws them: one line of N vertices (1,000, 10,000 and 100,000) winding over
// 200 km at 48° N, written as GeoJSON and turned into a GeoPackage by GDAL's translator as ogr2ogr does, drawn by
// `quolmap map` into a 1024-pixel PNG. Lines: a cold front (its ticks a polygon of one ring per pattern), a
// forward line of own troops (its scallops one long path) and an anchorage line (its cells one path, an anchor
// at the middle of every segment). Counters: the whole run ("s"), the cost of the line's vertices beyond that
// of a line of two ("us/vertex", the run less the quickest two-vertex run, over N),
// which stays about the same from 10,000 to 100,000 vertices when drawing is linear (at 1,000 vertices the
// difference is within the noise of the start-up).
#include <benchmark/benchmark.h>
#include <numbers>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "tests/support/TestEnvironment.h"
#include "tests/support/UserData.h"

namespace {

struct LineKind {
  const char* name;
  const char* identifier;
};
constexpr LineKind kKinds[] = {{"cold-front", "WA--PFC--------"}, {"flot", "GFGPGLF-------X"}, {"anchorage", "WO--HPBA-------"}};

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

testsupport::TempDirectory& Folder() {
  static testsupport::TempDirectory folder;
  return folder;
}

// A GeoPackage of one line of `vertices` vertices: two slow waves across two degrees of longitude.
std::string LineData(const LineKind& kind, long vertices) {
  const std::filesystem::path base = Folder().Path() / (std::string(kind.name) + "-" + std::to_string(vertices));
  const std::string package = base.string() + ".gpkg";
  if (std::filesystem::exists(package)) return package;
  std::ostringstream json;
  json.precision(10);
  json << R"({"type":"FeatureCollection","features":[{"type":"Feature","properties":{"Symbol_ID":")"
       << kind.identifier << R"(","Name":"A"},"geometry":{"type":"LineString","coordinates":[)";
  for (long i = 0; i < vertices; ++i) {
    const double t = static_cast<double>(i) / static_cast<double>(vertices - 1);
    json << (i ? "," : "") << "[" << 9 + 2 * t << "," << 48 + 0.15 * std::sin(4 * std::numbers::pi * t) << "]";
  }
  json << "]}}]}";
  testsupport::WriteText(base.string() + ".geojson", json.str());
  const std::string failed = testsupport::Ogr2Ogr({"-f", "GPKG", "-nln", "lines"}, package, base.string() + ".geojson");
  return failed.empty() ? package : std::string();
}

// Seconds of one `quolmap map` run over the data; negative when it fails.
double MapSeconds(const std::string& data) {
  const std::string command = Quoted(QUOLMAP_PROGRAM) + " map --data " + Quoted(data) + " --px 1024 --out " +
                              Quoted((Folder().Path() / "map.png").string()) + " >/dev/null 2>&1";
  const auto start = std::chrono::steady_clock::now();
  const int status = std::system(command.c_str());
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return status == 0 ? seconds : -1;
}

void BM_DecoratedLine(benchmark::State& state) {
  const LineKind& kind = kKinds[state.range(0)];
  const long vertices = state.range(1);
  const std::string data = LineData(kind, vertices), twoVertices = LineData(kind, 2);
  if (data.empty() || twoVertices.empty()) {
    state.SkipWithError("the data cannot be written");
    return;
  }
  // The two-vertex run at its quickest of three: start-up, reading and writing.
  double base = MapSeconds(twoVertices);
  for (int i = 0; i < 2 && base >= 0; ++i) base = std::min(base, MapSeconds(twoVertices));
  double total = 0;
  for (auto _ : state) {
    const double seconds = MapSeconds(data);
    if (seconds < 0 || base < 0) {
      state.SkipWithError("quolmap map failed");
      return;
    }
    state.SetIterationTime(seconds);
    total += seconds;
  }
  const double mean = total / static_cast<double>(state.iterations());
  state.counters["s"] = mean;
  state.counters["us/vertex"] = (mean - base) / static_cast<double>(vertices) * 1e6;
  state.SetLabel(kind.name);
}
BENCHMARK(BM_DecoratedLine)
    ->ArgsProduct({{0, 1, 2}, {1000, 10000, 100000}})
    ->ArgNames({"line", "vertices"})
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
