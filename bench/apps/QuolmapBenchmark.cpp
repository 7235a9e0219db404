// quolmap as a host runs it (a program loading the registered libraries), beside the floor of what drawing
// and writing a symbol can cost. Counters: symbols per second, and per-symbol cost as a multiple of a base.
//
// - Floor: the reference figure (a frame, an icon's two lines, a label) drawn with Cairo and written with
//   libpng directly, once per catalogue identifier, at 64 and 256 pixels.
// - ColdSheet: `quolmap sheet` over the distinct warfighting identifiers of the catalogue, start-up included,
//   into an empty folder and into one holding 5,000 files, drawn by one process and by four ("x floor", and
//   "x empty" for the full folder: the target is 1, whatever the folder holds).
// - OpenPipelineSheet: the same identifiers drawn by the open JavaScript pipeline (milsymbol's SVG rasterised by
//   resvg, start-up included) into an empty folder, by one node process and by four each drawing a quarter of
//   them, its rasteriser given the one font the system names for Arial (fc-match), as quolmap reads its own
//   fonts once; "x quolmap" is its cost per symbol as a multiple of the cold sheet's on as many processes. Its
//   packages are looked for in QUOL_OPEN_PIPELINE or build/bench/open-pipeline, where scripts/bench installs them
//   (skipped, saying so, without them, node or fc-match).
// - ColdSheetOnServer: the cold sheet into an empty folder, by four processes, with the system database on a
//   server of the benchmark's own (scripts/pg-server; a copy of the core library beside the connection file the
//   generator writes), "x file" the cost per symbol as a multiple of the sheet from the file geodatabase.
// - StartUp: `quolmap sheet` over one identifier ("ms").
// - InProcessSheet: the same identifiers made, built, drawn and written in this process by a graphic factory
//   with fresh caches ("x floor").
// - QuolmapSheet: the 500 sample identifiers of the demo in each basic affiliation, present and anticipated.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "apps/common/ProgramRegistry.h"
#include "apps/quolmap/output/ImageFile.h"
#include "apps/quolmap/output/SymbolRenderer.h"
#include "bench/support/CatalogueIdentifiers.h"
#include "host/display/ReferenceFigure.h"
#include "platform/Registry.h"
#include "tests/support/TestEnvironment.h"

namespace {

constexpr int kSamples = 500;
constexpr int kFullFolder = 5000;

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// A registry with the libraries and the lists of identifiers, made once.
class SheetInput {
 public:
  SheetInput() {
    std::string command = "QUOL_REGISTRY=" + Quoted(Registry()) + " " + Quoted(QUOLREG_PROGRAM);
    for (const char* library : {"hostdata.so", "hostgeometry.so", "hostgeodatabase.so", "hostdisplay.so", "quolcore2.so",
                                "quoltacticalrenderers2.so"})
      command += " " + Quoted(testsupport::LibraryPath(library).string());
    m_ready = std::system((command + " >/dev/null").c_str()) == 0;

    std::vector<std::string> samples;
    std::ifstream in(QUOLMAP_SAMPLES);
    for (std::string line; std::getline(in, line);)
      if (!line.empty() && line[0] != '#') samples.push_back(line.substr(0, line.find('\t')));
    m_ready = m_ready && !samples.empty() && !Catalogue().empty();
    std::ofstream list(List("samples"));
    const std::string affiliations = "FHNU", statuses = "PA";
    for (int i = 0; m_ready && i < kSamples; ++i) {
      std::string sidc = samples[i % samples.size()];
      const size_t round = i / samples.size();
      sidc[1] = affiliations[round % affiliations.size()];
      sidc[3] = statuses[(round / affiliations.size()) % statuses.size()];
      list << sidc << "\n";
    }
    std::ofstream catalogue(List("catalogue"));
    for (const std::string& sidc : Catalogue()) catalogue << sidc << "\n";
    std::ofstream(List("one")) << Catalogue().front() << "\n";
  }
  bool Ready() const { return m_ready; }
  std::string Registry() const { return (m_home.Path() / "registry").string(); }
  // The registry as the programs choose it, for the in-process sheet.
  const quolapp::ProgramRegistry& ProgramRegistry() const {
    static const quolapp::ProgramRegistry chosen = quolapp::ProgramRegistry::Choose(Registry());
    return chosen;
  }
  std::string List(const std::string& name) const { return (m_home.Path() / (name + ".tsv")).string(); }
  std::filesystem::path Outdir() const { return m_home.Path() / "sheet"; }
  static const std::vector<std::string>& Catalogue() { return benchsupport::WarfightingIdentifiers(); }

