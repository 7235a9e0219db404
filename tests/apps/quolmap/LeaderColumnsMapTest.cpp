// quolmap map --leader lays each leader's column where it covers nothing drawn, inside the map, each member
// whole.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/apps/quolmap/UserDataMap.h"

namespace quolmaptest::userdata::leadercolumns {
namespace {

// Of each unit drawn alone, the share of its fill that the map drawn together shows, wherever the map moved it:
// its fill pixels at the place where most of them meet the map's fill (each within a pixel of it), each pixel of
// the map's fill met by one unit only, the units shown most whole placed first, one left where it stands alone
// before one moved there (so that of two alike the one covered keeps what is left, and fill covered by another's
// fill is the other's). A unit covered in part, or cut at the map's edge, keeps less.
std::vector<double> FillKept(const std::vector<PngImage>& alone, const PngImage& together) {
  const auto fill = [](const Rgb& p) { return Near(p, kFriendFill); };
  const int width = together.Width(), height = together.Height();
  std::vector<char> free(static_cast<size_t>(width) * height, 0);  // the map's fill no unit has met
  std::vector<std::pair<int, int>> shown;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (fill(together.Pixel(x, y))) free[static_cast<size_t>(y) * width + x] = 1, shown.emplace_back(x, y);
  // The free fill within a pixel of the place, or none.
  const auto near = [&](int x, int y, bool inside) -> char* {
    for (int v = std::max(0, y - !inside); v <= std::min(height - 1, y + !inside); ++v)
      for (int u = std::max(0, x - !inside); u <= std::min(width - 1, x + !inside); ++u)
        if (char& at = free[static_cast<size_t>(v) * width + u]; at) return &at;
    return nullptr;
  };
  struct Unit {
    std::vector<std::pair<int, int>> own;      // its fill pixels drawn alone
    std::vector<bool> inside;                  // of those, each whose neighbours are all fill
    std::set<std::pair<int, int>> offsets;     // the places it may have been moved by
  };
  std::vector<Unit> units(alone.size());
  // Of every `step`th pixel of the unit, how many meet the map's fill moved by the offset.
  const auto meets = [&](const Unit& unit, int dx, int dy, size_t step) {
    size_t met = 0;
    for (size_t i = 0; i < unit.own.size(); i += step)
      met += near(unit.own[i].first + dx, unit.own[i].second + dy, unit.inside[i]) != nullptr;
    return met;
  };
  for (size_t u = 0; u < alone.size(); ++u) {
    Unit& unit = units[u];
    for (int y = 0; y < alone[u].Height(); ++y)
      for (int x = 0; x < alone[u].Width(); ++x)
        if (fill(alone[u].Pixel(x, y))) {
          unit.own.emplace_back(x, y);
          unit.inside.push_back(fill(alone[u].Pixel(x - 1, y)) && fill(alone[u].Pixel(x + 1, y)) &&
                                fill(alone[u].Pixel(x, y - 1)) && fill(alone[u].Pixel(x, y + 1)));
        }
    if (unit.own.empty()) continue;
    // The offsets that bring its first pixel to the map's fill, or next to it, where a sample of its pixels
    // mostly meets the fill.
    const size_t step = std::max<size_t>(1, unit.own.size() / 16), sampled = (unit.own.size() + step - 1) / step;
    for (const auto& [x, y] : shown)
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const std::pair<int, int> offset{x + dx - unit.own.front().first, y + dy - unit.own.front().second};
          if (!unit.offsets.count(offset) && meets(unit, offset.first, offset.second, step) * 4 >= sampled * 3)
            unit.offsets.insert(offset);
        }
  }
  std::vector<double> kept(alone.size(), 0);
  std::vector<bool> placed(alone.size(), false);
  for (size_t round = 0; round < alone.size(); ++round) {
    double most = -1;
    size_t which = 0;
    std::pair<int, int> where{0, 0};
    for (size_t u = 0; u < units.size(); ++u) {
      if (placed[u]) continue;
      if (most < 0) most = 0, which = u;
      for (const auto& offset : units[u].offsets) {
        const double share = static_cast<double>(meets(units[u], offset.first, offset.second, 1)) / units[u].own.size();
        // Of places alike, a unit's own where it stands alone goes first: a frame whose icon's lines lie within
        // another's fill (an infantry unit's cross over a reconnaissance unit's stroke) shows whole there too.
        const bool own = offset == std::pair<int, int>{0, 0}, taken = where == std::pair<int, int>{0, 0} && most > 0;
        if (share > most || (share == most && own && !taken)) most = share, which = u, where = offset;
      }
    }
    placed[which] = true;
    kept[which] = std::max(0.0, most);
    if (most > 0)
      for (size_t i = 0; i < units[which].own.size(); ++i)
        if (char* met = near(units[which].own[i].first + where.first, units[which].own[i].second + where.second,
                             units[which].inside[i]))
          *met = 0;
  }
  return kept;
}

// Every unit keeps its fill as drawn alone, but for a hundredth of it; company C of Varangerbotn's units (the
// fifth), where `crowded`, but for a fifth (the leader leaves it in place, company A's frame, left in place too,
// covers its corner: 17 % at 500 px, 10 % at 700 px with the area's layer).
void ExpectEachWhole(const std::vector<double>& kept, bool crowded = false) {
  for (size_t i = 0; i < kept.size(); ++i)
    EXPECT_GE(kept[i], crowded && i == 4 ? 0.8 : 0.99) << "unit " << i << " of " << kept.size();
}

// Seven units round a crossroads, a tactical command post among them: the leader's column is laid where it
// covers none of the symbols it leaves in place, each member in it whole, at every image size down to 500 px:
// every unit shows as much fill as drawn alone (but for what moves with where in a pixel a frame falls), and no
// two units' fills run together, where drawing them plain covers a part.
TEST_F(UserDataMapTest, ALeadersColumnCoversNoSymbolItLeavesInPlace) {
  const std::string extent = "28.3,70.0,28.9,70.3";
  auto fill = [](const Rgb& p) { return Near(p, kFriendFill); };
  for (const char* pixels : {"500", "600", "700", "1000", "1400"}) {
    SCOPED_TRACE(pixels);
    std::string all;
    const int alone = VarangerbotnAlone(pixels, extent, pixels, &all);
    EXPECT_LT(VarangerbotnFill(std::string("plain-") + pixels, all, extent, pixels, {}), alone * 0.95)
        << "the units stand clear of each other";
    EXPECT_GT(VarangerbotnFill(std::string("leader-") + pixels, all, extent, pixels, {"--leader"}), alone * 0.97);
    ExpectEachWhole(FillKept(VarangerbotnAloneImages(pixels), PngImage(File(std::string("leader-") + pixels + ".png"))),
                    std::string(pixels) == "500");
    int largest = 0;
    for (size_t i = 0; i < kVarangerbotnUnits.size(); ++i)
      for (int piece : PngImage(File("alone" + std::to_string(i) + "-" + pixels + ".png")).Pieces(fill, 12))
        largest = std::max(largest, piece);
    const std::vector<int> leadered = PngImage(File(std::string("leader-") + pixels + ".png")).Pieces(fill, 12);
    ASSERT_FALSE(leadered.empty());
    EXPECT_LE(leadered.front(), largest * 1.1) << "two units' fills run together";
  }
}

// The same units with a map edge just past them: a leader's column is laid inside the map, whole, not beyond
// the edge where it would be cut off.
TEST_F(UserDataMapTest, ALeadersColumnStaysInsideTheMap) {
  // The left edge a few kilometres west of the units, and the upper one just north of them.
  const char* extents[] = {"28.5,70.0,28.9,70.3", "28.3,70.0,28.9,70.165"};
  for (size_t e = 0; e < std::size(extents); ++e) {
    SCOPED_TRACE(extents[e]);
    const std::string tag = "edge" + std::to_string(e);
    std::string all;
    const int alone = VarangerbotnAlone(tag, extents[e], "700", &all);
    EXPECT_GT(VarangerbotnFill("leader-" + tag, all, extents[e], "700", {"--leader"}), alone * 0.98);
    ExpectEachWhole(FillKept(VarangerbotnAloneImages(tag), PngImage(File("leader-" + tag + ".png"))));
  }
}

// Varangerbotn's units with what other layers draw under them: an assembly area whose name the column would
// lie over where nothing else stands, in a GeoPackage of its own drawn first or in the units' table, and the TAC
// CP and mortars in a class of their own drawn first (company A, whose frame touches the mortars', left out). The
// column leaves the area's name as drawn alone, every unit shows as much fill as drawn alone, and no label is
// cut off at the map's edge.
TEST_F(UserDataMapTest, ALeadersColumnLeavesWhatLayersUnderItDraw) {
  const std::string extent = "28.3,70.0,28.9,70.3";
  const std::string area = "\"POLYGON ((28.39 70.137,28.44 70.137,28.44 70.153,28.39 70.153,28.39 70.137))\","
                           "GFGPGAA-------X,TIGER\n";
  auto dark = [](const Rgb& p) { return p[0] < 100 && p[1] < 100 && p[2] < 100; };
  auto fill = [](const Rgb& p) { return Near(p, kFriendFill); };
  auto draw = [&](const std::string& name, const std::vector<std::string>& data, const std::string& pixels) {
    std::vector<std::string> arguments = {"map", "--srs", "EPSG:25835", "--extent", extent, "--px", pixels,
                                          "--leader", "--out", File(name + ".png")};
    for (const std::string& path : data) arguments.insert(arguments.end(), {"--data", path});
    const Outcome run = Run(arguments);
    EXPECT_EQ(0, run.status) << run.err;
    return PngImage(File(name + ".png"));
  };
  const std::string header = "WKT,Symbol_ID,Name\n";
  const std::vector<size_t> posts = {0, 5}, rest = {1, 3, 4, 6};
  auto rows = [&](const std::vector<size_t>& which) {
    std::string text;
    for (size_t i : which) text += kVarangerbotnUnits[i];
    return text;
  };
  std::string units;
  for (const std::string& row : kVarangerbotnUnits) units += row;
  const std::string areaData = UnitsGeoPackage("area", (header + area).c_str());
  const std::string unitData = UnitsGeoPackage("units", (header + units).c_str());
  const std::string tableData = UnitsGeoPackage("table", (header + units + area).c_str());
  const std::string postsData = UnitsGeoPackage("posts", (header + rows(posts)).c_str());
  const std::string restData = UnitsGeoPackage("rest", (header + rows(rest)).c_str());
  for (const char* pixels : {"600", "700", "1000"}) {
    SCOPED_TRACE(pixels);
    std::vector<int> alone;
    for (size_t i = 0; i < kVarangerbotnUnits.size(); ++i)
      alone.push_back(VarangerbotnFill("alone" + std::to_string(i) + "-" + pixels, kVarangerbotnUnits[i], extent,
                                       pixels, {}));
    auto sum = [&](const std::vector<size_t>& which) {
      int total = 0;
      for (size_t i : which) total += alone[i];
      return total;
    };
    // The area's name: the dark pixels of the area drawn alone.
    const PngImage named = draw(std::string("area-") + pixels, {areaData}, pixels);
    PngImage::Box name{};
    ASSERT_GT(named.Count(dark, &name), 30);
    const int letters = named.CountIn(name, dark);
    const struct {
      const char* label;
      std::vector<std::string> data;
    } cases[] = {{"area first", {areaData, unitData}}, {"one table", {tableData}}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.label);
      const PngImage together = draw(std::string("together-") + pixels, c.data, pixels);
      EXPECT_EQ(0, together.CountIn(name, fill)) << "a unit stands over the area's name";
      EXPECT_NEAR(letters, together.CountIn(name, dark), letters / 20) << "the name is covered";
      EXPECT_GT(together.Count(fill), sum({0, 1, 2, 3, 4, 5, 6}) * 0.98);
      ExpectEachWhole(FillKept(VarangerbotnAloneImages(pixels), together), std::string(pixels) == "700");
      // Nothing runs off the map: a member's label is as wide as it draws.
      const int w = together.Width(), h = together.Height();
      for (const PngImage::Box& edge : {PngImage::Box{0, 0, 1, h}, PngImage::Box{w - 1, 0, w, h},
                                        PngImage::Box{0, 0, w, 1}, PngImage::Box{0, h - 1, w, h}})
        EXPECT_EQ(0, together.CountIn(edge, dark)) << "cut at the map's edge";
    }
    // Each fill piece of the classes' units shows as drawn alone (its size moving by up to a tenth with where in
    // a pixel its frame falls).
    std::vector<int> pieces;
    std::vector<PngImage> members;
    for (const std::vector<size_t>& kind : {posts, rest})
      for (size_t i : kind) {
        members.emplace_back(File("alone" + std::to_string(i) + "-" + pixels + ".png"));
        const std::vector<int> own = members.back().Pieces(fill, 12);
        pieces.insert(pieces.end(), own.begin(), own.end());
      }
    std::sort(pieces.rbegin(), pieces.rend());
    const PngImage classes = draw(std::string("classes-") + pixels, {postsData, restData}, pixels);
    const std::vector<int> apart = classes.Pieces(fill, 12);
    ASSERT_EQ(pieces.size(), apart.size()) << "pieces cut or covered";
    for (size_t i = 0; i < pieces.size(); ++i) EXPECT_NEAR(pieces[i], apart[i], std::max(6, pieces[i] * 3 / 20)) << i;
    ExpectEachWhole(FillKept(members, classes));
  }
}

