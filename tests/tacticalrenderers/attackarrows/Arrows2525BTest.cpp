// The straight attack arrows by hand-computed geometry from the points (0,0), (10,0), (8,1): the axes'
// outlines with their additions, the directions of attack, the aviation arrow's curves, bow-tie and "ENY",
// the labels behind the tail (and the feint's name on the shaft), dashes, colours, and the figures by pixels.
#include <cmath>

#include "host/geometry/CurveInterfaces.h"
#include "tests/tacticalrenderers/attackarrows/ArrowsTestSupport.h"

namespace c2generaltest {
namespace {

constexpr double kTextSize = 1;
constexpr COLORREF kHostileRed = RGB(255, 128, 128);

class Arrows2525BTest : public ArrowsTest {
 protected:
  void SetUp() override {
    ArrowsTest::SetUp();
    arrows = Renderer(CLSID_Arrows2525B);
  }
  Built Draw(const std::wstring& id, std::initializer_list<XY> points = {{0, 0}, {10, 0}, {8, 1}},
             const Texts& texts = {L"NAME", L"", L"DTG", L"LOC"}, bool labelled = true, bool colours = false) {
    return Build(arrows, Element(id, Line(points), texts), 3, kTextSize, labelled, colours);
  }
  ICacheRendererPtr arrows;
};

struct FigureCase {
  const wchar_t* code;
  std::vector<Part> first;  // geometry 0
  std::vector<Part> last;   // the dashed outer head of a feint, else none
};

const Part kAxis = {{0, 0.5}, {8, 0.5}, {8, 1}, {10, 0}, {8, -1}, {8, -0.5}, {0, -0.5}};
const Part kCrossed = {{0, -0.5}, {8, 0.5}, {8, 1}, {10, 0}, {8, -1}, {8, -0.5}, {0, 0.5}};
const Part kHead = {{8, 1}, {10, 0}, {8, -1}};

const FigureCase kFigures[] = {
    {L"OLAGS-", {kAxis}, {}},
    {L"OLAGM-", {kAxis, {{8, 0.5}, {9.5, 0}, {8, -0.5}}}, {}},
    {L"PA----", {kAxis}, {{{8.1, 1.2}, {10.5, 0}, {8.1, -1.2}}}},
    {L"OLAV--", {kCrossed}, {}},
    {L"OLAA--", {kCrossed}, {}},
    {L"OLAR--",
     {kCrossed,
      {{3.2, -0.1}, {3.2, 0.1}},
      {{4.8, 0.1}, {4.8, -0.1}},
      {{4, 0.6}, {4, 0}, {4, -0.6}},
      {{3.8, -0.6}, {4.2, -0.6}},
      {{4 + 0.45 * std::sin(35 * M_PI / 180), 0.6 - 0.45 * std::cos(35 * M_PI / 180)},
       {4, 0.6},
       {4 - 0.45 * std::sin(35 * M_PI / 180), 0.6 - 0.45 * std::cos(35 * M_PI / 180)}}},
     {}},
    {L"OLKGS-", {{{0, 0}, {10, 0}}, kHead}, {}},
    {L"OLKGM-", {{{0, 0}, {9.5, 0}}, kHead, {{8, 1}, {8, 0.5}, {9.5, 0}, {8, -0.5}, {8, -1}}}, {}},
    {L"PF----", {{{0, 0}, {10, 0}}, kHead}, {{{8.1, 1.2}, {10.5, 0}, {8.1, -1.2}}}},
};

class Arrows2525BFigureTest : public Arrows2525BTest, public ::testing::WithParamInterface<FigureCase> {};

TEST_P(Arrows2525BFigureTest, FigureFromThePoints) {
  const FigureCase& figure = GetParam();
  const Built solid = Draw(std::wstring(L"GFGP") + figure.code + L"----X");
  ASSERT_EQ(S_OK, solid.result);
  ASSERT_EQ(figure.last.empty() ? 1 : 2, solid.set.GeometryCount());  // labelled: no glyphs
  ExpectParts(figure.first, solid.set.Geometry(0));
  EXPECT_FALSE(Dashed(solid.set, 0));
  if (!figure.last.empty()) {
    ExpectParts(figure.last, solid.set.Geometry(1));
    EXPECT_TRUE(Dashed(solid.set, 1));  // whatever the status
  }
  // Planned: the figure dashed; the same geometry.
  const Built planned = Draw(std::wstring(L"GFGA") + figure.code + L"----X");
  ExpectParts(figure.first, planned.set.Geometry(0));
  EXPECT_TRUE(Dashed(planned.set, 0));
  // Twice the points: twice the figure, whatever the sizes.
  const Built twice = Draw(std::wstring(L"GFGP") + figure.code + L"----X", {{0, 0}, {20, 0}, {16, 2}});
  std::vector<Part> doubled = figure.first;
  for (Part& part : doubled)
    for (XY& at : part) at = {2 * at.x, 2 * at.y};
  ExpectParts(doubled, twice.set.Geometry(0));
}

INSTANTIATE_TEST_SUITE_P(Codes, Arrows2525BFigureTest, ::testing::ValuesIn(kFigures),
                         [](const ::testing::TestParamInfo<FigureCase>& info) {
                           std::string name;
                           for (const wchar_t* c = info.param.code; *c; ++c)
                             if (*c != L'-') name += static_cast<char>(*c);
                           return name;
                         });

TEST_F(Arrows2525BTest, LabelsStandBehindTheTailUpright) {
  for (const wchar_t* code : {L"OLAGS-", L"OLAGM-", L"PA----", L"OLAV--", L"OLAA--", L"OLAR--", L"OLKGS-", L"OLKGM-",
                              L"OLKA--"}) {
    SCOPED_TRACE(std::string(code, code + 6));
    const Built right = Draw(std::wstring(L"GFGP") + code + L"----X");
    ASSERT_EQ(3u, right.texts.size());
    EXPECT_EQ(L"NAME", right.texts[0].text);
    EXPECT_NEAR(-0.25, right.texts[0].x, 1e-9);
    EXPECT_NEAR(0, right.texts[0].y, 1e-9);
    EXPECT_EQ(quolTextJustifyRight, right.texts[0].justify);
    EXPECT_NEAR(0, right.texts[0].angle, 1e-9);
    EXPECT_EQ(L"DTG", right.texts[1].text);
    EXPECT_NEAR(-1.1, right.texts[1].y, 1e-9);
    EXPECT_EQ(L"LOC", right.texts[2].text);
    EXPECT_NEAR(-2.2, right.texts[2].y, 1e-9);
    // Pointing left: turned by pi and left-justified, starting beyond the tail.
    const Built left = Draw(std::wstring(L"GFGP") + code + L"----X", {{10, 0}, {0, 0}, {2, 1}});
    ASSERT_EQ(3u, left.texts.size());
    EXPECT_NEAR(10.25, left.texts[0].x, 1e-9);
    EXPECT_EQ(quolTextJustifyLeft, left.texts[0].justify);
    EXPECT_NEAR(1, std::cos(left.texts[0].angle), 1e-9);  // the leg's angle pi, plus pi
  }
  // An empty date-time group: the location moves up.
  const Built gap = Draw(L"GFGPOLAGS-----X", {{0, 0}, {10, 0}, {8, 1}}, {L"NAME", L"", L"", L"LOC"});
  ASSERT_EQ(2u, gap.texts.size());
  EXPECT_NEAR(-1.1, TextOf(gap.texts, L"LOC").y, 1e-9);
  // The feint direction of attack writes its name alone, half a text size over the middle of the shaft.
  const Built feint = Draw(L"GFGPPF--------X");
  ASSERT_EQ(1u, feint.texts.size());
  EXPECT_NEAR(5, feint.texts[0].x, 1e-9);
  EXPECT_NEAR(0.5, feint.texts[0].y, 1e-9);
  EXPECT_EQ(quolTextJustifyRight, feint.texts[0].justify);
}

TEST_F(Arrows2525BTest, AviationAttackCurvesBowTieAndEnemy) {
  const Built friendly = Draw(L"GFGPOLKA------X");
  ASSERT_EQ(4, friendly.set.GeometryCount());
  ExpectParts({kHead}, friendly.set.Geometry(0));
  ExpectParts({{{5, -0.5}, {5, 0.5}, {6, -0.5}, {6, 0.5}, {5, -0.5}}}, friendly.set.Geometry(1));
  const struct {
    LONG index;
    std::vector<XY> controls;
  } curves[] = {{2, {{0, 0}, {1.5, 5.0 / 6}, {3, 5.0 / 12}, {5, 0}}}, {3, {{6, 0}, {7.2, -2.0 / 3}, {8.4, -1.0 / 3}, {10, 0}}}};
  for (const auto& curve : curves) {
    ISegmentCollectionPtr segments(friendly.set.Geometry(curve.index));
    LONG count = 0;
    segments->get_SegmentCount(&count);
    ASSERT_EQ(1, count);
    ISegmentPtr segment;
    segments->get_Segment(0, &segment);
    IBezierCurvePtr bezier(segment);
    ASSERT_TRUE(bezier);
    for (LONG i = 0; i < 4; ++i) {
      IPointPtr control = Point(0, 0);
      bezier->QueryControlPoint(i, control);
      const XY at = CoordsOf(control);
      EXPECT_NEAR(curve.controls[i].x, at.x, 1e-9);
      EXPECT_NEAR(curve.controls[i].y, at.y, 1e-9);
    }
  }
  EXPECT_EQ(0u, CountOf(friendly.texts, L"ENY"));
  for (const wchar_t* hostile : {L"H", L"K", L"J", L"S"}) {
    const Built enemy = Draw(std::wstring(L"G") + hostile + L"GPOLKA------X");
    ASSERT_EQ(4u, enemy.texts.size());
    const PlacedText eny = TextOf(enemy.texts, L"ENY");
    EXPECT_NEAR(-0.174532925, eny.angle, 1e-9);
    EXPECT_EQ(quolTextJustifyCenter, eny.justify);
  }
  // Mirrored: the rear shaft bows to the other side of the map, "ENY" turned by pi.
  const Built mirrored = Draw(L"GHGPOLKA------X", {{10, 0}, {0, 0}, {2, 1}});
  EXPECT_LT(EnvelopeOf(mirrored.set.Geometry(2)).yMin, -0.1);
  EXPECT_NEAR(M_PI - 0.174532925 + M_PI, TextOf(mirrored.texts, L"ENY").angle, 1e-9);
  // Planned: head, bow-tie and both shafts dashed.
  const Built planned = Draw(L"GFGAOLKA------X");
  for (LONG i = 0; i < 4; ++i) EXPECT_TRUE(Dashed(planned.set, i));
}

TEST_F(Arrows2525BTest, DegenerateThirdPoints) {
  // Level with the tip: the head is a bar across it.
  const Built bar = Draw(L"GFGPOLKGS-----X", {{0, 0}, {10, 0}, {11, 0}});
  ExpectParts({{{0, 0}, {10, 0}}, {{10, 1}, {10, 0}, {10, -1}}}, bar.set.Geometry(0));
  // On the shaft: the head collapses onto it; the feint still gets a chevron.
  const Built flat = Draw(L"GFGPPF--------X", {{0, 0}, {10, 0}, {8, 0}});
  ExpectParts({{{0, 0}, {10, 0}}, {{8, 0}, {10, 0}, {8, 0}}}, flat.set.Geometry(0));
  ASSERT_EQ(2, flat.set.GeometryCount());
  ExpectParts({{{8, 0.2}, {10, 0}, {8, -0.2}}}, flat.set.Geometry(1));  // the nose between the moved tips
}

TEST_F(Arrows2525BTest, ColoursAndPixels) {
  const Built hostile = Draw(L"GHGPOLAGS-----X", {{-40, 0}, {30, 0}, {20, 10}}, {L"NAME", L"", L"DTG", L"LOC"},
                             false, true);
  EXPECT_EQ(kHostileRed, ColourAt(hostile.set, 0));
  EXPECT_GT(GlyphCount(hostile.set, 1), 0);
  Picture(hostile, -50, -50, 50, 50, "arrows-axis-hostile");
  EXPECT_TRUE(Near(0, 5, kHostileRed));    // the upper edge of the shaft
  EXPECT_TRUE(Near(0, -5, kHostileRed));   // the lower edge
  EXPECT_TRUE(Blank(0, 0));                // inside the shaft
  EXPECT_TRUE(Near(29, 0, kHostileRed));   // the tip
  const Built black = Draw(L"GHGPOLAGS-----X", {{-40, 0}, {30, 0}, {20, 10}}, {}, false, false);
  EXPECT_EQ(RGB(0, 0, 0), ColourAt(black.set, 0));
  const Built rotary = Draw(L"GFGPOLAR------X", {{-40, 0}, {30, 0}, {20, 10}}, {}, false, false);
  Picture(rotary, -50, -50, 50, 50, "arrows-rotary-wing");
  EXPECT_TRUE(Near(-10, 5.5, RGB(0, 0, 0)));  // the rotor above the crossing, beyond the shaft
  const Built aviation = Draw(L"GHGPOLKA------X", {{-40, 0}, {30, 0}, {20, 10}}, {}, false, true);
  Picture(aviation, -50, -50, 50, 50, "arrows-aviation-attack");
  EXPECT_TRUE(Near(-1.5, 0, kHostileRed));  // the bow-tie's crossing
}

}  // namespace
}  // namespace c2generaltest
