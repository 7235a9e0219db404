/*
 * Builds and takes down a bridge bound to a globe display, and gives tests the means to draw
 * layers and look up what the bridge made of them. SetUp makes the display, takes its scene,
 * viewer and camera, and only then connects the bridge to the display's events; TearDown
 * disconnects it before the display goes. UnitsLayer returns a layer that has been drawn once. The
 * layer's UID, read by UidOf, is the key that ties the rest together: GroupOf finds the scene's
 * graphic by it, MembersOf goes on from that graphic to its members, and Present asks the bridge
 * with it.
 */
#include "tests/bridge3d/feorvel/FEOrvelTestSupport.h"

#include <cstdlib>

#include "tests/support/TestDisplay.h"

namespace feorveltest {

using layertest::Create;

// LP_NUM_THREADS sets the thread count of Mesa's llvmpipe software renderer, so it has to be in
// the environment before the first SetUp makes a display.
void FEOrvelTest::SetUpTestSuite() { setenv("LP_NUM_THREADS", "2", 1); }

void FEOrvelTest::SetUp() {
  LayerTest::SetUp();
  Register({"hostglobe.so", "halvocore.so", "quolddd.so"});
  display = Create<IGlobeDisplay>(CLSID_GlobeDisplay);
  ASSERT_NE(nullptr, display.p);
  ASSERT_EQ(S_OK, display->get_Scene(&scene));
  ASSERT_EQ(S_OK, display->get_ActiveViewer(&viewer));
  CComPtr<ICamera> camera;
  ASSERT_EQ(S_OK, viewer->get_Camera(&camera));
  globeCamera = CComQIPtr<IGlobeCamera>(camera);
  ASSERT_EQ(S_OK, CComQIPtr<IGlobeFrame>(viewer)->SetFrameSize(256, 256));
  LookDownAt(kWest + 0.05, kSouth + 0.02, 40000);
  // CreateInstance hands back an object with a reference count of zero. The assignment to bridge
  // takes the first reference, so the raw bridgeObject is valid only while bridge holds on.
  ASSERT_EQ(S_OK, CComObject<quolddd::FEOrvel>::CreateInstance(&bridgeObject));
  bridge = bridgeObject;
  ASSERT_EQ(S_OK, CComQIPtr<IGlobeSink>(bridge)->SinkGlobeEvents(display));
}

void FEOrvelTest::TearDown() {
  // GoogleTest runs TearDown even after a failed assertion in SetUp, so the bridge and the scene
  // may still be null here.
  if (bridge) {
    bridge->ClearAllLayers();
    CComQIPtr<IGlobeSink>(bridge)->UnSinkGlobeEvents();
  }
  bridge.Release();
  bridgeObject = nullptr;
  quolddd::HalvoManager::UnInitHalvo();
  if (scene) scene->ClearLayers();
  globeCamera.Release();
  viewer.Release();
  scene.Release();
  display.Release();
  LayerTest::TearDown();
}

CComPtr<ILayer> FEOrvelTest::UnitsLayer(const std::vector<layertest::UnitSpec>& units, const wchar_t* name) {
  CComPtr<ILayer> layer = ForceLayer(CLSID_ForceElementLayer, HostLayer(MakeUnits(units, name)), 0.01);
  testsupport::TestDisplay drawn(200, 200, kWest - 0.1, kSouth - 0.1, kWest + 0.2, kSouth + 0.2);
  CComPtr<IHostMap> map = MakeMap(kWest - 0.1, kSouth - 0.1, kWest + 0.2, kSouth + 0.2, 200, 200, {layer});
  cartotest::DrawInto(map, drawn);
  return layer;
}

std::wstring FEOrvelTest::UidOf(IUnknown* layer) {
  CComBSTR uid;
  CComQIPtr<I3DSettings>(layer)->get_UID(&uid);
  // A null BSTR is a valid empty string, but std::wstring must not be constructed from a null
  // pointer.
  return uid ? std::wstring(uid) : std::wstring();
}

CComPtr<IGraphic3D> FEOrvelTest::GroupOf(IUnknown* layer) {
  CComPtr<IGraphic3D> found;
  CComPtr<ISceneManager3D> manager = quolddd::HalvoManager::GetHalvoSceneManager();
  if (manager) manager->FindGraphic(CComBSTR(UidOf(layer).c_str()), &found);
  return found;
}

std::vector<CComPtr<IGraphic3D>> FEOrvelTest::MembersOf(IUnknown* layer) {
  std::vector<CComPtr<IGraphic3D>> members;
  CComQIPtr<IGroupGraphic3D> group(GroupOf(layer));
  // A layer without a graphic and a graphic that is not a group both end here, with an empty list.
  if (!group) return members;
  CComPtr<IArray> graphics;
  group->get_Graphics(&graphics);
  LONG count = 0;
  graphics->get_Count(&count);
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IUnknown> member;
    graphics->get_Element(i, &member);
    members.push_back(CComQIPtr<IGraphic3D>(member));
  }
  return members;
}

VARIANT_BOOL FEOrvelTest::Present(IUnknown* layer) {
  VARIANT_BOOL present = VARIANT_FALSE;
  EXPECT_EQ(S_OK, bridge->GetLayerPresent(CComBSTR(UidOf(layer).c_str()), &present));
  return present;
}

LONG FEOrvelTest::TransparencyOf(IGraphic3D* graphic) {
  LONG value = -1;
  graphic->get_Transparency(&value);
  return value;
}

VARIANT_BOOL FEOrvelTest::VisibleOf(IGraphic3D* graphic) {
  VARIANT_BOOL value = 0;
  graphic->get_Visible(&value);
  return value;
}

void FEOrvelTest::LookDownAt(double longitude, double latitude, double altitude) {
  // The camera takes latitude first, while this method takes longitude first. Target and observer
  // share one position, the target at altitude 0, so the view is straight down.
  ASSERT_EQ(S_OK, globeCamera->SetTargetLatLonAlt(latitude, longitude, 0));
  ASSERT_EQ(S_OK, globeCamera->SetObserverLatLonAlt(latitude, longitude, altitude));
}

}  // namespace feorveltest
