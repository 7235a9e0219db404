// The iceberg, ice-concentration, sea-ice, snow-cover, ice-dynamics and topography symbols of the
// oceanographic points: parts by code, fills and outlines, hand-computed vertices where the Parts give them,
// the name anchors, and nothing for a shape that is not a point.
#include "tacticalrenderers/framework/RendererHelper.h"
#include "tests/tacticalrenderers/shapes/ShapesTestSupport.h"

namespace shapestest {
namespace {

// The expected vertices in this file are written out for this size, so changing it breaks them,
// while the name anchors are scaled by it.
constexpr double kIceSize = 10;

using IceConstruction = void (*)(IGeometry*, BSTR, IGeometryCollection*, IArray*, BSTR, double, double);

class IcePointsTest : public ShapesTest {
 protected:
  // A null shape stands for a point at the origin, which lets most tests leave it out and read
  // vertices as plain offsets.
  ShapeSet Draw(IceConstruction construct, const wchar_t* code, const wchar_t* name = L"", IGeometry* shape = nullptr) {
    ShapeSet set = NewShapeSet();
    construct(shape ? IGeometryPtr(shape) : PointAt(0, 0), CComBSTR(code), set.geometries, set.symbols, CComBSTR(name),
              kIceSize, 1);
    // Checked on every draw, because the tests read symbol i as the one that belongs to geometry
    // i.
    EXPECT_EQ(set.GeometryCount(), set.SymbolCount());
    return set;
  }
};

// The constructions share one signature, so a row can carry the function to call and a single test
// covers all seven of them.
struct IceCase {
  const char* label;
  IceConstruction construct;
  const wchar_t* code;
  LONG parts;
  XY name;  // in sizes
};

class IceCodeTest : public IcePointsTest, public ::testing::WithParamInterface<IceCase> {};

TEST_P(IceCodeTest, PartsAndNameAnchor) {
  const IceCase& row = GetParam();
  // Drawn first without a name and then with one: the name must not add to the parts. The count is
  // checked again below for the named drawing.
  EXPECT_EQ(row.parts, Draw(row.construct, row.code).GeometryCount());
  LabelTexts();
  EXPECT_EQ(row.parts, Draw(row.construct, row.code, L"N1").GeometryCount());
  const PlacedText text = TextOf(PlacedTexts(), L"N1");
  // Anchors scale with the size: BergyWater's {1.0, 0.4} is expected at (10, 4).
  EXPECT_NEAR(row.name.x * kIceSize, text.x, 1e-9);
  EXPECT_NEAR(row.name.y * kIceSize, text.y, 1e-9);
  EXPECT_EQ(quolTextJustifyLeft, text.justify);
  // A known code on a line instead of a point must append nothing, whatever the row's own part
  // count.
  EXPECT_EQ(0, Draw(row.construct, row.code, L"N1", IGeometryPtr(Polyline({{0, 0}, {5, 5}}))).GeometryCount());
}

using R = RendererHelper;

// The rows ISX--- and ITX--- expect 0 parts but still an anchor: the snow-cover and topography
// constructions write the name even when they draw no figure for the code. As the label becomes
// the test's name, it must be unique and free of hyphens and spaces.
INSTANTIATE_TEST_SUITE_P(
    Codes, IceCodeTest,
    ::testing::Values(IceCase{"Iceberg", &R::ConstructIceberg, L"IB----", 1, {0.5, 0.4}},
                      IceCase{"ManyIcebergs", &R::ConstructIceberg, L"IBM---", 2, {0.5, 0.4}},
                      IceCase{"BeltsAndStrips", &R::ConstructIceberg, L"IBBS--", 1, {0.5, 0.4}},
                      IceCase{"General", &R::ConstructIceberg, L"IBG---", 1, {0.5, 0.4}},
                      IceCase{"ManyGeneral", &R::ConstructIceberg, L"IBMG--", 1, {0.5, 0.4}},
                      IceCase{"Floeberg", &R::ConstructIceberg, L"IBF---", 3, {0.5, 0.4}},
                      IceCase{"BergyBit", &R::ConstructGrowlerIceberg, L"IBBB--", 2, {0.5, 0.4}},
                      IceCase{"ManyBergyBits", &R::ConstructGrowlerIceberg, L"IBBBM-", 2, {0.5, 0.4}},
                      IceCase{"Growler", &R::ConstructGrowlerIceberg, L"IBGL--", 1, {0.5, 0.4}},
                      IceCase{"ManyGrowlers", &R::ConstructGrowlerIceberg, L"IBGLM-", 1, {0.5, 0.4}},
                      IceCase{"IceIsland", &R::ConstructGrowlerIceberg, L"IBII--", 1, {0.5, 0.4}},
                      IceCase{"BergyWater", &R::ConstructIceConcentration, L"ICWB--", 4, {1.0, 0.4}},
                      IceCase{"WaterWithRadarTargets", &R::ConstructIceConcentration, L"ICWR--", 6, {1.0, 0.4}},
                      IceCase{"IceFree", &R::ConstructIceConcentration, L"ICIF--", 3, {0.5, 0.4}},
                      IceCase{"SeaIce", &R::ConstructSeaIce, L"II----", 2, {0.275, 0.2}},
                      IceCase{"ThicknessObserved", &R::ConstructSeaIce, L"IITM--", 1, {0.65, 0.4}},
                      IceCase{"ThicknessEstimated", &R::ConstructSeaIce, L"IITE--", 1, {0.65, 0.4}},
                      IceCase{"MeltPuddles", &R::ConstructSeaIce, L"IIP---", 2, {0.55, 0.1}},
                      IceCase{"SnowCover", &R::ConstructSnowCover, L"ISC---", 1, {0.3, 0.4}},
                      IceCase{"Sastrugi", &R::ConstructSnowCover, L"ISS---", 3, {0.3, 0.4}},
                      IceCase{"OtherSnow", &R::ConstructSnowCover, L"ISX---", 0, {0.3, 0.4}},
                      IceCase{"Convergence", &R::ConstructDynamicProcess, L"IDC---", 2, {1.0, 0.1}},
                      IceCase{"Divergence", &R::ConstructDynamicProcess, L"IDD---", 2, {1.0, 0.1}},
                      IceCase{"Shearing", &R::ConstructDynamicProcess, L"IDS---", 2, {0.5, 0.4}},
                      IceCase{"Ridges", &R::ConstructTopograph, L"ITRH--", 3, {0.55, 0.4}},
                      IceCase{"Rafting", &R::ConstructTopograph, L"ITR---", 1, {0.55, 0.4}},
                      IceCase{"JammedBrash", &R::ConstructTopograph, L"ITBB--", 3, {0.55, 0.4}},
                      IceCase{"OtherTopography", &R::ConstructTopograph, L"ITX---", 0, {0.55, 0.4}}),
    [](const ::testing::TestParamInfo<IceCase>& info) { return std::string(info.param.label); });

TEST_F(IcePointsTest, IcebergTrianglesAndTheDot) {
  const ShapeSet outline = Draw(&R::ConstructIceberg, L"IB----");
  // The outline repeats its first vertex at the end, so a triangle has four entries.
  ExpectParts({{{0, 5}, {5, -4}, {-5, -4}, {0, 5}}}, outline.Geometry(0));
  // The two codes share their vertices, as do IBM--- and IBMG-- below. Comparing one drawing with
  // another avoids a second copy of the numbers.
  ExpectParts(PartsOf(outline.Geometry(0)), Draw(&R::ConstructIceberg, L"IBG---").Geometry(0));
  const ShapeSet many = Draw(&R::ConstructIceberg, L"IBM---");
  ExpectParts(PartsOf(Draw(&R::ConstructIceberg, L"IBMG--").Geometry(0)), many.Geometry(0));
  EXPECT_EQ(vexoSFSSolid, FillStyleOf(many.Symbol(0)));
  const Box dot = EnvelopeOf(many.Geometry(1));
  // The dot is located by the middle of its box, 0.65 to the right and 0.35 below the point in
  // sizes. Its diameter is left open here.
  EXPECT_NEAR(6.5, (dot.xMin + dot.xMax) / 2, 1e-6);
  EXPECT_NEAR(-3.5, (dot.yMin + dot.yMax) / 2, 1e-6);
  // The growler's fill is outlined 2 wide; the island is a cross-hatched hexagon from (0.5, 0), closed.
  const ShapeSet island = Draw(&R::ConstructGrowlerIceberg, L"IBII--");
  EXPECT_EQ(2, WidthOf(OutlineOf(island.Symbol(0))));
  EXPECT_EQ(vexoSFSDiagonalCross, FillStyleOf(island.Symbol(0)));
  const Part hexagon = VerticesOf(island.Geometry(0));
  // Six corners and the repeated first one. The two checks below show that the ring starts and
  // ends at (5, 0).
  ASSERT_EQ(7u, hexagon.size());
  ExpectPart({{5, 0}}, {hexagon.front()}, 1e-9);
  ExpectPart({{5, 0}}, {hexagon.back()}, 1e-9);
}

TEST_F(IcePointsTest, ThicknessBoxesDifferOnlyByTheirDashes) {
  const ShapeSet observed = Draw(&R::ConstructSeaIce, L"IITM--");
  const ShapeSet estimated = Draw(&R::ConstructSeaIce, L"IITE--");
  // Only the agreement of the two boxes is checked here; the vertices of the observed one are
  // written out in EachIceFigureHasItsVertices.
  ExpectParts(PartsOf(observed.Geometry(0)), estimated.Geometry(0));
  EXPECT_TRUE(frameworktest::DashesOf(observed.Symbol(0)).empty());
  EXPECT_FALSE(frameworktest::DashesOf(estimated.Symbol(0)).empty());
}

TEST_F(IcePointsTest, RidgesAndBrashAreTheSameTrianglesTurnedOver) {
  const ShapeSet ridges = Draw(&R::ConstructTopograph, L"ITRH--");
  const ShapeSet brash = Draw(&R::ConstructTopograph, L"ITBB--");
  ExpectParts(PartsOf(ridges.Geometry(2)), brash.Geometry(2));
  for (LONG i = 0; i < 2; ++i) {
    // A triangle and the same triangle upside down fill the same box, here from 0.5 to 5.5 in y,
    // so this fixes place and size but not which way the tips point. The vertex table in
    // EachIceFigureHasItsVertices settles that.
    const Box up = EnvelopeOf(ridges.Geometry(i)), down = EnvelopeOf(brash.Geometry(i));
    EXPECT_NEAR(up.xMin, down.xMin, 1e-9);
    EXPECT_NEAR(up.xMax, down.xMax, 1e-9);
    EXPECT_NEAR(up.yMax, down.yMax, 1e-9);
    EXPECT_NEAR(up.yMin, down.yMin, 1e-9);
  }
}

// The figures of the sea-ice, snow-cover, ice-dynamics and topography codes by their vertices (size 10 about the
// origin): straight parts vertex by vertex, curved ones by their ends and their box; and how each part is drawn.
TEST_F(IcePointsTest, EachIceFigureHasItsVertices) {
  enum class Drawn { Line, Fill };
  // Vertices and box complement each other. A straight figure leaves its box as {} and `curved`
  // false, a circle has a box and no vertices, and a crescent or bowl gives both.
  struct Figure {
    Part vertices;  // the ends of its segments; empty: not checked
    Box box;        // checked when `curved`
    bool curved;
    Drawn drawn;
  };
  struct Case {
    IceConstruction construct;
    const wchar_t* code;
    std::vector<Figure> figures;
  };
  // The block arrow of length 9 and head width 2 centred at (x, y), its tip to +x or -x.
  const auto arrow = [](double x, double y, bool right) {
    // The sign of the length mirrors the arrow in x and leaves y alone. For (-5, 0) to the right,
    // the tail is at -9.5, the neck at -5 + 2.7 = -2.3 and the tip at -0.5. For (5, 0) to the left
    // they are 9.5, 2.3 and 0.5, so converging tips face each other 1 apart.
    const double l = right ? 9 : -9;
    // Seven corners and the first again to close the ring. The order of the corners is part of
    // what is compared.
    return Figure{{{x - 0.5 * l, y + 0.5}, {x + 0.3 * l, y + 0.5}, {x + 0.3 * l, y + 1}, {x + 0.5 * l, y},
                   {x + 0.3 * l, y - 1}, {x + 0.3 * l, y - 0.5}, {x - 0.5 * l, y - 0.5}, {x - 0.5 * l, y + 0.5}},
                  {}, false, Drawn::Fill};
  };
  // Shared by the ridge and brash rows, whose triangles all stay above it, the lowest point being
  // at 0.5.
  const Figure baseline{{{-5, -1}, {5, -1}}, {}, false, Drawn::Line};
  // Figures stand in the order in which they are appended, since figure i is compared with
  // geometry i. The two sea-ice circles have the same box and differ only in how they are drawn,
  // outline first and then fill.
  const Case cases[] = {
      {&R::ConstructSeaIce, L"II----",
       {{{}, {-2.5, -2.5, 2.5, 2.5}, true, Drawn::Line}, {{}, {-2.5, -2.5, 2.5, 2.5}, true, Drawn::Fill}}},
      {&R::ConstructSeaIce, L"IITM--", {{{{-6, 5}, {-6, -5}, {6, -5}, {6, 5}, {-6, 5}}, {}, false, Drawn::Line}}},
      // The bowl hangs below the waterline.
      {&R::ConstructSeaIce, L"IIP---",
       {{{{-5, 0}, {5, 0}}, {}, false, Drawn::Line}, {{{-3, 0}, {3, 0}}, {-3, -3, 3, 0}, true, Drawn::Line}}},
      // A crescent open to the right, and one on its back under an upright arrow.
      {&R::ConstructSnowCover, L"ISC---",
       {{{{2, 5}, {-3, 0}, {2, -5}, {-0.5, 0}, {2, 5}}, {-3, -5, 2, 5}, true, Drawn::Line}}},
      {&R::ConstructSnowCover, L"ISS---",
       {{{{5, -5}, {0, 0}, {-5, -5}, {0, -2.5}, {5, -5}}, {-5, -5, 5, 0}, true, Drawn::Line},
        {{{0, 0}, {0, 5}}, {}, false, Drawn::Line},
        {{{-0.5, 4.5}, {0.5, 4.5}, {0, 5}, {-0.5, 4.5}}, {}, false, Drawn::Fill}}},
      {&R::ConstructDynamicProcess, L"IDC---", {arrow(-5, 0, true), arrow(5, 0, false)}},
      {&R::ConstructDynamicProcess, L"IDD---", {arrow(-5, 0, false), arrow(5, 0, true)}},
      {&R::ConstructDynamicProcess, L"IDS---", {arrow(0, -1.5, false), arrow(0, 1.5, true)}},
      {&R::ConstructTopograph, L"ITRH--",
       {{{{-2.5, 5.5}, {-5, 0.5}, {0, 0.5}, {-2.5, 5.5}}, {}, false, Drawn::Fill},
        {{{2.5, 5.5}, {0, 0.5}, {5, 0.5}, {2.5, 5.5}}, {}, false, Drawn::Fill},
        baseline}},
      {&R::ConstructTopograph, L"ITR---",
       {{{{-5, -5}, {-3, -5}, {-3, 5}, {-1, 5}, {-1, -5}, {1, -5}, {1, 5}, {3, 5}, {3, -5}, {5, -5}},
         {},
         false,
         Drawn::Line}}},
      {&R::ConstructTopograph, L"ITBB--",
       {{{{-2.5, 0.5}, {0, 5.5}, {-5, 5.5}, {-2.5, 0.5}}, {}, false, Drawn::Fill},
        {{{2.5, 0.5}, {5, 5.5}, {0, 5.5}, {2.5, 0.5}}, {}, false, Drawn::Fill},
        baseline}},
  };
  for (const Case& c : cases) {
    // Copies exactly six characters of the code for the failure message, so each code in the table
    // must have at least six. Narrowing them one by one works because they are plain ASCII.
    SCOPED_TRACE(std::string(c.code, c.code + 6));
    const ShapeSet set = Draw(c.construct, c.code);
    // This has to be fatal: the loop runs over the drawn geometries, and a surplus one would index
    // past the end of `figures`. A wrong count thus ends the test and the later cases are not run.
    ASSERT_EQ(static_cast<LONG>(c.figures.size()), set.GeometryCount());
    for (LONG i = 0; i < set.GeometryCount(); ++i) {
      SCOPED_TRACE(i);
      const Figure& figure = c.figures[i];
      // For a curve this fixes only the segment ends. The bowl's ends, (-3, 0) and (3, 0), would
      // suit a dome just as well; its box, from -3 to 0 in y, shows that it hangs down.
      if (!figure.vertices.empty()) ExpectPart(figure.vertices, VerticesOf(set.Geometry(i)), 1e-9);
      if (figure.curved) {
        const Box box = EnvelopeOf(set.Geometry(i));
        EXPECT_NEAR(figure.box.xMin, box.xMin, 1e-6);
        EXPECT_NEAR(figure.box.yMin, box.yMin, 1e-6);
        EXPECT_NEAR(figure.box.xMax, box.xMax, 1e-6);
        EXPECT_NEAR(figure.box.yMax, box.yMax, 1e-6);
      }
      // Lines black and 2 wide; fills solid black.
      if (figure.drawn == Drawn::Line) {
        EXPECT_EQ(2, WidthOf(set.Symbol(i)));
      } else {
        EXPECT_EQ(vexoSFSSolid, FillStyleOf(set.Symbol(i)));
      }
    }
  }
}

TEST_F(IcePointsTest, SeaIceAndDynamicsWriteNoNameForOtherCodes) {
  // Draw also compares the two counts, so a geometry count of 0 means that no symbol was appended
  // either.
  EXPECT_EQ(0, Draw(&R::ConstructSeaIce, L"IIX---", L"N1").GeometryCount());
  EXPECT_EQ(0, Draw(&R::ConstructDynamicProcess, L"IDX---", L"N1").GeometryCount());
}

}  // namespace
}  // namespace shapestest
