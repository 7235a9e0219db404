// The tactical bridge's layers: naming, presence, clearing one layer or all, the scene's contents being
// cleared, transparency applied by the frame pass (suspended while rendering is off), and rubber-band tracking.
#include <tuple>

#include "host/carto/SceneInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "platform/atl/ComBSTR.h"
#include "tests/bridge3d/tactical/TacticalBridgeTestSupport.h"
#include "typelib/CoreClassIds.h"
#include "typelib/HalvoClassIds.h"

namespace tacticalbridgetest {
namespace {

// 3D settings with a UID of the test's choosing and nothing else.
class UidOnlySettings : public CComObjectRootEx<CComSingleThreadModel>, public I3DSettings {
 public:
  BEGIN_COM_MAP(UidOnlySettings)
    COM_INTERFACE_ENTRY(I3DSettings)
  END_COM_MAP()
  static CComPtr<IUnknown> Make(const wchar_t* uid) {
    // CreateInstance hands the object out with a reference count of zero, so the CComPtr returned
    // below takes the first reference. From then on the object lives as long as that pointer and
    // its copies.
    CComObject<UidOnlySettings>* made = nullptr;
    CComObject<UidOnlySettings>::CreateInstance(&made);
    made->m_uid = uid;
    return CComPtr<IUnknown>(static_cast<I3DSettings*>(made));
  }
  // The caller gets its own copy of the string and frees it.
  STDMETHOD(get_UID)(BSTR* uid) override {
    *uid = SysAllocString(m_uid.c_str());
    return S_OK;
  }
  // The getters that refuse leave their out parameter unwritten. DrawLayer still expects
  // UpdateLayerSettings to return S_OK for these settings.
  STDMETHOD(get_DisplayOption)(quol3DDisplayEnum*) override { return E_NOTIMPL; }
  STDMETHOD(put_DisplayOption)(quol3DDisplayEnum) override { return E_NOTIMPL; }
  STDMETHOD(get_DefaultElevationMeters)(double* value) override {
    *value = 0;
    return S_OK;
  }
  STDMETHOD(put_DefaultElevationMeters)(double) override { return E_NOTIMPL; }
  STDMETHOD(get_QuolImageSize)(LONG* value) override {
    *value = 128;
    return S_OK;
  }
  STDMETHOD(put_QuolImageSize)(LONG) override { return E_NOTIMPL; }
  STDMETHOD(get_EnableCallouts)(VARIANT_BOOL* value) override {
    *value = VARIANT_FALSE;
    return S_OK;
  }
  STDMETHOD(put_EnableCallouts)(VARIANT_BOOL) override { return E_NOTIMPL; }
  STDMETHOD(get_EnableModifiers)(VARIANT_BOOL* value) override {
    *value = VARIANT_TRUE;
    return S_OK;
  }
  STDMETHOD(put_EnableModifiers)(VARIANT_BOOL) override { return E_NOTIMPL; }
  // Success with a null symbol: there is no line symbol to hand out, which fits callouts being
  // reported as off above.
  STDMETHOD(get_CalloutLineSymbol)(ISimpleLineSymbol** symbol) override {
    *symbol = nullptr;
    return S_OK;
  }
  STDMETHOD(putref_CalloutLineSymbol)(ISimpleLineSymbol*) override { return E_NOTIMPL; }
  STDMETHOD(get_GlobeSink)(IUnknown**) override { return E_NOTIMPL; }
  STDMETHOD(get_GlobeDisplay)(IUnknown**) override { return E_NOTIMPL; }
  STDMETHOD(putref_GlobeDisplay)(IUnknown*) override { return E_NOTIMPL; }

