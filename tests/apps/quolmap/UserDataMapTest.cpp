// quolmap map on data as GIS users make it, written by GDAL's own translator from CSV files: a GeoPackage with
// a generic geometry column and text columns of no declared width, a folder of shapefiles and one of them, a
// GeoJSON file and a file geodatabase. Each draws its force elements and tactical graphics (none as the
// magenta stand-in) and is left byte for byte as it was; labels come from their fields whatever the
// identifier field is called, under their property names, field letters or the fields' names.
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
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
namespace {

const Rgb kFriendFill{128, 224, 255};
const Rgb kHostileFill{255, 128, 128};
const Rgb kStandIn{255, 0, 255};
const Rgb kGraticule{222, 228, 236};  // the globe's, on the ground

constexpr char kUnitsCsv[] =
    "WKT,Symbol_ID,Name\n"
    "\"POINT (10.00 50.00)\",SFGPUCI----D---,A Company\n"
    "\"POINT (10.10 50.04)\",SHGPUCA----E---,Enemy Tank\n";
constexpr char kLinesCsv[] =
    "WKT,Symbol_ID,Name\n"
    "\"LINESTRING (9.96 49.96,9.98 50.08)\",GFGPGLP-------X,AMBER\n";

struct DataCase {
  const char* label;
  const char* written;  // what is handed to quolmap --data, relative to the scratch folder
  // ogr2ogr runs: destination (relative), source CSV ("units" or "lines"), arguments
  std::vector<std::tuple<const char*, const char*, std::vector<std::string>>> runs;
  const char* checked;  // the file or folder whose bytes must stay the same
  int layers;
  // The folder the run is in, relative to the scratch folder, and the image written into it; none: the
  // scratch folder's own image.
  const char* directory = nullptr;
};

// A symbol identifier as a test's name.
std::string NameOf(std::string identifier) {
  std::replace(identifier.begin(), identifier.end(), '-', '_');
  return identifier;
}

// Seven units round Varangerbotn, EPSG:4326: a TAC CP, a battalion HQ, three companies, mortars and engineers.
const std::vector<std::string> kVarangerbotnUnits = {
    "\"POINT (28.52 70.15)\",SFGPUCI---AH---,TAC CP\n",   "\"POINT (28.54 70.14)\",SFGPUCA---AF---,HQ\n",
    "\"POINT (28.6 70.135)\",SFGPUCI----E---,A\n",        "\"POINT (28.585 70.158)\",SFGPUCI----E---,B\n",
    "\"POINT (28.65 70.12)\",SFGPUCR----E---,C\n",         "\"POINT (28.548 70.128)\",SFGPUCFM---D---,MORTARS\n",
    "\"POINT (28.56 70.148)\",SFGPUCE----D---,ENGINEERS\n"};

class UserDataMapTest : public QuolmapRun {
 protected:
  // Runs the case's translations in the scratch folder and gives the path to draw.
  std::string Make(const DataCase& c) {
    testsupport::WriteText(File("units.csv"), kUnitsCsv);
    testsupport::WriteText(File("lines.csv"), kLinesCsv);
    for (const auto& [destination, source, arguments] : c.runs)
      EXPECT_EQ("", testsupport::Ogr2Ogr(arguments, File(destination), File(std::string(source) + ".csv")))
          << c.label << ": " << destination;
    return File(c.written);
  }
  // A GeoPackage made from the units CSV, its text columns without width and its geometry column generic.
  std::string UnitsGeoPackage(const std::string& name, const char* csv = kUnitsCsv) {
    testsupport::WriteText(File(name + ".csv"), csv);
    EXPECT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "units"}, File(name + ".gpkg"),
                                       File(name + ".csv")));
    return File(name + ".gpkg");
  }
  // The friendly fill the rows of Varangerbotn's units draw in EPSG:25835 in the box at the size, with the options;
  // the run is to pass untold.
  int VarangerbotnFill(const std::string& name, const std::string& rows, const std::string& extent,
                       const std::string& pixels, const std::vector<std::string>& options) {
    const std::string data = UnitsGeoPackage(name, ("WKT,Symbol_ID,Name\n" + rows).c_str());
    std::vector<std::string> arguments = {"map", "--data", data, "--srs", "EPSG:25835", "--extent", extent,
                                          "--px", pixels, "--out", File(name + ".png")};
    arguments.insert(arguments.end(), options.begin(), options.end());
    const Outcome run = Run(arguments);
    EXPECT_EQ(0, run.status) << run.err;
    return CountOf(PngImage(File(name + ".png")), kFriendFill);
  }
  // Varangerbotn's units' fill drawn each alone, and the rows of them all.
  int VarangerbotnAlone(const std::string& tag, const std::string& extent, const std::string& pixels,
                        std::string* all) {
    int alone = 0;
    for (size_t i = 0; i < kVarangerbotnUnits.size(); ++i) {
      alone += VarangerbotnFill("alone" + std::to_string(i) + "-" + tag, kVarangerbotnUnits[i], extent, pixels, {});
      *all += kVarangerbotnUnits[i];
    }
    return alone;
  }
  static int CountOf(const PngImage& image, const Rgb& colour) {
    return image.Count([&](const Rgb& p) { return Near(p, colour); });
  }
  static int DarkCount(const PngImage& image) {
    return image.Count([](const Rgb& p) { return p[0] < 60 && p[1] < 60 && p[2] < 60; });
  }
};

class UserDataKindsTest : public UserDataMapTest, public ::testing::WithParamInterface<DataCase> {};

TEST_P(UserDataKindsTest, DrawsEveryGraphicAndLeavesTheDataAsItWas) {
  const DataCase& c = GetParam();
  const std::string data = Make(c);
  const std::string before = testsupport::Checksum(File(c.checked));
  Surroundings around;
  if (c.directory) around.directory = File(c.directory);
  // Named as a user in that folder names them: the data relative to it, the image beside the data.
  const std::string given = c.directory ? std::filesystem::relative(data, File(c.directory)).string() : data;
  const std::string out = c.directory ? (std::filesystem::path(File(c.directory)) / "map.png").string() : File("map.png");
  // The globe opens the data as the map does: it is run on the data named from their own folder.
  for (const char* command : {"map", c.directory ? "globe" : nullptr}) {
    if (!command) break;
    SCOPED_TRACE(command);
    const Outcome run = Run(around, {command, "--data", given, "--px", "600", "--out", c.directory ? "map.png" : out});
    ASSERT_EQ(0, run.status) << c.label << ": " << run.err;
    if (std::string(command) == "globe") break;
    EXPECT_NE(std::string::npos, run.out.find("drew " + std::to_string(c.layers) + " layer")) << run.out;
    const PngImage image(out);
    EXPECT_GT(CountOf(image, kFriendFill), 300) << c.label;
    EXPECT_GT(CountOf(image, kHostileFill), 100) << c.label;
    EXPECT_EQ(0, CountOf(image, kStandIn)) << c.label << ": a graphic fell back to the stand-in";
  }
  // The data's bytes, what the runs wrote beside them aside.
  for (const std::string& written : {out, out + ".aux.xml", out.substr(0, out.size() - 4) + ".pgw"})
    std::filesystem::remove(written);
  EXPECT_EQ(before, testsupport::Checksum(File(c.checked))) << c.label << ": the data was written to";
}

const std::vector<std::string> kToGpkg = {"-f", "GPKG", "-a_srs", "EPSG:4326"};

