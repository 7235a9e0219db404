// The curve queries over lines and polylines: tangents and normals with their sides, the nearest point and
// its side, sub-curves, splitting a segment, reversal with Z, and moving the ends of closed rings.
#include "platform/atl/ComBSTR.h"
#include "tests/host/geometry/GeometryTestSupport.h"

namespace geometrytest {
namespace {

class CurveQueriesTest : public GeometryTest {
 protected:
  // QueryCoords writes into points the caller supplies, so two placeholders are made first. Their
  // zeros are overwritten, and the ends come back as plain numbers, start first.
  std::pair<XYZ, XYZ> LineEnds(ILine* line) {
    IPointPtr a = Point(0, 0), b = Point(0, 0);
    EXPECT_EQ(S_OK, line->QueryCoords(a, b));
    return {Coords(a), Coords(b)};
  }
};

TEST_F(CurveQueriesTest, TangentAndNormalLines) {
  // Two legs of 10 make a length of 20. Distance 5 lies on the first leg, heading along +x;
  // distance 15 is 5 up the second, at (10, 5), heading along +y; ratio 1 is the last vertex.
  IPolylinePtr shape = PolylineOf({{0, 0}, {10, 0}, {10, 10}});
  struct Case {
    bool normal;
    // The extension decides what happens to a distance off the curve. Embedded with -2 carries the
    // first segment's own line back past its start, so the normal begins at (-2, 0).
    vexoSegmentExtension extension;
    double distance;
    bool asRatio;
    // The length is signed. At (5, 0) a tangent of 3 ends at (8, 0) and one of -3 at (2, 0); for a
    // normal the sign picks the side.
    double length;
    XY from, to;
  } cases[] = {
      // A tangent at the very end, allowed past it.
      {false, vexoExtendTangentAtTo, 1.0, true, 2, {10, 10}, {10, 12}},
      {false, vexoNoExtension, 5, false, 3, {5, 0}, {8, 0}},
      {false, vexoNoExtension, 5, false, -3, {5, 0}, {2, 0}},
      // Normals: a positive length to the right of the direction of travel.
      {true, vexoNoExtension, 5, false, 2, {5, 0}, {5, -2}},
      {true, vexoNoExtension, 5, false, -2, {5, 0}, {5, 2}},
      {true, vexoNoExtension, 15, false, 1, {10, 5}, {11, 5}},
      {true, vexoExtendEmbedded, -2, false, 1, {-2, 0}, {-2, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.normal ? "normal" : "tangent") << " at " << c.distance);
    ILinePtr line = Create<ILine>(CLSID_Line);
    HRESULT hr = c.normal ? ICurvePtr(shape)->QueryNormal(c.extension, c.distance, c.asRatio ? VARIANT_TRUE : VARIANT_FALSE,
                                                          c.length, line)
                          : ICurvePtr(shape)->QueryTangent(c.extension, c.distance,
                                                           c.asRatio ? VARIANT_TRUE : VARIANT_FALSE, c.length, line);
    EXPECT_EQ(S_OK, hr);
    auto [a, b] = LineEnds(line);
    EXPECT_NEAR(c.from.x, a.x, kEps);
    EXPECT_NEAR(c.from.y, a.y, kEps);
    EXPECT_NEAR(c.to.x, b.x, kEps);
    EXPECT_NEAR(c.to.y, b.y, kEps);
  }
}

TEST_F(CurveQueriesTest, NearestPointDistanceAndSide) {
  IPolylinePtr shape = PolylineOf({{0, 0}, {10, 0}});
  struct Case {
    XY point;
    vexoSegmentExtension extension;
    XY nearest;
    // The first is the length from the curve's start to the nearest point, the second the gap
    // between that point and the one asked about. For (15, 3) without extension they are 10 and
    // sqrt(5 * 5 + 3 * 3) = sqrt(34); with the tangent carried past the end, the foot moves to
    // (15, 0) and they become 15 and 3.
    double along, from;
    // The side is taken facing the direction of travel, here +x, so (3, -4) is on the right and
    // (3, 4) on the left.
    bool right;
  } cases[] = {
      {{3, 4}, vexoNoExtension, {3, 0}, 3, 4, false},
      {{3, -4}, vexoNoExtension, {3, 0}, 3, 4, true},
      {{15, 3}, vexoNoExtension, {10, 0}, 10, std::sqrt(34.0), false},
      {{15, 3}, vexoExtendTangentAtTo, {15, 0}, 15, 3, false},
  };
  for (const Case& c : cases) {
    IPointPtr nearest = Point(0, 0);
    // No case expects zero for either distance, so an output left unwritten shows up as a failure.
    double along = 0, from = 0;
    VARIANT_BOOL right = VARIANT_FALSE;
    EXPECT_EQ(S_OK, ICurvePtr(shape)->QueryPointAndDistance(c.extension, Point(c.point.x, c.point.y), VARIANT_FALSE,
                                                            nearest, &along, &from, &right));
    ExpectPoint(nearest, c.nearest);
    EXPECT_NEAR(c.along, along, kEps);
    EXPECT_NEAR(c.from, from, kEps);
    EXPECT_EQ(c.right ? VARIANT_TRUE : VARIANT_FALSE, right);
  }
}

TEST_F(CurveQueriesTest, SubcurvesByRatioAndDistance) {
  IPolylinePtr shape = PolylineOf({{0, 0}, {10, 0}, {10, 10}});
  struct Case {
    double from, to;
    bool asRatio;
    // Ratio 0.5 is 10 of 20, exactly the corner, so each half has just two vertices and the corner
    // isn't doubled. From 4 to 14 the corner lies inside the piece and has to be kept between the
    // two cut ends.
    std::vector<XY> vertices;
  } cases[] = {
      {0, 0.5, true, {{0, 0}, {10, 0}}},
      {0.5, 1.0, true, {{10, 0}, {10, 10}}},
      {4, 14, false, {{4, 0}, {10, 0}, {10, 4}}},
  };
  for (const Case& c : cases) {
    ICurvePtr piece;
    ASSERT_EQ(S_OK, ICurvePtr(shape)->GetSubcurve(c.from, c.to, c.asRatio ? VARIANT_TRUE : VARIANT_FALSE, &piece));
    auto vertices = Vertices(piece);
    // The loop below indexes the expected vertices by the piece's count, so a mismatch must stop
    // the test here.
    ASSERT_EQ(c.vertices.size(), vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
      EXPECT_NEAR(c.vertices[i].x, vertices[i].x, kEps);
      EXPECT_NEAR(c.vertices[i].y, vertices[i].y, kEps);
    }
  }
}

TEST_F(CurveQueriesTest, SubcurvesOfCurvedSegmentsKeepTheirKindAndLength) {
  IBezierCurvePtr bezier = Create<IBezierCurve>(CLSID_BezierCurve);
  bezier->PutControlPoints(Point(0, 0), Point(2, -2.5), Point(4.5, 2.5), Point(10, 0));
  double total = Length(bezier);
  ICurvePtr middle;
  // The ratios are shares of arc length, not of the Bezier parameter. That is why the piece from
  // 0.25 to 0.75 must measure half the total.
  ASSERT_EQ(S_OK, ICurvePtr(bezier)->GetSubcurve(0.25, 0.75, VARIANT_TRUE, &middle));
  // The conversion asks the piece for the interface and yields null if it lacks it, so this checks
  // that the piece is still a Bezier and wasn't flattened into lines.
  EXPECT_TRUE(IBezierCurvePtr(middle));
  EXPECT_NEAR(0.5 * total, Length(middle), 1e-9);
  XYZ a = Along(bezier, 0.25, true), b = Along(middle, 0);
  EXPECT_NEAR(a.x, b.x, 1e-9);
  EXPECT_NEAR(a.y, b.y, 1e-9);
  // Half of the middle piece is 0.25 + 0.5 * 0.5 = 0.5 of the whole curve, so both must give the
  // same place.
  XYZ c = Along(bezier, 0.5, true), d = Along(middle, 0.5, true);
  EXPECT_NEAR(c.x, d.x, 1e-9);
  EXPECT_NEAR(c.y, d.y, 1e-9);
}

// Moving the end of an arc inside a ring keeps it an arc of the same turn (scaled and turned with its chord).
TEST_F(CurveQueriesTest, MovingAVertexBesideAnArcKeepsTheArcsShape) {
  ISegmentCollectionPtr ring = Create<ISegmentCollection>(CLSID_Ring);
  IConstructCircularArcPtr arc = Create<IConstructCircularArc>(CLSID_CircularArc);
  // A clockwise half turn over the chord from (0, 0) to (2, 0): radius 1, with its top at (1, 1).
  arc->ConstructEndPointsAngle(Point(0, 0), Point(2, 0), VARIANT_FALSE, kPi);
  ring->AddSegment(ISegmentPtr(arc));
  ring->AddSegment(ISegmentPtr(Line({2, 0}, {0, 0})));
  // Vertex 1 is the joint where the arc ends and the closing line begins. Moving it to (4, 0)
  // doubles the chord from 2 to 4, so the radius grows from 1 to 2 and the top moves to (2, 2).
  ASSERT_EQ(S_OK, IPointCollectionPtr(ring)->UpdatePoint(1, Point(4, 0)));
  ISegmentPtr moved;
  ring->get_Segment(0, &moved);
  ASSERT_TRUE(ICircularArcPtr(moved));
  double radius = 0;
  ICircularArcPtr(moved)->get_Radius(&radius);
  EXPECT_NEAR(2, radius, kEps);
  XYZ top = Along(moved, 0.5, true);
  EXPECT_NEAR(2, top.x, kEps);
  EXPECT_NEAR(2, top.y, kEps);
}

// Cutting a gap into a segment: the piece before the gap becomes a path, the segment keeps the rest.
TEST_F(CurveQueriesTest, SplittingASegmentByMovingItsStart) {
  ILinePtr segment = Line({0, 0}, {100, 0});
  IPointPtr a = Point(0, 0), b = Point(0, 0);
  // Both ends of the gap are read before the segment's start moves. Distances count from the
  // start, so once it stood at 60, a distance of 40 would give x = 100 instead of 40.
  ICurvePtr(segment)->QueryPointAlong(vexoNoExtension, 40, VARIANT_FALSE, a);
  ICurvePtr(segment)->QueryPointAlong(vexoNoExtension, 60, VARIANT_FALSE, b);
  IPointPtr start;
  // The old start is also fetched first, since put_FromPoint below replaces it and the path needs
  // it.
  ICurvePtr(segment)->get_FromPoint(&start);
  IPointCollectionPtr path = Create<IPointCollection>(CLSID_Path);
  path->AddPoint(start);
  path->AddPoint(a);
  ASSERT_EQ(S_OK, ICurvePtr(segment)->put_FromPoint(b));
  auto vertices = Vertices(path);
  ASSERT_EQ(2u, vertices.size());
  EXPECT_EQ(40, vertices[1].x);
  // Only the start moves: the segment now runs from 60 to its old end at 100, and the gap from 40
  // to 60 belongs to neither piece.
  auto [from, to] = LineEnds(segment);
  EXPECT_EQ(60, from.x);
  EXPECT_EQ(100, to.x);
}

TEST_F(CurveQueriesTest, DistancesRunAcrossParts) {
  IPointCollectionPtr shape = Create<IPointCollection>(CLSID_Polyline);
  IGeometryCollectionPtr parts(shape);
  // The parts measure 4 and 6, and the jump between them adds nothing, so the total is 10.
  // Distance 7 uses up the first part and goes 3 into the second, from (0, 5) to (0, 8).
  parts->AddGeometry(IGeometryPtr(PathOf({{0, 0}, {4, 0}})));
  parts->AddGeometry(IGeometryPtr(PathOf({{0, 5}, {0, 11}})));
  EXPECT_NEAR(10, Length(shape), kEps);
  XYZ p = Along(shape, 7);
  EXPECT_NEAR(0, p.x, kEps);
  EXPECT_NEAR(8, p.y, kEps);
}

TEST_F(CurveQueriesTest, ReversalCarriesZWithEachVertex) {
  IPointCollectionPtr shape = Create<IPointCollection>(CLSID_Polyline);
  shape->AddPoint(Point(0, 0, 1));
  shape->AddPoint(Point(1, 0, 2));
  shape->AddPoint(Point(2, 0, kNaN));
  ASSERT_EQ(S_OK, ICurvePtr(shape)->ReverseOrientation());
  auto v = Vertices(shape);
  ASSERT_EQ(3u, v.size());
  EXPECT_EQ(2, v[0].x);
  // NaN never compares equal, not even to itself, so this needs isnan. The vertex without a usable
  // Z must keep that state as it moves to the front, rather than take a neighbour's value.
  EXPECT_TRUE(std::isnan(v[0].z));
  EXPECT_EQ(2, v[1].z);
  EXPECT_EQ(0, v[2].x);
  EXPECT_EQ(1, v[2].z);
}

// A drawing code put back on a reversed closed ring's start lands on its closing vertex too.
TEST_F(CurveQueriesTest, SettingTheStartOfAClosedRingKeepsItClosed) {
  IRingPtr ring = RingOf({{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}});
  ICurvePtr(ring)->ReverseOrientation();
  IPointPtr start;
  ICurvePtr(ring)->get_FromPoint(&start);
  start->put_Z(7);
  // The ring stores its start twice, as first and last of its five vertices. Setting only the
  // first would leave the two with different Z values.
  ASSERT_EQ(S_OK, ICurvePtr(ring)->put_FromPoint(start));
  auto v = Vertices(ring);
  ASSERT_EQ(5u, v.size());
  EXPECT_EQ(7, v.front().z);
  EXPECT_EQ(7, v.back().z);
  EXPECT_EQ(v.front().x, v.back().x);
  VARIANT_BOOL closed = VARIANT_FALSE;
  ICurvePtr(ring)->get_IsClosed(&closed);
  EXPECT_EQ(VARIANT_TRUE, closed);
  // Area is signed: the ring was listed clockwise and then reversed, so the unit square counts as
  // -1. Setting the start must not turn it back.
  EXPECT_NEAR(-1, Area(ring), kEps);
}

TEST_F(CurveQueriesTest, LineAngleRunsFromStartToEnd) {
  struct Case {
    XY from, to;
    // Radians counter-clockwise from +x, within half a turn either way: straight down is -kPi / 2
    // rather than 3 * kPi / 2, and straight left is +kPi.
    double angle;
  } cases[] = {{{0, 0}, {0, 1}, kPi / 2}, {{0, 0}, {-1, 0}, kPi}, {{0, 0}, {0, -1}, -kPi / 2}, {{1, 1}, {2, 2}, kPi / 4}};
  for (const Case& c : cases) {
    double angle = 0;
    EXPECT_EQ(S_OK, Line(c.from, c.to)->get_Angle(&angle));
    EXPECT_NEAR(c.angle, angle, kEps);
  }
}

// What a query of a curve in a coordinate system writes into a point or line lies in that system too (a
// length in metres turned into map units at such a point needs it); a curve without one leaves the output's.
TEST_F(CurveQueriesTest, QueriedPointsAndLinesTakeTheCurvesSpatialReference) {
  ISpatialReferenceFactoryPtr factory = Create<ISpatialReferenceFactory>(CLSID_SpatialReferenceEnvironment);
  ISpatialReferencePtr utm;
  ASSERT_EQ(S_OK, factory->CreateFromDefinition(CComBSTR(L"EPSG:32632"), &utm));
  IPolylinePtr shape = PolylineOf({{500000, 5400000}, {503000, 5400000}});
  IGeometryPtr(shape)->putref_SpatialReference(utm);
  ISegmentPtr segment;
  ISegmentCollectionPtr(shape)->get_Segment(0, &segment);
  // The segment is queried as well as the polyline, since a segment taken out of a shape must
  // answer in the shape's system although none was set on it directly.
  for (ICurvePtr curve : {ICurvePtr(shape), ICurvePtr(segment)}) {
    // None of these outputs is given a reference, so one found on them afterwards came from the
    // query.
    IPointPtr along = Point(0, 0), from = Point(0, 0), to = Point(0, 0), nearest = Point(0, 0);
    ILinePtr tangent = Create<ILine>(CLSID_Line), normal = Create<ILine>(CLSID_Line);
    curve->QueryPointAlong(vexoNoExtension, 0.5, VARIANT_TRUE, along);
    curve->QueryFromPoint(from);
    curve->QueryToPoint(to);
    double distanceAlong = 0, distanceFrom = 0;
    VARIANT_BOOL right = VARIANT_FALSE;
    curve->QueryPointAndDistance(vexoNoExtension, Point(501000, 5400100), VARIANT_FALSE, nearest, &distanceAlong,
                                 &distanceFrom, &right);
    curve->QueryTangent(vexoNoExtension, 0.5, VARIANT_TRUE, 10, tangent);
    curve->QueryNormal(vexoNoExtension, 0.5, VARIANT_TRUE, 10, normal);
    for (IGeometryPtr out : {IGeometryPtr(along), IGeometryPtr(from), IGeometryPtr(to), IGeometryPtr(nearest),
                             IGeometryPtr(tangent), IGeometryPtr(normal)}) {
      ISpatialReferencePtr reference;
      out->get_SpatialReference(&reference);
      // Compares object identity: the output must refer to the very same reference object, not to
      // an equal one.
      EXPECT_EQ(utm.GetInterfacePtr(), reference.GetInterfacePtr());
    }
  }
  // Without a system of its own the curve leaves the point's.
  IPointPtr stamped = Point(0, 0);
  IGeometryPtr(stamped)->putref_SpatialReference(utm);
  ICurvePtr(PolylineOf({{0, 0}, {1, 0}}))->QueryPointAlong(vexoNoExtension, 0.5, VARIANT_TRUE, stamped);
  ISpatialReferencePtr kept;
  IGeometryPtr(stamped)->get_SpatialReference(&kept);
  EXPECT_EQ(utm.GetInterfacePtr(), kept.GetInterfacePtr());
}

}  // namespace
}  // namespace geometrytest
