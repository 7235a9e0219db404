// quolmap map --load on the data of a saved map, a GeoPackage written by GDAL's translator from CSV: a loaded
// document leaves its data byte for byte as it was (also when the document is cut short and fails) unless
// --record-standard is given; data that is missing, cut short or no GeoPackage is named with its fault; and
// recording the standard in data that cannot be written says so, with status 3. A saved document draws the
// image of the run that saved it. Documents written in the earlier forms of their layers and grouping rules
// draw as they did.
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "tests/apps/quolmap/PngImage.h"
#include "tests/apps/quolmap/ProgramRun.h"
#include "tests/support/UserData.h"

namespace quolmaptest {
namespace {

class MapDocumentDataTest : public QuolmapRun {
 protected:
  // A GeoPackage of two units and a phase line, and a document of its map.
  void SetUp() override {
    testsupport::WriteText(File("units.csv"),
                           "WKT,Symbol_ID,Name\n\"POINT (10.00 50.00)\",SFGPUCI----D---,A Company\n"
                           "\"POINT (10.10 50.04)\",SHGPUCA----E---,Enemy Tank\n");
    testsupport::WriteText(File("lines.csv"),
                           "WKT,Symbol_ID,Name\n\"LINESTRING (9.96 49.96,9.98 50.08)\",GFGPGLP-------X,AMBER\n");
    ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "units"}, data,
                                       File("units.csv")));
    ASSERT_EQ("", testsupport::Ogr2Ogr({"-update", "-a_srs", "EPSG:4326", "-nln", "lines"}, data, File("lines.csv")));
    const Outcome saved = Run({"map", "--data", data, "--px", "300", "--save", document, "--out", File("saved.png")});
    ASSERT_EQ(0, saved.status) << saved.err;
  }
  // A GeoPackage of the rows (WKT, Symbol_ID, Name) in the table "situation", from CSV; "" when not written.
  std::string SituationTable(const std::string& rows) const {
    testsupport::WriteText(File("situation.csv"), "WKT,Symbol_ID,Name\n" + rows);
    const std::string table = File("situation.gpkg");
    const std::string failed = testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "situation"}, table,
                                                    File("situation.csv"));
    EXPECT_EQ("", failed);
    return failed.empty() ? table : std::string();
  }
  bool Recorded() const {
    const std::vector<std::string> names = testsupport::LayerNames(data);
    return std::find(names.begin(), names.end(), "VEXO_DatasetInfo") != names.end();
  }

  const std::string data = File("user.gpkg");
  const std::string document = File("map.qmap");
};

