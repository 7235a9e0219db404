// The multipoint attack arrows by hand-computed geometry: three points give the straight figures, a bend
// mitres the outline, shaft segments in line keep their corner at the shared point, every shaft segment of
// the aviation arrow carries a bow-tie; the sample, the labels, dashes, the all-graphics renderer's choice
// with curved arrows on, and the figures by pixels.
#include "host/geometry/CurveInterfaces.h"
#include "tests/tacticalrenderers/attackarrows/ArrowsTestSupport.h"

namespace c2generaltest {
namespace {

class MultipointArrowsTest : public ArrowsTest {
 protected:
  void SetUp() override {
    ArrowsTest::SetUp();
    arrows = Renderer(CLSID_MultipointArrows);
  }
  Built Draw(const std::wstring& code, const std::vector<XY>& points, wchar_t status = L'P') {
    return Build(arrows, Element(std::wstring(L"GFG") + status + code + L"----X", Line(points),
                                 {L"NAME", L"", L"DTG", L"LOC"}),
                 3, 1, true);
  }
  ICacheRendererPtr arrows;
};

struct MultipointCase {
  const char* label;
  const wchar_t* code;
  std::vector<XY> points;
  std::vector<Part> first;
  std::vector<Part> chevron;  // the feint's dashed outer head
};

const std::vector<XY> kThree = {{0, 0}, {10, 0}, {8, 1}};
const std::vector<XY> kBend = {{0, 0}, {10, 0}, {10, 10}, {11, 8}};
const std::vector<XY> kInLine = {{0, 0}, {10, 0}, {20, 0}, {18, 1}};
const Part kBendOutline = {{0, 0.5}, {9.5, 0.5}, {9.5, 8}, {9, 8}, {10, 10}, {11, 8}, {10.5, 8}, {10.5, -0.5}, {0, -0.5}};
const Part kBendHead = {{9, 8}, {10, 10}, {11, 8}};

const MultipointCase kCases[] = {
    {"AxisOfThree", L"OLAGS-", kThree, {{{0, 0.5}, {8, 0.5}, {8, 1}, {10, 0}, {8, -1}, {8, -0.5}, {0, -0.5}}}, {}},
    {"MainAxisOfThree", L"OLAGM-", kThree,
     {{{0, 0.5}, {8, 0.5}, {8, 1}, {10, 0}, {8, -1}, {8, -0.5}, {0, -0.5}}, {{8, 0.5}, {9.5, 0}, {8, -0.5}}}, {}},
    {"FeintAxisOfThree", L"PA----", kThree, {{{0, 0.5}, {8, 0.5}, {8, 1}, {10, 0}, {8, -1}, {8, -0.5}, {0, -0.5}}},
     {{{8.1, 1.2}, {10.5, 0}, {8.1, -1.2}}}},
    {"AxisBend", L"OLAGS-", kBend, {kBendOutline}, {}},
    {"MainAxisBend", L"OLAGM-", kBend, {kBendOutline, {{9.5, 8}, {10, 9.5}, {10.5, 8}}}, {}},
    {"FeintAxisBend", L"PA----", kBend, {kBendOutline}, {{{8.8, 8.1}, {10, 10.5}, {11.2, 8.1}}}},
    {"AxisInLine", L"OLAGS-", kInLine,
     {{{0, 0.5}, {10, 0.5}, {18, 0.5}, {18, 1}, {20, 0}, {18, -1}, {18, -0.5}, {10, -0.5}, {0, -0.5}}}, {}},
    {"AttackBend", L"OLKGS-", kBend, {{{0, 0}, {10, 0}, {10, 10}}, kBendHead}, {}},
    {"MainAttackBend", L"OLKGM-", kBend,
     {{{0, 0}, {10, 0}, {10, 9.5}}, kBendHead, {{9, 8}, {9.5, 8}, {10, 9.5}, {10.5, 8}, {11, 8}}}, {}},
    {"AviationBend", L"OLKA--", kBend,
     {{{0, 0}, {4.5, 0}},
      {{5.5, 0}, {10, 0}},
      {{4.5, -0.5}, {4.5, 0.5}, {5.5, -0.5}, {5.5, 0.5}, {4.5, -0.5}},
      {{10, 0}, {10, 4.5}},
      {{10, 5.5}, {10, 10}},
      {{10.5, 4.5}, {9.5, 4.5}, {10.5, 5.5}, {9.5, 5.5}, {10.5, 4.5}},
      kBendHead},
     {}},
    {"FeintAttackBend", L"PF----", kBend, {{{0, 0}, {10, 0}, {10, 10}}, kBendHead},
     {{{8.8, 8.1}, {10, 10.5}, {11.2, 8.1}}}},
};

class MultipointFigureTest : public MultipointArrowsTest, public ::testing::WithParamInterface<MultipointCase> {};

TEST_P(MultipointFigureTest, FigureFromThePoints) {
  const MultipointCase& figure = GetParam();
  const Built solid = Draw(figure.code, figure.points);
  ASSERT_EQ(S_OK, solid.result);
  ASSERT_EQ(figure.chevron.empty() ? 1 : 2, solid.set.GeometryCount());
  ExpectParts(figure.first, solid.set.Geometry(0));
  EXPECT_FALSE(Dashed(solid.set, 0));
  if (!figure.chevron.empty()) {
    ExpectParts(figure.chevron, solid.set.Geometry(1));
    EXPECT_TRUE(Dashed(solid.set, 1));
  }
  const Built planned = Draw(figure.code, figure.points, L'A');
  EXPECT_TRUE(Dashed(planned.set, 0));
  // The labels behind the tail, along the first segment.
  ASSERT_EQ(3u, solid.texts.size());
  EXPECT_NEAR(-0.25, TextOf(solid.texts, L"NAME").x, 1e-9);
  EXPECT_NEAR(-2.2, TextOf(solid.texts, L"LOC").y, 1e-9);
  EXPECT_EQ(quolTextJustifyRight, TextOf(solid.texts, L"NAME").justify);
}

INSTANTIATE_TEST_SUITE_P(Figures, MultipointFigureTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<MultipointCase>& info) { return std::string(info.param.label); });

TEST_F(MultipointArrowsTest, SampleAndLongShafts) {
  IEnvelopePtr bounds = Create<IEnvelope>(CLSID_Envelope).p;
  bounds->PutCoords(-50, -50, 50, 50);
  ITacticalElementPtr sample;
  ASSERT_EQ(S_OK, IConstructTacticalElementPtr(arrows)->ReturnSampleElement(
                      quolAffiliationFriend, quolEchelonBattalion, DefinitionOf(arrows, L"OLAGS-"), bounds,
                      Point(0, 0), VARIANT_FALSE, &sample));
  IGeometryPtr shape;
  sample->get_Shape(&shape);
  ExpectParts({{{-20, 0}, {-10, 10}, {10, -10}, {20, 0}, {16.5, 0}}}, shape);
  CComBSTR id;
  sample->get_MessageString(&id);
  EXPECT_STREQ(L"GFGPOLAGS--F--X", id);
  // Twelve points: accepted, one bow-tie per shaft segment, the outline 2N + 1 points long.
  std::vector<XY> zigzag;
  for (int i = 0; i < 11; ++i) zigzag.push_back({10.0 * i, i % 2 == 0 ? 0.0 : 5.0});
  zigzag.push_back({98, 0.5});
  EXPECT_TRUE(Accepts(arrows, Element(L"GFGPOLKA------X", Line(zigzag))));
  EXPECT_EQ(3 * 10 + 1, static_cast<LONG>(PartsOf(Draw(L"OLKA--", zigzag).set.Geometry(0)).size()));
  EXPECT_EQ(25u, VerticesOf(Draw(L"OLAGS-", zigzag).set.Geometry(0)).size());
  // A straight code only: drawn as nothing by the entry point.
  const Built other = Draw(L"OLAV--", kThree);
  ASSERT_TRUE(other.graphic);
  EXPECT_EQ(0, other.set.GeometryCount());
}

TEST_F(MultipointArrowsTest, TheAllGraphicsRendererKeepsArrowsTheCurvedOnesRefuse) {
  ICacheRendererPtr all = Renderer(CLSID_TacticalGraphic2525BRenderer);
  ITacticalGraphic2525BRendererPtr(all)->put_UseSwoopyArrows(VARIANT_TRUE);
  // Five points: the curved arrows refuse; the multipoint arrows draw it, for an element and a feature.
  ITacticalElementPtr element = Element(L"GFGPOLAGS-----X", Line({{0, 0}, {10, 0}, {20, 5}, {30, 5}, {28, 6}}));
  EXPECT_TRUE(Accepts(all, element));
  const Built built = Build(all, element, 1, 1);
  ASSERT_TRUE(built.graphic);
  ITacticalGraphicRendererPtr drawer;
  ITacticalGraphicPtr(built.graphic)->get_Renderer(&drawer);
  CLSID clsid{};
  IClassIDPtr(drawer)->GetCLSID(&clsid);
  EXPECT_EQ(CLSID_MultipointArrows, clsid);
  VARIANT_BOOL accepted = VARIANT_FALSE;
  IFeaturePtr feature = Feature(L"GFGPOLAGS-----X", Line({{0, 0}, {10, 0}, {20, 5}, {30, 5}, {28, 6}}));
  EXPECT_EQ(S_OK, all->CanRenderFeature(feature, &accepted));
  EXPECT_EQ(VARIANT_TRUE, accepted);
  ICachedGraphicPtr drawn;
  EXPECT_EQ(S_OK, all->GraphicByFeature(screen->Display(), feature, &drawn));
  EXPECT_TRUE(drawn);
  // Three points go to the straight arrows before the multipoint ones are asked, curved arrows on or off.
  const Built straight = Build(all, Element(L"GFGPOLAGS-----X", Line(kThree)), 1, 1);
  ITacticalGraphicPtr(straight.graphic)->get_Renderer(&drawer);
  IClassIDPtr(drawer)->GetCLSID(&clsid);
  EXPECT_EQ(CLSID_Arrows2525B, clsid);
}

TEST_F(MultipointArrowsTest, BentAxisByPixels) {
  const Built axis = Build(arrows, Element(L"GFGPOLAGM-----X", Line({{-40, -30}, {0, -30}, {0, 30}, {10, 10}})), 1, 1);
  Picture(axis, -50, -50, 50, 50, "multipoint-main-axis");
  EXPECT_TRUE(Near(-20, -25, RGB(0, 0, 0)));  // the upper edge of the first leg
  EXPECT_TRUE(Near(-20, -35, RGB(0, 0, 0)));  // the lower edge
  EXPECT_TRUE(Blank(-20, -30));               // inside
  EXPECT_TRUE(Near(-5, -25 + 0.2, RGB(0, 0, 0)) || Near(-5, -25, RGB(0, 0, 0)));  // the inner corner of the bend
  EXPECT_TRUE(Near(0, 29, RGB(0, 0, 0)));     // the tip
}

}  // namespace
}  // namespace c2generaltest
