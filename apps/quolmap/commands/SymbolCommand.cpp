// quolmap symbol: one or more symbols side by side in one image, fitted to a square or at a fixed size.
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "apps/quolmap/commands/Command.h"
#include "apps/quolmap/run/CommandSupport.h"
#include "apps/quolmap/output/ImageFile.h"
#include "apps/quolmap/output/SymbolIdentifiers.h"
#include "apps/quolmap/layers/LabelNames.h"

namespace quolmap {
// File-local, named apart from the other commands' (the program is built in unity batches).
namespace symbolcommand {

constexpr long kMinPixels = 8;
constexpr double kMaxPoints = 1000;
// Used when --size comes without --dpi. A point is 1/72 inch, so a symbol 36 points high comes to
// 48 pixels at 96 dpi.
constexpr double kDefaultDpi = 96;
constexpr double kMaxDpi = 2400;

// The options marked true, sidc and label, may be repeated and are read with All(); a single value
// is read with One(), and a switch with Has(). The limits and the default of 96 in the texts
// repeat the constants above.
const std::vector<quolapp::OptionSpec>& Options() {
  static const std::vector<quolapp::OptionSpec> options = {
      {"sidc", 0, "SIDC", true, "a 15-character symbol identifier"},
      {"out", 0, "FILE", false,
       "the image file; its extension chooses the format, \"-\" writes PNG\nto standard output"},
      {"px", 0, "N", false, "fit the symbols into a square image of N pixels (8 to 8192)"},
      {"size", 0, "POINTS", false, "draw each symbol POINTS high instead, in an image just large enough"},
      {"dpi", 0, "DPI", false, "the resolution that --size is drawn at (96 unless given)"},
      {"label", 0, "NAME=VALUE", true, "a text modifier or the direction (see labels below)"},
      {"transparent", 0, nullptr, false, "a transparent background (PNG and GIF)"},
      {"world-file", 0, nullptr, false, "write a world file beside the image (.pgw, .jgw, .tfw, .gfw, .bpw)"},
      kStandardOption,
      kStrictOption,
      kFrameWidthOption,
      kRegistryOption,
  };
  return options;
}

// The five %s are filled in the order of the arguments: options, labels, extensions, exit
// statuses, registry. A section moved in the text needs its argument moved too. The strings made
// for the call live until printf returns.
void Help() {
  std::printf(
      "usage: quolmap symbol --sidc SIDC [--sidc SIDC ...] --out FILE (--px N | --size POINTS [--dpi DPI])\n"
      "                      [--label NAME=VALUE ...] [options]\n"
      "\n"
      "Draws force-element symbols side by side, in the order given, into one image.\n"
      "\n"
      "options:\n%s\n"
      "labels: NAME is the property, its MIL-STD-2525B field letters or the field's name, in any case:\n%s\n"
      "output:\n"
      "  The format follows the extension of --out: %s.\n"
      "  With --px the symbols fill a square of N pixels less a tenth of it all round, on white.\n"
      "  With --size the symbols are drawn at that size, and the line \"anchor X Y\" on standard output\n"
      "  (standard error with --out -) tells where the first symbol's location lies in the image: X pixels\n"
      "  from the left edge and Y from the top; place that point on the map.\n"
      "  A symbol drawn with a default icon or frame, or without a modifier it cannot take, is warned of on\n"
      "  standard error (an error with --strict).\n"
      "\n%s\n%s",
      quolapp::OptionsHelp(Options()).c_str(), LabelsHelp().c_str(), ImageFile::Extensions(), ExitStatusHelp(),
      quolapp::RegistryHelp());
}

// Works from the cheapest check to the dearest: the options, the output paths and the identifiers
// are checked before the engine starts, and the image is written only once a symbol has been
// prepared. An identifier that fails is told and passed over, while a fault in the options or the
// output ends the run.
int Run(const std::vector<std::string>& arguments) {
  quolapp::CommandLine line;
  // A negative status means go on; any other is returned as the exit status, 0 included.
  if (int status = ReadCommand(arguments, Options(), Help, &line); status >= 0) return status;
  const char* command = "symbol";
  if (!line.Has("sidc")) return Usage(command, "--sidc is required");
  if (!line.Has("out")) return Usage(command, "--out is required");
  // Equal answers cover both wrong cases: the two options given together, and neither given.
  if (line.Has("px") == line.Has("size"))
    return Usage(command, "give either --px (a square image) or --size (a fixed size)");
  if (line.Has("dpi") && !line.Has("size")) return Usage(command, "--dpi goes with --size");
  std::string why;
  long px = 0;
  double points = 0, dpi = kDefaultDpi;
  quolSymbologyStandardEnum standard;
  double frameWidth = 0;
  Labels labels;
  // An option is read only when given, so the values set above stand for the others: dpi stays 96.
  // The first failure ends the chain and leaves its reason in `why`.
  if ((line.Has("px") &&
       !quolapp::ReadWhole("px", *line.One("px"), kMinPixels, SymbolRenderer::kMaxPixels, &px, &why)) ||
      (line.Has("size") && !quolapp::ReadDecimal("size", *line.One("size"), 0, kMaxPoints, &points, &why)) ||
      (line.Has("dpi") && !quolapp::ReadDecimal("dpi", *line.One("dpi"), 0, kMaxDpi, &dpi, &why)) ||
      !ReadStandard(line, &standard, &why) || !ReadFrameWidth(line, &frameWidth, &why) || !ReadLabels(line.All("label"), &labels, &why))
    return Usage(command, why);
  const std::string out = *line.One("out");
  RunFiles files = CommandFiles(line);
  files.Image("--out", out, line.Has("world-file"));
  // A clash of paths is a fault in the command line and ends as wrong usage. A folder that cannot
  // take the output, tested next, ends as nothing drawn.
  if (const std::string clash = files.Clash(); !clash.empty()) return Usage(command, clash);
  if (quolapp::ErrorReport unwritable; !files.FoldersTakeOutputs(&unwritable)) {
    Tell(unwritable);
    return kNoneDrawn;
  }

  // Identifiers that cannot be drawn are told before the libraries are loaded.
  const std::vector<std::string>& asked = line.All("sidc");
  std::vector<std::string> drawable;
  for (const std::string& sidc : asked) {
    // An empty answer means that the identifier can be drawn.
    if (std::string bad = SymbolIdentifiers::CheckIdentifier(sidc); bad.empty()) {
      drawable.push_back(sidc);
    } else {
      // The hint joins the reason before printing, so one line tells both, as "reason; hint".
      if (const std::string hint = SymbolIdentifiers::TacticalGraphicHint(sidc); !hint.empty()) bad += "; " + hint;
      std::fprintf(stderr, "quolmap: %s: %s\n", quolapp::Readable(sidc).c_str(), quolapp::Readable(bad).c_str());
    }
  }
  // One identifier that passed is enough to go on; the others have been told already.
  if (drawable.empty()) {
    std::fprintf(stderr, "quolmap: nothing could be drawn, %s is not written\n", out.c_str());
    return kNoneDrawn;
  }
  std::unique_ptr<Engine> engine = Engine::Start(line, standard, frameWidth);
  if (!engine) return kNoneDrawn;
  quolapp::ErrorReport report;
  std::unique_ptr<ImageFile> file = ImageFile::Open(out, line.Has("transparent"), line.Has("world-file"), &report);
  if (!file) {
    engine->Tell(report);
    // A failed HRESULT in the report ends as nothing drawn. A refusal without one counts as wrong
    // usage, so Open's report decides the exit status.
    return FAILED(report.hr) ? kNoneDrawn : kUsage;
  }
  file->TellOnSignal();

  std::vector<PreparedSymbol> symbols;
  const bool strict = line.Has("strict");
  for (const std::string& sidc : drawable) {
    PreparedSymbol symbol;
    // A symbol that cannot be prepared is told with the renderer's reason and skipped, and those
    // after it are still tried.
    if (!engine->Renderer().Prepare(sidc, labels, &symbol, &why)) {
      std::fprintf(stderr, "quolmap: %s: %s\n", quolapp::Readable(sidc).c_str(), quolapp::Readable(why).c_str());
      continue;
    }
    // LastStatus() has to be read before the next Prepare, while it still belongs to this symbol.
    const std::vector<std::string> warnings = engine->Warnings(symbol, labels, engine->Renderer().LastStatus());
    // Warnings are printed with or without --strict, which changes the words and leaves the symbol
    // out. Two warnings on one symbol give two lines.
    for (const std::string& warning : warnings)
      std::fprintf(stderr, "quolmap: %s: %s%s\n", quolapp::Readable(sidc).c_str(),
                   strict ? "not drawn (--strict): " : "warning: ", warning.c_str());
    if (!strict || warnings.empty()) symbols.push_back(symbol);
  }
  if (symbols.empty()) {
    // Starts from an empty report, so that nothing left from opening the file is told with this
    // message.
    report = quolapp::ErrorReport{};
    report.step = "nothing could be drawn, " + file->Name() + " is not written";
    engine->Tell(report);
    return kNoneDrawn;
  }
  // Places the symbols in relation to each other, so it has to come after the last one is accepted
  // and before either way of writing.
  SymbolRenderer::Arrange(symbols);
  Anchor anchor;
  // WriteFixedSize alone fills the anchor, which is why the line with it is printed only for
  // --size. The square image takes neither points nor dpi.
  const bool written = line.Has("size")
                           ? engine->Renderer().WriteFixedSize(symbols, points, dpi, *file, &anchor, &report)
                           : engine->Renderer().WriteImage(symbols, static_cast<LONG>(px), *file, &report);
  if (!written) {
    engine->Tell(report);
    return kNoneDrawn;
  }
  // With the PNG going to standard output, a line of text there would end up among the bytes of
  // the image.
  if (line.Has("size"))
    std::fprintf(out == ImageFile::kStandardOutput ? stderr : stdout, "anchor %ld %ld\n", static_cast<long>(anchor.x),
                 static_cast<long>(anchor.y));
  // Counted against all identifiers asked for, not only the drawable ones: of three, with one
  // refused by the check and one left out by --strict, ExitFor gets 1 and 3.
  return ExitFor(symbols.size(), asked.size());
}

}  // namespace symbolcommand

const Command& SymbolCommand() {
  static const Command command{"symbol", "draw symbols side by side into one image (PNG, JPEG, TIFF, GIF, BMP)",
                               symbolcommand::Help, symbolcommand::Run};
  return command;
}

}  // namespace quolmap
