// The reef, restricted-area, pipeline and leading lines against hand-computed points and their symbols.
#include "tacticalrenderers/framework/RendererHelper.h"
#include "tests/tacticalrenderers/shapes/ShapesTestSupport.h"

namespace shapestest {
namespace {

class HydrographicLinesTest : public ShapesTest {};

TEST_F(HydrographicLinesTest, ReefIsOneJaggedPathOnTheNegativeSide) {
  ShapeSet set = NewShapeSet();
  RendererHelper::ConstructReef(IGeometryPtr(Polyline({{0, 0}, {2.5, 0}})), set.geometries, set.symbols, 1);
  ASSERT_EQ(1, set.GeometryCount());
  // The normal's negative side of an eastward line is its left, above it.
  ExpectParts({{{0, 0}, {0.333, 0.75}, {0.4, 0.5}, {0.666, 1}, {1, 0}, {1.333, 0.75}, {1.4, 0.5}, {1.666, 1}}},
              set.Geometry(0), 1e-9);
  EXPECT_EQ(1.5, WidthOf(set.Symbol(0)));
  EXPECT_EQ(0, ColorOf(set.Symbol(0)));
}

TEST_F(HydrographicLinesTest, RestrictedAreaDashesWithTicksRestartAtEveryVertex) {
  ShapeSet set = NewShapeSet();
  RendererHelper::ConstructRestrictedArea(IGeometryPtr(Polyline({{0, 0}, {1.9, 0}, {1.9, 3.2}})), set.geometries,
                                          set.symbols, 1);
  const std::vector<Part> paths = PartsOf(set.Geometry(0));
  // The first segment, 1.9 long, holds one cell and the second, 3.2 long, holds three, each cell
  // giving a dash and a tick: 2 + 6 = 8 paths. Cells counted over the whole 5.1 would give ten.
  // The assertion also guards the indexing below.
  ASSERT_EQ(8u, paths.size());
  ExpectPart({{0, 0}, {0.8333, 0}}, paths[0]);
  ExpectPart({{0.41666, 0}, {0.41666, -0.75}}, paths[1]);  // the positive side, below the eastward line
  // The 0.9 left over on the first segment is dropped, and the next dash starts exactly at the
  // corner.
  ExpectPart({{1.9, 0}, {1.9, 0.8333}}, paths[2]);
  // The tick of the last cell: it starts in the middle of the dash, at 2 + 0.41666, and goes 0.75
  // to the right of the northward line.
  ExpectPart({{1.9, 2.41666}, {2.65, 2.41666}}, paths[7]);
  EXPECT_EQ(RGB(255, 0, 255), ColorOf(set.Symbol(0)));
  EXPECT_EQ(2, WidthOf(set.Symbol(0)));
}

TEST_F(HydrographicLinesTest, PipelineDashesThenCircles) {
  ShapeSet set = NewShapeSet();
  RendererHelper::ConstructPipeline(IGeometryPtr(Polyline({{0, 0}, {3.5, 0}})), set.geometries, set.symbols, 1);
  ASSERT_EQ(2, set.GeometryCount());
  // Each cell of length 1 has a dash from 0 to 0.4, a circle from 0.4 to 0.8 that touches it, and
  // a gap of 0.2. The 0.5 left at the end of the line stays empty.
  ExpectParts({{{0, 0}, {0.4, 0}}, {{1, 0}, {1.4, 0}}, {{2, 0}, {2.4, 0}}}, set.Geometry(0), 1e-9);
  IGeometryCollectionPtr circles(set.Geometry(1));
  LONG count = 0;
  circles->get_GeometryCount(&count);
  ASSERT_EQ(3, count);
  // The circles are rings of one geometry and are measured one by one, since the box of the whole
  // would hide their spacing.
  for (LONG k = 0; k < 3; ++k) {
    IGeometryPtr ring;
    circles->get_Geometry(k, &ring);
    const Box box = EnvelopeOf(ring);
    EXPECT_NEAR(k + 0.4, box.xMin, 1e-9);
    EXPECT_NEAR(k + 0.8, box.xMax, 1e-9);
  }
  EXPECT_EQ(RGB(128, 128, 128), ColorOf(set.Symbol(0)));
  EXPECT_EQ(RGB(128, 128, 128), ColorOf(set.Symbol(1)));
  EXPECT_EQ(vexoSFSSolid, FillStyleOf(set.Symbol(1)));
}

TEST_F(HydrographicLinesTest, ShortLinesAppendEmptyPatterns) {
  ShapeSet set = NewShapeSet();
  IGeometryPtr line(Polyline({{0, 0}, {0.9, 0}}));
  RendererHelper::ConstructReef(line, set.geometries, set.symbols, 1);
  RendererHelper::ConstructRestrictedArea(line, set.geometries, set.symbols, 1);
  RendererHelper::ConstructPipeline(line, set.geometries, set.symbols, 1);
  // One geometry each from the reef and the restricted area and two from the pipeline. A pattern
  // with nothing in it is still appended with its symbol, so the indices do not depend on the
  // length of the line.
  ASSERT_EQ(4, set.GeometryCount());
  ASSERT_EQ(4, set.SymbolCount());
  for (LONG i = 0; i < 4; ++i) EXPECT_TRUE(VerticesOf(set.Geometry(i)).empty());
  // A point offers no curve to walk along. The call raises before it appends, so the count below
  // is still 4.
  EXPECT_EQ(E_POINTER, RaisedBy([&] {
              RendererHelper::ConstructPipeline(IGeometryPtr(Point(0, 0)), set.geometries, set.symbols, 1);
            }));
  EXPECT_EQ(4, set.GeometryCount());
}

TEST_F(HydrographicLinesTest, LeadingLineIsSolidThenDashedByLength) {
  ShapeSet set = NewShapeSet();
  // The line is 10 long over both segments and changes over 5 along it. The dashed part keeps the
  // corner at (8, 0).
  RendererHelper::ConstructLeadingLine(IGeometryPtr(Polyline({{0, 0}, {8, 0}, {8, 2}})), set.geometries,
                                       set.symbols);
  ASSERT_EQ(2, set.GeometryCount());
  ExpectParts({{{0, 0}, {5, 0}}}, set.Geometry(0), 1e-9);  // the switch falls inside the first segment
  ExpectParts({{{5, 0}, {8, 0}, {8, 2}}}, set.Geometry(1), 1e-9);
  EXPECT_TRUE(frameworktest::DashesOf(set.Symbol(0)).empty());
  EXPECT_EQ((std::vector<std::pair<double, double>>{{8, 3}}), frameworktest::DashesOf(set.Symbol(1)));
}

}  // namespace
}  // namespace shapestest
