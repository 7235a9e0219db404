// Shared ground of the globe tests: the host libraries and the globe registered in a private registry, a new
// globe display per test (the process's one OpenGL context is made on the test thread, with llvmpipe on two
// threads), small frames, the camera placed above a point, frames drawn and their pixels read back.
#pragma once

#include "host/carto/GlobeInterfaces.h"
#include "host/globe/GlobeClassIds.h"
#include "tests/host/carto/CartoTestSupport.h"

namespace globetest {

using cartotest::Create;

// The globe's own colours (the surface where it faces the camera, the graticule, the sky).
constexpr COLORREF kGlobeColour = RGB(46, 94, 150);
constexpr COLORREF kGraticuleColour = RGB(222, 228, 236);
constexpr COLORREF kSkyColour = RGB(8, 8, 24);

// Whether two colours differ by at most the tolerance in every channel.
bool Near(COLORREF a, COLORREF b, int tolerance = 3);
std::string ColourText(COLORREF colour);

class GlobeTest : public cartotest::CartoTest {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  // The camera straight above the point at the altitude (metres), looking at it.
  void LookDownAt(double longitude, double latitude, double altitude);
  void Redraw();
  COLORREF Pixel(LONG x, LONG y);
  // The window pixel of a geographic position (fails the test when it is not on the frame).
  std::pair<LONG, LONG> WindowOf(double longitude, double latitude, double altitude = 0);
  // Writes the last frame to the build tree for looking at.
  void Dump(const char* name);

  CComPtr<IGlobeDisplay> display;
  CComPtr<IScene> scene;
  CComPtr<ISceneViewer> viewer;
  CComPtr<IGlobeFrame> frame;
  CComPtr<ICamera> camera;
  CComPtr<IGlobeCamera> globeCamera;
  CComPtr<IGlobeViewUtil> viewUtil;
  LONG size = 256;
};

}  // namespace globetest
