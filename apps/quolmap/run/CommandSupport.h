// What the drawing commands share: exit statuses, the options every one takes, the symbology standard, and
// the engine: the registry chosen and the libraries made ready, with failures told in words.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "apps/common/CommandLine.h"
#include "apps/common/ErrorReport.h"
#include "apps/common/ProgramRegistry.h"
#include "apps/quolmap/run/CoreLog.h"
#include "apps/quolmap/output/RunFiles.h"
#include "apps/quolmap/output/SymbolRenderer.h"

namespace quolmap {

enum ExitStatus : int {
  kAllDrawn = 0,
  kNoneDrawn = 1,  // also when the libraries cannot be used or the output cannot be written
  kUsage = 2,
  kSomeDrawn = 3,
};

// The status for `drawn` of `asked` symbols.
int ExitFor(size_t drawn, size_t asked);
// The exit statuses as help lines.
const char* ExitStatusHelp();

extern const quolapp::OptionSpec kRegistryOption;
extern const quolapp::OptionSpec kStandardOption;
extern const quolapp::OptionSpec kStrictOption;
extern const quolapp::OptionSpec kFrameWidthOption;

// Tells a wrong command line on standard error; kUsage.
int Usage(const std::string& command, const std::string& why);
// The same with a line of the program's own words after the reason, written whole (a list of names).
int Usage(const std::string& command, const std::string& why, const std::string& whole);

// The --standard value in any case: "2525B" or "MIL-STD-2525B" (the default), "APP6A" or "APP-6A".
bool ReadStandard(const quolapp::CommandLine& line, quolSymbologyStandardEnum* standard, std::string* why);

// The --frame-width value in points, 0 when not given (the style's own width).
bool ReadFrameWidth(const quolapp::CommandLine& line, double* points, std::string* why);

// The files of a run that every command reads (the registry chosen by the command line), for the command to
// add its own to.
RunFiles CommandFiles(const quolapp::CommandLine& line);

// Reads the options of a command; kUsage after telling what is wrong, kAllDrawn after printing the help, -1
// when the command should run.
int ReadCommand(const std::vector<std::string>& arguments, const std::vector<quolapp::OptionSpec>& options,
                void (*help)(), quolapp::CommandLine* line);

class Engine {
 public:
  // The registry chosen by the command line and made ready, and the renderer drawing frame outlines
  // `frameWidth` points wide (the style's own width when 0); null after telling why.
  static std::unique_ptr<Engine> Start(const quolapp::CommandLine& line, quolSymbologyStandardEnum standard,
                                       double frameWidth = 0);

  SymbolRenderer& Renderer() { return *m_renderer; }
  const quolapp::ProgramRegistry& Registry() const { return m_registry; }

  // Tells a failure that stops the command on standard error, with what the core library logged meanwhile.
  void Tell(const quolapp::ErrorReport& report) const;
  // The warnings a prepared symbol draws with: the engine status of its build (read before anything else is
  // built), a dropped symbol modifier and a label letter no installed font has.
  std::vector<std::string> Warnings(const PreparedSymbol& symbol, const Labels& labels, const EngineStatus& status);

 private:
  Engine(const quolapp::ProgramRegistry& registry) : m_registry(registry) {}

  quolapp::ProgramRegistry m_registry;
  std::unique_ptr<CoreLog> m_log;
  std::unique_ptr<SymbolRenderer> m_renderer;
};

// Tells a failure on standard error ("quolmap: ...").
void Tell(const quolapp::ErrorReport& report);
// A failure as one line of a list's output: its step, "the disk is full" for a full disk, and its details.
std::string ReportLine(const quolapp::ErrorReport& report);

}  // namespace quolmap
