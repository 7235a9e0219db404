// The hydrographic danger symbols against hand-computed vertices, their part counts and pens, and the name
// that an unknown code no longer writes at an unplaced point.
#include "tacticalrenderers/framework/RendererHelper.h"
#include "tests/tacticalrenderers/shapes/ShapesTestSupport.h"

namespace shapestest {
namespace {

class HydrographicDangersTest : public ShapesTest {
 protected:
  // Each call fills a new set, so the indices start at 0 for one symbol alone. The temporary
  // strings live until the call returns.
  ShapeSet Danger(const wchar_t* code, IGeometry* at, double size, const wchar_t* name = L"") {
    ShapeSet set = NewShapeSet();
    RendererHelper::ConstructDangerHazard(at, CComBSTR(code), set.geometries, set.symbols, CComBSTR(name), size, 1);
    return set;
  }
};

struct DangerCase {
  const char* label;
  const wchar_t* code;
  LONG parts;
  // An offset from the point in multiples of the size: {0.5, 0.4} at size 2 puts the name 1 to the
  // right and 0.8 up.
  XY label_;  // where the name goes, in sizes
};

class DangerCodeTest : public HydrographicDangersTest, public ::testing::WithParamInterface<DangerCase> {};

TEST_P(DangerCodeTest, PartsInStepAndTheNameAtTheUpperRight) {
  LabelTexts();
  // The point is off the origin and the size is not 1, so an anchor that ignored either would
  // miss. For SubmergedRock the name belongs at 10 + 2 * 0.5 = 11 and 20 + 2 * 0.4 = 20.8.
  const ShapeSet set = Danger(GetParam().code, IGeometryPtr(Point(10, 20)), 2, L"N1");
  EXPECT_EQ(GetParam().parts, set.GeometryCount());
  EXPECT_EQ(GetParam().parts, set.SymbolCount());
  const PlacedText name = TextOf(PlacedTexts(), L"N1");
  EXPECT_NEAR(10 + 2 * GetParam().label_.x, name.x, 1e-9);
  EXPECT_NEAR(20 + 2 * GetParam().label_.y, name.y, 1e-9);
  EXPECT_EQ(quolTextJustifyLeft, name.justify);
}

// The label serves as the test's name because googletest accepts only letters, digits and
// underscores there, which rules out the codes with their hyphens. Labels must also be unique
// within the suite.
INSTANTIATE_TEST_SUITE_P(Codes, DangerCodeTest,
                         ::testing::Values(DangerCase{"SubmergedRock", L"HHRS--", 3, {0.5, 0.4}},
                                           DangerCase{"RockAwash", L"HHRA--", 1, {0.4, 0.4}},
                                           DangerCase{"Kelp", L"HHDK--", 1, {0.5, 0.2}},
                                           DangerCase{"DoubtfulMine", L"HHDMDB", 4, {0.5, 0.4}},
                                           DangerCase{"DefiniteMine", L"HHDMDF", 4, {0.5, 0.4}},
                                           DangerCase{"Snags", L"HHDS--", 2, {0.75, 0.4}},
                                           DangerCase{"WreckUncovers", L"HHDWA-", 2, {0.5, 0.4}},
                                           DangerCase{"WreckSubmerged", L"HHDWB-", 3, {0.75, 0.4}}),
                         [](const ::testing::TestParamInfo<DangerCase>& info) {
                           return std::string(info.param.label);
                         });

TEST_F(HydrographicDangersTest, KelpIsOneGreyFrondOfFourteenVertices) {
  const ShapeSet set = Danger(L"HHDK--", IGeometryPtr(Point(0, 0)), 10);
  // The frond is a single path, so it returns along its own branches: from (2, -1) out to (0, -2)
  // and back to (2, -1) before going on. The repeated vertices are therefore part of the expected
  // order. At size 10 each coordinate is ten times its fraction of the size.
  ExpectParts({{{5, 0},
                {2, -1},
                {0, -2},
                {2, -1},
                {0, 0},
                {-1, 1},
                {0, 0},
                {-1, -1},
                {-3, -2},
                {-1, -1},
                {-3, 0},
                {-5, -1},
                {-3, 0},
                {-5, 1}}},
              set.Geometry(0), 1e-9);
  EXPECT_EQ(RGB(130, 130, 130), ColorOf(set.Symbol(0)));
  EXPECT_EQ(2, WidthOf(set.Symbol(0)));
}

TEST_F(HydrographicDangersTest, MineStandsOnThreeLegsAboveThePoint) {
  const ShapeSet doubtful = Danger(L"HHDMDB", IGeometryPtr(Point(0, 0)), 10);
  const ShapeSet definite = Danger(L"HHDMDF", IGeometryPtr(Point(0, 0)), 10);
  // The box gives a circle of radius 3.5 about (0, 2): 2 - 3.5 = -1.5 and 2 + 3.5 = 5.5.
  const Box body = EnvelopeOf(doubtful.Geometry(0));
  EXPECT_NEAR(-3.5, body.xMin, 1e-6);
  EXPECT_NEAR(-1.5, body.yMin, 1e-6);
  EXPECT_NEAR(5.5, body.yMax, 1e-6);
  // The outer legs start on the circle 30 degrees from straight down: x = 3.5 * 0.5 = 1.75 and y =
  // 2 - 3.5 * 0.8660 = -1.0311. They run 4 further in that direction, the middle leg only 3. The
  // tolerance is wider here because the expected values are rounded to four decimals.
  ExpectParts({{{-1.75, -1.0311}, {-3.75, -4.4952}}}, doubtful.Geometry(1), 1e-3);
  ExpectParts({{{0, -1.5}, {0, -4.5}}}, doubtful.Geometry(2), 1e-9);
  ExpectParts({{{1.75, -1.0311}, {3.75, -4.4952}}}, doubtful.Geometry(3), 1e-3);
  // The doubtful mine is a red ring, the definite one a red disc; the legs are the same.
  EXPECT_EQ(vexoGeometryPolyline, [&] {
    vexoGeometryType type{};
    doubtful.Geometry(0)->get_GeometryType(&type);
    return type;
  }());
  EXPECT_EQ(vexoSFSSolid, FillStyleOf(definite.Symbol(0)));
  EXPECT_EQ(RGB(255, 0, 0), ColorOf(definite.Symbol(0)));
  EXPECT_EQ(2, WidthOf(OutlineOf(definite.Symbol(0))));
}

TEST_F(HydrographicDangersTest, BlueBodiesAreFilledThenOutlinedDashed) {
  for (const wchar_t* code : {L"HHRS--", L"HHDS--", L"HHDWB-"}) {
    const ShapeSet set = Danger(code, IGeometryPtr(Point(0, 0)), 10);
    // The comparison goes through std::wstring because == on two wchar_t pointers would compare
    // addresses. The rock's body is 1 size wide and the other two 1.5, so their right edges lie at
    // 5 and 7.5, the x of their names in the table above.
    const double width = std::wstring(code) == L"HHRS--" ? 10 : 15;
    // Fill and outline are separate geometries over the same extent, the fill first so that the
    // dashes stay visible on top of it.
    for (LONG i : {0, 1}) {
      const Box box = EnvelopeOf(set.Geometry(i));
      EXPECT_NEAR(-width / 2, box.xMin, 1e-6);
      EXPECT_NEAR(5, box.yMax, 1e-6);
    }
    EXPECT_EQ(RGB(0, 204, 254), ColorOf(set.Symbol(0)));
    // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
    // commas inside the braces.
    EXPECT_EQ((std::vector<std::pair<double, double>>{{4, 4}}), frameworktest::DashesOf(set.Symbol(1)));
  }
  // The rock's cross is one path: in from the left to the centre, down, up through the centre to
  // the top, back to the centre and out to the right.
  ExpectParts({{{-4, 0}, {0, 0}, {0, -4}, {0, 4}, {0, 0}, {4, 0}}},
              Danger(L"HHRS--", IGeometryPtr(Point(0, 0)), 10).Geometry(2));
}

TEST_F(HydrographicDangersTest, UncoveringWreckHullRunsThroughItsArc) {
  const ShapeSet set = Danger(L"HHDWA-", IGeometryPtr(Point(0, 0)), 10);
  // The water line is drawn to its right end and then retraced to its middle, (0, -3), from where
  // the same path climbs to (3.5, 3.5).
  ExpectParts({{{-6, -3}, {6, -3}, {0, -3}, {0.5, -0.5}, {3.5, 3.5}}}, set.Geometry(0));
  // The box is used for the hull because the bulge of an arc does not show in the end points of
  // its segments.
  const Box hull = EnvelopeOf(set.Geometry(1));
  EXPECT_NEAR(-4, hull.xMin, 1e-6);
  EXPECT_NEAR(4, hull.xMax, 1e-6);
  EXPECT_NEAR(-4.5, hull.yMin, 1e-6);  // the arc's bottom, 0.15 below the water line
  EXPECT_NEAR(3, hull.yMax, 1e-6);
  EXPECT_EQ(RGB(192, 192, 192), ColorOf(set.Symbol(1)));
}

// An unknown code places no symbol, so its name has no place and is not written.
TEST_F(HydrographicDangersTest, UnknownCodesAndNonPointsDrawNothingNotEvenTheName) {
  LabelTexts();
  EXPECT_EQ(0, Danger(L"HHDF--", IGeometryPtr(Point(0, 0)), 10, L"N1").GeometryCount());
  // Codes are matched with their case, so the lower-case form of the kelp code counts as unknown.
  EXPECT_EQ(0, Danger(L"hhdk--", IGeometryPtr(Point(0, 0)), 10, L"N1").GeometryCount());
  EXPECT_EQ(0, Danger(L"HHDK--", IGeometryPtr(Polygon({{0, 0}, {1, 0}, {1, 1}})), 10, L"N1").GeometryCount());
  EXPECT_TRUE(PlacedTexts().empty());
}

TEST_F(HydrographicDangersTest, PictureShowsRockOnItsBlueBody) {
  // At size 16 the body has a radius of 8 and the cross reaches 0.4 * 16 = 6.4 from the centre.
  // (3, 3) is about 4.2 out and off the cross, (0, 4) lies on its upper arm, and (9, 9) is about
  // 12.7 out, beyond the body.
  const ShapeSet set = Danger(L"HHRS--", IGeometryPtr(Point(0, 0)), 16);
  Draw(set, -10, -10, 10, 10, "submerged-rock");
  EXPECT_TRUE(Near(3, 3, RGB(0, 204, 254)));
  EXPECT_TRUE(Near(0, 4, RGB(0, 0, 0)));
  EXPECT_TRUE(Blank(9, 9));
}

}  // namespace
}  // namespace shapestest
