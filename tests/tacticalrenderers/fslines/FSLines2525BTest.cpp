// The fire-support lines of the first set: the family checks; the coordination and restrictive fire lines by
// their labels at both ends (texts, sides, justification) either way along the line; the coordinated fire line's
// middle labels; linear targets by their ticks and their labels' fit; the final protective fire's stem and its
// side; the no fire line and the position area drawn; dashes by status; errors testing a feature as answers.
#include <cmath>

#include "tests/tacticalrenderers/familychecks/FamilyChecks.h"

namespace familychecks {
namespace {

const FamilyCase kFSLines{"FSLines",
                          &CLSID_FSLines2525B,
                          &IID_IFSLines2525B,
                          L"Fire Support Linear Graphics (2525B)",
                          L"Fire support lines.  Compliant with 2525B",
                          L"vexoMarvenn.FSLines2525B",
                          vexoGeometryPolyline,
                          L'F',
                          {L"LF----", L"LC----", L"LN----", L"LR----", L"LL----", L"LP----", L"LS----", L"AP----"},
                          {{L"LP----", 3}, {L"AP----", 2}},
                          quolRendererStatusPoint2,
                          L"PTS---",
                          nullptr,
                          {{L"LP----", quolRendererStatusPoint3}}};

INSTANTIATE_TEST_SUITE_P(Family, FamilyChecksTest, ::testing::Values(kFSLines),
                         [](const auto& info) { return std::string(info.param.label); });

constexpr double kS = 4;
constexpr double kT = 2;
constexpr double kPi = 3.141592653589793;

const TextPairs kAllTexts{{L"Name", L"ALPHA"}, {L"Name1", L"B"}, {L"DTG", L"D0"}, {L"DTG1", L"D1"}};

class FSLines2525BTest : public c2generaltest::C2GeneralTest {
 protected:
  void SetUp() override {
    C2GeneralTest::SetUp();
    lines = Renderer(CLSID_FSLines2525B);
  }
  ITacticalElementPtr Line(const std::wstring& id, std::initializer_list<XY> vertices, const TextPairs& texts = {}) {
    return WithTexts(Element(id, IGeometryPtr(Polyline(vertices))), texts);
  }
  Built Draw(ITacticalElement* element, bool labelled = true) { return Build(lines, element, kS, kT, labelled); }
  static void ExpectAt(const PlacedText& text, const std::wstring& content, double x, double y,
                       quolTextJustifyEnum justify, double angle) {
    SCOPED_TRACE(std::string(content.begin(), content.end()));
    EXPECT_EQ(content, text.text);
    EXPECT_NEAR(x, text.x, 1e-9);
    EXPECT_NEAR(y, text.y, 1e-9);
    EXPECT_NEAR(kT, text.height, 1e-9);
    EXPECT_EQ(justify, text.justify);
    EXPECT_NEAR(std::sin(angle), std::sin(text.angle), 1e-12);
    EXPECT_NEAR(std::cos(angle), std::cos(text.angle), 1e-12);
  }
  ICacheRendererPtr lines;
};

// At each end: "PL" and the second name on the line's extension outside it, the type label 0.25 T above the
// line and the date-time groups 1.25 T below it, both running inwards; the same on the map either way.
TEST_F(FSLines2525BTest, CoordinationLineLabelsAtBothEndsEitherWay) {
  for (const bool rightwards : {true, false}) {
    SCOPED_TRACE(rightwards ? "rightwards" : "leftwards");
    const double from = rightwards ? 0 : 100, to = rightwards ? 100 : 0;
    const Built line = Draw(Line(L"GFFPLF-----H--X", {{from, 0}, {to, 0}}, kAllTexts));
    ASSERT_EQ(S_OK, line.result);
    ASSERT_EQ(1, line.set.GeometryCount());
    ExpectParts({{{from, 0}, {to, 0}}}, line.set.Geometry(0));
    EXPECT_FALSE(Dashed(line.set, 0));
    ASSERT_EQ(6u, line.texts.size());
    // Inwards from the first vertex is left-justified on a rightward line, right-justified on a leftward one.
    const quolTextJustifyEnum inFromFirst = rightwards ? quolTextJustifyLeft : quolTextJustifyRight;
    const quolTextJustifyEnum inFromLast = rightwards ? quolTextJustifyRight : quolTextJustifyLeft;
    EXPECT_EQ(L"PL B", line.texts[0].text);
    EXPECT_EQ(L"PL B", line.texts[3].text);
    // The end labels stand beyond the ends, the first vertex's outside it, the last vertex's outside it.
    const double outsideFirst = rightwards ? -1 : 1;
    EXPECT_GT(outsideFirst * (line.texts[0].x - from), 0);
    EXPECT_LT(outsideFirst * (line.texts[3].x - to), 0);
    ExpectAt(line.texts[1], L"ALPHA FSCL", from, 0.25 * kT, inFromFirst, 0);
    ExpectAt(line.texts[2], L"D0_D1", from, -1.25 * kT, inFromFirst, 0);
    ExpectAt(line.texts[4], L"ALPHA FSCL", to, 0.25 * kT, inFromLast, 0);
    ExpectAt(line.texts[5], L"D0_D1", to, -1.25 * kT, inFromLast, 0);
  }
}

// The restrictive fire line puts its type before the name; a planned line is dashed.
TEST_F(FSLines2525BTest, RestrictiveFireLineTypeFirstAndPlannedDashed) {
  const Built line = Draw(Line(L"GFFALR-----H--X", {{0, 0}, {50, 0}, {100, 10}}, kAllTexts));
  ASSERT_EQ(S_OK, line.result);
  ASSERT_EQ(6u, line.texts.size());
  EXPECT_EQ(L"RFL ALPHA", line.texts[1].text);
  EXPECT_EQ(L"RFL ALPHA", line.texts[4].text);
  EXPECT_TRUE(Dashed(line.set, 0));
}

// Empty texts leave no label out: " FSCL", "_" and "PL ".
TEST_F(FSLines2525BTest, EmptyTextsStillLabelled) {
  const Built line = Draw(Line(L"GFFPLF-----H--X", {{0, 0}, {100, 0}}));
  ASSERT_EQ(S_OK, line.result);
  ASSERT_EQ(6u, line.texts.size());
  EXPECT_EQ(L"PL ", line.texts[0].text);
  EXPECT_EQ(L" FSCL", line.texts[1].text);
  EXPECT_EQ(L"_", line.texts[2].text);
}

// A first segment of no length has no end label there; its other two labels stay.
TEST_F(FSLines2525BTest, ZeroLengthEndSegmentHasNoEndLabel) {
  const Built line = Draw(Line(L"GFFPLF-----H--X", {{0, 0}, {0, 0}, {100, 0}}, kAllTexts));
  ASSERT_EQ(S_OK, line.result);
  EXPECT_EQ(5u, line.texts.size());
  EXPECT_EQ(1u, CountOf(line.texts, L"PL B"));
  EXPECT_EQ(2u, CountOf(line.texts, L"ALPHA FSCL"));
}

// The coordinated fire line is dashed whatever its status, with its middle labels at the middle of the middle
// segment (the second of two), the date-time groups below and "CFL" with the name above.
TEST_F(FSLines2525BTest, CoordinatedFireLineMiddleLabels) {
  const Built line = Draw(Line(L"GFFPLC-----H--X", {{0, 0}, {40, 0}, {100, 0}}, kAllTexts));
  ASSERT_EQ(S_OK, line.result);
  ASSERT_EQ(1, line.set.GeometryCount());
  EXPECT_TRUE(Dashed(line.set, 0));
  ASSERT_EQ(4u, line.texts.size());
  EXPECT_EQ(L"PL B", line.texts[0].text);
  ExpectAt(line.texts[1], L"D0_D1", 70, -1.25 * kT, quolTextJustifyCenter, 0);
  ExpectAt(line.texts[2], L"CFL ALPHA", 70, 0.25 * kT, quolTextJustifyCenter, 0);
  EXPECT_EQ(L"PL B", line.texts[3].text);
  // A one-segment line has them at its midpoint, on the same sides when it runs leftwards.
  const Built back = Draw(Line(L"GFFPLC-----H--X", {{100, 0}, {0, 0}}, kAllTexts));
  ASSERT_EQ(4u, back.texts.size());
  ExpectAt(back.texts[1], L"D0_D1", 50, -1.25 * kT, quolTextJustifyCenter, 0);
  ExpectAt(back.texts[2], L"CFL ALPHA", 50, 0.25 * kT, quolTextJustifyCenter, 0);
}

// A line of two parts: the coordinated fire line's middle segment is counted over both parts' segments (the
// second of three here); a linear target is one path through both parts, named beside their segments only.
TEST_F(FSLines2525BTest, LinesOfTwoParts) {
  ITacticalElementPtr cfl = WithTexts(
      Element(L"GFFPLC-----H--X", IGeometryPtr(Polyline({Part{{0, 0}, {20, 0}}, Part{{40, 0}, {60, 0}, {100, 0}}}))),
      kAllTexts);
  const Built line = Draw(cfl);
  ASSERT_EQ(S_OK, line.result);
  ASSERT_EQ(4u, line.texts.size());
  ExpectAt(line.texts[1], L"D0_D1", 50, -1.25 * kT, quolTextJustifyCenter, 0);
  ExpectAt(line.texts[2], L"CFL ALPHA", 50, 0.25 * kT, quolTextJustifyCenter, 0);
  EXPECT_GT(line.texts[3].x, 100);  // the far end label beyond the last part's end

  ITacticalElementPtr target = WithTexts(
      Element(L"GFFPLL-----H--X", IGeometryPtr(Polyline({Part{{0, 0}, {30, 0}}, Part{{50, 0}, {80, 0}}}))),
      {{L"Name", L"AB"}});
  const Built drawn = Draw(target);
  ASSERT_EQ(S_OK, drawn.result);
  ExpectParts({{{0, -kS}, {0, kS}, {0, 0}, {30, 0}, {50, 0}, {80, 0}, {80, -kS}, {80, kS}}}, drawn.set.Geometry(0));
  ASSERT_EQ(2u, drawn.texts.size());
  ExpectAt(drawn.texts[0], L"AB", 15, 0.25 * kT, quolTextJustifyCenter, 0);
  ExpectAt(drawn.texts[1], L"AB", 65, 0.25 * kT, quolTextJustifyCenter, 0);
}

// One path: the first tick from its +S end to its -S end, back to the first vertex, along the line and the
// last tick; the name above each segment longer than n T, "SMOKE" at S below each longer than 5 S.
TEST_F(FSLines2525BTest, LinearTargetTicksAndLabels) {
  const Built target = Draw(Line(L"GFFPLL-----H--X", {{0, 0}, {100, 0}}));
  ASSERT_EQ(S_OK, target.result);
  ASSERT_EQ(1, target.set.GeometryCount());
  ExpectParts({{{0, -kS}, {0, kS}, {0, 0}, {100, 0}, {100, -kS}, {100, kS}}}, target.set.Geometry(0));
  EXPECT_TRUE(target.texts.empty());

  // Segments of 10 and 8 (the second no longer than 4 T) and one of 30 upwards: "ABCD" beside the first and third.
  const Built named = Draw(Line(L"GFFPLL-----H--X", {{0, 0}, {10, 0}, {18, 0}, {18, 30}}, {{L"Name", L"ABCD"}}));
  ASSERT_EQ(S_OK, named.result);
  ASSERT_EQ(2u, named.texts.size());
  ExpectAt(named.texts[0], L"ABCD", 5, 0.25 * kT, quolTextJustifyCenter, 0);
  // Straight up counts as rightwards: the name side is then to the left of the line.
  ExpectAt(named.texts[1], L"ABCD", 18 - 0.25 * kT, 15, quolTextJustifyCenter, kPi / 2);

  // Smoke: segments of 30 and exactly 5 S = 20; "SMOKE" at the graphic size beside the first only.
  const Built smoke = Draw(Line(L"GFFALS-----H--X", {{0, 0}, {30, 0}, {50, 0}}));
  ASSERT_EQ(S_OK, smoke.result);
  EXPECT_TRUE(Dashed(smoke.set, 0));
  ASSERT_EQ(1u, smoke.texts.size());
  EXPECT_EQ(L"SMOKE", smoke.texts[0].text);
  EXPECT_NEAR(15, smoke.texts[0].x, 1e-9);
  EXPECT_NEAR(-1.25 * kS, smoke.texts[0].y, 1e-9);
  EXPECT_NEAR(kS, smoke.texts[0].height, 1e-9);
}

// The first segment and a stem twice its length from its middle towards the third vertex's side; the name on
// one side of the stem, "FPF" with the second name and type on the other.
TEST_F(FSLines2525BTest, FinalProtectiveFireStemTowardsTheLastVertex) {
  const TextPairs texts{{L"Name", L"N"}, {L"Name1", L"N1"}, {L"EType", L"TY"}};
  const Built up = Draw(Line(L"GFFPLP-----H--X", {{0, 0}, {20, 0}, {10, 30}}, texts));
  ASSERT_EQ(S_OK, up.result);
  ASSERT_EQ(1, up.set.GeometryCount());
  ExpectParts({{{0, 0}, {20, 0}}, {{10, 0}, {10, 40}}}, up.set.Geometry(0));
  ASSERT_EQ(4u, up.texts.size());
  ExpectAt(up.texts[0], L"N", 10 - 0.25 * kT, 20, quolTextJustifyCenter, kPi / 2);
  ExpectAt(up.texts[1], L"FPF", 10 + 1.25 * kT, 20, quolTextJustifyCenter, kPi / 2);
  EXPECT_EQ(L"N1", up.texts[2].text);
  EXPECT_EQ(L"TY", up.texts[3].text);

  const Built down = Draw(Line(L"GFFPLP-----H--X", {{0, 0}, {20, 0}, {10, -30}}));
  ASSERT_EQ(S_OK, down.result);
  ExpectParts({{{0, 0}, {20, 0}}, {{10, 0}, {10, -40}}}, down.set.Geometry(0));
  ASSERT_EQ(1u, down.texts.size());  // "FPF" even with no texts
  EXPECT_EQ(L"FPF", down.texts[0].text);

  // A third vertex on the line's own line is as far from both: the stem goes to the negative side (up here).
  const Built tie = Draw(Line(L"GFFPLP-----H--X", {{0, 0}, {20, 0}, {40, 0}}));
  ASSERT_EQ(S_OK, tie.result);
  ExpectParts({{{0, 0}, {20, 0}}, {{10, 0}, {10, 40}}}, tie.set.Geometry(0));
}

// The no fire line is the labelled line with "NFL" over "(PL name)"; the position area its broken envelope.
TEST_F(FSLines2525BTest, NoFireLineAndPositionAreaDrawn) {
  const Built nfl = Draw(Line(L"GFFPLN-----H--X", {{0, 0}, {100, 0}}, {{L"Name", L"ALPHA"}}));
  ASSERT_EQ(S_OK, nfl.result);
  EXPECT_GE(CountOf(nfl.texts, L"NFL"), 1u);
  bool named = false;
  for (const PlacedText& text : nfl.texts) named = named || text.text.find(L"ALPHA)") != std::wstring::npos;
  EXPECT_TRUE(named);

  const Built paa = Draw(Line(L"GFFPAP-----H--X", {{0, 0}, {100, 60}}, {{L"Name", L"P"}}));
  ASSERT_EQ(S_OK, paa.result);
  ASSERT_GE(paa.set.GeometryCount(), 1);
  const Box box = BoxOf(paa.set, 0, 1);
  EXPECT_NEAR(0, box.xMin, 1e-6);
  EXPECT_NEAR(100, box.xMax, 1e-6);
  EXPECT_NEAR(0, box.yMin, 1e-6);
  EXPECT_NEAR(60, box.yMax, 1e-6);
  EXPECT_GE(CountOf(paa.texts, L"PAA"), 1u);
}

// Every error inside the test of a feature (here: no feature at all) is the answer "no" with S_OK and the
// unknown-error status; an element without a shape fails.
TEST_F(FSLines2525BTest, ErrorsTestingAFeatureAreAnAnswer) {
  VARIANT_BOOL accepted = VARIANT_TRUE;
  EXPECT_EQ(S_OK, lines->CanRenderFeature(nullptr, &accepted));
  EXPECT_EQ(VARIANT_FALSE, accepted);
  EXPECT_EQ(quolRendererStatusUnknownError, Status(lines));
  EXPECT_EQ(E_POINTER, lines->CanRenderFeature(nullptr, nullptr));
  EXPECT_EQ(E_POINTER, ITacticalGraphicRendererPtr(lines)->CanRenderTacticalElement(
                           Element(L"GFFPLF-----H--X", nullptr), &accepted));
  // A good feature afterwards is accepted with status OK again.
  CComPtr<IFeature> feature = AddFeature(NewFeatureClass(vexoGeometryPolyline),
                                         IGeometryPtr(Polyline({{0, 0}, {10, 0}})), L"GFFPLF-----H--X");
  EXPECT_EQ(S_OK, lines->CanRenderFeature(feature, &accepted));
  EXPECT_EQ(VARIANT_TRUE, accepted);
  EXPECT_EQ(quolRendererStatusOK, Status(lines));
}

// A feature and an element of the same shape and texts give the same graphic.
TEST_F(FSLines2525BTest, FeatureDrawnAsTheElement) {
  IGeometryPtr shape(Polyline({{0, 0}, {20, 0}, {10, 30}}));
  const Built element = Draw(Element(L"GFFPLP-----H--X", shape), false);
  const Built feature = Build(lines, Feature(L"GFFPLP-----H--X", shape), kS, kT);
  ASSERT_EQ(S_OK, element.result);
  ASSERT_EQ(S_OK, feature.result);
  ASSERT_EQ(element.set.GeometryCount(), feature.set.GeometryCount());
  ExpectBox(BoxOf(element.set, 0), BoxOf(feature.set, 0));
}

// On the display: a hostile coordination line in the affiliation colour (black with colours off), its type
// label above the line and its date-time groups below, from the first vertex inwards.
TEST_F(FSLines2525BTest, DrawnInTheAffiliationColourOrBlack) {
  for (const bool colours : {true, false}) {
    SCOPED_TRACE(colours ? "colours" : "black");
    const COLORREF ink = colours ? RGB(255, 128, 128) : tactest::kBlack;
    const Built line = Build(lines, Line(L"GHFPLF-----H--X", {{-40, 0}, {40, 0}}, kAllTexts), kS, 6, false, colours);
    Picture(line, -50, -50, 50, 50, colours ? "fs-fscl-hostile" : "fs-fscl-black");
    EXPECT_TRUE(AnyNear({-10, -0.3, 10, 0.3}, ink));               // the line
    EXPECT_TRUE(AnyNear({-38, 2, -28, 6}, ink));                   // "ALPHA FSCL" above, from 0.25 T
    EXPECT_TRUE(AnyNear({-38, -9, -30, -4}, ink));                 // "D0_D1" below, from 1.25 T
    EXPECT_FALSE(AnyNear({-38, -2.5, -30, -1.2}, ink));              // clear of the line below
    EXPECT_FALSE(AnyNear({-20, 9, 20, 20}, ink));                  // nothing higher
  }
}

}  // namespace
}  // namespace familychecks