INSTANTIATE_TEST_SUITE_P(
    Kinds, UserDataKindsTest,
    ::testing::Values(
        DataCase{"CsvGeoPackage",
                 "user.gpkg",
                 {{"user.gpkg", "units", {"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "units"}},
                  {"user.gpkg", "lines", {"-update", "-a_srs", "EPSG:4326", "-nln", "lines"}}},
                 "user.gpkg",
                 2},
        DataCase{"GeoJson", "units.geojson", {{"units.geojson", "units", {"-f", "GeoJSON"}}}, "units.geojson", 1},
        DataCase{"ShapefileFolder",
                 "shapes",
                 {{"shapes", "units", {"-f", "ESRI Shapefile", "-a_srs", "EPSG:4326", "-nln", "units"}},
                  {"shapes", "lines", {"-f", "ESRI Shapefile", "-a_srs", "EPSG:4326", "-nln", "lines"}}},
                 "shapes",
                 2},
        DataCase{"OneShapefile",
                 "shapes/units.shp",
                 {{"shapes", "units", {"-f", "ESRI Shapefile", "-a_srs", "EPSG:4326", "-nln", "units"}}},
                 "shapes",
                 1},
        // In the shapefiles' folder, the image beside them.
        DataCase{"OneShapefileInItsFolder",
                 "shapes/units.shp",
                 {{"shapes", "units", {"-f", "ESRI Shapefile", "-a_srs", "EPSG:4326", "-nln", "units"}}},
                 "shapes",
                 1,
                 "shapes"},
        DataCase{"TheShapefileFolderItWorksIn",
                 "shapes",
                 {{"shapes", "units", {"-f", "ESRI Shapefile", "-a_srs", "EPSG:4326", "-nln", "units"}},
                  {"shapes", "lines", {"-f", "ESRI Shapefile", "-a_srs", "EPSG:4326", "-nln", "lines"}}},
                 "shapes",
                 2,
                 "shapes"},
        DataCase{"FileGeodatabase",
                 "user.gdb",
                 {{"user.gdb", "units", {"-f", "OpenFileGDB", "-a_srs", "EPSG:4326", "-nlt", "POINT", "-nln", "units"}},
                  {"user.gdb", "lines", {"-update", "-a_srs", "EPSG:4326", "-nlt", "LINESTRING", "-nln", "lines"}}},
                 "user.gdb",
                 2},
        // Files, folders and classes named in the user's language (UTF-8).
        DataCase{"GeoPackageNamedOutsideAscii",
                 "données.gpkg",
                 {{"données.gpkg", "units", {"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "unités"}},
                  {"données.gpkg", "lines", {"-update", "-a_srs", "EPSG:4326", "-nln", "lignes_été"}}},
                 "données.gpkg",
                 2},
        DataCase{"GeoJsonNamedOutsideAscii", "unités.geojson", {{"unités.geojson", "units", {"-f", "GeoJSON"}}},
                 "unités.geojson", 1},
        DataCase{"ShapefileFolderNamedOutsideAsciiItWorksIn",
                 "formes_é",
                 {{"formes_é", "units", {"-f", "ESRI Shapefile", "-a_srs", "EPSG:4326", "-nln", "unités"}},
                  {"formes_é", "lines", {"-f", "ESRI Shapefile", "-a_srs", "EPSG:4326", "-nln", "lignes"}}},
                 "formes_é",
                 2,
                 "formes_é"},
        DataCase{"FileGeodatabaseNamedOutsideAscii",
                 "données.gdb",
                 {{"données.gdb", "units",
                   {"-f", "OpenFileGDB", "-a_srs", "EPSG:4326", "-nlt", "POINT", "-nln", "unités"}}},
                 "données.gdb",
                 1}),
    [](const ::testing::TestParamInfo<DataCase>& info) { return std::string(info.param.label); });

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

// A field of 3,000 concertina fences (a theatre's obstacle belt) needs more markers on the globe than its display
// draws for a layer: the run says how many were left out of which layer and ends with status 3 (it ended with
// status 0, the loops of the fences drawn last missing). A few fences say nothing.
TEST_F(UserDataMapTest, OnTheGlobeWireBeyondTheDisplaysMarkersIsTold) {
  auto fences = [](int count) {
    std::string csv = "WKT,Symbol_ID\n";
    for (int i = 0; i < count; ++i) {
      const double x = 10 + (i % 60) * 0.004, y = 50 + (i / 60) * 0.003;
      csv += "\"LINESTRING (" + std::to_string(x) + " " + std::to_string(y) + "," + std::to_string(x + 0.04) + " " +
             std::to_string(y + 0.0005) + ")\",GFMPOWCS------X\n";
    }
    return csv;
  };
  for (int count : {3000, 5}) {
    SCOPED_TRACE(count);
    const std::string data = UnitsGeoPackage("belt" + std::to_string(count), fences(count).c_str());
    const Outcome run =
        Run({"globe", "--data", data, "--mode", "extrude", "--px", "800x600", "--out", File("belt.png")});
    const size_t told = run.err.find("warning: units: ");
    const size_t markers = run.err.find(" line markers were left out: the globe draws at most 20000 markers");
    if (count == 5) {
      EXPECT_EQ(0, run.status) << run.err;
      EXPECT_EQ(std::string::npos, markers) << run.err;
      continue;
    }
    EXPECT_EQ(3, run.status) << run.err;
    ASSERT_NE(std::string::npos, told) << run.err;
    ASSERT_NE(std::string::npos, markers) << run.err;
    const long lost = std::atol(run.err.c_str() + told + std::string("warning: units: ").size());
    EXPECT_GT(lost, 100) << run.err;
    EXPECT_LT(lost, 20000) << run.err;
  }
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

// The ink a label adds to a frame: the light pixels (labels are white; the globe, the friendly outlines and the
// pictures' dark halos are darker) in each box of the frame drawn with names against drawn without them.
std::vector<int> LabelInk(const PngImage& named, const PngImage& nameless, const std::vector<PngImage::Box>& boxes) {
  std::vector<int> ink;
  for (const PngImage::Box& box : boxes) {
    const auto light = [](const Rgb& p) { return p[0] > 150; };
    ink.push_back(named.CountIn(box, light) - nameless.CountIn(box, light));
  }
  return ink;
}

// The boxes of a frame about the rows of marks that `mark` finds, far to near, each split between its marks
// left to right: a row's band reaches half way to the next row's, a mark's box half way to its neighbours' in
// the row (the frame's edge beyond the first and last). Empty unless the rows hold `counts` marks.
std::vector<PngImage::Box> BoxesAboutMarks(const PngImage& image, const std::function<bool(const Rgb&)>& mark,
                                           const std::vector<int>& counts) {
  // The middles of the runs of rows or columns holding a mark's pixel, runs at most `gap` apart taken as one.
  auto runs = [](const std::vector<int>& held, int gap) {
    std::vector<std::pair<int, int>> found;
    for (int i = 0; i < static_cast<int>(held.size()); ++i)
      if (held[i] > 0) {
        if (!found.empty() && i - found.back().second <= gap) found.back().second = i;
        else found.push_back({i, i});
      }
    std::vector<int> middles;
    for (const auto& [first, last] : found) middles.push_back((first + last) / 2);
    return middles;
  };
  std::vector<int> inRow(image.Height(), 0);
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) inRow[y] += mark(image.Pixel(x, y));
  const std::vector<int> rows = runs(inRow, 1);
  if (rows.size() != counts.size()) return {};
  std::vector<PngImage::Box> boxes;
  for (size_t r = 0; r < rows.size(); ++r) {
    const int top = r == 0 ? 0 : (rows[r - 1] + rows[r] + 1) / 2;
    const int bottom = r + 1 == rows.size() ? image.Height() : (rows[r] + rows[r + 1] + 1) / 2;
    std::vector<int> inColumn(image.Width(), 0);
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < image.Width(); ++x) inColumn[x] += mark(image.Pixel(x, y));
    const std::vector<int> columns = runs(inColumn, 6);
    if (static_cast<int>(columns.size()) != counts[r]) return {};
    for (size_t c = 0; c < columns.size(); ++c)
      boxes.push_back({c == 0 ? 0 : (columns[c - 1] + columns[c] + 1) / 2, top,
                       c + 1 == columns.size() ? image.Width() : (columns[c] + columns[c + 1] + 1) / 2, bottom});
  }
  return boxes;
}

// A view of rows of point graphics: the camera's height, tilt and heading, looking at the rows' middle, and how
// far apart the rows lie along its heading.
struct ViewOfNames {
  const char* name;
  double height, tilt, heading, rowMetres;
};
void PrintTo(const ViewOfNames& c, std::ostream* os) { *os << c.name; }

class UserDataNamesTest : public UserDataMapTest, public ::testing::WithParamInterface<ViewOfNames> {};

// A point graphic's name of every length from 1 to 30 characters (and of three characters of digits, blanks
// and small letters) is drawn on the globe as the drape draws it, in 3D and both ways, seen straight down and
// from an angle: at least a fifth of the drape's label ink round each of 35 decision points written by ogr2ogr at
// a symbol size of 8, in rows across the view (upright billboards in 3D, on the ground draped; the drape's upside
// down seen from the north). The tactical bridge left out every text of three characters (a name is its text's
// name, and the renderers' own marks, such as "ENY", are three long): the 6 stars of three-character names
// showed none.
TEST_P(UserDataNamesTest, OnTheGlobeAPointGraphicsNameOfEveryLengthIsDrawn) {
  const ViewOfNames& c = GetParam();
  const std::string letters = "DP1ABCDEFGHIJKLMNOPQRSTUVWXYZ0";
  std::vector<std::string> names;
  for (size_t length = 1; length <= letters.size(); ++length) names.push_back(letters.substr(0, length));
  for (const char* name : {"123", "A B", "1 2", "WWW", "iii"}) names.emplace_back(name);
  // Three columns 5.6 km apart across the view and 12 rows along it, far to near, about the middle.
  const LonLat middle{10.09, 49.95765};
  std::string named = "WKT,Symbol_ID,Name\n", nameless = named;
  std::vector<int> counts;
  for (size_t i = 0; i < names.size(); ++i) {
    const int column = static_cast<int>(i % 3), row = static_cast<int>(i / 3);
    if (column == 0) counts.push_back(0);
    ++counts.back();
    const LonLat across = Destination(middle, c.heading + 90, 5600.0 * (column - 1));
    const LonLat at = Destination(across, c.heading, c.rowMetres * (5.5 - row));
    char point[96];
    std::snprintf(point, sizeof point, "\"POINT (%.7f %.7f)\",GFGPGPPD------X,", at.longitude, at.latitude);
    named += point + names[i] + "\n";
    nameless += std::string(point) + "\n";
  }
  const std::string withNames = UnitsGeoPackage("named", named.c_str()), without = UnitsGeoPackage("nameless", nameless.c_str());
  const std::string camera =
      c.tilt > 0 ? CameraLookingAt(middle, c.height, c.tilt, c.heading) : CameraText(middle, c.height, 0, 0);
  auto globe = [&](const std::string& data, const char* mode) {
    const std::string out = File(std::string("names-") + mode + ".png");
    const Outcome run =
        Run({"globe", "--data", data, "--mode", mode, "--size", "8", "--camera", camera, "--px", "900x600", "--out", out});
    EXPECT_EQ(0, run.status) << run.err;
    return PngImage(out);
  };
  // Each star's box, found on the drape without names.
  const PngImage drapedNameless = globe(without, "drape");
  const std::vector<PngImage::Box> boxes = BoxesAboutMarks(
      drapedNameless, [](const Rgb& p) { return p[2] > 200 && p[1] > 170 && p[0] < 190; }, counts);
  ASSERT_EQ(names.size(), boxes.size()) << "the drape's stars in 12 rows of 3";
  const std::vector<int> draped = LabelInk(globe(withNames, "drape"), drapedNameless, boxes);
  for (const char* mode : {"extrude", "both"}) {
    const std::vector<int> shown = LabelInk(globe(withNames, mode), globe(without, mode), boxes);
    for (size_t i = 0; i < names.size(); ++i) {
      ASSERT_GT(draped[i], 5) << names[i];
      EXPECT_GE(shown[i] * 5, draped[i]) << mode << " \"" << names[i] << "\"";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Views, UserDataNamesTest,
    ::testing::Values(ViewOfNames{"StraightDown", 24000, 0, 0, 856},
                      // From 12 km up tilted 55 degrees facing north, and from 13 km tilted 50 facing south.
                      ViewOfNames{"TiltedFacingNorth", 12000, 55, 0, 1100},
                      ViewOfNames{"TiltedFacingSouth", 13000, 50, 180, 1000}),
    [](const ::testing::TestParamInfo<ViewOfNames>& info) { return std::string(info.param.name); });

// The names of decision points of three and four characters, a checkpoint's, a point of interest's and a
// lifted decision point's (at 500 m) are drawn as the drape draws them, seen straight down and from a camera
// tilted 50 degrees, in 3D and both ways: at least a fifth of the drape's label ink about each (the
// issue's "DP1" beside "DP12", "CP1" and "XYZ" showed none extruded).
TEST_F(UserDataMapTest, OnTheGlobeNamesOfThreeCharactersShowFromAboveAndAtATilt) {
  struct Kind {
    const char* symbol;
    const char* name;
    double height;
  };
  const Kind kinds[] = {{"GFGPGPPD------X", "DP1", 0}, {"GFGPGPPD------X", "DP12", 0}, {"GFGPGPPK------X", "CP1", 0},
                        {"GFGPGPRI------X", "XYZ", 0}, {"GFGPGPPD------X", "OP2", 500}};
  // Along a parallel 0.03 degrees apart, 120 pixels of the frame 10 km away, each a column of the frame.
  std::string named = "WKT,Symbol_ID,Name\n", nameless = named;
  std::vector<PngImage::Box> boxes;
  for (int i = 0; i < 5; ++i) {
    char point[96];
    std::snprintf(point, sizeof point, "\"POINT Z (%.2f 50 %g)\",%s,", 9.94 + 0.03 * i, kinds[i].height, kinds[i].symbol);
    named += point + std::string(kinds[i].name) + "\n";
    nameless += std::string(point) + "\n";
    boxes.push_back({120 * i, 0, 120 * i + 120, 300});
  }
  const std::string withNames = UnitsGeoPackage("named", named.c_str()), without = UnitsGeoPackage("nameless", nameless.c_str());
  // Straight down from 10 km, and from 6.43 km up 7.66 km south of the parallel, tilted 50 degrees, as far off.
  for (const char* camera : {"10,50,10000", "10,49.9311,6428,50"}) {
    auto globe = [&](const std::string& data, const char* mode) {
      const std::string out = File(std::string("kinds-") + mode + ".png");
      const Outcome run =
          Run({"globe", "--data", data, "--mode", mode, "--camera", camera, "--px", "600x300", "--out", out});
      EXPECT_EQ(0, run.status) << run.err;
      return PngImage(out);
    };
    const std::vector<int> draped = LabelInk(globe(withNames, "drape"), globe(without, "drape"), boxes);
    for (const char* mode : {"extrude", "both"}) {
      const std::vector<int> shown = LabelInk(globe(withNames, mode), globe(without, mode), boxes);
      for (int i = 0; i < 5; ++i) {
        ASSERT_GT(draped[i], 10) << kinds[i].name;
        EXPECT_GE(shown[i] * 5, draped[i]) << camera << " " << mode << " \"" << kinds[i].name << "\"";
      }
    }
  }
}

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

// A camera that sees one of two units and not the other, the units' CSV and the object id of the unit it does not
// see.
struct UnitOutOfSight {
  const char* name;
  std::string camera;
  const char* csv;
  int far;
};
void PrintTo(const UnitOutOfSight& c, std::ostream* os) { *os << c.name; }

constexpr const char* kUnitsAtThePoles = "WKT,Symbol_ID,Name\n"
                                         "\"POINT (0 90)\",SFGPUCI----D---,NORTH\n"
                                         "\"POINT (0 -90)\",SFGPUCI----D---,SOUTH\n";
// A unit below a camera 10 m up, whose horizon is 11 km off, and one 20 km north of it or at its antipode.
constexpr const char* kUnit20KmOff = "WKT,Symbol_ID,Name\n"
                                     "\"POINT (21.22 55.6)\",SFGPUCI----D---,NEAR\n"
                                     "\"POINT (21.22 55.78)\",SFGPUCI----D---,FAR\n";
constexpr const char* kUnitAtTheAntipode = "WKT,Symbol_ID,Name\n"
                                           "\"POINT (21.22 55.6)\",SFGPUCI----D---,NEAR\n"
                                           "\"POINT (-158.78 -55.6)\",SFGPUCI----D---,FAR\n";

class UserDataOutOfSightTest : public UserDataMapTest, public ::testing::WithParamInterface<UnitOutOfSight> {};

// Of two units, one seen and one beyond the camera's horizon (at the other pole, 20 km off from 10 m up, at the
// antipode), the one beyond is told as beyond the horizon in every mode, with its object id, and the near one
// drawn (the drape told a unit at the far pole as having no place in the map's coordinate system, status 3, where
// the 3D modes drew the globe with status 0 and told nothing; a unit 20 km off from 10 m up, on the near side,
// was told as on the far side of the globe).
TEST_P(UserDataOutOfSightTest, OnTheGlobeAUnitBeyondTheCamerasHorizonIsToldSoInEveryMode) {
  const UnitOutOfSight& c = GetParam();
  const std::string data = UnitsGeoPackage("units", c.csv);
  const std::string told = "units: 1 of 2 features left out, beyond the camera's horizon, hidden by the earth (give "
                           "--camera LON,LAT,DISTANCE above them to look at them): object id " +
                           std::to_string(c.far) + " (\"SFGPUCI----D---\")";
  for (const char* mode : {"drape", "extrude", "both"}) {
    SCOPED_TRACE(mode);
    const std::string out = File("units.png");
    const Outcome run = Run({"globe", "--data", data, "--mode", mode, "--camera", c.camera, "--px", "300x300", "--out", out});
    EXPECT_EQ(3, run.status) << run.err;
    EXPECT_NE(std::string::npos, run.err.find(told)) << run.err;
    EXPECT_EQ(std::string::npos, run.err.find("no place")) << run.err;
    EXPECT_GT(CountOf(PngImage(out), kFriendFill), 50) << "the near unit is drawn";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Views, UserDataOutOfSightTest,
    ::testing::Values(UnitOutOfSight{"AboveTheNorthPole", "0,89.9,300000", kUnitsAtThePoles, 2},
                      UnitOutOfSight{"AboveTheSouthPole", "0,-89.9,300000", kUnitsAtThePoles, 1},
                      UnitOutOfSight{"FromAfar", "120,60,20000000", kUnitsAtThePoles, 2},
                      // Looking across the pole from 300 km up, the unit 55 km beyond the middle of the view.
                      UnitOutOfSight{"TowardsTheNorthPoleAtATilt", CameraLookingAt({0, 89.5}, 300000, 40, 0),
                                     kUnitsAtThePoles, 2},
                      UnitOutOfSight{"TowardsTheSouthPoleAtATilt", CameraLookingAt({90, -89.5}, 300000, 50, 180),
                                     kUnitsAtThePoles, 1},
                      UnitOutOfSight{"FromAfarAtATilt", "120,60,20000000,10,30", kUnitsAtThePoles, 2},
                      UnitOutOfSight{"TenMetresUpAUnit20KmOff", "21.22,55.60,10", kUnit20KmOff, 2},
                      UnitOutOfSight{"TenMetresUpAUnitAtTheAntipode", "21.22,55.60,10", kUnitAtTheAntipode, 2}),
    [](const ::testing::TestParamInfo<UnitOutOfSight>& info) { return std::string(info.param.name); });

// A view of the whole of a long boundary, and one of a few thousand of its segments.
struct ViewsOfALongLine {
  const char* name;
  std::string whole, near;
};
void PrintTo(const ViewsOfALongLine& c, std::ostream* os) { *os << c.name; }

class UserDataLongLineTest : public UserDataMapTest, public ::testing::WithParamInterface<ViewsOfALongLine> {};

// A boundary of 50,000 segments, each a part of its own in 3D, is more than the globe draws of a layer in view:
// extruded and both ways it is left out of the 3D pass with the reason, the unit beside it drawn, status 3 (it
// was built whole, a graphic of the scene for every segment: 10^5 segments took 77 s and 1.7 GB, 10^6 aborted
// at 3.4 GB); seen from near, straight down or at a tilt along it, where a few thousand of its segments are in
// view, it is drawn.
TEST_P(UserDataLongLineTest, OnTheGlobeIn3DALineOfMorePartsThanTheViewTakesIsLeftOutWithTheReason) {
  const ViewsOfALongLine& c = GetParam();
  constexpr int kSegments = 50000;
  std::ostringstream json;
  json << R"({"type":"FeatureCollection","features":[{"type":"Feature","properties":{"Symbol_ID":"GFGPGLB----K--X",)"
       << R"("Name":"LONG"},"geometry":{"type":"LineString","coordinates":[)";
  for (int i = 0; i <= kSegments; ++i)
    json << (i ? "," : "") << "[" << 5 + 10.0 * i / kSegments << "," << 50 + 0.01 * std::sin(i * 0.5) << "]";
  json << "]}}]}";
  testsupport::WriteText(File("long.geojson"), json.str());
  const std::string data = File("long.gpkg");
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "lines"}, data, File("long.geojson")));
  testsupport::WriteText(File("unit.csv"), "WKT,Symbol_ID,Name\n\"POINT (10 50.05)\",SFGPUCI----D---,A\n");
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-update", "-a_srs", "EPSG:4326", "-nln", "units"}, data, File("unit.csv")));
  const std::string told = "lines: 1 line or area was left out of the globe in 3D: it draws at most 400000 "
                           "vertices and 40000 parts of lines and areas a layer in view (zoom in on them, or give "
                           "them fewer vertices): object id 1 (\"GFGPGLB----K--X\")";
  for (const char* mode : {"extrude", "both"}) {
    SCOPED_TRACE(mode);
    const std::string out = File(std::string("long-") + mode + ".png");
    const Outcome whole = Run({"globe", "--data", data, "--mode", mode, "--camera", c.whole, "--px", "400x300",
                               "--out", out});
    EXPECT_EQ(3, whole.status) << whole.err;
    EXPECT_NE(std::string::npos, whole.err.find(told)) << whole.err;
    EXPECT_GT(CountOf(PngImage(out), kFriendFill), 50) << "the unit is drawn";
    const Outcome near = Run({"globe", "--data", data, "--layer", "lines", "--mode", mode, "--camera", c.near,
                              "--px", "400x300", "--out", out});
    EXPECT_EQ(0, near.status) << near.err;
    EXPECT_GT(PngImage(out).Count([](const Rgb& p) { return !Near(p, Rgb{46, 94, 150}, 30); }), 300)
        << "the boundary in view is drawn";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Views, UserDataLongLineTest,
    ::testing::Values(ViewsOfALongLine{"StraightDown", "10,50,1500000", "5.5,50,20000"},
                      // From afar facing north-east; near, from 20 km up its wall seen from its western end along
                      // its length (some 70 km of it in view).
                      ViewsOfALongLine{"AtATilt", CameraLookingAt({10, 50}, 1500000, 30, 60),
                                       CameraLookingAt({5.6, 50}, 20000, 60, 90)}),
    [](const ::testing::TestParamInfo<ViewsOfALongLine>& info) { return std::string(info.param.name); });

// A line or an area of more vertices than the globe draws of a layer in 3D, seen close up at a few hundred of
// them, straight down or at a tilt.
struct ShapeOfManyVertices {
  const char* name;
  const char* identifier;
  bool area;
  std::string close;  // none for a shape only seen whole
};
void PrintTo(const ShapeOfManyVertices& c, std::ostream* os) { *os << c.name; }

class UserDataManyVerticesTest : public UserDataMapTest, public ::testing::WithParamInterface<ShapeOfManyVertices> {};

// A phase line and a boundary of 410,000 vertices along 50 N from 0 to 60 E, and an area of as many round 0 to
// 60 E, 45 to 55 N, written by ogr2ogr: more than the 400,000 vertices the globe draws of a layer in 3D, of which
// a few hundred are in view close up. There, extruded and both ways, what is in view is drawn as the drape draws
// it, status 0: the whole shape was counted, and it was left out with "zoom in" at every height. Seen whole,
// extruded, the shape is refused before it is built and named, the unit beside it drawn, status 3, within a heap of
// 600 MB: a boundary of 450,000 built whole ran out of it (656 MB at its peak; one of 10^6 vertices took 29 s and 2 GB
// only to be left out); both ways, its 3D copy is refused so, told by name.
TEST_P(UserDataManyVerticesTest, OnTheGlobeIn3DWhatIsInViewOfALongShapeIsDrawnAndTheWholeRefusedUnbuilt) {
  const ShapeOfManyVertices& c = GetParam();
  constexpr int kVertices = 410000;
  std::ostringstream json;
  json.precision(9);
  json << R"({"type":"FeatureCollection","features":[{"type":"Feature","properties":{"Symbol_ID":")" << c.identifier
       << R"(","Name":"LONG"},"geometry":{"type":")" << (c.area ? "Polygon" : "LineString") << R"(","coordinates":)"
       << (c.area ? "[[" : "[");
  for (int i = 0; i < kVertices; ++i) {
    double lon = 60.0 * i / (kVertices - 1), lat = 50;
    if (c.area) {
      // Round the box's sides a quarter of the vertices each, clockwise from its south-west corner.
      const int side = i * 4 / kVertices;
      const double t = (i - side * kVertices / 4.0) / (kVertices / 4.0);
      const double corners[5][2] = {{0, 45}, {0, 55}, {60, 55}, {60, 45}, {0, 45}};
      lon = corners[side][0] + (corners[side + 1][0] - corners[side][0]) * t;
      lat = corners[side][1] + (corners[side + 1][1] - corners[side][1]) * t;
    }
    json << (i ? "," : "") << "[" << lon << "," << lat << "]";
  }
  json << (c.area ? ",[0,45]]]" : "]") << "}}]}";
  testsupport::WriteText(File("long.geojson"), json.str());
  const std::string data = File("long.gpkg");
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "long"}, data, File("long.geojson")));
  testsupport::WriteText(File("unit.csv"), "WKT,Symbol_ID,Name\n\"POINT (30 50.5)\",SFGPUCI----D---,A\n");
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-update", "-a_srs", "EPSG:4326", "-nln", "units"}, data, File("unit.csv")));
  // Ink that is neither the globe's blue nor its grid's white: the graphic's.
  auto inked = [](const PngImage& image) {
    return image.Count([](const Rgb& p) { return p[2] < 120 || p[0] > 80; });
  };
  auto globe = [&](const char* mode, const std::string& camera, const std::string& out) {
    return Run({"globe", "--data", data, "--layer", "long", "--mode", mode, "--camera", camera, "--px", "400x300",
                "--out", File(out)});
  };
  if (!c.close.empty()) {
    const Outcome draped = globe("drape", c.close, "draped.png");
    ASSERT_EQ(0, draped.status) << draped.err;
    const int drapedInk = inked(PngImage(File("draped.png")));
    ASSERT_GT(drapedInk, 200) << "the drape draws it";
    for (const char* mode : {"extrude", "both"}) {
      SCOPED_TRACE(mode);
      const Outcome close = globe(mode, c.close, "close.png");
      EXPECT_EQ(0, close.status) << close.err;
      EXPECT_GT(inked(PngImage(File("close.png"))), drapedInk / 2) << "what is in view is drawn";
    }
  }
  // Seen whole, in a heap the shape built whole would not fit (sanitized, the shadow memory alone takes more).
  Surroundings limited;
