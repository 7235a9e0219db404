// The second-set fire-support lines drawn: the linear targets' ticks and segment labels, the coordinated fire
// line's end and middle labels (hand-computed anchors, sides and angles, lines drawn either way), the labelled
// coordination lines, dashes for status "A" and the affiliation colour in pictures.
#include <cmath>

#include "tests/tacticalrenderers/c2gm/C2GMTestSupport.h"

namespace c2gmtest {
namespace {

using c2generaltest::Part;

constexpr double kS = 2;
constexpr double kT = 3;

// An angle as a direction in [0, 2 pi).
double Turned(double angle) {
  const double full = 2 * kHalfTurn;
  return std::fmod(std::fmod(angle, full) + full, full);
}

class FSLinesChange1DrawingTest : public C2GMTest {
 protected:
  void SetUp() override {
    C2GMTest::SetUp();
    renderer = Renderer(CLSID_FSLinesChange1);
  }
  static std::wstring Id(const wchar_t* code, wchar_t status = L'P', wchar_t affiliation = L'F') {
    return std::wstring(L"G") + affiliation + L"F" + status + code + L"----X";
  }
  Built Line(const wchar_t* code, std::initializer_list<c2generaltest::XY> vertices, Attributes attributes = {},
             wchar_t status = L'P') {
    return Drawn(renderer, Id(code, status), IGeometryPtr(Polyline(vertices)), attributes, kS, kT);
  }
  static void ExpectLabel(const std::vector<PlacedText>& texts, const std::wstring& text, double x, double y,
                          double height, double angle, quolTextJustifyEnum justify) {
    SCOPED_TRACE(std::string(text.begin(), text.end()));
    const PlacedText placed = TextOf(texts, text);
    ExpectAt(placed, x, y);
    EXPECT_NEAR(height, placed.height, 1e-12);
    EXPECT_NEAR(Turned(angle), Turned(placed.angle), 1e-9);
    EXPECT_EQ(justify, placed.justify);
  }
  ICacheRendererPtr renderer;
};

TEST_F(FSLinesChange1DrawingTest, ALinearTargetIsItsLineWithATickAcrossEachEnd) {
  const Built built = Line(L"LT----", {{0, 0}, {100, 0}, {100, 50}});
  ASSERT_EQ(1, built.set.GeometryCount());
  // Ticks 2 S long square to the end segments, the path back through the start before it follows the line.
  ExpectParts({{{0, -2}, {0, 2}, {0, 0}, {100, 0}, {100, 50}, {102, 50}, {98, 50}}}, built.set.Geometry(0));
  EXPECT_FALSE(Dashed(built.set, 0));
  EXPECT_TRUE(Dashed(Line(L"LT----", {{0, 0}, {100, 0}}, {}, L'A').set, 0));
  EXPECT_TRUE(built.texts.empty());
}

struct LinearTargetCase {
  const char* label;
  const wchar_t* code;
  bool westward;
  std::vector<std::wstring> expected;  // the labels of the one segment (0, 0)-(100, 0) or its reverse
};

const LinearTargetCase kLinearTargetCases[] = {
    {"Target", L"LT----", false, {L"N1"}},
    {"SmokeTarget", L"LTS---", false, {L"N1", L"SMOKE"}},
    {"FinalProtectiveFire", L"LTF---", false, {L"N1", L"FPF", L"M1"}},
    {"FinalProtectiveFireWestward", L"LTF---", true, {L"N1", L"FPF", L"M1"}},
};

class FSLinesChange1LinearTargetTest : public FSLinesChange1DrawingTest,
                                       public ::testing::WithParamInterface<LinearTargetCase> {};

TEST_P(FSLinesChange1LinearTargetTest, LabelsAboveAndBelowTheSegmentAsRead) {
  const LinearTargetCase& c = GetParam();
  const Built built = c.westward ? Line(c.code, {{100, 0}, {0, 0}}, {{L"Name", L"N1"}, {L"Name1", L"M1"}})
                                 : Line(c.code, {{0, 0}, {100, 0}}, {{L"Name", L"N1"}, {L"Name1", L"M1"}});
  ASSERT_EQ(c.expected.size(), built.texts.size());
  // Whichever way the line runs, the name reads left to right above it and the type word and second name below.
  ExpectLabel(built.texts, L"N1", 50, 0.25 * kT, kT, 0, quolTextJustifyCenter);
  if (c.expected.size() > 1) ExpectLabel(built.texts, c.expected[1], 50, -1.25 * kS, kS, 0, quolTextJustifyCenter);
  if (c.expected.size() > 2) ExpectLabel(built.texts, L"M1", 50, -1.25 * kS - kT, kT, 0, quolTextJustifyCenter);
}

INSTANTIATE_TEST_SUITE_P(LinearTargets, FSLinesChange1LinearTargetTest, ::testing::ValuesIn(kLinearTargetCases),
                         [](const ::testing::TestParamInfo<LinearTargetCase>& info) {
                           return std::string(info.param.label);
                         });

TEST_F(FSLinesChange1DrawingTest, LinearTargetLabelsRepeatOnEverySegmentLongEnough) {
  // 100 long, then 8 (room for a name of two letters, 6, not for the type word, 5 S = 10), then 4.
  const Built built = Line(L"LTS---", {{0, 0}, {100, 0}, {100, 8}, {96, 8}}, {{L"Name", L"N1"}});
  EXPECT_EQ(2u, CountOf(built.texts, L"N1"));
  EXPECT_EQ(1u, CountOf(built.texts, L"SMOKE"));
  // On the rising segment the name stands left of it, turned with it.
  bool rising = false;
  for (const PlacedText& placed : built.texts)
    if (placed.text == L"N1" && std::abs(placed.x - (100 - 0.25 * kT)) < 1e-9 && std::abs(placed.y - 4) < 1e-9)
      rising = std::abs(placed.angle - kHalfTurn / 2) < 1e-9;
  EXPECT_TRUE(rising);
}

TEST_F(FSLinesChange1DrawingTest, TheSecondNameOfAFinalProtectiveFireStandsWithoutTheTypeWordWhereItFits) {
  // 9 long: room for "M1" (6), not for "FPF" (more than 10 needed).
  const Built built = Line(L"LTF---", {{0, 0}, {9, 0}}, {{L"Name1", L"M1"}});
  ASSERT_EQ(1u, built.texts.size());
  ExpectAt(built.texts[0], 4.5, -1.25 * kS - kT);
}

TEST_F(FSLinesChange1DrawingTest, TheCoordinatedFireLine) {
  const Built built =
      Line(L"LCC---", {{0, 0}, {100, 0}}, {{L"Name", L"N1"}, {L"Name1", L"B1"}, {L"DTG", L"D1"}, {L"DTG1", L"D2"}});
  ASSERT_EQ(1, built.set.GeometryCount());
  EXPECT_TRUE(Dashed(built.set, 0));  // whatever the status
  ASSERT_EQ(4u, built.texts.size());
  EXPECT_EQ(L"PL B1", built.texts[0].text);
  EXPECT_EQ(L"D1-D2", built.texts[1].text);
  EXPECT_EQ(L"CFL N1", built.texts[2].text);
  EXPECT_EQ(L"PL B1", built.texts[3].text);
  ExpectAt(built.texts[0], -0.25 * kT, -0.5 * kT);
  EXPECT_EQ(quolTextJustifyRight, built.texts[0].justify);
  ExpectAt(built.texts[3], 100 + 0.25 * kT, -0.5 * kT);
  EXPECT_EQ(quolTextJustifyLeft, built.texts[3].justify);
  ExpectLabel(built.texts, L"D1-D2", 50, -1.25 * kT, kT, 0, quolTextJustifyCenter);
  ExpectLabel(built.texts, L"CFL N1", 50, 0.25 * kT, kT, 0, quolTextJustifyCenter);
}

TEST_F(FSLinesChange1DrawingTest, ACoordinatedFireLineDrawnRightToLeftKeepsItsSides) {
  const Built built = Line(L"LCC---", {{100, 0}, {0, 0}});
  ASSERT_EQ(3u, built.texts.size());
  // Empty texts still give "PL " at both ends; no date-time groups, no "-" below.
  EXPECT_EQ(L"PL ", built.texts[0].text);
  ExpectAt(built.texts[0], 100 + 0.25 * kT, -0.5 * kT);
  EXPECT_EQ(quolTextJustifyLeft, built.texts[0].justify);
  ExpectAt(built.texts[2], -0.25 * kT, -0.5 * kT);
  EXPECT_EQ(quolTextJustifyRight, built.texts[2].justify);
  EXPECT_EQ(0u, CountOf(built.texts, L"-"));
  ExpectLabel(built.texts, L"CFL ", 50, 0.25 * kT, kT, kHalfTurn * 2, quolTextJustifyCenter);
  // A first date-time group alone stands without the dash.
  ExpectLabel(Line(L"LCC---", {{0, 0}, {100, 0}}, {{L"DTG", L"181200Z"}}).texts, L"181200Z", 50, -1.25 * kT, kT, 0,
              quolTextJustifyCenter);
}

TEST_F(FSLinesChange1DrawingTest, TheMiddleLabelsStandOnTheMiddleSegment) {
  // Two segments: the second (index 1); four: the third (index 2).
  ExpectAt(TextOf(Line(L"LCC---", {{0, 0}, {10, 0}, {30, 0}}).texts, L"CFL "), 20, 0.25 * kT);
  ExpectAt(TextOf(Line(L"LCC---", {{0, 0}, {10, 0}, {20, 0}, {40, 0}, {60, 0}}).texts, L"CFL "), 30, 0.25 * kT);
}

// A line of two parts: the coordinated fire line's middle segment is counted over both parts' segments (the
// second of three here); a linear target is one path through both parts, named beside their segments only.
TEST_F(FSLinesChange1DrawingTest, LinesOfTwoParts) {
  using c2generaltest::Part;
  const IGeometryPtr threeSegments(Polyline({Part{{0, 0}, {20, 0}}, Part{{40, 0}, {60, 0}, {100, 0}}}));
  const Built cfl = Drawn(renderer, Id(L"LCC---"), threeSegments, {{L"Name", L"N1"}}, kS, kT);
  ASSERT_EQ(S_OK, cfl.result);
  ASSERT_EQ(3u, cfl.texts.size());
  ExpectAt(TextOf(cfl.texts, L"CFL N1"), 50, 0.25 * kT);
  EXPECT_GT(cfl.texts[2].x, 100);  // the far end label beyond the last part's end
  const IGeometryPtr twoSegments(Polyline({Part{{0, 0}, {30, 0}}, Part{{50, 0}, {80, 0}}}));
  const Built target = Drawn(renderer, Id(L"LT----"), twoSegments, {{L"Name", L"AB"}}, kS, kT);
  ASSERT_EQ(S_OK, target.result);
  ExpectParts({{{0, -kS}, {0, kS}, {0, 0}, {30, 0}, {50, 0}, {80, 0}, {80, -kS}, {80, kS}}}, target.set.Geometry(0));
  ASSERT_EQ(2u, target.texts.size());
  ExpectAt(target.texts[0], 15, 0.25 * kT);
  ExpectAt(target.texts[1], 65, 0.25 * kT);
}

TEST_F(FSLinesChange1DrawingTest, TheLabelledCoordinationLines) {
  const Attributes texts{{L"Name", L"N1"}, {L"Name1", L"B1"}, {L"DTG", L"D1"}, {L"DTG1", L"D2"}};
  const Built fscl = Line(L"LCF---", {{0, 0}, {100, 0}}, texts);
  const Built rfl = Line(L"LCR---", {{0, 0}, {100, 0}}, texts);
  auto anyWith = [](const std::vector<PlacedText>& placed, const std::wstring& part) {
    return std::any_of(placed.begin(), placed.end(),
                       [&](const PlacedText& text) { return text.text.find(part) != std::wstring::npos; });
  };
  EXPECT_TRUE(anyWith(fscl.texts, L"FSCL"));
  EXPECT_FALSE(anyWith(fscl.texts, L"RFL"));
  EXPECT_TRUE(anyWith(rfl.texts, L"RFL"));
  EXPECT_FALSE(Dashed(fscl.set, 0));
  EXPECT_TRUE(Dashed(Line(L"LCR---", {{0, 0}, {100, 0}}, texts, L'A').set, 0));
  // The no-fire line: "(PL" and the name closed by ")" at both ends, "NFL" stacked with it.
  const Built nfl = Line(L"LCN---", {{0, 0}, {100, 0}}, texts);
  EXPECT_EQ(2u, CountOf(nfl.texts, L"(PL N1)"));
  EXPECT_TRUE(anyWith(nfl.texts, L"NFL"));
  EXPECT_EQ(2u, CountOf(Line(L"LCN---", {{0, 0}, {100, 0}}).texts, L"(PL )"));
}

TEST_F(FSLinesChange1DrawingTest, PicturesInTheAffiliationColour) {
  ITacticalElementPtr hostile =
      Element(Id(L"LTS---", L'P', L'H'), IGeometryPtr(Polyline({{-40, 0}, {40, 0}})), {{L"Name", L"N1"}});
  const Built coloured = Build(renderer, hostile, 4, 6, false, true);
  Picture(coloured, -50, -50, 50, 50, "fslines2-hostile-smoke");
  EXPECT_TRUE(AnyNear({-30, -1, -10, 1}, kHostileColour));  // the line
  EXPECT_TRUE(AnyNear({-42, 3, -38, 5}, kHostileColour));   // the tick at the start
  EXPECT_TRUE(AnyNear({-10, -9, 10, -3}, kHostileColour));  // "SMOKE" below
  const Built black = Build(renderer, hostile, 4, 6, false, false);
  Picture(black, -50, -50, 50, 50, "fslines2-hostile-smoke-black");
  EXPECT_TRUE(AnyNear({-30, -1, -10, 1}, RGB(0, 0, 0)));
  EXPECT_FALSE(AnyNear({-50, -50, 50, 50}, kHostileColour, 20));
  const Built cfl = Build(renderer, Element(Id(L"LCC---"), IGeometryPtr(Polyline({{-40, 0}, {40, 0}}))), 4, 6,
                          false, true);
  Picture(cfl, -50, -50, 50, 50, "fslines2-cfl");
  EXPECT_TRUE(AnyNear({-40, -1, 40, 1}, kFriendColour));
}

}  // namespace
}  // namespace c2gmtest
