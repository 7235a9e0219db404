// quolmap globe chooses, places and draws the data as the map does: its options, data stored in metres, a
// graphic across the antimeridian.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/apps/quolmap/UserDataMap.h"

namespace quolmaptest::userdata::globedata {
namespace {

// An axis of advance in longitude and latitude across the antimeridian, north and south of the equator, is the
// arrow it is west of it, on the map and on the globe in every mode: not refused for an angle measured across the
// world.
TEST_F(UserDataMapTest, AnAxisOfAdvanceAcrossTheAntimeridianIsDrawnOnTheMapAndTheGlobe) {
  for (const char* north : {"52", "-17"}) {
    SCOPED_TRACE(north);
    const std::string n(north), tag = std::string("axis") + (n[0] == '-' ? "S" : "N");
    auto at = [&](const char* lon, double up) { return std::string(lon) + " " + std::to_string(std::stod(n) + up); };
    testsupport::WriteText(File(tag + ".csv"), "WKT,Symbol_ID,Name\n\"LINESTRING (" + at("179.5", 0) + "," +
                                                   at("-179.5", 0.05) + "," + at("-179.6", 0.1) +
                                                   ")\",GFGPOLAGS-----X,AXIS\n");
    ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "axis"}, File(tag + ".gpkg"),
                                       File(tag + ".csv")));
    std::vector<std::vector<std::string>> runs = {{"map"}};
    for (const char* mode : {"drape", "extrude", "both"}) runs.push_back({"globe", "--mode", mode});
    for (std::vector<std::string> run : runs) {
      SCOPED_TRACE(run.back());
      const std::string out = File(tag + "-" + run.back() + ".png");
      run.insert(run.end(), {"--data", File(tag + ".gpkg"), "--px", "400x300", "--out", out});
      const Outcome drawn = Run(run);
      EXPECT_EQ(0, drawn.status) << drawn.err;
      const PngImage image(out);
      EXPECT_EQ(0, CountOf(image, kStandIn));
      // The friend's blue of the outline, lit or not (the walls of extrude), neither white nor the globe's blue.
      EXPECT_GT(image.Count([](const Rgb& p) { return p[0] < 200 && p[1] > 140 && p[2] > 170; }), 300)
          << "the arrow's outline";
    }
  }
}

// The globe takes the data options of the map with their meaning and messages: the identifiers from a field of
// another name, a where clause on the classes (one without its fields left out, as told), tactical graphics in
// black on asking; a where clause the data refuses and a wrong standard are errors.
TEST_F(UserDataMapTest, OnTheGlobeTheDataChoosesItsFeaturesAsOnTheMap) {
  const std::string data = UnitsGeoPackage("globe-own",
                                           "WKT,SIDC,Name\n"
                                           "\"POINT (10.00 50.00)\",SFGPUCI----D---,A Company\n"
                                           "\"POINT (10.10 50.04)\",SHGPUCA----E---,Enemy Tank\n");
  testsupport::WriteText(File("globe-lines.csv"),
                         "WKT,SIDC\n\"LINESTRING (9.96 49.96,9.98 50.08)\",GFGPGLP-------X\n");
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-update", "-a_srs", "EPSG:4326", "-nln", "lines"}, data, File("globe-lines.csv")));
  testsupport::WriteText(File("globe-areas.csv"),
                         "WKT,SIDC,Name\n\"POLYGON ((9.94 49.95,10.06 49.95,10.06 50.05,9.94 50.05,9.94 49.95))\","
                         "GFGPGAA-------X,A Company area\n");
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-update", "-a_srs", "EPSG:4326", "-nln", "areas"}, data, File("globe-areas.csv")));
  const std::vector<std::string> asked = {"globe", "--data", data, "--field", "SIDC", "--where", "Name LIKE '%Company%'",
                                          "--mode", "drape", "--px", "400x300"};
  auto globe = [&](const std::string& out, std::vector<std::string> more) {
    std::vector<std::string> arguments = asked;
    arguments.insert(arguments.end(), more.begin(), more.end());
    arguments.insert(arguments.end(), {"--out", File(out)});
    return Run(arguments);
  };
  const Outcome coloured = globe("globe-own.png", {});
  ASSERT_EQ(3, coloured.status) << coloured.err;
  EXPECT_TRUE(HoldsAll(coloured.err, {"warning: lines: 1 of 1 feature left out, the where clause names Name, a field "
                                      "it does not have (its fields: WKT, SIDC)"}))
      << coloured.err;
  const PngImage image(File("globe-own.png"));
  const int friendly = CountOf(image, kFriendFill);
  EXPECT_GT(friendly, 300) << "the company and the area";
  EXPECT_EQ(0, CountOf(image, kHostileFill)) << "the tank is left out";
  const Outcome black = globe("globe-black.png", {"--affiliation-colours", "off"});
  ASSERT_EQ(3, black.status) << black.err;
  EXPECT_LT(CountOf(PngImage(File("globe-black.png")), kFriendFill), friendly - 100) << "the area in black";

  const Outcome typo = Run({"globe", "--data", data, "--field", "SIDC", "--where", "Nmae = 'A'", "--out", File("typo.png")});
  EXPECT_EQ(1, typo.status);
  EXPECT_TRUE(HoldsAll(typo.err, {"the where clause cannot be used on", "no such column: Nmae", "name fields"}));
  EXPECT_FALSE(std::filesystem::exists(File("typo.png")));
  EXPECT_EQ(2, Run({"globe", "--data", data, "--standard", "2525C", "--out", File("standard.png")}).status);
  EXPECT_TRUE(HoldsAll(Run({"globe", "--help"}).out, {"--field FIELD", "--where EXPR", "--affiliation-colours on|off",
                                                      "--standard STANDARD", "a class the clause cannot choose from"}));
}

