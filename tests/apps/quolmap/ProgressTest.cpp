// Progress lines as a terminal and a log file see them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "apps/quolmap/output/Progress.h"

namespace quolmaptest {
namespace {

std::string Shown(size_t total, size_t steps, bool terminal) {
  std::FILE* out = std::tmpfile();
  {
    quolmap::Progress progress(out, total, "items", terminal);
    for (size_t i = 0; i < steps; ++i) progress.Step();
    progress.Finish();
  }
  std::rewind(out);
  std::string text;
  for (int c; (c = std::fgetc(out)) != EOF;) text += static_cast<char>(c);
  std::fclose(out);
  return text;
}

TEST(ProgressTest, ACountAtEachTenthAwayFromATerminal) {
  EXPECT_EQ("quolmap: 1 of 3 items done\nquolmap: 2 of 3 items done\nquolmap: 3 of 3 items done\n", Shown(3, 3, false));
  const std::string long_run = Shown(1000, 1000, false);
  EXPECT_EQ(10u, std::count(long_run.begin(), long_run.end(), '\n')) << long_run;
  EXPECT_EQ(0u, long_run.rfind("quolmap: 100 of 1000 items done\n", 0));
  // Steps beyond the total show nothing more.
  EXPECT_EQ(Shown(3, 3, false), Shown(3, 5, false));
}

TEST(ProgressTest, ABarRedrawnInPlaceOnATerminal) {
  const std::string bar = Shown(2, 2, true);
  EXPECT_EQ(
      "\rquolmap: [###############...............] 1/2 items"
      "\rquolmap: [##############################] 2/2 items\n",
      bar);
  EXPECT_EQ("", Shown(2, 0, true)) << "nothing drawn, nothing to end";
  // A long count is redrawn at each thousandth of the way, not at each step.
  const std::string long_bar = Shown(100000, 100000, true);
  EXPECT_EQ(1000, std::count(long_bar.begin(), long_bar.end(), '\r'));
  EXPECT_NE(std::string::npos, long_bar.find("\rquolmap: [##############################] 100000/100000 items\n"));
}

}  // namespace
}  // namespace quolmaptest
