// quolmap demo run as a program: the symbols of a list and their contact sheet.
#include <fstream>
#include <string>

#include "tests/apps/quolmap/PngImage.h"
#include "tests/apps/quolmap/ProgramRun.h"

namespace quolmaptest {
namespace {

class DemoCommandTest : public QuolmapRun {};

TEST_F(DemoCommandTest, TheDemoWritesTheSymbolsAndAContactSheet) {
  const std::string list = File("demo.tsv"), outdir = File("demo");
  std::ofstream(list) << "SFGPUCI----D---\nSHGPUCI----E---\nSNGPUCI----F---\n";
  const Outcome run = Run({"demo", "--outdir", outdir, "--ids", list, "--px", "64"});
  ASSERT_EQ(0, run.status) << run.err;
  EXPECT_TRUE(HoldsAll(run.out, {"contact sheet: " + outdir + "/contact-sheet.png"}));
  const PngImage sheet(outdir + "/contact-sheet.png");
  // Three cells of 144 pixels in a row, with a caption strip below.
  EXPECT_EQ(3 * 144, sheet.Width());
  EXPECT_EQ(144 + 20, sheet.Height());
  PngImage::Box friendBox, hostileBox, neutralBox;
  sheet.Count([](const Rgb& p) { return Near(p, {128, 224, 255}); }, &friendBox);
  sheet.Count([](const Rgb& p) { return Near(p, {255, 128, 128}); }, &hostileBox);
  sheet.Count([](const Rgb& p) { return Near(p, {170, 255, 170}); }, &neutralBox);
  EXPECT_LT(friendBox.right, 144);
  EXPECT_GT(hostileBox.left, 144);
  EXPECT_LT(hostileBox.right, 288);
  EXPECT_GT(neutralBox.left, 288);
  // The captions: dark pixels in the strip under each cell.
  for (int cell = 0; cell < 3; ++cell) {
    int dark = 0;
    for (int y = 144; y < 164; ++y)
      for (int x = cell * 144; x < (cell + 1) * 144; ++x) dark += sheet.Pixel(x, y)[0] < 128 ? 1 : 0;
    EXPECT_GT(dark, 30) << "caption " << cell;
  }
  EXPECT_EQ(64, PngImage(outdir + "/symbols/SHGPUCI----E---.png").Width());
}

}  // namespace
}  // namespace quolmaptest
