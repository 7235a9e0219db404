// HostMap: layers drawn in phases at their projected points, scale ranges, visibility, transparency,
// export with world files, the screen's invalidation and the editing tools.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <utility>

#include "platform/ConnectionPoints.h"
#include "platform/Registry.h"
#include "tests/host/carto/CartoTestSupport.h"

namespace cartotest {
namespace {

// Draws real and recording layers through a HostMap and checks pixels, call order, events and
// files. The fixture gives each test one red layer over two points; a test adds layers of its own,
// builds a map with a chosen extent and pixel size, and draws it onto a test display, its own
// screen or an export. Lists of layers run from top to bottom while drawing runs from the bottom
// up. Map y grows upwards and pixel y downwards, so expected pixel rows are counted from the top
// of the extent.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A map layer that records what the map asks of it.
class RecordingLayer : public StubLayer {
 public:
  // The log is borrowed and shared by several layers, so that their calls appear in one sequence.
  // It has to outlive them.
  RecordingLayer(std::vector<std::string>* log, const char* name, bool visible)
      : m_log(log), m_name(name), m_visible(visible) {}
  STDMETHOD(get_Visible)(VARIANT_BOOL* visible) override {
    m_log->push_back(m_name + " visible?");
    *visible = m_visible ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  STDMETHOD(get_Cached)(VARIANT_BOOL* cached) override {
    m_log->push_back(m_name + " cached?");
    return StubLayer::get_Cached(cached);
  }
  // Records the phase by its number and draws nothing, so a test can compare the whole order of
  // calls as text.
  STDMETHOD(Draw)(vexoDrawPhase phase, IDisplay*, ITrackCancel*) override {
    m_log->push_back(m_name + " draw " + std::to_string(phase));
    return S_OK;
  }

 private:
  std::vector<std::string>* m_log;
  std::string m_name;
  bool m_visible;
};

// Counts the object events of a feature class while alive.
class ClassEventCounter : public IObjectClassEvents {
 public:
  // Subscribes at once, so the counts start at zero with the first event after construction. The
  // source is held by a counted pointer, which keeps it alive until the destructor has ended the
  // subscription with the same cookie.
  explicit ClassEventCounter(IUnknown* source) : m_source(source) {
    AtlAdvise(source, this, IID_IObjectClassEvents, &m_cookie);
  }
  ~ClassEventCounter() { AtlUnadvise(m_source, IID_IObjectClassEvents, m_cookie); }
  ClassEventCounter(const ClassEventCounter&) = delete;
  ClassEventCounter& operator=(const ClassEventCounter&) = delete;
  STDMETHOD(QueryInterface)(REFIID iid, void** object) override {
    *object = iid == IID_IUnknown || iid == IID_IObjectClassEvents ? static_cast<IObjectClassEvents*>(this) : nullptr;
    return *object ? S_OK : E_NOINTERFACE;
  }
  // The counter lives on the stack, so its reference counts are constants: no Release reaches zero
  // and nobody deletes it. Its lifetime is bounded by the Unadvise in the destructor instead.
  STDMETHOD_(ULONG, AddRef)() override { return 2; }
  STDMETHOD_(ULONG, Release)() override { return 1; }
  // The comma operator counts first and then yields S_OK as the result.
  STDMETHOD(OnCreate)(IObject*) override { return ++created, S_OK; }
  STDMETHOD(OnDelete)(IObject*) override { return ++deleted, S_OK; }
  STDMETHOD(OnChange)(IObject*) override { return ++changed, S_OK; }
  int created = 0, deleted = 0, changed = 0;

