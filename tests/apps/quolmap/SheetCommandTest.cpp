// quolmap sheet run as a program: an image and a line for each identifier of a list, progress, and an exit
// status for all, some or none drawn.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/apps/quolmap/PngImage.h"
#include "tests/apps/quolmap/ProgramRun.h"

namespace quolmaptest {
namespace {

class SheetCommandTest : public QuolmapRun {};

TEST_F(SheetCommandTest, OneSymbolIsCentredOnWhiteInsideTheMargin) {
  struct Case {
    const char* sidc;
    Rgb fill;
  };
  const Case cases[] = {{"SFGPU----------", {128, 224, 255}},
                        {"SHGPU----------", {255, 128, 128}},
                        {"SNGPU----------", {170, 255, 170}},
                        {"SUGPU----------", {255, 255, 128}}};
  std::ofstream list(File("affiliations.tsv"));
  for (const Case& c : cases) list << c.sidc << "\n";
  list.close();
  const Outcome run = Run({"sheet", "--ids", File("affiliations.tsv"), "--px", "120", "--outdir", File("frames")});
  ASSERT_EQ(0, run.status) << run.err;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sidc);
    const PngImage image(File("frames/" + std::string(c.sidc) + ".png"));
    ASSERT_EQ(120, image.Width());
    ASSERT_EQ(120, image.Height());
    for (auto [x, y] : {std::pair{0, 0}, {119, 0}, {0, 119}, {119, 119}}) EXPECT_TRUE(IsWhite(image.Pixel(x, y)));
    PngImage::Box ink;
    const int drawn = image.Count([](const Rgb& p) { return !IsWhite(p); }, &ink);
    EXPECT_GT(drawn, 120 * 120 / 10);
    // A tenth of the side stays free all round (a pixel of smoothing allowed), and the larger side of the
    // symbol reaches the margin.
    EXPECT_GE(ink.left, 11);
    EXPECT_GE(ink.top, 11);
    EXPECT_LE(ink.right, 109);
    EXPECT_LE(ink.bottom, 109);
    EXPECT_TRUE(ink.left <= 13 || ink.top <= 13) << ink.left << ", " << ink.top;
    // Centred: as much white left as right, above as below.
    EXPECT_NEAR(ink.left, 120 - ink.right, 2);
    EXPECT_NEAR(ink.top, 120 - ink.bottom, 2);
    EXPECT_TRUE(Near(image.Pixel(60, 60), c.fill)) << "the fill of the affiliation at the centre";
  }
}

// Dark pixels in a row from the first one met going right from x = 0.
int DarkRunFromLeft(const PngImage& image, int y) {
  auto dark = [&](int x) {
    const Rgb p = image.Pixel(x, y);
    return p[0] < 100 && p[1] < 100 && p[2] < 100;
  };
  int x = 0;
  while (x < image.Width() && !dark(x)) ++x;
  int run = 0;
  while (x + run < image.Width() && dark(x + run)) ++run;
  return run;
}

TEST_F(SheetCommandTest, FrameOutlinesAreAsWideAsAsked) {
  std::ofstream(File("frames.tsv")) << "SFGPU----------\nSHAP-----------\n";
  const Outcome thin = Run({"sheet", "--ids", File("frames.tsv"), "--px", "120", "--outdir", File("thin")});
  // 6 points at 96 dots an inch are 8 pixels.
  const Outcome heavy = Run(
      {"sheet", "--ids", File("frames.tsv"), "--px", "120", "--outdir", File("heavy"), "--frame-width", "6"});
  ASSERT_EQ(0, thin.status) << thin.err;
  ASSERT_EQ(0, heavy.status) << heavy.err;
  for (const char* sidc : {"SFGPU----------", "SHAP-----------"}) {
    SCOPED_TRACE(sidc);
    const PngImage plain(File("thin/" + std::string(sidc) + ".png"));
    const PngImage wide(File("heavy/" + std::string(sidc) + ".png"));
    // The style's own outline is a point wide; the left side of each frame is cut by the middle row.
    EXPECT_LE(DarkRunFromLeft(plain, 60), 2);
    EXPECT_NEAR(8, DarkRunFromLeft(wide, 60), 1);
    // Still filled in the affiliation's colour inside.
    EXPECT_EQ(plain.Pixel(60, 60), wide.Pixel(60, 60));
  }

  for (const char* bad : {"0", "-2", "wide", "1000"}) {
    const Outcome usage = Run(
        {"sheet", "--ids", File("frames.tsv"), "--px", "48", "--outdir", File("bad"), "--frame-width", bad});
    EXPECT_EQ(2, usage.status) << bad;
    EXPECT_TRUE(HoldsAll(usage.err, {"frame-width"})) << usage.err;
  }
}

