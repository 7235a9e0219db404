// quolmap map run as a program on GeoPackages written by GDAL as users write them, with features that cannot be
// drawn as asked: what each layer leaves out or draws wrongly (as its renderers drew it, not as its identifier
// promises) is counted and told a line per reason with the first object ids and values, the exit status says
// whether all, some or nothing was drawn, --strict makes every shortfall an error, and an identifier field that
// holds no text is refused.
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tests/apps/quolmap/PngImage.h"
#include "tests/apps/quolmap/ProgramRun.h"
#include "tests/support/UserData.h"

namespace quolmaptest {
namespace {

// One feature: its point (none for a NULL shape) and its identifier (none for NULL).
struct Row {
  std::optional<std::pair<double, double>> point;
  std::optional<std::string> identifier;
};

// A class of a GeoPackage written by GDAL (the file made when it does not exist): text columns without a width,
// as GDAL writes from CSV, the identifier column of the field type, and the shape column "geom" (GDAL's own name).
OGRLayer* NewClass(GDALDataset* dataset, const char* name, OGRwkbGeometryType type, OGRFieldType identifierType,
                   const std::vector<const char*>& texts) {
  OGRSpatialReference wgs84;
  wgs84.importFromEPSG(4326);
  wgs84.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  OGRLayer* layer = dataset->CreateLayer(name, &wgs84, type, nullptr);
  if (!layer) return nullptr;
  for (const char* text : texts) {
    OGRFieldDefn field(text, OFTString);
    layer->CreateField(&field);
  }
  OGRFieldDefn identifier("Symbol_ID", identifierType);
  layer->CreateField(&identifier);
  return layer;
}

GDALDataset* OpenGeoPackage(const std::string& path) {
  GDALAllRegister();
  if (std::filesystem::exists(path))
    return GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_UPDATE, nullptr, nullptr, nullptr);
  GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GPKG");
  return driver ? driver->Create(path.c_str(), 0, 0, 0, GDT_Unknown, nullptr) : nullptr;
}

// A GeoPackage of one class "units": a NAME column, the identifier column of the field type, and the shapes.
void WriteGeoPackage(const std::string& path, OGRwkbGeometryType type, OGRFieldType identifierType,
                     const std::vector<Row>& rows) {
  GDALDataset* dataset = OpenGeoPackage(path);
  ASSERT_TRUE(dataset);
  OGRLayer* layer = NewClass(dataset, "units", type, identifierType, {"NAME"});
  ASSERT_TRUE(layer);
  int number = 0;
  for (const Row& row : rows) {
    OGRFeature* feature = OGRFeature::CreateFeature(layer->GetLayerDefn());
    feature->SetField("NAME", ("unit " + std::to_string(++number)).c_str());
    if (row.identifier && identifierType == OFTString) feature->SetField("Symbol_ID", row.identifier->c_str());
    if (row.identifier && identifierType == OFTInteger) feature->SetField("Symbol_ID", number);
    if (row.identifier && identifierType == OFTBinary) {
      GByte bytes[] = {1, 2, 3};
      feature->SetField(feature->GetFieldIndex("Symbol_ID"), 3, bytes);
    }
    if (row.point && type == wkbPoint) {
      OGRPoint point(row.point->first, row.point->second);
      feature->SetGeometry(&point);
    } else if (row.point) {
      OGRLineString line;
      line.addPoint(row.point->first, row.point->second);
      line.addPoint(row.point->first + 0.05, row.point->second + 0.02);
      feature->SetGeometry(&line);
    }
    ASSERT_EQ(OGRERR_NONE, layer->CreateFeature(feature));
    OGRFeature::DestroyFeature(feature);
  }
  GDALClose(dataset);
}

using XY = std::pair<double, double>;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A tactical graphic as a user digitises it: its identifier, its vertices (a point's one, a line's or an
// area's outline, with whatever numbers the user's tool wrote) and the texts of its metric fields.
struct Graphic {
  const char* identifier;
  std::vector<XY> vertices;
  std::vector<std::pair<const char*, const char*>> fields;
};

const std::vector<const char*> kMetricFields = {"Info", "Info1", "Info2", "Direction", "Location"};

// A class of graphics added to the GeoPackage, with the text columns Info, Info1, Info2, Direction and Location
// (or those given).
void WriteGraphics(const std::string& path, const char* name, OGRwkbGeometryType type,
                   const std::vector<Graphic>& graphics, const std::vector<const char*>& fields = kMetricFields) {
  // GDAL cannot keep an extent that is not finite in the file's contents table, and says so: quietly here.
  CPLPushErrorHandler(CPLQuietErrorHandler);
  struct Quiet {
    ~Quiet() { CPLPopErrorHandler(); }
  } quiet;
  GDALDataset* dataset = OpenGeoPackage(path);
  ASSERT_TRUE(dataset);
  OGRLayer* layer = NewClass(dataset, name, type, OFTString, fields);
  ASSERT_TRUE(layer);
  for (const Graphic& graphic : graphics) {
    OGRFeature* feature = OGRFeature::CreateFeature(layer->GetLayerDefn());
    feature->SetField("Symbol_ID", graphic.identifier);
    for (const auto& [field, text] : graphic.fields) feature->SetField(field, text);
    OGRLinearRing outline;
    for (const XY& v : graphic.vertices) outline.addPoint(v.first, v.second);
    if (type == wkbPoint) {
      OGRPoint point(graphic.vertices[0].first, graphic.vertices[0].second);
      feature->SetGeometry(&point);
    } else if (type == wkbPolygon) {
      outline.closeRings();
      OGRPolygon area;
      area.addRing(&outline);
      feature->SetGeometry(&area);
    } else {
      OGRLineString line;
      line.addSubLineString(&outline);
      feature->SetGeometry(&line);
    }
    ASSERT_EQ(OGRERR_NONE, layer->CreateFeature(feature));
    OGRFeature::DestroyFeature(feature);
  }
  GDALClose(dataset);
}

class MapCensusTest : public QuolmapRun {
 protected:
  Outcome Map(const std::string& data, std::vector<std::string> options = {}) {
    std::vector<std::string> arguments = {"map", "--data", data, "--px", "300", "--out", File("map.png")};
    arguments.insert(arguments.end(), options.begin(), options.end());
    return Run(arguments);
  }
};

const std::pair<double, double> kHere{10.0, 50.0};
const std::pair<double, double> kThere{10.1, 50.05};

TEST_F(MapCensusTest, AMapWithNothingToDrawFailsAndSaysWhy) {
  struct Case {
    const char* name;
    OGRFieldType type;
    std::vector<Row> rows;
    std::vector<std::string> options;
    std::vector<std::string> told;
  };
  const Case nothingDrawn[] = {
      {"every shape NULL", OFTString, {{std::nullopt, "SFGPUCI----D---"}, {std::nullopt, "SHGPUCA----E---"}}, {},
       {"the layers have no extent to draw: none of their features has a shape"}},
      {"identifiers of integers", OFTInteger, {{kHere, "1"}}, {}, {"the field Symbol_ID of units holds numbers"}},
      {"identifiers of blobs", OFTBinary, {{kHere, "1"}}, {}, {"the field Symbol_ID of units holds binary values"}},
      {"the shape column named", OFTString, {{kHere, "SFGPUCI----D---"}}, {"--field", "geom"},
       {"the field geom of units holds shapes"}},
  };
  // What is drawn in place of features without a fit identifier is drawn, though wrongly: the map is written.
  const Case drawnWrongly[] = {
      {"every identifier NULL", OFTString, {{kHere, std::nullopt}, {kThere, std::nullopt}}, {},
       {"units: 2 of 2 features drawn wrongly, no symbol identifier: object id 1 (drawn as SPGP-----------), "
        "object id 2 (drawn as SPGP-----------)"}},
      {"names for identifiers", OFTString, {{kHere, "SFGPUCI----D---"}}, {"--field", "NAME"},
       {"units: 1 of 1 feature drawn wrongly, drawn as the default renderer's magenta stand-in: not a valid "
        "tactical-graphic identifier",
        "object id 1 (\"unit 1\")"}},
  };
  for (const auto& [cases, status] : {std::pair{std::span<const Case>(nothingDrawn), 1},
                                      std::pair{std::span<const Case>(drawnWrongly), 3}}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      const std::string data = File(std::string(c.name) + ".gpkg");
      WriteGeoPackage(data, wkbPoint, c.type, c.rows);
      std::filesystem::remove(File("map.png"));
      const Outcome run = Map(data, c.options);
      EXPECT_EQ(status, run.status) << run.err;
      EXPECT_TRUE(HoldsAll(run.err, c.told));
      EXPECT_EQ(status != 1, std::filesystem::exists(File("map.png")));
    }
  }
  EXPECT_EQ(2, Map(File("every shape NULL.gpkg"), {"--field", ""}).status);
}

TEST_F(MapCensusTest, FeaturesLeftOutOrDrawnWronglyAreCountedAndMakeTheStatusThree) {
  const std::string data = File("units.gpkg");
  WriteGeoPackage(data, wkbPoint, OFTString,
                  {{kHere, "SFGPUCI----D---"}, {kThere, "SHGPUCA----E---"}, {std::nullopt, "SFGPUCI----D---"},
                   {kHere, "SZGPUCI----D---"}, {kThere, "SFGPZZZZZZ-----"}, {kHere, std::nullopt}});
  const Outcome run = Map(data);
  EXPECT_EQ(3, run.status) << run.err;
  const std::vector<std::string> lines = LinesOf(run.err);
  EXPECT_EQ(4u, lines.size()) << run.err;
  // The layer draws what it can of each feature: an unknown affiliation as such, a default icon, a feature
  // without an identifier as the default unknown symbol.
  EXPECT_TRUE(HoldsAll(run.err, {"warning: units: 1 of 6 features left out, no shape: object id 3",
                                 "1 of 6 features drawn wrongly, not a valid force-element identifier: object id 4 "
                                 "(\"SZGPUCI----D---\": affiliation \"Z\" is unknown)",
                                 "1 of 6 features drawn wrongly, drawn with a default icon or frame: object id 5 "
                                 "(\"SFGPZZZZZZ-----\": No icon for this identifier: default icon drawn.)",
                                 "1 of 6 features drawn wrongly, no symbol identifier: object id 6 "
                                 "(drawn as SPGP-----------)"}));
  const PngImage image(File("map.png"));
  EXPECT_GT(image.Count([](const Rgb& p) { return Near(p, {128, 224, 255}); }), 100) << "the friend is drawn";

  const Outcome strict = Map(data, {"--strict"});
  EXPECT_EQ(1, strict.status);
  EXPECT_TRUE(HoldsAll(strict.err, {"error (--strict): units: 1 of 6 features left out, no shape",
                                    "not every feature would be drawn as asked"}));
  std::filesystem::remove(File("map.png"));
  EXPECT_EQ(1, Map(data, {"--strict", "--where", "Symbol_ID LIKE 'SZ%'"}).status);
  EXPECT_FALSE(std::filesystem::exists(File("map.png")));
  const Outcome valid = Map(data, {"--strict", "--where", "Symbol_ID IN ('SFGPUCI----D---', 'SHGPUCA----E---') AND fid <> 3"});
  EXPECT_EQ(0, valid.status) << valid.err;
  EXPECT_EQ("", valid.err);
}

// A tactical graphic that no family renderer draws falls to the default renderer's stand-in: drawn, magenta,
// and told.
TEST_F(MapCensusTest, TacticalGraphicsDrawnAsTheStandInAreTold) {
  const std::string data = File("lines.gpkg");
  WriteGeoPackage(data, wkbLineString, OFTString, {{kHere, "GFGPZZZZZZ----X"}, {kThere, "GFGPGLB----K---"}});
  const Outcome run = Map(data);
  EXPECT_EQ(3, run.status) << run.err;
  EXPECT_TRUE(HoldsAll(run.err, {"units: 1 of 2 features drawn wrongly, drawn as the default renderer's magenta "
                                 "stand-in: no graphic renderer draws the identifier: object id 1 (\"GFGPZZZZZZ----X\")"}));
  const PngImage image(File("map.png"));
  EXPECT_GT(image.Count([](const Rgb& p) { return Near(p, {255, 0, 255}, 40); }), 20) << "the stand-in is drawn";
  EXPECT_EQ(1, Map(data, {"--strict"}).status);
}

// Graphics that their renderers refuse are drawn as the stand-in, and graphics that draw nothing (shapes of
// vertices that are not numbers, of one point or no length, whatever the family; metric fields that are empty,
// not numbers or not finite) are left out: each is told with the renderer's reason, and one good graphic among
// them makes the status 3, not 0.
TEST_F(MapCensusTest, GraphicsRefusedOrDrawingNothingAreCountedByWhatTheRendererDid) {
  const std::string data = File("graphics.gpkg");
  const XY a{10.0, 50.0}, b{10.1, 50.02}, c{10.2, 50.0}, d{10.15, 50.05};
  WriteGraphics(data, "lines", wkbLineString,
                {{"GFGPGLP-------X", {a, b}, {}},
                 {"GFGPOLAV-------", {a, b}, {}},
                 {"GFGPOLAA-------", {a, b, c, d}, {}},
                 {"GFGPGLP-------X", {a, {kNaN, 50.02}}, {}},
                 {"GFGPGLP-------X", {a, {10.1, kInfinity}}, {}},
                 {"GFGPGLP-------X", {a}, {}},
                 {"GFGPGLP-------X", {a, a}, {}},
                 {"WA--PFC-FG-----", {a, a}, {}},
                 {"WA--WJ---------", {a, a}, {}},
                 {"GFGPGAY-------X", {a, a}, {}},
                 {"WO--HPBA-------", {a, a}, {}}});
  WriteGraphics(data, "areas", wkbPolygon,
                {{"GFGPGAA-------X", {a, b, d}, {}}, {"GFGPGAA-------X", {a, {kNaN, 50.02}, d}, {}}});
  const XY here{10.1, 50.01};
  WriteGraphics(data, "fires", wkbPoint,
                {{"GFFPATC-------X", {here}, {{"Direction", "500"}}},
                 {"GFFPATC-------X", {here}, {{"Direction", ""}}},
                 {"GFFPATC-------X", {here}, {{"Direction", "inf"}}},
                 {"GFFPAXC-------X", {here}, {{"Info", "abc"}, {"Info1", "x"}, {"Direction", "q"}}},
                 {"GFFPAXC-------X", {here}, {{"Info", "NaN"}, {"Info1", "inf"}, {"Direction", "45"}}},
                 {"GFFPAXS-------X", {here}, {}},
                 {"WAS-WP----P----", {here}, {{"Info", "nan"}, {"Direction", ""}}}});
  const Outcome run = Map(data);
  EXPECT_EQ(3, run.status) << run.err;
  EXPECT_TRUE(HoldsAll(
      run.err,
      {"lines: 1 of 11 features drawn wrongly, drawn as the default renderer's magenta stand-in: the renderer "
       "\"Arrows (2525B)\" refused it: its shape has 2 points where the graphic takes 3 (Last point defines back "
       "of arrowhead/width of axis.): object id 2 (\"GFGPOLAV-------\")",
       "lines: 1 of 11 features drawn wrongly, drawn as the default renderer's magenta stand-in: the renderer "
       "\"Arrows (2525B)\" refused it: its shape has 4 points where the graphic takes 3 (Three point polyline.  "
       "Last point defines back of arrowhead/width of axis.): object id 3 (\"GFGPOLAA-------\")",
       "lines: 2 of 11 features left out, draws nothing: a vertex is not a finite number: object id 4 "
       "(\"GFGPGLP-------X\"), object id 5 (",
       "lines: 1 of 11 features left out, draws nothing: a line of one point: object id 6 (",
       "lines: 5 of 11 features left out, draws nothing: a line of no length: object id 7 (\"GFGPGLP-------X\"), "
       "object id 8 (\"WA--PFC-FG-----\"), object id 9 (\"WA--WJ---------\"), ...",
       "areas: 1 of 2 features left out, draws nothing: a vertex is not a finite number: object id 2 (",
       "fires: 1 of 7 features left out, draws nothing: the radius in metres (Direction) is empty: object id 2 "
       "(\"GFFPATC-------X\")",
       "fires: 1 of 7 features left out, draws nothing: the radius in metres (Direction) is not a number: object id 3 "
       "(\"GFFPATC-------X\")",
       "fires: 2 of 7 features left out, draws nothing: the range fan has no range in metres of 0 or more (Info, "
       "Info1, Info2): object id 4 (\"GFFPAXC-------X\"), object id 5 (\"GFFPAXC-------X\")",
       "fires: 1 of 7 features left out, draws nothing: the direction of engagement (Direction) is empty: object id 6 "
       "(\"GFFPAXS-------X\")",
       "fires: 1 of 7 features drawn wrongly, drawn as the default renderer's magenta stand-in: the renderer "
       "\"METOC Point Graphics 2\" refused it: a field the graphic needs is missing or holds no fit value: "
       "object id 7 (\"WAS-WP----P----\")"}))
      << run.err;
  EXPECT_EQ(std::string::npos, run.err.find("1000")) << "no engine status number: " << run.err;
  const PngImage image(File("map.png"));
  EXPECT_GT(image.Count([](const Rgb& p) { return Near(p, {255, 0, 255}, 40); }), 20) << "the stand-ins are drawn";

  const Outcome strict = Map(data, {"--strict"});
  EXPECT_EQ(1, strict.status);
  EXPECT_TRUE(HoldsAll(strict.err, {"error (--strict): lines: 1 of 11 features drawn wrongly"}));

  // A class of one good line and one that draws nothing.
  const std::string pair = File("pair.gpkg");
  WriteGraphics(pair, "lines", wkbLineString, {{"GFGPGLP-------X", {a, b}, {}}, {"GFGPGLP-------X", {a, {kNaN, 50.02}}, {}}});
  const Outcome one = Map(pair);
  EXPECT_EQ(3, one.status) << one.err;
  EXPECT_TRUE(HoldsAll(one.err, {"lines: 1 of 2 features left out, draws nothing: a vertex is not a finite number"}));
}

// Sizes, ranges, limits, directions and speeds read from text fields the one way every number is read (no
// unit, thousands separator or hexadecimal form): a graphic that one of them leaves with nothing to draw is
// left out and told, one drawn without the part it sizes is drawn wrongly and told (each drew with status 0
// and nothing said: a zone as its bare line labelled FSA, a fan without a ring, a wind plot without barbs, a
// negative range turning the fan's arrow round).
TEST_F(MapCensusTest, SizesRangesAndLimitsThatAreNoNumbersAreCounted) {
  using Fields = std::vector<std::pair<const char*, const char*>>;
  struct Case {
    const char* layer;
    const char* identifier;
    Fields fields;
    std::string told;
  };
  auto with = [](Fields fields, const char* field, const char* text) {
    for (auto& [name, value] : fields)
      if (std::string(name) == field) value = text;
    return fields;
  };
  const Fields sector = {{"Direction", "45"}, {"Info", "30"}, {"Info1", "30"}, {"Info2", "2000"}, {"Location", "12000"}};
  const Fields fan = {{"Direction", "45"}, {"Info", "2000"}, {"Info1", "6000"}, {"Info2", "12000"}};
  const std::string nothing = "left out, draws nothing: ";
  const std::string width = nothing + "the width in metres (Direction) is ";
  const std::string radius = nothing + "the radius in metres (Direction) is ";
  const std::string inPart = "drawn wrongly, drawn in part: ";
  const std::string range = inPart + "the second range in metres (Info1) is ";
  const std::string circle = "; its circle is left out";
  const std::string barbs = "; its barbs are left out";
  const std::vector<Case> lines = {
      {"zone_empty", "GFFPACSR------X", {{"Direction", ""}}, width + "empty"},
      {"zone_text", "GFFPACSR------X", {{"Direction", "abc"}}, width + "not a number"},
      {"zone_unit", "GFFPACSR------X", {{"Direction", "1500 m"}}, width + "not a number"},
      {"zone_thousands", "GFFPACSR------X", {{"Direction", "1,500"}}, width + "not a number"},
      {"zone_zero", "GFFPACSR------X", {{"Direction", "0"}}, width + "not above 0"},
      {"zone_huge", "GFFPAZIR------X", {{"Direction", "1e300"}},
       nothing + "the length reaches more than half way round the earth"},
      {"zone_minus_huge", "GFFPACAR------X", {{"Direction", "-1e300"}}, width + "not above 0"},
  };
  const std::vector<Case> points = {
      {"circle_unit", "GFFPATC-------X", {{"Direction", "500m"}}, radius + "not a number"},
      {"circle_hex", "GFFPACSC------X", {{"Direction", "0x1F4"}}, radius + "not a number"},
      {"circle_empty", "GFFPACPC------X", {{"Direction", ""}}, radius + "empty"},
      {"target_text", "GFFPATR-------X", {{"Info", "wide"}}, nothing + "the width in metres (Info) is not a number"},
      {"sector_limitless", "GFFPAXS-------X", with(with(sector, "Info", ""), "Info1", ""),
       inPart + "the left limit in degrees (Info) is empty; the sector's arcs and sides are left out"},
      {"sector_nomin", "GFFPAXS-------X", with(sector, "Info2", ""),
       inPart + "the minimum range in metres (Info2) is empty; its arc and the sector's sides are left out"},
      {"sector_nomax", "GFFPAXS-------X", with(sector, "Location", "12 km"),
       inPart + "the maximum range in metres (Location) is not a number; its arc and the sector's sides are left out"},
      {"sector_aimless", "GFFPAXS-------X", with(sector, "Direction", "NaN"),
       nothing + "the direction of engagement (Direction) is not a number"},
      {"sector_negative", "GFFPAXS-------X", with(with(sector, "Info2", "-2000"), "Location", "-12000"),
       nothing + "the range sector has no range in metres of 0 or more (Info2, Location)"},
      {"fan_nan", "GFFPAXC-------X", with(fan, "Info1", "NaN"), range + "not a number" + circle},
      {"fan_infinite", "GFFPAXC-------X", with(fan, "Info1", "inf"), range + "not a number" + circle},
      {"fan_text", "GFFPAXC-------X", with(fan, "Info1", "far"), range + "not a number" + circle},
      {"fan_negative", "GFFPAXC-------X", with(fan, "Info1", "-6000"), range + "below 0" + circle},
      {"fan_aimless", "GFFPAXC-------X", with(fan, "Direction", "NaN"),
       inPart + "the direction of engagement (Direction) is not a number; the arrow is left out"},
  };
  const std::vector<Case> winds = {
      {"wind_nan", "WAS-WP----P----", {{"Direction", "45"}, {"Speed", "NaN"}},
       inPart + "the wind speed (Speed) is not a number" + barbs},
      {"wind_empty", "WAS-WP----P----", {{"Direction", "45"}, {"Speed", ""}},
       inPart + "the wind speed (Speed) is empty" + barbs},
      {"wind_unit", "WAS-WP----P----", {{"Direction", "45"}, {"Speed", "65kt"}},
       inPart + "the wind speed (Speed) is not a number" + barbs},
      {"wind_hex", "WAS-WP----P----", {{"Direction", "0x2D"}, {"Speed", "65"}},
       nothing + "the direction of the wind (Direction) is not a number"},
  };
  const std::string data = File("numbers.gpkg");
  const XY a{10.0, 50.0}, b{10.1, 50.0};
  for (const Case& c : lines) WriteGraphics(data, c.layer, wkbLineString, {{c.identifier, {a, b}, c.fields}});
  for (const Case& c : points) WriteGraphics(data, c.layer, wkbPoint, {{c.identifier, {a}, c.fields}});
  for (const Case& c : winds)
    WriteGraphics(data, c.layer, wkbPoint, {{c.identifier, {a}, c.fields}}, {"Direction", "Speed"});
  // What is drawn whole says nothing.
  const XY here{10.05, 50.0};
  WriteGraphics(data, "whole", wkbPoint,
                {{"GFFPAXS-------X", {here}, sector}, {"GFFPAXC-------X", {here}, fan},
                 {"GFFPAXC-------X", {here}, with(fan, "Info1", "")},
                 {"GFFPATC-------X", {here}, {{"Direction", " 500 "}}}});
  WriteGraphics(data, "whole_lines", wkbLineString, {{"GFFPACSR------X", {a, b}, {{"Direction", "1500"}}}});
  const Outcome run = Map(data, {"--extent", "9.8,49.8,10.3,50.2"});
  EXPECT_EQ(3, run.status) << run.err;
  for (const std::vector<Case>* cases : {&lines, &points, &winds})
    for (const Case& c : *cases)
      EXPECT_TRUE(HoldsAll(run.err, {std::string(c.layer) + ": 1 of 1 feature " + c.told + ": object id 1 (\"" +
                                     c.identifier + "\")"}))
          << c.layer << "\n" << run.err;
  EXPECT_EQ(std::string::npos, run.err.find("whole")) << run.err;
  EXPECT_EQ(lines.size() + points.size() + winds.size(), LinesOf(run.err).size()) << run.err;
}

// A refusal for the number of points names the count the graphic takes and the family that refused it: more
// points than its catalogue row takes, fewer than the point its renderer found missing where the row gives no
// count, and a code that two families list (the block task and the bearing line) blamed on the identifier's own.
TEST_F(MapCensusTest, RefusalsForTheNumberOfPointsNameTheCountAndTheFamily) {
  const std::string data = File("counts.gpkg");
  const XY a{10.0, 50.0}, b{10.1, 50.02}, c{10.2, 50.0}, d{10.25, 50.03};
  struct Case {
    const char* identifier;
    std::vector<XY> line;
    const char* told;
  };
  const Case cases[] = {
      {"GFGPOLAV-------", {a, b, c, d},
       "the renderer \"Arrows (2525B)\" refused it: its shape has 4 points where the graphic takes 3 (Last point "
       "defines back of arrowhead/width of axis.)"},
      {"GFTPK---------X", {a, b},
       "the renderer \"Task Linear Graphics (2525B)\" refused it: its shape has 2 points where the graphic takes at least 3 "
       "(Multi point polyline.)"},
      {"GFTPB---------X", {a, b},
       "the renderer \"Task Linear Graphics (2525B)\" refused it: its shape has 2 points where the graphic takes 3 (Three "
       "point polyline.)"},
      {"GFTPE---------X", {a, b, c},
       "the renderer \"Task Linear Graphics (2525B)\" refused it: its shape has 3 points where the graphic takes 2 (Two point "
       "polyline.)"},
      {"GFGPALC-------X", {a, b, c},
       "the renderer \"C2&GM Line Graphics (2525B)\" refused it: its shape has 3 points where the graphic takes 2 (Two point "
       "line.)"},
  };
  std::vector<Graphic> graphics;
  for (const Case& one : cases) graphics.push_back({one.identifier, one.line, {}});
  WriteGraphics(data, "lines", wkbLineString, graphics);
  WriteGraphics(data, "marks", wkbPoint, {{"GFGPGLP-------X", {a}, {}}});
  const Outcome run = Map(data);
  EXPECT_EQ(3, run.status) << run.err;
  int id = 0;
  for (const Case& one : cases)
    EXPECT_TRUE(HoldsAll(run.err, {std::string("drawn as the default renderer's magenta stand-in: ") + one.told +
                                   ": object id " + std::to_string(++id) + " (\"" + one.identifier + "\")"}))
        << one.identifier << "\n" << run.err;
  EXPECT_TRUE(HoldsAll(run.err, {"the graphic is drawn from a line, not from a point"})) << run.err;
  const std::string areas = File("areas.gpkg");
  WriteGraphics(areas, "marks", wkbPoint, {{"GFGPGAA-------X", {a}, {}}, {"GFGPGLP-------X", {a}, {}}});
  EXPECT_TRUE(HoldsAll(Map(areas).err, {"the graphic is drawn from an area, not from a point"}));
}

// The simple and quick military renderers draw a graphic that no graphic renderer of their standard takes as a
// bare magenta outline or an unknown force element ("?"): counted as drawn wrongly with the reason, and the
// standard asked for is the one the symbols are drawn in (the rain of APP-6A is drawn with --standard APP6A).
TEST_F(MapCensusTest, TheMilitaryRenderersStandInsAreCounted) {
  const std::string data = File("plain.gpkg");
  const XY a{10.0, 50.0}, b{10.1, 50.02};
  WriteGraphics(data, "lines", wkbLineString,
                {{"GFGPGLP-------X", {a, b}, {}},
                 {"GFGPZZZZZZ----X", {a, {10.1, 50.03}}, {}},
                 {"GFGPOLAV-------", {a, {10.1, 50.01}}, {}},
                 {"GFGPGLP-------X", {b, b}, {}}});
  WriteGraphics(data, "marks", wkbPoint,
                {{"WAS-WSR-LIP----", {a}, {}}, {"WAS-RR----P----", {b}, {}}, {"SFGPUCI----D---", {{10.05, 50.01}}, {}}});
  struct Case {
    const char* renderer;
    const char* standard;
    std::vector<std::string> told;
  };
  const std::string lines =
      "lines: 1 of 4 features drawn wrongly, drawn as a bare magenta outline: no graphic renderer draws the "
      "identifier: object id 2 (\"GFGPZZZZZZ----X\")";
  const std::string arrow =
      "lines: 1 of 4 features drawn wrongly, drawn as a bare magenta outline: the renderer \"Arrows (2525B)\" "
      "refused it: its shape has 2 points where the graphic takes 3 (Last point defines back of arrowhead/width of "
      "axis.): object id 3";
  const std::string nothing = "lines: 1 of 4 features left out, draws nothing: a line of no length: object id 4";
  const Case cases[] = {
      {"simple", "2525B", {lines, arrow, nothing, "marks: 1 of 3 features drawn wrongly, drawn as an unknown force "
                                                  "element: not a graphic of MIL-STD-2525B, the standard of class "
                                                  "marks; drawn under APP-6A: give --standard APP6A, where the class "
                                                  "records no standard: object id 2 (\"WAS-RR----P----\")"}},
      {"quick", "2525B", {lines, arrow, nothing, "marks: 1 of 3 features drawn wrongly, drawn as an unknown force "
                                                 "element: not a graphic of MIL-STD-2525B, the standard of class "
                                                 "marks; drawn under APP-6A: give --standard APP6A, where the class "
                                                 "records no standard: object id 2 (\"WAS-RR----P----\")"}},
      {"simple", "APP6A", {"marks: 1 of 3 features drawn wrongly, drawn as an unknown force element: not a graphic "
                           "of APP-6A, the standard of class marks; drawn under MIL-STD-2525B: give --standard 2525B, where "
                           "the class records no standard: object id 1 (\"WAS-WSR-LIP----\")"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.renderer) + " " + c.standard);
    const Outcome run = Map(data, {"--renderer", c.renderer, "--standard", c.standard});
    EXPECT_EQ(3, run.status) << run.err;
    EXPECT_TRUE(HoldsAll(run.err, c.told));
    const PngImage image(File("map.png"));
    EXPECT_GT(image.Count([](const Rgb& p) { return Near(p, {255, 255, 128}, 20); }), 50) << "the \"?\" is drawn";
    EXPECT_GT(image.Count([](const Rgb& p) { return Near(p, {255, 0, 255}, 40); }), 20) << "the outlines are drawn";
    EXPECT_EQ(1, Map(data, {"--renderer", c.renderer, "--standard", c.standard, "--strict"}).status);
  }
  // Graphics sized in metres, which the symbols cannot size, whatever their fields hold (the quick renderer
  // reads none: its refused builds failed the whole map; the simple one drew the fans' and circles' words alone).
  const std::string fires = File("fires.gpkg");
  WriteGraphics(fires, "fires", wkbPoint,
                {{"GFFPAXC-------X", {a}, {{"Direction", "45"}, {"Info", "2000"}, {"Info1", "6000"}}},
                 {"GFFPATC-------X", {b}, {{"Direction", "abc"}}}});
  WriteGraphics(fires, "zones", wkbLineString, {{"GFFPACSR------X", {a, b}, {{"Direction", "1500"}}}});
  // A point graphic whose renderer makes nothing of the fields the symbol is given (the quick renderer gives
  // none, the circle's radius is no number) is drawn as the "?" of an unknown force element, and told so.
  const std::string unsized = "drawn wrongly, drawn without what its fields size in metres: the military renderers "
                              "draw no radius, range or width on the ground (draw it without --renderer): object id ";
  const std::string unknown = "drawn wrongly, drawn as an unknown force element: its renderer made no graphic of the "
                              "fields the military renderers give the symbols, which draw no radius, range or width "
                              "on the ground (draw it without --renderer): object id ";
  for (const char* renderer : {"simple", "quick"}) {
    const Outcome run = Map(fires, {"--renderer", renderer});
    EXPECT_EQ(3, run.status) << renderer << "\n" << run.err;
    const bool quick = std::string(renderer) == "quick";
    EXPECT_TRUE(HoldsAll(run.err, {quick ? "fires: 2 of 2 features " + unknown + "1"
                                         : "fires: 1 of 2 features " + unsized + "1",
                                   quick ? "" : "fires: 1 of 2 features " + unknown + "2",
                                   "zones: 1 of 1 feature " + unsized + "1"}))
        << renderer << "\n" << run.err;
    // The "?" stands in the friendly frame's fill where the circle's point lies.
    double column = 0, row = 0;
    ASSERT_TRUE(testsupport::PixelOf(File("map.png"), b.first, b.second, &column, &row));
    const PngImage image(File("map.png"));
    const int x = static_cast<int>(column), y = static_cast<int>(row);
    EXPECT_GT(image.CountIn({x - 8, y - 8, x + 8, y + 8}, [](const Rgb& p) { return Near(p, {128, 224, 255}, 20); }),
              20)
        << "the \"?\" of an unknown force element is drawn";
  }
}

// Graphics repeating figures along lines and round areas (a jet stream's arrowheads, a front's ticks, wire,
// dots, hatching) on vertices of 1e308 or infinite, beside good ones (a convoy, whose label shrinks to fit its
// line): each run ends at once, the view is framed and the symbols sized on what is drawn, and on the whole
// map, with an --extent, on the globe (whose drape is drawn in a projection) and in geographic coordinates every
// such feature is left out with the reason the projection or the renderer gives, an error under --strict; data
// of no feature that has a place in the map is refused, the remedy told.
TEST_F(MapCensusTest, GraphicsOfHugeOrInfiniteVerticesAreLeftOutWithTheReason) {
  const std::string data = File("huge.gpkg");
  const XY a{10.0, 50.0}, far{1e308, 50.0};
  WriteGraphics(data, "lines", wkbLineString,
                {{"WA--WJ---------", {a, far}, {}},
                 {"WA--WJ---------", {a, {kInfinity, 50.0}}, {}},
                 {"WA--WJ---------", {{-1e308, -1e308}, {1e308, 1e308}}, {}},
                 {"WA--PFC--------", {a, {1e308, 51.0}}, {}},
                 {"GFGPGLF-------X", {a, far}, {}},
                 {"GFMPOWCS------X", {a, far}, {}},
                 {"GFGPGLP-------X", {a, {10.1, 50.02}}, {}},
                 {"GFSPLCM-------X", {{10.0, 50.05}, {10.1, 50.07}}, {}}});
  WriteGraphics(data, "areas", wkbPolygon,
                {{"WO--HHDF-------", {a, far, {1e308, 51.0}, {10.0, 51.0}}, {}},
                 {"GFMPOGZ-------X", {a, far, {1e308, 51.0}, {10.0, 51.0}}, {}},
                 {"GFGPGAA-------X", {a, {10.2, 50.0}, {10.2, 50.1}}, {}}});
  // A unit at an infinite longitude (a GeoJSON coordinate of 1e999) stands nowhere.
  WriteGraphics(data, "units", wkbPoint, {{"SFGPUCI----D---", {a}, {}}, {"SFGPUCI----D---", {{kInfinity, 50.0}}, {}}});
  const std::string beyond = File("beyond.gpkg");
  WriteGraphics(beyond, "lines", wkbLineString,
                {{"GFGPGLP-------X", {a, far}, {}}, {"GFGPGLP-------X", {a, {10.1, 95.0}}, {}}});
  const Outcome none = Map(beyond);
  EXPECT_EQ(1, none.status) << none.err;
  EXPECT_TRUE(HoldsAll(none.err, {"the layers have no extent to draw: the features of ",
                                  "which has no place in the map's coordinate system", "give --extent"}))
      << none.err;
  EXPECT_EQ(std::string::npos, none.err.find("none of their features has a shape")) << none.err;
  // GeoJSON's 1e999 is read as an infinite coordinate: its class reaches beyond the map's system, and has a shape.
  const std::string json = File("infinite.geojson");
  testsupport::WriteText(json, R"({"type":"FeatureCollection","features":[{"type":"Feature","properties":)"
                               R"({"Symbol_ID":"GFGPGLP-------X"},"geometry":{"type":"LineString","coordinates":)"
                               R"([[10,50],[1e999,50.1]]}}]})");
  const Outcome infiniteJson = Map(json);
  EXPECT_EQ(1, infiniteJson.status) << infiniteJson.err;
  EXPECT_EQ(std::string::npos, infiniteJson.err.find("none of their features has a shape")) << infiniteJson.err;
  EXPECT_TRUE(HoldsAll(infiniteJson.err, {"which has no place in the map's coordinate system"}) ||
              HoldsAll(infiniteJson.err, {"a vertex is not a finite number"}))
      << infiniteJson.err;

  const std::vector<std::string> extent = {"--extent", "9.9,49.9,10.3,50.2"};
  const std::string noPlace = "features left out, draws nothing: a vertex has no place in the map's coordinate system";
  const std::string utmLines = "lines: 5 of 8 " + noPlace + ": object id 1 (\"WA--WJ---------\"), object id 3 (";
  const std::string utmAreas = "areas: 2 of 3 " + noPlace + ": object id 1 (\"WO--HHDF-------\"), object id 2 (";
  const std::string infinite = "lines: 1 of 8 features left out, draws nothing: a vertex is not a finite number: "
                               "object id 2 (";
  const std::string unit = "units: 1 of 2 features left out, draws nothing: a vertex is not a finite number: "
                           "object id 2 (\"SFGPUCI----D---\")";
  struct Case {
    const char* name;
    const char* command;
    std::vector<std::string> options;
    std::vector<std::string> told;
  };
  const Case cases[] = {
      {"UTM", "map", {}, {utmLines, infinite, utmAreas, unit}},
      {"UTM with an extent", "map", extent, {utmLines, infinite, utmAreas, unit}},
      {"geographic", "map", {"--extent", "9.9,49.9,10.3,50.2", "--srs", "EPSG:4326"}, {utmLines, infinite, utmAreas, unit}},
      {"globe", "globe", {}, {utmLines, infinite, utmAreas, unit}},
  };
  setenv("LP_NUM_THREADS", "2", 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> arguments = {c.command, "--data", data, "--px", "300x200", "--out", File("huge.png")};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const Outcome run = Run(arguments);
    EXPECT_EQ(3, run.status) << run.err;
    EXPECT_TRUE(HoldsAll(run.err, c.told)) << run.err;
    EXPECT_EQ(std::string::npos, run.err.find("may be missing or not numbers")) << run.err;
    EXPECT_GT(PngImage(File("huge.png")).Count([](const Rgb& p) { return Near(p, {128, 224, 255}, 40); }), 20)
        << "the good graphics are drawn";
    arguments.push_back("--strict");
    const Outcome strict = Run(arguments);
    EXPECT_EQ(1, strict.status) << strict.err;
    EXPECT_TRUE(HoldsAll(strict.err, {"error (--strict): lines: 1 of 8 features left out, draws nothing: a vertex "
                                      "is not a finite number"}))
        << strict.err;
  }
}

// A force element whose point the map's coordinate system cannot hold (beyond a pole, or latitude and longitude
// swapped west of 90 degrees west) is left out and told, on the map in UTM and in another system and on the
// globe; it was drawn at its unprojected numbers and counted as drawn.
TEST_F(MapCensusTest, ForceElementsWithNoPlaceInTheMapAreLeftOutAndTold) {
  setenv("LP_NUM_THREADS", "2", 1);
  const std::string data = File("units.gpkg");
  WriteGeoPackage(data, wkbPoint, OFTString,
                  {{kHere, "SFGPUCI----D---"}, {std::pair{10.1, 95.0}, "SHGPUCA----E---"},
                   {std::pair{45.0, -95.0}, "SHGPUCA----E---"}});
  const std::string told = "units: 2 of 3 features left out, draws nothing: a vertex has no place in the map's "
                           "coordinate system: object id 2 (\"SHGPUCA----E---\"), object id 3 (\"SHGPUCA----E---\")";
  const std::vector<std::string> extent = {"--extent", "9.9,49.9,10.2,50.1"};
  for (const std::vector<std::string>& options :
       {std::vector<std::string>{"map"}, std::vector<std::string>{"map", "--srs", "EPSG:3857"},
        std::vector<std::string>{"globe"}}) {
    SCOPED_TRACE(options.back());
    std::vector<std::string> arguments = options;
    arguments.insert(arguments.end(), {"--data", data, "--px", "300x200", "--out", File("units.png")});
    if (options.front() == "map") arguments.insert(arguments.end(), extent.begin(), extent.end());
    const Outcome run = Run(arguments);
    EXPECT_EQ(3, run.status) << run.err;
    EXPECT_TRUE(HoldsAll(run.err, {told})) << run.err;
  }
}

// A class in which one feature has a vertex the map's coordinate system cannot hold (a latitude beyond the pole,
// an infinite or huge coordinate, a longitude of a million degrees) draws its other features, on the map framed
// round them and on the globe, and tells the one it leaves out, of which nothing is drawn: the picture is the
// one of the good feature alone.
TEST_F(MapCensusTest, OneFeatureWithoutAPlaceLeavesTheOthersOfItsClassDrawn) {
  setenv("LP_NUM_THREADS", "2", 1);
  const XY a{10.0, 50.0}, b{10.1, 50.04};
  const std::string noPlace = "lines: 1 of 2 features left out, draws nothing: a vertex has no place in the map's "
                              "coordinate system: object id 2";
  const std::string infinite = "lines: 1 of 2 features left out, draws nothing: a vertex is not a finite number: "
                               "object id 2";
  struct Case {
    const char* name;
    XY bad;
    std::string told;
  };
  const Case cases[] = {
      {"latitude 95", {10.1, 95.0}, noPlace}, {"infinite", {10.1, kInfinity}, infinite},
      {"minus infinity", {-kInfinity, 50.0}, infinite}, {"1e308", {1e308, 50.0}, noPlace},
      {"longitude 1e6", {1e6, 50.0}, noPlace}, {"longitude 190", {190.0, 50.0}, noPlace},
  };
  // In longitude and latitude, and in 3D, where the graphics are built in degrees, the shapes beyond the bounds
  // of the system were drawn nowhere with status 0; then parts of them were drawn all the same: in longitude
  // and latitude the labels of the line to 1e308, which framed the view, and in 3D the wall past the pole (also
  // above the draped layer of a class shown both ways).
  const std::vector<std::vector<std::string>> commands = {
      {"map"}, {"map", "--srs", "EPSG:4326"}, {"globe"}, {"globe", "--mode", "extrude"}, {"globe", "--mode", "both"}};
  // What is drawn on the globe's ground, the walls of the 3D pass over it included.
  auto drawnInk = [](const std::string& image) {
    const PngImage png(image);
    const Rgb ground = png.Pixel(0, 0);
    return png.Count([&](const Rgb& p) { return Near(p, {128, 224, 255}, 40) || !Near(p, ground, 12); });
  };
  // The good line alone, read feature by feature (as the features of a class with one that has no place are
  // framed) through a where clause that selects it.
  const std::string good = File("good.gpkg");
  WriteGraphics(good, "lines", wkbLineString, {{"GFGPGLP-------X", {a, b}, {}}});
  std::vector<std::string> alone;
  for (std::vector<std::string> command : commands) {
    alone.push_back(File("alone " + std::to_string(alone.size()) + ".png"));
    command.insert(command.end(), {"--data", good, "--where", "Symbol_ID = 'GFGPGLP-------X'", "--px", "300x200",
                                   "--out", alone.back()});
    ASSERT_EQ(0, Run(command).status);
  }
  for (const Case& c : cases) {
    const std::string data = File(std::string(c.name) + ".gpkg");
    WriteGraphics(data, "lines", wkbLineString, {{"GFGPGLP-------X", {a, b}, {}}, {"GFGPGLP-------X", {a, c.bad}, {}}});
    for (size_t i = 0; i < commands.size(); ++i) {
      std::vector<std::string> command = commands[i];
      SCOPED_TRACE(std::string(c.name) + " " + command.back());
      const std::string out = File("one.png");
      command.insert(command.end(), {"--data", data, "--px", "300x200", "--out", out});
      const Outcome run = Run(command);
      EXPECT_EQ(3, run.status) << run.err;
      EXPECT_TRUE(HoldsAll(run.err, {c.told})) << run.err;
      EXPECT_GT(drawnInk(out), 50) << "the good phase line is drawn";
      EXPECT_EQ("", ImageDifference(PngImage(alone[i]), PngImage(out))) << "nothing of the bad line is drawn";
    }
  }
  // A unit beyond the pole beside a good one, as its billboard on the globe too.
  const std::string units = File("units-95.gpkg");
  WriteGraphics(units, "units", wkbPoint, {{"SFGPUCI----D---", {a}, {}}, {"SFGPUCI----D---", {{10.1, 95.0}}, {}}});
  for (std::vector<std::string> command : commands) {
    SCOPED_TRACE("a unit at latitude 95 " + command.back());
    const std::string out = File("unit.png");
    command.insert(command.end(), {"--data", units, "--px", "300x200", "--out", out});
    const Outcome run = Run(command);
    EXPECT_EQ(3, run.status) << run.err;
    EXPECT_TRUE(HoldsAll(run.err, {"units: 1 of 2 features left out, draws nothing: a vertex has no place in the "
                                   "map's coordinate system: object id 2"}))
        << run.err;
    EXPECT_GT(drawnInk(out), 50) << "the good unit is drawn";
  }
}

// quolmap globe counts what it draws as map does, with the same statuses: identifiers of 16 and 200 characters
// and an unknown affiliation are told, and a globe of nothing drawn is not written.
TEST_F(MapCensusTest, TheGlobeTakesTheCensusAndStatusesOfTheMap) {
  setenv("LP_NUM_THREADS", "2", 1);
  const std::string data = File("globe.gpkg");
  WriteGraphics(data, "units", wkbPoint,
                {{"SFGPUCI----D---", {kHere}, {}},
                 {"SFGPUCI----D---X", {kThere}, {}},
                 {("SFGPUCI----D---" + std::string(185, 'S')).c_str(), {{10.05, 50.0}}, {}},
                 {"SZGPUCI----D---", {{10.0, 50.05}}, {}}});
  const std::string out = File("globe.png");
  auto globe = [&](const std::string& dataset, std::vector<std::string> options) {
    std::filesystem::remove(out);
    std::vector<std::string> arguments = {"globe", "--data", dataset, "--px", "200x150", "--out", out};
    arguments.insert(arguments.end(), options.begin(), options.end());
    return Run(arguments);
  };
  const Outcome run = globe(data, {});
  EXPECT_EQ(3, run.status) << run.err;
  EXPECT_TRUE(HoldsAll(run.err, {"units: 3 of 4 features drawn wrongly, not a valid force-element identifier: "
                                 "object id 2 (\"SFGPUCI----D---X\": not a symbol identifier: 16 characters",
                                 "200 characters, 15 expected", "affiliation \"Z\" is unknown"}));
  EXPECT_GT(PngImage(out).Count([](const Rgb& p) { return Near(p, {128, 224, 255}, 4); }), 20) << "the friend";

  const Outcome strict = globe(data, {"--strict"});
  EXPECT_EQ(1, strict.status);
  EXPECT_TRUE(HoldsAll(strict.err, {"error (--strict): units: 3 of 4", "not every feature would be drawn as asked"}));
  EXPECT_FALSE(std::filesystem::exists(out));

  const std::string empty = File("lengthless.gpkg");
  WriteGraphics(empty, "lines", wkbLineString, {{"GFGPGLP-------X", {kHere, kHere}, {}}});
  const Outcome nothing = globe(empty, {});
  EXPECT_EQ(1, nothing.status) << nothing.err;
  EXPECT_TRUE(HoldsAll(nothing.err, {"lines: 1 of 1 feature left out, draws nothing: a line of no length",
                                     "nothing would be drawn"}));
  EXPECT_FALSE(std::filesystem::exists(out));
}

// An identifier of other than 15 characters is told whatever layer draws it: a tactical graphic drawn from the
// first 15 of a longer one as drawn wrongly, and blanks before or after an identifier (as CSV files leave them)
// named as what makes it too long, on the map (by the graphic layers and by a military renderer) and on the globe.
TEST_F(MapCensusTest, IdentifiersOfOtherThanFifteenCharactersAreToldWithWhy) {
  setenv("LP_NUM_THREADS", "2", 1);
  const std::string data = File("lengths.gpkg");
  auto line = [](double north) { return std::vector<XY>{{10.0, north}, {10.1, north + 0.01}}; };
  WriteGraphics(data, "lines", wkbLineString,
                {{"GFGPGLP-------X", line(50.0), {}},
                 {"GFGPGLP-------XX", line(50.02), {}},
                 {("GFGPGLP-------X" + std::string(185, 'X')).c_str(), line(50.04), {}},
                 {"GFGPGLP-------X ", line(50.06), {}}});
  WriteGraphics(data, "units", wkbPoint,
                {{"SFGPUCI----D---", {kHere}, {}},
                 {" SFGPUCI----D---", {kThere}, {}},
                 {"SFGPUCI----D---  ", {{10.05, 50.0}}, {}}});
  const std::vector<std::string> told = {
      "lines: 3 of 4 features drawn wrongly, drawn from the first 15 characters of its identifier: object id 2 "
      "(\"GFGPGLP-------XX\": 16 characters, 15 expected), object id 3 (",
      "200 characters, 15 expected), object id 4 (\"GFGPGLP-------X \": 16 characters, 15 expected, with a blank "
      "after it (the field is read as it stands: trim its values))",
      // A blank before the coding scheme takes the unit to the point class's layer of tactical graphics where
      // the default renderer draws it: either layer says why.
      "object id 2 (\" SFGPUCI----D---\"", "16 characters, 15 expected, with a blank before it",
      "object id 3 (\"SFGPUCI----D---  \": not a symbol identifier: 17 characters, 15 expected, with blanks after it"};
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"map"}, {"map", "--renderer", "simple"}, {"globe"}}) {
    SCOPED_TRACE(command.back());
    std::vector<std::string> arguments = command;
    arguments.insert(arguments.end(), {"--data", data, "--px", "300x200", "--out", File("lengths.png")});
    const Outcome run = Run(arguments);
    EXPECT_EQ(3, run.status) << run.err;
    EXPECT_TRUE(HoldsAll(run.err, told)) << run.err;
  }
}

