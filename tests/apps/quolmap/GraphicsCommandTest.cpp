// quolmap graphics run as a program: every catalogue entry of the family renderers the all-graphics renderer
// holds (or of one of them) drawn from its sample element into an image of its own, the contact sheet of them,
// and the options checked.
#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "tests/apps/quolmap/PngImage.h"
#include "tests/apps/quolmap/ProgramRun.h"

namespace quolmaptest {
namespace {

class GraphicsCommandTest : public QuolmapRun {};

// The tab-separated columns of a line.
std::vector<std::string> ColumnsOf(const std::string& line) {
  std::vector<std::string> columns;
  for (size_t start = 0;;) {
    const size_t tab = line.find('\t', start);
    columns.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return columns;
    start = tab + 1;
  }
}

TEST_F(GraphicsCommandTest, EveryEntryOfEveryFamilyDrawsAnImageOfItsOwn) {
  const std::string outdir = File("graphics"), sheet = File("graphics.png");
  const Outcome run = Run({"graphics", "--outdir", outdir, "--px", "96", "--affiliation", "h", "--sheet", sheet});
  ASSERT_EQ(0, run.status) << run.err;
  const std::vector<std::string> lines = LinesOf(run.out);
  ASSERT_GE(lines.size(), 25u) << run.out;
  std::vector<std::string> classes;  // in the order their runs of lines come
  std::set<std::string> drawn;       // the identifiers drawn so far
  size_t listedTwice = 0;
  for (const std::string& line : lines) {
    const std::vector<std::string> columns = ColumnsOf(line);
    ASSERT_EQ(4u, columns.size()) << line;
    const std::string& identifier = columns[0];
    ASSERT_EQ(15u, identifier.size()) << line;
    // Weather and ocean identifiers carry their category in the affiliation's place.
    if (identifier[0] == 'W')
      EXPECT_NE(std::string::npos, std::string("AO").find(identifier[1])) << line;
    else
      EXPECT_EQ('H', identifier[1]) << line;
    EXPECT_EQ("ok", columns[1]) << line;
    if (classes.empty() || classes.back() != columns[3]) {
      EXPECT_EQ(std::count(classes.begin(), classes.end(), columns[3]), 0) << "a family's lines come together";
      classes.push_back(columns[3]);
    }
    // An identifier that an earlier family lists too has its image under this family's name.
    const bool again = !drawn.insert(identifier).second;
    listedTwice += again;
    const PngImage image(std::filesystem::path(outdir) / (identifier + (again ? "." + columns[3] : "") + ".png"));
    ASSERT_EQ(96, image.Width()) << identifier;
    EXPECT_GT(image.Count([](const Rgb& pixel) { return !IsWhite(pixel); }), 20) << identifier;
  }
  // Every line has an image of its own, those of identifiers that several families list among them.
  EXPECT_GT(listedTwice, 0u);
  EXPECT_EQ(lines.size(), static_cast<size_t>(std::distance(std::filesystem::directory_iterator(outdir),
                                                            std::filesystem::directory_iterator())));
  EXPECT_TRUE(HoldsAll(run.out, {"GHGPGLB----F--X\tok\tBoundary line between military units.\tBoundaries2525B",
                                 "GHMPBCL----F--X\tok\tLane.\tLines2525B", "GHGPDPOF---F--X", "GHGPOAO----F--X"}));
  // The all-graphics renderer's order: the point families, then the lines, then the areas.
  const auto at = [&](const char* name) { return std::find(classes.begin(), classes.end(), name) - classes.begin(); };
  EXPECT_LT(at("Points2525B"), at("Boundaries2525B"));
  EXPECT_LT(at("Boundaries2525B"), at("Lines2525B"));
  EXPECT_LT(at("Lines2525B"), at("Areas2525B"));
  EXPECT_LT(at("Areas2525B"), static_cast<long>(classes.size()));
  EXPECT_GT(PngImage(sheet).Width(), 0);
}

TEST_F(GraphicsCommandTest, OneRendererDrawsItsOwnEntriesAlone) {
  const Outcome all = Run({"graphics", "--outdir", File("all")});
  ASSERT_EQ(0, all.status) << all.err;
  size_t boundaries = 0;
  for (const std::string& line : LinesOf(all.out)) boundaries += ColumnsOf(line).back() == "Boundaries2525B";
  ASSERT_GT(boundaries, 0u);
  const Outcome one = Run({"graphics", "--renderer", "Boundaries2525B", "--outdir", File("one")});
  ASSERT_EQ(0, one.status) << one.err;
  const std::vector<std::string> lines = LinesOf(one.out);
  EXPECT_EQ(boundaries, lines.size()) << one.out;
  for (const std::string& line : lines) EXPECT_EQ("Boundaries2525B", ColumnsOf(line).back()) << line;
  EXPECT_EQ(boundaries, static_cast<size_t>(std::distance(std::filesystem::directory_iterator(File("one")),
                                                          std::filesystem::directory_iterator())));
}

// Families the lookup by code does not reach: the multipoint arrows and task areas (their codes listed first
// by the straight arrows and the task lines) and the curved arrows, held apart.
TEST_F(GraphicsCommandTest, AFamilyAnotherShadowsIsDrawnByName) {
  for (const auto& [name, count] : {std::pair{"MultipointArrows", 7u}, {"SwoopArrows", 6u}, {"TaskAreas2525B", 6u}}) {
    SCOPED_TRACE(name);
    const std::string outdir = File(name);
    const Outcome run = Run({"graphics", "--renderer", name, "--outdir", outdir, "--px", "64"});
    ASSERT_EQ(0, run.status) << run.err;
    const std::vector<std::string> lines = LinesOf(run.out);
    EXPECT_EQ(count, lines.size()) << run.out;
    for (const std::string& line : lines) {
      const std::vector<std::string> columns = ColumnsOf(line);
      ASSERT_EQ(4u, columns.size()) << line;
      EXPECT_EQ("ok", columns[1]) << line;
      EXPECT_EQ(name, columns[3]) << line;
      const PngImage image(std::filesystem::path(outdir) / (columns[0] + ".png"));
      EXPECT_GT(image.Count([](const Rgb& pixel) { return !IsWhite(pixel); }), 20) << line;
    }
  }
}

// The APP-6A all-graphics renderer adds the graphics of its own, once each, under its name; its children's
// entries, rows of the tables the 2525B renderer's children list already, are not listed again.
TEST_F(GraphicsCommandTest, TheAPP6AGraphicsComeOnceUnderTheirRenderer) {
  const Outcome all = Run({"graphics", "--outdir", File("all"), "--px", "32"});
  ASSERT_EQ(0, all.status) << all.err;
  std::vector<std::string> lines = LinesOf(all.out);
  size_t own = 0;
  for (const std::string& line : lines) own += ColumnsOf(line).back() == "TacticalGraphicAPP6ARenderer";
  EXPECT_EQ(52u, own);
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines.end(), std::adjacent_find(lines.begin(), lines.end())) << "a line twice";
  const Outcome one =
      Run({"graphics", "--renderer", "TacticalGraphicAPP6ARenderer", "--outdir", File("one"), "--px", "32"});
  ASSERT_EQ(0, one.status) << one.err;
  EXPECT_EQ(52u, LinesOf(one.out).size()) << one.out;
}

// The samples of the weather and ocean graphics carry the category of their entry (atmospheric "A", oceanic
// "O") whatever affiliation is asked for, as the identifiers of a map do.
TEST_F(GraphicsCommandTest, WeatherAndOceanSamplesCarryTheirCategory) {
  for (const auto& [name, atmospheric, oceanic] : {std::tuple{"METOCPointsChange1", "WA--WP---------\tok\tWind Plot",
                                                              "WO--HPBA-------\tok\tAnchorage"},
                                                   {"METOCPoints2525B", "WA--W----------\tok\tWind barb.", ""}}) {
    SCOPED_TRACE(name);
    const Outcome run =
        Run({"graphics", "--renderer", name, "--affiliation", "n", "--outdir", File(name), "--px", "32"});
    ASSERT_EQ(0, run.status) << run.err;
    size_t letters[2] = {0, 0};
    for (const std::string& line : LinesOf(run.out)) {
      ASSERT_GE(line.size(), 2u);
      ASSERT_EQ('W', line[0]) << line;
      ASSERT_TRUE(line[1] == 'A' || line[1] == 'O') << line;
      ++letters[line[1] == 'O'];
    }
    EXPECT_GT(letters[0], 0u);
    EXPECT_TRUE(HoldsAll(run.out, {atmospheric, oceanic})) << run.out;
    if (*oceanic) {
      EXPECT_GT(letters[1], 0u);
    }
  }
}

// A weather or ocean graphic has no affiliation: its samples write their labels in black, not in the pale
// yellow that the affiliation colours give the unknown, while a force's graphic keeps its affiliation's colour.
TEST_F(GraphicsCommandTest, WeatherAndOceanSamplesWriteTheirLabelsInBlack) {
  const auto paleYellow = [](const Rgb& p) { return p[0] > 200 && p[1] > 200 && p[2] < 180; };
  const auto dark = [](const Rgb& p) { return p[0] < 96 && p[1] < 96 && p[2] < 96; };
  const Outcome run = Run({"graphics", "--renderer", "METOCAreasChange1", "--outdir", File("metoc"), "--px", "128"});
  ASSERT_EQ(0, run.status) << run.err;
  // The dust or sand area (a brown outline) and the harbour (blue, edged with black dots) draw no pale yellow
  // of their own: their labels, "ALPHA", are black.
  for (const char* identifier : {"WA--BAD--------", "WO--HHD--------"}) {
    const PngImage image(std::filesystem::path(File("metoc")) / (std::string(identifier) + ".png"));
    EXPECT_EQ(0, image.Count(paleYellow)) << identifier;
  }
  EXPECT_GT(PngImage(std::filesystem::path(File("metoc")) / "WA--BAD--------.png").Count(dark), 40);
  const Outcome force = Run({"graphics", "--renderer", "Boundaries2525B", "--affiliation", "h", "--outdir",
                             File("force"), "--px", "128"});
  ASSERT_EQ(0, force.status) << force.err;
  const PngImage boundary(std::filesystem::path(File("force")) / "GHGPGLB----F--X.png");
  EXPECT_GT(boundary.Count([](const Rgb& p) { return p[0] > 200 && p[1] < 160 && p[2] < 160; }), 40)
      << "a hostile boundary in the hostile red";
}

// A wind plot's sample carries a wind (65 knots from the north): the feathers stand out to the side of the
// upright staff, which alone would be a dark column a line wide.
TEST_F(GraphicsCommandTest, WindPlotSamplesShowTheirFeathers) {
  for (const auto& [name, identifier] :
       {std::pair{"METOCPoints2525B", "WA--W----------"}, {"METOCPointsChange1", "WA--WP---------"}}) {
    SCOPED_TRACE(name);
    const Outcome run = Run({"graphics", "--renderer", name, "--outdir", File(name), "--px", "96"});
    ASSERT_EQ(0, run.status) << run.err;
    const PngImage image(std::filesystem::path(File(name)) / (std::string(identifier) + ".png"));
    ASSERT_EQ(96, image.Width());
    PngImage::Box ink{};
    const int dark = image.Count([](const Rgb& pixel) { return pixel[0] < 96 && pixel[1] < 96 && pixel[2] < 96; }, &ink);
    ASSERT_GT(dark, 0);
    EXPECT_GT(ink.right - ink.left, (ink.bottom - ink.top) / 10) << "feathers beside the staff";
  }
}

TEST_F(GraphicsCommandTest, AnUnknownRendererIsAUsageErrorNamingTheKnownOnes) {
  const Outcome run = Run({"graphics", "--renderer", "Points2525", "--outdir", File("g")});
  EXPECT_EQ(2, run.status);
  EXPECT_TRUE(
      HoldsAll(run.err, {"\"Points2525\"", "Points2525B", "Boundaries2525B", "Areas2525B", "METOCAreasChange1"}))
      << run.err;
  EXPECT_EQ(std::string::npos, run.err.find("left out")) << run.err;  // the list of names is written whole
  EXPECT_TRUE(run.out.empty()) << run.out;
  EXPECT_FALSE(std::filesystem::exists(File("g")));
}

TEST_F(GraphicsCommandTest, TheCommandLineIsChecked) {
  EXPECT_EQ(2, Run({"graphics"}).status);
  EXPECT_EQ(2, Run({"graphics", "--outdir", File("g"), "--affiliation", "X"}).status);
  EXPECT_EQ(2, Run({"graphics", "--outdir", File("g"), "--px", "4"}).status);
  EXPECT_EQ(0, Run({"graphics", "--help"}).status);
}

}  // namespace
}  // namespace quolmaptest
