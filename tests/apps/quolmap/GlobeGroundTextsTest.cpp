// quolmap globe in 3D stands the texts and lines of graphics on the ground where the drape draws them.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/apps/quolmap/CameraAim.h"
#include "tests/apps/quolmap/UserDataMap.h"

namespace quolmaptest::userdata::globegroundtexts {
namespace {

// A range fan and a sector seen from 200 km stand in 3D where the map draws them, as the drape shows the map of
// the view: every pixel of their rings, arcs, sides and arrows in 3D within 2 pixels of the drape's and the other
// way round, clear of the texts; and a phase line's label lies along its line as on the map, its letters' long
// axis within 3 degrees of the drape's (26.4 degrees below the frame's x axis where the map's lies 37.9 before: a
// text's angle among longitudes and latitudes was taken as its angle on the ground), and so does a range label
// of the sector, turned in its frame on the ground.
TEST_F(UserDataMapTest, OnTheGlobeARangeFanFrom200KmStandsWhereTheMapDrawsIt) {
  const std::string data = File("fans.gpkg");
  testsupport::WriteText(File("fans.csv"), "WKT,Symbol_ID,Direction,Info,Info1,Info2,Location\n"
                                           "\"POINT (10.00 49.50)\",GFFPAXC----F--X,45,10000,20000,,\n"
                                           "\"POINT (10.60 49.30)\",GFFPAXS----F--X,120,60,180,8000,25000\n");
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "fans"}, data, File("fans.csv")));
  testsupport::WriteText(File("line.csv"), "WKT,Symbol_ID,Name\n"
                                           "\"LINESTRING (9.90 50.00,10.10 49.90)\",GFGPGLP-------X,SOUTHEAST\n");
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-update", "-a_srs", "EPSG:4326", "-nln", "lines"}, data, File("line.csv")));
  auto globe = [&](const std::string& layer, const std::string& mode, const std::string& camera) {
    const std::string out = File(layer + "-" + mode + ".png");
    const Outcome run = Run({"globe", "--data", data, "--layer", layer, "--mode", mode, "--camera", camera, "--px",
                             "400x300", "--out", out});
    EXPECT_EQ(0, run.status) << run.err;
    return PngImage(out);
  };
  const auto ring = [](const Rgb& p) { return Near(p, kFriendFill, 24); };
  // The texts' letters and the map's dark halo round them, which hides the lines under them on the drape.
  const auto lettering = [](const Rgb& p) { return Near(p, Rgb{255, 255, 255}, 40) || Near(p, Rgb{16, 24, 40}, 24); };
  // The pixels of the one that have none of the other's within 2 pixels (clear of the texts), and how many it has.
  auto strays = [&](const PngImage& a, const PngImage& b, int* drawn) {
    int count = 0;
    *drawn = 0;
    for (int y = 0; y < a.Height(); ++y)
      for (int x = 0; x < a.Width(); ++x) {
        if (!ring(a.Pixel(x, y))) continue;
        ++*drawn;
        const PngImage::Box near{x - 2, y - 2, x + 3, y + 3}, about{x - 4, y - 4, x + 5, y + 5};
        count += b.CountIn(near, ring) == 0 && b.CountIn(about, lettering) == 0 && a.CountIn(about, lettering) == 0;
      }
    return count;
  };
  const PngImage inThreeD = globe("fans", "extrude", "10.3,49.4,200000"), draped = globe("fans", "drape", "10.3,49.4,200000");
  int drawn3D = 0, drawnDraped = 0;
  EXPECT_EQ(0, strays(inThreeD, draped, &drawn3D));
  EXPECT_EQ(0, strays(draped, inThreeD, &drawnDraped));
  EXPECT_GT(drawn3D, 1000);
  EXPECT_GT(drawnDraped, 1000);
  // The long axis of the label's white letters, in degrees below the frame's x axis.
  auto axis = [](const PngImage& image) {
    return SpreadOf(image, [&](int x, int y) { return Near(image.Pixel(x, y), Rgb{255, 255, 255}, 40); }).axis;
  };
  EXPECT_NEAR(axis(globe("lines", "drape", "9.9,50,30000")), axis(globe("lines", "extrude", "9.9,50,30000")), 3);
  // So does the sector's "MAX RG & Ht", 25 km along its direction of 120 degrees, turned off the cardinal ways
  // in the sector's frame on the ground (seen from 20 km, alone in the view).
  EXPECT_NEAR(axis(globe("fans", "drape", "10.89,49.19,20000")), axis(globe("fans", "extrude", "10.89,49.19,20000")), 3);
}

