// Extrusion graphics: point sequences of lines, curves, areas with holes and automatic ellipses checked
// against hand-computed points; box-centre centroids and the move onto a new centroid; the outline ratio
// (walls fully transparent included); and the stream.
#include <algorithm>
#include <cmath>
#include <limits>

#include "host/geometry/CurveInterfaces.h"
#include "scene3d/geo/ExtrusionGeometry.h"
#include "tests/scene3d/graphics/GraphicsTestSupport.h"

namespace scene3dtest {
namespace {

namespace ex = halvo::extrusion;
constexpr double kPi = 3.14159265358979323846;
// The tests pass it as the height of a point that has none.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Xyz {
  double x, y, z;
};

// The three pointers are interfaces of one and the same object, so what is set through extrusion
// or settings shows up in the centroid, extent and update level read through graphic.
class ExtrusionTest : public GraphicsTest {
 protected:
  // The base SetUp goes first because it registers the libraries from which Make creates the
  // extrusion. Each test starts with a new object, so no type, geometry or level carries over.
  void SetUp() override {
    GraphicsTest::SetUp();
    extrusion = Make<IGeoExtrusion3D>(CLSID_GeoExtrusion3D);
    graphic = As<IGraphic3D>(extrusion.p);
    settings = As<IExtrusion3D>(extrusion.p);
  }
  // A polyline or polygon through the vertices.
  static CComPtr<IGeometry> Shape(REFCLSID clsid, std::vector<Xyz> vertices) {
    // Polygon callers repeat the first vertex at the end of the list; nothing here closes the ring
    // for them.
    CComPtr<IPointCollection> points = Make<IPointCollection>(clsid);
    for (const Xyz& v : vertices) points->AddPoint(PointAt(v.x, v.y, v.z));
    return As<IGeometry>(points.p);
  }
  // Angles are in radians and the sign of swept gives the direction: from pi, a sweep of -pi
  // leaves the left end, passes over the top and ends on the right.
  static CComPtr<ISegment> Arc(double cx, double cy, double radius, double from, double swept) {
    CComPtr<ICircularArc> arc = Make<ICircularArc>(CLSID_CircularArc);
    arc->PutCoordsByAngle(PointAt(cx, cy), radius, from, swept);
    return As<ISegment>(arc.p);
  }
  static CComPtr<ISegment> Straight(Xyz from, Xyz to) {
    CComPtr<ILine> line = Make<ILine>(CLSID_Line);
    line->PutCoords(PointAt(from.x, from.y, from.z), PointAt(to.x, to.y, to.z));
    return As<ISegment>(line.p);
  }
  // The segments go into one polyline in the order given, so each has to start where the one
  // before it ends.
  static CComPtr<IGeometry> PolylineOf(std::vector<CComPtr<ISegment>> segments) {
    CComPtr<ISegmentCollection> polyline = Make<ISegmentCollection>(CLSID_Polyline);
    for (auto& segment : segments) polyline->AddSegment(segment);
    return As<IGeometry>(polyline.p);
  }
  // A null pointer or an object that is no point collection gives an empty list instead of a
  // failure, so callers check the size before they index.
  static std::vector<Xyz> Points(IUnknown* geometry) {
    std::vector<Xyz> points;
    CComPtr<IPointCollection> collection = As<IPointCollection>(geometry);
    if (!collection) return points;
    LONG count = 0;
    collection->get_PointCount(&count);
    for (LONG i = 0; i < count; ++i) {
      CComPtr<IPoint> point;
      collection->get_Point(i, &point);
      std::vector<double> c = CoordsOf(point);
      points.push_back({c[0], c[1], c[2]});
    }
    return points;
  }
  // Samples on arcs come out of trigonometric functions, hence a tolerance instead of equality;
  // the text tells which point of a sequence was wrong.
  static void ExpectNear(Xyz expected, Xyz actual, const char* what) {
    EXPECT_NEAR(expected.x, actual.x, 1e-9) << what;
    EXPECT_NEAR(expected.y, actual.y, 1e-9) << what;
    EXPECT_NEAR(expected.z, actual.z, 1e-9) << what;
  }
  // Reads what the extrusion computed, not the geometry it was given. The list is empty as long as
  // no sequence exists.
  std::vector<Xyz> Sequence() {
    CComPtr<IGeometry> full;
    extrusion->get_Geometry(&full);
    return Points(full);
  }
  CComPtr<IGeoExtrusion3D> extrusion;
  CComPtr<IGraphic3D> graphic;
  CComPtr<IExtrusion3D> settings;
};

TEST_F(ExtrusionTest, NewExtrusionDefaults) {
  CComPtr<IGeometry> full;
  extrusion->get_Geometry(&full);
  EXPECT_FALSE(full);
  CComPtr<IArray> inner;
  extrusion->get_InnerGeometries(&inner);
  // Each output variable in this test starts with a value other than the expected one, so a getter
  // that writes nothing cannot pass.
  LONG count = -1;
  inner->get_Count(&count);
  EXPECT_EQ(0, count);
  vexoGLExtrusionTypeOption type = vexoGLExtrusionTypePolygon;
  extrusion->get_Type(&type);
  EXPECT_EQ(vexoGLExtrusionTypePolyline, type);
  double depth = 0;
  settings->get_ExtrusionDepth(&depth);
  EXPECT_EQ(1.0, depth);
  LONG transparency = 0;
  settings->get_ExtrusionTransparency(&transparency);
  EXPECT_EQ(255, transparency);
  EXPECT_EQ(vexoGLUpdateNone, LevelOf(graphic));
}

TEST_F(ExtrusionTest, StraightSegmentsGiveTheirEnds) {
  ASSERT_EQ(S_OK, extrusion->putref_Geometry(Shape(CLSID_Polyline, {{0, 0, 0}, {10, 0, 100}})));
  std::vector<Xyz> points = Sequence();
  ASSERT_EQ(2u, points.size());
  ExpectNear({0, 0, 0}, points[0], "start");
  ExpectNear({10, 0, 100}, points[1], "end");
  EXPECT_EQ(vexoGLUpdateMajor, LevelOf(graphic));
  // The lambda returns a smart pointer that lives until the comparison is done, so CoordsOf gets a
  // live point. The values are the middle of the box: (0 + 10) / 2 = 5 and (0 + 100) / 2 = 50.
  EXPECT_EQ((std::vector<double>{5, 0, 50}), CoordsOf(CComPtr<IPoint>([&] {
              CComPtr<IPoint> c;
              graphic->get_Centroid(&c);
              return c;
            }())));
  // The extent covers x and y only; the height of 100 does not appear in it.
  EXPECT_EQ((std::vector<double>{0, 0, 10, 0}), ExtentOf(graphic));

  // Three vertices: the shared vertex twice in a row.
  extrusion->putref_Geometry(Shape(CLSID_Polyline, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}));
  points = Sequence();
  // Two segments, each with both of its ends, make 2 * 2 = 4 points.
  ASSERT_EQ(4u, points.size());
  ExpectNear({1, 0, 0}, points[1], "shared vertex");
  ExpectNear({1, 0, 0}, points[2], "shared vertex again");
}

