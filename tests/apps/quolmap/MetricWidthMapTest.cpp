// quolmap map on fire-support graphics sized in metres from a user's fields: rectangular areas and zones whose
// width a user keeps in the 'Direction' field, as text (a CSV through GDAL's translator) or as a number, with
// the line in longitude and latitude or in UTM metres, each drawing its rectangle that wide about its line;
// sizes in metres on a map in degrees; range fans drawn as their fields are entered.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "tests/apps/quolmap/PngImage.h"
#include "tests/apps/quolmap/ProgramRun.h"
#include "tests/support/UserData.h"

namespace quolmaptest {
namespace metricwidth {

struct WidthCase {
  const char* label;
  const char* line;  // WKT of the centre line
  const char* srs;
  bool numbers;      // the Direction field a number (GDAL's type detection) rather than text
  double length;     // of the line on the ground, metres
};

void PrintTo(const WidthCase& c, std::ostream* out) { *out << c.label; }

class MetricWidthMapTest : public QuolmapRun, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(MetricWidthMapTest, RectangularAreasAndZonesAreAsWideAsTheirDirectionFieldSays) {
  const WidthCase& c = GetParam();
  for (const char* symbolId : {"GFFPACFR---F--X", "GFFPACSR---F--X", "GFFPACAR-----FX", "GFFPAZIR------X"}) {
    SCOPED_TRACE(std::string(c.label) + " " + symbolId);
    const std::string tag = std::string(symbolId).substr(4, 4);
    testsupport::WriteText(File(tag + ".csv"), std::string("WKT,Symbol_ID,Direction\n\"") + c.line + "\"," + symbolId +
                                                   ",2000\n");
    std::vector<std::string> arguments = {"-f", "GPKG", "-a_srs", c.srs, "-nln", "zones"};
    if (c.numbers) arguments.insert(arguments.end(), {"-oo", "AUTODETECT_TYPE=YES"});
    ASSERT_EQ("", testsupport::Ogr2Ogr(arguments, File(tag + ".gpkg"), File(tag + ".csv")));
    const Outcome run = Run({"map", "--data", File(tag + ".gpkg"), "--px", "600", "--out", File(tag + ".png")});
    ASSERT_EQ(0, run.status) << run.err;
    // The drawing is the rectangle with its labels inside: as long across as the line and 2,000 m high.
    const PngImage image(File(tag + ".png"));
    PngImage::Box box{0, 0, 0, 0};
    ASSERT_GT(image.Count([](const Rgb& p) { return !IsWhite(p); }, &box), 0);
    const double across = box.right - box.left, high = box.bottom - box.top;
    EXPECT_NEAR(c.length / 2000, across / high, 0.05) << across << " x " << high << " pixels";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MetricWidthMapTest,
    ::testing::Values(WidthCase{"TextInLongitudeAndLatitude", "LINESTRING (9.28 48.79,9.32 48.79)", "EPSG:4326", false,
                                2935.6},
                      WidthCase{"NumberInLongitudeAndLatitude", "LINESTRING (9.28 48.79,9.32 48.79)", "EPSG:4326",
                                true, 2935.6},
                      WidthCase{"TextInUtm", "LINESTRING (500000 5400000,503000 5400000)", "EPSG:32632", false, 3000},
                      WidthCase{"NumberInUtm", "LINESTRING (500000 5400000,503000 5400000)", "EPSG:32632", true,
                                3000}),
    [](const ::testing::TestParamInfo<WidthCase>& info) { return std::string(info.param.label); });

// On a map in longitude and latitude a size in metres is taken at the scale of its parallel, so that a 20 km
// ring at 59 degrees north reaches 39 km north and south: a note names the sized graphics and the remedy,
// which draws the ring round.
class MetreSizesMapTest : public QuolmapRun {};

TEST_F(MetreSizesMapTest, SizesInMetresOnAMapInLongitudeAndLatitudeAreToldWithTheRemedy) {
  testsupport::WriteText(File("fans.csv"), "WKT,Symbol_ID,Direction,Info,Info1,Info2\n"
                                           "\"POINT (24.75 59.0)\",GFFPAXC-------X,90,20000,,\n"
                                           "\"POINT (24.95 59.1)\",GFGPGPPC------X,,,,\n");
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "fans"}, File("fans.gpkg"),
                                     File("fans.csv")));
  const Outcome geographic =
      Run({"map", "--data", File("fans.gpkg"), "--srs", "EPSG:4326", "--px", "600", "--out", File("degrees.png")});
  ASSERT_NE(1, geographic.status) << geographic.err;
  EXPECT_TRUE(HoldsAll(geographic.err,
                       {"note: fans: 1 graphic sized in metres (AXC) drawn on a map in longitude and latitude",
                        "1.94 times as far north and south as east and west (at latitude 59.0)",
                        "object id 1 (\"GFFPAXC-------X\")", "leave out --srs (the UTM zone of the data's centre)"}));
  // Without --srs projected data are drawn in their own system, which the remedy names (it named the UTM zone).
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-s_srs", "EPSG:4326", "-t_srs", "EPSG:3035", "-nln", "fans"},
                                     File("fans-3035.gpkg"), File("fans.csv")));
  const Outcome projected =
      Run({"map", "--data", File("fans-3035.gpkg"), "--srs", "EPSG:4326", "--px", "600", "--out", File("laea.png")});
  ASSERT_NE(1, projected.status) << projected.err;
  EXPECT_TRUE(HoldsAll(projected.err, {"note: fans: 1 graphic sized in metres (AXC)",
                                       "leave out --srs (the data's own coordinate system) or give a projected"}))
      << projected.err;
  // Beside data in longitude and latitude drawn after them, the map is drawn in their system too: both notes say so.
  const Outcome mixed = Run({"map", "--data", File("fans-3035.gpkg"), "--data", File("fans.gpkg"), "--srs", "EPSG:4326",
                             "--px", "600", "--out", File("mixed.png")});
  ASSERT_NE(1, mixed.status) << mixed.err;
  size_t own = 0;
  for (size_t at = mixed.err.find("(the data's own coordinate system)"); at != std::string::npos;
       at = mixed.err.find("(the data's own coordinate system)", at + 1))
    ++own;
  EXPECT_EQ(2u, own) << mixed.err;
  EXPECT_EQ(std::string::npos, mixed.err.find("UTM zone")) << mixed.err;
  // How far north the ring reaches on the ground (a degree of latitude is 111.4 km there): 20 km drawn in the
  // UTM zone of the data, 39 km in degrees.
  for (const bool utm : {true, false}) {
    const std::string out = File(utm ? "utm.png" : "degrees-ring.png");
    std::vector<std::string> arguments = {"map", "--data", File("fans.gpkg"), "--where", "fid = 1", "--px", "600",
                                          "--out", out};
    if (!utm) arguments.insert(arguments.end(), {"--srs", "EPSG:4326"});
    const Outcome run = Run(arguments);
    ASSERT_NE(1, run.status) << run.err;
    EXPECT_EQ(utm, run.err.find("sized in metres") == std::string::npos) << run.err;
    double column = 0, row = 0;
    ASSERT_TRUE(testsupport::PixelOf(out, 24.75, 59.0, &column, &row));
    const PngImage image(out);
    int top = 0;
    while (top < row && IsWhite(image.Pixel(static_cast<int>(column), top))) ++top;
    double longitude = 0, latitude = 0;
    ASSERT_TRUE(testsupport::LonLatOf(out, column, top, &longitude, &latitude));
    EXPECT_NEAR(utm ? 20 : 38.8, (latitude - 59.0) * 111.4, 0.8) << (utm ? "in UTM" : "in degrees");
  }
  const Outcome help = Run({"map", "--help"});
  EXPECT_TRUE(HoldsAll(help.out, {"a size in metres is taken at the scale of its", "1/cos(latitude)"}));
  // A fan left out is the census's to tell, not the note's; at the equator nothing is stretched to tell.
  testsupport::WriteText(File("more.csv"), "WKT,Symbol_ID,Direction,Info,Info1,Info2\n"
                                           "\"POINT (24.75 59.0)\",GFFPAXC-------X,90,20000,,\n"
                                           "\"POINT (24.95 59.1)\",GFFPAXC-------X,90,,,\n"
                                           "\"POINT (10 0.5)\",GFFPAXC-------X,90,20000,,\n");
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "fans"}, File("more.gpkg"),
                                     File("more.csv")));
  for (const bool north : {true, false}) {
    const Outcome run = Run({"map", "--data", File("more.gpkg"), "--where", north ? "fid <= 2" : "fid = 3", "--srs",
                             "EPSG:4326", "--px", "300", "--out", File("more.png")});
    EXPECT_EQ(north ? 3 : 0, run.status) << run.err;
    EXPECT_EQ(std::string::npos, run.err.find("object id 2 (\"GFFPAXC-------X\");")) << run.err;
    EXPECT_EQ(std::string::npos, run.err.find("1.00 times")) << run.err;
    EXPECT_EQ(north, run.err.find("note: fans: 1 graphic sized in metres") != std::string::npos) << run.err;
  }
}

