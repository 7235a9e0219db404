// Drawing, bounds and locating of the force-element display list, by pixels on the test display and by what
// the client callback is told.
#include "tests/core/displaylist/DisplayListTestSupport.h"

namespace displaylisttest {
namespace {

class DisplayListDrawingTest : public DisplayListTest {
 protected:
  static HRESULT DrawOn(IUnknown* list, testsupport::TestDisplay& display, IEnvelope* extent = nullptr) {
    display.Start();
    const HRESULT hr = IDisplayListPtr(list)->Draw(display.Display(), nullptr, extent);
    display.Finish();
    return hr;
  }
  IEnvelopePtr Box(double xMin, double yMin, double xMax, double yMax) {
    IEnvelopePtr box(Create<IEnvelope>(CLSID_Envelope));
    box->PutCoords(xMin, yMin, xMax, yMax);
    return box;
  }
  static bool Hostile(IUnknown* item) {
    IFEGraphicPtr graphic(item);
    if (!graphic) return IGraphicStackPtr(item) != nullptr;
    CComBSTR id;
    graphic->get_SymbolID(&id);
    return id.Length() > 1 && id.m_str[1] == L'H';
  }
};

TEST_F(DisplayListDrawingTest, DrawsLeadersThenStacksThenSingletonsEachOverTheOneBefore) {
  testsupport::TestDisplay display(200, 200, -10, -10, 10, 10);
  IForceElementDisplayListPtr list = NewList();
  CComPtr<RecordingCallBack> callBack = RecordingCallBack::Make();
  IDisplayListPtr(list)->putref_CallBack(callBack);
  // Hostile units pile up in a stack; friends stay single.
  AddStackingRule(list, TestRule::Make([](IUnknown* candidate, IUnknown* other) {
    return Hostile(candidate) && Hostile(other) ? VARIANT_TRUE : VARIANT_FALSE;
  }));
  SwitchOn(list, true, false);
  IFEGraphicPtr leadered = Unit(-6, -6, L"SFGPUCI--------", 2);
  IDisplayListPtr(list)->Add(ICachedGraphicPtr(leadered));
  ILeaderedGraphicsPtr(list)->Leader(ILeaderablePtr(leadered));
  IFEGraphicPtr friendly = Unit(0, 0, L"SFGPUCI--------", 4);
  IDisplayListPtr(list)->Add(ICachedGraphicPtr(Unit(0, 0, L"SHGPUCI--------", 4)));
  IDisplayListPtr(list)->Add(ICachedGraphicPtr(Unit(0, 0, L"SHGPUCI--------", 4)));
  IDisplayListPtr(list)->Add(ICachedGraphicPtr(friendly));
  ASSERT_EQ(1u, Stacks(list).size());
  callBack->log.clear();
  ASSERT_EQ(S_OK, DrawOn(list, display));
  display.Dump("display-list-order");
  const std::string leader = NameOf(Leaders(list)[0]), stack = NameOf(Stacks(list)[0]), single = NameOf(friendly);
  EXPECT_EQ((std::vector<std::string>{"before draw", "before " + leader, "after " + leader, "before " + stack,
                                      "after " + stack, "before " + single, "after " + single, "after draw"}),
            callBack->log);
  // The friend lies over the hostile stack at the same place.
  const graphictest::Box box = BoundsOn(friendly, display.Display());
  EXPECT_TRUE(testsupport::NearColour(graphictest::kFriendFill,
                                      display.PixelAtMap(0.5 * (box[0] + box[2]), box[1] + 0.3)));
  EXPECT_EQ(VT_UNKNOWN, callBack->lastSenderType);
  EXPECT_TRUE(platform::IsSameObject(callBack->lastSender, list));
}

TEST_F(DisplayListDrawingTest, DrawsWhatMeetsTheVisibleExtentIncludingWhatOnlyTouchesItsEdge) {
  testsupport::TestDisplay display(300, 100, -15, -5, 15, 5);
  IForceElementDisplayListPtr list = NewList();
  CComPtr<RecordingCallBack> callBack = RecordingCallBack::Make();
  IDisplayListPtr(list)->putref_CallBack(callBack);
  IFEGraphicPtr inside = Unit(-10, 0, L"SFGPUCI--------", 2);
  Refresh(inside, display.Display());
  const graphictest::Box insideBox = BoundsOn(inside, display.Display());
  const double halfWidth = 0.5 * (insideBox[2] - insideBox[0]);
  // The extent ends at x = 0: one graphic's bounds begin exactly there, another's beyond.
  IFEGraphicPtr touching = Unit(halfWidth, 0, L"SFGPUCI--------", 2), outside = Unit(10, 0, L"SFGPUCI--------", 2);
  for (IFEGraphic* graphic : {inside.GetInterfacePtr(), touching.GetInterfacePtr(), outside.GetInterfacePtr()}) {
    Refresh(graphic, display.Display());
    IDisplayListPtr(list)->Add(ICachedGraphicPtr(graphic));
  }
  EXPECT_NEAR(0, BoundsOn(touching, display.Display())[0], 1e-9);
  ASSERT_EQ(S_OK, DrawOn(list, display, Box(-15, -5, 0, 5)));
  EXPECT_TRUE(testsupport::NearColour(graphictest::kFriendFill, display.PixelAtMap(-10, insideBox[1] + 0.2)));
  EXPECT_TRUE(testsupport::NearColour(graphictest::kFriendFill, display.PixelAtMap(halfWidth, insideBox[1] + 0.2)))
      << "drawn although it only touches the extent";
  EXPECT_EQ(graphictest::kWhite, display.PixelAtMap(10, insideBox[1] + 0.2)) << "outside the extent";
  EXPECT_EQ(std::count(callBack->log.begin(), callBack->log.end(), "before " + NameOf(outside)), 0);
}

TEST_F(DisplayListDrawingTest, TheClientCancelsOneGraphicOrTheWholeDraw) {
  testsupport::TestDisplay display(200, 100, -10, -5, 10, 5);
  IForceElementDisplayListPtr list = NewList();
  CComPtr<RecordingCallBack> callBack = RecordingCallBack::Make();
  IDisplayListPtr(list)->putref_CallBack(callBack);
  IFEGraphicPtr kept = Unit(-5, 0, L"SFGPUCI--------", 3), skipped = Unit(5, 0, L"SFGPUCI--------", 3);
  IDisplayListPtr(list)->Add(ICachedGraphicPtr(kept));
  IDisplayListPtr(list)->Add(ICachedGraphicPtr(skipped));
  CComBSTR name;
  ICachedGraphicPtr(skipped)->get_Name(&name);
  callBack->cancelGraphic = name.m_str;
  callBack->log.clear();
  ASSERT_EQ(S_OK, DrawOn(list, display));
  EXPECT_TRUE(testsupport::NearColour(graphictest::kFriendFill, display.PixelAtMap(-5, -0.8)));
  EXPECT_EQ(graphictest::kWhite, display.PixelAtMap(5, -0.8)) << "cancelled";
  EXPECT_EQ(0, std::count(callBack->log.begin(), callBack->log.end(), "after " + NameOf(skipped)));
  EXPECT_EQ(1, std::count(callBack->log.begin(), callBack->log.end(), "after " + NameOf(kept)));

  callBack->afterDrawResult = E_ABORT;
  EXPECT_EQ(E_ABORT, DrawOn(list, display)) << "the client's answer after the draw";

  display.Clear(graphictest::kWhite);
  callBack->cancelDraw = true;
  callBack->log.clear();
  EXPECT_EQ(S_OK, DrawOn(list, display));
  EXPECT_EQ((std::vector<std::string>{"before draw"}), callBack->log);
  EXPECT_EQ(0, display.CountNot(graphictest::kWhite));
}

TEST_F(DisplayListDrawingTest, TheRotationTurnsTheSingletons) {
  testsupport::TestDisplay display(200, 200, -10, -10, 10, 10);
  IForceElementDisplayListPtr list = NewList();
  IDisplayListPtr(list)->put_Rotation(90);
  IDisplayListPtr(list)->Add(ICachedGraphicPtr(Unit(0, 0, L"SFGPUCI--------", 8)));
  ASSERT_EQ(S_OK, DrawOn(list, display));
  RECT filled{};
  ASSERT_GT(display.Count([](COLORREF c) { return testsupport::NearColour(c, graphictest::kFriendFill); }, &filled), 0);
  EXPECT_GT(filled.bottom - filled.top, filled.right - filled.left) << "the wide frame stands upright";
}

TEST_F(DisplayListDrawingTest, LeaderedGraphicsDrawTheirCalloutLinesWhenTheListSaysSo) {
  testsupport::TestDisplay display(300, 300, -5, -5, 25, 25);
  IForceElementDisplayListPtr list = NewList();
  list->put_Size(4);
  list->put_ShouldDrawCallouts(VARIANT_TRUE);
  IFEGraphicPtr unit = Unit(0, 0, L"SFGPUCI--------", 4);
  IGraphicCalloutPtr(unit)->putref_LineSymbol(Line(RGB(0, 160, 0), 2));
  IDisplayListPtr(list)->Add(ICachedGraphicPtr(unit));
  ILeaderedGraphicsPtr(list)->Leader(ILeaderablePtr(unit));
  ICachedGraphicPtr(Leaders(list)[0])->putref_Geometry(Point(12, 0));
  ASSERT_EQ(S_OK, DrawOn(list, display));
  display.Dump("display-list-callout");
  // The bracket places the unit right of the elbow; the callout runs back to its location.
  IPointPtr anchor;
  IGraphicCalloutPtr(unit)->get_AnchorPoint(&anchor);
  const decluttertest::Pt to = decluttertest::PointOf(anchor);
  EXPECT_GT(to.x, 12);
  EXPECT_TRUE(testsupport::NearColour(RGB(0, 160, 0), display.PixelAtMap(0.25 * to.x, 0.25 * to.y), 60));
}

TEST_F(DisplayListDrawingTest, BoundsJoinEveryItemThatHasBounds) {
  testsupport::TestDisplay display(200, 200, -10, -10, 10, 10);
  IForceElementDisplayListPtr list = NewList();
  IEnvelopePtr bounds = Box(1, 1, 2, 2);
  IEnvelope* target = bounds;
  ASSERT_EQ(S_OK, IDisplayListPtr(list)->QueryBounds(display.Display(), &target));
  EXPECT_EQ((graphictest::Box{1, 1, 2, 2}), BoxOf(bounds)) << "an empty list leaves the envelope";

  // A graphic at no place has no bounds even after a refresh; the others still count.
  IFEGraphicPtr nowhere;
  NewFactory()->Make(CComBSTR(L"SFGPUCI--------"), &nowhere);
  IDisplayListPtr(list)->Add(ICachedGraphicPtr(nowhere));
  IFEGraphicPtr unit = Unit(5, 5, L"SFGPUCI--------", 2);
  IDisplayListPtr(list)->Add(ICachedGraphicPtr(unit));
  ASSERT_EQ(S_OK, IDisplayListPtr(list)->QueryBounds(display.Display(), &target));
  const graphictest::Box unitBox = BoundsOn(unit, display.Display());
  EXPECT_EQ((graphictest::Box{1, 1, unitBox[2], unitBox[3]}), BoxOf(bounds));
  EXPECT_EQ(E_POINTER, IDisplayListPtr(list)->QueryBounds(display.Display(), nullptr));
}

TEST_F(DisplayListDrawingTest, LocatesTheGraphicsWhoseFrameHoldsThePoint) {
  testsupport::TestDisplay display(200, 200, -10, -10, 10, 10);
  IForceElementDisplayListPtr list = NewList();
  AddStackingRule(list, TestRule::Make(Within(1)));
  SwitchOn(list, true, false);
  IFEGraphicPtr a = Unit(0, 0, L"SFGPUCI--------", 2), b = Unit(0, 0, L"SFGPUCI--------", 2);
  IDisplayListPtr(list)->Add(ICachedGraphicPtr(a));
  IDisplayListPtr(list)->Add(ICachedGraphicPtr(b));
  ASSERT_EQ(S_OK, DrawOn(list, display));
  ISetPtr hits;
  ASSERT_EQ(S_OK, IDisplayListPtr(list)->Locate(Point(8, 8), 100, &hits));
  EXPECT_FALSE(hits) << "nothing there: no set at all";
  for (double tolerance : {0.0, 50.0}) {
    ASSERT_EQ(S_OK, IDisplayListPtr(list)->Locate(Point(0, 0), tolerance, &hits));
    ASSERT_TRUE(hits);
    std::vector<IUnknownPtr> found = Members(hits);
    ASSERT_EQ(2u, found.size()) << "the stacked graphics, not their stack";
    EXPECT_TRUE(IFEGraphicPtr(found[0]));
  }
  EXPECT_EQ(E_POINTER, IDisplayListPtr(list)->Locate(Point(0, 0), 0, nullptr));
}

}  // namespace
}  // namespace displaylisttest
