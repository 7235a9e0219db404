// Live update: edits of the feature class reach both layer classes through its events; each edit asks the
// map's screen for one redraw, and the redraw shows the edit. The client callback hears of each change.
#include "tests/core/layers/LayerTestSupport.h"

namespace layertest {
namespace {

// The map shows 0 to 100 on these pixels, so one map unit is 2 pixels.
constexpr LONG kScreenPixels = 200;

// Pixels of the screen near the colour in the device box.
LONG ScreenCount(IHostMap* map, COLORREF colour, RECT box) {
  LONG count = 0;
  // Both edges are included, so the box of one pixel has equal left and right. The box is not
  // clipped and has to lie within the screen.
  for (LONG y = box.top; y <= box.bottom; ++y)
    for (LONG x = box.left; x <= box.right; ++x)
      if (testsupport::NearColour(cartotest::ScreenPixel(map, x, y), colour, 12)) ++count;
  return count;
}

// The device box of a map box on the 0..100 map of 200 pixels.
RECT ScreenBox(double xMin, double yMin, double xMax, double yMax) {
  const double scale = kScreenPixels / 100.0;
  // Device rows run downwards while map y runs upwards, so the top comes from yMax. The box 12,
  // 12, 28, 28 becomes left 24, top 144, right 56, bottom 176.
  return RECT{static_cast<LONG>(xMin * scale), static_cast<LONG>((100 - yMax) * scale),
              static_cast<LONG>(xMax * scale), static_cast<LONG>((100 - yMin) * scale)};
}

// Records the layer notifications of ICallBack2 and can keep the screen from being invalidated.
class EditCallBack : public CComObjectRootEx<CComSingleThreadModel>, public ICallBack, public ICallBack2 {
 public:
  DECLARE_NOT_AGGREGATABLE(EditCallBack)
  BEGIN_COM_MAP(EditCallBack)
    COM_INTERFACE_ENTRY(ICallBack)
    COM_INTERFACE_ENTRY(ICallBack2)
  END_COM_MAP()
  STDMETHOD(AfterDrawGraphic)(IDisplay*, ICachedGraphic*) override { return S_OK; }
  // The flag is left as the caller set it; the drawing callbacks take no part in these tests.
  STDMETHOD(BeforeDrawGraphic)(IDisplay*, ICachedGraphic*, VARIANT_BOOL*) override { return S_OK; }
  STDMETHOD(OnAfterDraw)(IDisplay*, VARIANT) override { return S_OK; }
  STDMETHOD(OnBeforeDraw)(IDisplay*, VARIANT, VARIANT_BOOL*) override { return S_OK; }
  STDMETHOD(OnGraphicAdded)(IDisplayList*, ICachedGraphic*) override { return S_OK; }
  STDMETHOD(OnLeaderModified)(IDisplayList*, IGraphicLeader*) override { return S_OK; }
  STDMETHOD(OnGraphicChanged)(ICachedGraphicLayer*, ICachedGraphic* graphic, VARIANT_BOOL* invalidate) override {
    return Note("changed", graphic, invalidate);
  }
  STDMETHOD(OnGraphicCreated)(ICachedGraphicLayer*, ICachedGraphic* graphic, VARIANT_BOOL* invalidate) override {
    return Note("created", graphic, invalidate);
  }
  STDMETHOD(OnGraphicDeleted)(ICachedGraphicLayer*, ICachedGraphic* graphic, VARIANT_BOOL* invalidate) override {
    return Note("deleted", graphic, invalidate);
  }

  // One entry for each notification, in the order of arrival, which the test compares as a whole.
  std::vector<std::string> heard;
  // Set by the test between edits; it affects only the notifications that come after it.
  bool keepScreen = false;

