// The tactical-graphic layer drawn through the host map: every feature goes to the first renderer of the
// layer's collection that accepts it, the rest to the default renderer; scale range, transparency, the
// definition expression and the selection highlight.
#include "tests/core/tacticallayer/TacticalLayerTestSupport.h"

namespace tglayertest {
namespace {

class TacticalLayerDrawingTest : public TacticalLayerTest {
 protected:
  // A point, a line and an area the stub families draw, and a boundary line no stub family draws.
  void SetUp() override {
    TacticalLayerTest::SetUp();
    points = Graphics(vexoGeometryPoint, {{PointAt(2, 2), L"GFGPDPO-------X"}});
    lines = Graphics(vexoGeometryPolyline,
                     {{LineOf(1, 8, 9, 8), L"GFGPGLP-------X"}, {LineOf(1, 5, 9, 5), L"GFGPGLB-------X"}});
    areas = Graphics(vexoGeometryPolygon, {{SquareAt(7, 2, 1.5), L"GFGPGAA-------X"}});
  }

  CComPtr<IFeatureClass> points, lines, areas;
};

TEST_F(TacticalLayerDrawingTest, FamiliesDrawTheirCodesAndTheRestFallsToTheDefaultRenderer) {
  CComPtr<ITacticalGraphicLayer> pointLayer = Layer(points), lineLayer = Layer(lines), areaLayer = Layer(areas);
  LONG renderers = 0;
  ICacheRendererCollectionPtr(lineLayer.p)->get_RendererCount(&renderers);
  EXPECT_EQ(1, renderers);  // the all-graphics renderer of the system database's list
  CComPtr<IHostMap> map = Map({pointLayer, lineLayer, areaLayer});
  auto display = Render(map);
  display->Dump("tglayer-families");

  EXPECT_GT(CountIn(*display, kFriendBlue, 1.5, 1.5, 2.5, 2.5), 10);   // the point's square
  EXPECT_GT(CountIn(*display, kFriendBlue, 1, 7.8, 9, 8.2), 100);      // the phase line
  EXPECT_GT(CountIn(*display, kFriendBlue, 5.3, 0.3, 8.7, 3.7), 100);  // the area's outline
  EXPECT_EQ(0, CountIn(*display, kFriendBlue, 1, 4.8, 9, 5.2));
  EXPECT_GT(CountIn(*display, kMagenta, 1, 4.8, 9, 5.2), 100);  // the boundary, by the default renderer
  EXPECT_EQ(0, CountIn(*display, kMagenta, 0, 6, 10, 10));

  LONG count = 0;
  IDisplayListPtr list;
  ICachedGraphicFeatureLayerPtr(lineLayer.p)->get_DisplayList(&list);
  list->get_Count(&count);
  EXPECT_EQ(2, count);
}

TEST_F(TacticalLayerDrawingTest, WithoutRenderersEveryFeatureFallsToTheDefaultRenderer) {
  CComPtr<ITacticalGraphicLayer> layer = Layer(lines);
  ICacheRendererCollectionPtr(layer.p)->ClearRendererCollection();
  auto display = Render(Map({layer}));
  EXPECT_EQ(0, display->CountOf(kFriendBlue));
  EXPECT_GT(CountIn(*display, kMagenta, 1, 7.8, 9, 8.2), 100);
  EXPECT_GT(CountIn(*display, kMagenta, 1, 4.8, 9, 5.2), 100);
}

TEST_F(TacticalLayerDrawingTest, RedrawReusesTheCachedGraphics) {
  CComPtr<ITacticalGraphicLayer> layer = Layer(lines);
  CComPtr<IHostMap> map = Map({layer});
  auto first = Render(map);
  IDisplayListPtr list;
  ICachedGraphicFeatureLayerPtr(layer.p)->get_DisplayList(&list);
  ISetPtr before;
  ITacticalGraphicDisplayListPtr(list)->get_Graphics(&before);
  auto second = Render(map);
  ISetPtr after;
  ITacticalGraphicDisplayListPtr(list)->get_Graphics(&after);
  IUnknownPtr a, b;
  before->Next(&a);
  after->Next(&b);
  EXPECT_EQ(a.GetInterfacePtr(), b.GetInterfacePtr());
  EXPECT_EQ(first->CountOf(kMagenta), second->CountOf(kMagenta));
}

TEST_F(TacticalLayerDrawingTest, ScaleRangeHidesTheLayer) {
  CComPtr<ITacticalGraphicLayer> layer = Layer(lines);
  CComPtr<IHostMap> map = Map({layer});
  double scale = 0;
  map->get_MapScale(&scale);
  ILayerPtr(layer.p)->put_MinimumScale(scale / 2);  // the map is zoomed out beyond the layer's range
  EXPECT_EQ(0, Render(map)->CountOf(kMagenta));
  ILayerPtr(layer.p)->put_MinimumScale(scale * 2);
  EXPECT_GT(Render(map)->CountOf(kMagenta), 100);
}

TEST_F(TacticalLayerDrawingTest, TransparencyLightensTheGraphics) {
  CComPtr<ITacticalGraphicLayer> layer = Layer(lines);
  ICacheRendererCollectionPtr(layer.p)->ClearRendererCollection();
  ILayerEffectsPtr effects(layer.p);
  SHORT percent = -1;
  for (SHORT put : {0, 30, 50, 100}) {
    effects->put_Transparency(put);
    effects->get_Transparency(&percent);
    EXPECT_EQ(put, percent);
  }
  effects->put_Transparency(250);  // out of range: fully transparent, not a wrapped alpha
  effects->get_Transparency(&percent);
  EXPECT_EQ(100, percent);
  effects->put_Transparency(50);
  auto display = Render(Map({layer}));
  const COLORREF middle = display->PixelAtMap(5, 8);
  EXPECT_TRUE(testsupport::NearColour(middle, RGB(255, 127, 255), 30)) << std::hex << middle;
}

TEST_F(TacticalLayerDrawingTest, DefinitionExpressionLimitsTheGraphics) {
  CComPtr<ITacticalGraphicLayer> layer = Layer(lines);
  CComPtr<IHostMap> map = Map({layer});
  EXPECT_GT(CountIn(*Render(map), kMagenta, 1, 4.8, 9, 5.2), 100);
  IGeoFeatureLayerPtr host;
  ICachedGraphicFeatureLayerPtr(layer.p)->get_FeatureLayer(&host);
  IFeatureLayerDefinitionPtr(host)->put_DefinitionExpression(CComBSTR(L"Symbol_ID = 'GFGPGLP-------X'"));
  auto display = Render(map);
  EXPECT_EQ(0, CountIn(*display, kMagenta, 1, 4.8, 9, 5.2));
  EXPECT_GT(CountIn(*display, kFriendBlue, 1, 7.8, 9, 8.2), 100);
}

TEST_F(TacticalLayerDrawingTest, SelectedGraphicsAreHighlighted) {
  CComPtr<ITacticalGraphicLayer> layer = Layer(lines);
  CComPtr<IHostMap> map = Map({layer});
  Render(map);
  CComPtr<IEnvelope> box = Create<IEnvelope>(CLSID_Envelope);
  box->PutCoords(0.5, 7, 9.5, 9);
  IGeometryPtr boxShape(box.p);
  ICachedGraphicSelectionPtr selection(layer.p);
  // The host's own selection by the filter selects nothing here: the graphics alone decide.
  CComPtr<ISpatialFilter> none = Create<ISpatialFilter>(CLSID_SpatialFilter);
  none->put_WhereClause(CComBSTR(L"OBJECTID < 0"));
  ASSERT_EQ(S_OK, selection->SelectGraphics(none, boxShape, vexoSelectionResultNew, VARIANT_FALSE));
  LONG selected = 0;
  selection->get_SelectionCount(&selected);
  EXPECT_EQ(1, selected);
  double xMin = 0;
  box->get_XMin(&xMin);
  EXPECT_EQ(0.5, xMin);  // the caller's geometry is left as it was
  auto display = Render(map);
  EXPECT_GT(CountIn(*display, RGB(255, 0, 0), 1, 7.5, 9, 8.5), 50);
  EXPECT_EQ(0, CountIn(*display, RGB(255, 0, 0), 1, 4.5, 9, 5.5));
}

}  // namespace
}  // namespace tglayertest
