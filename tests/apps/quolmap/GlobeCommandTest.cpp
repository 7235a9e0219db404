// quolmap globe run as a program: the empty globe in the frame asked, the sample data draped on it, its force
// elements extruded through the 3D bridge (out of the draped map) and its tactical graphics standing as walls,
// the camera put elsewhere, and the options checked.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/apps/quolmap/CameraAim.h"
#include "tests/apps/quolmap/PngImage.h"
#include "tests/apps/quolmap/ProgramRun.h"
#include "tests/support/UserData.h"

namespace quolmaptest {
namespace {

const Rgb kGlobe{46, 94, 150};
const Rgb kSky{8, 8, 24};
const Rgb kGraticule{222, 228, 236};
// The frames' fills of the force elements.
const Rgb kGlobeFriendFill{128, 224, 255};
const Rgb kGlobeHostileFill{255, 128, 128};

class GlobeCommandTest : public QuolmapRun {
 protected:
  void SetUp() override { setenv("LP_NUM_THREADS", "2", 1); }
  std::string Sample() {
    const std::string path = File("sample.gpkg");
    const Outcome written = Run({"sample-data", "--out", path});
    EXPECT_EQ(0, written.status) << written.err;
    return path;
  }
  // 27 units round the world (nine about each of 60 S, the equator and 60 N) in world.gpkg, written by ogr2ogr.
  void WorldUnits() {
    std::string world = "WKT,Symbol_ID,Name\n";
    for (int latitude = -60; latitude <= 60; latitude += 60)
      for (int k = 0; k < 9; ++k)
        world += "\"POINT (" + std::to_string(-170 + 42.5 * k) + " " + std::to_string(latitude) + ")\",SFGPUCI----D---,U\n";
    testsupport::WriteText(File("world.csv"), world);
    ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "units"}, File("world.gpkg"),
                                       File("world.csv")));
  }
  // Six units from 175 E to 175 W along 52 N in six.gpkg, written by ogr2ogr.
  void SixUnitsAcross180() {
    std::string six = "WKT,Symbol_ID,Name\n";
    for (const int longitude : {175, 177, 179, -179, -177, -175})
      six += "\"POINT (" + std::to_string(longitude) + " 52)\",SFGPUCI----D---,U" + std::to_string(longitude) + "\n";
    testsupport::WriteText(File("six.csv"), six);
    ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "units"}, File("six.gpkg"),
                                       File("six.csv")));
  }
  static int Count(const PngImage& image, const Rgb& colour) {
    return image.Count([&](const Rgb& p) { return Near(p, colour, 4); });
  }
};

TEST_F(GlobeCommandTest, TheEmptyGlobeFillsTheFrameAsked) {
  const std::string out = File("globe.png");
  const Outcome run = Run({"globe", "--px", "240x200", "--out", out});
  ASSERT_EQ(0, run.status) << run.err;
  const PngImage image(out);
  ASSERT_EQ(240, image.Width());
  ASSERT_EQ(200, image.Height());
  EXPECT_TRUE(Near(kSky, image.Pixel(0, 0), 2));
  EXPECT_TRUE(Near(kSky, image.Pixel(239, 199), 2));
  // The whole globe in view: a disc most of the frame's height across, in its own colour where it faces the
  // camera.
  EXPECT_GT(Count(image, kGlobe), 500);
  EXPECT_GT(image.Count([](const Rgb& p) { return p[2] > 60; }), 200 * 200 / 3);
}

TEST_F(GlobeCommandTest, TheSampleDataIsDrapedAndItsForceElementsLeaveTheDrapeWhenExtruded) {
  const std::string data = Sample(), draped = File("draped.png"), extruded = File("extruded.png");
  const Outcome run = Run({"globe", "--data", data, "--mode", "drape", "--px", "320x240", "--out", draped});
  ASSERT_EQ(0, run.status) << run.err;
  EXPECT_NE(std::string::npos, run.out.find("drew the globe with 5 layers")) << run.out;
  const PngImage image(draped);
  // The camera above the data: its symbols and lines cover part of the globe, which fills the frame.
  const int globe = Count(image, kGlobe);
  EXPECT_GT(globe, 320 * 240 / 3);
  EXPECT_LT(globe, 320 * 240 - 2000);
  EXPECT_TRUE(Near(kGlobe, image.Pixel(0, 0), 4));
  EXPECT_TRUE(Near(kGlobe, image.Pixel(319, 239), 4));

  const Outcome asked = Run({"globe", "--data", data, "--mode", "extrude", "--px", "320x240", "--out", extruded});
  ASSERT_TRUE(DrawnButForLabelsGivenWay(asked)) << asked.err;
  EXPECT_NE("", ImageDifference(image, PngImage(extruded)));
}

TEST_F(GlobeCommandTest, ExtrudedTacticalGraphicsStandOnTheGlobeInsteadOfLyingOnIt) {
  const std::string data = Sample(), draped = File("c2-draped.png"), extruded = File("c2-extruded.png");
  // One camera for the three modes, above the graphics' middle: the default one stands farther off for walls.
  const std::vector<std::string> layers = {"--layer", "c2_lines", "--layer", "c2_areas",
                                           "--camera", "10.085,50.059,50000"};
  auto globe = [&](const std::string& mode, const std::string& out) {
    std::vector<std::string> arguments = {"globe", "--data", data, "--mode", mode, "--px", "320x240", "--out", out};
    arguments.insert(arguments.end(), layers.begin(), layers.end());
    return Run(arguments);
  };
  const Outcome flat = globe("drape", draped);
  ASSERT_EQ(0, flat.status) << flat.err;
  const Outcome standing = globe("extrude", extruded);
  ASSERT_EQ(0, standing.status) << standing.err;
  EXPECT_EQ(std::string::npos, standing.err.find("drawn draped")) << standing.err;
  const std::string bothWays = File("c2-both.png");
  const Outcome both = globe("both", bothWays);
  ASSERT_EQ(0, both.status) << both.err;
  const PngImage lying(draped), walls(extruded), twice(bothWays);
  EXPECT_NE("", ImageDifference(lying, walls));
  // The walls and tops cover more of the globe than the lines and outlines draped on it (the labels, white
  // with a dark halo either way and as large, aside).
  const auto drawn = [](const PngImage& image) {
    return image.Count([](const Rgb& p) {
      return !Near(kGlobe, p, 4) && std::min({p[0], p[1], p[2]}) <= 200 && std::max({p[0], p[1], p[2]}) >= 60;
    });
  };
  const int drawnFlat = drawn(lying), drawnStanding = drawn(walls);
  EXPECT_GT(drawnStanding, drawnFlat) << drawnFlat;
  // Shown both ways, the graphics stand where they stand alone, over their draped copy, which carries their
  // labels (the white ones of the walls are left out).
  int inWalls = 0, inWallsTwice = 0;
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x)
      if (const Rgb wall = walls.Pixel(x, y);
          !Near(kGlobe, wall, 4) && Near(kGlobe, lying.Pixel(x, y), 4) && std::min({wall[0], wall[1], wall[2]}) <= 200) {
        ++inWalls;
        if (!Near(kGlobe, twice.Pixel(x, y), 4)) ++inWallsTwice;
      }
  EXPECT_GT(inWalls, 500);
  EXPECT_GT(inWallsTwice, inWalls * 9 / 10) << inWalls;
}

// The drape is drawn in metres and the 3D pass in degrees: the tactical graphics shown in 3D are sized for
// the pass they are built in, and none is built for the bridge from the drape's metres.
TEST_F(GlobeCommandTest, TacticalGraphicsShownIn3DKeepTheirSizeAboveTheData) {
  const std::string data = Sample();
  for (const std::string mode : {"extrude", "both"}) {
    const std::string out = File("sized-" + mode + ".png");
    const Outcome run =
        Run({"globe", "--data", data, "--mode", mode, "--camera", "10.08,50.05,200000", "--px", "320x240", "--out", out});
    ASSERT_TRUE(DrawnButForLabelsGivenWay(run)) << run.err;
    const PngImage image(out);
    // The data lies about the centre, the globe about it: walls or billboards in metres taken as degrees
    // filled the frame.
    EXPECT_GT(Count(image, kGlobe), 320 * 240 * 2 / 3) << mode;
    EXPECT_LT(Count(image, kGlobe), 320 * 240 - 500) << mode;
    EXPECT_TRUE(Near(kGlobe, image.Pixel(0, 0), 4)) << mode;
    EXPECT_TRUE(Near(kGlobe, image.Pixel(319, 239), 4)) << mode;
    EXPECT_TRUE(Near(kGlobe, image.Pixel(319, 0), 4)) << mode;
  }
}

TEST_F(GlobeCommandTest, ExtrudedForceElementsShowAsBillboardsOfTheirFramesWhereTheDrapeShowsNone) {
  const std::string data = Sample(), extruded = File("billboards.png"), both = File("both.png");
  const Outcome run = Run({"globe", "--data", data, "--layer", "force_elements", "--mode", "extrude", "--px",
                           "400x300", "--out", extruded});
  ASSERT_TRUE(DrawnButForLabelsGivenWay(run)) << run.err;
  EXPECT_EQ(std::string::npos, run.err.find("draped")) << run.err;
  const PngImage image(extruded);
  // Only the bridge draws the force elements: friendly and hostile frames stand on the globe.
  EXPECT_GT(Count(image, kGlobeFriendFill), 400);
  EXPECT_GT(Count(image, kGlobeHostileFill), 100);

  const Outcome twice = Run({"globe", "--data", data, "--layer", "force_elements", "--mode", "both", "--px",
                             "400x300", "--out", both});
  ASSERT_TRUE(DrawnButForLabelsGivenWay(twice)) << twice.err;
  EXPECT_EQ(run.err, twice.err);
  // Shown both ways, each unit is drawn once, as its billboard on the ground: its draped copy, which would lie
  // under it, is left out.
  EXPECT_EQ("", ImageDifference(image, PngImage(both)));
}

