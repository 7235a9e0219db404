// quolmap as a host runs it: the libraries registered with quolreg into a registry of the test's own, the
// program started with QUOL_REGISTRY naming it; checked by the images it writes, the lines it prints and its
// exit status.
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/apps/quolmap/PngImage.h"
#include "tests/support/TestEnvironment.h"

namespace quolmaptest {
namespace {

const Rgb kFriendFill{128, 224, 255};
const Rgb kHostileFill{255, 128, 128};
const Rgb kNeutralFill{170, 255, 170};
const Rgb kUnknownFill{255, 255, 128};

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

class QuolmapTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_home = std::make_unique<testsupport::TempDirectory>();
    std::string command = "QUOL_REGISTRY=" + Quoted(Registry()) + " " + Quoted(QUOLREG_PROGRAM);
    for (const char* library : {"hostdata.so", "hostgeometry.so", "hostgeodatabase.so", "hostdisplay.so", "quolcore2.so"})
      command += " " + Quoted(testsupport::LibraryPath(library).string());
    ASSERT_EQ(0, std::system((command + " >/dev/null").c_str()));
  }
  static void TearDownTestSuite() { s_home.reset(); }
  static std::string Registry() { return (s_home->Path() / "registry").string(); }

  // Runs quolmap with the arguments; its exit status, standard output and standard error.
  Outcome Run(const std::vector<std::string>& arguments) const {
    const std::string errors = (m_temp.Path() / "stderr").string();
    std::string command = "QUOL_REGISTRY=" + Quoted(Registry()) + " " + Quoted(QUOLMAP_PROGRAM);
    for (const std::string& argument : arguments) command += " " + Quoted(argument);
    command += " 2>" + Quoted(errors);
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return outcome;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof(buffer), pipe)) > 0;) outcome.out.append(buffer, n);
    const int raw = pclose(pipe);
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(errors);
    std::stringstream text;
    text << in.rdbuf();
    outcome.err = text.str();
    return outcome;
  }

  std::string File(const std::string& name) const { return (m_temp.Path() / name).string(); }

  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  static std::unique_ptr<testsupport::TempDirectory> s_home;
  testsupport::TempDirectory m_temp;
};

std::unique_ptr<testsupport::TempDirectory> QuolmapTest::s_home;

