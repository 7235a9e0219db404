// A polygon's memory of the order its rings were digitised in: a ring turned round keeps its vertex 0 and
// remembers it through the copies, projections and moves a drawing makes of it; new vertices and an explicit
// reversal forget it, and that the ring runs the host's way, as does a ring added to the polygon.
#include "host/geometry/DigitisedOrder.h"
#include "host/geometry/GeometryVertices.h"
#include "tests/host/geometry/GeometryTestSupport.h"

namespace geometrytest {
namespace {

class DigitisedOrderTest : public GeometryTest {
 protected:
  static bool TurnedRound(IUnknown* polygon, LONG ring = 0) {
    VARIANT_BOOL turned = VARIANT_FALSE;
    EXPECT_EQ(S_OK, IDigitisedOrderPtr(polygon)->get_TurnedRound(ring, &turned));
    return turned == VARIANT_TRUE;
  }
  static bool Oriented(IUnknown* polygon, LONG ring = 0) {
    VARIANT_BOOL oriented = VARIANT_FALSE;
    EXPECT_EQ(S_OK, IDigitisedOrderPtr(polygon)->get_Oriented(ring, &oriented));
    return oriented == VARIANT_TRUE;
  }
  static void ExpectVertices(std::initializer_list<XY> expected, IUnknown* geometry, double tolerance = kEps) {
    const std::vector<XYZ> vertices = Vertices(geometry);
    ASSERT_EQ(expected.size(), vertices.size());
    size_t i = 0;
    for (XY v : expected) {
      EXPECT_NEAR(v.x, vertices[i].x, tolerance) << i;
      EXPECT_NEAR(v.y, vertices[i].y, tolerance) << i;
      ++i;
    }
  }
};

TEST_F(DigitisedOrderTest, ARingTurnedRoundRemembersItThroughCopiesProjectionsAndMoves) {
  // A triangle digitised counter-clockwise, with a hole.
  IGeometryCollectionPtr polygon(PolygonOf({{0, 0}, {0, -30}, {40, -15}, {0, 0}}));
  polygon->AddGeometry(IGeometryPtr(RingOf({{5, -10}, {5, -20}, {10, -15}, {5, -10}})));
  ASSERT_EQ(S_OK, IDigitisedOrderPtr(polygon)->TurnRound(0));
  EXPECT_FALSE(Oriented(polygon, 0));
  ASSERT_EQ(S_OK, IDigitisedOrderPtr(polygon)->MarkOriented());
  EXPECT_TRUE(TurnedRound(polygon, 0));
  EXPECT_FALSE(TurnedRound(polygon, 1));
  EXPECT_TRUE(Oriented(polygon, 0));
  EXPECT_TRUE(Oriented(polygon, 1));
  IGeometryPtr ring;
  polygon->get_Geometry(0, &ring);
  ExpectVertices({{0, 0}, {40, -15}, {0, -30}, {0, 0}}, ring);
  EXPECT_EQ(E_INVALIDARG, IDigitisedOrderPtr(polygon)->TurnRound(2));
  VARIANT_BOOL turned = VARIANT_FALSE;
  EXPECT_EQ(E_INVALIDARG, IDigitisedOrderPtr(polygon)->get_TurnedRound(-1, &turned));
  EXPECT_EQ(E_INVALIDARG, IDigitisedOrderPtr(polygon)->get_Oriented(2, &turned));

  IClonePtr copy;
  ASSERT_EQ(S_OK, IClonePtr(polygon)->Clone(&copy));
  EXPECT_TRUE(TurnedRound(copy));
  IGeometryPtr(copy)->putref_SpatialReference(Geographic(4326));
  ASSERT_EQ(S_OK, IGeometryPtr(copy)->Project(Projected(3857)));
  EXPECT_TRUE(TurnedRound(copy));
  EXPECT_FALSE(TurnedRound(copy, 1));
  ASSERT_EQ(S_OK, ITransform2DPtr(copy)->Move(10, 10));
  EXPECT_TRUE(TurnedRound(copy));
  EXPECT_TRUE(TurnedRound(polygon));
  EXPECT_TRUE(Oriented(copy, 0));
  EXPECT_TRUE(Oriented(copy, 1));
  IGeometryCollectionPtr(copy)->AddGeometry(IGeometryPtr(RingOf({{50, 0}, {50, 1}, {51, 1}, {51, 0}, {50, 0}})));
  EXPECT_FALSE(Oriented(copy, 2));
}

TEST_F(DigitisedOrderTest, NewVerticesOrAReversalForgetIt) {
  IPolygonPtr polygon(PolygonOf({{0, 0}, {0, -30}, {40, -15}, {0, 0}}));
  IDigitisedOrderPtr order(polygon);
  // Turned round twice: as digitised.
  order->TurnRound(0);
  order->TurnRound(0);
  EXPECT_FALSE(TurnedRound(polygon));
  ExpectVertices({{0, 0}, {0, -30}, {40, -15}, {0, 0}}, polygon);
  // Reversed by its user: the order is then the user's.
  order->TurnRound(0);
  order->MarkOriented();
  ASSERT_EQ(S_OK, ICurvePtr(polygon)->ReverseOrientation());
  EXPECT_FALSE(TurnedRound(polygon));
  EXPECT_FALSE(Oriented(polygon));
  ExpectVertices({{0, 0}, {0, -30}, {40, -15}, {0, 0}}, polygon);
  // New vertices.
  order->TurnRound(0);
  order->MarkOriented();
  const VertexZ square[] = {{0, 0, kNaN}, {0, 1, kNaN}, {1, 1, kNaN}, {1, 0, kNaN}, {0, 0, kNaN}};
  const LONG count = 5;
  ASSERT_EQ(S_OK, IGeometryVerticesPtr(polygon)->SetVertices(1, &count, square));
  EXPECT_FALSE(TurnedRound(polygon));
  EXPECT_FALSE(Oriented(polygon));
}

}  // namespace
}  // namespace geometrytest