// Where the 3D libraries are not registered, the layers asked to be shown in 3D are draped: drawn as --mode drape
// draws them, and counted as not drawn as asked, a line for each kind of bridge with its layers, the class that
// cannot be made and the libraries to register (status 3; with --strict an error, and nothing written). Before,
// the run said "the 3D bridge of some layers is not built" and ended with status 0, and without halvocore.so
// alone it said nothing and drew nothing of the layers.
TEST_F(GlobeCommandTest, LayersWithout3DLibrariesAreDrapedAndCountedWithTheLibrariesToRegister) {
  const std::string data = Sample();
  auto globe = [&](const std::string& registry, const std::string& mode, const std::string& out, bool strict) {
    std::vector<std::string> arguments = {"globe", "--data", data, "--layer", "force_elements", "--layer",
                                          "c2_lines", "--mode", mode, "--px", "320x240", "--out", out};
    if (strict) arguments.push_back("--strict");
    return Run(Launch{QUOLMAP_PROGRAM, registry, std::nullopt}, arguments);
  };
  const std::string reference = File("draped.png");
  const Outcome draped = globe(Registry(), "drape", reference, false);
  ASSERT_EQ(0, draped.status) << draped.err;
  const std::string registerThem = "quolreg " + testsupport::LibraryPath("quolddd.so").string() + " " +
                                   testsupport::LibraryPath("halvocore.so").string() + "), as the build does";
  struct Case {
    std::vector<std::string> unregistered;
    std::string units, graphics;  // the classes told missing
  };
  const Case cases[] = {
      {{"quolddd.so", "halvocore.so"}, "the 3D bridge (FEOrvel of quolddd.so)", "the 3D bridge (TacticalOrvel of quolddd.so)"},
      {{"quolddd.so"}, "the 3D bridge (FEOrvel of quolddd.so)", "the 3D bridge (TacticalOrvel of quolddd.so)"},
      {{"halvocore.so"}, "(GroupGraphic3D of halvocore.so)", "(GroupGraphic3D of halvocore.so)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unregistered.size() == 2 ? "both" : c.unregistered[0]);
    const std::string registry = File("registry-without-" + c.unregistered[0]);
    std::vector<std::string> libraries;
    for (const std::string& library : ProductLibraries())
      if (std::find(c.unregistered.begin(), c.unregistered.end(), library) == c.unregistered.end())
        libraries.push_back(testsupport::LibraryPath(library).string());
    const Outcome registered = RunProgram(Launch{QUOLREG_PROGRAM, registry, std::nullopt}, libraries, Scratch());
    ASSERT_EQ(0, registered.status) << registered.err;
    // Draped as asked, nothing is lost.
    const Outcome drapedAlike = globe(registry, "drape", File("draped-alike.png"), false);
    EXPECT_EQ(0, drapedAlike.status) << drapedAlike.err;
    EXPECT_EQ("", drapedAlike.err);
    for (const std::string mode : {"extrude", "both"}) {
      SCOPED_TRACE(mode);
      const std::string out = File(mode + "-draped.png");
      const Outcome run = globe(registry, mode, out, false);
      EXPECT_EQ(3, run.status) << run.err;
      const std::string asked = ": drawn draped, not in 3D as --mode " + mode + " asks: ";
      EXPECT_TRUE(HoldsAll(run.err, {"quolmap: warning: force_elements" + asked, c.units,
                                     "quolmap: warning: c2_lines" + asked, c.graphics,
                                     "the 3D libraries are not registered", registerThem}));
      EXPECT_EQ("", ImageDifference(PngImage(reference), PngImage(out)));
    }
    const Outcome strict = globe(registry, "extrude", File("strict.png"), true);
    EXPECT_EQ(1, strict.status) << strict.err;
    EXPECT_TRUE(HoldsAll(strict.err, {"quolmap: error (--strict): c2_lines: drawn draped", "is not written"}));
    EXPECT_FALSE(std::filesystem::exists(File("strict.png")));
  }
}

// The 3D pass builds what the camera can see: an antitank ditch 55 km long, written by ogr2ogr and shown in 3D,
// seen from 1 m, 100 m, 1 km and 20 km above a point 3.6 cm east of it, is drawn with nothing told, its walls in
// the frame (its teeth were built at the scale of the view along the whole ditch: more than the 500,000 figures a
// graphic may have from 1 m, where nothing was drawn, status 1, and 1 km took 5 s, 100 m over 100 s).
TEST_F(GlobeCommandTest, ALongDecoratedLineIsBuiltForWhatTheCameraSees) {
  testsupport::WriteText(File("ditch.csv"), "WKT,Symbol_ID\n\"LINESTRING (10.0 49.8,10.0 50.3)\",GFMPOADU------X\n");
  const std::string data = File("ditch.gpkg");
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "ditch"}, data, File("ditch.csv")));
  for (const char* height : {"1", "100", "1000", "20000"}) {
    SCOPED_TRACE(height);
    const std::string out = File(std::string("ditch-") + height + ".png");
    const Outcome run = Run({"globe", "--data", data, "--mode", "extrude", "--camera",
                             std::string("10.0000005,50.0,") + height, "--px", "200x150", "--out", out});
    ASSERT_EQ(0, run.status) << run.err;
    EXPECT_EQ("", run.err);
    EXPECT_GT(PngImage(out).Count([](const Rgb& p) { return !Near(p, kGlobe, 8); }), 1000) << "the walls";
  }
}

// A unit at a pole, a hundredth of a degree from the other and at 89.5 N, written by ogr2ogr, is draped by
// the default view as a unit at 50 N is: its frame as wide and high within a pixel (at the pole 32-37 stray
// pixels were drawn of it, at 89.5 N a frame narrowed to a half), its echelon above the frame and its name
// beside it where they stand at 50 N (the drape turned half a turn at the pole put them below and upside
// down), from above it and at the same size in 3D.
TEST_F(GlobeCommandTest, AUnitAtOrNearAPoleIsDrawnAsOneElsewhere) {
  // The boxes of the frame's fill, of what is dark above it (the echelon) and of the name's white letters (the
  // graticule's light grey, whose meridians meet at the pole on the ground, apart).
  struct Drawn {
    PngImage::Box fill{0, 0, 0, 0}, echelon{0, 0, 0, 0}, name{0, 0, 0, 0};
  };
  auto drawnAt = [&](double longitude, double latitude, const char* mode) {
    const std::string name = "unit-" + std::to_string(static_cast<int>(latitude * 1000));
    testsupport::WriteText(File(name + ".csv"), "WKT,Symbol_ID,Name\n\"POINT (" + std::to_string(longitude) + " " +
                                                    std::to_string(latitude) + ")\",SFGPUCI----D---,A\n");
    EXPECT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "units"}, File(name + ".gpkg"),
                                       File(name + ".csv")));
    const std::string out = File(name + "-" + mode + ".png");
    const Outcome run = Run({"globe", "--data", File(name + ".gpkg"), "--mode", mode, "--px", "320x240", "--out", out});
    EXPECT_EQ(0, run.status) << run.err;
    const PngImage image(out);
    Drawn drawn;
    image.Count([](const Rgb& p) { return Near(p, kGlobeFriendFill, 8); }, &drawn.fill);
    const int wide = drawn.fill.right - drawn.fill.left;
    image.CountIn({drawn.fill.left - wide, 0, drawn.fill.right + wide, drawn.fill.top - 3},
                  [](const Rgb& p) { return p[0] < 60 && p[1] < 60 && p[2] < 60; }, &drawn.echelon);
    image.CountIn({drawn.fill.left - 2 * wide, drawn.fill.top - wide, drawn.fill.right + 2 * wide,
                   drawn.fill.bottom + wide},
                  [](const Rgb& p) { return Near(p, Rgb{255, 255, 255}, 40) && !Near(p, kGraticule, 8); },
                  &drawn.name);
    return drawn;
  };
  for (const char* mode : {"drape", "extrude"}) {
    SCOPED_TRACE(mode);
    const Drawn there = drawnAt(10, 50, mode);
    ASSERT_GT(there.fill.right - there.fill.left, 20);
    ASSERT_GT(there.echelon.right, there.echelon.left) << "the echelon above the frame";
    ASSERT_GT(there.name.right, there.name.left) << "the name";
    for (const auto& [longitude, latitude] : {std::pair{10.0, 90.0}, {-60.0, -89.99}, {10.0, 89.5}}) {
      SCOPED_TRACE(latitude);
      const Drawn here = drawnAt(longitude, latitude, mode);
      EXPECT_NEAR(there.fill.right - there.fill.left, here.fill.right - here.fill.left, 1);
      EXPECT_NEAR(there.fill.bottom - there.fill.top, here.fill.bottom - here.fill.top, 1);
      // Where the echelon and the name stand from the frame's upper left corner.
      for (const auto& [what, at, from] : {std::tuple{"echelon", here.echelon, there.echelon}, {"name", here.name, there.name}}) {
        SCOPED_TRACE(what);
        EXPECT_NEAR(from.left - there.fill.left, at.left - here.fill.left, 2);
        EXPECT_NEAR(from.top - there.fill.top, at.top - here.fill.top, 2);
        EXPECT_NEAR(from.right - there.fill.left, at.right - here.fill.left, 2);
        EXPECT_NEAR(from.bottom - there.fill.top, at.bottom - here.fill.top, 2);
      }
    }
  }
}

// A unit written by ogr2ogr, seen from 100 m down to a millimetre above a point south of it by a fifth of the
// frame's height, extruded and draped, at 50 N and beside the antimeridian, and from a millimetre tilted 45
// degrees looking at it: its frame is drawn a fifth of the frame above the middle (at the middle tilted), where
// a map of the view draws it. Its place was single-precision degrees and GL units from the globe's centre, which
// step by about half a metre, and the near plane stood at least six metres away: from 100 m the frame stood a
// pixel off, from 10 m 15 pixels, and from 1 m none was drawn. Below about 0.3 m the rounding of the line of
// sight straight down turned the view about it: the unit stood 12 to 95 pixels off in every mode.
TEST_F(GlobeCommandTest, AUnitSeenFromNearTheGroundIsDrawnWhereTheMapDrawsIt) {
  const LonLat places[] = {{10.0951234, 50.0653217}, {179.9999999, -17.0000001}};
  constexpr int kWidth = 320, kHeight = 240;
  for (const LonLat& unit : places) {
    char csv[96];
    std::snprintf(csv, sizeof csv, "X,Y,Symbol_ID,Name\n%.7f,%.7f,SFGPUCI----D---,A\n", unit.longitude, unit.latitude);
    testsupport::WriteText(File("near.csv"), csv);
    std::filesystem::remove(File("near.gpkg"));
    ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-oo", "X_POSSIBLE_NAMES=X", "-oo",
                                        "Y_POSSIBLE_NAMES=Y", "-nln", "units"},
                                       File("near.gpkg"), File("near.csv")));
    for (const double distance : {100.0, 10.0, 1.0, 0.3, 0.01, 0.001})
      for (const double tilt : {0.0, 45.0}) {
        if (tilt > 0 && distance > 0.001) continue;
        // Straight down the frame spans 2 d tan 15 degrees of ground from top to bottom.
        const double south = 0.2 * 2 * distance * std::tan(15 * kRadian) / kSphereRadius / kRadian;
        const std::string camera = tilt > 0 ? CameraLookingAt(unit, distance, tilt, 30)
                                            : CameraText({unit.longitude, unit.latitude - south}, distance, 0, 0);
        const double above = tilt > 0 ? 0 : 0.2 * kHeight;
        for (const char* mode : {"extrude", "drape"}) {
          SCOPED_TRACE(camera + " " + mode);
          const Outcome run = Run({"globe", "--data", File("near.gpkg"), "--mode", mode, "--camera", camera, "--px",
                                   "320x240", "--out", File("near.png")});
          ASSERT_EQ(0, run.status) << run.err;
          PngImage::Box box{0, 0, 0, 0};
          ASSERT_GT(PngImage(File("near.png")).Count([](const Rgb& p) { return Near(p, kGlobeFriendFill, 8); }, &box),
                    100);
          EXPECT_NEAR(kWidth / 2.0, (box.left + box.right) / 2.0, 0.5);
          EXPECT_NEAR(kHeight / 2.0 - above, (box.top + box.bottom) / 2.0, 0.5);
        }
      }
  }
}