TEST_F(SheetCommandTest, EveryIdentifierOfTheListIsDrawnAndReported) {
  const std::string list = File("ids.tsv"), outdir = File("sheet");
  std::ofstream(list) << "# a comment\nSFGPUCI----D---\tinfantry platoon\n\nSHGAUCA----E---\nNOT-AN-ID\n"
                         "SFGPUCI---AF---\theadquarters\nSFGPUZZZZZ-D---\tno such function\nSFGPUCI----Q---\n";
  const Outcome run = Run({"sheet", "--ids", list, "--px", "48", "--outdir", outdir});
  EXPECT_EQ(3, run.status) << "some drawn, one not\n" << run.err;
  const std::vector<std::string> lines = LinesOf(run.out);
  ASSERT_EQ(6u, lines.size()) << run.out;
  EXPECT_EQ("SFGPUCI----D---\tok\tstatus 0", lines[0]);
  EXPECT_EQ("SHGAUCA----E---\tok\tstatus 0", lines[1]);
  EXPECT_EQ(0u, lines[2].rfind("NOT-AN-ID\terror: not a symbol identifier", 0)) << lines[2];
  EXPECT_EQ("SFGPUCI---AF---\tok\tstatus 0", lines[3]);
  // The default icon stands in for an unknown function, and the engine status says so.
  EXPECT_EQ(0u, lines[4].rfind("SFGPUZZZZZ-D---\twarning: engine status 10003: ", 0)) << lines[4];
  EXPECT_TRUE(HoldsAll(lines[4], {"\tstatus 10003: "}));
  EXPECT_EQ(0u, lines[5].rfind("SFGPUCI----Q---\twarning: the symbol modifier \"-Q\"", 0)) << lines[5];
  for (const char* drawn :
       {"SFGPUCI----D---", "SHGAUCA----E---", "SFGPUCI---AF---", "SFGPUZZZZZ-D---", "SFGPUCI----Q---"}) {
    const PngImage image(outdir + "/" + drawn + ".png");
    EXPECT_EQ(48, image.Width()) << drawn;
    EXPECT_GT(image.Count([](const Rgb& p) { return !IsWhite(p); }), 48) << drawn;
  }
  EXPECT_FALSE(std::filesystem::exists(outdir + "/NOT-AN-ID.png"));
  EXPECT_TRUE(HoldsAll(run.err, {"quolmap: 5 of 6 identifiers drawn into " + outdir}));

  // Strict, a warning is an error.
  const Outcome strict = Run({"sheet", "--ids", list, "--px", "48", "--outdir", File("strict"), "--strict"});
  EXPECT_EQ(3, strict.status) << strict.err;
  const std::vector<std::string> strictLines = LinesOf(strict.out);
  ASSERT_EQ(6u, strictLines.size());
  EXPECT_EQ(0u, strictLines[4].rfind("SFGPUZZZZZ-D---\terror: engine status 10003", 0)) << strictLines[4];
  EXPECT_FALSE(std::filesystem::exists(File("strict/SFGPUZZZZZ-D---.png")));
  EXPECT_TRUE(HoldsAll(strict.err, {"quolmap: 3 of 6 identifiers drawn"}));
}

