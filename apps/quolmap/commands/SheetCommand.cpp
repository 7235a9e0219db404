// quolmap sheet: every identifier of a list file drawn to an image of its own.
#include <cstdio>
#include <iostream>

#include "apps/common/ProgramRegistry.h"
#include "apps/quolmap/commands/Command.h"
#include "apps/quolmap/lists/ListDrawing.h"
#include "apps/quolmap/lists/ListWorkers.h"

// POSIX leaves it to the program to declare environ. The array ends in a null pointer, not in a
// count.
extern char** environ;

namespace quolmap {
// File-local, named apart from the other commands' (the program is built in unity batches).
namespace sheetcommand {

constexpr long kMinPixels = 8;
constexpr long kMostJobs = 64;

// The list is built at the first call and kept, so Help() and Run() work from the same options.
// The limits written in the help texts repeat kMinPixels and kMostJobs above and
// SymbolRenderer::kMaxPixels, and have to be changed together with them.
const std::vector<quolapp::OptionSpec>& Options() {
  static const std::vector<quolapp::OptionSpec> options = {
      {"ids", 0, "FILE", false, "the list file of identifiers"},
      {"px", 0, "N", false, "the side of each square image in pixels (8 to 8192)"},
      {"outdir", 0, "DIR", false, "the folder the images go to (SIDC.png each), made when missing"},
      kListFieldOption,
      {"jobs", 0, "N", false,
       "the processes drawing the list at once (1 to 64); by default one\n"
       "for each processor, at most 4, each drawing 100 identifiers or more"},
      kStandardOption,
      kStrictOption,
      kFrameWidthOption,
      kRegistryOption,
  };
  return options;
}

void Help() {
  std::printf(
      "usage: quolmap sheet --ids FILE --px N --outdir DIR [options]\n"
      "\n"
      "Draws every identifier of the list into DIR/SIDC.png, and prints a line for each on standard output:\n"
      "the identifier, \"ok\", \"warning: ...\" or \"error: ...\", and the engine status (\"status N\"; \"-\" beside an\n"
      "error that is not the engine's: an identifier it cannot draw, such as a tactical graphic's, or an image\n"
      "that cannot be written), separated by tabs. Tactical graphics are drawn by quolmap graphics (each one\n"
      "of the catalogue) and quolmap map (from their shapes).\n"
      "Progress goes to standard error: a bar on a terminal, else a count at each tenth of the list.\n"
      "\n"
      "options:\n%s\n%s\n%s\n%s",
      quolapp::OptionsHelp(Options()).c_str(), ListFileHelp(), ExitStatusHelp(), quolapp::RegistryHelp());
}

// The environment as this run was given it, for the processes it starts.
std::vector<std::string> Environment() {
  std::vector<std::string> environment;
  // Each entry is copied, so that a later change to the process's environment does not alter the
  // list.
  for (char** entry = environ; *entry; ++entry) environment.emplace_back(*entry);
  return environment;
}

int Run(const std::vector<std::string>& given) {
  // A worker draws the part of the list it is handed on its standard input.
  const bool worker = given.size() > 3 && given[2] == kWorkerArgument;
  // The size test above makes given[3] present whenever `worker` is true. A worker for which
  // EndWithParent fails stops here, before it reads its list.
  if (worker && !EndWithParent(given[3])) return kNoneDrawn;
  std::vector<std::string> arguments = given;
  // Takes out the worker argument and the value behind it, so that the options are read as in a
  // plain run: of six arguments, those at 2 and 3 go and four are left.
  if (worker) arguments.erase(arguments.begin() + 2, arguments.begin() + 4);
  // Copied before the command is read and the libraries are prepared, so that nothing those steps
  // may do to the environment is passed on to the workers.
  const std::vector<std::string> environment = Environment();
  quolapp::CommandLine line;
  // A negative status means go on; zero or more is the exit status of a run that ends here.
  if (int status = ReadCommand(arguments, Options(), Help, &line); status >= 0) return status;
  const char* command = "sheet";
  for (const char* required : {"ids", "px", "outdir"})
    if (!line.Has(required)) return Usage(command, std::string("--") + required + " is required");
  std::string why;
  long px = 0;
  quolSymbologyStandardEnum standard;
  double frameWidth = 0;
  // Stays 0 when --jobs is not given. The smallest number accepted is 1, so 0 can stand for "not
  // given" where the workers are counted below.
  long jobs = 0;
  // The tests stop at the first that fails, and `why` then holds the reason that Usage prints.
  if (!quolapp::ReadWhole("px", *line.One("px"), kMinPixels, SymbolRenderer::kMaxPixels, &px, &why) ||
      !ReadStandard(line, &standard, &why) || !ReadFrameWidth(line, &frameWidth, &why) ||
      (line.Has("jobs") && !quolapp::ReadWhole("jobs", *line.One("jobs"), 1, kMostJobs, &jobs, &why)))
    return Usage(command, why);
  const std::filesystem::path outdir = *line.One("outdir");
  RunFiles files = CommandFiles(line);
  files.Input("--ids", *line.One("ids"));
  // The handed list is wrapped in an optional so that both branches have one type. A worker's list
  // therefore always passes the test below; only a list read from the file can fail it.
  auto identifiers = worker ? std::optional(ReadHandedIdentifiers(std::cin))
                            : ReadListInput(*line.One("ids"), ListColumn(line), outdir);
  if (!identifiers) return kNoneDrawn;
  // A worker counts as 1 whatever --jobs says, as the option is still among its arguments;
  // otherwise it could start workers of its own.
  const size_t workers = worker ? 1 : WorkersFor(identifiers->size(), jobs ? std::optional<long>(jobs) : std::nullopt);
  // Stays null when other processes draw, which decides below who tells the closing error.
  std::unique_ptr<Engine> engine;
  size_t drawn = 0;
  if (workers > 1) {
    // The build's libraries registered once, before the workers look for them.
    const std::string* registry = line.One("registry");
    std::string note;
    quolapp::ErrorReport report;
    if (!quolapp::ProgramRegistry::Choose(registry ? *registry : std::string()).Prepare(&note, &report)) {
      Tell(report);
      return kNoneDrawn;
    }
    if (!note.empty()) std::fprintf(stderr, "quolmap: %s\n", note.c_str());
    // The workers are given the arguments, not the values read from them: size, standard and frame
    // width were read here to refuse a wrong one before any process starts.
    const std::optional<size_t> inWorkers = DrawListInWorkers(arguments, environment, *identifiers, outdir, workers);
    if (!inWorkers) return kNoneDrawn;
    drawn = *inWorkers;
  } else {
    engine = Engine::Start(line, standard, frameWidth);
    if (!engine) return kNoneDrawn;
    // No contact sheet: each graphic goes once its image is written.
    drawn = DrawList(*engine, *identifiers, px, outdir, line.Has("strict"), files, nullptr, worker);
    // A worker ends before the summary and the closing error, so these are told once, by the
    // process that started it, for the whole list.
    if (worker) return ExitFor(drawn, identifiers->size());
  }
  std::fprintf(stderr, "quolmap: %zu of %zu identifiers drawn into %s\n", drawn, identifiers->size(), outdir.c_str());
  if (drawn == 0) {
    quolapp::ErrorReport report;
    report.step = "none of the identifiers could be drawn";
    if (engine)
      engine->Tell(report);
    else
      Tell(report);
  }
  return ExitFor(drawn, identifiers->size());
}

}  // namespace sheetcommand

const Command& SheetCommand() {
  static const Command command{"sheet", "draw every identifier of a list file, an image each", sheetcommand::Help,
                               sheetcommand::Run};
  return command;
}

}  // namespace quolmap
