// quolmap: renders force-element symbols to images, loading the libraries through the registry named by
// QUOL_REGISTRY as any host does.
//
//   quolmap symbol --sidc SIDC [--sidc SIDC ...] --px N --out FILE.png [--standard 2525B|APP6A]
//                  [--label NAME=VALUE ...]
//   quolmap sheet --ids FILE --px N --outdir DIR [--standard 2525B|APP6A]
//   quolmap demo --outdir DIR [--ids FILE] [--px N]
//
// Exit status: 0 when something was drawn, 1 when nothing could be, 2 for a wrong command line.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "apps/quolmap/ContactSheet.h"
#include "apps/quolmap/IdentifierList.h"
#include "apps/quolmap/SymbolRenderer.h"
#include "platform/Registry.h"

namespace {

using quolmap::ContactSheet;
using quolmap::PreparedSymbol;
using quolmap::SheetEntry;
using quolmap::SymbolRenderer;

constexpr int kDrawn = 0;
constexpr int kNothingDrawn = 1;
constexpr int kUsage = 2;
constexpr long kMaxPixels = 8192;
constexpr long kDemoPixels = 256;

int Usage(const std::string& why) {
  std::fprintf(stderr, "quolmap: %s\n", why.c_str());
  std::fprintf(stderr,
               "usage: quolmap symbol --sidc SIDC [--sidc SIDC ...] --px N --out FILE.png [--standard 2525B|APP6A]"
               " [--label NAME=VALUE ...]\n"
               "       quolmap sheet --ids FILE --px N --outdir DIR [--standard 2525B|APP6A]\n"
               "       quolmap demo --outdir DIR [--ids FILE] [--px N]\n");
  return kUsage;
}

int Fail(const std::string& why) {
  std::fprintf(stderr, "quolmap: %s\n", why.c_str());
  return kNothingDrawn;
}

// The options of a command: each name with its values in order.
struct Options {
  std::map<std::string, std::vector<std::string>> values;
  const std::string* One(const std::string& name) const {
    auto found = values.find(name);
    return found == values.end() ? nullptr : &found->second.back();
  }
};

// Reads "--name value" pairs; false with the reason for an unknown option, a missing value or an option given
// twice that may be given once.
bool ReadOptions(int argc, char** argv, const std::map<std::string, bool>& known, Options* options,
                 std::string* why) {
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    auto option = known.find(arg.rfind("--", 0) == 0 ? arg.substr(2) : std::string());
    if (option == known.end()) {
      *why = "unknown argument " + arg;
      return false;
    }
    if (i + 1 >= argc) {
      *why = arg + " needs a value";
      return false;
    }
    std::vector<std::string>& list = options->values[option->first];
    if (!list.empty() && !option->second) {
      *why = arg + " may be given once";
      return false;
    }
    list.push_back(argv[++i]);
  }
  return true;
}

bool ReadPixels(const Options& options, long fallback, long* px, std::string* why) {
  const std::string* text = options.One("px");
  if (!text) {
    if (fallback > 0) {
      *px = fallback;
      return true;
    }
    *why = "--px is required";
    return false;
  }
  char* end = nullptr;
  *px = std::strtol(text->c_str(), &end, 10);
  if (text->empty() || *end || *px < 8 || *px > kMaxPixels) {
    *why = "--px must be a whole number of pixels from 8 to " + std::to_string(kMaxPixels);
    return false;
  }
  return true;
}

bool ReadStandard(const Options& options, quolSymbologyStandardEnum* standard, std::string* why) {
  const std::string* text = options.One("standard");
  *standard = quolSymbologyStandard2525B;
  if (!text || *text == "2525B") return true;
  if (*text == "APP6A") {
    *standard = quolSymbologyStandardAPP6A;
    return true;
  }
  *why = "--standard must be 2525B or APP6A";
  return false;
}

// A command line read: its options, pixel size and standard.
struct Command {
  Options options;
  long px = 0;
  quolSymbologyStandardEnum standard = quolSymbologyStandard2525B;
};

// The options `known` (true: may be repeated), of which `required` must be given; the pixel size is
// `fallback` when not given (required when 0). None, with the usage printed, for a wrong command line.
std::optional<Command> ReadCommand(int argc, char** argv, const std::map<std::string, bool>& known,
                                   std::initializer_list<const char*> required, long fallback) {
  Command command;
  std::string why;
  if (!ReadOptions(argc, argv, known, &command.options, &why) ||
      !ReadPixels(command.options, fallback, &command.px, &why) ||
      !ReadStandard(command.options, &command.standard, &why)) {
    Usage(why);
    return std::nullopt;
  }
  for (const char* name : required)
    if (!command.options.One(name)) {
      Usage(std::string("--") + name + " is required");
      return std::nullopt;
    }
  return command;
}

std::string StatusText(const quolmap::EngineStatus& status) {
  std::string text = "status " + std::to_string(status.number);
  if (status.number != 0 && !status.message.empty()) text += ": " + status.message;
  return text;
}

