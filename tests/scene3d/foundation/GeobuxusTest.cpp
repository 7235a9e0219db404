// Geobuxus: corners and sizes converted at the centre's latitude.
#include <gtest/gtest.h>

#include "scene3d/geo/Geobuxus.h"

namespace halvo {
namespace {

TEST(GeobuxusTest, CornersShareTheCentresAltitude) {
  const Geobuxus box(Geopunctus(10, 20, 300), 4, 2);
  EXPECT_EQ(Geopunctus(9, 18, 300), box.GetLowerLeft());
  EXPECT_EQ(Geopunctus(11, 22, 300), box.GetUpperRight());
  EXPECT_EQ(Geopunctus(11, 18, 300), box.GetUpperLeft());
  EXPECT_EQ(Geopunctus(9, 22, 300), box.GetLowerRight());
}

TEST(GeobuxusTest, SizesConvertAtTheCentresLatitude) {
  Geobuxus box(Geopunctus(60, 0, 0), 2, 1);
  EXPECT_NEAR(2 * 111132.875 / 2, box.GetWidthMeters(), 0.1);
  EXPECT_NEAR(Geopunctus::GeoDegreesToGLDistance(1, 60), box.GetHeightGL(), 1e-7);
  box.SetWidthMeters(111132.875f / 2 * 3);
  EXPECT_NEAR(3, box.GetWidthGeoDegrees(), 1e-4);
  box.SetHeightGL(box.GetWidthGL());
  // Both extents convert with the chord of one degree at the centre.
  EXPECT_NEAR(3, box.GetHeightGeoDegrees(), 1e-3);
  EXPECT_NE(box, Geobuxus(Geopunctus(60, 0, 0), 2, 1));
}

}  // namespace
}  // namespace halvo
