// quolmap globe draws the names of units and graphics as the drape draws them, in 3D and both ways.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/apps/quolmap/CameraAim.h"
#include "tests/apps/quolmap/UserDataMap.h"

namespace quolmaptest::userdata::globelabels {
namespace {

// The ink a label adds to a frame: the light pixels (labels are white; the globe, the friendly outlines and the
// pictures' dark halos are darker) in each box of the frame drawn with names against drawn without them.
std::vector<int> LabelInk(const PngImage& named, const PngImage& nameless, const std::vector<PngImage::Box>& boxes) {
  std::vector<int> ink;
  for (const PngImage::Box& box : boxes) {
    const auto light = [](const Rgb& p) { return p[0] > 150; };
    ink.push_back(named.CountIn(box, light) - nameless.CountIn(box, light));
  }
  return ink;
}

// The boxes of a frame about the rows of marks that `mark` finds, far to near, each split between its marks
// left to right: a row's band reaches half way to the next row's, a mark's box half way to its neighbours' in
// the row (the frame's edge beyond the first and last). Empty unless the rows hold `counts` marks.
std::vector<PngImage::Box> BoxesAboutMarks(const PngImage& image, const std::function<bool(const Rgb&)>& mark,
                                           const std::vector<int>& counts) {
  // The middles of the runs of rows or columns holding a mark's pixel, runs at most `gap` apart taken as one.
  auto runs = [](const std::vector<int>& held, int gap) {
    std::vector<std::pair<int, int>> found;
    for (int i = 0; i < static_cast<int>(held.size()); ++i)
      if (held[i] > 0) {
        if (!found.empty() && i - found.back().second <= gap) found.back().second = i;
        else found.push_back({i, i});
      }
    std::vector<int> middles;
    for (const auto& [first, last] : found) middles.push_back((first + last) / 2);
    return middles;
  };
  std::vector<int> inRow(image.Height(), 0);
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) inRow[y] += mark(image.Pixel(x, y));
  const std::vector<int> rows = runs(inRow, 1);
  if (rows.size() != counts.size()) return {};
  std::vector<PngImage::Box> boxes;
  for (size_t r = 0; r < rows.size(); ++r) {
    const int top = r == 0 ? 0 : (rows[r - 1] + rows[r] + 1) / 2;
    const int bottom = r + 1 == rows.size() ? image.Height() : (rows[r] + rows[r + 1] + 1) / 2;
    std::vector<int> inColumn(image.Width(), 0);
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < image.Width(); ++x) inColumn[x] += mark(image.Pixel(x, y));
    const std::vector<int> columns = runs(inColumn, 6);
    if (static_cast<int>(columns.size()) != counts[r]) return {};
    for (size_t c = 0; c < columns.size(); ++c)
      boxes.push_back({c == 0 ? 0 : (columns[c - 1] + columns[c] + 1) / 2, top,
                       c + 1 == columns.size() ? image.Width() : (columns[c] + columns[c + 1] + 1) / 2, bottom});
  }
  return boxes;
}

// A view of rows of point graphics: the camera's height, tilt and heading, looking at the rows' middle, and how
// far apart the rows lie along its heading.
struct ViewOfNames {
  const char* name;
  double height, tilt, heading, rowMetres;
};
void PrintTo(const ViewOfNames& c, std::ostream* os) { *os << c.name; }

class UserDataNamesTest : public UserDataMapTest, public ::testing::WithParamInterface<ViewOfNames> {};

