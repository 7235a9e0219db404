// Live edits of the features under a drawn tactical-graphic layer reach its graphics and the screen, and the
// layer's export of its graphics to image files.
#include <filesystem>
#include <fstream>

#include "tests/core/tacticallayer/TacticalLayerTestSupport.h"

namespace tglayertest {
namespace {

// A client callback that counts the layer's feature notifications and may keep the screen as it is.
class EditCallback : public CComObjectRootEx<CComSingleThreadModel>, public ICallBack, public ICallBack2 {
 public:
  DECLARE_NOT_AGGREGATABLE(EditCallback)
  BEGIN_COM_MAP(EditCallback)
    COM_INTERFACE_ENTRY(ICallBack)
    COM_INTERFACE_ENTRY(ICallBack2)
  END_COM_MAP()

  bool keepScreen = false;
  // Tests read these directly; they start at zero and are never reset, so a test compares totals
  // over all its edits.
  int created = 0, changed = 0, deleted = 0;

  // This and the next five methods answer S_OK without touching their out arguments, so they
  // neither count nor veto anything.
  STDMETHOD(AfterDrawGraphic)(IDisplay*, ICachedGraphic*) override { return S_OK; }
  STDMETHOD(BeforeDrawGraphic)(IDisplay*, ICachedGraphic*, VARIANT_BOOL*) override { return S_OK; }
  STDMETHOD(OnAfterDraw)(IDisplay*, VARIANT) override { return S_OK; }
  STDMETHOD(OnBeforeDraw)(IDisplay*, VARIANT, VARIANT_BOOL*) override { return S_OK; }
  STDMETHOD(OnGraphicAdded)(IDisplayList*, ICachedGraphic*) override { return S_OK; }
  STDMETHOD(OnLeaderModified)(IDisplayList*, IGraphicLeader*) override { return S_OK; }
  STDMETHOD(OnGraphicChanged)(ICachedGraphicLayer*, ICachedGraphic*, VARIANT_BOOL* invalidate) override {
    return Told(changed, invalidate);
  }
  STDMETHOD(OnGraphicCreated)(ICachedGraphicLayer*, ICachedGraphic*, VARIANT_BOOL* invalidate) override {
    return Told(created, invalidate);
  }
  STDMETHOD(OnGraphicDeleted)(ICachedGraphicLayer*, ICachedGraphic*, VARIANT_BOOL* invalidate) override {
    return Told(deleted, invalidate);
  }

 private:
  // Shared by the three feature notifications. The notification is counted before the veto, so an
  // edit still counts when the screen is kept. Without keepScreen the flag is left as the layer
  // passed it in, and the layer's own choice stands.
  HRESULT Told(int& count, VARIANT_BOOL* invalidate) {
    ++count;
    if (keepScreen) *invalidate = VARIANT_FALSE;
    return S_OK;
  }
};

// Fixture with one phase line at y = 8, object id 1, already drawn on the map's screen. Each test
// edits the feature class through the map and then looks at the graphics, at the pixels or at
// whether the screen needed a redraw.
class TacticalLayerEditsTest : public TacticalLayerTest {
 protected:
  void SetUp() override {
    TacticalLayerTest::SetUp();
    lines = Graphics(vexoGeometryPolyline, {{LineOf(1, 8, 9, 8), L"GFGPGLP-------X"}});
    layer = Layer(lines);
    map = Map({layer});
    map->Refresh();  // the layer draws on the map's screen, where later edits are drawn
    // The smart pointer asks the same map object for its editing interface, so edits made here and
    // redraws asked of map concern one map.
    editing = map;
  }
  // Tells whether an edit had invalidated the screen. The call also uses up what was pending, so
  // ask once per edit; a second call without a new edit answers false.
  bool Redrawn() {
    VARIANT_BOOL redrawn = VARIANT_FALSE;
    map->RedrawIfInvalidated(&redrawn);
    return redrawn == VARIANT_TRUE;
  }
  // Looks the graphic up by object id, passed as a VT_I4 variant. The result is null when the
  // layer holds no graphic for that feature, which is how the delete test sees that it is gone.
  CComPtr<IFeatureGraphic> GraphicOf(LONG oid) {
    IDisplayListPtr list;
    ICachedGraphicFeatureLayerPtr(layer.p)->get_DisplayList(&list);
    CComPtr<IFeatureGraphic> graphic;
    IFeatureGraphicSetPtr(list)->Find(CComVariant(static_cast<int>(oid), VT_I4), &graphic);
    return graphic;
  }
  // The map drawn on a test display; the map's screen is drawn again after it, so that it stays the display
  // the layer last drew on.
  std::unique_ptr<testsupport::TestDisplay> Look() {
    auto display = Render(map);
    map->Refresh();
    return display;
  }
  // Holds just the identifier field for a feature to be created; an empty string still sets the
  // field.
  CComPtr<IPropertySet> Values(const wchar_t* id) {
    CComPtr<IPropertySet> values = Create<IPropertySet>(CLSID_PropertySet);
    values->SetProperty(CComBSTR(L"Symbol_ID"), CComVariant(id));
    return values;
  }

