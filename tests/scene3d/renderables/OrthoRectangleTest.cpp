// The track rectangle: its pixel size whatever the drag direction, and its size in GL units from the globe
// camera or, without one, from the view at the near plane.
#include <cmath>

#include "scene3d/renderables/OrthoRectangle.h"
#include "tests/scene3d/renderables/RenderTestSupport.h"

namespace scene3dtest {
namespace {

using halvo::OrthoRectangle;

// A camera that reports a view field angle, a viewing distance and an orientation mode.
class FixedCamera : public ICamera, public IGlobeCamera {
 public:
  FixedCamera(double angle, double distance, vexoGlobeCameraOrientationMode mode)
      : m_angle(angle), m_distance(distance), m_mode(mode) {}
  STDMETHOD(QueryInterface)(REFIID iid, void** object) override {
    if (iid == IID_IUnknown || iid == IID_IGlobeCamera) {
      *object = static_cast<IGlobeCamera*>(this);
    } else if (iid == IID_ICamera) {
      *object = static_cast<ICamera*>(this);
    } else {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    return S_OK;
  }
  STDMETHOD_(ULONG, AddRef)() override { return 2; }
  STDMETHOD_(ULONG, Release)() override { return 1; }
  STDMETHOD(get_Observer)(IPoint**) override { return E_NOTIMPL; }
  STDMETHOD(put_Observer)(IPoint*) override { return E_NOTIMPL; }
  STDMETHOD(get_Target)(IPoint**) override { return E_NOTIMPL; }
  STDMETHOD(put_Target)(IPoint*) override { return E_NOTIMPL; }
  STDMETHOD(get_ViewFieldAngle)(double* degrees) override { return *degrees = m_angle, S_OK; }
  STDMETHOD(put_ViewFieldAngle)(double) override { return E_NOTIMPL; }
  STDMETHOD(get_ViewingDistance)(double* distance) override { return *distance = m_distance, S_OK; }
  STDMETHOD(put_ViewingDistance)(double) override { return E_NOTIMPL; }
  STDMETHOD(get_OrientationMode)(vexoGlobeCameraOrientationMode* mode) override { return *mode = m_mode, S_OK; }
  STDMETHOD(put_OrientationMode)(vexoGlobeCameraOrientationMode) override { return E_NOTIMPL; }
  STDMETHOD(SetObserverLatLonAlt)(double, double, double) override { return E_NOTIMPL; }
  STDMETHOD(GetObserverLatLonAlt)(double*, double*, double*) override { return E_NOTIMPL; }
  STDMETHOD(SetTargetLatLonAlt)(double, double, double) override { return E_NOTIMPL; }
  STDMETHOD(GetTargetLatLonAlt)(double*, double*, double*) override { return E_NOTIMPL; }

 private:
  double m_angle, m_distance;
  vexoGlobeCameraOrientationMode m_mode;
};

TEST_F(RenderTest, ARectanglesPixelSizeIsTheSameWhicheverWayItIsDragged) {
  OrthoRectangle rectangle;
  EXPECT_TRUE(rectangle.GetVisible());
  EXPECT_EQ(0, rectangle.GetPixelWidth());
  rectangle.Start(10, 20);
  rectangle.Update(4, 50);
  EXPECT_EQ(6, rectangle.GetPixelWidth());
  EXPECT_EQ(30, rectangle.GetPixelHeight());
  rectangle.Reset();
  EXPECT_EQ(0, rectangle.GetPixelHeight());
}

TEST_F(RenderTest, TheCameraMeasuresTheRectangleFromTheGlobesSurface) {
  glViewport(0, 0, 600, 600);
  FixedCamera camera(90, 3, vexoGlobeCameraOrientationGlobal);
  OrthoRectangle rectangle;
  rectangle.SetGlobeCamera(&camera);
  rectangle.SetVisible(false);
  rectangle.Start(0, 0);
  rectangle.Update(60, 60);
  rectangle.Render();
  // A tenth of the view's height at 2 GL units from the surface: 0.1 x 2 x 2 x tan 45°.
  EXPECT_NEAR(0.4, rectangle.GetGLHeight(), 1e-6);
  EXPECT_NEAR(0.4, rectangle.GetGLWidth(), 1e-6);
  FixedCamera local(90, 3, vexoGlobeCameraOrientationLocal);
  rectangle.SetGlobeCamera(&local);
  rectangle.Render();
  EXPECT_NEAR(0.6, rectangle.GetGLHeight(), 1e-6);
  glViewport(0, 0, kSize, kSize);
}

TEST_F(RenderTest, AVisibleRectangleIsOutlinedInBlack) {
  ClearFrame(1, 1, 1);
  OrthoRectangle rectangle;
  rectangle.Start(50, 60);
  rectangle.Update(150, 100);
  rectangle.Render();
  EXPECT_TRUE(Near({0, 0, 0, 255}, Pixel(100, 60), 60)) << Text(Pixel(100, 60));
  EXPECT_TRUE(Near({0, 0, 0, 255}, Pixel(50, 80), 60)) << Text(Pixel(50, 80));
  EXPECT_TRUE(Near({255, 255, 255, 255}, Pixel(100, 80))) << Text(Pixel(100, 80));
}

TEST_F(RenderTest, WithoutACameraTheViewAtTheNearPlaneMeasuresIt) {
  DrawGlobe();
  OrthoRectangle rectangle;
  rectangle.SetVisible(false);
  rectangle.Start(0, 0);
  rectangle.Update(0, kSize);
  rectangle.Render();
  // The whole view's height at the near plane (0.0005 from the camera, 30 degrees), scaled by 1000 and, while
  // that stays below a tenth, by a further hundred.
  const double size = 2 * 0.0005 * std::tan(15 / 180.0 * 3.14159265358979);
  double factor = 1000;
  while (size * factor * 10 < 1) factor *= 100;
  EXPECT_NEAR(size * factor, rectangle.GetGLHeight(), 1e-4 * size * factor);
}

TEST_F(RenderTest, AViewWithoutHeightEndsTheMeasurement) {
  glViewport(0, 0, 1, 0);
  OrthoRectangle rectangle;
  rectangle.SetVisible(false);
  rectangle.Start(0, 0);
  rectangle.Update(0, 0);
  rectangle.Render();
  glViewport(0, 0, kSize, kSize);
  EXPECT_FALSE(std::isinf(rectangle.GetGLHeight()));
}

}  // namespace
}  // namespace scene3dtest
