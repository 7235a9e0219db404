// The order quolmap map draws its classes in: force elements over tactical graphics (areas, lines, points),
// each in the order of the datasets, however the classes were made; --layer gives an order of its own.
#include <string>
#include <vector>

#include "tests/apps/quolmap/PngImage.h"
#include "tests/apps/quolmap/ProgramRun.h"
#include "tests/support/UserData.h"

namespace quolmaptest {
namespace layerorder {

// A unit, and a point graphic on it, as the README makes them: the units' class first.
constexpr char kUnitsCsv[] =
    "WKT,Symbol_ID,Name\n"
    "\"POINT (10.00 50.00)\",SFGPUCI----D---,A Company\n"
    "\"POINT (10.03 50.02)\",SHGPUCA----E---,Enemy Tank\n";
constexpr char kPointsCsv[] =
    "WKT,Symbol_ID,Name\n"
    "\"POINT (10.00 50.00)\",GFGPGPPC------X,C1\n"
    "\"POINT (10.03 50.02)\",GFGPGPPC------X,C2\n";

class LayerOrderMapTest : public QuolmapRun {
 protected:
  std::string GeoJson(const char* csv, const std::string& name) {
    testsupport::WriteText(File(name + ".csv"), csv);
    EXPECT_EQ("", testsupport::Ogr2Ogr({"-f", "GeoJSON"}, File(name + ".geojson"), File(name + ".csv")));
    return File(name + ".geojson");
  }
  // The map drawn with the arguments after --data ..., 600 pixels wide over the units' box.
  std::string Drawn(const std::vector<std::string>& data, const std::string& out) {
    std::vector<std::string> arguments = {"map", "--px", "600", "--extent", "9.98,49.99,10.05,50.03", "--out",
                                          File(out)};
    arguments.insert(arguments.begin() + 1, data.begin(), data.end());
    const Outcome run = Run(arguments);
    EXPECT_EQ(0, run.status) << run.err;
    return File(out);
  }
};

TEST_F(LayerOrderMapTest, ForceElementsStandOverTheGraphicsUnlessTheLayersAreNamed) {
  testsupport::WriteText(File("units.csv"), kUnitsCsv);
  testsupport::WriteText(File("points.csv"), kPointsCsv);
  const std::string data = File("mine.gpkg");
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "units"}, data, File("units.csv")));
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-update", "-a_srs", "EPSG:4326", "-nln", "points"}, data, File("points.csv")));
  const PngImage chosen(Drawn({"--data", data}, "chosen.png"));
  const PngImage unitsOnTop(Drawn({"--data", data, "--layer", "points", "--layer", "units"}, "units-on-top.png"));
  const PngImage graphicsOnTop(Drawn({"--data", data, "--layer", "units", "--layer", "points"}, "graphics-on-top.png"));
  EXPECT_EQ("", ImageDifference(unitsOnTop, chosen));
  EXPECT_NE("", ImageDifference(graphicsOnTop, chosen)) << "the graphics do not cross the units";
  // Datasets of their own: the units' first.
  const std::string units = GeoJson(kUnitsCsv, "units"), points = GeoJson(kPointsCsv, "points");
  const PngImage apart(Drawn({"--data", units, "--data", points}, "apart.png"));
  EXPECT_EQ("", ImageDifference(unitsOnTop, apart));
  // Plain feature layers stand in the same order.
  const Outcome plain = Run({"map", "--data", data, "--renderer", "simple", "--px", "600", "--out", File("plain.png")});
  ASSERT_EQ(0, plain.status) << plain.err;
  const Outcome named = Run({"map", "--data", data, "--renderer", "simple", "--px", "600", "--layer", "points",
                             "--layer", "units", "--out", File("plain-named.png")});
  ASSERT_EQ(0, named.status) << named.err;
  EXPECT_EQ("", ImageDifference(PngImage(File("plain-named.png")), PngImage(File("plain.png"))));
}

TEST_F(LayerOrderMapTest, TheHelpSaysWhichClassesStandOverWhich) {
  const Outcome help = Run({"map", "--help"});
  ASSERT_EQ(0, help.status);
  EXPECT_TRUE(HoldsAll(help.out, {"Classes of force elements are drawn over those of tactical graphics",
                                  "--layer draws the classes in its order"}));
}

}  // namespace layerorder
}  // namespace quolmaptest
