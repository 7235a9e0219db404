// The globe camera: geographic positions and GL units both ways, the viewing distance in both orientation
// modes, refused values, window and geographic positions both ways on frames of any shape, and the visible
// extent the view utility gives for the camera.
#include <cmath>
#include <string>
#include <utility>

#include "tests/host/globe/GlobeTestSupport.h"

namespace globetest {
namespace {

constexpr double kRadius = 6367444.5;
constexpr double kDegree = 3.14159265358979323846 / 180.0;

struct Position {
  double latitude, longitude, altitude;
};

class GlobeCameraRoundTripTest : public GlobeTest, public ::testing::WithParamInterface<Position> {};

TEST_P(GlobeCameraRoundTripTest, AnObserverPlacedInDegreesSitsOnTheGlobesAxesAndReadsBack) {
  const Position p = GetParam();
  ASSERT_EQ(S_OK, globeCamera->SetTargetLatLonAlt(0, 0, -kRadius));  // the centre
  ASSERT_EQ(S_OK, globeCamera->SetObserverLatLonAlt(p.latitude, p.longitude, p.altitude));
  CComPtr<IPoint> observer;
  ASSERT_EQ(S_OK, camera->get_Observer(&observer));
  double x = 0, y = 0, z = 0;
  observer->QueryCoords(&x, &y);
  observer->get_Z(&z);
  const double r = 1 + p.altitude / kRadius, lat = p.latitude * kDegree, lon = p.longitude * kDegree;
  EXPECT_NEAR(r * std::cos(lon) * std::cos(lat), x, 1e-12);
  EXPECT_NEAR(r * std::sin(lon) * std::cos(lat), y, 1e-12);
  EXPECT_NEAR(r * std::sin(lat), z, 1e-12);

  // Back through GL units: the point given as it was read.
  ASSERT_EQ(S_OK, camera->put_Observer(observer));
  double latitude = 0, longitude = 0, altitude = 0;
  ASSERT_EQ(S_OK, globeCamera->GetObserverLatLonAlt(&latitude, &longitude, &altitude));
  EXPECT_NEAR(p.latitude, latitude, 1e-9);
  if (std::abs(p.latitude) < 90) {
    EXPECT_NEAR(p.longitude, longitude, 1e-9);
  }
  EXPECT_NEAR(p.altitude, altitude, 1e-3);
  double distance = 0;
  ASSERT_EQ(S_OK, camera->get_ViewingDistance(&distance));
  EXPECT_NEAR(r, distance, 1e-12) << "from the centre in the global mode";
}

INSTANTIATE_TEST_SUITE_P(Positions, GlobeCameraRoundTripTest,
                         ::testing::Values(Position{0, 0, 1000}, Position{45, 90, 2500000}, Position{-33.5, -151.25, 12000},
                                           Position{89.5, 179.5, 20000000}, Position{-10, 170, 0}));

TEST_F(GlobeTest, TheViewingDistanceIsMeasuredAsTheOrientationModeSaysAndMovesTheObserverAlongItsLine) {
  LookDownAt(30, 10, 1000000);
  double distance = 0;
  camera->get_ViewingDistance(&distance);
  EXPECT_NEAR(1 + 1000000 / kRadius, distance, 1e-12);
  ASSERT_EQ(S_OK, globeCamera->put_OrientationMode(vexoGlobeCameraOrientationLocal));
  camera->get_ViewingDistance(&distance);
  EXPECT_NEAR(1000000 / kRadius, distance, 1e-12);
  ASSERT_EQ(S_OK, camera->put_ViewingDistance(0.5));
  double latitude = 0, longitude = 0, altitude = 0;
  globeCamera->GetObserverLatLonAlt(&latitude, &longitude, &altitude);
  EXPECT_NEAR(10, latitude, 1e-9);
  EXPECT_NEAR(30, longitude, 1e-9);
  EXPECT_NEAR(0.5 * kRadius, altitude, 1e-3);
  ASSERT_EQ(S_OK, globeCamera->put_OrientationMode(vexoGlobeCameraOrientationGlobal));
  ASSERT_EQ(S_OK, camera->put_ViewingDistance(3.0));
  globeCamera->GetObserverLatLonAlt(&latitude, &longitude, &altitude);
  EXPECT_NEAR(2.0 * kRadius, altitude, 1e-3);

  // Refused: nothing moves.
  EXPECT_EQ(E_INVALIDARG, camera->put_ViewingDistance(-1));
  EXPECT_EQ(E_INVALIDARG, camera->put_ViewFieldAngle(180));
  EXPECT_EQ(E_INVALIDARG, globeCamera->SetObserverLatLonAlt(10, 30, 0)) << "the observer on the target";
  EXPECT_EQ(E_INVALIDARG, globeCamera->SetObserverLatLonAlt(91, 0, 0));
  globeCamera->GetObserverLatLonAlt(&latitude, &longitude, &altitude);
  EXPECT_NEAR(2.0 * kRadius, altitude, 1e-3);
}

struct ExtentCase {
  double longitude, latitude, altitude;
  double halfHeight;  // degrees
};

class GlobeViewExtentTest : public GlobeTest, public ::testing::WithParamInterface<ExtentCase> {};

// A camera looking straight down with a view field angle a from the height h above a square frame: the
// frame's upper edge meets the surface asin((1 + h) sin(a/2)) - a/2 from the point below; when the whole globe
// is in view, the horizon lies acos(1 / (1 + h)) away.
double HalfHeight(double altitude, double fieldAngle) {
  const double distance = 1 + altitude / kRadius, half = fieldAngle / 2 * kDegree;
  const double across = distance * std::sin(half);
  if (across >= 1) return std::acos(1 / distance) / kDegree;
  return (std::asin(across) - half) / kDegree;
}

TEST_P(GlobeViewExtentTest, TheVisibleExtentIsWhatTheCameraSees) {
  const ExtentCase c = GetParam();
  LookDownAt(c.longitude, c.latitude, c.altitude);
  double angle = 0;
  camera->get_ViewFieldAngle(&angle);
  const double half = c.halfHeight > 0 ? c.halfHeight : HalfHeight(c.altitude, angle);
  CComPtr<IEnvelope> extent = cartotest::MakeEnvelope(0, 0, 1, 1);
  ASSERT_EQ(S_OK, viewUtil->QueryVisibleGeographicExtent(extent));
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  extent->QueryCoords(&xMin, &yMin, &xMax, &yMax);
  EXPECT_NEAR(c.latitude - half, yMin, 0.03 * half + 0.01);
  EXPECT_NEAR(c.latitude + half, yMax, 0.03 * half + 0.01);
  EXPECT_NEAR(c.longitude, (xMin + xMax) / 2, 0.03 * half + 0.01);
  // Every corner of the frame that shows the globe lies inside.
  for (auto [x, y] : {std::pair<LONG, LONG>{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}}) {
    double longitude = 0, latitude = 0;
    VARIANT_BOOL onGlobe = VARIANT_FALSE;
    viewUtil->WindowToGeographic(x, y, &longitude, &latitude, &onGlobe);
    if (onGlobe != VARIANT_TRUE) continue;
    EXPECT_LE(yMin - 0.01, latitude);
    EXPECT_GE(yMax + 0.01, latitude);
  }
}

INSTANTIATE_TEST_SUITE_P(Cameras, GlobeViewExtentTest,
                         ::testing::Values(ExtentCase{20, 0, 600000, 0}, ExtentCase{-75, 10, 50000, 0},
                                           ExtentCase{20, 0, 3.5 * kRadius, 0}));

// A pole in view: every longitude, from the pole down to the latitudes the frame shows and no further (the
// whole world made the globe's drape of a polar view cover the globe, its symbols sized for all of it).
TEST_F(GlobeTest, APoleInViewGivesEveryLongitudeDownToWhatTheFrameShows) {
  LookDownAt(0, 85, 4000000);
  CComPtr<IEnvelope> extent = cartotest::MakeEnvelope(0, 0, 1, 1);
  ASSERT_EQ(S_OK, viewUtil->QueryVisibleGeographicExtent(extent));
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  extent->QueryCoords(&xMin, &yMin, &xMax, &yMax);
  EXPECT_EQ(-180, xMin);
  EXPECT_EQ(180, xMax);
  EXPECT_EQ(90, yMax);
  // Down to the lowest corner of the frame.
  double lowest = 90;
  for (auto [x, y] : {std::pair<LONG, LONG>{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}}) {
    double longitude = 0, latitude = 0;
    VARIANT_BOOL onGlobe = VARIANT_FALSE;
    viewUtil->WindowToGeographic(x, y, &longitude, &latitude, &onGlobe);
    if (onGlobe == VARIANT_TRUE) lowest = std::min(lowest, latitude);
  }
  EXPECT_LT(lowest, 80);
  EXPECT_LE(yMin, lowest + 0.01);
  EXPECT_NEAR(lowest, yMin, 0.5);
}

TEST_F(GlobeTest, WindowAndGeographyAreInverse) {
  LookDownAt(-40, 25, 3000000);
  // On a square, a wide and a tall frame.
  for (auto [width, height] : {std::pair<LONG, LONG>{size, size}, {320, 200}, {200, 320}}) {
    ASSERT_EQ(S_OK, frame->SetFrameSize(width, height));
    for (auto [lon, lat] : {std::pair<double, double>{-40, 25}, {-43, 21}, {-37, 28}}) {
      SCOPED_TRACE(std::to_string(width) + " by " + std::to_string(height));
      auto [x, y] = WindowOf(lon, lat);
      double longitude = 0, latitude = 0;
      VARIANT_BOOL onGlobe = VARIANT_FALSE;
      ASSERT_EQ(S_OK, viewUtil->WindowToGeographic(x, y, &longitude, &latitude, &onGlobe));
      EXPECT_EQ(VARIANT_TRUE, onGlobe);
      EXPECT_NEAR(lon, longitude, 0.2);
      EXPECT_NEAR(lat, latitude, 0.2);
    }
  }
  ASSERT_EQ(S_OK, frame->SetFrameSize(size, size));
  // The far side is hidden, the sky is no place.
  LONG x = 0, y = 0;
  VARIANT_BOOL visible = VARIANT_TRUE;
  viewUtil->GeographicToWindow(140, -25, 0, &x, &y, &visible);
  EXPECT_EQ(VARIANT_FALSE, visible);
  LookDownAt(0, 0, 3.0 * kRadius);
  double longitude = 0, latitude = 0;
  VARIANT_BOOL onGlobe = VARIANT_TRUE;
  viewUtil->WindowToGeographic(0, 0, &longitude, &latitude, &onGlobe);
  EXPECT_EQ(VARIANT_FALSE, onGlobe);
}

}  // namespace
}  // namespace globetest
