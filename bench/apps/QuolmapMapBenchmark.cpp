// quolmap map as a user runs it (the program, its start, the projection into the UTM zone, the census and the
// PNG written), on GeoPackages of N units written from CSV files by GDAL's translator, beside the floor
// program measured in the same run on the same file: the units read through OGR, a sprite drawn per
// distinct identifier and blitted per unit with its name, the PNG written. The units stand at random in
// 10°-12° E, 50°-52° N and are either of a real order of battle's variety (thousands of distinct
// identifiers: every affiliation, dimension, echelon, mobility and modifier mixed) or of 200 plain ones.
//
// - Floor/N/realistic: the floor program.
// - Plain/N/realistic: `quolmap map` of the units' box (--extent, as the floor draws it) at 2000 × 2000.
// - Framed/N/realistic: the same without --extent: the default view framed round what is drawn.
// - Grouped/N/realistic: Plain with --stack --leader; it should cost at most 1.4 times Plain at 100,000
//   realistic units ("x plain").
// - Globe/N/realistic: `quolmap globe` of the units extruded (a billboard per unit) at 800 × 600: reading, the
//   default view, a picture drawn per distinct symbol, its atlas cell, the billboards and their first frame, the
//   PNG. Globe/20000/realistic should take at most 8 s and 600 MB.
// - GlobeTilted/N/realistic: the same seen by --camera auto,60,20 (a view tilted 60 degrees, then the census
//   judged from the frame: the bare globe and the identifier pass).
// Counters: "us/unit"; "x floor", the cost per unit as a multiple of the floor's on the same file (maps only);
// "x plain", Grouped's cost per unit as a multiple of Plain's on the same file (measured before it);
// "x 1000", the cost per unit as a multiple of the same case's at 1,000 units; "KB/unit", the peak resident
// memory of the program over the units; "KB/unit net", the peak above that of the same command on one unit
// (the program, its libraries, symbology and image; not for the floor, which refuses the box of one point)
// over the other units; "MB" the peak; "ids" the distinct identifiers of the file.
// QUOLMAP in the environment names another quolmap to measure (an earlier build's, say).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/support/MeasuredRun.h"
#include "bench/support/OrderOfBattle.h"
#include "tests/support/TestEnvironment.h"

