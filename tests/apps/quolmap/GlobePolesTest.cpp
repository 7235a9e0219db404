// quolmap globe draws lines and circles near a pole as they lie on the ground, as the drape does.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/apps/quolmap/CameraAim.h"
#include "tests/apps/quolmap/UserDataMap.h"

namespace quolmaptest::userdata::globepoles {
namespace {

// A phase line near a pole, written by ogr2ogr, seen straight down from `height` above the place or from there
// tilted and facing a heading.
struct PolarLineView {
  const char* name;
  const char* shape;
  LonLat place;
  double height, tilt = 0, facing = 0;
};
void PrintTo(const PolarLineView& c, std::ostream* os) { *os << c.name; }

class UserDataPolarLineTest : public UserDataMapTest, public ::testing::WithParamInterface<PolarLineView> {};

// A phase line near a pole runs in 3D and both ways where the drape draws it, straight on the ground: seen straight
// down every pixel of its ink within 2 pixels of the drape's and the other way round, clear of the texts; at a tilt,
// where its wall's top stands above the drape's line, its ink (in both ways, that away from the drape's) straight,
// 98 % of it within 1.5 pixels of its long axis, and that axis within 2 degrees of the drape's. It was cut into
// pieces straight in longitude and latitude, where the drape (stereographic about the view's middle there) draws
// it straight on the ground: across 60 degrees of longitude at 89.5 N it bent round the pole, some 2 km off the
// drape's at its middle, and a line across the pole went round it instead. A south-polar line seen at its middle,
// its ends out of view, is drawn (its box widened round the pole), and one whose ends lie outside 89 degrees and
// whose arc passes inside runs straight on the ground as the drape draws it.
TEST_P(UserDataPolarLineTest, OnTheGlobeALineNearAPoleRunsWhereTheDrapeDrawsIt) {
  const PolarLineView& c = GetParam();
  const std::string data = File("polar.gpkg");
  testsupport::WriteText(File("polar.csv"), std::string("WKT,Symbol_ID,Name\n\"") + c.shape + "\",GFGPGLP-------X,AMBER\n");
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "polar"}, data, File("polar.csv")));
  const std::string camera =
      c.tilt > 0 ? CameraLookingAt(c.place, c.height, c.tilt, c.facing) : CameraText(c.place, c.height, 0, 0);
  auto globe = [&](const std::string& mode) {
    const std::string out = File("polar-" + mode + ".png");
    const Outcome run = Run({"globe", "--data", data, "--mode", mode, "--camera", camera, "--px", "400x400", "--out", out});
    EXPECT_EQ(0, run.status) << run.err;
    return PngImage(out);
  };
  // The friendly light blue, the drape's and the 3D outline's shaded one, and not the globe's darker blue; the
  // name's white and its halo, and not the graticule's light grey (its meridians meet at the pole).
  const auto ink = [](const Rgb& p) { return p[0] < 200 && p[1] > 130 && p[1] - p[0] > 50; };
  const auto lettering = [](const Rgb& p) {
    return (Near(p, Rgb{255, 255, 255}, 40) && !Near(p, kGraticule, 8)) || Near(p, Rgb{16, 24, 40}, 24);
  };
  auto clear = [&](const PngImage& image, int x, int y) {
    return image.CountIn(PngImage::Box{x - 4, y - 4, x + 5, y + 5}, lettering) == 0;
  };
  auto near = [&](const PngImage& image, int x, int y) {
    return image.CountIn(PngImage::Box{x - 2, y - 2, x + 3, y + 3}, ink) > 0;
  };
  // The ink pixels of the one that have none of the other's within 2 pixels (clear of the texts).
  auto strays = [&](const PngImage& a, const PngImage& b) {
    int count = 0;
    for (int y = 0; y < a.Height(); ++y)
      for (int x = 0; x < a.Width(); ++x)
        count += ink(a.Pixel(x, y)) && !near(b, x, y) && clear(a, x, y) && clear(b, x, y);
    return count;
  };
  // How far the share of the pixels lie at most from their long axis.
  auto within = [](const PngImage& image, const Spread& spread, const std::function<bool(int, int)>& taken) {
    std::vector<double> offs;
    for (int y = 0; y < image.Height(); ++y)
      for (int x = 0; x < image.Width(); ++x)
        if (taken(x, y)) offs.push_back(spread.Off(x, y));
    std::sort(offs.begin(), offs.end());
    return offs.empty() ? 1e9 : offs[static_cast<size_t>(0.98 * (offs.size() - 1))];
  };
  const PngImage draped = globe("drape");
  const auto drapedInk = [&](int x, int y) { return ink(draped.Pixel(x, y)) && clear(draped, x, y); };
  const Spread drapedLine = SpreadOf(draped, drapedInk);
  ASSERT_GT(drapedLine.count, 100);
  EXPECT_LE(within(draped, drapedLine, drapedInk), 1.5) << "the drape's line";
  for (const char* mode : {"extrude", "both"}) {
    const PngImage shown = globe(mode);
    if (c.tilt == 0) {
      EXPECT_EQ(0, strays(shown, draped)) << mode;
      EXPECT_EQ(0, strays(draped, shown)) << mode;
    }
    const bool both = std::string(mode) == "both";
    const auto line = [&](int x, int y) {
      return ink(shown.Pixel(x, y)) && clear(shown, x, y) && !(both && c.tilt > 0 && near(draped, x, y));
    };
    const Spread spread = SpreadOf(shown, line);
    ASSERT_GT(spread.count, 100) << mode;
    EXPECT_LE(within(shown, spread, line), 1.5) << mode;
    EXPECT_NEAR(0, std::remainder(spread.axis - drapedLine.axis, 180.0), 2)
        << mode << ": " << spread.axis << " where the drape's lies " << drapedLine.axis;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Views, UserDataPolarLineTest,
    ::testing::Values(PolarLineView{"NorthFromAbove", "LINESTRING (-30 89.5,30 89.5)", {0, 89.5}, 150000},
                      PolarLineView{"NorthAtATilt", "LINESTRING (-30 89.5,30 89.5)", {0, 89.5}, 120000, 45, 30},
                      PolarLineView{"SouthFromAbove", "LINESTRING (150 -89.5,-150 -89.5)", {180, -89.5}, 150000},
                      PolarLineView{"SouthAtATilt", "LINESTRING (150 -89.5,-150 -89.5)", {180, -89.5}, 120000, 50, 210},
                      PolarLineView{"AcrossThePoleFromAbove", "LINESTRING (45 89.8,-135 89.8)", {0, 90}, 60000},
                      PolarLineView{"AcrossThePoleAtATilt", "LINESTRING (45 89.8,-135 89.8)", {0, 90}, 50000, 40, 120},
                      PolarLineView{"NearThePoleFromAbove", "LINESTRING (0 89.93,90 89.93)", {45, 89.95}, 60000},
                      PolarLineView{"NearThePoleAtATilt", "LINESTRING (0 89.93,90 89.93)", {45, 89.95}, 50000, 40, 45},
                      // Seen at its middle, 39 km from the pole, its ends 70 km off out of view.
                      PolarLineView{"SouthSeenAtItsMiddle", "LINESTRING (120 -89.3,-120 -89.3)", {180, -89.65}, 12000},
                      // Its ends 1.1 degrees from the pole, its arc 0.55.
                      PolarLineView{"ArcWithinADegreeOfThePole", "LINESTRING (-60 88.9,60 88.9)", {0, 89.45}, 60000},
                      PolarLineView{"ArcWithinADegreeOfThePoleAtATilt", "LINESTRING (-60 88.9,60 88.9)", {0, 89.45},
                                    50000, 40, 0}),
    [](const ::testing::TestParamInfo<PolarLineView>& info) { return std::string(info.param.name); });

