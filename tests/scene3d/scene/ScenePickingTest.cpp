// Picking, the track rectangle and the conversions between window pixels and geographic positions, each
// carried out by a frame of the globe.
#include <cmath>

#include <GL/gl.h>

#include <tuple>

#include "host/data/DataInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "tests/scene3d/scene/SceneTestSupport.h"

namespace scenetest {
namespace {


using ScenePickingTest = SceneTest;

// The three pixels are sampled with the scene bound but empty, then again after
// UninitializeContext. They are compared for exact equality, so a colour shift from GL state the
// empty scene left changed would fail here.
TEST_F(ScenePickingTest, ABoundSceneWithNothingToDrawLeavesTheGlobesFrameAsItWas) {
  Redraw();
  const COLORREF bound[3] = {Pixel(size / 2, size / 2), Pixel(size / 2, 10), Pixel(10, size / 2)};
  manager->UninitializeContext();
  Redraw();
  EXPECT_EQ(bound[0], Pixel(size / 2, size / 2));
  EXPECT_EQ(bound[1], Pixel(size / 2, 10));
  EXPECT_EQ(bound[2], Pixel(10, size / 2));
}

TEST_F(ScenePickingTest, APointPickReturnsTheGraphicUnderThePixelAndNothingOverTheBareGlobe) {
  CComPtr<IGraphic3D> red = Sphere(4, 4, kRed), green = Sphere(-6, -5, kGreen);
  manager->AddGraphic(red);
  manager->AddGraphic(green);
  manager->Refresh();
  // The tuples carry raw pointers that hold no reference; red and green own the graphics and
  // outlive the loop.
  for (auto [graphic, longitude, latitude] : {std::tuple{red.p, 4.0, 4.0}, std::tuple{green.p, -6.0, -5.0}}) {
    auto [x, y] = WindowOf(longitude, latitude);
    // Declared inside the loop so that each pick gets an empty pointer: writing through the
    // address of a CComPtr that still holds an object would lose that reference.
    CComPtr<IGraphic3D> hit;
    ASSERT_EQ(S_OK, CComQIPtr<ISelection3D>(manager)->HitTestPoint(x, y, &hit));
    EXPECT_EQ(graphic, hit.p) << longitude << ", " << latitude;
  }
  auto [x, y] = WindowOf(-8, 8);
  CComPtr<IGraphic3D> none;
  // A miss is a success: the call still returns S_OK and only the graphic is null.
  ASSERT_EQ(S_OK, CComQIPtr<ISelection3D>(manager)->HitTestPoint(x, y, &none));
  EXPECT_EQ(nullptr, none.p);
  // The frames after the picks draw as before.
  Redraw();
  EXPECT_TRUE(Shows(PixelAt(4, 4), kRed));
}

TEST_F(ScenePickingTest, TheNearerOfTwoGraphicsUnderThePixelWins) {
  // Both spheres stand over one position, the second 300000 m up and so nearer the camera. The low
  // one is added first, so returning simply the first graphic added would fail.
  CComPtr<IGraphic3D> low = Sphere(4, 4, kRed), high = Sphere(4, 4, kGreen, 0.05, 300000);
  manager->AddGraphic(low);
  manager->AddGraphic(high);
  manager->Refresh();
  auto [x, y] = WindowOf(4, 4);
  CComPtr<IGraphic3D> hit;
  ASSERT_EQ(S_OK, CComQIPtr<ISelection3D>(manager)->HitTestPoint(x, y, &hit));
  EXPECT_EQ(high.p, hit.p);
}

TEST_F(ScenePickingTest, ARectanglePickCollectsTheGraphicsInsideIt) {
  CComPtr<IGraphic3D> red = Sphere(4, 4, kRed), green = Sphere(-6, -5, kGreen), far = Sphere(10, -12, kRed, 0.03);
  for (IGraphic3D* graphic : {red.p, green.p, far.p}) manager->AddGraphic(graphic);
  manager->Refresh();
  // Window y grows downwards, so the northern latitude gives the top. The corners at (-7, 5) and
  // (5, -6) leave red at (4, 4) and green at (-6, -5) a degree or more inside, while far at (10,
  // -12) is outside both in longitude and in latitude.
  auto [left, top] = WindowOf(-7, 5);
  auto [right, bottom] = WindowOf(5, -6);
  CComPtr<ISet> set;
  // The last two numbers are a width and a height, not the opposite corner.
  ASSERT_EQ(S_OK, CComQIPtr<ISelection3D>(manager)->HitTestRect(left, top, right - left, bottom - top, &set));
  VARIANT_BOOL found = VARIANT_FALSE;
  set->Find(red, &found);
  EXPECT_EQ(VARIANT_TRUE, found);
  set->Find(green, &found);
  EXPECT_EQ(VARIANT_TRUE, found);
  set->Find(far, &found);
  EXPECT_EQ(VARIANT_FALSE, found);
}

TEST_F(ScenePickingTest, APickWithRenderingOffFindsNothingAndLeavesTheContextDrawing) {
  CComPtr<IGraphic3D> red = Sphere(4, 4, kRed);
  manager->AddGraphic(red);
  manager->Refresh();
  manager->ToggleRendering(VARIANT_FALSE);
  auto [x, y] = WindowOf(4, 4);
  CComPtr<IGraphic3D> hit;
  ASSERT_EQ(S_OK, CComQIPtr<ISelection3D>(manager)->HitTestPoint(x, y, &hit));
  EXPECT_EQ(nullptr, hit.p);
  CComPtr<ISet> set;
  ASSERT_EQ(S_OK, CComQIPtr<ISelection3D>(manager)->HitTestRect(0, 0, size, size, &set));
  // Starts at -1 so that a zero can only have been written by get_Count.
  LONG count = -1;
  set->get_Count(&count);
  EXPECT_EQ(0, count);
  // Zero is not a render mode, so the check also shows that the query answered. A context left in
  // selection mode would draw no pixels in later frames.
  GLint mode = 0;
  glGetIntegerv(GL_RENDER_MODE, &mode);
  EXPECT_EQ(GL_RENDER, mode);
  // Rendering has to be on again before the redraw, or the sphere could not show.
  manager->ToggleRendering(VARIANT_TRUE);
  Redraw();
  EXPECT_TRUE(Shows(PixelAt(4, 4), kRed));
}

TEST_F(ScenePickingTest, APickWithoutAViewerFindsNothingAndLeavesTheContextDrawing) {
  CComPtr<ISceneManager3D> unbound;
  CComObject<halvo::SceneManager3D>* object = nullptr;
  ASSERT_EQ(S_OK, CComObject<halvo::SceneManager3D>::CreateInstance(&object));
  // CreateInstance hands over an object with a reference count of zero. This assignment takes the
  // first reference, which must happen before any interface is queried and released.
  unbound = object;
  CComPtr<IGraphic3D> hit;
  ASSERT_EQ(S_OK, CComQIPtr<ISelection3D>(unbound)->HitTestPoint(10, 10, &hit));
  EXPECT_EQ(nullptr, hit.p);
  GLint mode = 0;
  glGetIntegerv(GL_RENDER_MODE, &mode);
  EXPECT_EQ(GL_RENDER, mode);
}

struct Place {
  double longitude, latitude;
};
class WindowRoundTripTest : public SceneTest, public ::testing::WithParamInterface<Place> {};

TEST_P(WindowRoundTripTest, AGeographicPositionComesBackToItsPixel) {
  // A copy of the position, needed because the point itself is handed back by the reverse
  // conversion and cannot serve as the expected value.
  const Place place = GetParam();
  CComQIPtr<ILocationHelper3D> helper(manager);
  CComPtr<IPoint> point = globetest::Create<IPoint>(CLSID_Point);
  point->PutCoords(place.longitude, place.latitude);
  point->put_Z(std::nan(""));  // counts as the surface
  LONG x = -1, y = -1;
  ASSERT_EQ(S_OK, helper->GeographicToWindow(point, &x, &y));
  auto [hostX, hostY] = WindowOf(place.longitude, place.latitude);
  EXPECT_NEAR(hostX, x, 1);
  EXPECT_NEAR(hostY, y, 1);
  CComPtr<IPoint> back;
  ASSERT_EQ(S_OK, helper->WindowToGeographic(x, y, &back));
  EXPECT_EQ(point.p, back.p) << "the scene's own point, last handed in";
  double longitude = 0, latitude = 0, altitude = 0;
  back->QueryCoords(&longitude, &latitude);
  back->get_Z(&altitude);
  // Window coordinates are whole pixels, so the way back cannot be exact; the tolerance is about
  // two pixels.
  const double pixelDegrees = 0.2;  // a pixel of this view is about 0.1 degrees
  EXPECT_NEAR(place.longitude, longitude, pixelDegrees);
  EXPECT_NEAR(place.latitude, latitude, pixelDegrees);
  // The point went in with a NaN height, and any comparison with NaN is false, so this also fails
  // if the reverse conversion leaves Z unwritten.
  EXPECT_LT(std::abs(altitude), 30000) << "on the globe's surface, within its facets";
}

// The places lie on both sides of the equator and of the zero meridian, so a flipped sign on
// either axis shows up.
INSTANTIATE_TEST_SUITE_P(Places, WindowRoundTripTest,
                         ::testing::Values(Place{0.5, 0.5}, Place{7, 3}, Place{-9, -6}, Place{4, -8}));

TEST_F(ScenePickingTest, PixelsBecomeDegreesAndMetresOfTheView) {
  CComQIPtr<ILocationHelper3D> helper(manager);
  double degrees = 0, metres = 0;
  ASSERT_EQ(S_OK, helper->PixelsToDegrees(100, &degrees));
  ASSERT_EQ(S_OK, helper->PixelsToMeters(100, &metres));
  // 100 pixels near the centre of the view, measured along the globe through the host's own conversion.
  double west = 0, east = 0, latitude = 0;
  VARIANT_BOOL on = VARIANT_FALSE;
  // The two samples lie on one row, 50 pixels either side of the middle, so east - west spans the
  // same 100 pixels given to the helper.
  ASSERT_EQ(S_OK, viewUtil->WindowToGeographic(size / 2 - 50, size / 2, &west, &latitude, &on));
  ASSERT_EQ(S_OK, viewUtil->WindowToGeographic(size / 2 + 50, size / 2, &east, &latitude, &on));
  // The scene measures at the camera's viewing distance, the host on the surface below it: within a third.
  EXPECT_GT(degrees, (east - west) * 0.9);
  // With a span of 10 degrees, for example, the two bounds accept results between 9 and 17
  // degrees.
  EXPECT_LT(degrees, (east - west) * 1.7);
  // Metres follow from degrees by one fixed factor: 10 degrees give 1111328.75 m.
  EXPECT_NEAR(degrees * 111132.875, metres, 1);
  double none = -1;
  ASSERT_EQ(S_OK, helper->PixelsToDegrees(0, &none));
  EXPECT_EQ(0, none);
  EXPECT_EQ(E_POINTER, helper->PixelsToDegrees(5, nullptr));
}

TEST_F(ScenePickingTest, ATrackRectangleIsDrawnWhileTrackingAndReportsItsSizeWhenFinished) {
  CComQIPtr<IOrthoTrack3D> track(manager);
  ASSERT_EQ(S_OK, track->StartTrackRect(40, 40));
  ASSERT_EQ(S_OK, track->UpdateTrackRect(200, 120));
  // With corners (40, 40) and (200, 120), x = 120 is halfway along the top edge at y = 40, so this
  // pixel lies on the black outline.
  EXPECT_TRUE(globetest::Near(RGB(0, 0, 0), Pixel(120, 40), 10)) << globetest::ColourText(Pixel(120, 40));
  double width = 0, height = 0;
  ASSERT_EQ(S_OK, track->FinishTrackRect(&width, &height));
  // Only the ratio is checked, which does not depend on the unit of the two sizes: 160 / 80 = 2.
  EXPECT_NEAR(2.0, width / height, 0.05);  // 160 by 80 pixels
  EXPECT_FALSE(globetest::Near(RGB(0, 0, 0), Pixel(120, 40), 10));
  // Finishing again with no track started still succeeds, and overwrites the earlier width with
  // zero.
  ASSERT_EQ(S_OK, track->FinishTrackRect(&width, &height));
  EXPECT_EQ(0, width);
  EXPECT_EQ(E_POINTER, track->FinishTrackRect(nullptr, &height));
}

}  // namespace
}  // namespace scenetest
