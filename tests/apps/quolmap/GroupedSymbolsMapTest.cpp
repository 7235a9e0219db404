// quolmap map --stack and --leader on units a staff writes in a CSV and GDAL's translator turns into a
// GeoPackage: what grouping is asked for leaves no symbol hidden without a word. Symbols whose frames overlap,
// by a tenth of a frame as by a fifth, are set apart or piled; a pile holds one side, whichever side comes first;
// what leaders' columns lie over, or leave beyond the map's edge, is told, each thing once, and fails --strict.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "tests/apps/quolmap/PngImage.h"
#include "tests/apps/quolmap/ProgramRun.h"
#include "tests/support/UserData.h"

namespace quolmaptest {
namespace {

class GroupedSymbolsMapTest : public QuolmapRun {
 protected:
  static constexpr Rgb kFriendFill{128, 224, 255};
  static constexpr Rgb kHostileFill{255, 128, 128};

  // A GeoPackage of the CSV (a WKT column of longitudes and latitudes) in the system, or of its X and Y in the
  // system's own coordinates.
  std::string Units(const std::string& name, const std::string& csv, const std::string& srs, bool xy = false) {
    testsupport::WriteText(File(name + ".csv"), csv);
    std::vector<std::string> arguments = {"-f", "GPKG", "-nln", "units"};
    if (xy)
      arguments.insert(arguments.end(), {"-a_srs", srs, "-oo", "X_POSSIBLE_NAMES=X", "-oo", "Y_POSSIBLE_NAMES=Y"});
    else
      arguments.insert(arguments.end(), {"-s_srs", "EPSG:4326", "-t_srs", srs});
    EXPECT_EQ("", testsupport::Ogr2Ogr(arguments, File(name + ".gpkg"), File(name + ".csv")));
    return File(name + ".gpkg");
  }
  Outcome Draw(const std::string& name, const std::string& data, std::vector<std::string> options) {
    std::vector<std::string> arguments = {"map", "--data", data, "--out", File(name + ".png")};
    arguments.insert(arguments.end(), options.begin(), options.end());
    return Run(arguments);
  }
  // The pixels of the colour itself: what a frame's edges blend with, where in a pixel they fall, is left out.
  static int CountOf(const std::string& path, const Rgb& colour) {
    return PngImage(path).Count([&](const Rgb& p) { return p == colour; });
  }
  // How far, in metres, the ink of a unit's texts reaches to the left and to the right of its point, the unit
  // (fields Symbol_ID and the texts, as in kRow) drawn alone at 554000,7775000 in the row at 10 m a pixel.
  static constexpr char kRowFields[] = "X,Y,Symbol_ID,UniqueDesignation,HigherFormation,AdditionalInformation\n";
  std::pair<double, double> InkReach(const std::string& name, const std::string& row) {
    const std::string data = Units(name, kRowFields + ("554000,7775000," + row + "\n"), "EPSG:25835", true);
    EXPECT_EQ(0, Draw(name, data, {"--extent", "549000,7770000,559000,7780000", "--px", "1000"}).status);
    PngImage::Box ink{};
    PngImage(File(name + ".png"))
        .CountIn({0, 480, 1000, 520}, [](const Rgb& p) { return p[0] + p[1] + p[2] < 150; }, &ink);
    return {554000 - (549000 + ink.left * 10.0), 549000 + ink.right * 10.0 - 554000};
  }
  // The number a warning of the run tells before the words.
  static int ToldBefore(const std::string& err, const std::string& words) {
    const size_t at = err.find(words);
    if (at == std::string::npos || at == 0) return -1;
    const size_t from = err.rfind(' ', at - 1) + 1;
    return std::atoi(err.substr(from, at - from).c_str());
  }
};

// A brigade headquarters and its signals company as the staff placed them (EPSG:3844, 1,400 px), the company's
// frame over the left sixth of the headquarters' frame and its designation; and two companies side by side in
// EPSG:25835 metres at 10 m a pixel (frames 48 px wide) whose frames overlap by a sixth, a fifth and a tenth of
// their width. Set apart by --stack --leader, the fill the frames cover drawn plain shows; piled by --stack
// alone, one frame shows whole over the other. The grouped map draws the same from its document.
TEST_F(GroupedSymbolsMapTest, SymbolsWhoseFramesOverlapAreSetApartOrPiled) {
  const std::string brigade = "WKT,Symbol_ID,UniqueDesignation,HigherFormation\n";
  const std::vector<std::string> brigadeOptions = {"--extent", "647883,444712,719255,512047", "--px", "1400"};
  const std::vector<std::string> sideBySide = {"--extent", "549000,7770000,559000,7780000", "--px", "1000"};
  const std::string metres = "X,Y,Symbol_ID,Name\n";
  auto companies = [](double share) {
    return std::vector<std::string>{"554000,7775000,SFGPUCI----E---,A\n",
                                    std::to_string(554000 + 480 * (1 - share)) + ",7775000,SFGPUCA----E---,B\n"};
  };
  const struct {
    const char* label;
    std::string header;
    std::vector<std::string> rows;
    std::string srs;
    bool xy;
    std::vector<std::string> options;
    double overlap;  // the share of a frame's fill the other covers, drawn plain
  } cases[] = {
      {"BrigadeAndSignals",
       brigade,
       {"\"POINT (27.10 45.72)\",SFGPUCIZ--AH---,2 Mc.,Div. 1\n", "\"POINT (27.09 45.74)\",SFGPUUS----E---,Cp. Trs.,2 Mc.\n"},
       "EPSG:3844",
       false,
       brigadeOptions,
       1.0 / 6},
      {"Sixth", metres, companies(1.0 / 6), "EPSG:25835", true, sideBySide, 1.0 / 6},
      {"Fifth", metres, companies(1.0 / 5), "EPSG:25835", true, sideBySide, 1.0 / 5},
      {"Tenth", metres, companies(1.0 / 10), "EPSG:25835", true, sideBySide, 1.0 / 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string& header = c.header;
    const std::vector<std::string>& rows = c.rows;
    const std::string name = c.label;
    int alone[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
      const std::string one = name + "-alone" + std::to_string(i);
      ASSERT_EQ(0, Draw(one, Units(one, header + rows[i], c.srs, c.xy), c.options).status);
      alone[i] = CountOf(File(one + ".png"), kFriendFill);
    }
    const int both = alone[0] + alone[1], least = std::min(alone[0], alone[1]);
    const std::string data = Units(name, header + rows[0] + rows[1], c.srs, c.xy);
    ASSERT_EQ(0, Draw(name + "-plain", data, c.options).status);
    const int plain = CountOf(File(name + "-plain.png"), kFriendFill);
    ASSERT_LT(plain, both - least * c.overlap / 2) << "the frames do not overlap";
    std::vector<std::string> grouped = c.options;
    grouped.insert(grouped.end(), {"--stack", "--leader", "--save", File(name + ".qmap")});
    const Outcome run = Draw(name + "-apart", data, grouped);
    EXPECT_EQ(0, run.status) << run.err;
    // Where in a pixel a frame falls moves its fill by a few hundredths: apart, the fill that drawn plain the
    // frames covered shows, but for a part of that.
    EXPECT_GT(CountOf(File(name + "-apart.png"), kFriendFill) - plain, (both - plain) / 2) << "a frame is covered";
    const Outcome loaded = Run({"map", "--load", File(name + ".qmap"), "--out", File(name + "-loaded.png")});
    EXPECT_EQ(0, loaded.status) << loaded.err;
    EXPECT_EQ("", ImageDifference(PngImage(File(name + "-apart.png")), PngImage(File(name + "-loaded.png"))));
    std::vector<std::string> options = c.options;
    options.push_back("--stack");
    const Outcome piled = Draw(name + "-piled", data, options);
    EXPECT_EQ(0, piled.status) << piled.err;
    const int pile = CountOf(File(name + "-piled.png"), kFriendFill);
    EXPECT_GE(pile, least * 0.98) << "the current one is whole";
    EXPECT_LT(pile, std::max(alone[0], alone[1]) * 1.3) << "not piled";
  }
}

// A frame over another unit's texts while the frames themselves stand apart: at Varangerbotn (EPSG:25835,
// 700 px) the tank company east of the mortars, its designation "Stv.kp Ø" on the mortars' frame; a tank
// battalion's headquarters whose designation lies on its company's frame (EPSG:3844, 2,000 px); and two
// companies in a row at 10 m a pixel (frames 48 px wide) whose frames stand 20 or 42 px apart, the right one's
// designation (beside its frame's left side) over the left one's frame by about half or a tenth of it, or the
// left one's higher formation (beside its right side) over the right one's frame; 47 px apart, clear of it.
// Long texts, their ink's ends measured drawn alone: a company's frame over the far end of a designation that
// reaches about 5 or 3 sizes from its frame, or of a higher formation reaching 5, by a tenth of a size, under
// either standard; a tenth short of it; and beside the end of a short line above a long one, clear of the long
// one. Each text is drawn after the frame it lies on, over its fill; the units drawn without their texts show
// each frame's fill as drawn alone. Set apart by --stack --leader, the fill that drawn plain the texts covered
// shows (by a tenth of a size, the map changes), and the document draws the same; a frame standing clear of the
// texts leaves the map as drawn plain.
TEST_F(GroupedSymbolsMapTest, AFrameOverAnotherUnitsTextsIsSetApart) {
  struct Unit {
    std::string place;  // the row up to its texts
    std::string texts;  // the row's texts, each after a comma
  };
  const std::vector<Unit> battalion = {
      {"\"POINT (28.52 70.15)\",SFGPUCI---AH---", ",TAC CP"}, {"\"POINT (28.54 70.14)\",SFGPUCA---AF---", ",BN HQ"},
      {"\"POINT (28.6 70.135)\",SFGPUCI----E---", ",A"},      {"\"POINT (28.585 70.158)\",SFGPUCI----E---", ",B"},
      {"\"POINT (28.548 70.128)\",SFGPUCFM---D---", ",MORT"}, {"\"POINT (28.56 70.148)\",SFGPUCE----D---", ",ENG"},
      {"\"POINT (28.557 70.128)\",SFGPUCA----E---", ",Stv.kp Ø"}};
  const std::string metres = "X,Y,Symbol_ID,UniqueDesignation,HigherFormation\n";
  auto inRow = [](double x, const char* symbol, const std::string& texts) {
    return Unit{std::to_string(x) + ",7775000," + symbol, texts};
  };
  const std::vector<std::string> row = {"--extent", "549000,7770000,559000,7780000", "--px", "1000"};
  std::vector<std::string> app6a = row;
  app6a.insert(app6a.end(), {"--standard", "APP6A"});
  // Long texts in the row, their ink's ends measured drawn alone: a designation reaching about 5 sizes left of
  // its frame and one about 3, a higher formation about 5 right with a short line above it. A company's frame
  // (a size 320 m, its frame 480 m wide) stands over an end by a tenth of a size, or short of it by as much.
  const std::string longName = "Mtn. Bn. 3 Chasseurs Alpins", mediumName = "Mtn. Bn. 3",
                    formation = "27 Bde. Infanterie de Montagne SW";
  const auto [farLeft, farRight] = InkReach("long-ink", "SFGPUCI----E---," + longName + "," + formation + ",");
  const double nearLeft = InkReach("medium-ink", "SFGPUCI----E---," + mediumName + ",,").first;
  // The company writes a text of its own on its far side, drawn before the long one.
  auto overLeftEnd = [&](double reach, double over) {
    return inRow(557000 - reach - 240 + over, "SFGPUCA----E---", ",A,,");
  };
  auto overRightEnd = [&](double over) { return inRow(551000 + farRight - over + 240, "SFGPUCA----E---", ",,A,"); };
  const std::vector<Unit> farDesignation = {overLeftEnd(farLeft, 32),
                                            inRow(557000, "SFGPUCI----E---", "," + longName + ",,")};
  const std::vector<Unit> farFormation = {overRightEnd(32), inRow(551000, "SFGPUCI----E---", ",," + formation + ",")};
  const struct {
    const char* label;
    std::string header;
    std::vector<Unit> units;
    std::string srs;
    bool xy;
    std::vector<std::string> options;
    bool covered;  // drawn plain, a frame lies on another's text
    // by a tenth of a size, less than moving a frame into a column changes its fill: set apart, the map moves
    bool edge = false;
  } cases[] = {
      {"Varangerbotn", "WKT,Symbol_ID,UniqueDesignation\n", battalion, "EPSG:25835", false,
       {"--extent", "557000,7780300,561300,7784900", "--px", "700"}, true},
      {"TankBattalion", metres,
       {{"662620,472300,SFGPUCA----E---", ",Cp. 2 Tc.,"}, {"663562,471067,SFGPUCA---AF---", ",1 Bn. Tc.,Bg. 2"}},
       "EPSG:3844", true, {"--extent", "647883,444712,719255,512047", "--px", "2000"}, true},
      {"HalfOfTheDesignation", metres,
       {inRow(554000, "SFGPUCI----E---", ",,"), inRow(554680, "SFGPUCA----E---", ",Stv.kp Ø,")}, "EPSG:25835", true,
       row, true},
      {"TenthOfTheDesignation", metres,
       {inRow(554000, "SFGPUCI----E---", ",,"), inRow(554900, "SFGPUCA----E---", ",Stv.kp Ø,")}, "EPSG:25835", true,
       row, true},
      {"HigherFormation", metres,
       {inRow(554680, "SFGPUCI----E---", ",,"), inRow(554000, "SFGPUCA----E---", ",,Stv.bn")}, "EPSG:25835", true,
       row, true},
      {"Clear", metres,
       {inRow(554000, "SFGPUCI----E---", ",,"), inRow(554950, "SFGPUCA----E---", ",Stv.kp Ø,")}, "EPSG:25835", true,
       row, false},
      {"FarEndOfALongDesignation", kRowFields, farDesignation, "EPSG:25835", true, row, true, true},
      {"FarEndOfALongDesignationAPP6A", kRowFields, farDesignation, "EPSG:25835", true, app6a, true, true},
      {"ShortOfALongDesignation", kRowFields,
       {overLeftEnd(farLeft, -32), inRow(557000, "SFGPUCI----E---", "," + longName + ",,")}, "EPSG:25835", true, row,
       false},
      {"EndOfADesignationThreeSizesOut", kRowFields,
       {overLeftEnd(nearLeft, 32), inRow(557000, "SFGPUCI----E---", "," + mediumName + ",,")}, "EPSG:25835", true,
       row, true, true},
      {"FarEndOfALongHigherFormation", kRowFields, farFormation, "EPSG:25835", true, row, true, true},
      {"FarEndOfALongHigherFormationAPP6A", kRowFields, farFormation, "EPSG:25835", true, app6a, true, true},
      {"BesideTheEndOfAShortLine", kRowFields,
       {{"554740,7775110,SFGPUCA----E---", ",,,"}, inRow(554000, "SFGPUCI----E---", ",," + formation + ",A")},
       "EPSG:25835", true, row, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string name = c.label;
    std::string rows = c.header, bare = c.header;
    for (const Unit& unit : c.units) {
      rows += unit.place + unit.texts + "\n";
      const auto fields = static_cast<size_t>(std::count(unit.texts.begin(), unit.texts.end(), ','));
      bare += unit.place + std::string(fields, ',') + "\n";
    }
    const std::string data = Units(name, rows, c.srs, c.xy);
    ASSERT_EQ(0, Draw(name + "-plain", data, c.options).status);
    const int plain = CountOf(File(name + "-plain.png"), kFriendFill);
    std::vector<std::string> grouped = c.options;
    grouped.insert(grouped.end(), {"--stack", "--leader", "--save", File(name + ".qmap")});
    const Outcome run = Draw(name + "-apart", data, grouped);
    EXPECT_EQ(0, run.status) << run.err;
    const PngImage apart(File(name + "-apart.png"));
    if (!c.covered) {
      EXPECT_EQ("", ImageDifference(PngImage(File(name + "-plain.png")), apart)) << "grouped though clear";
      continue;
    }
    ASSERT_EQ(0, Draw(name + "-bare", Units(name + "-bare", bare, c.srs, c.xy), c.options).status);
    const int alone = CountOf(File(name + "-bare.png"), kFriendFill);
    ASSERT_LT(plain, alone - 10) << "no text lies on a frame";
    // Where in a pixel a frame moved into a column falls changes its fill by up to a twentieth: apart, the fill
    // that drawn plain the texts covered shows, but for a part of that.
    if (c.edge)
      EXPECT_NE("", ImageDifference(PngImage(File(name + "-plain.png")), apart)) << "a text lies on a frame";
    else
      EXPECT_GT(CountOf(File(name + "-apart.png"), kFriendFill) - plain, (alone - plain) / 3)
          << "a text lies on a frame";
    const Outcome loaded = Run({"map", "--load", File(name + ".qmap"), "--out", File(name + "-loaded.png")});
    EXPECT_EQ(0, loaded.status) << loaded.err;
    EXPECT_EQ("", ImageDifference(apart, PngImage(File(name + "-loaded.png"))));
  }
}

// Two companies of two sides in a row at 10 m a pixel, a stack holding one side: their frames overlapping by a
// sixth of their width, or the enemy's designation under the friendly frame, or the far end of a long one about
// 5 sizes from the enemy's frame. Drawn by --stack alone they stay
// as they stand: both told, once each, status 3, --strict an error; --stack --leader sets them apart, status 0.
TEST_F(GroupedSymbolsMapTest, WhatAStackCannotSetApartIsTold) {
  const std::string words = " symbols drawn apart cover each other's frames or texts";
  const std::vector<std::string> view = {"--extent", "549000,7770000,559000,7780000", "--px", "1000"};
  // The far end of a long designation, about 5 sizes from the enemy's frame, a tenth of a size over the
  // friendly frame's right side (554240).
  const std::string longName = "Mtn. Bn. 3 Chasseurs Alpins";
  const double farLeft = InkReach("long-ink", "SHGPUCA----E---," + longName + ",,").first;
  const struct {
    const char* label;
    double enemyAt;  // metres east of the friendly company
    std::string designation;
  } cases[] = {{"frames", 400, "Stv.kp Ø"}, {"designation", 680, "Stv.kp Ø"},
               {"far-end", 240 - 32 + farLeft, longName}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string data =
        Units(c.label, "X,Y,Symbol_ID,UniqueDesignation\n554000,7775000,SFGPUCI----E---,\n" +
                           std::to_string(554000 + c.enemyAt) + ",7775000,SHGPUCA----E---," + c.designation + "\n",
              "EPSG:25835", true);
    std::vector<std::string> options = view;
    options.push_back("--stack");
    const Outcome stacked = Draw(std::string(c.label) + "-stacked", data, options);
    EXPECT_EQ(3, stacked.status) << stacked.err;
    EXPECT_EQ(2, ToldBefore(stacked.err, words)) << stacked.err;
    options.push_back("--strict");
    EXPECT_EQ(1, Draw(std::string(c.label) + "-strict", data, options).status);
    options.back() = "--leader";
    const Outcome apart = Draw(std::string(c.label) + "-apart", data, options);
    EXPECT_EQ(0, apart.status) << apart.err;
  }
}

// Five units on the Golan (EPSG:2039, 600 px over 3 km), friendly and enemy reconnaissance a few metres apart
// among them, the enemies' rows first or last. Grouped by --stack --leader, no pile holds both sides: each
// side's fill shows as its units drawn alone do. Piled by --stack alone, each side's pile stands where the
// other's covers it: told, status 3.
TEST_F(GroupedSymbolsMapTest, APileHoldsOneSide) {
  const std::string header = "WKT,Symbol_ID,Name\n";
  const std::vector<std::string> friends = {"\"POINT (35.8200 33.1300)\",SFGPUCI---AF---,1\n",
                                            "\"POINT (35.8190 33.1295)\",SFGPUCR----E---,RECON 5\n",
                                            "\"POINT (35.8210 33.1290)\",SFGPUCA----D---,TANKS 2\n"};
  const std::vector<std::string> enemies = {"\"POINT (35.8205 33.1302)\",SHGPUCFM---D---,ENEMY MORTARS\n",
                                            "\"POINT (35.8193 33.1297)\",SHGPUCR----E---,ENEMY RECON\n"};
  const std::vector<std::string> view = {"--extent", "275400,781000,278400,782500", "--px", "600"};
  int friendAlone = 0, enemyAlone = 0;
  std::string friendRows, enemyRows;
  for (size_t i = 0; i < friends.size() + enemies.size(); ++i) {
    const bool enemy = i >= friends.size();
    const std::string& row = enemy ? enemies[i - friends.size()] : friends[i];
    const std::string name = "alone" + std::to_string(i);
    ASSERT_EQ(0, Draw(name, Units(name, header + row, "EPSG:2039"), view).status);
    (enemy ? enemyAlone : friendAlone) += CountOf(File(name + ".png"), enemy ? kHostileFill : kFriendFill);
    (enemy ? enemyRows : friendRows) += row;
  }
  for (const bool enemiesFirst : {true, false}) {
    SCOPED_TRACE(enemiesFirst ? "enemies first" : "friends first");
    const std::string name = enemiesFirst ? "enemies-first" : "friends-first";
    const std::string data = Units(name, header + (enemiesFirst ? enemyRows + friendRows : friendRows + enemyRows),
                                   "EPSG:2039");
    std::vector<std::string> options = view;
    options.insert(options.end(), {"--stack", "--leader"});
    const Outcome grouped = Draw(name + "-grouped", data, options);
    EXPECT_EQ(0, grouped.status) << grouped.err;
    EXPECT_GT(CountOf(File(name + "-grouped.png"), kFriendFill), friendAlone * 0.97);
    EXPECT_GT(CountOf(File(name + "-grouped.png"), kHostileFill), enemyAlone * 0.97);
    options.resize(view.size() + 1);
    const Outcome piled = Draw(name + "-piled", data, options);
    EXPECT_EQ(3, piled.status) << piled.err;
    EXPECT_NE(std::string::npos, piled.err.find("the stacks beside them cover each other's frames")) << piled.err;
  }
}

// The sample data at 1,000 px, where leaders' columns find no free place, and 500 units in clusters of five a
// few hundred metres across (EPSG:25835 metres, 1,000 px): what the columns lie over is told, each symbol, text
// or leader line once (no more than the units and a line for each cluster), status 3; --strict makes it an
// error and writes no image, drawn from the data or from the map's document.
TEST_F(GroupedSymbolsMapTest, WhatColumnsLieOverIsToldOnceAndFailsStrict) {
  const std::string words = " symbols, texts or leader lines lie under leaders' columns";
  std::string field = "X,Y,Symbol_ID,Name\n";
  const char* kinds[] = {"SFGPUCI----E---", "SFGPUCA----E---", "SFGPUCR----E---", "SFGPUCFM---D---", "SFGPUUS----E---"};
  unsigned spread = 7;
  for (int cluster = 0; cluster < 100; ++cluster)
    for (int unit = 0; unit < 5; ++unit) {
      spread = spread * 1103515245u + 12345u;
      const int dx = static_cast<int>(spread >> 8) % 401 - 200, dy = static_cast<int>(spread >> 20) % 401 - 200;
      field += std::to_string(550000 + cluster % 10 * 900 + dx) + "," + std::to_string(7770000 + cluster / 10 * 900 + dy) +
               "," + kinds[unit] + ",U" + std::to_string(cluster * 5 + unit) + "\n";
    }
  const Outcome crowded = Draw("field", Units("field", field, "EPSG:25835", true), {"--px", "1000", "--stack", "--leader"});
  EXPECT_EQ(3, crowded.status) << crowded.err;
  const int told = ToldBefore(crowded.err, words);
  EXPECT_GT(told, 0) << crowded.err;
  EXPECT_LE(told, 600) << "a symbol or line counted more than once";

  ASSERT_EQ(0, Run({"sample-data", "--out", File("sample.gpkg")}).status);
  const std::vector<std::string> grouped = {"--px", "1000", "--stack", "--leader"};
  std::vector<std::string> saving = grouped;
  saving.insert(saving.end(), {"--save", File("sample.qmap")});
  const Outcome sample = Draw("sample", File("sample.gpkg"), saving);
  EXPECT_EQ(3, sample.status) << sample.err;
  EXPECT_GT(ToldBefore(sample.err, words), 0) << sample.err;
  std::vector<std::string> strict = grouped;
  strict.push_back("--strict");
  const Outcome data = Draw("strict", File("sample.gpkg"), strict);
  const Outcome loaded = Run({"map", "--load", File("sample.qmap"), "--strict", "--out", File("loaded.png")});
  for (const Outcome& run : {data, loaded}) {
    EXPECT_EQ(1, run.status) << run.err;
    EXPECT_NE(std::string::npos, run.err.find("error (--strict): --leader: ")) << run.err;
  }
  EXPECT_FALSE(std::filesystem::exists(File("strict.png")));
  EXPECT_FALSE(std::filesystem::exists(File("loaded.png")));
}

// Columns longer than the map is high: 16 units at one place near the top of a box 1,100 px high (EPSG:25835
// metres, 10 m a pixel), whose column fits only with its top at the map's edge, is laid whole, every unit's
// fill showing as its identifier's does alone; the Golan brigade's clusters in an explicit box of 600 x 271 px,
// and 36 units at one place between two far ones in the default box at 600 px, leave members beyond the edge:
// told, each member once, status 3, --strict an error.
TEST_F(GroupedSymbolsMapTest, ColumnsLieInsideTheMapOrWhatIsCutIsTold) {
  const std::string words = " symbols of leaders' columns are cut off at the map's edge";
  const char* kinds[] = {"SFGPUCI----E---", "SFGPUCA----E---", "SFGPUCR----E---", "SFGPUCFM---D---", "SFGPUUS----E---"};
  const std::vector<std::string> box = {"--extent", "550000,7770000,556000,7781000", "--px", "600"};
  std::string tall = "X,Y,Symbol_ID,Name\n";
  int expected = 0;
  for (int kind = 0; kind < 5; ++kind) {
    const std::string name = "kind" + std::to_string(kind);
    ASSERT_EQ(0, Draw(name, Units(name, std::string("X,Y,Symbol_ID,Name\n553000,7775000,") + kinds[kind] + ",C\n",
                                  "EPSG:25835", true),
                      box)
                     .status);
    expected += (kind == 0 ? 4 : 3) * CountOf(File(name + ".png"), kFriendFill);
  }
  for (int unit = 0; unit < 16; ++unit)
    tall += std::to_string(553000 + unit % 4 * 8) + "," + std::to_string(7780500 + unit / 4 * 8) + "," + kinds[unit % 5] +
            ",C" + std::to_string(unit) + "\n";
  std::vector<std::string> options = box;
  options.push_back("--leader");
  const Outcome whole = Draw("tall", Units("tall", tall, "EPSG:25835", true), options);
  EXPECT_EQ(0, whole.status) << whole.err;
  // Where in a pixel a member falls moves its fill by up to a twentieth; a member cut off loses a sixteenth
  // of it all.
  EXPECT_GT(CountOf(File("tall.png"), kFriendFill), expected * 0.92) << "a member is cut off";

  std::string brigade = "WKT,Symbol_ID,Name\n";
  const char* golan[] = {
      "35.82000 33.13000,SFGPUCI---AF---", "35.81146 33.12392,SFGPUCFM---D---", "35.81656 33.13035,SFGPUCA----D---",
      "35.81378 33.12808,SHGPUUS----E---", "35.82345 33.13363,SFGPUCE----D---", "35.82198 33.12857,SFGPUCR----E---",
      "35.82366 33.12711,SHGPUCR----E---", "35.81962 33.13187,SFGPUCI----E---", "35.82397 33.13544,SFGPUCI----E---",
      "35.85000 33.15000,SFGPUCI---AG---", "35.85399 33.15669,SFGPUCA----D---", "35.85879 33.15427,SFGPUCE----D---",
      "35.83132 33.14643,SHGPUCFM---D---", "35.85773 33.14454,SFGPUCR----E---", "35.84097 33.14060,SFGPUCR----E---",
      "35.84344 33.14850,SFGPUCR----E---", "35.85239 33.15236,SFGPUUS----E---", "35.83857 33.15059,SHGPUCI----E---",
      "35.85591 33.15092,SFGPUCR----E---", "35.85577 33.14017,SFGPUCFM---D---", "35.86057 33.15205,SFGPUCA----D---",
      "35.84096 33.15486,SHGPUUS----E---", "35.84604 33.14730,SHGPUCI----E---", "35.84282 33.14398,SFGPUCFM---D---",
      "35.79500 33.14500,SFGPUCI---AE---", "35.79523 33.14379,SFGPUUS----E---", "35.79329 33.14533,SFGPUCI----E---",
      "35.79803 33.14478,SHGPUCE----D---", "35.79416 33.14369,SFGPUCFM---D---"};
  for (size_t i = 0; i < std::size(golan); ++i) {
    const std::string row = golan[i];
    brigade += "\"POINT (" + row.substr(0, row.find(',')) + ")\"" + row.substr(row.find(',')) + "," +
               std::to_string(i + 1) + "\n";
  }
  std::string column = "X,Y,Symbol_ID,Name\n544000,7775000,SHGPUCI----E---,W\n564000,7775000,SHGPUCI----E---,E\n";
  for (int unit = 0; unit < 36; ++unit)
    column += std::to_string(554000 + unit % 6 * 5) + "," + std::to_string(7775000 + unit / 6 * 5) + "," +
              kinds[unit % 5] + ",C" + std::to_string(unit) + "\n";
  const struct {
    const char* label;
    std::string data;
    std::vector<std::string> options;
    int units;
  } cut[] = {{"golan", Units("golan", brigade, "EPSG:2039"),
              {"--extent", "268535,777850,285259,785411", "--px", "600", "--leader"}, 29},
             {"column", Units("column", column, "EPSG:25835", true), {"--px", "600", "--leader"}, 36}};
  for (const auto& c : cut) {
    SCOPED_TRACE(c.label);
    const Outcome run = Draw(c.label, c.data, c.options);
    EXPECT_EQ(3, run.status) << run.err;
    const int told = ToldBefore(run.err, words);
    EXPECT_GT(told, 0) << run.err;
    EXPECT_LT(told, c.units) << run.err;
    std::vector<std::string> strict = c.options;
    strict.push_back("--strict");
    EXPECT_EQ(1, Draw(std::string(c.label) + "-strict", c.data, strict).status);
  }
}

}  // namespace
}  // namespace quolmaptest
