// Points and normals walked along a curve are exactly those its own distance queries give, for the distances
// a figure row asks (at vertices, inside segments, before the start, beyond the end, going back, not finite),
// on lines of several parts, areas of several rings, arcs and segments of no length.
#include <cmath>
#include <limits>
#include <vector>

#include "host/geometry/GeometryClassIds.h"
#include "tacticalrenderers/shapes/DistanceWalk.h"
#include "tests/tacticalrenderers/shapes/ShapesTestSupport.h"

namespace shapestest {
namespace {

class DistanceWalkTest : public ShapesTest {
 protected:
  // The distances: every vertex, and between them, then back and at the ends.
  static std::vector<double> DistancesOf(ICurve* curve) {
    double length = 0;
    curve->get_Length(&length);
    std::vector<double> distances = {-5, 0};
    const double step = length / 37;
    for (int k = 1; k <= 40; ++k) distances.push_back(k * step);
    for (double d : {10.0, 10.0, 0.5 * length, 0.25 * length, -1.0, length, 2 * length})
      distances.push_back(d);
    distances.push_back(std::numeric_limits<double>::quiet_NaN());
    distances.push_back(0.75 * length);
    return distances;
  }

  void ExpectWalkAsCurve(ICurve* curve, const std::vector<double>& extra) {
    std::vector<double> distances = DistancesOf(curve);
    distances.insert(distances.end(), extra.begin(), extra.end());
    shapes::DistanceWalk walk(curve);
    for (double distance : distances) {
      SCOPED_TRACE(distance);
      IPointPtr walked = Create<IPoint>(CLSID_Point).p, asked = Create<IPoint>(CLSID_Point).p;
      walk.PointAt(distance, walked);
      curve->QueryPointAlong(vexoNoExtension, distance, VARIANT_FALSE, asked);
      ExpectSamePoint(asked, walked);
      for (double length : {3.0, -2.0}) {
        ILinePtr walkedNormal = Create<ILine>(CLSID_Line).p, askedNormal = Create<ILine>(CLSID_Line).p;
        walk.NormalAt(distance, length, walkedNormal);
        curve->QueryNormal(vexoNoExtension, distance, VARIANT_FALSE, length, askedNormal);
        IPointPtr walkedEnd, askedEnd;
        walkedNormal->get_ToPoint(&walkedEnd);
        askedNormal->get_ToPoint(&askedEnd);
        ExpectSamePoint(askedEnd, walkedEnd);
      }
    }
  }

  static void ExpectSamePoint(IPoint* expected, IPoint* actual) {
    VARIANT_BOOL expectedEmpty = VARIANT_FALSE, actualEmpty = VARIANT_FALSE;
    expected->get_IsEmpty(&expectedEmpty);
    actual->get_IsEmpty(&actualEmpty);
    ASSERT_EQ(expectedEmpty, actualEmpty);
    if (expectedEmpty) return;
    const XY want = CoordsOf(expected), got = CoordsOf(actual);
    EXPECT_EQ(want.x, got.x);
    EXPECT_EQ(want.y, got.y);
  }
};

TEST_F(DistanceWalkTest, GivesWhatTheCurveGivesAtEveryDistance) {
  // A line of two parts, the first with a segment of no length; the vertex distances exactly.
  IPolylinePtr line = Polyline({Part{{0, 0}, {10, 0}, {10, 0}, {10, 7}, {-3, 7}}, Part{{50, 50}, {53, 46}}});
  ExpectWalkAsCurve(ICurvePtr(line), {10, 17, 30, 35, 17, 10});

  // An area of two rings.
  IPolygonPtr area = Polygon({{0, 0}, {0, 20}, {30, 20}, {30, 0}});
  IPointCollectionPtr hole = Create<IPointCollection>(CLSID_Ring).p;
  for (XY v : {XY{5, 5}, XY{10, 5}, XY{10, 10}, XY{5, 5}}) {
    IPointPtr vertex = Create<IPoint>(CLSID_Point).p;
    vertex->PutCoords(v.x, v.y);
    hole->AddPoint(vertex);
  }
  IGeometryCollectionPtr(area)->AddGeometry(IGeometryPtr(hole), nullptr, nullptr);
  ExpectWalkAsCurve(ICurvePtr(area), {20, 50, 70, 100, 105, 110, 0});

  // A line with an arc between straight segments.
  ICircularArcPtr bend = Create<ICircularArc>(CLSID_CircularArc).p;
  IPointPtr from = Create<IPoint>(CLSID_Point).p, through = Create<IPoint>(CLSID_Point).p,
            to = Create<IPoint>(CLSID_Point).p;
  from->PutCoords(10, 0);
  through->PutCoords(15, 5);
  to->PutCoords(20, 0);
  IConstructCircularArcPtr(bend)->ConstructThreePoints(from, through, to, VARIANT_FALSE);
  ISegmentCollectionPtr curved = Create<ISegmentCollection>(CLSID_Polyline).p;
  ILinePtr lead = Create<ILine>(CLSID_Line).p, tail = Create<ILine>(CLSID_Line).p;
  IPointPtr start = Create<IPoint>(CLSID_Point).p, end = Create<IPoint>(CLSID_Point).p;
  start->PutCoords(0, 0);
  end->PutCoords(20, -9);
  lead->PutCoords(start, from);
  tail->PutCoords(to, end);
  for (ISegment* segment : {ISegmentPtr(lead).GetInterfacePtr(), ISegmentPtr(bend).GetInterfacePtr(),
                            ISegmentPtr(tail).GetInterfacePtr()})
    curved->AddSegment(segment, nullptr, nullptr);
  ExpectWalkAsCurve(ICurvePtr(curved), {10, 12, 25.70796, 30});
}

TEST_F(DistanceWalkTest, ACurveWithoutSegmentsIsAskedAsAWhole) {
  for (IGeometryPtr shape : {IGeometryPtr(Create<IPolyline>(CLSID_Polyline).p), IGeometryPtr(Polyline({{4, 2}}))})
    ExpectWalkAsCurve(ICurvePtr(shape), {1});
}

}  // namespace
}  // namespace shapestest
