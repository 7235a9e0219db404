// Circular arcs: the constructions (full circle, three points, end points and angle, arc by distance), their
// measures, true extents, sub-arcs, reversal and the division into equal pieces.
#include "tests/host/geometry/GeometryTestSupport.h"

namespace geometrytest {
namespace {

// Builds arcs through the construction interface and reads them back through the arc, curve and
// segment interfaces of the same object. Expected values come from plain geometry on small
// circles, so they can be checked by hand. Most results are compared within kEps because they pass
// through square roots and trigonometry. Tables of cases pair both turning senses, since a wrong
// sense often keeps the end points and changes just the middle, the length or the extent. The last
// test carries pieces of a divided circle on into a polygon.
class CircularArcTest : public GeometryTest {
 protected:
  IConstructCircularArcPtr NewArc() { return Create<IConstructCircularArc>(CLSID_CircularArc); }
  static bool Ccw(IUnknown* arc) {
    VARIANT_BOOL ccw = VARIANT_FALSE;
    EXPECT_EQ(S_OK, ICircularArcPtr(arc)->get_IsCounterClockwise(&ccw));
    return ccw == VARIANT_TRUE;
  }
};

TEST_F(CircularArcTest, FullCircleStartsAtTheTopAndTurnsAsAsked) {
  for (bool ccw : {false, true}) {
    // Centre (3, 4) and radius 2 put the top at (3, 6), the circumference at 4 pi and the box at
    // (1, 2) to (5, 6), whichever way the circle turns.
    ICircularArcPtr circle = Circle({3, 4}, 2, ccw);
    EXPECT_NEAR(4 * kPi, Length(circle), kEps);
    XYZ start = Along(circle, 0);
    EXPECT_NEAR(3, start.x, kEps);
    EXPECT_NEAR(6, start.y, kEps);
    EXPECT_EQ(ccw, Ccw(circle));
    // A quarter of the way round lies 90 degrees from the top in the circle's sense.
    XYZ quarter = Along(circle, 0.25, true);
    // From the top, counter-clockwise leads to the left side at x = 3 - 2 = 1 and clockwise to the
    // right side at x = 3 + 2 = 5, both at the height of the centre.
    EXPECT_NEAR(ccw ? 1 : 5, quarter.x, kEps);
    EXPECT_NEAR(4, quarter.y, kEps);
    auto bounds = EnvelopeBounds(IGeometryPtr(circle));
    EXPECT_NEAR(1, bounds[0].x, kEps);
    EXPECT_NEAR(2, bounds[0].y, kEps);
    EXPECT_NEAR(5, bounds[1].x, kEps);
    EXPECT_NEAR(6, bounds[1].y, kEps);
  }
}

TEST_F(CircularArcTest, ThroughThreePoints) {
  // The sense is not passed in; it follows from where the middle point lies. The first two rows
  // are one half circle over the top walked in opposite directions. In the third, going from (1,
  // 0) to (0, 1) through (-1, 0) forces the clockwise way, three quarters of the circle, so the
  // length is 1.5 pi.
  struct Case {
    XY from, through, to;
    XY center;
    double radius, length;
    bool ccw;
  } cases[] = {
      {{0, 0}, {1, 1}, {2, 0}, {1, 0}, 1, kPi, false},
      {{2, 0}, {1, 1}, {0, 0}, {1, 0}, 1, kPi, true},
      // The larger part of the circle, through the far side.
      {{1, 0}, {-1, 0}, {0, 1}, {0, 0}, 1, 1.5 * kPi, false},
      {{0, -5}, {5, 0}, {0, 5}, {0, 0}, 5, 5 * kPi, true},
  };
  for (const Case& c : cases) {
    IConstructCircularArcPtr arc = NewArc();
    EXPECT_EQ(S_OK, arc->ConstructThreePoints(Point(c.from.x, c.from.y), Point(c.through.x, c.through.y),
                                              Point(c.to.x, c.to.y), VARIANT_TRUE));
    IPointPtr center;
    ICircularArcPtr(arc)->get_CenterPoint(&center);
    ExpectPoint(center, c.center);
    double radius = 0;
    ICircularArcPtr(arc)->get_Radius(&radius);
    EXPECT_NEAR(c.radius, radius, kEps);
    EXPECT_NEAR(c.length, Length(arc), kEps);
    EXPECT_EQ(c.ccw, Ccw(arc));
    XYZ end = Along(arc, 1, true);
    EXPECT_NEAR(c.to.x, end.x, kEps);
    EXPECT_NEAR(c.to.y, end.y, kEps);
  }
}

TEST_F(CircularArcTest, EndPointsAndCentralAngle) {
  // The end points alone leave two arcs open, so the middle is what tells them apart. In the last
  // row the arc turns clockwise by 270 degrees from (1, 0); half of that is 135 degrees, which
  // lands at (-0.707, -0.707).
  struct Case {
    XY from, to;
    bool ccw;
    double angle;
    XY middle;
  } cases[] = {
      // A clockwise half circle bulges to the left of its start-to-end direction.
      {{0, 0}, {2, 0}, false, kPi, {1, 1}},
      {{0, 0}, {2, 0}, true, kPi, {1, -1}},
      {{1, 0}, {0, 1}, true, kPi / 2, {std::sqrt(0.5), std::sqrt(0.5)}},
      {{1, 0}, {0, 1}, false, 1.5 * kPi, {-std::sqrt(0.5), -std::sqrt(0.5)}},
  };
  for (const Case& c : cases) {
    IConstructCircularArcPtr arc = NewArc();
    EXPECT_EQ(S_OK, arc->ConstructEndPointsAngle(Point(c.from.x, c.from.y), Point(c.to.x, c.to.y),
                                                 c.ccw ? VARIANT_TRUE : VARIANT_FALSE, c.angle));
    XYZ middle = Along(arc, 0.5, true);
    EXPECT_NEAR(c.middle.x, middle.x, kEps);
    EXPECT_NEAR(c.middle.y, middle.y, kEps);
  }
}

// The arc about a centre from a start point along a signed length, as the azimuth helpers use it: the sector
// from azimuth 0 to 90 with radius 10 runs from (10, 0) to (0, 10); the reversed sector sweeps back.
TEST_F(CircularArcTest, ArcByDistanceWithSignedLength) {
  // Length over radius gives the angle: 5 pi / 10 is a quarter turn, and a negative length turns
  // against the sense passed in. The last row asks for 100 pi on a circumference of 20 pi. Five
  // whole turns end at the start anyway, so it is the expected length that shows the arc stopping
  // at one full circle.
  struct Case {
    XY from;
    double length;
    XY to;
    double expectedLength;
  } cases[] = {
      {{10, 0}, 5 * kPi, {0, 10}, 5 * kPi},
      {{0, 10}, -5 * kPi, {10, 0}, 5 * kPi},
      {{10, 0}, 100 * kPi, {10, 0}, 20 * kPi},
  };
  for (const Case& c : cases) {
    IConstructCircularArcPtr arc = NewArc();
    EXPECT_EQ(S_OK, arc->ConstructArcDistance(Point(0, 0), Point(c.from.x, c.from.y), VARIANT_TRUE, c.length));
    IPointPtr to;
    ICurvePtr(arc)->get_ToPoint(&to);
    ExpectPoint(to, c.to);
    EXPECT_NEAR(c.expectedLength, Length(arc), kEps);
  }
}

TEST_F(CircularArcTest, TrueExtentOfArcs) {
  // The extent has to follow the curve, not the points it was built from. In the last row the arc
  // runs clockwise from (1, 0) by way of (0, -1), which is none of the three given points, yet the
  // box must reach down to y = -1.
  struct Case {
    XY from, through, to;
    XY low, high;
  } cases[] = {
      {{1, 0}, {std::sqrt(0.5), std::sqrt(0.5)}, {0, 1}, {0, 0}, {1, 1}},
      {{0, 0}, {1, 1}, {2, 0}, {0, 0}, {2, 1}},
      {{1, 0}, {-1, 0}, {0, 1}, {-1, -1}, {1, 1}},
  };
  for (const Case& c : cases) {
    IConstructCircularArcPtr arc = NewArc();
    arc->ConstructThreePoints(Point(c.from.x, c.from.y), Point(c.through.x, c.through.y), Point(c.to.x, c.to.y),
                              VARIANT_TRUE);
    auto bounds = EnvelopeBounds(IGeometryPtr(arc));
    EXPECT_NEAR(c.low.x, bounds[0].x, kEps);
    EXPECT_NEAR(c.low.y, bounds[0].y, kEps);
    EXPECT_NEAR(c.high.x, bounds[1].x, kEps);
    EXPECT_NEAR(c.high.y, bounds[1].y, kEps);
  }
}

TEST_F(CircularArcTest, SubArcOfAFullCircleFollowsItsStartAndSense) {
  ICircularArcPtr circle = Circle({0, 0}, 1, false);
  ICurvePtr piece;
  // Both positions are shares of the circumference, counted clockwise from the top (0, 1): 0.25 is
  // (1, 0) and 0.5 is (0, -1), a quarter circle of length pi / 2.
  ASSERT_EQ(S_OK, ICurvePtr(circle)->GetSubcurve(0.25, 0.5, VARIANT_TRUE, &piece));
  EXPECT_TRUE(ICircularArcPtr(piece));
  EXPECT_NEAR(kPi / 2, Length(piece), kEps);
  XYZ a = Along(piece, 0), b = Along(piece, 1, true);
  EXPECT_NEAR(1, a.x, kEps);
  EXPECT_NEAR(0, a.y, kEps);
  EXPECT_NEAR(0, b.x, kEps);
  EXPECT_NEAR(-1, b.y, kEps);
}

TEST_F(CircularArcTest, ReversalKeepsTheZOfEachEnd) {
  IConstructCircularArcPtr arc = NewArc();
  // Different heights at the two ends, 5 at (1, 0) and 7 at (0, 1), reveal a reversal that swaps x
  // and y but leaves z behind. The heights are compared exactly because they should be carried
  // over, not recomputed.
  arc->ConstructThreePoints(Point(1, 0, 5), Point(std::sqrt(0.5), std::sqrt(0.5)), Point(0, 1, 7), VARIANT_TRUE);
  ASSERT_EQ(S_OK, ICurvePtr(arc)->ReverseOrientation());
  IPointPtr from, to;
  ICurvePtr(arc)->get_FromPoint(&from);
  ICurvePtr(arc)->get_ToPoint(&to);
  XYZ f = Coords(from), t = Coords(to);
  EXPECT_NEAR(0, f.x, kEps);
  EXPECT_NEAR(1, f.y, kEps);
  EXPECT_EQ(7, f.z);
  EXPECT_NEAR(1, t.x, kEps);
  EXPECT_EQ(5, t.z);
  EXPECT_FALSE(Ccw(arc));
}

// A circle of radius 0.1 divided into 360 equal pieces that are then the segments of a polygon: one ring.
TEST_F(CircularArcTest, DividedIntoEqualPiecesThatFormOneRing) {
  ICircularArcPtr circle = Circle({2, 3}, 0.1, true);
  double length = Length(circle);
  // Holds raw pointers, and the caller owns a reference to each piece it receives, so every one
  // must be released by hand.
  std::vector<ISegment*> pieces(361, nullptr);
  LONG count = 0;
  // With 359 places for 360 pieces the call fails but still reports the number needed, which lets
  // a caller size its array and ask again.
  EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER),
            ISegmentPtr(circle)->SplitDivideLength(0, length / 360, VARIANT_FALSE, 359, &count, pieces.data()));
  EXPECT_EQ(360, count);
  ASSERT_EQ(S_OK, ISegmentPtr(circle)->SplitDivideLength(0, length / 360, VARIANT_FALSE, 361, &count, pieces.data()));
  ASSERT_EQ(360, count);
  ISegmentCollectionPtr polygon = Create<ISegmentCollection>(CLSID_Polygon);
  for (LONG i = 0; i < count; ++i) {
    EXPECT_TRUE(ICircularArcPtr(pieces[static_cast<size_t>(i)]));
    // A piece is only about 0.0017 long (0.2 pi / 360), so the tolerance has to be far smaller
    // than that to mean anything.
    EXPECT_NEAR(length / 360, Length(pieces[static_cast<size_t>(i)]), 1e-12);
    polygon->AddSegment(pieces[static_cast<size_t>(i)]);
    // Released after AddSegment has used it; the polygon has to stand without the caller's
    // reference.
    pieces[static_cast<size_t>(i)]->Release();
  }
  LONG parts = 0;
  IGeometryCollectionPtr(polygon)->get_GeometryCount(&parts);
  // Each piece must begin where the one before ended; a gap, or a ring that closed too early,
  // would have started another part.
  EXPECT_EQ(1, parts);
  // Counter-clockwise, so its area counts negative.
  EXPECT_NEAR(-kPi * 0.01, Area(polygon), 1e-12);
}

}  // namespace
}  // namespace geometrytest
