// The globe display's frames, read back: the globe and the sky, the graticule where the camera puts it on
// frames of any shape, a draped layer at its projected point, small markers centred on the pixels over their
// positions from low and high; the order and thread of the drawing events with several sinks, a sink that
// draws the frame itself, and a redraw under selection mode set by the caller; viewers added, activated and
// removed, the end of a camera move, the drape's batches and its overflows.
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/ConnectionPoints.h"
#include "tests/host/globe/GlobeTestSupport.h"

namespace globetest {
namespace {

class GlobeFrameTest : public GlobeTest {};

// Points on the globe under the window's pixels, each of which shows the globe.
void PointsUnder(IGlobeViewUtil* viewUtil, const std::vector<std::pair<LONG, LONG>>& pixels,
                 std::vector<cartotest::PointSpec>* points) {
  for (auto [x, y] : pixels) {
    double longitude = 0, latitude = 0;
    VARIANT_BOOL onGlobe = VARIANT_FALSE;
    ASSERT_EQ(S_OK, viewUtil->WindowToGeographic(x, y, &longitude, &latitude, &onGlobe));
    ASSERT_EQ(VARIANT_TRUE, onGlobe);
    points->push_back({longitude, latitude, L"p"});
  }
}

TEST_F(GlobeFrameTest, TheGlobeFillsTheCentreAndTheSkyTheCorners) {
  // Above (15, 15): no graticule line at the centre.
  LookDownAt(15, 15, 3.0 * 6367444.5);
  Redraw();
  Dump("whole");
  EXPECT_TRUE(Near(kGlobeColour, Pixel(size / 2, size / 2))) << ColourText(Pixel(size / 2, size / 2));
  for (auto [x, y] : {std::pair<LONG, LONG>{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
    EXPECT_EQ(kSkyColour, Pixel(x, y)) << x << ", " << y;
  // The limb is darker than the centre: the surface is lit from the observer.
  auto [xEdge, yEdge] = WindowOf(80, 15);
  COLORREF edge = Pixel(xEdge, yEdge);
  EXPECT_LT(GetBValue(edge), GetBValue(kGlobeColour) - 30) << ColourText(edge);
  EXPECT_GT(GetBValue(edge), GetBValue(kSkyColour) + 20) << ColourText(edge);
}

TEST_F(GlobeFrameTest, ANewFrameSizeAndSkyColourAreDrawn) {
  ASSERT_EQ(S_OK, frame->SetFrameSize(320, 200));
  ASSERT_EQ(S_OK, frame->put_BackgroundColor(RGB(0, 0, 0)));
  LookDownAt(15, 15, 3.0 * 6367444.5);
  Redraw();
  EXPECT_EQ(RGB(0, 0, 0), Pixel(319, 199));
  EXPECT_TRUE(Near(kGlobeColour, Pixel(160, 100))) << ColourText(Pixel(160, 100));
  LONG colour = 0;
  EXPECT_EQ(E_INVALIDARG, frame->GetPixel(320, 0, &colour));
  EXPECT_EQ(E_INVALIDARG, frame->SetFrameSize(0, 10));
}

struct GraticulePoint {
  double longitude, latitude;
};

struct FrameShape {
  const char* name;
  LONG width, height;
};

class GlobeGraticuleTest : public GlobeTest,
                           public ::testing::WithParamInterface<std::tuple<GraticulePoint, FrameShape>> {};

// The camera above (15, 15): parallels and meridians every 30 degrees run through the frame, on a square,
// a wide and a tall frame alike.
TEST_P(GlobeGraticuleTest, ALineRunsWhereTheCameraPutsIt) {
  const auto& [point, shape] = GetParam();
  ASSERT_EQ(S_OK, frame->SetFrameSize(shape.width, shape.height));
  LookDownAt(15, 15, 12000000);
  Redraw();
  auto [x, y] = WindowOf(point.longitude, point.latitude);
  bool found = false;
  for (LONG dy = -1; dy <= 1 && !found; ++dy)
    for (LONG dx = -1; dx <= 1 && !found; ++dx) found = Near(kGraticuleColour, Pixel(x + dx, y + dy), 12);
  EXPECT_TRUE(found) << "at " << x << ", " << y << ": " << ColourText(Pixel(x, y));
  // Between the lines, the globe.
  auto [xFree, yFree] = WindowOf(point.longitude + 6, point.latitude + 6);
  EXPECT_TRUE(Near(kGlobeColour, Pixel(xFree, yFree), 40)) << ColourText(Pixel(xFree, yFree));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, GlobeGraticuleTest,
    ::testing::Combine(::testing::Values(GraticulePoint{5, 0}, GraticulePoint{25, 0}, GraticulePoint{0, 10},
                                         GraticulePoint{0, 25}, GraticulePoint{30, 20}, GraticulePoint{12, 30}),
                       ::testing::Values(FrameShape{"Square", 256, 256}, FrameShape{"Wide", 320, 200},
                                         FrameShape{"Tall", 200, 320})),
    [](const ::testing::TestParamInfo<GlobeGraticuleTest::ParamType>& info) {
      const GraticulePoint& point = std::get<0>(info.param);
      return std::string(std::get<1>(info.param).name) + "_" + std::to_string(static_cast<int>(point.longitude)) +
             "_" + std::to_string(static_cast<int>(point.latitude));
    });

TEST_F(GlobeFrameTest, ADrapedLayerShowsItsColourAtItsProjectedPoint) {
  CComPtr<IFeatureClass> points = MakePoints({{10, 45, L"a"}, {-50, -20, L"b"}});
  CComPtr<IGeoFeatureLayer> layer = MakeLayer(points, RGB(230, 30, 30), 24);
  ASSERT_EQ(S_OK, scene->AddLayer(layer));
  LookDownAt(10, 45, 2500000);
  Redraw();
  Dump("draped");
  auto [x, y] = WindowOf(10, 45);
  EXPECT_TRUE(Near(RGB(230, 30, 30), Pixel(x, y), 8)) << ColourText(Pixel(x, y));
  // Away from the point, the globe's own colour.
  auto [xAway, yAway] = WindowOf(4, 41);
  EXPECT_FALSE(Near(RGB(230, 30, 30), Pixel(xAway, yAway), 60)) << ColourText(Pixel(xAway, yAway));

  // The other point, once the camera turns to it; the map is drawn again for the new view.
  double builds = 0;
  CComQIPtr<IGlobeStatInfo> statistics(display);
  statistics->GetStatistic(vexoGlobeStatDrapeBuilds, &builds);
  LookDownAt(-50, -20, 2500000);
  Redraw();
  auto [x2, y2] = WindowOf(-50, -20);
  EXPECT_TRUE(Near(RGB(230, 30, 30), Pixel(x2, y2), 8)) << ColourText(Pixel(x2, y2));
  double after = 0;
  statistics->GetStatistic(vexoGlobeStatDrapeBuilds, &after);
  EXPECT_EQ(builds + 1, after);
  Redraw();
  statistics->GetStatistic(vexoGlobeStatDrapeBuilds, &builds);
  EXPECT_EQ(after, builds) << "the same view draws from the same drape";

  // Gone from the scene, gone from the globe.
  ASSERT_EQ(S_OK, scene->DeleteLayer(layer));
  Redraw();
  EXPECT_TRUE(Near(kGlobeColour, Pixel(x2, y2), 40)) << ColourText(Pixel(x2, y2));
}

TEST_F(GlobeFrameTest, DataOnTheFarSideOfTheAntimeridianIsDrapedWhereItLies) {
  CComPtr<IFeatureClass> points = MakePoints({{-178, 10, L"east"}, {177, 10, L"west"}});
  ASSERT_EQ(S_OK, scene->AddLayer(MakeLayer(points, RGB(230, 30, 30), 16)));
  LookDownAt(179, 10, 2000000);
  Redraw();
  Dump("antimeridian");
  for (double longitude : {-178.0, 177.0}) {
    auto [x, y] = WindowOf(longitude, 10);
    EXPECT_TRUE(Near(RGB(230, 30, 30), Pixel(x, y), 8)) << longitude << ": " << ColourText(Pixel(x, y));
  }
}

struct DrapeView {
  const char* name;
  double longitude, latitude, altitude;
  double slant = 0;  // degrees of latitude the observer stands off the point, towards the equator
};

class GlobeDrapeRegistrationTest : public GlobeTest, public ::testing::WithParamInterface<DrapeView> {
 protected:
  // The centre, in pixels, of the red marker within the square of the radius around the pixel, each pixel
  // weighed by how far its red stands above its green, from the globe's (and the graticule's) towards the
  // marker's.
  std::pair<double, double> Centroid(LONG x, LONG y, LONG radius) {
    double sumX = 0, sumY = 0, count = 0;
    for (LONG row = std::max(LONG{0}, y - radius); row <= std::min(size - 1, y + radius); ++row)
      for (LONG column = std::max(LONG{0}, x - radius); column <= std::min(size - 1, x + radius); ++column) {
        COLORREF colour = Pixel(column, row);
        const double redness = static_cast<double>(GetRValue(colour)) - GetGValue(colour);
        const double weight = std::clamp(redness / (230.0 - 30.0), 0.0, 1.0);
        sumX += weight * column;
        sumY += weight * row;
        count += weight;
      }
    return count ? std::pair{sumX / count, sumY / count} : std::pair{-1.0, -1.0};
  }
};

// Small markers at the positions under pixels spread over the frame: each is draped centred on its pixel, from
// a metre, ten and a hundred above the ground (where the drape broke up and the frame was empty, drawn in GL
// units from the globe's centre, whose single precision steps by half a metre, and clipped by a near plane
// six metres away), from low and high above the ground, at and beside a pole (where the markers stood smeared into slivers, the drape
// drawn in a projection whose parallel of true scale stopped a degree short of the pole) and at a slant there.
TEST_P(GlobeDrapeRegistrationTest, EachMarkerIsCentredOnThePixelOverItsPosition) {
  const DrapeView view = GetParam();
  LookDownAt(view.longitude, view.latitude, view.altitude);
  if (view.slant != 0) {
    ASSERT_EQ(S_OK, globeCamera->SetObserverLatLonAlt(view.latitude - std::copysign(view.slant, view.latitude),
                                                      view.longitude, view.altitude));
  }
  const std::vector<std::pair<LONG, LONG>> pixels{{128, 128}, {40, 48}, {210, 60}, {56, 200}, {200, 215}};
  std::vector<cartotest::PointSpec> points;
  ASSERT_NO_FATAL_FAILURE(PointsUnder(viewUtil, pixels, &points));
  ASSERT_EQ(S_OK, scene->AddLayer(MakeLayer(MakePoints(points), RGB(230, 30, 30), 5)));
  Redraw();
  Dump((std::string("registration-") + view.name).c_str());
  for (auto [x, y] : pixels) {
    auto [cx, cy] = Centroid(x, y, 12);
    EXPECT_NEAR(x, cx, 0.5) << "pixel " << x << ", " << y;
    EXPECT_NEAR(y, cy, 0.5) << "pixel " << x << ", " << y;
  }
}

INSTANTIATE_TEST_SUITE_P(Views, GlobeDrapeRegistrationTest,
                         ::testing::Values(DrapeView{"1m", 10.095, 50.065, 1},
                                           DrapeView{"10m", 10.095, 50.065, 10},
                                           DrapeView{"100m", 10.095, 50.065, 100},
                                           DrapeView{"20km", 10.095, 50.065, 20000},
                                           DrapeView{"200km", 10.095, 50.065, 200000},
                                           DrapeView{"north200km", -120, 71, 200000},
                                           DrapeView{"2000km", 170, -30, 2000000},
                                           DrapeView{"northPole20km", 10, 90, 20000},
                                           DrapeView{"south89_95_200km", -60, -89.95, 200000},
                                           DrapeView{"north89_5_20km", 10, 89.5, 20000},
                                           DrapeView{"northPoleSlant", 10, 90, 20000, 0.15},
                                           DrapeView{"south89_8Slant", 100, -89.8, 60000, 0.6},
                                           DrapeView{"slant50", 10, 50, 20000, 0.15},
                                           DrapeView{"slant89_3", 10, 89.3, 20000, 0.15},
                                           DrapeView{"slant80", 10, 80, 20000, 0.15}),
                         [](const auto& info) { return std::string(info.param.name); });

// A square marker of 24 points draped at the equator, at 50 N, at 70 N, at 89.5 N, a hundredth of a degree
// from the north pole and at the pole, seen from straight above: it stays square on the screen (the drape's
// map is drawn true to scale along its centre's parallel, where a map in degrees squeezes it east-west by the
// cosine of the latitude, or about the view's centre near a pole, where it was narrowed to 0.5 at 89.5 N and a
// sliver at the pole), and as large as 24 points are on a map.
class GlobeDrapeShapeTest : public GlobeTest, public ::testing::WithParamInterface<double> {};

TEST_P(GlobeDrapeShapeTest, ASquareMarkerStaysSquareAndKeepsItsSizeInPoints) {
  const double latitude = GetParam();
  ASSERT_EQ(S_OK, scene->AddLayer(MakeLayer(MakePoints({{10, latitude, L"m"}}), RGB(230, 30, 30), 24)));
  for (double altitude : {20000.0, 200000.0}) {
    SCOPED_TRACE(altitude);
    LookDownAt(10, latitude, altitude);
    Redraw();
    Dump(("square-" + std::to_string(static_cast<int>(latitude * 100))).c_str());
    LONG left = size, right = -1, top = size, bottom = -1;
    for (LONG y = 0; y < size; ++y)
      for (LONG x = 0; x < size; ++x)
        if (Near(RGB(230, 30, 30), Pixel(x, y), 40)) {
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
    ASSERT_GE(right, left) << "no marker";
    const double width = right - left + 1, height = bottom - top + 1;
    EXPECT_NEAR(1.0, width / height, 0.06) << width << " x " << height;
    // 24 points at 96 pixels an inch.
    EXPECT_NEAR(32, height, 32 * 0.1) << width << " x " << height;
  }
}

INSTANTIATE_TEST_SUITE_P(Latitudes, GlobeDrapeShapeTest, ::testing::Values(0.0, 50.0, 70.0, 89.5, 89.99, 90.0),
                         [](const auto& info) { return std::to_string(static_cast<int>(info.param * 100)) + "N"; });

// A feature layer drawn through another, as the core's layers draw through the host's, which notes each draw.
class WrappingLayer : public cartotest::StubLayer {
 public:
  explicit WrappingLayer(ILayer* inner) : m_inner(inner) {}
  STDMETHOD(get_SupportedDrawPhases)(LONG* phases) override { return m_inner->get_SupportedDrawPhases(phases); }
  STDMETHOD(putref_SpatialReference)(ISpatialReference* reference) override {
    return m_inner->putref_SpatialReference(reference);
  }
  STDMETHOD(Draw)(vexoDrawPhase phase, IDisplay* display, ITrackCancel* cancel) override {
    Drawing(phase, display);
    return m_inner->Draw(phase, display, cancel);
  }

 protected:
  virtual void Drawing(vexoDrawPhase phase, IDisplay* display) = 0;

 private:
  CComPtr<ILayer> m_inner;
};

// A feature layer that counts the displays it is drawn on in the geography phase.
class CountingLayer : public WrappingLayer {
 public:
  using WrappingLayer::WrappingLayer;
  int draws = 0;

 protected:
  void Drawing(vexoDrawPhase phase, IDisplay*) override {
    if (phase == vexoDPGeography) ++draws;
  }
};

// The drape is drawn in bands as high as the view: two for a view from straight above, whose drape is half
// again as high; a view at a slant, whose drape reaches far beyond the height at its centre, in a few bands
// only, and so is each of the few finer images laid over it near the camera, its marker still where the map
// puts it.
TEST_F(GlobeFrameTest, TheDrapeIsDrawnInAFewBandsAsHighAsTheView) {
  CountingLayer layer(CComPtr<ILayer>(MakeLayer(MakePoints({{10, 45, L"a"}}), RGB(230, 30, 30), 16)));
  ASSERT_EQ(S_OK, scene->AddLayer(&layer));
  LookDownAt(10, 45, 200000);
  Redraw();
  EXPECT_EQ(2, layer.draws);
  auto [x, y] = WindowOf(10, 45);
  EXPECT_TRUE(Near(RGB(230, 30, 30), Pixel(x, y), 8)) << ColourText(Pixel(x, y));
  layer.draws = 0;
  ASSERT_EQ(S_OK, globeCamera->SetTargetLatLonAlt(45, 10, 0));
  ASSERT_EQ(S_OK, globeCamera->SetObserverLatLonAlt(44.2, 10, 30000));
  Redraw();
  Dump("slant");
  EXPECT_GE(layer.draws, 2);
  EXPECT_LE(layer.draws, 4 * 5);
  std::tie(x, y) = WindowOf(10, 45);
  EXPECT_TRUE(Near(RGB(230, 30, 30), Pixel(x, y), 8)) << ColourText(Pixel(x, y));
  scene->ClearLayers();
}

// A view tilted some 70 degrees from 30 km up: the red squares draped under pixels near the bottom of the frame,
// where the drape drawn for the whole view stood its texels several pixels wide, have edges as sharp as a texel
// a pixel wide gives (at most a pixel between the globe's colour and the square's on each side of the row
// through the square's middle, where there were 8 to 15 in all), each still where the map puts it, and so has
// one at the view's middle (6); the next frame of the same view draws from them.
TEST_F(GlobeFrameTest, DrapedMarkersNearTheCameraOfATiltedViewHaveSharpEdges) {
  ASSERT_EQ(S_OK, globeCamera->SetTargetLatLonAlt(45, 10, 0));
  ASSERT_EQ(S_OK, globeCamera->SetObserverLatLonAlt(44.2, 10, 30000));
  const std::vector<std::pair<LONG, LONG>> pixels{{128, 236}, {60, 226}, {196, 226}, {128, 128}};
  std::vector<cartotest::PointSpec> points;
  ASSERT_NO_FATAL_FAILURE(PointsUnder(viewUtil, pixels, &points));
  ASSERT_EQ(S_OK, scene->AddLayer(MakeLayer(MakePoints(points), RGB(230, 30, 30), 12)));
  Redraw();
  Dump("tilted-edges");
  for (auto [x, y] : pixels) {
    SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
    EXPECT_TRUE(Near(RGB(230, 30, 30), Pixel(x, y), 12)) << ColourText(Pixel(x, y));
    // Along the row, the pixels neither the globe's (its red below a sixth of the way to the square's) nor the
    // square's (above five sixths).
    int between = 0;
    for (LONG column = std::max(LONG{0}, x - 24); column <= std::min(size - 1, x + 24); ++column) {
      const double redness = (static_cast<double>(GetRValue(Pixel(column, y))) - GetRValue(kGlobeColour)) /
                             (230.0 - GetRValue(kGlobeColour));
      between += redness > 1.0 / 6 && redness < 5.0 / 6;
    }
    EXPECT_LE(between, 2);
  }
  CComQIPtr<IGlobeStatInfo> statistics(display);
  double builds = 0, after = 0;
  statistics->GetStatistic(vexoGlobeStatDrapeBuilds, &builds);
  Redraw();
  statistics->GetStatistic(vexoGlobeStatDrapeBuilds, &after);
  EXPECT_EQ(builds, after) << "the same view draws from the same drape and finer images";
  scene->ClearLayers();
}

// A feature layer that, as the core's layers do after an edit, invalidates the screen display it last drew on.
class InvalidatingLayer : public WrappingLayer {
 public:
  using WrappingLayer::WrappingLayer;
  void Edited() {
    if (CComQIPtr<IScreenDisplay> screen{m_display}) screen->Invalidate(nullptr, VARIANT_TRUE, -2);
  }

 protected:
  void Drawing(vexoDrawPhase, IDisplay* display) override { m_display = display; }

 private:
  CComPtr<IDisplay> m_display;
};

TEST_F(GlobeFrameTest, AnEditThatInvalidatesTheScreenShowsAtTheNextFrame) {
  CComPtr<IFeatureClass> points = MakePoints({{10, 45, L"a"}});
  InvalidatingLayer layer(CComPtr<ILayer>(MakeLayer(points, RGB(230, 30, 30), 16)));
  ASSERT_EQ(S_OK, scene->AddLayer(&layer));
  LookDownAt(12, 45, 2500000);
  Redraw();
  auto [x, y] = WindowOf(10, 45);
  ASSERT_TRUE(Near(RGB(230, 30, 30), Pixel(x, y), 8)) << ColourText(Pixel(x, y));
  ASSERT_EQ(S_OK, CComQIPtr<IHostMapEditing>(scene)->MoveFeature(points, 1, 4, 0));
  Redraw();
  EXPECT_TRUE(Near(RGB(230, 30, 30), Pixel(x, y), 8)) << "no layer told of the edit yet";
  layer.Edited();
  Redraw();
  auto [xMoved, yMoved] = WindowOf(14, 45);
  EXPECT_TRUE(Near(RGB(230, 30, 30), Pixel(xMoved, yMoved), 8)) << ColourText(Pixel(xMoved, yMoved));
  EXPECT_FALSE(Near(RGB(230, 30, 30), Pixel(x, y), 60)) << ColourText(Pixel(x, y));
  scene->ClearLayers();
}

TEST_F(GlobeFrameTest, ALayerRefreshedThroughTheGlobeIsDrapedAgain) {
  CComPtr<IFeatureClass> points = MakePoints({{10, 45, L"a"}});
  CComPtr<IGeoFeatureLayer> layer = MakeLayer(points, RGB(230, 30, 30), 16);
  ASSERT_EQ(S_OK, scene->AddLayer(layer));
  LookDownAt(10, 45, 2500000);
  Redraw();
  CComQIPtr<IGlobeStatInfo> statistics(display);
  double builds = 0, after = 0;
  statistics->GetStatistic(vexoGlobeStatDrapeBuilds, &builds);
  ASSERT_EQ(S_OK, CComQIPtr<IGlobeDisplayLayers>(display)->RefreshLayer(layer));
  Redraw();
  statistics->GetStatistic(vexoGlobeStatDrapeBuilds, &after);
  EXPECT_EQ(builds + 1, after);
  EXPECT_EQ(E_INVALIDARG, statistics->GetStatistic(99, &after));
}

// The drape is drawn again when the view leaves it or comes much nearer and when a layer is hidden, shown,
// added or moved, and else the frames draw from the one drawn: what each frame shows, read back.
TEST_F(GlobeFrameTest, TheDrapeIsDrawnAgainWhenTheViewOrALayerChangesAndOnlyThen) {
  const COLORREF red = RGB(230, 30, 30), green = RGB(30, 200, 60);
  CComPtr<IFeatureClass> points = MakePoints({{10, 45, L"a"}});
  CComPtr<IGeoFeatureLayer> below = MakeLayer(points, red, 24), above = MakeLayer(points, green, 24);
  ASSERT_EQ(S_OK, scene->AddLayer(below));
  CComQIPtr<IGlobeStatInfo> statistics(display);
  double builds = 0;
  auto drawsAt = [&](double longitude, double latitude, double altitude, COLORREF expected, double moreBuilds,
                     const char* step) {
    const double before = builds;
    LookDownAt(longitude, latitude, altitude);
    Redraw();
    statistics->GetStatistic(vexoGlobeStatDrapeBuilds, &builds);
    EXPECT_EQ(before + moreBuilds, builds) << step;
    auto [x, y] = WindowOf(10, 45);
    EXPECT_TRUE(Near(expected, Pixel(x, y), 8)) << step << ": " << ColourText(Pixel(x, y));
  };
  drawsAt(10, 45, 2500000, red, 1, "first");
  drawsAt(10, 45, 2500000, red, 0, "the same view");
  drawsAt(10.5, 45.3, 2500000, red, 0, "a view within the drape");
  drawsAt(10, 45, 500000, red, 1, "a view five times nearer");
  below->put_Visible(VARIANT_FALSE);
  drawsAt(10, 45, 500000, kGlobeColour, 1, "the layer hidden");
  below->put_Visible(VARIANT_TRUE);
  drawsAt(10, 45, 500000, red, 1, "the layer shown");
  ASSERT_EQ(S_OK, scene->AddLayer(above));
  drawsAt(10, 45, 500000, green, 1, "a layer added over it");
  CComQIPtr<IHostMap>(scene)->MoveLayer(below, 0);
  drawsAt(10, 45, 500000, red, 1, "the first layer moved to the top");
  drawsAt(10, 45, 500000, red, 0, "nothing changed");
  scene->ClearLayers();
}

// Records the drawing events it gets, with what it finds of the frame: the depth under the centre (1 while the
// globe is not drawn) and the thread.
class RecordingSink : public IGlobeDisplayEvents {
 public:
  explicit RecordingSink(std::string name) : m_name(std::move(name)) {}
  STDMETHOD(QueryInterface)(REFIID iid, void** object) override {
    if (iid == IID_IUnknown || iid == IID_IGlobeDisplayEvents) {
      *object = static_cast<IGlobeDisplayEvents*>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHOD_(ULONG, AddRef)() override { return 2; }
  STDMETHOD_(ULONG, Release)() override { return 1; }
  STDMETHOD(ActiveViewerChanged)(ISceneViewer* viewer) override {
    lastViewer = viewer;
    return Note("ActiveViewerChanged");
  }
  STDMETHOD(ViewerAdded)(ISceneViewer* viewer) override {
    lastViewer = viewer;
    return Note("ViewerAdded");
  }
  STDMETHOD(ViewerRemoved)(ISceneViewer* viewer) override {
    lastViewer = viewer;
    return Note("ViewerRemoved");
  }
  STDMETHOD(InteractionStopped)() override { return Note("InteractionStopped"); }
  STDMETHOD(BatchTileGenerationStarted)(BSTR name) override {
    std::string narrow;
    for (const wchar_t* c = name; c && *c; ++c) narrow += static_cast<char>(*c);
    return Note("BatchTileGenerationStarted " + narrow);
  }
  STDMETHOD(BatchTileGenerationStopped)() override { return Note("BatchTileGenerationStopped"); }
  STDMETHOD(BeforeDraw)(ISceneViewer* viewer, VARIANT_BOOL* handled) override {
    sawViewer = viewer != nullptr;
    GLdouble projection[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    nearPlane = projection[14] / (projection[10] - 1) * 6367444.5;
    if (handles) *handled = VARIANT_TRUE;
    return Note("BeforeDraw depth " + CentreDepth());
  }
  STDMETHOD(AfterDraw)(ISceneViewer*) override {
    if (picks) Pick();
    return Note("AfterDraw depth " + CentreDepth());
  }
  STDMETHOD(VectorOverflow)(ILayer*) override { return Note("VectorOverflow"); }
  STDMETHOD(TileOverflow)(ILayer*) override { return Note("TileOverflow"); }

  // In selection mode: a named square around the centre of the frame, under a pick matrix at the centre.
  void Pick() {
    GLint mode = 0;
    glGetIntegerv(GL_RENDER_MODE, &mode);
    if (mode != GL_SELECT) return;
    GLint view[4];
    GLdouble projection[16];
    glGetIntegerv(GL_VIEWPORT, view);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluPickMatrix(view[2] / 2.0, view[3] / 2.0, 4, 4, view);
    glMultMatrixd(projection);
    glMatrixMode(GL_MODELVIEW);
    glInitNames();
    glPushName(7);
    glBegin(GL_QUADS);
    glVertex3d(1.1, -0.01, -0.01);
    glVertex3d(1.1, 0.01, -0.01);
    glVertex3d(1.1, 0.01, 0.01);
    glVertex3d(1.1, -0.01, 0.01);
    glEnd();
    glPopName();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
  }

  std::vector<std::string> calls;
  std::vector<std::string>* shared = nullptr;
  ISceneViewer* lastViewer = nullptr;
  bool handles = false;
  bool picks = false;
  bool sawViewer = false;
  double nearPlane = 0;  // metres from the eye, as the frame's projection sets it
  std::thread::id thread;

 private:
  HRESULT Note(const std::string& call) {
    calls.push_back(call);
    if (shared) shared->push_back(m_name + " " + call);
    thread = std::this_thread::get_id();
    return S_OK;
  }
  static std::string CentreDepth() {
    GLint mode = 0;
    glGetIntegerv(GL_RENDER_MODE, &mode);
    if (mode != GL_RENDER) return "select";
    GLint view[4];
    glGetIntegerv(GL_VIEWPORT, view);
    float depth = 0;
    glReadPixels(view[2] / 2, view[3] / 2, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    return depth >= 1.0f ? "far" : "surface";
  }
  std::string m_name;
};

class GlobeEventsTest : public GlobeTest {
 protected:
  DWORD Advise(RecordingSink& sink) {
    CComQIPtr<IConnectionPointContainer> container(display);
    CComPtr<IConnectionPoint> point;
    EXPECT_EQ(S_OK, container->FindConnectionPoint(IID_IGlobeDisplayEvents, &point));
    DWORD cookie = 0;
    EXPECT_EQ(S_OK, point->Advise(static_cast<IGlobeDisplayEvents*>(&sink), &cookie));
    return cookie;
  }
  void Unadvise(DWORD cookie) {
    CComQIPtr<IConnectionPointContainer> container(display);
    CComPtr<IConnectionPoint> point;
    container->FindConnectionPoint(IID_IGlobeDisplayEvents, &point);
    EXPECT_EQ(S_OK, point->Unadvise(cookie));
  }
};

TEST_F(GlobeEventsTest, EverySinkSeesBeforeDrawThenTheSurfaceThenAfterDrawOncePerRedrawOnTheCallingThread) {
  RecordingSink scene("scene"), bridge("bridge");
  std::vector<std::string> order;
  scene.shared = bridge.shared = &order;
  DWORD first = Advise(scene), second = Advise(bridge);
  LookDownAt(0, 0, 3.0 * 6367444.5);
  Redraw();
  EXPECT_EQ((std::vector<std::string>{"scene BeforeDraw depth far", "bridge BeforeDraw depth far",
                                      "scene AfterDraw depth surface", "bridge AfterDraw depth surface",
                                      "scene InteractionStopped", "bridge InteractionStopped"}),
            order);
  EXPECT_TRUE(scene.sawViewer);
  EXPECT_EQ(std::this_thread::get_id(), bridge.thread);
  Redraw();
  EXPECT_EQ(5u, scene.calls.size()) << "once per redraw; the camera stood still";
  double frames = 0;
  CComQIPtr<IGlobeStatInfo>(display)->GetStatistic(vexoGlobeStatFramesDrawn, &frames);
  EXPECT_EQ(2.0, frames);

  Unadvise(first);
  Redraw();
  EXPECT_EQ(5u, scene.calls.size()) << "an unadvised sink hears nothing";
  EXPECT_EQ(7u, bridge.calls.size());
  Unadvise(second);
}

// From 3100 m up, the near plane half way to the ground, unless a billboard stood in view needs it nearer: 30%
// of its distance out towards the eye, less a tenth of what remains; no nearer than a hundredth of the way to
// the ground, which cuts off billboards nearer still.
TEST_F(GlobeEventsTest, TheNearPlaneComesInAsFarAsTheNearestBillboardInViewNeeds) {
  RecordingSink sink("scene");
  DWORD cookie = Advise(sink);
  LookDownAt(10, 50, 3100);
  struct Case {
    const char* what;
    double longitude, latitude, altitude;
    double nearPlane;
    bool cutOff;
  } cases[] = {
      {"on the ground", 10, 50, 0, 1550, false},
      {"off the frame", 10.5, 50, 3000, 1550, false},
      {"above the camera", 10, 50, 4000, 1550, false},
      {"2 km below it", 10, 50, 1100, 1260, false},
      {"100 m below it", 10, 50, 3000, 63, false},
      {"50 m below it", 10, 50, 3050, 31.5, false},
      {"48 m below it", 10, 50, 3052, 31, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(S_OK, frame->ClearBillboards());
    ASSERT_EQ(S_OK, frame->StandBillboard(c.longitude, c.latitude, c.altitude));
    Redraw();
    EXPECT_NEAR(c.nearPlane, sink.nearPlane, c.nearPlane * 1e-3);
    VARIANT_BOOL cut = VARIANT_FALSE;
    ASSERT_EQ(S_OK, frame->CutsOffBillboard(c.longitude, c.latitude, c.altitude, &cut));
    EXPECT_EQ(c.cutOff, cut == VARIANT_TRUE);
  }
  // The nearest of several; none, and the plane stands half way again.
  ASSERT_EQ(S_OK, frame->StandBillboard(10, 50, 3000));
  Redraw();
  EXPECT_NEAR(31, sink.nearPlane, 0.1);
  ASSERT_EQ(S_OK, frame->ClearBillboards());
  Redraw();
  EXPECT_NEAR(1550, sink.nearPlane, 1);
  EXPECT_EQ(E_INVALIDARG, frame->StandBillboard(10, std::nan(""), 3000));
  Unadvise(cookie);
}

// From 7 km up, a wall stood below the camera brings the near plane in to its nearest part in view as a billboard
// does (a 5 km wall's top 2 km below it: 1260 m), one off the frame or lower than half way not; no nearer than a
// hundredth of the way to the ground. The last frame tells what it shows in front of what it drew: the ground and
// the wall's top below the camera, not a place on the far side of the earth.
TEST_F(GlobeEventsTest, TheNearPlaneComesInAsFarAsTheNearestWallInViewNeeds) {
  RecordingSink sink("scene");
  DWORD cookie = Advise(sink);
  LookDownAt(10, 50, 7000);
  struct Case {
    const char* what;
    double west, east, height;
    double nearPlane;
  } cases[] = {
      {"5 km high below it", 9.98, 10.02, 5000, 1260},
      {"off the frame", 11.0, 11.1, 5000, 3500},
      {"1 km high", 9.98, 10.02, 1000, 3500},
      {"up to 10 m below it", 9.98, 10.02, 6990, 70},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(S_OK, frame->ClearBillboards());
    ASSERT_EQ(S_OK, frame->StandWall(c.west, 50, c.east, 50, c.height));
    Redraw();
    EXPECT_NEAR(c.nearPlane, sink.nearPlane, c.nearPlane * 1e-2);
  }
  struct Place {
    double longitude, latitude, altitude;
    bool inFront;
  } places[] = {{10, 50, 0, true}, {10, 50, 5000, true}, {-170, -50, 0, false}};
  for (const Place& p : places) {
    LONG x = 0, y = 0;
    VARIANT_BOOL inFront = VARIANT_FALSE;
    ASSERT_EQ(S_OK, frame->PlaceInFront(p.longitude, p.latitude, p.altitude, &x, &y, &inFront));
    EXPECT_EQ(p.inFront, inFront == VARIANT_TRUE) << p.longitude << "," << p.latitude << "," << p.altitude;
  }
  LONG x = 0, y = 0;
  VARIANT_BOOL inFront = VARIANT_FALSE;
  EXPECT_EQ(E_INVALIDARG, frame->StandWall(10, std::nan(""), 11, 50, 5000));
  EXPECT_EQ(E_INVALIDARG, frame->PlaceInFront(10, 50, std::nan(""), &x, &y, &inFront));
  EXPECT_EQ(E_POINTER, frame->PlaceInFront(10, 50, 0, &x, &y, nullptr));
  Unadvise(cookie);
}

// A sink that draws a patch 0.01 degrees square 1 km above 10 E, 50 N.
class PatchSink : public RecordingSink {
 public:
  PatchSink() : RecordingSink("patch") {}
  STDMETHOD(AfterDraw)(ISceneViewer* viewer) override {
    if (!draws) return RecordingSink::AfterDraw(viewer);
    glColor3d(1, 0, 0);
    glBegin(GL_QUADS);
    for (const auto& [longitude, latitude] :
         {std::pair{9.995, 49.995}, {10.005, 49.995}, {10.005, 50.005}, {9.995, 50.005}}) {
      const double r = 1 + 1000 / 6367444.5, lon = longitude * M_PI / 180, lat = latitude * M_PI / 180;
      glVertex3d(r * std::cos(lon) * std::cos(lat), r * std::sin(lon) * std::cos(lat), r * std::sin(lat));
    }
    glEnd();
    return RecordingSink::AfterDraw(viewer);
  }
  bool draws = false;
};

// The identifier pass counts, for each feature, the pixels of the frame its shapes cover and, of those, the ones
// marked (where the patch drew over the bare frame): a square under the patch (a billboard, drawn over it) covers
// marked pixels, a square and a line beside it on the ground only unmarked ones, a square and a wall on the far side
// of the earth none, and the frame's image stays as it was drawn.
TEST_F(GlobeEventsTest, TheIdentifierPassCountsEachFeaturesPixelsInFrontOfTheFrame) {
  PatchSink sink;
  DWORD cookie = Advise(sink);
  LookDownAt(10, 50, 7000);
  Redraw();
  std::vector<COLORREF> bare;
  for (LONG y = 0; y < size; ++y)
    for (LONG x = 0; x < size; ++x) bare.push_back(Pixel(x, y));
  sink.draws = true;
  Redraw();
  std::vector<BYTE> marks;
  for (LONG y = 0; y < size; ++y)
    for (LONG x = 0; x < size; ++x) marks.push_back(Pixel(x, y) != bare[y * size + x] ? 1 : 0);
  ASSERT_GT(std::count(marks.begin(), marks.end(), 1), 100);
  ASSERT_EQ(S_OK, frame->AddFeatureSquare(0, 10, 50, 0, 8));
  ASSERT_EQ(S_OK, frame->AddFeatureSquare(1, 10.02, 50, 0, 8));
  ASSERT_EQ(S_OK, frame->AddFeatureSquare(2, -170, -50, 0, 8));
  ASSERT_EQ(S_OK, frame->AddFeatureWall(3, -170.1, -50, -169.9, -50, 5000, 8));
  ASSERT_EQ(S_OK, frame->AddFeatureGroundLine(4, 10.015, 49.99, 10.015, 50.01, 3));
  std::vector<LONG> inFront(5, -1), marked(5, -1);
  ASSERT_EQ(S_OK, frame->CountFeaturePixels(marks.data(), static_cast<LONG>(marks.size()), 5, inFront.data(),
                                            marked.data()));
  EXPECT_GT(marked[0], 0);
  EXPECT_GE(inFront[0], marked[0]);
  // A billboard's square is two and a half symbols wide, as the drawings of point graphics reach.
  EXPECT_EQ(20 * 20, inFront[1]);
  EXPECT_EQ(0, marked[1]);
  EXPECT_EQ((std::vector<LONG>{0, 0}), (std::vector<LONG>{inFront[2], inFront[3]}));
  EXPECT_GT(inFront[4], 3 * 40);
  EXPECT_EQ(0, marked[4]);
  for (LONG y = 0; y < size; ++y)
    for (LONG x = 0; x < size; ++x)
      ASSERT_EQ(marks[y * size + x] != 0, Pixel(x, y) != bare[y * size + x]) << x << "," << y;
  EXPECT_EQ(E_INVALIDARG, frame->CountFeaturePixels(marks.data(), 3, 5, inFront.data(), marked.data()));
  EXPECT_EQ(E_INVALIDARG, frame->AddFeatureSquare(-1, 10, 50, 0, 8));
  EXPECT_EQ(S_OK, frame->ClearFeatureShapes());
  ASSERT_EQ(S_OK, frame->CountFeaturePixels(marks.data(), static_cast<LONG>(marks.size()), 5, inFront.data(),
                                            marked.data()));
  EXPECT_EQ(0, inFront[0]);
  Unadvise(cookie);
}

TEST_F(GlobeEventsTest, ASinkThatHandlesTheFrameKeepsTheSurfaceOut) {
  RecordingSink sink("scene");
  sink.handles = true;
  DWORD cookie = Advise(sink);
  LookDownAt(0, 0, 3.0 * 6367444.5);
  Redraw();
  EXPECT_EQ((std::vector<std::string>{"BeforeDraw depth far", "AfterDraw depth far", "InteractionStopped"}),
            sink.calls);
  EXPECT_EQ(kSkyColour, Pixel(size / 2, size / 2));
  Unadvise(cookie);
}

TEST_F(GlobeEventsTest, ARedrawUnderTheCallersSelectionModeReturnsTheCallersHit) {
  RecordingSink sink("scene");
  sink.picks = true;
  DWORD cookie = Advise(sink);
  LookDownAt(0, 0, 3.0 * 6367444.5);
  Redraw();
  COLORREF before = Pixel(size / 2, size / 2);

  GLuint buffer[64] = {};
  glSelectBuffer(64, buffer);
  glRenderMode(GL_SELECT);
  EXPECT_EQ(S_OK, viewer->Redraw(VARIANT_FALSE));
  const GLint hits = glRenderMode(GL_RENDER);
  ASSERT_EQ(1, hits) << "the surface adds no hit of its own";
  EXPECT_EQ(1u, buffer[0]) << "one name";
  EXPECT_EQ(7u, buffer[3]);
  EXPECT_EQ((std::vector<std::string>{"BeforeDraw depth far", "AfterDraw depth surface", "InteractionStopped",
                                      "BeforeDraw depth select", "AfterDraw depth select"}),
            sink.calls);
  EXPECT_EQ(before, Pixel(size / 2, size / 2)) << "a selection frame is not read back";
  Unadvise(cookie);
}

TEST_F(GlobeEventsTest, AViewerWhoseDisplayIsGoneRefusesToRedraw) {
  CComPtr<IGlobeDisplay> other = Create<IGlobeDisplay>(CLSID_GlobeDisplay);
  CComPtr<ISceneViewer> kept;
  ASSERT_EQ(S_OK, other->get_ActiveViewer(&kept));
  EXPECT_EQ(S_OK, kept->Redraw(VARIANT_TRUE));
  other.Release();
  EXPECT_EQ(E_FAIL, kept->Redraw(VARIANT_TRUE));
}

TEST_F(GlobeEventsTest, ViewersAddedActivatedAndRemovedAreToldAndDrawFramesOfTheirOwn) {
  RecordingSink sink("scene");
  DWORD cookie = Advise(sink);
  CComQIPtr<IGlobeViewers> viewers(display);
  ASSERT_TRUE(viewers);
  CComPtr<ISceneViewer> second;
  ASSERT_EQ(S_OK, viewers->AddViewer(&second));
  EXPECT_EQ((std::vector<std::string>{"ViewerAdded"}), sink.calls);
  EXPECT_EQ(second.p, sink.lastViewer);
  LONG count = 0;
  viewers->get_ViewerCount(&count);
  EXPECT_EQ(2, count);
  CComPtr<ISceneViewer> active;
  display->get_ActiveViewer(&active);
  EXPECT_EQ(viewer.p, active.p) << "adding a viewer leaves the active one";

  // Each viewer its own camera and frame: the first looks at the globe, the second past it into the sky.
  CComQIPtr<IGlobeFrame> secondFrame(second);
  secondFrame->SetFrameSize(size, size);
  CComPtr<ICamera> secondCamera;
  second->get_Camera(&secondCamera);
  CComQIPtr<IGlobeCamera>(secondCamera)->SetObserverLatLonAlt(0, 0, 3.0 * 6367444.5);
  CComQIPtr<IGlobeCamera>(secondCamera)->SetTargetLatLonAlt(0, 90, 30.0 * 6367444.5);
  LookDownAt(0, 0, 3.0 * 6367444.5);
  sink.calls.clear();
  ASSERT_EQ(S_OK, display->RefreshViewers());
  EXPECT_EQ(2, std::count(sink.calls.begin(), sink.calls.end(), "BeforeDraw depth far")) << "both viewers drew";
  LONG centre = 0;
  secondFrame->GetPixel(size / 2, size / 2, &centre);
  EXPECT_TRUE(Near(kSkyColour, centre)) << ColourText(centre);
  EXPECT_FALSE(Near(kSkyColour, Pixel(size / 2, size / 2), 20));

  sink.calls.clear();
  ASSERT_EQ(S_OK, viewers->putref_ActiveViewer(second));
  ASSERT_EQ(S_OK, viewers->putref_ActiveViewer(second));
  EXPECT_EQ((std::vector<std::string>{"ActiveViewerChanged"}), sink.calls) << "told once, on a change";
  EXPECT_EQ(second.p, sink.lastViewer);

  // Removing the active viewer makes the first active again; the removed one draws no more.
  sink.calls.clear();
  ASSERT_EQ(S_OK, viewers->RemoveViewer(second));
  EXPECT_EQ((std::vector<std::string>{"ViewerRemoved", "ActiveViewerChanged"}), sink.calls);
  EXPECT_EQ(viewer.p, sink.lastViewer);
  EXPECT_EQ(E_FAIL, second->Redraw(VARIANT_TRUE));
  EXPECT_EQ(E_INVALIDARG, viewers->RemoveViewer(second)) << "no longer the globe's";
  EXPECT_EQ(E_INVALIDARG, viewers->RemoveViewer(viewer)) << "the last viewer stays";
  CComPtr<IGlobeDisplay> other = Create<IGlobeDisplay>(CLSID_GlobeDisplay);
  CComPtr<ISceneViewer> foreign;
  other->get_ActiveViewer(&foreign);
  EXPECT_EQ(E_INVALIDARG, viewers->putref_ActiveViewer(foreign));
  CComPtr<ISceneViewer> none;
  EXPECT_EQ(E_INVALIDARG, viewers->get_Viewer(1, &none));
  Unadvise(cookie);
}

TEST_F(GlobeEventsTest, AMoveOfTheCameraEndsWithTheFrameDrawnForIt) {
  LookDownAt(0, 0, 3.0 * 6367444.5);
  Redraw();
  RecordingSink sink("scene");
  DWORD cookie = Advise(sink);
  Redraw();
  EXPECT_EQ(0, std::count(sink.calls.begin(), sink.calls.end(), "InteractionStopped")) << "the camera stood still";
  LookDownAt(20, 10, 3.0 * 6367444.5);
  camera->put_ViewFieldAngle(40);
  EXPECT_EQ(0, std::count(sink.calls.begin(), sink.calls.end(), "InteractionStopped")) << "not before a frame";
  Redraw();
  Redraw();
  EXPECT_EQ(1, std::count(sink.calls.begin(), sink.calls.end(), "InteractionStopped"));
  EXPECT_EQ("InteractionStopped", sink.calls[4]) << "after the first frame of the new view";
  Unadvise(cookie);
}

TEST_F(GlobeEventsTest, TheDrapeIsDrawnInABatchAndOverflowsAreToldForTheLayersInIt) {
  CComPtr<IGeoFeatureLayer> layer = MakeLayer(MakePoints({{10, 45, L"a"}}), RGB(230, 30, 30), 24);
  layer->put_Name(CComBSTR(L"units"));
  ASSERT_EQ(S_OK, scene->AddLayer(layer));
  RecordingSink sink("scene");
  DWORD cookie = Advise(sink);
  LookDownAt(10, 45, 2500000);
  Redraw();
  EXPECT_EQ((std::vector<std::string>{"BatchTileGenerationStarted units", "BatchTileGenerationStopped",
                                      "BeforeDraw depth far", "AfterDraw depth surface", "InteractionStopped"}),
            sink.calls);
  sink.calls.clear();
  Redraw();
  EXPECT_EQ((std::vector<std::string>{"BeforeDraw depth far", "AfterDraw depth surface"}), sink.calls)
      << "the same view draws from the same drape";

  // A texture memory too small for the view's resolution: the drape is drawn coarser, once, and the layer told.
  CComPtr<IGlobeAdvancedOptions> options;
  display->get_AdvancedOptions(&options);
  frame->SetFrameSize(1024, 1024);
  options->put_TextureMemory(1);
  sink.calls.clear();
  Redraw();
  EXPECT_EQ(1, std::count(sink.calls.begin(), sink.calls.end(), "VectorOverflow"));
  EXPECT_EQ(0, std::count(sink.calls.begin(), sink.calls.end(), "TileOverflow")) << "a feature layer's vectors";
  sink.calls.clear();
  Redraw();
  EXPECT_EQ(0, std::count(sink.calls.begin(), sink.calls.end(), "VectorOverflow")) << "the coarse drape is kept";
  EXPECT_EQ(0, std::count(sink.calls.begin(), sink.calls.end(), "BatchTileGenerationStopped"));
  auto [x, y] = WindowOf(10, 45);
  EXPECT_TRUE(Near(RGB(230, 30, 30), Pixel(x, y), 40)) << "still drawn: " << ColourText(Pixel(x, y));
  Unadvise(cookie);
}

}  // namespace
}  // namespace globetest