int RunSymbol(int argc, char** argv) {
  auto command = ReadCommand(argc, argv, {{"sidc", true}, {"px", false}, {"out", false}, {"standard", false},
                             {"label", true}}, {"sidc", "out"}, 0);
  if (!command) return kUsage;
  Options& options = command->options;
  std::string why;
  quolmap::Labels labels;
  for (const std::string& label : options.values["label"]) {
    const size_t equals = label.find('=');
    if (equals == 0 || equals == std::string::npos) return Usage("--label takes NAME=VALUE, not " + label);
    labels.emplace_back(label.substr(0, equals), label.substr(equals + 1));
  }

  // Identifiers that cannot be drawn are told before the libraries are loaded.
  std::vector<std::string> drawable;
  for (const std::string& sidc : options.values["sidc"]) {
    if (std::string bad = SymbolRenderer::CheckIdentifier(sidc); bad.empty()) drawable.push_back(sidc);
    else std::fprintf(stderr, "quolmap: %s: %s\n", sidc.c_str(), bad.c_str());
  }
  if (drawable.empty()) return Fail("nothing could be drawn, " + *options.One("out") + " is not written");
  std::unique_ptr<SymbolRenderer> renderer = SymbolRenderer::Create(command->standard, &why);
  if (!renderer) return Fail(why);
  std::vector<PreparedSymbol> symbols;
  for (const std::string& sidc : drawable) {
    PreparedSymbol symbol;
    if (renderer->Prepare(sidc, labels, &symbol, &why)) symbols.push_back(symbol);
    else std::fprintf(stderr, "quolmap: %s: %s\n", sidc.c_str(), why.c_str());
  }
  if (symbols.empty()) return Fail("nothing could be drawn, " + *options.One("out") + " is not written");
  SymbolRenderer::Arrange(symbols);
  if (!renderer->WriteImage(symbols, static_cast<LONG>(command->px), *options.One("out"), &why)) return Fail(why);
  return kDrawn;
}

// The identifiers of the list and the output folder, made when missing; none when either fails.
std::optional<std::vector<quolmap::ListedIdentifier>> SheetInput(const std::string& ids,
                                                                 const std::filesystem::path& outdir) {
  std::string why;
  auto identifiers = quolmap::ReadIdentifierList(ids, &why);
  if (!identifiers) {
    Fail(why);
    return std::nullopt;
  }
  std::error_code failure;
  std::filesystem::create_directories(outdir, failure);
  if (failure || !std::filesystem::is_directory(outdir)) {
    Fail(outdir.string() + ": the folder cannot be made (" + failure.message() + ")");
    return std::nullopt;
  }
  return identifiers;
}

// Renders every identifier to outdir/SIDC.png with a line each on standard output; the entries for a contact
// sheet. The number drawn.
int Sheet(SymbolRenderer& renderer, const std::vector<quolmap::ListedIdentifier>& identifiers, long px,
          const std::filesystem::path& outdir, std::vector<SheetEntry>* entries) {
  std::string why;
  int drawn = 0;
  for (const quolmap::ListedIdentifier& listed : identifiers) {
    platform::RegistryLookups lookups;  // one look at the registry file for all the symbol's objects
    SheetEntry entry{listed.identifier, {}};
    bool ok = renderer.Prepare(listed.identifier, {}, &entry.symbol, &why);
    const quolmap::EngineStatus status = renderer.LastStatus();
    if (ok) {
      const std::string file = (outdir / (listed.identifier + ".png")).string();
      ok = renderer.WriteImage({entry.symbol}, static_cast<LONG>(px), file, &why);
    }
    if (!ok) entry.symbol = PreparedSymbol{};
    std::printf("%s\t%s\t%s\n", listed.identifier.c_str(), ok ? "ok" : ("error: " + why).c_str(),
                StatusText(status).c_str());
    drawn += ok ? 1 : 0;
    entries->push_back(std::move(entry));
  }
  std::fflush(stdout);
  return drawn;
}

int RunSheet(int argc, char** argv) {
  auto command = ReadCommand(argc, argv, {{"ids", false}, {"px", false}, {"outdir", false}, {"standard", false}},
                             {"ids", "outdir"}, 0);
  if (!command) return kUsage;
  const std::string outdir = *command->options.One("outdir");
  auto identifiers = SheetInput(*command->options.One("ids"), outdir);
  if (!identifiers) return kNothingDrawn;
  std::string why;
  std::unique_ptr<SymbolRenderer> renderer = SymbolRenderer::Create(command->standard, &why);
  if (!renderer) return Fail(why);
  std::vector<SheetEntry> entries;
  const int drawn = Sheet(*renderer, *identifiers, command->px, outdir, &entries);
  return drawn > 0 ? kDrawn : Fail("none of the identifiers could be drawn");
}

int RunDemo(int argc, char** argv) {
  auto command = ReadCommand(argc, argv, {{"outdir", false}, {"ids", false}, {"px", false}}, {"outdir"}, kDemoPixels);
  if (!command) return kUsage;
  const std::filesystem::path outdir = *command->options.One("outdir");
  const std::string* listed = command->options.One("ids");
  const std::string ids = listed ? *listed : std::string(QUOLMAP_SAMPLE_IDS);
  auto identifiers = SheetInput(ids, outdir / "symbols");
  if (!identifiers) return kNothingDrawn;
  std::string why;
  std::unique_ptr<SymbolRenderer> renderer = SymbolRenderer::Create(command->standard, &why);
  if (!renderer) return Fail(why);
  std::vector<SheetEntry> entries;
  const int drawn = Sheet(*renderer, *identifiers, command->px, outdir / "symbols", &entries);
  if (drawn == 0) return Fail("none of the sample identifiers could be drawn");
  const std::filesystem::path sheet = outdir / "contact-sheet.png";
  if (!ContactSheet(*renderer).Write(entries, sheet.string(), &why)) return Fail(why);
  std::printf("demo: %d of %zu symbols drawn into %s\n", drawn, entries.size(), (outdir / "symbols").c_str());
  std::printf("demo: contact sheet: %s\n", std::filesystem::absolute(sheet).c_str());
  return kDrawn;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage("a command is required");
  const std::string command = argv[1];
  if (command == "symbol") return RunSymbol(argc, argv);
  if (command == "sheet") return RunSheet(argc, argv);
  if (command == "demo") return RunDemo(argc, argv);
  return Usage("unknown command " + command);
}