TEST_F(ExtrusionTest, HalfCircleIsSampledAlongItsLength) {
  // From (1, 0) over (0, 1) to (-1, 0): length pi, budget 30, a sample every pi/30.
  extrusion->putref_Geometry(PolylineOf({Arc(0, 0, 1, 0, kPi)}));
  std::vector<Xyz> points = Sequence();
  // 30 steps need 31 points. One more is accepted, and the last point has to lie on the arc's end
  // in both cases.
  ASSERT_GE(points.size(), 31u);
  ASSERT_LE(points.size(), 32u);
  ExpectNear({1, 0, 0}, points[0], "start");
  // One step is 180 / 30 = 6 degrees, so index 15 stands at 90 degrees and index 5 at 30.
  ExpectNear({0, 1, 0}, points[15], "top");
  ExpectNear({std::cos(kPi / 6), std::sin(kPi / 6), 0}, points[5], "at 30 degrees");
  ExpectNear({-1, 0, 0}, points.back(), "the end repeated");
}

TEST_F(ExtrusionTest, StraightArcStraightGivesEndsAndTwelveSamples) {
  // (−1, 1) to (0, 1), a quarter circle about (0, 0) down to (1, 0), then (1, 0) to (1, −1); four vertices.
  extrusion->putref_Geometry(
      PolylineOf({Straight({-1, 1, 0}, {0, 1, 0}), Arc(0, 0, 1, kPi / 2, -kPi / 2), Straight({1, 0, 0}, {1, -1, 0})}));
  std::vector<Xyz> points = Sequence();
  // Two points for each straight segment, and 11 or 12 for the arc in ten steps: 15 or 16 in all.
  ASSERT_GE(points.size(), 2u + 11 + 2);
  ASSERT_LE(points.size(), 2u + 12 + 2);
  ExpectNear({-1, 1, 0}, points[0], "first start");
  ExpectNear({0, 1, 0}, points[1], "first end");
  ExpectNear({0, 1, 0}, points[2], "arc start repeats it");
  // Budget 30 / 3: a sample every (pi/2)/10 along the arc.
  ExpectNear({std::cos(kPi / 2 - kPi / 20), std::sin(kPi / 2 - kPi / 20), 0}, points[3], "first arc step");
  // The closing straight segment owns the last two points, so the arc's last sample is the third
  // from the end, whether the arc gave 11 or 12.
  ExpectNear({1, 0, 0}, points[points.size() - 3], "arc end (past the end)");
  ExpectNear({1, -1, 0}, points.back(), "last end");
}

