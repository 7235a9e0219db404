// quolmap symbol --px with texts beside the frame: the symbol and its texts fill the square's margins, the
// frame keeping its share of them (a text's font stands a few pixels over its points, so that the bounds read
// before drawing hold less than is drawn).
#include <string>
#include <vector>

#include "tests/apps/quolmap/PngImage.h"
#include "tests/apps/quolmap/ProgramRun.h"

namespace quolmaptest {
namespace symboltextfit {

const Rgb kFriendFill{128, 224, 255};

class SymbolTextFitTest : public QuolmapRun {};

TEST_F(SymbolTextFitTest, TextsBesideTheFrameFitTheSquareWithTheFrame) {
  struct Case {
    std::vector<std::string> labels;
    int px;
  };
  // A designation on the left, a text on the right, both; a short one.
  const Case cases[] = {{{"T=ALPHA COMPANY 1-7 CAV"}, 256},
                        {{"T=ALPHA COMPANY 1-7 CAV"}, 512},
                        {{"H=REINFORCED BY 2 TANK PLT"}, 256},
                        {{"T=ALPHA COMPANY 1-7 CAV", "H=REINFORCED BY 2 TANK PLT"}, 400},
                        {{"T=A1"}, 256}};
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {"symbol", "--sidc", "SFGPUCI----D---", "--px", std::to_string(c.px),
                                          "--out", File("fit.png")};
    std::string named;
    for (const std::string& label : c.labels) {
      arguments.insert(arguments.end(), {"--label", label});
      named += label + " ";
    }
    SCOPED_TRACE(named + std::to_string(c.px) + " px");
    const Outcome run = Run(arguments);
    ASSERT_EQ(0, run.status) << run.err;
    const PngImage image(File("fit.png"));
    PngImage::Box ink{}, fill{};
    ASSERT_GT(image.Count([](const Rgb& p) { return !IsWhite(p); }, &ink), 0);
    ASSERT_GT(image.Count([](const Rgb& p) { return Near(p, kFriendFill); }, &fill), 0);
    // A tenth of the side free all round, the widest side filling the rest.
    const int margin = c.px / 10, slack = 6;
    EXPECT_GE(ink.left, margin - slack);
    EXPECT_LE(ink.right, c.px - margin + slack);
    EXPECT_GE(ink.top, margin - slack);
    EXPECT_LE(ink.bottom, c.px - margin + slack);
    EXPECT_GE(ink.right - ink.left, c.px - 2 * margin - slack);
    // The frame keeps its share of the drawing: a text of some 25 letters is about three frames wide.
    EXPECT_GE(fill.right - fill.left, c.px / 10) << "the frame from x " << fill.left << " to " << fill.right;
  }
}

}  // namespace symboltextfit
}  // namespace quolmaptest