TEST_F(MapDocumentDataTest, ALoadedDocumentLeavesItsDataAsItWasUnlessTheStandardIsToBeRecorded) {
  const std::string before = testsupport::Checksum(data);
  const Outcome loaded = Run({"map", "--load", document, "--out", File("loaded.png")});
  ASSERT_EQ(0, loaded.status) << loaded.err;
  EXPECT_EQ(before, testsupport::Checksum(data));
  // A document cut short fails, and touches its data no more.
  std::ifstream in(document, std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  testsupport::WriteText(File("cut.qmap"), whole.substr(0, whole.size() / 2));
  const Outcome cut = Run({"map", "--load", File("cut.qmap"), "--out", File("cut.png")});
  EXPECT_EQ(1, cut.status);
  EXPECT_TRUE(HoldsAll(cut.err, {"cause: ERROR_FILE_CORRUPT (0x80070570): the file is damaged",
                                 "The map document is damaged"}))
      << cut.err;
  EXPECT_EQ(before, testsupport::Checksum(data));
  EXPECT_FALSE(Recorded());
  // Asked to, the layers record the standard in the data.
  const Outcome recorded = Run({"map", "--load", document, "--record-standard", "--out", File("recorded.png")});
  ASSERT_EQ(0, recorded.status) << recorded.err;
  EXPECT_TRUE(Recorded());
}

// Also for a document of force elements alone, whose layer is read without its data (where the map then drew
// nothing and said only that).
TEST_F(MapDocumentDataTest, DataThatIsMissingCutShortOrNoGeoPackageIsNamedWithItsFault) {
  const std::string units = File("units.qmap");
  const Outcome saved =
      Run({"map", "--data", data, "--layer", "units", "--px", "300", "--save", units, "--out", File("units.png")});
  ASSERT_EQ(0, saved.status) << saved.err;
  std::ifstream in(data, std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  struct Damage {
    const char* name;
    const char* fault;
  };
  for (const Damage& damage : {Damage{"missing", "There is no GeoPackage at"},
                               Damage{"cut short", "is not a GeoPackage that can be opened"},
                               Damage{"text", "is not a GeoPackage that can be opened"}}) {
    SCOPED_TRACE(damage.name);
    std::filesystem::remove(data);
    if (std::string(damage.name) == "cut short") testsupport::WriteText(data, whole.substr(0, whole.size() / 3));
    if (std::string(damage.name) == "text") testsupport::WriteText(data, "a note, not a database\n");
    for (const std::string& loaded : {document, units}) {
      const Outcome run = Run({"map", "--load", loaded, "--out", File("damaged.png")});
      EXPECT_EQ(1, run.status);
      EXPECT_TRUE(HoldsAll(run.err, {"cannot open the map document", "The data of a layer cannot be opened",
                                     "of \"" + data + "\"", damage.fault}))
          << loaded << ": " << run.err;
    }
  }
}

// A point of the other family appended to a class of one since the map was saved (a start point to a table of
// units, a unit to a table of point graphics) is drawn by --load as --data draws it, in a layer of its own, and
// told in a note; it was drawn as a "?" frame or the magenta stand-in.
TEST_F(MapDocumentDataTest, APointOfTheOtherFamilyAppendedSinceIsDrawnAsDataDrawsIt) {
  const struct {
    const char* name;
    const char* saved;
    const char* appended;
    const char* told;
  } cases[] = {
      {"units", "\"POINT (10.00 50.00)\",SFGPUCI----D---,A Coy\n\"POINT (10.05 50.02)\",SHGPUCA----E---,Enemy\n",
       "\"POINT (10.02 50.01)\",GFGPGPPS------X,SP1\n", "tactical graphics among its force elements"},
      {"graphics", "\"POINT (10.00 50.00)\",GFGPGPPS------X,SP1\n\"POINT (10.05 50.02)\",GFGPGPPC------X,CP2\n",
       "\"POINT (10.02 50.01)\",SFGPUCI----D---,A Coy\n", "force elements among its graphics"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string table = SituationTable(c.saved), saved = File(std::string(c.name) + ".qmap");
    const std::vector<std::string> view = {"--extent", "9.99,49.99,10.06,50.03", "--px", "300"};
    std::vector<std::string> save = {"map", "--data", table, "--save", saved, "--out", File("saved.png")};
    save.insert(save.end(), view.begin(), view.end());
    ASSERT_EQ(0, Run(save).status);
    testsupport::WriteText(File("appended.csv"), std::string("WKT,Symbol_ID,Name\n") + c.appended);
    ASSERT_EQ("", testsupport::Ogr2Ogr({"-append", "-nln", "situation"}, table, File("appended.csv")));
    const Outcome loaded = Run({"map", "--load", saved, "--out", File("loaded.png")});
    EXPECT_EQ(0, loaded.status) << loaded.err;
    EXPECT_TRUE(HoldsAll(loaded.err, {"note: the class situation of", std::string("holds ") + c.told +
                                      " since the document was saved: drawn as --data draws them"}))
        << loaded.err;
    std::vector<std::string> data = {"map", "--data", table, "--out", File("data.png")};
    data.insert(data.end(), view.begin(), view.end());
    ASSERT_EQ(0, Run(data).status);
    EXPECT_EQ("", ImageDifference(PngImage(File("loaded.png")), PngImage(File("data.png"))));
  }
}

// Data that lost its coordinate system since the map was saved (its srs_id -1, or its row gone from
// gpkg_spatial_ref_sys) is drawn as --data draws it, at its coordinates on the map framed anew round them, and
// told so with the system it was saved in, status 3 and with --strict 1. It drew a white image: the document's
// extent in UTM held none of the features' degrees.
TEST_F(MapDocumentDataTest, DataThatLostItsCoordinateSystemIsDrawnAsDataDrawsItAndTold) {
  std::ifstream in(data, std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  const std::vector<std::vector<std::string>> losses = {
      {"UPDATE gpkg_geometry_columns SET srs_id = -1", "UPDATE gpkg_contents SET srs_id = -1"},
      {"DELETE FROM gpkg_spatial_ref_sys WHERE srs_id = 4326"}};
  for (const std::vector<std::string>& loss : losses) {
    SCOPED_TRACE(loss.front());
    testsupport::WriteText(data, whole);
    ASSERT_EQ("", testsupport::ExecuteSql(data, loss));
    const Outcome run = Run({"map", "--load", document, "--out", File("lost.png")});
    EXPECT_EQ(3, run.status) << run.err;
    EXPECT_TRUE(HoldsAll(run.err, {"warning: units, lines: no coordinate system that can be read, though the map was "
                                   "saved from its data in WGS 84 / UTM zone 32N (EPSG:32632)",
                                   "its features are drawn at their coordinates as they stand",
                                   "give the data its coordinate system again"}))
        << run.err;
    EXPECT_EQ(std::string::npos, run.err.find("not drawn where the document drew them")) << run.err;
    ASSERT_EQ(3, Run({"map", "--data", data, "--px", "300", "--out", File("data.png")}).status);
    EXPECT_EQ("", ImageDifference(PngImage(File("lost.png")), PngImage(File("data.png"))));
    EXPECT_EQ(1, Run({"map", "--load", document, "--strict", "--out", File("strict.png")}).status);
  }
}

// A saved class is found by its table and kind of shapes, whatever kinds the table holds since: a mixed table
// whose last line is deleted is read as one class of points again, which a document of its points finds,
// while a document of both kinds leaves out its layer of lines, tells it and draws its units, status 3.
TEST_F(MapDocumentDataTest, ASavedClassIsFoundByItsTableAndKindWhateverKindsTheTableHoldsSince) {
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-append", "-nln", "units"}, data, File("lines.csv")));
  const Outcome kinds = Run({"map", "--data", data, "--layer", "units", "--px", "300", "--save", File("kinds.qmap"),
                             "--out", File("kinds.png")});
  ASSERT_EQ(0, kinds.status) << kinds.err;
  const Outcome points = Run({"map", "--data", data, "--layer", "units (points)", "--px", "300", "--save",
                              File("points.qmap"), "--out", File("points.png")});
  ASSERT_EQ(0, points.status) << points.err;
  ASSERT_EQ("", testsupport::ExecuteSql(data, {"DELETE FROM units WHERE Symbol_ID LIKE 'G%'"}));
  const Outcome found = Run({"map", "--load", File("points.qmap"), "--out", File("found.png")});
  EXPECT_EQ(0, found.status) << found.err;
  EXPECT_EQ("", ImageDifference(PngImage(File("found.png")), PngImage(File("points.png"))));
  const Outcome gone = Run({"map", "--load", File("kinds.qmap"), "--out", File("gone.png")});
  EXPECT_EQ(3, gone.status) << gone.err;
  EXPECT_TRUE(HoldsAll(gone.err, {"left out a layer of the document, whose data no longer hold its class: class "
                                  "\"units (lines)\"",
                                  "The table \"units\" now holds other kinds of shape: no lines, only points (read "
                                  "as the feature class \"units\")"}))
      << gone.err;
  EXPECT_NE(std::string::npos, gone.out.find("drew 1 layer")) << gone.out;
}

// --load draws what the document's table holds now, written by ogr2ogr and changed by another tool since the
// save: a kind of shapes gained (ogr2ogr -append) drawn as --data draws it and noted, a kind gone (its only
// row deleted) left out and told with status 3, the saved layers as saved. The map equals the one --data
// draws of the table as it is now, in the same view (of the classes the document chose, and the kind gained).
struct TableChange {
  const char* label;
  const char* format;  // "GPKG" or "GeoJSON"
  const char* rows;    // the table's rows when saved
  const char* change;  // rows appended by ogr2ogr, or an SQL statement run on the data
  std::vector<std::string> saved;  // --layer options of the saved map
  std::vector<std::string> now;    // --layer options of the map of the table as it is now
  int status;
  const char* told;
  const char* header = "WKT,Symbol_ID,Name\n";
};

constexpr char kUnit[] = "\"POINT (127.00 37.50)\",SFGPUCI----E---,1/21\n";
constexpr char kStartPoint[] = "\"POINT (127.02 37.49)\",GFGPGPPS------X,SP1\n";
constexpr char kLine[] = "\"LINESTRING (127.00 37.44,127.05 37.53)\",GFGPGLP-------X,AMBER\n";
constexpr char kArea[] =
    "\"POLYGON ((127.06 37.45,127.11 37.45,127.11 37.50,127.06 37.50,127.06 37.45))\",GFGPGAA-------X,OAK\n";

void PrintTo(const TableChange& change, std::ostream* out) { *out << change.label; }

class MapDocumentTableTest : public MapDocumentDataTest, public ::testing::WithParamInterface<TableChange> {};

TEST_P(MapDocumentTableTest, ADocumentDrawsWhatItsTableHoldsNow) {
  const TableChange& c = GetParam();
  const std::string header = c.header;
  const bool json = std::string(c.format) == "GeoJSON";
  const std::string table = File(json ? "situation.geojson" : "situation.gpkg");
  testsupport::WriteText(File("situation.csv"), header + c.rows);
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", c.format, "-a_srs", "EPSG:4326", "-nln", "situation"}, table,
                                     File("situation.csv")));
  const std::vector<std::string> view = {"--extent", "126.98,37.42,127.13,37.55", "--px", "400"};
  std::vector<std::string> save = {"map", "--data", table, "--save", File("situation.qmap"), "--out", File("saved.png")};
  save.insert(save.end(), view.begin(), view.end());
  save.insert(save.end(), c.saved.begin(), c.saved.end());
  const Outcome saved = Run(save);
  ASSERT_EQ(0, saved.status) << saved.err;
  if (std::string(c.change).rfind("DELETE", 0) == 0) {
    ASSERT_EQ("", testsupport::ExecuteSql(table, {c.change}));
  } else {
    testsupport::WriteText(File("change.csv"), header + c.change);
    ASSERT_EQ("", testsupport::Ogr2Ogr({"-append", "-nln", "situation"}, table, File("change.csv")));
  }
  const Outcome loaded = Run({"map", "--load", File("situation.qmap"), "--out", File("loaded.png")});
  EXPECT_EQ(c.status, loaded.status) << loaded.err;
  EXPECT_NE(std::string::npos, loaded.err.find(c.told)) << loaded.err;
  std::vector<std::string> draw = {"map", "--data", table, "--out", File("now.png")};
  draw.insert(draw.end(), view.begin(), view.end());
  draw.insert(draw.end(), c.now.begin(), c.now.end());
  const Outcome now = Run(draw);
  ASSERT_EQ(0, now.status) << now.err;
  EXPECT_EQ("", ImageDifference(PngImage(File("loaded.png")), PngImage(File("now.png"))));
}

// An area over the unit and the phase line, and a start point on the line.
constexpr char kCoveringArea[] =
    "\"POLYGON ((126.99 37.46,127.04 37.46,127.04 37.52,126.99 37.52,126.99 37.46))\",GFGPGAA-------X,ELM\n";
constexpr char kStartPointOnTheLine[] = "\"POINT (127.025 37.485)\",GFGPGPPS------X,SP2\n";
// A friendly area of APP-6A alone.
constexpr char kApp6aArea[] =
    "\"POLYGON ((126.99 37.46,127.04 37.46,127.04 37.52,126.99 37.52,126.99 37.46))\",GFCPMGAUAF----X,FA1\n";

// A line and an area labelled from UniqueDesignation, and points gained labelled from it and from Name: drawn
// as a layer of each part, the later over the first.
constexpr char kDesignationHeader[] = "WKT,Symbol_ID,UniqueDesignation,Name\n";
constexpr char kDesignatedLineAndArea[] =
    "\"LINESTRING (127.00 37.44,127.05 37.53)\",GFGPGLP-------X,AMBER,\n"
    "\"POLYGON ((126.99 37.46,127.04 37.46,127.04 37.52,126.99 37.52,126.99 37.46))\",GFGPGAA-------X,ELM,\n";
constexpr char kPointsOfTwoLabelFields[] =
    "\"POINT (127.025 37.485)\",GFGPGPPS------X,SP1,\n\"POINT (127.027 37.486)\",GFGPGPPC------X,,CP9\n";

const std::string kStartPointRows = std::string(kLine) + kArea;
const std::string kLineCoveringAreaRows = std::string(kLine) + kCoveringArea;
const std::string kUnitPointLineRows = std::string(kUnit) + kStartPoint + kLine;
const std::string kEveryKindRows = kUnitPointLineRows + kArea;
const std::string kUnitLineRows = std::string(kUnit) + kLine;

INSTANTIATE_TEST_SUITE_P(
    Changes, MapDocumentTableTest,
    ::testing::Values(
        TableChange{"StartPointAppendedToLinesAndAreas", "GPKG", kStartPointRows.c_str(), kStartPoint, {}, {}, 0,
                    "holds points since the document was saved: drawn as --data draws them"},
        TableChange{"StartPointAppendedToLinesAndAreasGeoJson", "GeoJSON", kStartPointRows.c_str(), kStartPoint, {}, {},
                    0, "holds points since the document was saved"},
        TableChange{"AreaAppendedToUnitsPointsAndLines", "GPKG", kUnitPointLineRows.c_str(), kArea, {}, {}, 0,
                    "holds areas since the document was saved: drawn as --data draws them"},
        TableChange{"AreaAppendedToUnitsPointsAndLinesGeoJson", "GeoJSON", kUnitPointLineRows.c_str(), kArea, {}, {}, 0,
                    "holds areas since the document was saved"},
        TableChange{"LineAppendedToUnits", "GPKG", kUnit, kLine, {}, {}, 0, "holds lines since the document was saved"},
        // Drawn where --data draws them: the area under the unit and the line, the start point over both.
        TableChange{"AreaAppendedUnderTheUnitAndTheLine", "GPKG", kUnitLineRows.c_str(), kCoveringArea, {}, {}, 0,
                    "holds areas since the document was saved: drawn as --data draws them"},
        TableChange{"PointsOfTwoLabelFieldsAppendedOverTheLineAndTheArea", "GPKG", kDesignatedLineAndArea,
                    kPointsOfTwoLabelFields, {}, {}, 0, "holds points since the document was saved", kDesignationHeader},
        TableChange{"AreaAppendedUnderAUnitAlone", "GPKG", kUnit, kCoveringArea, {}, {}, 0,
                    "holds areas since the document was saved: drawn as --data draws them"},
        TableChange{"StartPointAppendedOnTheLineAndTheArea", "GPKG", kLineCoveringAreaRows.c_str(), kStartPointOnTheLine,
                    {}, {}, 0, "holds points since the document was saved: drawn as --data draws them"},
        // The kinds the document chose stay chosen: its table's lines were there when it was saved.
        // Drawn under the standard the document was saved under, whatever the load's.
        TableChange{"App6aAreaAppendedToADocumentSavedUnderApp6a", "GPKG", kUnitLineRows.c_str(), kApp6aArea,
                    {"--standard", "APP6A"}, {"--standard", "APP6A"}, 0,
                    "holds areas since the document was saved: drawn as --data draws them"},
        TableChange{"AreaAppendedBesideAKindLeftOut", "GPKG", kUnitLineRows.c_str(), kArea,
                    {"--layer", "situation (points)"},
                    {"--layer", "situation (areas)", "--layer", "situation (points)"}, 0,
                    "holds areas since the document was saved"},
        TableChange{"OnlyAreaDeleted", "GPKG", kEveryKindRows.c_str(), "DELETE FROM situation WHERE fid = 4", {}, {}, 3,
                    "left out a layer of the document, whose data no longer hold its class: class "
                    "\"situation (areas)\""}),
    [](const ::testing::TestParamInfo<TableChange>& info) { return std::string(info.param.label); });

// A saved document draws the image of the run that saved it, byte for byte: through each renderer, with
// labels of several lengths and scripts on point graphics and units, at other symbol sizes, grouped and under
// APP-6A; on labelled points made by ogr2ogr from CSV and on the sample data. The run that saves fits its view
// to the symbols first, so each symbol has drawn at another scale before the image.
struct SavedRun {
  const char* label;
  bool sample;                     // the sample data, else the labelled points
  std::vector<std::string> options;
};

void PrintTo(const SavedRun& run, std::ostream* out) { *out << run.label; }

class MapDocumentImageTest : public QuolmapRun, public ::testing::WithParamInterface<SavedRun> {};

TEST_P(MapDocumentImageTest, ASavedDocumentDrawsTheImageOfTheRunThatSavedIt) {
  const SavedRun& c = GetParam();
  std::string data = File("points.gpkg");
  if (c.sample) {
    data = File("sample.gpkg");
    const Outcome written = Run({"sample-data", "--out", data});
    ASSERT_EQ(0, written.status) << written.err;
  } else {
    testsupport::WriteText(File("points.csv"),
                           "WKT,Symbol_ID,Name\n"
                           "\"POINT (21.38 55.72)\",GFGPDPT-------X,TRP 1\n"
                           "\"POINT (21.48 55.75)\",GFGPGPPK------X,CP 7\n"
                           "\"POINT (21.40 55.74)\",GFGPGPRN------X,\u03a9\n"
                           "\"POINT (21.43 55.70)\",SFGPUCI----D---,\u0410\u043b\u0444\u0430 \u0440\u043e\u0442\u0430\n"
                           "\"POINT (21.44 55.705)\",SHGPUCA----E---,A very long name of a hostile unit\n"
                           "\"POINT (21.46 55.73)\",SFGPUCR----E---,\u6771 \u4e2d\u968a\n");
    ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "points"}, data,
                                       File("points.csv")));
  }
  std::vector<std::string> save = {"map", "--data", data, "--px", "600", "--save", File("saved.qmap"),
                                   "--out", File("saved.png")};
  save.insert(save.end(), c.options.begin(), c.options.end());
  const Outcome saved = Run(save);
  ASSERT_EQ(0, saved.status) << saved.err;
  const Outcome loaded = Run({"map", "--load", File("saved.qmap"), "--out", File("loaded.png")});
  ASSERT_EQ(0, loaded.status) << loaded.err;
  EXPECT_EQ("", ImageDifference(PngImage(File("saved.png")), PngImage(File("loaded.png"))));
}