#if !defined(__SANITIZE_ADDRESS__)
  limited.through = {"/usr/bin/prlimit", "--data=600000000"};
#endif
  const std::string out = File("whole.png");
  const Outcome whole = Run(limited, {"globe", "--data", data, "--mode", "extrude", "--camera", "30,50,9000000", "--px",
                                      "400x300", "--out", out});
  EXPECT_EQ(3, whole.status) << whole.err;
  EXPECT_NE(std::string::npos,
            whole.err.find("long: 1 of 1 feature left out, draws nothing: more of its vertices in view than the globe "
                           "draws of a layer in 3D (at most 400000: zoom in on it, or give it fewer vertices): "
                           "object id 1 (\"" + std::string(c.identifier) + "\")"))
      << whole.err;
  EXPECT_GT(CountOf(PngImage(out), kFriendFill), 20) << "the unit is drawn";
  // Both ways the drape draws it whole, and its 3D copy leaves it out unbuilt.
  const Outcome both = Run({"globe", "--data", data, "--mode", "both", "--camera", "30,50,9000000", "--px", "400x300",
                            "--out", out});
  EXPECT_EQ(3, both.status) << both.err;
  EXPECT_NE(std::string::npos,
            both.err.find("long: 1 of its lines and areas left out of the globe in 3D, more of its vertices in view "
                          "than the globe draws of a layer in 3D (at most 400000: zoom in on it, or give it fewer "
                          "vertices): object id 1 (\"" + std::string(c.identifier) + "\")"))
      << both.err;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, UserDataManyVerticesTest,
    ::testing::Values(ShapeOfManyVertices{"PhaseLine", "GFGPGLP-------X", false, "27,50,20000"},
                      ShapeOfManyVertices{"PhaseLineAtATilt", "GFGPGLP-------X", false,
                                          CameraLookingAt({27, 50}, 20000, 60, 30)},
                      // A part of its own for every segment: built whole, the most memory.
                      ShapeOfManyVertices{"Boundary", "GFGPGLB----K--X", false, ""},
                      ShapeOfManyVertices{"AreaAtItsEdge", "GFGPGAA-------X", true, "30,45,20000"},
                      ShapeOfManyVertices{"AreaAtItsEdgeAtATilt", "GFGPGAA-------X", true,
                                          CameraLookingAt({30, 45}, 20000, 60, 0)}),
    [](const ::testing::TestParamInfo<ShapeOfManyVertices>& info) { return std::string(info.param.name); });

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

// On the dark-blue globe the labels are white, the 3D copy's and the draped map's, and where the map draws
// them they stand on a dark halo.
TEST_F(UserDataMapTest, OnTheGlobeLabelsAreWhiteOnADarkHalo) {
  const std::string data =
      UnitsGeoPackage("labelled-unit", "WKT,Symbol_ID,Name\n\"POINT (10.00 50.00)\",SFGPUCI----D---,Alpha Company\n");
  const Rgb white{255, 255, 255}, halo{16, 24, 40};
  for (const char* mode : {"extrude", "drape"}) {
    SCOPED_TRACE(mode);
    const std::string out = File(std::string("labelled-") + mode + ".png");
    const Outcome run = Run({"globe", "--data", data, "--mode", mode, "--camera", "10,50,20000", "--px", "400x300",
                             "--size", "24", "--out", out});
    ASSERT_EQ(0, run.status) << run.err;
    const PngImage image(out);
    // The label stands left of the frame.
    PngImage::Box frame{0, 0, 0, 0};
    ASSERT_GT(image.Count([&](const Rgb& p) { return Near(p, kFriendFill, 8); }, &frame), 100);
    PngImage::Box letters{0, 0, 0, 0};
    EXPECT_GT(image.Count([&](const Rgb& p) { return Near(p, white, 60); }, &letters), 40);
    EXPECT_LT(letters.right, frame.left);
    if (std::string(mode) == "drape") {
      EXPECT_GT(image.Count([&](const Rgb& p) { return Near(p, halo, 12); }), 40);
    }
  }
}

TEST_F(UserDataMapTest, ReadOnlyDataDrawsAsWritableDataAndTheStandardIsRecordedOnlyWhenAsked) {
  const std::string writable = UnitsGeoPackage("writable");
  const std::string locked = UnitsGeoPackage("locked");
  ASSERT_EQ(0, chmod(locked.c_str(), 0444));
  const std::string before = testsupport::Checksum(locked);
  const Outcome a = Run({"map", "--data", writable, "--px", "400", "--out", File("a.png")});
  const Outcome b = Run({"map", "--data", locked, "--px", "400", "--out", File("b.png")});
  ASSERT_EQ(0, a.status) << a.err;
  ASSERT_EQ(0, b.status) << b.err;
  EXPECT_EQ("", ImageDifference(PngImage(File("a.png")), PngImage(File("b.png"))));
  EXPECT_EQ(before, testsupport::Checksum(locked));
  const auto names = testsupport::LayerNames(writable);
  EXPECT_EQ(names.end(), std::find(names.begin(), names.end(), "VEXO_DatasetInfo"));
  // Asked to, the layers record the standard in the file, and draw the same.
  const Outcome recorded = Run({"map", "--data", writable, "--record-standard", "--px", "400", "--out", File("c.png")});
  ASSERT_EQ(0, recorded.status) << recorded.err;
  const auto after = testsupport::LayerNames(writable);
  EXPECT_NE(after.end(), std::find(after.begin(), after.end(), "VEXO_DatasetInfo"));
  EXPECT_EQ("", ImageDifference(PngImage(File("a.png")), PngImage(File("c.png"))));
}

TEST_F(UserDataMapTest, LabelsComeFromTheirFieldsWhateverTheIdentifierFieldIsCalled) {
  const std::string named = UnitsGeoPackage("named");
  const std::string unnamed = UnitsGeoPackage("unnamed",
                                              "WKT,Symbol_ID\n\"POINT (10.00 50.00)\",SFGPUCI----D---\n"
                                              "\"POINT (10.10 50.04)\",SHGPUCA----E---\n");
  const std::string letters = UnitsGeoPackage("letters",
                                              "WKT,Symbol_ID,T\n\"POINT (10.00 50.00)\",SFGPUCI----D---,A Company\n"
                                              "\"POINT (10.10 50.04)\",SHGPUCA----E---,Enemy Tank\n");
  const std::string modifier = UnitsGeoPackage("modifier",
                                               "WKT,Symbol_ID,Unique_Designation\n"
                                               "\"POINT (10.00 50.00)\",SFGPUCI----D---,A Company\n"
                                               "\"POINT (10.10 50.04)\",SHGPUCA----E---,Enemy Tank\n");
  // Points made from a CSV's number columns X and Y, written as a shapefile (GDAL cuts UniqueDesignation to
  // UniqueDesi): the coordinates are no altitude and location labels.
  testsupport::WriteText(File("columns.csv"),
                         "X,Y,Symbol_ID,UniqueDesignation\n10.00,50.00,SFGPUCI----D---,A Company\n"
                         "10.10,50.04,SHGPUCA----E---,Enemy Tank\n");
  const std::string shapefile = File("columns-shp");
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "ESRI Shapefile", "-a_srs", "EPSG:4326", "-nln", "units", "-oo",
                                      "X_POSSIBLE_NAMES=X", "-oo", "Y_POSSIBLE_NAMES=Y", "-oo", "AUTODETECT_TYPE=YES"},
                                     shapefile, File("columns.csv")));
  // Beside the designations, a unit's long name in Name (empty in one row) is no label; an empty designation
  // field is passed over for the Name beside it; a shapefile's UniqueDesi is taken as its whole name.
  const char* kDesignatedCsv =
      "WKT,Symbol_ID,Name,UniqueDesignation\n\"POINT (10.00 50.00)\",SFGPUCI----D---,,A Company\n"
      "\"POINT (10.10 50.04)\",SHGPUCA----E---,1st Tank Battalion of the 4th Guards Division,Enemy Tank\n";
  const std::string designated = UnitsGeoPackage("designated", kDesignatedCsv);
  const std::string undesignated = UnitsGeoPackage("undesignated",
                                                   "WKT,Symbol_ID,UniqueDesignation,Name\n"
                                                   "\"POINT (10.00 50.00)\",SFGPUCI----D---,,A Company\n"
                                                   "\"POINT (10.10 50.04)\",SHGPUCA----E---,,Enemy Tank\n");
  testsupport::WriteText(File("designated.csv"), kDesignatedCsv);
  const std::string designatedShapes = File("designated-shp");
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "ESRI Shapefile", "-a_srs", "EPSG:4326", "-nln", "units"}, designatedShapes,
                                     File("designated.csv")));
  for (const char* renderer : {"", "simple"}) {
    SCOPED_TRACE(renderer);
    auto draw = [&](const std::string& data, const std::string& out, std::vector<std::string> more = {}) {
      std::vector<std::string> arguments = {"map", "--data", data, "--px", "500", "--out", File(out)};
      if (*renderer) arguments.insert(arguments.end(), {"--renderer", renderer});
      arguments.insert(arguments.end(), more.begin(), more.end());
      const Outcome run = Run(arguments);
      EXPECT_EQ(0, run.status) << run.err;
      return PngImage(File(out));
    };
    const PngImage labelled = draw(named, "named.png");
    EXPECT_GT(DarkCount(labelled), DarkCount(draw(unnamed, "unnamed.png")) + 50) << "no labels drawn";
    EXPECT_EQ("", ImageDifference(labelled, draw(named, "field.png", {"--field", "symbol_id"})));
    EXPECT_EQ("", ImageDifference(labelled, draw(letters, "letters.png")));
    EXPECT_EQ("", ImageDifference(labelled, draw(modifier, "modifier.png")));
    EXPECT_EQ("", ImageDifference(labelled, draw(shapefile, "columns.png")));
    EXPECT_EQ("", ImageDifference(labelled, draw(designated, "designated.png")));
    EXPECT_EQ("", ImageDifference(labelled, draw(undesignated, "undesignated.png")));
    EXPECT_EQ("", ImageDifference(labelled, draw(designatedShapes, "designated-shp.png")));
  }
  // The selection names a unit by its designation, and the globe labels it so.
  const Outcome selected = Run({"map", "--data", designated, "--select", "10.1,50.04", "--px", "500", "--out",
                                File("selected.png")});
  EXPECT_TRUE(HoldsAll(selected.out, {"(\"SHGPUCA----E---\": Enemy Tank)"})) << selected.out << selected.err;
  std::vector<std::string> globes;
  for (const std::string& data : {named, designated}) {
    globes.push_back(File(std::filesystem::path(data).stem().string() + "-globe.png"));
    const Outcome run = Run({"globe", "--data", data, "--mode", "extrude", "--px", "400x300", "--out", globes.back()});
    EXPECT_EQ(0, run.status) << run.err;
  }
  EXPECT_EQ("", ImageDifference(PngImage(globes[0]), PngImage(globes[1])));
}

// A table of units and graphics (the README's recipe) with the units' designations in UniqueDesignation and
// the graphics' names in Name draws as the recipe does with every name in Name: each layer takes the field
// that holds its features' names (the units' layer and the graphics' layers of the points, lines and areas).
TEST_F(UserDataMapTest, EachLayerTakesItsNamesFromTheFieldItsFeaturesFill) {
  const std::string rows[][3] = {{"\"POINT (10.00 50.00)\"", "SFGPUCI----D---", "A Company"},
                                 {"\"POINT (10.10 50.04)\"", "SHGPUCA----E---", "Enemy Tank"},
                                 {"\"POINT (10.05 50.07)\"", "GFGPGPPC------X", "C1"},
                                 {"\"LINESTRING (9.96 49.96,9.98 50.08)\"", "GFGPGLP-------X", "AMBER"}};
  std::string plain = "WKT,Symbol_ID,Name\n", split = "WKT,Symbol_ID,Name,UniqueDesignation\n";
  for (const auto& row : rows) {
    const bool unit = row[1][0] == 'S';
    plain += row[0] + "," + row[1] + "," + row[2] + "\n";
    split += row[0] + "," + row[1] + "," + (unit ? "Long name of " + row[2] : row[2]) + "," + (unit ? row[2] : "") + "\n";
  }
  const std::string a = UnitsGeoPackage("plain", plain.c_str()), b = UnitsGeoPackage("split", split.c_str());
  std::vector<std::string> images;
  for (const std::string& data : {a, b}) {
    images.push_back(File(std::filesystem::path(data).stem().string() + ".png"));
    const Outcome run = Run({"map", "--data", data, "--px", "500", "--out", images.back()});
    EXPECT_EQ(0, run.status) << run.err;
  }
  EXPECT_EQ("", ImageDifference(PngImage(images[0]), PngImage(images[1])));
}

// A unit, a check point or a phase line whose UniqueDesignation is empty takes its label from its Name, in a
// table where others have designations (a shapefile's UniqueDesi alike): each format made by ogr2ogr draws as
// the same rows with every label in Name, on the map, stacked and leadered (the unit without a designation in
// one group with one that has it), under --renderer simple, from its saved document and on the globe.
constexpr char kOwnLabelsCsv[] =
    "WKT,Symbol_ID,Name,UniqueDesignation\n"
    "\"POINT (127.00 37.50)\",SFGPUCI----E---,SEOUL GUARD,1/21\n"
    "\"POINT (127.004 37.501)\",SFGPUCR----D---,RECCE,\n"
    "\"POINT (127.10 37.48)\",SHGPUCA----E---,,X/99\n"
    "\"POINT (127.02 37.45)\",GFGPGPPK------X,1,\n"
    "\"POINT (127.08 37.47)\",GFGPGPPK------X,2,\n"
    "\"LINESTRING (127.00 37.40,127.10 37.42)\",GFGPGLP-------X,AMBER,\n"
    "\"LINESTRING (127.00 37.43,127.10 37.44)\",GFGPGLP-------X,,BLUE\n";
constexpr char kLabelsInNameCsv[] =
    "WKT,Symbol_ID,Name\n"
    "\"POINT (127.00 37.50)\",SFGPUCI----E---,1/21\n"
    "\"POINT (127.004 37.501)\",SFGPUCR----D---,RECCE\n"
    "\"POINT (127.10 37.48)\",SHGPUCA----E---,X/99\n"
    "\"POINT (127.02 37.45)\",GFGPGPPK------X,1\n"
    "\"POINT (127.08 37.47)\",GFGPGPPK------X,2\n"
    "\"LINESTRING (127.00 37.40,127.10 37.42)\",GFGPGLP-------X,AMBER\n"
    "\"LINESTRING (127.00 37.43,127.10 37.44)\",GFGPGLP-------X,BLUE\n";

constexpr char kNoLabelsCsv[] =
    "WKT,Symbol_ID,Name,UniqueDesignation\n"
    "\"POINT (127.00 37.50)\",SFGPUCI----E---,,\n"
    "\"POINT (127.004 37.501)\",SFGPUCR----D---,,\n"
    "\"POINT (127.10 37.48)\",SHGPUCA----E---,,\n"
    "\"POINT (127.02 37.45)\",GFGPGPPK------X,,\n"
    "\"POINT (127.08 37.47)\",GFGPGPPK------X,,\n"
    "\"LINESTRING (127.00 37.40,127.10 37.42)\",GFGPGLP-------X,,\n"
    "\"LINESTRING (127.00 37.43,127.10 37.44)\",GFGPGLP-------X,,\n";

struct OwnLabelRun {
  const char* label;
  std::vector<std::string> arguments;  // of map (or globe), after the data and the image
  bool globe = false;
  bool loaded = false;  // drawn again from the document the run saves
};

class UserDataOwnLabelTest : public UserDataMapTest,
                             public ::testing::WithParamInterface<std::tuple<const char*, OwnLabelRun>> {
 protected:
  // The rows written by ogr2ogr as the format, named `name`: what to give --data.
  std::string Write(const std::string& format, const std::string& name, const char* csv) {
    testsupport::WriteText(File(name + ".csv"), csv);
    const std::string source = File(name + ".csv");
    if (format == "GeoPackage") {
      EXPECT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "situation"},
                                         File(name + ".gpkg"), source));
      return File(name + ".gpkg");
    }
    if (format == "GeoJson") {
      EXPECT_EQ("", testsupport::Ogr2Ogr({"-f", "GeoJSON", "-a_srs", "EPSG:4326"}, File(name + ".geojson"), source));
      return File(name + ".geojson");
    }
    // A folder of shapefiles in UTM zone 52N, a shapefile of each kind.
    for (const auto& [kind, prefix] : {std::pair{"points", "POINT"}, {"lines", "LINESTRING"}})
      EXPECT_EQ("", testsupport::Ogr2Ogr({"-f", "ESRI Shapefile", "-s_srs", "EPSG:4326", "-t_srs", "EPSG:32652", "-nln",
                                          kind, "-where", std::string("WKT LIKE '") + prefix + "%'"},
                                         File(name + "-shp"), source));
    return File(name + "-shp");
  }
  // The image of the run on the data. Under a where clause of every row, so that the layers frame the view by
  // their features' own vertices whether they draw a part of the class or all of it (a layer of a whole class
  // frames it by the class's box).
  std::string Draw(const OwnLabelRun& run, const std::string& data, const std::string& name) {
    const std::string image = File(name + ".png");
    std::vector<std::string> arguments = {run.globe ? "globe" : "map", "--data", data, "--out", image,
                                          "--where", "Symbol_ID IS NOT NULL"};
    arguments.insert(arguments.end(), run.arguments.begin(), run.arguments.end());
    if (run.loaded) arguments.insert(arguments.end(), {"--save", File(name + ".qmap")});
    Outcome drawn = Run(arguments);
    EXPECT_EQ(0, drawn.status) << name << ": " << drawn.err;
    if (!run.loaded) return image;
    drawn = Run({"map", "--load", File(name + ".qmap"), "--out", File(name + "-loaded.png")});
    EXPECT_EQ(0, drawn.status) << name << ": " << drawn.err;
    EXPECT_EQ("", ImageDifference(PngImage(image), PngImage(File(name + "-loaded.png")))) << name;
    return File(name + "-loaded.png");
  }
};