TEST_F(ExtrusionTest, EachArcOfALongLineIsSampledInStepsOfItsOwn) {
  // The scallops of a front: 100 half circles over the top, one after another along the x axis, in one path of
  // 101 vertices: each arc in 10 steps, as an arc of a short line is (each in 33.7 before, the budget the line's
  // vertex count, so that the sequence grew as the square of the arcs: 3,500 points).
  std::vector<CComPtr<ISegment>> scallops;
  // Arc i is centred at 2i + 1 with radius 1 and spans 2i to 2i + 2, so neighbours meet on the
  // axis and the last one ends at x = 200.
  for (int i = 0; i < 100; ++i) scallops.push_back(Arc(2 * i + 1, 0, 1, kPi, -kPi));
  extrusion->putref_Geometry(PolylineOf(scallops));
  std::vector<Xyz> points = Sequence();
  ASSERT_GE(points.size(), 100u * 11);
  EXPECT_LE(points.size(), 100u * 12);
  ExpectNear({0, 0, 0}, points[0], "the first arc's start");
  // A tenth of a half circle is 18 degrees. The arc runs from its left end, so x is the centre 1
  // less cos(18 degrees).
  ExpectNear({1 - std::cos(kPi / 10), std::sin(kPi / 10), 0}, points[1], "a tenth of the way over");
  ExpectNear({200, 0, 0}, points.back(), "the last arc's end");

  // The anchors of an anchorage line: 40 arcs, each a path of its own, each in 30 steps (80 before, the line's
  // 80 vertices: 3,240 points).
  CComPtr<IGeometryCollection> anchors = Make<IGeometryCollection>(CLSID_Polyline);
  for (int i = 0; i < 40; ++i) {
    CComPtr<ISegmentCollection> path = Make<ISegmentCollection>(CLSID_Path);
    // A path with a single arc gets 30 steps, three times those of an arc in the long path above.
    // That makes 31 or 32 points for each path, and index 15 is the halfway point of the first.
    path->AddSegment(Arc(2 * i + 1, 0, 1, kPi, -kPi));
    anchors->AddGeometry(As<IGeometry>(path.p));
  }
  extrusion->putref_Geometry(As<IGeometry>(anchors.p));
  points = Sequence();
  ASSERT_GE(points.size(), 40u * 31);
  EXPECT_LE(points.size(), 40u * 32);
  ExpectNear({1, 1, 0}, points[15], "the top of the first anchor");
}

