// Point, segment and geometry collections: which part an appended point or segment goes to, copies versus
// references, the before index, segment kinds read back, vertex edits, the bag's enumeration and the
// geometry factory.
#include "tests/host/geometry/GeometryTestSupport.h"

namespace geometrytest {
namespace {

// Adds points, segments and parts to multipoints, paths, rings, polylines, polygons and bags, then
// counts what came out. The same object is viewed through its point, segment and geometry
// collection interfaces, so an edit through one is checked through another. Ownership is tested by
// changing an object after it was added: a polyline or multipoint must not notice, a bag must. The
// remaining tests cover the geometry factory and the dimension reported for several kinds.
class CollectionsTest : public GeometryTest {
 protected:
  // The count starts at -1, which no collection can have, so a call that writes nothing cannot
  // pass for an empty geometry.
  static LONG Parts(IUnknown* geometry) {
    LONG n = -1;
    EXPECT_EQ(S_OK, IGeometryCollectionPtr(geometry)->get_GeometryCount(&n));
    return n;
  }
  static LONG Segments(IUnknown* geometry) {
    LONG n = -1;
    EXPECT_EQ(S_OK, ISegmentCollectionPtr(geometry)->get_SegmentCount(&n));
    return n;
  }
};

TEST_F(CollectionsTest, PolylinesCopyWhatIsAddedAndShareWhatTheyHandOut) {
  IPathPtr path = PathOf({{0, 0}, {1, 0}});
  IGeometryCollectionPtr line = Create<IGeometryCollection>(CLSID_Polyline);
  ASSERT_EQ(S_OK, line->AddGeometry(IGeometryPtr(path)));
  // The path was copied on the way in, so its third point does not reach the polyline.
  IPointCollectionPtr(path)->AddPoint(Point(5, 5));
  EXPECT_EQ(2u, Vertices(line).size());
  IGeometryPtr part;
  ASSERT_EQ(S_OK, line->get_Geometry(0, &part));
  EXPECT_TRUE(IPathPtr(part));
  // The part handed out is the polyline's own, so this point does reach it and the count rises
  // from 2 to 3.
  IPointCollectionPtr(part)->AddPoint(Point(2, 0));
  EXPECT_EQ(3u, Vertices(line).size());
}

TEST_F(CollectionsTest, BagsKeepTheirMembersByReferenceAndHonourTheBeforeIndex) {
  IGeometryCollectionPtr bag = Create<IGeometryCollection>(CLSID_GeometryBag);
  IPointPtr a = Point(0, 0), b = Point(1, 0), c = Point(2, 0);
  bag->AddGeometry(IGeometryPtr(a));
  bag->AddGeometry(IGeometryPtr(b));
  VARIANT before;
  VariantInit(&before);
  before.vt = VT_I4;
  // Index 1 puts c in front of b, so the order becomes a, c, b.
  before.lVal = 1;
  ASSERT_EQ(S_OK, bag->AddGeometry(IGeometryPtr(c), &before));
  IGeometryPtr second;
  bag->get_Geometry(1, &second);
  // Two interface pointers to one object may differ, so identity is compared through IUnknown.
  EXPECT_EQ(IUnknownPtr(c).GetInterfacePtr(), IUnknownPtr(second).GetInterfacePtr());
  // Changes a member behind the bag's back; the extent asked for next must already include (-5,
  // 3).
  a->PutCoords(-5, 3);
  auto bounds = EnvelopeBounds(IGeometryPtr(bag));
  EXPECT_EQ(-5, bounds[0].x);
  EXPECT_EQ(3, bounds[1].y);
  // Walking the members until Next answers anything but S_OK.
  IEnumGeometryPtr members(bag);
  members->Reset();
  int count = 0;
  IGeometryPtr g;
  while (members->Next(&g) == S_OK) ++count;
  EXPECT_EQ(3, count);
  // The Next call that ends the walk must also clear the pointer, so that no earlier member
  // lingers in it.
  EXPECT_FALSE(g);
}

TEST_F(CollectionsTest, PointsGoToTheLastPart) {
  IGeometryCollectionPtr line = Create<IGeometryCollection>(CLSID_Polyline);
  line->AddGeometry(IGeometryPtr(PathOf({{0, 0}, {1, 0}})));
  line->AddGeometry(IGeometryPtr(PathOf({{5, 5}, {6, 5}})));
  IPointCollectionPtr(line)->AddPoint(Point(7, 7));
  EXPECT_EQ(2, Parts(line));
  IGeometryPtr last;
  line->get_Geometry(1, &last);
  EXPECT_EQ(3u, Vertices(last).size());
  // An arc as the first segment, then a vertex appended to the same path.
  ISegmentCollectionPtr shape = Create<ISegmentCollection>(CLSID_Polyline);
  IConstructCircularArcPtr arc = Create<IConstructCircularArc>(CLSID_CircularArc);
  // A half circle from (0, 0) to (2, 0). The point added afterwards is joined by a straight line
  // from the arc's end, giving two segments in one part.
  arc->ConstructEndPointsAngle(Point(0, 0), Point(2, 0), VARIANT_FALSE, kPi);
  shape->AddSegment(ISegmentPtr(arc));
  IPointCollectionPtr(shape)->AddPoint(Point(4, 0));
  EXPECT_EQ(1, Parts(shape));
  EXPECT_EQ(2, Segments(shape));
}

TEST_F(CollectionsTest, SegmentsThatDoNotContinueStartANewPart) {
  ISegmentCollectionPtr line = Create<ISegmentCollection>(CLSID_Polyline);
  line->AddSegment(ISegmentPtr(Line({0, 0}, {1, 0})));
  line->AddSegment(ISegmentPtr(Line({1, 0}, {1, 1})));
  // The part so far ends at (1, 1), so a segment from (5, 5) cannot continue it.
  line->AddSegment(ISegmentPtr(Line({5, 5}, {6, 6})));
  EXPECT_EQ(2, Parts(line));
  EXPECT_EQ(3, Segments(line));
  // A closed polygon ring takes no more segments: the next one starts a ring, even at the closing point.
  ISegmentCollectionPtr polygon = Create<ISegmentCollection>(CLSID_Polygon);
  // Three sides close the triangle at (0, 0). The fourth begins at that very point but still opens
  // a second ring.
  const std::pair<XY, XY> sides[] = {{{0, 0}, {0, 1}}, {{0, 1}, {1, 0}}, {{1, 0}, {0, 0}}, {{0, 0}, {-1, 0}}};
  for (const auto& [a, b] : sides) polygon->AddSegment(ISegmentPtr(Line(a, b)));
  EXPECT_EQ(2, Parts(polygon));
  // On a ring, a gap is joined by a line.
  ISegmentCollectionPtr ring = Create<ISegmentCollection>(CLSID_Ring);
  ring->AddSegment(ISegmentPtr(Line({0, 0}, {0, 1})));
  // The ring ends at (0, 1) and this segment starts at (1, 1), so the joining line makes three
  // segments out of the two added.
  ring->AddSegment(ISegmentPtr(Line({1, 1}, {1, 0})));
  EXPECT_EQ(3, Segments(ring));
}

TEST_F(CollectionsTest, SegmentsReadBackAsTheirKind) {
  // Four vertices, then an arc closing back to the start.
  IPointCollectionPtr ring = Create<IPointCollection>(CLSID_Ring);
  for (XY v : {XY{0, 0}, XY{0, 2}, XY{2, 2}, XY{2, 0}}) ring->AddPoint(Point(v.x, v.y));
  IConstructCircularArcPtr arc = Create<IConstructCircularArc>(CLSID_CircularArc);
  arc->ConstructThreePoints(Point(2, 0), Point(1, -1), Point(0, 0), VARIANT_TRUE);
  ISegmentCollectionPtr(ring)->AddSegment(ISegmentPtr(arc));
  // Four vertices make three lines, and the arc starts at the last of them, so it becomes the
  // fourth segment at index 3 with no joining line.
  ASSERT_EQ(4, Segments(ring));
  ISegmentPtr first, last;
  ISegmentCollectionPtr(ring)->get_Segment(0, &first);
  ISegmentCollectionPtr(ring)->get_Segment(3, &last);
  EXPECT_TRUE(ILinePtr(first));
  EXPECT_FALSE(ILinePtr(last));
  EXPECT_TRUE(ICircularArcPtr(last));
  // The closing vertex at (0, 0) is counted as well.
  EXPECT_EQ(5u, Vertices(ring).size());
  // A polygon's segments run over all rings, each ring's closing segment included.
  IGeometryCollectionPtr polygon = Create<IGeometryCollection>(CLSID_Polygon);
  polygon->AddGeometry(IGeometryPtr(RingOf({{0, 0}, {0, 1}, {1, 1}, {0, 0}})));
  polygon->AddGeometry(IGeometryPtr(RingOf({{5, 5}, {5, 6}, {6, 6}, {6, 5}, {5, 5}})));
  // A closed ring has one segment fewer than listed vertices: 4 - 1 = 3 and 5 - 1 = 4.
  EXPECT_EQ(7, Segments(polygon));
}

TEST_F(CollectionsTest, VertexEditsMoveTheSegmentsOnBothSides) {
  IPolylinePtr line = PolylineOf({{0, 0}, {1, 0}, {2, 0}});
  IPointCollectionPtr points(line);
  ASSERT_EQ(S_OK, points->UpdatePoint(1, Point(1, 5)));
  // With the middle vertex at (1, 5), both neighbouring segments have length sqrt(26).
  EXPECT_NEAR(2 * std::hypot(1, 5), Length(line), kEps);
  IPointPtr inserted = Point(0.5, 0);
  IPoint* insertedPoints[] = {inserted.GetInterfacePtr()};
  // The new point goes in front of index 1, so the vertices are then (0, 0), (0.5, 0), (1, 5), (2,
  // 0).
  ASSERT_EQ(S_OK, points->InsertPoints(1, 1, insertedPoints));
  auto v = Vertices(line);
  ASSERT_EQ(4u, v.size());
  EXPECT_EQ(0.5, v[1].x);
  // Takes out (0.5, 0) and (1, 5), and the remaining ends are joined directly.
  ASSERT_EQ(S_OK, points->RemovePoints(1, 2));
  v = Vertices(line);
  ASSERT_EQ(2u, v.size());
  EXPECT_EQ(2, v[1].x);
  // A range running past the end is refused, not shortened to what is there.
  EXPECT_EQ(E_INVALIDARG, points->RemovePoints(1, 5));
}

TEST_F(CollectionsTest, RemovingSegmentsSplitsOrCloses) {
  for (bool closeGap : {false, true}) {
    IPolylinePtr line = PolylineOf({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    // Removes the middle one of three unit segments. Left open, the line falls into two parts with
    // total length 2; closed, a new line bridges the gap, so there are again three segments of
    // total length 3.
    ASSERT_EQ(S_OK, ISegmentCollectionPtr(line)->RemoveSegments(1, 1, closeGap ? VARIANT_TRUE : VARIANT_FALSE));
    EXPECT_EQ(closeGap ? 1 : 2, Parts(line));
    EXPECT_EQ(closeGap ? 3 : 2, Segments(line));
    EXPECT_NEAR(closeGap ? 3 : 2, Length(line), kEps);
  }
}

TEST_F(CollectionsTest, MultipointCopiesItsPoints) {
  IPointCollectionPtr multi = Create<IPointCollection>(CLSID_Multipoint);
  IPointPtr p = Point(1, 2, 3);
  multi->AddPoint(p);
  // Changes the original after it was added; the multipoint must still hold (1, 2) and height 3.
  p->PutCoords(9, 9);
  auto v = Vertices(multi);
  ASSERT_EQ(1u, v.size());
  EXPECT_EQ(1, v[0].x);
  EXPECT_EQ(3, v[0].z);
}

TEST_F(CollectionsTest, FactoryCreatesEmptyGeometryByKind) {
  IGeometryFactoryPtr factory = Create<IGeometryFactory>(CLSID_GeometryEnvironment);
  for (vexoGeometryType type : {vexoGeometryPoint, vexoGeometryMultipoint, vexoGeometryPolyline, vexoGeometryPolygon,
                                vexoGeometryEnvelope, vexoGeometryLine, vexoGeometryCircularArc, vexoGeometryBag}) {
    IGeometryPtr g;
    ASSERT_EQ(S_OK, factory->CreateEmptyGeometryByType(type, &g));
    vexoGeometryType got = vexoGeometryNull;
    g->get_GeometryType(&got);
    EXPECT_EQ(type, got);
    VARIANT_BOOL empty = VARIANT_FALSE;
    g->get_IsEmpty(&empty);
    EXPECT_EQ(VARIANT_TRUE, empty);
  }
  IGeometryPtr none;
  // This value names no single kind to create, so the call is refused and the pointer stays null.
  EXPECT_EQ(E_INVALIDARG, factory->CreateEmptyGeometryByType(vexoGeometryAny, &none));
  EXPECT_FALSE(none);
}

TEST_F(CollectionsTest, DimensionsByKind) {
  // An envelope counts as an area like a polygon, although it is given by just four bounds.
  struct Case {
    IGeometryPtr geometry;
    vexoGeometryDimension dimension;
  } cases[] = {{IGeometryPtr(Point(0, 0)), vexoGeometry0Dimension},
               {IGeometryPtr(PolylineOf({{0, 0}, {1, 1}})), vexoGeometry1Dimension},
               {IGeometryPtr(PolygonOf({{0, 0}, {0, 1}, {1, 0}})), vexoGeometry2Dimension},
               {IGeometryPtr(EnvelopeOf(0, 0, 1, 1)), vexoGeometry2Dimension}};
  for (const Case& c : cases) {
    vexoGeometryDimension d = vexoGeometryNoDimension;
    c.geometry->get_Dimension(&d);
    EXPECT_EQ(c.dimension, d);
  }
}

}  // namespace
}  // namespace geometrytest