// What the data holds but cannot be read or placed is told, with status 3: a class its GeoPackage lists without a
// table (a table dropped by another tool: its features are lost), and a class whose coordinate system is unknown
// (drawn at its numbers, placed nowhere on the earth), on the map and on the globe.
TEST_F(MapCensusTest, ClassesTheDataCannotHoldOrPlaceAreTold) {
  setenv("LP_NUM_THREADS", "2", 1);
  const XY a{10.0, 50.0}, b{10.1, 50.04};
  const std::string broken = File("broken.gpkg");
  WriteGraphics(broken, "lines", wkbLineString, {{"GFGPGLP-------X", {a, b}, {}}});
  const std::string unknown = File("unknown.gpkg");
  WriteGraphics(unknown, "lines", wkbLineString, {{"GFGPGLP-------X", {a, b}, {}}});
  auto edit = [](const std::string& path, const std::vector<std::string>& statements) {
    GDALDataset* dataset = OpenGeoPackage(path);
    ASSERT_TRUE(dataset);
    for (const std::string& statement : statements) dataset->ExecuteSQL(statement.c_str(), nullptr, nullptr);
    GDALClose(dataset);
  };
  edit(broken, {"INSERT INTO gpkg_contents (table_name, data_type, identifier, srs_id) VALUES ('lost', 'features', "
                "'lost', 4326)",
                "INSERT INTO gpkg_geometry_columns VALUES ('lost', 'geom', 'LINESTRING', 4326, 0, 0)"});
  edit(unknown, {"UPDATE gpkg_contents SET srs_id = 999999", "UPDATE gpkg_geometry_columns SET srs_id = 999999"});
  const std::string unplaced = "warning: lines: no coordinate system that can be read";
  struct Case {
    std::string data;
    bool placed;  // the features drawn are placed where the data means them
    std::string told;
  };
  const Case cases[] = {
      {broken, true,
       "The GeoPackage lists the feature class \"lost\" in its contents, but holds no table of that name"},
      {unknown, false, unplaced},
  };
  for (const Case& c : cases)
    for (const char* command : {"map", "globe"}) {
      SCOPED_TRACE(c.data + " " + command);
      std::filesystem::remove(File("told.png"));
      const Outcome run = Run({command, "--data", c.data, "--px", "300x200", "--out", File("told.png")});
      EXPECT_TRUE(HoldsAll(run.err, {c.told})) << run.err;
      EXPECT_TRUE(std::filesystem::exists(File("told.png"))) << "the class that can be drawn is drawn";
      EXPECT_EQ(3, run.status) << run.err;
      if (c.placed) {
        EXPECT_TRUE(HoldsAll(run.err, {"warning: lost: its features are left out"})) << run.err;
      }
    }
}