TEST_F(ExtrusionTest, CurvatureLimitAndArcHeights) {
  // The limit lies between the two sweeps tried: 30 degrees still counts as straight, 45 degrees
  // as curved.
  EXPECT_FALSE(ex::CheckForRealCurvature(As<ICurve>(Arc(0, 0, 1, 0, 30 * kPi / 180).p)));
  EXPECT_TRUE(ex::CheckForRealCurvature(As<ICurve>(Arc(0, 0, 1, 0, 45 * kPi / 180).p)));
  // A quarter circle from height 0 to 100 overshoots by arc length over chord: 100 (pi/2) / sqrt(2).
  CComPtr<ISegment> arc = Arc(0, 0, 1, 0, kPi / 2);
  CComPtr<IPoint> from, to;
  arc->get_FromPoint(&from);
  arc->get_ToPoint(&to);
  // The heights are set on the end points, which are then put back on the arc; x and y stay as
  // they were, so the quarter circle keeps its shape.
  from->put_Z(0);
  to->put_Z(100);
  arc->put_FromPoint(from);
  arc->put_ToPoint(to);
  CComPtr<IPointCollection> samples = ex::MakeCurve(As<ICurve>(arc.p), 10);
  std::vector<Xyz> points = Points(samples);
  ASSERT_GE(points.size(), 11u);
  EXPECT_NEAR(0, points[0].z, 1e-9);
  // The slope is taken over the chord, 100 / sqrt(2) = 70.71 for each unit, but applied along the
  // arc's length of 1.5708. After ten steps the height is therefore about 111.07, not 100.
  EXPECT_NEAR(100 * (kPi / 2) / std::sqrt(2.0), points[10].z, 1e-6);
}

TEST_F(ExtrusionTest, VerticalSegmentHasNoSlope) {
  // The start value of -1 proves that both heights are written even when the slope is 0.
  double zFrom = -1, zTo = -1;
  CComPtr<ISegment> vertical = Straight({3, 4, 0}, {3, 4, 100});
  // The ends share x and y, so there is no horizontal length to divide by; the answer is 0 and not
  // an infinite slope.
  EXPECT_EQ(0, ex::VerticalSlope(As<ICurve>(vertical.p), &zFrom, &zTo));
  EXPECT_EQ(0, zFrom);
  EXPECT_EQ(100, zTo);
  CComPtr<ISegment> rising = Straight({0, 0, kNaN}, {0, 2, 10});
  // The height rises by 10 over a horizontal length of 2, which gives 5.
  EXPECT_EQ(5, ex::VerticalSlope(As<ICurve>(rising.p), &zFrom, &zTo)) << "a missing height counts as 0";
}

TEST_F(ExtrusionTest, SquareRingIsSampledInSixStepsASide) {
  // The type has to be set before the geometry: it decides how the sequence is computed, and
  // setting it afterwards recomputes nothing.
  extrusion->put_Type(vexoGLExtrusionTypePolygon);
  extrusion->putref_Geometry(Shape(CLSID_Polygon, {{0, 0, 0}, {0, 6, 0}, {6, 6, 0}, {6, 0, 0}, {0, 0, 0}}));
  std::vector<Xyz> points = Sequence();
  // Six steps a side give seven points, and the four sides do not share their corners: 4 * 7 = 28.
  ASSERT_EQ(28u, points.size());
  for (size_t side = 0; side < 4; ++side) {
    // The ends of each side are read from the sequence itself, so the test does not depend on
    // which corner comes first or on the direction of the ring.
    const Xyz start = points[side * 7], end = points[side * 7 + 6];
    for (int k = 0; k <= 6; ++k) {
      const Xyz expected{start.x + (end.x - start.x) * k / 6, start.y + (end.y - start.y) * k / 6, 0};
      ExpectNear(expected, points[side * 7 + k], "equal steps along the side");
    }
    // Without this a side shrunk to one point would pass the check for equal steps.
    EXPECT_NEAR(6, std::hypot(end.x - start.x, end.y - start.y), 1e-9);
  }
  ExpectNear(points[6], points[7], "a corner twice in a row");

  // A hole: one computed inner geometry per geometry given, accumulated; non-geometries skipped.
  CComPtr<IArray> holes = Make<IArray>(CLSID_Array);
  holes->Add(Shape(CLSID_Polygon, {{2, 2, 0}, {2, 4, 0}, {4, 4, 0}, {4, 2, 0}, {2, 2, 0}}));
  // A colour is no geometry, so three elements given make two inner geometries.
  holes->Add(Make<IUnknown>(CLSID_RgbColor));
  holes->Add(Shape(CLSID_Polygon, {{1, 1, 0}, {1, 2, 0}, {2, 2, 0}, {2, 1, 0}, {1, 1, 0}}));
  // Setting the outer geometry has already raised the level; only after a reset does the next
  // check speak for the holes.
  ResetLevel(graphic);
  ASSERT_EQ(S_OK, extrusion->putref_InnerGeometries(holes));
  EXPECT_EQ(vexoGLUpdateMajor, LevelOf(graphic));
  CComPtr<IArray> inner;
  extrusion->get_InnerGeometries(&inner);
  LONG count = 0;
  inner->get_Count(&count);
  ASSERT_EQ(2, count);
  CComPtr<IUnknown> first;
  inner->get_Element(0, &first);
  EXPECT_EQ(28u, Points(first).size());
  extrusion->putref_InnerGeometries(holes);
  // The array fetched earlier is counted again without a new get. It is the extrusion's live list,
  // and setting the same two holes again takes it from 2 to 4.
  inner->get_Count(&count);
  EXPECT_EQ(4, count);
}