// Data stored in a projected system (a folder of shapefiles in ETRS89 / UTM zone 32N, as ogr2ogr -t_srs writes
// them) goes on the globe where its longitudes and latitudes are, as the same data stored in them does: the
// camera above it, its units draped as they are, and its phase line standing in 3D, seen from above it and from
// beside it, projected on the fly as the map projects it (it was draped, with a note, and counted as drawn), and
// its fire-support area as round as in degrees.
TEST_F(UserDataMapTest, OnTheGlobeDataInMetresStandsWhereItsDegreesDo) {
  const std::string geographic = UnitsGeoPackage("degrees");
  testsupport::WriteText(File("degrees-lines.csv"), kLinesCsv);
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-update", "-a_srs", "EPSG:4326", "-nln", "lines"}, geographic,
                                     File("degrees-lines.csv")));
  testsupport::WriteText(File("degrees-fires.csv"), "WKT,Symbol_ID,Direction\n"
                                                    "\"POINT (10.00 50.00)\",GFFPACSC---F--X,2500\n");
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-update", "-a_srs", "EPSG:4326", "-nln", "fires"}, geographic,
                                     File("degrees-fires.csv")));
  const std::string metres = File("metres");
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "ESRI Shapefile", "-t_srs", "EPSG:25832"}, metres, geographic));
  auto globe = [&](const std::string& data, const std::vector<std::string>& more, const std::string& out) {
    std::vector<std::string> arguments = {"globe", "--data", data, "--px", "400x300", "--out", File(out)};
    arguments.insert(arguments.end(), more.begin(), more.end());
    const Outcome run = Run(arguments);
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_EQ(std::string::npos, run.err.find("draped")) << run.err;
    return PngImage(File(out));
  };
  const int draped = CountOf(globe(geographic, {"--mode", "drape"}, "degrees.png"), kFriendFill);
  ASSERT_GT(draped, 500);
  EXPECT_NEAR(draped, CountOf(globe(metres, {"--mode", "drape"}, "metres.png"), kFriendFill), draped * 0.1);
  // Pixels of two pictures more than a little apart.
  auto apart = [](const PngImage& a, const PngImage& b) {
    int count = 0;
    for (int y = 0; y < std::min(a.Height(), b.Height()); ++y)
      for (int x = 0; x < std::min(a.Width(), b.Width()); ++x) count += Near(a.Pixel(x, y), b.Pixel(x, y), 24) ? 0 : 1;
    return count;
  };
  for (const std::vector<std::string>& camera : {std::vector<std::string>{}, {"--camera", "10.01,50.02,20000"}}) {
    SCOPED_TRACE(camera.empty() ? "above the line" : "beside it");
    std::vector<std::string> line = {"--layer", "lines"};
    line.insert(line.end(), camera.begin(), camera.end());
    std::vector<std::string> extruded = line, onTheGround = line;
    extruded.insert(extruded.end(), {"--mode", "extrude"});
    onTheGround.insert(onTheGround.end(), {"--mode", "drape"});
    const PngImage inDegrees = globe(geographic, extruded, "line-3d.png");
    const Rgb ground = inDegrees.Pixel(0, 0);
    ASSERT_GT(inDegrees.Count([&](const Rgb& p) { return !Near(p, ground, 12); }), 50);
    const int standing = apart(inDegrees, globe(geographic, onTheGround, "line.png"));
    EXPECT_GT(standing, 1000) << "the wall stands off the draped line";
    EXPECT_LT(apart(inDegrees, globe(metres, extruded, "metres-line-3d.png")), standing / 20);
  }
  // A circular fire-support area of 2,500 m lies as round in 3D from the shapefile as from the GeoPackage (it
  // reached 1/cos(50) times as far north and south: 2,302 pixels apart where the round one draws 1,343).
  const std::vector<std::string> circle = {"--layer", "fires", "--mode", "extrude", "--camera", "10,50,20000"};
  const PngImage ring = globe(geographic, circle, "circle-3d.png");
  const int drawn = ring.Count([&](const Rgb& p) { return !Near(p, ring.Pixel(0, 0), 12); });
  ASSERT_GT(drawn, 500);
  EXPECT_LT(apart(ring, globe(metres, circle, "metres-circle-3d.png")), drawn / 20);
}

}  // namespace
}  // namespace quolmaptest::userdata::globedata
