// A where clause's fields however they are named (plain, "quoted" as QGIS writes them, `quoted`, [bracketed],
// in any case): a class that lacks one is left out and told with its fields, alone or beside classes that have
// it, though SQLite reads an unknown "quoted" name as a text and selects by it; a clause no class takes names
// each class with its fields.
#include <string>
#include <vector>

#include "tests/apps/quolmap/PngImage.h"
#include "tests/apps/quolmap/ProgramRun.h"
#include "tests/support/UserData.h"

namespace quolmaptest {
namespace wherefieldquoting {

constexpr char kWithout[] =
    "WKT,Symbol_ID,Name\n"
    "\"POINT (10.00 50.00)\",SFGPUCI----D---,A Coy\n"
    "\"POINT (10.05 50.02)\",SFGPUCR----D---,B Coy\n";
constexpr char kWith[] =
    "WKT,Symbol_ID,HigherFormation\n"
    "\"POINT (10.01 50.01)\",SFGPUCA----D---,200\n"
    "\"POINT (10.04 50.01)\",SHGPUCA----D---,300\n";
constexpr char kLacking[] =
    "b: 2 of 2 features left out, the where clause names HigherFormation, a field it does not have (its fields: "
    "WKT, Symbol_ID, Name)";

class WhereFieldQuotingTest : public QuolmapRun {
 protected:
  // A GeoPackage of the class b without HigherFormation, and with `withA` the class a that has it.
  std::string Data(const std::string& name, bool withA) {
    testsupport::WriteText(File("b.csv"), kWithout);
    testsupport::WriteText(File("a.csv"), kWith);
    const std::string data = File(name);
    EXPECT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "b"}, data, File("b.csv")));
    if (withA) {
      EXPECT_EQ("", testsupport::Ogr2Ogr({"-update", "-a_srs", "EPSG:4326", "-nln", "a"}, data, File("a.csv")));
    }
    return data;
  }
};

TEST_F(WhereFieldQuotingTest, AClassLackingTheFieldIsLeftOutHoweverTheFieldIsQuoted) {
  const std::string one = Data("one.gpkg", false), two = Data("two.gpkg", true);
  const std::vector<std::string> clauses = {"\"HigherFormation\" <> '200'", "\"higherformation\" = '200'",
                                            "`HigherFormation` <> '200'", "[HigherFormation] = '200'",
                                            "HIGHERFORMATION <> '200'"};
  for (const std::string& where : clauses) {
    SCOPED_TRACE(where);
    // Alone it has nothing to draw, and says why with its fields; nothing is written.
    const Outcome alone = Run({"map", "--data", one, "--where", where, "--px", "200", "--out", File("alone.png")});
    EXPECT_EQ(1, alone.status) << alone.err;
    EXPECT_TRUE(HoldsAll(alone.err, {"(its fields: WKT, Symbol_ID, Name)"})) << alone.err;
    EXPECT_EQ(std::string::npos, alone.err.find("has no feature")) << alone.err;
    EXPECT_TRUE(PngImage(File("alone.png")).Width() == 0) << "nothing is written";
    // Beside a class that has the field it is left out, told, and the other drawn as by itself.
    const Outcome both = Run({"map", "--data", two, "--where", where, "--px", "200", "--out", File("both.png")});
    EXPECT_EQ(3, both.status) << both.err;
    EXPECT_TRUE(HoldsAll(both.err, {"warning: b: 2 of 2 features left out, the where clause names",
                                    "(its fields: WKT, Symbol_ID, Name)"}))
        << both.err;
    EXPECT_NE(std::string::npos, both.out.find("drew 1 layer")) << both.out;
    const Outcome own = Run({"map", "--data", two, "--layer", "a", "--where", where, "--px", "200", "--out",
                             File("own.png")});
    ASSERT_EQ(0, own.status) << own.err;
    EXPECT_EQ("", ImageDifference(PngImage(File("both.png")), PngImage(File("own.png"))));
  }
  // The double-quoted name SQLite would take for a text: told as the field it is, also under --strict.
  const std::string quoted = "\"HigherFormation\" <> '200'";
  const Outcome told = Run({"map", "--data", one, "--where", quoted, "--out", File("told.png")});
  EXPECT_TRUE(HoldsAll(told.err, {kLacking, "nothing to draw"})) << told.err;
  EXPECT_EQ(1, Run({"map", "--data", one, "--where", quoted, "--strict", "--out", File("strict.png")}).status);
  EXPECT_EQ(1, Run({"globe", "--data", one, "--where", quoted, "--px", "200x150", "--out", File("globe.png")}).status);
}

TEST_F(WhereFieldQuotingTest, AClauseNoClassTakesNamesEachClassWithItsFields) {
  const std::string two = Data("two.gpkg", true);
  const Outcome run = Run({"map", "--data", two, "--where", "Echelon = 'D'", "--out", File("none.png")});
  EXPECT_EQ(1, run.status) << run.err;
  EXPECT_TRUE(HoldsAll(run.err, {"(its fields: WKT, Symbol_ID, Name)", "(its fields: WKT, Symbol_ID, HigherFormation)",
                                 "no such column: Echelon"}))
      << run.err;
}

// Of two datasets that name their classes alike, a class the clause leaves empty is named with its dataset's
// ("passed over the class graphics" was told twice, of which it did not say).
TEST_F(WhereFieldQuotingTest, AClassPassedOverIsNamedWithItsDataset) {
  const std::vector<std::pair<std::string, std::string>> datasets = {{"east.gpkg", "A Coy"}, {"west.gpkg", "B Coy"}};
  for (const auto& [name, unit] : datasets) {
    testsupport::WriteText(File("graphics.csv"), "WKT,Symbol_ID,Name\n\"LINESTRING (10.0 50.0,10.1 50.0)\","
                                                 "GFGPGLP-------X,AMBER\n");
    testsupport::WriteText(File("units.csv"), "WKT,Symbol_ID,Name\n\"POINT (10.05 50.02)\",SFGPUCI----D---," + unit + "\n");
    ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "graphics"}, File(name),
                                       File("graphics.csv")));
    ASSERT_EQ("", testsupport::Ogr2Ogr({"-update", "-a_srs", "EPSG:4326", "-nln", "units"}, File(name), File("units.csv")));
  }
  const Outcome run = Run({"map", "--data", File("east.gpkg"), "--data", File("west.gpkg"), "--where",
                           "Name = 'A Coy'", "--px", "200", "--out", File("passed.png")});
  EXPECT_EQ(0, run.status) << run.err;
  for (const auto& [name, unit] : datasets)
    EXPECT_TRUE(HoldsAll(run.err, {"passed over the class graphics of " + File(name) + ": it has no feature where "
                                   "Name = 'A Coy'"}))
        << run.err;
  EXPECT_TRUE(HoldsAll(run.err, {"passed over the class units of " + File("west.gpkg")})) << run.err;
}

}  // namespace wherefieldquoting
}  // namespace quolmaptest