TEST_F(ExtrusionTest, InnerGeometriesIgnoredOnALine) {
  // The type is left at the polyline default, under which the call succeeds but changes neither
  // the list nor the update level.
  CComPtr<IArray> holes = Make<IArray>(CLSID_Array);
  holes->Add(Shape(CLSID_Polygon, {{2, 2, 0}, {2, 4, 0}, {4, 4, 0}, {2, 2, 0}}));
  EXPECT_EQ(S_OK, extrusion->putref_InnerGeometries(holes));
  EXPECT_EQ(vexoGLUpdateNone, LevelOf(graphic));
  CComPtr<IArray> inner;
  extrusion->get_InnerGeometries(&inner);
  LONG count = -1;
  inner->get_Count(&count);
  EXPECT_EQ(0, count);
}

TEST_F(ExtrusionTest, AutoEllipseIsInscribedInTheBox) {
  extrusion->put_Type(vexoGLExtrusionTypeAutoEllipse);
  extrusion->putref_Geometry(Shape(CLSID_Polygon, {{0, 0, 0}, {0, 2, 90}, {4, 2, 45}, {4, 0, 0}, {0, 0, 0}}));
  std::vector<Xyz> points = Sequence();
  ASSERT_GE(points.size(), 30u);
  ASSERT_LE(points.size(), 31u);
  // The box runs from 0 to 4 in x and 0 to 2 in y, so the ellipse has its centre at (2, 1) and
  // half axes of 2 and 1.
  for (const Xyz& p : points) EXPECT_NEAR(1, std::pow((p.x - 2) / 2, 2) + std::pow(p.y - 1, 2), 1e-9);
  EXPECT_NEAR(0, points[0].z, 1e-9);
  // Height climbs evenly from the box's lowest to its highest over the first 15 of 30 steps and
  // falls back over the rest: 90 * 10 / 15 = 60 at index 10, and the same again at index 20.
  EXPECT_NEAR(60, points[10].z, 1e-6);
  EXPECT_NEAR(90, points[15].z, 1e-6);
  EXPECT_NEAR(60, points[20].z, 1e-6);

  // A point added grows the box: the new ellipse is inscribed in the box of the samples and the point.
  double xMin = 8, yMin = 2, yMax = 0;
  for (const Xyz& p : points) {
    xMin = std::min(xMin, p.x);
    yMin = std::min(yMin, p.y);
    yMax = std::max(yMax, p.y);
  }
  extrusion->AddPoint(PointAt(8, 1, 0));
  points = Sequence();
  ASSERT_GE(points.size(), 30u);
  // The added point lies at y = 1, inside the samples' range, so only the right edge moves, out to
  // x = 8.
  const double cx = (xMin + 8) / 2, cy = (yMin + yMax) / 2, a = (8 - xMin) / 2, b = (yMax - yMin) / 2;
  for (const Xyz& p : points) EXPECT_NEAR(1, std::pow((p.x - cx) / a, 2) + std::pow((p.y - cy) / b, 2), 1e-9);
  const std::vector<double> extent = ExtentOf(graphic);
  // The extent comes from samples too, and none of them has to land on the rightmost point of the
  // ellipse, so a right edge just short of 8 is accepted.
  EXPECT_LE(extent[2], 8);
  EXPECT_GT(extent[2], 7.5);

  // Points gives an empty list for a null result as well, so this line only asks that no points
  // come out; the next one demands null for null.
  EXPECT_TRUE(Points(ex::EllipseGeometry(Make<IGeometry>(CLSID_Polyline))).empty()) << "an empty box";
  EXPECT_FALSE(ex::EllipseGeometry(nullptr));
}