// A unit and a decision point at the same place, written by ogr2ogr as two layers: seen in 3D from 1 km to
// 3,000 km, in either layer order, the unit's frame shows whole over the graphic's picture and label as the
// map draws it, every pixel of its fill seen with the unit alone still its fill. Each billboard stood out
// towards the eye by its own size, so that the larger picture of the graphic stood in front of the unit.
TEST_F(GlobeCommandTest, AUnitStandsOverAPointGraphicAtItsPlaceAsOnTheMap) {
  testsupport::WriteText(File("unit.csv"), "WKT,Symbol_ID,Name\n\"POINT (10 49.5)\",SFGPUCI----E---,A\n");
  testsupport::WriteText(File("point.csv"), "WKT,Symbol_ID,Name\n\"POINT (10 49.5)\",GFGPGPPD------X,DP 1\n");
  const std::string data = File("over.gpkg");
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "units"}, data, File("unit.csv")));
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-update", "-a_srs", "EPSG:4326", "-nln", "points"}, data,
                                     File("point.csv")));
  const auto fill = [](const Rgb& p) { return Near(p, kGlobeFriendFill, 8); };
  for (const char* mode : {"extrude", "both"})
    for (const char* distance : {"1000", "20000", "200000", "3000000"}) {
      SCOPED_TRACE(std::string(mode) + " " + distance);
      auto globe = [&](const std::vector<std::string>& layers, const std::string& name) {
        std::vector<std::string> arguments = {"globe", "--data", data, "--mode", mode, "--camera",
                                              std::string("10,49.5,") + distance, "--px", "320x240", "--out",
                                              File(name + ".png")};
        for (const std::string& layer : layers) arguments.insert(arguments.end(), {"--layer", layer});
        const Outcome run = Run(arguments);
        // The unit's "A" gives way to the graphic's "DP 1" at its place, told.
        if (layers.size() == 1) EXPECT_EQ(0, run.status) << run.err;
        else EXPECT_TRUE(DrawnButForLabelsGivenWay(run)) << run.err;
        return PngImage(File(name + ".png"));
      };
      const PngImage alone = globe({"units"}, "alone");
      ASSERT_GT(alone.Count(fill), 300);
      for (const auto& layers : {std::vector<std::string>{"units", "points"}, {"points", "units"}}) {
        SCOPED_TRACE(layers[0]);
        const PngImage both = globe(layers, "with-point");
        int covered = 0;
        for (int y = 0; y < 240; ++y)
          for (int x = 0; x < 320; ++x)
            if (fill(alone.Pixel(x, y)) && !fill(both.Pixel(x, y))) ++covered;
        EXPECT_EQ(0, covered);
      }
    }
}

// Data that reach round the globe further than one view shows (27 units from 170 W to 170 E and 60 S to 60 N;
// units at both poles) are shown from as far off as the whole globe stands in the frame, on a frame higher than
// wide too, above the place from which the most of them are in view, and those beyond its horizon are told, status
// 3: the globe overfilled a frame higher than wide, and the units at the poles, seen from above the equator
// between them, drew nothing, status 0.
TEST_F(GlobeCommandTest, DataRoundTheGlobeAreShownFromWhereTheMostAreInViewAndTheRestTold) {
  std::string world = "WKT,Symbol_ID,Name\n";
  for (int latitude = -60; latitude <= 60; latitude += 60)
    for (int k = 0; k < 9; ++k)
      world += "\"POINT (" + std::to_string(-170 + 42.5 * k) + " " + std::to_string(latitude) + ")\",SFGPUCI----D---,U\n";
  const std::string poles = "WKT,Symbol_ID,Name\n\"POINT (10 90)\",SFGPUCI----D---,N\n\"POINT (10 -90)\",SFGPUCI----D---,S\n";
  struct Case {
    const char* name;
    std::string csv;
    const char* told;
  };
  const Case cases[] = {{"world", world, "units: 14 of 27 features left out, beyond the horizon of the default view"},
                        {"poles", poles, "units: 1 of 2 features left out, beyond the horizon of the default view"}};
  for (const Case& c : cases)
    for (const char* px : {"400x300", "300x400"}) {
      SCOPED_TRACE(std::string(c.name) + " " + px);
      testsupport::WriteText(File(std::string(c.name) + ".csv"), c.csv);
      const std::string data = File(std::string(c.name) + ".gpkg");
      std::filesystem::remove(data);
      ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "units"}, data,
                                         File(std::string(c.name) + ".csv")));
      const std::string out = File(std::string(c.name) + "-" + px + ".png");
      const Outcome run = Run({"globe", "--data", data, "--mode", "drape", "--px", px, "--out", out});
      EXPECT_EQ(3, run.status) << run.err;
      EXPECT_TRUE(HoldsAll(run.err, {c.told, "give --camera LON,LAT,DISTANCE"})) << run.err;
      const PngImage image(out);
      // The whole globe in the frame: sky at the middle of every edge.
      for (const auto& [x, y] : {std::pair{0, image.Height() / 2}, {image.Width() - 1, image.Height() / 2},
                                 {image.Width() / 2, 0}, {image.Width() / 2, image.Height() - 1}})
        EXPECT_TRUE(Near(kSky, image.Pixel(x, y), 8)) << x << ", " << y;
      EXPECT_GT(Count(image, kGlobeFriendFill), 60) << "units in view";
    }
}

std::string PointRow(LonLat at, const char* symbol) {
  char row[128];
  std::snprintf(row, sizeof row, "\"POINT (%.9f %.9f)\",%s,\n", at.longitude, at.latitude, symbol);
  return row;
}
const Rgb kGlobeNeutralFill{170, 255, 170};

// A camera given a tilt and a heading looks from its place along the heading, the horizon level: a friendly
// unit where its line of sight meets the ground stands at the frame's middle, a hostile one 2 km further along
// the heading straight above it, a neutral one 2 km to the right of the first on the same row; extruded and
// draped, seen facing north, east, south-west and north-west at 50 N (before, --camera took no tilt).
TEST_F(GlobeCommandTest, ACameraAtATiltLooksAlongItsHeadingWithTheHorizonLevel) {
  constexpr double kHeight = 10000, kTilt = 60;
  const LonLat below{10, 49.9};
  for (const double heading : {0.0, 90.0, 225.0, -60.0}) {
    const LonLat target = Destination(below, heading, GroundToTarget(kHeight, kTilt));
    const std::string csv = File("ahead.csv"), data = File("ahead.gpkg");
    testsupport::WriteText(csv, "WKT,Symbol_ID,Name\n" + PointRow(target, "SFGPUCI----D---") +
                                    PointRow(Destination(target, heading, 2000), "SHGPUCI----D---") +
                                    PointRow(Destination(target, heading + 90, 2000), "SNGPUCI----D---"));
    std::filesystem::remove(data);
    ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "units"}, data, csv));
    for (const char* mode : {"extrude", "drape"}) {
      SCOPED_TRACE(std::string(mode) + " facing " + std::to_string(heading));
      const std::string out = File("ahead.png");
      const Outcome run = Run({"globe", "--data", data, "--mode", mode, "--camera",
                               CameraText(below, kHeight, kTilt, heading), "--px", "400x300", "--out", out});
      ASSERT_EQ(0, run.status) << run.err;
      EXPECT_EQ("", run.err);
      const PngImage image(out);
      auto middleOf = [&](const Rgb& fill) {
        PngImage::Box box{0, 0, 0, 0};
        EXPECT_GT(image.Count([&](const Rgb& p) { return Near(p, fill, 8); }, &box), 20);
        return std::pair{(box.left + box.right) / 2.0, (box.top + box.bottom) / 2.0};
      };
      const auto [x, y] = middleOf(kGlobeFriendFill);
      EXPECT_NEAR(200, x, 3);
      EXPECT_NEAR(150, y, 3);
      const auto [aheadX, aheadY] = middleOf(kGlobeHostileFill);
      EXPECT_NEAR(x, aheadX, 2);
      EXPECT_LT(aheadY, y - 10);
      const auto [rightX, rightY] = middleOf(kGlobeNeutralFill);
      EXPECT_GT(rightX, x + 10);
      EXPECT_NEAR(y, rightY, 2);
    }
  }
}

// The horizon of a camera tilted towards it (300 km up, where it lies at a tilt of 72.5 degrees) stands level
// across the frame whichever way the camera faces, the sky as deep at the frame's left and right edges, and a
// camera that looks above it sees only sky: told, status 3.
TEST_F(GlobeCommandTest, AViewAtATiltShowsTheHorizonLevelAndOneOfSkyAloneIsTold) {
  for (const char* heading : {"0", "90", "225"}) {
    SCOPED_TRACE(heading);
    const std::string out = File("horizon.png");
    const Outcome run =
        Run({"globe", "--camera", std::string("10,50,300000,76,") + heading, "--px", "320x240", "--out", out});
    ASSERT_EQ(0, run.status) << run.err;
    EXPECT_EQ("", run.err);
    const PngImage image(out);
    auto skyDown = [&](int x) {
      int y = 0;
      while (y < image.Height() && Near(kSky, image.Pixel(x, y), 8)) ++y;
      return y;
    };
    EXPECT_GT(skyDown(160), 20);
    EXPECT_LT(skyDown(160), 220);
    EXPECT_NEAR(skyDown(0), skyDown(319), 1);
  }
  const Outcome sky = Run({"globe", "--camera", "10,50,2000,150,30", "--px", "320x240", "--out", File("sky.png")});
  EXPECT_EQ(3, sky.status) << sky.err;
  EXPECT_TRUE(HoldsAll(sky.err, {"quolmap: warning: --camera 10,50,2000,150,30 looks above the horizon and shows only "
                                 "sky: from 2000 m up the horizon lies at a tilt of 88.6 degrees"}))
      << sky.err;
  EXPECT_EQ(320 * 240, PngImage(File("sky.png")).Count([](const Rgb& p) { return Near(kSky, p, 2); }));
}

