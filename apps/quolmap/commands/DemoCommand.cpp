// quolmap demo: the sample identifiers drawn, and a contact sheet of them.
#include <cstdio>

#include "apps/quolmap/commands/Command.h"
#include "apps/quolmap/lists/ListDrawing.h"

namespace quolmap {
// File-local, named apart from the other commands' (the program is built in unity batches).
namespace democommand {

// Used as it stands when --px is absent, without passing ReadWhole's range check, so it has to
// stay between kMinPixels and SymbolRenderer::kMaxPixels itself.
constexpr long kDemoPixels = 256;
constexpr long kMinPixels = 8;

// Run parses with this table and Help prints it, so an option added here reaches both. Being
// static, it outlives the call and the returned reference stays valid.
const std::vector<quolapp::OptionSpec>& Options() {
  static const std::vector<quolapp::OptionSpec> options = {
      {"outdir", 0, "DIR", false, "the folder for symbols/SIDC.png and contact-sheet.png"},
      {"ids", 0, "FILE", false, "a list file to draw instead of the samples"},
      kListFieldOption,
      {"px", 0, "N", false, "the side of each symbol's image (256 unless given)"},
      kStandardOption,
      kRegistryOption,
  };
  return options;
}

void Help() {
  // The five %s take their arguments in order, the sample list first. The temporary strings behind
  // c_str() live until printf returns.
  std::printf(
      "usage: quolmap demo --outdir DIR [--ids FILE] [--px N] [options]\n"
      "\n"
      "Draws the sample identifiers (%s) into DIR/symbols, a line each on standard output as quolmap sheet\n"
      "does, and all of them on one contact sheet, DIR/contact-sheet.png, with the identifiers below.\n"
      "\n"
      "options:\n%s\n%s\n%s\n%s",
      QUOLMAP_SAMPLE_IDS, quolapp::OptionsHelp(Options()).c_str(), ListFileHelp(), ExitStatusHelp(),
      quolapp::RegistryHelp());
}

int Run(const std::vector<std::string>& arguments) {
  quolapp::CommandLine line;
  // A status of 0 or more ends the run here; a negative one means there is a command to carry out.
  if (int status = ReadCommand(arguments, Options(), Help, &line); status >= 0) return status;
  const char* command = "demo";
  if (!line.Has("outdir")) return Usage(command, "--outdir is required");
  std::string why;
  long px = kDemoPixels;
  quolSymbologyStandardEnum standard;
  // The || stops at a bad --px, leaving standard unset, which is harmless only because this branch
  // returns.
  if ((line.Has("px") &&
       !quolapp::ReadWhole("px", *line.One("px"), kMinPixels, SymbolRenderer::kMaxPixels, &px, &why)) ||
      !ReadStandard(line, &standard, &why))
    return Usage(command, why);
  const std::filesystem::path outdir = *line.One("outdir");
  const std::string* listed = line.One("ids");
  const std::string ids = listed ? *listed : std::string(QUOLMAP_SAMPLE_IDS);
  const std::filesystem::path sheet = outdir / "contact-sheet.png";
  // Inputs and outputs are declared before anything is read or drawn, so a clash ends as a usage
  // error with no image written.
  RunFiles files = CommandFiles(line);
  files.Input("--ids", ids);
  files.Image("the contact sheet", sheet.string(), false);
  if (const std::string clash = files.Clash(); !clash.empty()) return Usage(command, clash);
  auto identifiers = ReadListInput(ids, ListColumn(line), outdir / "symbols");
  if (!identifiers) return kNoneDrawn;
  std::unique_ptr<Engine> engine = Engine::Start(line, standard);
  if (!engine) return kNoneDrawn;
  std::vector<SheetEntry> entries;
  const size_t drawn = DrawList(*engine, *identifiers, px, outdir / "symbols", false, files, &entries);
  quolapp::ErrorReport report;
  // An empty list also ends here, before a contact sheet is written.
  if (drawn == 0) {
    report.step = "none of the sample identifiers could be drawn";
    engine->Tell(report);
    return kNoneDrawn;
  }
  // A failed sheet gives kNoneDrawn even if every symbol was drawn; the images already in
  // DIR/symbols are left there.
  if (!ContactSheet(engine->Renderer()).Write(entries, sheet.string(), &report)) {
    engine->Tell(report);
    return kNoneDrawn;
  }
  std::printf("demo: %zu of %zu symbols drawn into %s\n", drawn, entries.size(), (outdir / "symbols").c_str());
  std::printf("demo: contact sheet: %s\n", std::filesystem::absolute(sheet).c_str());
  // With 3 of 4 entries drawn, ExitFor gets 3 and 4 and so can tell a partial run from a full one.
  return ExitFor(drawn, entries.size());
}

}  // namespace democommand

const Command& DemoCommand() {
  static const Command command{"demo", "draw the sample identifiers and a contact sheet of them", democommand::Help,
                               democommand::Run};
  return command;
}

}  // namespace quolmap