TEST_F(ExtrusionTest, AddPointAndTypeAfterTheGeometry) {
  EXPECT_EQ(S_OK, extrusion->AddPoint(PointAt(1, 1)));
  EXPECT_EQ(vexoGLUpdateNone, LevelOf(graphic)) << "nothing to add to yet";
  extrusion->putref_Geometry(Shape(CLSID_Polyline, {{0, 0, 0}, {2, 0, 0}}));
  ResetLevel(graphic);
  extrusion->AddPoint(PointAt(2, 4, 0));
  // The point is appended to the finished sequence of two. Sampling the longer line afresh would
  // have given four points.
  EXPECT_EQ(3u, Sequence().size());
  EXPECT_EQ(vexoGLUpdateMajor, LevelOf(graphic));
  CComPtr<IPoint> centroid;
  graphic->get_Centroid(&centroid);
  // The centroid does follow the new point: the box is now 0 to 2 by 0 to 4.
  EXPECT_EQ((std::vector<double>{1, 2, 0}), CoordsOf(centroid));
  EXPECT_EQ((std::vector<double>{0, 0, 2, 0}), ExtentOf(graphic)) << "a line's extent waits for the next geometry";

  extrusion->put_Type(vexoGLExtrusionTypePolygon);
  EXPECT_EQ(3u, Sequence().size()) << "the type alone recomputes nothing";
  // A value that is neither of the types tested here. The line set next would give two points, so
  // a count of 3 shows the old sequence was left in place.
  extrusion->put_Type(static_cast<vexoGLExtrusionTypeOption>(5));
  extrusion->putref_Geometry(Shape(CLSID_Polyline, {{0, 0, 0}, {9, 9, 0}}));
  EXPECT_EQ(3u, Sequence().size()) << "an unknown type keeps the sequence";
}

TEST_F(ExtrusionTest, CentroidIsTheMiddleOfTheBox) {
  // The box is 0 to 4, 0 to 8 and 10 to 50, so its middle is (2, 4, 30). The mean of the vertices
  // would be (1.75, 2.75, 30), which tells the two apart.
  CComPtr<IPoint> centroid = ex::Centroid(Shape(CLSID_Polyline, {{0, 0, 10}, {4, 2, 50}, {2, 8, 30}, {1, 1, 30}}));
  EXPECT_EQ((std::vector<double>{2, 4, 30}), CoordsOf(centroid));
  centroid = ex::Centroid(Shape(CLSID_Polyline, {{0, 0, kNaN}, {4, 2, kNaN}}));
  // With no usable height among the vertices the centroid's height is 0, not a NaN that would
  // spread into later offsets.
  EXPECT_EQ((std::vector<double>{2, 1, 0}), CoordsOf(centroid));
  CComPtr<IPoint> point = PointAt(3, 4, 5);
  centroid = ex::Centroid(point);
  // The result is a new point even for a point, so changing the centroid leaves the caller's point
  // alone.
  EXPECT_NE(point.p, centroid.p);
  EXPECT_EQ((std::vector<double>{3, 4, 5}), CoordsOf(centroid));
  EXPECT_FALSE(ex::Centroid(nullptr));
}

