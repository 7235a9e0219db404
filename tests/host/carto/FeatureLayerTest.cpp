// FeatureLayer: binding to a feature class, the interfaces it answers, definition expression, selection
// and events, persistence in both forms and reopening its class.
#include <filesystem>

#include "platform/ConnectionPoints.h"

#include "host/data/StreamInterfaces.h"
#include "platform/StreamText.h"
#include "tests/host/carto/CartoTestSupport.h"

namespace cartotest {
namespace {

using Ids = std::vector<LONG>;

// Gives each test a fresh layer drawn in red over a class of four named points, both shared
// through the fixture's fields. The tests change the layer through one interface and read the
// effect through another, through a search, or through an event sink attached to it. The derived
// fixtures reuse this set-up: one runs a selection check per method, the other saves the layer,
// rewinds the stream and loads it into a new layer, once for each persistence form. Some of those
// tests move the database away in between, after which both fields are empty.
class FeatureLayerTest : public CartoTest {
 protected:
  void SetUp() override {
    // GoogleTest calls only the overriding SetUp, so the base class's set-up has to be called by
    // hand.
    CartoTest::SetUp();
    // The identifiers follow this order: alpha is 1, bravo 2, charlie 3 and delta 4. The expected
    // lists in the tests depend on it.
    units = MakePoints({{10, 10, L"alpha"}, {20, 20, L"bravo"}, {30, 30, L"charlie"}, {40, 40, L"delta"}});
    layer = MakeLayer(units, RGB(255, 0, 0));
  }
  // Queries the layer anew at each call, so it needs the layer field to be set.
  CComPtr<IFeatureSelection> Selection() const { return CComQIPtr<IFeatureSelection>(layer); }
  // Builds a filter with just a where clause, for the calls that select features.
  CComPtr<IQueryFilter> Where(const wchar_t* clause) const {
    CComPtr<IQueryFilter> filter = Create<IQueryFilter>(CLSID_QueryFilter);
    filter->put_WhereClause(CComBSTR(clause));
    return filter;
  }

