// The geometry measures, shape constructions and arrowheads against hand-computed points.
#include <cmath>
#include <numbers>

#include "host/geometry/GeometryConstructions.h"
#include "tacticalrenderers/framework/RendererHelper.h"
#include "tests/tacticalrenderers/framework/FrameworkTestSupport.h"

namespace frameworktest {
namespace {

using XY = std::pair<double, double>;

// Turns coordinate pairs into COM geometries and reads geometries back as coordinate pairs, so a
// test can state input and expected result as plain numbers.
class ConstructionsTest : public FrameworkTest {
 protected:
  // Vertices are appended in list order, so the list also fixes the direction of travel; the turn
  // and final-angle tests depend on that.
  IPointCollectionPtr Path(std::initializer_list<XY> vertices) {
    IPointCollectionPtr path = Create<IPointCollection>(CLSID_Polyline).p;
    for (auto [x, y] : vertices) path->AddPoint(Point(x, y));
    return path;
  }
  // PutCoords sets both ends in one call. The returned pointer is a second interface on the same
  // line object and holds its own reference, so the object outlives the local variable.
  ISegmentPtr Segment(XY from, XY to) {
    ILinePtr line = Create<ILine>(CLSID_Line).p;
    line->PutCoords(Point(from.first, from.second), Point(to.first, to.second));
    return ISegmentPtr(line);
  }
  ILinePtr LineOf(XY from, XY to) { return ILinePtr(Segment(from, to)); }
  // The vertices of a geometry, in order.
  static std::vector<XY> VerticesOf(IUnknown* geometry) {
    // For a closed ring the starting vertex comes back again at the end, so an expected list for a
    // polygon has to repeat its first pair.
    std::vector<XY> vertices;
    IPointCollectionPtr points(geometry);
    LONG count = 0;
    points->get_PointCount(&count);
    for (LONG i = 0; i < count; ++i) {
      IPointPtr point;
      points->get_Point(i, &point);
      double x = 0, y = 0;
      point->QueryCoords(&x, &y);
      vertices.emplace_back(x, y);
    }
    return vertices;
  }
  // Start vertex and direction count, not just the set of corners: the same rectangle listed from
  // another corner would fail. The size assertion comes first because the loop indexes both lists.
  // Being fatal only inside this void helper, it ends the comparison but not the calling test.
  static void ExpectVertices(const std::vector<XY>& expected, IUnknown* geometry, double tolerance = 1e-6) {
    const std::vector<XY> actual = VerticesOf(geometry);
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_NEAR(expected[i].first, actual[i].first, tolerance) << "vertex " << i;
      EXPECT_NEAR(expected[i].second, actual[i].second, tolerance) << "vertex " << i;
    }
  }
  // A null result is reported and leaves the helper before QueryCoords could dereference it; the
  // calling test then carries on.
  static void ExpectPoint(XY expected, IPoint* point, double tolerance = 1e-6) {
    ASSERT_TRUE(point);
    double x = 0, y = 0;
    point->QueryCoords(&x, &y);
    EXPECT_NEAR(expected.first, x, tolerance);
    EXPECT_NEAR(expected.second, y, tolerance);
  }
  // Asks for ICurve, so one helper serves segments, arcs and polylines alike. The curve's
  // direction decides which end this is.
  static XY FromOf(IUnknown* curve) {
    IPointPtr point;
    ICurvePtr(curve)->get_FromPoint(&point);
    double x = 0, y = 0;
    point->QueryCoords(&x, &y);
    return {x, y};
  }
  static XY ToOf(IUnknown* curve) {
    IPointPtr point;
    ICurvePtr(curve)->get_ToPoint(&point);
    double x = 0, y = 0;
    point->QueryCoords(&x, &y);
    return {x, y};
  }
};

TEST_F(ConstructionsTest, TurnsAndInclinations) {
  // Heading 0 followed by heading -45 degrees is a right turn; the next path mirrors it with +45
  // degrees. A straight continuation counts as clockwise, while a path of two vertices has no turn
  // and gives false.
  EXPECT_TRUE(RendererHelper::IsRotationClockwise(Path({{0, 0}, {1, 0}, {2, -1}})));
  EXPECT_FALSE(RendererHelper::IsRotationClockwise(Path({{0, 0}, {1, 0}, {2, 1}})));
  EXPECT_TRUE(RendererHelper::IsRotationClockwise(Path({{0, 0}, {1, 0}, {2, 0}})));
  EXPECT_FALSE(RendererHelper::IsRotationClockwise(Path({{0, 0}, {1, 0}})));
  // Across the seam: 170 to -170 degrees is a left turn, -170 to 170 a right one.
  const double c = std::cos(170 * std::numbers::pi / 180), s = std::sin(170 * std::numbers::pi / 180);
  // Plain subtraction of the headings would give -170 - 170 = -340 degrees and look like a right
  // turn; the real change is +20 degrees. The mirrored path below changes by -20.
  EXPECT_FALSE(RendererHelper::IsRotationClockwise(Path({{0, 0}, {c, s}, {2 * c, 0}})));
  EXPECT_TRUE(RendererHelper::IsRotationClockwise(Path({{0, 0}, {c, -s}, {2 * c, 0}})));
  // The result is in radians, counted counter-clockwise from east, whereas ConstructPointAtAngle
  // below takes degrees.
  EXPECT_DOUBLE_EQ(std::numbers::pi / 2, RendererHelper::FetchAngle(Point(0, 0), Point(0, 1)));
  // The two inclination measures split the directions differently: a segment pointing straight
  // down gives 1 here but -1 from Return180Inclination.
  EXPECT_EQ(1, RendererHelper::ReturnInclination(Segment({0, 0}, {0, -1})));
  EXPECT_EQ(-1, RendererHelper::ReturnInclination(Segment({0, 0}, {-1, 1})));
  EXPECT_EQ(1, RendererHelper::Return180Inclination(Segment({0, 0}, {-1, 0})));
  EXPECT_EQ(-1, RendererHelper::Return180Inclination(Segment({0, 0}, {0, -1})));
  // 90 degrees is straight up, so a distance of 5 raises (10, 10) to (10, 15).
  ExpectPoint({10, 15}, RendererHelper::ConstructPointAtAngle(Point(10, 10), 90, 5));
}

TEST_F(ConstructionsTest, AxisElbowsAndFinalAngles) {
  // A positive offset lies left of the direction of travel. One unit left of the eastward leg is y
  // = 1, one unit left of the northward leg is x = 9, and the two meet at (9, 1).
  ExpectPoint({9, 1}, RendererHelper::ConstructAxisElbowPoint(Segment({0, 0}, {10, 0}), Segment({10, 0}, {10, 10}), 1));
  // The negative offset takes the right side of both legs: y = -1 and x = 11.
  ExpectPoint({11, -1}, RendererHelper::ConstructAxisElbowPoint(Segment({0, 0}, {10, 0}), Segment({10, 0}, {10, 10}), -1));
  // Collinear legs give parallel offset lines with no single crossing, so the shared corner is
  // simply moved sideways by the offset.
  ExpectPoint({10, 1}, RendererHelper::ConstructAxisElbowPoint(Segment({0, 0}, {10, 0}), Segment({10, 0}, {20, 0}), 1));
  // The answer does not vary steadily with the sharpness of the last turn: turning by 135 degrees
  // gives false, going straight on gives true, and the near reversal of about 177 degrees gives
  // true again.
  EXPECT_FALSE(RendererHelper::IsFinalAngleObtuse(IGeometryPtr(Path({{0, 0}, {10, 0}, {9, 1}})), 90, 270));
  EXPECT_TRUE(RendererHelper::IsFinalAngleObtuse(IGeometryPtr(Path({{0, 0}, {10, 0}, {15, 0}})), 90, 270));
  EXPECT_TRUE(RendererHelper::IsFinalAngleObtuse(IGeometryPtr(Path({{0, 0}, {10, 0}, {-10, 1}})), 90, 270));
  // Built as a segment collection because a point collection would only join the vertices with
  // straight lines. The first segment ends at (0, 0), where the arc begins, so the path is
  // continuous.
  ISegmentCollectionPtr arcEnd = Create<ISegmentCollection>(CLSID_Polyline).p;
  arcEnd->AddSegment(Segment({-10, 0}, {0, 0}));
  IConstructCircularArcPtr arc = Create<IConstructCircularArc>(CLSID_CircularArc).p;
  // Passing through (1, 1), the arc is the upper half of a unit circle about (1, 0). Its chord
  // runs straight on from the first segment, yet the expected answer is the opposite of the
  // straight path's.
  arc->ConstructThreePoints(Point(0, 0), Point(1, 1), Point(2, 0), VARIANT_FALSE);
  arcEnd->AddSegment(ISegmentPtr(arc));
  EXPECT_FALSE(RendererHelper::IsFinalAngleObtuse(IGeometryPtr(arcEnd), 90, 270));
  EXPECT_FALSE(RendererHelper::IsShapePartArc(IGeometryPtr(arcEnd)));  // only ends with an arc
  ISegmentCollectionPtr arcStart = Create<ISegmentCollection>(CLSID_Polyline).p;
  arcStart->AddSegment(ISegmentPtr(arc));
  arcStart->AddSegment(Segment({2, 0}, {5, 0}));
  EXPECT_TRUE(RendererHelper::IsShapePartArc(IGeometryPtr(arcStart)));
  // The loose tolerance accepts a point within 0.5 of the centre on both axes, not just the exact
  // centre.
  ExpectPoint({0, 0}, RendererHelper::ReturnPointForPolygon(IAreaPtr(Square(0, 0, 1))), 0.5);
}

TEST_F(ConstructionsTest, RectanglesAndTriangles) {
  // Width comes before height. The ring starts at the upper left and runs counter-clockwise, with
  // the start repeated to close it.
  ExpectVertices({{-2, 1}, {-2, -1}, {2, -1}, {2, 1}, {-2, 1}}, RendererHelper::ConstructRectangle(Point(0, 0), 4, 2));
  // With the last flag false only the left and bottom sides are made, as an open path; with both
  // flags true the outline matches the full rectangle.
  ExpectVertices({{-2, 1}, {-2, -1}, {2, -1}}, RendererHelper::ConstructOutlineRectangle(Point(0, 0), 4, 2, true, false));
  ExpectVertices({{-2, 1}, {-2, -1}, {2, -1}, {2, 1}, {-2, 1}},
                 RendererHelper::ConstructOutlineRectangle(Point(0, 0), 4, 2, true, true));
  EXPECT_FALSE(RendererHelper::ConstructRectangle(nullptr, 1, 1));
  // The given point is the middle of the base, so the apex stands the full height above it: 2 ×
  // sin 60° = 1.732.
  ExpectVertices({{-1, 0}, {0, 1.7320508}, {1, 0}, {-1, 0}}, RendererHelper::ConstructTriangle2(Point(0, 0), 2), 1e-6);
  // Here the point is the centroid of the same equilateral triangle: the base lies 0.577 below and
  // the apex 1.155 above, which together make 1.732 again.
  ExpectVertices({{-1, -0.5773503}, {0, 1.1547005}, {1, -0.5773503}, {-1, -0.5773503}},
                 RendererHelper::ConstructTriangle(Point(0, 0), 2), 1e-6);
  // The point is the lower tip. Both arms have length 1 and lean 40 degrees from vertical, ending
  // at (±cos 50°, sin 50°).
  ExpectVertices({{0, 0}, {-0.6427876, 0.7660444}, {0.6427876, 0.7660444}, {0, 0}},
                 RendererHelper::ConstructInvertedTriangle(Point(0, 0), 1), 1e-6);
}

TEST_F(ConstructionsTest, ArcsAndWedgesByAzimuth) {
  // Angles here are in degrees counter-clockwise from east, so 0 to 90 runs from (10, 0) to (0,
  // 10), a quarter of the circumference.
  CComPtr<ICircularArc> arc = RendererHelper::ConstructArc(Point(0, 0), 10, 0, 90);
  EXPECT_NEAR(10, FromOf(arc).first, 1e-9);
  EXPECT_NEAR(10, ToOf(arc).second, 1e-9);
  double length = 0;
  ICurvePtr(arc.p)->get_Length(&length);
  EXPECT_NEAR(5 * std::numbers::pi, length, 1e-9);
  IPoint* start = nullptr;
  IPoint* end = nullptr;
  // With the flag true, the same numbers start at north and end at east, the reverse of the arc
  // above. The end points come back through raw pointers that own a reference, hence the Release
  // calls below.
  RendererHelper::ConstructArcGrabEndPoints(Point(0, 0), 10, 0, 90, &start, &end, true);
  ExpectPoint({0, 10}, start);
  ExpectPoint({10, 0}, end);
  start->Release();
  end->Release();
  // This arc starts at east, which is azimuth 90, and sweeps 90 degrees counter-clockwise to
  // north.
  CComPtr<ICircularArc> radial = RendererHelper::ConstructCCWRadialArc(10, 90, 90, Point(0, 0));
  EXPECT_NEAR(10, FromOf(radial).first, 1e-9);
  EXPECT_NEAR(10, ToOf(radial).second, 1e-9);
  // Azimuths beyond a full turn wrap: 500 - 360 = 140, so both calls must give the same point.
  CComPtr<IPoint> at500 = RendererHelper::PointAtAzimuth(Point(0, 0), 500, 10);
  CComPtr<IPoint> at140 = RendererHelper::PointAtAzimuth(Point(0, 0), 140, 10);
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  at500->QueryCoords(&x1, &y1);
  at140->QueryCoords(&x2, &y2);
  EXPECT_NEAR(x2, x1, 1e-9);
  EXPECT_NEAR(y2, y1, 1e-9);
  EXPECT_NEAR(10 * std::sin(140 * std::numbers::pi / 180), x2, 1e-9);  // east of north, clockwise

  // A sweep of 360 makes start and end coincide; the result must be the whole disc, not an empty
  // sliver.
  CComPtr<IPolygon> disc = RendererHelper::ConstructWedge(Point(0, 0), 10, 0, 360);
  double area = 0;
  IAreaPtr(disc.p)->get_Area(&area);
  // The sign of a ring's area follows its direction, which is not under test, so only the
  // magnitude is compared.
  EXPECT_NEAR(std::numbers::pi * 100, std::abs(area), 1e-6);
  CComPtr<IPolygon> quarter = RendererHelper::ConstructWedge(Point(0, 0), 10, 0, 90);
  IAreaPtr(quarter.p)->get_Area(&area);
  EXPECT_NEAR(std::numbers::pi * 25, std::abs(area), 1e-6);
  EXPECT_FALSE(RendererHelper::ConstructWedge(nullptr, 1, 0, 90));
}

TEST_F(ConstructionsTest, EllipsesAndLines) {
  // The sizes are full axes, not radii: 4 by 4 is a circle of radius 2 with area 4π.
  CComPtr<IPolygon> circle = RendererHelper::ConstructEllipse(Point(1, 1), 4, 4);
  double area = 0;
  IAreaPtr(circle.p)->get_Area(&area);
  EXPECT_NEAR(std::numbers::pi * 4, std::abs(area), 1e-6);
  IEnvelopePtr box;
  IGeometryPtr(RendererHelper::ConstructEllipseOutline(Point(0, 0), 6, 2).p)->get_Envelope(&box);
  double width = 0, height = 0;
  box->get_Width(&width);
  box->get_Height(&height);
  EXPECT_NEAR(6, width, 1e-9);
  EXPECT_NEAR(2, height, 1e-9);
  // The angle is in radians, 2 is the distance at which the line starts and 3 its length, so it
  // ends at 5 from the centre.
  ExpectVertices({{2, 0}, {5, 0}}, RendererHelper::ConstructRadialLine(Point(0, 0), 0, 2, 3));
  ExpectVertices({{0, 2}, {0, 5}}, RendererHelper::ConstructRadialLine(Point(0, 0), std::numbers::pi / 2, 2, 3));
  CComPtr<ISegment> quarterEllipse = RendererHelper::ConstructTwoPointCurvedSegment(Point(0, 0), Point(2, 1), true);
  EXPECT_NEAR(2, ToOf(quarterEllipse).first, 1e-9);
  CComPtr<IPolyline> curved = RendererHelper::ConstructPointsCurvedLine(Point(0, 0), Point(1, 1), Point(2, 0));
  EXPECT_NEAR(2, ToOf(curved).first, 1e-9);
}

// The heads: first arm end, tip, second arm end.
TEST_F(ConstructionsTest, ArrowheadsOnLinesSegmentsAndCurves) {
  const double c = std::cos(std::numbers::pi / 6), s = std::sin(std::numbers::pi / 6);
  // The head's tip sits at the line's start and the arms open along its direction, so here they
  // point east.
  ILinePtr base = LineOf({0, 0}, {10, 0});
  CComPtr<IGeometry> open = RendererHelper::ConstructArrowHead2(base, 1);
  EXPECT_TRUE(IPolylinePtr(open.p));
  ExpectVertices({{c, s}, {0, 0}, {c, -s}}, open);
  CComPtr<IGeometry> closed = RendererHelper::ConstructArrowHead(base, 1);
  EXPECT_TRUE(IPolygonPtr(closed.p));
  // Compared exactly, without tolerance: the head without an angle argument must start at the same
  // vertex as one given 30 degrees.
  EXPECT_EQ(VerticesOf(closed).front(), VerticesOf(RendererHelper::ConstructArrowHeadAngle(base, 1, 30)).front());
  ExpectVertices(VerticesOf(open), RendererHelper::ConstructArrowHeadAngle2(base, 1, 30));
  ExpectVertices({{0, 1}, {0, 0}, {0, -1}}, RendererHelper::ConstructArrowHeadAngle2(base, 1, 90));
  // The base line runs back from the tip, so the first arm (+30 degrees from west) lies below the segment.
  ExpectVertices({{10 - c, -s}, {10, 0}, {10 - c, s}}, RendererHelper::ConstructArrowHead3(Segment({0, 0}, {10, 0}), 1));
  // On a curve: the tip 0.11 × length past the point at the distance along it, arms reaching back.
  ICurvePtr straight(Path({{0, 0}, {10, 0}}));
  // The tip is at 10 + 0.11 × 10 = 11.1. Arms of length 10 at 30 degrees reach back 8.66 and
  // across 5, to (2.44, ±5).
  ExpectVertices({{11.1 - c * 10, -s * 10}, {11.1, 0}, {11.1 - c * 10, s * 10}},
                 RendererHelper::ConstructArrowHead4(straight, 10, 10), 1e-6);
  // With an angle in degrees, closed: 45 degrees puts the arm ends as far across as back.
  CComPtr<IGeometry> angled = RendererHelper::ConstructArrowHeadAngle4(straight, 10, 5, 45);
  EXPECT_TRUE(IPolygonPtr(angled.p));
  const double arm = 10 * std::sqrt(0.5);
  // The tip is at 5 + 1.1 = 6.1 and the arms reach back 7.07, so their ends fall at x = -0.97,
  // before the start of the curve.
  ExpectVertices({{6.1 - arm, -arm}, {6.1, 0}, {6.1 - arm, arm}}, angled);
}

}  // namespace
}  // namespace frameworktest