TEST_P(UserDataOwnLabelTest, EachFeatureTakesTheFirstFieldThatHoldsItsLabel) {
  const auto& [format, run] = GetParam();
  const std::string own = Draw(run, Write(format, "own", kOwnLabelsCsv), "own");
  const std::string named = Draw(run, Write(format, "named", kLabelsInNameCsv), "named");
  EXPECT_EQ("", ImageDifference(PngImage(own), PngImage(named)));
  // The labels are drawn: not as the same rows with every label field empty.
  const std::string none = Draw(run, Write(format, "none", kNoLabelsCsv), "none");
  EXPECT_NE("", ImageDifference(PngImage(own), PngImage(none)));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, UserDataOwnLabelTest,
    ::testing::Combine(::testing::Values("GeoPackage", "GeoJson", "Shapefiles"),
                       ::testing::Values(OwnLabelRun{"Map", {"--px", "600"}},
                                         OwnLabelRun{"StackedAndLeadered", {"--px", "600", "--stack", "--leader"}},
                                         OwnLabelRun{"Simple", {"--px", "600", "--renderer", "simple"}},
                                         OwnLabelRun{"Saved", {"--px", "600", "--stack"}, false, true},
                                         OwnLabelRun{"SavedSimple", {"--px", "600", "--renderer", "simple"}, false, true},
                                         OwnLabelRun{"Globe", {"--px", "400x300", "--mode", "extrude"}, true})),
    [](const ::testing::TestParamInfo<std::tuple<const char*, OwnLabelRun>>& info) {
      return std::string(std::get<0>(info.param)) + std::get<1>(info.param).label;
    });

// --select names a unit by the label it shows. A unit and a phase line whose designations move to Name after
// the document was saved, with every line designated: the unit draws its Name from the document, and the line,
// of a layer that reads UniqueDesignation, is counted as drawn without it.
TEST_F(UserDataMapTest, AFeatureWithoutItsOwnLabelIsSelectedByItAndCountedWhereADocumentDrawsIt) {
  const std::string data = UnitsGeoPackage("own", kOwnLabelsCsv);
  const Outcome selected =
      Run({"map", "--data", data, "--select", "127.004,37.501", "--px", "600", "--out", File("selected.png")});
  EXPECT_TRUE(HoldsAll(selected.out, {"(\"SFGPUCR----D---\": RECCE)"})) << selected.out << selected.err;
  EXPECT_EQ(std::string::npos, selected.out.find("SEOUL GUARD")) << selected.out;
  ASSERT_EQ("", testsupport::ExecuteSql(data, {"UPDATE units SET UniqueDesignation = Name WHERE fid = 6",
                                               "UPDATE units SET Name = 'GUARD' WHERE fid = 1"}));
  const Outcome saved = Run({"map", "--data", data, "--px", "600", "--save", File("own.qmap"), "--out", File("own.png")});
  ASSERT_EQ(0, saved.status) << saved.err;
  ASSERT_EQ("", testsupport::ExecuteSql(data, {"UPDATE units SET Name = UniqueDesignation, UniqueDesignation = NULL "
                                               "WHERE fid = 7",
                                               "UPDATE units SET UniqueDesignation = NULL WHERE fid = 1"}));
  const Outcome loaded = Run({"map", "--load", File("own.qmap"), "--out", File("loaded.png")});
  EXPECT_EQ(3, loaded.status) << loaded.err;
  EXPECT_TRUE(HoldsAll(loaded.err, {"units (lines): 1 of 2 features drawn wrongly, drawn without the label its field "
                                    "Name holds (the layer reads the label from UniqueDesignation, empty in it): "
                                    "object id 7 (\"GFGPGLP-------X\")"}))
      << loaded.err;
  EXPECT_EQ(std::string::npos, loaded.err.find("object id 1 ")) << loaded.err;
}

// A GeoPackage whose identifiers stand in a field of another name, drawn with --field, draws its force
// elements, lines, areas and tactical points as the same data does with the identifiers under Symbol_ID, also
// a field named outside ASCII; a field the graphic renderers cannot read (declared 14 characters wide) is told
// as such.
TEST_F(UserDataMapTest, AnIdentifierFieldOfAnotherNameDrawsPointsLinesAndAreas) {
  auto make = [&](const std::string& name, const std::string& field, const char* fieldType) {
    const std::string header = "WKT," + field + ",Name\n";
    testsupport::WriteText(File(name + "-units.csv"),
                           header + "\"POINT (10.00 50.00)\",SFGPUCI----D---,A Company\n"
                                    "\"POINT (10.10 50.04)\",SFGPUCA----E---,B Company\n");
    testsupport::WriteText(File(name + "-lines.csv"),
                           header + "\"LINESTRING (9.96 49.96,10.02 49.98,10.08 49.96)\",GFGPGLF--------,FLOT\n"
                                    "\"LINESTRING (9.96 50.08,10.12 50.08)\",GFGPGLP-------X,AMBER\n");
    testsupport::WriteText(File(name + "-areas.csv"),
                           header + "\"POLYGON ((9.98 50.01,10.04 50.01,10.04 50.05,9.98 50.05,9.98 50.01))\","
                                    "GFGPGAA--------,AA ONE\n");
    testsupport::WriteText(File(name + "-marks.csv"), header + "\"POINT (10.03 50.03)\",GFGPDPO-------X,OP 1\n");
    const std::string data = File(name + ".gpkg");
    for (const char* kind : {"units", "lines", "areas", "marks"}) {
      const std::string csv = File(name + "-" + kind + ".csv");
      // The types of the columns, as GDAL reads them beside a CSV.
      testsupport::WriteText(csv + "t", std::string("\"String\",\"") + fieldType + "\",\"String\"\n");
      const bool first = std::string(kind) == "units";
      EXPECT_EQ("", testsupport::Ogr2Ogr({first ? "-f" : "-update", first ? "GPKG" : "-append", "-a_srs",
                                          "EPSG:4326", "-nln", kind},
                                         data, csv))
          << kind;
    }
    return data;
  };
  const std::string standard = make("standard", "Symbol_ID", "String");
  const std::string own = make("own", "SIDC", "String");
  struct Case {
    const char* layer;
    int friendly;  // pixels of the friendly colour at least
  };
  for (const Case& c : {Case{"units", 1500}, Case{"lines", 300}, Case{"areas", 300}, Case{"marks", 100}}) {
    SCOPED_TRACE(c.layer);
    const std::string asked = File(std::string("own-") + c.layer + ".png");
    const Outcome run = Run({"map", "--data", own, "--layer", c.layer, "--field", "SIDC", "--px", "500", "--out", asked});
    ASSERT_EQ(0, run.status) << run.err;
    const std::string usual = File(std::string("standard-") + c.layer + ".png");
    ASSERT_EQ(0, Run({"map", "--data", standard, "--layer", c.layer, "--px", "500", "--out", usual}).status);
    const PngImage image(asked);
    EXPECT_GT(CountOf(image, kFriendFill), c.friendly);
    EXPECT_EQ(0, CountOf(image, kStandIn));
    EXPECT_EQ("", ImageDifference(PngImage(usual), image));
  }
  const Outcome all = Run({"map", "--data", own, "--field", "SIDC", "--px", "500", "--out", File("own.png")});
  EXPECT_EQ(0, all.status) << all.err;
  EXPECT_NE(std::string::npos, all.out.find("drew 4 layers")) << all.out;
  // A field named in the user's language (UTF-8), in --field and in --where, also through a military renderer.
  const std::string accented = make("accented", "Code_unité", "String");
  const Outcome named = Run({"map", "--data", accented, "--field", "Code_unité", "--where", "Code_unité <> ''",
                             "--px", "500", "--out", File("accented.png")});
  EXPECT_EQ(0, named.status) << named.err;
  ASSERT_EQ(0, Run({"map", "--data", own, "--field", "SIDC", "--where", "SIDC <> ''", "--px", "500", "--out",
                    File("own-where.png")}).status);
  EXPECT_EQ("", ImageDifference(PngImage(File("own-where.png")), PngImage(File("accented.png"))));
  for (const char* renderer : {"simple", "quick"}) {
    SCOPED_TRACE(renderer);
    const Outcome plain = Run({"map", "--data", accented, "--field", "Code_unité", "--renderer", renderer, "--px",
                               "500", "--out", File("accented-plain.png")});
    EXPECT_EQ(0, plain.status) << plain.err;
    ASSERT_EQ(0, Run({"map", "--data", standard, "--renderer", renderer, "--px", "500", "--out",
                      File("standard-plain.png")}).status);
    EXPECT_EQ("", ImageDifference(PngImage(File("standard-plain.png")), PngImage(File("accented-plain.png"))));
  }

  const std::string narrow = make("narrow", "SIDC", "String(14)");
  const Outcome refused =
      Run({"map", "--data", narrow, "--layer", "lines", "--field", "SIDC", "--out", File("narrow.png")});
  EXPECT_EQ(1, refused.status);
  EXPECT_TRUE(HoldsAll(refused.err, {"lines: 2 of 2 features left out, the graphic renderers refused its class: "
                                     "its symbol identifier cannot be read", "text field of at least 15 characters"}));
}

// A class without the identifier field asked for is told with the text fields it has, and with no error
// information an earlier class left behind (its standard, which read-only data cannot record); a class the
// where clause leaves without a feature is told as passed over.
TEST_F(UserDataMapTest, WhatIsWrongWithAClassIsToldWithWhatItHas) {
  const std::string data = UnitsGeoPackage("fields");  // Symbol_ID and Name
  testsupport::WriteText(File("fields-lines.csv"),
                         "WKT,SIDC,Name\n\"LINESTRING (9.96 49.96,9.98 50.08)\",GFGPGLP-------X,AMBER\n");
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-update", "-a_srs", "EPSG:4326", "-nln", "lines"}, data, File("fields-lines.csv")));
  const Outcome lacking = Run({"map", "--data", data, "--field", "SIDC", "--out", File("lacking.png")});
  EXPECT_EQ(1, lacking.status);
  EXPECT_TRUE(HoldsAll(lacking.err, {"the feature class units has no field SIDC",
                                     "name the text field of symbol identifiers with --field (the text fields of "
                                     "units: WKT, Symbol_ID, Name)"}));
  EXPECT_EQ(std::string::npos, lacking.err.find("error information")) << lacking.err;
  // A class the dataset does not have is told with those it has (a table of several kinds as its kinds' classes).
  const Outcome misnamed = Run({"map", "--data", data, "--layer", "unit", "--out", File("misnamed.png")});
  EXPECT_EQ(1, misnamed.status);
  EXPECT_TRUE(HoldsAll(misnamed.err, {"the dataset has no feature class unit",
                                      "name a feature class of the dataset with --layer (its classes: lines, units)"}))
      << misnamed.err;
  const std::string mixed = UnitsGeoPackage(
      "mixed", "WKT,Symbol_ID,Name\n\"POINT (10.00 50.00)\",SFGPUCI----D---,A Company\n"
               "\"LINESTRING (9.96 49.96,9.98 50.08)\",GFGPGLP-------X,AMBER\n");
  const Outcome kind = Run({"globe", "--data", mixed, "--layer", "units (point)", "--out", File("kind.png")});
  EXPECT_EQ(1, kind.status);
  EXPECT_TRUE(HoldsAll(kind.err, {"the dataset has no feature class units (point)",
                                  "(its classes: units (lines), units (points))"}))
      << kind.err;

  const std::string both = UnitsGeoPackage("passing");
  testsupport::WriteText(File("passing-lines.csv"), kLinesCsv);
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-update", "-a_srs", "EPSG:4326", "-nln", "lines"}, both, File("passing-lines.csv")));
  const Outcome passed = Run({"map", "--data", both, "--where", "Name = 'AMBER'", "--out", File("passed.png")});
  EXPECT_EQ(0, passed.status) << passed.err;
  EXPECT_TRUE(HoldsAll(passed.err, {"passed over the class units: it has no feature where Name = 'AMBER'"}));
}

// A CSV table as GDAL writes it (quoted values holding commas) is a list for sheet: its identifiers are read from
// the column --field names, and a table without that column is told with the columns it has.
TEST_F(UserDataMapTest, SheetDrawsTheIdentifiersOfACsvTablesColumn) {
  const std::string data = UnitsGeoPackage("table",
                                           "WKT,Name,SIDC\n"
                                           "\"POINT (10.00 50.00)\",\"1st, 2nd Company\",SFGPUCI----D---\n"
                                           "\"POINT (10.10 50.04)\",\"Tank, Enemy\",SHGPUCA----E---\n");
  const std::string table = File("units-table.csv");
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "CSV", "-lco", "GEOMETRY=AS_WKT"}, table, data));
  const Outcome run = Run({"sheet", "--ids", table, "--field", "sidc", "--px", "48", "--outdir", File("sheet")});
  ASSERT_EQ(0, run.status) << run.err;
  EXPECT_EQ((std::vector<std::string>{"SFGPUCI----D---\tok\tstatus 0", "SHGPUCA----E---\tok\tstatus 0"}),
            LinesOf(run.out));
  EXPECT_GT(CountOf(PngImage(File("sheet/SFGPUCI----D---.png")), kFriendFill), 100);
  const Outcome unnamed = Run({"sheet", "--ids", table, "--px", "48", "--outdir", File("unnamed")});
  EXPECT_EQ(1, unnamed.status);
  EXPECT_TRUE(HoldsAll(unnamed.err, {"has no column Symbol_ID (its columns: WKT, ", "Name, SIDC)", "--field"}));
}

// GDAL reads a number not written as JSON writes one ("10.05e") as 10 when it reads the file through and as 10.05
// when it reads its feature, so that the map was framed on the one place and its unit drawn at the other (a white
// map, status 0). The file is told damaged where the number stands; numbers as JSON writes them draw.
TEST_F(UserDataMapTest, AGeoJsonNumberNotWrittenAsJsonWritesOneIsToldWhereItStands) {
  const std::string before = "{\"type\":\"Feature\",\"properties\":{\"Symbol_ID\":\"SFGPUCI----D---\",\"Name\":\"10.05e\"},"
                             "\"geometry\":{\"type\":\"Point\",\"coordinates\":[";
  auto write = [&](const std::string& name, const std::string& x) {
    testsupport::WriteText(File(name), "{\"type\":\"FeatureCollection\",\"features\":[\n" + before + x + ",50.0]}}]}\n");
    return File(name);
  };
  int k = 0;
  for (const char* x : {"10.05", "1.005e1", "1005E-2", "-0.0", "10.0500000000000000000000000000000000000000001"}) {
    SCOPED_TRACE(x);
    const std::string out = File("good" + std::to_string(k) + ".png");
    const Outcome run = Run({"map", "--data", write("good" + std::to_string(k++) + ".geojson", x), "--out", out});
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_GT(CountOf(PngImage(out), kFriendFill), 100) << "the unit is drawn";
  }
  const std::string column = std::to_string(before.size() + 1);
  for (const char* x : {"10.05e", "10.05e+", "10.", "010.05", "+10.05", ".5", "1.0.5", "-", "10e5.5"}) {
    SCOPED_TRACE(x);
    const std::string data = write("bad" + std::to_string(k++) + ".geojson", x);
    const std::string checksum = testsupport::Checksum(data);
    for (const char* command : {"map", "globe"}) {
      const Outcome run = Run({command, "--data", data, "--out", File("bad.png")});
      EXPECT_EQ(1, run.status) << command;
      EXPECT_TRUE(HoldsAll(run.err, {"is damaged: \"" + std::string(x) + "\" at line 2, column " + column +
                                         " is not a number as JSON writes one"}))
          << command << ": " << run.err;
    }
    EXPECT_EQ(checksum, testsupport::Checksum(data));
  }
}

