// Shared ground of the scene manager tests: a globe display (the host's, registered with halvocore), a scene
// manager made from the linked classes (so that its render maps can be looked at) bound to it, the camera
// above 0, 0, and COM ellipsoids of one colour standing on the globe.
#pragma once

#include "platform/atl/ComModule.h"
#include "scene3d/scene/SceneManager3D.h"
#include "tests/host/globe/GlobeTestSupport.h"

namespace scenetest {

// How high the camera looks down (metres) and the size of the test ellipsoids (GL units).
constexpr double kCameraAltitude = 4000000;
constexpr double kSphereSize = 0.12;
constexpr COLORREF kRed = RGB(230, 20, 20);
constexpr COLORREF kGreen = RGB(20, 220, 20);

// An RGB colour, a simple material of it, a host point (longitude, latitude, altitude in metres).
CComPtr<IRgbColor> RgbOf(COLORREF colour);
CComPtr<IMaterial3D> MaterialOf(COLORREF colour);
// A picture of the side in the colour, on the transparency colour (254, 254, 254) in its top row only, and a
// material stretching a texture of it over a billboard, as the bridges make a symbol's (`given`: the picture
// handed to the texture).
HBITMAP Picture(int side, COLORREF colour);
// The same with its ink the rectangle given (rows from the top).
HBITMAP Picture(int side, COLORREF colour, RECT ink);
CComPtr<IMaterial3D> PictureMaterialOf(COLORREF colour, int side = 16, HBITMAP* given = nullptr);
// A texture material stretching the picture, its transparency colour the background of Picture.
CComPtr<IMaterial3D> MaterialOfPicture(HBITMAP picture);
CComPtr<IPoint> PointAt(double longitude, double latitude, double altitude = 0);

class SceneTest : public globetest::GlobeTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A filled ellipsoid of the colour and size with its centre at the position.
  CComPtr<IGraphic3D> Sphere(double longitude, double latitude, COLORREF colour, double size = kSphereSize,
                             double altitude = 0);
  // The frame's pixel at the window position of a geographic position.
  COLORREF PixelAt(double longitude, double latitude);
  // Whether the colour is the colour's hue: its strongest channel the one the colour has strongest.
  static bool Shows(COLORREF seen, COLORREF colour);
  // A graphic's update level.
  static vexoGLUpdateLevel LevelOf(IGraphic3D* graphic);
  // The renderable the scene built for a graphic (null for none).
  halvo::GraphicBase* RenderableOf(IGraphic3D* graphic);
  // References on an object besides the caller's own.
  static ULONG References(IUnknown* object);

  CComObject<halvo::SceneManager3D>* sceneObject = nullptr;
  CComPtr<ISceneManager3D> manager;
};

}  // namespace scenetest
