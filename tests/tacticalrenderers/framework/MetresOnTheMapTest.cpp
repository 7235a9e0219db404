// Lengths on the ground as map distances: on a geographic map in degrees of the point's parallel, on a
// Mercator map as the span on the equator, on a transverse Mercator map as the ground length where the point
// stands (checked against the geodesic), and bad input refused.
#include <geodesic.h>

#include <cmath>
#include <utility>
#include <limits>

#include "host/geometry/SpatialReference.h"
#include "platform/atl/ComError.h"
#include "tacticalrenderers/framework/RendererHelper.h"
#include "tests/support/TestDisplay.h"
#include "tests/tacticalrenderers/framework/FrameworkTestSupport.h"

namespace frameworktest {
namespace {

constexpr double kMetresPerDegree = 111132.875;
constexpr double kWgs84A = 6378137.0, kWgs84F = 1 / 298.257223563;

class MetresOnTheMapTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    canvas = std::make_unique<testsupport::TestDisplay>(100, 100, 0, 0, 10, 10);
  }
  void TearDown() override {
    canvas.reset();
    FrameworkTest::TearDown();
  }
  ISpatialReferencePtr Projected(LONG code) {
    ISpatialReferenceFactoryPtr factory = Create<ISpatialReferenceFactory>(CLSID_SpatialReferenceEnvironment).p;
    IProjectedCoordinateSystemPtr system;
    EXPECT_EQ(S_OK, factory->CreateProjectedCoordinateSystem(code, &system));
    return ISpatialReferencePtr(system);
  }
  void ShowIn(ISpatialReference* reference) { canvas->Transformation()->putref_SpatialReference(reference); }
  // A point at the longitude and latitude, in the reference.
  IPointPtr PointIn(double longitude, double latitude, ISpatialReference* reference) {
    IPointPtr point = Point(longitude, latitude);
    point->putref_SpatialReference(RendererHelper::WGS84());
    point->Project(reference);
    return point;
  }
  double Convert(double metres, IPoint* point) {
    return RendererHelper::ConvertMetersToMapDistance(metres, point, canvas->Transformation());
  }
  HRESULT Refusal(double metres, IPoint* point, IDisplayTransformation* transformation) {
    try {
      RendererHelper::ConvertMetersToMapDistance(metres, point, transformation);
    } catch (const ComError& error) {
      return error.Error();
    }
    return S_OK;
  }

  std::unique_ptr<testsupport::TestDisplay> canvas;
};

struct LatitudeCase {
  const char* name;
  double latitude, metres, degrees;
};
void PrintTo(const LatitudeCase& c, std::ostream* out) { *out << c.name; }

class GeographicMapTest : public MetresOnTheMapTest, public ::testing::WithParamInterface<LatitudeCase> {};

// On a WGS 1984 map the distance is the span of longitude; a point's longitude plays no part.
TEST_P(GeographicMapTest, DegreesOfTheParallel) {
  const LatitudeCase& sample = GetParam();
  ShowIn(RendererHelper::WGS84());
  for (double longitude : {0.0, 10.0, -170.0}) {
    IPointPtr point = PointIn(longitude, sample.latitude, RendererHelper::WGS84());
    EXPECT_NEAR(sample.degrees, Convert(sample.metres, point), 1e-12) << longitude;
  }
}

