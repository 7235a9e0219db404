// quolmap graphics run as a program: every catalogue entry of the general command-and-control graphics drawn
// from its sample element into an image of its own, the contact sheet of them, and the options checked.
#include <filesystem>
#include <string>
#include <vector>

#include "tests/apps/quolmap/PngImage.h"
#include "tests/apps/quolmap/ProgramRun.h"

namespace quolmaptest {
namespace {

class GraphicsCommandTest : public QuolmapRun {};

TEST_F(GraphicsCommandTest, EveryEntryDrawsAnImageOfItsOwn) {
  const std::string outdir = File("graphics"), sheet = File("graphics.png");
  const Outcome run = Run({"graphics", "--outdir", outdir, "--px", "96", "--affiliation", "h", "--sheet", sheet});
  ASSERT_EQ(0, run.status) << run.err;
  const std::vector<std::string> lines = LinesOf(run.out);
  ASSERT_EQ(25u, lines.size()) << run.out;
  for (const std::string& line : lines) {
    const std::string identifier = line.substr(0, line.find('\t'));
    ASSERT_EQ(15u, identifier.size()) << line;
    EXPECT_EQ('H', identifier[1]) << line;
    EXPECT_NE(std::string::npos, line.find("\tok\t")) << line;
    const PngImage image(std::filesystem::path(outdir) / (identifier + ".png"));
    ASSERT_EQ(96, image.Width()) << identifier;
    EXPECT_GT(image.Count([](const Rgb& pixel) { return !IsWhite(pixel); }), 20) << identifier;
  }
  EXPECT_TRUE(HoldsAll(run.out, {"GHGPGLB----F--X\tok\tBoundary line between military units.",
                                 "GHMPBCL----F--X\tok\tLane.", "GHGPDPOF---F--X", "GHGPOAO----F--X"}));
  EXPECT_GT(PngImage(sheet).Width(), 0);
}

TEST_F(GraphicsCommandTest, TheCommandLineIsChecked) {
  EXPECT_EQ(2, Run({"graphics"}).status);
  EXPECT_EQ(2, Run({"graphics", "--outdir", File("g"), "--affiliation", "X"}).status);
  EXPECT_EQ(2, Run({"graphics", "--outdir", File("g"), "--px", "4"}).status);
  EXPECT_EQ(0, Run({"graphics", "--help"}).status);
}

}  // namespace
}  // namespace quolmaptest