TEST_F(QuolmapTest, OneSymbolIsCentredOnWhiteInsideTheMargin) {
  struct Case {
    const char* sidc;
    Rgb fill;
  };
  const Case cases[] = {{"SFGPU----------", kFriendFill},
                        {"SHGPU----------", kHostileFill},
                        {"SNGPU----------", kNeutralFill},
                        {"SUGPU----------", kUnknownFill}};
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

TEST_F(QuolmapTest, SeveralSymbolsStandSideBySide) {
  const std::string out = File("row.png");
  const Outcome run = Run({"symbol", "--sidc", "SFGPU----------", "--sidc", "SHGPU----------", "--px", "200",
                           "--out", out, "--standard", "2525B"});
  ASSERT_EQ(0, run.status) << run.err;
  const PngImage image(out);
  ASSERT_EQ(200, image.Width());
  PngImage::Box friendBox, hostileBox;
  EXPECT_GT(image.Count([](const Rgb& p) { return Near(p, kFriendFill); }, &friendBox), 100);
  EXPECT_GT(image.Count([](const Rgb& p) { return Near(p, kHostileFill); }, &hostileBox), 100);
  EXPECT_LT(friendBox.right, hostileBox.left) << "the friend left of the hostile";
  EXPECT_LT(friendBox.right, 100);
  EXPECT_GT(hostileBox.left, 100);
}

TEST_F(QuolmapTest, LabelsAddTextBesideTheSymbol) {
  const std::string plain = File("plain.png"), labelled = File("labelled.png");
  ASSERT_EQ(0, Run({"symbol", "--sidc", "SFGPUCI----D---", "--px", "200", "--out", plain}).status);
  const Outcome run = Run({"symbol", "--sidc", "SFGPUCI----D---", "--px", "200", "--out", labelled, "--label",
                           "Name=ALPHA", "--label", "Strength=R"});
  ASSERT_EQ(0, run.status) << run.err;
  // The symbol alone fills the width; with a name on its left it is narrower and the text lies left of it.
  PngImage::Box plainFill, labelledFill, labelledInk;
  const PngImage before(plain), after(labelled);
  before.Count([](const Rgb& p) { return Near(p, kFriendFill); }, &plainFill);
  after.Count([](const Rgb& p) { return Near(p, kFriendFill); }, &labelledFill);
  after.Count([](const Rgb& p) { return !IsWhite(p); }, &labelledInk);
  EXPECT_LT(labelledFill.right - labelledFill.left, plainFill.right - plainFill.left);
  EXPECT_LT(labelledInk.left + 5, labelledFill.left) << "ink left of the frame: the name";
  EXPECT_GT(labelledInk.right, labelledFill.right + 5) << "ink right of the frame: the strength";

  const Outcome unknown = Run({"symbol", "--sidc", "SFGPUCI----D---", "--px", "64", "--out", File("u.png"),
                               "--label", "Colour=red"});
  EXPECT_EQ(1, unknown.status);
  EXPECT_NE(std::string::npos, unknown.err.find("unknown label \"Colour\"")) << unknown.err;
}

TEST_F(QuolmapTest, BadIdentifiersAndUnwritableFilesAreClearErrors) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    const char* message;
  };
  const std::string out = File("bad.png");
  const Case cases[] = {
      {"too short", {"symbol", "--sidc", "SFGPUCI", "--px", "64", "--out", out}, 1, "15 expected"},
      {"a path in it", {"symbol", "--sidc", "SFG/../../x----", "--px", "64", "--out", out}, 1, "only letters"},
      {"a tactical graphic", {"symbol", "--sidc", "GFGPGLB----K---", "--px", "64", "--out", out}, 1, "coding scheme"},
      {"no such folder", {"symbol", "--sidc", "SFGPU----------", "--px", "64", "--out", "/no/such/dir/x.png"}, 1,
       "cannot write /no/such/dir/x.png"},
      {"no size", {"symbol", "--sidc", "SFGPU----------", "--out", out}, 2, "--px is required"},
      {"a size too small", {"symbol", "--sidc", "SFGPU----------", "--px", "2", "--out", out}, 2, "--px must be"},
      {"an unknown standard", {"symbol", "--sidc", "SFGPU----------", "--px", "64", "--out", out, "--standard", "X"},
       2, "2525B or APP6A"},
      {"an unknown command", {"draw"}, 2, "unknown command"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome run = Run(c.arguments);
    EXPECT_EQ(c.status, run.status);
    EXPECT_NE(std::string::npos, run.err.find(c.message)) << run.err;
    EXPECT_FALSE(std::filesystem::exists(out));
  }
  // One good identifier among bad ones is still drawn.
  const Outcome mixed = Run({"symbol", "--sidc", "SFGPU", "--sidc", "SHGPU----------", "--px", "64", "--out", out});
  EXPECT_EQ(0, mixed.status);
  EXPECT_NE(std::string::npos, mixed.err.find("SFGPU:"));
  EXPECT_EQ(64, PngImage(out).Width());
}