 private:
  CComPtr<IUnknown> m_source;
  DWORD m_cookie = 0;
};

class HostMapTest : public CartoTest {
 protected:
  void SetUp() override {
    CartoTest::SetUp();
    // The two points get the object ids 1 and 2 in this order; the selection test compares against
    // those ids.
    units = MakePoints({{25, 25, L"alpha"}, {75, 50, L"bravo"}});
    red = MakeLayer(units, kRed);
  }
  CComPtr<IFeatureClass> units;
  CComPtr<IGeoFeatureLayer> red;
};

TEST_F(HostMapTest, DrawsLayersBottomUpAtTheirProjectedPoints) {
  CComPtr<IFeatureClass> others = MakePoints({{25, 25, L"charlie"}}, L"others");
  CComPtr<IGeoFeatureLayer> blue = MakeLayer(others, kBlue, 6.0);
  // Blue comes first in the list and is therefore the top layer. 100 map units over 200 pixels
  // make 2 pixels a unit.
  CComPtr<IHostMap> map = MakeMap(0, 0, 100, 100, 200, 200, {blue, red});
  testsupport::TestDisplay display(200, 200, 0, 0, 100, 100);
  DrawInto(map, display);
  EXPECT_EQ(kBlue, display.PixelAtMap(25, 25));  // the top layer covers the one below
  // 2.5 units are 5 pixels from the centre. The blue square of 6 points is 8 pixels wide and
  // reaches 4, the red one of 13.3 pixels reaches 6.7, so red shows here.
  EXPECT_EQ(kRed, display.PixelAtMap(27.5, 27.5));  // beyond the smaller blue square
  EXPECT_EQ(kRed, display.PixelAtMap(75, 50));
  EXPECT_EQ(kWhite, display.PixelAtMap(50, 90));
  RECT bounds{};
  EXPECT_GT(display.CountOf(kRed, &bounds), 0);
  // Two squares of 10 points (13.3 pixels at 96 dpi) around (50, 150) and (150, 100): the pixels they
  // cover whole run from 44 to 155 across and from 94 to 155 down.
  EXPECT_NEAR(44, bounds.left, 1);
  EXPECT_NEAR(155, bounds.right, 1);
  EXPECT_NEAR(94, bounds.top, 1);
  EXPECT_NEAR(155, bounds.bottom, 1);

  // Index 1 is the bottom place of two. Red is now drawn last and covers blue at the shared point;
  // the display is cleared first so that no pixel of the earlier draw can pass for a new one.
  EXPECT_EQ(S_OK, map->MoveLayer(blue, 1));
  display.Clear(kWhite);
  DrawInto(map, display);
  EXPECT_EQ(kRed, display.PixelAtMap(25, 25));
}

TEST_F(HostMapTest, AsksEveryLayerAndDrawsTheVisibleOnesInEachPhase) {
  std::vector<std::string> log;
  // Declared after the log and before the map, the layers are destroyed after the map that refers
  // to them and before the log they write to.
  RecordingLayer top(&log, "top", true), hidden(&log, "hidden", false), bottom(&log, "bottom", true);
  CComPtr<IHostMap> map = MakeMap(0, 0, 100, 100, 50, 50, {&top, &hidden, &bottom});
  testsupport::TestDisplay display(50, 50, 0, 0, 100, 100);
  DrawInto(map, display);
  // Each layer is asked its questions once, before the first phase, and the hidden one is asked
  // but not drawn. The phases form the outer loop and the layers the inner one: both layers finish
  // phase 1 before either starts phase 2.
  const std::vector<std::string> expected = {
      "bottom cached?", "bottom visible?", "hidden cached?", "hidden visible?", "top cached?", "top visible?",
      "bottom draw 1", "top draw 1", "bottom draw 2", "top draw 2", "bottom draw 4", "top draw 4"};
  EXPECT_EQ(expected, log);
}

TEST_F(HostMapTest, CancelledDrawStopsBeforeTheNextLayer) {
  std::vector<std::string> log;
  RecordingLayer top(&log, "top", true), bottom(&log, "bottom", true);
  CComPtr<IHostMap> map = MakeMap(0, 0, 100, 100, 50, 50, {&top, &bottom});
  testsupport::TestDisplay display(50, 50, 0, 0, 100, 100);
  CComPtr<ITrackCancel> cancel = Create<ITrackCancel>(CLSID_CancelTracker);
  // Cancelled before the draw begins. The layers are still asked whether they are cached and
  // visible, but no Draw reaches them, and the map reports S_OK rather than a failure.
  cancel->Cancel();
  EXPECT_EQ(S_OK, map->Draw(display.Display(), static_cast<OLE_HANDLE>(display.DC()), cancel));
  EXPECT_EQ(std::vector<std::string>({"bottom cached?", "bottom visible?", "top cached?", "top visible?"}), log);
}

// A map layer that reads a registry value in each phase it draws (as the objects a layer creates do) and,
// after its first read, has another process rewrite the registry file.
class RegistryReadingLayer : public StubLayer {
 public:
  RegistryReadingLayer(std::vector<std::wstring>* seen, std::function<void()> otherProcess)
      : m_seen(seen), m_otherProcess(std::move(otherProcess)) {}
  STDMETHOD(Draw)(vexoDrawPhase, IDisplay*, ITrackCancel*) override {
    std::wstring value;
    platform::ReadRegistryText(HKEY_CLASSES_ROOT, L"Quol.DrawTest", nullptr, &value);
    m_seen->push_back(value);
    // The exchange empties the member before the call, so the rewrite happens once however many
    // phases follow. It comes after the value is stored: the first read sees the old text and
    // later reads could see the new one.
    if (m_otherProcess) std::exchange(m_otherProcess, nullptr)();
    return S_OK;
  }

