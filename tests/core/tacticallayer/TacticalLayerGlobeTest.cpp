// The tactical-graphic layer on the host globe, with a stand-in of the tactical 3D bridge registered in this
// process: a layer loaded before the globe is known finds it among its extensions and hands itself over, new
// layers start extruded, settings and visibility reach the bridge, the display options decide what is drawn
// in 2D and what goes to the bridge, and the bridge's settings travel in the layer's streams.
//
// The globe display is process-wide: once known it stays known, so this program runs apart from the other
// layer tests, and its first test is the one that needs no globe yet.
#include <set>
#include <string>
#include <utility>

#include "tests/core/services/CoreTestSupport.h"
#include "tests/core/tacticallayer/TacticalLayerTestSupport.h"
#include "tests/host/data/DataTestSupport.h"
#include "host/globe/GlobeClassIds.h"
#include "typelib/BridgeClassIds.h"
#include "typelib/BridgeInterfaces.h"

namespace tglayertest {
namespace {

// What the bridge was asked.
struct BridgeCalls {
  int sinks = 0;
  int updates = 0;
  int newLayers = 0;
  std::vector<std::pair<std::wstring, VARIANT_BOOL>> toggles;
  std::vector<std::wstring> clears;
  std::set<std::wstring> present;
  CComPtr<IOrvelSettings> settings;
  CComPtr<IStatefulRenderOptions> options;
};

BridgeCalls& Calls() {
  static BridgeCalls calls;
  return calls;
}

std::wstring UidOf(IUnknown* layer) {
  CComBSTR uid;
  if (I3DSettingsPtr settings{layer}) settings->get_UID(&uid);
  return std::wstring(uid.m_str ? uid.m_str : L"");
}

// The tactical 3D bridge: a host display (a simple display of its own) that records the layers handed to it.
class FakeTacticalBridge : public CComObjectRootEx<CComSingleThreadModel>, public ITacticalOrvel, public IGlobeSink {
 public:
  DECLARE_NOT_AGGREGATABLE(FakeTacticalBridge)
  BEGIN_COM_MAP(FakeTacticalBridge)
    COM_INTERFACE_ENTRY(ITacticalOrvel)
    COM_INTERFACE_ENTRY(IGlobeSink)
    COM_INTERFACE_ENTRY_FUNC(IID_IDisplay, QueryDisplay)
  END_COM_MAP()
  CORETEST_NO_DISPATCH()

  HRESULT FinalConstruct() {
    HRESULT hr = platform::CreateAndRun(CLSID_SimpleDisplay, IID_IDisplay, reinterpret_cast<void**>(&m_display));
    if (SUCCEEDED(hr))
      hr = platform::CreateAndRun(CLSID_OrvelSettings, IID_IOrvelSettings, reinterpret_cast<void**>(&Calls().settings));
    if (SUCCEEDED(hr))
      hr = platform::CreateAndRun(CLSID_StatefulRenderOptions, IID_IStatefulRenderOptions,
                                  reinterpret_cast<void**>(&Calls().options));
    return hr;
  }
  HRESULT QueryDisplay(REFIID iid, void** object) { return m_display->QueryInterface(iid, object); }