TEST_F(UserDataMapTest, TacticalGraphicsDrawInAffiliationColoursOrInBlack) {
  testsupport::WriteText(File("lines.csv"), kLinesCsv);
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "lines"}, File("lines.gpkg"),
                                     File("lines.csv")));
  const Outcome on = Run({"map", "--data", File("lines.gpkg"), "--px", "500", "--out", File("on.png")});
  const Outcome off = Run({"map", "--data", File("lines.gpkg"), "--affiliation-colours", "off", "--px", "500", "--out",
                           File("off.png")});
  ASSERT_EQ(0, on.status) << on.err;
  ASSERT_EQ(0, off.status) << off.err;
  const PngImage coloured(File("on.png")), black(File("off.png"));
  EXPECT_GT(CountOf(coloured, kFriendFill), 300);
  EXPECT_EQ(0, CountOf(black, kFriendFill));
  EXPECT_GT(DarkCount(black), DarkCount(coloured) + 300);
  EXPECT_EQ(2, Run({"map", "--data", File("lines.gpkg"), "--affiliation-colours", "blue", "--out", File("x.png")}).status);
}

// A GeoPackage of APP-6A identifiers: a FEBA trace (a graphic of APP-6A alone) and a boundary of both standards
// beside force elements, drawn under --standard app6a without the stand-in; recorded as APP-6A, the class is
// drawn by the APP-6A renderer alone, the same without the option.
TEST_F(UserDataMapTest, APP6AIdentifiersDrawUnderTheAPP6AStandard) {
  const std::string data = UnitsGeoPackage("app6a");
  testsupport::WriteText(File("lines6a.csv"), "WKT,Symbol_ID,Name\n"
                                              "\"LINESTRING (9.96 49.96,9.98 50.08,10.02 50.1)\",GFCPMMDFA------,F1\n"
                                              "\"LINESTRING (10.04 49.96,10.12 50.02)\",GFGPGLB----I--X,NORTH\n");
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-update", "-a_srs", "EPSG:4326", "-nln", "lines"}, data, File("lines6a.csv")));
  const Outcome drawn =
      Run({"map", "--data", data, "--standard", "app6a", "--record-standard", "--px", "500", "--out", File("a.png")});
  ASSERT_EQ(0, drawn.status) << drawn.err;
  EXPECT_EQ(std::string::npos, drawn.err.find("magenta")) << drawn.err;
  const PngImage image(File("a.png"));
  EXPECT_EQ(0, CountOf(image, kStandIn));
  EXPECT_GT(CountOf(image, kFriendFill), 300);
  const Outcome again = Run({"map", "--data", data, "--px", "500", "--out", File("b.png")});
  ASSERT_EQ(0, again.status) << again.err;
  EXPECT_EQ(0, CountOf(PngImage(File("b.png")), kStandIn));
  EXPECT_EQ(2, Run({"map", "--data", data, "--standard", "app6", "--out", File("x.png")}).status);
}

// A NATO staff's table of units and graphics (written by ogr2ogr from CSV): a circular target of 2525B alone, a
// checkpoint and a boundary of both standards, and a ground zero, a FEBA trace and a friendly area of APP-6A
// alone. Each class is drawn under the standard in force where it records none, and under its record where it
// does: a run with --record-standard draws what one without it draws, so do later runs whatever --standard
// says, and the identifiers of the other standard, whatever their shape, are the stand-in, counted with the
// standard they are not of.
TEST_F(UserDataMapTest, EachClassIsDrawnUnderOneStandardRecordedOrNot) {
  testsupport::WriteText(
      File("nato.csv"),
      "WKT,Symbol_ID,Name,Name1,Direction\n"
      "\"POINT (10.00 50.00)\",SFGPUCI----D---,A Company,,\n"
      "\"POINT (10.12 50.00)\",GFFPATC----F--X,AB1234,,1000\n"
      "\"POINT (10.05 50.07)\",GFGPGPPC------X,C1,,\n"
      "\"POINT (10.09 50.05)\",GFCPBWE-------X,GZ1,,\n"
      "\"LINESTRING (9.96 49.96,9.98 50.08,10.02 50.1)\",GFCPMMDFA-----X,F1,,\n"
      "\"LINESTRING (10.04 49.96,10.12 50.02)\",GFGPGLB----I--X,NORTH,SOUTH,\n"
      "\"POLYGON ((10.03 49.97,10.08 49.97,10.08 50.02,10.03 50.02,10.03 49.97))\",GFCPMGAUAF----X,FA1,,\n");
  struct Case {
    const char* standard;
    const char* other;
    const char* reason;
    std::vector<std::string> notDrawn;
    std::vector<std::string> drawn;
  };
  const Case cases[] = {
      {"2525B", "APP6A",
       "not a graphic of MIL-STD-2525B, the standard of class situation; drawn under APP-6A: give --standard APP6A, "
       "where the class records no standard",
       {"GFCPBWE-------X", "GFCPMMDFA-----X", "GFCPMGAUAF----X"}, {"GFFPATC----F--X"}},
      {"APP6A", "2525B",
       "not a graphic of APP-6A, the standard of class situation; drawn under MIL-STD-2525B: give --standard 2525B, "
       "where the class records no standard",
       {"GFFPATC----F--X"},
       {"GFCPBWE-------X", "GFCPMMDFA-----X", "GFCPMGAUAF----X"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.standard);
    const std::string plain = File(std::string("plain-") + c.standard + ".gpkg");
    const std::string recorded = File(std::string("recorded-") + c.standard + ".gpkg");
    for (const std::string& data : {plain, recorded})
      ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "situation"}, data,
                                         File("nato.csv")));
    const std::vector<std::string> view = {"--extent", "9.9,49.9,10.2,50.15", "--px", "500"};
    auto draw = [&](const std::string& data, std::vector<std::string> options, const std::string& out) {
      std::vector<std::string> arguments = {"map", "--data", data, "--out", File(out)};
      arguments.insert(arguments.end(), view.begin(), view.end());
      arguments.insert(arguments.end(), options.begin(), options.end());
      return Run(arguments);
    };
    const Outcome first = draw(plain, {"--standard", c.standard}, "plain.png");
    const Outcome recording = draw(recorded, {"--standard", c.standard, "--record-standard"}, "recording.png");
    const Outcome later = draw(recorded, {}, "later.png");
    const Outcome otherSaid = draw(recorded, {"--standard", c.other}, "other.png");
    ASSERT_EQ(3, first.status) << first.err;
    EXPECT_TRUE(HoldsAll(first.err, {"the default renderer's magenta stand-in: " + std::string(c.reason)}))
        << first.err;
    for (const std::string& identifier : c.notDrawn)
      EXPECT_NE(std::string::npos, first.err.find("\"" + identifier + "\"")) << identifier << "\n" << first.err;
    for (const std::string& identifier : c.drawn)
      EXPECT_EQ(std::string::npos, first.err.find("\"" + identifier + "\"")) << identifier << "\n" << first.err;
    const PngImage image(File("plain.png"));
    EXPECT_GT(CountOf(image, kStandIn), 20) << "the stand-ins are drawn";
    EXPECT_GT(CountOf(image, kFriendFill), 300) << "the unit is drawn";
    for (const auto* run : {&recording, &later, &otherSaid}) {
      EXPECT_EQ(first.status, run->status) << run->err;
      EXPECT_EQ(first.err, run->err);
    }
    for (const char* out : {"recording.png", "later.png", "other.png"})
      EXPECT_EQ("", ImageDifference(image, PngImage(File(out)))) << out;
  }
  const Outcome help = Run({"map", "--help"});
  EXPECT_TRUE(HoldsAll(help.out, {"Each class is drawn under one standard: the one it records, else --standard",
                                  "the same with --record-standard as without it", "Under MIL-STD-2525B an identifier of "
                                  "APP-6A alone", "under APP-6A the graphics of both", "\"not a graphic of STANDARD"}));
}

// The plain renderers give line and fill symbols their size in map units: a battle position of the sample
// drawn with a size of points as degrees once covered the whole map.
TEST_F(UserDataMapTest, TheMilitaryRenderersDrawTheSampleDataOnAMostlyWhiteMap) {
  const std::string data = File("sample.gpkg");
  ASSERT_EQ(0, Run({"sample-data", "--out", data}).status);
  for (const char* renderer : {"simple", "quick"}) {
    const std::string out = File(std::string(renderer) + ".png");
    const Outcome run = Run({"map", "--data", data, "--renderer", renderer, "--px", "600", "--out", out});
    // The quick renderer hands its symbols no labels: the sample's wind points, drawn from their speed and
    // direction, are drawn as unknown force elements, and told.
    const bool quick = std::string(renderer) == "quick";
    ASSERT_EQ(quick ? 3 : 0, run.status) << run.err;
    if (quick) {
      EXPECT_TRUE(HoldsAll(run.err, {"weather_points: 4 of 6 features drawn wrongly, drawn as an unknown force "
                                     "element: the renderer \"METOC Point Graphics 2\" refused it"}));
    }
    const PngImage image(out);
    const double white = double(image.Count(IsWhite)) / (image.Width() * image.Height());
    EXPECT_GT(white, 0.6) << renderer;
    EXPECT_LT(double(DarkCount(image)) / (image.Width() * image.Height()), 0.15) << renderer;
  }
}

// The stacking and leadering rules that --stack and --leader add are saved with their layers.
// --select prints what it selects: the layer, object id, identifier and unique designation of each symbol
// whose frame holds the point, and says so where none does.
TEST_F(UserDataMapTest, SelectedSymbolsArePrintedWithTheirObjectIdsIdentifiersAndNames) {
  const std::string data = UnitsGeoPackage("units");
  const Outcome hit = Run({"map", "--data", data, "--select", "10.1,50.04", "--px", "400", "--out", File("hit.png")});
  ASSERT_EQ(0, hit.status) << hit.err;
  EXPECT_NE(std::string::npos, hit.out.find("selected units: object id 2 (\"SHGPUCA----E---\": Enemy Tank)\n"))
      << hit.out;
  EXPECT_EQ(std::string::npos, hit.out.find("A Company")) << hit.out;
  const Outcome miss = Run({"map", "--data", data, "--select", "10.05,50.02", "--px", "400", "--out", File("miss.png")});
  ASSERT_EQ(0, miss.status) << miss.err;
  EXPECT_NE(std::string::npos, miss.out.find("selected no symbol at 10.05,50.02\n")) << miss.out;
  // Beside a copy in EPSG:3035 drawn first (the map is drawn in its system) the point is read as longitude and
  // latitude: the tank's point in EPSG:3035 is none, and selects nothing (it was taken as it stood, in the
  // map's system, and selected the tank).
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-t_srs", "EPSG:3035", "-nln", "units"}, File("laea.gpkg"), data));
  const Outcome mixed = Run({"map", "--data", File("laea.gpkg"), "--data", data, "--select", "4328164.4,2991964.1",
                             "--px", "400", "--out", File("mixed.png")});
  ASSERT_EQ(0, mixed.status) << mixed.err;
  EXPECT_EQ(std::string::npos, mixed.out.find("Enemy Tank")) << mixed.out;
  EXPECT_NE(std::string::npos, mixed.out.find("selected no symbol at 4328164.4,2991964.1: it has no place on the map: "
                                              "--select is read as longitude and latitude (WGS 84) for these data"))
      << mixed.out;
  const Outcome degrees = Run({"map", "--data", File("laea.gpkg"), "--data", data, "--select", "10.1,50.04", "--px",
                               "400", "--out", File("mixed.png")});
  ASSERT_EQ(0, degrees.status) << degrees.err;
  EXPECT_NE(std::string::npos, degrees.out.find("(\"SHGPUCA----E---\": Enemy Tank)\n")) << degrees.out;
}

// --select at the point of a unit whose frame is drawn away from it (a headquarters' on its staff, a unit that
// --leader moved into a column) found nothing without a word: it now tells where the frame is drawn, and that
// place selects it; a point where no unit stands says nothing more.
TEST_F(UserDataMapTest, SelectingAUnitsPointWhoseFrameIsDrawnAwayTellsWhereTheFrameIs) {
  const std::string data = UnitsGeoPackage("varanger", "WKT,Symbol_ID,Name\n"
                                                       "\"POINT (28.52 70.15)\",SFGPUCI---AH---,TAC CP\n"
                                                       "\"POINT (28.54 70.14)\",SFGPUCA---AF---,Bn HQ\n"
                                                       "\"POINT (28.548 70.128)\",SFGPUCFM---D---,Mortars\n"
                                                       "\"POINT (28.56 70.148)\",SFGPUCE----D---,Engineers\n");
  const struct {
    const char* at;
    bool leader;
    const char* told;  // "": nothing more
  } cases[] = {
      {"28.5202,70.1501", false, "units: object id 1 (\"SFGPUCI---AH---\": TAC CP) stands there, its frame drawn round "},
      {"28.5601,70.148", true, "units: object id 4 (\"SFGPUCE----D---\": Engineers) stands there, its frame drawn round "},
      {"28.45,70.1", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at);
    std::vector<std::string> arguments = {"map", "--data", data, "--srs", "EPSG:25835", "--extent",
                                          "28.4,70.08,28.7,70.2", "--px", "700", "--out", File("varanger.png")};
    if (c.leader) arguments.push_back("--leader");
    std::vector<std::string> at = arguments;
    at.insert(at.end(), {"--select", c.at});
    const Outcome run = Run(at);
    ASSERT_EQ(0, run.status) << run.err;
    const std::string none = std::string("selected no symbol at ") + c.at;
    if (!*c.told) {
      EXPECT_NE(std::string::npos, run.out.find(none + "\n")) << run.out;
      continue;
    }
    const size_t told = run.out.find(none + ": no frame is drawn there; " + c.told);
    ASSERT_NE(std::string::npos, told) << run.out;
    const size_t place = told + none.size() + std::string(": no frame is drawn there; ").size() + std::strlen(c.told);
    const std::string frame = run.out.substr(place, run.out.find(' ', place) - place);
    EXPECT_NE(std::string::npos, run.out.find(c.leader ? "(moved aside by --leader)" : "(a headquarters' frame, on its "
                                                                                       "staff above and beside its point)"))
        << run.out;
    std::vector<std::string> there = arguments;
    there.insert(there.end(), {"--select", frame});
    const Outcome selected = Run(there);
    const std::string unit = std::string(c.told).substr(0, std::string(c.told).find(" stands"));
    EXPECT_NE(std::string::npos, selected.out.find("selected " + unit + "\n"))
        << frame << "\n" << selected.out;
  }
}

// On a class of units and graphics of every shape, --select picks what is drawn at the point alone, in the
// system the data is drawn in as in another: the host's own selection of the tactical graphics' features
// took every feature of their classes.
TEST_F(UserDataMapTest, SelectingAPointPicksTheUnitsAndGraphicsDrawnThereAlone) {
  const std::string data = UnitsGeoPackage(
      "situation",
      "WKT,Symbol_ID,Name\n"
      "\"POINT (10.00 50.00)\",SFGPUCI----D---,A Company\n"
      "\"POINT (10.10 50.04)\",SHGPUCA----E---,Enemy Tank\n"
      "\"POINT (10.05 50.07)\",GFGPGPPC------X,C1\n"
      "\"LINESTRING (9.96 49.96,9.98 50.08)\",GFGPGLP-------X,AMBER\n"
      "\"POLYGON ((10.03 49.97,10.08 49.97,10.08 50.02,10.03 50.02,10.03 49.97))\",GFGPGAA-------X,OAK\n");
  const std::vector<std::string> every = {"A Company", "Enemy Tank", "C1", "AMBER", "OAK"};
  const struct {
    const char* at;
    const char* selected;  // "": none
  } cases[] = {
      {"10.1,50.04", "selected units (points), force elements: object id 2 (\"SHGPUCA----E---\": Enemy Tank)\n"},
      {"10.05,50.07", "selected units (points), tactical graphics: object id 3 (\"GFGPGPPC------X\": C1)\n"},
      {"9.97,50.02", "selected units (lines): object id 4 (\"GFGPGLP-------X\": AMBER)\n"},
      {"10.055,49.995", "selected units (areas): object id 5 (\"GFGPGAA-------X\": OAK)\n"},
      {"10.09,50.06", ""},
  };
  for (const char* srs : {"", "EPSG:3035"}) {
    for (const auto& c : cases) {
      std::vector<std::string> arguments = {"map", "--data", data, "--select", c.at, "--px", "400", "--out",
                                            File("selected.png")};
      if (*srs) arguments.insert(arguments.end(), {"--srs", srs});
      const Outcome run = Run(arguments);
      const std::string label = std::string(c.at) + " " + srs;
      ASSERT_EQ(0, run.status) << label << run.err;
      if (!*c.selected) {
        EXPECT_NE(std::string::npos, run.out.find(std::string("selected no symbol at ") + c.at + "\n"))
            << label << run.out;
      } else {
        EXPECT_NE(std::string::npos, run.out.find(c.selected)) << label << run.out;
      }
      for (const std::string& name : every) {
        if (std::string(c.selected).find(name) == std::string::npos) {
          EXPECT_EQ(std::string::npos, run.out.find(name)) << label << ": " << name << " selected\n" << run.out;
        }
      }
    }
  }
}