  // An output folder, empty or holding `files` files beside what will be written.
  std::filesystem::path FreshOutdir(int files = 0) const {
    std::filesystem::remove_all(Outdir());
    std::filesystem::create_directories(Outdir());
    for (int i = 0; i < files; ++i) std::ofstream(Outdir() / ("filler-" + std::to_string(i) + ".png"));
    return Outdir();
  }
  // The sheet command, by `jobs` processes (as many as quolmap chooses when 0), with another registry when one is
  // given.
  std::string SheetCommand(const std::string& list, long px, long jobs, const std::string& registry = {}) const {
    return "QUOL_REGISTRY=" + Quoted(registry.empty() ? Registry() : registry) + " " + Quoted(QUOLMAP_PROGRAM) + " sheet --ids " + Quoted(List(list)) +
           " --px " + std::to_string(px) + (jobs > 0 ? " --jobs " + std::to_string(jobs) : std::string()) + " --outdir " +
           Quoted(Outdir().string()) + " >/dev/null 2>&1";
  }
  // The catalogue's identifiers in `parts` lists, every parts-th from the first, the second..., by their names.
  std::vector<std::string> CatalogueParts(size_t parts) const {
    std::vector<std::string> names;
    for (size_t part = 0; part < parts; ++part) {
      names.push_back("catalogue-" + std::to_string(part + 1) + "-of-" + std::to_string(parts));
      std::ofstream list(List(names.back()));
      for (size_t i = part; i < Catalogue().size(); i += parts) list << Catalogue()[i] << "\n";
    }
    return names;
  }
  // The graphics command: every catalogue entry of the tactical families, each an image, and their contact sheet.
  std::string GraphicsCommand(long px) const {
    return "QUOL_REGISTRY=" + Quoted(Registry()) + " " + Quoted(QUOLMAP_PROGRAM) + " graphics --px " + std::to_string(px) +
           " --outdir " + Quoted(Outdir().string()) + " --sheet " + Quoted((Outdir() / "sheet.png").string()) +
           " >/dev/null 2>&1";
  }

 private:
  testsupport::TempDirectory m_home;
  bool m_ready = false;
};

SheetInput& Input() {
  static SheetInput input;
  return input;
}

// Seconds per symbol of the last run of each measure, by name: the bases of the ratios.
std::map<std::string, double>& Measured() {
  static std::map<std::string, double> measured;
  return measured;
}

// Times the timed part of each iteration; the counters give symbols per second and, when the base was
// measured before, the cost per symbol as a multiple of the base's.
class SymbolClock {
 public:
  SymbolClock(benchmark::State& state, size_t symbols) : m_state(state), m_symbols(symbols) {}
  void Start() { m_start = std::chrono::steady_clock::now(); }
  void Stop() { m_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count(); }
  void Report(const std::string& name, const std::map<std::string, std::string>& bases) {
    const double perSymbol = m_seconds / (static_cast<double>(m_symbols) * m_state.iterations());
    Measured()[name] = perSymbol;
    m_state.counters["symbols/s"] = 1 / perSymbol;
    for (const auto& [counter, base] : bases)
      if (auto found = Measured().find(base); found != Measured().end()) m_state.counters[counter] = perSymbol / found->second;
  }

