// quolmap map on data as GIS users make it, written by GDAL's own translator from CSV files: a GeoPackage with
// a generic geometry column and text columns of no declared width, a folder of shapefiles and one of them, a
// GeoJSON file and a file geodatabase. Each draws its force elements and tactical graphics (none as the
// magenta stand-in) and is left byte for byte as it was, read-only or not; what cannot be drawn is told.
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/apps/quolmap/UserDataMap.h"

namespace quolmaptest::userdata::userdataformats {
namespace {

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

}  // namespace
}  // namespace quolmaptest::userdata::userdataformats