// A document draws its symbols where the map it was saved from did: the sample data, and a corps headquarters
// whose frame, a staff's height above and beside its point, covers a signal company's (shapefiles in
// EPSG:32652, at about 32 m a pixel), whose leader the document's load broke up, the company standing alone.
TEST_F(UserDataMapTest, AStackedAndLeaderedMapDrawsTheSameFromItsDocument) {
  const std::string sample = File("sample.gpkg");
  ASSERT_EQ(0, Run({"sample-data", "--out", sample}).status);
  testsupport::WriteText(File("corps.csv"), "WKT,Symbol_ID,Name\n"
                                            "\"POINT (126.90 37.76)\",SHGPUCI----E---,SW\n"
                                            "\"POINT (127.44 38.30)\",SHGPUCI----E---,NE\n"
                                            "\"POINT (127.050 37.820)\",SFGPUCI---AJ---,CORPS\n"
                                            "\"POINT (127.060 37.830)\",SFGPUUS----E---,SIG\n");
  const std::string corps = File("corps-shp");
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "ESRI Shapefile", "-s_srs", "EPSG:4326", "-t_srs", "EPSG:32652", "-nln",
                                      "units"},
                                     corps, File("corps.csv")));
  const struct {
    const char* label;
    std::string data;
    const char* px;
  } cases[] = {{"Sample", sample, "700"}, {"Headquarters", corps, "1600"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const Outcome plain = Run({"map", "--data", c.data, "--px", c.px, "--out", File("plain.png")});
    const Outcome saved = Run({"map", "--data", c.data, "--px", c.px, "--stack", "--leader", "--save",
                               File("grouped.qmap"), "--out", File("grouped.png")});
    ASSERT_EQ(0, plain.status) << plain.err;
    ASSERT_EQ(0, saved.status) << saved.err;
    const Outcome loaded = Run({"map", "--load", File("grouped.qmap"), "--out", File("loaded.png")});
    ASSERT_EQ(0, loaded.status) << loaded.err;
    const PngImage grouped(File("grouped.png"));
    EXPECT_NE("", ImageDifference(PngImage(File("plain.png")), grouped)) << "the rules grouped nothing";
    EXPECT_EQ("", ImageDifference(grouped, PngImage(File("loaded.png"))));
  }
}

// --stack --leader groups symbols by their frames where they are drawn: a corps headquarters, whose frame stands
// a staff's height above and beside its point, and a signal company whose frame it covers (shapefiles in EPSG:32652,
// at about 32 m a pixel as two units far off frame the view) are set apart, as two units without a staff whose
// frames overlap in the same way are. Set apart, their frames' fill shows whole: as much of it as each shows
// alone. The map's document draws them apart as well, its saved leader taking both symbols again.
TEST_F(UserDataMapTest, StacksAndLeadersGroupSymbolsByTheirFramesWhereTheyAreDrawn) {
  const std::string corners = "\"POINT (126.90 37.76)\",SHGPUCI----E---,SW\n\"POINT (127.44 38.30)\",SHGPUCI----E---,NE\n";
  constexpr char kHeadquarters[] = "\"POINT (127.050 37.820)\",SFGPUCI---AJ---,CORPS\n";
  constexpr char kNoStaff[] = "\"POINT (127.0588 37.8339)\",SFGPUCI----J---,CORPS\n";
  constexpr char kSignals[] = "\"POINT (127.060 37.830)\",SFGPUUS----E---,SIG\n";
  // Beside the middle of the headquarters' frame (beyond the stacking distance, within the leader distance),
  // farther from its point than the leader distance along both axes.
  constexpr char kSignalsOnTheFrame[] = "\"POINT (127.0678 37.8339)\",SFGPUUS----E---,SIG\n";
  // Either comes first: the unit on the headquarters' frame, beyond the leader distance from its point, is set
  // apart when it is the newcomer and when the headquarters is.
  const struct {
    const char* label;
    const char* first;
    const char* second;
  } cases[] = {
      {"Headquarters", kHeadquarters, kSignals},
      {"HeadquartersLast", kSignals, kHeadquarters},
      {"OnTheFrame", kHeadquarters, kSignalsOnTheFrame},
      {"OnTheFrameHeadquartersLast", kSignalsOnTheFrame, kHeadquarters},
      {"NoStaff", kNoStaff, kSignals},
      {"NoStaffLast", kSignals, kNoStaff},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case's files of its own: the translator adds to a folder of shapefiles that is there.
    auto fill = [&](const std::string& what, const std::string& rows, bool grouped) {
      const std::string name = std::string(c.label) + "-" + what;
      testsupport::WriteText(File(name + ".csv"), "WKT,Symbol_ID,Name\n" + corners + rows);
      const std::string shapes = File(name + "-shp");
      EXPECT_EQ("", testsupport::Ogr2Ogr({"-f", "ESRI Shapefile", "-s_srs", "EPSG:4326", "-t_srs", "EPSG:32652", "-nln",
                                          "units"},
                                         shapes, File(name + ".csv")));
      std::vector<std::string> arguments = {"map", "--data", shapes, "--px", "1600", "--out", File(name + ".png")};
      if (grouped) arguments.insert(arguments.end(), {"--stack", "--leader", "--save", File(name + ".qmap")});
      const Outcome run = Run(arguments);
      EXPECT_EQ(0, run.status) << run.err;
      if (grouped) {
        const Outcome loaded = Run({"map", "--load", File(name + ".qmap"), "--out", File(name + "-loaded.png")});
        EXPECT_EQ(0, loaded.status) << loaded.err;
        EXPECT_EQ("", ImageDifference(PngImage(File(name + ".png")), PngImage(File(name + "-loaded.png"))));
      }
      return CountOf(PngImage(File(name + ".png")), kFriendFill);
    };
    const int alone = fill("first", c.first, false) + fill("second", c.second, false);
    EXPECT_LT(fill("over", std::string(c.first) + c.second, false), alone * 0.9) << "the frames do not overlap";
    EXPECT_GT(fill("apart", std::string(c.first) + c.second, true), alone * 0.97);
  }
}

// Seven units round a crossroads, a tactical command post among them: the leader's column is laid where it
// covers none of the symbols it leaves in place, each member in it whole, at every image size down to 500 px:
// every unit shows as much fill as drawn alone (but for what moves with where in a pixel a frame falls), and no
// two units' fills run together, where drawing them plain covers a part.
TEST_F(UserDataMapTest, ALeadersColumnCoversNoSymbolItLeavesInPlace) {
  const std::string extent = "28.3,70.0,28.9,70.3";
  auto fill = [](const Rgb& p) { return Near(p, kFriendFill); };
  for (const char* pixels : {"500", "600", "700", "1000", "1400"}) {
    SCOPED_TRACE(pixels);
    std::string all;
    const int alone = VarangerbotnAlone(pixels, extent, pixels, &all);
    EXPECT_LT(VarangerbotnFill(std::string("plain-") + pixels, all, extent, pixels, {}), alone * 0.95)
        << "the units stand clear of each other";
    EXPECT_GT(VarangerbotnFill(std::string("leader-") + pixels, all, extent, pixels, {"--leader"}), alone * 0.97);
    int largest = 0;
    for (size_t i = 0; i < kVarangerbotnUnits.size(); ++i)
      for (int piece : PngImage(File("alone" + std::to_string(i) + "-" + pixels + ".png")).Pieces(fill, 12))
        largest = std::max(largest, piece);
    const std::vector<int> leadered = PngImage(File(std::string("leader-") + pixels + ".png")).Pieces(fill, 12);
    ASSERT_FALSE(leadered.empty());
    EXPECT_LE(leadered.front(), largest * 1.1) << "two units' fills run together";
  }
}

// The same units with a map edge just past them: a leader's column is laid inside the map, whole, not beyond
// the edge where it would be cut off.
TEST_F(UserDataMapTest, ALeadersColumnStaysInsideTheMap) {
  // The left edge a few kilometres west of the units, and the upper one just north of them.
  const char* extents[] = {"28.5,70.0,28.9,70.3", "28.3,70.0,28.9,70.165"};
  for (size_t e = 0; e < std::size(extents); ++e) {
    SCOPED_TRACE(extents[e]);
    const std::string tag = "edge" + std::to_string(e);
    std::string all;
    const int alone = VarangerbotnAlone(tag, extents[e], "700", &all);
    EXPECT_GT(VarangerbotnFill("leader-" + tag, all, extents[e], "700", {"--leader"}), alone * 0.98);
  }
}

// Varangerbotn's units with what other layers draw under them: an assembly area whose name the column would
// lie over where nothing else stands, in a GeoPackage of its own drawn first or in the units' table, and the TAC
// CP and mortars in a class of their own drawn first (company A, whose frame touches the mortars', left out). The
// column leaves the area's name as drawn alone, every unit shows as much fill as drawn alone, and no label is
// cut off at the map's edge.
TEST_F(UserDataMapTest, ALeadersColumnLeavesWhatLayersUnderItDraw) {
  const std::string extent = "28.3,70.0,28.9,70.3";
  const std::string area = "\"POLYGON ((28.39 70.137,28.44 70.137,28.44 70.153,28.39 70.153,28.39 70.137))\","
                           "GFGPGAA-------X,TIGER\n";
  auto dark = [](const Rgb& p) { return p[0] < 100 && p[1] < 100 && p[2] < 100; };
  auto fill = [](const Rgb& p) { return Near(p, kFriendFill); };
  auto draw = [&](const std::string& name, const std::vector<std::string>& data, const std::string& pixels) {
    std::vector<std::string> arguments = {"map", "--srs", "EPSG:25835", "--extent", extent, "--px", pixels,
                                          "--leader", "--out", File(name + ".png")};
    for (const std::string& path : data) arguments.insert(arguments.end(), {"--data", path});
    const Outcome run = Run(arguments);
    EXPECT_EQ(0, run.status) << run.err;
    return PngImage(File(name + ".png"));
  };
  const std::string header = "WKT,Symbol_ID,Name\n";
  const std::vector<size_t> posts = {0, 5}, rest = {1, 3, 4, 6};
  auto rows = [&](const std::vector<size_t>& which) {
    std::string text;
    for (size_t i : which) text += kVarangerbotnUnits[i];
    return text;
  };
  std::string units;
  for (const std::string& row : kVarangerbotnUnits) units += row;
  const std::string areaData = UnitsGeoPackage("area", (header + area).c_str());
  const std::string unitData = UnitsGeoPackage("units", (header + units).c_str());
  const std::string tableData = UnitsGeoPackage("table", (header + units + area).c_str());
  const std::string postsData = UnitsGeoPackage("posts", (header + rows(posts)).c_str());
  const std::string restData = UnitsGeoPackage("rest", (header + rows(rest)).c_str());
  for (const char* pixels : {"600", "700", "1000"}) {
    SCOPED_TRACE(pixels);
    std::vector<int> alone;
    for (size_t i = 0; i < kVarangerbotnUnits.size(); ++i)
      alone.push_back(VarangerbotnFill("alone" + std::to_string(i) + "-" + pixels, kVarangerbotnUnits[i], extent,
                                       pixels, {}));
    auto sum = [&](const std::vector<size_t>& which) {
      int total = 0;
      for (size_t i : which) total += alone[i];
      return total;
    };
    // The area's name: the dark pixels of the area drawn alone.
    const PngImage named = draw(std::string("area-") + pixels, {areaData}, pixels);
    PngImage::Box name{};
    ASSERT_GT(named.Count(dark, &name), 30);
    const int letters = named.CountIn(name, dark);
    const struct {
      const char* label;
      std::vector<std::string> data;
    } cases[] = {{"area first", {areaData, unitData}}, {"one table", {tableData}}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.label);
      const PngImage together = draw(std::string("together-") + pixels, c.data, pixels);
      EXPECT_EQ(0, together.CountIn(name, fill)) << "a unit stands over the area's name";
      EXPECT_NEAR(letters, together.CountIn(name, dark), letters / 20) << "the name is covered";
      EXPECT_GT(together.Count(fill), sum({0, 1, 2, 3, 4, 5, 6}) * 0.98);
      // Nothing runs off the map: a member's label is as wide as it draws.
      const int w = together.Width(), h = together.Height();
      for (const PngImage::Box& edge : {PngImage::Box{0, 0, 1, h}, PngImage::Box{w - 1, 0, w, h},
                                        PngImage::Box{0, 0, w, 1}, PngImage::Box{0, h - 1, w, h}})
        EXPECT_EQ(0, together.CountIn(edge, dark)) << "cut at the map's edge";
    }
    // Each fill piece of the classes' units shows as drawn alone (its size moving by up to a tenth with where in
    // a pixel its frame falls).
    std::vector<int> pieces;
    for (const std::vector<size_t>& kind : {posts, rest})
      for (size_t i : kind) {
        const std::vector<int> own =
            PngImage(File("alone" + std::to_string(i) + "-" + pixels + ".png")).Pieces(fill, 12);
        pieces.insert(pieces.end(), own.begin(), own.end());
      }
    std::sort(pieces.rbegin(), pieces.rend());
    const std::vector<int> apart = draw(std::string("classes-") + pixels, {postsData, restData}, pixels).Pieces(fill, 12);
    ASSERT_EQ(pieces.size(), apart.size()) << "pieces cut or covered";
    for (size_t i = 0; i < pieces.size(); ++i) EXPECT_NEAR(pieces[i], apart[i], std::max(6, pieces[i] * 3 / 20)) << i;
  }
}

// A brigade round Tana in EPSG:25835 at 2,400 px: its battalions kilometres apart, their companies and the
// brigade's staff a few hundred metres round their headquarters, whose staffs stand in their columns. Each fill
// piece of every unit (the parts its frame's lines cut its fill into) shows whole, as drawn alone: no member,
// staff, bracket or leader line covers another.
TEST_F(UserDataMapTest, TheMembersOfABrigadesColumnsShowWholeAsDrawnAlone) {
  const std::vector<std::string> units = {
      "\"POINT (28.40000 70.10000)\",SFGPUCI---AH---,2 BDE HQ\n",
      "\"POINT (28.40240 70.10060)\",SFGPUCI---AH---,TAC CP\n",
      "\"POINT (28.40420 70.09940)\",SFGPUUS----E---,SIG\n",
      "\"POINT (28.39760 70.09880)\",SFGPUSS----E---,SUP\n",
      "\"POINT (28.40120 70.09820)\",SFGPUCE----E---,ENG\n",
      "\"POINT (28.52000 70.14000)\",SFGPUCI---AF---,1 BN HQ\n",
      "\"POINT (28.52240 70.14120)\",SFGPUCI----E---,A/1\n",
      "\"POINT (28.52420 70.13880)\",SFGPUCI----E---,B/1\n",
      "\"POINT (28.51880 70.13820)\",SFGPUCI----E---,C/1\n",
      "\"POINT (28.52120 70.13700)\",SFGPUCFM---E---,MORT/1\n",
      "\"POINT (28.51760 70.14180)\",SFGPUCR----D---,RECCE/1\n",
      "\"POINT (28.28000 70.14800)\",SFGPUCA---AF---,2 BN HQ\n",
      "\"POINT (28.28240 70.14920)\",SFGPUCA----E---,A/2\n",
      "\"POINT (28.27760 70.14680)\",SFGPUCA----E---,B/2\n",
      "\"POINT (28.28120 70.14560)\",SFGPUCA----E---,C/2\n",
      "\"POINT (28.27880 70.14980)\",SFGPUCI----E---,D/2\n",
      "\"POINT (28.46000 70.02000)\",SFGPUCF---AF---,ARTY BN HQ\n",
      "\"POINT (28.46240 70.02120)\",SFGPUCF----E---,1 BTY\n",
      "\"POINT (28.45820 70.01880)\",SFGPUCF----E---,2 BTY\n",
      "\"POINT (28.46660 70.01760)\",SFGPUCF----E---,3 BTY\n",
      "\"POINT (28.34000 70.04000)\",SFGPUCI---AF---,3 BN HQ\n",
      "\"POINT (28.34240 70.04120)\",SFGPUCI----E---,A/3\n",
      "\"POINT (28.33820 70.03880)\",SFGPUCI----E---,B/3\n",
      "\"POINT (28.34180 70.03820)\",SFGPUCI----E---,C/3\n",
      "\"POINT (28.33760 70.04180)\",SFGPUCFM---E---,MORT/3\n",
      "\"POINT (28.58000 70.08000)\",SFGPUSX----E---,MAINT\n",
      "\"POINT (28.58180 70.07880)\",SFGPUSM----E---,MED\n",
      "\"POINT (28.57820 70.07820)\",SFGPUCD----E---,AD\n",
  };
  // The brigade's box in metres, that each unit drawn alone is drawn in.
  const std::string box = "545000,7765000,563000,7787000";
  auto pieces = [&](const std::string& name, const std::string& rows, std::vector<std::string> options) {
    testsupport::WriteText(File(name + ".csv"), "WKT,Symbol_ID,Name\n" + rows);
    EXPECT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-s_srs", "EPSG:4326", "-t_srs", "EPSG:25835", "-nln", "brigade"},
                                       File(name + ".gpkg"), File(name + ".csv")));
    std::vector<std::string> arguments = {"map", "--data", File(name + ".gpkg"), "--extent", box, "--px", "2400",
                                          "--out", File(name + ".png")};
    arguments.insert(arguments.end(), options.begin(), options.end());
    const Outcome run = Run(arguments);
    EXPECT_EQ(0, run.status) << run.err;
    return PngImage(File(name + ".png")).Pieces([](const Rgb& p) { return Near(p, kFriendFill); }, 12);
  };
  std::vector<int> alone;
  std::string all;
  for (size_t i = 0; i < units.size(); ++i) {
    const std::vector<int> own = pieces("alone" + std::to_string(i), units[i], {});
    alone.insert(alone.end(), own.begin(), own.end());
    all += units[i];
  }
  std::sort(alone.rbegin(), alone.rend());
  const std::vector<int> leadered = pieces("leadered", all, {"--leader"});
  // A piece's size moves by up to a tenth with where in a pixel its frame falls; one cut in two, or covered,
  // is another count of pieces or a size farther off.
  ASSERT_EQ(alone.size(), leadered.size()) << "pieces cut or covered";
  int changed = 0;
  for (size_t i = 0; i < alone.size(); ++i) changed += std::abs(alone[i] - leadered[i]) > std::max(6, alone[i] * 3 / 20);
  EXPECT_EQ(0, changed) << "of " << alone.size() << " pieces";
}