// Range fans as a user enters them in a CSV made a GeoPackage: a circular fan without a direction draws its
// rings without the arrow and is told drawn in part, a sector without one is left out and told, a direction of
// 1e19 degrees (280 past whole turns) draws the sector about it, and a fan of one or two rings (the other
// ranges empty) is drawn whole, untold; map, a loaded document, a selection and the globe count them alike. (In
// the UTM zone of their centre, 9 E, the map's north leans from true by up to 1.7 degrees at them, which a note
// tells apart from the census.)
TEST_F(MetreSizesMapTest, RangeFansAreDrawnAsTheirFieldsAreEntered) {
  testsupport::WriteText(File("fans.csv"), "WKT,Symbol_ID,Direction,Info,Info1,Info2,Location\n"
                                           "\"POINT (10 50)\",GFFPAXC-------X,,2000,5000,8000,\n"
                                           "\"POINT (10.3 50)\",GFFPAXS-------X,,30,30,2000,12000\n"
                                           "\"POINT (10.6 50)\",GFFPAXS-------X,1e19,30,30,2000,12000\n"
                                           "\"POINT (10.9 50)\",GFFPAXC-------X,45,2000,,,\n"
                                           "\"POINT (11.2 50)\",GFFPAXC-------X,45,2000,,6000,\n");
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "fans"}, File("fans.gpkg"),
                                     File("fans.csv")));
  const std::vector<std::string> told = {
      "fans: 1 of 5 features drawn wrongly, drawn in part: the direction of engagement (Direction) is empty; the "
      "arrow is left out: object id 1 (\"GFFPAXC-------X\")",
      "fans: 1 of 5 features left out, draws nothing: the direction of engagement (Direction) is empty: object id "
      "2 (\"GFFPAXS-------X\")"};
  const std::string out = File("fans.png");
  const Outcome map = Run({"map", "--data", File("fans.gpkg"), "--px", "1200", "--save", File("fans.qmap"), "--out",
                           out});
  ASSERT_EQ(3, map.status) << map.err;
  EXPECT_TRUE(HoldsAll(map.err, told));
  // The census's lines, not the note of their directions.
  auto warnings = [](const std::string& err) {
    std::string kept;
    for (const std::string& line : LinesOf(err))
      if (line.find("quolmap: note: ") != 0) kept += line + "\n";
    return kept;
  };
  EXPECT_EQ(told.size(), LinesOf(warnings(map.err)).size()) << map.err;
  EXPECT_TRUE(HoldsAll(map.err, {"note: fans: 3 features whose direction", "true north stands up to 1.7 degrees"}));
  // Kilometres east and north of a point at 50 N, as pixels of the map.
  const PngImage image(out);
  auto inkNear = [&](double longitude, double east, double north) {
    double column = 0, row = 0;
    EXPECT_TRUE(testsupport::PixelOf(out, longitude + east * 0.013991, 50 + north * 0.008993, &column, &row));
    const int x = static_cast<int>(column), y = static_cast<int>(row);
    return image.CountIn({x - 3, y - 3, x + 3, y + 3}, [](const Rgb& p) { return !IsWhite(p); });
  };
  // No arrow north of the circular fan's outer ring (it reached 10.4 km), no sector where the left-out one
  // stood (facing north, it reached 12 km at azimuth 20); the huge direction's outer arc ends at azimuths 250 and 310, 12 km out.
  for (const double north : {8.8, 9.4, 10.0}) EXPECT_EQ(0, inkNear(10, 0, north)) << north << " km north";
  EXPECT_EQ(0, inkNear(10.3, 0, 6));
  EXPECT_EQ(0, inkNear(10.3, 4.104, 11.276));
  EXPECT_GT(inkNear(10.6, -11.276, -4.104), 0);
  EXPECT_GT(inkNear(10.6, -9.193, 7.713), 0);
  const std::vector<std::vector<std::string>> again = {
      {"map", "--load", File("fans.qmap"), "--out", File("loaded.png")},
      {"map", "--data", File("fans.gpkg"), "--select", "10,50", "--out", File("selected.png")},
      {"globe", "--data", File("fans.gpkg"), "--px", "300", "--out", File("globe.png")}};
  for (const std::vector<std::string>& arguments : again) {
    const Outcome run = Run(arguments);
    EXPECT_EQ(3, run.status) << arguments[1] << "\n" << run.err;
    EXPECT_TRUE(HoldsAll(run.err, told)) << arguments[1];
    EXPECT_EQ(std::string::npos, warnings(run.err).find("object id 4")) << run.err;
  }
}

