// Ellipsoids and partial ellipsoids: the mesh placed at the centroid in the local frame there, scaled by its
// full extents, turned by the heading, drawn as frame, fill and selection; sectors by azimuth and inclination.
#include <algorithm>
#include <cmath>

#include "scene3d/renderables/RenderEllipsoid.h"
#include "scene3d/renderables/RenderPartialEllipsoid.h"
#include "tests/scene3d/renderables/RenderTestSupport.h"

namespace scene3dtest {
namespace {

using halvo::Geopunctus;
using halvo::RenderEllipsoid;
using halvo::RenderPartialEllipsoid;

constexpr double kHalfView = 0.05;  // GL units from the view's centre to its edge
// In this parallel projection depth is linear between these two, so BoxOf can turn a window depth
// back into a distance with one multiplication.
constexpr double kNear = 0.0005, kFar = 10;

// Every bound starts on the wrong side of its range, so the first vertex replaces all six. With no
// vertices the box stays inverted, east -9 and west 9, and a comparison with a real extent fails.
struct Box {
  double east = -9, west = 9, north = -9, south = 9, nearest = 99, farthest = -99;
};

class RenderEllipsoidTest : public RenderTest {
 protected:
  // Straight down on (0, 0) from 0.2 above the surface, without perspective: window x is east, y north, and
  // the depth the distance from the camera.
  void SetUp() override {
    // The base set-up runs first because this projection replaces the one in force. GL_MODELVIEW
    // is made current again at the end, so later matrix calls do not land on the projection.
    RenderTest::SetUp();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-kHalfView, kHalfView, -kHalfView, kHalfView, kNear, kFar);
    glMatrixMode(GL_MODELVIEW);
  }
  Box BoxOf(const std::function<void()>& draw) {
    Box b;
    for (const WindowVertex& v : AllVertices(Feedback(draw))) {
      // A window position runs from 0 to kSize and is brought to -1..1, then to GL units: x at
      // three quarters of kSize gives 0.5 * 0.05 = 0.025 east. Window y counts downwards, hence
      // the reversed sign: y 0 is 0.05 north.
      const double east = (v.x / kSize * 2 - 1) * kHalfView, north = (1 - v.y / kSize * 2) * kHalfView;
      const double distance = kNear + v.z * (kFar - kNear);
      b.east = std::max(b.east, east);
      b.west = std::min(b.west, east);
      b.north = std::max(b.north, north);
      b.south = std::min(b.south, north);
      b.nearest = std::min(b.nearest, distance);
      b.farthest = std::max(b.farthest, distance);
    }
    return b;
  }
  // Takes ownership of the raw pointer. Tests that need the setters of RenderPartialEllipsoid keep
  // their own typed pointer beside the result; it is valid only as long as the returned owner
  // lives and must not be deleted.
  static std::unique_ptr<RenderEllipsoid> At00(RenderEllipsoid* e) {
    e->SetCentroidLocation(Geopunctus(0, 0, 0), false);
    return std::unique_ptr<RenderEllipsoid>(e);
  }
};

TEST_F(RenderEllipsoidTest, TheMeshSpansItsFullExtentsSouthEastAndUp) {
  auto e = At00(new RenderEllipsoid(2));
  // Half of each extent lies on either side of the centre: 0.03 along y gives 0.015 east and west,
  // 0.02 along x gives 0.01 north and south, and 0.04 along z gives distances of 0.2 - 0.02 and
  // 0.2 + 0.02.
  e->SetSize(0.02f, 0.03f, 0.04f);  // x south, y east, z up
  const Box b = BoxOf([&] { e->Render(View()); });
  EXPECT_NEAR(0.015, b.east, 1e-5);
  EXPECT_NEAR(-0.015, b.west, 1e-5);
  EXPECT_NEAR(0.01, b.north, 1e-5);
  EXPECT_NEAR(-0.01, b.south, 1e-5);
  EXPECT_NEAR(0.18, b.nearest, 1e-4);  // the camera is 0.2 above the centre
  EXPECT_NEAR(0.22, b.farthest, 1e-4);
}

TEST_F(RenderEllipsoidTest, AHeadingTurnsTheMeshClockwiseAboutUp) {
  auto e = At00(new RenderEllipsoid(2));
  e->SetSize(0.02f, 0.03f, 0.04f);
  e->SetHeading(90, false);
  const Box b = BoxOf([&] { e->Render(View()); });
  // A quarter turn swaps the horizontal extents: the 0.03 that lay east to west now reaches 0.015
  // north, and the 0.02 reaches 0.01 east.
  EXPECT_NEAR(0.01, b.east, 1e-4);
  EXPECT_NEAR(0.015, b.north, 1e-4);
}

TEST_F(RenderEllipsoidTest, AThresholdElevationWidensTheMeshByItsAltitude) {
  auto e = At00(new RenderEllipsoid(2));
  e->SetThresholdElevation(1000);
  // At00 placed the centroid before there was a threshold, so it is placed again with the
  // threshold set.
  e->SetCentroidLocation(Geopunctus(0, 0, 0), false);
  e->SetSize(0.02f, 0.02f, 0.02f);
  const Box b = BoxOf([&] { e->Render(View()); });
  // The widening is 0.01 * 1000 / 6367444.5, about 1.6e-6, so the tolerance has to be as small as
  // 1e-7 for an unwidened mesh to fail.
  EXPECT_NEAR(0.01 * (1 + 1000 / 6367444.5), b.east, 1e-7);
}

struct OptionCase {
  int option;
  bool wireframe;
  bool lines, polygons;
};

class RenderEllipsoidOptionTest : public RenderEllipsoidTest, public ::testing::WithParamInterface<OptionCase> {};

// Feedback returns the primitives that GL would have rasterised, so frame and fill are told apart
// by token kind without reading pixels. One primitive of a kind is enough to set its flag.
TEST_P(RenderEllipsoidOptionTest, TheOptionChoosesFrameAndFill) {
  auto e = At00(new RenderEllipsoid(2));
  e->SetOption(GetParam().option);
  e->SetWireframe(GetParam().wireframe);
  e->SetSize(0.02f, 0.02f, 0.02f);
  bool lines = false, polygons = false;
  for (const auto& p : Feedback([&] { e->Render(View()); })) {
    lines = lines || p.kind == GL_LINE_TOKEN;
    polygons = polygons || p.kind == GL_POLYGON_TOKEN;
  }
  EXPECT_EQ(GetParam().lines, lines);
  EXPECT_EQ(GetParam().polygons, polygons);
}

// Option 0 gives the frame alone, 1 the fill alone, 2 both and 3 neither. The wireframe setting
// turns the fill of option 1 into lines, while option 2 still yields polygons as well.
INSTANTIATE_TEST_SUITE_P(Options, RenderEllipsoidOptionTest,
                         ::testing::Values(OptionCase{0, false, true, false}, OptionCase{1, false, false, true},
                                           OptionCase{2, false, true, true}, OptionCase{1, true, true, false},
                                           OptionCase{2, true, true, true}, OptionCase{3, false, false, false}));

TEST_F(RenderEllipsoidTest, ASelectedEllipsoidEndsWithATranslucentOverlay) {
  auto e = At00(new RenderEllipsoid(2));
  e->SetOption(RenderEllipsoid::kFillOnly);
  e->SetSelected(true);
  e->SetSelectionRGB(1, 0, 1);
  const auto primitives = Feedback([&] { e->Render(View()); });
  ASSERT_FALSE(primitives.empty());
  // The overlay has to come after the fill to tint it, so the very last vertex must carry the
  // selection colour, with an alpha of 0.3.
  const auto& last = primitives.back().vertices.back();
  EXPECT_FLOAT_EQ(1, last.colour[0]);
  EXPECT_FLOAT_EQ(0, last.colour[1]);
  EXPECT_NEAR(0.3, last.colour[3], 1e-6);
}

// Size, heading and place are applied when the list is drawn, not compiled into it. Even the
// explicit invalidations must therefore leave the list valid and under the same name.
TEST_F(RenderEllipsoidTest, MovingTurningAndResizingKeepTheList) {
  auto e = At00(new RenderEllipsoid(2));
  e->Render(View());
  const GLuint list = e->GetDisplayList();
  e->SetSize(0.01f, 0.01f, 0.01f);
  e->InvalidateSize();
  e->SetHeading(20, false);
  e->InvalidateOrientation();
  e->SetCentroidLocation(Geopunctus(0.001f, 0, 0), false);
  e->InvalidateLocation();
  EXPECT_TRUE(e->HasValidDisplayList());
  // Half of the new 0.01 is 0.005. The horizontal extents are equal, so the heading hardly alters
  // the reach, and the move of 0.001 degrees is northward only; the wide tolerance takes up the
  // facets of the mesh.
  EXPECT_NEAR(0.005, BoxOf([&] { e->Render(View()); }).east, 1e-3);
  EXPECT_EQ(list, e->GetDisplayList());
}

TEST_F(RenderEllipsoidTest, ASectorOfTheFirstQuarterLiesNorthEastOfItsCentre) {
  auto* p = new RenderPartialEllipsoid(3);
  auto e = At00(p);
  p->SetStartAzimuth(0);
  p->SetEndAzimuth(90);
  e->SetSize(0.02f, 0.02f, 0.02f);
  const Box b = BoxOf([&] { e->Render(View()); });
  // Azimuth 0 is north and 90 is east, so the quarter reaches 0.01 both ways, while its straight
  // sides meet at the centre and keep west and south at 0.
  EXPECT_NEAR(0.01, b.east, 1e-5);
  EXPECT_NEAR(0.01, b.north, 1e-5);
  EXPECT_NEAR(0, b.west, 1e-5);
  EXPECT_NEAR(0, b.south, 1e-5);
}

TEST_F(RenderEllipsoidTest, AnInclinationRangeMakesASlabClosedByItsCaps) {
  auto* p = new RenderPartialEllipsoid(3);
  auto e = At00(p);
  p->SetStartInclination(0);
  p->SetEndInclination(10);
  e->SetOption(RenderEllipsoid::kFillOnly);
  e->SetSize(0.02f, 0.02f, 0.02f);
  const Box b = BoxOf([&] { e->Render(View()); });
  // Two rows, 0 to 11.25 degrees above the horizontal; the caps reach the centre.
  EXPECT_NEAR(0.2, b.farthest, 1e-5);
  // The mesh ends on whole rows, so an end of 10 degrees runs on to 11.25. The top is then 0.01 *
  // sin(11.25 degrees), about 0.00195, above the centre, at a distance of about 0.19805.
  EXPECT_NEAR(0.2 - 0.01 * std::sin(11.25 / 180 * 3.14159265), b.nearest, 1e-5);
}

TEST_F(RenderEllipsoidTest, EqualAzimuthsDrawNothingAndCapsRebuildOnlyOnAChange) {
  auto* p = new RenderPartialEllipsoid(3);
  auto e = At00(p);
  p->SetStartAzimuth(0);
  p->SetEndAzimuth(0);
  EXPECT_TRUE(AllVertices(Feedback([&] { e->Render(View()); })).size() <= 2);
  // Caps are shown from the start, so setting true again changes nothing and must not cost a
  // rebuild; only the switch to false drops the list.
  p->SetShowCaps(true);
  EXPECT_TRUE(e->HasValidDisplayList());
  p->SetShowCaps(false);
  EXPECT_FALSE(e->HasValidDisplayList());
  e->Render(View());
  // A NaN must not reach the stored azimuth, which still reads as the 0 set above.
  p->SetStartAzimuth(std::nanf(""));
  EXPECT_EQ(0, p->GetStartAzimuth());
}

}  // namespace
}  // namespace scene3dtest