// A view at a tilt sizes its symbols as the view straight down from as far off as the middle of the frame lies:
// a unit and a decision point where a camera 15 km up, tilted 70 degrees, looks (44 km off) are as wide in every
// mode as seen from 44 km straight above (the box of what they draw over the bare globe), and their billboards as
// high; draped, what lies on the ground is seen at a slant, its texels larger than the frame's pixels. The
// unit was drawn 18 pixels wide instead of 50 extruded and both ways, sized for the camera's height, and 260
// draped, in bands the drape made higher than the view; sized by the ground above and below the frame's middle,
// which the slant foreshortens, the decision point 276 instead of 96 extruded and 262 instead of 94 draped.
TEST_F(GlobeCommandTest, AViewAtATiltSizesItsSymbolsAsTheViewStraightDownFromItsMiddle) {
  constexpr double kHeight = 15000, kTilt = 70;
  const LonLat place{10, 50};
  const LonLat below = Destination(place, 180, GroundToTarget(kHeight, kTilt));
  char straight[64];
  std::snprintf(straight, sizeof straight, "10,50,%.0f", SlantToTarget(kHeight, kTilt));
  const std::string cameras[2] = {straight, CameraText(below, kHeight, kTilt, 0)};
  std::vector<PngImage> bare;
  for (const std::string& camera : cameras) {
    ASSERT_EQ(0, Run({"globe", "--camera", camera, "--px", "400x300", "--out", File("bare.png")}).status);
    bare.emplace_back(File("bare.png"));
  }
  for (const char* symbol : {"SFGPUCI--------", "GFGPGPPD------X"}) {
    testsupport::WriteText(File("symbol.csv"), "WKT,Symbol_ID,Name\n" + PointRow(place, symbol));
    std::filesystem::remove(File("symbol.gpkg"));
    ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "symbols"}, File("symbol.gpkg"),
                                       File("symbol.csv")));
    for (const char* mode : {"extrude", "both", "drape"}) {
      SCOPED_TRACE(std::string(symbol) + " " + mode);
      auto boxOf = [&](int view) {
        const std::string out = File("symbol.png");
        const Outcome run = Run({"globe", "--data", File("symbol.gpkg"), "--mode", mode, "--camera", cameras[view],
                                 "--px", "400x300", "--out", out});
        EXPECT_EQ(0, run.status) << run.err;
        const PngImage image(out), &globe = bare[view];
        PngImage::Box box{400, 300, 0, 0};
        for (int y = 0; y < 300; ++y)
          for (int x = 0; x < 400; ++x)
            if (!Near(image.Pixel(x, y), globe.Pixel(x, y), 12))
              box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
        EXPECT_GT(box.right - box.left, 10);
        return box;
      };
      const PngImage::Box above = boxOf(0), tilted = boxOf(1);
      // A point graphic shown both ways is draped; at this slant a texel of the drape is 3.3 pixels wide.
      const bool billboard = std::string(mode) == "extrude" || (std::string(mode) == "both" && symbol[0] == 'S');
      EXPECT_NEAR(above.right - above.left, tilted.right - tilted.left, billboard ? 2 : 7);
      if (billboard) {
        EXPECT_NEAR(above.bottom - above.top, tilted.bottom - tilted.top, 2);
      }
    }
  }
}

// A unit 38 km and a phase line 32 km ahead of a camera 20 km up tilted 70 degrees, near the bottom of its frame,
// written by ogr2ogr: draped, each is drawn as sharp as seen from straight above at the distance of the view's
// middle, and larger than there by as much as it lies nearer the camera: the unit's frame as wide and its edge
// as narrow, the line in its own colour and no thicker (the drape's texel stood 7 pixels wide there: the frame
// 5 pixels too wide with an edge of 10, the line 9 rows of blur that never reached its colour). The line is
// draped in both modes, the unit in drape.
TEST_F(GlobeCommandTest, WhatIsDrapedNearTheCameraOfATiltedViewIsAsSharpAsSeenFromAbove) {
  constexpr double kHeight = 20000, kTilt = 70, kUnitAhead = 38000, kLineAhead = 32000;
  const LonLat below{10, 50}, unit = Destination(below, 0, kUnitAhead), line = Destination(below, 0, kLineAhead);
  const LonLat west = Destination(line, 270, 30000), east = Destination(line, 90, 30000);
  char lineRow[160];
  std::snprintf(lineRow, sizeof lineRow, "\"LINESTRING (%.9f %.9f,%.9f %.9f)\",GFGPGLP-------X,A\n", west.longitude,
                west.latitude, east.longitude, east.latitude);
  testsupport::WriteText(File("unit.csv"), "WKT,Symbol_ID,Name\n" + PointRow(unit, "SFGPUCI--------"));
  testsupport::WriteText(File("line.csv"), std::string("WKT,Symbol_ID,Name\n") + lineRow);
  const std::string data = File("near.gpkg");
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "units"}, data, File("unit.csv")));
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-update", "-a_srs", "EPSG:4326", "-nln", "lines"}, data,
                                     File("line.csv")));
  // How much larger than from straight above at the distance of the view's middle: that distance over the depth
  // along the line of sight of what lies so far ahead.
  const double middle = SlantToTarget(kHeight, kTilt);
  auto scale = [&](double ahead) {
    const double angle = ahead / kSphereRadius, tilt = kTilt * kRadian;
    return middle / (kSphereRadius * std::sin(angle) * std::sin(tilt) +
                     (kSphereRadius + kHeight - kSphereRadius * std::cos(angle)) * std::cos(tilt));
  };
  char above[96];
  std::snprintf(above, sizeof above, "%.9f,%.9f,%.0f", unit.longitude, unit.latitude, middle);
  auto globe = [&](const std::string& camera, const char* mode) {
    const std::string out = File(std::string("near-") + (mode ? mode : "bare") + ".png");
    std::vector<std::string> args{"globe", "--camera", camera, "--px", "400x300", "--out", out};
    if (mode) args.insert(args.end(), {"--data", data, "--mode", mode});
    const Outcome run = Run(args);
    EXPECT_EQ(0, run.status) << run.err;
    return PngImage(out);
  };
  // The line in the column: how many rows it inks above the lowest row that differs from the bare globe, up to
  // what lies behind it (the globe, or in both the wall's shade), and the colour of its middle row.
  struct Ink {
    int rows = 0;
    Rgb middle{};
  };
  auto inkOf = [](const PngImage& image, const PngImage& bare, int x) {
    int lowest = image.Height() - 1;
    while (lowest > 12 && Near(image.Pixel(x, lowest), bare.Pixel(x, lowest), 12)) --lowest;
    const Rgb behind = image.Pixel(x, lowest - 12);
    Ink ink;
    while (ink.rows < 12 && !Near(image.Pixel(x, lowest - ink.rows), behind, 12)) ++ink.rows;
    ink.middle = image.Pixel(x, lowest - ink.rows / 2);
    return ink;
  };
  // The unit above the line: its frame's width in the row through the middle of its fill, and how far its edge
  // there runs from the globe to the fill.
  struct Frame {
    int width = 0, edge = 0;
  };
  auto frameOf = [](const PngImage& image, const PngImage& bare, int lineTop) {
    PngImage::Box fill{};
    EXPECT_GT(image.CountIn({0, 0, image.Width(), lineTop - 3}, [](const Rgb& p) { return Near(p, kGlobeFriendFill, 12); },
                            &fill),
              100);
    const int y = (fill.top + fill.bottom) / 2;
    int left = fill.left, right = fill.right - 1;
    while (left > 0 && !Near(image.Pixel(left - 1, y), bare.Pixel(left - 1, y), 12)) --left;
    while (right + 1 < image.Width() && !Near(image.Pixel(right + 1, y), bare.Pixel(right + 1, y), 12)) ++right;
    int inside = left;
    while (inside < right && !Near(image.Pixel(inside, y), kGlobeFriendFill, 12)) ++inside;
    return Frame{right - left + 1, inside - left};
  };
  const std::string tilted = CameraText(below, kHeight, kTilt, 0);
  const PngImage bareAbove = globe(above, nullptr), bareTilted = globe(tilted, nullptr);
  const PngImage fromAbove = globe(above, "drape");
  const int column = 380;
  const Ink lineAbove = inkOf(fromAbove, bareAbove, column);
  const Frame frameAbove = frameOf(fromAbove, bareAbove, fromAbove.Height() / 2 + 20);
  ASSERT_GT(lineAbove.rows, 0);
  ASSERT_GT(frameAbove.width, 30);
  for (const char* mode : {"drape", "both"}) {
    SCOPED_TRACE(mode);
    const PngImage near = globe(tilted, mode);
    const Ink ink = inkOf(near, bareTilted, column);
    EXPECT_TRUE(Near(ink.middle, lineAbove.middle, 12))
        << "the line's middle " << ink.middle[0] << "," << ink.middle[1] << "," << ink.middle[2];
    EXPECT_LE(ink.rows, lineAbove.rows * scale(kLineAhead) + 2) << "from above " << lineAbove.rows;
    if (std::string(mode) != "drape") continue;
    int lineTop = near.Height() - 1;
    while (lineTop > 0 && Near(near.Pixel(column, lineTop), bareTilted.Pixel(column, lineTop), 12)) --lineTop;
    const Frame frame = frameOf(near, bareTilted, lineTop - ink.rows);
    EXPECT_NEAR(frameAbove.width * scale(kUnitAhead), frame.width, 2) << "from above " << frameAbove.width;
    EXPECT_LE(frame.edge, frameAbove.edge * scale(kUnitAhead) + 2) << "from above " << frameAbove.edge;
  }
}

// A line through a point and the camera that looks at the point from the side: the line's graphic, the name it is
// labelled with, its direction on the ground and length, and the camera's height, tilt and facing.
struct WallFromTheSide {
  const char* name;
  const char* symbol;
  const char* label;
  double bearing, length;
  double height, tilt, facing;
  // Whether the wall's top, 5 km up, stands below the camera's line of sight to the top of the frame.
  bool topInView;
  // The --camera of the view when not the one looking at the line's middle from the height, tilt and facing.
  const char* camera = nullptr;
};
void PrintTo(const WallFromTheSide& c, std::ostream* os) { *os << c.name; }

