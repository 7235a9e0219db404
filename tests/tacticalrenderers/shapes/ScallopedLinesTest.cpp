// The scalloped and anchorage lines against hand-computed arcs and paths: cells per segment, the side and
// depth of the bulge, short segments, the spreading of very many scallops, and the anchorage's paths.
#include "tacticalrenderers/framework/RendererHelper.h"
#include "tests/tacticalrenderers/shapes/ShapesTestSupport.h"

namespace shapestest {
namespace {

class ScallopedLinesTest : public ShapesTest {};

TEST_F(ScallopedLinesTest, HalfCirclesOnEachCellThenTheRemainder) {
  for (int side : {1, -1}) {
    CComPtr<IGeometry> line = RendererHelper::ConstructScallopedLine(ICurvePtr(Polyline({{0, 0}, {3.5, 0}})), 1, side, 0.5);
    const std::vector<ISegmentPtr> segments = OnePathSegments(line);
    ASSERT_EQ(4u, segments.size());
    for (int k = 0; k < 3; ++k) {
      ICircularArcPtr arc(segments[k]);
      ASSERT_TRUE(arc);
      double radius = 0;
      arc->get_Radius(&radius);
      EXPECT_NEAR(0.5, radius, 1e-9);
      const XY middle = MiddleOf(segments[k]);
      EXPECT_NEAR(k + 0.5, middle.x, 1e-9);
      EXPECT_NEAR(-0.5 * side, middle.y, 1e-9);  // +1 bulges right of the eastward line, below it
    }
    EXPECT_TRUE(ILinePtr(segments[3]));
    EXPECT_NEAR(0.5, LengthOf(segments[3]), 1e-9);
  }
}

TEST_F(ScallopedLinesTest, ShallowScallopsAndShortSegments) {
  CComPtr<IGeometry> shallow = RendererHelper::ConstructScallopedLine(ICurvePtr(Polyline({{0, 0}, {2, 0}})), 1, 1, 0.25);
  EXPECT_NEAR(-0.25, MiddleOf(OnePathSegments(shallow)[0]).y, 1e-9);
  // A segment shorter than a cell still gets one arc from its start to its end, its middle point beside the
  // end when it is shorter than half a cell.
  CComPtr<IGeometry> short1 = RendererHelper::ConstructScallopedLine(ICurvePtr(Polyline({{0, 0}, {0.4, 0}})), 1, 1, 0.5);
  const std::vector<ISegmentPtr> segments = OnePathSegments(short1);
  ASSERT_EQ(2u, segments.size());
  ICircularArcPtr arc(segments[0]);
  ASSERT_TRUE(arc);
  IPointPtr from, to;
  arc->get_FromPoint(&from);
  arc->get_ToPoint(&to);
  EXPECT_NEAR(0, CoordsOf(from).x, 1e-9);
  EXPECT_NEAR(0.4, CoordsOf(to).x, 1e-9);
  // Through (0.4, -0.5): the circle of centre (0.2, -0.25).
  IPointPtr centre;
  arc->get_CenterPoint(&centre);
  EXPECT_NEAR(0.2, CoordsOf(centre).x, 1e-9);
  EXPECT_NEAR(-0.25, CoordsOf(centre).y, 1e-9);
  EXPECT_NEAR(0, LengthOf(segments[1]), 1e-9);
}

TEST_F(ScallopedLinesTest, VeryLongSegmentKeepsAboutTenThousandScallops) {
  CComPtr<IGeometry> line =
      RendererHelper::ConstructScallopedLine(ICurvePtr(Polyline({{0, 0}, {20000, 0}})), 1, 1, 0.5);
  LONG arcs = 0;
  XY previousStart{-2, 0};
  for (const ISegmentPtr& segment : OnePathSegments(line)) {
    if (!ICircularArcPtr(segment)) continue;
    ++arcs;
    IPointPtr from;
    segment->get_FromPoint(&from);
    EXPECT_NEAR(previousStart.x + 2, CoordsOf(from).x, 1e-6);  // one a cell, every second cell
    previousStart = CoordsOf(from);
    if (arcs > 3) break;
  }
  EXPECT_EQ(4, arcs);
  LONG all = 0;
  for (const ISegmentPtr& segment : OnePathSegments(line)) all += ICircularArcPtr(segment) ? 1 : 0;
  EXPECT_EQ(10000, all);
}

TEST_F(ScallopedLinesTest, CellLengthThatIsNotPositiveDrawsStraight) {
  CComPtr<IGeometry> line = RendererHelper::ConstructScallopedLine(ICurvePtr(Polyline({{0, 0}, {2, 0}, {2, 1}})), 0, 1, 0.5);
  ExpectParts({{{0, 0}, {2, 0}, {2, 1}}}, line);
  EXPECT_EQ(E_POINTER, RaisedBy([&] { RendererHelper::ConstructScallopedLine(nullptr, 1, 1, 0.5); }));
}

TEST_F(ScallopedLinesTest, AnchorageArcsOverDashesPerCell) {
  CComPtr<IGeometry> line =
      RendererHelper::ConstructAnchorageLine(ICurvePtr(Polyline({{0, 0}, {3.5, 0}})), 1, 1, 0.333);
  const std::vector<Part> paths = PartsOf(line);
  ASSERT_EQ(7u, paths.size());
  for (int k = 0; k < 3; ++k) {
    const IGeometryPtr arcPath = [&] {
      IGeometryPtr part;
      IGeometryCollectionPtr(line)->get_Geometry(2 * k, &part);
      return part;
    }();
    IPointPtr from, to;
    ICurvePtr(arcPath)->get_FromPoint(&from);
    ICurvePtr(arcPath)->get_ToPoint(&to);
    EXPECT_NEAR(k + 0.2, CoordsOf(from).x, 1e-9);
    EXPECT_NEAR(k + 0.8, CoordsOf(to).x, 1e-9);
    EXPECT_NEAR(-0.333, EnvelopeOf(arcPath).yMin, 1e-9);  // through the normal's positive side, 0.333 of a cell
    ExpectPart({{k + 0.1, 0}, {k + 0.9, 0}}, paths[2 * k + 1]);
  }
  ExpectPart({{2.8, 0}, {3.5, 0}}, paths[6]);
}

TEST_F(ScallopedLinesTest, AnchorageRestartsAtEveryVertexAndDrawsShortSegmentsStraight) {
  CComPtr<IGeometry> two =
      RendererHelper::ConstructAnchorageLine(ICurvePtr(Polyline({{0, 0}, {2.5, 0}, {2.5, 2.5}})), 1, 1, 0.333);
  const std::vector<Part> paths = PartsOf(two);
  ASSERT_EQ(10u, paths.size());
  ExpectPart({{1.8, 0}, {2.5, 0}}, paths[4]);
  ExpectPart({{2.5, 0.1}, {2.5, 0.9}}, paths[6]);
  ExpectPart({{2.5, 1.8}, {2.5, 2.5}}, paths[9]);
  ExpectParts({{{0, 0}, {0.7, 0}}},
              RendererHelper::ConstructAnchorageLine(ICurvePtr(Polyline({{0, 0}, {0.7, 0}})), 1, 1, 0.333));
}

}  // namespace
}  // namespace shapestest
