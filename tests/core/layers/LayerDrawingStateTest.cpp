// A force-element layer's drawing state: unchanged by a redraw, changed by each kind of change of what the
// layer draws, so that a map that keeps the layer's pixels shows every change as the layer draws it.
#include <functional>
#include <string>

#include "tests/core/layers/LayerTestSupport.h"

namespace layertest {
namespace {

constexpr LONG kPixels = 200;

class LayerDrawingStateTest : public LayerTest {
 public:
  void SetUp() override {
    LayerTest::SetUp();
    units = MakeUnits({{20, 20, L"SFGPUCI----D---", L"friend"}, {80, 80, L"SHGPUCI----D---", L"hostile"}});
    layer = ForceLayer(CLSID_ForceElementLayer, HostLayer(units));
    map = MakeMap(0, 0, 100, 100, kPixels, kPixels, {layer});
    ASSERT_EQ(S_OK, map->Refresh());
  }
  ULONGLONG State() {
    ULONGLONG state = 0;
    EXPECT_EQ(S_OK, CComQIPtr<ILayerDrawingState>(layer)->get_DrawingState(&state));
    return state;
  }
  // How many pixels of the map's screen differ from the layer drawn directly on a display of the same view.
  LONG ScreenPixelsOffTheLayersDrawing() {
    testsupport::TestDisplay direct(kPixels, kPixels, 0, 0, 100, 100);
    direct.Start();
    for (vexoDrawPhase phase : {vexoDPGeography, vexoDPAnnotation, vexoDPSelection})
      EXPECT_EQ(S_OK, layer->Draw(phase, direct.Display(), nullptr));
    direct.Finish();
    LONG off = 0;
    for (LONG y = 0; y < kPixels; ++y)
      for (LONG x = 0; x < kPixels; ++x)
        if (!testsupport::NearColour(direct.Pixel(x, y), cartotest::ScreenPixel(map, x, y), 2)) ++off;
    return off;
  }
  double MapScale() {
    double scale = 0;
    EXPECT_EQ(S_OK, map->get_MapScale(&scale));
    EXPECT_GT(scale, 0);
    return scale;
  }
  // Pixels of the map's screen in the frame fill of either unit.
  LONG UnitPixelsOnScreen() {
    LONG units = 0;
    for (LONG y = 0; y < kPixels; ++y)
      for (LONG x = 0; x < kPixels; ++x) {
        const COLORREF pixel = cartotest::ScreenPixel(map, x, y);
        units += testsupport::NearColour(pixel, kFriendFill, 2) || testsupport::NearColour(pixel, kHostileFill, 2);
      }
    return units;
  }
  CComPtr<ICachedGraphic2> FirstGraphic() {
    CComPtr<IForceElementDisplayList> list;
    CComQIPtr<IForceElementLayer>(layer)->get_DisplayList(&list);
    CComPtr<ISet> graphics;
    list->get_AllForceElements(&graphics);
    graphics->Reset();
    CComPtr<IUnknown> first;
    graphics->Next(&first);
    return CComQIPtr<ICachedGraphic2>(first);
  }