// The tangent of the bearing, east of north, from the point to the tip of the topmost ink of the image (a range
// fan's arrow facing north), read through its world file; false without ink so far north.
bool TipBearing(const std::string& image, double longitude, double latitude, double* tangent) {
  const PngImage drawn(image);
  PngImage::Box box{0, 0, 0, 0};
  if (drawn.Count([](const Rgb& p) { return !IsWhite(p); }, &box) == 0) return false;
  int column = box.left;
  while (column <= box.right && IsWhite(drawn.Pixel(column, box.top))) ++column;
  double tipLongitude = 0, tipLatitude = 0;
  if (!testsupport::LonLatOf(image, column + 0.5, box.top + 0.5, &tipLongitude, &tipLatitude) ||
      !(tipLatitude > latitude + 0.05))
    return false;
  *tangent = (tipLongitude - longitude) * std::cos(tipLatitude * std::numbers::pi / 180) / (tipLatitude - latitude);
  return true;
}

// A direction is drawn clockwise from the map's up, its grid north. Where the map's meridians lean (EPSG:3035, the
// data's own system, at 21.5 E, 9 degrees), a range fan facing north and a unit moving north were drawn turned by
// as much without a word; a note now names them, with the UTM zone that draws them within a degree of true, and a
// map whose north is true there (the UTM zone of the data in longitude and latitude) says nothing.
class GridNorthMapTest : public QuolmapRun {};

