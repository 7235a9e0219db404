// quolmap map reads the identifiers from the field asked for, tells a class that cannot be drawn with the fields
// it has, and chooses features by a where clause.
#include <filesystem>
#include <string>
#include <vector>

#include "tests/apps/quolmap/UserDataMap.h"

namespace quolmaptest::userdata::identifierfields {
namespace {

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

}  // namespace
}  // namespace quolmaptest::userdata::identifierfields
