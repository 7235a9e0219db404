// Areas of rings and polygons: clockwise positive, rings never closed, curved rings, centroids, label points
// inside the area, and the grouping of rings into exterior rings and holes.
#include <algorithm>
#include <string>
#include <vector>

#include "host/geometry/DigitisedOrder.h"
#include "host/geometry/GeometryVertices.h"
#include "host/geometry/VertexCollector.h"
#include "tests/host/geometry/GeometryTestSupport.h"

namespace geometrytest {
namespace {

class RingAreaTest : public GeometryTest {};

TEST_F(RingAreaTest, AreaSignFollowsOrientation) {
  struct Case {
    std::initializer_list<XY> vertices;
    double area;
  } cases[] = {
      {{{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}}, 1},
      {{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, -1},
      // A rectangle built top left, bottom left, bottom right, top right runs counter-clockwise.
      {{{-2, 1}, {-2, -1}, {2, -1}, {2, 1}, {-2, 1}}, -8},
      // Never closed: three points, measured as the closed triangle.
      {{{0, 0}, {0, 2}, {2, 0}}, 2},
  };
  for (const Case& c : cases) {
    IRingPtr ring = RingOf(c.vertices);
    EXPECT_NEAR(c.area, Area(ring), kEps);
    VARIANT_BOOL exterior = VARIANT_FALSE;
    ring->get_IsExterior(&exterior);
    EXPECT_EQ(c.area > 0 ? VARIANT_TRUE : VARIANT_FALSE, exterior);
    LONG count = 0;
    IPointCollectionPtr(ring)->get_PointCount(&count);
    EXPECT_EQ(static_cast<LONG>(c.vertices.size()), count);
  }
}

TEST_F(RingAreaTest, CurvedRings) {
  ISegmentCollectionPtr circle = Create<ISegmentCollection>(CLSID_Ring);
  circle->AddSegment(ISegmentPtr(Circle({5, 5}, 2, false)));
  EXPECT_NEAR(4 * kPi, Area(circle), 1e-12);
  // A quarter pie from the centre, out east, along the arc counter-clockwise to north and back.
  ISegmentCollectionPtr wedge = Create<ISegmentCollection>(CLSID_Polygon);
  IConstructCircularArcPtr arc = Create<IConstructCircularArc>(CLSID_CircularArc);
  arc->ConstructArcDistance(Point(0, 0), Point(10, 0), VARIANT_TRUE, 5 * kPi);
  wedge->AddSegment(ISegmentPtr(Line({0, 0}, {10, 0})));
  wedge->AddSegment(ISegmentPtr(arc));
  wedge->AddSegment(ISegmentPtr(Line({0, 10}, {0, 0})));
  EXPECT_NEAR(-25 * kPi, Area(wedge), 1e-9);
  // Under a Bezier bump and back along the axis: the area under 3t(1-t) against 3t^2 - 2t^3 is 18/30.
  ISegmentCollectionPtr bump = Create<ISegmentCollection>(CLSID_Ring);
  IBezierCurvePtr curve = Create<IBezierCurve>(CLSID_BezierCurve);
  curve->PutControlPoints(Point(0, 0), Point(0, 1), Point(1, 1), Point(1, 0));
  bump->AddSegment(ISegmentPtr(curve));
  bump->AddSegment(ISegmentPtr(Line({1, 0}, {0, 0})));
  EXPECT_NEAR(0.6, Area(bump), 1e-12);
}

TEST_F(RingAreaTest, CentroidOfTriangleAndBox) {
  IPolygonPtr triangle = PolygonOf({{-1, -1}, {0, 0.7320508075688772}, {1, -1}, {-1, -1}});
  IPointPtr c;
  ASSERT_EQ(S_OK, IAreaPtr(triangle)->get_Centroid(&c));
  ExpectPoint(c, {0, -0.4226497308103743});
  IPointPtr e;
  IAreaPtr(EnvelopeOf(0, 0, 4, 2))->get_Centroid(&e);
  ExpectPoint(e, {2, 1});
}

TEST_F(RingAreaTest, HolesByNestingWhateverTheirOrientation) {
  for (bool holeClockwise : {false, true}) {
    SCOPED_TRACE(holeClockwise ? "clockwise hole" : "counter-clockwise hole");
    IGeometryCollectionPtr polygon = Create<IGeometryCollection>(CLSID_Polygon);
    polygon->AddGeometry(IGeometryPtr(RingOf({{0, 0}, {0, 4}, {4, 4}, {4, 0}, {0, 0}})));
    if (holeClockwise) polygon->AddGeometry(IGeometryPtr(RingOf({{1, 1}, {1, 3}, {3, 3}, {3, 1}, {1, 1}})));
    else polygon->AddGeometry(IGeometryPtr(RingOf({{1, 1}, {3, 1}, {3, 3}, {1, 3}, {1, 1}})));
    EXPECT_NEAR(holeClockwise ? 20 : 12, Area(polygon), kEps);
    LONG exteriors = 0;
    IPolygonPtr(polygon)->get_ExteriorRingCount(&exteriors);
    EXPECT_EQ(1, exteriors);
    IGeometryBagPtr outer, inner;
    ASSERT_EQ(S_OK, IPolygon4Ptr(polygon)->get_ExteriorRingBag(&outer));
    LONG n = 0;
    IGeometryCollectionPtr(outer)->get_GeometryCount(&n);
    ASSERT_EQ(1, n);
    IGeometryPtr first;
    IGeometryCollectionPtr(outer)->get_Geometry(0, &first);
    ASSERT_EQ(S_OK, IPolygon4Ptr(polygon)->get_InteriorRingBag(IRingPtr(first), &inner));
    IGeometryCollectionPtr(inner)->get_GeometryCount(&n);
    EXPECT_EQ(1, n);
    // The centroid of the square frame is its middle, inside the hole; the label point lies on the frame.
    IPointPtr centroid, label;
    IAreaPtr(polygon)->get_Centroid(&centroid);
    ExpectPoint(centroid, {2, 2});
    IAreaPtr(polygon)->get_LabelPoint(&label);
    XYZ l = Coords(label);
    double ring = std::max(std::fabs(l.x - 2), std::fabs(l.y - 2));
    EXPECT_GT(ring, 1);
    EXPECT_LT(ring, 2);
  }
}

// Many rings side by side, nested through the extents that hold them: a frame round a row of squares, each
// square with a hole, every third hole with an island, and rings whose extents hold a neighbour's probe point
// (L shapes) without holding the point.
TEST_F(RingAreaTest, ManyRingsNestByWhatHoldsThem) {
  constexpr int kSquares = 300;
  IGeometryCollectionPtr polygon = Create<IGeometryCollection>(CLSID_Polygon);
  auto add = [&](double x0, double y0, double side) {
    polygon->AddGeometry(IGeometryPtr(RingOf({{x0, y0}, {x0, y0 + side}, {x0 + side, y0 + side},
                                              {x0 + side, y0}, {x0, y0}})));
  };
  add(-10, -10, 10 * kSquares + 20);
  int islands = 0;
  for (int i = 0; i < kSquares; ++i) {
    add(10 * i, 0, 8);
    add(10 * i + 2, 2, 4);
    if (i % 3 == 0) {
      add(10 * i + 3, 3, 2);
      ++islands;
    }
  }
  // An L, a hole of the frame, whose extent takes in the probe points of the first square and its hole.
  polygon->AddGeometry(IGeometryPtr(RingOf({{-5, -5}, {-5, 9}, {-3, 9}, {-3, -3}, {9, -3}, {9, -5}, {-5, -5}})));
  LONG exteriors = 0;
  IPolygonPtr(polygon)->get_ExteriorRingCount(&exteriors);
  // The frame and the squares' holes (inside the frame and a square) are exteriors.
  EXPECT_EQ(1 + kSquares, exteriors);
  IGeometryBagPtr outer;
  ASSERT_EQ(S_OK, IPolygon4Ptr(polygon)->get_ExteriorRingBag(&outer));
  IGeometryPtr frame;
  IGeometryCollectionPtr(outer)->get_Geometry(0, &frame);
  IGeometryBagPtr inFrame;
  ASSERT_EQ(S_OK, IPolygon4Ptr(polygon)->get_InteriorRingBag(IRingPtr(frame), &inFrame));
  LONG count = 0;
  IGeometryCollectionPtr(inFrame)->get_GeometryCount(&count);
  EXPECT_EQ(kSquares + 1, count);  // the squares and the L
  // Each hole of a square (an exterior again) holds its island, when it has one.
  LONG withIslands = 0;
  for (LONG i = 1; i <= kSquares; ++i) {
    IGeometryPtr hole;
    IGeometryCollectionPtr(outer)->get_Geometry(i, &hole);
    IGeometryBagPtr inHole;
    ASSERT_EQ(S_OK, IPolygon4Ptr(polygon)->get_InteriorRingBag(IRingPtr(hole), &inHole));
    IGeometryCollectionPtr(inHole)->get_GeometryCount(&count);
    EXPECT_LE(count, 1);
    withIslands += count;
  }
  EXPECT_EQ(islands, withIslands);
}

// One clockwise square of many vertices round many small holes, running either way: so many tests of a hole
// against every edge of the outline that they would spend the nesting's budget after some 300 holes, were
// they not made through the index of its edges. One exterior ring with every hole, and the centroid of the
// square less its holes.
TEST_F(RingAreaTest, HolesInAnOutlineOfManyVerticesAreNestedByWhatHoldsThem) {
  constexpr double kSide = 1000, kHole = 4;
  for (int outline : {4, 20000, 200000})
    for (int holes : {10, 1000})
      for (bool clockwise : {false, true}) {
        SCOPED_TRACE(std::to_string(outline) + " vertices, " + std::to_string(holes) + " holes" +
                     (clockwise ? " clockwise" : " counter-clockwise"));
        std::vector<VertexZ> points;
        const int perSide = outline / 4;
        const XY corners[] = {{0, 0}, {0, kSide}, {kSide, kSide}, {kSide, 0}, {0, 0}};
        for (int side = 0; side < 4; ++side)
          for (int i = 0; i < perSide; ++i) {
            const double t = static_cast<double>(i) / perSide;
            points.push_back({corners[side].x + t * (corners[side + 1].x - corners[side].x),
                              corners[side].y + t * (corners[side + 1].y - corners[side].y), kNaN});
          }
        std::vector<LONG> counts = {static_cast<LONG>(points.size())};
        // Holes on a grid in the lower left of the square, 10 apart.
        double area = kSide * kSide, momentX = area * kSide / 2, momentY = area * kSide / 2;
        for (int h = 0; h < holes; ++h) {
          const double x = 20 + 10 * (h % 40), y = 20 + 10 * (h / 40);
          const double turn = clockwise ? -1 : 1;
          for (const XY corner : {XY{-2, -2}, XY{2, -2}, XY{2, 2}, XY{-2, 2}})
            points.push_back({x + turn * corner.x, y + corner.y, kNaN});
          counts.push_back(4);
          area -= kHole * kHole;
          momentX -= kHole * kHole * x;
          momentY -= kHole * kHole * y;
        }
        IGeometryVerticesPtr vertices = Create<IGeometryVertices>(CLSID_Polygon);
        ASSERT_EQ(S_OK, vertices->SetVertices(static_cast<LONG>(counts.size()), counts.data(), points.data()));
        IPolygon4Ptr polygon(vertices);
        LONG exteriors = 0;
        polygon->get_ExteriorRingCount(&exteriors);
        EXPECT_EQ(1, exteriors);
        IGeometryBagPtr outer, inner;
        ASSERT_EQ(S_OK, polygon->get_ExteriorRingBag(&outer));
        LONG count = 0;
        IGeometryCollectionPtr(outer)->get_GeometryCount(&count);
        ASSERT_EQ(1, count);
        IGeometryPtr exterior;
        IGeometryCollectionPtr(outer)->get_Geometry(0, &exterior);
        EXPECT_NEAR(kSide * kSide, Area(exterior), 1e-6);
        ASSERT_EQ(S_OK, polygon->get_InteriorRingBag(IRingPtr(exterior), &inner));
        IGeometryCollectionPtr(inner)->get_GeometryCount(&count);
        EXPECT_EQ(holes, count);
        VertexCollector parts;
        ASSERT_EQ(S_OK, vertices->QueryVertices(0, &parts));
        ASSERT_EQ(holes + 1, parts.PartCount());
        EXPECT_NE(0u, parts.partFlags[0] & vexoVertexPartExterior);
        LONG interiors = 0;
        for (LONG p = 1; p < parts.PartCount(); ++p) interiors += (parts.partFlags[p] & vexoVertexPartInterior) != 0;
        EXPECT_EQ(holes, interiors);
        IPointPtr centroid;
        ASSERT_EQ(S_OK, IAreaPtr(polygon)->get_Centroid(&centroid));
        ExpectPoint(centroid, {momentX / area, momentY / area}, 1e-6);
      }
}

// Rings whose extents hold one another by the thousand spend the nesting's budget however their tests are
// made; the rings left are told by their direction only where the host set it as it read them. Brackets
// round brackets, each in the hollow of the one around it, as a program builds them, either way round: every
// one an exterior. Squares round squares, an exterior and a hole in turn, as the host reads them: a hole in
// every exterior.
TEST_F(RingAreaTest, PastTheNestingBudgetOnlyRingsAsTheHostReadThemAreToldByTheirDirection) {
  constexpr int kRings = 2000;
  auto interiorParts = [](IUnknown* polygon) {
    VertexCollector parts;
    EXPECT_EQ(S_OK, IGeometryVerticesPtr(polygon)->QueryVertices(0, &parts));
    LONG count = 0;
    for (LONG p = 0; p < parts.PartCount(); ++p) count += (parts.partFlags[p] & vexoVertexPartInterior) != 0;
    return count;
  };
  for (bool clockwise : {false, true}) {
    SCOPED_TRACE(clockwise ? "brackets built clockwise" : "brackets built counter-clockwise");
    // A bracket open to the right, one wide, of half size r; the next inside is 2 smaller.
    std::vector<VertexZ> points;
    std::vector<LONG> counts;
    double area = 0, momentX = 0;
    for (int k = 0; k < kRings; ++k) {
      const double r = 2.0 * (kRings - k) + 2;
      std::vector<XY> ring = {{r, r}, {-r, r}, {-r, -r}, {r, -r}, {r, 1 - r}, {1 - r, 1 - r}, {1 - r, r - 1},
                              {r, r - 1}, {r, r}};
      if (clockwise) std::reverse(ring.begin(), ring.end());
      for (XY v : ring) points.push_back({v.x, v.y, kNaN});
      counts.push_back(static_cast<LONG>(ring.size()));
      // The bracket as its back and two arms: 1 x 2r at x = 0.5 - r, and 2 of (2r - 1) x 1 at x = 0.5.
      area += 2 * r + 2 * (2 * r - 1);
      momentX += 2 * r * (0.5 - r) + 2 * (2 * r - 1) * 0.5;
    }
    IGeometryVerticesPtr vertices = Create<IGeometryVertices>(CLSID_Polygon);
    ASSERT_EQ(S_OK, vertices->SetVertices(kRings, counts.data(), points.data()));
    LONG exteriors = 0;
    IPolygonPtr(vertices)->get_ExteriorRingCount(&exteriors);
    EXPECT_EQ(kRings, exteriors);
    EXPECT_EQ(0, interiorParts(vertices));
    IPointPtr centroid;
    ASSERT_EQ(S_OK, IAreaPtr(vertices)->get_Centroid(&centroid));
    ExpectPoint(centroid, {momentX / area, 0}, 1e-6);
  }
  // Squares round squares, clockwise and counter-clockwise in turn, as the host reads them.
  std::vector<VertexZ> points;
  std::vector<LONG> counts;
  for (int k = 0; k < kRings; ++k) {
    const double r = kRings - k;
    std::vector<XY> ring = {{-r, -r}, {-r, r}, {r, r}, {r, -r}, {-r, -r}};
    if (k % 2 == 1) std::reverse(ring.begin(), ring.end());
    for (XY v : ring) points.push_back({v.x, v.y, kNaN});
    counts.push_back(static_cast<LONG>(ring.size()));
  }
  IGeometryVerticesPtr vertices = Create<IGeometryVertices>(CLSID_Polygon);
  ASSERT_EQ(S_OK, vertices->SetVertices(kRings, counts.data(), points.data()));
  ASSERT_EQ(S_OK, IDigitisedOrderPtr(vertices)->MarkOriented());
  LONG exteriors = 0;
  IPolygonPtr(vertices)->get_ExteriorRingCount(&exteriors);
  EXPECT_EQ(kRings / 2, exteriors);
  EXPECT_EQ(kRings / 2, interiorParts(vertices));
  // Each exterior is sent with its holes: the square directly inside it.
  VertexCollector parts;
  ASSERT_EQ(S_OK, vertices->QueryVertices(0, &parts));
  ASSERT_EQ(kRings, parts.PartCount());
  for (LONG p = 0; p + 1 < kRings; p += 2) {
    ASSERT_NE(0u, parts.partFlags[p] & vexoVertexPartExterior) << p;
    ASSERT_NE(0u, parts.partFlags[p + 1] & vexoVertexPartInterior) << p;
    EXPECT_EQ(parts.points[parts.partStarts[p]].x + 1, parts.points[parts.partStarts[p + 1]].x) << p;
  }
}

// The rings' nesting as a drawing receives it follows the rings from one draw to the next: a ring moved into
// another, through the polygon or through the ring object it hands out, and out again.
TEST_F(RingAreaTest, TheNestingDrawnFollowsTheRingsAsTheyMove) {
  IGeometryCollectionPtr polygon = Create<IGeometryCollection>(CLSID_Polygon);
  polygon->AddGeometry(IGeometryPtr(RingOf({{0, 0}, {0, 4}, {4, 4}, {4, 0}, {0, 0}})));
  polygon->AddGeometry(IGeometryPtr(RingOf({{11, 1}, {11, 3}, {13, 3}, {13, 1}, {11, 1}})));  // clockwise
  auto interiors = [&] {
    VertexCollector parts;
    EXPECT_EQ(S_OK, IGeometryVerticesPtr(polygon)->QueryVertices(0, &parts));
    LONG count = 0;
    for (LONG p = 0; p < parts.PartCount(); ++p) count += (parts.partFlags[p] & vexoVertexPartInterior) != 0;
    return count;
  };
  EXPECT_EQ(0, interiors());
  EXPECT_EQ(0, interiors());
  IGeometryPtr second;
  polygon->get_Geometry(1, &second);
  ASSERT_EQ(S_OK, ITransform2DPtr(second)->Move(-10, 0));
  polygon->GeometriesChanged();
  EXPECT_EQ(1, interiors()) << "moved into the first ring through the ring";
  ASSERT_EQ(S_OK, ITransform2DPtr(polygon)->Move(5, 0));
  EXPECT_EQ(1, interiors()) << "both moved";
  IGeometryCollectionPtr(polygon)->RemoveGeometries(1, 1);
  polygon->AddGeometry(IGeometryPtr(RingOf({{21, 1}, {21, 3}, {23, 3}, {23, 1}, {21, 1}})));
  EXPECT_EQ(0, interiors()) << "put beside it again";
}

TEST_F(RingAreaTest, TwoSegmentsThatDoNotJoinMakeTwoRings) {
  ISegmentCollectionPtr polygon = Create<ISegmentCollection>(CLSID_Polygon);
  IConstructEllipticArcPtr upper = Create<IConstructEllipticArc>(CLSID_EllipticArc);
  IConstructEllipticArcPtr lower = Create<IConstructEllipticArc>(CLSID_EllipticArc);
  upper->ConstructQuarterEllipse(Point(0, 1), Point(2, 0), VARIANT_FALSE);
  lower->ConstructQuarterEllipse(Point(5, 0), Point(7, 1), VARIANT_TRUE);
  polygon->AddSegment(ISegmentPtr(upper));
  polygon->AddSegment(ISegmentPtr(lower));
  LONG rings = 0;
  IGeometryCollectionPtr(polygon)->get_GeometryCount(&rings);
  EXPECT_EQ(2, rings);
}

}  // namespace
}  // namespace geometrytest
