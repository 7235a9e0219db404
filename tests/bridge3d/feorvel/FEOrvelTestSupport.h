// Shared ground of the force-element bridge's tests: a bridge made from the library's linked classes (so that
// its tables and the 3D library holder can be looked at) bound to a host globe display, and real core
// force-element layers over point features in longitude and latitude, drawn once so that their display lists
// hold their graphics.
#pragma once

#include "bridge3d/feorvel/FEOrvel.h"
#include "bridge3d/halvo/HalvoManager.h"
#include "host/carto/GlobeInterfaces.h"
#include "host/globe/GlobeClassIds.h"
#include "tests/core/layers/LayerTestSupport.h"
#include "typelib/HalvoInterfaces.h"

namespace feorveltest {

// Where the test units stand (degrees).
constexpr double kWest = 10.0, kSouth = 50.0;

class FEOrvelTest : public layertest::LayerTest {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  // A force-element layer of the units, drawn once on a map around them.
  CComPtr<ILayer> UnitsLayer(const std::vector<layertest::UnitSpec>& units, const wchar_t* name = L"units");
  static std::wstring UidOf(IUnknown* layer);
  // The scene's graphic of the layer (null when none) and its members.
  CComPtr<IGraphic3D> GroupOf(IUnknown* layer);
  std::vector<CComPtr<IGraphic3D>> MembersOf(IUnknown* layer);
  VARIANT_BOOL Present(IUnknown* layer);
  static LONG TransparencyOf(IGraphic3D* graphic);
  static VARIANT_BOOL VisibleOf(IGraphic3D* graphic);
  void LookDownAt(double longitude, double latitude, double altitude);
  void Frame() { EXPECT_EQ(S_OK, bridgeObject->BeforeDraw(viewer, nullptr)); }

  CComPtr<IGlobeDisplay> display;
  CComPtr<IScene> scene;
  CComPtr<ISceneViewer> viewer;
  CComPtr<IGlobeCamera> globeCamera;
  CComObject<quolddd::FEOrvel>* bridgeObject = nullptr;
  CComPtr<IFEOrvel> bridge;
};

}  // namespace feorveltest
