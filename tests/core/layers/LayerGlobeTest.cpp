// The layers on a host globe, with the recording stand-in of the 3D bridge: the globe known at construction,
// the hand-off after a rebuild, the visibility and settings that reach the bridge, the globe's scale only
// standing in for a display without one, a loaded layer handed over once a globe is known, and the bridge
// staying connected when a layer goes, and a loaded layer finding the globe through its extensions (asked whether
// it is cached, the plain layer hands itself over only once it knows its field names). A program of its own: the
// globe display is the process's.
#include "tests/core/layers/LayerTestSupport.h"

#include "host/carto/GlobeInterfaces.h"
#include "host/globe/GlobeClassIds.h"
#include "tests/host/data/DataTestSupport.h"
#include "tests/support/servers/TestServers.h"
#include "typelib/BridgeInterfaces.h"

namespace layertest {
namespace {

std::wstring Text(BSTR text) { return text ? std::wstring(text) : std::wstring(); }

class LayerGlobeTest : public LayerTest, public ::testing::WithParamInterface<LayerClass> {
 protected:
  void SetUp() override { Connect(true); }

  void Connect(bool knowTheGlobe) {
    LayerTest::SetUp();
    // The bridge's settings are the 3D library's; the recording bridge stands in for the bridge itself.
    Register({"quolddd.so", "hostglobe.so"});
    ASSERT_EQ(S_OK, testsupport::RegisterLibrary(testsupport::TestServersPath()));
    if (!s_globe) {
      // The host's globe, made once on the test thread (which keeps its OpenGL context) and kept to the end.
      setenv("LP_NUM_THREADS", "2", 1);
      s_globe = Create<IGlobeDisplay>(CLSID_GlobeDisplay).Detach();
      ASSERT_NE(nullptr, s_globe);
    }
    if (knowTheGlobe && !KnownGlobe()) {
      // Any layer hands the globe to the process; every layer after it knows it.
      CComPtr<ILayer> first = Create<ILayer>(CLSID_ForceElementLayer);
      ASSERT_EQ(S_OK, CComQIPtr<I3DSettings>(first)->putref_GlobeDisplay(s_globe));
    }
    CComPtr<IUnknown> sink;
    CComPtr<ILayer> probe = Create<ILayer>(CLSID_ForceElementLayer);
    CComQIPtr<I3DSettings>(probe)->get_GlobeSink(&sink);
    recording = CComQIPtr<IBridgeRecording>(sink);
    ASSERT_NE(nullptr, recording.p) << "the recording bridge of the test servers";
    units = MakeUnits({{20, 20, L"SFGPUCI----D---"}, {80, 80, L"SHGPUCI----D---"}});
    host = HostLayer(units);
    recording->ClearCalls();
  }

  void TearDown() override {
    // The bridge is the process's: it lets go of the layers it was handed before the libraries go.
    CComQIPtr<IFEOrvel> bridge(recording);
    if (bridge) bridge->ClearAllLayers();
    recording.Release();
    LayerTest::TearDown();
  }

  std::wstring Calls() {
    CComBSTR calls;
    recording->get_Calls(&calls);
    return Text(calls);
  }
  LONG CallCount(const wchar_t* name) {
    LONG count = 0;
    recording->get_CallCount(CComBSTR(name), &count);
    return count;
  }
  CComPtr<IUnknown> KnownGlobe() {
    CComPtr<IUnknown> globe;
    CComPtr<ILayer> probe = Create<ILayer>(CLSID_ForceElementLayer);
    CComQIPtr<I3DSettings>(probe)->get_GlobeDisplay(&globe);
    return globe;
  }
  CComPtr<IGlobeLayerProperties> GlobeProperties(IGlobeDisplay* globe) {
    CComPtr<IGlobeLayerProperties> properties = Create<IGlobeLayerProperties>(CLSID_GlobeLayerProperties);
    if (properties) properties->putref_GlobeDisplay(globe);
    return properties;
  }
  static std::wstring UidOf(IUnknown* layer) {
    CComBSTR uid;
    CComQIPtr<I3DSettings>(layer)->get_UID(&uid);
    return Text(uid);
  }
  std::unique_ptr<testsupport::TestDisplay> Draw(ILayer* layer) {
    auto display = std::make_unique<testsupport::TestDisplay>(200, 200, 0, 0, 100, 100);
    CComPtr<IHostMap> map = MakeMap(0, 0, 100, 100, 200, 200, {layer});
    cartotest::DrawInto(map, *display);
    return display;
  }

