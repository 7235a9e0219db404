/*
 * Carries a drawing command from its arguments to an engine ready to draw. ReadCommand parses the
 * options first, ReadStandard and ReadFrameWidth then take their values from the parsed line, and
 * Engine::Start uses these to prepare the registry, the log watch and the renderer in that order.
 * Failures go to standard error, through Engine::Tell once an engine exists, so that the core
 * library's own log lines can be added.
 */
#include "apps/quolmap/run/CommandSupport.h"

#include <cctype>
#include <cstdio>

#include "apps/quolmap/census/LabelLetters.h"

namespace quolmap {
namespace {

// Caps the log lines quoted with one failure, so that a long log does not bury the error itself.
constexpr size_t kLogLines = 20;
// Wider frame outlines than this are no outlines any more.
constexpr double kMaxFrameWidth = 100;

}  // namespace

const quolapp::OptionSpec kRegistryOption{"registry", 0, "FILE", false, "the registry file to find the libraries by"};
const quolapp::OptionSpec kStandardOption{"standard", 0, "STANDARD", false,
                                          "2525B (the default, also MIL-STD-2525B) or APP6A (also APP-6A),\n"
                                          "in any case"};
const quolapp::OptionSpec kStrictOption{"strict", 0, nullptr, false,
                                        "a symbol drawn with a warning (a default icon or frame, a dropped\n"
                                        "modifier) counts as not drawn"};

const quolapp::OptionSpec kFrameWidthOption{"frame-width", 0, "POINTS", false,
                                            "draw the frame outlines POINTS wide (the style's own width, 1,\n"
                                            "unless given)"};

int ExitFor(size_t drawn, size_t asked) {
  // Zero is tested before equality, so 0 of 0 ends as nothing drawn rather than as everything
  // drawn. 3 of 3 gives status 0, and 2 of 3 gives status 3.
  if (drawn == 0) return kNoneDrawn;
  return drawn == asked ? kAllDrawn : kSomeDrawn;
}

const char* ExitStatusHelp() {
  return "exit status:\n"
         "  0  every symbol drawn\n"
         "  1  nothing drawn (also when the libraries cannot be used or an image cannot be written)\n"
         "  2  wrong command line\n"
         "  3  some symbols drawn, others not\n";
}

int Usage(const std::string& command, const std::string& why) {
  std::fprintf(stderr, "quolmap %s: %s\n  (quolmap %s --help shows the options)\n", command.c_str(),
               quolapp::Readable(why).c_str(), command.c_str());
  return kUsage;
}

// Only the reason passes through Readable; the extra line is printed as it stands, so it must not
// hold text taken from the user.
int Usage(const std::string& command, const std::string& why, const std::string& whole) {
  std::fprintf(stderr, "quolmap %s: %s\n  %s\n  (quolmap %s --help shows the options)\n", command.c_str(),
               quolapp::Readable(why).c_str(), whole.c_str(), command.c_str());
  return kUsage;
}

// Sets the default before looking at the option, so the standard is assigned on every path,
// including the failing one.
bool ReadStandard(const quolapp::CommandLine& line, quolSymbologyStandardEnum* standard, std::string* why) {
  *standard = quolSymbologyStandard2525B;
  const std::string* text = line.One("standard");
  if (!text) return true;
  std::string plain;
  // Drops hyphens and spaces and raises the case, so "mil-std-2525b" becomes "MILSTD2525B" and
  // "app-6a" becomes "APP6A". The cast to unsigned char is needed because toupper is undefined for
  // negative char values.
  for (char c : *text)
    if (c != '-' && c != ' ') plain += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (plain == "2525B" || plain == "MILSTD2525B") return true;
  if (plain == "APP6A") {
    *standard = quolSymbologyStandardAPP6A;
    return true;
  }
  *why = "--standard must be 2525B or APP6A (APP-6A), not \"" + *text + "\"";
  return false;
}

// Takes the command's name from arguments[1] and reads options from index 2 on, so the caller must
// pass at least two arguments. A wrong command line is told before help is considered. The -1 lies
// outside ExitStatus, so a caller can tell "go on" from a status to end with.
int ReadCommand(const std::vector<std::string>& arguments, const std::vector<quolapp::OptionSpec>& options,
                void (*help)(), quolapp::CommandLine* line) {
  std::string why;
  if (!line->Read(arguments, 2, options, false, &why)) return Usage(arguments[1], why);
  if (line->WantsHelp()) {
    help();
    return kAllDrawn;
  }
  return -1;
}

void Tell(const quolapp::ErrorReport& report) { std::fputs(report.Text("quolmap").c_str(), stderr); }

std::string ReportLine(const quolapp::ErrorReport& report) {
  std::string text = report.Text("");
  // With an empty program name the text starts with a colon and a space; these two characters are
  // cut and the rest is kept up to the first line end, giving the step alone.
  text = text.substr(2, text.find('\n') - 2);
  if (report.hr == STG_E_MEDIUMFULL) text += ": the disk is full";
  for (const std::string& detail : report.details) text += "; " + detail;
  return text;
}

// The 0 set first stands for "not given", which Engine::Start reads as leaving the style's width
// alone.
bool ReadFrameWidth(const quolapp::CommandLine& line, double* points, std::string* why) {
  *points = 0;
  const std::string* text = line.One("frame-width");
  return !text || quolapp::ReadDecimal("frame-width", *text, 0, kMaxFrameWidth, points, why);
}

RunFiles CommandFiles(const quolapp::CommandLine& line) {
  const std::string* option = line.One("registry");
  RunFiles files;
  files.Input("the registry", quolapp::ProgramRegistry::Decide(option ? *option : std::string()).Path().string());
  return files;
}

std::unique_ptr<Engine> Engine::Start(const quolapp::CommandLine& line, quolSymbologyStandardEnum standard,
                                      double frameWidth) {
  const std::string* option = line.One("registry");
  std::unique_ptr<Engine> engine(new Engine(quolapp::ProgramRegistry::Choose(option ? *option : std::string())));
  std::string note;
  quolapp::ErrorReport report;
  // The registry must be ready before the log is noted, since CoreLog finds the library through
  // it. The log must be noted before the renderer is created, or lines written during creation
  // would already belong to the noted state and not be told.
  if (!engine->m_registry.Prepare(&note, &report)) {
    // The qualified name picks the free function; a bare Tell here would find the member, which
    // needs an object.
    quolmap::Tell(report);
    return nullptr;
  }
  if (!note.empty()) std::fprintf(stderr, "quolmap: %s\n", note.c_str());
  engine->m_log = std::make_unique<CoreLog>();
  engine->m_renderer = SymbolRenderer::Create(standard, engine->m_registry, &report);
  if (!engine->m_renderer) {
    engine->Tell(report);
    return nullptr;
  }
  if (std::string why; frameWidth > 0 && !engine->m_renderer->SetFrameWidth(frameWidth, &why)) {
    report.step = "the frame outlines cannot be drawn " + std::to_string(frameWidth) + " points wide";
    report.details.push_back(why);
    engine->Tell(report);
    return nullptr;
  }
  return engine;
}

// Works on a copy, so the caller's report does not gain the log lines. The heading with the log's
// path is added only when there are lines to follow it.
void Engine::Tell(const quolapp::ErrorReport& report) const {
  quolapp::ErrorReport told = report;
  if (m_log) {
    const std::vector<std::string> lines = m_log->Written(kLogLines);
    if (!lines.empty()) told.details.push_back("the core library logged in " + m_log->Path().string() + ":");
    for (const std::string& line : lines) told.details.push_back("  " + line);
  }
  quolmap::Tell(told);
}

std::vector<std::string> Engine::Warnings(const PreparedSymbol& symbol, const Labels& labels,
                                          const EngineStatus& status) {
  std::vector<std::string> warnings;
  if (status.number != 0)
    warnings.push_back("engine status " + std::to_string(status.number) +
                       (status.message.empty() ? std::string() : ": " + status.message));
  if (std::string dropped = m_renderer->DroppedModifier(symbol, labels); !dropped.empty()) warnings.push_back(dropped);
  if (std::string letters = LabelLetterProblem(symbol.graphic); !letters.empty()) warnings.push_back(letters);
  return warnings;
}

}  // namespace quolmap
