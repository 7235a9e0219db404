// The anchorage symbols and the anchored anchorage line against hand-computed vertices, their magenta pens
// and the name label.
#include "tacticalrenderers/framework/RendererHelper.h"
#include "tests/tacticalrenderers/shapes/ShapesTestSupport.h"

namespace shapestest {
namespace {

// Anchor draws one symbol into a fresh ShapeSet, so counts and indexes always start from that
// symbol's own parts. The shape is passed on as it is, null included, which the refusal checks
// rely on.
class AnchoragePointsTest : public ShapesTest {
 protected:
  ShapeSet Anchor(const wchar_t* code, IGeometry* at, double size, const wchar_t* name = L"") {
    ShapeSet set = NewShapeSet();
    RendererHelper::ConstructAnchorage(at, CComBSTR(code), set.geometries, set.symbols, CComBSTR(name), size, 1);
    return set;
  }
};

// Expected result for one code. The widths are listed in drawing order and need one entry for each
// part, since the test indexes them by the geometry's number.
struct AnchorageCase {
  const char* label;
  const wchar_t* code;
  LONG parts;
  std::vector<double> widths;
};

class AnchorageCodeTest : public AnchoragePointsTest, public ::testing::WithParamInterface<AnchorageCase> {};

TEST_P(AnchorageCodeTest, PartsAndPensByCode) {
  const ShapeSet set = Anchor(GetParam().code, IGeometryPtr(Point(10, 20)), 2);
  // Ends the test on a wrong count, so the loop cannot run past the end of widths.
  ASSERT_EQ(GetParam().parts, set.GeometryCount());
  ASSERT_EQ(GetParam().parts, set.SymbolCount());
  for (LONG i = 0; i < set.GeometryCount(); ++i) {
    // The symbols use 254 for red and blue, whereas the anchored line's own pen, checked further
    // down, uses 255. The two magentas are not interchangeable.
    EXPECT_EQ(RGB(254, 0, 254), ColorOf(set.Symbol(i))) << i;
    EXPECT_EQ(GetParam().widths[i], WidthOf(set.Symbol(i))) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Codes, AnchorageCodeTest,
                         ::testing::Values(AnchorageCase{"CallInPort", L"HPCP--", 2, {2, 2}},
                                           AnchorageCase{"Berth", L"HPB-A-", 4, {2, 4, 4, 4}},
                                           AnchorageCase{"Anchorage", L"HPBA--", 2, {4, 4}},
                                           AnchorageCase{"Other", L"HPBX--", 2, {4, 4}}),
                         [](const ::testing::TestParamInfo<AnchorageCase>& info) {
                           return std::string(info.param.label);
                         });

TEST_F(AnchoragePointsTest, AnchorShankRunsWholeAndFlukesHangBelow) {
  const ShapeSet set = Anchor(L"HPBA--", IGeometryPtr(Point(10, 20)), 2);
  // One path draws the shank and the crossbar: from the top at half a size above the point, down
  // to 20.6, out 0.6 to the left, across to the right, back to the middle and on to the foot at
  // 19. The return to the middle keeps the shank straight.
  ExpectParts({{{10, 21}, {10, 20.6}, {9.4, 20.6}, {10.6, 20.6}, {10, 20.6}, {10, 20.3}, {10, 19}}}, set.Geometry(0));
  // Two quarter ellipses about (10, 19.6): the lower half, 1 across and 0.6 down.
  const Box flukes = EnvelopeOf(set.Geometry(1));
  EXPECT_NEAR(9, flukes.xMin, 1e-6);
  EXPECT_NEAR(11, flukes.xMax, 1e-6);
  EXPECT_NEAR(19, flukes.yMin, 1e-6);
  EXPECT_NEAR(19.6, flukes.yMax, 1e-6);
  // The berth's shank is broken for its ring of radius 0.3.
  const ShapeSet berth = Anchor(L"HPB-A-", IGeometryPtr(Point(10, 20)), 2);
  const Box ring = EnvelopeOf(berth.Geometry(0));
  EXPECT_NEAR(9.7, ring.xMin, 1e-6);
  EXPECT_NEAR(20.3, ring.yMax, 1e-6);
  // The ring is geometry 0 and spans 19.7 to 20.3, so this piece of shank starts at the ring's
  // lower edge instead of running through it.
  ExpectParts({{{10, 19.7}, {10, 19}}}, berth.Geometry(1));
}

TEST_F(AnchoragePointsTest, NameFollowsAtItsAnchorAndOtherShapesDrawNothing) {
  LabelTexts();
  const ShapeSet named = Anchor(L"HPBA--", IGeometryPtr(Point(0, 0)), 2, L"N1");
  const ShapeSet port = Anchor(L"HPCP--", IGeometryPtr(Point(0, 0)), 2, L"P1");
  // The name adds no geometry here; it is found through PlacedTexts() only.
  EXPECT_EQ(2, named.GeometryCount());
  const PlacedText anchor = TextOf(PlacedTexts(), L"N1"), call = TextOf(PlacedTexts(), L"P1");
  // In sizes the anchor's name lies 0.5 right and 0.4 up. The HPCP-- symbol has its own offset,
  // 0.3 to the right.
  EXPECT_NEAR(1, anchor.x, 1e-9);
  EXPECT_NEAR(0.8, anchor.y, 1e-9);
  EXPECT_NEAR(0.6, call.x, 1e-9);
  EXPECT_EQ(quolTextJustifyLeft, anchor.justify);
  // A line or a null shape leaves the set empty and raises nothing, unlike the action point, which
  // answers a line with E_POINTER.
  EXPECT_EQ(0, Anchor(L"HPBA--", IGeometryPtr(Polyline({{0, 0}, {1, 1}})), 2, L"N1").GeometryCount());
  EXPECT_EQ(0, Anchor(L"HPBA--", nullptr, 2, L"N1").GeometryCount());
}

TEST_F(AnchoragePointsTest, AnchoredLineHasAnAnchorThreeTimesTheSizeAtEverySegmentMiddle) {
  ShapeSet set = NewShapeSet();
  RendererHelper::ConstructAnchoredLine(IGeometryPtr(Polyline({{0, 0}, {30, 0}, {30, 20}, {0, 20}})), set.geometries,
                                        set.symbols, 2, 2);
  // The anchorage line, then two parts per anchor.
  ASSERT_EQ(1 + 3 * 2, set.GeometryCount());
  ASSERT_EQ(set.GeometryCount(), set.SymbolCount());
  EXPECT_EQ(RGB(255, 0, 255), ColorOf(set.Symbol(0)));
  EXPECT_EQ(2, WidthOf(set.Symbol(0)));
  // The middle of each segment; for (30, 0) to (30, 20) that is (30, 10). The anchors stay upright
  // on this vertical segment too.
  const XY middles[] = {{15, 0}, {30, 10}, {15, 20}};
  for (int k = 0; k < 3; ++k) {
    const Part shank = VerticesOf(set.Geometry(1 + 2 * k));
    ASSERT_EQ(7u, shank.size());
    EXPECT_NEAR(middles[k].x, shank.front().x, 1e-9);
    EXPECT_NEAR(middles[k].y + 3, shank.front().y, 1e-9);  // 0.5 of 3 x 2 above
    EXPECT_NEAR(middles[k].y - 3, shank.back().y, 1e-9);
  }
  // Too few vertices: nothing.
  ShapeSet single = NewShapeSet();
  // Built through the point collection to get a polyline with a single vertex, which has no
  // segment and so no middle to carry an anchor.
  IPointCollectionPtr one = Create<IPointCollection>(CLSID_Polyline).p;
  one->AddPoint(Point(0, 0));
  RendererHelper::ConstructAnchoredLine(IGeometryPtr(one), single.geometries, single.symbols, 2, 2);
  EXPECT_EQ(0, single.GeometryCount());
}

TEST_F(AnchoragePointsTest, PictureShowsTheMagentaAnchor) {
  const ShapeSet set = Anchor(L"HPBA--", IGeometryPtr(Point(0, 0)), 16);
  // At size 16 the shank runs from 8 to -8 and the crossbar lies at 4.8, reaching 4.8 to each
  // side. The point (-6, 6) is therefore outside it and has to stay empty.
  Draw(set, -10, -10, 10, 10, "anchorage-point");
  EXPECT_TRUE(Near(0, 4, RGB(254, 0, 254)));     // the shank above the point
  EXPECT_TRUE(Near(0, -7.5, RGB(254, 0, 254)));  // the shank's foot where the flukes meet
  EXPECT_TRUE(Blank(-6, 6));
}

}  // namespace
}  // namespace shapestest