// Two clusters of six units 5 km apart round Varangerbotn (EPSG:25835 at 700 px), a leader each, in one class
// and as two GeoPackages of a cluster each, drawn in turn: neither leader's column is laid over the other's,
// every unit keeping the fill it shows drawn alone. A column laid and not filed as drawn, or a lower layer's
// leader counted by its first member alone, let the second column be laid over the first.
TEST_F(UserDataMapTest, TwoLeadersColumnsLieClearOfEachOther) {
  const std::vector<std::string> units = {
      "\"POINT (28.52 70.15)\",SFGPUCI---AH---,TAC CP\n",     "\"POINT (28.54 70.14)\",SFGPUCA---AF---,BN HQ\n",
      "\"POINT (28.6 70.135)\",SFGPUCI----E---,A\n",          "\"POINT (28.585 70.158)\",SFGPUCI----E---,B\n",
      "\"POINT (28.548 70.128)\",SFGPUCFM---D---,MORT\n",      "\"POINT (28.56 70.148)\",SFGPUCE----D---,ENG\n",
      "\"POINT (28.65 70.14)\",SFGPUCI---AH---,TAC CP2\n",     "\"POINT (28.67 70.13)\",SFGPUCA---AF---,BN HQ2\n",
      "\"POINT (28.73 70.125)\",SFGPUCI----E---,A2\n",         "\"POINT (28.715 70.148)\",SFGPUCI----E---,B2\n",
      "\"POINT (28.678 70.118)\",SFGPUCFM---D---,MORT2\n",     "\"POINT (28.69 70.138)\",SFGPUCE----D---,ENG2\n"};
  const std::string extent = "28.3,70.0,28.9,70.3", header = "WKT,Symbol_ID,Name\n";
  std::vector<PngImage> alone;
  for (size_t i = 0; i < units.size(); ++i) {
    const std::string name = "alone" + std::to_string(i);
    VarangerbotnFill(name, units[i], extent, "700", {});
    alone.emplace_back(File(name + ".png"));
  }
  auto rows = [&](size_t first, size_t end) {
    std::string text = header;
    for (size_t i = first; i < end; ++i) text += units[i];
    return text;
  };
  const struct {
    const char* label;
    std::vector<std::string> data;
  } cases[] = {{"one class", {UnitsGeoPackage("both", rows(0, 12).c_str())}},
               {"two GeoPackages", {UnitsGeoPackage("west", rows(0, 6).c_str()), UnitsGeoPackage("east", rows(6, 12).c_str())}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<std::string> arguments = {"map", "--srs", "EPSG:25835", "--extent", extent, "--px", "700", "--leader",
                                          "--out", File("together.png")};
    for (const std::string& path : c.data) arguments.insert(arguments.end(), {"--data", path});
    const Outcome run = Run(arguments);
    ASSERT_EQ(0, run.status) << run.err;
    ExpectEachWhole(FillKept(alone, PngImage(File("together.png"))));
  }
}

// A brigade round Tana in EPSG:25835 at 2,400 px: its battalions kilometres apart, their companies and the
// brigade's staff a few hundred metres round their headquarters, whose staffs stand in their columns. Each fill
// piece of every unit (the parts its frame's lines cut its fill into) shows whole, as drawn alone: no member,
// staff, bracket or leader line covers another.
TEST_F(UserDataMapTest, TheMembersOfABrigadesColumnsShowWholeAsDrawnAlone) {
  const std::vector<std::string> units = {
      "\"POINT (28.40000 70.10000)\",SFGPUCI---AH---,2 BDE HQ\n",
      "\"POINT (28.40240 70.10060)\",SFGPUCI---AH---,TAC CP\n",
      "\"POINT (28.40420 70.09940)\",SFGPUUS----E---,SIG\n",
      "\"POINT (28.39760 70.09880)\",SFGPUSS----E---,SUP\n",
      "\"POINT (28.40120 70.09820)\",SFGPUCE----E---,ENG\n",
      "\"POINT (28.52000 70.14000)\",SFGPUCI---AF---,1 BN HQ\n",
      "\"POINT (28.52240 70.14120)\",SFGPUCI----E---,A/1\n",
      "\"POINT (28.52420 70.13880)\",SFGPUCI----E---,B/1\n",
      "\"POINT (28.51880 70.13820)\",SFGPUCI----E---,C/1\n",
      "\"POINT (28.52120 70.13700)\",SFGPUCFM---E---,MORT/1\n",
      "\"POINT (28.51760 70.14180)\",SFGPUCR----D---,RECCE/1\n",
      "\"POINT (28.28000 70.14800)\",SFGPUCA---AF---,2 BN HQ\n",
      "\"POINT (28.28240 70.14920)\",SFGPUCA----E---,A/2\n",
      "\"POINT (28.27760 70.14680)\",SFGPUCA----E---,B/2\n",
      "\"POINT (28.28120 70.14560)\",SFGPUCA----E---,C/2\n",
      "\"POINT (28.27880 70.14980)\",SFGPUCI----E---,D/2\n",
      "\"POINT (28.46000 70.02000)\",SFGPUCF---AF---,ARTY BN HQ\n",
      "\"POINT (28.46240 70.02120)\",SFGPUCF----E---,1 BTY\n",
      "\"POINT (28.45820 70.01880)\",SFGPUCF----E---,2 BTY\n",
      "\"POINT (28.46660 70.01760)\",SFGPUCF----E---,3 BTY\n",
      "\"POINT (28.34000 70.04000)\",SFGPUCI---AF---,3 BN HQ\n",
      "\"POINT (28.34240 70.04120)\",SFGPUCI----E---,A/3\n",
      "\"POINT (28.33820 70.03880)\",SFGPUCI----E---,B/3\n",
      "\"POINT (28.34180 70.03820)\",SFGPUCI----E---,C/3\n",
      "\"POINT (28.33760 70.04180)\",SFGPUCFM---E---,MORT/3\n",
      "\"POINT (28.58000 70.08000)\",SFGPUSX----E---,MAINT\n",
      "\"POINT (28.58180 70.07880)\",SFGPUSM----E---,MED\n",
      "\"POINT (28.57820 70.07820)\",SFGPUCD----E---,AD\n",
  };
  // The brigade's box in metres, that each unit drawn alone is drawn in.
  const std::string box = "545000,7765000,563000,7787000";
  auto pieces = [&](const std::string& name, const std::string& rows, std::vector<std::string> options) {
    testsupport::WriteText(File(name + ".csv"), "WKT,Symbol_ID,Name\n" + rows);
    EXPECT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-s_srs", "EPSG:4326", "-t_srs", "EPSG:25835", "-nln", "brigade"},
                                       File(name + ".gpkg"), File(name + ".csv")));
    std::vector<std::string> arguments = {"map", "--data", File(name + ".gpkg"), "--extent", box, "--px", "2400",
                                          "--out", File(name + ".png")};
    arguments.insert(arguments.end(), options.begin(), options.end());
    const Outcome run = Run(arguments);
    EXPECT_EQ(0, run.status) << run.err;
    return PngImage(File(name + ".png")).Pieces([](const Rgb& p) { return Near(p, kFriendFill); }, 12);
  };
  std::vector<int> alone;
  std::string all;
  for (size_t i = 0; i < units.size(); ++i) {
    const std::vector<int> own = pieces("alone" + std::to_string(i), units[i], {});
    alone.insert(alone.end(), own.begin(), own.end());
    all += units[i];
  }
  std::sort(alone.rbegin(), alone.rend());
  const std::vector<int> leadered = pieces("leadered", all, {"--leader"});
  // A piece's size moves by up to a tenth with where in a pixel its frame falls; one cut in two, or covered,
  // is another count of pieces or a size farther off.
  ASSERT_EQ(alone.size(), leadered.size()) << "pieces cut or covered";
  int changed = 0;
  for (size_t i = 0; i < alone.size(); ++i) changed += std::abs(alone[i] - leadered[i]) > std::max(6, alone[i] * 3 / 20);
  EXPECT_EQ(0, changed) << "of " << alone.size() << " pieces";
}

