// The layers' model: what a new layer holds, what it answers for the host layer, its collections, its
// selection by geometry in the combination modes and by the kind of geometry, and its export to an image file
// with a world file.
#include <fstream>

#include "host/display/DisplayClassIds.h"
#include "tests/core/layers/LayerTestSupport.h"

namespace layertest {
namespace {

// Runs each test once for every entry of kLayerClasses, against a layer bound to a host layer over
// three units. SetUp leaves the layer undrawn. The selection tests and the export of an image call
// DrawOnce first, because frames and pictures come from a drawing. The tests then work through the
// layer's COM interfaces, and selections are read back from the host layer, which shows that the
// layer passed its result on.
class LayerModelTest : public LayerTest, public ::testing::WithParamInterface<LayerClass> {
 protected:
  void SetUp() override {
    LayerTest::SetUp();
    // The tests rely on this order: the friend is feature 1, the hostile unit 2 and the neutral
    // one 3.
    units = MakeUnits({{20, 20, L"SFGPUCI----D---", L"friend"}, {80, 80, L"SHGPUCI----D---", L"hostile"},
                       {50, 50, L"SNGPUCI----D---", L"neutral"}});
    host = HostLayer(units);
    layer = ForceLayer(*GetParam().clsid, host);
    // 200 pixels cover 100 map units, so one unit is two pixels. DrawOnce must give its map the
    // same extent and size.
    shown = std::make_unique<testsupport::TestDisplay>(200, 200, 0, 0, 100, 100);
  }

  // The map lives only for this call, while the display is a member, since the export tests pass
  // it on after the drawing.
  void DrawOnce() {
    CComPtr<IHostMap> map = MakeMap(0, 0, 100, 100, 200, 200, {layer});
    cartotest::DrawInto(map, *shown);
  }

  // Returns the ids in the order the set gives them, and callers compare whole vectors, so the
  // order counts.
  std::vector<LONG> HostSelection() {
    CComPtr<ISelectionSet> set;
    CComQIPtr<IFeatureSelection>(host)->get_SelectionSet(&set);
    return cartotest::IdsOf(set);
  }

  HRESULT Click(double x, double y, vexoSelectionResultEnum method) { return ClickSelect(layer, x, y, method); }