// Units in a grid, 2.2 symbol sizes apart across and 1.9 along (EPSG:25835 metres in a CSV, 10 m a pixel), round
// a battalion headquarters with two companies at its point: no place round the headquarters' column is free.
// The column is laid where it covers least and the run tells how many symbols lie under it (status 3); the
// grid's units it covers, by their fill against the grid drawn without the column, are no more than told.
TEST_F(UserDataMapTest, AColumnWithNoFreePlaceRoundItIsLaidWhereItCoversLeastAndTold) {
  constexpr double kWest = 549500, kNorth = 7780500, kMetresAPixel = 10;
  constexpr double kMiddleX = 554000, kMiddleY = 7776000;
  std::string grid = "X,Y,Symbol_ID,Name\n";
  std::vector<std::pair<double, double>> places;
  for (int across = -6; across <= 6; ++across)
    for (int along = -7; along <= 7; ++along) {
      if (across == 0 && along == 0) continue;
      places.emplace_back(kMiddleX + across * 700, kMiddleY + along * 600);
      grid += std::to_string(places.back().first) + "," + std::to_string(places.back().second) + ",SFGPUCI----E---,G\n";
    }
  const std::string cluster = "554000,7776000,SFGPUCI---AF---,HQ\n554060,7776040,SFGPUCA----E---,A\n"
                              "553950,7775960,SFGPUCE----E---,B\n";
  auto draw = [&](const std::string& name, const std::string& rows, std::vector<std::string> options) {
    testsupport::WriteText(File(name + ".csv"), rows);
    EXPECT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:25835", "-oo", "X_POSSIBLE_NAMES=X", "-oo",
                                        "Y_POSSIBLE_NAMES=Y", "-nln", "grid"},
                                       File(name + ".gpkg"), File(name + ".csv")));
    std::vector<std::string> arguments = {"map", "--data", File(name + ".gpkg"), "--extent",
                                          "549500,7771500,558500,7780500", "--px", "900", "--out", File(name + ".png")};
    arguments.insert(arguments.end(), options.begin(), options.end());
    return Run(arguments);
  };
  ASSERT_EQ(0, draw("grid", grid, {}).status);
  const Outcome leadered = draw("leadered", grid + cluster, {"--leader"});
  EXPECT_EQ(3, leadered.status) << leadered.err;
  const std::string said = " symbols, texts or leader lines lie under leaders' columns";
  const size_t at = leadered.err.find(said);
  ASSERT_NE(std::string::npos, at) << leadered.err;
  const size_t from = leadered.err.rfind(' ', at - 1) + 1;
  const int told = std::atoi(leadered.err.substr(from, at - from).c_str());
  // Each grid unit's frame, a symbol size high and one and a half wide round its point.
  const PngImage alone(File("grid.png")), together(File("leadered.png"));
  int covered = 0;
  for (const auto& [x, y] : places) {
    const int column = static_cast<int>((x - kWest) / kMetresAPixel), row = static_cast<int>((kNorth - y) / kMetresAPixel);
    const PngImage::Box frame{column - 24, row - 16, column + 24, row + 16};
    auto fill = [&](const PngImage& image) { return image.CountIn(frame, [](const Rgb& p) { return Near(p, kFriendFill); }); };
    covered += fill(together) < fill(alone) * 0.9;
  }
  EXPECT_GT(covered, 0) << "the grid leaves a free place";
  EXPECT_LE(covered, told) << covered << " of " << told;
}

// Without --leader, --stack piles two units whose frames overlap by a third into one stack: the current one is
// drawn whole over the other's fanned frame, where drawn plain each covers a third of the other.
TEST_F(UserDataMapTest, StackingAlonePilesSymbolsWhoseFramesOverlap) {
  const std::string corners = "\"POINT (126.90 37.76)\",SHGPUCI----E---,SW\n\"POINT (127.44 38.30)\",SHGPUCI----E---,NE\n";
  const std::string west = "\"POINT (127.0588 37.8339)\",SFGPUCI----E---,WEST\n";
  const std::string east = "\"POINT (127.0700 37.8339)\",SFGPUUS----E---,EAST\n";
  auto fill = [&](const std::string& name, const std::string& rows, std::vector<std::string> options) {
    testsupport::WriteText(File(name + ".csv"), "WKT,Symbol_ID,Name\n" + corners + rows);
    EXPECT_EQ("", testsupport::Ogr2Ogr({"-f", "ESRI Shapefile", "-s_srs", "EPSG:4326", "-t_srs", "EPSG:32652", "-nln",
                                        "units"},
                                       File(name + "-shp"), File(name + ".csv")));
    std::vector<std::string> arguments = {"map", "--data", File(name + "-shp"), "--px", "1600", "--out", File(name + ".png")};
    arguments.insert(arguments.end(), options.begin(), options.end());
    const Outcome run = Run(arguments);
    EXPECT_EQ(0, run.status) << run.err;
    return CountOf(PngImage(File(name + ".png")), kFriendFill);
  };
  const int westAlone = fill("west", west, {}), eastAlone = fill("east", east, {});
  const int plain = fill("plain", west + east, {});
  ASSERT_LT(plain, (westAlone + eastAlone) * 0.9) << "the frames do not overlap";
  ASSERT_GT(plain, std::max(westAlone, eastAlone) * 1.4) << "the frames overlap by more than a third";
  const int stacked = fill("stacked", west + east, {"--stack"});
  EXPECT_GE(stacked, std::min(westAlone, eastAlone) * 0.98) << "the current one is whole";
  EXPECT_LT(stacked, std::max(westAlone, eastAlone) * 1.3) << "the other lies under it";
}

// A stack stands at its members' mean point: two units whose frames overlap by a third, piled by --stack alone,
// beside a reconnaissance troop whose frame's corner and label the pile would touch there (shapefiles in
// EPSG:32652, about 32 m a pixel). Set a little aside, the pile leaves the troop's label on white paper, as the
// troop drawn alone shows it, and each fill piece of the pile and of the troop shows as drawn apart.
TEST_F(UserDataMapTest, AStackIsSetAsideFromANeighbourItWouldTouch) {
  const std::string corners = "\"POINT (126.90 37.76)\",SHGPUCI----E---,SW\n\"POINT (127.44 38.30)\",SHGPUCI----E---,NE\n";
  const std::string pile = "\"POINT (127.0588 37.8339)\",SFGPUCI----E---,WEST\n"
                           "\"POINT (127.0700 37.8339)\",SFGPUUS----E---,EAST\n";
  const std::string neighbour = "\"POINT (127.0810 37.8420)\",SFGPUCR----E---,NEIGHBOUR\n";
  auto draw = [&](const std::string& name, const std::string& rows) {
    testsupport::WriteText(File(name + ".csv"), "WKT,Symbol_ID,Name\n" + corners + rows);
    EXPECT_EQ("", testsupport::Ogr2Ogr({"-f", "ESRI Shapefile", "-s_srs", "EPSG:4326", "-t_srs", "EPSG:32652", "-nln",
                                        "units"},
                                       File(name + "-shp"), File(name + ".csv")));
    const Outcome run = Run({"map", "--data", File(name + "-shp"), "--px", "1600", "--stack", "--out", File(name + ".png")});
    EXPECT_EQ(0, run.status) << run.err;
    return PngImage(File(name + ".png"));
  };
  auto fill = [](const Rgb& p) { return Near(p, kFriendFill); };
  const PngImage pileAlone = draw("pile", pile), troopAlone = draw("troop", neighbour), together = draw("together", pile + neighbour);
  // The troop's label: the dark pixels left of its frame's fill.
  PngImage::Box frame{};
  ASSERT_GT(troopAlone.Count(fill, &frame), 100);
  PngImage::Box label{};
  const PngImage::Box left{frame.left - 200, frame.top - 40, frame.left - 2, frame.bottom + 40};
  ASSERT_GT(troopAlone.CountIn(left, [](const Rgb& p) { return p[0] < 100 && p[1] < 100 && p[2] < 100; }, &label), 20);
  EXPECT_EQ(0, troopAlone.CountIn(label, fill));
  EXPECT_EQ(0, together.CountIn(label, fill)) << "the pile stands under the troop's label";
  std::vector<int> apart = pileAlone.Pieces(fill, 12);
  const std::vector<int> troop = troopAlone.Pieces(fill, 12);
  apart.insert(apart.end(), troop.begin(), troop.end());
  std::sort(apart.rbegin(), apart.rend());
  const std::vector<int> pieces = together.Pieces(fill, 12);
  ASSERT_EQ(apart.size(), pieces.size()) << "pieces cut or joined";
  for (size_t i = 0; i < apart.size(); ++i) EXPECT_NEAR(apart[i], pieces[i], std::max(6, apart[i] * 3 / 20)) << i;
}

TEST_F(UserDataMapTest, TheHelpNamesTheNewOptionsAndTheLabelFields) {
  const Outcome help = Run({"map", "--help"});
  EXPECT_EQ(0, help.status);
  EXPECT_TRUE(HoldsAll(help.out, {"--record-standard", "--affiliation-colours", "Name (T)", "Quantity (C)",
                                  "Name1 (T1)", "folder of", "GeoJSON"}));
}

// The help says what the fields of sized graphics and the points of task lines mean, each with an example that
// draws as it says; globe and sample-data give their own exit statuses.
TEST_F(UserDataMapTest, TheHelpsExamplesOfGraphicFieldsAndTaskLinesDrawAsTheySay) {
  const Outcome help = Run({"map", "--help"});
  ASSERT_EQ(0, help.status);
  EXPECT_TRUE(HoldsAll(help.out, {"graphic fields:", "attitude of a rectangular target (ATR) in mils",
                                  "direction of engagement of a range fan", "Info2, Location", "task lines:",
                                  "block, disrupt (3)", "seize (4)", "fix, follow and assume",
                                  "a graphic's radius, width, attitude or direction of engagement"}));
  EXPECT_EQ(std::string::npos, help.out.find("Direction (Q)   direction of movement")) << "a graphic's too";
  // Each example is a CSV header and one row, indented under its section; both stand at 10 E, 50 N.
  std::vector<std::string> examples;
  const std::vector<std::string> lines = LinesOf(help.out);
  for (size_t i = 0; i + 1 < lines.size(); ++i)
    if (lines[i].rfind("    WKT,", 0) == 0) examples.push_back(lines[i].substr(4) + "\n" + lines[i + 1].substr(4) + "\n");
  ASSERT_EQ(2u, examples.size()) << help.out;
  // Where the ink lies from the point: the angle of its centre, degrees clockwise from north, for the sector fan
  // that faces north-east and the block task whose base line runs north from the point and whose stem stands
  // east of it.
  const double expectedBearing[] = {45, 20};
  for (size_t i = 0; i < examples.size(); ++i) {
    const std::string name = "example" + std::to_string(i);
    testsupport::WriteText(File(name + ".csv"), examples[i]);
    ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", name}, File(name + ".gpkg"),
                                       File(name + ".csv")));
    const std::string out = File(name + ".png");
    const Outcome drawn = Run({"map", "--data", File(name + ".gpkg"), "--px", "400", "--out", out});
    ASSERT_EQ(0, drawn.status) << examples[i] << drawn.err;
    EXPECT_EQ("", drawn.err) << "every feature drawn as asked";
    double column = 0, row = 0;
    ASSERT_TRUE(testsupport::PixelOf(out, 10.0, 50.0, &column, &row));
    const PngImage image(out);
    double east = 0, north = 0;
    int inked = 0;
    for (int y = 0; y < image.Height(); ++y)
      for (int x = 0; x < image.Width(); ++x)
        if (!IsWhite(image.Pixel(x, y))) {
          east += x - column;
          north += row - y;
          ++inked;
        }
    ASSERT_GT(inked, 300) << examples[i];
    const double bearing = std::atan2(east, north) * 180 / 3.14159265358979;
    EXPECT_NEAR(expectedBearing[i], bearing, 15) << examples[i];
    EXPECT_GT(std::hypot(east, north) / inked, 100) << examples[i] << "the ink well away from the point";
  }

  for (const char* command : {"globe", "sample-data"}) {
    const Outcome own = Run({command, "--help"});
    EXPECT_EQ(0, own.status);
    const std::string statuses = own.out.substr(own.out.find("exit status:"));
    EXPECT_EQ(std::string::npos, statuses.find("every symbol drawn")) << command << ": its own statuses";
  }
  EXPECT_TRUE(HoldsAll(Run({"globe", "--help"}).out,
                       {"0  the globe drawn", "3  the globe drawn with some", "GeoPackage", "GeoJSON", ".kvx",
                        "shapefiles", "file geodatabase"}));
}

// The help's and the README's order of a task's points is the order its renderer reads them: APP-6A's delay
// until (GFTPGLT) takes the delay's the other way round, tail first (the table gave it the delay's, and it drew
// its arrowhead at the tail's end, pointing away, under a wide arc). Each given as told draws the same arrow.
TEST_F(UserDataMapTest, TheDelayUntilTaskDrawnInTheToldOrderDrawsAsTheDelayDoes) {
  EXPECT_TRUE(HoldsAll(Run({"map", "--help"}).out,
                       {"delay until (GFTPGLT, APP-6A; 4): the other way round, the tail's end, a point the curled "
                        "tail\n      passes, the end of the straight shaft, the arrowhead"}));
  // The arrowhead at 10.07 E, the shaft ending at 10.03 E, the tail curled north-west of it.
  const std::string delay = "10.07 50.0,10.03 50.0,10.01 50.01,10.02 50.02";
  const std::string until = "10.02 50.02,10.01 50.01,10.03 50.0,10.07 50.0";
  PngImage::Box boxes[2]{};
  int inked[2] = {};
  for (int i = 0; i < 2; ++i) {
    const std::string name = i ? "until" : "delay";
    testsupport::WriteText(File(name + ".csv"), "WKT,Symbol_ID\n\"LINESTRING (" + (i ? until : delay) + ")\"," +
                                                    (i ? "GFTPGLT-------X" : "GFTPL---------X") + "\n");
    ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", name}, File(name + ".gpkg"),
                                       File(name + ".csv")));
    const Outcome drawn = Run({"map", "--data", File(name + ".gpkg"), "--standard", "APP6A", "--extent",
                               "9.99,49.98,10.09,50.04", "--px", "500", "--out", File(name + ".png")});
    ASSERT_EQ(0, drawn.status) << drawn.err;
    inked[i] = PngImage(File(name + ".png")).Count([](const Rgb& p) { return !IsWhite(p); }, &boxes[i]);
  }
  EXPECT_NEAR(boxes[0].left, boxes[1].left, 3);
  EXPECT_NEAR(boxes[0].right, boxes[1].right, 3) << "the arrowhead's tip";
  EXPECT_NEAR(boxes[0].top, boxes[1].top, 3) << "the tail's end";
  EXPECT_NEAR(boxes[0].bottom, boxes[1].bottom, 3);
  // The ink of one where the other has none: the letter's place alone.
  const PngImage a(File("delay.png")), b(File("until.png"));
  int apart = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) apart += IsWhite(a.Pixel(x, y)) != IsWhite(b.Pixel(x, y));
  EXPECT_LT(apart, inked[0] / 4) << apart << " apart, " << inked[0] << " and " << inked[1] << " inked";
}

