// quolmap on one table of units and graphics of every kind of shape, as a CSV made into a GeoPackage or a
// GeoJSON file the usual way (a generic geometry column): each feature is drawn by its own shape, points,
// lines and areas each through the layer that draws them, and the rows of no kind that a layer draws (no
// shape, a collection of shapes) are counted, with a remedy that works on the file.
#include <filesystem>
#include <string>
#include <vector>

#include "tests/apps/quolmap/PngImage.h"
#include "tests/apps/quolmap/ProgramRun.h"
#include "tests/support/UserData.h"

namespace quolmaptest {
namespace mixedshapes {

const Rgb kFriendFill{128, 224, 255};
const Rgb kHostileFill{255, 128, 128};
const Rgb kStandIn{255, 0, 255};

// Units, a point graphic, a line and an area, as a staff writes them into one CSV: the README's recipe.
constexpr char kSituationCsv[] =
    "WKT,Symbol_ID,Name\n"
    "\"POINT (10.00 50.00)\",SFGPUCI----D---,A Company\n"
    "\"POINT (10.10 50.04)\",SHGPUCA----E---,Enemy Tank\n"
    "\"POINT (10.05 50.07)\",GFGPGPPC------X,C1\n"
    "\"LINESTRING (9.96 49.96,9.98 50.08)\",GFGPGLP-------X,AMBER\n"
    "\"POLYGON ((10.03 49.97,10.08 49.97,10.08 50.02,10.03 50.02,10.03 49.97))\",GFGPGAA-------X,OAK\n";
constexpr char kUnitsCsv[] =
    "WKT,Symbol_ID,Name\n"
    "\"POINT (10.00 50.00)\",SFGPUCI----D---,A Company\n"
    "\"POINT (10.10 50.04)\",SHGPUCA----E---,Enemy Tank\n";
constexpr char kGraphicsCsv[] =
    "WKT,Symbol_ID,Name\n"
    "\"POINT (10.05 50.07)\",GFGPGPPC------X,C1\n"
    "\"LINESTRING (9.96 49.96,9.98 50.08)\",GFGPGLP-------X,AMBER\n"
    "\"POLYGON ((10.03 49.97,10.08 49.97,10.08 50.02,10.03 50.02,10.03 49.97))\",GFGPGAA-------X,OAK\n";

struct MixedCase {
  const char* label;
  // ogr2ogr runs: the CSV's text, the destination, the arguments; the datasets given to --data
  std::vector<std::tuple<const char*, const char*, std::vector<std::string>>> runs;
  std::vector<std::string> data;
  int layers;
};
void PrintTo(const MixedCase& c, std::ostream* out) { *out << c.label; }

class MixedShapesMapTest : public QuolmapRun {
 protected:
  // The pixels that are not white within `radius` pixels of a longitude and latitude on the image, and of
  // the colour when one is given.
  static int InkNear(const std::string& image, double longitude, double latitude, int radius,
                     const Rgb* colour = nullptr) {
    double column = 0, row = 0;
    if (!testsupport::PixelOf(image, longitude, latitude, &column, &row)) return -1;
    const PngImage png(image);
    int ink = 0;
    for (int y = static_cast<int>(row) - radius; y <= static_cast<int>(row) + radius; ++y)
      for (int x = static_cast<int>(column) - radius; x <= static_cast<int>(column) + radius; ++x)
        if (x >= 0 && y >= 0 && x < png.Width() && y < png.Height() &&
            (colour ? Near(png.Pixel(x, y), *colour) : !IsWhite(png.Pixel(x, y))))
          ++ink;
    return ink;
  }
  // Each feature of the situation has ink where it lies: the unit its friendly fill, the point graphic, the
  // line's middle and the area's corner their strokes; none is the magenta stand-in.
  static void ExpectEveryFeatureDrawn(const std::string& image, const std::string& label) {
    EXPECT_GT(InkNear(image, 10.00, 50.00, 6, &kFriendFill), 20) << label << ": the friendly unit";
    EXPECT_GT(InkNear(image, 10.10, 50.04, 6, &kHostileFill), 20) << label << ": the hostile unit";
    EXPECT_GT(InkNear(image, 10.05, 50.07, 6), 5) << label << ": the point graphic";
    EXPECT_GT(InkNear(image, 9.97, 50.02, 3), 2) << label << ": the line";
    EXPECT_GT(InkNear(image, 10.08, 49.97, 3), 2) << label << ": the area";
    const PngImage png(image);
    EXPECT_EQ(0, png.Count([](const Rgb& p) { return Near(p, kStandIn); })) << label;
  }
};

class MixedShapesFormatTest : public MixedShapesMapTest, public ::testing::WithParamInterface<MixedCase> {};

TEST_P(MixedShapesFormatTest, ATableOfSeveralKindsOfShapeDrawsEachFeatureByItsShape) {
  const MixedCase& c = GetParam();
  for (const auto& [csv, destination, arguments] : c.runs) {
    testsupport::WriteText(File("input.csv"), csv);
    ASSERT_EQ("", testsupport::Ogr2Ogr(arguments, File(destination), File("input.csv"))) << destination;
  }
  std::vector<std::string> data;
  for (const std::string& name : c.data) data.insert(data.end(), {"--data", File(name)});
  for (const bool strict : {false, true}) {
    std::vector<std::string> arguments = {"map", "--px", "700", "--out", File("map.png")};
    arguments.insert(arguments.begin() + 1, data.begin(), data.end());
    if (strict) arguments.push_back("--strict");
    const Outcome run = Run(arguments);
    ASSERT_EQ(0, run.status) << run.err;
    EXPECT_EQ("", run.err);
    EXPECT_NE(std::string::npos, run.out.find("drew " + std::to_string(c.layers) + " layers")) << run.out;
    ExpectEveryFeatureDrawn(File("map.png"), c.label);
  }
}

const std::vector<std::string> kReadmeLine = {"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "situation"};

INSTANTIATE_TEST_SUITE_P(
    Formats, MixedShapesFormatTest,
    ::testing::Values(MixedCase{"GeoPackage", {{kSituationCsv, "mine.gpkg", kReadmeLine}}, {"mine.gpkg"}, 4},
                      MixedCase{"GeoJson", {{kSituationCsv, "situation.geojson", {"-f", "GeoJSON"}}},
                                {"situation.geojson"}, 4},
                      MixedCase{"GeoJsonOfUnitsAndOneOfGraphics",
                                {{kUnitsCsv, "units.geojson", {"-f", "GeoJSON"}},
                                 {kGraphicsCsv, "graphics.geojson", {"-f", "GeoJSON"}}},
                                {"units.geojson", "graphics.geojson"}, 4}),
    [](const ::testing::TestParamInfo<MixedCase>& info) { return std::string(info.param.label); });

// The GeoPackage that the ogr2ogr line quolmap gives for a CSV makes draws every feature.
TEST_F(MixedShapesMapTest, TheTranslationQuolmapGivesForACsvDrawsEveryFeature) {
  testsupport::WriteText(File("situation.csv"), kSituationCsv);
  const Outcome hint = Run({"map", "--data", File("situation.csv"), "--out", File("map.png")});
  ASSERT_EQ(1, hint.status) << hint.err;
  const size_t at = hint.err.find("ogr2ogr -f GPKG");
  ASSERT_NE(std::string::npos, at) << hint.err;
  const std::string command = hint.err.substr(at, hint.err.find('\n', at) - at);
  ASSERT_EQ("", testsupport::RunOgr2OgrCommand(command, Scratch().string())) << command;
  const Outcome run = Run({"map", "--data", File("situation.gpkg"), "--px", "700", "--strict", "--out", File("map.png")});
  ASSERT_EQ(0, run.status) << run.err;
  ExpectEveryFeatureDrawn(File("map.png"), "the hint's translation");
}

// The table named with --layer is drawn as its kinds, as is the map saved and loaded again, and the globe.
TEST_F(MixedShapesMapTest, TheTableNamedSavedOrOnTheGlobeDrawsAsItsKinds) {
  testsupport::WriteText(File("situation.csv"), kSituationCsv);
  ASSERT_EQ("", testsupport::Ogr2Ogr(kReadmeLine, File("mine.gpkg"), File("situation.csv")));
  const Outcome named = Run({"map", "--data", File("mine.gpkg"), "--layer", "situation", "--px", "700", "--save",
                             File("map.qmap"), "--out", File("named.png")});
  ASSERT_EQ(0, named.status) << named.err;
  ExpectEveryFeatureDrawn(File("named.png"), "--layer");
  const Outcome loaded = Run({"map", "--load", File("map.qmap"), "--out", File("loaded.png")});
  ASSERT_EQ(0, loaded.status) << loaded.err;
  EXPECT_EQ("", ImageDifference(PngImage(File("named.png")), PngImage(File("loaded.png"))));
  const Outcome globe = Run({"globe", "--data", File("mine.gpkg"), "--px", "160x120", "--strict", "--out",
                             File("globe.png")});
  EXPECT_EQ(0, globe.status) << globe.err;
}

// A where clause draws the kinds that hold what it selects and passes over the others, whether the table is
// named with --layer or not (named, it drew nothing, its areas having no such feature); one that selects
// nothing names the table named, or every class passed over.
TEST_F(MixedShapesMapTest, AWhereClauseDrawsTheKindsThatHoldWhatItSelects) {
  testsupport::WriteText(File("situation.csv"), kSituationCsv);
  ASSERT_EQ("", testsupport::Ogr2Ogr(kReadmeLine, File("mine.gpkg"), File("situation.csv")));
  for (const bool named : {false, true}) {
    SCOPED_TRACE(named ? "--layer situation" : "the dataset's classes");
    auto arguments = [&](const std::string& where) {
      std::vector<std::string> line = {"map", "--data", File("mine.gpkg"), "--where", where, "--px", "400",
                                       "--out", File("c1.png")};
      if (named) line.insert(line.begin() + 3, {"--layer", "situation"});
      return line;
    };
    const Outcome run = Run(arguments("Name = 'C1'"));
    ASSERT_EQ(0, run.status) << run.err;
    EXPECT_GT(InkNear(File("c1.png"), 10.05, 50.07, 6), 5) << "the checkpoint";
    EXPECT_TRUE(HoldsAll(run.err, {"passed over the class situation (areas): it has no feature where Name = 'C1'",
                                   "passed over the class situation (lines)"}))
        << run.err;
    const Outcome none = Run(arguments("Name = 'NONE'"));
    EXPECT_EQ(1, none.status);
    EXPECT_NE(std::string::npos,
              none.err.find(named ? "nothing to draw: situation has no feature where Name = 'NONE'"
                                  : "nothing to draw: none of situation (areas), situation (lines), situation "
                                    "(points) has a feature where Name = 'NONE'"))
        << none.err;
  }
}

// Rows without a shape (an empty WKT cell, an empty shape) and rows of a collection of shapes, as ogr2ogr writes
// them from a CSV, in a table of several kinds or of one kind beside them.
constexpr char kRowsWithoutShape[] =
    "\"\",SFGPUCI----D---,B Company\n"
    "\"POINT EMPTY\",SFGPUCI----D---,C Company\n"
    "\"LINESTRING EMPTY\",GFGPGLP-------X,BLUE\n"
    "\"GEOMETRYCOLLECTION EMPTY\",GFGPGPPC------X,C3\n";
constexpr char kCollection[] =
    "\"GEOMETRYCOLLECTION (POINT (10.02 50.07),LINESTRING (9.99 50.05,10.01 50.06))\",GFGPGPPD------X,C2\n";

struct NoKindCase {
  const char* label;
  std::string csv;
  std::vector<std::string> translation;  // ogr2ogr's arguments
  const char* file;
  std::string noShape;     // the census line of the rows without a shape
  std::vector<std::string> collection;  // parts of the census line of the collection, with its remedy; none for none
  // A saved map of a choice of classes under a where clause, and the line it counts on --load
  std::vector<std::string> choice;
  std::string chosen;
};
void PrintTo(const NoKindCase& c, std::ostream* out) { *out << c.label; }

class MixedShapesNoKindTest : public MixedShapesMapTest, public ::testing::WithParamInterface<NoKindCase> {};

// Rows of no kind are drawn by no layer and counted by their shape, also when a saved map of the table is loaded,
// an error under --strict: those without a shape as such, with no remedy, and collections with the translation
// that makes features of their shapes, which, run as printed, leaves the rows without a shape told as before.
TEST_P(MixedShapesNoKindTest, RowsOfNoKindAreCountedByTheirShapeWithARemedyThatWorks) {
  const NoKindCase& c = GetParam();
  testsupport::WriteText(File("situation.csv"), c.csv);
  ASSERT_EQ("", testsupport::Ogr2Ogr(c.translation, File(c.file), File("situation.csv")));
  const Outcome run = Run({"map", "--data", File(c.file), "--px", "700", "--out", File("map.png")});
  ASSERT_EQ(3, run.status) << run.err;
  EXPECT_GT(InkNear(File("map.png"), 10.00, 50.00, 6, &kFriendFill), 20) << "A Company";
  std::vector<std::string> lines = c.collection;
  lines.push_back(c.noShape + ": ");
  ASSERT_TRUE(HoldsAll(run.err, lines)) << run.err;
  const size_t noShape = run.err.find(c.noShape);
  EXPECT_EQ(std::string::npos, run.err.substr(noShape, run.err.find('\n', noShape) - noShape).find("ogr2ogr"))
      << "no remedy for rows without a shape: " << run.err;
  EXPECT_EQ(c.collection.empty(), run.err.find("explodecollections") == std::string::npos) << run.err;
  const Outcome strict = Run({"map", "--data", File(c.file), "--strict", "--out", File("strict.png")});
  EXPECT_EQ(1, strict.status);
  EXPECT_TRUE(HoldsAll(strict.err, {"error (--strict): " + c.noShape}));
  EXPECT_FALSE(std::filesystem::exists(File("strict.png")));
  // A saved map counts them when it is loaded, under the where clause it was drawn with.
  for (const bool chosen : {false, true}) {
    SCOPED_TRACE(chosen ? "a choice of classes and a where clause" : "every class");
    const std::string& line = chosen ? c.chosen : c.noShape;
    std::vector<std::string> drawing = {"map", "--data", File(c.file), "--px", "300", "--save",
                                        File("map.qmap"), "--out", File("saved.png")};
    if (chosen) drawing.insert(drawing.end(), c.choice.begin(), c.choice.end());
    const Outcome drawn = Run(drawing);
    ASSERT_EQ(3, drawn.status) << drawn.err;
    EXPECT_TRUE(HoldsAll(drawn.err, {line})) << drawn.err;
    const Outcome loaded = Run({"map", "--load", File("map.qmap"), "--out", File("loaded.png")});
    EXPECT_EQ(3, loaded.status) << loaded.err;
    EXPECT_EQ(drawn.err, loaded.err);
    const Outcome loadedStrictly = Run({"map", "--load", File("map.qmap"), "--strict", "--out", File("strict.png")});
    EXPECT_EQ(1, loadedStrictly.status) << loadedStrictly.err;
    EXPECT_TRUE(HoldsAll(loadedStrictly.err, {"error (--strict): " + line}));
    EXPECT_FALSE(std::filesystem::exists(File("strict.png")));
  }
  if (c.collection.empty()) return;
  // The remedy, as printed, run where the user stands: the collection's point is drawn, the rows without a
  // shape are told as before.
  const size_t at = run.err.find("ogr2ogr ");
  ASSERT_NE(std::string::npos, at) << run.err;
  const std::string command = run.err.substr(at, run.err.find(" makes a feature", at) - at);
  ASSERT_EQ("", testsupport::RunOgr2OgrCommand(command, Scratch().string())) << command;
  const std::string parts = std::filesystem::path(c.file).stem().string() + "-parts.gpkg";
  const Outcome drawnParts = Run({"map", "--data", File(parts), "--px", "700", "--out", File("parts.png")});
  EXPECT_EQ(3, drawnParts.status) << drawnParts.err;
  EXPECT_TRUE(HoldsAll(drawnParts.err, {"no shape: "})) << drawnParts.err;
  EXPECT_EQ(std::string::npos, drawnParts.err.find("collection")) << drawnParts.err;
  EXPECT_GT(InkNear(File("parts.png"), 10.02, 50.07, 6), 5) << "the collection's point";
}

const std::string kSituationWithoutShapes = std::string(kSituationCsv) + kRowsWithoutShape + kCollection;
const std::string kUnitsWithoutShapes = std::string(kUnitsCsv) + "\"\",SFGPUCI----D---,B Company\n" +
                                        "\"POINT EMPTY\",SFGPUCI----D---,C Company\n";
const std::string kRemedy = "its shape is a collection of shapes; ogr2ogr -explodecollections";

INSTANTIATE_TEST_SUITE_P(
    Formats, MixedShapesNoKindTest,
    ::testing::Values(
        NoKindCase{"GeoPackage", kSituationWithoutShapes, kReadmeLine, "my situation.gpkg",
                   "situation: 4 of 10 features left out, no shape",
                   {"situation: 1 of 10 features left out, " + kRemedy +
                        " -unsetFid -f GPKG -nln situation 'my situation-parts.gpkg' '",
                    "situation makes a feature of each shape of a collection: object id 10 (\"GFGPGPPD------X\")"},
                   {"--layer", "situation (points)", "--where", "Name <> 'B Company'"},
                   "situation: 3 of 9 features left out, no shape"},
        NoKindCase{"GeoJson", kSituationWithoutShapes, {"-f", "GeoJSON", "-nln", "situation"}, "situation.geojson",
                   "situation: 4 of 10 features left out, no shape",
                   {"situation: 1 of 10 features left out, " + kRemedy, "object id 9 (\"GFGPGPPD------X\")"},
                   {"--where", "Name <> 'C Company'"}, "situation: 3 of 9 features left out, no shape"},
        NoKindCase{"GeoPackageOfUnits", kUnitsWithoutShapes + kCollection, kReadmeLine, "units.gpkg",
                   "situation: 2 of 5 features left out, no shape",
                   {"situation: 1 of 5 features left out, " + kRemedy, "object id 5 (\"GFGPGPPD------X\")"},
                   {"--layer", "situation", "--where", "Name <> 'B Company'"},
                   "situation: 1 of 4 features left out, no shape"},
        NoKindCase{"ShapefilesOfUnits", kUnitsWithoutShapes, {"-f", "ESRI Shapefile", "-a_srs", "EPSG:4326", "-nln", "units"}, "shapes",
                   "units: 2 of 4 features left out, no shape", {}, {"--where", "Name <> 'B Company'"},
                   "units: 1 of 3 features left out, no shape"}),
    [](const ::testing::TestParamInfo<NoKindCase>& info) { return std::string(info.param.label); });

// A unit of two points among the rows (a MULTIPOINT, as GIS users write a unit seen in two places) leaves the
// table's other point features drawn: the class of points holds points and multipoints, the unit of a
// multipoint is left out with the reason and a translation that makes a unit of each of its points (which then
// draws), the plain renderers draw its symbol at each point, and a where clause finds the units among them.
TEST_F(MixedShapesMapTest, AMultipointAmongTheRowsLeavesEveryPointFeatureDrawn) {
  const std::string csv = std::string(kSituationCsv) + "\"MULTIPOINT ((10.13 49.97),(10.13 49.93))\",SFGPUCI----D---,B Company\n";
  testsupport::WriteText(File("situation.csv"), csv);
  ASSERT_EQ("", testsupport::Ogr2Ogr(kReadmeLine, File("mine.gpkg"), File("situation.csv")));
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GeoJSON", "-nln", "situation"}, File("mine.geojson"), File("situation.csv")));
  const std::string left = "situation (points), force elements: 1 of 3 features left out, its shape is a multipoint, "
                           "and a force element stands at one point; ogr2ogr -explodecollections";
  for (const char* data : {"mine.gpkg", "mine.geojson"}) {
    SCOPED_TRACE(data);
    const Outcome run = Run({"map", "--data", File(data), "--px", "700", "--save", File("map.qmap"), "--out",
                             File("map.png")});
    ASSERT_EQ(3, run.status) << run.err;
    EXPECT_NE(std::string::npos, run.out.find("drew 4 layers")) << run.out;
    EXPECT_TRUE(HoldsAll(run.err, {left, "object id"})) << run.err;
    ExpectEveryFeatureDrawn(File("map.png"), data);
    EXPECT_EQ(0, InkNear(File("map.png"), 10.13, 49.97, 6, &kFriendFill)) << "the multipoint's unit";
    const Outcome loaded = Run({"map", "--load", File("map.qmap"), "--out", File("loaded.png")});
    EXPECT_EQ(3, loaded.status) << loaded.err;
    EXPECT_EQ("", ImageDifference(PngImage(File("map.png")), PngImage(File("loaded.png"))));
    const Outcome strict = Run({"map", "--data", File(data), "--strict", "--out", File("strict.png")});
    EXPECT_EQ(1, strict.status);
    EXPECT_TRUE(HoldsAll(strict.err, {"error (--strict): " + left}));
    const Outcome units = Run({"map", "--data", File(data), "--where", "Symbol_ID LIKE 'S%'", "--px", "700", "--out",
                               File("units.png")});
    EXPECT_EQ(3, units.status) << units.err;
    EXPECT_GT(InkNear(File("units.png"), 10.00, 50.00, 6, &kFriendFill), 20) << units.err;
    EXPECT_GT(InkNear(File("units.png"), 10.10, 50.04, 6, &kHostileFill), 20) << units.err;
    const Outcome selected = Run({"map", "--data", File(data), "--select", "10.0,50.0", "--px", "700", "--out",
                                  File("selected.png")});
    EXPECT_TRUE(HoldsAll(selected.out, {"situation (points), force elements: object id", "A Company"})) << selected.out;
    for (const char* renderer : {"simple", "quick"}) {
      const Outcome plain = Run({"map", "--data", File(data), "--renderer", renderer, "--px", "700", "--out",
                                 File("plain.png")});
      EXPECT_EQ(0, plain.status) << renderer << ": " << plain.err;
      for (const double latitude : {49.97, 49.93})
        EXPECT_GT(InkNear(File("plain.png"), 10.13, latitude, 6, &kFriendFill), 20) << renderer << " at " << latitude;
    }
    const Outcome globe = Run({"globe", "--data", File(data), "--px", "160x120", "--out", File("globe.png")});
    EXPECT_EQ(3, globe.status) << globe.err;
    EXPECT_TRUE(HoldsAll(globe.err, {left})) << globe.err;
    // The translation, as printed, makes a unit of each point.
    const size_t at = run.err.find("ogr2ogr ");
    ASSERT_NE(std::string::npos, at) << run.err;
    const std::string command = run.err.substr(at, run.err.find(" makes a feature", at) - at);
    ASSERT_EQ("", testsupport::RunOgr2OgrCommand(command, Scratch().string())) << command;
    const Outcome parts = Run({"map", "--data", File("mine-parts.gpkg"), "--px", "700", "--strict", "--out",
                               File("parts.png")});
    EXPECT_EQ(0, parts.status) << parts.err;
    for (const double latitude : {49.97, 49.93})
      EXPECT_GT(InkNear(File("parts.png"), 10.13, latitude, 6, &kFriendFill), 20) << "the parts at " << latitude;
    std::filesystem::remove(File("mine-parts.gpkg"));
  }
}

// A class of multipoints (points promoted to multipoints, as ogr2ogr -nlt PROMOTE_TO_MULTI writes them) is drawn
// as a class of points is: its units are left out with the reason, named with --layer too, its point graphic
// drawn as the stand-in at its point, told why; the plain renderers draw each.
TEST_F(MixedShapesMapTest, AClassOfMultipointsIsDrawnAsOneOfPointsAndToldWhatItLeavesOut) {
  testsupport::WriteText(File("points.csv"), std::string(kUnitsCsv) + "\"POINT (10.05 50.07)\",GFGPGPPC------X,C1\n");
  const std::vector<std::string> promoted = {"-a_srs", "EPSG:4326", "-nlt", "PROMOTE_TO_MULTI", "-nln", "units"};
  std::vector<std::string> gpkg = promoted, shapes = promoted;
  gpkg.insert(gpkg.begin(), {"-f", "GPKG"});
  shapes.insert(shapes.begin(), {"-f", "ESRI Shapefile"});
  ASSERT_EQ("", testsupport::Ogr2Ogr(gpkg, File("multi.gpkg"), File("points.csv")));
  ASSERT_EQ("", testsupport::Ogr2Ogr(shapes, File("multi-shapes"), File("points.csv")));
  for (const char* data : {"multi.gpkg", "multi-shapes"}) {
    SCOPED_TRACE(data);
    for (const bool named : {false, true}) {
      std::vector<std::string> arguments = {"map", "--data", File(data), "--px", "500", "--out", File("multi.png")};
      if (named) arguments.insert(arguments.begin() + 3, {"--layer", "units"});
      const Outcome run = Run(arguments);
      EXPECT_EQ(3, run.status) << run.err;
      EXPECT_TRUE(HoldsAll(run.err, {"units, force elements: 2 of 2 features left out, its shape is a multipoint",
                                     "units, tactical graphics: 1 of 1 feature drawn wrongly, drawn as the default "
                                     "renderer's magenta stand-in: the graphic is drawn from a point, not from a "
                                     "multipoint"}))
          << run.err;
      EXPECT_GT(InkNear(File("multi.png"), 10.05, 50.07, 6, &kStandIn), 5) << "the checkpoint's stand-in";
    }
    const Outcome plain = Run({"map", "--data", File(data), "--renderer", "simple", "--px", "500", "--out",
                               File("plain.png")});
    EXPECT_EQ(0, plain.status) << plain.err;
    EXPECT_GT(InkNear(File("plain.png"), 10.00, 50.00, 6, &kFriendFill), 20);
    EXPECT_GT(InkNear(File("plain.png"), 10.10, 50.04, 6, &kHostileFill), 20);
    EXPECT_GT(InkNear(File("plain.png"), 10.05, 50.07, 6), 5) << "the checkpoint";
    const Outcome globe = Run({"globe", "--data", File(data), "--px", "160x120", "--out", File("globe.png")});
    EXPECT_EQ(3, globe.status) << globe.err;
  }
}

// A class named like a kind of a table ("units (old)") beside a table of that name without shapes ("units", a
// roster) is a class of its own, as the host reads it: the roster's rows are not counted as rows of no kind, the
// translation that its multipoint's census line gives makes features of the class's points, and --layer units
// names the roster, which has nothing to draw.
TEST_F(MixedShapesMapTest, AClassNamedLikeAKindBesideATableOfThatNameIsAClassOfItsOwn) {
  testsupport::WriteText(File("roster.csv"),
                         "Name,Strength\nA Company,120\nEnemy Tank,40\nB Company,90\nC Company,80\n");
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-nln", "units"}, File("mine.gpkg"), File("roster.csv")));
  testsupport::WriteText(File("old.csv"), std::string(kUnitsCsv) +
                                              "\"MULTIPOINT ((10.13 49.97),(10.13 49.93))\",SFGPUCI----D---,B Company\n");
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-update", "-a_srs", "EPSG:4326", "-nln", "units (old)"}, File("mine.gpkg"),
                                     File("old.csv")));
  const Outcome run = Run({"map", "--data", File("mine.gpkg"), "--px", "500", "--out", File("map.png")});
  ASSERT_EQ(3, run.status) << run.err;
  EXPECT_TRUE(HoldsAll(run.err, {"units (old): 1 of 3 features left out, its shape is a multipoint",
                                 "-nln 'units (old)'"}))
      << run.err;
  EXPECT_EQ(std::string::npos, run.err.find("units: ")) << run.err;
  EXPECT_GT(InkNear(File("map.png"), 10.00, 50.00, 6, &kFriendFill), 20);
  const size_t at = run.err.find("ogr2ogr ");
  ASSERT_NE(std::string::npos, at) << run.err;
  const std::string command = run.err.substr(at, run.err.find(" makes a feature", at) - at);
  ASSERT_EQ("", testsupport::RunOgr2OgrCommand(command, Scratch().string())) << command;
  const Outcome parts =
      Run({"map", "--data", File("mine-parts.gpkg"), "--px", "500", "--strict", "--out", File("parts.png")});
  EXPECT_EQ(0, parts.status) << parts.err;
  for (const double latitude : {49.97, 49.93})
    EXPECT_GT(InkNear(File("parts.png"), 10.13, latitude, 6, &kFriendFill), 20) << "the parts at " << latitude;
  const Outcome roster =
      Run({"map", "--data", File("mine.gpkg"), "--layer", "units", "--out", File("roster.png")});
  EXPECT_EQ(1, roster.status) << roster.err;
  EXPECT_TRUE(HoldsAll(roster.err, {"\"units\" is a table without shapes, not a feature class"})) << roster.err;
}

}  // namespace mixedshapes
}  // namespace quolmaptest
