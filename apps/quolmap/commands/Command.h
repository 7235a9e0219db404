// A quolmap command: its name, a line for the program's help, its own help and what it runs. Each command
// is one unit (a file) that hands out its description.
#pragma once

#include <string>
#include <vector>

namespace quolmap {

struct Command {
  const char* name;
  const char* summary;
  void (*help)();
  // arguments[0] is the program, arguments[1] the command; the exit status.
  int (*run)(const std::vector<std::string>& arguments);
};

const Command& SymbolCommand();
const Command& SheetCommand();
const Command& DemoCommand();
const Command& MapCommand();
const Command& SampleDataCommand();
const Command& GraphicsCommand();
const Command& GlobeCommand();

}  // namespace quolmap
