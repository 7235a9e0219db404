// The point constructions: along a curve with each extension, by deflection, by angle and distance,
// perpendicular with both side settings, offset, angle intersection and parallel.
#include "tests/host/geometry/GeometryTestSupport.h"

namespace geometrytest {
namespace {

// Runs each construction on a fresh or reused point object and compares the coordinates it ends up
// with against values worked out by hand. Most tests walk a table of cases: a point comes from
// NewConstruct, the construction fills that same object, and a query for IPoint reads the result.
// Base lines mostly lie on the x axis from 0 to 10, so distances along them read directly as x and
// the side of an offset shows as the sign of y.
class PointConstructionsTest : public GeometryTest {
 protected:
  IConstructPointPtr NewConstruct() { return Create<IConstructPoint>(CLSID_Point); }
};

// Without extension the distance is clamped to the line, so -3 gives the start and 15 the end.
// vexoExtendTangentAtTo lengthens the far end alone: 15 gives (15, 0), but -3 still gives (0, 0).
// vexoExtendEmbedded lengthens both ends. A ratio is taken of the length 10, so 1.1 gives 11.
TEST_F(PointConstructionsTest, AlongALineHonoursTheExtension) {
  ILinePtr line = Line({0, 0}, {10, 0});
  struct Case {
    vexoSegmentExtension extension;
    double distance;
    bool asRatio;
    XY expected;
  } cases[] = {
      {vexoNoExtension, 4, false, {4, 0}},        {vexoNoExtension, 0.25, true, {2.5, 0}},
      {vexoNoExtension, -3, false, {0, 0}},       {vexoNoExtension, 15, false, {10, 0}},
      {vexoExtendTangentAtTo, 15, false, {15, 0}}, {vexoExtendTangentAtTo, -3, false, {0, 0}},
      {vexoExtendEmbedded, -3, false, {-3, 0}},   {vexoExtendEmbedded, 1.1, true, {11, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "extension " << c.extension << " distance " << c.distance);
    IConstructPointPtr p = NewConstruct();
    EXPECT_EQ(S_OK, p->ConstructAlong(ICurvePtr(line), c.extension, c.distance, c.asRatio ? VARIANT_TRUE : VARIANT_FALSE));
    ExpectPoint(IPointPtr(p), c.expected);
  }
}

TEST_F(PointConstructionsTest, AlongALineInterpolatesZ) {
  ILinePtr line = Create<ILine>(CLSID_Line);
  line->PutCoords(Point(0, 0, 0), Point(10, 0, 10));
  IConstructPointPtr p = NewConstruct();
  // The distance is measured in the plane, where the line is 10 long, so 4 is two fifths of the
  // way and z is 4. Measured along the slope, about 14.14 long, it would give a z near 2.83.
  p->ConstructAlong(ICurvePtr(line), vexoNoExtension, 4, VARIANT_FALSE);
  EXPECT_NEAR(4, Coords(IPointPtr(p)).z, kEps);
}

// Ratio 0 gives the top, (0, 1). A quarter turn clockwise from there reaches (1, 0), and a quarter
// turn counter-clockwise reaches (-1, 0).
TEST_F(PointConstructionsTest, AlongACircleRunsFromTheTopInItsSense) {
  struct Case {
    bool ccw;
    double ratio;
    XY expected;
  } cases[] = {{false, 0.25, {1, 0}}, {false, 0.5, {0, -1}}, {true, 0.25, {-1, 0}}, {false, 0.0, {0, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "ccw " << c.ccw << " ratio " << c.ratio);
    IConstructPointPtr p = NewConstruct();
    p->ConstructAlong(ICurvePtr(Circle({0, 0}, 1, c.ccw)), vexoNoExtension, c.ratio, VARIANT_TRUE);
    ExpectPoint(IPointPtr(p), c.expected);
  }
}

// The angle is added to the direction of the base line and the distance runs from its first point.
// The line (1, 1)-(1, 5) points at pi/2; a deflection of pi/2 makes that pi, and 2 units from (1,
// 1) give (-1, 1).
TEST_F(PointConstructionsTest, DeflectionTurnsCounterClockwiseFromTheBaseLine) {
  struct Case {
    XY from, to;
    double distance, angle;
    XY expected;
  } cases[] = {
      // The apex of an equilateral triangle of side 2 on (-1, 0)-(1, 0).
      {{-1, 0}, {1, 0}, 2, kPi / 3, {0, std::sqrt(3.0)}},
      {{1, 1}, {1, 5}, 2, kPi / 2, {-1, 1}},
      {{1, 1}, {1, 5}, 2, -kPi / 2, {3, 1}},
      {{0, 0}, {10, 0}, 5, 0, {5, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "angle " << c.angle);
    IConstructPointPtr p = NewConstruct();
    EXPECT_EQ(S_OK, p->ConstructDeflection(Line(c.from, c.to), c.distance, c.angle));
    ExpectPoint(IPointPtr(p), c.expected);
  }
}

// The angle is in radians, counter-clockwise from the positive x axis, so pi/2 and distance 5 lead
// from (10, 10) to (10, 15).
TEST_F(PointConstructionsTest, AngleDistanceFromAPoint) {
  struct Case {
    XY from;
    double angle, distance;
    XY expected;
  } cases[] = {
      {{10, 10}, kPi / 2, 5, {10, 15}},
      // The corners of a triangle standing on its point, at 130 and 50 degrees.
      {{0, 0}, 2.2689280275926285, 1, {-0.6427876096865393, 0.766044443118978}},
      {{0, 0}, 0.8726646259971648, 1, {0.6427876096865394, 0.766044443118978}},
      {{1, 2}, kPi, 3, {-2, 2}},
  };
  for (const Case& c : cases) {
    IConstructPointPtr p = NewConstruct();
    EXPECT_EQ(S_OK, p->ConstructAngleDistance(Point(c.from.x, c.from.y), c.angle, c.distance));
    ExpectPoint(IPointPtr(p), c.expected);
  }
}

// The through point serves only to find the foot on the segment; its own height is dropped, so (4,
// 7) gives the same (4, -2) as (4, 0). Right of an eastward line is negative y, and a negative
// distance swaps the side. Without extension a foot at x = 15 is pulled back to the end, 10, while
// vexoExtendEmbedded leaves it at 15.
TEST_F(PointConstructionsTest, PerpendicularWithBothSideSettings) {
  ISegmentPtr segment(Line({0, 0}, {10, 0}));
  struct Case {
    XY through;
    vexoSegmentExtension extension;
    double distance;
    bool rightSide;
    XY expected;
  } cases[] = {
      {{4, 0}, vexoNoExtension, 2, true, {4, -2}},   {{4, 0}, vexoNoExtension, 2, false, {4, 2}},
      {{4, 0}, vexoNoExtension, -2, true, {4, 2}},   {{4, 0}, vexoNoExtension, -2, false, {4, -2}},
      {{4, 7}, vexoNoExtension, 2, true, {4, -2}},   {{15, 0}, vexoNoExtension, 2, true, {10, -2}},
      {{15, 0}, vexoExtendEmbedded, 2, true, {15, -2}}, {{-5, 1}, vexoExtendEmbedded, 1, false, {-5, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "through " << c.through.x << "," << c.through.y << " right " << c.rightSide);
    IConstructPointPtr p = NewConstruct();
    EXPECT_EQ(S_OK, p->ConstructPerpendicular(segment, c.extension, Point(c.through.x, c.through.y), c.distance,
                                              c.rightSide ? VARIANT_TRUE : VARIANT_FALSE));
    ExpectPoint(IPointPtr(p), c.expected);
  }
}

// The distance or ratio picks the base point first, and the offset then moves it square to the
// line. Ratio 0.5 with offset -1 gives x = 5 and, on the left, y = 1.
TEST_F(PointConstructionsTest, OffsetPointLiesRightOfTheDirectionForPositiveOffsets) {
  ILinePtr line = Line({0, 0}, {10, 0});
  struct Case {
    double distance;
    bool asRatio;
    double offset;
    vexoSegmentExtension extension;
    XY expected;
  } cases[] = {{4, false, 3, vexoNoExtension, {4, -3}},
               {0.5, true, -1, vexoNoExtension, {5, 1}},
               {12, false, 1, vexoExtendEmbedded, {12, -1}}};
  for (const Case& c : cases) {
    IConstructPointPtr p = NewConstruct();
    EXPECT_EQ(S_OK, p->ConstructOffset(ICurvePtr(line), c.extension, c.distance, c.asRatio ? VARIANT_TRUE : VARIANT_FALSE,
                                       c.offset));
    ExpectPoint(IPointPtr(p), c.expected);
  }
}

TEST_F(PointConstructionsTest, AngleIntersectionAndParallelLines) {
  IConstructPointPtr p = NewConstruct();
  // The first line is y = 1 and the second x = 9, hence (9, 1). In the next call y = x meets x + y
  // = 4 at (2, 2).
  EXPECT_EQ(S_OK, p->ConstructAngleIntersection(Point(0, 1), 0, Point(9, 10), -kPi / 2));
  ExpectPoint(IPointPtr(p), {9, 1});
  EXPECT_EQ(S_OK, p->ConstructAngleIntersection(Point(0, 0), kPi / 4, Point(4, 0), 3 * kPi / 4));
  ExpectPoint(IPointPtr(p), {2, 2});
  // Parallel and opposite directions meet nowhere: the point is empty.
  EXPECT_EQ(S_FALSE, p->ConstructAngleIntersection(Point(0, 1), 0, Point(20, 1), kPi));
  // The point still held (2, 2) from the call before, so finding it empty shows that a
  // construction without a result clears the old coordinates.
  VARIANT_BOOL empty = VARIANT_FALSE;
  IGeometryPtr(p)->get_IsEmpty(&empty);
  EXPECT_EQ(VARIANT_TRUE, empty);
}

// The corner of an offset outline at the vertex between two segments, as the axis renderers build it:
// perpendiculars on the left, then the angle intersection; collinear segments fall back to the second offset.
TEST_F(PointConstructionsTest, OffsetOutlineCornerFromPerpendicularsAndIntersection) {
  struct Case {
    XY a0, a1, b0, b1;
    double distance;
    XY expected;
    bool meets;
  } cases[] = {
      {{0, 0}, {10, 0}, {10, 0}, {10, 10}, 1, {9, 1}, true},
      {{0, 0}, {10, 0}, {10, 0}, {10, 10}, -1, {11, -1}, true},
      {{0, 0}, {10, 0}, {10, 0}, {20, 0}, 1, {20, 1}, false},
  };
  for (const Case& c : cases) {
    ISegmentPtr s1(Line(c.a0, c.a1));
    ISegmentPtr s2(Line(c.b0, c.b1));
    // VARIANT_FALSE selects the left side, so distance -1 gives the outer corner of a left turn.
    // Each call returns a point object of its own, which lets all four stay in use together.
    auto beside = [&](ISegment* s, XY at) {
      IConstructPointPtr p = NewConstruct();
      p->ConstructPerpendicular(s, vexoNoExtension, Point(at.x, at.y), c.distance, VARIANT_FALSE);
      return IPointPtr(p);
    };
    // C lies at the far end of the second segment and D at the shared vertex, so the line from C
    // to D runs backwards. The intersection does not mind the opposite direction: in the first
    // case y = 1 and x = 9 still meet at (9, 1).
    IPointPtr A = beside(s1, c.a0), B = beside(s1, c.a1), C = beside(s2, c.b1), D = beside(s2, c.b0);
    double angle1 = 0, angle2 = 0;
    Create<ILine>(CLSID_Line);
    ILinePtr ab = Create<ILine>(CLSID_Line), cd = Create<ILine>(CLSID_Line);
    ab->PutCoords(A, B);
    cd->PutCoords(C, D);
    ab->get_Angle(&angle1);
    cd->get_Angle(&angle2);
    IConstructPointPtr corner = NewConstruct();
    HRESULT hr = corner->ConstructAngleIntersection(A, angle1, C, angle2);
    EXPECT_EQ(c.meets ? S_OK : S_FALSE, hr);
    // For collinear segments the angles are 0 and pi and the corner is empty, so C, here (20, 1),
    // takes its place.
    ExpectPoint(c.meets ? IPointPtr(corner) : C, c.expected);
  }
}

// The segment lends only its direction; the signed distance is counted from the through point.
// From (5, 5), -3 along an eastward line gives (2, 5), and from (1, 1), 2 along a northward one
// gives (1, 3).
TEST_F(PointConstructionsTest, ParallelThroughAPoint) {
  IConstructPointPtr p = NewConstruct();
  EXPECT_EQ(S_OK, p->ConstructParallel(ISegmentPtr(Line({0, 0}, {10, 0})), vexoNoExtension, Point(5, 5), -3));
  ExpectPoint(IPointPtr(p), {2, 5});
  EXPECT_EQ(S_OK, p->ConstructParallel(ISegmentPtr(Line({0, 0}, {0, 4})), vexoNoExtension, Point(1, 1), 2));
  ExpectPoint(IPointPtr(p), {1, 3});
}

}  // namespace
}  // namespace geometrytest
