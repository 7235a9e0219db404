// quolmap sample-data and quolmap map run as programs: the sample data drawn as a map with its world file,
// from a GeoPackage and from a file geodatabase, its tactical graphics through tactical-graphic layers; the
// errors for a missing file, class or field, a refused where clause and an empty result.
#include <fstream>
#include <string>
#include <vector>

#include "tests/apps/quolmap/PngImage.h"
#include "tests/apps/quolmap/ProgramRun.h"

namespace quolmaptest {
namespace {

const Rgb kMapFriendFill{128, 224, 255};
const Rgb kMapHostileFill{255, 128, 128};

class MapCommandTest : public QuolmapRun {
 protected:
  // The sample data written into the scratch folder (a GeoPackage, or a file geodatabase for ".gdb").
  std::string Sample(const std::string& name = "sample.gpkg") {
    const std::string path = File(name);
    const Outcome written = Run({"sample-data", "--out", path});
    EXPECT_EQ(0, written.status) << written.err;
    return path;
  }

  // Whether the libraries draw force elements by default (the shipped 2525B renderer is registered).
  bool DrawsSymbols() {
    Launch quolreg;
    quolreg.program = QUOLREG_PROGRAM;
    quolreg.registry = Registry();
    const Outcome listed = RunProgram(quolreg, {"--list"}, Scratch());
    return listed.out.find("ForceElement2525BRenderer") != std::string::npos;
  }