class GlobeWallTest : public GlobeCommandTest, public ::testing::WithParamInterface<WallFromTheSide> {};

// Seen from the side, the wall of a line shown in 3D stands above the ground, extruded and both ways, where the
// drape draws a line across the frame; its top, in the graphic's colour, runs along the wall's upper edge as the
// drape's line runs on the ground, and extruded its labels lie at the top beside it, along it as the drape's lie
// along the line, upright or (seen from the north) upside down as the drape draws them.
TEST_P(GlobeWallTest, AWallSeenFromTheSideStandsAboveTheGround) {
  const WallFromTheSide& c = GetParam();
  const LonLat middle{10, 50}, from = Destination(middle, c.bearing + 180, c.length / 2),
               to = Destination(middle, c.bearing, c.length / 2);
  char csv[256];
  std::snprintf(csv, sizeof csv, "WKT,Symbol_ID,Name\n\"LINESTRING (%.9f %.9f,%.9f %.9f)\",%s,%s\n", from.longitude,
                from.latitude, to.longitude, to.latitude, c.symbol, c.label);
  testsupport::WriteText(File("line.csv"), csv);
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "lines"}, File("line.gpkg"),
                                     File("line.csv")));
  auto globe = [&](const char* mode, const std::string& camera) {
    const std::string out = File(std::string("wall-") + mode + ".png");
    const Outcome run =
        Run({"globe", "--data", File("line.gpkg"), "--mode", mode, "--camera", camera, "--px", "400x300", "--out", out});
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_EQ("", run.err);
    return std::pair{PngImage(out), run.out};
  };
  // The graphic's friendly blue (its line on the ground, the wall's top); the wall's shade is darker.
  const auto blue = [](const Rgb& p) { return p[2] >= 170 && p[1] - p[0] > 40 && p[2] - p[0] > 60; };
  std::string camera = CameraLookingAt(middle, c.height, c.tilt, c.facing);
  if (c.camera) {
    // The default view turned, in 3D: the camera it tells is the same both ways, and the drape is read from it
    // (the drape's own default view, of no walls, stands nearer).
    const std::string told = globe("extrude", c.camera).second, from = "seen from --camera ";
    ASSERT_NE(std::string::npos, told.find(from)) << told;
    camera = told.substr(told.find(from) + from.size());
    const std::string both = globe("both", c.camera).second;
    EXPECT_EQ(camera, both.substr(std::min(both.size(), both.find(from) + from.size())));
    camera.pop_back();
    // Draped, the default view turned shows the line whole too.
    PngImage::Box line{0, 0, 0, 0};
    EXPECT_GT(globe("drape", c.camera).first.Count(blue, &line), 20);
    EXPECT_GT(line.left, 20);
    EXPECT_GT(line.top, 20);
    EXPECT_LT(line.right, 380);
    EXPECT_LT(line.bottom, 280);
  }
  const auto letter = [](const Rgb& p) { return Near(p, Rgb{255, 255, 255}, 40); };
  const PngImage draped = globe("drape", camera).first;
  PngImage::Box line{0, 0, 0, 0};
  const int drawn = draped.Count(blue, &line);
  ASSERT_GT(drawn, 20) << "the drape draws the line";
  if (c.camera) {
    // The default view turned shows the line whole, clear of the frame's edges, and in 3D its walls.
    EXPECT_GT(line.left, 20);
    EXPECT_GT(line.top, 20);
    EXPECT_LT(line.right, 380);
    EXPECT_LT(line.bottom, 280);
  }
  const Spread ground = SpreadOf(draped, [&](int x, int y) { return blue(draped.Pixel(x, y)); });
  // What is drawn over the ground (as the frame's bottom row shows it there) or the sky, in rows of a column: at
  // two columns a quarter of the drape's line in from its ends, clear of a boundary's echelon at its middle.
  const int columns[2] = {line.left + (line.right - line.left) / 4, line.right - 1 - (line.right - line.left) / 4};
  auto span = [](const PngImage& image, int x) {
    const Rgb floor = image.Pixel(x, image.Height() - 1);
    int top = image.Height(), bottom = 0;
    for (int y = 0; y < image.Height(); ++y)
      if (const Rgb p = image.Pixel(x, y); !Near(p, floor, 12) && !Near(p, kSky, 12))
        top = std::min(top, y), bottom = std::max(bottom, y + 1);
    return std::pair{top, bottom};
  };
  for (const int x : columns) {
    const auto [top, bottom] = span(draped, x);
    EXPECT_LT(bottom - top, 12) << "the drape's line at column " << x;
  }
  // The letters of the labels beyond a line's ends (before and after the middle of the line `along`, left and
  // right), those more than `above` pixels above the drape's line.
  auto labels = [&](const PngImage& image, const Spread& along, double above) {
    std::array<Spread, 2> ends;
    for (const int end : {0, 1})
      ends[end] = SpreadOf(image, [&](int x, int y) {
        return letter(image.Pixel(x, y)) && (x < along.x) == (end == 0) && ground.Above(x, y) > above;
      });
    return ends;
  };
  const std::array<Spread, 2> drapedLabels = labels(draped, ground, -1e9);
  if (*c.label)
    // The drape's own labels stand along its line, in its line.
    for (const Spread& label : drapedLabels) {
      ASSERT_GT(label.count, 20);
      EXPECT_NEAR(ground.axis, label.axis, 3);
      EXPECT_LT(ground.Off(label.x, label.y), 6);
    }
  for (const char* mode : {"extrude", "both"}) {
    SCOPED_TRACE(mode);
    const PngImage image = globe(mode, camera).first;
    for (const int x : columns) {
      const auto [top, bottom] = span(image, x);
      EXPECT_GT(bottom - top, 40) << "the wall at column " << x;
      if (!c.topInView) continue;
      // The wall's upper edge is its top, in the graphic's colour.
      EXPECT_GT(image.CountIn({x, top, x + 1, top + 3}, blue), 0) << "the top at column " << x;
    }
    if (!c.topInView) continue;
    // The top: blue pixels well above the drape's line, as many as the drape's line has.
    const Spread raised = SpreadOf(image, [&](int x, int y) { return blue(image.Pixel(x, y)) && ground.Above(x, y) > 20; });
    EXPECT_GT(raised.count, drawn / 2) << "of the drape's " << drawn;
    if (!*c.label) continue;
    // Extruded, each label lies at the top (above the drape's line), along it and in its line; both ways they are
    // draped, once.
    const std::array<Spread, 2> raisedLabels = labels(image, raised, 20);
    for (const int end : {0, 1}) {
      SCOPED_TRACE(end == 0 ? "the label before the line" : "the label after the line");
      const Spread &label = raisedLabels[end], &onGround = drapedLabels[end];
      if (std::string(mode) == "both") {
        EXPECT_LT(label.count, onGround.count / 10) << "of the drape's " << onGround.count;
        continue;
      }
      EXPECT_GT(label.count, onGround.count / 3) << "of the drape's " << onGround.count;
      EXPECT_NEAR(raised.axis, label.axis, 3);
      EXPECT_LT(raised.Off(label.x, label.y), 6) << "the label's middle off the top's line";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Walls, GlobeWallTest,
    ::testing::Values(
        // A phase line across the frame, its wall rising above the camera.
        WallFromTheSide{"PhaseLineTallerThanTheCamera", "GFGPGLP-------X", "", 90, 14300, 3000, 75, 0, false},
        WallFromTheSide{"BoundaryAndItsTop", "GFGPGLB----F--X", "", 90, 4300, 15000, 70, 0, true},
        // A phase line running south-east, seen facing a little east of north: it runs down the frame to the right.
        WallFromTheSide{"PhaseLineLabelledAtItsTop", "GFGPGLP-------X", "ALPHA", 135, 4300, 15000, 60, 10, true},
        WallFromTheSide{"PhaseLineLabelledSeenFromTheNorth", "GFGPGLP-------X", "ALPHA", 80, 4300, 15000, 55, 180, true},
        // The default view turned to look at the line from the south and from the south-west.
        WallFromTheSide{"BoundaryInTheDefaultViewTurned", "GFGPGLB----F--X", "", 90, 4300, 0, 0, 0, true, "auto,60"},
        WallFromTheSide{"PhaseLineInTheDefaultViewTurned", "GFGPGLP-------X", "ALPHA", 120, 4300, 0, 0, 0, true,
                        "auto,55,30"}),
    [](const ::testing::TestParamInfo<WallFromTheSide>& info) { return std::string(info.param.name); });

// What the Earth hides is not drawn over its face: a unit on the far side (at 170 W, 60 S, with its name, its
// direction of movement and 300 km up), extruded and both ways, seen from 20,000 km above 0, 0 and from three
// cameras tilted there and farther, leaves the bare globe's frame as it is; and the default view of 27 units round
// the world draws none of their frames farther than 20 pixels from the drape's. A billboard stands out towards
// the eye by up to a quarter of its distance, which from that far brought the far side's through the globe: 958
// to 1,689 pixels of the unit's drawn over the bare frame, and 2,409 of the 27 units' frames astray.
TEST_F(GlobeCommandTest, WhatTheEarthHidesIsNotDrawnOverItsFace) {
  testsupport::WriteText(File("far.csv"), "WKT,Symbol_ID,Name,Direction\n\"POINT Z (-170 -60 300000)\",SFGPUCI----D---,Alpha,45\n");
  const std::string far = File("far.gpkg");
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "units"}, far, File("far.csv")));
  for (const char* camera : {"0,0,20000000", "0,0,20000000,10,200", "0,-20,20000000,15,180", "20,0,30000000,10,250"}) {
    ASSERT_EQ(0, Run({"globe", "--camera", camera, "--px", "600x600", "--out", File("bare.png")}).status);
    const PngImage bare(File("bare.png"));
    for (const char* mode : {"extrude", "both"}) {
      SCOPED_TRACE(std::string(camera) + " " + mode);
      const Outcome run = Run({"globe", "--data", far, "--mode", mode, "--camera", camera, "--px", "600x600", "--out",
                               File("far.png")});
      // Told as beyond the camera's horizon.
      ASSERT_EQ(3, run.status) << run.err;
      EXPECT_NE(std::string::npos, run.err.find("beyond the camera's horizon, hidden by the earth")) << run.err;
      const PngImage image(File("far.png"));
      int drawn = 0;
      for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 600; ++x) drawn += Near(image.Pixel(x, y), bare.Pixel(x, y), 8) ? 0 : 1;
      EXPECT_EQ(0, drawn);
    }
  }
  ASSERT_NO_FATAL_FAILURE(WorldUnits());
  auto fills = [&](const char* mode) {
    const Outcome run = Run({"globe", "--data", File("world.gpkg"), "--mode", mode, "--px", "400x300", "--out",
                             File("world.png")});
    EXPECT_EQ(3, run.status) << run.err;
    const PngImage image(File("world.png"));
    std::vector<std::vector<bool>> fill(300, std::vector<bool>(400));
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 400; ++x) fill[y][x] = Near(image.Pixel(x, y), kGlobeFriendFill, 8);
    return fill;
  };
  const auto draped = fills("drape");
  // Within 20 pixels of the drape's fill: the drape draws a unit near the globe's edge as a sliver.
  std::vector<std::vector<bool>> near(300, std::vector<bool>(400));
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x)
      if (draped[y][x])
        for (int v = std::max(0, y - 20); v <= std::min(299, y + 20); ++v)
          for (int u = std::max(0, x - 20); u <= std::min(399, x + 20); ++u) near[v][u] = true;
  for (const char* mode : {"extrude", "both"}) {
    const auto shown = fills(mode);
    int astray = 0, drawn = 0;
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 400; ++x) {
        drawn += shown[y][x] ? 1 : 0;
        astray += shown[y][x] && !near[y][x] ? 1 : 0;
      }
    EXPECT_GT(drawn, 2000) << mode;
    EXPECT_EQ(0, astray) << mode;
  }
}

