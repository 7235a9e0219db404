/*
 * Checks how a display transformation converts between map coordinates, device pixels, points and
 * scales. Each test starts with a fresh transformation from SetUp, gives it a visible box and a
 * device frame through Show, and compares the conversions with values worked out by hand. The box
 * is fitted whole and centred into the frame, with map y up and device y down, so most expected
 * numbers follow from the units per pixel and the spare margin.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/host/display/DisplayTestSupport.h"

namespace displaytest {
namespace {

class DisplayTransformationTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    transformation = Create<IDisplayTransformation>(CLSID_DisplayTransformation);
  }
  // The ASSERTs here return from Show alone: the calling test records the failure and goes on.
  // Settings such as rotation and resolution are not touched, so they carry over from one call to
  // the next within a test.
  void Show(double xMin, double yMin, double xMax, double yMax, tagRECT frame) {
    ASSERT_EQ(transformation->put_VisibleBounds(Envelope(xMin, yMin, xMax, yMax)), S_OK);
    ASSERT_EQ(transformation->put_DeviceFrame(&frame), S_OK);
  }
  CComPtr<IDisplayTransformation> transformation;
};

// Each row is checked in both directions, so the map and device points have to be exact images of
// each other.
struct MappingCase {
  const char* name;
  tagRECT frame;
  double rotation;
  double mapX, mapY;
  double deviceX, deviceY;
};

// In the 200 × 100 frame a map unit is one pixel and the box leaves 50 pixels free on either side,
// so map x 50 lands on 50 + 50 = 100. In the 50 × 100 frame the box shrinks to 50 × 50 pixels with
// 25 free above, so its upper right corner lands on (50, 25). At 90° the point 50 units east of
// the centre lands 50 pixels above it, a counter-clockwise turn.
TEST_F(DisplayTransformationTest, MapsMapPointsOntoTheDeviceAndBack) {
  // The box (0, 0)–(100, 100) fitted into the frame.
  const MappingCase cases[] = {
      {"wide frame: centre", {0, 0, 200, 100}, 0, 50, 50, 100, 50},
      {"wide frame: upper left of the box", {0, 0, 200, 100}, 0, 0, 100, 50, 0},
      {"wide frame: fitted lower left", {0, 0, 200, 100}, 0, -50, 0, 0, 100},
      {"inverted frame of exports", {0, 100, 200, 0}, 0, -50, 0, 0, 100},
      {"tall frame: two map units a pixel", {0, 0, 50, 100}, 0, 100, 100, 50, 25},
      {"turned a quarter: east points up", {0, 0, 100, 100}, 90, 100, 50, 50, 0},
      {"turned a quarter: north points left", {0, 0, 100, 100}, 90, 50, 100, 0, 50},
  };
  for (const MappingCase& c : cases) {
    SCOPED_TRACE(c.name);
    Show(0, 0, 100, 100, c.frame);
    // Set for the unturned rows too, since all rows share one transformation and would inherit an
    // earlier angle.
    transformation->put_Rotation(c.rotation);
    double dx = 0, dy = 0, x = 0, y = 0;
    ASSERT_EQ(transformation->FromMapCoords(c.mapX, c.mapY, &dx, &dy), S_OK);
    EXPECT_NEAR(dx, c.deviceX, 1e-9);
    EXPECT_NEAR(dy, c.deviceY, 1e-9);
    ASSERT_EQ(transformation->ToMapCoords(c.deviceX, c.deviceY, &x, &y), S_OK);
    EXPECT_NEAR(x, c.mapX, 1e-9);
    EXPECT_NEAR(y, c.mapY, 1e-9);
  }
}

TEST_F(DisplayTransformationTest, FramesAreNormalisedAndBoundsFitted) {
  // The frame comes in with top 100 and bottom 0 and is handed back with the two swapped. Its 2:1
  // shape widens the square box to 200 map units around the centre at 50, hence -50 to 150, while
  // the height stays 0 to 100.
  Show(0, 0, 100, 100, {0, 100, 200, 0});
  tagRECT frame{};
  transformation->get_DeviceFrame(&frame);
  EXPECT_EQ(frame.top, 0);
  EXPECT_EQ(frame.bottom, 100);
  CComPtr<IEnvelope> fitted;
  ASSERT_EQ(transformation->get_FittedBounds(&fitted), S_OK);
  double xMin, yMin, xMax, yMax;
  fitted->QueryCoords(&xMin, &yMin, &xMax, &yMax);
  EXPECT_DOUBLE_EQ(xMin, -50);
  EXPECT_DOUBLE_EQ(xMax, 150);
  EXPECT_DOUBLE_EQ(yMin, 0);
  EXPECT_DOUBLE_EQ(yMax, 100);
}

TEST_F(DisplayTransformationTest, PointsBecomeMapDistancesByResolution) {
  Show(0, 0, 100, 100, {0, 0, 100, 100});  // one map unit per pixel
  double map = 0, points = 0;
  transformation->FromPoints(72, &map);
  EXPECT_DOUBLE_EQ(map, 96);  // one inch at 96 dots per inch
  transformation->put_Resolution(300);
  transformation->FromPoints(72, &map);
  EXPECT_DOUBLE_EQ(map, 300);
  transformation->ToPoints(300, &points);
  EXPECT_DOUBLE_EQ(points, 72);
  // The resolution of 300 is still in force, so an inch is 300 pixels of two map units each: 600.
  Show(0, 0, 200, 200, {0, 0, 100, 100});  // two map units per pixel
  transformation->FromPoints(72, &map);
  EXPECT_DOUBLE_EQ(map, 600);
}

TEST_F(DisplayTransformationTest, ReferenceScaleScalesSymbolSizes) {
  Show(0, 0, 100, 100, {0, 0, 100, 100});
  double ratio = 0, map = 0;
  transformation->get_ScaleRatio(&ratio);
  EXPECT_NEAR(ratio, 96 / 0.0254, 1e-6);  // one metre per pixel at 96 dots per inch
  // The reference scale is twice the current one, so the map is enlarged two times against it and
  // sizes in points grow alike: an inch goes from 96 to 192 map units.
  transformation->put_ReferenceScale(2 * ratio);
  transformation->FromPoints(72, &map);
  EXPECT_NEAR(map, 192, 1e-9);
  transformation->put_ReferenceScale(0);
  // Setting the scale ratio changes the visible box instead: twice the ratio in the same frame
  // shows twice the width, 200 units.
  transformation->put_ScaleRatio(2 * ratio);
  CComPtr<IEnvelope> visible;
  transformation->get_VisibleBounds(&visible);
  double width = 0;
  visible->get_Width(&width);
  EXPECT_NEAR(width, 200, 1e-9);
}

TEST_F(DisplayTransformationTest, GeographicUnitsCountAsMetresOfADegree) {
  auto environment = Create<ISpatialReferenceFactory>(CLSID_SpatialReferenceEnvironment);
  CComPtr<IGeographicCoordinateSystem> wgs84;
  ASSERT_EQ(environment->CreateGeographicCoordinateSystem(vexoSRGeoCS_WGS1984, &wgs84), S_OK);
  transformation->putref_SpatialReference(wgs84);
  Show(0, 0, 1, 1, {0, 0, 100, 100});  // a hundredth of a degree per pixel
  double ratio = 0;
  transformation->get_ScaleRatio(&ratio);
  // The tolerance pins the metres per degree to 111319.49 itself, as a further 0.0008 would
  // already move the ratio by 0.03. The box's latitude plays no part either.
  EXPECT_NEAR(ratio, 0.01 * 111319.49 * 96 / 0.0254, 1e-3);
}

TEST_F(DisplayTransformationTest, RectanglesTransformBothWays) {
  Show(0, 0, 100, 100, {0, 0, 200, 100});
  tagRECT device{0, 0, 200, 100};
  CComPtr<IEnvelope> map = Create<IEnvelope>(CLSID_Envelope);
  // The direction decides which argument is read and which is filled: here the envelope is written
  // from the rectangle, below the other way round. A direction of 3 is refused.
  ASSERT_EQ(transformation->TransformRect(map, &device, vexoTransformToMap), S_OK);
  double xMin, yMin, xMax, yMax;
  map->QueryCoords(&xMin, &yMin, &xMax, &yMax);
  EXPECT_DOUBLE_EQ(xMin, -50);
  EXPECT_DOUBLE_EQ(xMax, 150);
  EXPECT_DOUBLE_EQ(yMin, 0);
  EXPECT_DOUBLE_EQ(yMax, 100);
  tagRECT back{};
  ASSERT_EQ(transformation->TransformRect(Envelope(0, 0, 100, 100), &back, vexoTransformToDevice), S_OK);
  EXPECT_EQ(back.left, 50);
  EXPECT_EQ(back.right, 150);
  EXPECT_EQ(back.top, 0);
  EXPECT_EQ(back.bottom, 100);
  EXPECT_EQ(transformation->TransformRect(map, &device, 3), E_INVALIDARG);
}

TEST_F(DisplayTransformationTest, DevicePixelsRoundTrip) {
  Show(0, 0, 100, 100, {0, 0, 100, 100});
  LONG x = 0, y = 0;
  CComPtr<IPoint> point;
  // Map y 74.6 is 100 - 74.6 = 25.4 pixels from the top, so both device coordinates are 25.4 and
  // become 25. The way back is from whole pixels: (10, 20) gives exactly (10, 80), with no half
  // pixel added.
  Point(25.4, 74.6)->QueryInterface(IID_IPoint, reinterpret_cast<void**>(&point));
  ASSERT_EQ(transformation->FromMapPoint(point, &x, &y), S_OK);
  EXPECT_EQ(x, 25);
  EXPECT_EQ(y, 25);
  CComPtr<IPoint> back;
  ASSERT_EQ(transformation->ToMapPoint(10, 20, &back), S_OK);
  double bx, by;
  back->QueryCoords(&bx, &by);
  EXPECT_DOUBLE_EQ(bx, 10);
  EXPECT_DOUBLE_EQ(by, 80);
}

TEST_F(DisplayTransformationTest, RefusesValuesThatAreNotSizes) {
  EXPECT_EQ(transformation->put_Resolution(0), E_INVALIDARG);
  EXPECT_EQ(transformation->put_Resolution(NAN), E_INVALIDARG);
  EXPECT_EQ(transformation->put_ReferenceScale(-1), E_INVALIDARG);
  // A newly created envelope has no extent yet and counts as a bad value, whereas a null pointer
  // has an error code of its own.
  EXPECT_EQ(transformation->put_VisibleBounds(Create<IEnvelope>(CLSID_Envelope)), E_INVALIDARG);
  EXPECT_EQ(transformation->put_VisibleBounds(nullptr), E_POINTER);
  EXPECT_EQ(transformation->put_DeviceFrame(nullptr), E_POINTER);
  double resolution = 0;
  transformation->get_Resolution(&resolution);
  // The refused calls have left the initial resolution in place.
  EXPECT_EQ(resolution, 96);
}

}  // namespace
}  // namespace displaytest
