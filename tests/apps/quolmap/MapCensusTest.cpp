// quolmap map run as a program on GeoPackages written by GDAL as users write them, with features that cannot be
// drawn as asked: what each layer leaves out or draws wrongly is counted and told a line per reason with the
// first object ids and values, the exit status says whether all, some or nothing was drawn, --strict makes
// every shortfall an error, and an identifier field that holds no text is refused.
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/apps/quolmap/PngImage.h"
#include "tests/apps/quolmap/ProgramRun.h"

namespace quolmaptest {
namespace {

// One feature: its point (none for a NULL shape) and its identifier (none for NULL).
struct Row {
  std::optional<std::pair<double, double>> point;
  std::optional<std::string> identifier;
};

// A GeoPackage of one class "units" written by GDAL: the identifier column of the field type (a text column
// without a width, as GDAL writes from CSV), a NAME column, and the shape column "geom" (GDAL's own name).
void WriteGeoPackage(const std::string& path, OGRwkbGeometryType type, OGRFieldType identifierType,
                     const std::vector<Row>& rows) {
  GDALAllRegister();
  GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GPKG");
  ASSERT_TRUE(driver);
  GDALDataset* dataset = driver->Create(path.c_str(), 0, 0, 0, GDT_Unknown, nullptr);
  ASSERT_TRUE(dataset);
  OGRSpatialReference wgs84;
  wgs84.importFromEPSG(4326);
  wgs84.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  OGRLayer* layer = dataset->CreateLayer("units", &wgs84, type, nullptr);
  ASSERT_TRUE(layer);
  OGRFieldDefn name("NAME", OFTString);
  OGRFieldDefn identifier("Symbol_ID", identifierType);
  layer->CreateField(&name);
  layer->CreateField(&identifier);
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
  const Case cases[] = {
      {"every shape NULL", OFTString, {{std::nullopt, "SFGPUCI----D---"}, {std::nullopt, "SHGPUCA----E---"}}, {},
       {"the layers have no extent to draw: none of their features has a shape"}},
      {"every identifier NULL", OFTString, {{kHere, std::nullopt}, {kThere, std::nullopt}}, {},
       {"units: 2 of 2 features left out, no symbol identifier: object id 1, object id 2"}},
      {"identifiers of integers", OFTInteger, {{kHere, "1"}}, {}, {"the field Symbol_ID of units holds numbers"}},
      {"identifiers of blobs", OFTBinary, {{kHere, "1"}}, {}, {"the field Symbol_ID of units holds binary values"}},
      {"the shape column named", OFTString, {{kHere, "SFGPUCI----D---"}}, {"--field", "geom"},
       {"the field geom of units holds shapes"}},
      {"names for identifiers", OFTString, {{kHere, "SFGPUCI----D---"}}, {"--field", "NAME"},
       {"units: 1 of 1 feature left out, not a valid", "object id 1 (\"unit 1\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string data = File(std::string(c.name) + ".gpkg");
    WriteGeoPackage(data, wkbPoint, c.type, c.rows);
    const Outcome run = Map(data, c.options);
    EXPECT_EQ(1, run.status) << run.err;
    EXPECT_TRUE(HoldsAll(run.err, c.told));
    EXPECT_FALSE(std::filesystem::exists(File("map.png")));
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
  EXPECT_TRUE(HoldsAll(run.err, {"warning: units: 1 of 6 features left out, no shape: object id 3",
                                 "1 of 6 features left out, not a valid force-element identifier: object id 4 "
                                 "(\"SZGPUCI----D---\": affiliation \"Z\" is unknown)",
                                 "1 of 6 features drawn wrongly, drawn with a default icon or frame: object id 5",
                                 "1 of 6 features left out, no symbol identifier: object id 6"}));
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

}  // namespace
}  // namespace quolmaptest