// A low camera tilted to look across the horizon along its heading, and how far in front of and beyond the
// horizon (along the ground, metres) its two units stand.
struct AcrossTheHorizon {
  const char* name;
  LonLat place;
  double height, tilt, heading, off;
};
void PrintTo(const AcrossTheHorizon& c, std::ostream* os) { *os << c.name; }

class GlobeHorizonTest : public GlobeCommandTest, public ::testing::WithParamInterface<AcrossTheHorizon> {};

// Seen across the horizon, extruded and both ways, a unit with its name and direction of movement standing on the
// ground in front of the horizon is drawn (its picture rising over the sky beyond the limb), and one beyond it,
// whose point the Earth hides though its upright picture would rise above the limb, is drawn with none of its
// picture, labels or vane, as the drape draws nothing of it, and told as beyond the horizon. One as far beyond it
// but 20 km up, whose place the camera sees over the limb, is drawn and not told, and draped (on the ground,
// hidden) told.
TEST_P(GlobeHorizonTest, AUnitJustBeyondTheHorizonIsHiddenWholeAndOneInFrontOfItDrawn) {
  const AcrossTheHorizon& c = GetParam();
  const std::string camera = CameraText(c.place, c.height, c.tilt, c.heading);
  ASSERT_EQ(0, Run({"globe", "--camera", camera, "--px", "400x300", "--out", File("bare.png")}).status);
  const PngImage bare(File("bare.png"));
  const double horizon = kSphereRadius * std::acos(kSphereRadius / (kSphereRadius + c.height));
  struct Unit {
    const char* name;
    double along, height;
    std::vector<const char*> modes, hidden;
  };
  const Unit units[] = {{"in front of the horizon", -c.off, 0, {"extrude", "both"}, {}},
                        {"beyond the horizon", c.off, 0, {"extrude", "both"}, {"extrude", "both"}},
                        {"beyond the horizon 20 km up", c.off, 20000, {"extrude", "both", "drape"}, {"drape"}}};
  for (const Unit& unit : units) {
    const LonLat at = Destination(c.place, c.heading, horizon + unit.along);
    char csv[160];
    std::snprintf(csv, sizeof csv, "WKT,Symbol_ID,Name,Direction\n\"POINT Z (%.9f %.9f %g)\",SFGPUCI----D---,Alpha,%g\n",
                  at.longitude, at.latitude, unit.height, c.heading + 90);
    testsupport::WriteText(File("unit.csv"), csv);
    std::filesystem::remove(File("unit.gpkg"));
    ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "units"}, File("unit.gpkg"),
                                       File("unit.csv")));
    for (const char* mode : unit.modes) {
      SCOPED_TRACE(std::string(unit.name) + " " + mode);
      const Outcome run = Run({"globe", "--data", File("unit.gpkg"), "--mode", mode, "--camera", camera, "--px",
                               "400x300", "--out", File("unit.png")});
      const PngImage image(File("unit.png"));
      int overGround = 0, overSky = 0;
      for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
          if (const Rgb under = bare.Pixel(x, y); !Near(image.Pixel(x, y), under, 8))
            ++(Near(under, kSky, 8) ? overSky : overGround);
      if (std::find(unit.hidden.begin(), unit.hidden.end(), mode) != unit.hidden.end()) {
        EXPECT_EQ(3, run.status) << run.err;
        EXPECT_NE(std::string::npos, run.err.find("beyond the camera's horizon, hidden by the earth")) << run.err;
        // Draped, the unit lies on the ground it stands over, hidden: told (a globe with a drape stands a row or
        // so higher at the limb than the bare one).
        if (std::string(mode) == "drape") continue;
        EXPECT_EQ(0, overGround);
        EXPECT_EQ(0, overSky);
      } else {
        EXPECT_EQ(0, run.status) << run.err;
        EXPECT_EQ("", run.err);
        if (unit.height == 0) {
          EXPECT_GT(overGround, 50);
        }
        EXPECT_GT(overSky, 50);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Horizons, GlobeHorizonTest,
    ::testing::Values(
        // The horizon 2.7 degrees above the frame's middle, 1,922 km off.
        AcrossTheHorizon{"From300KmFacingNorth", {10, 40}, 300000, 70, 0, 40000},
        // 4.6 degrees above it, 4,227 km off.
        AcrossTheHorizon{"From2000KmFacingSouthEast", {30, 20}, 2000000, 45, 135, 150000},
        // 0.6 degrees above it, 713 km off.
        AcrossTheHorizon{"From40KmFacingWest", {-60, -30}, 40000, 83, 260, 15000}),
    [](const ::testing::TestParamInfo<AcrossTheHorizon>& info) { return std::string(info.param.name); });

// The default view of 27 units round the world turned (--camera auto,TILT) tells the camera it looks from, which
// draws the same frame, and the census of that camera: those beyond its horizon told, status 3, extruded
// and both ways.
TEST_F(GlobeCommandTest, TheDefaultViewTurnedTellsItsCameraAndWhatIsBeyondItsHorizon) {
  ASSERT_NO_FATAL_FAILURE(WorldUnits());
  for (const char* mode : {"extrude", "both"}) {
    SCOPED_TRACE(mode);
    const Outcome turned = Run({"globe", "--data", File("world.gpkg"), "--mode", mode, "--camera", "auto,8,40", "--px",
                                "400x300", "--out", File("turned.png")});
    EXPECT_EQ(3, turned.status) << turned.err;
    const std::string from = "seen from --camera ";
    ASSERT_NE(std::string::npos, turned.out.find(from)) << turned.out;
    std::string camera = turned.out.substr(turned.out.find(from) + from.size());
    camera.pop_back();
    const Outcome given = Run({"globe", "--data", File("world.gpkg"), "--mode", mode, "--camera", camera, "--px",
                               "400x300", "--out", File("given.png")});
    EXPECT_EQ(3, given.status) << given.err;
    EXPECT_NE(std::string::npos, given.err.find("features left out, beyond the camera's horizon, hidden by the earth")) << given.err;
    EXPECT_EQ(given.err, turned.err);
    const PngImage image(File("turned.png")), same(File("given.png"));
    EXPECT_GT(image.Count([](const Rgb& p) { return Near(p, kGlobeFriendFill, 8); }), 2000);
    int differ = 0;
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 400; ++x) differ += Near(image.Pixel(x, y), same.Pixel(x, y), 8) ? 0 : 1;
    EXPECT_LT(differ, 100) << camera;
  }
}

// Six units from 175 E to 175 W along 52 N, written by ogr2ogr, seen from the default view turned
// (--camera auto,TILT,HEADING) in extrude and drape: each turned view either shows all six in front of its
// horizon, nothing told, or is refused with the largest tilt that does, which run shows all six. Before, the camera stood where the ground
// taken as flat was framed whole: at 70 degrees facing 200 two units were beyond the horizon, and the tilt
// advised by a refusal (74.9 for 85, 76.8 for 80 facing east) left two or three beyond it, status 3.
TEST_F(GlobeCommandTest, TheDefaultViewTurnedShowsItAllOrTellsATiltThatDoes) {
  ASSERT_NO_FATAL_FAILURE(SixUnitsAcross180());
  for (const char* mode : {"extrude", "drape"})
    for (const char* camera : {"auto,70,200", "auto,85", "auto,80,90", "auto,89,45", "auto,60,20"}) {
      SCOPED_TRACE(std::string(mode) + " " + camera);
      const auto run = [&](const std::string& asked) {
        return Run({"globe", "--data", File("six.gpkg"), "--mode", mode, "--camera", asked, "--px", "400x300", "--out",
                    File("six.png")});
      };
      Outcome turned = run(camera);
      if (turned.status == 2) {
        const std::string advice = "; the largest tilt that does is ", given = "(--camera ";
        const size_t at = turned.err.find(advice);
        ASSERT_NE(std::string::npos, at) << turned.err;
        const size_t from = turned.err.find(given, at) + given.size();
        const std::string advised = turned.err.substr(from, turned.err.find(')', from) - from);
        EXPECT_GT(std::stod(turned.err.substr(at + advice.size())), 30) << turned.err;
        turned = run(advised);
      }
      EXPECT_TRUE(DrawnButForLabelsGivenWay(turned)) << turned.err;
      EXPECT_EQ("", WithoutLabelsGivenWay(turned.err));
      EXPECT_GT(Count(PngImage(File("six.png")), kGlobeFriendFill), 50);
    }
}

