// Cases where the layers do the sound thing instead of what a literal reading would: the shared default
// renderer told the field names on the feature layer's road, a symbol size that was never given taken as the
// default point size, a definition-expression event from another unnamed layer ignored, the selection kept
// across a refresh from the database, any selection geometry tested by its envelope, and byte streams with an
// impossible count or a stream that takes no more bytes refused.
#include "tests/core/layers/LayerTestSupport.h"

#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/SpatialReference.h"
#include "tests/host/data/DataTestSupport.h"
#include "tests/host/geometry/MemoryStream.h"

namespace layertest {
namespace {

// A byte stream that takes `room` bytes and refuses every write after them.
class ShortStream final : public geometrytest::MemoryStream {
 public:
  // The room is fixed when the stream is made and is never refilled, so each check needs a new
  // stream.
  explicit ShortStream(ULONG room) : m_room(room) {}
  // Takes as much as still fits and passes only that part to the base class. With room 6, a first
  // write of 4 bytes succeeds and leaves 2; a second write of 4 stores 2, reports 2 as written and
  // returns STG_E_MEDIUMFULL. Once the room is 0 the base class is no longer called, so the count
  // is set here; a caller may pass null for it.
  STDMETHOD(Write)(const void* data, ULONG size, ULONG* written) override {
    const ULONG taken = std::min(size, m_room);
    m_room -= taken;
    if (taken > 0) MemoryStream::Write(data, taken, written);
    if (written) *written = taken;
    return taken == size ? S_OK : STG_E_MEDIUMFULL;
  }

