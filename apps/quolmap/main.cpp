// quolmap: renders force-element symbols to images, loading the libraries through a registry as any host
// does. Each command is a unit of its own (Command.h); "quolmap --help" lists them.
#include <cstdio>
#include <string>
#include <vector>

#include "apps/common/ProgramRegistry.h"
#include "apps/quolmap/commands/Command.h"
#include "apps/quolmap/run/CommandSupport.h"
#include "platform/ComRuntime.h"

namespace {

using quolmap::Command;

const std::vector<const Command*>& Commands() {
  static const std::vector<const Command*> commands = {&quolmap::SymbolCommand(), &quolmap::SheetCommand(),
                                                       &quolmap::MapCommand(), &quolmap::SampleDataCommand(),
                                                       &quolmap::GraphicsCommand(), &quolmap::GlobeCommand(),
                                                       &quolmap::DemoCommand()};
  return commands;
}

const Command* Find(const std::string& name) {
  for (const Command* command : Commands())
    if (name == command->name) return command;
  return nullptr;
}

void Help() {
  std::printf(
      "quolmap %s: draws MIL-STD-2525B and APP-6A force-element symbols into images through the registered\n"
      "libraries.\n"
      "\n"
      "usage: quolmap COMMAND [OPTIONS]\n"
      "       quolmap help [COMMAND] | --help | --version\n"
      "\n"
      "commands:\n",
      QUOL_VERSION);
  for (const Command* command : Commands()) std::printf("  %-8s %s\n", command->name, command->summary);
  std::printf("\n\"quolmap COMMAND --help\" shows the options of a command.\n\n%s\n%s", quolmap::ExitStatusHelp(),
              quolapp::RegistryHelp());
}

int Unknown(const std::string& what) {
  std::fprintf(stderr, "quolmap: %s\n  (quolmap --help lists the commands)\n", quolapp::Readable(what).c_str());
  return quolmap::kUsage;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv, argv + argc);
  if (arguments.size() < 2) {
    Help();
    return quolmap::kUsage;
  }
  const std::string& first = arguments[1];
  if (first == "--help" || first == "-h") {
    Help();
    return quolmap::kAllDrawn;
  }
  if (first == "--version") {
    std::printf("quolmap %s\n", QUOL_VERSION);
    return quolmap::kAllDrawn;
  }
  if (first == "help") {
    if (arguments.size() == 2) {
      Help();
      return quolmap::kAllDrawn;
    }
    const Command* command = Find(arguments[2]);
    if (!command) return Unknown("unknown command \"" + arguments[2] + "\"");
    command->help();
    return quolmap::kAllDrawn;
  }
  if (const Command* command = Find(first)) {
    CoInitialize(nullptr);
    const int status = command->run(arguments);
    // The libraries let go of what their process-wide objects still hold (the layers the 3D bridges keep, and
    // the data sources under them) while the program runs, not from the C runtime's exit.
    CoUninitialize();
    return status;
  }
  return Unknown((first.rfind("-", 0) == 0 ? "unknown option \"" : "unknown command \"") + first + "\"");
}
