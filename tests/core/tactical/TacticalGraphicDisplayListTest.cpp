// The tactical-graphic display list: keys by UID and by object id, find on and off, order and moves, the
// client callbacks, rotation, emptying, bounds, hits and its one persisted value.
#include <memory>
#include <numbers>

#include "tests/core/tactical/TacticalTestSupport.h"
#include "tests/core/style/StyleTestSupport.h"
#include "tests/host/data/DataTestSupport.h"
#include "typelib/CoreClassIds.h"

namespace tactest {
namespace {

// A client callback that counts what it hears and may cancel the whole draw.
class CountingCallBack : public CComObjectRootEx<CComSingleThreadModel>, public ICallBack, public ICallBack2 {
 public:
  DECLARE_NOT_AGGREGATABLE(CountingCallBack)
  BEGIN_COM_MAP(CountingCallBack)
    COM_INTERFACE_ENTRY(ICallBack)
    COM_INTERFACE_ENTRY(ICallBack2)
  END_COM_MAP()
  int added = 0, before = 0, after = 0, graphics = 0;
  // Handed to the list by OnBeforeDraw; it stops the draw as a whole, not single graphics.
  bool cancel = false;
  STDMETHOD(AfterDrawGraphic)(IDisplay*, ICachedGraphic*) override { return S_OK; }
  // Counts only, and leaves the flag for this graphic as the list passed it.
  STDMETHOD(BeforeDrawGraphic)(IDisplay*, ICachedGraphic*, VARIANT_BOOL*) override {
    ++graphics;
    return S_OK;
  }
  STDMETHOD(OnAfterDraw)(IDisplay*, VARIANT) override {
    ++after;
    return S_OK;
  }
  STDMETHOD(OnBeforeDraw)(IDisplay*, VARIANT, VARIANT_BOOL* cancelled) override {
    ++before;
    *cancelled = cancel ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  STDMETHOD(OnGraphicAdded)(IDisplayList*, ICachedGraphic*) override {
    ++added;
    return S_OK;
  }
  // The remaining callbacks must exist for the class to be complete, but no test counts them.
  STDMETHOD(OnLeaderModified)(IDisplayList*, IGraphicLeader*) override { return S_OK; }
  STDMETHOD(OnGraphicChanged)(ICachedGraphicLayer*, ICachedGraphic*, VARIANT_BOOL*) override { return S_OK; }
  STDMETHOD(OnGraphicCreated)(ICachedGraphicLayer*, ICachedGraphic*, VARIANT_BOOL*) override { return S_OK; }
  STDMETHOD(OnGraphicDeleted)(ICachedGraphicLayer*, ICachedGraphic*, VARIANT_BOOL*) override { return S_OK; }
};

class TacticalGraphicDisplayListTest : public TacticalTest {
 protected:
  void SetUp() override {
    TacticalTest::SetUp();
    list = Create<IDisplayList>(CLSID_TacticalGraphicDisplayList).p;
    // CreateInstance hands out an object without a reference. The smart pointer assigned below
    // takes the first one and keeps the callback alive for the test.
    CComObject<CountingCallBack>* made = nullptr;
    CComObject<CountingCallBack>::CreateInstance(&made);
    callBack = made;
    // Connected before any graphic is added, so the counter of added graphics covers each Add of a
    // test.
    list->putref_CallBack(callBack);
    canvas = std::make_unique<testsupport::TestDisplay>(100, 100, 0, 0, 10, 10);
  }
  // A graphic of one marker part at (x, y), bound to a feature of the object id when it is not negative.
  ICachedGraphicPtr Graphic(double x, double y, LONG oid) {
    ITacticalGraphicPtr graphic =
        Built(L"GFGPDPO-------X", Point(x, y), [this](IGeometryCollection* parts, IArray* symbols, IGeometry* anchor) {
          parts->AddGeometry(anchor);
          symbols->Add(IUnknownPtr(MarkerSymbol(kBlack, 6)));
        });
    // A negative id leaves the graphic without a feature, and so without an object id to be found
    // by.
    if (oid >= 0) IFeatureGraphicPtr(graphic)->putref_Feature(ShapeFeature::Make(IGeometryPtr(Point(x, y)), oid));
    ICachedGraphicPtr(graphic)->put_IsDirty(VARIANT_FALSE);
    return ICachedGraphicPtr(graphic);
  }
  // A miss is no error: Find must return S_OK in either case, and only the null result tells that
  // nothing was found.
  IFeatureGraphicPtr Found(VARIANT key) {
    IFeatureGraphicPtr found;
    EXPECT_EQ(S_OK, IFeatureGraphicSetPtr(list)->Find(key, &found));
    return found;
  }
  // The pointers returned carry no references of their own. They are good for comparing while the
  // list or the test still holds the graphics.
  std::vector<IUnknown*> Order() {
    ISetPtr graphics;
    ITacticalGraphicDisplayListPtr(list)->get_Graphics(&graphics);
    std::vector<IUnknown*> order;
    IUnknownPtr member;
    while (graphics->Next(&member) == S_OK) order.push_back(IUnknownPtr(member).GetInterfacePtr());
    return order;
  }