TEST_F(GridNorthMapTest, DirectionsOnAMapWhoseNorthLeansAreToldWithTheRemedy) {
  testsupport::WriteText(File("north.csv"), "WKT,Symbol_ID,Direction,Info,Info1,Info2,Location\n"
                                            "\"POINT (21.5 55.6)\",GFFPAXS-------X,0,10,10,1000,15000\n"
                                            "\"POINT (21.4 55.6)\",SFGPUCI----E---,0,,,,\n"
                                            "\"POINT (21.45 55.62)\",SFGPUCA----E---,,,,,\n");
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "north"}, File("north.gpkg"),
                                     File("north.csv")));
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-s_srs", "EPSG:4326", "-t_srs", "EPSG:3035", "-nln", "north"},
                                     File("north-3035.gpkg"), File("north.csv")));
  const Outcome leaning = Run({"map", "--data", File("north-3035.gpkg"), "--px", "600", "--out", File("laea.png")});
  ASSERT_EQ(0, leaning.status) << leaning.err;
  EXPECT_TRUE(HoldsAll(leaning.err,
                       {"note: north, tactical graphics: 1 feature whose direction (of movement, engagement "
                        "or attitude) is drawn clockwise from the map's up, its grid north, while true north stands up "
                        "to 9.4 degrees west of it there: object id 1 (\"GFFPAXS-------X\"); to draw them within 1 "
                        "degree of true, give --srs EPSG:32634 (the UTM zone of their centre)",
                        "note: north, force elements: 1 feature whose direction", "object id 2 (\""}))
      << leaning.err;
  EXPECT_EQ(std::string::npos, leaning.err.find("object id 3")) << "a unit without a direction";
  const Outcome true_ = Run({"map", "--data", File("north.gpkg"), "--px", "600", "--out", File("utm.png")});
  ASSERT_EQ(0, true_.status) << true_.err;
  EXPECT_EQ("", true_.err);
  // Where the fan's arrow ends, north of its point: on the meridian of its point in the zone the note names; in
  // EPSG:3035 9.4 degrees east of it, the map's up being so far east of true north (its arrow reaches beyond the
  // 15 km of its arc).
  for (const bool remedied : {true, false}) {
    const std::string out = File(remedied ? "remedied.png" : "fan-laea.png");
    std::vector<std::string> arguments = {"map", "--data", File("north-3035.gpkg"), "--where", "fid = 1", "--px",
                                          "600", "--out", out};
    if (remedied) arguments.insert(arguments.end(), {"--srs", "EPSG:32634"});
    const Outcome run = Run(arguments);
    ASSERT_EQ(0, run.status) << run.err;
    double off = 0;
    ASSERT_TRUE(TipBearing(out, 21.5, 55.6, &off));
    EXPECT_NEAR(remedied ? 0 : std::tan(9.4 * std::numbers::pi / 180), off, 0.02) << (remedied ? "UTM" : "LAEA");
  }
}