// Values of the data reach the terminal escaped: a class name and identifiers holding escape sequences, a
// newline and a tab can neither clear the screen nor forge a line of quolmap's own (the census, the sheet's
// lines).
TEST_F(MapCensusTest, ControlCharactersOfTheDataArePrintedEscaped) {
  const std::string data = File("hostile.gpkg");
  {
    GDALDataset* dataset = OpenGeoPackage(data);
    ASSERT_TRUE(dataset);
    OGRLayer* layer = NewClass(dataset, "red\x1b[31mteam", wkbPoint, OFTString, {"NAME"});
    ASSERT_TRUE(layer);
    for (const char* identifier : {"SZGPUC\x1b[2J-\x1b[H-", "SFGPUCI\nquolmap: drew 1 layer into x.png",
                                   "SFGPU\tCI----D--", "SFGPUCI----D---"}) {
      OGRFeature* feature = OGRFeature::CreateFeature(layer->GetLayerDefn());
      feature->SetField("Symbol_ID", identifier);
      feature->SetField("NAME", "A Company\x1b[8m\nquolmap: drew 1 layer");
      OGRPoint point(kHere.first, kHere.second);
      feature->SetGeometry(&point);
      ASSERT_EQ(OGRERR_NONE, layer->CreateFeature(feature));
      OGRFeature::DestroyFeature(feature);
    }
    GDALClose(dataset);
  }
  const Outcome run = Map(data, {"--select", "10,50"});
  EXPECT_EQ(3, run.status) << run.err;
  EXPECT_TRUE(HoldsAll(run.out, {"selected red\\x1b[31mteam: ", "A Company\\x1b[8m\\nquolmap: drew 1 layer"}))
      << run.out;
  EXPECT_TRUE(HoldsAll(run.err, {"warning: red\\x1b[31mteam: ", "(\"SZGPUC\\x1b[2J-\\x1b[H-\"",
                                 "(\"SFGPUCI\\nquolmap: drew 1 layer into x.png\"", "(\"SFGPU\\tCI----D--\""}))
      << run.err;
  std::ofstream(File("ids.txt")) << "SFGPUC\x1b[2J-\x1b[H--\nSFGPUCI----D---\tthe second \x1b[31m\n";
  const Outcome sheet = Run({"sheet", "--ids", File("ids.txt"), "--px", "32", "--outdir", File("sheet")});
  EXPECT_EQ(3, sheet.status) << sheet.err;
  EXPECT_TRUE(HoldsAll(sheet.out, {"SFGPUC\\x1b[2J-\\x1b[H--\terror: ", "SFGPUCI----D---\tok"})) << sheet.out;
  for (const Outcome& printed : {run, sheet}) {
    EXPECT_EQ(std::string::npos, (printed.out + printed.err).find('\x1b'));
    for (const std::string& line : LinesOf(printed.out + printed.err))
      EXPECT_NE(0u, line.rfind("quolmap: drew", 0)) << line;
  }
}