 private:
  std::vector<std::wstring>* m_seen;
  std::function<void()> m_otherProcess;
};

TEST_F(HostMapTest, ADrawLooksAtTheRegistryFileOnceForAllItsLayers) {
  HKEY key = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CLASSES_ROOT, L"Quol.DrawTest", 0, nullptr, 0, KEY_ALL_ACCESS,
                                           nullptr, &key, nullptr));
  const wchar_t first[] = L"first";
  // The size is in bytes and includes the terminating null, as RegSetValueExW wants for REG_SZ.
  ASSERT_EQ(ERROR_SUCCESS, RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(first), sizeof(first)));
  RegCloseKey(key);
  // Plays the other process by editing the registry file directly, past the registry functions, so
  // nothing in this process is told of the change.
  auto otherProcess = [this] {
    std::ifstream in(RegistryFile());
    std::stringstream text;
    text << in.rdbuf();
    std::string changed = text.str();
    const size_t at = changed.find("first");
    ASSERT_NE(std::string::npos, at);
    changed.replace(at, 5, "written by another process");
    in.close();
    // The temporary stream is flushed and closed at the end of this statement, so the whole new
    // text is on disk before the layer's Draw returns.
    std::ofstream(RegistryFile(), std::ios::trunc) << changed;
  };
  std::vector<std::wstring> seen;
  // Only the top layer rewrites the file. The bottom one draws first, so the change falls after
  // the second of the six reads (two layers in three phases), and four reads follow it within the
  // same draw.
  RegistryReadingLayer top(&seen, otherProcess), bottom(&seen, nullptr);
  CComPtr<IHostMap> map = MakeMap(0, 0, 100, 100, 50, 50, {&top, &bottom});
  testsupport::TestDisplay display(50, 50, 0, 0, 100, 100);
  DrawInto(map, display);
  // The file is looked at once, at the draw's first read: every layer of every phase reads the tree as it was.
  EXPECT_EQ(std::vector<std::wstring>(6, L"first"), seen);
  seen.clear();
  // The file was changed during the first draw and not since. All six reads must now give the new
  // text, the first one included.
  DrawInto(map, display);
  EXPECT_EQ(std::vector<std::wstring>(6, L"written by another process"), seen) << "the next draw looks again";
}

TEST_F(HostMapTest, InvisibleFeatureLayerDrawsNothing) {
  // Set before the map is built; not one pixel may differ from the white background.
  red->put_Visible(VARIANT_FALSE);
  CComPtr<IHostMap> map = MakeMap(0, 0, 100, 100, 100, 100, {red});
  testsupport::TestDisplay display(100, 100, 0, 0, 100, 100);
  DrawInto(map, display);
  EXPECT_EQ(0, display.CountNot(kWhite));
}