// In a UTM zone away from its middle meridian north leans too (Finnmark in EPSG:25835, 2.4 degrees at 29.6 E,
// 70 N): the note advised the same zone of another datum, EPSG:32635, which drew the same image and said
// nothing. It now tells the lean in either, and the remedy that draws them true: a transverse Mercator on the
// meridian of their centre, in which the note is gone and the fan's arrow points north.
TEST_F(GridNorthMapTest, DirectionsInTheirOwnUtmZoneAreToldWhereItsNorthLeans) {
  testsupport::WriteText(File("finnmark.csv"), "WKT,Symbol_ID,Direction,Info,Info1,Info2,Location\n"
                                               "\"POINT (29.6 70.05)\",GFFPAXS-------X,0,10,10,1000,15000\n"
                                               "\"POINT (28.52 70.15)\",SFGPUCI----D---,0,,,,\n");
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-s_srs", "EPSG:4326", "-t_srs", "EPSG:25835", "-nln", "finnmark"},
                                     File("finnmark.gpkg"), File("finnmark.csv")));
  const std::string told = "while true north stands up to 2.4 degrees west of it there: object id 1 "
                           "(\"GFFPAXS-------X\"); the UTM zone of their centre draws them turned too, true north "
                           "standing up only on its middle meridian; to draw them within 1 degree of true, give --srs '";
  std::string remedy;
  for (const char* srs : {"", "EPSG:32635"}) {
    SCOPED_TRACE(srs);
    std::vector<std::string> arguments = {"map", "--data", File("finnmark.gpkg"), "--px", "600", "--out",
                                          File("finnmark.png")};
    if (*srs) arguments.insert(arguments.end(), {"--srs", srs});
    const Outcome run = Run(arguments);
    ASSERT_EQ(0, run.status) << run.err;
    const size_t at = run.err.find(told);
    ASSERT_NE(std::string::npos, at) << run.err;
    EXPECT_EQ(std::string::npos, run.err.find("EPSG:32635 (the UTM zone")) << run.err;
    remedy = run.err.substr(at + told.size(), run.err.find('\'', at + told.size()) - at - told.size());
    EXPECT_TRUE(HoldsAll(remedy, {"+proj=tmerc +lon_0=29.06 "})) << "the fan's and the unit's middle meridian";
    double off = 0;
    ASSERT_EQ(0, Run({"map", "--data", File("finnmark.gpkg"), "--where", "fid = 1", "--px", "600", "--out",
                      File("fan.png"), "--srs", *srs ? srs : "EPSG:25835"}).status);
    ASSERT_TRUE(TipBearing(File("fan.png"), 29.6, 70.05, &off));
    EXPECT_NEAR(std::tan(2.4 * std::numbers::pi / 180), off, 0.02) << "up, 2.4 degrees east of true north";
  }
  const Outcome remedied = Run({"map", "--data", File("finnmark.gpkg"), "--srs", remedy, "--px", "600", "--out",
                                File("remedied.png")});
  ASSERT_EQ(0, remedied.status) << remedied.err;
  EXPECT_EQ("", remedied.err);
  ASSERT_EQ(0, Run({"map", "--data", File("finnmark.gpkg"), "--where", "fid = 1", "--srs", remedy, "--px", "600",
                    "--out", File("fan-true.png")}).status);
  double off = 1;
  ASSERT_TRUE(TipBearing(File("fan-true.png"), 29.6, 70.05, &off));
  EXPECT_NEAR(0, off, 0.02);

  // Across the antimeridian (Chukotka in zone 60, 2.9 degrees at 179.8 W) the middle meridian is theirs, not
  // Greenwich's (with it the note found them 359.5 degrees apart).
  testsupport::WriteText(File("chukotka.csv"), "WKT,Symbol_ID,Direction,Info,Info1,Info2,Location\n"
                                               "\"POINT (179.7 65.0)\",GFFPAXS-------X,0,10,10,1000,15000\n"
                                               "\"POINT (-179.8 65.1)\",SFGPUCI----D---,0,,,,\n");
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "chukotka"}, File("chukotka.gpkg"),
                                     File("chukotka.csv")));
  const Outcome across = Run({"map", "--data", File("chukotka.gpkg"), "--srs", "EPSG:32660", "--px", "600", "--out",
                              File("chukotka.png")});
  const std::string give = "give --srs '+proj=tmerc +lon_0=179.95 ";
  const size_t given = across.err.find(give);
  ASSERT_NE(std::string::npos, given) << across.err;
  const std::string centred = across.err.substr(given + 12, across.err.find('\'', given + 12) - given - 12);
  const Outcome centredRun = Run({"map", "--data", File("chukotka.gpkg"), "--srs", centred, "--px", "600", "--out",
                                  File("chukotka-true.png")});
  EXPECT_EQ(std::string::npos, centredRun.err.find("grid north")) << centredRun.err;
}

}  // namespace metricwidth
}  // namespace quolmaptest
