// The GL display's options, its binding of its scene to the globe and what it forwards to the scene.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "host/display/DisplayClassIds.h"
#include "host/geometry/GeometryClassIds.h"
#include "scene3d/gldisplay/GLDisplay3D.h"
#include "tests/scene3d/scene/SceneTestSupport.h"
#include "tests/support/TestEnvironment.h"
#include "typelib/Logger.h"

namespace scenetest {
namespace {

// Exercises a display created afresh for each test on top of the scene fixture's globe. SetUp
// first unbinds the fixture's own scene manager, and a test that needs the globe binds the display
// itself with InitializeContext. Options are read back through the interface, while drawing is
// checked by pixels after a refresh. TearDown unbinds and releases the display before the base
// fixture takes down the globe it was bound to.
class GLDisplayOptionsTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    manager->UninitializeContext();
    ASSERT_EQ(S_OK, CComObject<halvo::GLDisplay3D>::CreateInstance(&displayObject));
    // CreateInstance returns an object with no references, and this assignment takes the first.
    // The raw pointer stays valid only as long as glDisplay holds the object.
    glDisplay = displayObject;
  }
  void TearDown() override {
    // The pointer is null if SetUp stopped early, hence the test.
    if (glDisplay) glDisplay->UninitializeContext();
    glDisplay.Release();
    SceneTest::TearDown();
  }
  CComObject<halvo::GLDisplay3D>* displayObject = nullptr;
  CComPtr<IGLDisplay3D> glDisplay;
};

TEST_F(GLDisplayOptionsTest, TheOptionsKeepWhatIsGivenAndRefuseWhatTheyCannotHold) {
  // This and the next two variables start at a value other than the expected default, so a getter
  // that writes nothing is caught.
  VARIANT_BOOL on = VARIANT_FALSE;
  glDisplay->get_EnableExtrusion(&on);
  EXPECT_EQ(VARIANT_TRUE, on);
  vexoGLDisplayTextOption text = vexoGLDisplayTextBillboard;
  glDisplay->get_TextOption(&text);
  EXPECT_EQ(vexoGLDisplayTextFlat, text);
  vexoGLDisplayFillOption fill = vexoGLDisplayFillSimple;
  glDisplay->get_FillOption(&fill);
  EXPECT_EQ(vexoGLDisplayFillGradientLighter, fill);

  LONG transparency = 0;
  // 256 and -1 lie just outside the accepted range of 0 to 255.
  EXPECT_EQ(E_FAIL, glDisplay->put_OutlineTransparency(256));
  EXPECT_EQ(E_FAIL, glDisplay->put_OutlineTransparency(-1));
  EXPECT_EQ(S_OK, glDisplay->put_OutlineTransparency(0));
  glDisplay->get_OutlineTransparency(&transparency);
  EXPECT_EQ(0, transparency);
  EXPECT_EQ(E_FAIL, glDisplay->put_ThresholdElevation(std::nan("")));
  // A negative elevation is valid; only the NaN above is refused.
  EXPECT_EQ(S_OK, glDisplay->put_ThresholdElevation(-25));
  double threshold = 0;
  glDisplay->get_ThresholdElevation(&threshold);
  EXPECT_EQ(-25, threshold);
  EXPECT_EQ(E_POINTER, glDisplay->get_ThresholdElevation(nullptr));

  CComPtr<IRgbColor> manual;
  glDisplay->get_ManualOutlineColor(&manual);
  // A manual colour exists before one is set, so a caller can read it without a null check.
  ASSERT_NE(nullptr, manual.p);
  LONG red = -1;
  manual->get_Red(&red);
  EXPECT_EQ(0, red);
  EXPECT_EQ(S_OK, glDisplay->putref_DisplayTargetGraphic(nullptr));

  CComPtr<ISceneManager3D> first, second;
  glDisplay->get_Scene(&first);
  glDisplay->get_Scene(&second);
  ASSERT_NE(nullptr, first.p);
  // Repeated calls give the same scene object, so settings made through one pointer are seen
  // through the other.
  EXPECT_EQ(first.p, second.p);
  EXPECT_EQ(S_OK, glDisplay->put_BaseExaggeration(3));
  double exaggeration = 0;
  first->get_BaseExaggeration(&exaggeration);
  EXPECT_EQ(3, exaggeration);
  EXPECT_EQ(E_FAIL, glDisplay->put_BaseExaggeration(std::nan("")));
}

