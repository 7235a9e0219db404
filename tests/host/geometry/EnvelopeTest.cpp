// Envelopes: union, intersection, expansion, sizes, corners, centring, rotation, Z range and building bounds
// one at a time.
#include "tests/host/geometry/GeometryTestSupport.h"

namespace geometrytest {
namespace {

// The fields follow the argument order of EnvelopeOf and QueryCoords, so the brace lists in the
// tests read as lower-left corner, then upper-right.
struct Bounds {
  double xmin, ymin, xmax, ymax;
};

class EnvelopeTest : public GeometryTest {
 protected:
  static void ExpectBounds(IEnvelope* e, Bounds b) {
    double x0, y0, x1, y1;
    // Stops the helper before the uninitialised coordinates are read if the query fails.
    ASSERT_EQ(S_OK, e->QueryCoords(&x0, &y0, &x1, &y1));
    EXPECT_NEAR(b.xmin, x0, kEps);
    EXPECT_NEAR(b.ymin, y0, kEps);
    EXPECT_NEAR(b.xmax, x1, kEps);
    EXPECT_NEAR(b.ymax, y1, kEps);
  }
  static bool IsEmpty(IEnvelope* e) {
    VARIANT_BOOL empty = VARIANT_FALSE;
    EXPECT_EQ(S_OK, e->get_IsEmpty(&empty));
    return empty == VARIANT_TRUE;
  }
};

TEST_F(EnvelopeTest, UnionAndIntersection) {
  struct Case {
    Bounds a, b;
    // False means the intersection must be empty, and the common bounds are then not compared.
    // Touching counts as intersecting: the last case shares only the edge x = 2, and its result
    // has no width yet isn't empty.
    bool intersects;
    Bounds united, common;
  } cases[] = {
      {{0, 0, 1, 1}, {2, -1, 3, 0.5}, false, {0, -1, 3, 1}, {}},
      {{0, 0, 4, 4}, {2, 2, 6, 6}, true, {0, 0, 6, 6}, {2, 2, 4, 4}},
      {{0, 0, 4, 4}, {1, 1, 2, 2}, true, {0, 0, 4, 4}, {1, 1, 2, 2}},
      {{0, 0, 2, 2}, {2, 0, 3, 2}, true, {0, 0, 3, 2}, {2, 0, 2, 2}},
  };
  for (const Case& c : cases) {
    IEnvelopePtr u = EnvelopeOf(c.a.xmin, c.a.ymin, c.a.xmax, c.a.ymax);
    ASSERT_EQ(S_OK, u->Union(EnvelopeOf(c.b.xmin, c.b.ymin, c.b.xmax, c.b.ymax)));
    ExpectBounds(u, c.united);
    // Union changed the first envelope in place, so the intersection starts from a new one.
    IEnvelopePtr i = EnvelopeOf(c.a.xmin, c.a.ymin, c.a.xmax, c.a.ymax);
    ASSERT_EQ(S_OK, i->Intersect(EnvelopeOf(c.b.xmin, c.b.ymin, c.b.xmax, c.b.ymax)));
    EXPECT_EQ(!c.intersects, IsEmpty(i));
    if (c.intersects) ExpectBounds(i, c.common);
  }
}

TEST_F(EnvelopeTest, EmptyEnvelopesInUnionAndIntersection) {
  IEnvelopePtr fresh = Create<IEnvelope>(CLSID_Envelope);
  EXPECT_TRUE(IsEmpty(fresh));
  // An empty envelope adds nothing to a union, on either side, but makes any intersection empty.
  // It must not act as a box at the origin, which would stretch the bounds to (0, 0).
  ASSERT_EQ(S_OK, fresh->Union(EnvelopeOf(1, 2, 3, 4)));
  ExpectBounds(fresh, {1, 2, 3, 4});
  ASSERT_EQ(S_OK, fresh->Union(Create<IEnvelope>(CLSID_Envelope)));
  ExpectBounds(fresh, {1, 2, 3, 4});
  ASSERT_EQ(S_OK, fresh->Intersect(Create<IEnvelope>(CLSID_Envelope)));
  EXPECT_TRUE(IsEmpty(fresh));
}

TEST_F(EnvelopeTest, ExpandByRatioAndByDistance) {
  struct Case {
    // As ratios these multiply the size about the centre (2, 1): 4 by 2 doubled is 8 by 4, so x
    // runs from -2 to 6. As distances they are added on each side, so dx = 1 gives -1 to 5.
    double dx, dy;
    bool asRatio;
    Bounds expected;
  } cases[] = {
      {2, 2, true, {-2, -1, 6, 3}},
      {0.5, 1, true, {1, 0, 3, 2}},
      {1, 0.5, false, {-1, -0.5, 5, 2.5}},
      // Shrinking past nothing leaves the centre.
      {-3, -3, false, {2, 1, 2, 1}},
  };
  for (const Case& c : cases) {
    IEnvelopePtr e = EnvelopeOf(0, 0, 4, 2);
    ASSERT_EQ(S_OK, e->Expand(c.dx, c.dy, c.asRatio ? VARIANT_TRUE : VARIANT_FALSE));
    ExpectBounds(e, c.expected);
  }
}

TEST_F(EnvelopeTest, SizesCornersAndCentre) {
  IEnvelopePtr e = EnvelopeOf(0, 0, 4, 2);
  // A new size keeps the centre: around x = 2 a width of 2 gives 1 to 3, and around y = 1 a height
  // of 4 gives -1 to 3. The later steps build on this envelope.
  ASSERT_EQ(S_OK, e->put_Width(2));
  ExpectBounds(e, {1, 0, 3, 2});
  ASSERT_EQ(S_OK, e->put_Height(4));
  ExpectBounds(e, {1, -1, 3, 3});
  IPointPtr ul, lr;
  e->get_UpperLeft(&ul);
  e->get_LowerRight(&lr);
  ExpectPoint(ul, {1, 3});
  ExpectPoint(lr, {3, -1});
  // Centring keeps the 2 by 4 size, hence the area of 8.
  ASSERT_EQ(S_OK, e->CenterAt(Point(10, 10)));
  ExpectBounds(e, {9, 8, 11, 12});
  double area = 0;
  IAreaPtr(e)->get_Area(&area);
  EXPECT_EQ(8, area);
}

TEST_F(EnvelopeTest, RotationGivesTheEnvelopeOfTheRotatedRectangle) {
  IEnvelopePtr e = EnvelopeOf(0, 0, 2, 2);
  // The corner at the origin stays, the opposite one goes to (0, 2r), and the other two to (-r, r)
  // and (r, r).
  ASSERT_EQ(S_OK, ITransform2DPtr(e)->Rotate(Point(0, 0), kPi / 4));
  double r = std::sqrt(2.0);
  ExpectBounds(e, {-r, 0, r, 2 * r});
  IEnvelopePtr m = EnvelopeOf(0, 0, 4, 2);
  // The move gives (1, -1) to (5, 1). Scaling about the lower-left corner leaves it fixed and
  // takes the 4 by 2 size to 2 by 4.
  ITransform2DPtr(m)->Move(1, -1);
  ITransform2DPtr(m)->Scale(Point(1, -1), 0.5, 2);
  ExpectBounds(m, {1, -1, 3, 3});
}

TEST_F(EnvelopeTest, ZRangeOfAGeometry) {
  IPointCollectionPtr line = Create<IPointCollection>(CLSID_Polyline);
  line->AddPoint(Point(0, 0, 5));
  // A vertex whose Z is NaN is left out of the range instead of spoiling it.
  line->AddPoint(Point(1, 1, kNaN));
  line->AddPoint(Point(2, 0, 1));
  IEnvelopePtr e;
  IGeometryPtr(line)->get_Envelope(&e);
  double zmin = 0, zmax = 0;
  e->get_ZMin(&zmin);
  e->get_ZMax(&zmax);
  EXPECT_EQ(1, zmin);
  EXPECT_EQ(5, zmax);
}

TEST_F(EnvelopeTest, BoundsSetOneAtATime) {
  IEnvelopePtr e = Create<IEnvelope>(CLSID_Envelope);
  e->put_XMin(1);
  e->put_YMin(2);
  // Three bounds aren't enough: the envelope counts as empty until the fourth is set.
  e->put_XMax(3);
  EXPECT_TRUE(IsEmpty(e));
  e->put_YMax(5);
  EXPECT_FALSE(IsEmpty(e));
  ExpectBounds(e, {1, 2, 3, 5});
  // Emptying also forgets the bounds set before, so a single new one doesn't bring the old
  // envelope back.
  e->SetEmpty();
  e->put_XMin(0);
  EXPECT_TRUE(IsEmpty(e));
}

}  // namespace
}  // namespace geometrytest