  STDMETHOD(get_Settings)(IOrvelSettings** settings) override { return Calls().settings.CopyTo(settings); }
  STDMETHOD(put_Settings)(IOrvelSettings* settings) override {
    if (!settings) return E_FAIL;
    Calls().settings = settings;
    return S_OK;
  }
  STDMETHOD(NewGraphic)(IUnknown*) override { return S_OK; }
  STDMETHOD(NewLayer)(IUnknown* layer) override {
    ++Calls().newLayers;
    Calls().present.insert(UidOf(layer));
    return S_OK;
  }
  STDMETHOD(ToggleLayerVisibility)(BSTR uid, VARIANT_BOOL visible) override {
    Calls().toggles.emplace_back(uid, visible);
    return S_OK;
  }
  STDMETHOD(get_StatefulRenderOptions)(IStatefulRenderOptions** options) override {
    return Calls().options.CopyTo(options);
  }
  STDMETHOD(put_StatefulRenderOptions)(IStatefulRenderOptions* options) override {
    if (!options) return E_FAIL;
    Calls().options = options;
    return S_OK;
  }
  STDMETHOD(ClearAllLayers)() override {
    Calls().present.clear();
    return S_OK;
  }
  STDMETHOD(ClearLayer)(BSTR uid) override {
    Calls().clears.emplace_back(uid);
    Calls().present.erase(uid);
    return S_OK;
  }
  STDMETHOD(GetLayerPresent)(BSTR uid, VARIANT_BOOL* present) override {
    *present = Calls().present.count(uid) ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  STDMETHOD(ToggleRendering)(VARIANT_BOOL) override { return S_OK; }
  STDMETHOD(RenderBillboardGraphic)(IUnknown*) override { return S_OK; }
  STDMETHOD(UpdateLayerSettings)(IUnknown*) override {
    ++Calls().updates;
    return S_OK;
  }
  STDMETHOD(LookupLayerSettings)(BSTR, IUnknown**) override { return E_NOTIMPL; }
  STDMETHOD(GetGlobeScaleRatio)(double*) override { return E_NOTIMPL; }
  STDMETHOD(SinkGlobeEvents)(IGlobeDisplay*) override {
    ++Calls().sinks;
    return S_OK;
  }
  STDMETHOD(UnSinkGlobeEvents)() override { return S_OK; }

 private:
  CComPtr<IDisplay> m_display;
};

// The host globe's display, made once for the program (on the test thread, which keeps its OpenGL context)
// and kept to its end, as the core library keeps the globe it knows.
IGlobeDisplay* Globe() {
  static IGlobeDisplay* globe = [] {
    setenv("LP_NUM_THREADS", "2", 1);
    EXPECT_EQ(S_OK, testsupport::RegisterLibrary(testsupport::LibraryPath("hostglobe.so")));
    IGlobeDisplay* made = nullptr;
    EXPECT_EQ(S_OK, platform::CreateAndRun(CLSID_GlobeDisplay, IID_IGlobeDisplay, reinterpret_cast<void**>(&made)));
    return made;
  }();
  return globe;
}

class TacticalLayerGlobeTest : public TacticalLayerTest {
 protected:
  void SetUp() override {
    TacticalLayerTest::SetUp();
    // One bridge for the whole program, as the core library keeps the first one it makes.
    static coretest::ClassRegistration bridge(CLSID_TacticalOrvel, [](REFIID iid, void** object) {
      static CComPtr<IUnknown> made = [] {
        CComObject<FakeTacticalBridge>* created = nullptr;
        CComObject<FakeTacticalBridge>::CreateInstance(&created);
        return CComPtr<IUnknown>(static_cast<ITacticalOrvel*>(created));
      }();
      return made->QueryInterface(iid, object);
    });
    lines = Graphics(vexoGeometryPolyline, {{LineOf(1, 8, 9, 8), L"GFGPGLP-------X"}});
  }
  // Makes the globe known to the process through a layer, as the host does when it puts a layer on a globe.
  void KnowTheGlobe() {
    CComPtr<ITacticalGraphicLayer> layer = Create<ITacticalGraphicLayer>(CLSID_TacticalGraphicLayer);
    ASSERT_EQ(S_OK, I3DSettingsPtr(layer.p)->putref_GlobeDisplay(Globe()));
  }
  static bool GlobeKnown() {
    CComPtr<ITacticalGraphicLayer> layer;
    platform::CreateAndRun(CLSID_TacticalGraphicLayer, IID_ITacticalGraphicLayer, reinterpret_cast<void**>(&layer));
    IUnknownPtr globe;
    I3DSettingsPtr(layer.p)->get_GlobeDisplay(&globe);
    return static_cast<bool>(globe);
  }