INSTANTIATE_TEST_SUITE_P(
    Runs, MapDocumentImageTest,
    ::testing::Values(SavedRun{"Default", false, {}}, SavedRun{"DefaultGrouped", false, {"--stack", "--leader"}},
                      SavedRun{"Simple", false, {"--renderer", "simple"}},
                      SavedRun{"SimpleLarger", false, {"--renderer", "simple", "--size", "40"}},
                      SavedRun{"SimpleApp6a", false, {"--renderer", "simple", "--standard", "APP6A"}},
                      SavedRun{"Quick", false, {"--renderer", "quick"}},
                      SavedRun{"QuickSmaller", false, {"--renderer", "quick", "--size", "12"}},
                      SavedRun{"SampleDefault", true, {}},
                      SavedRun{"SampleSimple", true, {"--renderer", "simple"}}),
    [](const ::testing::TestParamInfo<SavedRun>& info) { return std::string(info.param.label); });

// A document draws as it was saved, whatever --standard the load is given: a GeoPackage of a staff's units and
// graphics in EPSG:2180 written by ogr2ogr from CSV (the class records no standard, or the run that saved
// recorded it), with graphics of APP-6A alone (the stand-in under MIL-STD-2525B) and a decoy that the two
// standards draw apart, saved under one standard and loaded under the other and under the same. --record-standard
// on the load records the standard the layers are drawn under: a later --data under the other standard draws it.
struct StandardLoad {
  const char* label;
  const char* saved;   // the --standard of the run that saved
  bool recordedSaving;  // --record-standard on the run that saved
  const char* loaded;  // the --standard of the load
  bool recordLoading;  // --record-standard on the load
};