  static IGlobeDisplay* s_globe;
  CComPtr<IBridgeRecording> recording;
  CComPtr<IFeatureClass> units;
  CComPtr<IGeoFeatureLayer> host;
};

IGlobeDisplay* LayerGlobeTest::s_globe = nullptr;

// Declared first so that it runs while the process knows no globe yet.
class LayerGlobeDiscoveryTest : public LayerGlobeTest {
 protected:
  void SetUp() override { Connect(false); }
};

TEST_F(LayerGlobeDiscoveryTest, ALoadedLayerFindsTheGlobeThroughItsExtensionsAndHandsItselfOverOnce) {
  if (KnownGlobe()) GTEST_SKIP() << "needs a process that knows no globe yet";
  CComPtr<ILayer> saved = ForceLayer(CLSID_ForceElementLayer, host);
  CComQIPtr<I3DSettings>(saved)->put_DisplayOption(quol3DDisplayBoth);
  CComPtr<IStream> bytes = datatest::NewMemoryStream();
  ASSERT_EQ(S_OK, CComQIPtr<IPersistStream>(saved)->Save(bytes, TRUE));
  CComPtr<ILayer> loaded = Create<ILayer>(CLSID_ForceElementLayer);
  datatest::Rewind(bytes);
  ASSERT_EQ(S_OK, CComQIPtr<IPersistStream>(loaded)->Load(bytes)) << gdbtest::TakeErrorText();
  recording->ClearCalls();

  // The globe's properties without a display: nothing is found, the layer still answers.
  CComQIPtr<ILayerExtensions> extensions(loaded);
  ASSERT_EQ(S_OK, extensions->AddExtension(GlobeProperties(nullptr)));
  VARIANT_BOOL visible = VARIANT_FALSE;
  EXPECT_EQ(S_OK, loaded->get_Visible(&visible));
  EXPECT_EQ(VARIANT_TRUE, visible);
  EXPECT_EQ(nullptr, KnownGlobe().p);
  EXPECT_EQ(L"", Calls()) << "no globe, nothing reaches the bridge";
  quol3DDisplayEnum option = quol3DDisplayExtrude;
  CComQIPtr<I3DSettings>(Create<ILayer>(CLSID_ForceElementLayer))->get_DisplayOption(&option);
  EXPECT_EQ(quol3DDisplayDrape, option) << "a layer made without a globe is draped";

  // On the globe's scene, the layer carries the globe's properties with the display: the process knows the
  // globe. Asked whether it is cached, a layer that knows no field names yet hands nothing to the bridge.
  CComPtr<IScene> scene;
  ASSERT_EQ(S_OK, s_globe->get_Scene(&scene));
  ASSERT_EQ(S_OK, scene->AddLayer(loaded));
  LONG extensionCount = 0;
  extensions->get_ExtensionCount(&extensionCount);
  EXPECT_EQ(2, extensionCount);
  CComQIPtr<ICachedGraphicFeatureLayer> fields(loaded);
  CComPtr<IPropertySet> names;
  fields->get_FieldNameSet(&names);
  ASSERT_FALSE(names) << "the saved layer had none";
  VARIANT_BOOL cached = VARIANT_TRUE;
  EXPECT_EQ(S_OK, loaded->get_Cached(&cached));
  EXPECT_EQ(L"", Calls()) << "no field names, nothing reaches the bridge";
  names = Create<IPropertySet>(CLSID_PropertySet);
  ASSERT_EQ(S_OK, fields->putref_FieldNameSet(names));

  // With them, the loaded layer is handed over once.
  EXPECT_EQ(S_OK, loaded->get_Cached(&cached));
  EXPECT_EQ(1, CallCount(L"SinkGlobeEvents")) << Calls();
  EXPECT_NE(std::wstring::npos, Calls().find(L"GetLayerPresent " + UidOf(loaded))) << Calls();
  EXPECT_EQ(1, CallCount(L"AddForceElementLayer")) << Calls();
  EXPECT_TRUE(KnownGlobe().IsEqualObject(s_globe));
  loaded->get_Visible(&visible);
  EXPECT_EQ(1, CallCount(L"AddForceElementLayer")) << "handed over once";
  option = quol3DDisplayDrape;
  CComQIPtr<I3DSettings>(Create<ILayer>(CLSID_ForceElementLayer))->get_DisplayOption(&option);
  EXPECT_EQ(quol3DDisplayExtrude, option) << "a layer made after the discovery knows the globe";
  scene->ClearLayers();
}

TEST_P(LayerGlobeTest, ALayerMadeWithAGlobeKnownIsExtrudedAndConnectsTheBridge) {
  CComPtr<ILayer> layer = ForceLayer(*GetParam().clsid, host);
  quol3DDisplayEnum option = quol3DDisplayDrape;
  CComQIPtr<I3DSettings>(layer)->get_DisplayOption(&option);
  EXPECT_EQ(quol3DDisplayExtrude, option);
  EXPECT_EQ(1, CallCount(L"SinkGlobeEvents"));
}

TEST_P(LayerGlobeTest, ALayerThatGoesLeavesTheBridgeConnectedForTheOthers) {
  CComPtr<ILayer> staying = ForceLayer(*GetParam().clsid, host);
  {
    CComPtr<ILayer> going = ForceLayer(*GetParam().clsid, host);
  }
  EXPECT_EQ(0, CallCount(L"UnSinkGlobeEvents")) << Calls();
}

TEST_P(LayerGlobeTest, ARebuildHandsTheLayerToTheBridgeOnceAndDrapeDrawsOnly2D) {
  CComPtr<ILayer> both = ForceLayer(*GetParam().clsid, host);
  CComQIPtr<I3DSettings>(both)->put_DisplayOption(quol3DDisplayBoth);
  auto first = Draw(both);
  EXPECT_GT(CountNear(*first, kFriendFill), 200);
  EXPECT_EQ(1, CallCount(L"AddForceElementLayer")) << Calls();
  Draw(both);
  EXPECT_EQ(1, CallCount(L"AddForceElementLayer")) << "a filled display list is not handed over again";

  recording->ClearCalls();
  CComPtr<ILayer> extruded = ForceLayer(*GetParam().clsid, host);
  auto nothing = Draw(extruded);
  EXPECT_EQ(0, CountNear(*nothing, kFriendFill)) << "extrude draws nothing in 2D";
  EXPECT_EQ(1, CallCount(L"AddForceElementLayer"));

  recording->ClearCalls();
  CComPtr<ILayer> draped = ForceLayer(*GetParam().clsid, host);
  CComQIPtr<I3DSettings>(draped)->put_DisplayOption(quol3DDisplayDrape);
  auto flat = Draw(draped);
  EXPECT_GT(CountNear(*flat, kFriendFill), 200);
  EXPECT_EQ(0, CallCount(L"AddForceElementLayer"));
}

TEST_P(LayerGlobeTest, VisibilityAndSettingsReachTheBridge) {
  CComPtr<ILayer> layer = ForceLayer(*GetParam().clsid, host);
  CComQIPtr<I3DSettings> settings(layer);
  layer->put_Visible(VARIANT_FALSE);
  EXPECT_NE(std::wstring::npos, Calls().find(L"ToggleLayerVisibility " + UidOf(layer) + L" 0")) << Calls();
  settings->put_DisplayOption(quol3DDisplayDrape);
  settings->put_EnableCallouts(VARIANT_FALSE);
  EXPECT_EQ(0, CallCount(L"UpdateLayerSettings"));
  settings->put_DisplayOption(quol3DDisplayBoth);
  settings->put_EnableCallouts(VARIANT_TRUE);
  CComQIPtr<ILayerEffects>(layer)->put_Transparency(20);
  EXPECT_EQ(2, CallCount(L"UpdateLayerSettings"));
}

TEST_P(LayerGlobeTest, TheGlobesScaleStandsInOnlyForADisplayWithoutOne) {
  // A globe seen from far away: at its scale the layer would be out of range.
  recording->put_GlobeScaleRatio(1e15);
  CComPtr<ILayer> layer = ForceLayer(*GetParam().clsid, host);
  CComQIPtr<I3DSettings>(layer)->put_DisplayOption(quol3DDisplayBoth);
  layer->put_MinimumScale(1e12);
  auto display = Draw(layer);
  EXPECT_GT(CountNear(*display, kFriendFill), 200);
  recording->put_GlobeScaleRatio(0);
}

TEST_P(LayerGlobeTest, ALoadedLayerReachesTheGlobeOnce) {
  CComPtr<ILayer> saved = ForceLayer(*GetParam().clsid, host);
  CComQIPtr<I3DSettings>(saved)->put_DisplayOption(quol3DDisplayBoth);
  CComPtr<IStream> bytes = datatest::NewMemoryStream();
  ASSERT_EQ(S_OK, CComQIPtr<IPersistStream>(saved)->Save(bytes, TRUE));
  recording->ClearCalls();
  CComPtr<ILayer> loaded = Create<ILayer>(*GetParam().clsid);
  datatest::Rewind(bytes);
  ASSERT_EQ(S_OK, CComQIPtr<IPersistStream>(loaded)->Load(bytes)) << gdbtest::TakeErrorText();
  // The settings written with the globe known are read back into the bridge's.
  EXPECT_EQ(1, CallCount(L"put_Settings")) << Calls();
  quol3DDisplayEnum option = quol3DDisplayDrape;
  CComQIPtr<I3DSettings>(loaded)->get_DisplayOption(&option);
  VARIANT_BOOL valid = VARIANT_FALSE;
  loaded->get_Valid(&valid);
  EXPECT_EQ(quol3DDisplayBoth, option);
  EXPECT_EQ(VARIANT_TRUE, valid);
  EXPECT_EQ(1, CallCount(L"AddForceElementLayer")) << Calls();
  VARIANT_BOOL cached = VARIANT_FALSE;
  loaded->get_Cached(&cached);
  EXPECT_EQ(1, CallCount(L"AddForceElementLayer")) << "the bridge holds it now";
}

INSTANTIATE_TEST_SUITE_P(BothClasses, LayerGlobeTest, ::testing::ValuesIn(kLayerClasses), LayerClassName);

}  // namespace
}  // namespace layertest
