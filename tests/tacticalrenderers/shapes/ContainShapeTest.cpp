// The contain graphic against hand-computed points, digitised both ways, with its "ENY" and labels; the
// input without a second segment.
#include <cmath>
#include <numbers>

#include "tacticalrenderers/framework/RendererHelper.h"
#include "tests/tacticalrenderers/shapes/ShapesTestSupport.h"

namespace shapestest {
namespace {

class ContainShapeTest : public ShapesTest {
 protected:
  ShapeSet Contain(std::initializer_list<XY> vertices, const wchar_t* symbolId = L"GFTPJ---------X") {
    ShapeSet set = NewShapeSet();
    RendererHelper::ConstructContain(IGeometryPtr(Polyline(vertices)), CComBSTR(symbolId), set.geometries,
                                     set.symbols, CComBSTR(L"NAME"), CComBSTR(L""), CComBSTR(L""), CComBSTR(L""), 3);
    return set;
  }
  // The eleven spikes of the upper half circle on (0,0)-(10,0): from the rim at 18-degree steps from the
  // left end, half way to the centre (5,0).
  static std::vector<Part> UpperSpikes() {
    std::vector<Part> spikes;
    for (int i = 0; i <= 10; ++i) {
      const double angle = std::numbers::pi * (1 - i / 10.0);
      const XY rim{5 + 5 * std::cos(angle), 5 * std::sin(angle)};
      spikes.push_back({rim, {(rim.x + 5) / 2, rim.y / 2}});
    }
    return spikes;
  }
};

TEST_F(ContainShapeTest, HalfCircleLiesAwayFromTheArrowEitherWayRound) {
  for (auto vertices : {std::initializer_list<XY>{{0, 0}, {10, 0}, {5, -10}}, {{10, 0}, {0, 0}, {5, -10}}}) {
    LabelTexts();
    ShapeSet set = Contain(vertices);
    ASSERT_EQ(4, set.GeometryCount());
    ASSERT_EQ(4, set.SymbolCount());
    ExpectParts({{{5, 0}, {5, -4}}, {{5, -6}, {5, -10}}}, set.Geometry(0));
    ExpectParts({{{5.4, -0.6928203}, {5, 0}, {4.6, -0.6928203}}}, set.Geometry(1));
    ISegmentPtr arc;
    ISegmentCollectionPtr(set.Geometry(2))->get_Segment(0, &arc);
    ICircularArcPtr half(arc);
    ASSERT_TRUE(half);
    IPointPtr centre;
    half->get_CenterPoint(&centre);
    EXPECT_NEAR(5, CoordsOf(centre).x, 1e-9);
    EXPECT_NEAR(0, CoordsOf(centre).y, 1e-9);
    IPointPtr top = Point(0, 0);
    ICurvePtr(arc)->QueryPointAlong(vexoNoExtension, 0.5, VARIANT_TRUE, top);
    EXPECT_NEAR(5, CoordsOf(top).x, 1e-9);
    EXPECT_NEAR(5, CoordsOf(top).y, 1e-9);
    ExpectParts(UpperSpikes(), set.Geometry(3), 1e-9);
    for (LONG i = 1; i < 4; ++i) EXPECT_EQ(set.Symbol(0).GetInterfacePtr(), set.Symbol(i).GetInterfacePtr());

    const std::vector<PlacedText> placed = PlacedTexts();
    ASSERT_EQ(2u, placed.size());
    const PlacedText eny = TextOf(placed, L"ENY");
    EXPECT_NEAR(4.6, eny.x, 1e-9);  // the shaft points down (-90 degrees, read upright): beside it on its right
    EXPECT_NEAR(-5, eny.y, 1e-9);
    EXPECT_NEAR(0.8, eny.height, 1e-9);
    EXPECT_NEAR(-std::numbers::pi / 2, eny.angle, 1e-9);
    EXPECT_EQ(quolTextJustifyCenter, eny.justify);
    const PlacedText name = TextOf(placed, L"NAME");
    EXPECT_GT(name.y, 5);  // beyond the top of the half circle, beside the tangent (5,5)-(9,5)
    EXPECT_NEAR(7, name.x, 0.5);
    EXPECT_NEAR(3, name.height, 1e-9);
  }
}

TEST_F(ContainShapeTest, ArrowFromAboveTurnsTheTextUpright) {
  LabelTexts();
  ShapeSet set = Contain({{0, 0}, {10, 0}, {5, 10}}, L"GFTAJ---------X");
  EXPECT_TRUE(ICartographicLineSymbolPtr(set.Symbol(0)));  // planned: dashed
  ExpectParts({{{5, 0}, {5, 4}}, {{5, 6}, {5, 10}}}, set.Geometry(0));
  // The lower half circle now: its spike 5 runs from (5,-5) to (5,-2.5).
  EXPECT_NEAR(-5, PartsOf(set.Geometry(3))[5][0].y, 1e-9);
  // The shaft points up (+90 degrees): still inclination 1, the text on the right of the shaft, east.
  const PlacedText eny = TextOf(PlacedTexts(), L"ENY");
  EXPECT_NEAR(5.4, eny.x, 1e-9);
  EXPECT_NEAR(std::numbers::pi / 2, eny.angle, 1e-9);
  LabelTexts();
  Contain({{0, 0}, {10, 0}, {-5, 3}});
  // A shaft pointing left is read the other way: turned by pi, on its left.
  const PlacedText left = TextOf(PlacedTexts(), L"ENY");
  const double shaft = std::atan2(3, -10);
  EXPECT_NEAR(shaft + std::numbers::pi, left.angle, 1e-9);
}

TEST_F(ContainShapeTest, TwoPointsRaiseBeforeAnythingIsAppended) {
  ShapeSet set = NewShapeSet();
  EXPECT_EQ(E_POINTER, RaisedBy([&] {
              RendererHelper::ConstructContain(IGeometryPtr(Polyline({{0, 0}, {10, 0}})), CComBSTR(L"GFTPJ---------X"),
                                               set.geometries, set.symbols, nullptr, nullptr, nullptr, nullptr, 1);
            }));
  EXPECT_EQ(0, set.GeometryCount());
  EXPECT_EQ(0, set.SymbolCount());
}

TEST_F(ContainShapeTest, DrawsTheSpikesInsideTheHalfCircle) {
  ShapeSet set = Contain({{1, 5}, {9, 5}, {5, 1}});
  Draw(set, 0, 0, 10, 10, "shapes-contain");
  // Spike 5 from the top (5, 9) down to (5, 7); nothing between the spike's end and the diameter's middle.
  EXPECT_FALSE(Blank(5, 8));
  EXPECT_TRUE(Blank(5, 6.3));
  EXPECT_TRUE(Blank(3, 3.5));  // below the diameter, beside the shaft, lies nothing
}

}  // namespace
}  // namespace shapestest