// sample-data leaves a user's GeoPackage or file geodatabase as it is unless told to replace it, and a
// replacement that fails on the way leaves the old data whole.
TEST_F(UserDataMapTest, SampleDataReplacesAUsersDataOnlyWhenAskedAndOnlyWhole) {
  const DataCase kinds[] = {
      {"GeoPackage", "user.gpkg", {{"user.gpkg", "units", {"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "units"}}},
       "user.gpkg", 1},
      {"FileGeodatabase",
       "user.gdb",
       {{"user.gdb", "units", {"-f", "OpenFileGDB", "-a_srs", "EPSG:4326", "-nlt", "POINT", "-nln", "units"}}},
       "user.gdb",
       1},
      {"GeoPackageNamedOutsideAscii",
       "données.gpkg",
       {{"données.gpkg", "units", {"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "unités"}}},
       "données.gpkg",
       1},
  };
  for (const DataCase& c : kinds) {
    SCOPED_TRACE(c.label);
    const std::string data = Make(c);
    const std::string before = testsupport::Checksum(data);
    const Outcome kept = Run({"sample-data", "--out", data});
    EXPECT_EQ(1, kept.status);
    EXPECT_TRUE(HoldsAll(kept.err, {"exists: its classes are left as they are", "--overwrite"}));
    EXPECT_EQ(before, testsupport::Checksum(data));

    Surroundings cramped;
    cramped.fileSizeLimit = 4096;
    EXPECT_EQ(1, Run(cramped, {"sample-data", "--out", data, "--overwrite"}).status);
    EXPECT_EQ(before, testsupport::Checksum(data)) << "a failed replacement changed the data";

    const Outcome replaced = Run({"sample-data", "--out", data, "--overwrite"});
    EXPECT_EQ(0, replaced.status) << replaced.err;
    std::vector<std::string> classes = testsupport::LayerNames(data);
    std::sort(classes.begin(), classes.end());
    EXPECT_EQ((std::vector<std::string>{"c2_areas", "c2_lines", "c2_points", "force_elements", "weather_points"}),
              classes);
  }
  // No partly written data is left beside the user's.
  for (const auto& entry : std::filesystem::directory_iterator(Scratch()))
    EXPECT_NE('.', entry.path().filename().string()[0]) << entry.path();
}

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

// A where clause chooses what to draw: a class without a field it names cannot be chosen from, and is left out
// and counted with its fields (it was drawn whole, status 0, also with --strict), of another dataset too, and
// a shapefile's field cut to 10 characters is named by its cut name; so is a class whose database refuses the
// clause; a clause on a field no class has fails with the database's own reason and the fields, and the data
// is untouched.
TEST_F(UserDataMapTest, AWhereClauseLeavesOutTheClassesWithoutItsFields) {
  const std::string data = UnitsGeoPackage("echelons",
                                           "WKT,Symbol_ID,Name,Echelon\n"
                                           "\"POINT (10.00 50.00)\",SFGPUCI----D---,A Platoon,D\n"
                                           "\"POINT (10.10 50.04)\",SHGPUCA----E---,Enemy Tank,E\n");
  testsupport::WriteText(File("lines.csv"), kLinesCsv);
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-update", "-a_srs", "EPSG:4326", "-nln", "lines"}, data, File("lines.csv")));
  const std::string before = testsupport::Checksum(data);
  const std::string where = "upper(Echelon) = 'D' AND Name NOT LIKE '%Tank%'";
  const Outcome run = Run({"map", "--data", data, "--where", where, "--px", "300", "--out", File("platoons.png")});
  EXPECT_EQ(3, run.status) << run.err;
  EXPECT_TRUE(HoldsAll(run.err, {"warning: lines: 1 of 1 feature left out, the where clause names Echelon, a field it "
                                 "does not have (its fields: WKT, Symbol_ID, Name): object id 1 (\"GFGPGLP-------X\")"}))
      << run.err;
  EXPECT_NE(std::string::npos, run.out.find("drew 1 layer")) << run.out;
  // What is drawn is the platoon alone, as the class of it alone draws it.
  ASSERT_EQ(0, Run({"map", "--data", data, "--layer", "units", "--where", where, "--px", "300", "--out",
                    File("units.png")}).status);
  EXPECT_EQ("", ImageDifference(PngImage(File("platoons.png")), PngImage(File("units.png"))));
  EXPECT_GT(CountOf(PngImage(File("platoons.png")), kFriendFill), 100) << "the platoon";
  const Outcome strict = Run({"map", "--data", data, "--where", where, "--strict", "--out", File("strict.png")});
  EXPECT_EQ(1, strict.status) << strict.err;
  EXPECT_TRUE(HoldsAll(strict.err, {"error (--strict): lines: 1 of 1 feature left out, the where clause names Echelon"}));
  EXPECT_FALSE(std::filesystem::exists(File("strict.png")));

  // A staff's two datasets: a GeoPackage with HigherFormation and a folder of shapefiles, where GDAL cut it.
  testsupport::WriteText(File("brigade.csv"), "WKT,Symbol_ID,HigherFormation\n"
                                              "\"POINT (10.00 50.00)\",SFGPUCI----D---,200\n"
                                              "\"POINT (10.05 50.02)\",SFGPUCR----D---,300\n");
  const std::string brigade = File("brigade.gpkg");
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "brigade"}, brigade, File("brigade.csv")));
  const std::string folder = File("shapes");
  std::filesystem::create_directory(folder);
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "ESRI Shapefile", "-a_srs", "EPSG:4326", "-oo", "GEOM_POSSIBLE_NAMES=WKT",
                                      "-nln", "support"},
                                     folder + "/support.shp", File("brigade.csv")));
  const Outcome both = Run({"map", "--data", brigade, "--data", folder, "--where", "HigherFormation = '200'", "--px",
                            "300", "--out", File("both.png")});
  EXPECT_EQ(3, both.status) << both.err;
  EXPECT_TRUE(HoldsAll(both.err, {"warning: support: 2 of 2 features left out, the where clause names HigherFormation, "
                                  "a field it does not have (HigherForm, the name a shapefile cut HigherFormation to; "
                                  "its fields: WKT, Symbol_ID, HigherForm): object id 0 (\"SFGPUCI----D---\"), "
                                  "object id 1 (\"SFGPUCR----D---\")"}))
      << both.err;
  EXPECT_EQ(std::string::npos, both.err.find("brigade:")) << both.err;
  // Its own cut name chooses from it, and leaves out the GeoPackage's class alike.
  const Outcome cut = Run({"map", "--data", brigade, "--data", folder, "--where", "HigherForm = '200'", "--px", "300",
                           "--out", File("cut.png")});
  EXPECT_EQ(3, cut.status) << cut.err;
  EXPECT_TRUE(HoldsAll(cut.err, {"warning: brigade: 2 of 2 features left out, the where clause names HigherForm"}));
  EXPECT_EQ("", ImageDifference(PngImage(File("both.png")), PngImage(File("cut.png"))));
  // The object id, FID to GDAL's SQL in the shapefile, chooses from both; a function that only the GeoPackage's
  // database knows leaves the shapefile out, told in its database's words.
  const Outcome ids = Run({"map", "--data", brigade, "--data", folder, "--where", "FID >= 0", "--px", "300", "--out",
                           File("ids.png")});
  EXPECT_EQ(0, ids.status) << ids.err;
  EXPECT_NE(std::string::npos, ids.out.find("drew 2 layers")) << ids.out;
  const Outcome function = Run({"map", "--data", brigade, "--data", folder, "--where", "instr(Symbol_ID, 'UCI') > 0",
                                "--px", "300", "--out", File("function.png")});
  EXPECT_EQ(3, function.status) << function.err;
  EXPECT_TRUE(HoldsAll(function.err, {"warning: support: 2 of 2 features left out, the where clause cannot be used on "
                                      "it: ", "instr", "(its fields: WKT, Symbol_ID, HigherForm)"}))
      << function.err;

  const Outcome typo = Run({"map", "--data", data, "--where", "Echelonn = 'D'", "--out", File("typo.png")});
  EXPECT_EQ(1, typo.status);
  EXPECT_TRUE(HoldsAll(typo.err, {"the where clause cannot be used on", "no such column: Echelonn", "name fields",
                                  "(its fields: WKT, Symbol_ID, Name)"}))
      << typo.err;
  EXPECT_EQ(before, testsupport::Checksum(data));
  EXPECT_TRUE(HoldsAll(Run({"map", "--help"}).out,
                       {"a class without a field it names,", "or whose database refuses it, is left out, told with its "
                                                              "fields"}));
}

// No silent blanks nor dead ends: an --extent with none of the data in it is warned of (status 3); a CSV given
// as --data is told with the formats read and the ogr2ogr line that makes a GeoPackage of it, a line that works;
// GeoJSON files of one class each are drawn together by repeating --data, on the map and on the globe.
TEST_F(UserDataMapTest, BlankViewsCsvFilesAndSeveralDatasetsAreToldOrDrawn) {
  const std::string data = UnitsGeoPackage("units");
  const std::string blank = File("blank.png");
  const Outcome away = Run({"map", "--data", data, "--extent", "20,60,20.1,60.1", "--px", "200", "--out", blank});
  EXPECT_EQ(3, away.status) << away.err;
  EXPECT_TRUE(HoldsAll(away.err, {"--extent holds none of the features", "the data lies within 9.99"}));
  EXPECT_EQ(PngImage(blank).Width() * PngImage(blank).Height(), PngImage(blank).Count(IsWhite));
  // Where the data lies is told in full, to be given back to --extent: in metres as in degrees.
  const std::string metres = File("metres.gpkg");
  testsupport::WriteText(File("metres.csv"), kUnitsCsv);
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-s_srs", "EPSG:4326", "-t_srs", "EPSG:3857", "-nln", "units"},
                                     metres, File("metres.csv")));
  const Outcome far = Run({"map", "--data", metres, "--extent", "0,0,1000,1000", "--px", "200", "--out", blank});
  EXPECT_EQ(3, far.status) << far.err;
  const std::string within = "the data lies within ";
  const size_t told = far.err.find(within);
  ASSERT_NE(std::string::npos, told) << far.err;
  const std::string box = far.err.substr(told + within.size(), far.err.find('\n', told) - told - within.size());
  EXPECT_EQ(std::string::npos, box.find('e')) << box << ": every digit, not rounded to six";
  EXPECT_GT(box.size(), 4 * 9u) << box;
  EXPECT_EQ(0, Run({"map", "--data", metres, "--extent", box, "--px", "200", "--out", File("back.png")}).status)
      << box;
  // An area of no area (a ring of two distinct points) in the box is found there, and told as an area of no
  // extent that draws nothing, not as a blank map.
  const std::string flat = File("flat.gpkg");
  testsupport::WriteText(File("flat.csv"), "WKT,Symbol_ID,Name\n\"POLYGON ((10 50,10.1 50,10 50))\",GFGPGAA-------X,A\n");
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "areas"}, flat, File("flat.csv")));
  const Outcome held = Run({"map", "--data", flat, "--extent", "9.9,49.9,10.2,50.1", "--px", "200", "--out", blank});
  EXPECT_EQ(1, held.status) << held.err;
  EXPECT_TRUE(HoldsAll(held.err, {"areas: 1 of 1 feature left out, draws nothing: an area of no extent"})) << held.err;
  EXPECT_EQ(std::string::npos, held.err.find("holds none of the features")) << held.err;
  // A graphic of an extent of no height (a level line) in the box is no blank map.
  testsupport::WriteText(File("level.csv"), "WKT,Symbol_ID,Name\n\"LINESTRING (10 50,10.1 50)\",GFGPGLP-------X,A\n");
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "lines"}, File("level.gpkg"),
                                     File("level.csv")));
  const Outcome level =
      Run({"map", "--data", File("level.gpkg"), "--extent", "9.9,49.9,10.2,50.1", "--px", "200", "--out", blank});
  EXPECT_EQ(0, level.status) << level.err;
  EXPECT_EQ(std::string::npos, level.err.find("holds none of the features")) << level.err;
  EXPECT_GT(PngImage(blank).Count([](const Rgb& p) { return !IsWhite(p); }), 50);

  testsupport::WriteText(File("positions.csv"), kUnitsCsv);
  const Outcome csv = Run({"map", "--data", File("positions.csv"), "--out", File("csv.png")});
  EXPECT_EQ(1, csv.status);
  EXPECT_TRUE(HoldsAll(csv.err, {"is a table of text", "GeoPackage file", "GeoJSON file", "ogr2ogr -f GPKG"}));
  // The line told, run as it stands (in the scratch folder).
  const size_t at = csv.err.find("ogr2ogr -f GPKG");
  std::vector<std::string> words;
  std::istringstream line(csv.err.substr(at, csv.err.find('\n', at) - at));
  for (std::string word; line >> word;) words.push_back(word);
  ASSERT_GE(words.size(), 3u);
  const std::string made = File(words[words.size() - 2]), source = words.back();
  ASSERT_EQ("", testsupport::Ogr2Ogr({words.begin() + 1, words.end() - 2}, made, source));
  EXPECT_EQ(0, Run({"map", "--data", made, "--px", "200", "--out", File("made.png")}).status);

  // A file of a format --data does not read is refused naming the format it is in (it was "cannot open the
  // dataset base.fgb as a GeoPackage"), with the line that makes a GeoPackage of it.
  for (const auto& [file, driver, format] :
       {std::tuple{"base.fgb", "FlatGeobuf", "FlatGeobuf"}, std::tuple{"base.gml", "GML", "Geography Markup Language (GML)"},
        std::tuple{"base.kml", "KML", "Keyhole Markup Language"}}) {
    SCOPED_TRACE(file);
    ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", driver, "-a_srs", "EPSG:4326", "-oo", "GEOM_POSSIBLE_NAMES=WKT"},
                                       File(file), File("positions.csv")));
    const Outcome other = Run({"map", "--data", File(file), "--out", File("other.png")});
    EXPECT_EQ(1, other.status);
    EXPECT_TRUE(HoldsAll(other.err, {"cannot open the dataset " + File(file) + "\n",
                                     std::string("is a file of the ") + format, " format, not a GeoPackage",
                                     "ogr2ogr -f GPKG base.gpkg " + File(file)}))
        << other.err;
  }

  testsupport::WriteText(File("lines.csv"), kLinesCsv);
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GeoJSON"}, File("units.geojson"), File("units.csv")));
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GeoJSON"}, File("lines.geojson"), File("lines.csv")));
  const std::string both = File("both.png");
  const Outcome map = Run({"map", "--data", File("units.geojson"), "--data", File("lines.geojson"), "--out", both});
  ASSERT_EQ(0, map.status) << map.err;
  EXPECT_NE(std::string::npos, map.out.find("drew 2 layers")) << map.out;
  EXPECT_GT(CountOf(PngImage(both), kHostileFill), 100) << "the units of the first file";
  EXPECT_GT(DarkCount(PngImage(both)), 20) << "the phase line's label of the second";
  setenv("LP_NUM_THREADS", "2", 1);
  const Outcome globe = Run({"globe", "--data", File("units.geojson"), "--data", File("lines.geojson"), "--px",
                             "200x150", "--out", File("both-globe.png")});
  EXPECT_EQ(0, globe.status) << globe.err;
  EXPECT_NE(std::string::npos, globe.out.find("drew the globe with 2 layers")) << globe.out;
}

// True when `text` holds the parts one after the other, with the first missing one in the failure message.
::testing::AssertionResult HoldsInOrder(const std::string& text, const std::vector<std::string>& parts) {
  size_t at = 0;
  for (const std::string& part : parts) {
    at = text.find(part, at);
    if (at == std::string::npos) return ::testing::AssertionFailure() << "no \"" << part << "\" in turn in:\n" << text;
    at += part.size();
  }
  return ::testing::AssertionSuccess();
}

TEST_F(UserDataMapTest, ATerminalIsShownEachPhaseAndTheCountOfFeaturesDrawnALogNothing) {
  testsupport::WriteText(File("units.csv"), kUnitsCsv);
  testsupport::WriteText(File("lines.csv"), kLinesCsv);
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GeoJSON"}, File("units.geojson"), File("units.csv")));
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GeoJSON"}, File("lines.geojson"), File("lines.csv")));
  Surroundings terminal;
  terminal.terminal = true;
  const std::vector<std::string> data = {"--data", File("units.geojson"), "--data", File("lines.geojson"), "--px",
                                         "200"};
  auto map = [&](const std::string& out) {
    std::vector<std::string> arguments = {"map"};
    arguments.insert(arguments.end(), data.begin(), data.end());
    arguments.insert(arguments.end(), {"--out", out});
    return arguments;
  };
  // The same file name in two folders, so that the files' checksums compare their bytes alone.
  std::filesystem::create_directories(File("terminal"));
  std::filesystem::create_directories(File("log"));
  const std::string shownPng = File("terminal/map.png"), loggedPng = File("log/map.png");
  const Outcome shown = Run(terminal, map(shownPng));
  ASSERT_EQ(0, shown.status) << shown.err;
  const std::string bar = "\rquolmap: [##############################] 3/3 features drawn\n";
  EXPECT_TRUE(HoldsInOrder(shown.err, {"quolmap: reading " + File("units.geojson") + "\n",
                                       "quolmap: reading " + File("lines.geojson") + "\n",
                                       "quolmap: framing the view: drawing the map, round 1\n", bar,
                                       "quolmap: drawing the map\n", bar, "quolmap: writing " + shownPng}));
  EXPECT_EQ(std::string::npos, shown.err.find("features drawn", shown.err.find("quolmap: writing")));
  // Away from a terminal the run says nothing of its own, and draws the same map.
  const Outcome logged = Run(map(loggedPng));
  ASSERT_EQ(0, logged.status);
  EXPECT_EQ("", logged.err);
  EXPECT_EQ(testsupport::Checksum(loggedPng), testsupport::Checksum(shownPng));

  setenv("LP_NUM_THREADS", "2", 1);
  std::vector<std::string> globe = {"globe"};
  globe.insert(globe.end(), data.begin(), data.end());
  globe.insert(globe.end(), {"--out", File("globe.png")});
  const Outcome onGlobe = Run(terminal, globe);
  ASSERT_EQ(0, onGlobe.status) << onGlobe.err;
  EXPECT_TRUE(HoldsInOrder(onGlobe.err, {"quolmap: reading " + File("units.geojson") + "\n",
                                         "quolmap: reading " + File("lines.geojson") + "\n",
                                         "quolmap: drawing the globe\n", bar, "quolmap: writing " + File("globe.png")}));
  globe.back() = File("globe-logged.png");
  const Outcome globeLogged = Run(globe);
  EXPECT_EQ(0, globeLogged.status);
  EXPECT_EQ("", globeLogged.err);
}

}  // namespace
}  // namespace quolmaptest