// A circular fire-support area of 20 km radius about a point near a pole, and the view of it: straight down from
// 150 km, or from 100 km up tilted to look at it facing a heading.
struct CircleNearAPole {
  const char* name;
  double latitude, tilt, heading;
};
void PrintTo(const CircleNearAPole& c, std::ostream* os) { *os << c.name; }

class UserDataPoleCircleTest : public UserDataMapTest, public ::testing::WithParamInterface<CircleNearAPole> {};

// A circular fire-support area about a point near a pole is the circle it is on the ground, on the globe in every
// mode and on the map, as large as one at 50 N, and seen from an angle as one at 50 N is from that angle: a radius
// of 20 km at 89.9 N was measured along its parallel, which bends round the pole within it (the map's and the
// drape's circles 12 to 13 % small), and extruded it stood as a lobed figure; at 89.95 N it was refused as
// reaching more than half way round the earth.
TEST_P(UserDataPoleCircleTest, ACircleAboutAPointNearAPoleIsTheCircleItIsOnTheGround) {
  const CircleNearAPole& c = GetParam();
  auto write = [&](const std::string& name, double latitude) {
    char row[160];
    std::snprintf(row, sizeof row, "WKT,Symbol_ID,Name,Direction\n\"POINT (0 %.2f)\",GFFPACSC----F-X,FSA,20000\n",
                  latitude);
    testsupport::WriteText(File(name + ".csv"), row);
    EXPECT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "areas"}, File(name + ".gpkg"),
                                       File(name + ".csv")));
    return File(name + ".gpkg");
  };
  const auto ring = [](const Rgb& p) { return Near(p, kFriendFill, 40); };
  // The box of the circle's ring on the globe in the mode, seen as the row sees the circle at the latitude.
  auto onTheGlobe = [&](const std::string& data, double latitude, const char* mode) {
    const std::string out = data + "-" + mode + ".png";
    const std::string camera = c.tilt > 0 ? CameraLookingAt({0, latitude}, 100000, c.tilt, c.heading)
                                          : CameraText({0, latitude}, 150000, 0, 0);
    const Outcome run = Run({"globe", "--data", data, "--mode", mode, "--camera", camera, "--px", "400x400", "--out", out});
    EXPECT_EQ(0, run.status) << run.err;
    PngImage::Box box{0, 0, 0, 0};
    PngImage(out).Count(ring, &box);
    return box;
  };
  // The width and height of the ring on the map, in metres.
  auto onTheMap = [&](const std::string& data) {
    const std::string out = data + "-map.png";
    const Outcome run = Run({"map", "--data", data, "--px", "400", "--out", out});
    EXPECT_EQ(0, run.status) << run.err;
    PngImage::Box box{0, 0, 0, 0};
    PngImage(out).Count(ring, &box);
    std::ifstream world(out.substr(0, out.size() - 4) + ".pgw");
    double metresPerPixel = 0;
    world >> metresPerPixel;
    return std::pair{(box.right - box.left) * metresPerPixel, (box.bottom - box.top) * metresPerPixel};
  };
  const std::string midLatitude = write("fifty", 50), data = write("pole", c.latitude);
  // The map does not look from an angle: it is read with the views straight down.
  if (c.tilt == 0) {
    const auto [wide, high] = onTheMap(midLatitude);
    const auto [poleWide, poleHigh] = onTheMap(data);
    EXPECT_NEAR(wide, poleWide, wide / 100) << "the map's circle across";
    EXPECT_NEAR(high, poleHigh, high / 100) << "the map's circle from top to bottom";
  }
  const char* modes[] = {"drape", "extrude", "both"};
  PngImage::Box draped{0, 0, 0, 0};
  for (const char* mode : modes) {
    SCOPED_TRACE(mode);
    const PngImage::Box fifty = onTheGlobe(midLatitude, 50, mode), pole = onTheGlobe(data, c.latitude, mode);
    EXPECT_NEAR(fifty.right - fifty.left, pole.right - pole.left, 3);
    EXPECT_NEAR(fifty.bottom - fifty.top, pole.bottom - pole.top, 3);
    EXPECT_NEAR(fifty.left + fifty.right, pole.left + pole.right, 4) << "centred where it stands";
    EXPECT_NEAR(fifty.top + fifty.bottom, pole.top + pole.bottom, 4) << "centred where it stands";
    if (std::string(mode) == "drape") draped = pole;
    // In 3D where the drape of the same view draws it, within the ring's width.
    EXPECT_NEAR(draped.left, pole.left, 4);
    EXPECT_NEAR(draped.right, pole.right, 4);
    EXPECT_NEAR(draped.top, pole.top, 4);
    EXPECT_NEAR(draped.bottom, pole.bottom, 4);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Views, UserDataPoleCircleTest,
    ::testing::Values(CircleNearAPole{"North", 89.9, 0, 0}, CircleNearAPole{"NearerTheNorthPole", 89.95, 0, 0},
                      CircleNearAPole{"South", -89.9, 0, 0},
                      // The pole in the circle's far half, and behind it seen from beyond the pole.
                      CircleNearAPole{"NorthAtATiltFacingNorthEast", 89.9, 50, 30},
                      CircleNearAPole{"NorthAtATiltFromBeyondThePole", 89.9, 50, 180},
                      CircleNearAPole{"SouthAtATiltFacingSouthEast", -89.9, 60, 120}),
    [](const ::testing::TestParamInfo<CircleNearAPole>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quolmaptest::userdata::globepoles
