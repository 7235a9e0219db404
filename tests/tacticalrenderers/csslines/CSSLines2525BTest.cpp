// The combat-service-support lines: the family checks; supply and traffic routes by their arrows' vertices and
// their labels (side, fit, angle) either way along the line; convoys by their outlines and their labels'
// places; the two-point rule of a convoy drawn directly; dashes and colours drawn.
#include <cmath>

#include "tests/tacticalrenderers/familychecks/FamilyChecks.h"
#include "tests/support/ThreadError.h"

namespace familychecks {
namespace {

const FamilyCase kCSSLines{"CSSLines",
                           &CLSID_CSSLines2525B,
                           &IID_ICSSLines2525B,
                           L"Combat Service Support Linear Graphics (2525B)",
                           L"Combat service support lines.  Compliant with 2525B",
                           L"vexoMarvenn.CSSLines2525B",
                           vexoGeometryPolyline,
                           L'S',
                           {L"LCM---", L"LCH---", L"LRM---", L"LRA---", L"LRO---", L"LRT---", L"LRW---"},
                           {{L"LCM---", 2}, {L"LCH---", 2}},
                           quolRendererStatusPoint2,
                           L"PX----",
                           &CLSID_TacticalGraphic2525BRenderer};

INSTANTIATE_TEST_SUITE_P(Family, FamilyChecksTest, ::testing::Values(kCSSLines),
                         [](const auto& info) { return std::string(info.param.label); });

constexpr double kS = 4;
constexpr double kT = 2;
constexpr double kPi = 3.141592653589793;
const double kCos30 = std::sqrt(3.0) / 2;

double Turn(double angle) {  // an angle in [0, 2 pi)
  const double turned = std::fmod(angle, 2 * kPi);
  return turned < 0 ? turned + 2 * kPi : turned;
}

class CSSLines2525BTest : public c2generaltest::C2GeneralTest {
 protected:
  void SetUp() override {
    C2GeneralTest::SetUp();
    lines = Renderer(CLSID_CSSLines2525B);
  }
  ITacticalElementPtr Line(const std::wstring& id, std::initializer_list<XY> vertices,
                           const TextPairs& texts = {}) {
    return WithTexts(Element(id, IGeometryPtr(Polyline(vertices))), texts);
  }
  Built Draw(ITacticalElement* element, bool labelled = true) { return Build(lines, element, kS, kT, labelled); }
  ICacheRendererPtr lines;
};

// The label stands 0.25 S above the route whichever way it runs, reading left to right.
TEST_F(CSSLines2525BTest, RouteLabelAboveTheLineEitherWay) {
  for (auto [from, to] : {std::pair{0.0, 100.0}, {100.0, 0.0}}) {
    for (auto [code, text] : {std::pair{L"LRM---", L"MSR ALPHA"}, {L"LRA---", L"ASR ALPHA"}}) {
      const Built route = Draw(Line(std::wstring(L"GFSP") + code + L"----X", {{from, 0}, {to, 0}}, {{L"Name", L"ALPHA"}}));
      ASSERT_EQ(S_OK, route.result);
      ASSERT_EQ(1, route.set.GeometryCount());
      ExpectParts({{{from, 0}, {to, 0}}}, route.set.Geometry(0));
      ASSERT_EQ(1u, route.texts.size());
      EXPECT_EQ(text, route.texts[0].text);
      EXPECT_NEAR(50, route.texts[0].x, 1e-9);
      EXPECT_NEAR(0.25 * kS, route.texts[0].y, 1e-9);
      EXPECT_NEAR(kT, route.texts[0].height, 1e-9);
      EXPECT_NEAR(0, std::sin(Turn(route.texts[0].angle)), 1e-12);
      EXPECT_NEAR(1, std::cos(Turn(route.texts[0].angle)), 1e-12);
    }
  }
}

// Each segment gets its own label, shrunk by 0.95 until 0.75 of its height a character fits the segment.
TEST_F(CSSLines2525BTest, LabelsFitTheirSegments) {
  const Built route = Draw(Line(L"GFSPLRM----H--X", {{0, 0}, {100, 0}, {110, 0}, {110, 0}}, {{L"Name", L"ALPHA"}}));
  ASSERT_EQ(S_OK, route.result);
  ASSERT_EQ(2u, route.texts.size());  // the segment of no length takes none
  EXPECT_NEAR(kT, route.texts[0].height, 1e-9);
  double fitted = kT;
  while (0.75 * fitted * 9 > 10) fitted *= 0.95;
  EXPECT_NEAR(fitted, route.texts[1].height, 1e-12);
  EXPECT_NEAR(105, route.texts[1].x, 1e-9);
}

struct TrafficCase {
  const char* label;
  const wchar_t* code;
  std::vector<Part> shafts;
  std::vector<Part> heads;  // in the order appended
  std::vector<Part> outerShafts;
  double labelOffset;  // in S
};
void PrintTo(const TrafficCase& c, std::ostream* out) { *out << c.label; }

const double kArm = 0.5 * kS;
const Part kForwardHead{{66 - kArm * kCos30, 2 - kArm / 2}, {66, 2}, {66 - kArm * kCos30, 2 + kArm / 2}};
const Part kBackwardHead{{33 + kArm * kCos30, 2 + kArm / 2}, {33, 2}, {33 + kArm * kCos30, 2 - kArm / 2}};
const Part kOuterHead{{33 + kArm * kCos30, 4 + kArm / 2}, {33, 4}, {33 + kArm * kCos30, 4 - kArm / 2}};

class CSSTrafficTest : public CSSLines2525BTest, public ::testing::WithParamInterface<TrafficCase> {};

// On (0, 0) to (100, 0) with S 4: arrows 0.5 S (and 1.0 S) above the route from 33 to 66, heads 0.5 S long.
TEST_P(CSSTrafficTest, ArrowsBesideEverySegment) {
  const TrafficCase& sample = GetParam();
  const Built route = Draw(Line(std::wstring(L"GFSP") + sample.code + L"----X", {{0, 0}, {100, 0}}));
  ASSERT_EQ(S_OK, route.result);
  const LONG expected = 1 + static_cast<LONG>(sample.heads.size()) + 1 + (sample.outerShafts.empty() ? 0 : 1);
  ASSERT_EQ(expected, route.set.GeometryCount());
  for (size_t i = 0; i < sample.heads.size(); ++i)
    ExpectParts({sample.heads[i]}, route.set.Geometry(static_cast<LONG>(1 + i)), 1e-9);
  const LONG shafts = 1 + static_cast<LONG>(sample.heads.size());
  ExpectParts(sample.shafts, route.set.Geometry(shafts), 1e-9);
  if (!sample.outerShafts.empty()) ExpectParts(sample.outerShafts, route.set.Geometry(shafts + 1), 1e-9);
  const PlacedText label = TextOf(route.texts, L"MSR ");  // traffic routes read "MSR"
  EXPECT_NEAR(sample.labelOffset * kS, label.y, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Routes, CSSTrafficTest,
    ::testing::Values(TrafficCase{"OneWay", L"LRO---", {{{33, 2}, {66, 2}}}, {kForwardHead}, {}, 1.2},
                      TrafficCase{"Alternating",
                                  L"LRT---",
                                  {{{33, 2}, {47.2, 2}}, {{52.8, 2}, {66, 2}}},
                                  {kForwardHead, kBackwardHead},
                                  {},
                                  1.2},
                      TrafficCase{"TwoWay", L"LRW---", {{{33, 2}, {66, 2}}}, {kForwardHead, kOuterHead},
                                  {{{33, 4}, {66, 4}}}, 1.5}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(CSSLines2525BTest, OnlyTheLabelsOfSegmentsInViewAreBuilt) {
  ExpectSegmentMarksBuiltForTheView(lines, L"GFSPLRM----H--X", L"MSR NORTH");
  ExpectSegmentMarksBuiltForTheView(lines, L"GFSPLRA----H--X", L"ASR NORTH");
}

// A label is built where its glyphs reach the view's window, from a segment beyond the window too: a route
// running east just below the screen's window, its label above it reaching in, gets it (none was built while
// a segment's reach was its label's offset alone).
TEST_F(CSSLines2525BTest, ALabelReachingIntoTheWindowFromASegmentBeyondItIsBuilt) {
  // The window's lower edge: the square round the screen's view turned any way, grown by a view each side.
  const double bottom = -(50 * std::sqrt(2.0) + 100);
  for (const wchar_t* code : {L"LRM---", L"LRA---", L"LRO---", L"LRT---", L"LRW---"}) {
    SCOPED_TRACE(std::string(code, code + 6));
    const std::wstring id = std::wstring(L"GFSP") + code + L"----X";
    const std::wstring label = std::wstring(code) == L"LRA---" ? L"ASR ALPHA" : L"MSR ALPHA";
    // The label's glyphs over a route along y = 0 at the screen's middle.
    const PlacedText at = TextOf(Draw(Line(id, {{-20, 0}, {20, 0}}, {{L"Name", L"ALPHA"}})).texts, label);
    const Box glyphs = TextBox(label, at.x, at.y, at.height, at.angle);
    ASSERT_GT(glyphs.yMin, 0) << "the label above its route";
    // The route so low that its glyphs reach a quarter of their height into the window.
    const double y = bottom - glyphs.yMax + 0.25 * (glyphs.yMax - glyphs.yMin);
    const Built route = Draw(Line(id, {{-20, y}, {20, y}}, {{L"Name", L"ALPHA"}}));
    ASSERT_EQ(S_OK, route.result);
    EXPECT_EQ(1u, CountOf(route.texts, label));
  }
}

TEST_F(CSSLines2525BTest, AlternatingTrafficWritesAltBetweenShaftAndRoute) {
  for (auto [from, to] : {std::pair{0.0, 100.0}, {100.0, 0.0}}) {
    const Built route = Draw(Line(L"GFSPLRT----H--X", {{from, 0}, {to, 0}}));
    const PlacedText alt = TextOf(route.texts, L"ALT");
    EXPECT_NEAR(49.5 + (from > to ? 1 : 0), alt.x, 1e-9);
    EXPECT_NEAR(0.25 * kS, alt.y, 1e-9);
    EXPECT_NEAR(0.5 * kS, alt.height, 1e-9);
    EXPECT_NEAR(1, std::cos(Turn(alt.angle)), 1e-12);
  }
}

TEST_F(CSSLines2525BTest, PlannedRoutesDashEveryLinePart) {
  const Built route = Draw(Line(L"GFSALRW----H--X", {{0, 0}, {100, 0}}));
  ASSERT_EQ(5, route.set.GeometryCount());
  for (LONG i = 0; i < 5; ++i) EXPECT_TRUE(Dashed(route.set, i)) << i;
  EXPECT_FALSE(Dashed(Draw(Line(L"GFSPLRW----H--X", {{0, 0}, {100, 0}})).set, 0));
}

const double kD1 = 15 * std::sqrt(0.5);  // the half-width of a convoy 100 long

struct ConvoyCase {
  const char* label;
  const wchar_t* code;
  std::vector<Part> outline;
  double sideMiddle;  // the middle of the long side the stack stands beyond
};
void PrintTo(const ConvoyCase& c, std::ostream* out) { *out << c.label; }

class CSSConvoyTest : public CSSLines2525BTest, public ::testing::WithParamInterface<ConvoyCase> {};

// From (0, 0) to (100, 0): the head at the first point, the band 2 d1 wide.
TEST_P(CSSConvoyTest, OutlineAndLabels) {
  const ConvoyCase& sample = GetParam();
  ITacticalElementPtr convoy = Line(std::wstring(L"GFSP") + sample.code + L"----X", {{0, 0}, {100, 0}},
                                    {{L"Name", L"NAME"}, {L"DTG", L"D0"}, {L"DTG1", L"D1"}, {L"Location", L"LOC"},
                                     {L"Info", L"I0"}, {L"Info1", L"I1"}});
  const Built built = Draw(convoy);
  ASSERT_EQ(S_OK, built.result);
  ASSERT_EQ(1, built.set.GeometryCount());
  ExpectParts(sample.outline, built.set.Geometry(0), 1e-9);
  ASSERT_EQ(4u, built.texts.size());
  const PlacedText info = TextOf(built.texts, L"I0      I1");
  EXPECT_NEAR(50, info.x, 1e-9);
  EXPECT_NEAR(-0.5 * kT, info.y, 1e-9);  // the text straddles the centre line
  EXPECT_NEAR(kT, info.height, 1e-9);
  const wchar_t* stack[] = {L"NAME", L"D0-D1", L"LOC"};
  for (int i = 0; i < 3; ++i) {
    const PlacedText line = TextOf(built.texts, stack[i]);
    EXPECT_NEAR(sample.sideMiddle, line.x, 1e-9);
    EXPECT_NEAR(kD1 + 0.2 * kT + i * kT, line.y, 1e-9) << i;  // beyond the upper side, one height a line
    EXPECT_NEAR(1, std::cos(Turn(line.angle)), 1e-12);
  }
  // The graphic keeps the line it was given.
  IGeometryPtr shape;
  built.graphic->get_Geometry(&shape);
  ExpectParts({{{0, 0}, {100, 0}}}, shape, 1e-9);
}

const double kNeck = 15 * std::sqrt(0.5), kArmOut = 2.25 * kD1 * std::sqrt(0.5);

INSTANTIATE_TEST_SUITE_P(
    Convoys, CSSConvoyTest,
    ::testing::Values(ConvoyCase{"Moving",
                                 L"LCM---",
                                 {{{100, -kD1}, {kNeck, -kD1}, {kNeck, -2 * kD1}, {0, 0}, {kNeck, 2 * kD1}, {kNeck, kD1},
                                   {100, kD1}, {100, -kD1}}},
                                 (kNeck + 100) / 2},
                      ConvoyCase{"Halted",
                                 L"LCH---",
                                 {{{100, -kD1}, {0, -kD1}, {0, kD1}, {100, kD1}, {100, -kD1}},
                                  {{0, 0}, {-kArmOut, -kArmOut}, {-kArmOut, kArmOut}, {0, 0}}},
                                 50}),
    [](const auto& info) { return std::string(info.param.label); });

// Long information texts shrink both labels by 0.95 until half a height a character fits the line.
TEST_F(CSSLines2525BTest, LongInformationShrinksBothConvoyLabels) {
  const Built built = Draw(Line(L"GFSPLCM----H--X", {{0, 0}, {20, 0}}, {{L"Name", L"N"}, {L"Info", L"INFORMATION"}}));
  double fitted = kT;
  while (17 * 0.5 * fitted > 20) fitted *= 0.95;
  for (const PlacedText& text : built.texts) EXPECT_NEAR(fitted, text.height, 1e-12) << std::string(text.text.begin(), text.text.end());
}

// A text size too large to shrink step by step (not finite) gives the labels the largest height that fits.
TEST_F(CSSLines2525BTest, LabelsOfAnInfiniteTextSizeFitTheirLines) {
  for (const wchar_t* code : {L"LCM---", L"LCH---", L"LRM---"}) {
    SCOPED_TRACE(std::string(code, code + 6));
    const Built built = Build(lines, Line(std::wstring(L"GFSP") + code + L"----X", {{0, 0}, {20, 0}},
                                          {{L"Name", L"N"}, {L"Info", L"INFORMATION"}}),
                              kS, HUGE_VAL, true);
    ASSERT_EQ(S_OK, built.result);
    ASSERT_FALSE(built.texts.empty());
    for (const PlacedText& text : built.texts) {
      EXPECT_GT(text.height, 0);
      EXPECT_LE(text.height, 20);
    }
  }
}

// A convoy drawn directly on three points is refused with a reason, not drawn from points it was not made for.
TEST_F(CSSLines2525BTest, ConvoyOnOtherThanTwoPointsIsRefused) {
  for (const wchar_t* id : {L"GFSPLCM----H--X", L"GFSPLCH----H--X"}) {
    ICachedGraphicPtr graphic;
    EXPECT_EQ(E_INVALIDARG, ITacticalGraphicRendererPtr(lines)->GraphicByTacticalElement(
                                screen->Display(), Line(id, {{0, 0}, {50, 0}, {100, 10}}), &graphic));
    EXPECT_FALSE(graphic);
    EXPECT_NE(std::wstring::npos, testsupport::TakeErrorText().find(L"two points"));
  }
}

TEST_F(CSSLines2525BTest, ConvoyAndRouteDrawnInTheAffiliationColour) {
  const Built convoy = Build(lines, Line(L"GHSPLCH----H--X", {{-40, 0}, {40, 0}}), kS, kT, false, true);
  Picture(convoy, -50, -50, 50, 50, "css-convoy-hostile");
  const double d1 = 0.15 * 80 * std::sqrt(0.5);
  EXPECT_TRUE(Near(0, d1, RGB(255, 128, 128)));
  EXPECT_TRUE(Near(-40, -d1 / 2, RGB(255, 128, 128)));
  EXPECT_TRUE(Blank(20, d1 / 2));
  const Built route = Build(lines, Line(L"GFSALRO----H--X", {{-40, 0}, {40, 0}}), kS, kT, false, false);
  Picture(route, -50, -50, 50, 50, "css-oneway-black");
  EXPECT_TRUE(AnyNear({-12, 1.5, 12, 2.5}, tactest::kBlack));  // the shaft 0.5 S above
}

}  // namespace
}  // namespace familychecks