 private:
  std::wstring m_uid;
};

// Binds a fresh bridge to the globe display for each test and takes it apart before the base
// fixture goes. The tests reach the one bridge object three ways: through its own interface, as a
// display to draw on, and through a plain pointer to its class for the state the interfaces do not
// show.
class TacticalBridgeLayersTest : public TacticalBridgeTest {
 protected:
  void SetUp() override {
    TacticalBridgeTest::SetUp();
    bridge = NewBridge(&object);
    asDisplay = CComQIPtr<IDisplay>(bridge);
    ASSERT_EQ(S_OK, CComQIPtr<IGlobeSink>(bridge)->SinkGlobeEvents(display));
  }
  // The bridge goes first, while the display it is bound to still stands in the base fixture.
  void TearDown() override {
    ReleaseBridge();
    TacticalBridgeTest::TearDown();
  }
  // May run twice: a test can call it early to watch what the bridge lets go of, and TearDown then
  // finds a null bridge and skips the unbinding. Both pointers have to be released, as asDisplay
  // is a second reference that would keep the object alive by itself.
  void ReleaseBridge() {
    if (bridge) CComQIPtr<IGlobeSink>(bridge)->UnSinkGlobeEvents();
    asDisplay.Release();
    bridge.Release();
  }
  // A pass of the layer drawing one line.
  void DrawLayer(IUnknown* layer) {
    // NewLayer comes first, as it makes this the layer that the drawing after it belongs to.
    // Rendering is off from here until the line is finished. A failing ASSERT leaves this helper
    // only, so the calling test runs on.
    ASSERT_EQ(S_OK, bridge->NewLayer(layer));
    ASSERT_EQ(S_OK, bridge->ToggleRendering(VARIANT_FALSE));
    ASSERT_EQ(S_OK, bridge->UpdateLayerSettings(layer));
    ASSERT_EQ(S_OK, asDisplay->StartDrawing(0, 0));
    asDisplay->SetSymbol(LineSymbol(RGB(230, 20, 20), 3));
    // Runs along latitude 50.05 with its middle at longitude 10.05, the place where the visibility
    // test looks for it in the frame.
    asDisplay->DrawPolyline(Polyline({{9.95, 50.05}, {10.15, 50.05}}));
    ASSERT_EQ(S_OK, asDisplay->FinishDrawing());
    ASSERT_EQ(S_OK, bridge->ToggleRendering(VARIANT_TRUE));
  }
  bool Present(const std::wstring& uid) {
    VARIANT_BOOL present = VARIANT_FALSE;
    EXPECT_EQ(S_OK, bridge->GetLayerPresent(CComBSTR(uid.c_str()), &present));
    return present == VARIANT_TRUE;
  }
  // Gives -1 when the scene holds no group of that UID, a value that none of the expected
  // opacities has.
  LONG GroupTransparency(const std::wstring& uid) {
    LONG value = -1;
    if (CComPtr<IGraphic3D> group = InScene(uid)) group->get_Transparency(&value);
    return value;
  }