// A graphic with texts on the ground about a point at a latitude (its symbol and fields after the shape, as a
// CSV row gives them) and the view looking at the point: straight down from `height`, or from there tilted and
// facing a heading. The shape is the point, or a line of the length through it along the bearing; `share`: of
// the 3D letters by the drape's, where the test asks it.
struct GroundTextsView {
  const char* name;
  double latitude;
  const char* fields;
  double height, tilt, facing;
  double length = 0, bearing = 0, share = 0.97;
};
void PrintTo(const GroundTextsView& c, std::ostream* os) { *os << c.name; }

class UserDataGroundTextsTest : public UserDataMapTest, public ::testing::WithParamInterface<GroundTextsView> {
 protected:
  // The graphic written by ogr2ogr (a sector's fields) at 10 E, drawn in the mode at a symbol size of 44 in a
  // frame of 600 x 600 pixels, and its white letters: those not white on the bare globe (its graticule is white).
  struct Letters {
    PngImage image;
    std::vector<bool> at;
    bool Taken(int x, int y) const { return at[static_cast<size_t>(y) * image.Width() + x]; }
  };
  Letters Draw(const char* header, const char* mode) {
    const GroundTextsView& c = GetParam();
    const LonLat point{10, c.latitude};
    if (!std::filesystem::exists(File("texts.gpkg"))) {
      char shape[128], csv[400];
      const LonLat from = Destination(point, c.bearing + 180, c.length / 2), to = Destination(point, c.bearing, c.length / 2);
      if (c.length > 0)
        std::snprintf(shape, sizeof shape, "LINESTRING (%.9f %.9f,%.9f %.9f)", from.longitude, from.latitude,
                      to.longitude, to.latitude);
      else
        std::snprintf(shape, sizeof shape, "POINT (10 %g)", c.latitude);
      std::snprintf(csv, sizeof csv, "WKT,%s\n\"%s\",%s\n", header, shape, c.fields);
      testsupport::WriteText(File("texts.csv"), csv);
      EXPECT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "graphics"}, File("texts.gpkg"),
                                         File("texts.csv")));
    }
    const std::string camera =
        c.tilt > 0 ? CameraLookingAt(point, c.height, c.tilt, c.facing) : CameraText(point, c.height, 0, 0);
    auto globe = [&](const char* drawn) {
      const std::string out = File(std::string("texts-") + (drawn ? drawn : "bare") + ".png");
      std::vector<std::string> arguments = {"globe", "--camera", camera, "--px", "600x600", "--out", out};
      if (drawn) arguments.insert(arguments.end(), {"--data", File("texts.gpkg"), "--mode", drawn, "--size", "44"});
      const Outcome run = Run(arguments);
      EXPECT_EQ(0, run.status) << run.err;
      return PngImage(out);
    };
    const auto white = [](const Rgb& p) { return Near(p, Rgb{255, 255, 255}, 40); };
    if (m_bareWhite.empty()) {
      const PngImage bare = globe(nullptr);
      for (int y = 0; y < bare.Height(); ++y)
        for (int x = 0; x < bare.Width(); ++x) m_bareWhite.push_back(white(bare.Pixel(x, y)));
    }
    Letters letters{globe(mode), {}};
    for (int y = 0; y < letters.image.Height(); ++y)
      for (int x = 0; x < letters.image.Width(); ++x)
        letters.at.push_back(white(letters.image.Pixel(x, y)) && !m_bareWhite.at(letters.at.size()));
    return letters;
  }

 private:
  std::vector<bool> m_bareWhite;
};

