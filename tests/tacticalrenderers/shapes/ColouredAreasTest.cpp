// The coloured METOC areas: the guard on the shape, the fill and outline symbols with their colours and
// dashes, the discs along the boundary, and the centred labels.
#include "tacticalrenderers/framework/RendererHelper.h"
#include "tests/tacticalrenderers/shapes/ShapesTestSupport.h"

namespace shapestest {
namespace {

using Dashes = std::vector<std::pair<double, double>>;

// The two flags are passed on as they are, and dashes holds the expected pattern in the form
// DashesOf returns, empty for an unbroken line. The last row sets both flags and expects the same
// pattern as the normal one alone.
struct OutlineCase {
  const char* name;
  bool dashedNormal;
  bool dashedLongShort;
  Dashes dashes;
};

void PrintTo(const OutlineCase& c, std::ostream* out) { *out << (c.name ? c.name : ""); }

const OutlineCase kOutlineCases[] = {
    {"Solid", false, false, {}},
    {"DashedNormal", true, false, {{4, 4}}},
    {"LongShort", false, true, {{4, 4}, {12, 4}}},
    {"NormalWinsOverLongShort", true, true, {{4, 4}}},
};

class ColouredAreasTest : public ShapesTest {
 protected:
  // Three vertices are enough to pass the guard, which turns away a polygon of two.
  IGeometryPtr Triangle() { return IGeometryPtr(Polygon({{0, 0}, {0, 4}, {4, 0}})); }
};

// Derived separately so that the tests on ColouredAreasTest run once and need no parameter.
class ColouredOutlineTest : public ColouredAreasTest, public ::testing::WithParamInterface<OutlineCase> {};

TEST_P(ColouredOutlineTest, OutlineTwoWideInTheColour) {
  const OutlineCase& sample = GetParam();
  // Two very different sizes must give the same width and the same dashes: neither scales with the
  // size argument.
  for (double size : {1.0, 7.0}) {
    ShapeSet set = NewShapeSet();
    IGeometryPtr shape = Triangle();
    RendererHelper::ConstructColorOutlinedArea(shape, set.geometries, set.symbols, CComBSTR(L""), 10, 20, 300, size, 1,
                                               sample.dashedNormal, sample.dashedLongShort);
    ASSERT_EQ(1, set.GeometryCount());
    ASSERT_EQ(1, set.SymbolCount());
    // The caller's own shape is appended, not a copy, so a later change to it would also show in
    // the collection.
    EXPECT_EQ(shape.GetInterfacePtr(), set.Geometry(0).GetInterfacePtr());
    EXPECT_EQ(vexoSFSHollow, FillStyleOf(set.Symbol(0)));
    ILineSymbolPtr outline = OutlineOf(set.Symbol(0));
    // 300 = 256 + 44, hence the blue of 44.
    EXPECT_EQ(RGB(10, 20, 44), ColorOf(outline));  // 300 keeps its low 8 bits
    EXPECT_EQ(2, WidthOf(outline));
    EXPECT_EQ(sample.dashes, frameworktest::DashesOf(outline));
  }
}

INSTANTIATE_TEST_SUITE_P(Outlines, ColouredOutlineTest, ::testing::ValuesIn(kOutlineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColouredAreasTest, FilledAreaAndTheGuardOnTheShape) {
  ShapeSet set = NewShapeSet();
  RendererHelper::ConstructColorFilledArea(Triangle(), set.geometries, set.symbols, 256, 1, 2);
  ASSERT_EQ(1, set.GeometryCount());
  EXPECT_EQ(vexoSFSSolid, FillStyleOf(set.Symbol(0)));
  // The red of 256 has a low byte of 0, so it wraps to no red at all and is not clamped to 255.
  EXPECT_EQ(RGB(0, 1, 2), ColorOf(set.Symbol(0)));
  IPointCollectionPtr twoPoints = Create<IPointCollection>(CLSID_Polygon).p;
  twoPoints->AddPoint(Point(0, 0));
  twoPoints->AddPoint(Point(1, 1));
  // The shapes are held for the loop: a temporary's pointer would dangle once its holder is gone.
  const IGeometryPtr notAnArea(twoPoints);
  const IGeometryPtr aPoint(Point(1, 1));
  // The guard must reject a polygon with too few points, a null shape and a shape that is no area.
  // The cast gives the braced list a single element type, without which the loop would not
  // compile.
  for (IGeometry* shape : {notAnArea.GetInterfacePtr(), static_cast<IGeometry*>(nullptr), aPoint.GetInterfacePtr()}) {
    // The three builders share this set, so one stray item from any of them fails the counts.
    // Labelled mode is off here, so even a label "L" drawn for a rejected shape would show up as
    // glyph geometries.
    ShapeSet none = NewShapeSet();
    RendererHelper::ConstructColorFilledArea(shape, none.geometries, none.symbols, 1, 2, 3);
    RendererHelper::ConstructColorOutlinedArea(shape, none.geometries, none.symbols, CComBSTR(L"L"), 1, 2, 3, 1, 1,
                                               false, false);
    RendererHelper::ConstructColorDottedArea(shape, none.geometries, none.symbols, CComBSTR(L"L"), 1, 2, 3, 1, 1);
    EXPECT_EQ(0, none.GeometryCount());
    EXPECT_EQ(0, none.SymbolCount());
  }
}

TEST_F(ColouredAreasTest, DiscsEveryOneAndAHalfSizesFromTheFirstVertex) {
  struct DiscCase {
    // An initializer_list only refers to its elements. They live as long as the cases array below,
    // so a DiscCase must not be copied out to outlive it.
    std::initializer_list<XY> ring;
    double size;
    std::vector<XY> centres;
  };
  // Discs lie 1.5 sizes apart, and none is set at the full length, where it would cover the first.
  // In the third case the spacing is 1.5 on a boundary 3 long: discs at 0 and at 1.5, which is the
  // corner (0.75, 0.75).
  const DiscCase cases[] = {
      {{{0, 0}, {0, 3}, {3, 3}, {3, 0}}, 2, {{0, 0}, {0, 3}, {3, 3}, {3, 0}}},  // 12 long, discs at 0, 3, 6, 9
      {{{0, 0}, {0, 0.5}, {0.5, 0.5}, {0.5, 0}}, 2, {{0, 0}}},                  // shorter than 1.5 Size: one
      {{{0, 0}, {0, 0.75}, {0.75, 0.75}, {0.75, 0}}, 1, {{0, 0}, {0.75, 0.75}}},  // exactly 3 Size: two
  };
  for (const DiscCase& sample : cases) {
    ShapeSet set = NewShapeSet();
    RendererHelper::ConstructColorDottedArea(IGeometryPtr(Polygon(sample.ring)), set.geometries, set.symbols,
                                             CComBSTR(L""), 0, 128, 255, sample.size, 1);
    // This has to be an ASSERT, since the loop indexes centres by the geometry count.
    ASSERT_EQ(static_cast<LONG>(sample.centres.size()), set.GeometryCount());
    for (LONG i = 0; i < set.GeometryCount(); ++i) {
      const Box disc = EnvelopeOf(set.Geometry(i));
      EXPECT_NEAR(sample.centres[i].x, (disc.xMin + disc.xMax) / 2, 1e-6);
      EXPECT_NEAR(sample.centres[i].y, (disc.yMin + disc.yMax) / 2, 1e-6);
      // The size is the disc's diameter, not its radius.
      EXPECT_NEAR(sample.size, disc.xMax - disc.xMin, 1e-6);
      // One symbol object serves all discs, repeated so that both collections stay parallel.
      EXPECT_EQ(set.Symbol(0).GetInterfacePtr(), set.Symbol(i).GetInterfacePtr());
    }
    EXPECT_EQ(RGB(0, 128, 255), ColorOf(set.Symbol(0)));
  }
  ShapeSet zero = NewShapeSet();
  // A size of 0 would make the spacing 0 as well, so no walk along the boundary could advance; the
  // expected result is no disc at all.
  RendererHelper::ConstructColorDottedArea(Triangle(), zero.geometries, zero.symbols, CComBSTR(L""), 0, 0, 0, 0, 1);
  EXPECT_EQ(0, zero.GeometryCount());
}

TEST_F(ColouredAreasTest, LabelsAreCentredAtTheLabelPoint) {
  LabelTexts();
  ShapeSet set = NewShapeSet();
  // The label point of this square is its middle, (2, 2).
  IGeometryPtr square(Polygon({{0, 0}, {0, 4}, {4, 4}, {4, 0}}));
  RendererHelper::ConstructColorOutlinedArea(square, set.geometries, set.symbols, CComBSTR(L"OUTLINED"), 1, 2, 3, 1,
                                             0.7, false, false);
  // The size 4 and the text size 0.7 differ on purpose: the height check below shows that the
  // label takes the latter.
  RendererHelper::ConstructColorDottedArea(square, set.geometries, set.symbols, CComBSTR(L"DOTTED"), 1, 2, 3, 4, 0.7);
  const std::vector<PlacedText> placed = PlacedTexts();
  ASSERT_EQ(2u, placed.size());
  for (const PlacedText& text : placed) {
    EXPECT_NEAR(2, text.x, 1e-6);
    EXPECT_NEAR(2, text.y, 1e-6);
    EXPECT_NEAR(0.7, text.height, 1e-9);
    EXPECT_EQ(quolTextJustifyCenter, text.justify);
  }
  // Clearing this static pointer leaves labelled mode, so the text now arrives as glyph geometries
  // after the area itself, which stays at index 0.
  RendererHelper::s_pLabeledGraphic = nullptr;
  ShapeSet glyphs = NewShapeSet();
  RendererHelper::ConstructColorOutlinedArea(square, glyphs.geometries, glyphs.symbols, CComBSTR(L"X"), 1, 2, 3, 1,
                                             0.7, false, false);
  ASSERT_GT(glyphs.GeometryCount(), 1);
  EXPECT_EQ(glyphs.GeometryCount(), glyphs.SymbolCount());
  EXPECT_EQ(RGB(255, 255, 128), ColorOf(glyphs.Symbol(1)));  // the unknown affiliation's text colour
}

}  // namespace
}  // namespace shapestest
