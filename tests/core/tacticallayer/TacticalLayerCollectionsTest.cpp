// The tactical-graphic layer's renderer and style collections, the settings it hands its renderers (also
// renderers shared with other layers), the identifier a created feature without one receives, the scale
// filters, the host layer's events and what the layer passes on to the host layer.
#include "platform/atl/ComObject.h"
#include "tests/core/tacticallayer/TacticalLayerTestSupport.h"
#include "typelib/TacticalRendererClassIds.h"

namespace tglayertest {
namespace {

// A scale filter that shows every feature or none, and counts how often it was asked.
class FixedScaleFilter : public CComObjectRootEx<CComSingleThreadModel>, public IScaleFilter {
 public:
  DECLARE_NOT_AGGREGATABLE(FixedScaleFilter)
  BEGIN_COM_MAP(FixedScaleFilter)
    COM_INTERFACE_ENTRY(IScaleFilter)
  END_COM_MAP()

  static CComPtr<IScaleFilter> Make(bool shows, bool enabled, int* asked) {
    // The new object has no reference yet; the pointer returned at the end takes the first one.
    CComObject<FixedScaleFilter>* filter = nullptr;
    CComObject<FixedScaleFilter>::CreateInstance(&filter);
    filter->m_shows = shows;
    filter->m_enabled = enabled;
    // The counter belongs to the test and is written through this pointer, so it must exist for as
    // long as the filter may be asked.
    filter->m_asked = asked;
    return CComPtr<IScaleFilter>(filter);
  }