using UserDataSectorTextTest = UserDataGroundTextsTest;

// A sector's "MAX RG & Ht", 25 km out across its direction, lies along its arc in 3D and both ways as the drape
// draws it, at 50 and 80 degrees and near either pole, seen straight down and at a tilt: the long axis of its
// letters (those farther from the frame's middle, where the sector's point is, than 0.6 of the farthest) within
// 3 degrees of the drape's. Near a pole, where the sector is carried onto the ground exactly, the text's angle
// was that of the sector's point, among its longitudes and latitudes, and the meridians turn some 25 degrees
// between the two at 89.5 N (24 and 26 degrees off from above, 15 and 16 at a tilt).
TEST_P(UserDataSectorTextTest, OnTheGlobeASectorsRangeTextLiesAlongItsArc) {
  const char* header = "Symbol_ID,Direction,Info,Info1,Info2,Location";
  auto rangeText = [&](const Letters& letters) {
    double farthest = 0;
    for (int y = 0; y < letters.image.Height(); ++y)
      for (int x = 0; x < letters.image.Width(); ++x)
        if (letters.Taken(x, y)) farthest = std::max(farthest, std::hypot(x - 300.0, y - 300.0));
    return SpreadOf(letters.image, [&](int x, int y) {
      return letters.Taken(x, y) && std::hypot(x - 300.0, y - 300.0) > 0.6 * farthest;
    });
  };
  const Spread draped = rangeText(Draw(header, "drape"));
  ASSERT_GT(draped.count, 100) << "the drape's text";
  for (const char* mode : {"extrude", "both"}) {
    const Spread shown = rangeText(Draw(header, mode));
    EXPECT_GT(shown.count, 100) << mode;
    EXPECT_NEAR(0, std::remainder(shown.axis - draped.axis, 180.0), 3)
        << mode << ": " << shown.axis << " where the drape's lies " << draped.axis;
  }
}

// Left and right limits of 30 degrees about the direction, ranges of 3 and 25 km.
#define QUOLMAP_SECTOR(direction) "GFFPAXS----F--X," #direction ",30,30,3000,25000"
INSTANTIATE_TEST_SUITE_P(
    Views, UserDataSectorTextTest,
    ::testing::Values(GroundTextsView{"FiftyNorth", 50, QUOLMAP_SECTOR(135), 150000, 0, 0},
                      GroundTextsView{"EightyNorth", 80, QUOLMAP_SECTOR(250), 150000, 0, 0},
                      GroundTextsView{"NearTheNorthPole", 89.5, QUOLMAP_SECTOR(90), 150000, 0, 0},
                      GroundTextsView{"NearTheNorthPoleAtATilt", 89.5, QUOLMAP_SECTOR(120), 120000, 45, 30},
                      GroundTextsView{"NearTheSouthPole", -89.5, QUOLMAP_SECTOR(250), 150000, 0, 0},
                      GroundTextsView{"NearTheSouthPoleAtATilt", -89.5, QUOLMAP_SECTOR(300), 120000, 50, 210},
                      GroundTextsView{"EightySouthAtATilt", -80, QUOLMAP_SECTOR(60), 120000, 45, 330}),
    [](const ::testing::TestParamInfo<GroundTextsView>& info) { return std::string(info.param.name); });
#undef QUOLMAP_SECTOR

using UserDataAreaTextTest = UserDataGroundTextsTest;