TEST_F(QuolmapTest, ASheetDrawsEveryIdentifierOfTheListAndReportsEachOne) {
  const std::string list = File("ids.tsv"), outdir = File("sheet");
  std::ofstream(list) << "# a comment\nSFGPUCI----D---\tinfantry platoon\n\nSHGAUCA----E---\nNOT-AN-ID\n"
                         "SFGPUCI---AF---\theadquarters\nSFGPUZZZZZ-D---\tno such function\n";
  const Outcome run = Run({"sheet", "--ids", list, "--px", "48", "--outdir", outdir});
  EXPECT_EQ(0, run.status) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(5u, lines.size()) << run.out;
  EXPECT_EQ("SFGPUCI----D---\tok\tstatus 0", lines[0]);
  EXPECT_EQ("SHGAUCA----E---\tok\tstatus 0", lines[1]);
  EXPECT_EQ(0u, lines[2].rfind("NOT-AN-ID\terror: not a symbol identifier", 0)) << lines[2];
  EXPECT_EQ(0u, lines[3].rfind("SFGPUCI---AF---\tok\tstatus 0", 0)) << lines[3];
  // The default icon stands in for an unknown function, and the engine status says so.
  EXPECT_EQ(0u, lines[4].rfind("SFGPUZZZZZ-D---\tok\tstatus 10003: ", 0)) << lines[4];
  for (const char* drawn : {"SFGPUCI----D---", "SHGAUCA----E---", "SFGPUCI---AF---", "SFGPUZZZZZ-D---"}) {
    const PngImage image(outdir + "/" + drawn + ".png");
    EXPECT_EQ(48, image.Width()) << drawn;
    EXPECT_GT(image.Count([](const Rgb& p) { return !IsWhite(p); }), 48) << drawn;
  }
  EXPECT_FALSE(std::filesystem::exists(outdir + "/NOT-AN-ID.png"));
}

TEST_F(QuolmapTest, ASheetWithNothingToDrawFails) {
  const std::string list = File("bad.tsv");
  std::ofstream(list) << "SFGPUCI\nXX\n";
  const Outcome bad = Run({"sheet", "--ids", list, "--px", "48", "--outdir", File("none")});
  EXPECT_EQ(1, bad.status);
  EXPECT_EQ(2u, Lines(bad.out).size());
  EXPECT_NE(std::string::npos, bad.err.find("none of the identifiers could be drawn"));

  const Outcome missing = Run({"sheet", "--ids", File("missing.tsv"), "--px", "48", "--outdir", File("none")});
  EXPECT_EQ(1, missing.status);
  EXPECT_NE(std::string::npos, missing.err.find("missing.tsv: cannot be read")) << missing.err;
  EXPECT_TRUE(missing.out.empty());

  std::ofstream(File("taken")) << "a file, not a folder";
  std::ofstream(File("good.tsv")) << "SFGPU----------\n";
  const Outcome folder = Run({"sheet", "--ids", File("good.tsv"), "--px", "48", "--outdir", File("taken")});
  EXPECT_EQ(1, folder.status);
  EXPECT_NE(std::string::npos, folder.err.find("the folder cannot be made")) << folder.err;
}

TEST_F(QuolmapTest, TheDemoWritesTheSymbolsAndAContactSheet) {
  const std::string list = File("demo.tsv"), outdir = File("demo");
  std::ofstream(list) << "SFGPUCI----D---\nSHGPUCI----E---\nSNGPUCI----F---\n";
  const Outcome run = Run({"demo", "--outdir", outdir, "--ids", list, "--px", "64"});
  ASSERT_EQ(0, run.status) << run.err;
  EXPECT_NE(std::string::npos, run.out.find("contact sheet: " + outdir + "/contact-sheet.png")) << run.out;
  const PngImage sheet(outdir + "/contact-sheet.png");
  // Three cells of 144 pixels in a row, with a caption strip below.
  EXPECT_EQ(3 * 144, sheet.Width());
  EXPECT_EQ(144 + 20, sheet.Height());
  PngImage::Box friendBox, hostileBox, neutralBox;
  sheet.Count([](const Rgb& p) { return Near(p, kFriendFill); }, &friendBox);
  sheet.Count([](const Rgb& p) { return Near(p, kHostileFill); }, &hostileBox);
  sheet.Count([](const Rgb& p) { return Near(p, kNeutralFill); }, &neutralBox);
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
