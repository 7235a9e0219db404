// Bad input: null arguments, empty geometry, zero-length segments, degenerate arcs, NaN coordinates and
// indices out of range give the standard HRESULT or the documented empty result, and change nothing.
#include "tests/host/geometry/GeometryTestSupport.h"

namespace geometrytest {
namespace {

// Calls geometry objects with input they cannot use and compares the returned HRESULT exactly,
// since S_FALSE counts as success to the COM macros. Refused calls answer E_POINTER or
// E_INVALIDARG, while input that is merely empty or flat answers S_OK or S_FALSE with a defined
// result. Output variables mostly start with a value the call must overwrite, so a call that
// writes nothing is noticed. The last test makes many refused calls on one polyline and then reads
// its vertices back, so a change made before a refusal would show there.
class BadInputTest : public GeometryTest {};

TEST_F(BadInputTest, NullArgumentsArePointerErrors) {
  // The line has two points, so index 0 is valid in the get_Point call and the null output pointer
  // alone accounts for the error.
  IPolylinePtr line = PolylineOf({{0, 0}, {1, 0}});
  IConstructPointPtr construct = Create<IConstructPoint>(CLSID_Point);
  IEnvelopePtr envelope = EnvelopeOf(0, 0, 1, 1);
  // A braced list is evaluated in order, so the calls run one after another on the same objects
  // and the index in a failure message counts from 0 at get_Length.
  HRESULT results[] = {
      line->get_Length(nullptr),
      line->QueryPointAlong(vexoNoExtension, 0, VARIANT_FALSE, nullptr),
      line->QueryEnvelope(nullptr),
      IPointCollectionPtr(line)->AddPoint(nullptr),
      IPointCollectionPtr(line)->get_Point(0, nullptr),
      ISegmentCollectionPtr(line)->AddSegment(nullptr),
      IGeometryCollectionPtr(line)->AddGeometry(nullptr),
      ITransform2DPtr(line)->Rotate(nullptr, 1),
      ITransform2DPtr(line)->MoveVector(nullptr),
      construct->ConstructAlong(nullptr, vexoNoExtension, 1, VARIANT_FALSE),
      construct->ConstructPerpendicular(nullptr, vexoNoExtension, Point(0, 0), 1, VARIANT_TRUE),
      construct->ConstructAngleIntersection(Point(0, 0), 0, nullptr, 1),
      envelope->Union(nullptr),
      envelope->Intersect(nullptr),
      IClonePtr(line)->Clone(nullptr),
      ITopologicalOperatorPtr(line)->Buffer(1, nullptr),
      IRelationalOperatorPtr(line)->Contains(nullptr, nullptr),
  };
  for (size_t i = 0; i < std::size(results); ++i) EXPECT_EQ(E_POINTER, results[i]) << "call " << i;
}

TEST_F(BadInputTest, EmptyGeometryGivesEmptyResults) {
  IPolylinePtr empty = Create<IPolyline>(CLSID_Polyline);
  EXPECT_EQ(0, Length(empty));
  // The point starts with real coordinates, so finding it empty afterwards proves that
  // QueryPointAlong cleared it and did not just leave it alone.
  IPointPtr p = Point(5, 5);
  EXPECT_EQ(S_FALSE, empty->QueryPointAlong(vexoNoExtension, 1, VARIANT_FALSE, p));
  VARIANT_BOOL isEmpty = VARIANT_FALSE;
  p->get_IsEmpty(&isEmpty);
  EXPECT_EQ(VARIANT_TRUE, isEmpty);
  IEnvelopePtr e;
  ASSERT_EQ(S_OK, IGeometryPtr(empty)->get_Envelope(&e));
  e->get_IsEmpty(&isEmpty);
  EXPECT_EQ(VARIANT_TRUE, isEmpty);
  IConstructPointPtr construct = Create<IConstructPoint>(CLSID_Point);
  EXPECT_EQ(S_FALSE, construct->ConstructAlong(ICurvePtr(empty), vexoNoExtension, 1, VARIANT_FALSE));
  // Starts as a number, so the NaN has to come from the call; isnan is needed because NaN never
  // compares equal, even to itself.
  double distance = 0;
  IProximityOperatorPtr(empty)->ReturnDistance(IGeometryPtr(Point(0, 0)), &distance);
  EXPECT_TRUE(std::isnan(distance));
  IGeometryPtr hull;
  ASSERT_EQ(S_OK, ITopologicalOperatorPtr(empty)->ConvexHull(&hull));
  hull->get_IsEmpty(&isEmpty);
  EXPECT_EQ(VARIANT_TRUE, isEmpty);
}

TEST_F(BadInputTest, ZeroLengthSegmentsAndDegenerateArcs) {
  ILinePtr dot = Line({1, 1}, {1, 1});
  EXPECT_EQ(0, Length(dot));
  double angle = 1;
  dot->get_Angle(&angle);
  EXPECT_EQ(0, angle);
  // With true the distance is a share of the length, so half of nothing still has to give the one
  // point (1, 1).
  XYZ along = Along(dot, 0.5, true);
  EXPECT_EQ(1, along.x);
  ILinePtr tangent = Create<ILine>(CLSID_Line);
  EXPECT_EQ(S_OK, ICurvePtr(dot)->QueryTangent(vexoNoExtension, 0, VARIANT_FALSE, 1, tangent));
  IConstructCircularArcPtr arc = Create<IConstructCircularArc>(CLSID_CircularArc);
  // No circle passes through three points on one line. The arc becomes the straight run from (0,
  // 0) to (2, 0), hence length 2 and middle (1, 0) below.
  EXPECT_EQ(S_FALSE, arc->ConstructThreePoints(Point(0, 0), Point(1, 0), Point(2, 0), VARIANT_TRUE));
  VARIANT_BOOL degenerate = VARIANT_FALSE;
  ISegmentPtr(arc)->get_IsDegenerate(&degenerate);
  EXPECT_EQ(VARIANT_TRUE, degenerate);
  EXPECT_NEAR(2, Length(arc), kEps);
  XYZ middle = Along(arc, 0.5, true);
  EXPECT_NEAR(1, middle.x, kEps);
  EXPECT_NEAR(0, middle.y, kEps);
  EXPECT_EQ(E_INVALIDARG, arc->ConstructCircle(Point(0, 0), 0, VARIANT_FALSE));
  // Coinciding ends with a half turn between them fix no centre.
  EXPECT_EQ(E_INVALIDARG, arc->ConstructEndPointsAngle(Point(0, 0), Point(0, 0), VARIANT_TRUE, kPi));
  // A chord of 4 needs a radius of at least 2, so radius 1 cannot span it.
  EXPECT_EQ(E_INVALIDARG, arc->ConstructEndPointsRadius(Point(0, 0), Point(4, 0), VARIANT_TRUE, 1, VARIANT_TRUE));
  LONG count = 0;
  ISegment* pieces[2] = {};
  // Pieces of length 0 would never use up the segment, so no count can be given.
  EXPECT_EQ(E_INVALIDARG, ISegmentPtr(Line({0, 0}, {1, 0}))->SplitDivideLength(0, 0, VARIANT_FALSE, 2, &count, pieces));
}

TEST_F(BadInputTest, NaNAndOutOfRangeChangeNothing) {
  IPolylinePtr line = PolylineOf({{0, 0}, {1, 0}});
  IPointCollectionPtr points(line);
  EXPECT_EQ(E_INVALIDARG, points->AddPoint(Create<IPoint>(CLSID_Point)));
  EXPECT_EQ(E_INVALIDARG, points->AddPoint(Point(kNaN, 1)));
  EXPECT_EQ(E_INVALIDARG, ITransform2DPtr(line)->Move(kNaN, 0));
  EXPECT_EQ(E_INVALIDARG, ITransform2DPtr(line)->Scale(Create<IPoint>(CLSID_Point), 2, 2));
  IPointPtr p;
  // Two vertices make 0 and 1 the valid indices; 2 is the first one past the end.
  EXPECT_EQ(E_INVALIDARG, points->get_Point(2, &p));
  EXPECT_EQ(E_INVALIDARG, points->get_Point(-1, &p));
  // The polyline has a single part, so a range of three from index 0 runs over the end and is
  // refused whole.
  EXPECT_EQ(E_INVALIDARG, IGeometryCollectionPtr(line)->RemoveGeometries(0, 3));
  VARIANT before;
  VariantInit(&before);
  before.vt = VT_I4;
  before.lVal = 9;
  EXPECT_EQ(E_INVALIDARG, points->AddPoint(Point(2, 2), &before));
  // Still two vertices, the second at x = 1: neither the refused additions nor the refused move
  // and scale left a trace.
  auto v = Vertices(line);
  ASSERT_EQ(2u, v.size());
  EXPECT_EQ(1, v[1].x);
  EXPECT_EQ(E_INVALIDARG, EnvelopeOf(0, 0, 1, 1)->PutCoords(0, kNaN, 1, 1));
  // A polygon takes no polyline; a polyline no envelope.
  EXPECT_EQ(E_INVALIDARG, IGeometryCollectionPtr(Create<IPolygon>(CLSID_Polygon))->AddGeometry(IGeometryPtr(line)));
  EXPECT_EQ(E_INVALIDARG, IGeometryCollectionPtr(line)->AddGeometry(IGeometryPtr(EnvelopeOf(0, 0, 1, 1))));
}

}  // namespace
}  // namespace geometrytest