void PrintTo(const StandardLoad& load, std::ostream* out) { *out << load.label; }

class MapDocumentStandardTest : public QuolmapRun, public ::testing::WithParamInterface<StandardLoad> {};

TEST_P(MapDocumentStandardTest, ADocumentDrawsUnderTheStandardItWasSavedUnder) {
  const StandardLoad& c = GetParam();
  testsupport::WriteText(File("suwalki.csv"),
                         "WKT,Symbol_ID,Name\n"
                         "\"POINT (756850 699990)\",SFGPUCI----D---,1 KOMP\n"
                         "\"POINT (759000 701500)\",SHGPUCA----E---,WROG\n"
                         "\"POINT (761500 702500)\",SFUPWD---------,WABIK\n"
                         "\"POINT (754000 702000)\",GFGPGPPC------X,CP 1\n"
                         "\"LINESTRING (752000 696000,753000 704000)\",GFGPGLP-------X,AMBER\n"
                         "\"LINESTRING (755000 696000,758000 698000)\",GFCPMMDFA-----X,F1\n"
                         "\"POLYGON ((760000 696000,763000 696000,763000 699000,760000 699000,760000 696000))\","
                         "GFGPGAA-------X,OAK\n"
                         "\"POLYGON ((757000 703000,759000 703000,759000 705000,757000 705000,757000 703000))\","
                         "GFCPMGAUAF----X,FA1\n");
  const std::string data = File("s.gpkg");
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:2180", "-nln", "suwalki"}, data,
                                     File("suwalki.csv")));
  std::vector<std::string> save = {"map", "--data", data, "--standard", c.saved, "--px", "500",
                                   "--save", File("doc.qmap"), "--out", File("saved.png")};
  if (c.recordedSaving) save.push_back("--record-standard");
  const Outcome saved = Run(save);
  // Under MIL-STD-2525B the graphics of APP-6A alone are the stand-in.
  ASSERT_EQ(std::string(c.saved) == "APP6A" ? 0 : 3, saved.status) << saved.err;
  std::vector<std::string> load = {"map", "--load", File("doc.qmap"), "--standard", c.loaded, "--out",
                                   File("loaded.png")};
  if (c.recordLoading) load.push_back("--record-standard");
  const Outcome loaded = Run(load);
  EXPECT_EQ(saved.status, loaded.status) << loaded.err;
  // The same census, a document's layers told top first.
  std::vector<std::string> savedLines = LinesOf(saved.err), loadedLines = LinesOf(loaded.err);
  std::sort(savedLines.begin(), savedLines.end());
  std::sort(loadedLines.begin(), loadedLines.end());
  EXPECT_EQ(savedLines, loadedLines) << loaded.err;
  EXPECT_EQ("", ImageDifference(PngImage(File("saved.png")), PngImage(File("loaded.png"))));
  if (!c.recordLoading && !c.recordedSaving) return;
  // The data record the standard the document was saved under: drawn under the other, they draw as saved.
  const char* other = std::string(c.saved) == "APP6A" ? "2525B" : "APP6A";
  const Outcome later =
      Run({"map", "--data", data, "--standard", other, "--px", "500", "--out", File("later.png")});
  EXPECT_EQ(saved.status, later.status) << later.err;
  EXPECT_EQ("", ImageDifference(PngImage(File("saved.png")), PngImage(File("later.png"))));
}