  CComPtr<IFeatureClass> lines;
  CComPtr<ITacticalGraphicLayer> layer;
  CComPtr<IHostMap> map;
  IHostMapEditingPtr editing;
};

// One feature goes through its whole life, so the steps build on each other in order. The
// fixture's line at y = 8 stays untouched and shows at the end that only the edited feature went
// away.
TEST_F(TacticalLayerEditsTest, CreatedChangedAndDeletedFeaturesAreRedrawn) {
  // Baseline: nothing is pending after SetUp, so a true answer below comes from the edit before
  // it.
  EXPECT_FALSE(Redrawn());
  LONG oid = 0;
  // A new feature without an identifier gets the default line identifier (a pending phase line: yellow).
  ASSERT_EQ(S_OK, editing->CreateFeature(lines, LineOf(1, 5, 9, 5), Values(L""), &oid));
  EXPECT_TRUE(Redrawn());
  EXPECT_GT(CountIn(*Look(), RGB(255, 255, 128), 1, 4.8, 9, 5.2), 100);

  // A changed identifier rebuilds the graphic through the renderers: the default renderer's magenta.
  ASSERT_EQ(S_OK, editing->ChangeFeature(lines, oid, CComBSTR(L"Symbol_ID"), CComVariant(L"GFGPGLB-------X")));
  EXPECT_TRUE(Redrawn());
  EXPECT_GT(CountIn(*Look(), kMagenta, 1, 4.8, 9, 5.2), 100);

  // Moved vertices replace the line's graphic.
  CComPtr<IFeatureGraphic> before = GraphicOf(oid);
  // The line moves from y = 5 to 5 - 2 = 3, so the band 4.8 to 5.2 must be empty and the band 2.8
  // to 3.2 filled.
  ASSERT_EQ(S_OK, editing->MoveFeature(lines, oid, 0, -2));
  EXPECT_TRUE(Redrawn());
  // The old graphic is still held by before, so its address cannot be reused and differing
  // pointers do mean differing objects.
  EXPECT_NE(before.p, GraphicOf(oid).p);
  auto moved = Look();
  EXPECT_EQ(0, CountIn(*moved, kMagenta, 1, 4.8, 9, 5.2));
  EXPECT_GT(CountIn(*moved, kMagenta, 1, 2.8, 9, 3.2), 100);

  ASSERT_EQ(S_OK, editing->DeleteFeature(lines, oid));
  EXPECT_TRUE(Redrawn());
  EXPECT_FALSE(GraphicOf(oid));
  auto gone = Render(map);
  EXPECT_EQ(0, gone->CountOf(kMagenta));
  EXPECT_GT(CountIn(*gone, kFriendBlue, 1, 7.8, 9, 8.2), 100);
}

// Unlike a moved line, a moved point keeps the same graphic object, which must then draw at the
// new place.
TEST_F(TacticalLayerEditsTest, AMovedPointKeepsItsGraphic) {
  CComPtr<IFeatureClass> points = Graphics(vexoGeometryPoint, {{PointAt(2, 2), L"GFGPDPO-------X"}});
  CComPtr<ITacticalGraphicLayer> pointLayer = Layer(points);
  CComPtr<IHostMap> pointMap = Map({pointLayer});
  pointMap->Refresh();
  IDisplayListPtr list;
  ICachedGraphicFeatureLayerPtr(pointLayer.p)->get_DisplayList(&list);
  CComPtr<IFeatureGraphic> before;
  IFeatureGraphicSetPtr(list)->Find(CComVariant(1, VT_I4), &before);
  ASSERT_TRUE(before);
  // The only point has object id 1 and goes from (2, 2) to (7, 7), the centre of the second box
  // counted below.
  ASSERT_EQ(S_OK, IHostMapEditingPtr(pointMap.p)->MoveFeature(points, 1, 5, 5));
  CComPtr<IFeatureGraphic> after;
  IFeatureGraphicSetPtr(list)->Find(CComVariant(1, VT_I4), &after);
  EXPECT_EQ(before.p, after.p);
  auto display = Render(pointMap);
  EXPECT_EQ(0, CountIn(*display, kFriendBlue, 1.5, 1.5, 2.5, 2.5));
  EXPECT_GT(CountIn(*display, kFriendBlue, 6.5, 6.5, 7.5, 7.5), 10);
}

TEST_F(TacticalLayerEditsTest, ACallbackCanKeepTheScreenFromBeingRedrawn) {
  CComObject<EditCallback>* callback = nullptr;
  ASSERT_EQ(S_OK, CComObject<EditCallback>::CreateInstance(&callback));
  // CreateInstance hands out an object with no reference yet; held takes the first one and keeps
  // the raw callback pointer valid to the end of the test.
  CComPtr<ICallBack> held(callback);
  ICachedGraphicLayer2Ptr(layer.p)->putref_CallBack(held);
  callback->keepScreen = true;
  LONG oid = 0;
  editing->CreateFeature(lines, LineOf(1, 5, 9, 5), Values(L"GFGPGLB-------X"), &oid);
  editing->ChangeFeature(lines, oid, CComBSTR(L"Symbol_ID"), CComVariant(L"GFGPGLP-------X"));
  // All three kinds of edit are made before the screen is asked, so a single edit that ignored the
  // veto would fail the last check.
  editing->DeleteFeature(lines, oid);
  EXPECT_EQ(1, callback->created);
  EXPECT_EQ(1, callback->changed);
  EXPECT_EQ(1, callback->deleted);
  EXPECT_FALSE(Redrawn());
}

TEST_F(TacticalLayerEditsTest, ASelectedFeatureStaysSelectedWhenItChanges) {
  ICachedGraphicSelectionPtr selection(layer.p);
  // Keeps the graphic from before the change alive, so the last check can tell it from its
  // replacement.
  CComPtr<IFeatureGraphic> graphic = GraphicOf(1);
  selection->Add(ICachedGraphicPtr(graphic.p));
  editing->ChangeFeature(lines, 1, CComBSTR(L"Symbol_ID"), CComVariant(L"GHGPGLP-------X"));
  LONG count = 0;
  selection->get_SelectionCount(&count);
  ASSERT_EQ(1, count);
  ICachedGraphicPtr selected;
  selection->Selected(0, &selected);
  // COM identity is settled on IUnknown, since pointers to different interfaces of one object may
  // differ. The selection must hold the rebuilt graphic, not the one first added.
  EXPECT_EQ(IUnknownPtr(GraphicOf(1).p).GetInterfacePtr(), IUnknownPtr(selected).GetInterfacePtr());
  EXPECT_NE(IUnknownPtr(graphic.p).GetInterfacePtr(), IUnknownPtr(selected).GetInterfacePtr());
}

// Export.

std::pair<LONG, LONG> PngSize(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  // Zeroed, so bytes missing from a short file read as 0.
  unsigned char header[24] = {};
  file.read(reinterpret_cast<char*>(header), sizeof header);
  // PNG numbers are big-endian: bytes 0, 0, 0, 64 give 64. Width and height follow the 8-byte
  // signature and the first chunk's 8 bytes of length and type, hence offsets 16 and 20.
  auto big = [&](int at) { return static_cast<LONG>(header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]); };
  return {big(16), big(20)};
}

TEST_F(TacticalLayerEditsTest, ExportWritesTheGraphicsWithAWorldFile) {
  IExportGraphicPtr exporter(layer.p);
  CComPtr<IScreenDisplay> screen;
  map->get_ScreenDisplay(&screen);
  const std::filesystem::path image = folder->Path() / "layer.png";
  // An export that writes no image still returns S_OK; only the flag tells, so both are checked.
  auto exportTo = [&](const std::filesystem::path& path, VARIANT_BOOL worldFile) {
    VARIANT_BOOL written = VARIANT_FALSE;
    EXPECT_EQ(S_OK, exporter->ExportToFile(screen, CComBSTR(path.wstring().c_str()), nullptr, 64, 0, 0, 0, 0,
                                           worldFile, &written));
    return written == VARIANT_TRUE;
  };
  // One horizontal line: bounds without height give no pixels per map unit, so no image.
  EXPECT_FALSE(exportTo(image, VARIANT_TRUE));
  EXPECT_FALSE(std::filesystem::exists(image));

  LONG oid = 0;
  // A second line at another height gives the bounds the height that the first attempt lacked.
  editing->CreateFeature(lines, LineOf(1, 5, 9, 5), Values(L"GFGPGLB-------X"), &oid);
  IDisplayListPtr list;
  ICachedGraphicFeatureLayerPtr(layer.p)->get_DisplayList(&list);
  CComPtr<IEnvelope> bounds = Create<IEnvelope>(CLSID_Envelope);
  // An extra pointer without a reference of its own; the result is read through bounds, so the
  // list has to fill this very envelope.
  IEnvelope* target = bounds;
  list->QueryBounds(screen, &target);
  double width = 0, height = 0;
  bounds->get_Width(&width);
  bounds->get_Height(&height);
  // The height is a divisor below, so the test stops here if it is zero.
  ASSERT_GT(height, 0);
  EXPECT_TRUE(exportTo(image, VARIANT_TRUE));
  ASSERT_TRUE(std::filesystem::exists(image));
  EXPECT_TRUE(std::filesystem::exists(folder->Path() / "layer.pgw"));
  const auto [pixelsWide, pixelsHigh] = PngSize(image);
  EXPECT_EQ(64, pixelsHigh);
  // The width follows from the height at one scale for both axes: bounds of 8 by 3 would give 64 /
  // 3 * 8, about 171 pixels. One pixel is allowed for rounding.
  EXPECT_NEAR(64 / height * width, pixelsWide, 1.0);

  // The layer still draws on the map's screen after the export: edits invalidate it.
  Redrawn();
  // The redraw just before used up what creating the line had left pending, so the answer below
  // belongs to this change alone.
  editing->ChangeFeature(lines, oid, CComBSTR(L"Symbol_ID"), CComVariant(L"GFGPGLP-------X"));
  EXPECT_TRUE(Redrawn());

  // An extension the export does not write, and a name without one, give no image but no error
  // either.
  EXPECT_FALSE(exportTo(folder->Path() / "layer.tga", VARIANT_FALSE));
  EXPECT_FALSE(exportTo(folder->Path() / "layer", VARIANT_FALSE));
}

TEST_F(TacticalLayerEditsTest, AnEmptyLayerExportsNothing) {
  CComPtr<ITacticalGraphicLayer> empty = Create<ITacticalGraphicLayer>(CLSID_TacticalGraphicLayer);
  CComPtr<IScreenDisplay> screen;
  map->get_ScreenDisplay(&screen);
  // Starts as true, so the check below passes only if the export itself sets it to false.
  VARIANT_BOOL written = VARIANT_TRUE;
  const std::wstring path = (folder->Path() / "empty.png").wstring();
  EXPECT_EQ(S_OK, IExportGraphicPtr(empty.p)->ExportToFile(screen, CComBSTR(path.c_str()), nullptr, 64, 0, 0, 0, 0,
                                                           VARIANT_FALSE, &written));
  EXPECT_EQ(VARIANT_FALSE, written);
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace tglayertest