// Areas refused for their make-up are told what in it does not fit, as the renderers take the graphic from an
// area (a breach's triangle, attack and support by fire of 3 and 4 vertices), and graphics of an affiliation or
// status letter the standard does not have are counted drawn wrongly with how they are drawn; on the map, under
// --renderer simple and on the globe, from a CSV made a GeoPackage by ogr2ogr.
TEST_F(MapCensusTest, AreasRefusedForTheirMakeUpAndLettersTheStandardLacksAreTold) {
  testsupport::WriteText(
      File("areas.csv"),
      "WKT,Symbol_ID\n"
      "\"POLYGON ((10.0 50.0,10.04 50.0,10.02 50.03,10.0 50.0),(10.015 50.005,10.025 50.005,10.02 50.01,10.015 "
      "50.005))\",GFTPH---------X\n"
      "\"MULTIPOLYGON (((10.1 50.0,10.14 50.0,10.12 50.03,10.1 50.0)),((10.2 50.0,10.24 50.0,10.22 50.03,10.2 "
      "50.0)))\",GFTPH---------X\n"
      "\"POLYGON ((10.3 50.0,10.34 50.0,10.34 50.03,10.3 50.03,10.3 50.0))\",GFTPH---------X\n"
      "\"POLYGON ((10.4 50.0,10.44 50.0,10.44 50.03,10.42 50.04,10.4 50.03,10.4 50.0))\",GFGPOAF-------X\n"
      "\"POLYGON ((10.5 50.0,10.54 50.0,10.54 50.03,10.52 50.04,10.5 50.03,10.5 50.0))\",GFGPOAS-------X\n"
      "\"POLYGON ((10.6 50.0,10.64 50.0,10.62 50.03,10.6 50.0))\",GFTPH---------X\n");
  testsupport::WriteText(File("lines.csv"), "WKT,Symbol_ID\n"
                                            "\"LINESTRING (10 50.1,10.1 50.1)\",GZGPGLP----F--X\n"
                                            "\"LINESTRING (10 50.12,10.1 50.12)\",GFGZGLP----F--X\n"
                                            "\"LINESTRING (10 50.14,10.1 50.14)\",GFGPGLP----F--X\n"
                                            "\"LINESTRING (10 50.16,10.1 50.16)\",GUGAGLP----F--X\n");
  const std::string data = File("shapes.gpkg");
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "areas", "-nlt", "MULTIPOLYGON"},
                                     data, File("areas.csv")));
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-update", "-a_srs", "EPSG:4326", "-nln", "lines"}, data, File("lines.csv")));
  const std::string refused = "areas: 1 of 6 features drawn wrongly, drawn as the default renderer's magenta "
                              "stand-in: the renderer ";
  const std::vector<std::string> areas = {
      refused + "\"All Tactical Graphics (2525B)\" refused it: its area has a hole, where the graphic is drawn from "
                "one ring: object id 1",
      refused + "\"All Tactical Graphics (2525B)\" refused it: its area has 2 parts, where the graphic is drawn from "
                "one: object id 2",
      refused + "\"All Tactical Graphics (2525B)\" refused it: its area has 4 vertices where the graphic takes 3: "
                "object id 3",
      refused + "\"C2&GM Area Graphics (2525B)\" refused it: its area has 5 vertices where the graphic takes 3: "
                "object id 4",
      refused + "\"C2&GM Area Graphics (2525B)\" refused it: its area has 5 vertices where the graphic takes 4: "
                "object id 5"};
  const std::vector<std::string> letters = {
      "lines: 1 of 4 features drawn wrongly, its affiliation \"Z\" is none of the standard's (P, U, A, F, N, S, H, "
      "G, W, M, D, L, J, K): drawn in black: object id 1 (\"GZGPGLP----F--X\")",
      "lines: 1 of 4 features drawn wrongly, its status \"Z\" is none of the standard's (A anticipated, P present): "
      "drawn as present: object id 2 (\"GFGZGLP----F--X\")"};
  const Outcome map = Map(data);
  EXPECT_EQ(3, map.status) << map.err;
  EXPECT_TRUE(HoldsAll(map.err, areas)) << map.err;
  EXPECT_TRUE(HoldsAll(map.err, letters)) << map.err;
  EXPECT_EQ(areas.size() + letters.size(), LinesOf(map.err).size()) << map.err;
  const Outcome plain = Map(data, {"--layer", "lines", "--renderer", "simple"});
  EXPECT_EQ(3, plain.status) << plain.err;
  EXPECT_TRUE(HoldsAll(plain.err, letters)) << plain.err;
  const Outcome globe = Run({"globe", "--data", data, "--px", "200x150", "--out", File("globe.png")});
  EXPECT_EQ(3, globe.status) << globe.err;
  EXPECT_TRUE(HoldsAll(globe.err, letters)) << globe.err;
  EXPECT_TRUE(HoldsAll(globe.err, {areas[0], areas[3]})) << globe.err;
}