INSTANTIATE_TEST_SUITE_P(
    Standards, MapDocumentStandardTest,
    ::testing::Values(StandardLoad{"App6aLoadedUnder2525b", "APP6A", false, "2525B", false},
                      StandardLoad{"App6aLoadedUnderApp6a", "APP6A", false, "APP6A", false},
                      StandardLoad{"App6aRecordedOnTheLoadUnder2525b", "APP6A", false, "2525B", true},
                      StandardLoad{"App6aRecordedSavingLoadedUnder2525b", "APP6A", true, "2525B", false},
                      StandardLoad{"Mil2525bLoadedUnderApp6a", "2525B", false, "APP6A", false},
                      StandardLoad{"Mil2525bLoadedUnder2525b", "2525B", false, "2525B", false},
                      StandardLoad{"Mil2525bRecordedOnTheLoadUnderApp6a", "2525B", false, "APP6A", true},
                      StandardLoad{"Mil2525bRecordedSavingLoadedUnderApp6a", "2525B", true, "APP6A", true}),
    [](const ::testing::TestParamInfo<StandardLoad>& info) { return std::string(info.param.label); });

// A document names the data beside it or below its folder relative to it: the folder moved with its data still
// loads; data elsewhere keep their whole path; data no longer where the document names them are named, with
// what to do.
TEST_F(MapDocumentDataTest, AFolderMovedWithItsDataStillLoads) {
  namespace fs = std::filesystem;
  const fs::path project = File("project");
  fs::create_directories(project / "data");
  fs::copy_file(data, project / "beside.gpkg");
  fs::copy_file(data, project / "data" / "below.gpkg");
  const std::vector<std::pair<std::string, std::string>> saves = {
      {"beside.qmap", (project / "beside.gpkg").string()},
      {"below.qmap", (project / "data" / "below.gpkg").string()},
      {"apart.qmap", data},
  };
  for (const auto& [name, source] : saves) {
    const Outcome saved = Run({"map", "--data", source, "--px", "300", "--save", (project / name).string(), "--out",
                               (project / (name + ".png")).string()});
    ASSERT_EQ(0, saved.status) << saved.err;
  }
  const fs::path moved = File("moved");
  fs::rename(project, moved);
  // Opened through a link from another folder, a document finds its data beside the file it is.
  fs::create_directory(File("links"));
  for (const auto& [name, source] : saves) fs::create_symlink(moved / name, fs::path(File("links")) / name);
  for (const auto& [name, source] : saves) {
    SCOPED_TRACE(name);
    for (const fs::path& opened : {moved / name, fs::path(File("links")) / name}) {
      const Outcome loaded = Run({"map", "--load", opened.string(), "--out", File("loaded.png")});
      EXPECT_EQ(0, loaded.status) << opened << ": " << loaded.err;
      EXPECT_EQ("", ImageDifference(PngImage(File("loaded.png")), PngImage(moved / (name + ".png"))));
    }
  }
  fs::remove(moved / "data" / "below.gpkg");
  const Outcome missing = Run({"map", "--load", (moved / "below.qmap").string(), "--out", File("missing.png")});
  EXPECT_EQ(1, missing.status);
  EXPECT_TRUE(HoldsAll(missing.err, {"There is no GeoPackage at \"" + (moved / "data" / "below.gpkg").string() + "\"",
                                     "to do: put the data back where the document names them"}))
      << missing.err;
  EXPECT_FALSE(fs::exists(File("missing.png")));
}

