// The scene manager: its switches and binding, graphics pending until a refresh and then drawn on the
// globe, updates in place or rebuilt under the same GL name, removal through the junk array, clearing.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "host/geometry/GeometryClassIds.h"
#include "platform/atl/ComBSTR.h"
#include "scene3d/renderables/GraphicBase.h"
#include "tests/scene3d/scene/SceneTestSupport.h"
#include "tests/support/TestEnvironment.h"
#include "typelib/HalvoClassIds.h"
#include "typelib/Logger.h"
#include "scene3d/view/Bulloriri.h"

namespace scenetest {
namespace {


using SceneManagerTest = SceneTest;

TEST_F(SceneManagerTest, ANewSceneKeepsItsSwitchesAndRefusesWhatItCannotStore) {
  double exaggeration = 0;
  ASSERT_EQ(S_OK, manager->get_BaseExaggeration(&exaggeration));
  EXPECT_EQ(1.0, exaggeration);
  EXPECT_EQ(E_FAIL, manager->put_BaseExaggeration(std::nan("")));
  EXPECT_EQ(S_OK, manager->put_BaseExaggeration(-2.0));
  manager->get_BaseExaggeration(&exaggeration);
  EXPECT_EQ(-2.0, exaggeration);
  EXPECT_EQ(E_POINTER, manager->get_BaseExaggeration(nullptr));
  EXPECT_EQ(E_POINTER, manager->get_AutoRefreshGlobe(nullptr));

  VARIANT_BOOL autoRefresh = VARIANT_FALSE;
  manager->get_AutoRefreshGlobe(&autoRefresh);
  EXPECT_EQ(VARIANT_TRUE, autoRefresh);
  // VARIANT_TRUE is -1, so a plain C++ true passed here would switch the refresh off.
  manager->put_AutoRefreshGlobe(1);  // only VARIANT_TRUE is true
  manager->get_AutoRefreshGlobe(&autoRefresh);
  EXPECT_EQ(VARIANT_FALSE, autoRefresh);

  // By the same rule 1 switches rendering off. Refresh switches it on again, so a test that wants
  // it off has to toggle after its last Refresh.
  manager->ToggleRendering(1);
  EXPECT_FALSE(sceneObject->RenderingOn());
  manager->Refresh();
  EXPECT_TRUE(sceneObject->RenderingOn());

  CComQIPtr<IGlobeDisplayEvents> events(manager);
  EXPECT_EQ(E_NOTIMPL, events->InteractionStopped());
  EXPECT_EQ(E_NOTIMPL, events->ViewerAdded(viewer));
  EXPECT_EQ(E_NOTIMPL, events->TileOverflow(nullptr));
}

TEST_F(SceneManagerTest, BindingAgainUnbindsFirstAndABindingToNothingLeavesTheSceneUnbound) {
  ASSERT_EQ(S_OK, manager->InitializeContext(display));
  // The count with one binding in place. The same count after unbinding twice, binding to nothing
  // and binding again shows that no reference to the display was leaked or dropped too often.
  const ULONG bound = References(display);
  EXPECT_EQ(S_OK, manager->UninitializeContext());
  EXPECT_EQ(S_OK, manager->UninitializeContext());
  EXPECT_EQ(S_OK, manager->InitializeContext(nullptr));
  // Drawn without the scene: a pending sphere refreshed by hand shows nothing.
  CComPtr<IGraphic3D> sphere = Sphere(4, 4, kRed);
  manager->AddGraphic(sphere);
  manager->put_AutoRefreshGlobe(VARIANT_FALSE);
  manager->Refresh();
  Redraw();
  EXPECT_FALSE(Shows(PixelAt(4, 4), kRed));
  EXPECT_EQ(S_OK, manager->InitializeContext(display));
  EXPECT_EQ(bound, References(display));
  // No second Refresh is needed: the sphere refreshed while unbound is still the scene's and shows
  // with the first frame after the binding.
  Redraw();
  EXPECT_TRUE(Shows(PixelAt(4, 4), kRed)) << globetest::ColourText(PixelAt(4, 4));
}

TEST_F(SceneManagerTest, AnAddedGraphicWaitsUntilARefreshBuildsAndDrawsIt) {
  CComPtr<IGraphic3D> sphere = Sphere(4, 4, kRed);
  ASSERT_EQ(S_OK, manager->AddGraphic(sphere));
  // A frame by itself does not build what is pending, so the globe's own colour is still seen
  // where the sphere will be.
  Redraw();
  EXPECT_TRUE(globetest::Near(globetest::kGlobeColour, PixelAt(4, 4), 40)) << globetest::ColourText(PixelAt(4, 4));
  CComPtr<IArray> built;
  ASSERT_EQ(S_OK, manager->get_Graphics(&built));
  // Starts at -1 so that a call that failed to write the count could not pass for an empty array.
  LONG count = -1;
  built->get_Count(&count);
  EXPECT_EQ(0, count);
  CComBSTR uid;
  sphere->get_UID(&uid);
  CComPtr<IGraphic3D> found;
  ASSERT_EQ(S_OK, manager->FindGraphic(uid, &found));
  EXPECT_EQ(sphere.p, found.p);  // pending graphics are found too

  ASSERT_EQ(S_OK, manager->Refresh());  // auto refresh redraws the viewer
  EXPECT_TRUE(Shows(PixelAt(4, 4), kRed)) << globetest::ColourText(PixelAt(4, 4));
  EXPECT_TRUE(globetest::Near(globetest::kGlobeColour, PixelAt(-6, -5), 40));
  // The pointer is emptied before its address is passed again; the call would otherwise overwrite
  // the reference it holds without releasing it.
  built.Release();
  manager->get_Graphics(&built);
  built->get_Count(&count);
  EXPECT_EQ(1, count);
  // Building brings the graphic's update level back to none, the state from which the next test
  // watches it rise.
  EXPECT_EQ(vexoGLUpdateNone, LevelOf(sphere));
  ASSERT_NE(nullptr, RenderableOf(sphere));
  EXPECT_EQ(1u, sceneObject->OtherMap().size());
}

TEST_F(SceneManagerTest, LocationAndMinorUpdatesKeepTheRenderableAndAMajorOneRebuildsItUnderItsName) {
  CComPtr<IGraphic3D> sphere = Sphere(4, 4, kRed);
  manager->AddGraphic(sphere);
  manager->Refresh();
  halvo::GraphicBase* first = RenderableOf(sphere);
  ASSERT_NE(nullptr, first);
  const GLuint name = first->GetGLName();

  CComPtr<IPoint> centre;
  sphere->get_Centroid(&centre);
  // Moving the point that get_Centroid returned is enough to raise the sphere's level, so the
  // point is the graphic's own and not a copy.
  centre->PutCoords(-6, -5);
  ASSERT_EQ(vexoGLUpdateLocation, LevelOf(sphere));
  ASSERT_EQ(S_OK, manager->UpdateGraphic(sphere));
  EXPECT_EQ(first, RenderableOf(sphere));
  Redraw();
  EXPECT_TRUE(Shows(PixelAt(-6, -5), kRed)) << globetest::ColourText(PixelAt(-6, -5));
  EXPECT_FALSE(Shows(PixelAt(4, 4), kRed));

  CComQIPtr<IEllipsoid3D>(sphere)->PutSize(0.3, 0.3, 0.3);
  ASSERT_EQ(vexoGLUpdateMinor, LevelOf(sphere));
  // Four degrees from the centre, outside the sphere at its old size; the change shows there after
  // UpdateGraphic and a redraw.
  EXPECT_FALSE(Shows(PixelAt(-2, -5), kRed));
  ASSERT_EQ(S_OK, manager->UpdateGraphic(sphere));
  EXPECT_EQ(first, RenderableOf(sphere));
  Redraw();
  EXPECT_TRUE(Shows(PixelAt(-2, -5), kRed)) << "grown";

  CComQIPtr<IEllipsoid3D>(sphere)->put_EllipsoidOption(vexoGLEllipsoidFrameAndFill);
  ASSERT_EQ(vexoGLUpdateMajor, LevelOf(sphere));
  // Taken before the rebuild, which adds one reference: the replaced renderable waits in the junk
  // and still holds the sphere until the next frame.
  const ULONG before = References(sphere);
  ASSERT_EQ(S_OK, manager->UpdateGraphic(sphere));
  // From here `first` is no longer the sphere's renderable and should not be used; the GL name
  // carries over, so whoever kept the name still reaches the graphic.
  halvo::GraphicBase* rebuilt = RenderableOf(sphere);
  ASSERT_NE(nullptr, rebuilt);
  EXPECT_EQ(name, rebuilt->GetGLName());
  EXPECT_EQ(vexoGLUpdateNone, LevelOf(sphere));
  EXPECT_EQ(1, sceneObject->JunkCount());
  EXPECT_EQ(before + 1, References(sphere));
  Redraw();  // the next frame lets the junk go
  EXPECT_EQ(0, sceneObject->JunkCount());
  EXPECT_EQ(before, References(sphere));
}

TEST_F(SceneManagerTest, AnUpdateOfAGraphicThatIsNotBuiltFails) {
  CComPtr<IGraphic3D> sphere = Sphere(4, 4, kRed);
  EXPECT_EQ(E_POINTER, manager->UpdateGraphic(nullptr));
  manager->AddGraphic(sphere);
  // A pending graphic is known to the manager but has no renderable to bring up to date, hence a
  // failure and not a quiet success.
  EXPECT_EQ(E_FAIL, manager->UpdateGraphic(sphere));
}

TEST_F(SceneManagerTest, ARemovedGraphicIsNoLongerDrawnAndItsReferenceGoesAtTheNextFrame) {
  CComPtr<IGraphic3D> red = Sphere(4, 4, kRed), green = Sphere(-6, -5, kGreen);
  manager->AddGraphic(red);
  manager->AddGraphic(green);
  manager->Refresh();
  ASSERT_TRUE(Shows(PixelAt(-6, -5), kGreen));
  // With auto refresh on, the removal could redraw at once and empty the junk before it is
  // counted.
  manager->put_AutoRefreshGlobe(VARIANT_FALSE);
  ASSERT_EQ(S_OK, manager->RemoveGraphic(red));
  EXPECT_EQ(nullptr, RenderableOf(red));
  EXPECT_EQ(1, sceneObject->JunkCount());
  Redraw();
  EXPECT_EQ(0, sceneObject->JunkCount());
  EXPECT_FALSE(Shows(PixelAt(4, 4), kRed));
  EXPECT_TRUE(Shows(PixelAt(-6, -5), kGreen));
  EXPECT_EQ(S_OK, manager->RemoveGraphic(red));  // not in the scene: nothing to do
  EXPECT_EQ(E_POINTER, manager->RemoveGraphic(nullptr));

  // Switched on again because the pixel after the clearing is read without a Redraw of the test's
  // own.
  manager->put_AutoRefreshGlobe(VARIANT_TRUE);
  ASSERT_EQ(S_OK, manager->ClearAllGraphics());  // redraws by itself
  EXPECT_TRUE(sceneObject->OtherMap().empty());
  EXPECT_FALSE(Shows(PixelAt(-6, -5), kGreen));
}

TEST_F(SceneManagerTest, AGraphicsArrayBecomesThePendingArrayAndIsBuiltAtOnceButNoArrayIsRefused) {
  CComPtr<IArray> graphics = globetest::Create<IArray>(CLSID_Array);
  CComPtr<IGraphic3D> sphere = Sphere(4, 4, kGreen);
  graphics->Add(sphere);
  EXPECT_EQ(E_POINTER, manager->putref_Graphics(nullptr));
  ASSERT_EQ(S_OK, manager->putref_Graphics(graphics));
  LONG count = -1;
  graphics->get_Count(&count);
  // The caller's array is emptied by the build, since its graphics have moved from pending to
  // built. The scene goes on using that same array, as the count of 1 below shows.
  EXPECT_EQ(0, count);
  EXPECT_NE(nullptr, RenderableOf(sphere));
  EXPECT_TRUE(Shows(PixelAt(4, 4), kGreen));
  // Added graphics go to the caller's array until the next refresh.
  manager->AddGraphic(Sphere(-6, -5, kRed));
  graphics->get_Count(&count);
  EXPECT_EQ(1, count);
}

TEST_F(SceneManagerTest, WithRenderingOffTheFramesDrawNothingAndKeepTheJunk) {
  CComPtr<IGraphic3D> sphere = Sphere(4, 4, kRed);
  manager->AddGraphic(sphere);
  manager->Refresh();
  // Keeps the removal and the Refresh from drawing a frame, which would let the junk go before
  // rendering is switched off.
  manager->put_AutoRefreshGlobe(VARIANT_FALSE);
  manager->RemoveGraphic(sphere);
  manager->AddGraphic(Sphere(4, 4, kGreen));
  manager->Refresh();
  // Comes after Refresh, which would switch rendering on again.
  manager->ToggleRendering(VARIANT_FALSE);
  Redraw();
  EXPECT_FALSE(Shows(PixelAt(4, 4), kGreen));
  // The junk is let go in a drawn frame, so it stays while rendering is off and leaves with the
  // first frame after.
  EXPECT_EQ(1, sceneObject->JunkCount());
  manager->ToggleRendering(VARIANT_TRUE);
  Redraw();
  EXPECT_TRUE(Shows(PixelAt(4, 4), kGreen));
  EXPECT_EQ(0, sceneObject->JunkCount());
}

}  // namespace
}  // namespace scenetest

