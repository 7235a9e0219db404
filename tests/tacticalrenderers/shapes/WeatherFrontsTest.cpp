// The weather fronts: the drawing each code gains (counts, order, colours, solid or hollow ticks), the
// stationary front's two sides, unknown codes and shapes, and a cold front's ticks on its right by pixels.
#include <cwctype>

#include "platform/atl/ComPtr.h"
#include "tacticalrenderers/framework/RendererHelper.h"
#include "tests/tacticalrenderers/shapes/ShapesTestSupport.h"

namespace shapestest {
namespace {

constexpr LONG kBlue = RGB(0, 0, 255), kRed = RGB(255, 0, 0), kPurple = RGB(255, 0, 255);

struct FrontCase {
  const wchar_t* code;
  LONG colour;
  bool hollow;
  size_t ticks;  // rings of the tick polygon on a line 10 sizes long
};

void PrintTo(const FrontCase& c, std::ostream* out) {
  *out << testing::PrintToString(std::wstring(c.code ? c.code : L""));
}

const FrontCase kFrontCases[] = {
    {L"PFC---", kBlue, false, 4},   {L"PFCU--", kBlue, true, 4},    {L"PFW---", kRed, false, 4},
    {L"PFWU--", kRed, true, 4},     {L"PFO---", kPurple, false, 6}, {L"PFOU--", kPurple, true, 6},
    {L"PFO-FY", kPurple, false, 6}, {L"PFC-FG", kBlue, false, 9},   {L"PFC-FY", kBlue, false, 4},
    {L"PFW-FG", kRed, false, 9},    {L"PFW-FY", kRed, false, 4},
};

class WeatherFrontsTest : public ShapesTest {
 protected:
  ShapeSet Front(const wchar_t* code, IGeometry* shape) {
    ShapeSet set = NewShapeSet();
    RendererHelper::ConstructFront(shape, set.geometries, set.symbols, CComBSTR(L"NAME"), CComBSTR(L"DTG"),
                                   CComBSTR(code), 1);
    return set;
  }
  ShapeSet Front(const wchar_t* code) { return Front(code, IGeometryPtr(Polyline({{0, 0}, {10, 0}}))); }
};

class OneSidedFrontTest : public WeatherFrontsTest, public ::testing::WithParamInterface<FrontCase> {};

TEST_P(OneSidedFrontTest, TicksThenTheLineInTheFrontsColour) {
  const FrontCase& sample = GetParam();
  ShapeSet set = Front(sample.code);
  ASSERT_EQ(2, set.GeometryCount());
  ASSERT_EQ(2, set.SymbolCount());
  EXPECT_EQ(sample.ticks, PartsOf(set.Geometry(0)).size());
  EXPECT_EQ(sample.colour, ColorOf(set.Symbol(0)));
  EXPECT_EQ(sample.hollow ? vexoSFSHollow : vexoSFSSolid, FillStyleOf(set.Symbol(0)));
  EXPECT_EQ(sample.colour, ColorOf(OutlineOf(set.Symbol(0))));  // outlined by the line symbol
  EXPECT_EQ(1.5, WidthOf(OutlineOf(set.Symbol(0))));
  EXPECT_EQ(sample.colour, ColorOf(set.Symbol(1)));
  EXPECT_EQ(1.5, WidthOf(set.Symbol(1)));
  vexoGeometryType type = vexoGeometryNull;
  set.Geometry(1)->get_GeometryType(&type);
  EXPECT_EQ(vexoGeometryPolyline, type);
}

INSTANTIATE_TEST_SUITE_P(Fronts, OneSidedFrontTest, ::testing::ValuesIn(kFrontCases), [](const auto& info) {
  std::string name;
  for (const wchar_t* c = info.param.code; *c; ++c) name += std::iswalnum(*c) ? static_cast<char>(*c) : '_';
  return name;
});

TEST_F(WeatherFrontsTest, ColdFrontHasFourTrianglesOnItsRight) {
  ShapeSet set = Front(L"PFC---");
  // W = 2.25: four whole patterns; the fifth, partial one has no triangle (collapsed on the end, it drew as a
  // stroke across the line); apexes 0.7425 below the line.
  const std::vector<Part> ticks = PartsOf(set.Geometry(0));
  ASSERT_EQ(4u, ticks.size());
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(2.25 * k + 0.83 * 2.25, ticks[k][1].x, 1e-9);
    EXPECT_NEAR(-0.33 * 2.25, ticks[k][1].y, 1e-9);
  }
  // A last cell long enough to begin its tick still has none: squeezed onto the end, it would not be a triangle.
  const std::vector<Part> longer = PartsOf(Front(L"PFC---", IGeometryPtr(Polyline({{0, 0}, {10.8, 0}}))).Geometry(0));
  ASSERT_EQ(4u, longer.size());
  for (const Part& tick : longer) EXPECT_NEAR(0.34 * 2.25, tick[2].x - tick[0].x, 1e-9);
  // The upper form differs only by its hollow fill.
  ShapeSet upper = Front(L"PFCU--");
  EXPECT_EQ(PartsOf(set.Geometry(0)).size(), PartsOf(upper.Geometry(0)).size());
  for (size_t i = 0; i < ticks.size(); ++i) ExpectPart(ticks[i], PartsOf(upper.Geometry(0))[i]);
}

TEST_F(WeatherFrontsTest, StationaryFrontDrawsBothSides) {
  for (const wchar_t* code : {L"PFS---", L"PFS-FG", L"PFS-FY", L"PFSU--"}) {
    SCOPED_TRACE(std::string(code, code + 6));
    ShapeSet set = Front(code);
    ASSERT_EQ(4, set.GeometryCount());
    ASSERT_EQ(4, set.SymbolCount());
    EXPECT_EQ(kBlue, ColorOf(set.Symbol(0)));
    EXPECT_EQ(kRed, ColorOf(set.Symbol(1)));
    EXPECT_EQ(kBlue, ColorOf(set.Symbol(2)));
    EXPECT_EQ(kRed, ColorOf(set.Symbol(3)));
    EXPECT_EQ(std::wstring(code) == L"PFSU--" ? vexoSFSHollow : vexoSFSSolid, FillStyleOf(set.Symbol(1)));
    // W = 1.5 over 10: seven patterns a side. The blue triangles (odd patterns) lie right, below the line;
    // the red half-discs (even patterns) left, above it; dots of the frontogenesis reach 0.075 to either side.
    const Box blue = EnvelopeOf(set.Geometry(0)), red = EnvelopeOf(set.Geometry(1));
    EXPECT_LT(blue.yMin, -0.4);
    EXPECT_LT(blue.yMax, 0.08);
    EXPECT_GT(red.yMax, 0.2);
    EXPECT_GT(red.yMin, -0.08);
  }
  ShapeSet stationary = Front(L"PFS---");
  const std::vector<Part> bluePieces = PartsOf(stationary.Geometry(2)), redPieces = PartsOf(stationary.Geometry(3));
  ASSERT_EQ(5u, bluePieces.size());  // patterns 0, 2, 4, 6 and the final piece
  ASSERT_EQ(4u, redPieces.size());   // patterns 1, 3, 5 and the final piece
  ExpectPart({{0, 0}, {0.99, 0}}, bluePieces[0]);
  ExpectPart({{1.5, 0}, {2.49, 0}}, redPieces[0]);
  ExpectPart(bluePieces.back(), redPieces.back());
}

TEST_F(WeatherFrontsTest, UnknownCodeDrawsOneEmptyBlueLineAndTextsAreNeverDrawn) {
  for (const wchar_t* code : {L"pfc---", L"PFC--", L"XXXXXX"}) {
    ShapeSet set = Front(code);
    ASSERT_EQ(1, set.GeometryCount());
    EXPECT_TRUE(PartsOf(set.Geometry(0)).empty());
    EXPECT_EQ(kBlue, ColorOf(set.Symbol(0)));
  }
  LabelTexts();
  Front(L"PFW---");
  EXPECT_TRUE(PlacedTexts().empty());
}

TEST_F(WeatherFrontsTest, ShapeThatIsNotALineRaisesBeforeAnythingIsAppended) {
  ShapeSet set = NewShapeSet();
  EXPECT_EQ(E_POINTER, RaisedBy([&] {
              RendererHelper::ConstructFront(IGeometryPtr(Point(1, 1)), set.geometries, set.symbols, nullptr, nullptr,
                                             CComBSTR(L"PFC---"), 1);
            }));
  EXPECT_EQ(0, set.GeometryCount());
  EXPECT_EQ(0, set.SymbolCount());
}

TEST_F(WeatherFrontsTest, ColdFrontsTicksStandOnItsRightInPixels) {
  for (auto [from, to] : {std::pair{XY{1, 5}, XY{9, 5}}, std::pair{XY{9, 5}, XY{1, 5}}}) {
    ShapeSet set = Front(L"PFC---", IGeometryPtr(Polyline({from, to})));
    Draw(set, 0, 0, 10, 10, from.x < to.x ? "shapes-cold-front-east" : "shapes-cold-front-west");
    // Blue pixels off the line: 0.3 to 0.7 below it heading east, above it heading west.
    auto blueIn = [this](double yFrom, double yTo) {
      LONG count = 0;
      for (double x = 1; x <= 9; x += 0.05)
        for (double y = yFrom; y <= yTo; y += 0.05) count += Near(x, y, RGB(0, 0, 255), 80) ? 1 : 0;
      return count;
    };
    const LONG below = blueIn(4.3, 4.7), above = blueIn(5.3, 5.7);
    if (from.x < to.x) {
      EXPECT_GT(below, 50);
      EXPECT_EQ(0, above);
    } else {
      EXPECT_GT(above, 50);
      EXPECT_EQ(0, below);
    }
  }
}

}  // namespace
}  // namespace shapestest
