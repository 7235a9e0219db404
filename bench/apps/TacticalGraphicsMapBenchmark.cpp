// Many tactical graphics as a user draws them: N graphics (1,000, 10,000 and 100,000) scattered over two
// degrees at 50° N, written as CSV and turned into a GeoPackage by GDAL's translator, drawn by `quolmap map`
// into a 2000-pixel PNG and by `quolmap globe` (draped) into a 1000 x 800 one. Graphics: two-point phase lines
// (each a few kilometres long, named), or a mix of lines and areas of ten families (phase lines, boundaries,
// axes of advance, a cold front, an anchorage line, obstacles, areas of every kind). Counters: the whole run
// ("s") and the cost of a graphic ("ms/graphic", the run less the quickest run of one graphic, over N), which
// stays about the same from 10,000 to 100,000 graphics when drawing is linear. A run that draws a graphic wrongly
// or as a stand-in (status 3) fails the benchmark.
#include <benchmark/benchmark.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "tests/support/TestEnvironment.h"
#include "tests/support/UserData.h"

namespace {

constexpr const char* kPhaseLine = "GFGPGLP-------X";
// Lines (a tail, a middle point, a tip beside the shaft for the axis) and areas of a mixed situation.
struct MixedKind {
  const char* identifier;
  bool area;
};
constexpr MixedKind kMixed[] = {{"GFGPGLP-------X", false}, {"GFGPGLB----D--X", false}, {"GFGPOLAGM-----X", false},
                                {"WA--PFC--------", false}, {"WO--HPBA-------", false}, {"GFMPOAW-------X", false},
                                {"GFGPGAA-------X", true},  {"GFMPOGL-------X", false}, {"GFGPGAY-------X", true},
                                {"GFFPACSI------X", true}};
const char* const kModes[] = {"phase-lines", "mixed"};
const char* const kCommands[] = {"map", "globe"};

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

testsupport::TempDirectory& Folder() {
  static testsupport::TempDirectory folder;
  return folder;
}

// The WKT of graphic `i` of the mode about (x, y): a line of about 3 km, or an area of about 2 km.
std::string Shape(int64_t mode, long i, double x, double y) {
  std::ostringstream wkt;
  wkt.precision(8);
  if (mode == 0) {
    wkt << "LINESTRING (" << x << " " << y << "," << x + 0.04 << " " << y + 0.005 << ")";
    return wkt.str();
  }
  const MixedKind& kind = kMixed[static_cast<size_t>(i) % std::size(kMixed)];
  if (kind.area) {
    wkt << "POLYGON ((" << x << " " << y << "," << x << " " << y + 0.02 << "," << x + 0.03 << " " << y + 0.02 << ","
        << x + 0.03 << " " << y << "," << x << " " << y << "))";
  } else {
    wkt << "LINESTRING (" << x << " " << y << "," << x + 0.02 << " " << y + 0.004 << "," << x + 0.04 << " " << y
        << "," << x + 0.036 << " " << y + 0.004 << ")";
  }
  return wkt.str();
}

const char* Identifier(int64_t mode, long i) {
  return mode == 0 ? kPhaseLine : kMixed[static_cast<size_t>(i) % std::size(kMixed)].identifier;
}

// A GeoPackage of `count` graphics of the mode, the same for every run.
std::string GraphicsData(int64_t mode, long count) {
  const std::filesystem::path base = Folder().Path() / (std::string(kModes[mode]) + "-" + std::to_string(count));
  const std::string package = base.string() + ".gpkg";
  if (std::filesystem::exists(package)) return package;
  std::mt19937 random(11);
  std::uniform_real_distribution<double> across(9, 11), along(49.5, 50.5);
  std::ostringstream csv;
  csv << "WKT,Symbol_ID,Name\n";
  for (long i = 0; i < count; ++i)
    csv << "\"" << Shape(mode, i, across(random), along(random)) << "\"," << Identifier(mode, i) << ",PL " << i << "\n";
  testsupport::WriteText(base.string() + ".csv", csv.str());
  const std::string failed =
      testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "graphics"}, package, base.string() + ".csv");
  return failed.empty() ? package : std::string();
}

// Seconds of one run of the command over the data; negative, with what it told in `told`, unless it drew every
// graphic as asked (status 3, some drawn wrongly or as stand-ins, fails).
double RunSeconds(int64_t command, const std::string& data, std::string* told) {
  const std::string out = Quoted((Folder().Path() / "out.png").string());
  const std::string errors = (Folder().Path() / "stderr").string();
  const std::string line = command == 0
                               ? Quoted(QUOLMAP_PROGRAM) + " map --data " + Quoted(data) + " --px 2000 --out " + out
                               : "LP_NUM_THREADS=2 " + Quoted(QUOLMAP_PROGRAM) + " globe --data " + Quoted(data) +
                                     " --mode drape --px 1000x800 --out " + out;
  const auto start = std::chrono::steady_clock::now();
  const int status = std::system((line + " >/dev/null 2>" + Quoted(errors)).c_str());
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return seconds;
  std::ifstream in(errors);
  std::getline(in, *told);
  return -1;
}

void BM_TacticalGraphics(benchmark::State& state) {
  const int64_t command = state.range(0), mode = state.range(1);
  const long count = static_cast<long>(state.range(2));
  const std::string data = GraphicsData(mode, count), one = GraphicsData(mode, 1);
  if (data.empty() || one.empty()) {
    state.SkipWithError("the data cannot be written");
    return;
  }
  // The run of one graphic at its quickest of three: start-up, reading and writing.
  std::string told;
  double base = RunSeconds(command, one, &told);
  for (int i = 0; i < 2 && base >= 0; ++i) base = std::min(base, RunSeconds(command, one, &told));
  double total = 0;
  for (auto _ : state) {
    const double seconds = base < 0 ? -1 : RunSeconds(command, data, &told);
    if (seconds < 0) {
      state.SkipWithError(("quolmap did not draw every graphic as asked: " + told).c_str());
      return;
    }
    state.SetIterationTime(seconds);
    total += seconds;
  }
  const double mean = total / static_cast<double>(state.iterations());
  state.counters["s"] = mean;
  state.counters["ms/graphic"] = (mean - base) / static_cast<double>(count) * 1e3;
  state.SetLabel(std::string(kCommands[command]) + " " + kModes[mode]);
}
BENCHMARK(BM_TacticalGraphics)
    ->ArgsProduct({{0, 1}, {0, 1}, {1000, 10000, 100000}})
    ->ArgNames({"globe", "mixed", "graphics"})
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