// The default view turned faces the heading asked where it looks, the middle of the units across 180 degrees at
// 52 N, and prints the camera it looks from: that camera's line of sight meets the ground there facing 20 degrees
// (the camera stood on the far side of the middle, facing -159.6 degrees, status 0).
TEST_F(GlobeCommandTest, TheDefaultViewTurnedFacesTheHeadingAsked) {
  ASSERT_NO_FATAL_FAILURE(SixUnitsAcross180());
  for (const double heading : {20.0, -160.0, 100.0}) {
    SCOPED_TRACE(heading);
    const Outcome turned = Run({"globe", "--data", File("six.gpkg"), "--mode", "extrude", "--camera",
                                "auto,60," + std::to_string(heading), "--px", "400x300", "--out", File("turned.png")});
    ASSERT_TRUE(DrawnButForLabelsGivenWay(turned)) << turned.err;
    const std::string from = "seen from --camera ";
    const size_t at = turned.out.find(from);
    ASSERT_NE(std::string::npos, at) << turned.out;
    double longitude = 0, latitude = 0, height = 0, tilt = 0, own = 0;
    ASSERT_EQ(5, std::sscanf(turned.out.c_str() + at + from.size(), "%lf,%lf,%lf,%lf,%lf", &longitude, &latitude,
                             &height, &tilt, &own));
    EXPECT_EQ(60, tilt);
    const LonLat below{longitude, latitude};
    const LonLat target = Destination(below, own, GroundToTarget(height, tilt));
    EXPECT_NEAR(180, std::abs(target.longitude), 1);
    EXPECT_NEAR(52, target.latitude, 1);
    // The way the line of sight runs on where it meets the ground.
    EXPECT_NEAR(0, std::remainder(Bearing(target, below) + 180 - heading, 360.0), 0.1);
  }
}

// The first row from the top of a column that is not the sky's: where the globe's edge stands there.
int HorizonRow(const PngImage& image, int x) {
  for (int y = 0; y < image.Height(); ++y)
    if (!Near(image.Pixel(x, y), kSky, 6)) return y;
  return image.Height();
}

// A unit written by ogr2ogr where a camera 0.7 to 3 km up at 50 N or by Fiji looks, tilted 73 to 89 degrees and
// facing north, east or west (by Fiji also across 180): extruded, the bare globe's edge stands where the drape's
// does, row for row across the frame beside the unit, and level (as high at its left and right ends); at 73
// degrees it stands just above the frame, which the ground fills. The globe's own facets put it up to 13 rows
// lower, faceted, and 3 to 8 pixels out of level across 600 facing east or west. Draped, the unit seen from 88 and
// 89 degrees draws nothing, and is told so (status 3); it was not told, status 0.
TEST_F(GlobeCommandTest, TheBareGlobesEdgeStandsWhereTheDrapePutsIt) {
  constexpr int kWidth = 600;
  struct View {
    LonLat below;
    double height, tilt, heading;
  };
  for (const auto& [below, height, tilt, heading] :
       {View{{10, 50}, 3000, 73, 90}, View{{10, 50}, 3000, 75, 90}, View{{10, 50}, 3000, 85, 0}, View{{10, 50}, 3000, 88, 90},
        View{{10, 50}, 3000, 88, 270}, View{{10, 50}, 700, 89, 90}, View{{178, -18}, 700, 89, 270},
        View{{178, -18}, 3000, 88, 270}, View{{179.5, -18}, 3000, 88, 90}}) {
    SCOPED_TRACE(std::to_string(below.longitude) + " " + std::to_string(tilt) + " " + std::to_string(heading));
    const LonLat unit = Destination(below, heading, GroundToTarget(height, tilt));
    const double longitude = std::remainder(unit.longitude, 360.0);
    testsupport::WriteText(File("ahead.csv"), "WKT,Symbol_ID,Name\n\"POINT (" + std::to_string(longitude) + " " +
                                                  std::to_string(unit.latitude) + ")\",SFGPUCI----D---,A\n");
    ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "units"}, File("ahead.gpkg"),
                                       File("ahead.csv")));
    std::vector<PngImage> images;
    for (const char* mode : {"extrude", "drape"}) {
      const std::string out = File(std::string("edge-") + mode + ".png");
      const std::string camera = CameraText(below, height, tilt, heading);
      const Outcome run = Run(
          {"globe", "--data", File("ahead.gpkg"), "--mode", mode, "--camera", camera, "--px", "600x300", "--out", out});
      // Draped, seen at the steepest tilts, the unit draws nothing, and is told so: its frame is the bare globe's.
      const bool none = run.err.find("in view, but nothing of it is drawn in the frame") != std::string::npos;
      ASSERT_EQ(none ? 3 : 0, run.status) << run.err;
      if (none) {
        EXPECT_EQ(std::string("drape"), mode);
        ASSERT_EQ(0, Run({"globe", "--camera", camera, "--px", "600x300", "--out", File("edge-bare.png")}).status);
        const PngImage drawn(out), bare(File("edge-bare.png"));
        int differing = 0;
        for (int y = 0; y < drawn.Height(); ++y)
          for (int x = 0; x < drawn.Width(); ++x) differing += Near(drawn.Pixel(x, y), bare.Pixel(x, y), 6) ? 0 : 1;
        EXPECT_EQ(0, differing);
      }
      images.emplace_back(out);
    }
    int worst = 0;
    for (int x = 0; x < kWidth; x += 5)
      if (std::abs(x - kWidth / 2) > 100)
        worst = std::max(worst, std::abs(HorizonRow(images[0], x) - HorizonRow(images[1], x)));
    EXPECT_LE(worst, 1);
    EXPECT_LE(std::abs(HorizonRow(images[0], 0) - HorizonRow(images[0], kWidth - 1)), 1);
  }
}

// The graticule lies on the ground in every mode: seen from 3 km up, tilted 80 degrees and facing north 143 m
// east of the meridian of 30 E, the meridian meets the frame's bottom row where the ground there lies, 11.7
// pixels left of the middle; from 58 N facing north, the parallel of 60 N and the meridians lie beyond the
// horizon, and none of them shows. It stood 3 km above the ground: a line at the horizon's height (800 pixels),
// and the meridian not down to the frame's bottom.
// Draped over the whole globe, 27 units round the world leave its lines whole where they draw nothing (they
// were broken into dashes, a quarter of them drawn).
TEST_F(GlobeCommandTest, TheGraticuleLiesOnTheGround) {
  ASSERT_NO_FATAL_FAILURE(WorldUnits());
  const auto graticule = [](const Rgb& p) { return Near(p, kGraticule, 40) && p[0] > 150; };
  for (const char* mode : {"extrude", "drape"}) {
    SCOPED_TRACE(mode);
    const std::string out = File("meridian.png");
    const LonLat below{30 + 143 / (kSphereRadius * std::cos(50 * kRadian)) / kRadian, 50};
    const std::string camera = CameraText(below, 3000, 80, 0);
    const Outcome along = Run({"globe", "--data", File("world.gpkg"), "--mode", mode, "--camera", camera, "--px",
                               "400x300", "--out", out});
    ASSERT_NE(1, along.status) << along.err;
    PngImage::Box line{0, 0, 0, 0};
    ASSERT_GT(PngImage(out).CountIn({0, 298, 400, 300}, graticule, &line), 0);
    EXPECT_NEAR(200 - 11.7, (line.left + line.right) / 2.0, 1.5);

    const Outcome beyond = Run({"globe", "--data", File("world.gpkg"), "--mode", mode, "--camera", "10,58,3000,88,0",
                                "--px", "400x300", "--out", out});
    ASSERT_NE(1, beyond.status) << beyond.err;
    EXPECT_EQ(0, PngImage(out).Count(graticule));
  }
  const Outcome bare = Run({"globe", "--px", "400x300", "--out", File("bare.png")});
  ASSERT_EQ(0, bare.status) << bare.err;
  const Outcome draped = Run({"globe", "--data", File("world.gpkg"), "--mode", "drape", "--px", "400x300", "--out",
                              File("draped.png")});
  ASSERT_EQ(3, draped.status) << draped.err;
  const int lines = PngImage(File("bare.png")).Count(graticule);
  EXPECT_GT(lines, 2000);
  EXPECT_GT(PngImage(File("draped.png")).Count(graticule), lines * 8 / 10);
}

// A camera asked for of the sample data, the modes it is drawn in, whether it shows none of the data (told) and
// whether the census tells the data as beyond its horizon.
struct CameraOfTheSample {
  const char* name;
  std::string camera;
  std::vector<const char*> modes;
  bool told, beyondTheHorizon;
  std::string px = "400x300";
};
void PrintTo(const CameraOfTheSample& c, std::ostream* os) { *os << c.name; }

class GlobeCameraTest : public GlobeCommandTest, public ::testing::WithParamInterface<CameraOfTheSample> {};

// The middle of the sample data, and a camera 20 km up south of it tilted 75 degrees to look at it, 77 km off.
constexpr LonLat kSampleMiddle{10.085, 50.06};
const std::string kLookingAtTheSample = CameraLookingAt(kSampleMiddle, 20000, 75, 0);

