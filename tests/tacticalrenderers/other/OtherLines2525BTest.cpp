// The navigational hazard and bearing lines: their vertices and gaps by hand-computed values, the bearing
// letter, the stacked texts beside the middle, dashes by status, the point-count rule and the picture.
#include <cmath>

#include "tests/tacticalrenderers/c2general/C2GeneralTestSupport.h"

namespace c2generaltest {
namespace {

constexpr double kS = 10;
constexpr double kT = 4;

class OtherLines2525BTest : public C2GeneralTest {
 protected:
  void SetUp() override {
    C2GeneralTest::SetUp();
    lines = Renderer(CLSID_OtherLines2525B);
  }
  ITacticalElementPtr Line(const std::wstring& id, std::initializer_list<XY> vertices, bool texts = false) {
    ITacticalElementPtr element = Element(id, IGeometryPtr(Polyline(vertices)));
    if (texts) {
      IPropertySetPtr properties;
      element->get_PropertySet(&properties);
      for (auto [key, value] : {std::pair{L"Name", L"N1"}, {L"DTG", L"D1"}, {L"Location", L"L1"}, {L"Info", L"I1"}})
        properties->SetProperty(CComBSTR(key), CComVariant(value));
    }
    return element;
  }
  Built Draw(const std::wstring& id, std::initializer_list<XY> vertices, bool texts = false) {
    return Build(lines, Line(id, vertices, texts), kS, kT, true);
  }
  ICacheRendererPtr lines;
};

TEST_F(OtherLines2525BTest, NavigationalHazardHooksLeanBackOnOppositeSides) {
  const Built hazard = Draw(L"GFOPHN-----E--X", {{0, 0}, {100, 0}});
  ASSERT_EQ(S_OK, hazard.result);
  ASSERT_EQ(1, hazard.set.GeometryCount());
  const double hook = 0.33 * 100 / std::sqrt(2.0);
  ExpectParts({{{hook, hook}, {0, 0}, {100, 0}, {100 - hook, -hook}}}, hazard.set.Geometry(0), 1e-9);
  // Reversed, the same figure traced backwards.
  const Built reversed = Draw(L"GFOPHN-----E--X", {{100, 0}, {0, 0}});
  ExpectParts({{{100 - hook, -hook}, {100, 0}, {0, 0}, {hook, hook}}}, reversed.set.Geometry(0), 1e-9);
}

struct BearingCase {
  const char* label;
  double length;
  double gap;  // the gap size: the gap is 1.6 times it
};

class OtherBearingTest : public OtherLines2525BTest, public ::testing::WithParamInterface<BearingCase> {};

TEST_P(OtherBearingTest, GapShrinksUntilItFitsAndTheLetterStandsBesideIt) {
  const double length = GetParam().length, gap = GetParam().gap;
  const Built bearing = Draw(L"GFOPBE-----E--X", {{0, 0}, {length, 0}});
  ASSERT_EQ(S_OK, bearing.result);
  ASSERT_EQ(1, bearing.set.GeometryCount());
  ExpectParts({{{0, 0}, {length / 2 - 0.8 * gap, 0}}, {{length / 2 + 0.8 * gap, 0}, {length, 0}}},
              bearing.set.Geometry(0), 1e-9);
  const PlacedText letter = TextOf(bearing.texts, L"E");
  EXPECT_NEAR(length / 2 + 0.5 * gap, letter.x, 1e-9);
  EXPECT_NEAR(-0.5 * gap, letter.y, 1e-9);
  EXPECT_NEAR(gap, letter.height, 1e-9);
  EXPECT_EQ(quolTextJustifyCenter, letter.justify);
  EXPECT_NEAR(0, letter.angle, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Lengths, OtherBearingTest,
                         ::testing::Values(BearingCase{"Long", 100, 15}, BearingCase{"JustFits", 30, 15},
                                           BearingCase{"TwoReductions", 20, 12.15}),
                         [](const ::testing::TestParamInfo<BearingCase>& info) { return std::string(info.param.label); });

TEST_F(OtherLines2525BTest, BearingLetterStaysHorizontalOnASlantedLine) {
  const Built bearing = Draw(L"GFOPBT-----E--X", {{0, 0}, {60, 80}});
  const PlacedText letter = TextOf(bearing.texts, L"T");
  EXPECT_NEAR(0, letter.angle, 1e-12);
  EXPECT_NEAR(30 + 7.5, letter.x, 1e-9);
  EXPECT_NEAR(40 - 7.5, letter.y, 1e-9);
}

// Zero-length line: the gap's reduction would never end; nothing is drawn along it, not even its letter.
TEST_F(OtherLines2525BTest, BearingOfNoLengthEnds) {
  const Built bearing = Draw(L"GFOPB------E--X", {{5, 5}, {5, 5}});
  ASSERT_EQ(S_OK, bearing.result);
  EXPECT_EQ(0, bearing.set.GeometryCount());
  EXPECT_TRUE(bearing.texts.empty());
}

// A size too large to shrink step by step (not finite) gives the largest gap that fits the line at once.
TEST_F(OtherLines2525BTest, BearingOfInfiniteSizeTakesTheGapThatFits) {
  const Built bearing = Build(lines, Line(L"GFOPBE-----E--X", {{0, 0}, {100, 0}}), HUGE_VAL, kT, true);
  ASSERT_EQ(S_OK, bearing.result);
  EXPECT_NEAR(100 / 1.6, TextOf(bearing.texts, L"E").height, 1e-9);
}

TEST_F(OtherLines2525BTest, TextsStackBesideTheMiddleAndTheBearingsStartFurtherOut) {
  const Built hazard = Draw(L"GFOPHN-----E--X", {{0, 0}, {100, 0}}, true);
  const Built bearing = Draw(L"GFOPBA-----E--X", {{0, 0}, {100, 0}}, true);
  // Name, date-time group, location, information, one line apart below the line (side 1 is its right).
  ASSERT_EQ(4u, hazard.texts.size());
  ASSERT_EQ(5u, bearing.texts.size());
  const wchar_t* order[] = {L"N1", L"D1", L"L1", L"I1"};
  for (int k = 0; k < 4; ++k) {
    const PlacedText h = TextOf(hazard.texts, order[k]), b = TextOf(bearing.texts, order[k]);
    EXPECT_NEAR(50, h.x, 1e-9);
    EXPECT_NEAR(50, b.x, 1e-9);
    EXPECT_NEAR(kT, h.height, 1e-9);
    EXPECT_EQ(quolTextJustifyCenter, h.justify);
    if (k > 0) {
      EXPECT_NEAR(-1.2 * kT, h.y - TextOf(hazard.texts, order[k - 1]).y, 1e-9);
    }
    EXPECT_NEAR(-(kT + kS), b.y - h.y, 1e-9);
  }
  // An empty text takes no line: the location alone takes the first place.
  ITacticalElementPtr located = Line(L"GFOPHN-----E--X", {{0, 0}, {100, 0}});
  IPropertySetPtr properties;
  located->get_PropertySet(&properties);
  properties->SetProperty(CComBSTR(L"Location"), CComVariant(L"L1"));
  const Built alone = Build(lines, located, kS, kT, true);
  ASSERT_EQ(1u, alone.texts.size());
  EXPECT_NEAR(TextOf(hazard.texts, L"N1").y, alone.texts[0].y, 1e-9);
}

TEST_F(OtherLines2525BTest, AnticipatedLinesAreDashedExactlyForCapitalA) {
  EXPECT_TRUE(Dashed(Draw(L"GFOAHN-----E--X", {{0, 0}, {100, 0}}).set, 0));
  EXPECT_TRUE(Dashed(Draw(L"GFOAB------E--X", {{0, 0}, {100, 0}}).set, 0));
  EXPECT_FALSE(Dashed(Draw(L"GFOPBO-----E--X", {{0, 0}, {100, 0}}).set, 0));
  EXPECT_FALSE(Dashed(
      Build(lines, Feature(L"gfoahn-----e--x", IGeometryPtr(Polyline({{0, 0}, {100, 0}}))), kS, kT).set, 0));
}

TEST_F(OtherLines2525BTest, OnlyStraightTwoPointLinesAreAccepted) {
  quolRendererStatusEnum status = quolRendererStatusUnknownError;
  for (const wchar_t* id : {L"GFOPHN-----E--X", L"GFOPBT-----E--X"}) {
    EXPECT_FALSE(Accepts(lines, Line(id, {{0, 0}, {10, 0}, {20, 5}}), &status));
    EXPECT_EQ(quolRendererStatusPoint2, status);
  }
  // A first segment that is an arc is refused before anything else, also with a refused identifier.
  IPolylinePtr arc = Create<IPolyline>(CLSID_Polyline).p;
  ICircularArcPtr bend = Create<ICircularArc>(CLSID_CircularArc).p;
  IConstructCircularArcPtr(bend)->ConstructThreePoints(Point(0, 0), Point(5, 5), Point(10, 0), VARIANT_FALSE);
  ISegmentCollectionPtr(arc)->AddSegment(ISegmentPtr(bend));
  EXPECT_FALSE(Accepts(lines, Element(L"SFOPHN-----E--X", IGeometryPtr(arc)), &status));
  EXPECT_EQ(quolRendererStatusArc, status);
}

TEST_F(OtherLines2525BTest, BearingPictureShowsTheGap) {
  const Built bearing = Build(lines, Line(L"GHOPB------E--X", {{-40, 0}, {40, 0}}), 4, 2, false, true);
  Picture(bearing, -50, -50, 50, 50, "other-bearing");
  const COLORREF hostile = RGB(255, 128, 128);
  EXPECT_TRUE(AnyNear({-35, -1, -20, 1}, hostile));
  EXPECT_TRUE(AnyNear({20, -1, 35, 1}, hostile));
  // The gap (1.6 x 6 = 9.6 wide) is blank on the line left of the middle; the letter stands right of and
  // below the middle, its top on the line.
  EXPECT_FALSE(AnyNear({-3.5, -0.5, -0.5, 0.5}, hostile));
  EXPECT_TRUE(AnyNear({1, -5, 5, -1}, hostile));
}

}  // namespace
}  // namespace c2generaltest
