// Both force-element layer classes drawn through the host map: symbols at their features' points in their
// affiliations' colours, the layer's visibility, validity and scale range, transparency, rotation, the
// definition expression and the highlight of a selection made by clicking inside a frame.
#include "tests/core/layers/LayerTestSupport.h"

namespace layertest {
namespace {

using testsupport::TestDisplay;

constexpr LONG kDrawingPixels = 200;

class LayerDrawingTest : public LayerTest, public ::testing::WithParamInterface<LayerClass> {
 protected:
  void SetUp() override {
    LayerTest::SetUp();
    units = MakeUnits({{20, 20, L"SFGPUCI----D---", L"friend"}, {80, 80, L"SHGPUCI----D---", L"hostile"}});
    host = HostLayer(units);
    layer = ForceLayer(*GetParam().clsid, host);
  }

  // The map of the box 0..100 at 200 x 200 pixels with the layers, drawn into a new display.
  std::unique_ptr<TestDisplay> DrawMap(const std::vector<IUnknown*>& layers, double rotation = 0) {
    auto display = std::make_unique<TestDisplay>(kDrawingPixels, kDrawingPixels, 0, 0, 100, 100);
    map = MakeMap(0, 0, 100, 100, kDrawingPixels, kDrawingPixels, layers);
    map->put_Rotation(rotation);
    cartotest::DrawInto(map, *display);
    return display;
  }

  LONG FillAt(const TestDisplay& display, COLORREF fill, double x, double y) {
    RECT box = DeviceBox(display, x - 8, y - 8, x + 8, y + 8);
    return CountNear(display, fill, &box);
  }