 private:
  // The graphic is only tested for null and no reference is kept, so recording does not prolong
  // its life. The flag is written only when the screen is to be kept; otherwise the caller's own
  // value stands.
  HRESULT Note(const char* what, ICachedGraphic* graphic, VARIANT_BOOL* invalidate) {
    heard.push_back(std::string(what) + (graphic ? " with graphic" : " without graphic"));
    if (keepScreen) *invalidate = VARIANT_FALSE;
    return S_OK;
  }
};

class LayerLiveUpdateTest : public LayerTest, public ::testing::WithParamInterface<LayerClass> {
 protected:
  void SetUp() override {
    LayerTest::SetUp();
    // The units get the object ids 1 and 2 in this order, and the tests edit them by these
    // numbers.
    units = MakeUnits({{20, 20, L"SFGPUCI----D---", L"friend"}, {80, 80, L"SHGPUCI----D---", L"hostile"}});
    layer = ForceLayer(*GetParam().clsid, HostLayer(units));
    map = MakeMap(0, 0, 100, 100, kScreenPixels, kScreenPixels, {layer});
    editing = CComQIPtr<IHostMapEditing>(map);
    // The first drawing must come before the count is read below, so that invalidations made while
    // setting up are not charged to the first edit.
    ASSERT_EQ(S_OK, map->Refresh());
    map->get_ScreenDisplay(&screen);
    screen->get_InvalidateCount(&invalidations);
  }

  // Invalidations asked for since the last call.
  LONG NewInvalidations() {
    // The screen's counter is a running total, so the difference from the last reading is returned
    // and the reading is moved on. With 3 at the last call and 4 now it returns 1, and 0 if called
    // again at once.
    LONG now = 0;
    screen->get_InvalidateCount(&now);
    const LONG added = now - invalidations;
    invalidations = now;
    return added;
  }

  // Returns whether the map really redrew, so a test also notices an edit that never invalidated
  // the screen.
  bool Redraw() {
    VARIANT_BOOL redrawn = VARIANT_FALSE;
    EXPECT_EQ(S_OK, map->RedrawIfInvalidated(&redrawn));
    return redrawn == VARIANT_TRUE;
  }