// Areas whose rings have no area (two points, three in a row, a sliver of 1e-12) are left out as an area of no
// extent, as a ring of one point is, on the map, under --renderer simple and on the globe: they drew a line
// carrying the area's labels, counted drawn, status 0. Nothing of them is drawn beside a true area: the
// image is the true area's alone.
TEST_F(MapCensusTest, RingsOfNoAreaAreAreasOfNoExtent) {
  const std::string rings = "\"POLYGON ((10.0 50.0,10.02 50.01,10.0 50.0))\",GFFPACNI------X,NFA 1\n"
                            "\"POLYGON ((10.1 50.0,10.11 50.005,10.12 50.01,10.1 50.0))\",GFGPGAG-------X,AREA 2\n"
                            "\"POLYGON ((10.2 50.0,10.22 50.01,10.22 50.010000000001,10.2 50.0))\",GFMPOFA-------X,"
                            "MINES 3\n"
                            "\"POLYGON ((10.3 50.0,10.3 50.0,10.3 50.0,10.3 50.0))\",GFGPGAG-------X,AREA 4\n";
  const std::string area = "\"POLYGON ((10.4 50.0,10.42 50.0,10.42 50.02,10.4 50.02,10.4 50.0))\",GFGPGAG-------X,TRUE\n";
  testsupport::WriteText(File("rings.csv"), "WKT,Symbol_ID,Name\n" + rings + area);
  testsupport::WriteText(File("area.csv"), "WKT,Symbol_ID,Name\n" + area);
  for (const char* name : {"rings", "area"}) {
    ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "areas"}, File(name + std::string(".gpkg")),
                                       File(name + std::string(".csv"))));
  }
  const std::string told = "areas: 4 of 5 features left out, draws nothing: an area of no extent: object id 1 "
                           "(\"GFFPACNI------X\"), object id 2 (\"GFGPGAG-------X\"), object id 3 "
                           "(\"GFMPOFA-------X\"), ...";
  const std::vector<std::string> extent = {"--extent", "9.99,49.99,10.43,50.03"};
  for (const std::vector<std::string>& options : {std::vector<std::string>{}, {"--renderer", "simple"}}) {
    SCOPED_TRACE(options.empty() ? "map" : "--renderer simple");
    std::vector<std::string> all = extent;
    all.insert(all.end(), options.begin(), options.end());
    const Outcome map = Map(File("rings.gpkg"), all);
    EXPECT_EQ(3, map.status) << map.err;
    EXPECT_TRUE(HoldsAll(map.err, {told})) << map.err;
    const PngImage drawn(File("map.png"));
    const Outcome alone = Map(File("area.gpkg"), all);
    ASSERT_EQ(0, alone.status) << alone.err;
    EXPECT_EQ("", ImageDifference(drawn, PngImage(File("map.png"))));
  }
  const Outcome globe = Run({"globe", "--data", File("rings.gpkg"), "--px", "200x150", "--out", File("globe.png")});
  EXPECT_EQ(3, globe.status) << globe.err;
  EXPECT_TRUE(HoldsAll(globe.err, {told})) << globe.err;
}