// A damaged document of the earlier format (which has no check) fails with what failed, not with what a layer
// read before left behind (the standard that read-only data could not record: "The database is open read-only").
TEST_F(MapDocumentDataTest, ADamagedDocumentOfTheEarlierFormatIsToldWhatFailed) {
  std::filesystem::create_directory(File("apart"));
  const std::string apart = File("apart/map.qmap");
  const Outcome saved = Run({"map", "--data", data, "--px", "300", "--save", apart, "--out", File("apart/map.png")});
  ASSERT_EQ(0, saved.status) << saved.err;
  std::ifstream in(apart, std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(whole.size(), 400u);
  // The same document in the earlier form: the format number 1 and no byte count or check (its data lie apart
  // from it, named by their whole paths as that form names them).
  const std::string earlier = whole.substr(0, 4) + std::string("\x01\0\0\0", 4) + whole.substr(16);
  size_t failed = 0;
  for (size_t at = earlier.size() / 2; at < earlier.size(); at += earlier.size() / 40) {
    std::string damaged = earlier;
    damaged[at] = static_cast<char>(damaged[at] ^ 0x5A);
    testsupport::WriteText(File("damaged.qmap"), damaged);
    const Outcome run = Run({"map", "--load", File("damaged.qmap"), "--out", File("damaged.png")});
    if (run.status != 1) continue;
    ++failed;
    EXPECT_EQ(std::string::npos, run.err.find("read-only")) << at << ": " << run.err;
    EXPECT_TRUE(run.err.find("of the document cannot be read: ") != std::string::npos ||
                run.err.find("The data of a layer cannot be opened") != std::string::npos)
        << at << ": " << run.err;
  }
  EXPECT_GT(failed, 0u);
}

// Data that cannot be written records nothing: told, and the status is 3 (the request was not carried out), for
// the data given and for a document's.
TEST_F(MapDocumentDataTest, RecordingTheStandardInDataThatCannotBeWrittenSaysSo) {
  const std::string json = File("units.geojson");
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GeoJSON"}, json, File("units.csv")));
  const Outcome saved = Run({"map", "--data", json, "--px", "300", "--save", File("json.qmap"), "--out", File("a.png")});
  ASSERT_EQ(0, saved.status) << saved.err;
  for (const std::vector<std::string>& source : {std::vector<std::string>{"--data", json, "--px", "300"},
                                                 std::vector<std::string>{"--load", File("json.qmap")}}) {
    SCOPED_TRACE(source[0]);
    std::vector<std::string> arguments = {"map", "--record-standard", "--out", File("json.png")};
    arguments.insert(arguments.begin() + 1, source.begin(), source.end());
    const Outcome run = Run(arguments);
    EXPECT_EQ(3, run.status) << run.err;
    EXPECT_TRUE(HoldsAll(run.err, {"warning: --record-standard: ", "units.geojson cannot be written here, so the "
                                                                    "standard is not recorded in it"}));
    EXPECT_TRUE(std::filesystem::exists(File("json.png")));
  }
  const Outcome writable =
      Run({"map", "--data", data, "--record-standard", "--px", "300", "--out", File("gpkg.png")});
  ASSERT_EQ(0, writable.status) << writable.err;
  EXPECT_EQ(std::string::npos, writable.err.find("--record-standard")) << writable.err;
}

// The byte forms a document's host feature layers and quolmap's proximity rules were written in before: a
// layer of version 2 keeps no kinds of its table, one of version 1 no kind of shapes either (variant items); a
// rule of version 2 keeps no word of grouping frames that meet, one of version 1 no reach of frames either (the
// version, the distance and the on switch).
namespace earlierforms {

// The head of a document: the magic, the format, the contents' byte count and check.
constexpr size_t kHeadSize = 16;
// The view before the contents' layers: its bounds, pixel size, resolution, rotation and reference scale.
constexpr size_t kViewSize = 64;
constexpr char kVariantItem = 2;  // a layer's form: a variant item (an object's type, then its record)
// A record: the class identifier, the kind of persistence, the length of the object's data, the data.
constexpr size_t kRecordHead = 21;
// The class identifiers of the host's feature layer and quolmap's proximity rule, as records hold them.
constexpr char kFeatureLayer[] = "\xDC\xDF\x77\x0E\x3A\xDD\xD2\x4E\xA1\x01\x91\x9F\x99\xE0\x7B\xD7";
constexpr char kProximityRule[] = "\x5B\x76\x12\x9B\x01\x06\xF5\x44\x95\x5F\xAF\x38\x4C\x93\x78\xD1";

uint32_t U32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  if (at + 4 <= bytes.size()) std::memcpy(&value, bytes.data() + at, 4);
  return value;
}

std::string U32Bytes(uint32_t value) { return std::string(reinterpret_cast<const char*>(&value), 4); }

// The end of the variant item at `at`: its 16-bit type, then a scalar, a counted text or an object's record.
size_t ItemEnd(const std::string& bytes, size_t at) {
  const uint16_t type = static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
  at += 2;
  switch (type) {
    case 2: case 11: return at + 2;  // VT_I2, VT_BOOL
    case 3: return at + 4;           // VT_I4
    case 5: return at + 8;           // VT_R8
    case 8: return at + 4 + U32(bytes, at);  // VT_BSTR
    case 13: return bytes.compare(at, 16, std::string(16, '\0')) == 0 ? at + 16 : at + kRecordHead + U32(bytes, at + 17);
    default: ADD_FAILURE() << "a host feature layer's item of type " << type; return bytes.size();
  }
}

struct Counts {
  int layers = 0, rules = 0;
};

// The data of a record of the host's feature layer or of a proximity rule as versions 1 or 2 wrote them.
std::string Earlier(const std::string& id, std::string data, int layerVersion, int ruleVersion) {
  if (id == std::string(kProximityRule, 16)) {
    // A rule that groups frames that meet is written in version 3, two bytes longer; any other in version 2.
    const uint32_t version = U32(data, 0);
    EXPECT_EQ(version == 3 ? 24u : 22u, data.size());
    if (ruleVersion == 2) return U32Bytes(2) + data.substr(4, 18);
    return U32Bytes(1) + data.substr(4, 10);
  }
  // The version (an I4 item), ... the display field (item 13), the kind of shapes, the kinds of the table.
  EXPECT_EQ(3u, U32(data, 2));
  std::vector<size_t> ends;
  for (size_t at = 0; ends.size() < 15; at = ends.back()) ends.push_back(ItemEnd(data, at));
  data = data.substr(0, ends[layerVersion == 1 ? 12 : 13]) + data.substr(ends[14]);
  return data.substr(0, 2) + U32Bytes(static_cast<uint32_t>(layerVersion)) + data.substr(6);
}

// A layer's data with the records of host feature layers and proximity rules in it written as before.
std::string EarlierRecords(const std::string& data, int layerVersion, int ruleVersion, Counts* counts) {
  std::string out;
  size_t at = 0;
  for (;;) {
    const size_t layer = data.find(std::string(kFeatureLayer, 16), at), rule = data.find(std::string(kProximityRule, 16), at);
    const size_t found = std::min(layer, rule);
    if (found == std::string::npos) return out + data.substr(at);
    const std::string id = data.substr(found, 16);
    ++(found == layer ? counts->layers : counts->rules);
    const uint32_t length = U32(data, found + 17);
    const std::string earlier = Earlier(id, data.substr(found + kRecordHead, length), layerVersion, ruleVersion);
    out += data.substr(at, found + 17 - at) + U32Bytes(static_cast<uint32_t>(earlier.size())) + earlier;
    at = found + kRecordHead + length;
  }
}

// The document as quolmap wrote it when its host feature layers were of `layerVersion` and its proximity rules
// of `ruleVersion`, with the byte count and check of what it holds then.
std::string EarlierDocument(const std::string& document, int layerVersion, int ruleVersion, Counts* counts) {
  const std::string contents = document.substr(kHeadSize);
  size_t at = kViewSize;
  at += 4 + U32(contents, at);  // the map's coordinate system
  const uint32_t layers = U32(contents, at);
  at += 4;
  std::string out = contents.substr(0, at);
  for (uint32_t i = 0; i < layers && at < contents.size(); ++i) {
    const size_t record = at + (contents[at] == kVariantItem ? 3 : 1);
    const uint32_t length = U32(contents, record + 17);
    const std::string data =
        EarlierRecords(contents.substr(record + kRecordHead, length), layerVersion, ruleVersion, counts);
    out += contents.substr(at, record + 17 - at) + U32Bytes(static_cast<uint32_t>(data.size())) + data;
    at = record + kRecordHead + length;
  }
  EXPECT_EQ(contents.size(), at) << "the document's layers end where its contents do";
  const uint32_t check = static_cast<uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(out.data()), out.size()));
  return document.substr(0, 8) + U32Bytes(static_cast<uint32_t>(out.size())) + U32Bytes(check) + out;
}

}  // namespace earlierforms