namespace {

constexpr double kBox[4] = {10, 50, 12, 52};
constexpr char kPixels[] = "2000";
constexpr char kLayer[] = "units";
constexpr int kSmallest = 1000;

testsupport::TempDirectory& Folder() {
  static testsupport::TempDirectory folder;
  return folder;
}

std::string VarietyName(int64_t realistic) { return realistic ? "realistic" : "few"; }

struct UnitsFile {
  std::string path;
  size_t identifiers = 0;
};

// The GeoPackage of `count` units of the variety, written once.
const UnitsFile& Units(int64_t count, int64_t realistic) {
  static std::map<std::pair<int64_t, int64_t>, UnitsFile> files;
  UnitsFile& file = files[{count, realistic}];
  if (!file.path.empty()) return file;
  const auto units = benchsupport::OrderOfBattle(
      static_cast<size_t>(count), realistic ? benchsupport::IdentifierVariety::Realistic : benchsupport::IdentifierVariety::Few,
      kBox);
  const std::string stem = (Folder().Path() / (VarietyName(realistic) + std::to_string(count))).string();
  if (benchsupport::WriteOrderOfBattle(units, stem + ".csv", stem + ".gpkg", kLayer).empty()) {
    file.path = stem + ".gpkg";
    file.identifiers = benchsupport::DistinctIdentifierCount(units);
  }
  return file;
}

struct Run {
  bool succeeded = false;
  double seconds = 0;
  double peakKilobytes = 0;
};

// Runs the program with the arguments as a user of the build does: its wall time and peak resident memory.
Run RunProgram(const std::vector<std::string>& arguments) {
  const benchsupport::MeasuredRun measured = benchsupport::RunMeasured(arguments);
  // quolmap's status 3 (some features drawn wrongly) is a map all the same.
  return {measured.exited && (measured.status == 0 || measured.status == 3), measured.seconds,
          measured.peakKilobytes};
}

// The peak resident memory of the command on a file of one unit of the variety, by command and variety.
double OneUnitPeak(const std::vector<std::string>& command, int64_t realistic) {
  static std::map<std::pair<std::vector<std::string>, int64_t>, double> peaks;
  auto [known, added] = peaks.try_emplace({command, realistic}, 0.0);
  if (!added) return known->second;
  const UnitsFile& file = Units(1, realistic);
  std::vector<std::string> one = command;
  for (std::string& argument : one)
    if (argument == "DATA") argument = file.path;
  const Run run = file.path.empty() ? Run{} : RunProgram(one);
  known->second = run.succeeded ? run.peakKilobytes : 0;
  return known->second;
}

// Seconds per unit of the last run of each case, by name.
std::map<std::string, double>& Measured() {
  static std::map<std::string, double> measured;
  return measured;
}

std::string CaseName(const char* kind, int64_t count, int64_t realistic) {
  return std::string(kind) + "/" + std::to_string(count) + "/" + VarietyName(realistic);
}

// Runs the program once an iteration and reports its cost per unit against the floor and the smallest map.
void Measure(benchmark::State& state, const char* kind, const std::vector<std::string>& arguments,
             bool againstFloor = true, const char* beside = nullptr) {
  const int64_t count = state.range(0), realistic = state.range(1);
  const UnitsFile& file = Units(count, realistic);
  if (file.path.empty()) return state.SkipWithError("the units cannot be written");
  std::vector<std::string> command = arguments;
  for (std::string& argument : command)
    if (argument == "DATA") argument = file.path;
  double seconds = 0, peak = 0;
  for (auto _ : state) {
    const Run run = RunProgram(command);
    if (!run.succeeded) return state.SkipWithError(("failed: " + command[0]).c_str());
    seconds += run.seconds;
    peak = std::max(peak, run.peakKilobytes);
    state.SetIterationTime(run.seconds);
  }
  const double perUnit = seconds / (static_cast<double>(count) * static_cast<double>(state.iterations()));
  Measured()[CaseName(kind, count, realistic)] = perUnit;
  state.counters["us/unit"] = perUnit * 1e6;
  state.counters["KB/unit"] = peak / static_cast<double>(count);
  if (const double one = OneUnitPeak(arguments, realistic); one > 0 && count > 1)
    state.counters["KB/unit net"] = (peak - one) / static_cast<double>(count - 1);
  state.counters["MB"] = peak / 1024;
  state.counters["ids"] = static_cast<double>(file.identifiers);
  std::map<std::string, std::string> bases = {{"x floor", CaseName("floor", count, realistic)},
                                              {"x 1000", CaseName(kind, kSmallest, realistic)}};
  if (beside) bases["x " + std::string(beside)] = CaseName(beside, count, realistic);
  for (const auto& [counter, base] : bases)
    if (auto found = Measured().find(base);
        found != Measured().end() && base != CaseName(kind, count, realistic) && (againstFloor || counter != "x floor"))
      state.counters[counter] = perUnit / found->second;
}

std::vector<std::string> MapCommand(std::vector<std::string> options) {
  const std::string out = (Folder().Path() / "map.png").string();
  const char* program = std::getenv("QUOLMAP");
  std::vector<std::string> command = {program && *program ? program : QUOLMAP_PROGRAM, "map", "--data", "DATA", "--px", std::string(kPixels) + "x" + kPixels,
                                      "--out", out};
  command.insert(command.end(), options.begin(), options.end());
  return command;
}

std::string BoxOption() {
  return std::to_string(kBox[0]) + "," + std::to_string(kBox[1]) + "," + std::to_string(kBox[2]) + "," + std::to_string(kBox[3]);
}

void BM_Floor(benchmark::State& state) {
  Measure(state, "floor", {MAP_FLOOR_PROGRAM, "DATA", kLayer, kPixels, (Folder().Path() / "floor.png").string()});
}
void BM_Plain(benchmark::State& state) { Measure(state, "plain", MapCommand({"--extent", BoxOption()})); }
void BM_Framed(benchmark::State& state) { Measure(state, "framed", MapCommand({})); }
void BM_Grouped(benchmark::State& state) {
  Measure(state, "grouped", MapCommand({"--extent", BoxOption(), "--stack", "--leader"}), true, "plain");
}

// The cases of a benchmark at the numbers of units given, of both varieties.
#define UNIT_CASES(function, ...)                                                                       \
  BENCHMARK(function)                                                                                   \
      ->ArgsProduct({{__VA_ARGS__}, {1, 0}})                                                            \
      ->ArgNames({"units", "realistic"})                                                                \
      ->Unit(benchmark::kSecond)                                                                        \
      ->UseManualTime()                                                                                 \
      ->Iterations(1)
UNIT_CASES(BM_Floor, kSmallest, 10000, 20000, 100000);
UNIT_CASES(BM_Plain, kSmallest, 10000, 20000, 100000);
UNIT_CASES(BM_Framed, kSmallest, 10000, 20000, 100000);
UNIT_CASES(BM_Grouped, kSmallest, 10000, 20000, 100000);

std::vector<std::string> GlobeCommand(std::vector<std::string> options) {
  const std::string out = (Folder().Path() / "globe.png").string();
  const char* program = std::getenv("QUOLMAP");
  std::vector<std::string> command = {program && *program ? program : QUOLMAP_PROGRAM, "globe", "--data", "DATA",
                                      "--mode", "extrude", "--px", "800x600", "--out", out};
  command.insert(command.end(), options.begin(), options.end());
  return command;
}

void BM_Globe(benchmark::State& state) { Measure(state, "globe", GlobeCommand({}), false); }
void BM_GlobeTilted(benchmark::State& state) {
  Measure(state, "globe tilted", GlobeCommand({"--camera", "auto,60,20"}), false);
}

UNIT_CASES(BM_Globe, kSmallest, 10000, 20000);
UNIT_CASES(BM_GlobeTilted, kSmallest, 10000, 20000);

}  // namespace

BENCHMARK_MAIN();