// A point graphic's name of every length from 1 to 30 characters (and of three characters of digits, blanks
// and small letters) is drawn on the globe as the drape draws it, in 3D and both ways, seen straight down and
// from an angle: at least a fifth of the drape's label ink round each of 35 decision points written by ogr2ogr at
// a symbol size of 8, in rows across the view (upright billboards in 3D, on the ground draped; the drape's upside
// down seen from the north). The tactical bridge left out every text of three characters (a name is its text's
// name, and the renderers' own marks, such as "ENY", are three long): the 6 stars of three-character names
// showed none.
TEST_P(UserDataNamesTest, OnTheGlobeAPointGraphicsNameOfEveryLengthIsDrawn) {
  const ViewOfNames& c = GetParam();
  const std::string letters = "DP1ABCDEFGHIJKLMNOPQRSTUVWXYZ0";
  std::vector<std::string> names;
  for (size_t length = 1; length <= letters.size(); ++length) names.push_back(letters.substr(0, length));
  for (const char* name : {"123", "A B", "1 2", "WWW", "iii"}) names.emplace_back(name);
  // Three columns 5.6 km apart across the view and 12 rows along it, far to near, about the middle.
  const LonLat middle{10.09, 49.95765};
  std::string named = "WKT,Symbol_ID,Name\n", nameless = named;
  std::vector<int> counts;
  for (size_t i = 0; i < names.size(); ++i) {
    const int column = static_cast<int>(i % 3), row = static_cast<int>(i / 3);
    if (column == 0) counts.push_back(0);
    ++counts.back();
    const LonLat across = Destination(middle, c.heading + 90, 5600.0 * (column - 1));
    const LonLat at = Destination(across, c.heading, c.rowMetres * (5.5 - row));
    char point[96];
    std::snprintf(point, sizeof point, "\"POINT (%.7f %.7f)\",GFGPGPPD------X,", at.longitude, at.latitude);
    named += point + names[i] + "\n";
    nameless += std::string(point) + "\n";
  }
  const std::string withNames = UnitsGeoPackage("named", named.c_str()), without = UnitsGeoPackage("nameless", nameless.c_str());
  const std::string camera =
      c.tilt > 0 ? CameraLookingAt(middle, c.height, c.tilt, c.heading) : CameraText(middle, c.height, 0, 0);
  auto globe = [&](const std::string& data, const char* mode) {
    const std::string out = File(std::string("names-") + mode + ".png");
    const Outcome run =
        Run({"globe", "--data", data, "--mode", mode, "--size", "8", "--camera", camera, "--px", "900x600", "--out", out});
    EXPECT_EQ(0, run.status) << run.err;
    return PngImage(out);
  };
  // Each star's box, found on the drape without names.
  const PngImage drapedNameless = globe(without, "drape");
  const std::vector<PngImage::Box> boxes = BoxesAboutMarks(
      drapedNameless, [](const Rgb& p) { return p[2] > 200 && p[1] > 170 && p[0] < 190; }, counts);
  ASSERT_EQ(names.size(), boxes.size()) << "the drape's stars in 12 rows of 3";
  const std::vector<int> draped = LabelInk(globe(withNames, "drape"), drapedNameless, boxes);
  for (const char* mode : {"extrude", "both"}) {
    const std::vector<int> shown = LabelInk(globe(withNames, mode), globe(without, mode), boxes);
    for (size_t i = 0; i < names.size(); ++i) {
      ASSERT_GT(draped[i], 5) << names[i];
      EXPECT_GE(shown[i] * 5, draped[i]) << mode << " \"" << names[i] << "\"";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Views, UserDataNamesTest,
    ::testing::Values(ViewOfNames{"StraightDown", 24000, 0, 0, 856},
                      // From 12 km up tilted 55 degrees facing north, and from 13 km tilted 50 facing south.
                      ViewOfNames{"TiltedFacingNorth", 12000, 55, 0, 1100},
                      ViewOfNames{"TiltedFacingSouth", 13000, 50, 180, 1000}),
    [](const ::testing::TestParamInfo<ViewOfNames>& info) { return std::string(info.param.name); });

// The names of decision points of three and four characters, a checkpoint's, a point of interest's and a
// lifted decision point's (at 500 m) are drawn as the drape draws them, seen straight down and from a camera
// tilted 50 degrees, in 3D and both ways: at least a fifth of the drape's label ink about each (the
// issue's "DP1" beside "DP12", "CP1" and "XYZ" showed none extruded).
TEST_F(UserDataMapTest, OnTheGlobeNamesOfThreeCharactersShowFromAboveAndAtATilt) {
  struct Kind {
    const char* symbol;
    const char* name;
    double height;
  };
  const Kind kinds[] = {{"GFGPGPPD------X", "DP1", 0}, {"GFGPGPPD------X", "DP12", 0}, {"GFGPGPPK------X", "CP1", 0},
                        {"GFGPGPRI------X", "XYZ", 0}, {"GFGPGPPD------X", "OP2", 500}};
  // Along a parallel 0.03 degrees apart, 120 pixels of the frame 10 km away, each a column of the frame.
  std::string named = "WKT,Symbol_ID,Name\n", nameless = named;
  std::vector<PngImage::Box> boxes;
  for (int i = 0; i < 5; ++i) {
    char point[96];
    std::snprintf(point, sizeof point, "\"POINT Z (%.2f 50 %g)\",%s,", 9.94 + 0.03 * i, kinds[i].height, kinds[i].symbol);
    named += point + std::string(kinds[i].name) + "\n";
    nameless += std::string(point) + "\n";
    boxes.push_back({120 * i, 0, 120 * i + 120, 300});
  }
  const std::string withNames = UnitsGeoPackage("named", named.c_str()), without = UnitsGeoPackage("nameless", nameless.c_str());
  // Straight down from 10 km, and from 6.43 km up 7.66 km south of the parallel, tilted 50 degrees, as far off.
  for (const char* camera : {"10,50,10000", "10,49.9311,6428,50"}) {
    auto globe = [&](const std::string& data, const char* mode) {
      const std::string out = File(std::string("kinds-") + mode + ".png");
      const Outcome run =
          Run({"globe", "--data", data, "--mode", mode, "--camera", camera, "--px", "600x300", "--out", out});
      EXPECT_EQ(0, run.status) << run.err;
      return PngImage(out);
    };
    const std::vector<int> draped = LabelInk(globe(withNames, "drape"), globe(without, "drape"), boxes);
    for (const char* mode : {"extrude", "both"}) {
      const std::vector<int> shown = LabelInk(globe(withNames, mode), globe(without, mode), boxes);
      for (int i = 0; i < 5; ++i) {
        ASSERT_GT(draped[i], 10) << kinds[i].name;
        EXPECT_GE(shown[i] * 5, draped[i]) << camera << " " << mode << " \"" << kinds[i].name << "\"";
      }
    }
  }
}

// On the dark-blue globe the labels are white, the 3D copy's and the draped map's, and where the map draws
// them they stand on a dark halo.
TEST_F(UserDataMapTest, OnTheGlobeLabelsAreWhiteOnADarkHalo) {
  const std::string data =
      UnitsGeoPackage("labelled-unit", "WKT,Symbol_ID,Name\n\"POINT (10.00 50.00)\",SFGPUCI----D---,Alpha Company\n");
  const Rgb white{255, 255, 255}, halo{16, 24, 40};
  for (const char* mode : {"extrude", "drape"}) {
    SCOPED_TRACE(mode);
    const std::string out = File(std::string("labelled-") + mode + ".png");
    const Outcome run = Run({"globe", "--data", data, "--mode", mode, "--camera", "10,50,20000", "--px", "400x300",
                             "--size", "24", "--out", out});
    ASSERT_EQ(0, run.status) << run.err;
    const PngImage image(out);
    // The label stands left of the frame.
    PngImage::Box frame{0, 0, 0, 0};
    ASSERT_GT(image.Count([&](const Rgb& p) { return Near(p, kFriendFill, 8); }, &frame), 100);
    PngImage::Box letters{0, 0, 0, 0};
    EXPECT_GT(image.Count([&](const Rgb& p) { return Near(p, white, 60); }, &letters), 40);
    EXPECT_LT(letters.right, frame.left);
    if (std::string(mode) == "drape") {
      EXPECT_GT(image.Count([&](const Rgb& p) { return Near(p, halo, 12); }), 40);
    }
  }
}

// Two units and a view: the camera's height and tilt over the first unit, looking north, and where the second
// stands from the first; whether their labels would print over each other there.
struct UnitsMeeting {
  const char* name;
  double height, tilt, bearing, metres;
  bool meet;
};
void PrintTo(const UnitsMeeting& c, std::ostream* os) { *os << c.name; }

class UserDataUnitLabelsMeetingTest : public UserDataMapTest, public ::testing::WithParamInterface<UnitsMeeting> {};

// Units whose labels would print over each other where the view stands them: the first's label is drawn, the
// second's gives way and is told (status 3; an error with --strict); set apart, both are drawn (status 0).
// Seen straight down and at a grazing view, in 3D and both ways, written by ogr2ogr: the frame's label ink (its
// white) against that of the frame where the second unit has no name.
TEST_P(UserDataUnitLabelsMeetingTest, OnTheGlobeAUnitsLabelThatWouldPrintOverAnotherGivesWay) {
  const UnitsMeeting& c = GetParam();
  const LonLat first{10, 50}, second = Destination(first, c.bearing, c.metres);
  char rows[256];
  std::snprintf(rows, sizeof rows,
                "WKT,Symbol_ID,Name\n\"POINT (10 50)\",SFGPUCI----D---,Alpha Company\n"
                "\"POINT (%.7f %.7f)\",SFGPUCI----D---,%%s\n",
                second.longitude, second.latitude);
  char named[320], nameless[320];
  std::snprintf(named, sizeof named, rows, "Bravo Company");
  std::snprintf(nameless, sizeof nameless, rows, "");
  const std::string both = UnitsGeoPackage("meeting-named", named), one = UnitsGeoPackage("meeting-one", nameless);
  const std::string camera = c.tilt > 0 ? CameraLookingAt(first, c.height, c.tilt, 0) : CameraText(first, c.height, 0, 0);
  const auto white = [](const Rgb& p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
  for (const char* mode : {"extrude", "both"}) {
    SCOPED_TRACE(mode);
    auto globe = [&](const std::string& data, const char* tag, std::vector<std::string> more = {}) {
      const std::string out = File(std::string("meeting-") + tag + "-" + mode + ".png");
      std::vector<std::string> arguments = {"globe", "--data", data, "--mode", mode, "--camera", camera,
                                            "--px", "400x300", "--out", out};
      arguments.insert(arguments.end(), more.begin(), more.end());
      return std::make_pair(Run(arguments), out);
    };
    const auto [alone, aloneFile] = globe(one, "one");
    ASSERT_EQ(0, alone.status) << alone.err;
    const int first = PngImage(aloneFile).Count(white);
    ASSERT_GT(first, 60);
    const auto [run, file] = globe(both, "two");
    const int drawn = PngImage(file).Count(white);
    if (c.meet) {
      EXPECT_EQ(3, run.status) << run.err;
      EXPECT_NE(std::string::npos, run.err.find("1 label of a unit gave way to a label it would print over")) << run.err;
      EXPECT_LE(std::abs(drawn - first) * 20, first) << drawn << " white pixels, the first's label alone " << first;
      if (std::string(mode) == "extrude") {
        const auto [strict, unwritten] = globe(both, "strict", {"--strict"});
        EXPECT_EQ(1, strict.status) << strict.err;
      }
    } else {
      EXPECT_EQ(0, run.status) << run.err;
      EXPECT_GE(drawn * 2, first * 3) << drawn << " white pixels, the first's label alone " << first;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Views, UserDataUnitLabelsMeetingTest,
    ::testing::Values(UnitsMeeting{"StraightDownClose", 20000, 0, 0, 130, true},
                      UnitsMeeting{"StraightDownApart", 20000, 0, 0, 2500, false},
                      UnitsMeeting{"GrazingClose", 400, 85, 0, 300, true},
                      UnitsMeeting{"GrazingApart", 400, 85, 90, 1500, false}),
    [](const ::testing::TestParamInfo<UnitsMeeting>& info) { return std::string(info.param.name); });

// A graphic's text and a unit east of it, in a view: the graphic's row, the point the unit stands east of (by
// metres), the camera's (straight down over it, or looking north at it from a height, tilted), the frame, and
// whether the unit's label (left of its frame) would print over the graphic's text.
struct UnitBesideText {
  const char* name;
  const char* graphic;
  LonLat from;
  double metres;
  LonLat seen;
  double height, tilt;
  const char* pixels;
  bool meet;
};
void PrintTo(const UnitBesideText& c, std::ostream* os) { *os << c.name; }

class UserDataUnitBesideTextTest : public UserDataMapTest, public ::testing::WithParamInterface<UnitBesideText> {};

// A unit's label that would print over a graphic's own text in 3D, a phase line's "PL ALPHA" on its wall or a
// decision point's "DP1" on its billboard, gives way to it and is told (status 3): the frame's label ink (its
// white) is that of the frame where the unit has no name; a label just clear of it is drawn (status 0). The
// graphic's text keeps its place: it is part of the graphic and names it, where its geometry puts it. Written
// by ogr2ogr, straight down and at a grazing view.
TEST_P(UserDataUnitBesideTextTest, OnTheGlobeAUnitsLabelGivesWayToAGraphicsText) {
  const UnitBesideText& c = GetParam();
  const LonLat unit = Destination(c.from, 90, c.metres);
  const auto rows = [&](const char* name) {
    char text[320];
    std::snprintf(text, sizeof text, "WKT,Symbol_ID,Name\n%s\n\"POINT (%.7f %.7f)\",SFGPUCI----D---,%s\n", c.graphic,
                  unit.longitude, unit.latitude, name);
    return std::string(text);
  };
  const std::string camera =
      c.tilt > 0 ? CameraLookingAt(c.seen, c.height, c.tilt, 0) : CameraText(c.seen, c.height, 0, 0);
  const auto white = [](const Rgb& p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
  auto globe = [&](const char* tag, const char* name) {
    const std::string out = File(std::string("beside-") + tag + ".png");
    const Outcome run = Run({"globe", "--data", UnitsGeoPackage(std::string("beside-") + tag, rows(name).c_str()),
                             "--mode", "extrude", "--camera", camera, "--px", c.pixels, "--out", out});
    return std::make_pair(run, PngImage(out).Count(white));
  };
  const auto [nameless, text] = globe("nameless", "");
  ASSERT_EQ(0, nameless.status) << nameless.err;
  ASSERT_GT(text, 40) << "the graphic's text";
  const auto [named, drawn] = globe("named", "Alpha Company");
  if (c.meet) {
    EXPECT_EQ(3, named.status) << named.err;
    EXPECT_NE(std::string::npos, named.err.find("1 label of a unit gave way to a label it would print over")) << named.err;
    EXPECT_LE(std::abs(drawn - text) * 20, text) << drawn << " white pixels, the graphic's text alone " << text;
  } else {
    EXPECT_EQ(0, named.status) << named.err;
    EXPECT_GT(drawn - text, 40) << drawn << " white pixels, the graphic's text alone " << text;
  }
}

constexpr char kPhaseLine[] = "\"LINESTRING (10 49.98,10 50.02)\",GFGPGLP-------X,ALPHA";
constexpr char kDecisionPoint[] = "\"POINT (10 50)\",GFGPGPPD------X,DP1";

// Straight down from 25 km the southern "PL ALPHA" reads up the wall's top and "DP1" lies across the star; the
// unit's label, at the text's height, reaches about 6 pixels over its ink (just over) or stops 10 to 16 short
// (just clear). At the grazing view, 400 m up tilted 85 degrees, "DP1" stands 4.5 km ahead.
INSTANTIATE_TEST_SUITE_P(
    Views, UserDataUnitBesideTextTest,
    ::testing::Values(
        UnitBesideText{"WallTextJustOver", kPhaseLine, {10, 49.97}, 3580, {10.01, 50}, 25000, 0, "600x400", true},
        UnitBesideText{"WallTextJustClear", kPhaseLine, {10, 49.97}, 4150, {10.01, 50}, 25000, 0, "600x400", false},
        UnitBesideText{"BillboardTextJustOver", kDecisionPoint, {10, 50}, 4940, {10.02, 50}, 25000, 0, "600x400", true},
        UnitBesideText{"BillboardTextJustClear", kDecisionPoint, {10, 50}, 5440, {10.02, 50}, 25000, 0, "600x400",
                       false},
        UnitBesideText{"BillboardTextGrazingJustOver", kDecisionPoint, {10, 50}, 1180, {10, 50}, 400, 85, "400x300",
                       true},
        UnitBesideText{"BillboardTextGrazingJustClear", kDecisionPoint, {10, 50}, 1340, {10, 50}, 400, 85, "400x300",
                       false}),
    [](const ::testing::TestParamInfo<UnitBesideText>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quolmaptest::userdata::globelabels