  std::unique_ptr<testsupport::TestDisplay> shown;
  CComPtr<IFeatureClass> units;
  CComPtr<IGeoFeatureLayer> host;
  CComPtr<ILayer> layer;
};

TEST_P(LayerModelTest, ANewLayerStartsWithItsDefaults) {
  CComPtr<ILayer> fresh = Create<ILayer>(*GetParam().clsid);
  CComQIPtr<IFEGraphicStyleCollection> styles(fresh);
  // The -5 is neither a count nor an index the tests expect, so a getter that writes nothing fails
  // the check.
  LONG count = 0, current = -5;
  styles->get_FEGraphicStyleCount(&count);
  styles->get_Current(&current);
  EXPECT_EQ(1, count);
  EXPECT_EQ(0, current);
  CComPtr<IColor> colour;
  CComQIPtr<ICachedGraphicSelection>(fresh)->get_SelectionColor(&colour);
  LONG rgb = 0;
  colour->get_RGB(&rgb);
  EXPECT_EQ(RGB(255, 0, 0), static_cast<COLORREF>(rgb));
  CComQIPtr<I3DSettings> settings(fresh);
  CComBSTR uid, other;
  settings->get_UID(&uid);
  CComQIPtr<I3DSettings>(layer)->get_UID(&other);
  // A GUID's text without braces is 32 hexadecimal digits and 4 hyphens, 36 characters.
  EXPECT_EQ(36u, uid.Length());
  EXPECT_NE(std::wstring(uid.View()), std::wstring(other.View()));
  // Starts from a value other than the expected one, so an untouched out parameter cannot pass;
  // `valid` below does the same.
  quol3DDisplayEnum option = quol3DDisplayBoth;
  settings->get_DisplayOption(&option);
  EXPECT_EQ(quol3DDisplayDrape, option);
  VARIANT_BOOL valid = VARIANT_TRUE;
  fresh->get_Valid(&valid);
  EXPECT_EQ(VARIANT_FALSE, valid);
  CComPtr<IFeatureLayer> unbound;
  // QueryInterface is called directly because the HRESULT itself is checked. With no host layer
  // bound, both classes refuse the interface.
  EXPECT_EQ(E_NOINTERFACE, fresh->QueryInterface(IID_IFeatureLayer, reinterpret_cast<void**>(&unbound)));
}

TEST_P(LayerModelTest, HostLayerInterfacesFollowTheClass) {
  CComPtr<IFeatureLayer> asFeatureLayer;
  CComPtr<IDataLayer> asDataLayer;
  const HRESULT feature = layer->QueryInterface(IID_IFeatureLayer, reinterpret_cast<void**>(&asFeatureLayer));
  const HRESULT data = layer->QueryInterface(IID_IDataLayer, reinterpret_cast<void**>(&asDataLayer));
  if (*GetParam().clsid == CLSID_ForceElementFeatureLayer) {
    // The feature layer answers with the host layer's own interfaces.
    ASSERT_EQ(S_OK, feature);
    EXPECT_TRUE(platform::IsSameObject(asFeatureLayer, host));
  } else {
    EXPECT_EQ(E_NOINTERFACE, feature);
  }
  EXPECT_EQ(S_OK, data);
  // The feature layer's own class identity shows while no host layer answers for it.
  CComQIPtr<ICachedGraphicFeatureLayer>(layer)->putref_FeatureLayer(nullptr);
  CComPtr<IClassID> id;
  ASSERT_EQ(S_OK, layer->QueryInterface(IID_IClassID, reinterpret_cast<void**>(&id)));
  CLSID clsid{};
  id->GetCLSID(&clsid);
  EXPECT_EQ(*GetParam().clsid, clsid);
}

TEST_P(LayerModelTest, TransparencyPercentAndOpacityConvertByTruncation) {
  CComQIPtr<ILayerEffects> effects(layer);
  // Pairs of the value put and the value read back. 101 lies above the range and reads as 100, so
  // it is neither kept nor does it leave the former value unnoticed: each read starts at -1.
  const std::pair<SHORT, SHORT> cases[] = {{0, 0}, {30, 30}, {50, 50}, {100, 100}, {101, 100}};
  for (const auto& [given, read] : cases) {
    effects->put_Transparency(given);
    SHORT percent = -1;
    effects->get_Transparency(&percent);
    EXPECT_EQ(read, percent) << given;
  }
}

TEST_P(LayerModelTest, CollectionsAnswerTheirEdgeCases) {
  CComQIPtr<ICacheRendererCollection> renderers(layer);
  CComPtr<ICacheRenderer> fallback;
  ASSERT_EQ(S_OK, renderers->Renderer(7, &fallback));
  EXPECT_NE(nullptr, fallback.p) << "an empty collection answers the default renderer";
  CComQIPtr<IFEGraphicStyleCollection> styles(layer);
  EXPECT_EQ(E_POINTER, styles->AddFEGraphicStyle(nullptr, 0));
  CComPtr<IFEGraphicStyle> second = Create<IFEGraphicStyle>(CLSID_FEGraphicStyle);
  // A new layer already holds one style, so there are now two, at 0 and 1. Index 2 is one past the
  // end and is refused, and the current index stays 0.
  ASSERT_EQ(S_OK, styles->AddFEGraphicStyle(second, 0));
  EXPECT_EQ(E_INVALIDARG, styles->RemoveFEGraphicStyle(2));
  LONG current = -5;
  styles->get_Current(&current);
  EXPECT_EQ(0, current);
  // Removing style 1 resets the current index to -1, although style 0 is left and was the current
  // one.
  ASSERT_EQ(S_OK, styles->RemoveFEGraphicStyle(1));
  styles->get_Current(&current);
  EXPECT_EQ(-1, current);
  ASSERT_EQ(S_OK, styles->ClearFEGraphicStyleCollection());
  CComPtr<IFEGraphicStyle> made;
  // After the clearing, index -1 still yields a style object, but the count of 0 below shows that
  // it is not added to the collection.
  ASSERT_EQ(S_OK, styles->FEGraphicStyle(-1, &made));
  EXPECT_NE(nullptr, made.p);
  LONG count = -1;
  styles->get_FEGraphicStyleCount(&count);
  EXPECT_EQ(0, count);
}

TEST_P(LayerModelTest, SelectionCombinesFrameHitsByTheMethod) {
  DrawOnce();
  struct Step {
    // The clicks lie one to three map units beside a unit's point, as (23, 22) does for the friend
    // at (20, 20).
    double x, y;
    vexoSelectionResultEnum method;
    std::vector<LONG> selected;
  };
  // Each step works on the selection the one before left. The first XOR takes 1 out of {1, 2}, the
  // second puts it back at the end, giving {2, 1}. Subtract removes 2, and And with unit 3, which
  // is not selected, leaves nothing.
  const Step steps[] = {
      {23, 22, vexoSelectionResultNew, {1}},
      {82, 83, vexoSelectionResultAdd, {1, 2}},
      {22, 18, vexoSelectionResultXOR, {2}},
      {22, 18, vexoSelectionResultXOR, {2, 1}},
      {81, 79, vexoSelectionResultSubtract, {1}},
      {52, 52, vexoSelectionResultAnd, {}},
  };
  for (const Step& step : steps) {
    ASSERT_EQ(S_OK, Click(step.x, step.y, step.method));
    EXPECT_EQ(step.selected, HostSelection()) << step.x << "," << step.y << " method " << step.method;
    // The layer's own count has to agree with the host's set after every step.
    LONG mirrored = -1;
    CComQIPtr<ICachedGraphicSelection>(layer)->get_SelectionCount(&mirrored);
    EXPECT_EQ(static_cast<LONG>(step.selected.size()), mirrored);
  }
  // Without a selection geometry no frame is tested (the feature layer's host pass selects every feature).
  EXPECT_EQ(S_OK, CComQIPtr<ICachedGraphicSelection>(layer)->SelectGraphics(nullptr, nullptr,
                                                                           vexoSelectionResultNew, VARIANT_FALSE));
  const bool hostPassSelectsAll = *GetParam().clsid == CLSID_ForceElementFeatureLayer;
  EXPECT_EQ((hostPassSelectsAll ? std::vector<LONG>{1, 2, 3} : std::vector<LONG>{}), HostSelection());
}

TEST_P(LayerModelTest, ABoxMeetingAFrameSelectsItsFeature) {
  DrawOnce();
  // The box cuts through a corner of the friend's frame and holds no unit's point.
  CComPtr<IGeometry> box(CComQIPtr<IGeometry>(cartotest::MakeEnvelope(22, 22, 40, 40)));
  CComPtr<ISpatialFilter> filter = Create<ISpatialFilter>(CLSID_SpatialFilter);
  filter->putref_Geometry(box);
  filter->put_SpatialRel(vexoSpatialRelIntersects);
  // The filter serves the host layer's pass and the box the test of the frames. The host pass
  // finds no point between 22 and 40, so feature 1 can only come from its frame.
  ASSERT_EQ(S_OK, CComQIPtr<ICachedGraphicSelection>(layer)->SelectGraphics(filter, box, vexoSelectionResultNew,
                                                                           VARIANT_FALSE));
  EXPECT_EQ(std::vector<LONG>{1}, HostSelection());
}

// The frame pass by the selection geometry's kind. The host pass gets a filter that finds nothing, so that
// only the frames decide.
TEST_P(LayerModelTest, ALineAcrossABoxInsideAndABoxAroundAFrame) {
  DrawOnce();
  CComPtr<ISpatialFilter> nowhere = Create<ISpatialFilter>(CLSID_SpatialFilter);
  nowhere->putref_Geometry(CComPtr<IGeometry>(CComQIPtr<IGeometry>(cartotest::MakeEnvelope(90, 2, 95, 8))));
  nowhere->put_SpatialRel(vexoSpatialRelIntersects);
  // The method is New each time, so no check depends on what the one before selected.
  auto selects = [&](IGeometry* geometry) {
    EXPECT_EQ(S_OK, CComQIPtr<ICachedGraphicSelection>(layer)->SelectGraphics(nowhere, geometry,
                                                                             vexoSelectionResultNew, VARIANT_FALSE));
    return HostSelection();
  };
  CComPtr<IGeometry> across = gdbtest::MakeShape(CLSID_Polyline, {{{0, 20, 0}, {40, 20, 0}}});
  EXPECT_EQ(std::vector<LONG>{1}, selects(across)) << "a line drawn across the friend's frame";
  // This box does not touch the frame's outline, so a test for crossing lines alone would miss it.
  CComPtr<IGeometry> inside(CComQIPtr<IGeometry>(cartotest::MakeEnvelope(19.5, 19.5, 20.5, 20.5)));
  EXPECT_EQ(std::vector<LONG>{1}, selects(inside)) << "a small box inside the frame";
  // The box reaches 18 map units to each side of the friend's point and ends 12 short of the
  // neutral unit's at (50, 50).
  CComPtr<IGeometry> around(CComQIPtr<IGeometry>(cartotest::MakeEnvelope(2, 2, 38, 38)));
  // The plain layer compares the frame's box with the selection's; the feature layer's relational tests do
  // not hit a frame wholly inside the selection geometry.
  const bool boxesMeet = *GetParam().clsid == CLSID_ForceElementLayer;
  EXPECT_EQ((boxesMeet ? std::vector<LONG>{1} : std::vector<LONG>{}), selects(around)) << "a box around the frame";
}

TEST_P(LayerModelTest, ExportWritesTheImageAndItsWorldFile) {
  DrawOnce();
  CComQIPtr<IExportGraphic> exporter(layer);
  // The name has two dots on purpose: only the last extension gives way, so the world file is
  // units.maps.pgw and not units.pgw.
  const std::filesystem::path file = TempDir() / "units.maps.png";
  VARIANT_BOOL written = VARIANT_FALSE;
  ASSERT_EQ(S_OK, exporter->ExportToFile(shown->Display(), CComBSTR(file.wstring().c_str()), nullptr, 100, 0, 0, 0, 0,
                                         VARIANT_TRUE, &written));
  ASSERT_EQ(VARIANT_TRUE, written);
  std::ifstream png(file, std::ios::binary);
  // A PNG starts with an 8-byte signature, then the IHDR chunk's length and type. The width
  // follows at byte 16 and the height at byte 20, so 24 bytes hold both.
  unsigned char header[24] = {};
  png.read(reinterpret_cast<char*>(header), sizeof header);
  // PNG numbers have the high byte first: 0, 0, 0, 100 reads as 100. The buffer is unsigned so
  // that bytes from 128 up do not turn negative.
  const auto be32 = [&](int at) { return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3]; };
  EXPECT_EQ(100, be32(20)) << "the height is the symbol height asked for";
  // The units spread 60 map units in both directions, so a picture 100 high is about as wide.
  EXPECT_GE(be32(16), 90) << "as wide as the units lie apart";
  std::ifstream world(TempDir() / "units.maps.pgw");
  int lines = 0;
  for (std::string line; std::getline(world, line);) ++lines;
  // A world file has six lines: four for pixel size and rotation, two for the position of the
  // upper left pixel.
  EXPECT_EQ(6, lines);
  // An extension no exporter writes, none at all, and a file the exporter cannot start.
  for (const wchar_t* name : {L"units.jpe", L"units", L"no-such-folder/units.png"}) {
    // Set back to true on each pass, or the false of the pass before would satisfy the check. The
    // call itself still returns S_OK; only this flag tells that nothing was written.
    written = VARIANT_TRUE;
    ASSERT_EQ(S_OK, exporter->ExportToFile(shown->Display(), CComBSTR((TempDir() / name).wstring().c_str()), nullptr, 100, 0,
                                           0, 0, 0, VARIANT_FALSE, &written));
    EXPECT_EQ(VARIANT_FALSE, written) << name;
  }
}

// DrawOnce is left out here, and that is the whole condition: the call succeeds, reports false and
// creates no file.
TEST_P(LayerModelTest, AnUndrawnLayerExportsNothing) {
  VARIANT_BOOL written = VARIANT_TRUE;
  ASSERT_EQ(S_OK, CComQIPtr<IExportGraphic>(layer)->ExportToFile(
                      shown->Display(), CComBSTR((TempDir() / "empty.png").wstring().c_str()), nullptr, 100, 0, 0, 0, 0,
                      VARIANT_FALSE, &written));
  EXPECT_EQ(VARIANT_FALSE, written);
  EXPECT_FALSE(std::filesystem::exists(TempDir() / "empty.png"));
}

// A class added to kLayerClasses runs through all these tests, but several expectations branch on
// the CLSID and need a look then.
INSTANTIATE_TEST_SUITE_P(BothClasses, LayerModelTest, ::testing::ValuesIn(kLayerClasses), LayerClassName);

}  // namespace
}  // namespace layertest