  static int CountOf(const PngImage& image, const Rgb& colour) {
    return image.Count([&](const Rgb& p) { return Near(p, colour); });
  }
};

TEST_F(MapCommandTest, TheSampleDataDrawsAsAMapWithItsWorldFile) {
  for (const char* dataset : {"sample.gpkg", "sample.gdb"}) {
    const std::string data = Sample(dataset);
    const std::string out = File(std::string(dataset) + ".png");
    // At 1,400 px grouping finds a free place for every column (smaller, the sample's crowd is told).
    const Outcome run = Run({"map", "--data", data, "--px", "1400", "--stack", "--leader", "--out", out});
    ASSERT_EQ(0, run.status) << dataset << ": " << run.err;
    const PngImage image(out);
    ASSERT_EQ(1400, image.Width()) << dataset;
    EXPECT_GT(image.Height(), 100);
    std::ifstream world(out.substr(0, out.size() - 4) + ".pgw");
    int lines = 0;
    for (std::string line; std::getline(world, line);) ++lines;
    EXPECT_EQ(6, lines) << dataset;
    if (!DrawsSymbols()) continue;
    EXPECT_GT(CountOf(image, kMapFriendFill), 500) << dataset;
    EXPECT_GT(CountOf(image, kMapHostileFill), 200) << dataset;
  }
}

TEST_F(MapCommandTest, TheSampleTacticalGraphicsDrawThroughTacticalGraphicLayers) {
  const std::string data = Sample();
  const std::string all = File("all.png");
  const Outcome run = Run({"map", "--data", data, "--px", "400", "--out", all});
  ASSERT_EQ(0, run.status) << run.err;
  EXPECT_NE(std::string::npos, run.out.find("drew 5 layers")) << run.out;
  // The lines alone: boundaries, phase lines, the forward line of own troops and the crossings in the
  // friendly colour, the line of contact's facing row in the hostile one.
  const std::string lines = File("lines.png");
  const Outcome drawn = Run({"map", "--data", data, "--layer", "c2_lines", "--px", "800", "--out", lines});
  ASSERT_EQ(0, drawn.status) << drawn.err;
  const PngImage image(lines);
  EXPECT_GT(CountOf(image, kMapFriendFill), 3000);
  EXPECT_GT(CountOf(image, kMapHostileFill), 200);
  // A where clause that leaves the graphics' classes empty passes them over.
  const Outcome friends = Run({"map", "--data", data, "--where", "Symbol_ID LIKE 'GH%'", "--px", "200", "--out",
                               File("hostile.png")});
  EXPECT_EQ(0, friends.status) << friends.err;
  EXPECT_NE(std::string::npos, friends.out.find("drew 1 layer")) << friends.out;
  // The axis of advance and the direction of attack alone, in the friendly colour.
  const std::string arrows = File("arrows.png");
  const Outcome attack = Run({"map", "--data", data, "--layer", "c2_lines", "--where", "Symbol_ID LIKE 'GFGPOL%'",
                              "--px", "800", "--out", arrows});
  ASSERT_EQ(0, attack.status) << attack.err;
  EXPECT_GT(CountOf(PngImage(arrows), kMapFriendFill), 800);
}

// The weather of the sample: the cold front's blue teeth and the fog area's yellow outline, drawn by the
// meteorological renderers, none of it in the default renderer's magenta.
TEST_F(MapCommandTest, TheSampleWeatherDrawsThroughTheMeteorologicalRenderers) {
  const std::string data = Sample();
  const Rgb blue{0, 0, 255}, yellow{255, 255, 0}, magenta{255, 0, 255};
  const std::string lines = File("weather-lines.png"), areas = File("weather-areas.png");
  const Outcome front = Run({"map", "--data", data, "--layer", "c2_lines", "--where", "Symbol_ID LIKE 'WA%'", "--px",
                             "800", "--out", lines});
  ASSERT_EQ(0, front.status) << front.err;
  EXPECT_GT(CountOf(PngImage(lines), blue), 200);
  EXPECT_EQ(0, CountOf(PngImage(lines), magenta));
  const Outcome fog = Run({"map", "--data", data, "--layer", "c2_areas", "--where", "Symbol_ID LIKE 'WA%'", "--px",
                           "800", "--out", areas});
  ASSERT_EQ(0, fog.status) << fog.err;
  EXPECT_GT(CountOf(PngImage(areas), yellow), 200);
  EXPECT_EQ(0, CountOf(PngImage(areas), magenta));
}

// The weather points of the sample: the wind plots' barbs in black, drawn from their speed and direction fields
// (the 25-knot wind with two barbs and a half, more ink than the 10-knot one's one barb), the low's red letter
// and the rain shower's green dot, all of them drawn by the meteorological point renderer.
TEST_F(MapCommandTest, TheSampleWeatherPointsDrawThroughTheMeteorologicalPointRenderer) {
  const std::string data = Sample();
  const Rgb black{0, 0, 0}, red{255, 0, 0}, green{0, 255, 0}, magenta{255, 0, 255};
  const std::string points = File("weather-points.png");
  const Outcome all = Run({"map", "--data", data, "--layer", "weather_points", "--px", "800", "--out", points});
  ASSERT_EQ(0, all.status) << all.err;
  const PngImage image(points);
  EXPECT_GT(CountOf(image, black), 90);
  EXPECT_GT(CountOf(image, red), 20);
  EXPECT_GT(CountOf(image, green), 40);
  EXPECT_EQ(0, CountOf(image, magenta));
  int ink[2] = {0, 0};
  for (int i : {0, 1}) {
    const std::string out = File("wind-" + std::to_string(i) + ".png");
    const Outcome wind = Run({"map", "--data", data, "--layer", "weather_points", "--where",
                              i == 0 ? "Speed = 25" : "Speed = 10", "--extent", "9.9,49.95,10.25,50.16", "--size",
                              "96", "--px", "800", "--out", out});
    ASSERT_EQ(0, wind.status) << wind.err;
    ink[i] = CountOf(PngImage(out), black);
  }
  EXPECT_GT(ink[1], 100);
  EXPECT_GT(ink[0], ink[1] + 15);
}

TEST_F(MapCommandTest, WrongInputIsToldAndNothingIsWritten) {
  const std::string data = Sample();
  struct Case {
    std::vector<std::string> arguments;
    std::string told;
  };
  const Case cases[] = {
      {{"--data", File("missing.gpkg")}, "there is no dataset"},
      {{"--data", data, "--layer", "nothing"}, "no feature class nothing"},
      {{"--data", data, "--field", "SIDC"}, "has no field SIDC"},
      {{"--data", data, "--where", "NAME = 'A Company'; DROP TABLE force_elements"}, "where clause"},
      {{"--data", data, "--where", "NAME = 'nobody'"}, "nothing to draw"},
  };
  for (const Case& c : cases) {
    const std::string out = File("wrong.png");
    std::vector<std::string> arguments = {"map"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    arguments.insert(arguments.end(), {"--out", out});
    const Outcome run = Run(arguments);
    EXPECT_EQ(1, run.status) << c.told;
    EXPECT_NE(std::string::npos, run.err.find(c.told)) << run.err;
    EXPECT_FALSE(std::filesystem::exists(out)) << c.told;
  }
  // The sample data is still whole: the refused clause was not run.
  const Outcome again = Run({"map", "--data", data, "--px", "200", "--out", File("again.png")});
  EXPECT_EQ(0, again.status) << again.err;
}

TEST_F(MapCommandTest, AWhereClauseAndAnExtentLimitWhatIsDrawn) {
  const std::string data = Sample();
  const std::string out = File("friends.png");
  const Outcome run = Run({"map", "--data", data, "--where", "Symbol_ID LIKE 'SF%'", "--extent",
                           "9.95,49.95,10.25,50.15", "--px", "600x400", "--out", out});
  ASSERT_EQ(0, run.status) << run.err;
  const PngImage image(out);
  EXPECT_EQ(600, image.Width());
  EXPECT_EQ(400, image.Height());
  if (DrawsSymbols()) {
    EXPECT_GT(CountOf(image, kMapFriendFill), 500);
    EXPECT_EQ(0, CountOf(image, kMapHostileFill));
  }
}

TEST_F(MapCommandTest, TheMilitaryRenderersDrawAPlainFeatureLayer) {
  const std::string data = Sample();
  for (const char* renderer : {"simple", "quick"}) {
    const std::string out = File(std::string(renderer) + ".png");
    const Outcome run = Run({"map", "--data", data, "--renderer", renderer, "--size", "20", "--px", "600", "--out", out});
    // The quick renderer hands its symbols no labels: the sample's wind points, drawn from their speed and
    // direction, are drawn as unknown force elements, and told.
    const bool quick = std::string(renderer) == "quick";
    ASSERT_EQ(quick ? 3 : 0, run.status) << renderer << ": " << run.err;
    if (quick) {
      EXPECT_TRUE(HoldsAll(run.err, {"weather_points: 4 of 6 features drawn wrongly, drawn as an unknown force "
                                     "element: the renderer \"METOC Point Graphics 2\" refused it"}));
    }
    const PngImage image(out);
    EXPECT_EQ(600, image.Width());
    EXPECT_GT(CountOf(image, kMapFriendFill), 300) << renderer;
    EXPECT_GT(CountOf(image, kMapHostileFill), 100) << renderer;
  }
  const Outcome missing = Run({"map", "--data", data, "--renderer", "quick", "--field", "SIDC", "--out", File("m.png")});
  EXPECT_EQ(1, missing.status);
  EXPECT_NE(std::string::npos, missing.err.find("has no field SIDC")) << missing.err;
}

TEST_F(MapCommandTest, TheCommandLineIsChecked) {
  EXPECT_EQ(2, Run({"map", "--data", "a.gpkg", "--renderer", "fancy", "--out", File("x.png")}).status);
  EXPECT_EQ(2, Run({"map", "--data", "a.gpkg", "--renderer", "simple", "--stack", "--out", File("x.png")}).status);
  EXPECT_EQ(2, Run({"map", "--out", File("x.png")}).status);
  EXPECT_EQ(2, Run({"map", "--data", "a.gpkg", "--load", "b.qmap", "--out", File("x.png")}).status);
  EXPECT_EQ(2, Run({"map", "--data", "a.gpkg", "--extent", "1,2,3", "--out", File("x.png")}).status);
  EXPECT_EQ(2, Run({"map", "--data", "a.gpkg", "--px", "10", "--out", File("x.png")}).status);
  EXPECT_EQ(2, Run({"sample-data"}).status);
}

}  // namespace
}  // namespace quolmaptest
