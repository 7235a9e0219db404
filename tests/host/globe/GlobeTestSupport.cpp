/*
 * Builds a fresh globe display for each test and takes from it the scene, the viewer and the
 * camera interfaces that the helpers work through. A test places the camera, redraws, turns a
 * geographic position into a window pixel and reads the colour there. Pixels show the last drawn
 * frame, so a change to layers or camera needs a Redraw before it is read.
 */
#include "tests/host/globe/GlobeTestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "host/display/DisplayClassIds.h"
#include "host/display/ExportInterfaces.h"
#include "platform/atl/ComBSTR.h"
#include "tests/support/ImageDumps.h"

namespace globetest {

bool Near(COLORREF a, COLORREF b, int tolerance) {
  // The channels are bytes that widen to int before the subtraction, so the difference may be
  // negative: 8 against 46 gives -38, then 38.
  return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
         std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

std::string ColourText(COLORREF colour) {
  char text[32];
  std::snprintf(text, sizeof text, "RGB(%d, %d, %d)", GetRValue(colour), GetGValue(colour), GetBValue(colour));
  return text;
}

void GlobeTest::SetUpTestSuite() { setenv("LP_NUM_THREADS", "2", 1); }

void GlobeTest::SetUp() {
  CartoTest::SetUp();
  Register({"hostglobe.so"});
  display = Create<IGlobeDisplay>(CLSID_GlobeDisplay);
  ASSERT_NE(nullptr, display.p) << "the globe display";
  ASSERT_EQ(S_OK, display->get_Scene(&scene));
  ASSERT_EQ(S_OK, display->get_ActiveViewer(&viewer));
  frame = CComQIPtr<IGlobeFrame>(viewer);
  ASSERT_EQ(S_OK, frame->SetFrameSize(size, size));
  ASSERT_EQ(S_OK, viewer->get_Camera(&camera));
  globeCamera = CComQIPtr<IGlobeCamera>(camera);
  viewUtil = CComQIPtr<IGlobeViewUtil>(camera);
  ASSERT_TRUE(globeCamera && viewUtil);
}

// The scene is cleared while the display still exists, and the display goes last. The null check
// covers a SetUp that stopped before it had a scene.
void GlobeTest::TearDown() {
  viewUtil.Release();
  globeCamera.Release();
  camera.Release();
  frame.Release();
  viewer.Release();
  if (scene) scene->ClearLayers();
  scene.Release();
  display.Release();
  CartoTest::TearDown();
}

void GlobeTest::LookDownAt(double longitude, double latitude, double altitude) {
  // The camera takes latitude first, whereas this helper takes longitude first.
  ASSERT_EQ(S_OK, globeCamera->SetTargetLatLonAlt(latitude, longitude, 0));
  ASSERT_EQ(S_OK, globeCamera->SetObserverLatLonAlt(latitude, longitude, altitude));
}

void GlobeTest::Redraw() { ASSERT_EQ(S_OK, viewer->Redraw(VARIANT_TRUE)); }

COLORREF GlobeTest::Pixel(LONG x, LONG y) {
  LONG colour = 0;
  EXPECT_EQ(S_OK, frame->GetPixel(x, y, &colour));
  return static_cast<COLORREF>(colour);
}

std::pair<LONG, LONG> GlobeTest::WindowOf(double longitude, double latitude, double altitude) {
  LONG x = -1, y = -1;
  VARIANT_BOOL visible = VARIANT_FALSE;
  EXPECT_EQ(S_OK, viewUtil->GeographicToWindow(longitude, latitude, altitude, &x, &y, &visible));
  // A position that is off the frame or hidden marks the test as failed, but the coordinates are
  // still returned and the test runs on.
  EXPECT_EQ(VARIANT_TRUE, visible) << longitude << ", " << latitude;
  return {x, y};
}

void GlobeTest::Dump(const char* name) {
  CComPtr<IExport> exporter = Create<IExport>(CLSID_ExportPNG);
  if (!exporter) return;
  frame->ExportToFile(exporter,
                      CComBSTR(testsupport::ImageDumpPath("globe-" + std::string(name) + ".png").wstring().c_str()));
}

}  // namespace globetest