  CComPtr<IFeatureClass> units;
  CComPtr<ILayer> layer;
  CComPtr<IHostMap> map;
};

TEST_F(LayerDrawingStateTest, ARedrawLeavesTheStateAsItWas) {
  const ULONGLONG drawn = State();
  EXPECT_EQ(drawn, State());
  ASSERT_EQ(S_OK, map->Refresh());
  EXPECT_EQ(drawn, State());
  EXPECT_EQ(0, ScreenPixelsOffTheLayersDrawing());
}

TEST_F(LayerDrawingStateTest, OnlyTheGeographyPhaseMayChangeTheState) {
  CComQIPtr<ILayerDrawingPhases> phases(layer);
  ASSERT_TRUE(phases);
  auto keeps = [&](vexoDrawPhase phase) {
    VARIANT_BOOL kept = VARIANT_TRUE;
    EXPECT_EQ(S_OK, phases->get_PhaseKeepsState(phase, &kept));
    return kept == VARIANT_TRUE;
  };
  EXPECT_FALSE(keeps(vexoDPGeography));
  EXPECT_TRUE(keeps(vexoDPAnnotation));
  EXPECT_TRUE(keeps(vexoDPSelection));
  // What they promise: drawn on their own, those phases leave the state as it was.
  const ULONGLONG drawn = State();
  testsupport::TestDisplay direct(kPixels, kPixels, 0, 0, 100, 100);
  direct.Start();
  for (vexoDrawPhase phase : {vexoDPAnnotation, vexoDPSelection}) {
    EXPECT_EQ(S_OK, layer->Draw(phase, direct.Display(), nullptr));
    EXPECT_EQ(drawn, State());
  }
  direct.Finish();
  // A layer not drawn yet has no display: its first draw of any phase sizes it.
  CComPtr<ILayer> fresh = ForceLayer(CLSID_ForceElementLayer, HostLayer(units));
  VARIANT_BOOL kept = VARIANT_TRUE;
  EXPECT_EQ(S_OK, CComQIPtr<ILayerDrawingPhases>(fresh)->get_PhaseKeepsState(vexoDPAnnotation, &kept));
  EXPECT_EQ(VARIANT_FALSE, kept);
}

struct StateChange {
  const char* name;
  std::function<void(LayerDrawingStateTest&)> change;
  bool hidesUnits = false;  // the change leaves the map without units
};

class LayerStateChangeTest : public LayerDrawingStateTest, public ::testing::WithParamInterface<StateChange> {};

TEST_P(LayerStateChangeTest, ChangesTheStateAndTheMapShowsIt) {
  const ULONGLONG before = State();
  ASSERT_EQ(S_OK, map->Refresh());  // the map keeps the layer's pixels
  ASSERT_GT(UnitPixelsOnScreen(), 100);
  GetParam().change(*this);
  EXPECT_NE(before, State());
  ASSERT_EQ(S_OK, map->Refresh());
  EXPECT_EQ(0, ScreenPixelsOffTheLayersDrawing());
  if (GetParam().hidesUnits) {
    EXPECT_EQ(0, UnitPixelsOnScreen());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, LayerStateChangeTest,
    ::testing::Values(
        StateChange{"size", [](LayerDrawingStateTest& t) { CComQIPtr<IForceElementLayer>(t.layer)->put_Size(14); }},
        StateChange{"transparency",
                    [](LayerDrawingStateTest& t) { CComQIPtr<ILayerEffects>(t.layer)->put_Transparency(50); }},
        StateChange{"style-colour",
                    [](LayerDrawingStateTest& t) {
                      CComQIPtr<IFEGraphicStyleCollection> styles(t.layer);
                      LONG current = 0;
                      styles->get_Current(&current);
                      CComPtr<IFEGraphicStyle> style;
                      styles->FEGraphicStyle(current, &style);
                      CComPtr<IFillSymbol> fill;
                      style->get_FriendlyPresentFrameFill(&fill);
                      fill->put_Color(cartotest::MakeColour(RGB(0, 160, 0)));
                    }},
        StateChange{"hidden-graphic", [](LayerDrawingStateTest& t) { t.FirstGraphic()->put_IsVisible(VARIANT_FALSE); }},
        StateChange{"resized-graphic", [](LayerDrawingStateTest& t) { t.FirstGraphic()->put_Size(16); }},
        StateChange{"turned-graphic", [](LayerDrawingStateTest& t) { t.FirstGraphic()->put_Angle(30); }},
        StateChange{"moved-graphic",
                    [](LayerDrawingStateTest& t) {
                      EXPECT_EQ(S_OK, CComQIPtr<ITransform2D>(t.FirstGraphic())->Move(4, 0));
                    }},
        StateChange{"selection", [](LayerDrawingStateTest& t) { EXPECT_EQ(S_OK, ClickSelect(t.layer, 22, 22)); }},
        StateChange{"moved-feature",
                    [](LayerDrawingStateTest& t) {
                      EXPECT_EQ(S_OK, CComQIPtr<IHostMapEditing>(t.map)->MoveFeature(t.units, 1, 30, 0));
                    }},
        // Scale ranges that the map's scale falls outside of: zoomed out beyond the least detail the layer
        // shows, and in beyond the most.
        StateChange{"beyond-the-minimum-scale",
                    [](LayerDrawingStateTest& t) { EXPECT_EQ(S_OK, t.layer->put_MinimumScale(t.MapScale() / 2)); },
                    true},
        StateChange{"beyond-the-maximum-scale",
                    [](LayerDrawingStateTest& t) { EXPECT_EQ(S_OK, t.layer->put_MaximumScale(t.MapScale() * 2)); },
                    true}),
    [](const ::testing::TestParamInfo<StateChange>& info) {
      std::string name = info.param.name;
      for (char& c : name)
        if (c == '-') c = '_';
      return name;
    });

}  // namespace
}  // namespace layertest