TEST_F(SheetCommandTest, ProgressIsCountedOnStandardErrorAwayFromATerminal) {
  std::ofstream list(File("many.tsv"));
  for (int i = 0; i < 20; ++i) list << (i % 2 ? "SFGPUCI----D---" : "SHGPUCI----E---") << "\n";
  list.close();
  const Outcome run = Run({"sheet", "--ids", File("many.tsv"), "--px", "16", "--outdir", File("many")});
  ASSERT_EQ(0, run.status) << run.err;
  EXPECT_EQ(20u, LinesOf(run.out).size());
  std::vector<std::string> counts;
  for (const std::string& line : LinesOf(run.err))
    if (line.find(" identifiers done") != std::string::npos) counts.push_back(line);
  // A line at each tenth of the list: 2, 4, ... 20 of 20.
  ASSERT_EQ(10u, counts.size()) << run.err;
  EXPECT_EQ("quolmap: 2 of 20 identifiers done", counts.front());
  EXPECT_EQ("quolmap: 20 of 20 identifiers done", counts.back());
  EXPECT_EQ(std::string::npos, run.err.find('\r')) << "no bar away from a terminal";
}

// Images are written while the next ones are drawn: one whose file cannot be written whole is told in its
// place in the list, counted as not drawn, and leaves nothing behind.
TEST_F(SheetCommandTest, ImagesThatCannotBeWrittenAreToldInTheirPlace) {
  const std::string list = File("ids.tsv"), outdir = File("sheet");
  std::ofstream(list) << "SFGPUCI----D---\nNOT-AN-ID\nSHGPUCA----E---\nSNGPUCI----D---\n";
  std::filesystem::create_directory(outdir);
  Surroundings cramped;
  cramped.fileSizeLimit = 4096;  // far less than an image of 1024 pixels
  const Outcome run = Run(cramped, {"sheet", "--ids", list, "--px", "1024", "--outdir", outdir});
  EXPECT_EQ(1, run.status) << run.err;
  const std::vector<std::string> lines = LinesOf(run.out);
  ASSERT_EQ(4u, lines.size()) << run.out;
  const char* identifiers[] = {"SFGPUCI----D---", "NOT-AN-ID", "SHGPUCA----E---", "SNGPUCI----D---"};
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(identifiers[i]);
    EXPECT_EQ(0u, lines[i].rfind(std::string(identifiers[i]) + "\terror: ", 0)) << lines[i];
    if (i != 1) {
      EXPECT_TRUE(HoldsAll(lines[i], {"cannot write " + outdir + "/" + identifiers[i] + ".png"}));
    }
  }
  EXPECT_TRUE(HoldsAll(run.err, {"quolmap: 0 of 4 identifiers drawn", "none of the identifiers could be drawn"}));
  EXPECT_TRUE(std::filesystem::is_empty(outdir)) << "an image or a temporary was left";
}

TEST_F(SheetCommandTest, ListsThatDrawNothingFail) {
  std::ofstream(File("bad.tsv")) << "SFGPUCI\nXX\n";
  const Outcome bad = Run({"sheet", "--ids", File("bad.tsv"), "--px", "48", "--outdir", File("none")});
  EXPECT_EQ(1, bad.status);
  EXPECT_EQ(2u, LinesOf(bad.out).size());
  EXPECT_TRUE(HoldsAll(bad.err, {"none of the identifiers could be drawn"}));

  std::ofstream(File("empty.tsv")) << "# nothing\n\n";
  const Outcome empty = Run({"sheet", "--ids", File("empty.tsv"), "--px", "48", "--outdir", File("none")});
  EXPECT_EQ(1, empty.status);
  EXPECT_TRUE(HoldsAll(empty.err, {"empty.tsv holds no identifiers"}));

  const Outcome missing = Run({"sheet", "--ids", File("missing.tsv"), "--px", "48", "--outdir", File("none")});
  EXPECT_EQ(1, missing.status);
  EXPECT_TRUE(HoldsAll(missing.err, {"missing.tsv: cannot be read (No such file or directory)"}));
  EXPECT_TRUE(missing.out.empty());

  std::ofstream(File("taken")) << "a file, not a folder";
  std::ofstream(File("good.tsv")) << "SFGPU----------\n";
  const Outcome folder = Run({"sheet", "--ids", File("good.tsv"), "--px", "48", "--outdir", File("taken")});
  EXPECT_EQ(1, folder.status);
  EXPECT_TRUE(HoldsAll(folder.err, {"the folder cannot be made"}));

  const Outcome usage = Run({"sheet", "--ids", File("good.tsv"), "--outdir", File("x")});
  EXPECT_EQ(2, usage.status);
  EXPECT_TRUE(HoldsAll(usage.err, {"--px is required"}));
}

}  // namespace
}  // namespace quolmaptest
