// SimpleQuolRenderer: what it accepts, a point layer drawn from its "Symbol_ID" column (by pixels, through the
// host feature layer too), labels and the direction of movement handed to the symbols, the symbol cache, sizes
// applied in every pass, excluded features, and features that cannot be drawn.
#include <cmath>

#include "tests/symbols/renderers/RendererTestSupport.h"

namespace renderertest {
namespace {

// Yellowish matches this colour with a tolerance of 30 per comparison, while the white below is
// compared exactly.
constexpr COLORREF kUnknownYellow = RGB(255, 255, 128);
constexpr COLORREF kRendererWhite = RGB(255, 255, 255);

// One renderer object seen through three interfaces: a setting made through `simple` or `labeled`
// changes what `renderer` draws. The fixture makes a new object for each test, so settings do not
// carry over.
class SimpleQuolRendererTest : public MilitaryRendererTest {
 protected:
  void SetUp() override {
    // The base registers the libraries first; without them the class below could not be created.
    MilitaryRendererTest::SetUp();
    renderer = Create<IFeatureRenderer>(CLSID_SimpleQuolRenderer);
    simple = CComQIPtr<ISimpleQuolRenderer>(renderer);
    labeled = CComQIPtr<ILabeledQuolRenderer>(renderer);
  }
  static bool Yellowish(COLORREF pixel) { return testsupport::NearColour(pixel, kUnknownYellow, 30); }
  // Dark pixels in a device rectangle (right and bottom inclusive).
  static LONG DarkIn(const testsupport::TestDisplay& display, LONG left, LONG top, LONG right, LONG bottom) {
    // Both bounds count, so the box 0, 105, 24, 125 covers 25 by 21 = 525 pixels. Rows are device
    // rows, growing downwards, unlike the map coordinates that PixelAtMap takes.
    LONG count = 0;
    for (LONG y = top; y <= bottom; ++y)
      for (LONG x = left; x <= right; ++x)
        if (testsupport::NearColour(display.Pixel(x, y), RGB(0, 0, 0), 100)) ++count;
    return count;
  }

