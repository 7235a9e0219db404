// The fire-support points of the first set: the family checks; each target and the fire-support station by
// its geometry about the point, its symbols (dashed for status "A", the nuclear dot always solid, the
// rectangle hollow) and the places of its texts; the circular target's radius from its name.
#include <cmath>

#include "tests/tacticalrenderers/familychecks/FamilyChecks.h"

namespace familychecks {
namespace {

const FamilyCase kFSPoints{"FSPoints",
                           &CLSID_FSPoints2525B,
                           &IID_IFSPoints2525B,
                           L"Fire Support Point Graphics (2525B)",
                           L"Fire support points.  Compliant with 2525B",
                           L"vexoMarvenn.FSPoints2525B",
                           vexoGeometryPoint,
                           L'F',
                           {L"PTS---", L"PTN---", L"PTC---", L"PTR---", L"PS----"},
                           {},
                           quolRendererStatusPoint2,
                           L"LF----",
                           nullptr};

INSTANTIATE_TEST_SUITE_P(Family, FamilyChecksTest, ::testing::Values(kFSPoints),
                         [](const auto& info) { return std::string(info.param.label); });

constexpr double kS = 4;
constexpr double kT = 2;
constexpr double kX = 10, kY = 20;

const TextPairs kTexts{{L"Name", L"N"}, {L"Info", L"I0"}, {L"Info1", L"I1"}};

class FSPoints2525BTest : public c2generaltest::C2GeneralTest {
 protected:
  void SetUp() override {
    C2GeneralTest::SetUp();
    points = Renderer(CLSID_FSPoints2525B);
  }
  Built Draw(const std::wstring& id, const TextPairs& texts = {}, bool labelled = true) {
    return Build(points, WithTexts(Element(id, IGeometryPtr(Point(kX, kY))), texts), kS, kT, labelled);
  }
  static void ExpectText(const PlacedText& text, const std::wstring& content, double x, double y,
                         quolTextJustifyEnum justify) {
    SCOPED_TRACE(std::string(content.begin(), content.end()));
    EXPECT_EQ(content, text.text);
    EXPECT_NEAR(x, text.x, 1e-9);
    EXPECT_NEAR(y, text.y, 1e-9);
    EXPECT_NEAR(kT, text.height, 1e-9);
    EXPECT_EQ(justify, text.justify);
    EXPECT_NEAR(0, text.angle, 1e-12);
  }
  ICacheRendererPtr points;
};

// A cross of arms 4 S; the name up right, the information texts below, left and right of the vertical arm.
TEST_F(FSPoints2525BTest, PointTargetCrossAndTexts) {
  const Built target = Draw(L"GFFPPTS----H--X", kTexts);
  ASSERT_EQ(S_OK, target.result);
  ASSERT_EQ(1, target.set.GeometryCount());
  ExpectParts({{{kX - 4 * kS, kY}, {kX + 4 * kS, kY}}, {{kX, kY - 4 * kS}, {kX, kY + 4 * kS}}}, target.set.Geometry(0));
  EXPECT_FALSE(Dashed(target.set, 0));
  ASSERT_EQ(3u, target.texts.size());
  ExpectText(target.texts[0], L"N", kX + 0.5 * kT, kY + 0.5 * kT, quolTextJustifyLeft);
  ExpectText(target.texts[1], L"I0", kX + 0.5 * kT, kY - 1.5 * kT, quolTextJustifyLeft);
  ExpectText(target.texts[2], L"I1", kX - 0.5 * kT, kY - 1.5 * kT, quolTextJustifyRight);
  EXPECT_TRUE(Dashed(Draw(L"GFFAPTS----H--X").set, 0));
}

// The nuclear target is the point target and then a solid dot of radius 0.3 S, solid even when planned.
TEST_F(FSPoints2525BTest, NuclearTargetAddsASolidDot) {
  for (const wchar_t* id : {L"GFFPPTN----H--X", L"GFFAPTN----H--X"}) {
    const Built target = Draw(id, kTexts);
    ASSERT_EQ(S_OK, target.result);
    ASSERT_EQ(2, target.set.GeometryCount());
    EXPECT_EQ(id[3] == L'A', Dashed(target.set, 0));
    ExpectBox({kX - 0.3 * kS, kY - 0.3 * kS, kX + 0.3 * kS, kY + 0.3 * kS}, BoxOf(target.set, 1, 2));
    EXPECT_EQ(vexoSFSSolid, FillStyleOf(target.set.Symbol(1)));
    EXPECT_EQ(3u, target.texts.size());
  }
}

// The circle's radius is half an S per letter of the name, 2 S without one; the name 0.5 T below the centre.
TEST_F(FSPoints2525BTest, CircularTargetRadiusFromTheName) {
  for (auto [name, radius] : {std::pair{L"", 2 * kS}, {L"A", 0.5 * kS}, {L"ABCD", 2 * kS}, {L"ABCDEF", 3 * kS}}) {
    SCOPED_TRACE(radius);
    const Built target = Draw(L"GFFPPTC----H--X", {{L"Name", name}});
    ASSERT_EQ(S_OK, target.result);
    ASSERT_EQ(1, target.set.GeometryCount());
    ExpectBox({kX - radius, kY - radius, kX + radius, kY + radius}, BoxOf(target.set, 0, 1));
    if (*name) {
      ASSERT_EQ(1u, target.texts.size());
      ExpectText(target.texts[0], name, kX, kY - 0.5 * kT, quolTextJustifyCenter);
    }
  }
}

// A hollow rectangle of corners 5 S from the point at 20 degrees either side of the x axis, outlined dashed
// when planned; only the name, centred 0.5 T below the point.
TEST_F(FSPoints2525BTest, RectangularTargetHollowWithTheNameOnly) {
  const double dx = 5 * kS * std::cos(20 * 3.141592653589793 / 180), dy = 5 * kS * std::sin(20 * 3.141592653589793 / 180);
  for (const wchar_t* id : {L"GFFPPTR----H--X", L"GFFAPTR----H--X"}) {
    const Built target = Draw(id, kTexts);
    ASSERT_EQ(S_OK, target.result);
    ASSERT_EQ(1, target.set.GeometryCount());
    ExpectBox({kX - dx, kY - dy, kX + dx, kY + dy}, BoxOf(target.set, 0, 1));
    EXPECT_EQ(vexoSFSHollow, FillStyleOf(target.set.Symbol(0)));
    EXPECT_EQ(id[3] == L'A', Dashed(target.set, 0));
    ASSERT_EQ(1u, target.texts.size());
    ExpectText(target.texts[0], L"N", kX, kY - 0.5 * kT, quolTextJustifyCenter);
  }
}

// Diagonals over an 8 S square; the name T right of the point, 0.5 T below it.
TEST_F(FSPoints2525BTest, FireSupportStationDiagonalCross) {
  const Built station = Draw(L"GFFPPS-----H--X", kTexts);
  ASSERT_EQ(S_OK, station.result);
  ASSERT_EQ(1, station.set.GeometryCount());
  const double a = 4 * kS;
  ExpectParts({{{kX - a, kY - a}, {kX + a, kY + a}}, {{kX - a, kY + a}, {kX + a, kY - a}}}, station.set.Geometry(0));
  ASSERT_EQ(1u, station.texts.size());
  ExpectText(station.texts[0], L"N", kX + kT, kY - 0.5 * kT, quolTextJustifyLeft);
}

// As glyphs, each text follows the figure with symbols of its own.
TEST_F(FSPoints2525BTest, GlyphsFollowTheFigure) {
  const Built target = Draw(L"GFFPPTS----H--X", kTexts, false);
  ASSERT_EQ(S_OK, target.result);
  ASSERT_GT(target.set.GeometryCount(), 1);
  EXPECT_EQ(target.set.GeometryCount(), target.set.SymbolCount());
  EXPECT_EQ(target.set.GeometryCount() - 1, GlyphCount(target.set, 1));
}

// On the display: the hostile cross and the nuclear dot in the affiliation colour (black with colours off), the
// dot filled off the arms; the rectangular target hollow inside.
TEST_F(FSPoints2525BTest, DrawnInTheAffiliationColourOrBlack) {
  const COLORREF red = RGB(255, 128, 128);
  for (const bool colours : {true, false}) {
    SCOPED_TRACE(colours ? "colours" : "black");
    const COLORREF ink = colours ? red : tactest::kBlack;
    ITacticalElementPtr nuclear = Element(L"GHFPPTN----H--X", IGeometryPtr(Point(kX, kY)));
    const Built target = Build(points, nuclear, kS, kT, false, colours);
    Picture(target, kX - 20, kY - 20, kX + 20, kY + 20, colours ? "fs-nuclear-hostile" : "fs-nuclear-black");
    EXPECT_TRUE(AnyNear({kX + 8, kY - 0.2, kX + 14, kY + 0.2}, ink));      // the horizontal arm
    EXPECT_TRUE(AnyNear({kX + 0.4, kY + 0.4, kX + 0.8, kY + 0.8}, ink));   // the dot between the arms
    EXPECT_FALSE(AnyNear({kX + 3, kY + 3, kX + 6, kY + 6}, ink));          // nothing further out between them
  }
  ITacticalElementPtr rectangle = Element(L"GHFPPTR----H--X", IGeometryPtr(Point(kX, kY)));
  const Built target = Build(points, rectangle, kS, kT, false, true);
  Picture(target, kX - 20, kY - 20, kX + 20, kY + 20, "fs-rectangle-hostile");
  EXPECT_TRUE(AnyNear({kX - 4, kY + 6.4, kX + 4, kY + 7.3}, red));  // the top side, 1.71 S above
  EXPECT_FALSE(AnyNear({kX - 12, kY + 2, kX - 6, kY + 5}, red));    // hollow inside
}

}  // namespace
}  // namespace familychecks