// The texts of fire-support areas stand in 3D and both ways where the drape draws them, at 50 N and near either
// pole, seen straight down and at a tilt: of their letters' pixels at least the row's share within 2 of the
// drape's. A circular airspace coordination area's (its columns of name, altitudes and times at the circle's upper
// left) were placed among longitudes and latitudes, not carried as the circle is, and each turned by its own
// longitude: near a pole the rows stood apart and askew (43 % at 89.5 N). In the ground frame, whose unit is
// a distance east-west on the map, a text's height (the map's north-south) was taken as one, the cosine of the
// latitude of it on the ground: a circle's times ran over "EFF:", and a rectangular zone's and airspace area's
// rows ran into each other (19 to 69 % at 50 N, 0 to 44 % at 89.5 N). Those of rectangles stand at their walls'
// tops, 5 km up, seen from 300 km (some 2 % off the drape's about the frame's middle).
TEST_P(UserDataAreaTextTest, OnTheGlobeAFireSupportAreasTextsStandWhereTheDrapeHasThem) {
  const char* header = "Symbol_ID,Direction,Name,Info,Info1,DTG,DTG1";
  const Letters draped = Draw(header, "drape");
  std::vector<bool> nearDraped(draped.at.size(), false);
  const int width = draped.image.Width(), height = draped.image.Height();
  int drapedCount = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (draped.Taken(x, y)) {
        ++drapedCount;
        for (int v = std::max(0, y - 2); v <= std::min(height - 1, y + 2); ++v)
          for (int u = std::max(0, x - 2); u <= std::min(width - 1, x + 2); ++u) nearDraped[static_cast<size_t>(v) * width + u] = true;
      }
  ASSERT_GT(drapedCount, 500) << "the drape's texts";
  for (const char* mode : {"extrude", "both"}) {
    const Letters shown = Draw(header, mode);
    int count = 0, near = 0;
    for (size_t i = 0; i < shown.at.size(); ++i)
      if (shown.at[i]) ++count, near += nearDraped[i];
    EXPECT_GT(count, drapedCount / 2) << mode;
    EXPECT_GE(near, GetParam().share * count) << mode << ": " << near << " of " << count << " letter pixels by the drape's";
  }
}

// A circle of 20 km radius; rectangles 60 km long and 15 km wide.
#define QUOLMAP_AIRSPACE_CIRCLE "GFFPACAC------X,20000,ACA1,MIN ALT 500,MAX ALT 3000,101200Z,101400Z"
#define QUOLMAP_ZONE "GFFPACSR------X,15000,ZONE NAME,,,101200Z,101400Z"
#define QUOLMAP_AIRSPACE_ZONE "GFFPACAR------X,15000,ACA2,MIN ALT 500,MAX ALT 3000,101200Z,101400Z"
INSTANTIATE_TEST_SUITE_P(
    Views, UserDataAreaTextTest,
    ::testing::Values(GroundTextsView{"CircleFiftyNorth", 50, QUOLMAP_AIRSPACE_CIRCLE, 120000, 0, 0},
                      GroundTextsView{"CircleNearTheNorthPole", 89.5, QUOLMAP_AIRSPACE_CIRCLE, 120000, 0, 0},
                      GroundTextsView{"CircleNearTheNorthPoleAtATilt", 89.5, QUOLMAP_AIRSPACE_CIRCLE, 90000, 45, 120},
                      GroundTextsView{"CircleNearTheSouthPoleAtATilt", -89.5, QUOLMAP_AIRSPACE_CIRCLE, 90000, 50, 300},
                      GroundTextsView{"ZoneFiftyNorth", 50, QUOLMAP_ZONE, 300000, 0, 0, 60000, 60, 0.9},
                      GroundTextsView{"ZoneNearTheNorthPole", 89.5, QUOLMAP_ZONE, 300000, 0, 0, 60000, 90, 0.9},
                      GroundTextsView{"AirspaceZoneFiftyNorth", 50, QUOLMAP_AIRSPACE_ZONE, 300000, 0, 0, 60000, 90, 0.9},
                      GroundTextsView{"AirspaceZoneNearTheSouthPole", -89.5, QUOLMAP_AIRSPACE_ZONE, 300000, 0, 0, 60000,
                                      60, 0.9}),
    [](const ::testing::TestParamInfo<GroundTextsView>& info) { return std::string(info.param.name); });
#undef QUOLMAP_AIRSPACE_ZONE
#undef QUOLMAP_ZONE
#undef QUOLMAP_AIRSPACE_CIRCLE

}  // namespace
}  // namespace quolmaptest::userdata::globegroundtexts