 private:
  // Bytes that can still be taken; it only falls, and never below 0 because each write subtracts
  // at most what is left.
  ULONG m_room;
};

// The tests here are not parameterised: each one names the layer class it needs or loops over both
// itself.
class LayerFaultsTest : public LayerTest {
 protected:
  // Each call makes its own map and display, so only what the layers keep carries over from one
  // draw to the next. The 200 pixels show 100 map units, which makes 2 pixels to a unit.
  std::unique_ptr<testsupport::TestDisplay> Draw(const std::vector<IUnknown*>& layers) {
    auto display = std::make_unique<testsupport::TestDisplay>(200, 200, 0, 0, 100, 100);
    CComPtr<IHostMap> map = MakeMap(0, 0, 100, 100, 200, 200, layers);
    cartotest::DrawInto(map, *display);
    return display;
  }
  // Reads the list as it stands and does not draw, so a test can tell a list emptied by an event
  // from one filled again.
  static LONG GraphicCount(ILayer* layer) {
    CComPtr<IDisplayList> list;
    CComQIPtr<ICachedGraphicFeatureLayer>(layer)->get_DisplayList(&list);
    // Starts at -1 so that a call that leaves the count unset is not mistaken for an empty list.
    LONG count = -1;
    list->get_Count(&count);
    return count;
  }
};

TEST_F(LayerFaultsTest, TheSharedRendererGetsTheFeatureLayersFieldNames) {
  // Another layer leaves the shared renderer without field names first.
  Draw({ForceLayer(CLSID_ForceElementLayer, HostLayer(MakeUnits({{50, 50, L"SNGPUCI----D---"}}, L"plain")))});
  // The symbol code is stored in a column called SIDC, not Symbol_ID, so the symbol can be found
  // only through the field names given to the layer below.
  CComPtr<IFeatureClass> coded = MakeFeatureClass(NewDatabase(gdbtest::Kind::GeoPackage, L"coded"), L"coded",
                                                  vexoGeometryPoint, false, {{L"SIDC", vexoFieldTypeString, 15}});
  gdbtest::AddRow(CComQIPtr<ITable>(coded), {{L"SIDC", CComVariant(L"SFGPUCI----D---")}},
                  gdbtest::MakeShape(CLSID_Point, {{{20, 20, 0}}}));
  CComPtr<ILayer> layer = ForceLayer(CLSID_ForceElementFeatureLayer, HostLayer(coded));
  CComPtr<IPropertySet> names = Create<IPropertySet>(CLSID_PropertySet);
  // The key is the name the renderer asks for and the value is the column that holds it in this
  // feature class.
  names->SetProperty(CComBSTR(L"Symbol_ID"), CComVariant(L"SIDC"));
  CComQIPtr<ICachedGraphicFeatureLayer>(layer)->putref_FieldNameSet(names);
  // The friend's colour can appear only if the code was read from SIDC; the earlier layer was
  // drawn into another display and cannot add pixels to this count.
  EXPECT_GT(CountNear(*Draw({layer}), kFriendFill), 200);
}

TEST_F(LayerFaultsTest, ASizeNeverGivenIsTheDefaultPointSize) {
  CComPtr<ILayer> layer = ForceLayer(CLSID_ForceElementLayer, HostLayer(MakeUnits({{50, 50, L"SFGPUCI----D---"}})), 0);
  auto display = Draw({layer});
  // 24 points at 96 dots an inch are 32 pixels, 16 map units on this map.
  double size = 0;
  // The expected value follows from the scale of the display: 32 pixels at 2 pixels to a map unit
  // give 16.
  CComQIPtr<IForceElementLayer>(layer)->get_Size(&size);
  EXPECT_NEAR(16, size, 0.01);
  RECT box{};
  display->Count([](COLORREF c) { return testsupport::NearColour(c, kFriendFill, 12); }, &box);
  // The limits are wide around 32 pixels because only pixels near the fill colour are measured,
  // not the whole symbol.
  EXPECT_GT(box.bottom - box.top, 10);
  EXPECT_LT(box.bottom - box.top, 40);
  // A negative size asks for the point size on the display drawn on.
  ASSERT_EQ(S_OK, CComQIPtr<IForceElementLayer>(layer)->put_Size(-1));
  CComQIPtr<IForceElementLayer>(layer)->get_Size(&size);
  EXPECT_NEAR(16, size, 0.01);
}

TEST_F(LayerFaultsTest, ADefinitionEventOfAnotherUnnamedLayerIsIgnored) {
  CComPtr<IFeatureClass> units = MakeUnits({{20, 20, L"SFGPUCI----D---"}, {80, 80, L"SHGPUCI----D---"}});
  CComPtr<IGeoFeatureLayer> bound = HostLayer(units);
  CComPtr<IGeoFeatureLayer> other = HostLayer(units);
  // With both names empty and both layers on the same feature class, a comparison by name would
  // take one for the other; only the identity of the objects tells them apart.
  bound->put_Name(CComBSTR(L""));
  other->put_Name(CComBSTR(L""));
  CComPtr<ILayer> layer = ForceLayer(CLSID_ForceElementLayer, bound);
  Draw({layer});
  // Both graphics must be there first, or the count of 0 at the end would prove nothing.
  ASSERT_EQ(2, GraphicCount(layer));
  CComQIPtr<IDefinitionExpressionEvents> events(layer);
  ASSERT_EQ(S_OK, events->DefinitionExpressionChanged(other));
  EXPECT_EQ(2, GraphicCount(layer)) << "another layer without a name is not the bound one";
  // The event of the bound layer empties the list at once; nothing is drawn in between, so it
  // stays at 0.
  ASSERT_EQ(S_OK, events->DefinitionExpressionChanged(bound));
  EXPECT_EQ(0, GraphicCount(layer));
}

TEST_F(LayerFaultsTest, ARefreshFromTheDatabaseKeepsTheSelection) {
  CComPtr<ILayer> layer =
      ForceLayer(CLSID_ForceElementLayer, HostLayer(MakeUnits({{20, 20, L"SFGPUCI----D---"}, {80, 80, L"SHGPUCI----D---"}})));
  Draw({layer});
  // The click is 2 map units right and up of the friend's point, so one graphic is selected before
  // the refresh.
  ASSERT_EQ(S_OK, ClickSelect(layer, 22, 22));
  ASSERT_EQ(S_OK, CComQIPtr<ICachedGraphicLayer>(layer)->Refresh());
  LONG selected = 0;
  CComQIPtr<ICachedGraphicSelection>(layer)->get_SelectionCount(&selected);
  EXPECT_EQ(1, selected);
  // The list is full again straight after the refresh, without a draw, so the selection refers to
  // graphics that are really there.
  EXPECT_EQ(2, GraphicCount(layer));
}

TEST_F(LayerFaultsTest, AnySelectionGeometryIsTestedByItsEnvelope) {
  CComPtr<IGeoFeatureLayer> host = HostLayer(MakeUnits({{20, 20, L"SFGPUCI----D---"}, {80, 80, L"SHGPUCI----D---"}}));
  CComPtr<ILayer> layer = ForceLayer(CLSID_ForceElementLayer, host);
  Draw({layer});
  // A triangle whose box meets the friend's frame.
  CComPtr<IGeometry> triangle = gdbtest::MakeShape(CLSID_Polygon, {{{24, 24, 0}, {40, 24, 0}, {24, 40, 0}, {24, 24, 0}}});
  ASSERT_EQ(S_OK, CComQIPtr<ICachedGraphicSelection>(layer)->SelectGraphics(nullptr, triangle, vexoSelectionResultNew,
                                                                           VARIANT_FALSE));
  CComPtr<ISelectionSet> set;
  CComQIPtr<IFeatureSelection>(host)->get_SelectionSet(&set);
  // The selection was made on the force-element layer but is read from the host layer, so this
  // also shows that it is passed on.
  EXPECT_EQ(std::vector<LONG>{1}, cartotest::IdsOf(set));
}

TEST_F(LayerFaultsTest, AnImpossibleCountIsRefused) {
  for (const CLSID* clsid : {&CLSID_ForceElementFeatureLayer, &CLSID_ForceElementLayer}) {
    std::vector<uint8_t> bytes;
    // Appends the raw bytes of a value with no padding or length, so the sizes passed below alone
    // decide the layout.
    const auto put = [&](const void* data, size_t size) {
      const auto* from = static_cast<const uint8_t*>(data);
      bytes.insert(bytes.end(), from, from + size);
    };
    const int32_t version = 9300, noText = 0, interval = 0, renderers = 0x7fffffff;
    const double scale = 0;
    const SHORT flag = 0;
    // The values must come in the order in which Load reads them. The 50 bytes before the count
    // are all plausible, so the count is what gets refused; a misplaced field would make Load fail
    // for another reason and hide that.
    put(&version, 4);
    put(&noText, 4);
    put(&scale, 8);
    put(&scale, 8);
    for (int i = 0; i < 3; ++i) put(&flag, 2);
    put(&interval, 4);
    const uint8_t nullRecord[16] = {};
    put(nullRecord, sizeof nullRecord);
    // The count is the largest positive 32-bit number and no byte follows it, so Load has to
    // reject it rather than try to read or reserve that many entries.
    put(&renderers, 4);
    CComPtr<ILayer> layer = Create<ILayer>(*clsid);
    EXPECT_EQ(E_INVALIDARG, CComQIPtr<IPersistStream>(layer)->Load(datatest::StreamOf(bytes)));
  }
}

TEST_F(LayerFaultsTest, AStreamThatTakesNoMoreFailsTheSave) {
  for (const CLSID* clsid : {&CLSID_ForceElementFeatureLayer, &CLSID_ForceElementLayer}) {
    CComPtr<ILayer> layer = Create<ILayer>(*clsid);
    // Room 0 refuses the first byte, while 6 and 100 let the save begin and stop it part of the
    // way, so errors of later writes must be returned too.
    for (ULONG room : {0u, 6u, 100u}) {
      ShortStream stream(room);
      EXPECT_TRUE(FAILED(CComQIPtr<IPersistStream>(layer)->Save(&stream, TRUE))) << room;
    }
  }
}

TEST_F(LayerFaultsTest, ADifferentSpatialReferenceRefreshesTheLayerAndAnEqualOneDoesNot) {
  CComPtr<ILayer> layer =
      ForceLayer(CLSID_ForceElementLayer, HostLayer(MakeUnits({{20, 20, L"SFGPUCI----D---"}, {80, 80, L"SHGPUCI----D---"}})));
  Draw({layer});
  ASSERT_EQ(2, GraphicCount(layer));
  CComPtr<ISpatialReferenceFactory> references = Create<ISpatialReferenceFactory>(CLSID_SpatialReferenceEnvironment);
  CComPtr<IGeographicCoordinateSystem> geographic, sameAgain;
  CComPtr<IProjectedCoordinateSystem> projected;
  references->CreateGeographicCoordinateSystem(vexoSRGeoCS_WGS1984, &geographic);
  references->CreateGeographicCoordinateSystem(vexoSRGeoCS_WGS1984, &sameAgain);
  references->CreateProjectedCoordinateSystem(vexoSRProjCS_WGS1984WebMercator, &projected);
  ASSERT_EQ(S_OK, layer->putref_SpatialReference(CComQIPtr<ISpatialReference>(geographic)));
  // This is a separate object with the same content, so the layer has to compare the references by
  // value; comparing pointers would empty the list here.
  ASSERT_EQ(S_OK, layer->putref_SpatialReference(CComQIPtr<ISpatialReference>(sameAgain)));
  EXPECT_EQ(2, GraphicCount(layer)) << "the first and an equal one only are kept";
  ASSERT_EQ(S_OK, layer->putref_SpatialReference(CComQIPtr<ISpatialReference>(projected)));
  EXPECT_EQ(0, GraphicCount(layer)) << "another one rebuilds the graphics at the next draw";
}

}  // namespace
}  // namespace layertest
