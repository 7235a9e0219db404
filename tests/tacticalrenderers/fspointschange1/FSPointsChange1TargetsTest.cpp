// The second-set fire-support points drawn at a fixed size: the point and nuclear targets and the fire support
// station by their vertices and label anchors, the five action points by their letters, dashes for status "A"
// and the affiliation colour in pictures.
#include "tests/tacticalrenderers/c2gm/C2GMTestSupport.h"

namespace c2gmtest {
namespace {

using c2generaltest::Part;

// The symbol size S and the text size T differ, so an offset measured in the wrong one misses its
// expected place. X and Y differ as well, which shows up swapped axes.
constexpr double kTargetS = 2;
constexpr double kTargetT = 3;
constexpr double kTargetX = 10;
constexpr double kTargetY = 20;

// GoogleTest makes a new fixture for each test, so no renderer is shared between tests.
class FSPointsChange1TargetsTest : public C2GMTest {
 protected:
  void SetUp() override {
    C2GMTest::SetUp();
    renderer = Renderer(CLSID_FSPointsChange1);
  }
  // The code must be six characters, padded with hyphens: "PTS---" with the defaults gives the
  // 15-character "GFFPPTS-------X".
  static std::wstring Id(const wchar_t* code, wchar_t status = L'P', wchar_t affiliation = L'F') {
    return std::wstring(L"G") + affiliation + L"F" + status + code + L"----X";
  }
  Built At(const wchar_t* code, Attributes attributes = {}, wchar_t status = L'P') {
    return Drawn(renderer, Id(code, status), IGeometryPtr(Point(kTargetX, kTargetY)), attributes, kTargetS, kTargetT);
  }
  // Hides the inherited label check that also takes a height. Here the height must be T, so
  // letters sized in S, such as those of the action points, can't be checked with it.
  static void ExpectLabel(const std::vector<PlacedText>& texts, const std::wstring& text, double x, double y,
                          quolTextJustifyEnum justify) {
    SCOPED_TRACE(std::string(text.begin(), text.end()));
    const PlacedText placed = TextOf(texts, text);
    ExpectAt(placed, x, y);
    EXPECT_NEAR(kTargetT, placed.height, 1e-12);
    EXPECT_EQ(justify, placed.justify);
  }
  ICacheRendererPtr renderer;
};

// All three texts go to each target, so a count of one label in a test also proves that Info and
// Info1 are not drawn there.
const Attributes kTargetTexts{{L"Name", L"N1"}, {L"Info", L"I1"}, {L"Info1", L"J1"}};

TEST_F(FSPointsChange1TargetsTest, APointTargetIsAPlusSignWithItsThreeTexts) {
  const Built built = At(L"PTS---", kTargetTexts);
  ASSERT_EQ(1, built.set.GeometryCount());
  ExpectParts({{{2, 20}, {18, 20}}, {{10, 12}, {10, 28}}}, built.set.Geometry(0));
  ASSERT_EQ(3u, built.texts.size());
  // With T = 3 the anchors are N1 (11.5, 21.5), I1 (11.5, 15.5) and J1 (8.5, 15.5). J1 is
  // right-justified, so it runs away from the vertical arm.
  ExpectLabel(built.texts, L"N1", kTargetX + 0.5 * kTargetT, kTargetY + 0.5 * kTargetT, quolTextJustifyLeft);
  ExpectLabel(built.texts, L"I1", kTargetX + 0.5 * kTargetT, kTargetY - 1.5 * kTargetT, quolTextJustifyLeft);
  ExpectLabel(built.texts, L"J1", kTargetX - 0.5 * kTargetT, kTargetY - 1.5 * kTargetT, quolTextJustifyRight);
  EXPECT_FALSE(Dashed(built.set, 0));
  EXPECT_TRUE(Dashed(At(L"PTS---", {}, L'A').set, 0));
}

TEST_F(FSPointsChange1TargetsTest, ANuclearTargetIsOpenAtTheCentreWithAFilledDot) {
  const Built built = At(L"PTN---", kTargetTexts);
  ASSERT_EQ(2, built.set.GeometryCount());
  ExpectParts({{{2, 20}, {8.5, 20}}, {{11.5, 20}, {18, 20}}, {{10, 12}, {10, 18.5}}, {{10, 21.5}, {10, 28}}},
              built.set.Geometry(0));
  // The dot reaches 0.3 S = 0.6 from the centre, well inside the opening, which reaches 1.5 each
  // way.
  EXPECT_EQ(vexoSFSSolid, FillStyleOf(built.set.Symbol(1)));
  ExpectBox({kTargetX - 0.3 * kTargetS, kTargetY - 0.3 * kTargetS, kTargetX + 0.3 * kTargetS, kTargetY + 0.3 * kTargetS}, EnvelopeOf(built.set.Geometry(1)));
  // Only the name, offset in symbol sizes.
  ASSERT_EQ(1u, built.texts.size());
  // In S the anchor is (11, 24); the same factors in T would give (11.5, 26).
  ExpectLabel(built.texts, L"N1", kTargetX + 0.5 * kTargetS, kTargetY + 2 * kTargetS, quolTextJustifyLeft);
}

TEST_F(FSPointsChange1TargetsTest, TheFireSupportStationIsADiagonalCross) {
  const Built built = At(L"PCF---", kTargetTexts);
  ASSERT_EQ(1, built.set.GeometryCount());
  ExpectParts({{{2, 12}, {18, 28}}, {{2, 28}, {18, 12}}}, built.set.Geometry(0));
  ASSERT_EQ(1u, built.texts.size());
  // The offsets here are in T again: (10 + 3, 20 - 1.5) = (13, 18.5).
  ExpectLabel(built.texts, L"N1", kTargetX + kTargetT, kTargetY - 0.5 * kTargetT, quolTextJustifyLeft);
}

struct ActionPointCase {
  const wchar_t* code;
  const wchar_t* letters;
  // With S = 2, the factor 1.5 gives letters 3 high and 1.26 * 0.83 gives about 2.09; the
  // three-letter texts have the smaller one.
  double height;  // of the letters, in symbol sizes
};

const ActionPointCase kActionPoints[] = {
    {L"PCS---", L"SCP", 1.26 * 0.83}, {L"PCB---", L"FP", 1.5}, {L"PCR---", L"RLP", 1.26 * 0.83},
    {L"PCH---", L"HP", 1.5},          {L"PCL---", L"LP", 1.5},
};

class FSPointsChange1ActionPointTest : public FSPointsChange1TargetsTest,
                                       public ::testing::WithParamInterface<ActionPointCase> {};

TEST_P(FSPointsChange1ActionPointTest, TheMarkerWithItsLetters) {
  const ActionPointCase& point = GetParam();
  const Built built = At(point.code, {{L"Name", L"N1"}, {L"DTG", L"D1"}, {L"Info", L"I1"}});
  // The inverted triangle standing on the point, the flag above it.
  ASSERT_LE(2, built.set.GeometryCount());
  // The lowest edge of the outline must lie at the point's own y, so a marker centred on the point
  // fails.
  EXPECT_NEAR(kTargetY, EnvelopeOf(built.set.Geometry(0)).yMin, 1e-9);
  const PlacedText letters = TextOf(built.texts, point.letters);
  EXPECT_NEAR(point.height * kTargetS, letters.height, 1e-9);
  // Only x is checked, so the letters may move up or down inside the marker without failing here.
  EXPECT_NEAR(kTargetX, letters.x, 1e-9);
  for (const wchar_t* text : {L"N1", L"D1", L"I1"}) EXPECT_EQ(1u, CountOf(built.texts, text));
  EXPECT_TRUE(Dashed(At(point.code, {}, L'A').set, 0));
}

INSTANTIATE_TEST_SUITE_P(ActionPoints, FSPointsChange1ActionPointTest, ::testing::ValuesIn(kActionPoints),
                         [](const ::testing::TestParamInfo<ActionPointCase>& info) {
                           std::wstring code(info.param.code);
                           // Test names may not hold hyphens, so only the three letters before the
                           // padding are kept, "PCS" for "PCS---".
                           return std::string(code.begin(), code.begin() + 3);
                         });

TEST_F(FSPointsChange1TargetsTest, PicturesInTheAffiliationColour) {
  ITacticalElementPtr hostile = Element(Id(L"PTN---", L'P', L'H'), IGeometryPtr(Point(0, 0)), {{L"Name", L"N1"}});
  // At S = 5 the arms run from 3.75 to 20 from the centre and the dot reaches 1.5. The strip from
  // -3.5 to -2 therefore lies in the gap between them.
  const Built coloured = Build(renderer, hostile, 5, 4, false, true);
  Picture(coloured, -25, -25, 25, 25, "fspoints2-hostile-nuclear");
  EXPECT_TRUE(AnyNear({-18, -1, -6, 1}, kHostileColour));   // the left arm
  EXPECT_TRUE(AnyNear({-1, -1, 1, 1}, kHostileColour));     // the dot
  EXPECT_FALSE(AnyNear({-3.5, -0.5, -2, 0.5}, kHostileColour, 20));  // the opening
  // The same hostile element is built again with only the last argument changed, which turns the
  // affiliation colour off. Its picture must be made before the checks below, as they name no
  // graphic themselves.
  const Built black = Build(renderer, hostile, 5, 4, false, false);
  Picture(black, -25, -25, 25, 25, "fspoints2-hostile-nuclear-black");
  EXPECT_TRUE(AnyNear({-18, -1, -6, 1}, RGB(0, 0, 0)));
  EXPECT_FALSE(AnyNear({-25, -25, 25, 25}, kHostileColour, 20));
}

}  // namespace
}  // namespace c2gmtest
