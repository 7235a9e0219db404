// quolmap map's default view and image size take in the whole of the data.
#include <string>
#include <utility>
#include <vector>

#include "tests/apps/quolmap/UserDataMap.h"

namespace quolmaptest::userdata::defaultview {
namespace {

// The default view takes in the whole of graphics that reach beyond their points in metres (the rings of a
// range fan, a sector fan's arcs, a rectangular target), drawn alone or beside units: every far point of the
// graphic lies in the image, and nothing drawn touches its edges.
TEST_F(UserDataMapTest, TheDefaultViewTakesInGraphicsThatReachBeyondTheirPoints) {
  // 10 E, 50 N; a kilometre is 0.008993 degrees of latitude and 0.013991 of longitude there.
  constexpr double kNorthPerKm = 0.008993, kEastPerKm = 0.013991;
  struct Case {
    const char* name;
    const char* csv;
    bool units;                                  // the units' class beside
    std::vector<std::pair<double, double>> far;  // kilometres east and north of 10 E, 50 N
    const char* pixels = "500";                  // the image's width
  };
  const Case cases[] = {
      {"range fan", "WKT,Symbol_ID,Info,Info1,Info2,Direction\n\"POINT (10 50)\",GFFPAXC-------X,2000,5000,30000,45\n", false,
       {{30, 0}, {-30, 0}, {0, 30}, {0, -30}}},
      {"range fan beside units", "WKT,Symbol_ID,Info,Info1,Info2,Direction\n\"POINT (10 50)\",GFFPAXC-------X,2000,5000,30000,45\n",
       true, {{30, 0}, {-30, 0}, {0, 30}, {0, -30}}},
      // Wide, the labels of the outer ring reach farther round the point in pixels than the first views look.
      {"range fan at 1500 pixels", "WKT,Symbol_ID,Info,Info1,Info2,Direction\n\"POINT (10 50)\",GFFPAXC-------X,2000,5000,30000,45\n",
       false, {{30, 0}, {-30, 0}, {0, 30}, {0, -30}}, "1500"},
      // Limits at 30 and 60 degrees: the far arc's ends lie 20 km away at those bearings.
      {"sector fan",
       "WKT,Symbol_ID,Info,Info1,Info2,Location,Direction\n\"POINT (10 50)\",GFFPAXS-------X,30,60,3000,20000,45\n",
       false, {{10, 17.32}, {17.32, 10}}},
      {"rectangular target", "WKT,Symbol_ID,Info,Info1\n\"POINT (10 50)\",GFFPATR-------X,20000,4000\n", false,
       {{10, 0}, {-10, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = std::string("fires ") + std::to_string(&c - cases);
    testsupport::WriteText(File(name + ".csv"), c.csv);
    ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "fires"}, File(name + ".gpkg"),
                                       File(name + ".csv")));
    if (c.units) {
      testsupport::WriteText(File("units.csv"), kUnitsCsv);
      ASSERT_EQ("", testsupport::Ogr2Ogr({"-update", "-a_srs", "EPSG:4326", "-nln", "units"}, File(name + ".gpkg"),
                                         File("units.csv")));
    }
    const std::string out = File(name + ".png");
    const Outcome run = Run({"map", "--data", File(name + ".gpkg"), "--px", c.pixels, "--out", out});
    ASSERT_EQ(0, run.status) << run.err;
    const PngImage image(out);
    for (const auto& [east, north] : c.far) {
      double column = 0, row = 0;
      ASSERT_TRUE(testsupport::PixelOf(out, 10 + east * kEastPerKm, 50 + north * kNorthPerKm, &column, &row));
      EXPECT_TRUE(column >= 0 && column < image.Width() && row >= 0 && row < image.Height())
          << east << " km east, " << north << " km north is drawn at column " << column << ", row " << row << " of "
          << image.Width() << " x " << image.Height();
    }
    PngImage::Box drawn{};
    ASSERT_GT(image.Count([](const Rgb& p) { return !IsWhite(p); }, &drawn), 0);
    EXPECT_TRUE(drawn.left > 0 && drawn.top > 0 && drawn.right < image.Width() && drawn.bottom < image.Height())
        << "drawn from " << drawn.left << ", " << drawn.top << " to " << drawn.right << ", " << drawn.bottom;
  }
}

// Data far taller than wide asks for an automatic height beyond the largest image: the image is made as high
// as an image may be, with the whole extent fitted into it, and the help gives the sizes there are.
TEST_F(UserDataMapTest, ATallAutomaticImageIsCappedAtTheLargestHeightWithTheWholeExtent) {
  const std::string data = UnitsGeoPackage("column",
                                           "WKT,Symbol_ID,Name\n"
                                           "\"POINT (10.00 50.00)\",SFGPUCI----D---,South\n"
                                           "\"POINT (10.01 50.50)\",SFGPUCI----D---,North\n");
  const std::string out = File("column.png");
  const Outcome run = Run({"map", "--data", data, "--px", "300", "--out", out});
  ASSERT_EQ(0, run.status) << run.err;
  EXPECT_TRUE(HoldsAll(run.err, {"pixels high at 300 wide; it is drawn 8192 high"}));
  const PngImage image(out);
  EXPECT_EQ(300, image.Width());
  EXPECT_EQ(8192, image.Height());
  PngImage::Box friends{};
  EXPECT_GT(image.Count([](const Rgb& p) { return Near(p, kFriendFill); }, &friends), 100);
  EXPECT_LT(friends.top, 100) << "the northern unit is drawn";
  EXPECT_GT(friends.bottom, 8192 - 100) << "the southern unit is drawn";
  EXPECT_TRUE(HoldsAll(Run({"map", "--help"}).out, {"each side 16 to 8192"}));
}

}  // namespace
}  // namespace quolmaptest::userdata::defaultview
