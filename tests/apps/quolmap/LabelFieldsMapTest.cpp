// quolmap map takes each feature's label from the field that holds it, whatever the identifier field is called.
#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/apps/quolmap/UserDataMap.h"

namespace quolmaptest::userdata::labelfields {
namespace {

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
  // frames it by the class's box). On the globe the label of the second unit, 350 m from the first, would print
  // over the first's: it gives way, told (status 3), where the units are labelled.
  std::string Draw(const OwnLabelRun& run, const std::string& data, const std::string& name, bool labelled = true) {
    const std::string image = File(name + ".png");
    std::vector<std::string> arguments = {run.globe ? "globe" : "map", "--data", data, "--out", image,
                                          "--where", "Symbol_ID IS NOT NULL"};
    arguments.insert(arguments.end(), run.arguments.begin(), run.arguments.end());
    if (run.loaded) arguments.insert(arguments.end(), {"--save", File(name + ".qmap")});
    Outcome drawn = Run(arguments);
    const bool givenWay = run.globe && labelled;
    EXPECT_EQ(givenWay ? 3 : 0, drawn.status) << name << ": " << drawn.err;
    if (givenWay) {
      EXPECT_EQ("quolmap: warning: 1 label of a unit gave way to a label it would print over (a camera nearer them, or "
                "a larger --px, sets them apart)\n",
                drawn.err)
          << name;
    }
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
  const std::string none = Draw(run, Write(format, "none", kNoLabelsCsv), "none", false);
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

}  // namespace
}  // namespace quolmaptest::userdata::labelfields
