// quolmap map draws longitude and latitude in a conformal projection (the UTM zone of the data's centre) or
// the system --srs names, projects layers of other systems into it, writes the image's coordinate system
// beside its world file so that GDAL places it, and frames its default view round what it draws: the
// symbols and their labels inside the image, points on one latitude on a map of a sensible height.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/apps/quolmap/CameraAim.h"
#include "tests/apps/quolmap/PngImage.h"
#include "tests/apps/quolmap/ProgramRun.h"
#include "tests/support/UserData.h"

namespace quolmaptest {
// Named apart from the other files' (the tests are built in unity batches).
namespace mapprojection {

const Rgb kFriendFill{128, 224, 255};
const Rgb kHostileFill{255, 128, 128};
const Rgb kNeutralFill{170, 255, 170};

class MapProjectionTest : public QuolmapRun {
 protected:
  // The CSV made into a class of a GeoPackage the way users do: ogr2ogr with the layer's name, the
  // coordinates given in WGS 84 and, when asked, stored in another system.
  std::string Class(const std::string& data, const std::string& name, const std::string& csv,
                    const std::string& storedAs = "") {
    testsupport::WriteText(File(name + ".csv"), csv);
    std::vector<std::string> arguments = {"-a_srs", "EPSG:4326", "-nln", name};
    if (!storedAs.empty()) arguments = {"-s_srs", "EPSG:4326", "-t_srs", storedAs, "-nln", name};
    if (std::filesystem::exists(File(data))) arguments.push_back("-update");
    else arguments.insert(arguments.begin(), {"-f", "GPKG"});
    EXPECT_EQ("", testsupport::Ogr2Ogr(arguments, File(data), File(name + ".csv")));
    return File(data);
  }
  static PngImage::Box BoxOf(const PngImage& image, const Rgb& colour) {
    PngImage::Box box{0, 0, 0, 0};
    image.Count([&](const Rgb& p) { return Near(p, colour); }, &box);
    return box;
  }
  static double CentreX(const PngImage::Box& b) { return (b.left + b.right) / 2.0; }
  static double CentreY(const PngImage::Box& b) { return (b.top + b.bottom) / 2.0; }
};

TEST_F(MapProjectionTest, ASquareFrameAtSixtyNorthIsAsWideAsHighInTheDefaultProjection) {
  const std::string data = Class("north.gpkg", "units",
                                 "WKT,Symbol_ID\n\"POINT (10.0 60.0)\",SNGPU----------\n"
                                 "\"POINT (10.3 60.1)\",SFGPUCI----D---\n");
  const Outcome run = Run({"map", "--data", data, "--px", "600", "--out", File("utm.png")});
  ASSERT_EQ(0, run.status) << run.err;
  const PngImage::Box frame = BoxOf(PngImage(File("utm.png")), kNeutralFill);
  const double ratio = double(frame.right - frame.left) / (frame.bottom - frame.top);
  EXPECT_NEAR(1.0, ratio, 0.02) << frame.right - frame.left << " x " << frame.bottom - frame.top;
  // The map is in metres of the zone: a kilometre east is as many pixels as a kilometre north.
  EXPECT_NE(std::string::npos, testsupport::RasterCoordinateSystem(File("utm.png")).find("UTM zone 32N"));
}

TEST_F(MapProjectionTest, GdalReadsTheImagesCoordinateSystemAndPlacesItsSymbols) {
  const std::string data = Class("units.gpkg", "units",
                                 "WKT,Symbol_ID\n\"POINT (10.0 50.0)\",SNGPU----------\n"
                                 "\"POINT (10.2 50.1)\",SHGPUCA----E---\n");
  struct Case {
    std::vector<std::string> more;
    const char* named;
  };
  for (const Case& c : {Case{{}, "UTM zone 32N"}, Case{{"--srs", "EPSG:3857"}, "Pseudo-Mercator"}}) {
    const std::string out = File("placed.png");
    std::vector<std::string> arguments = {"map", "--data", data, "--px", "500", "--out", out};
    arguments.insert(arguments.end(), c.more.begin(), c.more.end());
    const Outcome run = Run(arguments);
    ASSERT_EQ(0, run.status) << run.err;
    EXPECT_NE(std::string::npos, testsupport::RasterCoordinateSystem(out).find(c.named)) << c.named;
    double column = 0, row = 0;
    ASSERT_TRUE(testsupport::PixelOf(out, 10.0, 50.0, &column, &row)) << c.named;
    const PngImage::Box frame = BoxOf(PngImage(out), kNeutralFill);
    EXPECT_NEAR(CentreX(frame), column, 2.5) << c.named;
    EXPECT_NEAR(CentreY(frame), row, 2.5) << c.named;
  }
  // A system that cannot be drawn in is a wrong command line.
  const Outcome unknown = Run({"map", "--data", data, "--srs", "EPSG:999999", "--out", File("x.png")});
  EXPECT_EQ(2, unknown.status);
  EXPECT_TRUE(HoldsAll(unknown.err, {"--srs names no coordinate system that can be drawn in: EPSG:999999",
                                     "--help shows the options"}));
}

// A GIS reads the image's axes in the order its side file gives: systems that name the northing or latitude
// first (4326, 3035) must not land the map on another continent.
TEST_F(MapProjectionTest, AGisPlacesTheImageWhereItsDataIsInEveryAxisOrder) {
  const std::string data = Class("stuttgart.gpkg", "units",
                                 "WKT,Symbol_ID\n\"POINT (9.1 48.7)\",SFGPUCI----D---\n"
                                 "\"POINT (9.3 48.8)\",SHGPUCA----E---\n");
  for (const char* srs : {"", "EPSG:4326", "EPSG:3035", "EPSG:3857", "EPSG:32632"}) {
    SCOPED_TRACE(*srs ? srs : "the default UTM zone");
    const std::string out = File("placed.png");
    std::vector<std::string> arguments = {"map", "--data", data, "--px", "500", "--out", out};
    if (*srs) arguments.insert(arguments.end(), {"--srs", srs});
    const Outcome run = Run(arguments);
    ASSERT_EQ(0, run.status) << run.err;
    const PngImage image(out);
    for (const auto& [colour, longitude, latitude] :
         {std::tuple{kFriendFill, 9.1, 48.7}, std::tuple{kHostileFill, 9.3, 48.8}}) {
      const PngImage::Box frame = BoxOf(image, colour);
      double lon = 0, lat = 0;
      ASSERT_TRUE(testsupport::LonLatOf(out, CentreX(frame) + 0.5, CentreY(frame) + 0.5, &lon, &lat));
      EXPECT_NEAR(longitude, lon, 0.005);
      EXPECT_NEAR(latitude, lat, 0.005);
    }
  }
}

TEST_F(MapProjectionTest, LayersStoredInAnotherSystemDrawInPlace) {
  Class("two.gpkg", "friends", "WKT,Symbol_ID\n\"POINT (10.0 50.0)\",SFGPUCI----D---\n");
  const std::string data =
      Class("two.gpkg", "hostiles", "WKT,Symbol_ID\n\"POINT (10.0 50.0)\",SHGPUCA----E---\n\"POINT (10.2 50.1)\",SNGPU----------\n",
            "EPSG:3857");
  for (const char* renderer : {"", "simple"}) {
    std::vector<std::string> arguments = {"map", "--data", data, "--px", "500", "--out", File("two.png")};
    if (*renderer) arguments.insert(arguments.end(), {"--renderer", renderer});
    const Outcome run = Run(arguments);
    ASSERT_EQ(0, run.status) << run.err;
    const PngImage image(File("two.png"));
    const PngImage::Box friendly = BoxOf(image, kFriendFill), hostile = BoxOf(image, kHostileFill);
    ASSERT_GT(hostile.right, hostile.left) << renderer;
    EXPECT_NEAR(CentreX(friendly), CentreX(hostile), 2.5) << renderer;
    EXPECT_NEAR(CentreY(friendly), CentreY(hostile), 2.5) << renderer;
  }
}

TEST_F(MapProjectionTest, TheDefaultViewHoldsEverySymbolAndLabelAndHasASensibleHeight) {
  // Points on one latitude, long labels at both ends, and a phase line whose labels stand beyond its ends.
  Class("row.gpkg", "units",
        "WKT,Symbol_ID,Name\n\"POINT (10.0 50.0)\",SFGPUCI----D---,Westernmost Reconnaissance Company\n"
        "\"POINT (10.3 50.0)\",SHGPUCA----E---,Easternmost Armoured Battalion\n");
  const std::string data =
      Class("row.gpkg", "lines", "WKT,Symbol_ID,Name\n\"LINESTRING (10.1 49.99,10.1 50.01)\",GFGPGLP-------X,AMBER\n");
  const Outcome run = Run({"map", "--data", data, "--px", "800", "--out", File("row.png")});
  ASSERT_EQ(0, run.status) << run.err;
  const PngImage image(File("row.png"));
  EXPECT_GE(image.Height(), image.Width() / 4);
  PngImage::Box drawn{0, 0, 0, 0};
  image.Count([](const Rgb& p) { return !IsWhite(p); }, &drawn);
  EXPECT_GE(drawn.left, 2);
  EXPECT_GE(drawn.top, 2);
  EXPECT_LE(drawn.right, image.Width() - 2);
  EXPECT_LE(drawn.bottom, image.Height() - 2);

  // Symbols and labels stand as many pixels beyond the points at every scale: one draw of the map frames
  // the view, which holds them within a few pixels of its margin.
  const std::string near = Class("near.gpkg", "units",
                                 "WKT,Symbol_ID,Name\n\"POINT (10.0 50.0)\",SFGPUCI----D---,West\n"
                                 "\"POINT (10.3 50.0)\",SHGPUCA----E---,East\n");
  Surroundings terminal;
  terminal.terminal = true;
  const Outcome framed = Run(terminal, {"map", "--data", near, "--px", "800", "--out", File("near.png")});
  ASSERT_EQ(0, framed.status) << framed.err;
  EXPECT_NE(std::string::npos, framed.err.find("framing the view: drawing the map, round 1")) << framed.err;
  EXPECT_EQ(std::string::npos, framed.err.find("framing the view: drawing the map, round 2")) << framed.err;
  const PngImage nearImage(File("near.png"));
  PngImage::Box ink{0, 0, 0, 0};
  nearImage.Count([](const Rgb& p) { return !IsWhite(p); }, &ink);
  EXPECT_GE(ink.left, 2);
  EXPECT_LE(ink.left, 16);
  EXPECT_LE(ink.right, nearImage.Width() - 2);
  EXPECT_GE(ink.right, nearImage.Width() - 16);
}

// The data of a globe's default view, and the frames and modes (draped when none) it is drawn on.
struct GlobeView {
  const char* name;
  enum { kCorners, kOrderOfBattle, kSampleData } data;
  double east, north;  // of kCorners: the far corner's offset from 10 E, 50 N, in degrees
  std::vector<std::pair<const char*, const char*>> draws;
};

class MapProjectionGlobeTest : public MapProjectionTest, public ::testing::WithParamInterface<GlobeView> {
 protected:
  // The globe of the data drawn on the frame in the mode holds all it draws inside a margin; `seen`, the box of
  // what it draws.
  void ExpectHeld(const std::string& data, const char* frame, const char* mode, PngImage::Box* seen) {
    SCOPED_TRACE(std::string(frame) + " frame " + mode);
    const std::string out = File(std::string(frame) + mode + ".png");
    std::vector<std::string> arguments = {"globe", "--data", data, "--px", frame, "--out", out};
    if (*mode) arguments.insert(arguments.end(), {"--mode", mode});
    const Outcome run = Run(arguments);
    ASSERT_TRUE(DrawnButForLabelsGivenWay(run)) << run.err;
    const PngImage image(out);
    const Rgb surface{46, 94, 150};
    PngImage::Box drawn{0, 0, 0, 0};
    image.Count([&](const Rgb& p) { return !Near(p, surface, 12); }, &drawn);
    EXPECT_GE(drawn.left, 2);
    EXPECT_GE(drawn.top, 2);
    EXPECT_LE(drawn.right, image.Width() - 2);
    EXPECT_LE(drawn.bottom, image.Height() - 2);
    // Not a speck far below: what is drawn spans most of the frame one way; less where units' labels that
    // reached further gave way to texts they would print over (the sample data at 300 pixels: 0.47 of the width).
    const double most = run.status == 0 ? 0.6 : 0.4;
    EXPECT_TRUE(drawn.right - drawn.left > image.Width() * most || drawn.bottom - drawn.top > image.Height() * most);
    *seen = drawn;
  }
};

// The globe's default camera shows whatever it draws inside the frame with a margin, as the map's default view
// does: labelled units at the corners of wide, tall and square data and a phase line between them whose
// labels stand beyond its ends, on wide, tall and square frames, draped and in 3D. The camera stood 2.2 times the
// data's size away, which filled the frame's height with the data: labels at its edges were cut, and a tall
// frame cut the data at its sides.
TEST_P(MapProjectionGlobeTest, TheGlobesDefaultViewHoldsEverySymbolAndLabel) {
  setenv("LP_NUM_THREADS", "2", 1);
  const GlobeView& view = GetParam();
  std::string data;
  if (view.data == GlobeView::kCorners) {
    char corner[64];
    std::snprintf(corner, sizeof corner, "%.2f %.2f", 10.0 + view.east, 50.0 + view.north);
    Class("corners.gpkg", "units",
          std::string("WKT,Symbol_ID,Name\n\"POINT (10.0 50.0)\",SFGPUCI----D---,A Company\n\"POINT (") + corner +
              ")\",SHGPUCA----E---,Enemy Tank\n");
    data = Class("corners.gpkg", "lines",
                 std::string("WKT,Symbol_ID,Name\n\"LINESTRING (10.0 50.0,") + corner + ")\",GFGPGLP-------X,AMBER\n");
  } else if (view.data == GlobeView::kOrderOfBattle) {
    std::string order = "WKT,Symbol_ID\n";
    for (int i = 0; i < 2001; ++i) {
      char point[64];
      std::snprintf(point, sizeof point, "\"POINT (10.0 %.5f)\",SFGPUCI----D---\n", 50.0 + i * 0.0001);
      order += point;
    }
    data = Class("order.gpkg", "units", order);
  } else {
    data = File("sample.gpkg");
    const Outcome made = Run({"sample-data", "--out", data});
    ASSERT_EQ(0, made.status) << made.err;
  }
  for (const auto& [frame, mode] : view.draws) {
    PngImage::Box drawn{0, 0, 0, 0};
    ExpectHeld(data, frame, mode, &drawn);
    if (view.data != GlobeView::kOrderOfBattle) continue;
    // Of more than 2,000 features the view is framed round their box without a map drawn for it, with room for
    // their symbols and the margin: a tall order of battle on a wide frame keeps the margin above and below (its
    // height fitted into the frame's width, it stood too close, 6 pixels from the top).
    EXPECT_GE(drawn.top, 12);
    EXPECT_LE(drawn.bottom, 300 - 12);
  }
}

// Wide, tall and square frames, draped and in 3D, and shown both ways on one.
const std::vector<std::pair<const char*, const char*>> kEveryFrame = {
    {"400x300", ""},  {"400x300", "extrude"}, {"400x300", "both"},   {"300x400", ""},
    {"300x400", "extrude"}, {"300x300", ""},  {"300x300", "extrude"}};

INSTANTIATE_TEST_SUITE_P(
    Data, MapProjectionGlobeTest,
    ::testing::Values(
        GlobeView{"Wide", GlobeView::kCorners, 0.3, 0.03,
                  kEveryFrame},
        GlobeView{"Tall", GlobeView::kCorners, 0.03, 0.2,
                  kEveryFrame},
        GlobeView{"Square", GlobeView::kCorners, 0.14, 0.09,
                  kEveryFrame},
        GlobeView{"OrderOfBattle", GlobeView::kOrderOfBattle, 0, 0, {{"800x300", ""}}},
        // The sample data's dense labels on frames 300 pixels wide in 3D: a hostile unit's names stood 1.22 times
        // as high as a friendly's, in a font wider than the map's, beyond the room the framing gave 3D labels, and
        // reached the frame's edge.
        GlobeView{"SampleData", GlobeView::kSampleData, 0, 0,
                  {{"300x400", "extrude"}, {"300x400", "both"}, {"300x300", "extrude"}, {"300x300", "both"}}}),
    [](const ::testing::TestParamInfo<GlobeView>& info) { return std::string(info.param.name); });

// Lines and areas from 179.99 E to 179.99 W are drawn the short way across the antimeridian, in a view of
// them alone (a UTM zone there), on the map and on the globe; a map in a system that ends at the antimeridian
// draws them the long way and tells it.
TEST_F(MapProjectionTest, GraphicsAcrossTheAntimeridianAreDrawnTheShortWay) {
  setenv("LP_NUM_THREADS", "2", 1);
  struct Case {
    const char* name;
    const char* wkt;
    const char* identifier;
  };
  const Case cases[] = {
      {"boundary", "LINESTRING (179.99 50.0,-179.99 50.01)", "GFGPGLB----K--X"},
      {"phase line", "LINESTRING (179.99 50.0,-179.99 50.01)", "GFGPGLP-------X"},
      {"convoy", "LINESTRING (179.99 50.0,-179.99 50.01)", "GFSPLCM-------X"},
      {"cold front", "LINESTRING (179.99 50.0,-179.99 50.01)", "WA--PFC--------"},
      {"area", "POLYGON ((179.99 50.0,-179.99 50.0,-179.99 50.01,179.99 50.01,179.99 50.0))", "GFGPGAA-------X"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = std::string("across ") + std::to_string(&c - cases);
    const std::string data = Class(name + ".gpkg", "graphics",
                                   std::string("WKT,Symbol_ID,Name\n\"") + c.wkt + "\"," + c.identifier + ",ACROSS\n");
    const std::string out = File(name + ".png");
    const Outcome map = Run({"map", "--data", data, "--px", "400", "--out", out});
    ASSERT_EQ(0, map.status) << map.err;
    const PngImage image(out);
    for (const auto& [longitude, latitude] : {std::pair{179.99, 50.0}, std::pair{-179.99, 50.01}}) {
      double column = 0, row = 0;
      ASSERT_TRUE(testsupport::PixelOf(out, longitude, latitude, &column, &row));
      EXPECT_TRUE(column > 0 && column < image.Width() && row > 0 && row < image.Height())
          << longitude << " is drawn at " << column << ", " << row;
    }
    EXPECT_GT(image.Count([](const Rgb& p) { return !IsWhite(p); }), 400) << "the graphic is drawn";
    // On the globe the camera looks down on the graphic from near (the globe fills the frame), and the graphic
    // is drawn between its ends, across the middle of the view.
    const std::string globe = File(name + "-globe.png");
    const Outcome run = Run({"globe", "--data", data, "--px", "200x150", "--out", globe});
    ASSERT_EQ(0, run.status) << run.err;
    const PngImage onGlobe(globe);
    const Rgb surface{46, 94, 150};
    for (const auto& [x, y] : {std::pair{0, 0}, {199, 0}, {0, 149}, {199, 149}})
      EXPECT_GT(onGlobe.Pixel(x, y)[2], 80) << "no dark sky at " << x << ", " << y;
    int middle = 0;
    for (int y = 45; y < 105; ++y)
      for (int x = 70; x < 130; ++x) middle += Near(onGlobe.Pixel(x, y), surface, 30) ? 0 : 1;
    EXPECT_GT(middle, 20) << "drawn across the middle";
  }
  // A system that ends at the antimeridian draws them the long way round the world, and says so.
  const std::string data = File("across 0.gpkg");
  for (const auto& [srs, status] : {std::pair{"EPSG:4326", 3}, {"EPSG:3857", 3}, {"EPSG:32601", 0}}) {
    SCOPED_TRACE(srs);
    const Outcome run = Run({"map", "--data", data, "--srs", srs, "--px", "300", "--out", File("srs.png")});
    EXPECT_EQ(status, run.status) << run.err;
    EXPECT_EQ(status == 3, run.err.find("drawn the long way round the world") != std::string::npos) << run.err;
  }
}

// A line or an area across the antimeridian and a view of it: straight down on a point, or tilted to look at it
// facing a heading.
struct AcrossTheAntimeridian {
  const char* name;
  const char* row;
  LonLat at;
  double height, tilt, heading;
  // How far a pixel drawn in 3D may stand from the drape's: the walls' tops, 5 km high, lean out towards the
  // frame's edges from a camera near them, and up the frame from one that sees them from the side.
  int near;
  // A scalloped line, whose scallops stand off its axis in 3D as on the drape.
  bool scalloped = false;
};
void PrintTo(const AcrossTheAntimeridian& c, std::ostream* os) { *os << c.name; }

class MapProjectionAntimeridianTest : public MapProjectionTest,
                                      public ::testing::WithParamInterface<AcrossTheAntimeridian> {};

// In 3D too a line and an area across the antimeridian take the short way, as the drape and the map draw them:
// seen from above 180 E, straight down and at a tilt, their walls and tops lie where the drape's lines are
// (extruded, the phase line drew nothing there and its wall ran round the world; both ways it had no wall; the
// area stood as walls of a band round the whole world). Seen at a tilt facing east or south-west the drape drew
// nothing of the area: its box ran on past 180 E while its projection's meridian was taken a turn back. A FLOT
// keeps its scallops, built for the view, from either side of 180 whichever end it was digitised from: nine in ten
// of its pixels stand as far off its axis as half the drape's (a FLOT left a turn away from the view drew straight,
// 0.86 pixels off against 4.2).
// How far the pixels taken stand off their long axis: nine in ten of them within it.
double OffItsAxis(const PngImage& image, const std::function<bool(const Rgb&)>& taken) {
  const auto at = [&](int x, int y) { return taken(image.Pixel(x, y)); };
  const Spread spread = SpreadOf(image, at);
  std::vector<double> offs;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x)
      if (at(x, y)) offs.push_back(spread.Off(x, y));
  std::sort(offs.begin(), offs.end());
  return offs.empty() ? 0 : offs[offs.size() * 9 / 10];
}

TEST_P(MapProjectionAntimeridianTest, OnTheGlobeIn3DGraphicsAcrossTheAntimeridianTakeTheShortWay) {
  setenv("LP_NUM_THREADS", "2", 1);
  const AcrossTheAntimeridian& c = GetParam();
  const std::string camera = c.tilt > 0 ? CameraLookingAt(c.at, c.height, c.tilt, c.heading)
                                        : CameraText(c.at, c.height, 0, 0);
  // The graphic's friendly blue, draped or shaded in 3D; neither the globe's blue nor the graticule's white.
  const auto blue = [](const Rgb& p) { return p[2] >= 170 && p[1] - p[0] > 40 && p[2] - p[0] > 60; };
  const std::string data =
      Class("across.gpkg", "graphics", std::string("WKT,Symbol_ID,Name\n") + c.row + "\n");
  auto globe = [&](const char* mode) {
    const std::string out = File(std::string(mode) + ".png");
    const Outcome run = Run({"globe", "--data", data, "--mode", mode, "--camera", camera, "--px", "400x300",
                             "--out", out});
    EXPECT_EQ(0, run.status) << run.err;
    return PngImage(out);
  };
  const PngImage draped = globe("drape");
  std::vector<std::pair<int, int>> lines;
  for (int y = 0; y < draped.Height(); ++y)
    for (int x = 0; x < draped.Width(); ++x)
      if (blue(draped.Pixel(x, y))) lines.emplace_back(x, y);
  ASSERT_GT(lines.size(), 20u) << "the drape draws the graphic";
  for (const char* mode : {"extrude", "both"}) {
    SCOPED_TRACE(mode);
    const PngImage in3D = globe(mode);
    int drawn = 0, astray = 0;
    for (int y = 0; y < in3D.Height(); ++y)
      for (int x = 0; x < in3D.Width(); ++x) {
        if (!blue(in3D.Pixel(x, y))) continue;
        ++drawn;
        astray += std::none_of(lines.begin(), lines.end(), [&](const std::pair<int, int>& at) {
          return std::abs(at.first - x) <= c.near && std::abs(at.second - y) <= c.near;
        });
      }
    EXPECT_GT(drawn, static_cast<int>(lines.size()) / 2) << "drawn where the drape draws it";
    EXPECT_EQ(0, astray) << "of " << drawn << " pixels drawn";
    if (c.scalloped) {
      EXPECT_GT(OffItsAxis(in3D, blue), 0.5 * OffItsAxis(draped, blue)) << "the scallops stand off the line";
    }
  }
}

constexpr char kLineAcross[] = "\"LINESTRING (179.5 10,-179.5 10.3)\",GFGPGLP-------X,PL1";
// Digitised from its end east of the antimeridian, and from the other.
constexpr char kFlotAcross[] = "\"LINESTRING (-179.5 10.3,179.5 10)\",GFGPGLF-------X,FLOT";
constexpr char kFlotAcrossFromTheWest[] = "\"LINESTRING (179.5 10,-179.5 10.3)\",GFGPGLF-------X,FLOT";
constexpr char kAreaAcross[] =
    "\"POLYGON ((179.9 10,-179.9 10,-179.9 10.3,179.9 10.3,179.9 10))\",GFGPGAA-------X,AREA";

INSTANTIATE_TEST_SUITE_P(
    Views, MapProjectionAntimeridianTest,
    ::testing::Values(
        AcrossTheAntimeridian{"PhaseLine", kLineAcross, {180, 10.15}, 50000, 0, 0, 16},
        AcrossTheAntimeridian{"PhaseLineFromAfar", kLineAcross, {180, 10.15}, 2000000, 0, 0, 3},
        AcrossTheAntimeridian{"Area", kAreaAcross, {180, 10.15}, 300000, 0, 0, 4},
        AcrossTheAntimeridian{"PhaseLineAtATiltFacingNorthEast", kLineAcross, {180, 10.15}, 50000, 55, 30, 30},
        AcrossTheAntimeridian{"PhaseLineFromAfarAtATiltFacingNorthWest", kLineAcross, {-179.97, 10.15}, 2000000, 40,
                              300, 4},
        AcrossTheAntimeridian{"AreaAtATiltFacingEast", kAreaAcross, {179.97, 10.15}, 300000, 50, 90, 6},
        AcrossTheAntimeridian{"AreaAtATiltFacingSouthWest", kAreaAcross, {-179.97, 10.15}, 300000, 50, 200, 6},
        // Seen from the side of 180 its first vertex is not on, where its scallops are built for the view.
        AcrossTheAntimeridian{"FlotFromWestOfIt", kFlotAcross, {179.97, 10.15}, 50000, 0, 0, 16, true},
        AcrossTheAntimeridian{"FlotFromWestOfItAtATilt", kFlotAcross, {179.9, 10.1}, 50000, 55, 30, 30, true},
        AcrossTheAntimeridian{"FlotFromEastOfIt", kFlotAcrossFromTheWest, {-179.97, 10.2}, 50000, 0, 0, 16, true}),
    [](const ::testing::TestParamInfo<AcrossTheAntimeridian>& info) { return std::string(info.param.name); });

// The default view frames the features the where clause draws, not the whole class.
TEST_F(MapProjectionTest, TheDefaultViewFramesWhatTheWhereClauseSelects) {
  const std::string data = Class("apart.gpkg", "units",
                                 "WKT,Symbol_ID,Name\n\"POINT (10.0 50.0)\",SFGPUCI----D---,A\n"
                                 "\"POINT (20.0 60.0)\",SHGPUCA----E---,B\n");
  const std::string out = File("selected.png");
  const Outcome run = Run({"map", "--data", data, "--where", "Name = 'A'", "--px", "400", "--out", out});
  ASSERT_EQ(0, run.status) << run.err;
  const PngImage image(out);
  double column = 0, row = 0;
  ASSERT_TRUE(testsupport::PixelOf(out, 20.0, 60.0, &column, &row));
  EXPECT_FALSE(column >= 0 && column < image.Width() && row >= 0 && row < image.Height()) << "B is out of view";
  const PngImage::Box frame = BoxOf(image, kFriendFill);
  EXPECT_NEAR(image.Width() / 2.0, CentreX(frame), 20) << "A stands in the middle";
  EXPECT_NEAR(image.Height() / 2.0, CentreY(frame), 20) << "A stands in the middle";
}

// --extent and --select are read in one system whatever the where clause leaves and the order of --data: with
// a GeoPackage in degrees beside shapefiles in EPSG:32652, in longitude and latitude (the box was read in the
// system of the first class the where clause left, so that "Name = '1st Tank Bn'", which leaves the
// shapefiles alone, drew a blank map with status 3, and a point in degrees with the shapefiles first selected
// nothing); a box given in the metres of one of them is told as read in longitude and latitude; with the
// shapefiles alone in their metres, a point given in degrees is told so.
TEST_F(MapProjectionTest, TheExtentAndTheSelectedPointAreReadOneWayWhateverTheWhereClauseAndTheOrder) {
  const std::string degrees = Class("korea.gpkg", "units",
                                    "WKT,Symbol_ID,Name\n\"POINT (127.10 37.90)\",SFGPUCI----E---,1st Inf Bn\n"
                                    "\"POINT (127.20 38.00)\",SHGPUCA----E---,Enemy Tank\n");
  testsupport::WriteText(File("utm.csv"), "WKT,Symbol_ID,Name\n\"POINT (127.25 38.14)\",SFGPUCA----E---,1st Tank Bn\n"
                                          "\"POINT (127.35 38.20)\",SFGPUCR----D---,Recce Coy\n");
  std::filesystem::create_directory(File("utm"));
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "ESRI Shapefile", "-s_srs", "EPSG:4326", "-t_srs", "EPSG:32652",
                                      "-oo", "GEOM_POSSIBLE_NAMES=WKT", "-nln", "units"},
                                     File("utm/units.shp"), File("utm.csv")));
  const std::string metres = File("utm");
  struct Case {
    std::vector<std::string> data;
    std::string where;
  };
  for (const Case& c : {Case{{degrees, metres}, "Name LIKE '1st%'"}, Case{{degrees, metres}, "Name = '1st Tank Bn'"},
                        Case{{metres, degrees}, "Name = '1st Tank Bn'"}, Case{{metres, degrees}, ""}}) {
    SCOPED_TRACE(c.data[0] + " first, where " + c.where);
    std::vector<std::string> arguments = {"map", "--extent", "126.90,37.76,127.44,38.30", "--px", "400",
                                          "--select", "127.25,38.14", "--out", File("korea.png")};
    for (const std::string& data : c.data) arguments.insert(arguments.end(), {"--data", data});
    if (!c.where.empty()) arguments.insert(arguments.end(), {"--where", c.where});
    const Outcome run = Run(arguments);
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_TRUE(HoldsAll(run.out, {"selected units: object id 0 (\"SFGPUCA----E---\": 1st Tank Bn)"})) << run.out;
    double column = 0, row = 0;
    ASSERT_TRUE(testsupport::PixelOf(File("korea.png"), 127.25, 38.14, &column, &row));
    const PngImage image(File("korea.png"));
    const bool inside = column >= 0 && column < image.Width() && row >= 0 && row < image.Height();
    EXPECT_TRUE(inside && Near(image.Pixel(static_cast<int>(column), static_cast<int>(row)), kFriendFill))
        << "the tank battalion stands where its degrees are";
  }
  // A box in the shapefiles' metres is told as read in longitude and latitude there (it was told to be given in
  // "the data's coordinates", which it was).
  const Outcome inMetres = Run({"map", "--data", degrees, "--data", metres, "--extent", "335000,4190000,360000,4230000",
                                "--out", File("metres.png")});
  EXPECT_EQ(1, inMetres.status) << inMetres.err;
  EXPECT_TRUE(HoldsAll(inMetres.err, {"--extent lies outside the longitudes -180 to 180 and latitudes -90 to 90: the "
                                      "data are of several coordinate systems, and --extent is read in longitude and "
                                      "latitude (WGS 84) for them",
                                      "give the map box as longitudes and latitudes, west,south,east,north"}))
      << inMetres.err;
  EXPECT_EQ(std::string::npos, inMetres.err.find("the data's coordinates")) << inMetres.err;
  // Where the data lies is told in degrees of ten digits at most, rounded outwards (the shapefiles' metres carried
  // into degrees were told as 38.214999999999996), and given back it shows them.
  const Outcome away = Run({"map", "--data", degrees, "--data", metres, "--extent", "20,60,20.1,60.1", "--px", "200",
                            "--out", File("away.png")});
  EXPECT_EQ(3, away.status) << away.err;
  const std::string within = "the data lies within ";
  const size_t told = away.err.find(within);
  ASSERT_NE(std::string::npos, told) << away.err;
  const std::string box = away.err.substr(told + within.size(), away.err.find('\n', told) - told - within.size());
  std::istringstream numbers(box);
  int count = 0;
  for (std::string number; std::getline(numbers, number, ','); ++count) {
    const size_t digits = std::count_if(number.begin(), number.end(), [](char c) { return std::isdigit(c); });
    EXPECT_LE(digits, 10u) << number;
  }
  EXPECT_EQ(4, count) << box;
  const Outcome back = Run({"map", "--data", degrees, "--data", metres, "--extent", box, "--px", "200", "--out",
                            File("back.png")});
  EXPECT_EQ(0, back.status) << box << "\n" << back.err;
  const Outcome alone = Run({"map", "--data", metres, "--select", "127.25,38.14", "--out", File("alone.png")});
  EXPECT_EQ(0, alone.status) << alone.err;
  EXPECT_TRUE(HoldsAll(alone.out, {"selected no symbol at 127.25,38.14: its numbers look like longitude and latitude, "
                                   "but the data's coordinates are those of WGS 84 / UTM zone 52N (EPSG:32652); give "
                                   "the point in them"}))
      << alone.out;
}

}  // namespace mapprojection
}  // namespace quolmaptest