  CComPtr<IFeatureRenderer> renderer;
  CComPtr<ISimpleQuolRenderer> simple;
  CComPtr<ILabeledQuolRenderer> labeled;
};

TEST_F(SimpleQuolRendererTest, AcceptsClassesWithItsSymbolColumn) {
  CComPtr<IFeatureClass> named = MakeClass(vexoGeometryPoint, {}, true, L"named");
  CComPtr<IFeatureClass> bare = MakeClass(vexoGeometryPoint, {}, false, L"bare");
  CComPtr<IFeatureClass> four = MakeClass(vexoGeometryPoint, {{L"Other", vexoFieldTypeString, 10}}, true, L"four");
  VARIANT_BOOL can = VARIANT_FALSE;
  EXPECT_EQ(S_OK, renderer->CanRender(named, nullptr, &can));
  EXPECT_EQ(VARIANT_TRUE, can);
  EXPECT_EQ(S_OK, renderer->CanRender(bare, nullptr, &can));
  EXPECT_EQ(VARIANT_FALSE, can);
  // A column index: OBJECTID, SHAPE and Symbol_ID are three fields; with Other there are four.
  simple->put_SymbolIdColumn(3);
  // Indexes start at 0, so 3 lies past the last field of `named` and hits Other in `four`. The
  // class is refused although it still has a Symbol_ID field: an index above 0 is not replaced by
  // a search for the name.
  renderer->CanRender(named, nullptr, &can);
  EXPECT_EQ(VARIANT_FALSE, can);
  renderer->CanRender(four, nullptr, &can);
  EXPECT_EQ(VARIANT_TRUE, can);
  EXPECT_EQ(E_POINTER, renderer->CanRender(nullptr, nullptr, &can));

  VARIANT_BOOL renders = VARIANT_FALSE;
  // The phases reported here agree with Draw, which a later test calls in the annotation phase
  // without a cursor and expects to succeed.
  for (auto [phase, expected] : {std::pair{vexoDPGeography, VARIANT_TRUE}, std::pair{vexoDPSelection, VARIANT_TRUE},
                                 std::pair{vexoDPAnnotation, VARIANT_FALSE}}) {
    renderer->get_RenderPhase(phase, &renders);
    EXPECT_EQ(expected, renders);
  }
  CComPtr<IQueryFilter> filter = Create<IQueryFilter>(CLSID_QueryFilter);
  // Column 3 is still set at this point. The filter comes back with Symbol_ID as well as the
  // chosen column, in the order of the class.
  ASSERT_EQ(S_OK, renderer->PrepareFilter(four, filter));
  CComBSTR fields;
  filter->get_SubFields(&fields);
  EXPECT_EQ(std::wstring(L"OBJECTID,SHAPE,Symbol_ID,Other"), std::wstring(fields));
  EXPECT_EQ(E_INVALIDARG, renderer->PrepareFilter(four, nullptr));
}

TEST_F(SimpleQuolRendererTest, PointLayerDrawsFromItsSymbolColumn) {
  CComPtr<IFeatureClass> points = MakeClass(vexoGeometryPoint);
  // The second identifier is the first in small letters, which sets up the check on the shared
  // symbol below.
  AddFeatures(points, {{L"SUGP-----------", {{50, 100, 0}}}, {L"sugp-----------", {{150, 100, 0}}}});
  testsupport::TestDisplay display(200, 200, 0, 0, 200, 200);
  DrawAll(renderer, points, display);
  display.Dump("simple-renderer-points");
  RECT left{};
  EXPECT_GT(display.Count([](COLORREF p) { return Yellowish(p); }, &left), 200);
  EXPECT_TRUE(Yellowish(display.PixelAtMap(50, 100)));
  EXPECT_TRUE(Yellowish(display.PixelAtMap(150, 100)));
  // The midpoint between the two points must stay background. This fails if the symbols are drawn
  // far too large or in the wrong place, which the count of yellow pixels alone would not show.
  EXPECT_EQ(kRendererWhite, display.PixelAtMap(100, 100));

  // Identifiers that differ in letter case share one symbol.
  auto features = FeaturesOf(points);
  ASSERT_EQ(2u, features.size());
  // IsEqualObject compares COM identity, so two equal but separate symbols would not pass.
  EXPECT_TRUE(SymbolOf(renderer, features[0]).IsEqualObject(SymbolOf(renderer, features[1])));
  CComPtr<ISymbol> none;
  EXPECT_EQ(E_INVALIDARG, renderer->get_SymbolByFeature(nullptr, &none));

  // The legend shows the first drawn identifier with its modifier letters cleared.
  LONG groups = 0;
  CComQIPtr<ILegendInfo>(renderer)->get_LegendGroupCount(&groups);
  EXPECT_EQ(1, groups);
  CComPtr<ILegendGroup> legend;
  // The renderer reports one group, yet index 5 is expected to deliver it too; the next check goes
  // through `legend` and depends on that.
  CComQIPtr<ILegendInfo>(renderer)->get_LegendGroup(5, &legend);
  CComPtr<ILegendClass> entry;
  ASSERT_EQ(S_OK, legend->get_Class(0, &entry));
  CComBSTR label;
  entry->get_Label(&label);
  EXPECT_EQ(std::wstring(L"QUOL"), std::wstring(label));
  CComPtr<ISymbol> legendSymbol;
  entry->get_Symbol(&legendSymbol);
  double legendSize = 0;
  CComQIPtr<IMarkerSymbol>(legendSymbol)->get_Size(&legendSize);
  // The legend symbol has a size of its own; no size was set on the renderer in this test.
  EXPECT_EQ(8.0, legendSize);
}

TEST_F(SimpleQuolRendererTest, AColumnBelowOneFindsTheSymbolFieldByName) {
  CComPtr<IFeatureClass> points = MakeClass(vexoGeometryPoint, {{L"Other", vexoFieldTypeString, 16}});
  AddFeatures(points, {{L"SFGPUCI--------", {{100, 100, 0}}}});
  CComPtr<IFeature> feature = FeaturesOf(points)[0];
  CComVariant other(L"SHGP-----------");
  // Index 3 is Other, after OBJECTID, SHAPE and Symbol_ID. It gets a different identifier from the
  // one in Symbol_ID, so the identifier on the symbol tells which of the two columns was read.
  ASSERT_EQ(S_OK, feature->put_Value(3, other));
  ASSERT_EQ(S_OK, feature->Store());
  auto identifierWith = [&](LONG column) {
    // No draw comes between this and the question for the symbol, so a changed column has to take
    // effect at once. The feature is read afresh for each column.
    simple->put_SymbolIdColumn(column);
    CComBSTR id;
    CComQIPtr<IQuolSymbol>(SymbolOf(renderer, FeaturesOf(points)[0]))->get_SymbolID(&id);
    return std::wstring(id ? static_cast<const wchar_t*>(id) : L"");
  };
  // Field 0 is the object identifier: column 0 does not read it.
  for (LONG column : {0, -1, -5}) EXPECT_EQ(L"SFGPUCI--------", identifierWith(column)) << column;
  // An index above 0 is taken literally, even though the field there is not called Symbol_ID.
  EXPECT_EQ(L"SHGP-----------", identifierWith(3));
}

TEST_F(SimpleQuolRendererTest, HostFeatureLayerDrawsThroughTheRenderer) {
  CComPtr<IFeatureClass> points = MakeClass(vexoGeometryPoint);
  AddFeatures(points, {{L"SUGP-----------", {{100, 100, 0}}}});
  CComPtr<IGeoFeatureLayer> layer = Create<IGeoFeatureLayer>(CLSID_FeatureLayer);
  ASSERT_EQ(S_OK, layer->putref_FeatureClass(points));
  // The test makes no filter or cursor here, as DrawAll would: the layer has to bring the renderer
  // and the features of the class together by itself.
  ASSERT_EQ(S_OK, layer->putref_Renderer(renderer));
  testsupport::TestDisplay display(200, 200, 0, 0, 200, 200);
  display.Start();
  ASSERT_EQ(S_OK, layer->Draw(vexoDPGeography, display.Display(), nullptr));
  display.Finish();
  EXPECT_TRUE(Yellowish(display.PixelAtMap(100, 100)));
}

TEST_F(SimpleQuolRendererTest, LabelsAndDirectionReachTheSymbol) {
  CComPtr<IFeatureClass> points = MakeClass(
      vexoGeometryPoint, {{L"Name", vexoFieldTypeString, 20}, {L"Comment", vexoFieldTypeString, 20},
                          {L"SComment", vexoFieldTypeString, 20}, {L"Quantity", vexoFieldTypeInteger},
                          {L"Direction", vexoFieldTypeDouble}, {L"DirectVis", vexoFieldTypeSmallInteger}});
  // Comment and SComment hold different texts so that the checks can tell which one was used. The
  // second feature has an empty name and no other label values, for the case where no label
  // property results.
  AddFeatures(points, {{L"SFGPUCI--------", {{60, 100, 0}},
                        {{L"Name", CComVariant(L"A1")}, {L"Comment", CComVariant(L"plain")},
                         {L"SComment", CComVariant(L"staff")}, {L"Quantity", CComVariant(LONG(12))},
                         {L"Direction", CComVariant(45.0)}, {L"DirectVis", gdbtest::Short(1)}}},
                       {L"SHGPUCI--------", {{140, 100, 0}}, {{L"Name", CComVariant(L"")}}}});
  auto features = FeaturesOf(points);
  testsupport::TestDisplay display(200, 200, 0, 0, 200, 200);
  DrawAll(renderer, points, display);
  display.Dump("simple-renderer-labels");
  // The name stands left of the frame and the direction arrow hangs below it.
  EXPECT_GT(DarkIn(display, 0, 105, 24, 125), 10);
  // The first point stands at device column 60, row 100. This box begins 30 rows below it and
  // reaches further right than left, where an arrow for direction 45 is expected.
  EXPECT_GT(DarkIn(display, 55, 130, 90, 170), 20);
  CComPtr<IPropertySet> labels = LabelsOf(renderer, features[0]);
  ASSERT_TRUE(labels);
  // The order is the renderer's, not that of the class: Quantity comes before Comment although its
  // field comes later. SComment is absent because the staff comment has not been switched on yet.
  EXPECT_EQ((std::vector<std::wstring>{L"Name", L"Quantity", L"Comment", L"Direction", L"DirectVis"}), NamesOf(labels));
  CComVariant comment, direction, shown, quantity;
  labels->GetProperty(CComBSTR(L"Comment"), &comment);
  labels->GetProperty(CComBSTR(L"Direction"), &direction);
  labels->GetProperty(CComBSTR(L"DirectVis"), &shown);
  labels->GetProperty(CComBSTR(L"Quantity"), &quantity);
  EXPECT_EQ(std::wstring(L"plain"), std::wstring(comment.bstrVal));
  // The values arrive in types that differ by label: the direction stays a double, the short 1 in
  // DirectVis becomes a boolean VARIANT_TRUE, and the integer 12 in Quantity becomes the text
  // "12".
  EXPECT_EQ(VT_R8, direction.vt);
  EXPECT_EQ(45.0, direction.dblVal);
  EXPECT_EQ(VT_BOOL, shown.vt);
  EXPECT_EQ(VARIANT_TRUE, shown.boolVal);
  EXPECT_EQ(VT_BSTR, quantity.vt);
  EXPECT_EQ(std::wstring(L"12"), std::wstring(quantity.bstrVal));
  // An empty name counts as found but gives no property.
  CComPtr<IPropertySet> second = LabelsOf(renderer, features[1]);
  ASSERT_TRUE(second);
  EXPECT_TRUE(NamesOf(second).empty());

  // The staff comment reads "SComment" only where that name is shown; hiding "Comment" then changes nothing.
  ASSERT_EQ(S_OK, labeled->SetLabelVisibility(quolLabelStaffComment, VARIANT_TRUE));
  DrawAll(renderer, points, display);
  CComVariant staff;
  LabelsOf(renderer, features[0])->GetProperty(CComBSTR(L"SComment"), &staff);
  EXPECT_EQ(std::wstring(L"staff"), std::wstring(staff.bstrVal));

  // With labels off the direction still goes to the symbol.
  ASSERT_EQ(S_OK, labeled->put_ShowLabels(VARIANT_FALSE));
  // Without this, the name drawn by the earlier passes could still stand in the box that must now
  // hold no dark pixel.
  display.Clear(kRendererWhite);
  DrawAll(renderer, points, display);
  EXPECT_EQ(0, DarkIn(display, 0, 105, 24, 125));
  EXPECT_GT(DarkIn(display, 55, 130, 90, 170), 20);
  // Name, Quantity and Comment drop out of the set itself, so the labels are held back before they
  // reach the symbol and not merely left undrawn.
  EXPECT_EQ((std::vector<std::wstring>{L"Direction", L"DirectVis"}), NamesOf(LabelsOf(renderer, features[0])));
}

TEST_F(SimpleQuolRendererTest, LabelSettings) {
  VARIANT_BOOL visible = VARIANT_FALSE;
  ASSERT_EQ(S_OK, labeled->GetLabelVisibility(quolLabelName, &visible));
  EXPECT_EQ(VARIANT_TRUE, visible);
  ASSERT_EQ(S_OK, labeled->SetLabelVisibility(quolLabelName, VARIANT_FALSE));
  labeled->GetLabelVisibility(quolLabelName, &visible);
  EXPECT_EQ(VARIANT_FALSE, visible);
  // This one call also brings back the name label, hidden just before.
  ASSERT_EQ(S_OK, labeled->SetLabelsVisible(VARIANT_TRUE));
  // Valid labels run from 0 to 19; the value 20 used further down is the first one refused.
  for (LONG label = 0; label < 20; ++label) {
    labeled->GetLabelVisibility(static_cast<quolTextLabelEnum>(label), &visible);
    EXPECT_EQ(VARIANT_TRUE, visible) << label;
  }
  LONG column = 0;
  labeled->GetLabelColumn(quolLabelInfo, &column);
  // A label starts with column -1, meaning that no column has been chosen for it.
  EXPECT_EQ(-1, column);
  labeled->SetLabelColumn(quolLabelInfo, 7);
  labeled->GetLabelColumn(quolLabelInfo, &column);
  // The index is stored as given, as no class is at hand to check it against.
  EXPECT_EQ(7, column);
  EXPECT_EQ(E_INVALIDARG, labeled->SetLabelVisibility(static_cast<quolTextLabelEnum>(20), VARIANT_FALSE));
  EXPECT_EQ(E_INVALIDARG, labeled->GetLabelVisibility(quolLabelName, nullptr));

  // NaN is refused with E_FAIL, not with the E_INVALIDARG used for bad labels. A negative size is
  // accepted but not kept as given: -5 reads back as -1.
  EXPECT_EQ(E_FAIL, simple->put_Size(std::nan("")));
  EXPECT_EQ(S_OK, simple->put_Size(-5));
  double size = 0;
  simple->get_Size(&size);
  EXPECT_EQ(-1.0, size);
}

TEST_F(SimpleQuolRendererTest, SizesReachEverySymbolOfEveryPass) {
  CComPtr<IFeatureClass> points = MakeClass(vexoGeometryPoint);
  AddFeatures(points, {{L"SUGP-----------", {{50, 100, 0}}}, {L"SFGP-----------", {{150, 100, 0}}}});
  auto features = FeaturesOf(points);
  testsupport::TestDisplay display(200, 200, 0, 0, 200, 200);
  // The first pass makes both symbols at size 20, so the change to 24 has to reach symbols that
  // are already in the cache.
  ASSERT_EQ(S_OK, simple->put_Size(20));
  DrawAll(renderer, points, display);
  ASSERT_EQ(S_OK, simple->put_Size(24));
  // A pass over the first feature alone, then a symbol made only in a later pass.
  CComPtr<IQueryFilter> filter = Create<IQueryFilter>(CLSID_QueryFilter);
  // Only the first feature is drawn in this pass. A renderer that resized just the symbols it met,
  // and then took the new size as dealt with, would leave the second symbol at 20.
  filter->put_WhereClause(CComBSTR(L"OBJECTID = 1"));
  CComPtr<IFeatureCursor> cursor;
  points->Search(filter, VARIANT_FALSE, &cursor);
  display.Start();
  renderer->Draw(cursor, vexoDPGeography, display.Display(), nullptr);
  display.Finish();
  // A new identifier has no cached symbol, so its symbol is made after the size change and must
  // start at 24.
  AddFeatures(points, {{L"SHGP-----------", {{100, 50, 0}}}});
  DrawAll(renderer, points, display);
  // The features are read again so that the third one, added after the first reading, is checked
  // too.
  for (const CComPtr<IFeature>& feature : FeaturesOf(points)) {
    double size = 0;
    CComQIPtr<IMarkerSymbol>(SymbolOf(renderer, feature))->get_Size(&size);
    EXPECT_EQ(24.0, size);
  }
}

TEST_F(SimpleQuolRendererTest, ExcludedFeaturesAreLeftOut) {
  CComPtr<IFeatureClass> points = MakeClass(vexoGeometryPoint);
  AddFeatures(points, {{L"SUGP-----------", {{50, 100, 0}}}, {L"SUGP-----------", {{150, 100, 0}}}});
  CComPtr<IFeatureIDSet> excluded = Create<IFeatureIDSet>(CLSID_FeatureIDSet);
  // Object identifiers count from 1 in the order of insertion, so 2 is the point at 150. Both
  // points have the same symbol identifier, which shows that exclusion goes by feature and not by
  // symbol.
  excluded->Add(2);
  ASSERT_EQ(S_OK, renderer->putref_ExclusionSet(excluded));
  // The refused null must not clear the set given before: the drawing below still leaves out
  // feature 2.
  EXPECT_EQ(E_INVALIDARG, renderer->putref_ExclusionSet(nullptr));
  testsupport::TestDisplay display(200, 200, 0, 0, 200, 200);
  DrawAll(renderer, points, display);
  EXPECT_TRUE(Yellowish(display.PixelAtMap(50, 100)));
  EXPECT_EQ(kRendererWhite, display.PixelAtMap(150, 100));
}

// A cursor that hands out a feature whose reads fail between the features of a real cursor.
class CursorWithBrokenFeature : public IFeatureCursor {
 public:
  CursorWithBrokenFeature(IFeatureCursor* inner, IFeature* broken) : m_inner(inner), m_broken(broken) {}
  STDMETHOD(QueryInterface)(REFIID iid, void** object) override {
    *object = iid == IID_IUnknown || iid == IID_IFeatureCursor ? static_cast<IFeatureCursor*>(this) : nullptr;
    return *object ? S_OK : E_NOINTERFACE;
  }
  // The counts are fixed because the object lives on the test's stack. Releasing a pointer never
  // deletes it, so it has to outlive every pointer to it.
  STDMETHOD_(ULONG, AddRef)() override { return 2; }
  STDMETHOD_(ULONG, Release)() override { return 1; }
  STDMETHOD(get_Fields)(IFields** fields) override { return m_inner->get_Fields(fields); }
  STDMETHOD(FindField)(BSTR name, LONG* index) override { return m_inner->FindField(name, index); }
  STDMETHOD(NextFeature)(IFeature** feature) override {
    // The second call hands out the broken feature without moving the inner cursor, so no real
    // feature is lost. With two points the renderer gets point 1, the broken feature, point 2 and
    // then the end.
    if (++m_calls == 2) return m_broken.CopyTo(feature);
    return m_inner->NextFeature(feature);
  }
  STDMETHOD(UpdateFeature)(IFeature*) override { return E_NOTIMPL; }
  STDMETHOD(DeleteFeature)() override { return E_NOTIMPL; }

