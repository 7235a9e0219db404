// Geopunctus: conversions between geographic points and the globe's GL frame both ways, distances along
// parallels, azimuths between points, interpolation and rotation.
#include <cmath>

#include <gtest/gtest.h>

#include "scene3d/geo/Geopunctus.h"

namespace halvo {
namespace {

// Conversions are checked against tables of known numbers, against round trips and against each
// other. In the GL frame the globe's centre is the origin and its radius is one unit: longitude 0
// on the equator lies on x, longitude 90 on y and the north pole on z. GlCase and AzimuthCase feed
// the two parameterised suites, while the single tests often build the expected point with another
// Geopunctus call. R turns metres into GL units throughout.
struct GlCase {
  float lat, lon, alt, defAltm, vex;
  float x, y, z;
};

class GeopunctusToGlTest : public ::testing::TestWithParam<GlCase> {};

TEST_P(GeopunctusToGlTest, LandsAtTheKnownGlPointAndComesBack) {
  const GlCase& c = GetParam();
  float x, y, z;
  Geopunctus(c.lat, c.lon, c.alt).ConvertToGLLocation(&x, &y, &z, c.defAltm, c.vex);
  EXPECT_NEAR(c.x, x, 1e-5);
  EXPECT_NEAR(c.y, y, 1e-5);
  EXPECT_NEAR(c.z, z, 1e-5);
  // A default altitude can replace the point's own, and at a pole all longitudes meet in one
  // point, so neither case can give back its input.
  if (c.defAltm != 0 || std::fabs(c.lat) == 90) return;
  const Geopunctus back = Geopunctus::ConvertFromGL(x, y, z, c.vex);
  EXPECT_NEAR(c.lat, back.GetLat(), 1e-3);
  EXPECT_NEAR(c.lon, back.GetLon(), 1e-3);
  // Near 1 a float steps by about 1e-7, a good part of a metre at globe scale, so the altitude
  // comes back only roughly.
  EXPECT_NEAR(c.alt, back.GetAltMeters(), 2.0);
}

const float R = Geopunctus::GLOBE_RADIUS_METERS;
// The case at -30, 60 worked through: the radius is 1 + 1/10 = 1.1, z = 1.1 * sin(-30) = -0.55,
// and the remaining 1.1 * cos(-30) = 0.9526 splits into x = 0.4763 and y = 0.8250 by longitude 60.
INSTANTIATE_TEST_SUITE_P(Points, GeopunctusToGlTest, ::testing::Values(
    GlCase{0, 0, 0, 0, 1, 1, 0, 0},
    GlCase{90, 0, 0, 0, 1, 0, 0, 1},
    GlCase{0, 90, R, 0, 1, 0, 2, 0},
    GlCase{0, 0, R, 0, 2, 3, 0, 0},                       // exaggeration doubles the height
    GlCase{45, -135, 0, 0, 1, -0.5f, -0.5f, 0.70710677f},
    GlCase{-30, 60, R / 10, 0, 1, 0.4763139f, 0.8249998f, -0.55f},
    // the default altitude: a floor when positive, a ceiling when negative
    GlCase{0, 0, 100, 500 * 1.0f, 1, (500 + R) / R, 0, 0},
    GlCase{0, 0, 100, 50, 1, (100 + R) / R, 0, 0},
    GlCase{0, 0, 100, -50, 1, (R - 50) / R, 0, 0},
    GlCase{0, 0, 100, -500, 1, (R - 500) / R, 0, 0},
    GlCase{0, 0, 100, 0, 1, (100 + R) / R, 0, 0}));

TEST(GeopunctusTest, NaNCoordinatesAreStoredAsZero) {
  const float nan = std::nanf("");
  Geopunctus point(nan, 12, nan);
  // NaN equals nothing, itself included, so this comparison can hold only if zeros were stored.
  // The valid coordinate beside them is kept.
  EXPECT_EQ(Geopunctus(0, 12, 0), point);
  point.SetCoords(3, nan, 4);
  EXPECT_EQ(Geopunctus(3, 0, 4), point);
  float lat = -1, alt = -1;
  // Null skips a coordinate the caller does not want.
  point.GetCoords(&lat, nullptr, &alt);
  EXPECT_EQ(3, lat);
  EXPECT_EQ(4, alt);
}

TEST(GeopunctusTest, ConvertFromGlOfThePolesAndTheOrigin) {
  const Geopunctus south = Geopunctus::ConvertFromGL(0, 0, -1, 1);
  EXPECT_NEAR(-90, south.GetLat(), 1e-4);
  EXPECT_NEAR(0, south.GetAltMeters(), 1e-3);
  // The origin has no direction, so both angles are expected to be 0 and the altitude one full
  // radius below the surface.
  const Geopunctus origin = Geopunctus::ConvertFromGL(0, 0, 0, 1);
  EXPECT_EQ(0, origin.GetLat());
  EXPECT_EQ(0, origin.GetLon());
  EXPECT_EQ(-R, origin.GetAltMeters());
}

TEST(GeopunctusTest, OffsetsMoveTheConvertedPointOnlyAndAnchorsIgnoreHeight) {
  const Geopunctus point(10, 20, 1000);
  float x, y, z, ex, ey, ez;
  // The altitude offset is added before the exaggeration; the other order would give 1000 x 2 +
  // 500 = 2500 m.
  point.ConvertToGLOffsetLocation(&x, &y, &z, 5, -10, 500, 0, 2);
  // (1000 + 500) x 2 = 3000 m above the surface at (15, 10)
  Geopunctus(15, 10, 3000).ConvertToGLLocation(&ex, &ey, &ez, 0, 1);
  EXPECT_NEAR(ex, x, 1e-6);
  EXPECT_NEAR(ey, y, 1e-6);
  EXPECT_NEAR(ez, z, 1e-6);
  EXPECT_EQ(Geopunctus(10, 20, 1000), point);
  point.ConvertToGLAnchor(&x, &y, &z);
  // Unit length means on the surface, although the point's altitude is 1000.
  EXPECT_NEAR(1.0, std::sqrt(x * x + y * y + z * z), 1e-6);
  Geopunctus(10, 20, 0).ConvertToGLLocation(&ex, &ey, &ez, 0, 1);
  EXPECT_NEAR(ex, x, 1e-6);
  EXPECT_NEAR(ez, z, 1e-6);
}

TEST(GeopunctusTest, DistancesAlongParallels) {
  EXPECT_EQ(111132.875f, Geopunctus::MetersPerDegreeLon(0));
  EXPECT_NEAR(111132.875 / 2, Geopunctus::MetersPerDegreeLon(60), 0.05);
  // The straight chord of one degree, 2 * sin(0.5 degrees). At latitude 60 the parallel is half as
  // long, since cos 60 = 0.5.
  const float chord = Geopunctus::GeoDegreesToGLDistance(1, 0);
  EXPECT_NEAR(0.0174531, chord, 1e-6);
  EXPECT_NEAR(chord / 2, Geopunctus::GeoDegreesToGLDistance(1, 60), 1e-6);
  // The conversion is linear in the one-degree chord. The true chord of three degrees is slightly
  // shorter than three of these.
  EXPECT_NEAR(3, Geopunctus::GLDistanceToGeoDegrees(3 * chord, 0), 1e-4);
  EXPECT_NEAR(2, Geopunctus::MetersToGeoDegrees(2 * 111132.875f, 0), 1e-5);
  EXPECT_NEAR(5000, Geopunctus::GLDistanceToMeters(Geopunctus::MetersToGLDistance(5000, 45), 45), 0.5);
}

struct AzimuthCase {
  float lat, lon;
  float azimuth;
};

class GeopunctusAzimuthTest : public ::testing::TestWithParam<AzimuthCase> {};

TEST_P(GeopunctusAzimuthTest, FromTheOrigin) {
  // The 179 for due south is the angle at the pivot between points one degree north and one degree
  // south: half of the 358-degree arc that joins them the long way round.
  EXPECT_NEAR(GetParam().azimuth, Geopunctus::CalculateAzimuth(Geopunctus(0, 0, 0), Geopunctus(GetParam().lat, GetParam().lon, 0)),
              2e-3);
}

// Angles are taken between chords at the pivot, not on the surface: due south is 179.
INSTANTIATE_TEST_SUITE_P(Directions, GeopunctusAzimuthTest, ::testing::Values(
    AzimuthCase{0, 1, 89.996f}, AzimuthCase{0, -1, 269.996f}, AzimuthCase{-1, 0, 179},
    AzimuthCase{1, 1, 44.993f}, AzimuthCase{0, 0, 0}, AzimuthCase{1, 0, 0}));

// The expected angle is 450 minus the azimuth, less a full turn from 360 up: 0 gives 450 and so
// 90, 180 gives 270. 540 gives -90, which stays negative.
TEST(GeopunctusTest, AngleConventions) {
  for (auto [azimuth, geo] : {std::pair{0.f, 90.f}, {90.f, 0.f}, {180.f, 270.f}, {270.f, 180.f}, {360.f, 90.f},
                              {45.5f, 44.5f}, {540.f, -90.f}})
    EXPECT_FLOAT_EQ(geo, Geopunctus::AzimuthToGeoAngle(azimuth)) << azimuth;
  EXPECT_EQ(100, Geopunctus::GeoToAzimuthAngle(-10));
  EXPECT_EQ(300, Geopunctus::GeorotationForAzimuth(60));
  // Values no integer holds keep their sign and end.
  EXPECT_TRUE(std::isinf(Geopunctus::AzimuthToGeoAngle(-INFINITY)));
  EXPECT_TRUE(std::isfinite(Geopunctus::AzimuthToGeoAngle(1e30f)));
}

TEST(GeopunctusTest, InterpolationMidpointAndRotation) {
  const Geopunctus from(0, 0, 0), to(3, 4, 0);
  EXPECT_EQ(Geopunctus(1.5f, 2, 0), from.FindMidpoint(to));
  // The second argument is a distance in degrees, not a fraction: the points are 5 apart (3-4-5),
  // so 2.5 is halfway. A distance of 10 runs on past the end to latitude 6.
  const Geopunctus part = from.Interpolate(to, 2.5f);
  EXPECT_NEAR(1.5, part.GetLat(), 1e-6);
  EXPECT_NEAR(2, part.GetLon(), 1e-6);
  const Geopunctus beyond = from.Interpolate(to, 10);
  EXPECT_NEAR(6, beyond.GetLat(), 1e-5);
  // Between identical points there is no direction: the point itself, not NaN.
  EXPECT_EQ(to, to.Interpolate(to, 1));
  const Geopunctus east = Geopunctus(1, 0, 7).RotateClockwise(Geopunctus(0, 0, 0), 90);
  EXPECT_NEAR(0, east.GetLat(), 1e-6);
  EXPECT_NEAR(1, east.GetLon(), 1e-6);
  EXPECT_EQ(7, east.GetAltMeters());
}

TEST(GeopunctusTest, GreatCircleDistanceOfIdenticalPointsIsZero) {
  const Geopunctus point(37.7f, -122.4f, 0);
  // Compared exactly, because rounding can push the cosine of a zero angle past 1, where acos
  // gives NaN.
  EXPECT_EQ(0, point.GreatCircleDistanceDegreesTo(point));
  EXPECT_NEAR(90, Geopunctus(0, 0, 0).GreatCircleDistanceDegreesTo(Geopunctus(0, 90, 0)), 1e-4);
  // This distance is flat, the root of 9 + 16; the great circle between these points is slightly
  // under 5. Altitude joins in at 111132.875 m to the degree.
  EXPECT_NEAR(5, Geopunctus(0, 0, 0).DistanceDegreesTo(Geopunctus(3, 4, 0)), 1e-6);
  EXPECT_NEAR(1, Geopunctus(0, 0, 0).DistanceDegreesTo(Geopunctus(0, 0, 111132.875f)), 1e-6);
}

TEST(GeopunctusTest, WithinIncludesItsBounds) {
  const Geopunctus point(10, 20, 0);
  // Latitude bounds come first, then longitude. The point sits on the lower latitude and the upper
  // longitude bound; the next two checks each fail on one axis alone.
  EXPECT_TRUE(point.Within(10, 11, 19, 20));
  EXPECT_FALSE(point.Within(10.5f, 11, 19, 20));
  EXPECT_FALSE(point.Within(0, 11, 20.5f, 21));
}

}  // namespace
}  // namespace halvo