// A camera that shows none of the sample data draws the bare globe and tells it as quolmap map tells an --extent
// without the data, status 3, at every frame size: where the data lies and the default view's camera, which
// shows it (drawn with nothing told in the first mode of the case). Before, "drew the globe with 5 layers",
// status 0, and so for data just beyond the frame at some sizes. A camera tilted to look at the data from where
// looking straight down shows none of it draws it, nothing told.
TEST_P(GlobeCameraTest, ACameraThatShowsNoneOfTheDataIsToldWithOneThatShowsIt) {
  const CameraOfTheSample& c = GetParam();
  const std::string data = Sample();
  ASSERT_EQ(0, Run({"globe", "--camera", c.camera, "--px", c.px, "--out", File("bare.png")}).status);
  const PngImage bare(File("bare.png"));
  const auto drawnOver = [](const PngImage& image, const PngImage& under) {
    int drawn = 0;
    for (int y = 0; y < image.Height(); ++y)
      for (int x = 0; x < image.Width(); ++x) drawn += Near(image.Pixel(x, y), under.Pixel(x, y), 8) ? 0 : 1;
    return drawn;
  };
  for (const char* mode : c.modes) {
    SCOPED_TRACE(mode);
    const std::string out = File("asked.png");
    const Outcome run = Run({"globe", "--data", data, "--mode", mode, "--camera", c.camera, "--px", c.px, "--out", out});
    EXPECT_EQ(c.beyondTheHorizon,
              run.err.find("features left out, beyond the camera's horizon, hidden by the earth") != std::string::npos)
        << run.err;
    if (!c.told) {
      EXPECT_TRUE(DrawnButForLabelsGivenWay(run)) << run.err;
      EXPECT_EQ("", WithoutLabelsGivenWay(run.err));
      EXPECT_GT(drawnOver(PngImage(out), bare), 2000);
      continue;
    }
    EXPECT_EQ(3, run.status) << run.err;
    const std::string told = "quolmap: warning: --camera " + c.camera +
                             " shows none of the features, and the globe is bare of them: the data lies within ";
    ASSERT_TRUE(HoldsAll(run.err, {told, " (longitudes and latitudes); --camera ", " shows them\n"})) << run.err;
    EXPECT_EQ(0, drawnOver(PngImage(out), bare));
    if (mode != c.modes.front()) continue;
    const size_t at = run.err.find(" shows them\n"), from = run.err.rfind("--camera ", at) + 9;
    const std::string shows = run.err.substr(from, at - from);
    ASSERT_EQ(0, Run({"globe", "--camera", shows, "--px", c.px, "--out", File("bare.png")}).status);
    const Outcome shown =
        Run({"globe", "--data", data, "--mode", mode, "--camera", shows, "--px", c.px, "--out", File("shown.png")});
    EXPECT_TRUE(DrawnButForLabelsGivenWay(shown)) << shows << ": " << shown.err;
    EXPECT_EQ("", WithoutLabelsGivenWay(shown.err));
    EXPECT_GT(drawnOver(PngImage(File("shown.png")), PngImage(File("bare.png"))), 2000) << shows;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cameras, GlobeCameraTest,
    ::testing::Values(
        CameraOfTheSample{"LongitudeAndLatitudeSwapped", "50,10,20000", {"drape", "extrude", "both"}, true, true},
        CameraOfTheSample{"TwentyDegreesEast", "30.08,50.05,20000", {"extrude"}, true, true},
        CameraOfTheSample{"OnTheFarSide", "-169.92,-50.05,20000", {"both"}, true, true},
        CameraOfTheSample{"OverThePacific", "120,-40,4000000", {"extrude"}, true, true},
        // North of the data facing north, and south of it facing south: the data behind the camera.
        CameraOfTheSample{"TiltedAwayNorth", "10.08,51,8000,60,0", {"extrude", "drape"}, true, false},
        CameraOfTheSample{"TiltedAwaySouth", "10.08,49.5,30000,50,180", {"both"}, true, false},
        // Straight down from where the tilted camera below stands, 77 km south of the data.
        CameraOfTheSample{"StraightDownSouthOfTheData",
                          kLookingAtTheSample.substr(0, kLookingAtTheSample.rfind(',', kLookingAtTheSample.rfind(',') - 1)),
                          {"extrude"}, true, false},
        CameraOfTheSample{"TiltedToLookAtTheData", kLookingAtTheSample, {"extrude", "both", "drape"}, false, false},
        // Looking past the data, which lies just beyond the frame's bottom edge, within a symbol's reach of it:
        // nothing of it drawn at these sizes (extruded, the top of a billboard shows), where nothing was told.
        CameraOfTheSample{"PastTheDataAt640x480", "10,50,100000,30", {"drape", "both"}, true, false, "640x480"},
        CameraOfTheSample{"AboveTheDataLookingAwayAt320x240", "10.08,50.06,50000,45", {"extrude", "drape"}, true,
                          false, "320x240"}),
    [](const ::testing::TestParamInfo<CameraOfTheSample>& info) { return std::string(info.param.name); });

TEST_F(GlobeCommandTest, TheDemoSceneShowsTheGraphicsOfTheSceneAndOfTheGLDisplay) {
  const std::string out = File("demo-scene.png");
  const Outcome run = Run({"globe", "--demo-scene", "--px", "320x240", "--out", out});
  ASSERT_EQ(0, run.status) << run.err;
  EXPECT_NE(std::string::npos, run.out.find("the demo scene holds 8 3D graphics")) << run.out;
  const PngImage image(out);
  // The labelled billboard, the dome and the group added to the scene; the text points in white; the area
  // drawn into the GL display on the ground in its fill's green, as a map draws it, open at its hole.
  EXPECT_GT(image.Count([](const Rgb& p) { return Near(p, Rgb{60, 120, 250}, 12); }), 500);
  EXPECT_GT(image.Count([](const Rgb& p) { return p[0] > 200 && p[1] > 100 && p[1] < 180 && p[2] < 80; }), 1000);
  EXPECT_GT(image.Count([](const Rgb& p) { return p[0] > 170 && p[1] < 100 && p[2] > 180; }), 500);
  EXPECT_GT(image.Count([](const Rgb& p) { return p[0] > 230 && p[1] > 230 && p[2] > 230; }), 300);
  EXPECT_GT(image.Count([](const Rgb& p) { return Near(p, Rgb{40, 200, 90}, 6); }), 3000);
  EXPECT_TRUE(Near(kGlobe, image.Pixel(160, 120), 4)) << "the area's hole";
}

TEST_F(GlobeCommandTest, TheCommandLineIsChecked) {
  EXPECT_EQ(2, Run({"globe"}).status);
  EXPECT_EQ(2, Run({"globe", "--out", File("g.png"), "--mode", "flat"}).status);
  EXPECT_EQ(2, Run({"globe", "--out", File("g.png"), "--camera", "1,2"}).status);
  EXPECT_EQ(2, Run({"globe", "--out", File("g.png"), "--camera", "1,95,100"}).status);
  // Numbers as a user writes them: no hexadecimal, no distance from which nothing shows, and none so small that
  // the camera's place and the point it looks at are one (1e-6 drew the whole globe from afar, turned). A tilt
  // from 0 to 180 degrees, a heading of degrees, and no more. The number that is wrong is named with its range.
  const std::vector<std::pair<std::string, std::string>> refused = {
      {"10,50,1e300", "its DISTANCE lies from 0.001 metres (a millimetre) to 1e9 (where the globe is a few pixels "
                      "across), not 1e300"},
      {"10,50,1e10", "its DISTANCE lies from 0.001 metres"},
      {"10,50,0.0009", "its DISTANCE lies from 0.001 metres"},
      {"10,50,1e-6", "its DISTANCE lies from 0.001 metres"},
      {"10,50,1e-300", "its DISTANCE lies from 0.001 metres"},
      {"10,50,0", "its DISTANCE lies from 0.001 metres"},
      {"10,50,inf", "its DISTANCE is a decimal number, not \"inf\""},
      {"10,50,0x10", "its DISTANCE is a decimal number, not \"0x10\""},
      {"0x10,50,100000", "its LON is a decimal number, not \"0x10\""},
      {"1,95,100", "its LAT lies from -90 to 90 degrees, not 95"},
      {"1,-90.5,100", "its LAT lies from -90 to 90 degrees, not -90.5"},
      {"10,50,100,181", "its TILT lies from 0 (straight down) to 180 degrees (90 looks at the horizontal), not 181"},
      {"10,50,100,-1", "its TILT lies from 0 (straight down) to 180 degrees"},
      {"10,50,100,nan", "its TILT is a decimal number, not \"nan\""},
      {"10,50,100,30,1e7", "its HEADING lies within 1e6 degrees either way of north, not 1e7"},
      {"1,2", "2 numbers, not 3 to 5"},
      {"10,50,100,30,20,5", "6 numbers, not 3 to 5"},
      {"10,50,100,", "its TILT is a decimal number, not \"\""},
      // The default view turned: a tilt below 90, a heading, and no more.
      {"auto,", "its TILT is a decimal number, not \"\""},
      {"auto,90", "its TILT after auto lies from 0 (straight down) to below 90 degrees, not 90"},
      {"auto,-5", "its TILT after auto lies from 0 (straight down) to below 90 degrees, not -5"},
      {"auto,30,20,5", "3 numbers after auto, not 0 to 2"},
      {"autos,30", "2 numbers, not 3 to 5"},
      {"auto30", "1 number, not 3 to 5"},
      {"auto,,30", "its TILT is a decimal number, not \"\""},
      // A camera too long for a message keeps its rule whole: the text given is cut, not the tilt's range.
      {"10." + std::string(400, '0') + "1,50,100,181",
       "its TILT lies from 0 (straight down) to 180 degrees (90 looks at the horizontal), not 181 (in \"10.000"}};
  for (const auto& [camera, wrong] : refused) {
    const Outcome run = Run({"globe", "--out", File("g.png"), "--camera", camera});
    EXPECT_EQ(2, run.status) << camera;
    const std::string form = "--camera takes LON,LAT,DISTANCE[,TILT[,HEADING]] or auto[,TILT[,HEADING]]: ";
    EXPECT_NE(std::string::npos, run.err.find(form + wrong)) << run.err;
    if (camera.size() < 100) {
      EXPECT_NE(std::string::npos, run.err.find("(in \"" + camera + "\")")) << run.err;
    }
  }
  // From a millimetre up, the ground fills the frame (from 1e-6 the whole globe was drawn from afar, turned).
  const Outcome near = Run({"globe", "--out", File("near.png"), "--camera", "10,50,0.001", "--px", "64x48"});
  ASSERT_EQ(0, near.status) << near.err;
  EXPECT_EQ(64 * 48, Count(PngImage(File("near.png")), kGlobe));
  for (const char* camera : {"10,50,100,0,30", "auto,0,30"}) {
    const Outcome turned = Run({"globe", "--out", File("g.png"), "--camera", camera});
    EXPECT_EQ(2, turned.status);
    EXPECT_TRUE(HoldsAll(turned.err, {"--camera's HEADING turns a view from an angle", "give a TILT above 0"})) << turned.err;
  }
  // The whole globe's default view stands too far off to look at its middle tilted 40 degrees.
  const Outcome past = Run({"globe", "--out", File("g.png"), "--camera", "auto,40", "--px", "80x60"});
  EXPECT_EQ(2, past.status);
  EXPECT_TRUE(HoldsAll(past.err, {"--camera auto,40 turns the default view too far: no camera tilted 40 degrees shows "
                                  "what it frames whole; "}))
      << past.err;
  EXPECT_FALSE(std::filesystem::exists(File("g.png")));
  EXPECT_EQ(2, Run({"map", "--data", File("missing.gpkg"), "--out", File("m.png"), "--extent", "0x10,0,1,1"}).status);
  EXPECT_EQ(2, Run({"map", "--data", File("missing.gpkg"), "--out", File("m.png"), "--size", "0x10"}).status);
  EXPECT_EQ(2, Run({"globe", "--out", File("g.png"), "--px", "4"}).status);
  EXPECT_EQ(2, Run({"globe", "--out", File("g.png"), "--layer", "force_elements"}).status);
  EXPECT_EQ(1, Run({"globe", "--out", File("g.png"), "--data", File("missing.gpkg")}).status);
  EXPECT_EQ(0, Run({"globe", "--help"}).status);
}

}  // namespace
}  // namespace quolmaptest
