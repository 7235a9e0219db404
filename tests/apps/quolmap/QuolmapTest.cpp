// The quolmap program as a new user meets it: help for the program and each command, the version, and
// wrong commands.
#include <string>
#include <vector>

#include "tests/apps/quolmap/ProgramRun.h"

namespace quolmaptest {
namespace {

// Adds nothing to the fixture but a suite name of its own; the registry is still the shared one.
class QuolmapTest : public QuolmapRun {};

TEST_F(QuolmapTest, TheProgramExplainsItselfAndItsCommands) {
  const std::vector<std::string> program = {
      "usage: quolmap COMMAND", "symbol ", "sheet ", "demo ", "exit status:", "3  some symbols drawn", "QUOL_REGISTRY"};
  // Three spellings of one request, each expected on standard output with status 0 and nothing on
  // standard error.
  for (const auto& arguments : {std::vector<std::string>{"--help"}, {"-h"}, {"help"}}) {
    SCOPED_TRACE(arguments[0]);
    const Outcome run = Run(arguments);
    EXPECT_EQ(0, run.status);
    EXPECT_TRUE(HoldsAll(run.out, program));
    EXPECT_TRUE(run.err.empty()) << run.err;
  }
  // No command at all is a usage error, status 2, yet the same help is expected on standard
  // output.
  const Outcome bare = Run({});
  EXPECT_EQ(2, bare.status);
  EXPECT_TRUE(HoldsAll(bare.out, program));

  struct Case {
    const char* command;
    std::vector<std::string> parts;
  };
  // The parts may stand anywhere in the help and in any order, so rewording around them does not
  // break the test.
  const Case commands[] = {
      {"symbol",
       {"usage: quolmap symbol", "--sidc SIDC", "--out FILE", "--px N", "--size POINTS", "--dpi DPI", "--transparent",
        "--world-file", "--strict", "--standard", "--registry FILE", "Name (T)", "Direction (Q)", "DirectVis",
        "HQ (AA)", "anchor X Y", ".tif or .tiff", "exit status:"}},
      {"sheet",
       {"usage: quolmap sheet", "--ids FILE", "--outdir DIR", "list file:", "tab-separated", "\"#\"", "exit status:"}},
      {"demo", {"usage: quolmap demo", "contact-sheet.png", "--ids FILE", "exit status:"}},
  };
  // Each command's help is asked for in four ways. The last puts --help after another option and
  // its value, and still expects the help with status 0 instead of a complaint about that value.
  for (const Case& c : commands) {
    SCOPED_TRACE(c.command);
    for (const auto& arguments : {std::vector<std::string>{c.command, "--help"},
                                  {c.command, "-h"},
                                  {"help", c.command},
                                  {c.command, "--sidc", "x", "--help"}}) {
      const Outcome run = Run(arguments);
      EXPECT_EQ(0, run.status) << run.err;
      EXPECT_TRUE(HoldsAll(run.out, c.parts));
    }
  }
}

TEST_F(QuolmapTest, TheVersionAndWrongCommands) {
  const Outcome version = Run({"--version"});
  EXPECT_EQ(0, version.status);
  // rfind from position 0 can match only at the start, so this checks the prefix; the version
  // after it is left open.
  EXPECT_EQ(0u, version.out.rfind("quolmap ", 0));
  EXPECT_EQ(1u, LinesOf(version.out).size());

  struct Case {
    std::vector<std::string> arguments;
    const char* message;
  };
  // An unknown name after help must be refused just as one given as the command.
  const Case cases[] = {
      {{"draw"}, "unknown command \"draw\""},
      {{"--colour"}, "unknown option \"--colour\""},
      {{"help", "draw"}, "unknown command \"draw\""},
  };
  // Both the particular message and the pointer to the help must be on standard error, with status
  // 2.
  for (const Case& c : cases) {
    const Outcome run = Run(c.arguments);
    EXPECT_EQ(2, run.status);
    EXPECT_TRUE(HoldsAll(run.err, {c.message, "quolmap --help lists the commands"}));
  }
}

}  // namespace
}  // namespace quolmaptest