// A letter that no identifier has in places 11 to 15 (a control character, a digit, "*", a letter beyond the
// place's, one outside ASCII, a space of no width) is counted as an affiliation the standard lacks is, on the
// map and on the globe: a force element's as an identifier that is not valid, which the symbol command
// refuses, and a tactical graphic's drawn wrongly, without it. They were drawn without them, status 0.
TEST_F(MapCensusTest, LettersNoIdentifierHasInPlaces11To15AreTold) {
  struct Case {
    const char* letter;
    size_t place;  // 11 to 15
    const char* told;  // in the census line of a tactical graphic
  };
  const Case cases[] = {{"\t", 11, "\"\\t\" in place 11 (the symbol modifier)"},
                        {"9", 11, "\"9\" in place 11 (the symbol modifier)"},
                        {"N", 12, "\"N\" in place 12 (the echelon or mobility)"},
                        {"\x1b", 13, "\"\\x1b\" in place 13 (the country)"},
                        {"*", 13, "\"*\" in place 13 (the country)"},
                        {"\xd0\x90", 13, "\"\xd0\x90\" in place 13 (the country)"},
                        {"\xe2\x80\x8b", 14, "\"\\u200b\" in place 14 (the country)"},
                        {"Q", 15, "\"Q\" in place 15 (the order of battle)"},
                        {"\x7f", 15, "\"\\x7f\" in place 15 (the order of battle)"}};
  std::string units = "WKT,Symbol_ID\n", lines = "WKT,Symbol_ID\n";
  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string at = std::to_string(10 + 0.01 * static_cast<double>(i));
    std::string unit = "SFGPUCI----D---", line = "GFGPGLP-------X";
    unit.replace(cases[i].place - 1, 1, cases[i].letter);
    line.replace(cases[i].place - 1, 1, cases[i].letter);
    units += "\"POINT (" + at + " 50)\"," + unit + "\n";
    lines += "\"LINESTRING (" + at + " 50.1," + at + " 50.2)\"," + line + "\n";
  }
  const std::string data = File("letters.gpkg");
  testsupport::WriteText(File("units.csv"), units);
  testsupport::WriteText(File("lines.csv"), lines);
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "units"}, data, File("units.csv")));
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-update", "-a_srs", "EPSG:4326", "-nln", "lines"}, data, File("lines.csv")));
  const std::vector<std::string> outcomes = {Map(data).err,
                                             Run({"globe", "--data", data, "--px", "200x150", "--out", File("globe.png")}).err};
  for (const std::string& err : outcomes) {
    const std::string count = std::to_string(std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
      SCOPED_TRACE(cases[i].told);
      EXPECT_TRUE(HoldsAll(err, {"lines: 1 of " + count + " features drawn wrongly, the letter " + cases[i].told +
                                 " is none an identifier has there: drawn without it: object id " +
                                 std::to_string(i + 1) + " (\""}))
          << err;
    }
    // The force elements: those of a control character left out, the others drawn wrongly, none drawn as asked.
    EXPECT_TRUE(HoldsAll(err, {"units: 3 of " + count + " features left out, not a valid force-element identifier",
                               "units: 6 of " + count + " features drawn wrongly, not a valid force-element identifier"}))
        << err;
  }
  for (const char* unit : {"SFGPUCI---9D---", "SFGPUCI----N---", "SFGPUCI----D*--", "SFGPUCI----D--Q"}) {
    SCOPED_TRACE(unit);
    const Outcome symbol = Run({"symbol", "--sidc", unit, "--px", "64", "--out", File("unit.png")});
    EXPECT_EQ(1, symbol.status);
    EXPECT_TRUE(HoldsAll(symbol.err, {"is none an identifier has there"})) << symbol.err;
  }
}