INSTANTIATE_TEST_SUITE_P(Latitudes, GeographicMapTest,
                         ::testing::Values(LatitudeCase{"OneDegreeOnTheEquator", 0, kMetresPerDegree, 1.0},
                                           LatitudeCase{"TwoDegreesAtSixtyNorth", 60, kMetresPerDegree, 2.0},
                                           LatitudeCase{"TwoDegreesAtSixtySouth", -60, kMetresPerDegree, 2.0},
                                           LatitudeCase{"WestForANegativeLength", 0, -kMetresPerDegree, -1.0},
                                           LatitudeCase{"NothingForNothing", 45, 0, 0.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MetresOnTheMapTest, MercatorMapsTheSpanOnTheEquator) {
  ISpatialReferencePtr mercator = Projected(3857);
  ShowIn(mercator);
  constexpr double kMetresPerDegreeOfMercator = 111319.49079327357;
  for (double latitude : {0.0, 60.0})
    EXPECT_NEAR(1000 / (std::cos(latitude * RendererHelper::kPi / 180) * kMetresPerDegree) * kMetresPerDegreeOfMercator,
                Convert(1000, PointIn(5, latitude, mercator)), 1e-6)
        << latitude;
}

// On a UTM map the distance, walked east from the point on the map and taken back to the ground, is the
// length asked for (to the fixed metres-a-degree of the conversion, within a percent: its sphere is half a
// percent smaller than the ellipsoid near the poles), at low and high latitudes alike, and near a pole, where
// the parallel bends round the pole within the length (measured along the parallel, 20 km at 89.9 N came back
// 17.5 km).
TEST_F(MetresOnTheMapTest, TransverseMercatorGivesTheGroundLengthWhereThePointStands) {
  ISpatialReferencePtr utm = Projected(32632);
  ShowIn(utm);
  geod_geodesic geodesic;
  geod_init(&geodesic, kWgs84A, kWgs84F);
  for (const auto& [latitude, metres] : {std::pair{10.0, 2000.0}, {60.0, 2000.0}, {89.9, 20000.0}, {89.999, 5000.0}}) {
    IPointPtr point = PointIn(7.5, latitude, utm);
    const double distance = Convert(metres, point);
    double x = 0, y = 0;
    point->QueryCoords(&x, &y);
    IPointPtr east = Point(x + distance, y);
    east->putref_SpatialReference(utm);
    east->Project(RendererHelper::WGS84());
    double eastLongitude = 0, eastLatitude = 0;
    east->QueryCoords(&eastLongitude, &eastLatitude);
    double ground = 0;
    geod_inverse(&geodesic, latitude, 7.5, eastLatitude, eastLongitude, &ground, nullptr, nullptr);
    EXPECT_NEAR(metres, ground, metres / 100) << latitude;
  }
}

TEST_F(MetresOnTheMapTest, ThePointKeepsItsCoordinatesAndReference) {
  ISpatialReferencePtr utm = Projected(32632);
  ShowIn(RendererHelper::WGS84());
  IPointPtr point = PointIn(9, 50, utm);
  double x = 0, y = 0;
  point->QueryCoords(&x, &y);
  Convert(500, point);
  double afterX = 0, afterY = 0;
  point->QueryCoords(&afterX, &afterY);
  EXPECT_EQ(x, afterX);
  EXPECT_EQ(y, afterY);
  ISpatialReferencePtr reference;
  point->get_SpatialReference(&reference);
  EXPECT_EQ(utm.GetInterfacePtr(), reference.GetInterfacePtr());
}

// A length that is no number is refused with a reason rather than drawn as nothing; so is one the map cannot
// hold, and one reaching more than half round the earth (a zone 1e300 m wide was drawn as its labels, its
// outline somewhere far off); missing objects are E_POINTER.
TEST_F(MetresOnTheMapTest, BadLengthsAndMissingObjectsAreRefused) {
  ShowIn(Projected(32632));
  IPointPtr point = PointIn(9, 50, RendererHelper::WGS84());
  for (double metres : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity(), 1e300, -1e300, 2.1e7, -2.1e7})
    EXPECT_EQ(E_INVALIDARG, Refusal(metres, point, canvas->Transformation())) << metres;
  // Half round the earth is some 20,004 km.
  EXPECT_EQ(S_OK, Refusal(2e7, point, canvas->Transformation()));
  try {
    RendererHelper::ConvertMetersToMapDistance(std::nan(""), point, canvas->Transformation());
    ADD_FAILURE() << "a NaN length was converted";
  } catch (const ComError& error) {
    EXPECT_NE(std::wstring::npos, error.Description().find(L"metres"));
  }
  EXPECT_EQ(E_POINTER, Refusal(100, nullptr, canvas->Transformation()));
  EXPECT_EQ(E_POINTER, Refusal(100, point, nullptr));
}

TEST_F(MetresOnTheMapTest, TheGeographicSystemIsMadeOnce) {
  CComPtr<ISpatialReference> first = RendererHelper::WGS84(), second = RendererHelper::WGS84();
  ASSERT_TRUE(first);
  EXPECT_EQ(first.p, second.p);
}

}  // namespace
}  // namespace frameworktest
