// Reading the options of a command: the forms an option is written in and the mistakes told.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "apps/common/CommandLine.h"

namespace quolmaptest {
namespace {

// Checks the option reader against one small table of options: a value given once, a repeatable
// value, a plain flag and a flag with a short letter. The parameterised cases compare the outcome
// of a read with its exact message. The plain tests then query what a successful read holds, and
// try the number parsers on their own.
const std::vector<quolapp::OptionSpec> kTestOptions = {
    {"out", 0, "FILE", false, "output"},
    {"sidc", 0, "SIDC", true, "identifier"},
    {"strict", 0, nullptr, false, "strict"},
    {"unregister", 'u', nullptr, false, "undo"},
};

struct LineCase {
  std::vector<std::string> arguments;
  // Whether bare arguments such as x.so are accepted; passed straight to Read.
  bool operands;
  const char* why;  // "" when the line reads
};

// GoogleTest finds this by argument-dependent lookup, so a failing case shows its arguments
// instead of the raw bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* out) { *out << testing::PrintToString(c.arguments); }

class CommandLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandLineTest, ReadsOrTellsWhy) {
  const LineCase& c = GetParam();
  // Two leading words stand before the options, matching the start index 2 given to Read.
  std::vector<std::string> arguments = {"program", "command"};
  arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
  quolapp::CommandLine line;
  std::string why;
  // An empty message in the case means Read must return true, and the next check then requires
  // that why was left empty.
  EXPECT_EQ(*c.why == 0, line.Read(arguments, 2, kTestOptions, c.operands, &why));
  EXPECT_EQ(c.why, why);
}

// A lone - counts as a value, and an unknown option is told without its =value part. The last case
// accepts operands and still refuses --, so it does not work as an end-of-options mark.
INSTANTIATE_TEST_SUITE_P(
    Forms, CommandLineTest,
    ::testing::Values(LineCase{{"--out", "a.png"}, false, ""}, LineCase{{"--out=a.png"}, false, ""},
                      LineCase{{"--out", "-"}, false, ""}, LineCase{{"--sidc", "A", "--sidc", "B"}, false, ""},
                      LineCase{{"-u", "x.so"}, true, ""},
                      LineCase{{"--out", "a", "--out", "b"}, false, "--out may be given once"},
                      LineCase{{"--out"}, false, "--out needs a value (FILE)"},
                      LineCase{{"--strict=yes"}, false, "--strict takes no value"},
                      LineCase{{"--colour", "red"}, false, "unknown option --colour"},
                      LineCase{{"--colour=red"}, false, "unknown option --colour"},
                      LineCase{{"-x"}, false, "unknown option -x"},
                      LineCase{{"x.so"}, false, "unexpected argument \"x.so\" (options start with --)"},
                      LineCase{{"--"}, true, "unexpected argument \"--\" (options start with --)"}));

TEST(CommandLineValuesTest, ValuesInOrderOperandsAndHelp) {
  quolapp::CommandLine line;
  std::string why;
  // Since -u takes no value, b.so after it is an operand; both ways of writing --sidc feed one
  // list.
  ASSERT_TRUE(line.Read({"p", "c", "--sidc", "A", "a.so", "--sidc=B", "-u", "b.so"}, 2, kTestOptions, true, &why))
      << why;
  EXPECT_EQ((std::vector<std::string>{"A", "B"}), line.All("sidc"));
  EXPECT_EQ((std::vector<std::string>{"a.so", "b.so"}), line.Operands());
  EXPECT_TRUE(line.Has("unregister"));
  EXPECT_FALSE(line.Has("strict"));
  EXPECT_EQ(nullptr, line.One("out"));
  EXPECT_FALSE(line.WantsHelp());
  // Help wins over whatever else is wrong.
  quolapp::CommandLine helpLine;
  // --colour is unknown and --out has no value before -h, yet the read succeeds.
  EXPECT_TRUE(helpLine.Read({"p", "c", "--colour", "--out", "-h"}, 2, kTestOptions, false, &why));
  EXPECT_TRUE(helpLine.WantsHelp());
  const std::string help = quolapp::OptionsHelp(kTestOptions);
  EXPECT_NE(std::string::npos, help.find("  -u, --unregister")) << help;
  EXPECT_NE(std::string::npos, help.find("--sidc SIDC")) << help;
  EXPECT_NE(std::string::npos, help.find("identifier (may be repeated)")) << help;
}

TEST(CommandLineValuesTest, NumbersWithinTheirRange) {
  long whole = 0;
  double decimal = 0;
  std::string why;
  EXPECT_TRUE(quolapp::ReadWhole("px", "64", 8, 8192, &whole, &why));
  EXPECT_EQ(64, whole);
  EXPECT_FALSE(quolapp::ReadWhole("px", "64x", 8, 8192, &whole, &why));
  EXPECT_EQ("--px must be a whole number from 8 to 8192, not \"64x\"", why);
  EXPECT_FALSE(quolapp::ReadWhole("px", "8193", 8, 8192, &whole, &why));
  EXPECT_TRUE(quolapp::ReadDecimal("size", "0.5", 0, 1000, &decimal, &why));
  EXPECT_DOUBLE_EQ(0.5, decimal);
  // The lower bound 0 is itself refused here. Hexadecimal, nan, inf and a leading space, which
  // strtod would take, are refused too.
  for (const char* wrong : {"0", "-1", "nan", "inf", "1001", "", "0x10", "1e", "1e+", ".", "+", " 5", "5 ", "1,5"})
    EXPECT_FALSE(quolapp::ReadDecimal("size", wrong, 0, 1000, &decimal, &why)) << wrong;
  for (const auto& [text, value] : {std::pair{"16", 16.0}, {"+1.5", 1.5}, {".5", 0.5}, {"5.", 5.0}, {"1e2", 100.0},
                                    {"2.5E+1", 25.0}, {"-0.25e-2", -0.0025}}) {
    EXPECT_TRUE(quolapp::ParseDecimal(text, &decimal)) << text;
    EXPECT_DOUBLE_EQ(value, decimal) << text;
  }
  // Well formed, but beyond the largest double, about 1.8e308.
  EXPECT_FALSE(quolapp::ParseDecimal("1e400", &decimal)) << "not finite";
}

}  // namespace
}  // namespace quolmaptest
