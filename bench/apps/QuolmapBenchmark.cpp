// quolmap sheet over 500 identifiers as a host runs it (a program loading the registered libraries): the
// sample identifiers in each basic affiliation, present and anticipated, one PNG each of 64 and 256 pixels.
// Reports graphics per second, start-up of the program included.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/TestEnvironment.h"

namespace {

constexpr int kIdentifiers = 500;

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// A registry with the libraries and the list of identifiers, made once.
class SheetInput {
 public:
  SheetInput() {
    std::string command = "QUOL_REGISTRY=" + Quoted(Registry()) + " " + Quoted(QUOLREG_PROGRAM);
    for (const char* library : {"hostdata.so", "hostgeometry.so", "hostgeodatabase.so", "hostdisplay.so", "quolcore2.so"})
      command += " " + Quoted(testsupport::LibraryPath(library).string());
    m_ready = std::system((command + " >/dev/null").c_str()) == 0;

    std::vector<std::string> samples;
    std::ifstream in(QUOLMAP_SAMPLES);
    for (std::string line; std::getline(in, line);)
      if (!line.empty() && line[0] != '#') samples.push_back(line.substr(0, line.find('\t')));
    m_ready = m_ready && !samples.empty();
    std::ofstream list(List());
    const std::string affiliations = "FHNU", statuses = "PA";
    for (int i = 0; m_ready && i < kIdentifiers; ++i) {
      std::string sidc = samples[i % samples.size()];
      const size_t round = i / samples.size();
      sidc[1] = affiliations[round % affiliations.size()];
      sidc[3] = statuses[(round / affiliations.size()) % statuses.size()];
      list << sidc << "\n";
    }
  }
  bool Ready() const { return m_ready; }
  std::string Registry() const { return (m_home.Path() / "registry").string(); }
  std::string List() const { return (m_home.Path() / "ids.tsv").string(); }
  std::string Outdir() const { return (m_home.Path() / "sheet").string(); }

 private:
  testsupport::TempDirectory m_home;
  bool m_ready = false;
};

void BM_QuolmapSheet(benchmark::State& state) {
  static SheetInput input;
  if (!input.Ready()) {
    state.SkipWithError("the libraries cannot be registered or the samples read");
    return;
  }
  const std::string command = "QUOL_REGISTRY=" + Quoted(input.Registry()) + " " + Quoted(QUOLMAP_PROGRAM) +
                              " sheet --ids " + Quoted(input.List()) + " --px " + std::to_string(state.range(0)) +
                              " --outdir " + Quoted(input.Outdir()) + " >/dev/null";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("quolmap sheet failed");
      return;
    }
  }
  state.counters["graphics/s"] = benchmark::Counter(kIdentifiers, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_QuolmapSheet)->Arg(64)->Arg(256)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
