// Vector: products, angles and compass azimuths.
#include <cmath>

#include <gtest/gtest.h>

#include "scene3d/geo/Vector.h"

namespace halvo {
namespace {

// Checks Vector's operators on small hand-worked values: ^ is the cross product, * between two
// vectors the dot product, and * with a number scales.
TEST(VectorTest, ProductsAndLength) {
  EXPECT_EQ(Vector(0, 0, 1), Vector(1, 0, 0) ^ Vector(0, 1, 0));
  EXPECT_EQ(32, Vector(1, 2, 3) * Vector(4, 5, 6));
  EXPECT_EQ(Vector(5, 7, 9), Vector(1, 2, 3) + Vector(4, 5, 6));
  EXPECT_EQ(Vector(-3, -3, -3), Vector(1, 2, 3) - Vector(4, 5, 6));
  EXPECT_EQ(Vector(2, 4, 6), Vector(1, 2, 3) * 2.0);
  Vector v(3, 0, 4);
  EXPECT_EQ(5, v.GetLength());
  v.Normalize();
  EXPECT_DOUBLE_EQ(0.8, v.GetV()[2]);
}

TEST(VectorTest, AnglesAndAzimuths) {
  EXPECT_NEAR(90, Vector(1, 0, 0).AngleToVector(Vector(0, 1, 0)), 1e-7);
  EXPECT_NEAR(0, Vector(1, 2, 3).AngleToVector(Vector(1, 2, 3)), 1e-6);
  // Azimuths run clockwise from the positive y axis in degrees, 0 to 360, so west is 270 and not
  // -90.
  for (auto [x, y, azimuth] : {std::tuple{1.0, 0.0, 90.0}, {0.0, -1.0, 180.0}, {-1.0, 0.0, 270.0}, {-1.0, 1.0, 315.0}})
    EXPECT_NEAR(azimuth, Vector(x, y, 0).GetAzimuth(), 1e-6) << x << "," << y;
  // A zero vector points nowhere and yields NaN, not 0.
  EXPECT_TRUE(std::isnan(Vector().GetAzimuth()));
}

}  // namespace
}  // namespace halvo