  IDisplayListPtr list;
  CComPtr<CountingCallBack> callBack;
  std::unique_ptr<testsupport::TestDisplay> canvas;
};

TEST_F(TacticalGraphicDisplayListTest, FindsByFeatureObjectIdOrDecimalTextOnlyWhenEnabled) {
  ICachedGraphicPtr graphic = Graphic(2, 2, 42);
  ASSERT_EQ(S_OK, list->Add(graphic));
  IFeatureGraphicSetPtr set(list);
  IFeaturePtr feature;
  IFeatureGraphicPtr(graphic)->get_Feature(&feature);

  IFeatureGraphicPtr held(graphic);
  // Seeded with a real graphic, so that a Find that cleared the argument would be noticed. The
  // pointer is borrowed from held, which keeps the reference.
  IFeatureGraphic* untouched = held.GetInterfacePtr();
  EXPECT_EQ(S_OK, set->Find(CComVariant(42), &untouched));  // find is off: the out-argument is left
  EXPECT_EQ(held.GetInterfacePtr(), untouched);
  set->put_FindEnabled(VARIANT_TRUE);
  CComVariant byFeature(static_cast<IUnknown*>(feature.GetInterfacePtr()));
  // The feature itself, its object id as a number and the same id as text must all lead to one
  // graphic.
  for (const CComVariant& key : {byFeature, CComVariant(42), CComVariant(L"42")}) {
    IFeatureGraphicPtr found = Found(key);
    EXPECT_TRUE(platform::IsSameObject(found, graphic));
  }
  EXPECT_FALSE(Found(CComVariant(43)));
}

TEST_F(TacticalGraphicDisplayListTest, SecondAddMovesToTheEndAndTheLaterGraphicOfAFeatureIsFound) {
  // The first two graphics have separate features that share object id 7, so they compete for one
  // key. The third has no feature.
  ICachedGraphicPtr first = Graphic(2, 2, 7), second = Graphic(3, 3, 7), unbound = Graphic(4, 4, -1);
  list->Add(first);
  list->Add(second);
  list->Add(unbound);
  // Adding a graphic already held moves it instead of storing it twice: first, second, unbound
  // becomes second, unbound, first, and the count stays 3.
  list->Add(first);
  LONG count = 0;
  list->get_Count(&count);
  EXPECT_EQ(3, count);
  std::vector<IUnknown*> order = Order();
  ASSERT_EQ(3u, order.size());
  EXPECT_TRUE(platform::IsSameObject(order[2], first));
  // The move is reported like a new graphic, hence four calls for three graphics.
  EXPECT_EQ(4, callBack->added);
  IFeatureGraphicSetPtr(list)->put_FindEnabled(VARIANT_TRUE);
  // The key 7 went to first, then to second, and back to first with the repeated Add: the latest
  // Add wins.
  EXPECT_TRUE(platform::IsSameObject(Found(CComVariant(7)), first));

  list->Remove(second);  // the object id key holds the other graphic of the feature and stays
  EXPECT_TRUE(platform::IsSameObject(Found(CComVariant(7)), first));
  // Now the graphic that the key holds goes, and the key goes with it.
  list->Remove(first);
  EXPECT_FALSE(Found(CComVariant(7)));
}

TEST_F(TacticalGraphicDisplayListTest, AddRefusesWhatIsNoTacticalGraphicAndTellsNobody) {
  EXPECT_EQ(E_POINTER, list->Add(nullptr));
  // This graphic does offer ICachedGraphic, so it gets as far as Add, which refuses it with the
  // same code as null.
  ICachedGraphicPtr other = Create<ICachedGraphic>(CLSID_FEGraphic).p;
  ASSERT_TRUE(other);
  EXPECT_EQ(E_POINTER, list->Add(other));
  // Starts at -1, so a count that was never written cannot pass for an empty list.
  LONG count = -1;
  list->get_Count(&count);
  EXPECT_EQ(0, count);
  EXPECT_EQ(0, callBack->added);
}

TEST_F(TacticalGraphicDisplayListTest, DrawsAroundTheCallbacksAndCancelsOnRequest) {
  list->Add(Graphic(2, 2, 1));
  list->Add(Graphic(8, 8, 2));
  canvas->Start();
  EXPECT_EQ(S_OK, list->Draw(canvas->Display(), nullptr, nullptr));
  canvas->Finish();
  EXPECT_TRUE(testsupport::NearColour(canvas->PixelAtMap(2, 2), kBlack, 60));
  EXPECT_TRUE(testsupport::NearColour(canvas->PixelAtMap(8, 8), kBlack, 60));
  // The outer callbacks run once for a draw, the inner one once for each graphic.
  EXPECT_EQ(1, callBack->before);
  EXPECT_EQ(1, callBack->after);
  EXPECT_EQ(2, callBack->graphics);

  callBack->cancel = true;
  // Wipes the markers of the first draw, so that a pixel found later could only come from the
  // cancelled one.
  canvas->Clear(kWhite);
  canvas->Start();
  // A cancelled draw still succeeds; it paints nothing and skips OnAfterDraw, whose counter stays
  // at 1.
  EXPECT_EQ(S_OK, list->Draw(canvas->Display(), nullptr, nullptr));
  canvas->Finish();
  EXPECT_EQ(0, canvas->CountNot(kWhite));
  EXPECT_EQ(1, callBack->after);
}

TEST_F(TacticalGraphicDisplayListTest, RotationTurnsPointGraphicsAndLaterAdditions) {
  ICachedGraphicPtr point = Graphic(2, 2, 1);
  ITacticalGraphicPtr line = Built(L"GFGPGLP-------X", IGeometryPtr(Line(1, 1, 3, 1)), nullptr);
  list->Add(point);
  list->Add(ICachedGraphicPtr(line));
  // The list takes degrees and the graphics report radians: 90 becomes pi / 2.
  list->put_Rotation(90);
  double angle = 0;
  point->get_Angle(&angle);
  EXPECT_DOUBLE_EQ(std::numbers::pi / 2, angle);
  ICachedGraphicPtr(line)->get_Angle(&angle);
  // The variable still holds pi / 2 from the point, so the 0 has to come from the line. Setting
  // the rotation passes over line graphics already in the list.
  EXPECT_EQ(0.0, angle);
  ITacticalGraphicPtr later = Built(L"GFGPGLP-------X", IGeometryPtr(Line(1, 1, 3, 1)), nullptr);
  // Add does not make that distinction: a line added after the rotation was set receives the angle
  // too.
  list->Add(ICachedGraphicPtr(later));
  ICachedGraphicPtr(later)->get_Angle(&angle);
  EXPECT_DOUBLE_EQ(std::numbers::pi / 2, angle);
}

TEST_F(TacticalGraphicDisplayListTest, RemoveAllStripsTheGraphics) {
  ICachedGraphicPtr graphic = Graphic(2, 2, 5);
  list->Add(graphic);
  // Refresh is what empties the list here. The graphic outlives it through the test's own
  // reference, but must have lost its symbols and its feature.
  EXPECT_EQ(S_OK, list->Refresh(canvas->Display(), nullptr));
  LONG count = -1;
  list->get_Count(&count);
  EXPECT_EQ(0, count);
  EXPECT_EQ(0, SymbolCount(ITacticalGraphicPtr(graphic)));
  IFeaturePtr feature;
  IFeatureGraphicPtr(graphic)->get_Feature(&feature);
  EXPECT_FALSE(feature);
}

TEST_F(TacticalGraphicDisplayListTest, BoundsAndHitsFollowTheGraphics) {
  list->Add(Graphic(2, 2, 1));
  list->Add(Graphic(6, 4, 2));
  IEnvelopePtr bounds = Create<IEnvelope>(CLSID_Envelope).p;
  // QueryBounds takes the address of a pointer to an envelope that already exists, and fills that
  // envelope.
  IEnvelope* target = bounds;
  ASSERT_EQ(S_OK, list->QueryBounds(canvas->Display(), &target));
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  bounds->QueryCoords(&xMin, &yMin, &xMax, &yMax);
  // The bounds run through the marker positions (2, 2) and (6, 4); the size of the markers adds
  // nothing.
  EXPECT_EQ(2.0, xMin);
  EXPECT_EQ(4.0, yMax);
  ISetPtr hits;
  ASSERT_EQ(S_OK, list->Locate(Point(6, 4), 0.1, &hits));
  ASSERT_TRUE(hits);
  LONG count = 0;
  hits->get_Count(&count);
  EXPECT_EQ(1, count);
  hits = nullptr;
  ASSERT_EQ(S_OK, list->Locate(Point(9, 9), 0.1, &hits));
  // A miss yields no set at all rather than an empty one, so a caller has to test for null before
  // counting.
  EXPECT_FALSE(hits);
}

TEST_F(TacticalGraphicDisplayListTest, SavesTheRotationAndReadsItOnlyFromNewerLayerStreams) {
  list->put_Rotation(30);
  CComPtr<IStream> bytes = datatest::NewMemoryStream();
  ASSERT_EQ(S_OK, CComQIPtr<IPersistStream>(list.GetInterfacePtr())->Save(bytes, TRUE));
  // The stream form is a single double, with no header or version before it.
  EXPECT_EQ(8u, datatest::StreamBytes(bytes).size());
  CComPtr<IStream> items = datatest::NewMemoryStream();
  ASSERT_EQ(S_OK, IPersistVariantPtr(list)->Save(styletest::VariantStreamOver(items)));
  datatest::Rewind(items);
  IDisplayListPtr loaded = Create<IDisplayList>(CLSID_TacticalGraphicDisplayList).p;
  // No layer stream has been loaded in this process: the version is 0 and no item is read.
  ASSERT_EQ(S_OK, IPersistVariantPtr(loaded)->Load(styletest::VariantStreamOver(items)));
  double rotation = -1;
  loaded->get_Rotation(&rotation);
  // Load succeeds although it skipped the item, and the rotation of 30 is replaced by the 0 of a
  // new list.
  EXPECT_EQ(0.0, rotation);
  CComBSTR progId;
  IClassIDPtr(list)->GetProgID(&progId);
  EXPECT_STREQ(L"vexoMarvenn.TacticalGraphicDisplayList", progId);
}

}  // namespace
}  // namespace tactest