 private:
  CComPtr<IFeatureCursor> m_inner;
  CComPtr<IFeature> m_broken;
  int m_calls = 0;
};

// A feature of another class whose every read fails.
class BrokenFeature : public IFeature {
 public:
  // IFeature itself is granted, so the renderer receives what looks like a normal feature and
  // fails only once it reads from it or asks for another interface.
  STDMETHOD(QueryInterface)(REFIID iid, void** object) override {
    *object = iid == IID_IUnknown || iid == IID_IFeature ? static_cast<IFeature*>(this) : nullptr;
    return *object ? S_OK : E_NOINTERFACE;
  }
  STDMETHOD_(ULONG, AddRef)() override { return 2; }
  STDMETHOD_(ULONG, Release)() override { return 1; }
  STDMETHOD(get_Value)(LONG, VARIANT*) override { return E_FAIL; }
  STDMETHOD(put_Value)(LONG, VARIANT) override { return E_FAIL; }
  STDMETHOD(get_Fields)(IFields**) override { return E_FAIL; }
  STDMETHOD(get_HasOID)(VARIANT_BOOL*) override { return E_FAIL; }
  STDMETHOD(get_OID)(LONG*) override { return E_FAIL; }
  STDMETHOD(get_Table)(ITable**) override { return E_FAIL; }
  STDMETHOD(Store)() override { return E_FAIL; }
  STDMETHOD(Delete)() override { return E_FAIL; }
  STDMETHOD(get_Class)(IObjectClass**) override { return E_FAIL; }
  STDMETHOD(get_Shape)(IGeometry**) override { return E_FAIL; }
  STDMETHOD(putref_Shape)(IGeometry*) override { return E_FAIL; }
  STDMETHOD(get_ShapeCopy)(IGeometry**) override { return E_FAIL; }
  STDMETHOD(get_Extent)(IEnvelope**) override { return E_FAIL; }
  STDMETHOD(get_FeatureType)(vexoFeatureType*) override { return E_FAIL; }
};

TEST_F(SimpleQuolRendererTest, FeatureThatCannotBeDrawnLeavesTheOthers) {
  CComPtr<IFeatureClass> points = MakeClass(vexoGeometryPoint);
  AddFeatures(points, {{L"SUGP-----------", {{50, 100, 0}}}, {L"SUGP-----------", {{150, 100, 0}}}});
  CComPtr<IFeatureCursor> inner;
  points->Search(nullptr, VARIANT_FALSE, &inner);
  // Declared before the cursor and so destroyed after it. The cursor's smart pointer calls Release
  // on this object when the cursor goes away, and needs it to be still there.
  BrokenFeature broken;
  CursorWithBrokenFeature cursor(inner, &broken);
  testsupport::TestDisplay display(200, 200, 0, 0, 200, 200);
  display.Start();
  // The error comes back only after the whole cursor has been walked: the pixel checks below find
  // the point that follows the broken feature.
  EXPECT_EQ(E_FAIL, renderer->Draw(&cursor, vexoDPGeography, display.Display(), nullptr)) << "the failure is told";
  EXPECT_NE(std::wstring::npos, gdbtest::TakeErrorText().find(L"could not be drawn"));
  display.Finish();
  EXPECT_TRUE(Yellowish(display.PixelAtMap(50, 100)));
  EXPECT_TRUE(Yellowish(display.PixelAtMap(150, 100))) << "the features after it still draw";
  // A missing cursor is an error in a phase that draws. In the annotation phase, which the
  // renderer does not draw, the same null is accepted because there is nothing to read.
  EXPECT_EQ(E_INVALIDARG, renderer->Draw(nullptr, vexoDPGeography, display.Display(), nullptr));
  EXPECT_EQ(S_OK, renderer->Draw(nullptr, vexoDPAnnotation, display.Display(), nullptr));
}

TEST_F(SimpleQuolRendererTest, OnlyTheSimpleRendererSharesItsLegendSymbolWithTheLibrary) {
  // The library's shared legend marker is the one whose copies are itself.
  auto legendSymbol = [](IFeatureRenderer* of) {
    CComPtr<ILegendGroup> legend;
    CComQIPtr<ILegendInfo>(of)->get_LegendGroup(0, &legend);
    CComPtr<ILegendClass> entry;
    legend->get_Class(0, &entry);
    CComPtr<ISymbol> symbol;
    entry->get_Symbol(&symbol);
    return symbol;
  };
  // Nothing has been drawn yet, so both legend symbols in this test are the ones the renderers
  // start with.
  CComPtr<ISymbol> shared = legendSymbol(renderer);
  CComPtr<IClone> copy;
  ASSERT_EQ(S_OK, CComQIPtr<IClone>(shared)->Clone(&copy));
  // The clone is the same COM object, so a change made to the copy would change the legend's
  // symbol as well.
  EXPECT_TRUE(copy.IsEqualObject(shared));
  CComPtr<IFeatureRenderer> quick = Create<IFeatureRenderer>(CLSID_QuickQuolRenderer);
  CComPtr<ISymbol> own = legendSymbol(quick);
  CComPtr<IClone> ownCopy;
  ASSERT_EQ(S_OK, CComQIPtr<IClone>(own)->Clone(&ownCopy));
  // The quick renderer's legend symbol clones into a separate object, which may be changed without
  // touching the legend.
  EXPECT_FALSE(ownCopy.IsEqualObject(own));
  CComBSTR id;
  CComQIPtr<IQuolSymbol>(own)->get_SymbolID(&id);
  EXPECT_EQ(std::wstring(L"SUGP-----------"), std::wstring(id));
}

}  // namespace
}  // namespace renderertest
