// The tactical-graphic layer drawn through the host map: every feature goes to the first renderer of the
// layer's collection that accepts it, the rest to the default renderer; scale range (both limits included),
// transparency, the definition expression, the selection highlight, what a draw restores and tells the client,
// rotation, live update and the widened extent.
#include "host/geodatabase/GeodatabaseClassIds.h"
#include "tests/core/tacticallayer/TacticalLayerTestSupport.h"

namespace tglayertest {
namespace {

// A client callback that records the draw notifications.
class DrawCallback : public CComObjectRootEx<CComSingleThreadModel>, public ICallBack, public ICallBack2 {
 public:
  DECLARE_NOT_AGGREGATABLE(DrawCallback)
  BEGIN_COM_MAP(DrawCallback)
    COM_INTERFACE_ENTRY(ICallBack)
    COM_INTERFACE_ENTRY(ICallBack2)
  END_COM_MAP()

  std::vector<std::string> log;

  STDMETHOD(AfterDrawGraphic)(IDisplay*, ICachedGraphic*) override { return S_OK; }
  STDMETHOD(BeforeDrawGraphic)(IDisplay*, ICachedGraphic*, VARIANT_BOOL*) override { return S_OK; }
  STDMETHOD(OnAfterDraw)(IDisplay*, VARIANT) override {
    log.push_back("after");
    return S_OK;
  }
  STDMETHOD(OnBeforeDraw)(IDisplay*, VARIANT, VARIANT_BOOL*) override {
    log.push_back("before");
    return S_OK;
  }
  STDMETHOD(OnGraphicAdded)(IDisplayList*, ICachedGraphic*) override { return S_OK; }
  STDMETHOD(OnLeaderModified)(IDisplayList*, IGraphicLeader*) override { return S_OK; }
  STDMETHOD(OnGraphicChanged)(ICachedGraphicLayer*, ICachedGraphic*, VARIANT_BOOL*) override { return S_OK; }
  STDMETHOD(OnGraphicCreated)(ICachedGraphicLayer*, ICachedGraphic*, VARIANT_BOOL*) override { return S_OK; }
  STDMETHOD(OnGraphicDeleted)(ICachedGraphicLayer*, ICachedGraphic*, VARIANT_BOOL*) override { return S_OK; }
};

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

// The scale range holds its limits: a scale equal to the minimum or the maximum still draws.
TEST_F(TacticalLayerDrawingTest, TheScaleRangeIncludesBothLimits) {
  CComPtr<ITacticalGraphicLayer> layer = Layer(lines);
  testsupport::TestDisplay display(200, 200, 0, 0, 10, 10);
  double scale = 0;
  display.Transformation()->get_ScaleRatio(&scale);
  ASSERT_GT(scale, 0);
  auto drawn = [&](double minimum, double maximum) {
    ILayerPtr(layer.p)->put_MinimumScale(minimum);
    ILayerPtr(layer.p)->put_MaximumScale(maximum);
    testsupport::TestDisplay fresh(200, 200, 0, 0, 10, 10);
    fresh.Start();
    EXPECT_EQ(S_OK, ILayerPtr(layer.p)->Draw(vexoDPGeography, fresh.Display(), nullptr));
    fresh.Finish();
    return fresh.CountOf(kMagenta) > 100;
  };
  EXPECT_TRUE(drawn(scale, 0)) << "at the minimum";
  EXPECT_TRUE(drawn(0, scale)) << "at the maximum";
  EXPECT_TRUE(drawn(scale, scale)) << "a range of one scale";
  EXPECT_FALSE(drawn(scale * 0.999, 0)) << "zoomed out beyond the minimum";
  EXPECT_FALSE(drawn(0, scale * 1.001)) << "zoomed in beyond the maximum";
}

// What a draw leaves as it was: both notifications also for a phase that draws nothing, the display's filter
// and reference scale after every exit; the display's rotation reaches the graphics.
TEST_F(TacticalLayerDrawingTest, ADrawRestoresTheDisplayAndTellsTheClient) {
  CComPtr<ITacticalGraphicLayer> layer = Layer(lines);
  CComObject<DrawCallback>* made = nullptr;
  ASSERT_EQ(S_OK, CComObject<DrawCallback>::CreateInstance(&made));
  CComPtr<ICallBack> held(made);
  ICachedGraphicLayer2Ptr(layer.p)->putref_CallBack(held);
  ILayerEffectsPtr(layer.p)->put_Transparency(50);
  testsupport::TestDisplay display(200, 200, 0, 0, 10, 10);
  display.Transformation()->put_ReferenceScale(25000);
  auto draw = [&](vexoDrawPhase phase) {
    made->log.clear();
    display.Start();
    EXPECT_EQ(S_OK, ILayerPtr(layer.p)->Draw(phase, display.Display(), nullptr));
    display.Finish();
    IDisplayFilterPtr filter;
    display.Display()->get_Filter(&filter);
    EXPECT_FALSE(filter) << "the filter is the display's again";
    double reference = 0;
    display.Transformation()->get_ReferenceScale(&reference);
    EXPECT_EQ(25000, reference);
  };
  draw(vexoDPAnnotation);
  EXPECT_EQ((std::vector<std::string>{"before", "after"}), made->log) << "a phase that draws nothing";
  EXPECT_EQ(0, display.CountNot(RGB(255, 255, 255)));
  draw(vexoDPGeography);
  ASSERT_FALSE(made->log.empty());
  EXPECT_EQ("before", made->log.front());
  EXPECT_EQ("after", made->log.back());
  EXPECT_GT(display.CountNot(RGB(255, 255, 255)), 100);
  double scale = 0;
  display.Transformation()->get_ScaleRatio(&scale);
  ILayerPtr(layer.p)->put_MinimumScale(scale / 2);
  draw(vexoDPGeography);
  EXPECT_EQ(std::vector<std::string>{"before"}, made->log) << "out of range: no after-draw notice";
  ILayerPtr(layer.p)->put_MinimumScale(0);

  display.Transformation()->put_Rotation(30);
  draw(vexoDPGeography);
  IDisplayListPtr list;
  ICachedGraphicFeatureLayerPtr(layer.p)->get_DisplayList(&list);
  double rotation = 0;
  list->get_Rotation(&rotation);
  EXPECT_EQ(-30, rotation);
}

// Live update rebuilds the graphics once its period has passed, and only then.
TEST_F(TacticalLayerDrawingTest, LiveUpdateRebuildsTheGraphicsAfterItsPeriod) {
  CComPtr<ITacticalGraphicLayer> layer = Layer(lines);
  ICachedGraphicFeatureLayerPtr features(layer.p);
  testsupport::TestDisplay display(200, 200, 0, 0, 10, 10);
  auto firstGraphic = [&] {
    display.Start();
    ILayerPtr(layer.p)->Draw(vexoDPGeography, display.Display(), nullptr);
    display.Finish();
    IDisplayListPtr list;
    features->get_DisplayList(&list);
    ISetPtr graphics;
    ITacticalGraphicDisplayListPtr(list)->get_Graphics(&graphics);
    IUnknownPtr first;
    graphics->Reset();
    graphics->Next(&first);
    return first;
  };
  features->put_IsLiveUpdateEnabled(VARIANT_TRUE);
  features->put_LiveUpdateInterval(3600);
  IUnknownPtr built = firstGraphic();
  ASSERT_TRUE(built);
  EXPECT_EQ(built.GetInterfacePtr(), firstGraphic().GetInterfacePtr()) << "within the period";
  features->put_LiveUpdateInterval(0);
  IUnknownPtr rebuilt = firstGraphic();
  ASSERT_TRUE(rebuilt);
  EXPECT_NE(built.GetInterfacePtr(), rebuilt.GetInterfacePtr()) << "the period has passed";
  EXPECT_GT(display.CountOf(kMagenta), 100) << "rebuilt and drawn in the same draw";
}

// Without a globe the extent is the features' widened by the size and by twelve characters of text.
TEST_F(TacticalLayerDrawingTest, TheExtentMakesRoomForTheSymbolsAndTheirLabels) {
  CComPtr<ITacticalGraphicLayer> layer = Layer(lines);  // text size 0.5
  ICachedGraphicLayer2Ptr(layer.p)->put_Size(0.25);
  IEnvelopePtr extent;
  ASSERT_EQ(S_OK, IGeoDatasetPtr(layer.p)->get_Extent(&extent));
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  extent->QueryCoords(&xMin, &yMin, &xMax, &yMax);
  const double margin = 0.25 + 12 * 0.5;
  EXPECT_DOUBLE_EQ(1 - margin, xMin);
  EXPECT_DOUBLE_EQ(5 - margin, yMin);
  EXPECT_DOUBLE_EQ(9 + margin, xMax);
  EXPECT_DOUBLE_EQ(8 + margin, yMax);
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