TEST_F(ExtrusionTest, ReCentringMovesEveryGeometryOntoThePoint) {
  CComPtr<IGeometry> given = Shape(CLSID_Polygon, {{0, 0, kNaN}, {0, 2, kNaN}, {2, 2, kNaN}, {2, 0, kNaN}, {0, 0, kNaN}});
  extrusion->put_Type(vexoGLExtrusionTypePolygon);
  extrusion->putref_Geometry(given);
  CComPtr<IArray> holes = Make<IArray>(CLSID_Array);
  holes->Add(Shape(CLSID_Polygon, {{5, 0, 0}, {5, 1, 0}, {6, 1, 0}, {6, 0, 0}, {5, 0, 0}}));
  extrusion->putref_InnerGeometries(holes);
  ResetLevel(graphic);
  CComPtr<IPoint> target = PointAt(2, 3, 3);  // from (1, 1, 0)
  ASSERT_EQ(S_OK, graphic->putref_Centroid(target));
  CComPtr<IPoint> held;
  graphic->get_Centroid(&held);
  // The very object handed in is kept as the centroid, not a copy of it.
  EXPECT_EQ(target.p, held.p);
  EXPECT_EQ(vexoGLUpdateLocation, LevelOf(graphic));
  // Read from the caller's own geometry: re-centring changes it in place, and a caller who still
  // needs the old position has to copy it first.
  std::vector<Xyz> moved = Points(given);
  ASSERT_FALSE(moved.empty());
  ExpectNear({1, 2, 3}, moved[0], "the geometry given, moved by (1, 2) and raised by 3 from no height");
  EXPECT_EQ((std::vector<double>{1, 2, 3, 4}), ExtentOf(graphic));
  CComPtr<IArray> inner;
  extrusion->get_InnerGeometries(&inner);
  CComPtr<IUnknown> hole;
  inner->get_Element(0, &hole);
  // The hole's own middle (5.5, 0.5, 0) is brought onto the target. Moved by the outer ring's
  // offset (1, 2, 3) it would end at (6.5, 2.5, 3) instead.
  EXPECT_EQ((std::vector<double>{2, 3, 3}), CoordsOf(ex::Centroid(As<IGeometry>(hole.p))))
      << "each geometry by its own centroid";

  // Within 1e-9 nothing moves; exactly 1e-9 moves.
  CComPtr<IGeometry> line = Shape(CLSID_Polyline, {{0, 0, 0}, {2, 0, 0}});
  // The line's middle is x = 1, so the offset is 1e-10, below the limit; the vertex stays exactly
  // 0, which is why plain equality is enough.
  ex::CenterGeometry(line, PointAt(1 + 1e-10, 0, 0));
  EXPECT_EQ(0, Points(line)[0].x);
  ex::CenterGeometry(line, PointAt(2, 0, kNaN));
  EXPECT_EQ(1, Points(line)[0].x);
  EXPECT_EQ(0, Points(line)[0].z) << "an offset that is not a number moves nothing in its axis";
}

TEST_F(ExtrusionTest, OutlineFollowsTheWallsByTheRatio) {
  auto outlineWith = [](BYTE transparency) {
    CComPtr<ISimpleLineSymbol> symbol = Make<ISimpleLineSymbol>(CLSID_SimpleLineSymbol);
    CComPtr<IRgbColor> colour = Colour(10, 20, 30);
    colour->put_Transparency(transparency);
    symbol->put_Color(CComPtr<IColor>(As<IColor>(colour.p)));
    return symbol;
  };
  auto outlineTransparency = [&]() {
    CComPtr<ISimpleLineSymbol> symbol;
    settings->get_OutlineLineSymbol(&symbol);
    CComPtr<IColor> colour;
    symbol->get_Color(&colour);
    BYTE value = 0;
    // Returned as an int so that a failed comparison prints a number and not a character.
    colour->get_Transparency(&value);
    return static_cast<int>(value);
  };
  // The ratio is the outline's value over the walls' in whole numbers. A new extrusion's walls
  // stand at 255, so 255 / 255 = 1 and the outline takes over 128.
  settings->putref_OutlineLineSymbol(outlineWith(255));
  settings->put_ExtrusionTransparency(128);
  EXPECT_EQ(128, outlineTransparency()) << "ratio 1";
  // The walls must stand at 100 when the new outline arrives: 255 / 100 gives 2, then 200 * 2 =
  // 400, and 400 - 256 = 144 is what fits in a byte.
  settings->put_ExtrusionTransparency(100);
  settings->putref_OutlineLineSymbol(outlineWith(255));
  settings->put_ExtrusionTransparency(200);
  EXPECT_EQ(144, outlineTransparency()) << "ratio 2: 400 in its low byte";
  // With the walls back at 255 the quotient 100 / 255 is cut to 0, and the outline becomes 0 for
  // whatever the walls are set to next.
  settings->put_ExtrusionTransparency(255);
  settings->putref_OutlineLineSymbol(outlineWith(100));
  settings->put_ExtrusionTransparency(90);
  EXPECT_EQ(0, outlineTransparency()) << "ratio 0";
  // Walls fully transparent: no quotient, the outline follows one to one.
  settings->put_ExtrusionTransparency(0);
  settings->putref_OutlineLineSymbol(outlineWith(60));
  settings->put_ExtrusionTransparency(77);
  EXPECT_EQ(77, outlineTransparency());
  // Transparency is accepted from 0 to 255. Depth refuses NaN, but a negative depth is valid.
  EXPECT_EQ(E_FAIL, settings->put_ExtrusionTransparency(256));
  EXPECT_EQ(E_FAIL, settings->put_ExtrusionTransparency(-1));
  EXPECT_EQ(E_FAIL, settings->put_ExtrusionDepth(kNaN));
  EXPECT_EQ(S_OK, settings->put_ExtrusionDepth(-3));
}