  // Accepted and dropped, since the answer does not depend on any field of the feature.
  STDMETHOD(putref_FieldNameSet)(IPropertySet*) override { return S_OK; }
  STDMETHOD(get_IsEnabled)(VARIANT_BOOL* enabled) override {
    *enabled = m_enabled ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  STDMETHOD(put_IsEnabled)(VARIANT_BOOL) override { return E_NOTIMPL; }
  STDMETHOD(get_ValidValues)(VARIANT*) override { return E_NOTIMPL; }
  STDMETHOD(get_MaximumValue)(BSTR*) override { return E_NOTIMPL; }
  STDMETHOD(put_MaximumValue)(BSTR) override { return E_NOTIMPL; }
  STDMETHOD(get_MinimumValue)(BSTR*) override { return E_NOTIMPL; }
  STDMETHOD(put_MinimumValue)(BSTR) override { return E_NOTIMPL; }
  STDMETHOD(get_MaximumScale)(double*) override { return E_NOTIMPL; }
  STDMETHOD(put_MaximumScale)(double) override { return E_NOTIMPL; }
  STDMETHOD(get_MinimumScale)(double*) override { return E_NOTIMPL; }
  STDMETHOD(put_MinimumScale)(double) override { return E_NOTIMPL; }
  STDMETHOD(get_Name)(BSTR*) override { return E_NOTIMPL; }
  STDMETHOD(put_Name)(BSTR) override { return E_NOTIMPL; }
  STDMETHOD(get_Description)(BSTR*) override { return E_NOTIMPL; }
  STDMETHOD(get_Size)(double*) override { return E_NOTIMPL; }
  STDMETHOD(put_Size)(double) override { return E_NOTIMPL; }
  STDMETHOD(get_SizeIsRatio)(VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(put_SizeIsRatio)(VARIANT_BOOL) override { return E_NOTIMPL; }
  // Feature and scale are ignored, so a test may pass a null feature and any scale. The count goes
  // up before the answer is given, whatever the answer is.
  STDMETHOD(IsVisible)(IFeature*, double, VARIANT_BOOL* visible) override {
    ++*m_asked;
    *visible = m_shows ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }

 private:
  bool m_shows = true;
  bool m_enabled = true;
  // Make must set this before the first IsVisible, which writes through it without a check.
  int* m_asked = nullptr;
};

// Gives each test a fresh class of two horizontal lines, at y 8 and y 5, with different
// identifiers. The static helpers take any interface of a layer and query for the one they need,
// so tests can pass their layer pointer as it is.
class TacticalLayerCollectionsTest : public TacticalLayerTest {
 protected:
  void SetUp() override {
    TacticalLayerTest::SetUp();
    lines = Graphics(vexoGeometryPolyline,
                     {{LineOf(1, 8, 9, 8), L"GFGPGLP-------X"}, {LineOf(1, 5, 9, 5), L"GFGPGLB-------X"}});
  }
  static LONG RendererCount(IUnknown* layer) {
    LONG count = 0;
    ICacheRendererCollectionPtr(layer)->get_RendererCount(&count);
    return count;
  }
  static IUnknownPtr RendererAt(IUnknown* layer, LONG index) {
    ICacheRendererPtr renderer;
    ICacheRendererCollectionPtr(layer)->Renderer(index, &renderer);
    // Handed back as IUnknown because only that interface has one fixed address per COM object;
    // the tests compare these addresses to tell whether two renderers are the same.
    return IUnknownPtr(renderer.GetInterfacePtr());
  }
  static LONG GraphicCount(IUnknown* layer) {
    IDisplayListPtr list;
    ICachedGraphicFeatureLayerPtr(layer)->get_DisplayList(&list);
    LONG count = 0;
    list->get_Count(&count);
    return count;
  }
  static std::wstring StyleName(ITacticalGraphicStyle* style) {
    CComBSTR name;
    style->get_Name(&name);
    // An empty BSTR may be a null pointer, from which a std::wstring must not be constructed.
    return std::wstring(name.m_str ? name.m_str : L"");
  }
  CComPtr<ITacticalGraphicStyle> NamedStyle(const wchar_t* name) {
    CComPtr<ITacticalGraphicStyle> style = Create<ITacticalGraphicStyle>(CLSID_TacticalGraphicStyle);
    style->put_Name(CComBSTR(name));
    return style;
  }

  // The tests look these features up by object ids 1 and 2, in the order SetUp lists them.
  CComPtr<IFeatureClass> lines;
};

TEST_F(TacticalLayerCollectionsTest, RenderersAreAskedInCollectionOrder) {
  CComPtr<ITacticalGraphicLayer> layer = Layer(lines);
  ASSERT_EQ(1, RendererCount(layer));  // loaded from the system database's list when the layer was bound
  ICacheRendererCollectionPtr renderers(layer.p);
  CComPtr<ICacheRenderer> lineFamily = Create<ICacheRenderer>(CLSID_Lines2525B);
  // AddRenderer takes the address of an interface pointer, and operator& of CComPtr is meant for
  // empty pointers, so a raw copy is passed.
  ICacheRenderer* adding = lineFamily;
  ASSERT_EQ(S_OK, renderers->AddRenderer(&adding, 0));
  // Index 0 inserts at the front and -1 appends. The same renderer may stand in the collection
  // twice, which leaves the line family at 0, the loaded renderer at 1 and the line family again
  // at 2.
  ASSERT_EQ(S_OK, renderers->AddRenderer(&adding, -1));
  EXPECT_EQ(3, RendererCount(layer));
  EXPECT_EQ(IUnknownPtr(lineFamily.p).GetInterfacePtr(), RendererAt(layer, 0).GetInterfacePtr());
  EXPECT_EQ(IUnknownPtr(lineFamily.p).GetInterfacePtr(), RendererAt(layer, 2).GetInterfacePtr());
  // With three renderers the valid indexes are 0 to 2, so 3 is the first one past the end.
  ICacheRendererPtr beyond;
  EXPECT_TRUE(FAILED(renderers->Renderer(3, &beyond)));
  // The address passed is valid; it is the renderer behind it that is null and is refused.
  ICacheRenderer* none = nullptr;
  EXPECT_EQ(E_POINTER, renderers->AddRenderer(&none, -1));

  // The family first: its graphic of the phase line is built by it, not by the all-graphics renderer.
  Render(Map({layer}));
  IDisplayListPtr list;
  ICachedGraphicFeatureLayerPtr(layer.p)->get_DisplayList(&list);
  CComPtr<IFeatureGraphic> phaseLine;
  // The set is searched by object id, passed as a VT_I4 variant.
  IFeatureGraphicSetPtr(list)->Find(CComVariant(1, VT_I4), &phaseLine);
  ASSERT_TRUE(phaseLine);
  ITacticalGraphicRendererPtr builtBy;
  ITacticalGraphicPtr(phaseLine.p)->get_Renderer(&builtBy);
  // The two pointers are of different interfaces, so both go through IUnknown before they are
  // compared.
  EXPECT_EQ(IUnknownPtr(lineFamily.p).GetInterfacePtr(), IUnknownPtr(builtBy.GetInterfacePtr()).GetInterfacePtr());
}

TEST_F(TacticalLayerCollectionsTest, ARendererAddedBeforeBindingKeepsTheListOut) {
  CComPtr<ITacticalGraphicLayer> layer = Create<ITacticalGraphicLayer>(CLSID_TacticalGraphicLayer);
  CComPtr<ICacheRenderer> lineFamily = Create<ICacheRenderer>(CLSID_Lines2525B);
  ICacheRenderer* adding = lineFamily;
  // The order matters: the collection must already hold a renderer when the feature layer is set,
  // or the system database's list is loaded.
  ICacheRendererCollectionPtr(layer.p)->AddRenderer(&adding, -1);
  ICachedGraphicFeatureLayerPtr(layer.p)->putref_FeatureLayer(HostLayer(lines));
  // Had the list been loaded as well, there would be two.
  EXPECT_EQ(1, RendererCount(layer));
  // Binding the same layer again changes nothing; unbinding with an empty collection fails.
  IGeoFeatureLayerPtr host;
  ICachedGraphicFeatureLayerPtr(layer.p)->get_FeatureLayer(&host);
  EXPECT_EQ(S_OK, ICachedGraphicFeatureLayerPtr(layer.p)->putref_FeatureLayer(host));
  ICacheRendererCollectionPtr(layer.p)->ClearRendererCollection();
  EXPECT_EQ(E_POINTER, ICachedGraphicFeatureLayerPtr(layer.p)->putref_FeatureLayer(nullptr));
  // Starts as true, so the false expected below must come from the call.
  VARIANT_BOOL valid = VARIANT_TRUE;
  ILayerPtr(layer.p)->get_Valid(&valid);
  EXPECT_EQ(VARIANT_FALSE, valid);
}

// Follows the current style through its states: none chosen, chosen by index, removed from the
// collection while current, and reset. The index -1 has three meanings here: TacticalGraphicStyle
// returns the current style, AddTacticalGraphicStyle appends, and put_Current goes back to the
// default.
TEST_F(TacticalLayerCollectionsTest, TheCurrentStyleIsChosenByIndexOrMadeByDefault) {
  CComPtr<ITacticalGraphicLayer> layer = Layer(lines);
  ITacticalGraphicStyleCollectionPtr styles(layer.p);
  ITacticalGraphicStylePtr current;
  styles->TacticalGraphicStyle(-1, &current);
  EXPECT_EQ(L"Default Font Style", StyleName(current));
  // Any value but -1 would do; it shows that get_Current really wrote the answer.
  LONG index = 7;
  styles->get_Current(&index);
  EXPECT_EQ(-1, index);
  styles->AddTacticalGraphicStyle(NamedStyle(L"Alpha"), -1);
  // Inserting Beta at 0 pushes Alpha to 1. The collection is then Beta, Alpha, so 1 chooses Alpha
  // and 2 is out of range.
  styles->AddTacticalGraphicStyle(NamedStyle(L"Beta"), 0);
  EXPECT_EQ(E_INVALIDARG, styles->put_Current(2));
  ASSERT_EQ(S_OK, styles->put_Current(1));
  styles->TacticalGraphicStyle(-1, &current);
  EXPECT_EQ(L"Alpha", StyleName(current));
  // Every graphic and the renderers receive the current style.
  Render(Map({layer}));
  IDisplayListPtr list;
  ICachedGraphicFeatureLayerPtr(layer.p)->get_DisplayList(&list);
  CComPtr<IFeatureGraphic> graphic;
  IFeatureGraphicSetPtr(list)->Find(CComVariant(1, VT_I4), &graphic);
  ITacticalGraphicStylePtr held;
  ITacticalGraphicPtr(graphic.p)->get_Style(&held);
  // The graphic holds the very same style object, not an equal copy.
  EXPECT_EQ(current.GetInterfacePtr(), held.GetInterfacePtr());
  // Removing the current style from the collection leaves it current.
  styles->RemoveTacticalGraphicStyle(1);
  // Alpha no longer has a place in the collection, so its index is -1 although it is still in use.
  // An index of -1 therefore does not prove that the default style is current.
  styles->get_Current(&index);
  EXPECT_EQ(-1, index);
  styles->TacticalGraphicStyle(-1, &held);
  EXPECT_EQ(current.GetInterfacePtr(), held.GetInterfacePtr());
  // Setting -1 explicitly is what drops the removed style and brings the default back.
  styles->put_Current(-1);
  styles->TacticalGraphicStyle(-1, &held);
  EXPECT_EQ(L"Default Font Style", StyleName(held));
}

TEST_F(TacticalLayerCollectionsTest, SharedRenderersDrawEachLayerWithItsOwnFieldNames) {
  // Two classes naming their identifier field differently, drawn by the one all-graphics renderer of the
  // process that both layers hold.
  CComPtr<IFeatureClass> sidc = NewFeatureClass(vexoGeometryPolyline, 15, L"SIDC");
  AddFeature(sidc, LineOf(1, 8, 9, 8), L"GFGPGLP-------X", L"SIDC");
  CComPtr<IFeatureClass> code = NewFeatureClass(vexoGeometryPolyline, 15, L"CODE");
  AddFeature(code, LineOf(1, 5, 9, 5), L"GFGPGLP-------X", L"CODE");
  // Maps the fixed key Symbol_ID to the name the class really uses for its identifier field.
  auto namesFor = [&](const wchar_t* field) {
    CComPtr<IPropertySet> names = Create<IPropertySet>(CLSID_PropertySet);
    names->SetProperty(CComBSTR(L"Symbol_ID"), CComVariant(field));
    return names;
  };
  // Each layer is given its field names before it is bound, so that the list's renderers accept its class.
  auto layerOf = [&](IFeatureClass* graphics, const wchar_t* field) {
    CComPtr<ITacticalGraphicLayer> layer = Create<ITacticalGraphicLayer>(CLSID_TacticalGraphicLayer);
    ICachedGraphicFeatureLayerPtr(layer.p)->putref_FieldNameSet(namesFor(field));
    ICachedGraphicFeatureLayerPtr(layer.p)->putref_FeatureLayer(HostLayer(graphics));
    // Both identifiers are of the same affiliation, so both lines are expected in the same blue
    // that is counted below.
    layer->put_UseAffiliationColor(VARIANT_TRUE);
    return layer;
  };
  CComPtr<ITacticalGraphicLayer> first = layerOf(sidc, L"SIDC"), second = layerOf(code, L"CODE");
  // The precondition of the whole test: with a renderer per layer, the field names could not get
  // mixed up and the drawing would prove nothing.
  ASSERT_EQ(RendererAt(first, 0).GetInterfacePtr(), RendererAt(second, 0).GetInterfacePtr());
  // Both layers are drawn in one pass, so the shared renderer has to change from one layer's field
  // names to the other's in between.
  auto display = Render(Map({first, second}));
  // Each band reaches 0.2 map units to either side of one line, so the two counts are separate. A
  // line from x 1 to 9 covers 8 units, which is 160 pixels at 20 pixels per unit; more than 100 of
  // them must be blue.
  EXPECT_GT(CountIn(*display, kFriendBlue, 1, 7.8, 9, 8.2), 100);
  EXPECT_GT(CountIn(*display, kFriendBlue, 1, 4.8, 9, 5.2), 100);
}

TEST_F(TacticalLayerCollectionsTest, CreatedFeaturesWithoutAnIdentifierGetTheirGeometrysDefault) {
  // `stored` is the identifier written with the new feature, `drawn` the one its graphic must
  // report.
  struct Case {
    LONG geometry;
    IGeometryPtr shape;
    const wchar_t* stored;
    const wchar_t* drawn;
  };
  // The length decides, not the content. The second identifier has 14 characters, one short of 15,
  // and is replaced by the line default, so its F gives way to a P; the last has exactly 15 and is
  // kept although it is no proper identifier.
  const Case cases[] = {
      {vexoGeometryPoint, PointAt(5, 5), L"", L"GPGPDPO-------X"},
      {vexoGeometryPolyline, LineOf(1, 5, 9, 5), L"GFGPGLP-------", L"GPGPGLP-------X"},
      {vexoGeometryPolygon, SquareAt(5, 5, 2), L"", L"GPGPGAA-------X"},
      {vexoGeometryPolyline, LineOf(1, 5, 9, 5), L"ANY FIFTEEN CHR", L"ANY FIFTEEN CHR"},
  };
  for (const Case& c : cases) {
    // A new, empty class for each case, so the created feature is the only one in it.
    CComPtr<IFeatureClass> graphics = Graphics(c.geometry, {});
    CComPtr<ITacticalGraphicLayer> layer = Layer(graphics);
    CComPtr<IHostMap> map = Map({layer});
    map->Refresh();
    CComPtr<IPropertySet> values = Create<IPropertySet>(CLSID_PropertySet);
    values->SetProperty(CComBSTR(L"Symbol_ID"), CComVariant(c.stored));
    LONG oid = 0;
    // The test does not draw again after this; the graphic looked up below must come from the
    // creation itself.
    IHostMapEditingPtr(map.p)->CreateFeature(graphics, c.shape, values, &oid);
    IDisplayListPtr list;
    ICachedGraphicFeatureLayerPtr(layer.p)->get_DisplayList(&list);
    CComPtr<IFeatureGraphic> graphic;
    IFeatureGraphicSetPtr(list)->Find(CComVariant(static_cast<int>(oid), VT_I4), &graphic);
    ASSERT_TRUE(graphic) << c.stored;
    CComBSTR id;
    ITacticalGraphic2Ptr(graphic.p)->get_SymbolID(&id);
    EXPECT_EQ(std::wstring(c.drawn), std::wstring(id)) << c.stored;
  }
}

TEST_F(TacticalLayerCollectionsTest, ScaleFiltersShowAFeatureWhenAnEnabledFilterShowsIt) {
  CComPtr<ITacticalGraphicLayer> layer = Layer(lines);
  IScaleFilterManagerPtr manager(layer.p);
  ISetPtr filters;
  manager->get_ScaleFilters(&filters);
  CComPtr<IHostMap> map = Map({layer});
  // This is the manager's own switch, apart from the enabled state of each filter in its set.
  manager->put_IsEnabled(VARIANT_TRUE);
  EXPECT_EQ(0, Render(map)->CountNot(RGB(255, 255, 255)));  // filters on and none in the set: nothing shows

  int hiderAsked = 0, disabledAsked = 0, showerAsked = 0;
  // The hider is enabled but shows nothing, the disabled one would show everything if it were
  // asked, and only the shower is both enabled and showing.
  CComPtr<IScaleFilter> hider = FixedScaleFilter::Make(false, true, &hiderAsked);
  CComPtr<IScaleFilter> disabled = FixedScaleFilter::Make(true, false, &disabledAsked);
  CComPtr<IScaleFilter> shower = FixedScaleFilter::Make(true, true, &showerAsked);
  // The hider goes in first, so its refusal must not end the search before the shower is reached.
  for (IScaleFilter* filter : {hider.p, disabled.p, shower.p}) filters->Add(filter);
  CComPtr<IScaleFilter> reported;
  VARIANT_BOOL visible = VARIANT_FALSE;
  // A null feature and an arbitrary scale are enough, as these filters look at neither.
  ASSERT_EQ(S_OK, manager->IsVisible(nullptr, 1000, &reported, &visible));
  EXPECT_EQ(VARIANT_TRUE, visible);
  // The manager also reports which filter let the feature through.
  EXPECT_EQ(shower.p, reported.p);
  EXPECT_EQ(0, disabledAsked);
  EXPECT_GT(Render(map)->CountOf(kMagenta), 100);

  manager->put_IsEnabled(VARIANT_FALSE);
  filters->RemoveAll();
  // With only the hider in the set, enabled filtering would show nothing, so pixels below prove
  // that the manager's switch turns the filters off.
  filters->Add(hider);
  EXPECT_GT(Render(map)->CountOf(kMagenta), 100);  // filters off: every graphic shows
}

TEST_F(TacticalLayerCollectionsTest, PointGraphicsAreResizedAndOthersRebuilt) {
  CComPtr<IFeatureClass> points = Graphics(vexoGeometryPoint, {{PointAt(5, 5), L"GFGPDPO-------X"}});
  CComPtr<ITacticalGraphicLayer> pointLayer = Layer(points), lineLayer = Layer(lines);
  // Drawing fills the display lists. Without it the line layer's count of 0 below would hold even
  // if put_Size did nothing.
  Render(Map({pointLayer, lineLayer}));
  ASSERT_EQ(S_OK, ICachedGraphicLayer2Ptr(pointLayer.p)->put_Size(2));
  // The point graphic stays in the list and takes the new size in place.
  EXPECT_EQ(1, GraphicCount(pointLayer));
  IDisplayListPtr list;
  ICachedGraphicFeatureLayerPtr(pointLayer.p)->get_DisplayList(&list);
  CComPtr<IFeatureGraphic> graphic;
  IFeatureGraphicSetPtr(list)->Find(CComVariant(1, VT_I4), &graphic);
  double size = 0;
  ICachedGraphicPtr(graphic.p)->get_Size(&size);
  EXPECT_EQ(2, size);
  ASSERT_EQ(S_OK, ICachedGraphicLayer2Ptr(lineLayer.p)->put_Size(2));
  // The line graphics are thrown out of the list, to be built again in the new size by a later
  // drawing.
  EXPECT_EQ(0, GraphicCount(lineLayer));
}

TEST_F(TacticalLayerCollectionsTest, ANegativeTextSizeKeepsTheTextsPointSize) {
  CComPtr<ITacticalGraphicLayer> layer = Create<ITacticalGraphicLayer>(CLSID_TacticalGraphicLayer);
  // A negative size asks for the texts' point size in map units, which cannot be worked out before
  // the layer has been drawn on a display.
  layer->put_TextSize(-1);
  double size = 0;
  layer->get_TextSize(&size);
  EXPECT_EQ(-1, size);  // no display yet: stored as it is
  layer = Layer(lines);
  CComPtr<IHostMap> map = Map({layer});
  // Gives the layer a display, so the same -1 is converted this time.
  Render(map);
  layer->put_TextSize(-1);
  // 12 points are 1/6 inch, or 16 pixels at 96 dots per inch; at 20 pixels per map unit that is
  // 0.8 map units.
  layer->get_TextSize(&size);
  // 12 points at 96 dots per inch on 20 pixels per map unit.
  EXPECT_NEAR(12.0 / 72 * 96 / 20, size, 1e-9);
}

TEST_F(TacticalLayerCollectionsTest, HostLayerEventsReachTheLayer) {
  CComPtr<ITacticalGraphicLayer> layer = Layer(lines);
  CComPtr<IHostMap> map = Map({layer});
  Render(map);
  ASSERT_EQ(2, GraphicCount(layer));
  IGeoFeatureLayerPtr host;
  ICachedGraphicFeatureLayerPtr(layer.p)->get_FeatureLayer(&host);
  // Another layer's definition expression changes nothing; the wrapped layer's empties the display list.
  CComPtr<IGeoFeatureLayer> other = HostLayer(lines);
  // The other layer shows the same feature class, so the event has to be told apart by its layer
  // and not by its class.
  ILayerPtr(other.p)->put_Name(CComBSTR(L"other"));
  // Here the test calls the event method itself; further down, setting the expression on the
  // wrapped layer must raise the event without help.
  IDefinitionExpressionEventsPtr(layer.p)->DefinitionExpressionChanged(other);
  EXPECT_EQ(2, GraphicCount(layer));
  IFeatureLayerDefinitionPtr(host)->put_DefinitionExpression(CComBSTR(L"OBJECTID = 2"));
  EXPECT_EQ(0, GraphicCount(layer));
  // Emptying the list must not leave the host layer switched off; the variable starts as false, so
  // the answer has to come from the call.
  VARIANT_BOOL visible = VARIANT_FALSE;
  host->get_Visible(&visible);
  EXPECT_EQ(VARIANT_TRUE, visible);
  Render(map);
  // The next drawing fills the list again, now with feature 2 alone, as the expression asks.
  EXPECT_EQ(1, GraphicCount(layer));
  EXPECT_EQ(E_INVALIDARG, IObjectClassEventsPtr(layer.p)->OnDelete(nullptr));

  // The host layer's selection becomes the layer's selected graphics.
  IFeatureSelectionPtr selection(host);
  CComPtr<IFeature> second;
  // It has to be feature 2: the definition expression still holds, so feature 1 has no graphic
  // that could be selected.
  lines->GetFeature(2, &second);
  selection->Add(second);
  // Add changes the selection set; this call announces the change to whoever listens, the layer
  // included.
  selection->SelectionChanged();
  LONG selected = 0;
  ICachedGraphicSelectionPtr(layer.p)->get_SelectionCount(&selected);
  EXPECT_EQ(1, selected);
}

TEST_F(TacticalLayerCollectionsTest, TheHostLayerAnswersForTheLayer) {
  CComPtr<ITacticalGraphicLayer> unbound = Create<ITacticalGraphicLayer>(CLSID_TacticalGraphicLayer);
  IDataLayerPtr data;
  // The interface is answered by the host layer, so a layer that is not bound to one does not have
  // it.
  EXPECT_EQ(E_NOINTERFACE, unbound->QueryInterface(IID_IDataLayer, reinterpret_cast<void**>(&data)));
  // A marker that is never dereferenced: the unbound layer must report success and leave the
  // output alone. It is a raw pointer because a smart pointer would try to release it.
  IEnvelope* untouched = reinterpret_cast<IEnvelope*>(0x1);
  EXPECT_EQ(S_OK, ILayerPtr(unbound.p)->get_AreaOfInterest(&untouched));
  EXPECT_EQ(reinterpret_cast<IEnvelope*>(0x1), untouched);
  CComPtr<ITacticalGraphicLayer> layer = Layer(lines);
  EXPECT_EQ(S_OK, layer->QueryInterface(IID_IDataLayer, reinterpret_cast<void**>(&data)));
  IGeoFeatureLayerPtr host;
  ICachedGraphicFeatureLayerPtr(layer.p)->get_FeatureLayer(&host);
  // The interface obtained from the layer belongs to the host layer object, so its IUnknown is the
  // host's and not the layer's.
  EXPECT_EQ(IUnknownPtr(host).GetInterfacePtr(), IUnknownPtr(data).GetInterfacePtr());
  // The two start with different values, so they cannot come out equal if neither call writes
  // anything.
  LONG phases = 0, hostPhases = -1;
  ILayerPtr(layer.p)->get_SupportedDrawPhases(&phases);
  host->get_SupportedDrawPhases(&hostPhases);
  EXPECT_EQ(hostPhases, phases);
}

// The graphic outlives the layer that made it, and the test looks through it at what the layer
// cleans up when it goes. Whoever still holds such a graphic must expect no renderer, no style and
// an empty symbol array.
TEST_F(TacticalLayerCollectionsTest, AReleasedLayerLeavesItsGraphicsWithoutRendererStyleOrSymbols) {
  CComPtr<ITacticalGraphicLayer> layer = Layer(lines);
  CComPtr<IHostMap> map = Map({layer});
  Render(map);
  IDisplayListPtr list;
  ICachedGraphicFeatureLayerPtr(layer.p)->get_DisplayList(&list);
  CComPtr<IFeatureGraphic> graphic;
  IFeatureGraphicSetPtr(list)->Find(CComVariant(1, VT_I4), &graphic);
  ASSERT_TRUE(graphic);
  // From here the test gives up the list, the map's layers, the map and its own layer pointer,
  // keeping only the graphic. A reference to the layer left anywhere would keep it alive and the
  // checks below would fail.
  list.Release();
  map->ClearLayers();
  map.Release();
  layer.Release();  // the host layer, still alive through its class's and its own events, holds nothing of it
  ITacticalGraphicPtr tactical(graphic.p);
  ITacticalGraphicRendererPtr renderer;
  tactical->get_Renderer(&renderer);
  EXPECT_FALSE(renderer);
  ITacticalGraphicStylePtr style;
  tactical->get_Style(&style);
  EXPECT_FALSE(style);
  IArrayPtr symbols;
  tactical->get_Symbols(&symbols);
  // Starts at -1, so the 0 must come from the array, which still exists but is empty.
  LONG count = -1;
  symbols->get_Count(&count);
  EXPECT_EQ(0, count);
}

}  // namespace
}  // namespace tglayertest
