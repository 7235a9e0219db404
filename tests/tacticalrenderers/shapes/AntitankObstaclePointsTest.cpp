// The antitank-obstacle points: the triangle of side 3 s on the point, its fill or line by kind and status,
// the three labels about it, and a shape that is not a point.
#include <cmath>

#include "tacticalrenderers/framework/RendererHelper.h"
#include "tests/tacticalrenderers/shapes/ShapesTestSupport.h"

namespace shapestest {
namespace {

using ObstacleOp = void (*)(IGeometry*, BSTR, IGeometryCollection*, IArray*, BSTR, BSTR, BSTR, double, double,
                            IGraphicTextFactory*);

// What the test expects of the single symbol. The first two values are fills, told apart by style
// and outline; the last two are lines, told apart by whether the symbol is a cartographic one.
enum class ObstacleSymbol { SolidFill, HollowFill, SolidLine, DashedLine };

// One construct function with an identifier and the look expected from it. All three functions
// share a signature, so the same tests run over each of them.
struct ObstacleCase {
  const char* name;
  ObstacleOp op;
  const wchar_t* symbolId;
  // True for a polygon whose first vertex is repeated at the end; false for a polyline left open
  // along its base.
  bool closed;
  ObstacleSymbol symbol;
};

void PrintTo(const ObstacleCase& c, std::ostream* out) { *out << (c.name ? c.name : ""); }

// Status A instead of P changes only the moveable obstacle, whose line becomes dashed. The fixed
// and prefab ones keep the same fill in both states.
const ObstacleCase kObstacleCases[] = {
    {"Fixed", &RendererHelper::ConstructFixed, L"GFMPOAOF------X", true, ObstacleSymbol::SolidFill},
    {"FixedPlanned", &RendererHelper::ConstructFixed, L"GFMAOAOF------X", true, ObstacleSymbol::SolidFill},
    {"Prefab", &RendererHelper::ConstructPrefab, L"GFMPOAOP------X", true, ObstacleSymbol::HollowFill},
    {"PrefabPlanned", &RendererHelper::ConstructPrefab, L"GFMAOAOP------X", true, ObstacleSymbol::HollowFill},
    {"Moveable", &RendererHelper::ConstructMoveable, L"GFMPOAOM------X", false, ObstacleSymbol::SolidLine},
    {"MoveablePlanned", &RendererHelper::ConstructMoveable, L"GFMAOAOM------X", false, ObstacleSymbol::DashedLine},
};

class AntitankObstaclePointsTest : public ShapesTest, public ::testing::WithParamInterface<ObstacleCase> {
 protected:
  // The symbol size is fixed at 2, so the triangle's side is 6. Only the text size varies between
  // tests, and 0 has a meaning of its own there.
  ShapeSet Obstacle(const ObstacleCase& sample, IGeometry* shape, const wchar_t* name, const wchar_t* dtg,
                    const wchar_t* location, double textSize) {
    ShapeSet set = NewShapeSet();
    sample.op(shape, CComBSTR(sample.symbolId), set.geometries, set.symbols, CComBSTR(name), CComBSTR(dtg),
              CComBSTR(location), 2, textSize, RendererHelper::TextFactory());
    return set;
  }
};

TEST_P(AntitankObstaclePointsTest, TriangleOnThePointWithItsSymbolAndLabels) {
  const ObstacleCase& sample = GetParam();
  LabelTexts();
  ShapeSet set = Obstacle(sample, IGeometryPtr(Point(100, 200)), L"N", L"D", L"L", 0.5);
  ASSERT_EQ(1, set.GeometryCount());
  ASSERT_EQ(1, set.SymbolCount());
  // The point is the middle of the base, not the centre. With side 6 the corners lie 3 to either
  // side and the tip 3 x 1.732 = 5.196 above, at about (100, 205.2).
  Part corners{{97, 200}, {100, 200 + 3 * std::sqrt(3.0)}, {103, 200}};
  if (sample.closed) corners.push_back({97, 200});
  ExpectParts({corners}, set.Geometry(0));
  vexoGeometryType type = vexoGeometryNull;
  set.Geometry(0)->get_GeometryType(&type);
  EXPECT_EQ(sample.closed ? vexoGeometryPolygon : vexoGeometryPolyline, type);
  IUnknownPtr symbol = set.Symbol(0);
  switch (sample.symbol) {
    case ObstacleSymbol::SolidFill:
    case ObstacleSymbol::HollowFill: {
      vexoSimpleFillStyle style = vexoSFSSolid;
      ISimpleFillSymbolPtr(symbol)->get_Style(&style);
      EXPECT_EQ(sample.symbol == ObstacleSymbol::SolidFill ? vexoSFSSolid : vexoSFSHollow, style);
      ILineSymbolPtr outline;
      IFillSymbolPtr(symbol)->get_Outline(&outline);
      // A solid fill must carry no outline at all, while a hollow one needs it, being invisible
      // otherwise.
      EXPECT_EQ(sample.symbol == ObstacleSymbol::HollowFill, static_cast<bool>(outline));
      if (outline) {
        // Holds for the planned prefab too: its outline does not become a cartographic line.
        EXPECT_FALSE(ICartographicLineSymbolPtr(outline));
      }
      break;
    }
    case ObstacleSymbol::SolidLine:
    case ObstacleSymbol::DashedLine:
      EXPECT_EQ(sample.symbol == ObstacleSymbol::DashedLine, static_cast<bool>(ICartographicLineSymbolPtr(symbol)));
      EXPECT_TRUE(ILineSymbolPtr(symbol));
      break;
  }
  const std::vector<PlacedText> placed = PlacedTexts();
  ASSERT_EQ(3u, placed.size());
  const PlacedText dtg = TextOf(placed, L"D"), name = TextOf(placed, L"N"), location = TextOf(placed, L"L");
  // The side labels stand 0.5 outside the base corners at 97 and 103, with their first row 2 above
  // the base.
  EXPECT_NEAR(96.5, dtg.x, 1e-9);
  EXPECT_NEAR(202, dtg.y, 1e-9);
  EXPECT_EQ(quolTextJustifyRight, dtg.justify);
  EXPECT_NEAR(103.5, name.x, 1e-9);
  EXPECT_NEAR(202, name.y, 1e-9);
  EXPECT_EQ(quolTextJustifyLeft, name.justify);
  EXPECT_NEAR(103.5, location.x, 1e-9);
  // The location is 2.4 below the name, far more than the text height of 0.5, and so ends up under
  // the base line at 200.
  EXPECT_NEAR(199.6, location.y, 1e-9);
  for (const PlacedText& text : placed) EXPECT_NEAR(0.5, text.height, 1e-9);
}

TEST_P(AntitankObstaclePointsTest, TextSizeZeroTakesTheSymbolSizeAndEmptyTextsAreSkipped) {
  LabelTexts();
  Obstacle(GetParam(), IGeometryPtr(Point(0, 0)), L"N", L"", L"", 0);
  const std::vector<PlacedText> placed = PlacedTexts();
  ASSERT_EQ(1u, placed.size());
  // A text size of 0 falls back to the symbol size, 2.
  EXPECT_NEAR(2, placed[0].height, 1e-9);
  ShapeSet bare = Obstacle(GetParam(), IGeometryPtr(Point(0, 0)), L"", L"", L"", 0);
  EXPECT_EQ(1, bare.GeometryCount());
  // The record runs on across drawings: the one text is still the N of the first call, and the
  // second call, with three empty texts, added none.
  EXPECT_EQ(1u, PlacedTexts().size());
}

TEST_P(AntitankObstaclePointsTest, ShapeMustBeAPoint) {
  ShapeSet set = NewShapeSet();
  // The three texts are null, yet the error expected is the one for the shape. It has to be raised
  // before anything is added, so geometries and symbols both stay empty.
  EXPECT_EQ(E_POINTER, RaisedBy([&] {
              GetParam().op(IGeometryPtr(Line(0, 0, 1, 1)), CComBSTR(GetParam().symbolId), set.geometries,
                            set.symbols, nullptr, nullptr, nullptr, 1, 1, RendererHelper::TextFactory());
            }));
  EXPECT_EQ(0, set.GeometryCount());
  EXPECT_EQ(0, set.SymbolCount());
}

// The row names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Obstacles, AntitankObstaclePointsTest, ::testing::ValuesIn(kObstacleCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace shapestest
