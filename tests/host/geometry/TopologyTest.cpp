// Buffers, offsets, convex hulls, distances, nearest points and relational tests.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "tests/host/geometry/GeometryTestSupport.h"

namespace geometrytest {
namespace {

class TopologyTest : public GeometryTest {
 protected:
  static IGeometryPtr Buffer(IUnknown* g, double distance) {
    IGeometryPtr result;
    EXPECT_EQ(S_OK, ITopologicalOperatorPtr(g)->Buffer(distance, &result));
    return result;
  }
  static bool Test(HRESULT (IRelationalOperator::*test)(IGeometry*, VARIANT_BOOL*), IUnknown* a, IUnknown* b) {
    VARIANT_BOOL r = VARIANT_FALSE;
    EXPECT_EQ(S_OK, (IRelationalOperatorPtr(a).GetInterfacePtr()->*test)(IGeometryPtr(b), &r));
    return r == VARIANT_TRUE;
  }
  IPolylinePtr Offset(IUnknown* source, double distance, LONG kind) {
    IConstructCurvePtr result = Create<IConstructCurve>(CLSID_Polyline);
    VARIANT how;
    VariantInit(&how);
    how.vt = VT_I4;
    how.lVal = kind;
    result->ConstructOffset(IPolycurvePtr(source), distance, &how);
    return IPolylinePtr(result);
  }
};

TEST_F(TopologyTest, PointBufferIsATrueDisk) {
  IGeometryPtr disk = Buffer(Point(2, 3), 0.3);
  EXPECT_TRUE(IPolygonPtr(disk));
  EXPECT_NEAR(kPi * 0.09, Area(disk), 1e-12);
  EXPECT_NEAR(2 * kPi * 0.3, Length(disk), 1e-12);
}

// The capsule around a two-point line: clockwise, so a negative normal length points out of it.
TEST_F(TopologyTest, LineBufferIsAClockwiseCapsule) {
  IGeometryPtr capsule = Buffer(PolylineOf({{0, 0}, {10, 0}}), 1);
  EXPECT_NEAR(20 + kPi, Area(capsule), 1e-9);
  EXPECT_NEAR(20 + 2 * kPi, Length(capsule), 1e-9);
  XYZ start = Along(capsule, 0);
  ILinePtr normal = Create<ILine>(CLSID_Line);
  ICurvePtr(capsule)->QueryNormal(vexoNoExtension, 5, VARIANT_FALSE, -1, normal);
  IPointPtr a = Point(0, 0), b = Point(0, 0);
  normal->QueryCoords(a, b);
  XYZ from = Coords(a), to = Coords(b);
  EXPECT_NEAR(start.y, from.y, kEps);
  EXPECT_NEAR(1, from.y, kEps);
  EXPECT_NEAR(2, to.y, kEps);
}

TEST_F(TopologyTest, PolygonBufferGrowsTheArea) {
  IGeometryPtr grown = Buffer(PolygonOf({{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}), 1);
  // 100 + 4 sides of 10 x 1 + the four quarter circles; rounded corners are approximated by chords.
  EXPECT_NEAR(140 + kPi, Area(grown), 0.01);
  IGeometryPtr none = Buffer(Create<IPolygon>(CLSID_Polygon), 1);
  VARIANT_BOOL empty = VARIANT_FALSE;
  none->get_IsEmpty(&empty);
  EXPECT_EQ(VARIANT_TRUE, empty);
}

TEST_F(TopologyTest, OffsetsKeepTheDirectionAndLieRightForPositiveDistances) {
  struct Case {
    std::vector<XY> source;
    double distance;
    LONG kind;
    XY first, last;
  } cases[] = {
      {{{0, 0}, {10, 0}}, 2, vexoConstructOffsetSimple, {0, -2}, {10, -2}},
      {{{0, 0}, {10, 0}}, -2, vexoConstructOffsetSimple, {0, 2}, {10, 2}},
      {{{0, 0}, {10, 0}, {10, 10}}, -1, vexoConstructOffsetBevel, {0, 1}, {9, 10}},
      {{{0, 0}, {10, 0}, {10, 10}}, 1, vexoConstructOffsetBevel, {0, -1}, {11, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "distance " << c.distance);
    IPointCollectionPtr source = Create<IPointCollection>(CLSID_Polyline);
    for (XY v : c.source) source->AddPoint(Point(v.x, v.y));
    IPolylinePtr offset = Offset(source, c.distance, c.kind);
    auto v = Vertices(offset);
    ASSERT_GE(v.size(), 2u);
    EXPECT_NEAR(c.first.x, v.front().x, 1e-9);
    EXPECT_NEAR(c.first.y, v.front().y, 1e-9);
    EXPECT_NEAR(c.last.x, v.back().x, 1e-9);
    EXPECT_NEAR(c.last.y, v.back().y, 1e-9);
  }
  // The outer side of the bevelled corner cuts it: (10, -1) to (11, 0).
  IPointCollectionPtr corner = Create<IPointCollection>(CLSID_Polyline);
  for (XY v : {XY{0, 0}, XY{10, 0}, XY{10, 10}}) corner->AddPoint(Point(v.x, v.y));
  EXPECT_NEAR(10 + std::sqrt(2.0) + 10, Length(Offset(corner, 1, vexoConstructOffsetBevel)), 1e-9);
  // Nothing to offset: an empty polyline, not an error.
  IConstructCurvePtr empty = Create<IConstructCurve>(CLSID_Polyline);
  EXPECT_EQ(S_FALSE, empty->ConstructOffset(IPolycurvePtr(Create<IPolyline>(CLSID_Polyline)), 1));
  EXPECT_EQ(0, Length(empty));
}

// An offset below what a line's extent can tell apart (a quarter beside a line reaching 1.7e68) has no place of
// its own: none, as for nothing to offset, where the geometry engine gave up on it and kept its memory (seen
// by the sanitized suite's leak check); the line without its far vertex is offset.
TEST_F(TopologyTest, AnOffsetBelowThePrecisionOfTheLineIsNone) {
  IPointCollectionPtr far = Create<IPointCollection>(CLSID_Polyline);
  IPointCollectionPtr near = Create<IPointCollection>(CLSID_Polyline);
  far->AddPoint(Point(1.7e68, -305));
  for (XY v : {XY{-10, 5}, XY{10, -5}, XY{20, 0}}) {
    far->AddPoint(Point(v.x, v.y));
    near->AddPoint(Point(v.x, v.y));
  }
  for (double distance : {0.25, -0.25}) {
    SCOPED_TRACE(distance);
    IConstructCurvePtr offset = Create<IConstructCurve>(CLSID_Polyline);
    EXPECT_EQ(S_FALSE, offset->ConstructOffset(IPolycurvePtr(far), distance));
    EXPECT_EQ(0, Length(offset));
    EXPECT_GT(Length(Offset(near, distance, vexoConstructOffsetBevel)), 30);
  }
}

// A long zigzag that runs back to its start now and then, straight along its middle, as a line a user cut
// and joined may: away from where it runs back (100 teeth and more) its offset follows it, where the geometry
// engine, given the whole line of 3,003 vertices at once, took seconds to give back an offset of two vertices.
TEST_F(TopologyTest, TheOffsetOfALongLineThatRunsBackAlongItselfFollowsIt) {
  IPointCollectionPtr line = Create<IPointCollection>(CLSID_Polyline);
  const int back[] = {3, 400, 833};
  std::vector<XY> peaks;
  for (int k = 0; k < 1000; ++k) {
    for (XY v : {XY{40.0 * k - 10, 5}, XY{40.0 * k + 10, -5}, XY{40.0 * k + 20, 0}}) line->AddPoint(Point(v.x, v.y));
    if (k % 10 == 5 && std::all_of(std::begin(back), std::end(back), [k](int b) { return std::abs(k - b) > 100; }))
      peaks.push_back({40.0 * k - 10, 5});
    if (std::find(std::begin(back), std::end(back), k) != std::end(back)) line->AddPoint(Point(-600, 0));
  }
  for (double distance : {0.25, -0.25}) {
    SCOPED_TRACE(distance);
    IPolylinePtr offset = Offset(line, distance, vexoConstructOffsetSimple);
    int bare = 0;
    for (XY peak : peaks) {
      double gap = 0;
      IProximityOperatorPtr(offset)->ReturnDistance(IGeometryPtr(Point(peak.x, peak.y)), &gap);
      bare += !(gap < 2 * std::fabs(distance));
    }
    EXPECT_EQ(0, bare) << "of " << peaks.size() << " peaks with no offset beside them";
  }
}

// A line of more than 256 vertices is offset in runs, each beginning with the last segment of the one before:
// the joins at the vertices where runs meet, here right-angle bends at vertices 255 and 509 (the last of the
// first two runs), are made as at any other bend, of every kind. A run begun one vertex late lost them: the
// outer side's offset stopped at the end of one segment's and went on from the start of the next.
TEST_F(TopologyTest, TheOffsetOfALongLineIsJoinedWhereItsRunsMeet) {
  // East along y = 0 to (255, 0), north to (255, 254), east again to (509, 254).
  std::vector<XY> vertices;
  for (int i = 0; i <= 255; ++i) vertices.push_back({static_cast<double>(i), 0});
  for (int i = 1; i <= 254; ++i) vertices.push_back({255, static_cast<double>(i)});
  for (int i = 1; i <= 254; ++i) vertices.push_back({255.0 + i, 254});
  IPointCollectionPtr line = Create<IPointCollection>(CLSID_Polyline);
  for (XY v : vertices) line->AddPoint(Point(v.x, v.y));
  // Each bend, the side of its outer offset (left turns: positive distances, on the right) and the way out.
  const double half = std::sqrt(0.5);
  struct Bend {
    size_t vertex;
    double side;
    XY out;
  };
  const Bend bends[] = {{255, 1, {half, -half}}, {509, -1, {-half, half}}};
  for (LONG kind : {vexoConstructOffsetSimple, vexoConstructOffsetBevel, vexoConstructOffsetMitered,
                    vexoConstructOffsetRounded})
    for (const Bend& bend : bends) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << ", the bend at vertex " << bend.vertex);
      IPolylinePtr offset = Offset(line, 2 * bend.side, kind);
      // The point straight out from the bend as far as the offset: every join passes within half the
      // distance of it (a round one through it, a bevel and a mitre 0.29 of it off); without the join the
      // offset's nearest point is the end of a segment's, 0.77 of it off.
      const XY at = vertices[bend.vertex];
      double gap = 0;
      IProximityOperatorPtr(offset)->ReturnDistance(IGeometryPtr(Point(at.x + 2 * bend.out.x, at.y + 2 * bend.out.y)),
                                                    &gap);
      EXPECT_LT(gap, 0.5 * 2);
    }
}

TEST_F(TopologyTest, ConvexHullOfMemberLocations) {
  IPointCollectionPtr multi = Create<IPointCollection>(CLSID_Multipoint);
  for (XY v : {XY{0, 0}, XY{4, 0}, XY{2, 1}, XY{4, 3}, XY{0, 3}}) multi->AddPoint(Point(v.x, v.y));
  multi->AddPoint(Create<IPoint>(CLSID_Point));
  IGeometryPtr hull;
  ASSERT_EQ(S_OK, ITopologicalOperatorPtr(multi)->ConvexHull(&hull));
  EXPECT_TRUE(IPolygonPtr(hull));
  EXPECT_NEAR(12, Area(hull), kEps);
  // Collinear members give a line.
  IPointCollectionPtr line = Create<IPointCollection>(CLSID_Multipoint);
  for (XY v : {XY{0, 0}, XY{1, 1}, XY{3, 3}}) line->AddPoint(Point(v.x, v.y));
  IGeometryPtr flat;
  ITopologicalOperatorPtr(line)->ConvexHull(&flat);
  EXPECT_TRUE(IPolylinePtr(flat));
}

TEST_F(TopologyTest, DistancesAndNearestPoints) {
  struct Case {
    IGeometryPtr geometry;
    XY point;
    double distance;
  } cases[] = {
      {IGeometryPtr(PolylineOf({{0, 0}, {10, 0}})), {3, 4}, 4},
      {IGeometryPtr(PolygonOf({{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}})), {5, 5}, 0},
      {IGeometryPtr(PolygonOf({{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}})), {13, 14}, 5},
      {IGeometryPtr(Circle({0, 0}, 1, false)), {3, 0}, 2},
      {IGeometryPtr(EnvelopeOf(0, 0, 1, 1)), {4, 5}, 5},
  };
  for (const Case& c : cases) {
    double d = -1;
    ASSERT_EQ(S_OK, IProximityOperatorPtr(c.geometry)->ReturnDistance(IGeometryPtr(Point(c.point.x, c.point.y)), &d));
    EXPECT_NEAR(c.distance, d, kEps);
  }
  double apart = 0;
  IProximityOperatorPtr(PolylineOf({{0, 0}, {10, 0}}))->ReturnDistance(IGeometryPtr(PolylineOf({{0, 3}, {10, 3}})), &apart);
  EXPECT_NEAR(3, apart, kEps);
  IPointPtr nearest;
  IProximityOperatorPtr(Line({0, 0}, {10, 0}))->ReturnNearestPoint(Point(15, 3), vexoNoExtension, &nearest);
  ExpectPoint(nearest, {10, 0});
}

TEST_F(TopologyTest, RelationsOfAreasWithSelections) {
  IPolygonPtr frame = PolygonOf({{0, 0}, {0, 4}, {4, 4}, {4, 0}, {0, 0}});
  auto R = &IRelationalOperator::Contains;
  EXPECT_TRUE(Test(R, frame, Point(1, 1)));
  EXPECT_FALSE(Test(R, frame, Point(5, 5)));
  EXPECT_TRUE(Test(&IRelationalOperator::Within, Point(1, 1), frame));
  EXPECT_TRUE(Test(&IRelationalOperator::Crosses, PolylineOf({{-1, 2}, {5, 2}}), frame));
  EXPECT_TRUE(Test(&IRelationalOperator::Overlaps, frame, PolygonOf({{2, 2}, {2, 6}, {6, 6}, {6, 2}, {2, 2}})));
  EXPECT_TRUE(Test(&IRelationalOperator::Disjoint, frame, EnvelopeOf(10, 10, 11, 11)));
  EXPECT_TRUE(Test(&IRelationalOperator::Contains, EnvelopeOf(0, 0, 4, 4), Point(2, 3)));
  // A ring built counter-clockwise still bounds an area.
  EXPECT_TRUE(Test(R, PolygonOf({{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}}), Point(1, 1)));
}

TEST_F(TopologyTest, BoundariesSimplicityAndPatterns) {
  IPolygonPtr square = PolygonOf({{0, 0}, {0, 4}, {4, 4}, {4, 0}, {0, 0}});
  IGeometryPtr boundary;
  ASSERT_EQ(S_OK, ITopologicalOperatorPtr(square)->get_Boundary(&boundary));
  EXPECT_TRUE(IPolylinePtr(boundary));
  EXPECT_NEAR(16, Length(boundary), kEps);
  IGeometryPtr ends;
  ITopologicalOperatorPtr(PolylineOf({{0, 0}, {3, 0}, {3, 3}}))->get_Boundary(&ends);
  LONG n = 0;
  IPointCollectionPtr(ends)->get_PointCount(&n);
  EXPECT_EQ(2, n);
  VARIANT_BOOL simple = VARIANT_TRUE;
  ITopologicalOperatorPtr(PolylineOf({{0, 0}, {2, 2}, {2, 0}, {0, 2}}))->get_IsSimple(&simple);
  EXPECT_EQ(VARIANT_FALSE, simple);
  ITopologicalOperatorPtr(square)->get_IsSimple(&simple);
  EXPECT_EQ(VARIANT_TRUE, simple);
  VARIANT_BOOL related = VARIANT_FALSE;
  BSTR pattern = SysAllocString(L"T*****FF*");
  EXPECT_EQ(S_OK, IRelationalOperatorPtr(square)->Relate(IGeometryPtr(Point(1, 1)), pattern, &related));
  EXPECT_EQ(VARIANT_TRUE, related);
  SysFreeString(pattern);
  BSTR bad = SysAllocString(L"TX");
  EXPECT_EQ(E_INVALIDARG, IRelationalOperatorPtr(square)->Relate(IGeometryPtr(Point(1, 1)), bad, &related));
  SysFreeString(bad);
}

// A bag answers true when any of its members does.
TEST_F(TopologyTest, BagRelationsMeanAnyMember) {
  IGeometryCollectionPtr bag = Create<IGeometryCollection>(CLSID_GeometryBag);
  bag->AddGeometry(IGeometryPtr(PolygonOf({{20, 20}, {20, 21}, {21, 21}, {21, 20}, {20, 20}})));
  bag->AddGeometry(IGeometryPtr(PolylineOf({{1, 1}, {2, 2}})));
  IEnvelopePtr selection = EnvelopeOf(0, 0, 5, 5);
  EXPECT_TRUE(Test(&IRelationalOperator::Within, bag, selection));
  EXPECT_FALSE(Test(&IRelationalOperator::Contains, bag, selection));
  EXPECT_TRUE(Test(&IRelationalOperator::Disjoint, bag, selection));
  EXPECT_TRUE(Test(&IRelationalOperator::Crosses, bag, PolygonOf({{1.5, 0}, {1.5, 5}, {5, 5}, {5, 0}, {1.5, 0}})));
}

}  // namespace
}  // namespace geometrytest