// A range given relative to the map's own scale, so the cases do not depend on the value that the
// extent, pixel size and resolution lead to.
struct ScaleCase {
  const char* name;
  double minimumFactor;  // of the map's scale; 0: no limit
  double maximumFactor;
  bool drawn;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it the
// parameter would be shown as raw bytes, pointers among them.
void PrintTo(const ScaleCase& c, std::ostream* out) { *out << (c.name ? c.name : ""); }

class HostMapScaleTest : public HostMapTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(HostMapScaleTest, LayerHonoursItsScaleRange) {
  CComPtr<IHostMap> map = MakeMap(0, 0, 100, 100, 100, 100, {red});
  double scale = 0;
  ASSERT_EQ(S_OK, map->get_MapScale(&scale));
  ASSERT_GT(scale, 0);
  // Scales are denominators, so the minimum scale is the larger number. With factors 2 and 0.5, a
  // map at scale S lies between 0.5 S and 2 S and the layer draws; with a minimum of 0.5 S the map
  // is already too far out. A limit equal to S still draws, and a factor of 0 stays 0, which means
  // no limit.
  red->put_MinimumScale(GetParam().minimumFactor * scale);
  red->put_MaximumScale(GetParam().maximumFactor * scale);
  testsupport::TestDisplay display(100, 100, 0, 0, 100, 100);
  DrawInto(map, display);
  EXPECT_EQ(GetParam().drawn, display.CountOf(kRed) > 0);
}

INSTANTIATE_TEST_SUITE_P(Ranges, HostMapScaleTest,
                         ::testing::Values(ScaleCase{"NoLimits", 0, 0, true}, ScaleCase{"WithinBoth", 2, 0.5, true},
                                           ScaleCase{"AtTheMinimum", 1, 0, true}, ScaleCase{"AtTheMaximum", 0, 1, true},
                                           ScaleCase{"BeyondTheMinimum", 0.5, 0, false},
                                           ScaleCase{"BeyondTheMaximum", 0, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostMapTest, TransparencyBlendsTheLayer) {
  CComQIPtr<ILayerEffects>(red)->put_Transparency(50);
  CComPtr<IHostMap> map = MakeMap(0, 0, 100, 100, 100, 100, {red});
  testsupport::TestDisplay display(100, 100, 0, 0, 100, 100);
  CComPtr<IDisplayFilter> before;
  DrawInto(map, display);
  // Half of red over white: the red channel stays 255 and the others come to about 128. The
  // tolerance of 3 allows for rounding in the blend.
  EXPECT_TRUE(testsupport::NearColour(RGB(255, 128, 128), display.PixelAtMap(25, 25), 3))
      << std::hex << display.PixelAtMap(25, 25);
  // The display's own filter is back once the layer has drawn.
  EXPECT_EQ(S_OK, display.Display()->get_Filter(&before));
  EXPECT_FALSE(before);
}

struct ExportCase {
  const char* extension;
  const CLSID* clsid;
  const char* worldExtension;
};

void PrintTo(const ExportCase& c, std::ostream* out) { *out << (c.extension ? c.extension : ""); }

class HostMapExportTest : public HostMapTest, public ::testing::WithParamInterface<ExportCase> {};

TEST_P(HostMapExportTest, WritesTheImageWithItsWorldFile) {
  // 100 by 50 units on 200 by 100 pixels give square pixels of 0.5 units, the size that the world
  // file has to state.
  CComPtr<IHostMap> map = MakeMap(0, 0, 100, 50, 200, 100, {red});
  const std::filesystem::path image = TempDir() / (std::string("map.") + GetParam().extension);
  CComPtr<IExport> exporter = Create<IExport>(*GetParam().clsid);
  ASSERT_EQ(S_OK, map->ExportToFile(exporter, CComBSTR(image.wstring().c_str()), VARIANT_TRUE));
  ASSERT_TRUE(std::filesystem::exists(image));
  std::filesystem::path world = image;
  world.replace_extension(GetParam().worldExtension);
  std::ifstream lines(world);
  std::vector<double> values;
  // Reads until no further number follows, so a missing file gives no values and a surplus line
  // gives more than six. Both fail the count below before any value is indexed.
  for (double value; lines >> value;) values.push_back(value);
  ASSERT_EQ(6u, values.size()) << world;
  EXPECT_DOUBLE_EQ(0.5, values[0]);
  // The fourth line is the pixel height, negative because rows run downwards while y grows
  // upwards.
  EXPECT_DOUBLE_EQ(-0.5, values[3]);
  EXPECT_DOUBLE_EQ(0.25, values[4]);   // the centre of the upper left pixel
  // The top edge lies at 50, and half a pixel of 0.5 units below it is 49.75. The left edge at 0
  // gives 0.25 in the same way.
  EXPECT_DOUBLE_EQ(49.75, values[5]);
}

INSTANTIATE_TEST_SUITE_P(Formats, HostMapExportTest,
                         ::testing::Values(ExportCase{"png", &CLSID_ExportPNG, "pgw"},
                                           ExportCase{"jpg", &CLSID_ExportJPEG, "jgw"},
                                           ExportCase{"bmp", &CLSID_ExportBMP, "bpw"},
                                           ExportCase{"tif", &CLSID_ExportTIFF, "tfw"},
                                           ExportCase{"gif", &CLSID_ExportGIF, "gfw"}),
                         [](const auto& info) { return std::string(info.param.extension); });

TEST_F(HostMapTest, ExportedPixelsAreTheMapsPixels) {
  CComPtr<IHostMap> map = MakeMap(0, 0, 100, 100, 120, 120, {red});
  const std::filesystem::path image = TempDir() / "map.bmp";
  // VARIANT_FALSE asks for no world file, and the next line makes sure that none was written
  // beside the image.
  ASSERT_EQ(S_OK, map->ExportToFile(Create<IExport>(CLSID_ExportBMP), CComBSTR(image.wstring().c_str()), VARIANT_FALSE));
  EXPECT_FALSE(std::filesystem::exists(TempDir() / "map.bpw"));
  // LoadImageW returns a general handle, which is turned into a bitmap handle here. The test owns
  // the bitmap and deletes it at the end.
  HBITMAP read = static_cast<HBITMAP>(reinterpret_cast<uintptr_t>(
      LoadImageW(0, image.wstring().c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION)));
  ASSERT_TRUE(read);
  // The screen keeps its own pixels, apart from the export, and has to be drawn before ScreenPixel
  // can be compared with the file.
  ASSERT_EQ(S_OK, map->Refresh());
  for (LONG y = 0; y < 120; y += 3)
    for (LONG x = 0; x < 120; x += 3) ASSERT_EQ(ScreenPixel(map, x, y), BitmapPixel(read, x, y)) << x << "," << y;
  // At 1.2 pixels a unit, x = 25 is column 30, and y = 25 is 30 pixels above the bottom edge, row
  // 90. This point also rules out that two blank pictures were compared.
  EXPECT_EQ(kRed, BitmapPixel(read, 30, 90));  // the point (25, 25)
  DeleteObject(read);
}

TEST_F(HostMapTest, ScreenRedrawsWhenALayerInvalidatesIt) {
  CComPtr<IHostMap> map = MakeMap(0, 0, 100, 100, 100, 100, {red});
  // Starts as true, so the VARIANT_FALSE expected below must have been written by the call.
  VARIANT_BOOL redrawn = VARIANT_TRUE;
  // Pixel (25, 75) is the map point (25, 25) at one pixel a unit. It is white until the first
  // Refresh, as building a map does not draw its screen.
  EXPECT_EQ(kWhite, ScreenPixel(map, 25, 75));
  ASSERT_EQ(S_OK, map->Refresh());
  EXPECT_EQ(kRed, ScreenPixel(map, 25, 75));
  EXPECT_EQ(S_OK, map->RedrawIfInvalidated(&redrawn));
  EXPECT_EQ(VARIANT_FALSE, redrawn);

  CComPtr<IScreenDisplay> screen;
  ASSERT_EQ(S_OK, map->get_ScreenDisplay(&screen));
  screen->Invalidate(nullptr, VARIANT_TRUE, -2);
  // Hiding the layer makes the redraw visible: the pixel turns from red to white only if the
  // screen was really drawn again.
  red->put_Visible(VARIANT_FALSE);
  EXPECT_EQ(S_OK, map->RedrawIfInvalidated(&redrawn));
  EXPECT_EQ(VARIANT_TRUE, redrawn);
  EXPECT_EQ(kWhite, ScreenPixel(map, 25, 75));
  LONG draws = 0;
  map->get_ScreenDrawCount(&draws);
  // One draw for Refresh and one for the invalidated screen. The earlier RedrawIfInvalidated found
  // nothing to do and is not counted.
  EXPECT_EQ(2, draws);
}

TEST_F(HostMapTest, EditingToolsGoThroughTheClassAndFireItsEvents) {
  CComPtr<IHostMap> map = MakeMap(0, 0, 100, 100, 100, 100, {red});
  CComQIPtr<IHostMapEditing> editing(map);
  // Subscribed to the class itself and not to the map or the layer, so the counts show that the
  // tools store their changes through the class.
  ClassEventCounter events(units);
  CComPtr<IPropertySet> values = Create<IPropertySet>(CLSID_PropertySet);
  values->SetProperty(CComBSTR(L"NAME"), CComVariant(L"charlie"));
  LONG oid = -1;
  ASSERT_EQ(S_OK, editing->CreateFeature(units, MakePoint(60, 80), values, &oid));
  EXPECT_EQ(1, events.created);
  // The arguments are offsets, not a new place: (60, 80) moved by (10, -40) ends at (70, 40).
  EXPECT_EQ(S_OK, editing->MoveFeature(units, oid, 10, -40));
  EXPECT_EQ(S_OK, editing->ChangeFeature(units, oid, CComBSTR(L"NAME"), CComVariant(L"delta")));
  // One event for the move and one for the changed name.
  EXPECT_EQ(2, events.changed);
  CComPtr<IFeature> feature;
  ASSERT_EQ(S_OK, units->GetFeature(oid, &feature));
  CComPtr<IGeometry> shape;
  feature->get_Shape(&shape);
  double x = 0, y = 0;
  CComQIPtr<IPoint>(shape)->QueryCoords(&x, &y);
  EXPECT_DOUBLE_EQ(70, x);
  EXPECT_DOUBLE_EQ(40, y);
  EXPECT_EQ(std::wstring(L"delta"), std::wstring(gdbtest::Value(feature, L"NAME").bstrVal));
  ASSERT_EQ(S_OK, map->Refresh());
  // The point (70, 40) on a map 100 pixels high is row 100 - 40 = 60. The layer picks up the new
  // feature at the next Refresh.
  EXPECT_EQ(kRed, ScreenPixel(map, 70, 60));

  // A refused change must fire no event: the count stays at 2.
  EXPECT_EQ(E_INVALIDARG, editing->ChangeFeature(units, oid, CComBSTR(L"RANK"), CComVariant(1)));
  EXPECT_EQ(2, events.changed);
  EXPECT_EQ(S_OK, editing->DeleteFeature(units, oid));
  EXPECT_EQ(1, events.deleted);
  // Emptied first because the next call writes into the same pointer, and CComPtr expects to hold
  // nothing when its address is taken.
  feature.Release();
  EXPECT_TRUE(FAILED(units->GetFeature(oid, &feature)));
  EXPECT_TRUE(FAILED(editing->MoveFeature(units, oid, 1, 1)));
}

TEST_F(HostMapTest, SelectByShapeSelectsInSelectableLayersAndTellsThem) {
  CComPtr<IFeatureClass> others = MakePoints({{30, 30, L"charlie"}}, L"others");
  CComPtr<IGeoFeatureLayer> locked = MakeLayer(others, kBlue);
  // Its point (30, 30) lies inside the search envelope, so only this setting can keep it out of
  // the selection.
  locked->put_Selectable(VARIANT_FALSE);
  CComPtr<IHostMap> map = MakeMap(0, 0, 100, 100, 100, 100, {red, locked});
  CComQIPtr<IHostMapEditing> editing(map);
  LayerEventSink sink(red);
  ASSERT_EQ(S_OK, editing->SelectByShape(MakeEnvelope(20, 20, 35, 35), vexoSelectionResultNew, VARIANT_FALSE));
  EXPECT_EQ(1, sink.selectionChanges);
  // The envelope from 20 to 35 holds the first red point at (25, 25) but not the one at (75, 50),
  // which leaves id 1.
  EXPECT_EQ(std::vector<LONG>({1}), sink.selectedAtEvent);
  CComPtr<ISelectionSet> lockedSelection;
  CComQIPtr<IFeatureSelection>(locked)->get_SelectionSet(&lockedSelection);
  EXPECT_TRUE(IdsOf(lockedSelection).empty());

  // The envelope now covers both points. Id 1 was selected and drops out, id 2 was not and comes
  // in.
  ASSERT_EQ(S_OK, editing->SelectByShape(MakeEnvelope(0, 0, 100, 100), vexoSelectionResultXOR, VARIANT_FALSE));
  EXPECT_EQ(std::vector<LONG>({2}), sink.selectedAtEvent);
  ASSERT_EQ(S_OK, editing->ClearSelection());
  EXPECT_TRUE(sink.selectedAtEvent.empty());
  // One event for each of the two selections and one for the clearing.
  EXPECT_EQ(3, sink.selectionChanges);
}

TEST_F(HostMapTest, RefusesWhatIsNoLayerAndImpossibleViews) {
  CComPtr<IHostMap> map = MakeMap(0, 0, 100, 100, 100, 100, {red});
  // The fixture's layer is already in the map, so adding it a second time is refused just as an
  // object that is no layer is.
  EXPECT_EQ(E_INVALIDARG, map->AddLayer(red));
  EXPECT_EQ(E_INVALIDARG, map->AddLayer(Create<IUnknown>(CLSID_Array)));
  // From x = 5 to x = 5 the envelope has no width, though it has a height of 4.
  EXPECT_EQ(E_INVALIDARG, map->put_Extent(MakeEnvelope(5, 5, 5, 9)));
  EXPECT_EQ(E_INVALIDARG, map->SetPixelSize(0, 10));
  EXPECT_EQ(E_INVALIDARG, map->put_Resolution(-96));
  LONG count = 0, width = 0;
  map->get_LayerCount(&count);
  map->get_PixelWidth(&width);
  // The refused calls changed nothing: still one layer and the width the map was made with.
  EXPECT_EQ(1, count);
  EXPECT_EQ(100, width);
}

}  // namespace
}  // namespace cartotest
