// Elliptic arcs and Bezier curves as true segments: lengths, points by arc length, extents, the quarter
// ellipse and ellipse-of-envelope constructions, fitted arcs, and circular arcs turned elliptic by scaling.
#include <algorithm>

#include "tests/host/geometry/GeometryTestSupport.h"

namespace geometrytest {
namespace {

// Ramanujan's second approximation of an ellipse's perimeter (relative error below 1e-10 for these axes).
double Perimeter(double a, double b) {
  // h is 0 for a circle, which leaves 2 * kPi * r, and grows as the axes differ. For axes 2 and 1
  // it is 1/9, giving about 9.68845. Swapping a and b changes nothing.
  double h = (a - b) * (a - b) / ((a + b) * (a + b));
  return kPi * (a + b) * (1 + 3 * h / (10 + std::sqrt(4 - 3 * h)));
}

class EllipseBezierTest : public GeometryTest {
 protected:
  IBezierCurvePtr Bezier(XY p0, XY p1, XY p2, XY p3) {
    IBezierCurvePtr curve = Create<IBezierCurve>(CLSID_BezierCurve);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and can't be used in a
    // function that returns one.
    EXPECT_EQ(S_OK, curve->PutControlPoints(Point(p0.x, p0.y), Point(p1.x, p1.y), Point(p2.x, p2.y), Point(p3.x, p3.y)));
    return curve;
  }
  // Independent oracle: the Bezier walked as 200000 chords.
  static std::vector<XY> Chords(XY p0, XY p1, XY p2, XY p3, int n = 200000) {
    std::vector<XY> out;
    for (int i = 0; i <= n; ++i) {
      // Steps are even in the parameter t, not in length, so a caller who wants a point by
      // distance has to add up the chords. With i running to n inclusive, both end points are in
      // the list.
      double t = static_cast<double>(i) / n, u = 1 - t;
      out.push_back({u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x + t * t * t * p3.x,
                     u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y + t * t * t * p3.y});
    }
    return out;
  }
};

TEST_F(EllipseBezierTest, BezierKeepsItsControlPoints) {
  IBezierCurvePtr curve = Bezier({0, 0}, {2, -2.5}, {4.5, 2.5}, {10, 0});
  XY expected[] = {{0, 0}, {2, -2.5}, {4.5, 2.5}, {10, 0}};
  for (LONG i = 0; i < 4; ++i) {
    IPointPtr p = Point(0, 0);
    EXPECT_EQ(S_OK, curve->QueryControlPoint(i, p));
    ExpectPoint(p, expected[i]);
  }
}

TEST_F(EllipseBezierTest, BezierLengthAndPointsByArcLength) {
  XY p0{0, 0}, p1{1.5, 5.0 / 6}, p2{3, 5.0 / 12}, p3{5, 0};
  IBezierCurvePtr curve = Bezier(p0, p1, p2, p3);
  auto chords = Chords(p0, p1, p2, p3);
  // Holds the length walked up to each chord point. Starting with 0 for the first point keeps its
  // indices in step with chords, so an index found in one can be used in the other.
  std::vector<double> walked{0};
  for (size_t i = 1; i < chords.size(); ++i)
    walked.push_back(walked.back() + std::hypot(chords[i].x - chords[i - 1].x, chords[i].y - chords[i - 1].y));
  double total = walked.back();
  EXPECT_NEAR(total, Length(curve), 1e-7);
  for (double ratio : {0.3, 0.7}) {
    // The running lengths never decrease, so a binary search finds the first point at or past the
    // wanted length. Both ratios are below 1, which keeps the index inside the list.
    size_t k = static_cast<size_t>(std::lower_bound(walked.begin(), walked.end(), ratio * total) - walked.begin());
    XYZ p = Along(curve, ratio, true);
    EXPECT_NEAR(chords[k].x, p.x, 1e-5);
    EXPECT_NEAR(chords[k].y, p.y, 1e-5);
  }
}

TEST_F(EllipseBezierTest, BezierExtentIsTheCurvesNotTheControlPolygons) {
  // B(t).y = 3t(1 - t) peaks at t = 1/2 with 0.75.
  auto bounds = EnvelopeBounds(IGeometryPtr(Bezier({0, 0}, {0, 1}, {1, 1}, {1, 0})));
  EXPECT_NEAR(0, bounds[0].x, kEps);
  EXPECT_NEAR(0, bounds[0].y, kEps);
  EXPECT_NEAR(1, bounds[1].x, kEps);
  // The control points reach y = 1, so a box drawn round them instead of the curve would fail
  // here.
  EXPECT_NEAR(0.75, bounds[1].y, kEps);
}

TEST_F(EllipseBezierTest, EllipseOfAnEnvelopeStartsAtTheTopClockwise) {
  IConstructEllipticArcPtr ellipse = Create<IConstructEllipticArc>(CLSID_EllipticArc);
  // The envelope is 4 wide and 2 high about the origin, which gives semi-axes of 2 and 1.
  ASSERT_EQ(S_OK, ellipse->ConstructEnvelope(EnvelopeOf(-2, -1, 2, 1)));
  EXPECT_NEAR(Perimeter(2, 1), Length(ellipse), 1e-7);
  // By symmetry each quarter of the length ends on an axis. Clockwise from the top (0, 1) that
  // means (2, 0) and then (0, -1); the other way round, the first quarter would end at (-2, 0).
  XYZ start = Along(ellipse, 0), quarter = Along(ellipse, 0.25, true), half = Along(ellipse, 0.5, true);
  EXPECT_NEAR(0, start.x, kEps);
  EXPECT_NEAR(1, start.y, kEps);
  EXPECT_NEAR(2, quarter.x, 1e-7);
  EXPECT_NEAR(0, quarter.y, 1e-7);
  EXPECT_NEAR(0, half.x, 1e-7);
  EXPECT_NEAR(-1, half.y, 1e-7);
  auto bounds = EnvelopeBounds(IGeometryPtr(ellipse));
  EXPECT_NEAR(-2, bounds[0].x, kEps);
  EXPECT_NEAR(1, bounds[1].y, kEps);
  double major = 0, minor = 0;
  IEllipticArcPtr(ellipse)->get_SemiMajor(&major);
  IEllipticArcPtr(ellipse)->get_SemiMinor(&minor);
  EXPECT_EQ(2, major);
  EXPECT_EQ(1, minor);
}

TEST_F(EllipseBezierTest, RotatedEllipseHasItsTrueExtent) {
  IConstructEllipticArcPtr ellipse = Create<IConstructEllipticArc>(CLSID_EllipticArc);
  ellipse->ConstructEnvelope(EnvelopeOf(-2, -1, 2, 1));
  ITransform2DPtr(ellipse)->Rotate(Point(0, 0), kPi / 4);
  // Half width sqrt(a^2 cos^2 + b^2 sin^2) at 45 degrees.
  double half = std::sqrt(2.5);
  // With a = 2 and b = 1 this is sqrt(4 * 0.5 + 1 * 0.5), about 1.58. Rotating the corners of the
  // old envelope instead would give 3 / sqrt(2), about 2.12, which is too large.
  auto bounds = EnvelopeBounds(IGeometryPtr(ellipse));
  EXPECT_NEAR(-half, bounds[0].x, 1e-9);
  EXPECT_NEAR(half, bounds[1].x, 1e-9);
  EXPECT_NEAR(-half, bounds[0].y, 1e-9);
  EXPECT_NEAR(half, bounds[1].y, 1e-9);
}

TEST_F(EllipseBezierTest, QuarterEllipseTurnsAboutTheFittingCorner) {
  struct Case {
    bool ccw;
    // Two centres allow a quarter ellipse with axis-parallel semi-axes 3 and 2 between these ends.
    // About (0, 0) the arc goes from top to right, which is clockwise; about (3, 2) it goes from
    // left to bottom, which is counter-clockwise. The direction flag alone picks between them.
    XY center;
  } cases[] = {{false, {0, 0}}, {true, {3, 2}}};
  for (const Case& c : cases) {
    IConstructEllipticArcPtr arc = Create<IConstructEllipticArc>(CLSID_EllipticArc);
    ASSERT_EQ(S_OK, arc->ConstructQuarterEllipse(Point(0, 2), Point(3, 0), c.ccw ? VARIANT_TRUE : VARIANT_FALSE));
    IPointPtr center;
    IEllipticArcPtr(arc)->get_CenterPoint(&center);
    ExpectPoint(center, c.center);
    EXPECT_NEAR(Perimeter(3, 2) / 4, Length(arc), 1e-7);
    XYZ end = Along(arc, 1, true);
    EXPECT_NEAR(3, end.x, kEps);
    EXPECT_NEAR(0, end.y, kEps);
  }
}

TEST_F(EllipseBezierTest, ArcsThroughPoints) {
  // One through point: the circular arc.
  IConstructEllipticArcPtr half = Create<IConstructEllipticArc>(CLSID_EllipticArc);
  // The unused through points are passed as null. The three given points lie on the unit circle,
  // and the half passing through (0, 1) has length kPi.
  ASSERT_EQ(S_OK, half->ConstructUpToFivePoints(Point(-1, 0), Point(0, 1), nullptr, nullptr, Point(1, 0)));
  EXPECT_NEAR(kPi, Length(half), 1e-7);
  // Three through points on x^2/4 + y^2 = 1: the upper half of that ellipse.
  IConstructEllipticArcPtr fitted = Create<IConstructEllipticArc>(CLSID_EllipticArc);
  // The inner points lie on the ellipse, as 2 / 4 + 1 / 2 = 1. The start and end close the major
  // axis, so the arc is half the perimeter and, by symmetry, its midpoint is (0, 1).
  ASSERT_EQ(S_OK, fitted->ConstructUpToFivePoints(Point(-2, 0), Point(-std::sqrt(2.0), std::sqrt(0.5)), Point(0, 1),
                                                   Point(std::sqrt(2.0), std::sqrt(0.5)), Point(2, 0)));
  EXPECT_NEAR(Perimeter(2, 1) / 2, Length(fitted), 1e-6);
  XYZ top = Along(fitted, 0.5, true);
  EXPECT_NEAR(0, top.x, 1e-6);
  EXPECT_NEAR(1, top.y, 1e-6);
}

// Scaling a polygon with a circle by 2 in x only: the ring becomes an ellipse of semi-axes 2 and 1.
TEST_F(EllipseBezierTest, NonUniformScaleTurnsCirclesIntoEllipses) {
  ISegmentCollectionPtr polygon = Create<ISegmentCollection>(CLSID_Polygon);
  // One full circle closes the ring by itself. It runs clockwise, which makes the polygon's area
  // positive.
  polygon->AddSegment(ISegmentPtr(Circle({0, 0}, 1, false)));
  ASSERT_EQ(S_OK, ITransform2DPtr(polygon)->Scale(Point(0, 0), 2, 1));
  ISegmentPtr segment;
  // The segment is fetched after the scaling, because the polygon replaces the circular arc with
  // one of another kind.
  polygon->get_Segment(0, &segment);
  EXPECT_TRUE(IEllipticArcPtr(segment));
  // The area of an ellipse is kPi * a * b, here kPi * 2 * 1.
  EXPECT_NEAR(2 * kPi, Area(polygon), 1e-9);
  EXPECT_NEAR(Perimeter(2, 1), Length(polygon), 1e-7);
  auto bounds = EnvelopeBounds(IGeometryPtr(polygon));
  EXPECT_NEAR(-2, bounds[0].x, kEps);
  EXPECT_NEAR(1, bounds[1].y, kEps);
  // A standalone circular arc stays circular.
  ICircularArcPtr arc = Circle({0, 0}, 1, false);
  ITransform2DPtr(arc)->Scale(Point(0, 0), 2, 1);
  EXPECT_TRUE(ICircularArcPtr(arc));
}

}  // namespace
}  // namespace geometrytest
