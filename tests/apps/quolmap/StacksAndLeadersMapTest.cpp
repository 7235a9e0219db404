// quolmap map --stack and --leader group symbols by their frames where they are drawn, and a document draws
// them as the map it was saved from.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/apps/quolmap/UserDataMap.h"

namespace quolmaptest::userdata::stacksandleaders {
namespace {

// A document draws its symbols where the map it was saved from did: the sample data (at 1,400 px, where its
// columns find free places: smaller, an enemy battalion's name lies on a company's frame), and a corps headquarters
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
  } cases[] = {{"Sample", sample, "1400"}, {"Headquarters", corps, "1600"}};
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

}  // namespace
}  // namespace quolmaptest::userdata::stacksandleaders