  CComPtr<IFeatureClass> units;
  CComPtr<ILayer> layer;
  CComPtr<IHostMap> map;
  CComPtr<IHostMapEditing> editing;
  CComPtr<IScreenDisplay> screen;
  LONG invalidations = 0;
};

TEST_P(LayerLiveUpdateTest, AMovedUnitIsRedrawnAtItsNewPlace) {
  ASSERT_GT(ScreenCount(map, kFriendFill, ScreenBox(12, 12, 28, 28)), 200);
  // The shift of 30, 0 takes the friend from 20, 20 to 50, 20, the centre of the second box
  // checked below.
  ASSERT_EQ(S_OK, editing->MoveFeature(units, 1, 30, 0));
  EXPECT_EQ(1, NewInvalidations());
  EXPECT_TRUE(Redraw());
  EXPECT_EQ(0, ScreenCount(map, kFriendFill, ScreenBox(12, 12, 28, 28)));
  EXPECT_GT(ScreenCount(map, kFriendFill, ScreenBox(42, 12, 58, 28)), 200);
}

TEST_P(LayerLiveUpdateTest, ADeletedUnitDisappearsAndItsSelectionGoes) {
  CComQIPtr<ICachedGraphicSelection> selection(layer);
  ASSERT_EQ(S_OK, ClickSelect(layer, 82, 82));
  LONG selected = 0;
  selection->get_SelectionCount(&selected);
  ASSERT_EQ(1, selected);
  // Drops whatever the click itself invalidated, so that the next reading counts the deletion
  // alone.
  NewInvalidations();
  ASSERT_EQ(S_OK, editing->DeleteFeature(units, 2));
  EXPECT_EQ(1, NewInvalidations());
  // Read before the redraw: the deletion event itself has to take the graphic out of the
  // selection.
  selection->get_SelectionCount(&selected);
  EXPECT_EQ(0, selected);
  EXPECT_TRUE(Redraw());
  EXPECT_EQ(0, ScreenCount(map, kHostileFill, ScreenBox(72, 72, 88, 88)));
  EXPECT_GT(ScreenCount(map, kFriendFill, ScreenBox(12, 12, 28, 28)), 200);
}

TEST_P(LayerLiveUpdateTest, AChangedSelectedUnitStaysSelectedThroughItsNewGraphic) {
  CComQIPtr<ICachedGraphicSelection> selection(layer);
  ASSERT_EQ(S_OK, ClickSelect(layer, 22, 22));
  // Holding the old graphic keeps its address from being reused, so the identity check below
  // cannot mistake a new object for it.
  CComPtr<ICachedGraphic> before;
  selection->Selected(0, &before);
  // The edit changes the affiliation but not the point, so the hostile colour is looked for at the
  // friend's old place.
  ASSERT_EQ(S_OK, editing->ChangeFeature(units, 1, CComBSTR(L"Symbol_ID"), CComVariant(L"SHGPUCI----D---")));
  LONG selected = 0;
  selection->get_SelectionCount(&selected);
  ASSERT_EQ(1, selected);
  CComPtr<ICachedGraphic> after;
  selection->Selected(0, &after);
  EXPECT_FALSE(platform::IsSameObject(before, after));
  EXPECT_TRUE(Redraw());
  EXPECT_GT(ScreenCount(map, kHostileFill, ScreenBox(12, 12, 28, 28)), 150);
}

TEST_P(LayerLiveUpdateTest, TheCallbackHearsEachEditAndMayKeepTheScreen) {
  CComObject<EditCallBack>* callBack = nullptr;
  ASSERT_EQ(S_OK, CComObject<EditCallBack>::CreateInstance(&callBack));
  // CreateInstance returns an object with a reference count of 0. This pointer takes the first
  // reference and keeps the raw pointer usable to the end of the test.
  CComPtr<ICallBack> held(callBack);
  ASSERT_EQ(S_OK, CComQIPtr<ICachedGraphicLayer2>(layer)->putref_CallBack(held));
  LONG oid = -1;
  ASSERT_EQ(S_OK, editing->CreateFeature(units, CComQIPtr<IGeometry>(cartotest::MakePoint(50, 50)), nullptr, &oid));
  ASSERT_EQ(S_OK, editing->ChangeFeature(units, oid, CComBSTR(L"Symbol_ID"), CComVariant(L"SNGPUCI----D---")));
  // The creation asks for a redraw too, although it gave no graphic.
  EXPECT_EQ(2, NewInvalidations());
  callBack->keepScreen = true;
  ASSERT_EQ(S_OK, editing->MoveFeature(units, oid, 5, 5));
  ASSERT_EQ(S_OK, editing->DeleteFeature(units, oid));
  // With the flag cleared neither edit reaches the screen, yet both are still in the list of
  // notifications below.
  EXPECT_EQ(0, NewInvalidations());
  // A created feature without an identifier gets no graphic; its change gives it one.
  EXPECT_EQ((std::vector<std::string>{"created without graphic", "changed with graphic", "changed with graphic",
                                      "deleted with graphic"}),
            callBack->heard);
}

TEST_P(LayerLiveUpdateTest, AnEventObjectThatIsNoFeatureIsRefused) {
  // The events are called directly on the layer, since edits through the map always carry a
  // feature.
  CComQIPtr<IObjectClassEvents> events(layer);
  EXPECT_EQ(E_INVALIDARG, events->OnCreate(nullptr));
  EXPECT_EQ(E_INVALIDARG, events->OnDelete(nullptr));
  EXPECT_EQ(E_INVALIDARG, events->OnChange(nullptr));
}

// Runs every test above once for each entry of the list of layer classes.
INSTANTIATE_TEST_SUITE_P(BothClasses, LayerLiveUpdateTest, ::testing::ValuesIn(kLayerClasses), LayerClassName);

}  // namespace
}  // namespace layertest