TEST_F(GLDisplayOptionsTest, ARefusedValueStillWritesTheEntryAndExitLines) {
  const testsupport::TempDirectory folder(testsupport::BuildScratchFolder());
  const std::filesystem::path path = folder.Path() / "halvo-refused-options.log";
  ASSERT_TRUE(Logger::Initialize(path.wstring().c_str()));
  // The switch is static, so it is on for these two calls only and does not carry over into later
  // tests.
  Logger::EnableDebug = true;
  EXPECT_EQ(E_FAIL, glDisplay->put_OutlineTransparency(300));
  EXPECT_EQ(E_FAIL, glDisplay->put_ThresholdElevation(std::nan("")));
  Logger::EnableDebug = false;
  Logger::Initialize(nullptr);
  std::ifstream file(path);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  size_t at = 0;
  for (const char* line : {"Entering put_OutlineTransparency...", "Exiting put_OutlineTransparency...",
                           "Entering put_ThresholdElevation...", "Exiting put_ThresholdElevation..."}) {
    // Each search starts where the last line was found, so the four must appear in this order,
    // though other lines may stand between them.
    const size_t found = text.find(line, at);
    ASSERT_NE(std::string::npos, found) << line << " in\n" << text;
    at = found;
  }
}

TEST_F(GLDisplayOptionsTest, BindingPutsTheDisplaysSceneOnTheGlobeAndClearingEmptiesIt) {
  ASSERT_EQ(S_OK, glDisplay->InitializeContext(display));
  CComPtr<ISceneManager3D> scene;
  glDisplay->get_Scene(&scene);
  scene->AddGraphic(Sphere(4, 4, kRed));
  scene->Refresh();
  EXPECT_TRUE(Shows(PixelAt(4, 4), kRed));
  ASSERT_EQ(S_OK, glDisplay->ClearDisplayContents());
  // No refresh is called here: clearing has to take the sphere off the globe by itself.
  EXPECT_FALSE(Shows(PixelAt(4, 4), kRed));
  // The sphere is put back so that there is something to lose. With an empty scene the last check
  // would pass without proving that unbinding works.
  scene->AddGraphic(Sphere(4, 4, kRed));
  scene->Refresh();
  ASSERT_EQ(S_OK, glDisplay->UninitializeContext());
  Redraw();
  EXPECT_FALSE(Shows(PixelAt(4, 4), kRed)) << "the unbound scene no longer draws";
}

TEST_F(GLDisplayOptionsTest, TheScaleRatioFollowsTheHeightOfTheViewsExtent) {
  double ratio = -1;
  ASSERT_EQ(S_OK, glDisplay->GetGlobeScaleRatio(&ratio));
  // Without a viewer the call still succeeds and writes 0 over the -1.
  EXPECT_EQ(0, ratio) << "without a viewer";
  ASSERT_EQ(S_OK, glDisplay->InitializeContext(display));
  ASSERT_EQ(S_OK, glDisplay->GetGlobeScaleRatio(&ratio));
  CComPtr<IEnvelope> extent = globetest::Create<IEnvelope>(CLSID_Envelope);
  ASSERT_EQ(S_OK, viewUtil->QueryVisibleGeographicExtent(extent));
  double height = 0;
  extent->get_Height(&height);
  EXPECT_GT(height, 0);
  // The ratio is proportional to the extent's height: a height of 10 gives 4140530.88.
  EXPECT_DOUBLE_EQ(414053.088 * height, ratio);
  // Unbound, and then bound to no globe, the display keeps the viewer and reads its camera still.
  for (int unbinding = 0; unbinding < 2; ++unbinding) {
    ASSERT_EQ(S_OK, unbinding == 0 ? glDisplay->UninitializeContext() : glDisplay->InitializeContext(nullptr));
    // Reset so that a call that wrote nothing could not pass on the previous value.
    ratio = -1;
    ASSERT_EQ(S_OK, glDisplay->GetGlobeScaleRatio(&ratio));
    EXPECT_DOUBLE_EQ(414053.088 * height, ratio) << unbinding;
  }
}

TEST_F(GLDisplayOptionsTest, ATransparencyFilterScalesWhatIsDrawnAndOtherFiltersKeepTheFactor) {
  CComPtr<ITransparencyDisplayFilter> filter =
      globetest::Create<ITransparencyDisplayFilter>(CLSID_TransparencyDisplayFilter);
  ASSERT_NE(nullptr, filter.p);
  filter->put_Transparency(51);
  CComQIPtr<IDisplay> asDisplay(glDisplay);
  ASSERT_EQ(S_OK, asDisplay->putref_Filter(filter));
  // 51 of 255 is 0.2.
  EXPECT_DOUBLE_EQ(0.2, displayObject->FilterAlphaFactor());
  ASSERT_EQ(S_OK, asDisplay->putref_Filter(nullptr));
  // Removing the filter leaves the factor at 0.2, although get_Filter then reports none. Code that
  // relies on the factor cannot take a null filter to mean full opacity.
  EXPECT_DOUBLE_EQ(0.2, displayObject->FilterAlphaFactor());
  CComPtr<IDisplayFilter> none;
  ASSERT_EQ(S_OK, asDisplay->get_Filter(&none));
  EXPECT_EQ(nullptr, none.p);
}

}  // namespace
}  // namespace scenetest