  // The class the layer is bound to; tests also fetch features from it directly by identifier.
  CComPtr<IFeatureClass> units;
  // The layer under test. MoveDataAway empties it, so a test must save it before that call.
  CComPtr<IGeoFeatureLayer> layer;
};

TEST_F(FeatureLayerTest, BindingNamesTheLayerAndItsDataSource) {
  VARIANT_BOOL valid = VARIANT_FALSE;
  CComBSTR name, className;
  EXPECT_EQ(S_OK, layer->get_Valid(&valid));
  EXPECT_EQ(VARIANT_TRUE, valid);
  EXPECT_EQ(S_OK, layer->get_Name(&name));
  EXPECT_EQ(std::wstring(L"units"), std::wstring(name.View()));
  // Asked through IDataset, the same object gives the name of its class, not the layer's own. The
  // two match only until the layer is renamed.
  EXPECT_EQ(S_OK, CComQIPtr<IDataset>(layer)->get_Name(&className));
  EXPECT_EQ(std::wstring(L"units"), std::wstring(className.View()));

  CComPtr<IEnvelope> extent;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  ASSERT_EQ(S_OK, CComQIPtr<IGeoDataset>(layer)->get_Extent(&extent));
  extent->QueryCoords(&xMin, &yMin, &xMax, &yMax);
  // The points run from (10, 10) to (40, 40), and the extent fits them exactly.
  EXPECT_DOUBLE_EQ(10, xMin);
  EXPECT_DOUBLE_EQ(40, yMax);
  CComPtr<IName> source;
  EXPECT_EQ(S_OK, CComQIPtr<IDataLayer>(layer)->get_DataSourceName(&source));
  CComPtr<IUnknown> reopened;
  // The source name is enough by itself to open the feature class again.
  ASSERT_EQ(S_OK, source->Open(&reopened));
  EXPECT_TRUE(CComQIPtr<IFeatureClass>(reopened));

  // Renaming the layer leaves the class's name alone; unbinding leaves the layer invalid.
  EXPECT_EQ(S_OK, layer->put_Name(CComBSTR(L"Friendly units")));
  // Emptied first because the call below writes a new string over the pointer, and the old one
  // would be lost.
  className.Empty();
  CComQIPtr<IDataset>(layer)->get_Name(&className);
  EXPECT_EQ(std::wstring(L"units"), std::wstring(className.View()));
  // A null class is accepted and means unbinding; it is not an argument error.
  EXPECT_EQ(S_OK, layer->putref_FeatureClass(nullptr));
  layer->get_Valid(&valid);
  EXPECT_EQ(VARIANT_FALSE, valid);
  // Cleared so that the check after the failed call shows it handed nothing out.
  extent.Release();
  EXPECT_EQ(E_FAIL, CComQIPtr<IGeoDataset>(layer)->get_Extent(&extent));
  EXPECT_FALSE(extent);
}

TEST_F(FeatureLayerTest, AnswersTheHostLayerInterfaces) {
  const IID* answered[] = {&IID_ILayer, &IID_IFeatureLayer, &IID_IGeoFeatureLayer, &IID_ILayerEffects,
                           &IID_ILayerExtensions, &IID_IFeatureLayerDefinition, &IID_IFeatureSelection,
                           &IID_IDataLayer, &IID_IDataLayer2, &IID_IGeoDataset, &IID_IDataset, &IID_IClassID,
                           &IID_IConnectionPointContainer, &IID_IPersistStream, &IID_IPersistVariant,
                           &IID_IGlobeRasterizedLayerSupport};
  // The index goes into the failure message, since the entries are bare interface identifiers with
  // no name to print.
  for (size_t i = 0; i < std::size(answered); ++i) {
    CComPtr<IUnknown> face;
    EXPECT_EQ(S_OK, layer->QueryInterface(*answered[i], reinterpret_cast<void**>(&face))) << "interface " << i;
  }
  CLSID clsid = GUID_NULL;
  CComBSTR progId;
  EXPECT_EQ(S_OK, CComQIPtr<IClassID>(layer)->GetCLSID(&clsid));
  EXPECT_EQ(CLSID_FeatureLayer, clsid);
  EXPECT_EQ(S_OK, CComQIPtr<IClassID>(layer)->GetProgID(&progId));
  EXPECT_EQ(std::wstring(L"vexoCarto.FeatureLayer"), std::wstring(progId.View()));
  // ILayer and IDataset name different things through one object.
  EXPECT_EQ(S_OK, layer->put_Name(CComBSTR(L"shown")));
  CComBSTR layerName, datasetName;
  CComQIPtr<ILayer>(layer)->get_Name(&layerName);
  CComQIPtr<IDataset>(layer)->get_Name(&datasetName);
  // The layer now answers "shown" through ILayer and still "units" through IDataset, so the two
  // get_Name methods must stay separate.
  EXPECT_NE(std::wstring(layerName.View()), std::wstring(datasetName.View()));
}

TEST_F(FeatureLayerTest, DefinitionExpressionLimitsFeaturesAndIsAnnounced) {
  // The sink must be attached before the change, as it counts only the events it receives.
  LayerEventSink sink(layer);
  CComQIPtr<IFeatureLayerDefinition> definition(layer);
  EXPECT_EQ(S_OK, definition->put_DefinitionExpression(CComBSTR(L"NAME <> 'bravo'")));
  EXPECT_EQ(1, sink.definitionChanges);
  EXPECT_TRUE(sink.lastSource.IsEqualObject(layer));
  // bravo has identifier 2, so that is the one missing.
  EXPECT_EQ(Ids({1, 3, 4}), SearchIds(layer));
  // The search's own clause is joined with the definition: 1, 3 and 4 pass the definition, and the
  // clause then takes out delta, which is 4.
  EXPECT_EQ(Ids({1, 3}), SearchIds(layer, L"NAME <> 'delta'"));

  // An empty expression counts as none.
  EXPECT_EQ(S_OK, definition->put_DefinitionExpression(CComBSTR(L"")));
  // Removing the expression is announced as a change too.
  EXPECT_EQ(2, sink.definitionChanges);
  EXPECT_EQ(Ids({1, 2, 3, 4}), SearchIds(layer));
}

// One selection method with the identifiers left after {1, 2} is combined with {2, 3}, in the
// order IdsOf returns them.
struct SelectionCase {
  vexoSelectionResultEnum method;
  std::vector<LONG> expected;
};

// GoogleTest finds this by argument type and prints the method's number in place of the raw bytes
// of the struct.
void PrintTo(const SelectionCase& c, std::ostream* out) { *out << "method " << c.method; }

// Joins the layer set-up with the parameter, so the set-up runs again for each method and no
// selection carries over.
class FeatureLayerSelectionTest : public FeatureLayerTest, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(FeatureLayerSelectionTest, CombinesBySelectionMethod) {
  // The selection holds 1 and 2; the filter selects 2 and 3.
  CComPtr<IFeature> first, second;
  units->GetFeature(1, &first);
  units->GetFeature(2, &second);
  ASSERT_EQ(S_OK, Selection()->Add(first));
  ASSERT_EQ(S_OK, Selection()->Add(second));
  // The last argument is false, so all matching features are taken and not just the first.
  ASSERT_EQ(S_OK, Selection()->SelectFeatures(Where(L"NAME IN ('bravo', 'charlie')"), GetParam().method, VARIANT_FALSE));
  CComPtr<ISelectionSet> selection;
  ASSERT_EQ(S_OK, Selection()->get_SelectionSet(&selection));
  EXPECT_EQ(GetParam().expected, IdsOf(selection));
}

// With {1, 2} held and {2, 3} found, New keeps only what was found, Add gives the union, Subtract
// leaves 1, And keeps the shared 2, and XOR keeps 1 and 3, which are in one set but not both.
INSTANTIATE_TEST_SUITE_P(Methods, FeatureLayerSelectionTest,
                         ::testing::Values(SelectionCase{vexoSelectionResultNew, {2, 3}},
                                           SelectionCase{vexoSelectionResultAdd, {1, 2, 3}},
                                           SelectionCase{vexoSelectionResultSubtract, {1}},
                                           SelectionCase{vexoSelectionResultAnd, {2}},
                                           SelectionCase{vexoSelectionResultXOR, {1, 3}}));

TEST_F(FeatureLayerTest, SelectionChangeIsAnnouncedOnlyWhenTold) {
  LayerEventSink sink(layer);
  // A null filter matches every feature, and the last argument limits the result to one, so only
  // identifier 1 is selected.
  ASSERT_EQ(S_OK, Selection()->SelectFeatures(nullptr, vexoSelectionResultNew, VARIANT_TRUE));
  // Selecting raises no event by itself; the caller announces it with SelectionChanged.
  EXPECT_EQ(0, sink.selectionChanges);
  EXPECT_EQ(S_OK, Selection()->SelectionChanged());
  EXPECT_EQ(1, sink.selectionChanges);
  EXPECT_EQ(Ids({1}), sink.selectedAtEvent);  // just one, and the event sees it at once

  // The definition expression limits what a selection can take.
  CComQIPtr<IFeatureLayerDefinition>(layer)->put_DefinitionExpression(CComBSTR(L"NAME <> 'alpha'"));
  // The filter is null again and the limit is off, yet alpha stays out because the definition
  // applies to selections as well.
  ASSERT_EQ(S_OK, Selection()->SelectFeatures(nullptr, vexoSelectionResultNew, VARIANT_FALSE));
  Selection()->SelectionChanged();
  EXPECT_EQ(Ids({2, 3, 4}), sink.selectedAtEvent);
  EXPECT_EQ(S_OK, Selection()->Clear());
  Selection()->SelectionChanged();
  EXPECT_TRUE(sink.selectedAtEvent.empty());
  // Three calls of SelectionChanged gave three events. The two selections and the Clear added
  // none.
  EXPECT_EQ(3, sink.selectionChanges);
}

TEST_F(FeatureLayerTest, RefusesFeaturesOfAnotherClassAndOutOfRangeEffects) {
  CComPtr<IFeatureClass> others = MakePoints({{5, 5, L"echo"}}, L"others");
  CComPtr<IFeature> stranger;
  // This feature has identifier 1, just as alpha does in the layer's own class, so the refusal
  // must rest on the class and not on the number.
  others->GetFeature(1, &stranger);
  EXPECT_EQ(E_INVALIDARG, Selection()->Add(stranger));
  CComPtr<ISelectionSet> selection;
  Selection()->get_SelectionSet(&selection);
  EXPECT_TRUE(IdsOf(selection).empty());

  CComQIPtr<ILayerEffects> effects(layer);
  SHORT percent = -1;
  EXPECT_EQ(S_OK, effects->put_Transparency(40));
  // Transparency is a percentage, so 101 is out of range. The refused value must not replace the
  // 40 set before.
  EXPECT_EQ(E_INVALIDARG, effects->put_Transparency(101));
  EXPECT_EQ(S_OK, effects->get_Transparency(&percent));
  EXPECT_EQ(40, percent);
}

TEST_F(FeatureLayerTest, TipTextIsTheDisplayFieldNearThePosition) {
  CComBSTR tip, field;
  EXPECT_EQ(S_OK, layer->get_DisplayField(&field));
  EXPECT_EQ(std::wstring(L"NAME"), std::wstring(field.View()));
  // bravo is at (20, 20), so the position is 0.5 off in each direction, about 0.71 away and within
  // the tolerance of 1.
  EXPECT_EQ(S_OK, layer->get_TipText(20.5, 19.5, 1.0, &tip));
  EXPECT_EQ(std::wstring(L"bravo"), std::wstring(tip.View()));
  tip.Empty();
  // (25, 25) is about 7.07 from both bravo and charlie. Finding nothing is still a success, with
  // no text returned.
  EXPECT_EQ(S_OK, layer->get_TipText(25, 25, 1.0, &tip));
  EXPECT_FALSE(tip);
}

TEST_F(FeatureLayerTest, ExtensionsAreKeptInOrder) {
  CComQIPtr<ILayerExtensions> extensions(layer);
  CComPtr<IGlobeLayerProperties> globe = Create<IGlobeLayerProperties>(CLSID_GlobeLayerProperties);
  // An extension can be any COM object; this one has nothing to do with layers.
  CComPtr<IUnknown> other = Create<IUnknown>(CLSID_Array);
  EXPECT_EQ(S_OK, extensions->AddExtension(globe));
  EXPECT_EQ(S_OK, extensions->AddExtension(other));
  LONG count = 0;
  extensions->get_ExtensionCount(&count);
  EXPECT_EQ(2, count);
  CComPtr<IUnknown> found;
  EXPECT_EQ(S_OK, extensions->get_Extension(0, &found));
  EXPECT_TRUE(found.IsEqualObject(globe));
  found.Release();
  // Reading past the end succeeds and gives a null pointer, while removing at the same index is an
  // argument error.
  EXPECT_EQ(S_OK, extensions->get_Extension(2, &found));
  EXPECT_FALSE(found);
  EXPECT_EQ(E_INVALIDARG, extensions->RemoveExtension(2));
  EXPECT_EQ(S_OK, extensions->RemoveExtension(0));
  // After the first is removed, the remaining extension moves from index 1 to 0.
  extensions->get_Extension(0, &found);
  EXPECT_TRUE(found.IsEqualObject(other));
}

// --- persistence --------------------------------------------------------------------------------------

enum class Form { Stream, Variant };
// Shows the form by name in GoogleTest's messages.
void PrintTo(Form form, std::ostream* out) { *out << (form == Form::Stream ? "stream" : "variant"); }

// Runs each of its tests once per form. SaveLayer and LoadLayer choose the interface from the
// test's parameter, so the test bodies stay the same for both.
class FeatureLayerPersistenceTest : public FeatureLayerTest, public ::testing::WithParamInterface<Form> {
 protected:
  CComPtr<IStream> SaveLayer(IUnknown* saved) {
    CComPtr<IStream> stream = Create<IStream>(CLSID_MemoryStream);
    if (GetParam() == Form::Stream) {
      EXPECT_EQ(S_OK, CComQIPtr<IPersistStream>(saved)->Save(stream, TRUE));
    } else {
      // The variant form writes its items through a wrapper onto the same memory stream, so
      // callers get a plain stream in either case.
      EXPECT_EQ(S_OK, CComQIPtr<IPersistVariant>(saved)->Save(Items(stream)));
    }
    LARGE_INTEGER start{};
    // Rewinds the stream so that it can be loaded or cut without further steps.
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    return stream;
  }
  // Closes the layer's data and moves the database away, where no layer finds it: the path it is moved to.
  std::filesystem::path MoveDataAway() {
    // The layer and the class are let go before the database is closed, and the file is moved
    // last, when the fixture no longer holds it. A test must have saved the layer by now.
    layer.Release();
    units.Release();
    CloseDatabase();
    const std::filesystem::path database = DatabasePath(gdbtest::Kind::GeoPackage, L"map");
    std::filesystem::path moved = database;
    // Appends to the file name itself; the / operator would have made a path inside a directory of
    // that name.
    moved += ".moved";
    std::filesystem::rename(database, moved);
    return moved;
  }
  // Returns the result unchecked, because some tests expect the load to fail.
  HRESULT LoadLayer(IUnknown* loaded, IStream* stream) {
    if (GetParam() == Form::Stream) return CComQIPtr<IPersistStream>(loaded)->Load(stream);
    return CComQIPtr<IPersistVariant>(loaded)->Load(Items(stream));
  }
  CComPtr<IVariantStream> Items(IStream* stream) {
    CComPtr<IVariantStream> items = Create<IVariantStream>(CLSID_VariantStream);
    // The wrapper reads and writes at the given stream's current position, which is why the stream
    // must be rewound before a load.
    CComQIPtr<IVariantStreamIO>(items)->putref_Stream(stream);
    return items;
  }
  // A copy of the stream's first `size` bytes.
  CComPtr<IStream> Truncated(IStream* stream, ULONG size) {
    std::vector<uint8_t> bytes(size);
    ULONG read = 0;
    // Starts at the current position, so the stream must stand at its beginning. Only the bytes
    // really read are written on.
    stream->Read(bytes.data(), size, &read);
    CComPtr<IStream> copy = Create<IStream>(CLSID_MemoryStream);
    copy->Write(bytes.data(), read, nullptr);
    LARGE_INTEGER start{};
    copy->Seek(start, STREAM_SEEK_SET, nullptr);
    return copy;
  }
};

TEST_P(FeatureLayerPersistenceTest, RoundTripReopensTheClass) {
  // The values set here differ from those the variables below start with, so a getter that writes
  // nothing is noticed.
  layer->put_Name(CComBSTR(L"Units"));
  layer->put_Visible(VARIANT_FALSE);
  layer->put_MinimumScale(50000);
  layer->put_MaximumScale(1000);
  CComQIPtr<ILayerEffects>(layer)->put_Transparency(25);
  CComQIPtr<IFeatureLayerDefinition>(layer)->put_DefinitionExpression(CComBSTR(L"NAME <> 'alpha'"));
  CComPtr<IStream> stream = SaveLayer(layer);

  CComPtr<IGeoFeatureLayer> loaded = Create<IGeoFeatureLayer>(CLSID_FeatureLayer);
  ASSERT_EQ(S_OK, LoadLayer(loaded, stream));
  CComBSTR name, expression;
  VARIANT_BOOL visible = VARIANT_TRUE, valid = VARIANT_FALSE;
  double minimum = 0, maximum = 0;
  SHORT transparency = 0;
  loaded->get_Name(&name);
  loaded->get_Visible(&visible);
  loaded->get_Valid(&valid);
  loaded->get_MinimumScale(&minimum);
  loaded->get_MaximumScale(&maximum);
  CComQIPtr<ILayerEffects>(loaded)->get_Transparency(&transparency);
  CComQIPtr<IFeatureLayerDefinition>(loaded)->get_DefinitionExpression(&expression);
  EXPECT_EQ(std::wstring(L"Units"), std::wstring(name.View()));
  EXPECT_EQ(VARIANT_FALSE, visible);
  // Valid means that the new layer found and opened its class from the saved source; nothing in
  // the test binds it.
  EXPECT_EQ(VARIANT_TRUE, valid);
  EXPECT_EQ(50000, minimum);
  EXPECT_EQ(1000, maximum);
  EXPECT_EQ(25, transparency);
  EXPECT_EQ(std::wstring(L"NAME <> 'alpha'"), std::wstring(expression.View()));
  // The loaded expression is in force and not just stored: alpha, identifier 1, is left out.
  EXPECT_EQ(Ids({2, 3, 4}), SearchIds(loaded));

  // The renderer came back with its symbol's colour.
  CComPtr<IFeatureRenderer> renderer;
  ASSERT_EQ(S_OK, loaded->get_Renderer(&renderer));
  CComPtr<ISymbol> symbol;
  ASSERT_EQ(S_OK, CComQIPtr<ITestFeatureRenderer>(renderer)->get_Symbol(&symbol));
  CComPtr<IColor> colour;
  LONG rgb = 0;
  CComQIPtr<IMarkerSymbol>(symbol)->get_Color(&colour);
  colour->get_RGB(&rgb);
  // COLORREF is unsigned and keeps red in the low byte, so pure red is 255; the cast matches the
  // signed type that get_RGB fills.
  EXPECT_EQ(static_cast<LONG>(RGB(255, 0, 0)), rgb);
}

// The layer's saved form as the first version wrote it: without the class's kind of shapes.
CComPtr<IStream> AsFirstVersion(IStream* saved, Form form) {
  // Copies the saved form piece by piece, sets the version to 1 and leaves out the two kind
  // fields. The fields and their order here must match what the layer writes, so a change to the
  // saved form has to be made here too.
  CComPtr<IStream> first = Create<IStream>(CLSID_MemoryStream);
  if (form == Form::Variant) {
    CComPtr<IVariantStream> in = Create<IVariantStream>(CLSID_VariantStream), out = Create<IVariantStream>(CLSID_VariantStream);
    CComQIPtr<IVariantStreamIO>(in)->putref_Stream(saved);
    CComQIPtr<IVariantStreamIO>(out)->putref_Stream(first);
    // version, name, visible, scales, tips, transparency, selectable, factory, path, class, definition,
    // display field, kind of shapes, kinds of the table, renderer
    for (int i = 0; i < 16; ++i) {
      // Declared inside the loop, so each read starts with an empty variant.
      CComVariant item;
      EXPECT_EQ(S_OK, in->Read(&item)) << i;
      // Item 0 is the version, which is replaced by 1.
      if (i == 0) item = CComVariant(1);
      // Counting from 0, with the two scales as items 3 and 4, the kind of shapes is item 13 and
      // the kinds of the table item 14. Both are read to move past them but not written; item 15,
      // the renderer, follows.
      if (i != 13 && i != 14) out->Write(item);
    }
  } else {
    // Passes a run of fixed-size fields through unchanged.
    auto copy = [&](ULONG size) {
      std::vector<uint8_t> bytes(size);
      EXPECT_EQ(S_OK, platform::ReadExact(saved, bytes.data(), size));
      EXPECT_EQ(S_OK, platform::WriteExact(first, bytes.data(), size));
    };
    // Passes one string through. Strings vary in length, so they need the text functions and
    // cannot be part of a fixed-size copy.
    auto text = [&] {
      CComBSTR read;
      EXPECT_EQ(S_OK, platform::ReadStreamText(saved, &read));
      EXPECT_EQ(S_OK, platform::WriteStreamText(first, read));
    };
    LONG version = 0;
    EXPECT_EQ(S_OK, platform::ReadExact(saved, &version, sizeof version));
    // The byte layout followed below is that of version 3. A newer layout fails here first, before
    // its fields are misread.
    EXPECT_EQ(3, version);
    version = 1;
    platform::WriteExact(first, &version, sizeof version);
    text();                     // name
    // The sizes add up to 40 bytes, ending with the 16 of the factory's class identifier.
    copy(2 + 8 + 8 + 2 + 2 + 2 + 16);  // visible, scales, tips, transparency, selectable, factory
    for (int i = 0; i < 4; ++i) text();  // path, class, definition, display field
    // Read but not written, which is how this field and the next drop out of the older form.
    LONG kind = 0;
    EXPECT_EQ(S_OK, platform::ReadExact(saved, &kind, sizeof kind));
    EXPECT_EQ(vexoGeometryPoint, kind);
    LONG tableKinds = 0;
    EXPECT_EQ(S_OK, platform::ReadExact(saved, &tableKinds, sizeof tableKinds));
    // The table's kinds are a set of bits, one for each geometry type at the position of its enum
    // value. This table holds points only, so one bit is set.
    EXPECT_EQ(1 << vexoGeometryPoint, tableKinds);
    STATSTG stat{};
    saved->Stat(&stat, STATFLAG_NONAME);
    ULARGE_INTEGER at{};
    // A seek of zero from the current position moves nothing and reports where the stream stands.
    saved->Seek(LARGE_INTEGER{}, STREAM_SEEK_CUR, &at);
    // The renderer's length is not known here, so everything from this position to the end is
    // copied.
    copy(static_cast<ULONG>(stat.cbSize.QuadPart - at.QuadPart));  // the renderer
  }
  LARGE_INTEGER start{};
  first->Seek(start, STREAM_SEEK_SET, nullptr);
  return first;
}

// Layers saved by the first version, without the kind of shapes, still find their class by its name; they do
// not know the kinds their table held.
TEST_P(FeatureLayerPersistenceTest, TheFirstVersionsFormStillReopensItsClass) {
  CComQIPtr<IFeatureLayerDefinition>(layer)->put_DefinitionExpression(CComBSTR(L"NAME <> 'alpha'"));
  CComPtr<IStream> first = AsFirstVersion(SaveLayer(layer), GetParam());
  CComPtr<IGeoFeatureLayer> loaded = Create<IGeoFeatureLayer>(CLSID_FeatureLayer);
  ASSERT_EQ(S_OK, LoadLayer(loaded, first));
  VARIANT_BOOL valid = VARIANT_FALSE;
  loaded->get_Valid(&valid);
  EXPECT_EQ(VARIANT_TRUE, valid);
  // The definition was carried over from the older form and still leaves alpha out.
  EXPECT_EQ(Ids({2, 3, 4}), SearchIds(loaded));
  // Starts at -1, so the expected 0, which stands for kinds not known, must come from the layer.
  LONG kinds = -1;
  EXPECT_EQ(S_OK, CComQIPtr<IFeatureLayerSavedKinds>(loaded)->get_SavedTableKinds(&kinds));
  EXPECT_EQ(0, kinds);
}

// A saved layer keeps the kinds of shapes its class's table held, also through a save without its data.
TEST_P(FeatureLayerPersistenceTest, ItKeepsTheKindsItsTableHeldWhenSaved) {
  // Saved before the data goes away, as MoveDataAway releases the layer.
  CComPtr<IStream> stream = SaveLayer(layer);
  MoveDataAway();
  CComPtr<IGeoFeatureLayer> loaded = Create<IGeoFeatureLayer>(CLSID_FeatureLayer);
  ASSERT_EQ(S_OK, LoadLayer(loaded, stream));
  CComPtr<IGeoFeatureLayer> again = Create<IGeoFeatureLayer>(CLSID_FeatureLayer);
  // This second save comes from a layer that could not open its class, so the kinds can only be
  // those it loaded and kept.
  ASSERT_EQ(S_OK, LoadLayer(again, SaveLayer(loaded)));
  LONG kinds = 0;
  EXPECT_EQ(S_OK, CComQIPtr<IFeatureLayerSavedKinds>(again)->get_SavedTableKinds(&kinds));
  EXPECT_EQ(1 << vexoGeometryPoint, kinds);
}

TEST_P(FeatureLayerPersistenceTest, MissingDataLeavesTheLayerInvalidButKeepsItsSource) {
  CComPtr<IStream> stream = SaveLayer(layer);
  const std::filesystem::path moved = MoveDataAway();

  CComPtr<IGeoFeatureLayer> loaded = Create<IGeoFeatureLayer>(CLSID_FeatureLayer);
  // Missing data does not fail the load: the call succeeds and only get_Valid tells that the class
  // was not found.
  ASSERT_EQ(S_OK, LoadLayer(loaded, stream));
  VARIANT_BOOL valid = VARIANT_TRUE;
  loaded->get_Valid(&valid);
  EXPECT_EQ(VARIANT_FALSE, valid);

  // Saved again and loaded with the data back in place, it finds its class.
  CComPtr<IStream> again = SaveLayer(loaded);
  // Puts the file back under its first name, which is where the saved source points.
  std::filesystem::rename(moved, DatabasePath(gdbtest::Kind::GeoPackage, L"map"));
  CComPtr<IGeoFeatureLayer> restored = Create<IGeoFeatureLayer>(CLSID_FeatureLayer);
  ASSERT_EQ(S_OK, LoadLayer(restored, again));
  restored->get_Valid(&valid);
  EXPECT_EQ(VARIANT_TRUE, valid);
  VARIANT_BOOL connected = VARIANT_FALSE;
  // Connecting a layer that already has its class succeeds and reports it as connected.
  EXPECT_EQ(S_OK, CComQIPtr<IDataLayer>(restored)->Connect(nullptr, &connected));
  EXPECT_EQ(VARIANT_TRUE, connected);
}

TEST_P(FeatureLayerPersistenceTest, TruncatedStreamIsRefusedAndChangesNothing) {
  layer->put_Name(CComBSTR(L"Long enough to be cut"));
  CComPtr<IStream> stream = SaveLayer(layer);
  STATSTG stat{};
  stream->Stat(&stat, STATFLAG_NONAME);
  // Takes off the last three bytes, so the damage lies at the very end, in the renderer's part,
  // and the fields before it are still readable.
  CComPtr<IStream> cut = Truncated(stream, static_cast<ULONG>(stat.cbSize.QuadPart) - 3);

  CComPtr<IGeoFeatureLayer> loaded = Create<IGeoFeatureLayer>(CLSID_FeatureLayer);
  loaded->put_Name(CComBSTR(L"before"));
  EXPECT_TRUE(FAILED(LoadLayer(loaded, cut)));
  CComBSTR name;
  loaded->get_Name(&name);
  // The name is stored right after the version, well before the cut. Keeping "before" means that
  // the load applied nothing it had already read.
  EXPECT_EQ(std::wstring(L"before"), std::wstring(name.View()));
}

// The function gives the test instances readable endings, Stream and Variant, in place of index
// numbers.
INSTANTIATE_TEST_SUITE_P(Forms, FeatureLayerPersistenceTest, ::testing::Values(Form::Stream, Form::Variant),
                         [](const auto& info) { return info.param == Form::Stream ? "Stream" : "Variant"; });

TEST_F(FeatureLayerTest, NewerStreamVersionIsRefused) {
  CComPtr<IStream> stream = Create<IStream>(CLSID_MemoryStream);
  // One above version 3, the one the layer writes.
  const LONG newer = 4;
  stream->Write(&newer, sizeof newer, nullptr);
  LARGE_INTEGER start{};
  stream->Seek(start, STREAM_SEEK_SET, nullptr);
  EXPECT_EQ(E_FAIL, CComQIPtr<IPersistStream>(layer)->Load(stream));
  VARIANT_BOOL valid = VARIANT_FALSE;
  layer->get_Valid(&valid);
  // The refused load leaves the layer bound to the class it had.
  EXPECT_EQ(VARIANT_TRUE, valid);
}

}  // namespace
}  // namespace cartotest