  // Holds no reference: valid only while bridge or asDisplay keeps the object alive, so not to be
  // used after ReleaseBridge.
  quolddd::TacticalOrvel* object = nullptr;
  CComPtr<ITacticalOrvel> bridge;
  CComPtr<IDisplay> asDisplay;
};

TEST_F(TacticalBridgeLayersTest, LayersWithoutAUidAreNumberedForTheLifeOfTheBridge) {
  CComPtr<IUnknown> first = UidOnlySettings::Make(L""), second = UidOnlySettings::Make(L"");
  ASSERT_EQ(S_OK, bridge->NewLayer(first));
  EXPECT_EQ(L"0", object->LayerIdString());
  ASSERT_EQ(S_OK, bridge->NewLayer(second));
  EXPECT_EQ(L"1", object->LayerIdString());
  ASSERT_EQ(S_OK, bridge->ClearAllLayers());
  // The same settings that were layer 0 now become layer 2: the counter neither starts again after
  // a clearing nor remembers whom it numbered.
  ASSERT_EQ(S_OK, bridge->NewLayer(first));
  EXPECT_EQ(L"2", object->LayerIdString());
  // A null layer is accepted and changes nothing: the current layer stays 2 and no number is used
  // up.
  EXPECT_EQ(S_OK, bridge->NewLayer(nullptr));
  EXPECT_EQ(L"2", object->LayerIdString());
}

TEST_F(TacticalBridgeLayersTest, ClearingALayerOrAllLayersRemovesTheirGroupsOnly) {
  CComPtr<IUnknown> alpha = UidOnlySettings::Make(L"alpha"), beta = UidOnlySettings::Make(L"beta");
  DrawLayer(alpha);
  EXPECT_EQ(L"alpha", object->LayerUIDs().at(L"alpha"));
  // Clearing one layer takes its group out of the scene but leaves its entry in the list, whereas
  // ClearAllLayers further down empties the list too.
  ASSERT_EQ(S_OK, bridge->ClearLayer(CComBSTR(L"alpha")));
  EXPECT_FALSE(Present(L"alpha"));
  EXPECT_EQ(1u, object->LayerUIDs().count(L"alpha")) << "the list keeps the layer";
  DrawLayer(alpha);
  EXPECT_EQ(1u, object->LayerUIDs().size()) << "a layer drawn again has one entry";
  DrawLayer(beta);
  // A graphic of someone else in the same scene.
  CComPtr<IGraphic3D> other(Create<IGraphic3D>(CLSID_GroupGraphic3D));
  // Added to the scene directly, so the bridge's list does not know it. It must survive
  // ClearAllLayers, which may therefore remove only the listed groups. GetLayerPresent still finds
  // it with the list empty, so presence is a matter of the scene and not of the list.
  other->put_UID(CComBSTR(L"force-elements"));
  Scene()->AddGraphic(other);
  EXPECT_TRUE(Present(L"alpha") && Present(L"beta"));
  ASSERT_EQ(S_OK, bridge->ClearAllLayers());
  EXPECT_FALSE(Present(L"alpha"));
  EXPECT_FALSE(Present(L"beta"));
  EXPECT_TRUE(Present(L"force-elements"));
  EXPECT_TRUE(object->LayerUIDs().empty());
  EXPECT_EQ(E_POINTER, bridge->GetLayerPresent(CComBSTR(L"alpha"), nullptr));
}

TEST_F(TacticalBridgeLayersTest, ClearedLayersKeepTheirSettingsUntilTheBridgeGoes) {
  CComPtr<IUnknown> alpha = UidOnlySettings::Make(L"alpha");
  // Reads the reference count without changing it: Release returns what is left after undoing the
  // AddRef.
  auto references = [&] {
    alpha.p->AddRef();
    return alpha.p->Release();
  };
  const ULONG before = references();
  DrawLayer(alpha);
  ASSERT_EQ(S_OK, bridge->ClearAllLayers());
  {
    // The block drops this reference before the count is taken below. Held any longer, it would
    // itself make the count exceed the earlier one.
    CComPtr<IUnknown> settings;
    EXPECT_EQ(S_OK, bridge->LookupLayerSettings(CComBSTR(L"alpha"), &settings));
    EXPECT_TRUE(settings.IsEqualObject(alpha)) << "the settings table keeps the layer";
  }
  EXPECT_GT(references(), before);
  ReleaseBridge();
  EXPECT_EQ(before, references()) << "and lets go of it with the bridge";
}

TEST_F(TacticalBridgeLayersTest, RemovingAndUnbindingAfterTheSceneIsTornDownMakeNoNewScene) {
  CComPtr<IUnknown> alpha = UidOnlySettings::Make(L"alpha");
  DrawLayer(alpha);
  quolddd::HalvoManager::UnInitHalvo();  // as the library's detach does at the process's exit
  // With the scene gone these calls still succeed, and the check after them shows that none of
  // them built a new one to do its work.
  EXPECT_EQ(S_OK, bridge->ClearLayer(CComBSTR(L"alpha")));
  EXPECT_EQ(S_OK, bridge->ClearAllLayers());
  EXPECT_EQ(S_OK, CComQIPtr<IGlobeSink>(bridge)->UnSinkGlobeEvents());
  EXPECT_FALSE(quolddd::HalvoManager::IsInitialized());
  EXPECT_TRUE(object->LayerUIDs().empty());
}

TEST_F(TacticalBridgeLayersTest, ClearedContentsTakeTheSceneAndThePicturesWithThem) {
  CComPtr<IUnknown> alpha = UidOnlySettings::Make(L"alpha");
  DrawLayer(alpha);
  object->ImageTable().AddImage(L"key", CreateCompatibleBitmap(0, 8, 8));
  // Holding the old scene keeps its address from being used again, so that the comparison of
  // pointers below can tell a new scene from it.
  CComPtr<ISceneManager3D> before = Scene();
  ASSERT_TRUE(Present(L"alpha"));
  ASSERT_EQ(S_OK, scene->ClearLayers());  // the scene fires its contents-cleared event
  EXPECT_TRUE(object->LayerUIDs().empty());
  EXPECT_EQ(0u, object->ImageTable().LookupImage(L"key"));
  EXPECT_NE(before.p, Scene().p) << "a new scene is built on the next request";
  EXPECT_FALSE(Present(L"alpha"));
}

TEST_F(TacticalBridgeLayersTest, AHiddenLayerHidesEveryPieceOfItsGroup) {
  CComPtr<IUnknown> alpha = UidOnlySettings::Make(L"alpha");
  DrawLayer(alpha);
  Redraw();
  // Without this the zero expected after hiding could come from a line that was never drawn.
  ASSERT_GT(DrawnNear(10.05, 50.05), 0);
  ASSERT_EQ(S_OK, bridge->ToggleLayerVisibility(CComBSTR(L"alpha"), VARIANT_FALSE));
  for (const auto& member : Members(InScene(L"alpha"))) {
    VARIANT_BOOL visible = VARIANT_TRUE;
    member->get_Visible(&visible);
    EXPECT_EQ(VARIANT_FALSE, visible);
  }
  VARIANT_BOOL asGroup = VARIANT_TRUE;
  // The group is not controlled as a whole, so hiding has to reach each member, as the loop above
  // checks.
  CComQIPtr<IGroupGraphic3D>(InScene(L"alpha"))->get_ControlAsGroup(&asGroup);
  EXPECT_EQ(VARIANT_FALSE, asGroup);
  Redraw();
  EXPECT_EQ(0, DrawnNear(10.05, 50.05));
  EXPECT_EQ(S_OK, bridge->ToggleLayerVisibility(nullptr, VARIANT_TRUE));
}

// Layer transparency in percent and the opacity the frame pass gives the layer's group.
class TacticalBridgeTransparencyTest : public TacticalBridgeLayersTest,
                                       public ::testing::WithParamInterface<std::tuple<SHORT, LONG>> {};

TEST_P(TacticalBridgeTransparencyTest, TheFramePassAppliesAChangedTransparencyUnlessRenderingIsOff) {
  const auto [percent, opacity] = GetParam();
  // A real layer this time, since the test sets the transparency through ILayerEffects, which the
  // UID-only settings do not offer.
  CComPtr<ILayer> layer(Create<ILayer>(CLSID_TacticalGraphicLayer));
  const std::wstring uid = UidOf(layer);
  DrawLayer(layer);
  const LONG drawn = GroupTransparency(uid);
  ASSERT_EQ(S_OK, CComQIPtr<ILayerEffects>(layer)->put_Transparency(percent));
  ASSERT_EQ(S_OK, bridge->ToggleRendering(VARIANT_FALSE));
  VARIANT_BOOL handled = VARIANT_FALSE;
  // The frame event is called by hand, so that the test decides whether rendering is on when the
  // pass runs.
  ASSERT_EQ(S_OK, CComQIPtr<IGlobeDisplayEvents>(bridge)->BeforeDraw(viewer, &handled));
  EXPECT_EQ(drawn, GroupTransparency(uid)) << "no pass while rendering is off";
  ASSERT_EQ(S_OK, bridge->ToggleRendering(VARIANT_TRUE));
  ASSERT_EQ(S_OK, CComQIPtr<IGlobeDisplayEvents>(bridge)->BeforeDraw(viewer, &handled));
  EXPECT_EQ(opacity, GroupTransparency(uid));
}

// The opacities fit 255 * (100 - percent) / 100, cut to a whole number and held to at most 76: 85
// percent gives 38.25, so 38; 90 gives 25.5, so 25; 70 gives 76.5, so 76; 50 would give 127 and is
// held at 76.
INSTANTIATE_TEST_SUITE_P(Percentages, TacticalBridgeTransparencyTest,
                         ::testing::Values(std::tuple<SHORT, LONG>{50, 76}, std::tuple<SHORT, LONG>{70, 76},
                                           std::tuple<SHORT, LONG>{85, 38}, std::tuple<SHORT, LONG>{90, 25},
                                           std::tuple<SHORT, LONG>{100, 0}));

TEST_F(TacticalBridgeLayersTest, ARubberBandEndsWhereItsLastUpdateLeftIt) {
  CComQIPtr<IOrvelGL> track(bridge);
  ASSERT_TRUE(track);
  ASSERT_EQ(S_OK, track->StartOrthographicTrackRectangle(100, 120));
  // Starting only notes the corner; tracking begins with the first update.
  EXPECT_FALSE(object->Tracking());
  ASSERT_EQ(S_OK, track->UpdateOrthographicTrackRectangle(180, 200));
  EXPECT_TRUE(object->Tracking());
  double width = -1, height = -1;
  // The corner given here, 300,300, does not count: the rectangle stays the one from 100,120 to
  // 180,200, as the comparison with the scene's own track shows.
  ASSERT_EQ(S_OK, track->FinishOrthographicTrackRectangle(300, 300, &width, &height));
  EXPECT_FALSE(object->Tracking());

  // The scene's own track, given the same corners, measures the same rectangle.
  CComQIPtr<IOrthoTrack3D> direct(Scene());
  ASSERT_TRUE(direct);
  direct->StartTrackRect(100, 120);
  direct->UpdateTrackRect(180, 200);
  Redraw();
  double directWidth = 0, directHeight = 0;
  direct->FinishTrackRect(&directWidth, &directHeight);
  // Two empty rectangles would also agree, so both sides must be positive for the comparison to
  // mean something.
  EXPECT_GT(width, 0);
  EXPECT_GT(height, 0);
  EXPECT_DOUBLE_EQ(directWidth, width);
  EXPECT_DOUBLE_EQ(directHeight, height);

  EXPECT_EQ(E_POINTER, track->FinishOrthographicTrackRectangle(1, 1, nullptr, &height));
  // An arbitrary start value, to show that the circle call that is not implemented leaves its out
  // parameter alone.
  double radius = 7;
  EXPECT_EQ(E_NOTIMPL, track->StartTrackCircle(1, 1));
  EXPECT_EQ(E_NOTIMPL, track->FinishTrackCircle(1, 1, &radius));
  EXPECT_EQ(7, radius);
}

// Unbound, the bridge leaves the process's GL display, through which it bound the scene, holding the globe
// display no more: binding that to none afterwards lets go of nothing.
class TacticalBridgeBindingTest : public TacticalBridgeTest {};

TEST_F(TacticalBridgeBindingTest, UnbindingLetsGoOfTheGlobeDisplay) {
  auto references = [&] {
    display.p->AddRef();
    return display.p->Release();
  };
  CComPtr<ITacticalOrvel> bridge = NewBridge();
  ASSERT_EQ(S_OK, CComQIPtr<IGlobeSink>(bridge)->SinkGlobeEvents(display));
  double ratio = 0;
  ASSERT_EQ(S_OK, GLDisplay()->GetGlobeScaleRatio(&ratio));
  EXPECT_GT(ratio, 0) << "bound through the GL display, which knows the viewer";
  ASSERT_EQ(S_OK, CComQIPtr<IGlobeSink>(bridge)->UnSinkGlobeEvents());
  // Counted after the unbinding. Had the GL display still held the globe display, binding it to
  // null would release that reference and the second count would come out lower.
  const ULONG unbound = references();
  ASSERT_EQ(S_OK, GLDisplay()->InitializeContext(nullptr));
  EXPECT_EQ(unbound, references());
}

}  // namespace
}  // namespace tacticalbridgetest