 private:
  benchmark::State& m_state;
  size_t m_symbols;
  std::chrono::steady_clock::time_point m_start;
  double m_seconds = 0;
};

bool Ready(benchmark::State& state) {
  if (Input().Ready()) return true;
  state.SkipWithError("the libraries cannot be registered or the identifiers read");
  return false;
}

std::string FloorName(long px) { return "floor/" + std::to_string(px); }

// Does the work once an iteration, timed, into an output folder made beforehand with `filler` files; the work
// returns what failed, empty when nothing did.
template <class Work>
bool TimeEachIteration(benchmark::State& state, SymbolClock& clock, int filler, Work work) {
  for (auto _ : state) {
    state.PauseTiming();
    const std::filesystem::path outdir = Input().FreshOutdir(filler);
    state.ResumeTiming();
    clock.Start();
    const std::string failed = work(outdir);
    clock.Stop();
    if (!failed.empty()) {
      state.SkipWithError(failed.c_str());
      return false;
    }
  }
  return true;
}

// The work of running a command.
auto Running(const std::string& command) {
  return [command](const std::filesystem::path&) {
    return std::system(command.c_str()) == 0 ? std::string() : "failed: " + command;
  };
}

void BM_Floor(benchmark::State& state) {
  if (!Ready(state)) return;
  const int px = static_cast<int>(state.range(0));
  SymbolClock clock(state, SheetInput::Catalogue().size());
  const bool done = TimeEachIteration(state, clock, 0, [px](const std::filesystem::path& outdir) {
    for (const std::string& sidc : SheetInput::Catalogue())
      if (!hostdisplay::WriteReferenceFigure((outdir / (sidc + ".png")).string(), px)) return std::string("the reference figure cannot be written");
    return std::string();
  });
  if (done) clock.Report(FloorName(px), {});
}
BENCHMARK(BM_Floor)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The cold sheet's measure of the size, folder and processes.
std::string ColdName(long px, bool full, long jobs) {
  return "cold/" + std::to_string(px) + (full ? "/full/" : "/empty/") + std::to_string(jobs);
}

void BM_ColdSheet(benchmark::State& state) {
  if (!Ready(state)) return;
  const long px = state.range(0), jobs = state.range(2);
  const int filler = state.range(1) ? kFullFolder : 0;
  SymbolClock clock(state, SheetInput::Catalogue().size());
  if (!TimeEachIteration(state, clock, filler, Running(Input().SheetCommand("catalogue", px, jobs)))) return;
  clock.Report(ColdName(px, filler, jobs),
               {{"x floor", FloorName(px)}, {"x empty", filler ? ColdName(px, false, jobs) : std::string()}});
}
BENCHMARK(BM_ColdSheet)
    ->ArgsProduct({{64, 256}, {0, 1}, {1, 4}})
    ->ArgNames({"px", "full", "jobs"})
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(2);

// The folder of the open pipeline's packages; empty when they are not installed or node is missing.
std::string OpenPipelinePackages() {
  const char* given = std::getenv("QUOL_OPEN_PIPELINE");
  const std::filesystem::path folder = given && *given ? given : OPEN_PIPELINE_DIR;
  const std::filesystem::path modules = folder / "node_modules";
  std::error_code error;
  const bool installed = std::filesystem::exists(modules / "milsymbol", error) &&
                         std::filesystem::exists(modules / "@resvg" / "resvg-js", error);
  return installed && std::system("node --version >/dev/null 2>&1") == 0 ? modules.string() : std::string();
}

// The font file the system gives for Arial, the family milsymbol writes; empty without fontconfig.
std::string ArialFile() {
  std::string file;
  if (FILE* match = popen("fc-match -f '%{file}' Arial 2>/dev/null", "r")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, match)) > 0;) file.append(buffer, n);
    if (pclose(match) != 0) file.clear();
  }
  std::error_code error;
  return std::filesystem::is_regular_file(file, error) ? file : std::string();
}

void BM_OpenPipelineSheet(benchmark::State& state) {
  if (!Ready(state)) return;
  const std::string packages = OpenPipelinePackages();
  if (packages.empty()) {
    state.SkipWithError("node or the open pipeline's packages are missing: run the benchmark through scripts/bench, "
                        "which installs them into " OPEN_PIPELINE_DIR);
    return;
  }
  static const std::string font = ArialFile();
  if (font.empty()) {
    state.SkipWithError("fc-match names no font file for Arial");
    return;
  }
  const long px = state.range(0), processes = state.range(1);
  // The processes started together, each on its part of the list; the run fails when one of them does.
  std::string command = "failed=0; pids=;";
  for (const std::string& part : Input().CatalogueParts(static_cast<size_t>(processes)))
    command += " NODE_PATH=" + Quoted(packages) + " node " + Quoted(OPEN_PIPELINE_SCRIPT) + " " +
               Quoted(Input().List(part)) + " " + std::to_string(px) + " " + Quoted(Input().Outdir().string()) + " " +
               Quoted(font) + " >/dev/null 2>&1 & pids=\"$pids $!\";";
  command += " for pid in $pids; do wait $pid || failed=1; done; exit $failed";
  SymbolClock clock(state, SheetInput::Catalogue().size());
  if (!TimeEachIteration(state, clock, 0, Running("sh -c " + Quoted(command)))) return;
  const std::string name = "open/" + std::to_string(px) + "/" + std::to_string(processes);
  clock.Report(name, {{"x floor", FloorName(px)}, {"x quolmap", ColdName(px, false, processes)}});
}
BENCHMARK(BM_OpenPipelineSheet)
    ->ArgsProduct({{64, 256}, {1, 4}})
    ->ArgNames({"px", "processes"})
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(2);