TEST_F(ExtrusionTest, RoundTripKeepsTheGivenGeometryNotTheSequence) {
  extrusion->put_Type(vexoGLExtrusionTypePolygon);
  extrusion->putref_Geometry(Shape(CLSID_Polygon, {{0, 0, 0}, {0, 6, 0}, {6, 6, 0}, {6, 0, 0}, {0, 0, 0}}));
  CComPtr<IArray> holes = Make<IArray>(CLSID_Array);
  holes->Add(Shape(CLSID_Polygon, {{2, 2, 0}, {2, 4, 0}, {4, 4, 0}, {4, 2, 0}, {2, 2, 0}}));
  extrusion->putref_InnerGeometries(holes);
  settings->put_ExtrusionDepth(7.5);
  // Set to the opposite of what the loaded object reports, which shows below that the flag is not
  // in the stream.
  settings->put_EnableAutoExtrusionDepth(VARIANT_FALSE);
  settings->put_ExtrusionTransparency(99);
  std::vector<VARTYPE> types = Items::SavedBy(extrusion).Types();
  // Stops the test before the comparison takes ten items from a shorter list. Only the first ten
  // types are fixed here, in their stream order.
  ASSERT_GE(types.size(), 11u);
  EXPECT_EQ((std::vector<VARTYPE>{VT_UNKNOWN, VT_INT, VT_I4, VT_UNKNOWN, VT_BOOL, VT_R8, VT_I4, VT_BOOL, VT_UNKNOWN,
                                  VT_R8}),
            std::vector<VARTYPE>(types.begin(), types.begin() + 10));

  CComPtr<IGeoExtrusion3D> loaded = RoundTrip<IGeoExtrusion3D>(extrusion, CLSID_GeoExtrusion3D);
  CComPtr<IGeometry> full;
  loaded->get_Geometry(&full);
  EXPECT_FALSE(full) << "the sequence waits for the geometry to be set again";
  vexoGLExtrusionTypeOption type = vexoGLExtrusionTypePolyline;
  loaded->get_Type(&type);
  EXPECT_EQ(vexoGLExtrusionTypePolygon, type);
  CComPtr<IArray> inner;
  loaded->get_InnerGeometries(&inner);
  LONG count = 0;
  inner->get_Count(&count);
  EXPECT_EQ(1, count);
  CComPtr<IExtrusion3D> loadedSettings = As<IExtrusion3D>(loaded.p);
  double depth = 0;
  loadedSettings->get_ExtrusionDepth(&depth);
  EXPECT_EQ(7.5, depth);
  VARIANT_BOOL autoDepth = VARIANT_FALSE;
  loadedSettings->get_EnableAutoExtrusionDepth(&autoDepth);
  EXPECT_EQ(VARIANT_TRUE, autoDepth) << "not saved";
  LONG transparency = 0;
  loadedSettings->get_ExtrusionTransparency(&transparency);
  EXPECT_EQ(99, transparency);
  // Loading is no change to the graphic, so the level stays at none.
  EXPECT_EQ(vexoGLUpdateNone, LevelOf(loaded));
  CComPtr<IPoint> centroid;
  As<IGraphic3D>(loaded.p)->get_Centroid(&centroid);
  // The centroid is available straight after loading although the sequence is not: the middle of
  // the 6 by 6 square.
  EXPECT_EQ((std::vector<double>{3, 3, 0}), CoordsOf(centroid));
}

}  // namespace
}  // namespace scene3dtest