namespace scenetest {
namespace {

struct ObserverCase {
  double distance;  // from the globe's centre, GL units
  bool inside;
};
class SceneObserverTest : public SceneTest, public ::testing::WithParamInterface<ObserverCase> {};

// The observer lies on the x axis, so its x is its distance from the centre. The limit is strict:
// 0.99 is inside, while 1.0, on the surface, is already outside.
TEST_P(SceneObserverTest, AnObserverCountsAsInsideTheGlobeBelowRadiusOne) {
  CComPtr<IPoint> target = globetest::Create<IPoint>(CLSID_Point), observer = globetest::Create<IPoint>(CLSID_Point);
  target->PutCoords(0, 0.2);
  target->put_Z(0);
  observer->PutCoords(GetParam().distance, 0);
  observer->put_Z(0);
  ASSERT_EQ(S_OK, camera->put_Target(target));
  ASSERT_EQ(S_OK, camera->put_Observer(observer));
  // The answer is read after a frame has been drawn with the new camera.
  Redraw();
  EXPECT_EQ(GetParam().inside, sceneObject->SubsurfaceObserver());
}

INSTANTIATE_TEST_SUITE_P(Distances, SceneObserverTest,
                         ::testing::Values(ObserverCase{0.99, true}, ObserverCase{1.0, false},
                                           ObserverCase{1.5, false}));

TEST_F(SceneManagerTest, AGraphicCentredBelowTheSurfaceIsDrawnBeforeTheGlobeAndShowsWhereItRisesAboveIt) {
  // With 6367444.5 to a GL unit, as RenderTest has it, -400000 puts the centre at about 0.937, and
  // a radius of 0.05 ends at 0.987, below the surface. At -100000 the centre is at 0.984 and a
  // radius of 0.12 reaches about 1.10.
  CComPtr<IGraphic3D> deep = Sphere(4, 4, kRed, 0.05, -400000), rising = Sphere(-6, -5, kGreen, 0.12, -100000);
  manager->AddGraphic(deep);
  manager->AddGraphic(rising);
  manager->Refresh();
  ASSERT_TRUE(RenderableOf(deep)->IsSubsurface());
  // The centre alone decides: this sphere counts as subsurface although its top stands above the
  // globe.
  ASSERT_TRUE(RenderableOf(rising)->IsSubsurface());
  EXPECT_TRUE(globetest::Near(globetest::kGlobeColour, PixelAt(4, 4), 40)) << "hidden by the surface";
  EXPECT_TRUE(Shows(PixelAt(-6, -5), kGreen)) << globetest::ColourText(PixelAt(-6, -5));
}

TEST_F(SceneManagerTest, ReleasingASceneLetsItsGraphicsAndItsBillboardListGoInTheOrderItsTraceTells) {
  CComObject<halvo::SceneManager3D>* other = nullptr;
  ASSERT_EQ(S_OK, CComObject<halvo::SceneManager3D>::CreateInstance(&other));
  // CreateInstance returns an object with no reference counted yet. This pointer takes the first,
  // so releasing it further down, once the globe has let go, destroys the scene.
  CComPtr<ISceneManager3D> scene(other);
  // The fixture's scene is unbound first, leaving the new one as the scene that draws on this
  // display.
  manager->UninitializeContext();
  ASSERT_EQ(S_OK, scene->InitializeContext(display));
  CComPtr<IGraphic3D> built = Sphere(4, 4, kRed), pending = Sphere(-4, -4, kGreen);
  scene->AddGraphic(built);
  scene->Refresh();
  scene->AddGraphic(pending);
  ASSERT_TRUE(halvo::Bulloriri::Valid());
  // One graphic is built and one still pending, so the two counts show that the scene gives back
  // its reference in either state.
  const ULONG builtHeld = References(built), pendingHeld = References(pending);
  scene->UninitializeContext();  // the globe's advise holds the scene until then

  const testsupport::TempDirectory folder(testsupport::BuildScratchFolder());
  const std::filesystem::path path = folder.Path() / "halvo-scene-release.log";
  ASSERT_TRUE(Logger::Initialize(path.wstring().c_str()));
  // Tracing is on for the release alone, which keeps other calls out of the file. The switch is
  // static, so it is turned off again for the tests that follow.
  Logger::EnableTrace = true;
  scene.Release();
  Logger::EnableTrace = false;
  // Ends logging to the file before it is read back and before its temporary folder goes.
  Logger::Initialize(nullptr);
  EXPECT_EQ(builtHeld - 1, References(built));
  EXPECT_EQ(pendingHeld - 1, References(pending));
  EXPECT_FALSE(halvo::Bulloriri::Valid());
  std::ifstream file(path);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  size_t at = 0;
  for (const char* line : {"Locking SceneManager3D::FinalRelease...", "Uninitializing context...",
                           "Clearing all graphics...", "Uninitializing Bulloriri display list...",
                           "Unlocking SceneManager3D::FinalRelease..."}) {
    // The search starts where the last line was found, so the messages must come in this order,
    // though other text may stand between them.
    const size_t found = text.find(line, at);
    ASSERT_NE(std::string::npos, found) << line << " in\n" << text;
    at = found;
  }
}

TEST_F(SceneManagerTest, ASceneNeverBoundGoesWithoutTouchingTheGlobe) {
  CComObject<halvo::SceneManager3D>* other = nullptr;
  ASSERT_EQ(S_OK, CComObject<halvo::SceneManager3D>::CreateInstance(&other));
  CComPtr<ISceneManager3D> scene(other);
  CComPtr<IGraphic3D> sphere = Sphere(4, 4, kRed);
  scene->AddGraphic(sphere);
  // Counted after AddGraphic, so it includes the reference of the pending array, the one that has
  // to go with the scene.
  const ULONG held = References(sphere);
  const ULONG globeHeld = References(display);
  scene.Release();
  EXPECT_EQ(held - 1, References(sphere));
  EXPECT_EQ(globeHeld, References(display));
  Redraw();  // the fixture's own scene still draws
}

}  // namespace
}  // namespace scenetest
