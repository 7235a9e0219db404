// Shared ground of the GL display's drawing tests: a GL display bound to the test globe (its own scene
// drawing there instead of the scene test's), and what its scene built.
#pragma once

#include <vector>

#include "scene3d/gldisplay/GLDisplay3D.h"
#include "tests/scene3d/scene/SceneTestSupport.h"

namespace scenetest {

// The threshold elevation that stands what the tests draw as walls from the ground up to it (metres): below a
// camera 4,000 km up, their tops stand within a pixel of their feet.
constexpr double kWallElevation = 5000;

class GLDisplayTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    manager->UninitializeContext();
    ASSERT_EQ(S_OK, CComObject<halvo::GLDisplay3D>::CreateInstance(&displayObject));
    glDisplay = displayObject;
    ASSERT_EQ(S_OK, glDisplay->InitializeContext(display));
    glDisplay->get_Scene(&glScene);
    asDisplay = CComQIPtr<IDisplay>(glDisplay);
  }
  void TearDown() override {
    if (glDisplay) glDisplay->UninitializeContext();
    asDisplay.Release();
    glScene.Release();
    glDisplay.Release();
    SceneTest::TearDown();
  }
  // The graphics the scene has built, as the interface asked for.
  template <class T>
  std::vector<CComPtr<T>> BuiltAs() {
    std::vector<CComPtr<T>> found;
    CComPtr<IArray> built;
    glScene->get_Graphics(&built);
    LONG count = 0;
    built->get_Count(&count);
    for (LONG i = 0; i < count; ++i) {
      CComPtr<IUnknown> element;
      built->get_Element(i, &element);
      found.emplace_back(CComQIPtr<T>(element).p);
    }
    return found;
  }

  CComObject<halvo::GLDisplay3D>* displayObject = nullptr;
  CComPtr<IGLDisplay3D> glDisplay;
  CComPtr<ISceneManager3D> glScene;
  CComPtr<IDisplay> asDisplay;
};

}  // namespace scenetest
