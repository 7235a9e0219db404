// The task-line constructions by hand-computed geometry, dashes and label positions: follow and assume or
// support from (0,0) to (20,0), the arc tasks about (0,0) through (10,0), seize, fix, delay and its kin,
// disrupt, block, relief in place and counterattack; too few vertices; pixels.
#include <cmath>

#include "tests/tacticalrenderers/attackarrows/ArrowsTestSupport.h"

namespace c2generaltest {
namespace figures {
namespace {

constexpr double kSize = 2, kTextSize = 1;

class TaskLineFiguresTest : public ArrowsTest {
 protected:
  void SetUp() override {
    ArrowsTest::SetUp();
    lines = Renderer(CLSID_TaskLines2525B);
  }
  Built Draw(const std::wstring& id, const std::vector<XY>& points,
             const Texts& texts = {L"NAME", L"", L"DTG", L"LOC"}) {
    return Build(lines, Element(id, Line(points), texts), kSize, kTextSize, true);
  }
  static XY Start(IGeometry* line) {
    IPointPtr point;
    ICurvePtr(line)->get_FromPoint(&point);
    return CoordsOf(point);
  }
  static XY End(IGeometry* line) {
    IPointPtr point;
    ICurvePtr(line)->get_ToPoint(&point);
    return CoordsOf(point);
  }
  XY At(IGeometry* line, double ratio) {
    IPointPtr point = Create<IPoint>(CLSID_Point).p;
    ICurvePtr(line)->QueryPointAlong(vexoNoExtension, ratio, VARIANT_TRUE, point);
    return CoordsOf(point);
  }
  ICacheRendererPtr lines;
};

void ExpectNear(XY expected, XY actual, double tolerance = 1e-4) {
  EXPECT_NEAR(expected.x, actual.x, tolerance);
  EXPECT_NEAR(expected.y, actual.y, tolerance);
}

TEST_F(TaskLineFiguresTest, FollowAndAssume) {
  const Built assume = Draw(L"GFTPA----------", {{0, 0}, {20, 0}});
  ASSERT_EQ(S_OK, assume.result);
  ASSERT_LE(5, assume.set.GeometryCount());
  ExpectParts({{{1, 0}, {13, 0}}}, assume.set.Geometry(0));
  ExpectParts({{{2.7321, 1}, {1, 0}, {2.7321, -1}}}, assume.set.Geometry(1), 1e-4);
  ExpectParts({{{2.5981, 1.5}, {0, 0}, {2.5981, -1.5}}}, assume.set.Geometry(2), 1e-4);
  ExpectParts({{{2.7321, 1}, {2.5981, 1.5}}, {{2.7321, -1}, {2.5981, -1.5}}}, assume.set.Geometry(3), 1e-4);
  ExpectParts({{{20, 0}, {20, -1}, {14, -1}, {13, 0}, {14, 1}, {20, 1}, {20, 0}}}, assume.set.Geometry(4));
  // The shaft dashed whatever the status; the rest dashed only when planned.
  EXPECT_TRUE(Dashed(assume.set, 0));
  for (LONG i = 1; i < 5; ++i) EXPECT_FALSE(Dashed(assume.set, i));
  const Built planned = Draw(L"GFTAA----------", {{0, 0}, {20, 0}});
  for (LONG i = 0; i < 5; ++i) EXPECT_TRUE(Dashed(planned.set, i));
  // The name in the tail at most 0.09 of the length high, the date-time group and location below the shaft.
  const PlacedText name = TextOf(assume.texts, L"NAME"), dtg = TextOf(assume.texts, L"DTG"),
                   location = TextOf(assume.texts, L"LOC");
  EXPECT_NEAR(1.8, name.height, 1e-9);
  EXPECT_NEAR(17, name.x, 1e-9);
  EXPECT_LT(name.y, 0);
  EXPECT_GT(name.y, -1.8);
  EXPECT_NEAR(kTextSize, dtg.height, 1e-9);
  EXPECT_NEAR(10, dtg.x, 1e-9);
  EXPECT_NEAR(-1.1 * kTextSize, dtg.y, 1e-9);
  EXPECT_NEAR(-2.2 * kTextSize, location.y, 1e-9);
  // Without a date-time group the location takes its row.
  EXPECT_NEAR(-1.1 * kTextSize,
              TextOf(Draw(L"GFTPA----------", {{0, 0}, {20, 0}}, {L"NAME", L"", L"", L"LOC"}).texts, L"LOC").y, 1e-9);
  EXPECT_NEAR(1, std::cos(name.angle), 1e-9);
  // Drawn right to left: the same labels, upright, still below.
  const Built reversed = Draw(L"GFTPA----------", {{20, 0}, {0, 0}});
  const PlacedText back = TextOf(reversed.texts, L"DTG");
  EXPECT_NEAR(1, std::cos(back.angle), 1e-9);
  EXPECT_NEAR(dtg.y, back.y, 1e-9);
  EXPECT_NEAR(3, TextOf(reversed.texts, L"NAME").x, 1e-9);
}

TEST_F(TaskLineFiguresTest, FollowAndSupport) {
  const Built support = Draw(L"GFTPAS---------", {{0, 0}, {20, 0}});
  ASSERT_EQ(S_OK, support.result);
  ASSERT_LE(3, support.set.GeometryCount());
  ExpectParts({{{1, 0}, {13, 0}}}, support.set.Geometry(0));
  EXPECT_FALSE(Dashed(support.set, 0));
  const Box head = EnvelopeOf(support.set.Geometry(1));
  ExpectBox({0, -1, 1.7321, 1}, head, 1e-4);
  EXPECT_EQ(vexoSFSSolid, FillStyleOf(support.set.Symbol(1)));
  // The notched tail.
  ExpectParts({{{19, 0}, {20, -1}, {14, -1}, {13, 0}, {14, 1}, {20, 1}, {19, 0}}}, support.set.Geometry(2));
  const Built planned = Draw(L"GFTAAS---------", {{0, 0}, {20, 0}});
  EXPECT_FALSE(Dashed(planned.set, 0));
  EXPECT_TRUE(Dashed(planned.set, 2));
  // Twice the length: twice the figure, the same label size.
  const Built twice = Draw(L"GFTPAS---------", {{0, 0}, {40, 0}});
  ExpectParts({{{38, 0}, {40, -2}, {28, -2}, {26, 0}, {28, 2}, {40, 2}, {38, 0}}}, twice.set.Geometry(2));
  EXPECT_NEAR(kTextSize, TextOf(twice.texts, L"DTG").height, 1e-9);
  EXPECT_NEAR(kSize, TextOf(twice.texts, L"NAME").height, 1e-9);
}

struct ArcCase {
  const wchar_t* code;
  bool cross;
  int marks;        // spikes or ticks
  double markSide;  // +: towards the centre
};

class ArcTasksTest : public TaskLineFiguresTest, public ::testing::WithParamInterface<ArcCase> {};

TEST_P(ArcTasksTest, CircleOpenOver22Degrees) {
  const ArcCase& row = GetParam();
  const Built arc = Draw(std::wstring(L"GFTP") + row.code + L"-----", {{0, 0}, {10, 0}});
  ASSERT_EQ(S_OK, arc.result);
  const XY finish{10 * std::cos(0.3839724354387525), 10 * std::sin(0.3839724354387525)};
  ExpectNear({10, 0}, Start(arc.set.Geometry(0)));
  ExpectNear(finish, End(arc.set.Geometry(0)));
  EXPECT_NEAR(10 * (2 * M_PI - 0.3839724354387525), LengthOf(arc.set.Geometry(0)), 1e-6);
  ExpectNear({-10, 0}, At(arc.set.Geometry(0), 0.5 + 0.3839724354387525 / (4 * M_PI - 2 * 0.3839724354387525)));
  const Part end = VerticesOf(arc.set.Geometry(1));
  const XY travel{std::sin(0.3839724354387525), -std::cos(0.3839724354387525)};
  if (row.cross) {
    const std::vector<Part> strokes = PartsOf(arc.set.Geometry(1));
    ASSERT_EQ(2u, strokes.size());
    for (const Part& stroke : strokes) {
      ExpectNear(finish, {(stroke[0].x + stroke[1].x) / 2, (stroke[0].y + stroke[1].y) / 2});
      EXPECT_NEAR(2, std::hypot(stroke[1].x - stroke[0].x, stroke[1].y - stroke[0].y), 1e-9);
    }
  } else {
    ASSERT_EQ(3u, end.size());
    ExpectNear(finish, end[1]);
    for (const XY barb : {end[0], end[2]}) {
      EXPECT_NEAR(2, std::hypot(barb.x - finish.x, barb.y - finish.y), 1e-9);
      // 30 degrees off the direction back along the arc.
      EXPECT_NEAR(std::cos(M_PI / 6), -((barb.x - finish.x) * travel.x + (barb.y - finish.y) * travel.y) / 2, 1e-9);
    }
  }
  const LONG marksAt = 2;
  if (row.marks == 0) {
    EXPECT_FALSE(arc.set.Geometry(marksAt) && PartsOf(arc.set.Geometry(marksAt)).size() == 9);
  } else {
    const std::vector<Part> marks = PartsOf(arc.set.Geometry(marksAt));
    ASSERT_EQ(size_t(row.marks), marks.size());
    for (const Part& mark : marks) {
      const XY tip = row.marks == 9 ? mark[1] : mark.back();
      const double fromCentre = std::hypot(tip.x, tip.y);
      EXPECT_NEAR(10 - row.markSide, fromCentre, 1e-6);
      EXPECT_NEAR(10, std::hypot(mark[0].x, mark[0].y), 1e-6);
    }
  }
  // Every part dashed when planned.
  const Built planned = Draw(std::wstring(L"GFTA") + row.code + L"-----", {{0, 0}, {10, 0}});
  EXPECT_TRUE(Dashed(planned.set, 0));
  EXPECT_TRUE(Dashed(planned.set, 1));
  // The labels beside the arc's end; the letter never written.
  EXPECT_EQ(1u, CountOf(arc.texts, L"NAME"));
  EXPECT_EQ(1u, CountOf(arc.texts, L"LOC"));
  EXPECT_EQ(0u, CountOf(arc.texts, std::wstring(1, row.code[0])));
  for (const wchar_t* text : {L"NAME", L"DTG", L"LOC"}) {
    const PlacedText placed = TextOf(arc.texts, text);
    EXPECT_LT(std::hypot(placed.x - finish.x, placed.y - finish.y), 6) << placed.x << " " << placed.y;
  }
}

INSTANTIATE_TEST_SUITE_P(Codes, ArcTasksTest,
                         ::testing::Values(ArcCase{L"S-----", false, 0, 0}, ArcCase{L"O-----", true, 0, 0},
                                           ArcCase{L"E-----", false, 9, 3.3}, ArcCase{L"Q-----", false, 38, -2}));

TEST_F(TaskLineFiguresTest, ArcOfNoRadiusDrawsNothing) {
  const Built none = Draw(L"GFTPE----------", {{5, 5}, {5, 5}});
  EXPECT_EQ(S_OK, none.result);
  EXPECT_EQ(0, none.set.GeometryCount());
}

TEST_F(TaskLineFiguresTest, Seize) {
  const Built seize = Draw(L"GFTPZ----------", {{0, 0}, {2, 0}, {12, 10}, {22, 0}});
  ASSERT_EQ(S_OK, seize.result);
  ASSERT_LE(3, seize.set.GeometryCount());
  // The circle about the first point through the second.
  EXPECT_NEAR(4 * M_PI, LengthOf(seize.set.Geometry(0)), 1e-9);
  for (double ratio : {0.0, 0.25, 0.5, 0.75}) {
    const XY on = At(seize.set.Geometry(0), ratio);
    EXPECT_NEAR(2, std::hypot(on.x, on.y), 1e-9);
  }
  // The half circle from the second point over the third to the fourth, its head at the fourth pointing down.
  ExpectNear({2, 0}, Start(seize.set.Geometry(1)));
  ExpectNear({22, 0}, End(seize.set.Geometry(1)));
  ExpectNear({12, 10}, At(seize.set.Geometry(1), 0.5));
  const double length = 10 * M_PI;
  EXPECT_NEAR(length, LengthOf(seize.set.Geometry(1)), 1e-9);
  const Part head = VerticesOf(seize.set.Geometry(2));
  ASSERT_EQ(3u, head.size());
  ExpectNear({22, 0}, head[1]);
  ExpectNear({22 - 0.1 * length * std::sin(M_PI / 6), 0.1 * length * std::cos(M_PI / 6)}, head[0].x < head[2].x ? head[0] : head[2]);
  EXPECT_FALSE(Dashed(seize.set, 0));
  const Built planned = Draw(L"GFTAZ----------", {{0, 0}, {2, 0}, {12, 10}, {22, 0}});
  for (LONG i = 0; i < 3; ++i) EXPECT_TRUE(Dashed(planned.set, i));
  // Name on top of date-time group on top of location, above the arc's top, upright.
  const PlacedText name = TextOf(seize.texts, L"NAME"), dtg = TextOf(seize.texts, L"DTG"),
                   location = TextOf(seize.texts, L"LOC");
  EXPECT_GT(location.y, 10);
  EXPECT_GT(dtg.y, location.y);
  EXPECT_GT(name.y, dtg.y);
  EXPECT_NEAR(1, std::cos(name.angle), 1e-9);
  // Drawn the other way round: still upright, still stacked upwards.
  const Built back = Draw(L"GFTPZ----------", {{24, 0}, {22, 0}, {12, 10}, {2, 0}});
  EXPECT_NEAR(1, std::cos(TextOf(back.texts, L"NAME").angle), 1e-9);
  EXPECT_GT(TextOf(back.texts, L"NAME").y, TextOf(back.texts, L"LOC").y);
}

TEST_F(TaskLineFiguresTest, Fix) {
  const Built fix = Draw(L"GFTPF----------", {{0, 0}, {20, 0}});
  ASSERT_EQ(S_OK, fix.result);
  ExpectParts({{{0, 0}, {5, 0}, {6.25, 2.1651}, {8.75, -2.1651}, {11.25, 2.1651}, {13.75, -2.1651}, {15, 0}, {20, 0}}},
              fix.set.Geometry(0), 1e-4);
  ExpectParts({{{2.5981, 1.5}, {0, 0}, {2.5981, -1.5}}}, fix.set.Geometry(1), 1e-4);
  const PlacedText name = TextOf(fix.texts, L"NAME");
  EXPECT_NEAR(20.25, name.x, 1e-9);
  EXPECT_NEAR(0, name.y, 1e-9);
  EXPECT_EQ(quolTextJustifyLeft, name.justify);
  const Built reversed = Draw(L"GFTPF----------", {{20, 0}, {0, 0}});
  EXPECT_EQ(quolTextJustifyRight, TextOf(reversed.texts, L"NAME").justify);
  EXPECT_NEAR(-0.25, TextOf(reversed.texts, L"NAME").x, 1e-9);
  EXPECT_NEAR(1, std::cos(TextOf(reversed.texts, L"NAME").angle), 1e-9);
  const Built planned = Draw(L"GFTAF----------", {{0, 0}, {20, 0}});
  EXPECT_TRUE(Dashed(planned.set, 0));
  EXPECT_TRUE(Dashed(planned.set, 1));
  EXPECT_FALSE(Dashed(fix.set, 0));
}

struct DelayCase {
  const wchar_t* code;
  const wchar_t* letter;
  double gapEnd;  // where the shaft resumes, from the second point
};

class DelayTasksTest : public TaskLineFiguresTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayTasksTest, ArrowWithCurledTailAndLetterInTheGap) {
  const DelayCase& row = GetParam();
  const std::vector<XY> points = {{0, 0}, {20, 0}, {30, 10}, {20, 20}};
  const Built delay = Draw(std::wstring(L"GFTP") + row.code + L"-----", points);
  ASSERT_EQ(S_OK, delay.result);
  ASSERT_LE(2, delay.set.GeometryCount());
  const std::vector<Part> parts = PartsOf(delay.set.Geometry(0));
  ASSERT_EQ(2u, parts.size());
  ExpectNear({20, 20}, parts[0].front());
  ExpectNear({10, 0}, parts[0].back());
  ExpectPart({{20 - row.gapEnd, 0}, {0, 0}}, parts[1]);
  // The tail is the arc through the last three points: a half circle about (20, 10).
  EXPECT_NEAR(10 * M_PI + 10, LengthOf(delay.set.Geometry(0)) - (20 - row.gapEnd), 1e-6);
  ExpectNear({30, 10}, At(delay.set.Geometry(0), 0.5 * 10 * M_PI / LengthOf(delay.set.Geometry(0))));
  ExpectParts({{{1.7321, 1}, {0, 0}, {1.7321, -1}}}, delay.set.Geometry(1), 1e-4);
  // The letter a tenth of the length high below the gap's middle, the labels stacked above it.
  const double middle = 20 - 0.5 * (10 + row.gapEnd);
  const PlacedText letter = TextOf(delay.texts, row.letter);
  EXPECT_NEAR(2, letter.height, 1e-9);
  EXPECT_NEAR(middle, letter.x, 1e-9);
  EXPECT_NEAR(-1, letter.y, 1e-9);
  EXPECT_NEAR(1, std::cos(letter.angle), 1e-9);
  const double rows[] = {1, 2, 3};
  int at = 0;
  for (const wchar_t* text : {L"LOC", L"DTG", L"NAME"}) {
    const PlacedText placed = TextOf(delay.texts, text);
    EXPECT_NEAR(middle, placed.x, 1e-9) << text;
    EXPECT_NEAR(rows[at++], placed.y, 1e-9) << text;
    EXPECT_NEAR(kTextSize, placed.height, 1e-9);
  }
  const Built planned = Draw(std::wstring(L"GFTA") + row.code + L"-----", points);
  EXPECT_TRUE(Dashed(planned.set, 0));
  EXPECT_TRUE(Dashed(planned.set, 1));
  EXPECT_FALSE(Dashed(delay.set, 0));
}

INSTANTIATE_TEST_SUITE_P(Codes, DelayTasksTest,
                         ::testing::Values(DelayCase{L"L-----", L"D", 12}, DelayCase{L"M-----", L"R", 12},
                                           DelayCase{L"W-----", L"W", 12}, DelayCase{L"WP----", L"WP", 14}));

TEST_F(TaskLineFiguresTest, Disrupt) {
  const Built disrupt = Draw(L"GFTPT----------", {{0, 0}, {20, 0}, {20, 10}});
  ASSERT_EQ(S_OK, disrupt.result);
  ASSERT_LE(4, disrupt.set.GeometryCount());
  ExpectParts({{{20, 10}, {20, 0}, {0, 0}, {0, 7}}, {{10, -1}, {10, 8.5}}}, disrupt.set.Geometry(0));
  const XY tips[] = {{20, 10}, {10, 8.5}, {0, 7}};
  for (LONG i = 0; i < 3; ++i) {
    const Part head = VerticesOf(disrupt.set.Geometry(i + 1));
    ASSERT_EQ(3u, head.size());
    ExpectNear(tips[i], head[1]);
    ExpectNear({tips[i].x + 0.75, tips[i].y - 1.299}, head[0].x > head[2].x ? head[0] : head[2], 1e-3);
  }
  // The third point on the right: the arrows on the right.
  const Built right = Draw(L"GFTPT----------", {{0, 0}, {20, 0}, {25, -10}});
  ExpectParts({{{20, -11.1803}, {20, 0}, {0, 0}, {0, -7.8262}}, {{10, 1.1180}, {10, -9.5033}}}, right.set.Geometry(0),
              1e-4);
  // On the base line's line: on the left.
  const Built inLine = Draw(L"GFTPT----------", {{0, 0}, {20, 0}, {30, 0}});
  ExpectParts({{{20, 10}, {20, 0}, {0, 0}, {0, 7}}, {{10, -1}, {10, 8.5}}}, inLine.set.Geometry(0));
  const PlacedText name = TextOf(disrupt.texts, L"NAME");
  EXPECT_NEAR(-0.25, name.x, 1e-9);
  EXPECT_EQ(quolTextJustifyRight, name.justify);
  const Built planned = Draw(L"GFTAT----------", {{0, 0}, {20, 0}, {20, 10}});
  for (LONG i = 0; i < 4; ++i) EXPECT_TRUE(Dashed(planned.set, i));
  EXPECT_FALSE(Dashed(disrupt.set, 0));
}

TEST_F(TaskLineFiguresTest, Block) {
  const Built block = Draw(L"GFTPB----------", {{0, 0}, {20, 0}, {20, -10}});
  ASSERT_EQ(S_OK, block.result);
  ExpectParts({{{0, 0}, {20, 0}}, {{10, 0}, {10, -4.5}}, {{10, -5.5}, {10, -10}}}, block.set.Geometry(0));
  EXPECT_FALSE(Dashed(block.set, 0));
  EXPECT_TRUE(Dashed(Draw(L"GFTAB----------", {{0, 0}, {20, 0}, {20, -10}}).set, 0));
  // "B" in the gap, a tenth of the stem high, along the stem.
  const PlacedText letter = TextOf(block.texts, L"B");
  EXPECT_NEAR(1, letter.height, 1e-9);
  EXPECT_NEAR(9.5, letter.x, 1e-9);
  EXPECT_NEAR(-4.7, letter.y, 1e-9);
  EXPECT_NEAR(-1, std::sin(letter.angle), 1e-9);
  const PlacedText name = TextOf(block.texts, L"NAME");
  EXPECT_NEAR(10, name.x, 1e-9);
  EXPECT_NEAR(-10.25, name.y, 1e-9);
  EXPECT_EQ(quolTextJustifyLeft, name.justify);
  // The third point on the left (or on the line): the stem on the left.
  ExpectParts({{{0, 0}, {20, 0}}, {{10, 0}, {10, 4.5}}, {{10, 5.5}, {10, 10}}},
              Draw(L"GFTPB----------", {{0, 0}, {20, 0}, {30, 0}}).set.Geometry(0));
}

TEST_F(TaskLineFiguresTest, ReliefInPlace) {
  for (const std::vector<XY>& points : {std::vector<XY>{{0, 0}, {20, 0}, {25, 5}, {20, 10}, {0, 10}},
                                        std::vector<XY>{{0, 0}, {20, 0}, {20, 10}, {0, 10}}}) {
    SCOPED_TRACE(points.size());
    const Built rip = Draw(L"GFTPR----------", points);
    ASSERT_EQ(S_OK, rip.result);
    ASSERT_LE(3, rip.set.GeometryCount());
    const IGeometryPtr line = rip.set.Geometry(0);
    ExpectNear({0, 10}, Start(line));
    ExpectNear({0, 0}, End(line));
    EXPECT_NEAR(40 + 5 * M_PI, LengthOf(line), 1e-6);
    ExpectNear({25, 5}, At(line, 0.5));
    ExpectParts({{{18.2679, 9}, {20, 10}, {18.2679, 11}}}, rip.set.Geometry(1), 1e-4);
    ExpectParts({{{1.7321, 1}, {0, 0}, {1.7321, -1}}}, rip.set.Geometry(2), 1e-4);
    const PlacedText letters = TextOf(rip.texts, L"RIP");
    EXPECT_NEAR(3, letters.height, 1e-9);
    EXPECT_NEAR(10, letters.x, 1e-9);
    EXPECT_NEAR(3.5, letters.y, 1e-9);
    // Below the lower leg, the name nearest it.
    const double rows[] = {-1.1, -2.2, -3.3};
    int at = 0;
    for (const wchar_t* text : {L"NAME", L"DTG", L"LOC"}) {
      const PlacedText placed = TextOf(rip.texts, text);
      EXPECT_NEAR(10, placed.x, 1e-9);
      EXPECT_NEAR(rows[at++], placed.y, 1e-9) << text;
    }
    // The control shape stays as it was placed.
    IGeometryPtr shape;
    rip.graphic->get_Geometry(&shape);
    ExpectNear(points.front(), VerticesOf(shape).front());
  }
  // The turn on the left: still below the lower leg, left to right.
  const Built left = Draw(L"GFTPR----------", {{20, 0}, {0, 0}, {-5, 5}, {0, 10}, {20, 10}});
  EXPECT_NEAR(-1.1, TextOf(left.texts, L"NAME").y, 1e-9);
  EXPECT_NEAR(1, std::cos(TextOf(left.texts, L"NAME").angle), 1e-9);
  const Built planned = Draw(L"GFTAR----------", {{0, 0}, {20, 0}, {20, 10}, {0, 10}});
  for (LONG i = 0; i < 3; ++i) EXPECT_TRUE(Dashed(planned.set, i));
}

TEST_F(TaskLineFiguresTest, Counterattack) {
  const Built catk = Draw(L"GFTPK----------", {{0, 0}, {20, 0}, {15, 3}});
  ASSERT_EQ(S_OK, catk.result);
  ExpectParts({{{0, 3}, {15, 3}, {15, 6}, {20, 0}, {15, -6}, {15, -3}, {0, -3}}}, catk.set.Geometry(0));
  EXPECT_TRUE(Dashed(catk.set, 0));  // whatever the status
  const PlacedText label = TextOf(catk.texts, L"CATK");
  EXPECT_NEAR(3, label.height, 1e-9);
  EXPECT_NEAR(10, label.x, 1e-9);
  EXPECT_NEAR(-1.5, label.y, 1e-9);
  const PlacedText name = TextOf(catk.texts, L"NAME");
  EXPECT_NEAR(0, name.x, 1e-9);
  EXPECT_EQ(quolTextJustifyRight, name.justify);
  // The width point on the other side: the same outline; one elbow a side for each inner vertex.
  ExpectParts({{{0, 3}, {15, 3}, {15, 6}, {20, 0}, {15, -6}, {15, -3}, {0, -3}}},
              Draw(L"GFTPK----------", {{0, 0}, {20, 0}, {15, -3}}).set.Geometry(0));
  const Built bent = Draw(L"GFTPK----------", {{0, 0}, {10, 0}, {20, 10}, {30, 10}, {25, 12}});
  const Part outline = VerticesOf(bent.set.Geometry(0));
  EXPECT_EQ(11u, outline.size());
  // Bent at (10, 0) up to the tip (10, 10), the width point 2 right of the last leg: the left edge runs 2 above
  // the first leg and 2 left of the last, mitred at (8, 2); the right edge 2 below and right, at (12, -2).
  ExpectParts({{{0, 2}, {8, 2}, {8, 7}, {6, 7}, {10, 10}, {14, 7}, {12, 7}, {12, -2}, {0, -2}}},
              Draw(L"GFTPK----------", {{0, 0}, {10, 0}, {10, 10}, {12, 7}}).set.Geometry(0));
  ExpectParts({{{0, 2}, {8, 2}, {8, 5.5}, {6, 5.5}, {10, 8.5}, {14, 5.5}, {12, 5.5}, {12, -2}, {0, -2}}},
              Draw(L"GFTPKF---------", {{0, 0}, {10, 0}, {10, 10}, {12, 7}}).set.Geometry(0));
  // By fire: the head moved back, a bracket with a stem, a small solid head at the tip.
  const Built fire = Draw(L"GFTPKF---------", {{0, 0}, {20, 0}, {15, 3}});
  ASSERT_LE(3, fire.set.GeometryCount());
  ExpectParts({{{0, 3}, {12, 3}, {12, 6}, {17, 0}, {12, -6}, {12, -3}, {0, -3}}}, fire.set.Geometry(0));
  ExpectParts({{{17, -4.5}, {18, -3.375}, {18, 3.375}, {17, 4.5}}, {{18, 0}, {20, 0}}}, fire.set.Geometry(1));
  ExpectParts({{{19.3072, -0.4}, {20, 0}, {19.3072, 0.4}}}, fire.set.Geometry(2), 1e-4);
  EXPECT_TRUE(Dashed(fire.set, 1));
  EXPECT_FALSE(Dashed(fire.set, 2));
  EXPECT_NEAR(8.5, TextOf(fire.texts, L"CATK").x, 1e-9);
}

// Called without acceptance with fewer vertices than they read: nothing drawn, the lists in step.
TEST_F(TaskLineFiguresTest, TooFewVerticesDrawNothing) {
  for (const auto& [code, points] : {std::pair{L"L-----", std::vector<XY>{{0, 0}, {10, 0}, {20, 5}}},
                                     {L"WP----", {{0, 0}, {10, 0}}},
                                     {L"R-----", {{0, 0}, {10, 0}, {20, 5}}},
                                     {L"T-----", {{0, 0}, {10, 0}}},
                                     {L"B-----", {{0, 0}, {10, 0}}},
                                     {L"K-----", {{0, 0}, {10, 0}}}}) {
    SCOPED_TRACE(std::string(code, code + 6));
    const Built none = Draw(std::wstring(L"GFTP") + code + L"-----", points);
    EXPECT_EQ(S_OK, none.result);
    EXPECT_EQ(0, none.set.GeometryCount());
    EXPECT_EQ(0, none.set.SymbolCount());
  }
}

TEST_F(TaskLineFiguresTest, ByPixels) {
  const Built assume = Build(lines, Element(L"GHTPA----------", Line({{-40, 0}, {40, 0}}), {L"N"}), 4, 2, false, true);
  Picture(assume, -50, -50, 50, 50, "task-line-follow-assume");
  const COLORREF red = RGB(255, 128, 128);
  EXPECT_TRUE(Near(-39, 0, red));         // the head's tip
  EXPECT_TRUE(Near(39.5, 3.5, red));      // the tail's far corner
  EXPECT_TRUE(Near(-36, 0, red));         // the inner chevron's tip
  const Built secure = Build(lines, Element(L"GHTPS----------", Line({{0, 0}, {40, 0}}), {L"N"}), 4, 2, false, true);
  Picture(secure, -50, -50, 50, 50, "task-line-secure");
  EXPECT_TRUE(Near(-40, 0, red));
  EXPECT_TRUE(Near(0, -40, red));
  EXPECT_TRUE(Blank(40, 8));              // the gap
  const Built black = Build(lines, Element(L"GHTPS----------", Line({{0, 0}, {40, 0}}), {L"N"}), 4, 2, false, false);
  Picture(black, -50, -50, 50, 50, "task-line-secure-black");
  EXPECT_TRUE(Near(-40, 0, RGB(0, 0, 0)));
}

}  // namespace
}  // namespace figures
}  // namespace c2generaltest
