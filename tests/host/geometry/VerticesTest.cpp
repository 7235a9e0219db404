// The flattened-vertex access for the other host areas: curves flattened within the tolerance, rings handed
// exterior first with their holes, and geometry built from vertex arrays.
#include "host/geometry/VertexCollector.h"
#include "tests/host/geometry/GeometryTestSupport.h"

namespace geometrytest {
namespace {

class VerticesTest : public GeometryTest {
 protected:
  // EXPECT rather than ASSERT, since a fatal assertion needs a function returning void. After a
  // failure the test goes on with whatever the collector holds.
  static VertexCollector Flatten(IUnknown* g, double tolerance) {
    VertexCollector out;
    EXPECT_EQ(S_OK, IGeometryVerticesPtr(g)->QueryVertices(tolerance, &out));
    return out;
  }
};

TEST_F(VerticesTest, CirclesFlattenWithinTheTolerance) {
  ISegmentCollectionPtr polygon = Create<ISegmentCollection>(CLSID_Polygon);
  polygon->AddSegment(ISegmentPtr(Circle({1, 1}, 2, false)));
  for (double tolerance : {0.1, 0.001}) {
    VertexCollector flat = Flatten(polygon, tolerance);
    ASSERT_EQ(1, flat.PartCount());
    EXPECT_EQ(vexoVertexPartClosed | vexoVertexPartExterior, flat.partFlags[0]);
    const auto& p = flat.points;
    EXPECT_NEAR(p.front().x, p.back().x, 1e-12);
    EXPECT_NEAR(p.front().y, p.back().y, 1e-12);
    for (size_t i = 1; i < p.size(); ++i) {
      // With every vertex on the circle itself, a chord strays furthest from the arc at its
      // middle, so checking that one point bounds the whole piece.
      EXPECT_NEAR(2, std::hypot(p[i].x - 1, p[i].y - 1), 1e-12);
      // The chord's middle lies within the tolerance of the circle.
      double mx = 0.5 * (p[i].x + p[i - 1].x) - 1, my = 0.5 * (p[i].y + p[i - 1].y) - 1;
      EXPECT_LE(2 - std::hypot(mx, my), tolerance);
    }
    // No more chords than the tolerance needs: angle step 2 acos(1 - t / r).
    double needed = std::ceil(2 * kPi / (2 * std::acos(1 - tolerance / 2)));
    EXPECT_LE(p.size() - 1, needed + 1);
  }
}

// A circle whose tolerance is a vanishing share of its radius once asked for more pieces than an int holds
// and came out a square.
TEST_F(VerticesTest, ACircleTooFineForTheToleranceFlattensIntoTheMostPieces) {
  struct Case {
    double radius, tolerance;
  };
  // In both cases t / r is so small that 1 - t / r rounds to exactly 1 in a double. The acos is
  // then 0 and an angle step taken from it gives no finite number of pieces.
  for (const Case& c : {Case{1, 1e-300}, Case{1e12, 1e-9}}) {
    SCOPED_TRACE(c.radius);
    ISegmentCollectionPtr polygon = Create<ISegmentCollection>(CLSID_Polygon);
    polygon->AddSegment(ISegmentPtr(Circle({0, 0}, c.radius, false)));
    const VertexCollector flat = Flatten(polygon, c.tolerance);
    ASSERT_EQ(1, flat.PartCount());
    EXPECT_EQ(100001u, flat.points.size()) << "the most pieces a curve is flattened into, and its closing vertex";
    // A stride of 997 samples 101 of the vertices. The allowed error grows with the radius, as
    // rounding does: 1e-12 for radius 1, but 1 for radius 1e12.
    for (size_t i = 0; i < flat.points.size(); i += 997)
      EXPECT_NEAR(c.radius, std::hypot(flat.points[i].x, flat.points[i].y), c.radius * 1e-12);
  }
}

TEST_F(VerticesTest, RingsComeExteriorFirstWithTheirHoles) {
  IGeometryCollectionPtr polygon = Create<IGeometryCollection>(CLSID_Polygon);
  // The hole is added first, before its exterior, and is the only ring wound counter-clockwise.
  // The expected order is therefore triangle, large square, hole: the exteriors keep their order
  // and the hole follows the one around it. The first x of each part (10, 0, 1) tells them apart.
  polygon->AddGeometry(IGeometryPtr(RingOf({{1, 1}, {3, 1}, {3, 3}, {1, 3}, {1, 1}})));
  polygon->AddGeometry(IGeometryPtr(RingOf({{10, 0}, {10, 1}, {11, 1}, {10, 0}})));
  polygon->AddGeometry(IGeometryPtr(RingOf({{0, 0}, {0, 4}, {4, 4}, {4, 0}, {0, 0}})));
  VertexCollector flat = Flatten(polygon, 0);
  ASSERT_EQ(3, flat.PartCount());
  DWORD exterior = vexoVertexPartClosed | vexoVertexPartExterior;
  DWORD interior = vexoVertexPartClosed | vexoVertexPartInterior;
  EXPECT_EQ(exterior, flat.partFlags[0]);
  EXPECT_EQ(10, flat.points[static_cast<size_t>(flat.partStarts[0])].x);
  EXPECT_EQ(exterior, flat.partFlags[1]);
  EXPECT_EQ(0, flat.points[static_cast<size_t>(flat.partStarts[1])].x);
  EXPECT_EQ(interior, flat.partFlags[2]);
  EXPECT_EQ(1, flat.points[static_cast<size_t>(flat.partStarts[2])].x);
}

TEST_F(VerticesTest, PointsLinesAndBags) {
  VertexCollector point = Flatten(Point(1, 2, 3), 0);
  ASSERT_EQ(1, point.PartCount());
  EXPECT_EQ(vexoVertexPartPoints, point.partFlags[0]);
  EXPECT_EQ(3, point.points[0].z);
  IGeometryCollectionPtr bag = Create<IGeometryCollection>(CLSID_GeometryBag);
  bag->AddGeometry(IGeometryPtr(PolylineOf({{0, 0}, {1, 0}, {1, 1}})));
  bag->AddGeometry(IGeometryPtr(Point(5, 5)));
  VertexCollector both = Flatten(bag, 0);
  ASSERT_EQ(2, both.PartCount());
  EXPECT_EQ(vexoVertexPartNone, both.partFlags[0]);
  // partStarts counts vertices over all parts: the line takes 0 to 2, so the point starts at 3.
  // The open line carries no flag at all.
  EXPECT_EQ(3, both.partStarts[1]);
  EXPECT_EQ(vexoVertexPartPoints, both.partFlags[1]);
}

TEST_F(VerticesTest, GeometryFromVertexArrays) {
  const VertexZ points[] = {{0, 0, 1}, {0, 2, 1}, {2, 2, 1}, {2, 0, 1}, {10, 10, 0}, {10, 11, 0}, {11, 10, 0}};
  const LONG counts[] = {4, 3};
  IGeometryVerticesPtr polygon = Create<IGeometryVertices>(CLSID_Polygon);
  // The counts cut the one array into consecutive rings: the first four vertices make the 2 x 2
  // square, the next three a triangle of area 0.5. Neither repeats its first vertex.
  ASSERT_EQ(S_OK, polygon->SetVertices(2, counts, points));
  // Each ring closed: 5 + 4 vertices; both clockwise.
  EXPECT_EQ(9u, Vertices(polygon).size());
  EXPECT_NEAR(4 + 0.5, Area(polygon), kEps);
  IGeometryVerticesPtr path = Create<IGeometryVertices>(CLSID_Path);
  // The same two-part input that a polygon takes is refused by a path.
  EXPECT_EQ(E_INVALIDARG, path->SetVertices(2, counts, points));
  const LONG negative[] = {-1};
  EXPECT_EQ(E_INVALIDARG, polygon->SetVertices(1, negative, points));
  EXPECT_EQ(E_POINTER, polygon->SetVertices(1, counts, nullptr));
  // The refused calls must leave the earlier rings in place, so arguments have to be checked
  // before any old vertex is dropped.
  EXPECT_EQ(9u, Vertices(polygon).size());
}

}  // namespace
}  // namespace geometrytest