// Units in a grid, 2.2 symbol sizes apart across and 1.9 along (EPSG:25835 metres in a CSV, 10 m a pixel), round
// a battalion headquarters with two companies at its point: no place round the headquarters' column is free.
// The column is laid where it covers least and the run tells how many symbols lie under it (status 3); the
// grid's units it covers, by their fill against the grid drawn without the column, are no more than told.
TEST_F(UserDataMapTest, AColumnWithNoFreePlaceRoundItIsLaidWhereItCoversLeastAndTold) {
  constexpr double kWest = 549500, kNorth = 7780500, kMetresAPixel = 10;
  constexpr double kMiddleX = 554000, kMiddleY = 7776000;
  std::string grid = "X,Y,Symbol_ID,Name\n";
  std::vector<std::pair<double, double>> places;
  for (int across = -6; across <= 6; ++across)
    for (int along = -7; along <= 7; ++along) {
      if (across == 0 && along == 0) continue;
      places.emplace_back(kMiddleX + across * 700, kMiddleY + along * 600);
      grid += std::to_string(places.back().first) + "," + std::to_string(places.back().second) + ",SFGPUCI----E---,G\n";
    }
  const std::string cluster = "554000,7776000,SFGPUCI---AF---,HQ\n554060,7776040,SFGPUCA----E---,A\n"
                              "553950,7775960,SFGPUCE----E---,B\n";
  auto draw = [&](const std::string& name, const std::string& rows, std::vector<std::string> options) {
    testsupport::WriteText(File(name + ".csv"), rows);
    EXPECT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:25835", "-oo", "X_POSSIBLE_NAMES=X", "-oo",
                                        "Y_POSSIBLE_NAMES=Y", "-nln", "grid"},
                                       File(name + ".gpkg"), File(name + ".csv")));
    std::vector<std::string> arguments = {"map", "--data", File(name + ".gpkg"), "--extent",
                                          "549500,7771500,558500,7780500", "--px", "900", "--out", File(name + ".png")};
    arguments.insert(arguments.end(), options.begin(), options.end());
    return Run(arguments);
  };
  ASSERT_EQ(0, draw("grid", grid, {}).status);
  const Outcome leadered = draw("leadered", grid + cluster, {"--leader"});
  EXPECT_EQ(3, leadered.status) << leadered.err;
  const std::string said = " symbols, texts or leader lines lie under leaders' columns";
  const size_t at = leadered.err.find(said);
  ASSERT_NE(std::string::npos, at) << leadered.err;
  const size_t from = leadered.err.rfind(' ', at - 1) + 1;
  const int told = std::atoi(leadered.err.substr(from, at - from).c_str());
  // Each grid unit's frame, a symbol size high and one and a half wide round its point.
  const PngImage alone(File("grid.png")), together(File("leadered.png"));
  int covered = 0;
  for (const auto& [x, y] : places) {
    const int column = static_cast<int>((x - kWest) / kMetresAPixel), row = static_cast<int>((kNorth - y) / kMetresAPixel);
    const PngImage::Box frame{column - 24, row - 16, column + 24, row + 16};
    auto fill = [&](const PngImage& image) { return image.CountIn(frame, [](const Rgb& p) { return Near(p, kFriendFill); }); };
    covered += fill(together) < fill(alone) * 0.9;
  }
  EXPECT_GT(covered, 0) << "the grid leaves a free place";
  EXPECT_LE(covered, told) << covered << " of " << told;
}

}  // namespace
}  // namespace quolmaptest::userdata::leadercolumns