  CComPtr<IFeatureClass> units;
  CComPtr<IGeoFeatureLayer> host;
  CComPtr<ILayer> layer;
  CComPtr<IHostMap> map;
};

TEST_P(LayerDrawingTest, DrawsEachUnitInItsAffiliationColourAtItsPoint) {
  auto display = DrawMap({layer});
  display->Dump(std::string("layer-units-") + GetParam().name);
  EXPECT_GT(FillAt(*display, kFriendFill, 20, 20), 200);
  EXPECT_EQ(0, FillAt(*display, kHostileFill, 20, 20));
  EXPECT_GT(FillAt(*display, kHostileFill, 80, 80), 200);
  EXPECT_EQ(0, FillAt(*display, kFriendFill, 80, 80));
  // Nothing away from the two points.
  RECT empty = DeviceBox(*display, 40, 40, 60, 60);
  EXPECT_EQ((empty.right - empty.left + 1) * (empty.bottom - empty.top + 1),
            CountNear(*display, RGB(255, 255, 255), &empty));
}

TEST_P(LayerDrawingTest, DrawsNothingUnboundInvisibleOrOutOfScale) {
  const double kScaleUnset = -1;
  struct Case {
    const char* what;
    std::function<void(ILayer*, double scale)> change;
    bool draws;
  };
  const Case cases[] = {
      {"unbound", [](ILayer* l, double) { CComQIPtr<ICachedGraphicFeatureLayer>(l)->putref_FeatureLayer(nullptr); }, false},
      {"invisible", [](ILayer* l, double) { l->put_Visible(VARIANT_FALSE); }, false},
      {"above the minimum scale", [](ILayer* l, double s) { l->put_MinimumScale(s * 0.5); }, false},
      {"below the maximum scale", [](ILayer* l, double s) { l->put_MaximumScale(s * 2); }, false},
      {"at the minimum scale", [](ILayer* l, double s) { l->put_MinimumScale(s); }, true},
      {"at the maximum scale", [](ILayer* l, double s) { l->put_MaximumScale(s); }, true},
  };
  double scale = kScaleUnset;
  {
    auto first = DrawMap({layer});
    map->get_MapScale(&scale);
    ASSERT_GT(scale, 0);
  }
  for (const Case& c : cases) {
    CComPtr<ILayer> fresh = ForceLayer(*GetParam().clsid, host);
    c.change(fresh, scale);
    auto display = DrawMap({fresh});
    EXPECT_EQ(c.draws, FillAt(*display, kFriendFill, 20, 20) > 200) << c.what;
  }
}

TEST_P(LayerDrawingTest, TransparencyBlendsTheLayerAndLeavesTheNextOpaque) {
  CComPtr<IFeatureClass> others = MakeUnits({{50, 50, L"SFGPUCI----D---"}}, L"others");
  CComPtr<ILayer> opaque = ForceLayer(*GetParam().clsid, HostLayer(others));
  ASSERT_EQ(S_OK, CComQIPtr<ILayerEffects>(layer)->put_Transparency(50));
  SHORT percent = 0;
  CComQIPtr<ILayerEffects>(layer)->get_Transparency(&percent);
  EXPECT_EQ(50, percent);
  // The map draws its bottom layer first: the transparent one, then the opaque one above it.
  auto display = DrawMap({opaque, layer});
  const COLORREF blend = RGB((128 + 255) / 2, (224 + 255) / 2, 255);
  RECT box = DeviceBox(*display, 12, 12, 28, 28);
  EXPECT_EQ(0, CountNear(*display, kFriendFill, &box));
  EXPECT_GT(CountNear(*display, blend, &box), 200);
  EXPECT_GT(FillAt(*display, kFriendFill, 50, 50), 200);
}

TEST_P(LayerDrawingTest, SymbolsStayUprightOnATurnedMap) {
  const auto fillBox = [](const TestDisplay& display) {
    RECT box{};
    display.Count([](COLORREF c) { return testsupport::NearColour(c, kFriendFill, 12); }, &box);
    return box;
  };
  const RECT straight = fillBox(*DrawMap({layer}));
  CComPtr<ILayer> turned = ForceLayer(*GetParam().clsid, host);
  const RECT box = fillBox(*DrawMap({turned}, 30));
  CComPtr<IDisplayList> list;
  CComQIPtr<ICachedGraphicFeatureLayer>(turned)->get_DisplayList(&list);
  double rotation = 0;
  list->get_Rotation(&rotation);
  EXPECT_DOUBLE_EQ(-30, rotation);
  // The map turns about its centre, so the symbol moves; the list turns it back upright.
  EXPECT_NE(straight.left, box.left);
  EXPECT_NEAR(straight.right - straight.left, box.right - box.left, 2);
  EXPECT_NEAR(straight.bottom - straight.top, box.bottom - box.top, 2);
}

TEST_P(LayerDrawingTest, TheDefinitionExpressionLeavesAFeatureOut) {
  CComQIPtr<IFeatureLayerDefinition> definition(host);
  ASSERT_EQ(S_OK, definition->put_DefinitionExpression(CComBSTR(L"NAME = 'friend'")));
  CComPtr<ILayer> filtered = ForceLayer(*GetParam().clsid, host);
  auto display = DrawMap({filtered});
  EXPECT_GT(FillAt(*display, kFriendFill, 20, 20), 200);
  EXPECT_EQ(0, FillAt(*display, kHostileFill, 80, 80));
}

TEST_P(LayerDrawingTest, AClickInsideAFrameAwayFromThePointSelectsAndHighlightsIt) {
  auto before = DrawMap({layer});
  CComQIPtr<ICachedGraphicSelection> selection(layer);
  // 3 map units right and 2 up of the friend's point: inside its frame, not on its point.
  ASSERT_EQ(S_OK, ClickSelect(layer, 23, 22));
  LONG count = 0;
  selection->get_SelectionCount(&count);
  EXPECT_EQ(1, count);
  CComPtr<ISelectionSet> set;
  CComQIPtr<IFeatureSelection>(host)->get_SelectionSet(&set);
  EXPECT_EQ(std::vector<LONG>{1}, cartotest::IdsOf(set));
  auto display = DrawMap({layer});
  RECT box = DeviceBox(*display, 10, 10, 30, 30);
  EXPECT_GT(CountNear(*display, RGB(255, 0, 0), &box), 20) << "the selected frame is outlined in red";
  RECT other = DeviceBox(*display, 70, 70, 90, 90);
  EXPECT_EQ(0, CountNear(*display, RGB(255, 0, 0), &other));
  // A click beside every frame selects nothing more through the frames.
  ASSERT_EQ(S_OK, ClickSelect(layer, 50, 50));
  set.Release();
  CComQIPtr<IFeatureSelection>(host)->get_SelectionSet(&set);
  EXPECT_TRUE(cartotest::IdsOf(set).empty());
}

INSTANTIATE_TEST_SUITE_P(BothClasses, LayerDrawingTest, ::testing::ValuesIn(kLayerClasses), LayerClassName);

}  // namespace
}  // namespace layertest
