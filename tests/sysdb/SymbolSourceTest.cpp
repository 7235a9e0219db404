// The symbol description language: what each geometry kind produces, ring orientation, arcs, dashes,
// text, the statements that make components, and errors that name the file and line.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "sysdb/generator/ContentBuilder.h"
#include "sysdb/generator/GlyphOutlines.h"
#include "sysdb/generator/RowTableFile.h"
#include "sysdb/generator/Schema.h"
#include "sysdb/generator/SourceText.h"
#include "sysdb/generator/SymbolSource.h"
#include "sysdb/generator/Validator.h"

namespace sysdb {
namespace {

// The outlines are loaded on the first call and kept until the program ends, so the parsers and
// builders of these tests can share one reference to them.
const GlyphOutlines& Font() {
  static const GlyphOutlines font(SYSDB_FONT);
  return font;
}

PartFeature OnlyFeature(const std::string& line) {
  SymbolSource source;
  source.Parse("part P\n  " + line + "\n", "test.sym", Font());
  EXPECT_EQ(source.Parts().size(), 1u);
  EXPECT_EQ(source.Parts()[0].features.size(), 1u);
  return source.Parts()[0].features.at(0);
}

TEST(SymbolSourceTest, RectangleIsAClockwiseRingFromTheTopLeft) {
  // The two corners are given as bottom right (1, -1) and top left (-1, 2). The ring is built from
  // their smallest and largest coordinates, so it does not depend on which corners the source
  // names.
  PartFeature f = OnlyFeature("white rect 1 -1 -1 2");
  ASSERT_EQ(f.parts.size(), 1u);
  const auto& r = f.parts[0];
  // Four corners and the first one again: a ring is stored closed.
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(r[0].x, -1);
  EXPECT_EQ(r[0].y, 2);
  EXPECT_EQ(r[1].x, 1);
  EXPECT_EQ(r[1].y, 2);
  EXPECT_DOUBLE_EQ(ClockwiseArea2(r), 12.0);  // twice 2 x 3
  // The drawing code travels as the z of the vertices. "white" is -10 here, and the tests below
  // find "fill" as -1 and "blackline" as -3.
  for (const Vertex& v : r) EXPECT_EQ(v.z, -10);
  EXPECT_TRUE(f.isArea);
}

TEST(SymbolSourceTest, ArcSweepsAboutItsCentreInFiveDegreeSteps) {
  // The arc starts at the current point (1, 0), turns about (0, 0) and sweeps 90 degrees. A
  // positive sweep runs counter-clockwise, so it ends at (0, 1). The radius is not written but
  // follows from the start point.
  PartFeature f = OnlyFeature("blackline path M 1 0 A 0 0 90");
  const auto& p = f.parts.at(0);
  ASSERT_EQ(p.size(), 19u);  // start + 90 / 5 pieces
  EXPECT_NEAR(p.back().x, 0, 1e-12);
  EXPECT_NEAR(p.back().y, 1, 1e-12);
  // Vertex 9 lies 9 x 5 = 45 degrees along the arc, which checks that the steps are even and not
  // just that both ends are right.
  EXPECT_NEAR(p[9].x, std::cos(M_PI / 4), 1e-12);
  for (const Vertex& v : p) EXPECT_NEAR(std::hypot(v.x, v.y), 1, 1e-12);
  EXPECT_EQ(p[0].z, -3);
  EXPECT_FALSE(f.isArea);
}

TEST(SymbolSourceTest, CircleIsClockwiseAndClosed) {
  PartFeature f = OnlyFeature("fill circle 2 3 0.5");
  const auto& r = f.parts.at(0);
  EXPECT_EQ(r.front().x, r.back().x);
  EXPECT_EQ(r.front().y, r.back().y);
  EXPECT_NEAR(r.front().y, 3.5, 1e-12);  // starts at the top
  // The positive sign shows that the ring is clockwise. The tolerance is needed because straight
  // pieces between points on the circle enclose slightly less than the true area of about 0.785.
  EXPECT_NEAR(ClockwiseArea2(r) / 2, M_PI * 0.25, 0.01);
}

TEST(SymbolSourceTest, RingWithHoleKeepsBothRingsAsWritten) {
  PartFeature f = OnlyFeature("hollow ring M -2 2 L 2 2 2 -2 -2 -2 Z hole M -1 -1 L 1 -1 1 1 -1 1 Z");
  ASSERT_EQ(f.parts.size(), 2u);
  // ClockwiseArea2 is signed: the outer 4 x 4 square gives +32 and the hole, written
  // counter-clockwise, gives -8. A parser that turned both rings the same way would fail one of
  // these two checks.
  EXPECT_GT(ClockwiseArea2(f.parts[0]), 0);
  EXPECT_LT(ClockwiseArea2(f.parts[1]), 0);
  // Ring 1 lies inside one other ring, so its depth is 1, which marks it as a hole.
  EXPECT_EQ(NestingDepth(f.parts, 1), 1);
}

TEST(SymbolSourceTest, DashesAlternateAlongThePath) {
  // 1.0 long: dashes of 0.2 with gaps of 0.1 start at 0, 0.3, 0.6 and 0.9 (the last cut short).
  PartFeature f = OnlyFeature("line dashed 0.2 0.1 M 0 0 L 1 0");
  ASSERT_EQ(f.parts.size(), 4u);
  const double starts[] = {0, 0.3, 0.6, 0.9}, ends[] = {0.2, 0.5, 0.8, 1.0};
  for (size_t i = 0; i < 4; ++i) {
    // The positions are sums of 0.2 and 0.1, which binary fractions cannot hold exactly, hence a
    // tolerance in place of equality.
    EXPECT_NEAR(f.parts[i].front().x, starts[i], 1e-12);
    EXPECT_NEAR(f.parts[i].back().x, ends[i], 1e-12);
  }
}

TEST(SymbolSourceTest, TextIsCentredWithCapitalHeight) {
  PartFeature f = OnlyFeature("fill text \"H\" 1 2 0.5");
  // The limits start far outside the drawing, so the first vertex replaces them and the loop ends
  // with the bounding box of the letter's outline.
  double low = 1e9, high = -1e9, left = 1e9, right = -1e9;
  for (const auto& r : f.parts)
    for (const Vertex& v : r) {
      low = std::min(low, v.y);
      high = std::max(high, v.y);
      left = std::min(left, v.x);
      right = std::max(right, v.x);
    }
  // The size 0.5 is the height of the capital itself, so the H reaches from y = 1.75 to y = 2.25
  // about its centre (1, 2).
  EXPECT_NEAR(high - low, 0.5, 1e-9);
  EXPECT_NEAR((high + low) / 2, 2, 1e-9);
  EXPECT_NEAR((left + right) / 2, 1, 1e-9);
}

struct BadLine {
  const char* text;
  const char* message;
};

// Google Test calls this to show a parameter in its output. A null text is shown as an empty
// string, since a std::string must not be built from a null pointer.
void PrintTo(const BadLine& c, std::ostream* out) { *out << testing::PrintToString(std::string(c.text ? c.text : "")); }

class SymbolSourceErrorTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(SymbolSourceErrorTest, NamesFileAndLine) {
  SymbolSource source;
  try {
    // Parse has to throw. If it returns, the next line records the failure, and an exception that
    // is not a SourceError passes the handler and fails the test as well.
    source.Parse(GetParam().text, "bad.sym", Font());
    ADD_FAILURE() << "no error";
  } catch (const SourceError& e) {
    std::string what = e.what();
    // File and line are searched for as one piece with both colons, so "bad.sym:12:" or a bare
    // file name would not pass.
    EXPECT_NE(what.find("bad.sym:2:"), std::string::npos) << what;
    EXPECT_NE(what.find(GetParam().message), std::string::npos) << what;
  }
}

// The first line of these texts is sound or a comment, and it often prepares the fault: a name has
// to be defined once before it can be "defined twice". The cases that open with a comment also
// show that comment lines are counted.
const BadLine kBadLines[] = {
    {"part P\n  fill path M 0 0 L 1 1\n", "a path needs a line code"},
    {"part P\n  line ring M 0 0 L 1 1 1 0 Z\n", "a ring needs an area code"},
    {"part P\n  purple rect 0 0 1 1\n", "unknown drawing code"},
    {"part P\n  fill rect 0 0 1\n", "unexpected end of line"},
    {"part P\n  line path L 0 0\n", "a path starts with M"},
    {"part P\npart P\n", "defined twice"},
    {"# comment\nframe X\n", "unknown statement"},
    {"part P\n  use Q 0 0 0\n", "a scale of 0"},
    {"textplace c 0 0 0.2 0.5\ntextplace c 0 0 0.2 0.5\n", "defined twice"},
    {"textplace c 0 0 0.2 0.5\nicon S*G*UCI---***** H c:\n", "is not place:TEXT"},
    {"part P\ncliparea roof F P\n", "unknown frame family"},
    {"part P\n  stroke text \"H\" 0 0 0.2\n", "text needs an area code"},
    {"stroke-width 0.05\nstroke-width 0.05\n", "stated twice"},
    {"# width\nstroke-width 0\n", "must be positive"},
    {"textplace c 0 0 0.2 0.5\ntextplace d 0 0 0.2 0.5 wide\n", "only 'narrow'"},
};

INSTANTIATE_TEST_SUITE_P(Errors, SymbolSourceErrorTest, ::testing::ValuesIn(kBadLines));

TEST(SymbolSourceTest, FrameTouchingIconBecomesFourAffiliationRows) {
  Schema schema = Schema::Load(QUOL_SOURCE_DIR "/sysdb/schema.txt");
  SymbolSource source;
  source.Parse(
      "part F.RECT\n  frame rect -0.75 -0.5 0.75 0.5\n"
      "part F.SQUARE\n  frame rect -0.6 -0.6 0.6 0.6\n"
      "part X clip\n  line path M -1.5 -1 L 1.5 1\n"
      "part DOT\n  fill circle 0 0 0.1\n"
      "cliparea F F.RECT\ncliparea N F.SQUARE\n"
      "icon S*G*UCI---***** WAR.GRDTRK.UNT.CBT.INF X DOT\n",
      "icons.sym", Font());
  // The builder reads the parsed parts, frames and icons from the source. The database starts with
  // the schema's tables and no symbol rows, so the counts below are made by AddSymbols alone.
  ContentBuilder builder(schema, source, Font());
  Database db = ContentBuilder::EmptyDatabase(schema);
  builder.AddSymbols(db);
  const Table& icons = *db.Find("IconComponents");
  // One icon line with * for the affiliation becomes one row for each of the two clip areas given,
  // F and N. The * is replaced in the key and no generic row is left beside them, because part X
  // looks different in each frame.
  ASSERT_EQ(icons.rows.size(), 2u);
  EXPECT_EQ(icons.Text(icons.rows[0], "SymbolID"), "SFG*UCI---*****");
  EXPECT_EQ(icons.Text(icons.rows[1], "SymbolID"), "SNG*UCI---*****");
  EXPECT_EQ(icons.Text(icons.rows[1], "Hierarchy"), "WAR.GRDTRK.UNT.CBT.INF");
  // The diagonal is cut at each frame: the rectangle's corners, the square's sides at x = +-0.6.
  const Table& lines = *db.Find("SymbolLines");
  // Collects the first path of each stored line under its primitive's identifier. The cut copies
  // are told apart by a suffix, "X@F" and "X@N".
  std::map<std::string, std::vector<Vertex>> cut;
  for (const Row& r : lines.rows) cut[lines.Text(r, "PrimID")] = r.shape->parts.at(0);
  ASSERT_EQ(cut.size(), 2u);
  // The line runs from (-1.5, -1) to (1.5, 1), so y is two thirds of x. At x = 0.75 that is 0.5, a
  // corner of the rectangle; at x = 0.6 it is 0.4, still inside the square's height, so the side
  // cuts it.
  auto extent = [](const std::vector<Vertex>& p) { return std::max(std::fabs(p.front().x), std::fabs(p.back().x)); };
  EXPECT_NEAR(extent(cut["X@F"]), 0.75, 1e-9);
  EXPECT_NEAR(extent(cut["X@N"]), 0.6, 1e-9);
  // The shared dot is one primitive linked by both rows.
  const Table& links = *db.Find("IconLinks");
  // Two rows with two parts each, linked in the order of the icon line: X first and DOT second,
  // which puts the dot at positions 1 and 3.
  ASSERT_EQ(links.rows.size(), 4u);
  EXPECT_EQ(links.Text(links.rows[1], "PrimID"), "DOT");
  EXPECT_EQ(links.Text(links.rows[3], "PrimID"), "DOT");
}

// Builds the icons of a source text into an empty database.
Database Build(const std::string& text) {
  // The schema is read once and shared by later calls, while source, builder and database are new
  // each time. Errors from parsing or building pass through to the caller, which the EXPECT_THROW
  // checks rely on.
  static const Schema schema = Schema::Load(QUOL_SOURCE_DIR "/sysdb/schema.txt");
  SymbolSource source;
  source.Parse(text, "icons.sym", Font());
  ContentBuilder builder(schema, source, Font());
  Database db = ContentBuilder::EmptyDatabase(schema);
  builder.AddSymbols(db);
  return db;
}

// The result points into the rows of db, so the database must outlive it and its table must not
// change meanwhile. The table has to exist, as the result of Find is dereferenced unchecked. An
// identifier without rows gives an empty list.
std::vector<const Row*> ShapesOf(const Database& db, const std::string& table, const std::string& id) {
  std::vector<const Row*> rows;
  const Table& t = *db.Find(table);
  for (const Row& r : t.rows)
    if (t.Text(r, "PrimID") == id) rows.push_back(&r);
  return rows;
}

TEST(SymbolSourceTest, UseLinePlacesTheFeaturesOfAnotherPart) {
  Database db = Build(
      "part SQUARE\n  fill rect 0 0 1 1\n  line path M 0 0 L 1 0\n"
      "part PLACED\n  use SQUARE 2 3 0.5\n"
      "part MIRRORED\n  use SQUARE 0 0 -1 2\n"
      "icon S*G*UCI---***** H PLACED MIRRORED\n");
  std::vector<const Row*> placed = ShapesOf(db, "SymbolAreas", "PLACED");
  ASSERT_EQ(placed.size(), 1u);
  // (0, 1) scaled by 0.5 about the origin, then moved by (2, 3).
  EXPECT_EQ(placed[0]->shape->parts[0][0].x, 2);
  EXPECT_EQ(placed[0]->shape->parts[0][0].y, 3.5);
  EXPECT_EQ(placed[0]->shape->parts[0][0].z, -1);
  // The unit square at scale 0.5 has an area of 0.25, and ClockwiseArea2 returns twice that. The
  // ring is still clockwise because a positive scale does not turn it.
  EXPECT_DOUBLE_EQ(ClockwiseArea2(placed[0]->shape->parts[0]), 0.5);
  ASSERT_EQ(ShapesOf(db, "SymbolLines", "PLACED").size(), 1u);
  // The line's end (1, 0) becomes 1 x 0.5 + 2 = 2.5. Both features of SQUARE arrive, each in the
  // table of its own kind but under the name PLACED.
  EXPECT_EQ(ShapesOf(db, "SymbolLines", "PLACED")[0]->shape->parts[0].back().x, 2.5);
  // A mirror turns the ring the other way; it is stored clockwise again, twice as tall.
  std::vector<const Row*> mirrored = ShapesOf(db, "SymbolAreas", "MIRRORED");
  ASSERT_EQ(mirrored.size(), 1u);
  // The scales -1 and 2 make the square 1 wide and 2 high: area 2, doubled 4. Without turning the
  // mirrored ring back the result would be -4.
  EXPECT_DOUBLE_EQ(ClockwiseArea2(mirrored[0]->shape->parts[0]), 4.0);
  double left = 0;
  for (const Vertex& v : mirrored[0]->shape->parts[0]) left = std::min(left, v.x);
  // The scale of -1 puts the square to the left of the origin, between x = -1 and x = 0.
  EXPECT_EQ(left, -1);
}

TEST(SymbolSourceTest, UseOfAnUnknownOrItsOwnPartFails) {
  EXPECT_THROW(Build("part P\n  use NONE\nicon S*G*UCI---***** H P\n"), std::runtime_error);
  // P uses Q and Q uses P, so following the use lines would not end; the circle has to be reported
  // as an error.
  EXPECT_THROW(Build("part P\n  use Q\npart Q\n  use P\nicon S*G*UCI---***** H P\n"), std::runtime_error);
}

// "place:TEXT" draws the text at its place, shared by every icon that names it, shrunk to the width.
TEST(SymbolSourceTest, TextTokensDrawAtTheirPlace) {
  // The place "top" has its centre at (0.1, 0.3), letters 0.2 high and room for 0.5 in width.
  Database db = Build(
      "textplace top 0.1 0.3 0.2 0.5\n"
      "icon S*G*UCI---***** H top:H\n"
      "icon S*G*UCR---***** H top:H top:WWWWWW\n");
  const Table& links = *db.Find("IconLinks");
  // One link for the first icon and two for the second. "H" at "top" is linked twice but stored as
  // one primitive, named from the place and the text.
  ASSERT_EQ(links.rows.size(), 3u);
  EXPECT_EQ(links.Text(links.rows[0], "PrimID"), "TX.top.H");
  EXPECT_EQ(links.Text(links.rows[1], "PrimID"), "TX.top.H");
  EXPECT_EQ(ShapesOf(db, "SymbolPrimitives", "TX.top.H").size(), 1u);
  // Returns left, right, bottom and top of the primitive's areas, and checks on the way that the
  // vertices carry the fill code -1.
  auto extent = [&](const std::string& id) {
    double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
    for (const Row* r : ShapesOf(db, "SymbolAreas", id))
      for (const auto& ring : r->shape->parts)
        for (const Vertex& v : ring) {
          x0 = std::min(x0, v.x);
          x1 = std::max(x1, v.x);
          y0 = std::min(y0, v.y);
          y1 = std::max(y1, v.y);
          EXPECT_EQ(v.z, -1);
        }
    return std::vector<double>{x0, x1, y0, y1};
  };
  std::vector<double> h = extent("TX.top.H");
  EXPECT_NEAR(h[3] - h[2], 0.2, 1e-9);
  EXPECT_NEAR((h[0] + h[1]) / 2, 0.1, 1e-9);
  EXPECT_NEAR((h[2] + h[3]) / 2, 0.3, 1e-9);
  std::vector<double> w = extent("TX.top.WWWWWW");
  EXPECT_NEAR(w[1] - w[0], 0.5, 1e-9);  // six capitals 0.2 high are wider than 0.5
  // The height falls below 0.2 together with the width, so a plain place keeps the letters'
  // proportions when it shrinks them.
  EXPECT_LT(w[3] - w[2], 0.2);
  // A narrow place squeezes the text and keeps its height.
  Database narrow = Build("textplace n 0 0 0.2 0.5 narrow\nicon S*G*UCI---***** H n:WWWWWW\n");
  const Table& areas = *narrow.Find("SymbolAreas");
  double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
  for (const Row& r : areas.rows)
    for (const auto& ring : r.shape->parts)
      for (const Vertex& v : ring) {
        x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
      }
  // The same six letters fill the same 0.5 but stay 0.2 high: "narrow" scales x alone.
  EXPECT_NEAR(x1 - x0, 0.5, 1e-9);
  EXPECT_NEAR(y1 - y0, 0.2, 1e-9);
  EXPECT_THROW(Build("icon S*G*UCI---***** H nowhere:X\n"), std::runtime_error);
}

// Width or height of a row's shape over its rings together. The row must have a shape with at
// least one vertex, otherwise the starting limits are what gets subtracted.
double ExtentOf(const Row& row, bool vertical) {
  double low = 1e9, high = -1e9;
  for (const auto& ring : row.shape->parts)
    for (const Vertex& v : ring) {
      low = std::min(low, vertical ? v.y : v.x);
      high = std::max(high, vertical ? v.y : v.x);
    }
  return high - low;
}

// A stroked line is stored as the area about it, one width wide at every scale a use line gives it.
TEST(SymbolSourceTest, StrokesBecomeAreasOfTheStrokeWidth) {
  Database db = Build(
      "stroke-width 0.1\n"
      "part BAR\n  stroke path M -1 0 L 1 0\n"
      "part HALF\n  use BAR 0 0 0.5\n"
      "part RING\n  blackstroke circle 0 0 0.5\n"
      "icon S*G*UCI---***** H BAR HALF RING\n");
  // A stroke leaves no row among the lines, so it cannot be drawn a second time as a thin line.
  EXPECT_TRUE(ShapesOf(db, "SymbolLines", "BAR").empty());
  // BAR is 2 long, plus 0.05 at both ends: 2.1. HALF is scaled to 1 before the ends are added:
  // 1.1, and it stays 0.1 wide. Widening before scaling would give 1.05 and 0.05.
  const double lengths[][2] = {{2.1, 0.1}, {1.1, 0.1}};  // round ends add half the width at each end
  const char* ids[] = {"BAR", "HALF"};
  for (int i = 0; i < 2; ++i) {
    std::vector<const Row*> area = ShapesOf(db, "SymbolAreas", ids[i]);
    ASSERT_EQ(area.size(), 1u) << ids[i];
    EXPECT_NEAR(ExtentOf(*area[0], false), lengths[i][0], 1e-9) << ids[i];
    EXPECT_NEAR(ExtentOf(*area[0], true), lengths[i][1], 1e-3) << ids[i];
    // The expected area is a rectangle and two half discs of radius 0.05, which together make one
    // disc of pi x 0.0025. For BAR that is 2 x 0.1 + 0.00785, about 0.208.
    EXPECT_NEAR(ClockwiseArea2(area[0]->shape->parts[0]) / 2, (lengths[i][0] - 0.1) * 0.1 + M_PI * 0.0025, 2e-3);
    EXPECT_EQ(area[0]->shape->parts[0][0].z, -1);
  }
  // A closed stroke is a band: an outer ring and its hole, black.
  std::vector<const Row*> ring = ShapesOf(db, "SymbolAreas", "RING");
  ASSERT_EQ(ring.size(), 1u);
  ASSERT_EQ(ring[0]->shape->parts.size(), 2u);
  EXPECT_GT(ClockwiseArea2(ring[0]->shape->parts[0]), 0);
  EXPECT_LT(ClockwiseArea2(ring[0]->shape->parts[1]), 0);
  // The circle of radius 0.5 grows by half the stroke width, so the outer ring is 2 x 0.55 = 1.1
  // across.
  EXPECT_NEAR(ExtentOf(*ring[0], false), 1.1, 1e-3);
  EXPECT_EQ(ring[0]->shape->parts[1][0].z, -30);
  // Without a stroke-width statement there is no width to give the line, and no default takes its
  // place.
  EXPECT_THROW(Build("part P\n  stroke path M 0 0 L 1 0\nicon S*G*UCI---***** H P\n"), std::runtime_error);
}

// A stroked frame-touching part is cut with the frame after it has been widened.
TEST(SymbolSourceTest, StrokedFrameTouchingPartsAreCutAtTheFrame) {
  Database db = Build(
      "stroke-width 0.1\n"
      "part F.RECT\n  frame rect -0.75 -0.5 0.75 0.5\n"
      "part V clip\n  stroke path M 0 -1 L 0 1\n"
      "cliparea F F.RECT\n"
      "icon S*G*UCM---***** H V\n");
  std::vector<const Row*> cut = ShapesOf(db, "SymbolAreas", "V@F");
  ASSERT_EQ(cut.size(), 1u);
  // The widened stroke reaches from -1.05 to 1.05 and is cut at the frame's -0.5 and 0.5, leaving
  // 1.0. Cutting first and widening afterwards would let the round ends stick out of the frame,
  // 1.1 in all.
  EXPECT_NEAR(ExtentOf(*cut[0], true), 1.0, 1e-9);
  EXPECT_NEAR(ExtentOf(*cut[0], false), 0.1, 1e-3);
}

// An icon too large for the frames of an affiliation is stored for each mapped affiliation, shrunk
// about the origin for those it does not fit; an icon that fits every frame stays one generic row.
// (Special operations forces frames: one frame key per affiliation letter.)
TEST(SymbolSourceTest, IconsTooLargeForAFrameAreShrunkForIt) {
  static const Schema schema = Schema::Load(QUOL_SOURCE_DIR "/sysdb/schema.txt");
  SymbolSource source;
  source.Parse(
      "part F.RECT\n  frame rect -0.75 -0.5 0.75 0.5\n"
      "part F.DIAMOND\n  frame ring M -0.72 0 L 0 0.72 0.72 0 0 -0.72 Z\n"
      "frameset GROUND.F\n  dimensions F\n  letters FAJKDM\n  area F.RECT\n"
      "frameset GROUND.H\n  dimensions F\n  letters HS\n  area F.DIAMOND\n"
      "cliparea F F.RECT\ncliparea H F.DIAMOND\n"
      "textplace c 0 0 0.2 0.5\n"
      "part BOX\n  fill rect -0.5 -0.3 0.5 0.3\n"
      "part DOT\n  fill circle 0 0 0.1\n"
      "icon S*F*A-----***** H BOX c:I\n"
      "icon S*F*N-----***** H DOT\n",
      "icons.sym", Font());
  const std::string affiliations = QUOL_SOURCE_DIR "/sysdb/tables/affiliations.tsv";
  Database db = ContentBuilder::EmptyDatabase(schema);
  // The affiliation rows are put into the database before AddSymbols runs on it. The other tests
  // of this file leave that table empty.
  RowTableFile::Load(ReadTextFile(affiliations), affiliations, schema, db);
  ContentBuilder(schema, source, Font()).AddSymbols(db);
  const Table& icons = *db.Find("IconComponents");
  std::vector<std::string> keys;
  for (const Row& r : icons.rows) keys.push_back(icons.Text(r, "SymbolID"));
  // The box icon is split into an F and an H row, while the dot fits both frames and keeps its
  // generic key. The comparison fixes the order of the rows too.
  EXPECT_EQ(keys, (std::vector<std::string>{"SFF*A-----*****", "SHF*A-----*****", "S*F*N-----*****"}));
  std::map<std::string, std::vector<std::string>> linked;
  const Table& links = *db.Find("IconLinks");
  for (const Row& r : links.rows) linked[links.Text(r, "SymbolID")].push_back(links.Text(r, "PrimID"));
  // The corner (0.5, 0.3) lies inside the rectangle of 0.75 by 0.5, so the friend row links the
  // unchanged primitives.
  EXPECT_EQ(linked["SFF*A-----*****"], (std::vector<std::string>{"BOX", "TX.c.I"}));
  // The box's corner (0.5, 0.3) meets the diamond's side x + y = 0.72 at 0.9 of its distance.
  EXPECT_EQ(linked["SHF*A-----*****"], (std::vector<std::string>{"BOX@fit0.90", "TX.c.I@fit0.90"}));
  std::vector<const Row*> shrunk = ShapesOf(db, "SymbolAreas", "BOX@fit0.90");
  // One factor serves the whole icon, so the letter is shrunk with the box and their positions
  // still match. The box of 1.0 by 0.6 becomes 0.9 by 0.54.
  ASSERT_EQ(shrunk.size(), 1u);
  EXPECT_NEAR(ExtentOf(*shrunk[0], false), 0.9, 1e-9);
  EXPECT_NEAR(ExtentOf(*shrunk[0], true), 0.54, 1e-9);
  // Asks the validator whether the shrunk icons really lie inside their frames. This small source
  // lacks much of what a full database has, so findings of other kinds are let through.
  for (const Finding& f : Validator(schema).Validate(db, nullptr))
    EXPECT_NE(f.kind, FindingKind::IconOutsideFrame) << f.message;
}

TEST(SymbolSourceTest, IconKeysChooseTheirFrameFamily) {
  const std::pair<const char*, const char*> cases[] = {
      {"S*G*UCI---*****", "ground"}, {"S*G*EWRR--*****", "equipment"}, {"I*G*SC----*****", "equipment"},
      {"S*S*CLCV--*****", "sea"},    {"I*S*SR----*****", "sea"},       {"S*A*MF----*****", "air"},
      {"S*P*S-----*****", "air"},    {"S*U*SNA---*****", "sub"},       {"S*F*GS----*****", "ground"},
      {"O*V*A-----*****", "ground"}, {"S*G*IRM---*****", "ground"},
  };
  for (const auto& [key, family] : cases) EXPECT_EQ(ContentBuilder::ClipFamily(key), family) << key;
}

// A frame-touching part of an equipment icon is cut with the friend circle, of a unit icon with the
// friend rectangle.
TEST(SymbolSourceTest, FrameTouchingPartsAreCutPerFrameFamily) {
  Database db = Build(
      "part F.RECT\n  frame rect -0.75 -0.5 0.75 0.5\n"
      "part F.CIRCLE\n  frame circle 0 0 0.7\n"
      "part V clip\n  line path M 0 -1 L 0 1\n"
      "cliparea F F.RECT\ncliparea equipment F F.CIRCLE\n"
      "icon S*G*UCM---***** H V\nicon S*G*EWM---***** H V\n");
  // Highest y of each cut line. A new entry starts at 0, which is low enough here because both
  // lines reach above the origin.
  std::map<std::string, double> top;
  const Table& lines = *db.Find("SymbolLines");
  for (const Row& r : lines.rows)
    for (const Vertex& v : r.shape->parts.at(0)) top[lines.Text(r, "PrimID")] = std::max(top[lines.Text(r, "PrimID")], v.y);
  // A clip area without a family name serves the unit icon, and the one marked "equipment" takes
  // precedence for the equipment icon. The same part V is therefore stored twice, with the family
  // in the second name.
  ASSERT_EQ(top.size(), 2u);
  EXPECT_NEAR(top["V@F"], 0.5, 1e-9);
  EXPECT_NEAR(top["V@equipment.F"], 0.7, 1e-3);  // the flattened circle's top vertex
  // No clip area is defined for this air icon, so its frame-touching part cannot be cut, and that
  // is an error rather than an uncut line.
  EXPECT_THROW(Build("part V clip\n  line path M 0 -1 L 0 1\nicon S*A*MF----***** H V\n"), std::runtime_error);
}

}  // namespace
}  // namespace sysdb