  CComPtr<IFeatureClass> lines;
};

TEST_F(TacticalLayerGlobeTest, ALayerLoadedBeforeTheGlobeHandsItselfOverOnceItFindsTheGlobe) {
  if (GlobeKnown()) GTEST_SKIP() << "needs a process that knows no globe yet";
  CComPtr<ITacticalGraphicLayer> saved = Layer(lines);
  I3DSettingsPtr(saved.p)->put_DisplayOption(quol3DDisplayBoth);
  CComPtr<IStream> bytes = datatest::NewMemoryStream();
  ASSERT_EQ(S_OK, CComQIPtr<IPersistStream>(saved.p)->Save(bytes, FALSE));
  datatest::Rewind(bytes);
  CComPtr<ITacticalGraphicLayer> loaded = Create<ITacticalGraphicLayer>(CLSID_TacticalGraphicLayer);
  ASSERT_EQ(S_OK, CComQIPtr<IPersistStream>(loaded.p)->Load(bytes));
  EXPECT_EQ(0, Calls().newLayers);

  CComPtr<IGlobeLayerProperties> properties = Create<IGlobeLayerProperties>(CLSID_GlobeLayerProperties);
  properties->putref_GlobeDisplay(Globe());
  ILayerExtensionsPtr(loaded.p)->AddExtension(properties);
  VARIANT_BOOL visible = VARIANT_FALSE;
  ILayerPtr(loaded.p)->get_Visible(&visible);
  EXPECT_TRUE(GlobeKnown());
  EXPECT_EQ(1, Calls().newLayers);
  EXPECT_EQ(1u, Calls().present.count(UidOf(loaded)));
  EXPECT_GE(Calls().sinks, 1);
  ILayerPtr(loaded.p)->get_Visible(&visible);
  EXPECT_EQ(1, Calls().newLayers);
}

TEST_F(TacticalLayerGlobeTest, NewLayersOnAKnownGlobeStartExtruded) {
  KnowTheGlobe();
  CComPtr<ITacticalGraphicLayer> layer = Create<ITacticalGraphicLayer>(CLSID_TacticalGraphicLayer);
  quol3DDisplayEnum option = quol3DDisplayDrape;
  I3DSettingsPtr(layer.p)->get_DisplayOption(&option);
  EXPECT_EQ(quol3DDisplayExtrude, option);
  IUnknownPtr sink;
  I3DSettingsPtr(layer.p)->get_GlobeSink(&sink);
  EXPECT_TRUE(ITacticalOrvelPtr(sink));
}

TEST_F(TacticalLayerGlobeTest, SettingsReachTheBridgeUnlessTheLayerIsDraped) {
  KnowTheGlobe();
  CComPtr<ITacticalGraphicLayer> layer = Layer(lines);
  I3DSettingsPtr settings(layer.p);
  settings->put_DisplayOption(quol3DDisplayDrape);
  const int before = Calls().updates;
  settings->put_QuolImageSize(64);
  EXPECT_EQ(before, Calls().updates);
  settings->put_DisplayOption(quol3DDisplayBoth);
  EXPECT_EQ(before, Calls().updates);  // the option alone reaches nothing
  settings->put_QuolImageSize(96);
  settings->put_EnableCallouts(VARIANT_FALSE);
  ILayerEffectsPtr(layer.p)->put_Transparency(20);
  EXPECT_EQ(before + 3, Calls().updates);

  ILayerPtr(layer.p)->put_Visible(VARIANT_FALSE);
  ASSERT_FALSE(Calls().toggles.empty());
  EXPECT_EQ(UidOf(layer), Calls().toggles.back().first);
  EXPECT_EQ(VARIANT_FALSE, Calls().toggles.back().second);
}

TEST_F(TacticalLayerGlobeTest, TheDisplayOptionDecidesWhereTheLayerIsDrawn) {
  KnowTheGlobe();
  CComPtr<ITacticalGraphicLayer> layer = Layer(lines);
  I3DSettingsPtr settings(layer.p);
  CComPtr<IHostMap> map = Map({layer});
  const std::wstring uid = UidOf(layer);

  settings->put_DisplayOption(quol3DDisplayBoth);
  const int before = Calls().newLayers;
  EXPECT_GT(CountIn(*Render(map), kFriendBlue, 1, 7.8, 9, 8.2), 100);
  EXPECT_EQ(before + 1, Calls().newLayers);
  EXPECT_EQ(1u, Calls().present.count(uid));
  LONG pointMode = 0;
  Calls().options->get_PointMode(&pointMode);
  EXPECT_EQ(1, pointMode);
  Render(map);
  EXPECT_EQ(before + 1, Calls().newLayers);  // the bridge holds it already

  settings->put_DisplayOption(quol3DDisplayExtrude);
  EXPECT_EQ(0, Render(map)->CountOf(kFriendBlue));  // only on the globe

  settings->put_DisplayOption(quol3DDisplayDrape);
  EXPECT_GT(CountIn(*Render(map), kFriendBlue, 1, 7.8, 9, 8.2), 100);
  ASSERT_FALSE(Calls().clears.empty());
  EXPECT_EQ(uid, Calls().clears.back());
  EXPECT_EQ(0u, Calls().present.count(uid));
}

TEST_F(TacticalLayerGlobeTest, TheBridgesSettingsTravelWithTheLayer) {
  KnowTheGlobe();
  Calls().settings->put_BaseExaggeration(3.5);
  CComPtr<ITacticalGraphicLayer> layer = Layer(lines);
  for (bool variant : {true, false}) {
    CComPtr<IStream> bytes = datatest::NewMemoryStream();
    CComPtr<IVariantStream> items = Create<IVariantStream>(CLSID_VariantStream);
    IVariantStreamIOPtr(items.p)->putref_Stream(bytes);
    if (variant)
      ASSERT_EQ(S_OK, IPersistVariantPtr(layer.p)->Save(items));
    else
      ASSERT_EQ(S_OK, CComQIPtr<IPersistStream>(layer.p)->Save(bytes, FALSE));
    CComPtr<IOrvelSettings> other = Create<IOrvelSettings>(CLSID_OrvelSettings);
    Calls().settings = other;
    datatest::Rewind(bytes);
    CComPtr<ITacticalGraphicLayer> loaded = Create<ITacticalGraphicLayer>(CLSID_TacticalGraphicLayer);
    if (variant)
      ASSERT_EQ(S_OK, IPersistVariantPtr(loaded.p)->Load(items));
    else
      ASSERT_EQ(S_OK, CComQIPtr<IPersistStream>(loaded.p)->Load(bytes));
    double exaggeration = 0;
    Calls().settings->get_BaseExaggeration(&exaggeration);
    EXPECT_EQ(3.5, exaggeration) << (variant ? "variant" : "bytes");
  }
}

TEST_F(TacticalLayerGlobeTest, AnEmptyClassOnTheGlobeSpansTheWorld) {
  KnowTheGlobe();
  CComPtr<ITacticalGraphicLayer> layer = Layer(Graphics(vexoGeometryPolyline, {}));
  IEnvelopePtr extent;
  ASSERT_EQ(S_OK, IGeoDatasetPtr(layer.p)->get_Extent(&extent));
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  extent->QueryCoords(&xMin, &yMin, &xMax, &yMax);
  EXPECT_EQ(-180, xMin);
  EXPECT_EQ(-90, yMin);
  EXPECT_EQ(180, xMax);
  EXPECT_EQ(90, yMax);
}

}  // namespace
}  // namespace tglayertest