// A map is blank by what it shows: an --extent inside a retain's circle, off its two points, draws the arc and
// is no blank map; an --extent off the whole drawing is, with the warning and status 3.
TEST_F(MapCensusTest, AnExtentIsBlankByWhatItShows) {
  testsupport::WriteText(File("retain.csv"), "WKT,Symbol_ID\n\"LINESTRING (0 0,0.02 0)\",GFTPQ---------X\n");
  const std::string data = File("retain.gpkg");
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "tasks"}, data, File("retain.csv")));
  const Outcome inside = Map(data, {"--extent", "0.004,0.004,0.024,0.024"});
  EXPECT_EQ(0, inside.status) << inside.err;
  EXPECT_EQ("", inside.err);
  EXPECT_GT(PngImage(File("map.png")).Count([](const Rgb& p) { return !IsWhite(p); }), 100) << "the arc";
  const Outcome off = Map(data, {"--extent", "0.1,0.1,0.124,0.124"});
  EXPECT_EQ(3, off.status) << off.err;
  EXPECT_TRUE(HoldsAll(off.err, {"warning: --extent holds none of the features, and the map is blank"})) << off.err;
}

// An --srs whose area of use lies away from the data (EPSG:2583, a slip for 25832, is for 22.5 to 25.5 E) is
// warned of, with how far, and the status is 3; a system for the data's place says nothing.
TEST_F(MapCensusTest, ASystemWhoseAreaOfUseLiesAwayFromTheDataIsTold) {
  testsupport::WriteText(File("units.csv"), "WKT,Symbol_ID\n\"POINT (10 50)\",SFGPUCI----D---\n"
                                            "\"LINESTRING (10 50.02,10.1 50.02)\",GFGPGLP-------X\n");
  const std::string data = File("units.gpkg");
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "units"}, data, File("units.csv")));
  const Outcome slip = Map(data, {"--srs", "EPSG:2583"});
  EXPECT_EQ(3, slip.status) << slip.err;
  EXPECT_TRUE(HoldsAll(slip.err, {"warning: --srs EPSG:2583: the data (longitude ", "lie 12.",
                                  " degrees outside the area of use of Pulkovo 1942 / 3-degree Gauss-Kruger CM 24E "
                                  "(longitude 22.50 to 25.50, latitude 47.71 to 59.75)",
                                  "to do: check the code"}))
      << slip.err;
  for (const char* srs : {"EPSG:25832", "EPSG:3035", "EPSG:4326"}) {
    const Outcome fits = Map(data, {"--srs", srs});
    EXPECT_EQ(0, fits.status) << srs << "\n" << fits.err;
    EXPECT_EQ("", fits.err) << srs;
  }
  // A zone's system used a little beyond its edge, as a state's data in its official zone are: shapefiles in
  // EPSG:25832 east of 12 E (its area of use ends at 12.01), drawn in their own system.
  for (const char* east : {"12.3", "14.8"}) {
    SCOPED_TRACE(east);
    testsupport::WriteText(File("east.csv"), std::string("WKT,Symbol_ID\n\"POINT (") + east +
                                                 " 49.5)\",SFGPUCI----D---\n\"POINT (" + east +
                                                 " 49.6)\",SFGPUCI----D---\n");
    std::filesystem::remove_all(File("east"));
    ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "ESRI Shapefile", "-s_srs", "EPSG:4326", "-t_srs", "EPSG:25832"},
                                       File("east"), File("east.csv")));
    const Outcome own = Map(File("east"), {"--srs", "EPSG:25832"});
    EXPECT_EQ(0, own.status) << own.err;
    EXPECT_EQ("", own.err);
  }
  const Outcome far = Map(data, {"--srs", "EPSG:25834"});
  EXPECT_EQ(3, far.status) << far.err;
  EXPECT_TRUE(HoldsAll(far.err, {"warning: --srs EPSG:25834: the data", "outside the area of use",
                                 "leave out --srs (the UTM zone of the data's centre)"}))
      << far.err;
  // Projected data are drawn in their own system without --srs, which the remedy names.
  const Outcome own = Map(File("east"), {"--srs", "EPSG:25834"});
  EXPECT_EQ(3, own.status) << own.err;
  EXPECT_TRUE(HoldsAll(own.err, {"warning: --srs EPSG:25834: the data", "leave out --srs (the data's own coordinate "
                                 "system)"}))
      << own.err;
}