// A document saved with --stack --leader keeps its stacking and leadering rules; written as quolmap wrote it
// before its host feature layers kept the kinds of their tables (version 2) or their kind of shapes (version
// 1), and before its rules kept the reach of frames, it loads with its rules and draws the grouped map. The
// data: a GeoPackage from CSV of units that stack, a corps headquarters and a signal company its frame covers,
// a checkpoint and a phase line.
TEST_F(MapDocumentDataTest, ADocumentOfTheEarlierFormsKeepsItsGroupingRules) {
  testsupport::WriteText(File("grouped.csv"),
                         "WKT,Symbol_ID,Name\n"
                         "\"POINT (127.050 37.820)\",SFGPUCI---AJ---,CORPS\n"
                         "\"POINT (127.060 37.830)\",SFGPUUS----E---,SIG\n"
                         "\"POINT (127.150 37.900)\",SFGPUCI----E---,1/21\n"
                         "\"POINT (127.1502 37.9001)\",SFGPUCR----D---,RECCE\n"
                         "\"POINT (127.12 37.97)\",GFGPGPPC------X,CP 1\n"
                         "\"LINESTRING (127.00 37.80,127.10 38.00)\",GFGPGLP-------X,AMBER\n");
  const std::string grouped = File("grouped.gpkg");
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "situation"}, grouped,
                                     File("grouped.csv")));
  const std::vector<std::string> view = {"map", "--data", grouped, "--extent", "126.98,37.76,127.25,38.03", "--px", "800"};
  std::vector<std::string> plain = view, saved = view;
  plain.insert(plain.end(), {"--out", File("plain.png")});
  saved.insert(saved.end(), {"--stack", "--leader", "--save", File("grouped.qmap"), "--out", File("grouped.png")});
  ASSERT_EQ(0, Run(plain).status);
  const Outcome save = Run(saved);
  ASSERT_EQ(0, save.status) << save.err;
  ASSERT_NE("", ImageDifference(PngImage(File("plain.png")), PngImage(File("grouped.png")))) << "the rules grouped nothing";
  std::ifstream in(File("grouped.qmap"), std::ios::binary);
  const std::string document((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const struct {
    int layer, rule;
  } forms[] = {{2, 2}, {2, 1}, {1, 1}};
  for (const auto& form : forms) {
    SCOPED_TRACE("layers of version " + std::to_string(form.layer) + ", rules of " + std::to_string(form.rule));
    earlierforms::Counts counts;
    testsupport::WriteText(File("earlier.qmap"), earlierforms::EarlierDocument(document, form.layer, form.rule, &counts));
    // The units', the lines' and the points' graphics' layers; a stacking and a leadering rule.
    EXPECT_EQ(3, counts.layers);
    EXPECT_EQ(2, counts.rules);
    const Outcome loaded = Run({"map", "--load", File("earlier.qmap"), "--out", File("earlier.png")});
    ASSERT_EQ(0, loaded.status) << loaded.err;
    EXPECT_EQ("", loaded.err);
    EXPECT_EQ("", ImageDifference(PngImage(File("grouped.png")), PngImage(File("earlier.png"))));
  }
}

// A document saved before its layers kept the kinds of their tables, of --layer "situation (points)" of a table
// that held lines and an area too: the document cannot tell whether the table held them when it was saved. They
// are drawn as --data draws them, told as what is known, not as kinds gained since.
TEST_F(MapDocumentDataTest, ADocumentOfTheEarlierFormTellsWhatItCannotKnowOfItsTable) {
  const std::string table = SituationTable(kEveryKindRows);
  ASSERT_FALSE(table.empty());
  const std::vector<std::string> view = {"--extent", "126.98,37.42,127.13,37.55", "--px", "400"};
  std::vector<std::string> save = {"map", "--data", table, "--layer", "situation (points)", "--save",
                                   File("points.qmap"), "--out", File("points.png")};
  save.insert(save.end(), view.begin(), view.end());
  ASSERT_EQ(0, Run(save).status);
  std::ifstream in(File("points.qmap"), std::ios::binary);
  const std::string document((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  earlierforms::Counts counts;
  testsupport::WriteText(File("earlier.qmap"), earlierforms::EarlierDocument(document, 2, 2, &counts));
  ASSERT_EQ(2, counts.layers);  // the points' graphics and the units
  const Outcome loaded = Run({"map", "--load", File("earlier.qmap"), "--out", File("loaded.png")});
  ASSERT_EQ(0, loaded.status) << loaded.err;
  EXPECT_EQ(std::string::npos, loaded.err.find("since the document was saved")) << loaded.err;
  for (const char* kind : {"lines", "areas"})
    EXPECT_TRUE(HoldsAll(loaded.err, {std::string("note: the table situation of ") + table + " holds " + kind +
                                      " that the document does not draw, and it was saved in an earlier form, which "
                                      "keeps no record of what its tables held: drawn as --data draws them, as "
                                      "\"situation (" + kind + ")\""}))
        << loaded.err;
  std::vector<std::string> whole = {"map", "--data", table, "--out", File("whole.png")};
  whole.insert(whole.end(), view.begin(), view.end());
  ASSERT_EQ(0, Run(whole).status);
  EXPECT_EQ("", ImageDifference(PngImage(File("loaded.png")), PngImage(File("whole.png"))));
}

// What --strict refuses of --data it refuses of a loaded document: a layer left out, its kind gone from its table
// (the only area deleted), and features placed nowhere, their shapefile's .prj gone since the save; without it
// both are drawn, told, with status 3. The globe refuses features placed nowhere alike.
TEST_F(MapDocumentDataTest, StrictRefusesALoadedDocumentThatLeavesOutOrMisplacesFeatures) {
  const std::string table = SituationTable(kEveryKindRows);
  ASSERT_FALSE(table.empty());
  std::filesystem::create_directory(File("shapes"));
  const std::string shapefile = File("shapes/units.shp");
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "ESRI Shapefile", "-a_srs", "EPSG:4326"}, shapefile, File("units.csv")));
  for (const std::string& data : {table, shapefile}) {
    const Outcome saved = Run({"map", "--data", data, "--px", "300", "--save", data + ".qmap", "--out", data + ".png"});
    ASSERT_EQ(0, saved.status) << saved.err;
  }
  ASSERT_EQ("", testsupport::ExecuteSql(table, {"DELETE FROM situation WHERE fid = 4"}));
  std::filesystem::remove(File("shapes/units.prj"));
  struct Case {
    std::vector<std::string> source;
    std::string told;
    const char* command = "map";
  };
  const std::string unplaced = "units: no coordinate system that can be read";
  const Case cases[] = {
      {{"--load", table + ".qmap"}, "left out a layer of the document, whose data no longer hold its class: class "
                                    "\"situation (areas)\""},
      {{"--load", shapefile + ".qmap"}, unplaced},
      {{"--data", shapefile, "--px", "300"}, unplaced},
      {{"--data", shapefile, "--px", "300x200"}, unplaced, "globe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + c.source[1]);
    std::vector<std::string> arguments = {c.command, "--out", File("told.png")};
    arguments.insert(arguments.begin() + 1, c.source.begin(), c.source.end());
    std::filesystem::remove(File("told.png"));
    const Outcome drawn = Run(arguments);
    EXPECT_EQ(3, drawn.status) << drawn.err;
    EXPECT_TRUE(HoldsAll(drawn.err, {"warning: " + c.told})) << drawn.err;
    EXPECT_TRUE(std::filesystem::exists(File("told.png")));
    std::filesystem::remove(File("told.png"));
    arguments.push_back("--strict");
    const Outcome strict = Run(arguments);
    EXPECT_EQ(1, strict.status) << strict.err;
    EXPECT_TRUE(HoldsAll(strict.err, {"error (--strict): " + c.told, "not every feature would be drawn as asked, " +
                                                                          File("told.png") + " is not written"}))
        << strict.err;
    EXPECT_FALSE(std::filesystem::exists(File("told.png")));
  }
}

}  // namespace
}  // namespace quolmaptest
