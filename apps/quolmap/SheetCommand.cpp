// quolmap sheet: every identifier of a list file drawn to an image of its own.
#include <cstdio>

#include "apps/quolmap/Command.h"
#include "apps/quolmap/ListDrawing.h"

namespace quolmap {
// File-local, named apart from the other commands' (the program is built in unity batches).
namespace sheetcommand {

// The smallest side --px accepts. The help text of the option repeats the range by hand, so a
// change here has to be made there too.
constexpr long kMinPixels = 8;

const std::vector<quolapp::OptionSpec>& Options() {
  static const std::vector<quolapp::OptionSpec> options = {
      {"ids", 0, "FILE", false, "the list file of identifiers"},
      {"px", 0, "N", false, "the side of each square image in pixels (8 to 8192)"},
      {"outdir", 0, "DIR", false, "the folder the images go to (SIDC.png each), made when missing"},
      kListFieldOption,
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
      "the identifier, \"ok\", \"warning: ...\" or \"error: ...\", and the engine status, separated by tabs.\n"
      "Progress goes to standard error: a bar on a terminal, else a count at each tenth of the list.\n"
      "\n"
      "options:\n%s\n%s\n%s\n%s",
      quolapp::OptionsHelp(Options()).c_str(), ListFileHelp(), ExitStatusHelp(), quolapp::RegistryHelp());
}

int Run(const std::vector<std::string>& arguments) {
  quolapp::CommandLine line;
  if (int status = ReadCommand(arguments, Options(), Help, &line); status >= 0) return status;
  const char* command = "sheet";
  // Tested in this order, and the first one missing is named: with both --px and --outdir left
  // out, the message is about --px.
  for (const char* required : {"ids", "px", "outdir"})
    if (!line.Has(required)) return Usage(command, std::string("--") + required + " is required");
  std::string why;
  long px = 0;
  quolSymbologyStandardEnum standard;
  double frameWidth = 0;
  // The chain stops at the first value that does not read, so `why` holds the reason for that one.
  // `standard` has no value until ReadStandard succeeds, and nothing past this return runs unless
  // it did.
  if (!quolapp::ReadWhole("px", *line.One("px"), kMinPixels, SymbolRenderer::kMaxPixels, &px, &why) ||
      !ReadStandard(line, &standard, &why) || !ReadFrameWidth(line, &frameWidth, &why))
    return Usage(command, why);
  const std::filesystem::path outdir = *line.One("outdir");
  RunFiles files = CommandFiles(line);
  // The list counts as an input, so an image that would land on it is a clash. The images' names
  // depend on the identifiers, which is why DrawList gets the collection.
  files.Input("--ids", *line.One("ids"));
  // Read before the engine starts, so an unreadable list ends the run without that work.
  auto identifiers = ReadListInput(*line.One("ids"), ListColumn(line), outdir);
  if (!identifiers) return kNoneDrawn;
  std::unique_ptr<Engine> engine = Engine::Start(line, standard, frameWidth);
  if (!engine) return kNoneDrawn;
  // No contact sheet: each graphic goes once its image is written.
  const size_t drawn = DrawList(*engine, *identifiers, px, outdir, line.Has("strict"), files, nullptr);
  // The summary goes to standard error, which leaves standard output to the tab-separated lines.
  std::fprintf(stderr, "quolmap: %zu of %zu identifiers drawn into %s\n", drawn, identifiers->size(), outdir.c_str());
  // Reached when not one image was made; a partly drawn list shows in the count above and in the
  // exit status.
  if (drawn == 0) {
    quolapp::ErrorReport report;
    report.step = "none of the identifiers could be drawn";
    engine->Tell(report);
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