// Designations in the scripts of the staffs that write them are drawn from the installed fonts that have their
// letters, not as boxes, and the map is drawn as asked; a label holding a letter that no installed font has
// (U+0378, which none has) is drawn with a box, told with the letter named, and the status is 3; so too as
// plain layers (--renderer simple). A label is drawn on one line: a line break or a tab in it (a field edited
// on several lines) is drawn as a box too, which the map told of by no word, status 0.
TEST_F(MapCensusTest, ALabelLetterNoInstalledFontHasIsTold) {
  struct Case {
    const char* designation;
    const char* checkpoint;
    int status;
    std::vector<std::string> told;
    std::vector<std::string> toldPlain;
  };
  const Case cases[] = {
      {"\xEC\x84\x9C\xEC\x9A\xB8 1", "\xE6\x9D\xB1\xE4\xBA\xAC CP", 0, {}, {}},
      {"\xD8\xA7\xD9\x84\xD8\xB1\xD9\x8A\xD8\xA7\xD8\xB6 4", "\xD7\x99\xD7\xA8 \xCE\xA9 \xD0\x96", 0, {}, {}},
      {"\xCD\xB8 1", "CP \xEC\x84\x9C\xCD\xB9", 3,
       {"units, force elements: 1 of 1 feature drawn wrongly, a letter of its label no installed font has is drawn "
        "as a box: U+0378 \"\xCD\xB8\": object id 1",
        "units, tactical graphics: 1 of 1 feature drawn wrongly, a letter of its label no installed font has is drawn "
        "as a box: U+0379 \"\xCD\xB9\": object id 2"},
       {"units: 1 of 2 features drawn wrongly, a letter of its label no installed font has is drawn as a box: U+0378 "
        "\"\xCD\xB8\": object id 1",
        "units: 1 of 2 features drawn wrongly, a letter of its label no installed font has is drawn as a box: U+0379 "
        "\"\xCD\xB9\": object id 2"}},
      {"\"1\n12 INF\"", "\"CP\t7\"", 3,
       {"units, force elements: 1 of 1 feature drawn wrongly, a control character of its label is drawn as a box "
        "(a label is drawn on one line): U+000A (line feed): object id 1",
        "units, tactical graphics: 1 of 1 feature drawn wrongly, a control character of its label is drawn as a box "
        "(a label is drawn on one line): U+0009 (tab): object id 2"},
       {"units: 1 of 2 features drawn wrongly, a control character of its label is drawn as a box (a label is drawn "
        "on one line): U+000A (line feed): object id 1",
        "units: 1 of 2 features drawn wrongly, a control character of its label is drawn as a box (a label is drawn "
        "on one line): U+0009 (tab): object id 2"}},
      {"\"\xCD\xB8\t\x7F" "2\"", "CP", 3,
       {"units, force elements: 1 of 1 feature drawn wrongly, a letter of its label no installed font has is drawn "
        "as a box: U+0378 \"\xCD\xB8\"; control characters of its label are drawn as boxes (a label is drawn on "
        "one line): U+0009 (tab), U+007F: object id 1"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.designation);
    testsupport::WriteText(File("scripts.csv"), std::string("WKT,Symbol_ID,UniqueDesignation\n") +
                                                    "\"POINT (127.00 37.50)\",SFGPUCI----E---," + c.designation +
                                                    "\n\"POINT (127.02 37.44)\",GFGPGPPC------X," + c.checkpoint + "\n");
    const std::string data = File("scripts.gpkg");
    std::filesystem::remove(data);
    ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "units"}, data,
                                       File("scripts.csv")));
    const Outcome drawn = Map(data);
    EXPECT_EQ(c.status, drawn.status) << drawn.err;
    const Outcome plain = Map(data, {"--renderer", "simple"});
    EXPECT_EQ(c.status, plain.status) << plain.err;
    if (c.told.empty()) {
      EXPECT_EQ("", drawn.err);
      EXPECT_EQ("", plain.err);
    }
    EXPECT_TRUE(HoldsAll(drawn.err, c.told)) << drawn.err;
    EXPECT_TRUE(HoldsAll(plain.err, c.toldPlain)) << plain.err;
  }
}

// A shapefile of a folder that GDAL cannot read whole (its shapes or its index missing, its index cut or
// damaged, its shapes or its table cut short, even inside the last row, its table missing or its field
// descriptors garbled) is counted as left out with what is wrong with it and the remedy, and the folder's
// others are drawn: the index's faults and the missing shapes were left out of the map without a word, status
// 0 (also with --strict), the .shp cut at half lost its last features as "no shape", the .dbf cut short
// refused the whole folder as a where clause that could not be used, and the table missing or garbled refused
// it for a field of symbol identifiers to name. Alone it is refused with the same words (it was "no table or
// feature class").
TEST_F(MapCensusTest, ADamagedShapefileOfAFolderIsCountedWithWhatIsWrongAndTheOthersDrawn) {
  std::string lines = "WKT,Symbol_ID,Name\n";
  for (int i = 0; i < 40; ++i)
    lines += "\"LINESTRING (127." + std::to_string(10 + i) + " 37.8,127." + std::to_string(40 + i) +
             " 38.2)\",GFGPGLP-------X,L" + std::to_string(i) + "\n";
  testsupport::WriteText(File("lines.csv"), lines);
  testsupport::WriteText(File("units.csv"), "WKT,Symbol_ID,Name\n\"POINT (127.25 38.14)\",SFGPUCA----E---,1st Tank Bn\n");
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    std::function<void(const fs::path& folder)> damage;
    std::vector<std::string> told;
    bool alone = true;  // whether its .shp is left to be named alone
  };
  auto cut = [](const fs::path& file, double share) { fs::resize_file(file, static_cast<uintmax_t>(fs::file_size(file) * share)); };
  const std::string restore = "GDAL makes it again with SHAPE_RESTORE_SHX=YES (ogrinfo --config SHAPE_RESTORE_SHX YES "
                              "lines.shp)";
  const Case cases[] = {
      {"shx missing", [](const fs::path& f) { fs::remove(f / "lines.shx"); }, {"lines.shx, its index, is missing", restore}},
      {"shx cut", [&](const fs::path& f) { cut(f / "lines.shx", 0.5); }, {"lines.shx, its index, is cut short (", restore}},
      {"shx damaged",
       [](const fs::path& f) { std::fstream(f / "lines.shx", std::ios::in | std::ios::out | std::ios::binary) << "garbage!"; },
       {"lines.shx, its index, is damaged", restore}},
      {"shp cut", [&](const fs::path& f) { cut(f / "lines.shp", 0.5); },
       {"lines.shp, its shapes, is cut short (", "copy it again from where it came from"}},
      {"dbf cut", [&](const fs::path& f) { cut(f / "lines.dbf", 0.9); },
       {"lines.dbf, its table, is cut short (", " rows): copy it again"}},
      // Its end-of-file mark and the last byte of its last row gone.
      {"dbf cut in its last row",
       [](const fs::path& f) { fs::resize_file(f / "lines.dbf", fs::file_size(f / "lines.dbf") - 2); },
       {"lines.dbf, its table, is cut short (", " rows): copy it again"}},
      {"shp missing", [](const fs::path& f) { fs::remove(f / "lines.shp"); },
       {"lines.shp, its shapes, is missing: copy it again from where it came from"}, false},
      {"dbf missing", [](const fs::path& f) { fs::remove(f / "lines.dbf"); },
       {"lines.dbf, its table of attributes, is missing: copy it again from where it came from"}},
      {"dbf garbled",
       [](const fs::path& f) {
         std::fstream dbf(f / "lines.dbf", std::ios::in | std::ios::out | std::ios::binary);
         dbf.seekp(40);
         dbf << "garbage!garbage!garbage!";
       },
       {"lines.dbf, its table, is damaged (its field descriptors are garbled): copy it again"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string named = c.name;
    std::replace(named.begin(), named.end(), ' ', '-');
    const fs::path folder = File(named);
    fs::create_directory(folder);
    for (const char* name : {"lines", "units"})
      ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "ESRI Shapefile", "-s_srs", "EPSG:4326", "-t_srs", "EPSG:32652", "-oo",
                                          "GEOM_POSSIBLE_NAMES=WKT", "-nln", name},
                                         (folder / (std::string(name) + ".shp")).string(), File(std::string(name) + ".csv")));
    c.damage(folder);
    std::vector<std::string> told = c.told;
    told.push_back("The shapefile lines cannot be read: ");
    const Outcome run = Run({"map", "--data", folder.string(), "--px", "300", "--out", File("folder.png")});
    EXPECT_EQ(3, run.status) << run.err;
    EXPECT_TRUE(HoldsAll(run.out, {"drew 1 layer"})) << run.out;
    EXPECT_TRUE(HoldsAll(run.err, told)) << run.err;
    EXPECT_TRUE(HoldsAll(run.err, {"warning: lines: "})) << run.err;
    const Outcome strict = Run({"map", "--data", folder.string(), "--strict", "--px", "300", "--out", File("strict.png")});
    EXPECT_EQ(1, strict.status) << strict.err;
    const Outcome alone = Run({"map", "--data", (folder / "lines.shp").string(), "--out", File("alone.png")});
    EXPECT_EQ(1, alone.status) << alone.err;
    EXPECT_TRUE(HoldsAll(alone.err, c.alone ? told : std::vector<std::string>{"there is no dataset"})) << alone.err;
  }
  // A table of attributes alone, a .dbf without shapes, is no damaged shapefile: the folder draws untold.
  const fs::path tabled = File("tabled");
  fs::create_directory(tabled);
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "ESRI Shapefile", "-s_srs", "EPSG:4326", "-t_srs", "EPSG:32652", "-oo",
                                      "GEOM_POSSIBLE_NAMES=WKT", "-nln", "units"},
                                     (tabled / "units.shp").string(), File("units.csv")));
  testsupport::WriteText(File("callsigns.csv"), "Unit,Callsign\n1st Tank Bn,IRON\n");
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "ESRI Shapefile", "-nln", "callsigns"}, (tabled / "callsigns.dbf").string(),
                                     File("callsigns.csv")));
  ASSERT_TRUE(fs::exists(tabled / "callsigns.dbf"));
  ASSERT_FALSE(fs::exists(tabled / "callsigns.shp"));
  const Outcome table = Run({"map", "--data", tabled.string(), "--strict", "--px", "300", "--out", File("tabled.png")});
  EXPECT_EQ(0, table.status) << table.err;
  EXPECT_EQ("", table.err);
}

}  // namespace
}  // namespace quolmaptest
