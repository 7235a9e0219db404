// quolmap globe on data written by ogr2ogr: units, their amplifiers and directions, and point graphics stand in
// 3D and lie draped at the size and in the shape the map gives them, each drawn once.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/apps/quolmap/CameraAim.h"
#include "tests/apps/quolmap/UserDataMap.h"

namespace quolmaptest::userdata::globesymbols {
namespace {

TEST_F(UserDataMapTest, OnTheGlobeExtrudedUnitsStandAsBillboardsAndASensorRadiusMakesASphere) {
  // Every column is text, as GDAL writes a CSV; the radius is in metres, the colour in 0 to 255.
  const std::string plain = UnitsGeoPackage("globe-units");
  const std::string sensed = UnitsGeoPackage("globe-sensed",
                                             "WKT,Symbol_ID,Name,SenRadius,SenColorR,SenColorG,SenColorB,SenColorA\n"
                                             "\"POINT (10.00 50.00)\",SFGPUCI----D---,A Company,3000,255,255,0,255\n"
                                             "\"POINT (10.10 50.04)\",SHGPUCA----E---,Enemy Tank,,,,,\n");
  const Outcome run = Run({"globe", "--data", plain, "--mode", "extrude", "--px",
                           "400x300", "--out", File("globe-units.png")});
  ASSERT_EQ(0, run.status) << run.err;
  const PngImage units(File("globe-units.png"));
  EXPECT_GT(CountOf(units, kFriendFill), 100);
  EXPECT_GT(CountOf(units, kHostileFill), 50);
  const auto yellow = [](const Rgb& p) { return p[0] > 160 && p[1] > 160 && p[2] < 90; };
  EXPECT_EQ(0, units.Count(yellow));

  const Outcome again = Run({"globe", "--data", sensed, "--mode", "extrude", "--px",
                             "400x300", "--out", File("globe-sensed.png")});
  ASSERT_EQ(0, again.status) << again.err;
  const PngImage sensor(File("globe-sensed.png"));
  // The friendly unit's sphere of 3 km is yellow around it; the hostile unit has none.
  EXPECT_GT(sensor.Count(yellow), 500);
  EXPECT_GT(CountOf(sensor, kHostileFill), 50);
}

// A single concertina fence across the middle of the frame: its loops stand on the line's left (north, above it
// on the frame) as on the map, not a band around the line, at the scale of the picture the command draws.
TEST_F(UserDataMapTest, OnTheGlobeAConcertinaFenceShowsItsLoopsOnItsLeft) {
  const std::string data = UnitsGeoPackage(
      "wire", "WKT,Symbol_ID\n\"LINESTRING (9.95 50.00,10.15 50.00)\",GFMPOWCS------X\n");
  // The camera above the line's middle (the default view stands the loops, not the line, in the middle).
  const Outcome run = Run({"globe", "--data", data, "--mode", "extrude", "--camera", "10.05,50,35000", "--px",
                           "400x300", "--out", File("wire.png")});
  ASSERT_EQ(0, run.status) << run.err;
  const PngImage image(File("wire.png"));
  const Rgb globe{46, 94, 150};
  auto drawn = [&](int top, int bottom) {
    int count = 0;
    // The middle third of the line, below the camera.
    for (int y = top; y < bottom; ++y)
      for (int x = 150; x < 250; ++x) count += Near(globe, image.Pixel(x, y), 20) ? 0 : 1;
    return count;
  };
  const int line = drawn(148, 153), above = drawn(136, 146), below = drawn(155, 165);
  EXPECT_GE(line, 100) << "the line";
  EXPECT_GT(above, 150) << "the loops";
  EXPECT_LT(below * 4, above) << "nothing much on the right";
}

// One friendly unit seen from straight above at a tactical, an operational and a theatre distance: its
// billboard, standing on the ground, keeps the width on screen that a map of the same symbol size gives its
// frame, and so does its draped copy (the billboard stood 5 km above the ground, larger by that perspective and
// off its place; the draped copy was made for the billboard's share of the view, a ninth larger).
TEST_F(UserDataMapTest, OnTheGlobeASymbolKeepsItsSizeOnScreenAtEveryDistance) {
  const std::string data =
      UnitsGeoPackage("one-unit", "WKT,Symbol_ID,Name\n\"POINT (10.00 50.00)\",SFGPUCI----D---,A Company\n");
  auto frameBox = [&](const std::vector<std::string>& arguments, const std::string& out) {
    std::vector<std::string> all = arguments;
    all.insert(all.end(), {"--px", "400x300", "--size", "24", "--out", File(out)});
    const Outcome run = Run(all);
    EXPECT_EQ(0, run.status) << run.err;
    PngImage::Box box{0, 0, 0, 0};
    PngImage(File(out)).Count([](const Rgb& p) { return Near(p, kFriendFill, 8); }, &box);
    return box;
  };
  const PngImage::Box map = frameBox({"map", "--data", data}, "one-unit-map.png");
  const int mapWidth = map.right - map.left;
  ASSERT_GT(mapWidth, 30);
  for (double distance : {20000.0, 200000.0, 3000000.0}) {
    const std::string camera = "10,50," + std::to_string(distance);
    for (const char* mode : {"extrude", "drape"}) {
      const PngImage::Box box =
          frameBox({"globe", "--data", data, "--mode", mode, "--camera", camera}, std::string("one-unit-") + mode + ".png");
      EXPECT_NEAR(mapWidth, box.right - box.left, mapWidth * 0.06) << mode << " " << distance;
      // Where the camera looks: at the frame's centre.
      EXPECT_NEAR(200, (box.left + box.right) / 2.0, 2) << mode << " " << distance;
      EXPECT_NEAR(150, (box.top + box.bottom) / 2.0, 2) << mode << " " << distance;
    }
  }
}

// A decision point and a labelled unit, each alone in a class of a GeoPackage written by GDAL, from 10 km to a
// theatre's distance: draped and shown in 3D, the star, the unit's frame and the labels of both are as large on
// the screen as a map draws them. The drape was sized for a map of all the data: a graphic alone at one place
// drew nothing, and as the camera came close the star and its label grew to fill the frame; the draped unit's
// labels were two thirds of the map's, and a point graphic's billboard a quarter of its picture on the map.
class UserDataSizeOnScreenTest : public UserDataMapTest, public ::testing::WithParamInterface<std::vector<double>> {};

TEST_P(UserDataSizeOnScreenTest, OnTheGlobeGraphicsAndLabelsAreAsLargeAsOnTheMapAtEveryDistance) {
  const std::string data =
      UnitsGeoPackage("sized", "WKT,Symbol_ID,Name\n\"POINT (10.00 50.00)\",SFGPUCI----D---,A Company\n");
  testsupport::WriteText(File("sized-star.csv"), "WKT,Symbol_ID,Name\n\"POINT (10.00 50.00)\",GFGPGPPD------X,DP 7\n");
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-update", "-a_srs", "EPSG:4326", "-nln", "star"}, data, File("sized-star.csv")));
  struct Sizes {
    int starWidth = 0, starHeight = 0, starLabel = 0, frameWidth = 0, frameHeight = 0, unitLabel = 0;
  };
  // The star's light blue, the labels' black on the map and white on the globe (not the graticule's grey).
  const auto star = [](const Rgb& p) { return p[2] > 220 && p[1] > 180 && p[0] < 190; };
  auto measure = [&](std::vector<std::string> arguments, bool globe) {
    const auto text = [globe](const Rgb& p) {
      return globe ? p[0] > 190 && p[1] > 190 && p[2] > 190 && !Near(p, Rgb{222, 228, 236}, 8)
                   : p[0] < 100 && p[1] < 100 && p[2] < 100;
    };
    Sizes sizes;
    for (const char* layer : {"star", "units"}) {
      std::vector<std::string> all = arguments;
      const std::string out = File(std::string("sized-") + layer + ".png");
      all.insert(all.end(), {"--layer", layer, "--px", "400x300", "--size", "24", "--out", out});
      const Outcome run = Run(all);
      EXPECT_EQ(0, run.status) << run.err;
      const PngImage image(out);
      // What the view's centre shows.
      const PngImage::Box middle{70, 50, 330, 250};
      PngImage::Box shape{0, 0, 0, 0}, label{0, 0, 0, 0};
      if (std::string(layer) == "star") {
        image.CountIn(middle, star, &shape);
        image.CountIn(shape, text, &label);
        sizes.starWidth = shape.right - shape.left;
        sizes.starHeight = shape.bottom - shape.top;
        sizes.starLabel = label.right - label.left;
      } else {
        image.CountIn(middle, [](const Rgb& p) { return Near(p, kFriendFill, 8); }, &shape);
        image.CountIn({shape.left - 120, shape.top - 6, shape.left - 3, shape.bottom + 6}, text, &label);
        sizes.frameWidth = shape.right - shape.left;
        sizes.frameHeight = shape.bottom - shape.top;
        sizes.unitLabel = label.right - label.left;
      }
    }
    return sizes;
  };
  const Sizes map = measure({"map", "--data", data}, false);
  ASSERT_GT(map.starWidth, 60);
  ASSERT_GT(map.starLabel, 30);
  ASSERT_GT(map.unitLabel, 30);
  for (double distance : GetParam())
    for (const char* mode : {"drape", "extrude"}) {
      SCOPED_TRACE(std::string(mode) + " from " + std::to_string(distance));
      const Sizes globe =
          measure({"globe", "--data", data, "--mode", mode, "--camera", "10,50," + std::to_string(distance)}, true);
      EXPECT_NEAR(map.starWidth, globe.starWidth, map.starWidth * 0.1);
      EXPECT_NEAR(map.starHeight, globe.starHeight, map.starHeight * 0.1);
      EXPECT_NEAR(map.frameWidth, globe.frameWidth, map.frameWidth * 0.1);
      EXPECT_NEAR(map.frameHeight, globe.frameHeight, map.frameHeight * 0.1);
      if (std::string(mode) == "drape") {
        EXPECT_NEAR(map.unitLabel, globe.unitLabel, map.unitLabel * 0.1);
        EXPECT_NEAR(map.starLabel, globe.starLabel, map.starLabel * 0.1);
      } else {
        // A billboard's labels are a fifth of its side high, a little larger than the map's.
        EXPECT_GE(globe.unitLabel, map.unitLabel * 0.9);
        EXPECT_LE(globe.unitLabel, map.unitLabel * 1.25);
      }
    }
}

// Tactical and operational distances, and a theatre's.
INSTANTIATE_TEST_SUITE_P(Distances, UserDataSizeOnScreenTest,
                         ::testing::Values(std::vector<double>{10000.0, 20000.0},
                                           std::vector<double>{100000.0, 3000000.0}),
                         [](const ::testing::TestParamInfo<std::vector<double>>& info) {
                           return info.index == 0 ? std::string("Near") : std::string("Far");
                         });

// A point graphic alone in a GeoPackage, of each family of point renderers, is drawn on the globe at the size a
// map gives it, draped and in 3D: the layers were sized for a map of the data's extent, which for one point has
// no size, and the globe was drawn blank with every graphic counted drawn. In 3D its lines are as wide and of
// the colour the drape gives them (the friendly colour's pixels within a quarter of the drape's): its picture,
// drawn 128 pixels wide and squeezed by the texture, showed an observation post's, a mine's and a task's lines
// thin and faint (30 of the drape's 175, 20 of 84, 83 of 158) and every line with a pale fringe (a point
// target's cross 504 pixels paler than its 500 of the friendly colour).
class UserDataPointGraphicTest : public UserDataMapTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(UserDataPointGraphicTest, OnTheGlobeAPointGraphicAloneIsDrawn) {
  const Rgb globe{46, 94, 150};
  const char* identifier = GetParam();
  const std::string data = UnitsGeoPackage(
      "alone", (std::string("WKT,Symbol_ID,Name\n\"POINT (10.00 50.00)\",") + identifier + ",A1\n").c_str());
  const Outcome mapped = Run({"map", "--data", data, "--px", "400x300", "--out", File("alone-map.png")});
  ASSERT_EQ(0, mapped.status) << mapped.err;
  const int onTheMap = PngImage(File("alone-map.png")).Count([](const Rgb& p) { return !IsWhite(p); });
  int draped = 0;
  for (const char* mode : {"drape", "extrude"}) {
    const Outcome run = Run({"globe", "--data", data, "--mode", mode, "--px", "400x300", "--out", File("alone.png")});
    EXPECT_EQ(0, run.status) << mode << ": " << run.err;
    const PngImage image(File("alone.png"));
    const int drawn = image.Count([&](const Rgb& p) { return !Near(p, globe, 20); });
    EXPECT_GT(drawn, std::min(onTheMap / 3, 100)) << mode;
    const int friendly = image.Count([](const Rgb& p) { return Near(p, kFriendFill, 12); });
    if (std::string(mode) == "drape") {
      draped = friendly;
    } else if (draped > 50) {
      EXPECT_NEAR(draped, friendly, draped / 4) << "the lines in the colour and width of the drape's";
      const int pale = image.Count([](const Rgb& p) {
        return p[0] >= 150 && p[0] <= 235 && p[1] >= 230 && p[2] >= 248 && p[2] - p[0] > 15;
      });
      EXPECT_LT(pale, friendly * 3 / 4) << "a pale fringe round the lines";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Families, UserDataPointGraphicTest,
                         ::testing::Values("GFGPGPUUD--F--X", "GFSPPX-----F--X", "GFFPPTS----F--X", "GFMPOAOF---F--X",
                                           "GFOPED-----F--X", "GFMPOMU----F--X", "GFGPDPO----F--X", "GFTPD------F--X",
                                           "WA--PL---------"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return NameOf(info.param); });

// Shown both ways from 20 km, each unit is drawn once: as its billboard, standing on the ground where its draped
// copy would lie (the billboard stood 5 km above its copy, 60 pixels off it, and its labels stood beside the
// copy's). A point graphic is drawn once, draped (its billboard stood beside it); a phase line's wall stands
// over its draped line, and its labels are the drape's white ones alone (the wall's black ones stood beside).
TEST_F(UserDataMapTest, OnTheGlobeShownBothWaysEachUnitGraphicAndLabelIsDrawnOnce) {
  const std::string data =
      UnitsGeoPackage("twice", "WKT,Symbol_ID,Name\n\"POINT (10.00 50.00)\",SFGPUCI----D---,A Company\n");
  testsupport::WriteText(File("twice-star.csv"), "WKT,Symbol_ID,Name\n\"POINT (10.00 50.00)\",GFGPGPPD------X,DP 7\n");
  testsupport::WriteText(File("twice-line.csv"),
                         "WKT,Symbol_ID,Name\n\"LINESTRING (10.00 49.99,10.00 50.01)\",GFGPGLP-------X,AMBER\n");
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-update", "-a_srs", "EPSG:4326", "-nln", "star"}, data, File("twice-star.csv")));
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-update", "-a_srs", "EPSG:4326", "-nln", "line"}, data, File("twice-line.csv")));
  auto globe = [&](const std::string& layer, const std::string& mode) {
    const std::string out = File("twice-" + layer + "-" + mode + ".png");
    const Outcome run = Run({"globe", "--data", data, "--layer", layer, "--mode", mode, "--camera", "10,50,20000",
                             "--px", "400x300", "--size", "24", "--out", out});
    EXPECT_EQ(0, run.status) << run.err;
    return PngImage(out);
  };
  const PngImage unitDraped = globe("units", "drape"), unitBoth = globe("units", "both");
  EXPECT_EQ("", ImageDifference(globe("units", "extrude"), unitBoth)) << "the unit as it stands alone in 3D";
  PngImage::Box draped{0, 0, 0, 0}, both{0, 0, 0, 0};
  const auto fill = [](const Rgb& p) { return Near(p, kFriendFill, 8); };
  ASSERT_GT(unitDraped.Count(fill, &draped), 300);
  ASSERT_GT(unitBoth.Count(fill, &both), 300);
  for (auto edge : {&PngImage::Box::left, &PngImage::Box::top, &PngImage::Box::right, &PngImage::Box::bottom})
    EXPECT_NEAR(draped.*edge, both.*edge, 2) << "the billboard where its draped copy lies";

  EXPECT_EQ("", ImageDifference(globe("star", "drape"), globe("star", "both"))) << "the point graphic draped alone";

  const PngImage lineDraped = globe("line", "drape"), lineBoth = globe("line", "both");
  EXPECT_NE("", ImageDifference(lineDraped, lineBoth)) << "the wall";
  const auto white = [](const Rgb& p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
  const auto black = [](const Rgb& p) { return p[0] < 30 && p[1] < 30 && p[2] < 30; };
  const int labels = lineDraped.Count(white);
  ASSERT_GT(labels, 60);
  EXPECT_NEAR(labels, lineBoth.Count(white), labels * 0.15);
  EXPECT_EQ(0, lineBoth.Count(black));
}

// Draped symbols keep the shape the map gives them, at 48.7 N as the user's data lies and at 70 N: a friendly
// unit's frame half again as wide as high, an equipment's circle and a hostile diamond as wide as high, from
// a tactical and an operational distance (a map drawn in degrees and laid on the sphere squeezed them east-west
// by the cosine of the latitude: the frame drawn square, the circle a tall ellipse). Of each symbol, the fill its
// shape is measured by.
struct DrapedSymbol {
  const char* identifier;
  Rgb fill;
};

class UserDataDrapedShapeTest : public UserDataMapTest, public ::testing::WithParamInterface<DrapedSymbol> {};

TEST_P(UserDataDrapedShapeTest, OnTheGlobeDrapedSymbolsKeepTheShapeTheMapGivesThem) {
  auto aspect = [&](const std::vector<std::string>& arguments, const Rgb& fill, const std::string& out) {
    std::vector<std::string> all = arguments;
    all.insert(all.end(), {"--px", "400x300", "--size", "24", "--out", File(out)});
    const Outcome run = Run(all);
    EXPECT_EQ(0, run.status) << run.err;
    PngImage::Box box{0, 0, 0, 0};
    PngImage(File(out)).Count([&](const Rgb& p) { return Near(p, fill, 8); }, &box);
    return box.bottom > box.top ? double(box.right - box.left) / (box.bottom - box.top) : 0.0;
  };
  const DrapedSymbol& symbol = GetParam();
  for (double latitude : {48.7, 70.0}) {
    SCOPED_TRACE("at " + std::to_string(latitude));
    const std::string where = std::to_string(9.1) + " " + std::to_string(latitude);
    const std::string data = UnitsGeoPackage(
        "shape", ("WKT,Symbol_ID,Name\n\"POINT (" + where + ")\"," + symbol.identifier + ",\n").c_str());
    const double onTheMap = aspect({"map", "--data", data}, symbol.fill, "shape-map.png");
    ASSERT_GT(onTheMap, 0.9);
    for (double distance : {20000.0, 200000.0}) {
      const std::string camera = "9.1," + std::to_string(latitude) + "," + std::to_string(distance);
      EXPECT_NEAR(onTheMap,
                  aspect({"globe", "--data", data, "--mode", "drape", "--camera", camera}, symbol.fill,
                         "shape-draped.png"),
                  onTheMap * 0.05)
          << distance;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Symbols, UserDataDrapedShapeTest,
                         ::testing::Values(DrapedSymbol{"SFGPUCI----D---", kFriendFill},
                                           DrapedSymbol{"SFGPEVAT-------", kFriendFill},
                                           DrapedSymbol{"SHGPUCA--------", kHostileFill}),
                         [](const ::testing::TestParamInfo<DrapedSymbol>& info) {
                           return NameOf(info.param.identifier);
                         });

// A unit's direction of movement shows in 3D as the map draws it, from 1 km to a theatre's distance and
// shown both ways: a staff down from the frame's middle and an arrow from its foot, reaching as far left,
// right and down of the frame as on the map (read in frame heights from the frame's middle); a headquarters'
// from the middle of its frame, which stands off the foot of its own staff (the one the left reach reads). The 3D
// arrow was a line on the ground sized in the scene's units: kilometres long (out of the image from 50 km), none
// for a company heading east shown both ways, nothing from 200 km; a headquarters' started at the foot of its
// staff, 1.5 frame heights lower. An air track's arrow runs from its middle without a staff, as the map draws
// it (it stood on a ground unit's staff, 1.4 frame heights down where the map's reaches 0.6), and a special-
// operations unit's on a ground unit's staff, on the map as in 3D; and a nuclear, biological or chemical
// event's staff and arrow are a graphic's size and a half each from its place, or from a stem of text sizes
// below it under a location text, as the map draws them.
TEST_F(UserDataMapTest, OnTheGlobeAUnitsDirectionShowsAsTheMapDrawsIt) {
  struct Reach {
    double left = 0, right = 0, down = 0;
  };
  const Rgb kEventYellow{255, 255, 0};
  // What is drawn dark below the body (the frame, of the colour given) or right of it: its reach from the
  // body's middle in body heights.
  auto reach = [&](const std::vector<std::string>& arguments, const std::string& out, const Rgb& colour) {
    std::vector<std::string> all = arguments;
    all.insert(all.end(), {"--px", "400x300", "--size", "24", "--out", File(out)});
    const Outcome run = Run(all);
    EXPECT_EQ(0, run.status) << run.err;
    const PngImage image(File(out));
    PngImage::Box frame{0, 0, 0, 0}, below{0, 0, 0, 0}, beside{0, 0, 0, 0};
    if (image.Count([&](const Rgb& p) { return Near(p, colour, 8); }, &frame) < 100) return Reach{};
    const auto dark = [](const Rgb& p) { return p[0] < 60 && p[1] < 60 && p[2] < 60; };
    const int under = image.CountIn({0, frame.bottom + 3, image.Width(), image.Height()}, dark, &below);
    // Clear of the outline of a slanting body (an event's flask) by some pixels more.
    const int right = image.CountIn({frame.right + 6, frame.top, image.Width(), image.Height()}, dark, &beside);
    if (under + right == 0) return Reach{};
    const PngImage::Box arrow = under == 0  ? beside
                                : right == 0 ? below
                                             : PngImage::Box{std::min(below.left, beside.left), std::min(below.top, beside.top),
                                                             std::max(below.right, beside.right),
                                                             std::max(below.bottom, beside.bottom)};
    const double high = frame.bottom - frame.top, x = 0.5 * (frame.left + frame.right),
                 y = 0.5 * (frame.top + frame.bottom);
    return Reach{(x - arrow.left) / high, (arrow.right - x) / high, (arrow.bottom - y) / high};
  };
  struct Case {
    const char* identifier;
    const char* direction;
    std::vector<std::pair<const char*, double>> views;  // mode, distance
    // The left reach is the arrow's (not a headquarters' own staff, which 3D draws light, nor an air track's
    // frame, which its arrow leaves).
    bool left;
    double within;  // frame heights (a headquarters' frame is drawn a pixel or two smaller in 3D)
    // The map's, for a figure the map and the globe share: how far below the frame's middle it reaches (a
    // ground unit's staff and barbs, 1.5 sizes and a little), and how far right (0 where not read).
    double down = 0, right = 0;
  };
  for (const Case& c :
       {Case{"SFGPUCI----D---", "45", {{"extrude", 1000}, {"extrude", 20000}, {"extrude", 200000}, {"extrude", 3000000}},
             true, 0.1},
        Case{"SFGPUCI----D---", "90", {{"both", 20000}, {"both", 200000}}, true, 0.1, 1.6, 0.9},
        // A special-operations unit's staff and arrow are a ground unit's.
        Case{"SFFPA----------", "90", {{"extrude", 20000}}, true, 0.1, 1.6, 0.9},
        Case{"SFGPUCI---AF---", "90", {{"extrude", 20000}, {"both", 200000}}, false, 0.2},
        Case{"SFAPMF---------", "90", {{"extrude", 20000}, {"both", 200000}}, false, 0.15},
        Case{"GFMPNZ--------X", "90", {{"extrude", 20000}, {"extrude", 200000}}, true, 0.15},
        Case{"GFMPNEB-------X", "135", {{"extrude", 20000}}, true, 0.15},
        Case{"GFMPNEC-------X", "90", {{"extrude", 20000}}, false, 0.15}}) {
    // An event shows its direction where DirectVis, a small whole number, says so (written by ogr2ogr as the
    // CSVT beside the CSV says); the chemical event's starts a stem of text sizes below its location text,
    // whose letters the left reach would read.
    const bool event = c.identifier[0] == 'G';
    const std::string name = std::string("heading-") + c.direction + c.identifier[10] + c.identifier[6];
    if (event) testsupport::WriteText(File(name + ".csvt"), "WKT,String,Real,Integer(Int16),String\n");
    const std::string data = UnitsGeoPackage(
        name, (std::string("WKT,Symbol_ID,Direction") + (event ? ",DirectVis,Location" : "") +
               "\n\"POINT (10.00 50.00)\"," + c.identifier + "," + c.direction +
               (event ? std::string(",1,") + (c.identifier[6] == 'C' ? "LOC1" : "") : "") + "\n")
                  .c_str());
    const Rgb& body = event ? kEventYellow : kFriendFill;
    const Reach map = reach({"map", "--data", data}, "heading-map.png", body);
    ASSERT_GT(std::max(map.down, map.right), 0.5) << c.identifier << " heading " << c.direction;
    if (c.down > 0) {
      EXPECT_NEAR(c.down, map.down, 0.15) << c.identifier << " heading " << c.direction;
      EXPECT_NEAR(c.right, map.right, 0.15) << c.identifier << " heading " << c.direction;
    }
    for (const auto& [mode, distance] : c.views) {
      SCOPED_TRACE(std::string(c.identifier) + " heading " + c.direction + ", " + mode + " from " +
                   std::to_string(distance));
      const Reach globe = reach({"globe", "--data", data, "--mode", mode, "--camera",
                                 "10,50," + std::to_string(distance)},
                                "heading-globe.png", body);
      if (c.left) {
        EXPECT_NEAR(map.left, globe.left, c.within);
      }
      EXPECT_NEAR(map.right, globe.right, c.within);
      EXPECT_NEAR(map.down, globe.down, c.within);
    }
  }
}

// A view of two units: the camera's height, tilt and heading, looking at the middle between them.
struct ViewOfAmplifiers {
  const char* name;
  double height, tilt, heading;
};
void PrintTo(const ViewOfAmplifiers& c, std::ostream* os) { *os << c.name; }

class UserDataAmplifiersTest : public UserDataMapTest, public ::testing::WithParamInterface<ViewOfAmplifiers> {};

// A unit's amplifiers on its billboard read as the map draws them: two battalions of a corps in UTM 52N
// shapefiles (EPSG:32652) with quantities of 18 and 12, 3.5 km apart across the view, seen straight down and
// from tilted cameras facing four ways, extruded and both ways, show each quantity wholly above the battalion's
// "II" as the drape does straight down, and the "II" as dark as the drape's, at least half as many dark pixels.
// The quantity stood at a fixed place over the "II" (its lowest row 4 rows below the mark's top), and the mark's
// bars, drawn on the picture's near-white background, stood paler than the globe (none of the drape's 30 dark
// pixels).
TEST_P(UserDataAmplifiersTest, OnTheGlobeAUnitsQuantityStandsAboveItsEchelonAsOnTheMap) {
  const ViewOfAmplifiers& c = GetParam();
  const LonLat middle{127.10, 38.21};
  const char* symbols[] = {"SFGPUCI----F---", "SFGPUCA----F---"};
  const char* quantities[] = {"18", "12"};
  // The units left and right of the middle seen facing the heading, with and without their quantities.
  auto write = [&](const std::string& name, double heading, bool quantity) {
    std::string csv = "WKT,Symbol_ID,Quantity\n";
    for (int i = 0; i < 2; ++i) {
      const LonLat at = Destination(middle, heading + (i == 0 ? -90 : 90), 1750);
      char row[128];
      std::snprintf(row, sizeof row, "\"POINT (%.7f %.7f)\",%s,%s\n", at.longitude, at.latitude, symbols[i],
                    quantity ? quantities[i] : "");
      csv += row;
    }
    testsupport::WriteText(File(name + ".csv"), csv);
    EXPECT_EQ("", testsupport::Ogr2Ogr({"-f", "ESRI Shapefile", "-s_srs", "EPSG:4326", "-t_srs", "EPSG:32652", "-nln",
                                        "units"},
                                       File(name), File(name + ".csv")));
  };
  write("quantities", c.heading, true);
  write("bare", c.heading, false);
  write("map-quantities", 0, true);
  write("map-bare", 0, false);
  auto globe = [&](const std::string& data, const char* mode, const std::string& camera) {
    const std::string out = File(data + "-" + mode + ".png");
    const Outcome run = Run({"globe", "--data", File(data), "--mode", mode, "--camera", camera, "--px", "600x400",
                             "--out", out});
    EXPECT_EQ(0, run.status) << run.err;
    return PngImage(out);
  };
  const auto dark = [](const Rgb& p) { return std::max({p[0], p[1], p[2]}) < 70; };
  // For each unit (the left and right half of the frame): the lowest row of the quantity's ink, the top row of
  // the echelon's mark above the frame, and its dark pixels.
  struct Amplifiers {
    int quantityBottom = -1, echelonTop = 1 << 20, darkPixels = 0;
  };
  auto amplifiers = [&](const PngImage& quantity, const PngImage& bare) {
    std::vector<Amplifiers> units(2);
    for (int half = 0; half < 2; ++half) {
      PngImage::Box frame{0, 0, 0, 0};
      const PngImage::Box side{300 * half, 0, 300 * half + 300, 400};
      EXPECT_GT(bare.CountIn(side, [](const Rgb& p) { return Near(p, kFriendFill, 12); }, &frame), 100);
      const int middle = (frame.left + frame.right) / 2;
      // The globe beside the marks, as shaded there.
      const Rgb ground = bare.Pixel(middle - 30, std::max(0, frame.top - 30));
      Amplifiers& unit = units[half];
      for (int y = std::max(0, frame.top - 60); y < frame.top; ++y)
        for (int x = middle - 30; x <= middle + 30; ++x) {
          const Rgb q = quantity.Pixel(x, y), b = bare.Pixel(x, y);
          if (q[0] > 150 && !Near(q, b, 40)) unit.quantityBottom = std::max(unit.quantityBottom, y);
          if (y < frame.top - 25 || std::abs(x - middle) > 15 || Near(b, ground, 20)) continue;
          unit.echelonTop = std::min(unit.echelonTop, y);
          unit.darkPixels += dark(b) ? 1 : 0;
        }
    }
    return units;
  };
  // The map: the drape straight down on the units east and west of the middle.
  const std::string above = CameraText(middle, 30000, 0, 0);
  const std::vector<Amplifiers> map =
      amplifiers(globe("map-quantities", "drape", above), globe("map-bare", "drape", above));
  const std::string camera =
      c.tilt > 0 ? CameraLookingAt(middle, c.height, c.tilt, c.heading) : CameraText(middle, c.height, 0, 0);
  for (const char* mode : {"extrude", "both"}) {
    const std::vector<Amplifiers> shown =
        amplifiers(globe("quantities", mode, camera), globe("bare", mode, camera));
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(std::string(mode) + " " + quantities[i]);
      ASSERT_GT(map[i].darkPixels, 10);
      ASSERT_GE(map[i].quantityBottom, 0);
      EXPECT_LT(map[i].quantityBottom, map[i].echelonTop) << "on the map";
      ASSERT_GE(shown[i].quantityBottom, 0) << "the quantity drawn";
      EXPECT_LT(shown[i].quantityBottom, shown[i].echelonTop);
      EXPECT_GE(2 * shown[i].darkPixels, map[i].darkPixels);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Views, UserDataAmplifiersTest,
    ::testing::Values(ViewOfAmplifiers{"StraightDown", 30000, 0, 0},
                      ViewOfAmplifiers{"TiltedFacingNorth", 25000, 40, 0},
                      ViewOfAmplifiers{"TiltedFacingSouthEast", 20000, 55, 135},
                      ViewOfAmplifiers{"TiltedFacingWest", 18000, 60, 270}),
    [](const ::testing::TestParamInfo<ViewOfAmplifiers>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quolmaptest::userdata::globesymbols