// A server of the benchmark's own holding the system database, and a registry whose core library reads it.
class ServerSheetInput {
 public:
  ServerSheetInput() {
    const std::filesystem::path home = m_dir.Path() / "core";
    std::filesystem::create_directories(home);
    std::error_code error;
    std::filesystem::copy_file(testsupport::LibraryPath("quolcore2.so"), home / "quolcore2.so", error);
    const std::string server = (m_dir.Path() / "pg").string();
    m_started = !error && std::system((Quoted(QUOL_SOURCE_DIR "/scripts/pg-server") + " start " + Quoted(server) + " >/dev/null").c_str()) == 0;
    m_ready = m_started &&
              std::system((Quoted(QUOL_BIN_DIR "/sysdbgen") + " " + Quoted(QUOL_SOURCE_DIR "/sysdb") + " " + Quoted(SYSDB_FONT) + " " +
                           Quoted((home / "quolCore.kvx").string()) + " --icon-font " + Quoted(SYSDB_ICON_FONT) +
                           " --connection " + Quoted(server + "/system.kvx") + " >/dev/null")
                              .c_str()) == 0;
    std::string command = "QUOL_REGISTRY=" + Quoted(Registry()) + " " + Quoted(QUOLREG_PROGRAM);
    for (const char* library : {"hostdata.so", "hostgeometry.so", "hostgeodatabase.so", "hostdisplay.so"})
      command += " " + Quoted(testsupport::LibraryPath(library).string());
    command += " " + Quoted((home / "quolcore2.so").string());
    m_ready = m_ready && std::system((command + " >/dev/null").c_str()) == 0;
  }
  ~ServerSheetInput() {
    if (m_started) std::system((Quoted(QUOL_SOURCE_DIR "/scripts/pg-server") + " stop " + Quoted((m_dir.Path() / "pg").string())).c_str());
  }
  bool Ready() const { return m_ready; }
  std::string Registry() const { return (m_dir.Path() / "registry").string(); }

 private:
  testsupport::TempDirectory m_dir;
  bool m_started = false;
  bool m_ready = false;
};

void BM_ColdSheetOnServer(benchmark::State& state) {
  if (!Ready(state)) return;
  static ServerSheetInput server;
  if (!server.Ready()) {
    state.SkipWithError("the server cannot be started or the system database written to it");
    return;
  }
  const long px = state.range(0);
  SymbolClock clock(state, SheetInput::Catalogue().size());
  if (!TimeEachIteration(state, clock, 0, Running(Input().SheetCommand("catalogue", px, 4, server.Registry())))) return;
  clock.Report("cold-server/" + std::to_string(px), {{"x floor", FloorName(px)}, {"x file", ColdName(px, false, 4)}});
}
BENCHMARK(BM_ColdSheetOnServer)->Arg(64)->Arg(256)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(2);

void BM_StartUp(benchmark::State& state) {
  if (!Ready(state)) return;
  SymbolClock clock(state, 1);
  if (!TimeEachIteration(state, clock, 0, Running(Input().SheetCommand("one", 64, 0)))) return;
  clock.Report("start-up", {});
  state.counters["ms"] = Measured()["start-up"] * 1000;
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_InProcessSheet(benchmark::State& state) {
  if (!Ready(state)) return;
  const long px = state.range(0);
  SymbolClock clock(state, SheetInput::Catalogue().size());
  const bool done = TimeEachIteration(state, clock, 0, [px](const std::filesystem::path& outdir) {
    quolapp::ErrorReport report;
    std::unique_ptr<quolmap::SymbolRenderer> renderer =
        quolmap::SymbolRenderer::Create(quolSymbologyStandard2525B, Input().ProgramRegistry(), &report);
    if (!renderer) return report.Text("benchmark");
    std::string why;
    for (const std::string& sidc : SheetInput::Catalogue()) {
      platform::RegistryLookups lookups;
      quolmap::PreparedSymbol symbol;
      if (!renderer->Prepare(sidc, {}, &symbol, &why)) continue;
      auto file = quolmap::ImageFile::Open((outdir / (sidc + ".png")).string(), false, false, &report);
      if (file) renderer->WriteImage({symbol}, static_cast<LONG>(px), *file, &report);
    }
    return std::string();
  });
  if (done) clock.Report("in-process/" + std::to_string(px), {{"x floor", FloorName(px)}});
}
BENCHMARK(BM_InProcessSheet)->Arg(64)->Arg(256)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(2);

void BM_QuolmapSheet(benchmark::State& state) {
  if (!Ready(state)) return;
  const std::string command = Input().SheetCommand("samples", state.range(0), 0);
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("quolmap sheet failed");
      return;
    }
  }
  state.counters["graphics/s"] = benchmark::Counter(kSamples, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_QuolmapSheet)->Arg(64)->Arg(256)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(2);

// Every tactical graphic of the catalogues drawn into an image of its own and into one contact sheet (about
// 870 graphics; the sheet a grid of 8 columns, about 1150 by 18000 pixels).
void BM_GraphicsWithContactSheet(benchmark::State& state) {
  if (!Ready(state)) return;
  const std::string command = Input().GraphicsCommand(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    Input().FreshOutdir();
    state.ResumeTiming();
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("quolmap graphics failed");
      return;
    }
  }
}
BENCHMARK(BM_GraphicsWithContactSheet)->Arg(96)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
  Input();  // the registry is made before the in-process sheet points the process at it
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
