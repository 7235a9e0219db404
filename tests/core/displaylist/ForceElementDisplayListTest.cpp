// The force-element display list through the built library: a new list, adding (with the client told before the
// graphic is stored), finding by feature and by force element, removing, emptying, re-placing, rotation, size
// and the field-name set.
#include <numbers>

#include "tests/core/displaylist/DisplayListTestSupport.h"
#include "tests/core/style/StyleTestSupport.h"

namespace displaylisttest {
namespace {

// Adds nothing to the shared fixture; it groups these tests under a name of their own.
class ForceElementDisplayListTest : public DisplayListTest {};

// Takes IUnknown so that stacks, leaders and single units can be asked alike. The angle is in
// radians, while the list's rotation is in degrees. A start of -1 shows when nothing was read.
double AngleOf(IUnknown* item) {
  double angle = -1;
  ICachedGraphicPtr(item)->get_Angle(&angle);
  return angle;
}

double SizeOf(IUnknown* item) {
  double size = -1;
  ICachedGraphicPtr(item)->get_Size(&size);
  return size;
}

TEST_F(ForceElementDisplayListTest, ANewListIsEmptyWithEverythingOffAndRedHollowHulls) {
  IForceElementDisplayListPtr list = NewList();
  EXPECT_EQ(0, CountOf(list));
  // Starts at a value a new list does not have, so the zero must come from the getter.
  double rotation = -1;
  IDisplayListPtr(list)->get_Rotation(&rotation);
  EXPECT_EQ(0, rotation);
  VARIANT_BOOL flag = VARIANT_TRUE;
  IFeatureGraphicSetPtr(list)->get_FindEnabled(&flag);
  EXPECT_EQ(VARIANT_FALSE, flag);
  IStackingPropertiesPtr(list)->get_IsStackingEnabled(&flag);
  EXPECT_EQ(VARIANT_FALSE, flag);
  ILeaderingPropertiesPtr(list)->get_IsLeaderingEnabled(&flag);
  EXPECT_EQ(VARIANT_FALSE, flag);
  list->get_ShouldDrawCallouts(&flag);
  EXPECT_EQ(VARIANT_FALSE, flag);
  IGraphicLeaderStylePtr style;
  ILeaderingPropertiesPtr(list)->get_LeaderStyle(&style);
  // The query for the bracket interface yields a null pointer if the style does not support it, so
  // this tests the kind of the default leader style.
  EXPECT_TRUE(IBracketLeaderStylePtr(style));
  IFillSymbolPtr stackHull, leaderHull;
  IStackingPropertiesPtr(list)->get_StackHullSymbol(&stackHull);
  ILeaderingPropertiesPtr(list)->get_LeaderHullSymbol(&leaderHull);
  ASSERT_TRUE(stackHull && leaderHull);
  // The two hulls are separate symbols: restyling the stack hull in place must not restyle the
  // leader hull.
  EXPECT_NE(stackHull.GetInterfacePtr(), leaderHull.GetInterfacePtr());
  for (IFillSymbol* hull : {stackHull.GetInterfacePtr(), leaderHull.GetInterfacePtr()}) {
    EXPECT_EQ(vexoSFSHollow, styletest::FillStyleOf(hull));
    EXPECT_EQ(styletest::Rgb(255, 0, 0), styletest::OutlineColorOf(hull));
  }
  CComBSTR progId;
  IClassIDPtr(list)->GetProgID(&progId);
  EXPECT_STREQ(L"vexoMarvenn.ForceElementDisplayList", progId.m_str);
}

TEST_F(ForceElementDisplayListTest, TellsTheClientOfEveryGraphicBeforeItIsStoredAndTakesForceElementGraphicsOnly) {
  IForceElementDisplayListPtr list = NewList();
  CComPtr<RecordingCallBack> callBack = RecordingCallBack::Make();
  IDisplayListPtr(list)->putref_CallBack(callBack);
  list->put_ShouldDrawCallouts(VARIANT_TRUE);
  IGraphicStackPtr notAUnit = NewStack();
  IFEGraphicPtr stacked = Unit(0, 0);  // a stack's callout flag is its members'
  // The unit goes into the stack beforehand, so the callout flag can be followed from the refused
  // stack down to its member.
  notAUnit->Add(IStackablePtr(stacked));
  // A tactical graphic is a cached graphic too, so it can be passed to Add, but it is no
  // force-element graphic and must be refused.
  ICachedGraphicPtr tactical = Create<ICachedGraphic>(CLSID_TacticalGraphic).p;
  ASSERT_TRUE(tactical);
  // The stack, the tactical graphic and null give the same E_POINTER, so a caller cannot tell a
  // wrong kind of graphic from a missing one.
  EXPECT_EQ(E_POINTER, IDisplayListPtr(list)->Add(ICachedGraphicPtr(notAUnit)));
  EXPECT_EQ(E_POINTER, IDisplayListPtr(list)->Add(tactical));
  EXPECT_EQ(E_POINTER, IDisplayListPtr(list)->Add(nullptr));
  EXPECT_EQ(0, CountOf(list));
  // Two entries for three calls: null is turned away before the client is told, the other two
  // after it. Both entries end in 0 because nothing has been stored.
  EXPECT_EQ((std::vector<std::string>{"added " + NameOf(notAUnit) + " 0", "added " + NameOf(tactical) + " 0"}),
            callBack->log)
      << "told of the refused graphics too, but not of none";
  VARIANT_BOOL drawsLine = VARIANT_FALSE;
  // The flag is set before the kind of the graphic is checked, so a refusal does not leave the
  // graphic entirely untouched.
  IGraphicCalloutPtr(stacked)->get_ShouldDrawLine(&drawsLine);
  EXPECT_EQ(VARIANT_TRUE, drawsLine) << "a refused callout graphic has its flag set";

  // A client that moves the graphic when told decides where it is stacked.
  callBack->log.clear();
  AddStackingRule(list, TestRule::Make(Within(1)));
  SwitchOn(list, true, false);
  IFEGraphicPtr unit = Unit(0, 0), near = Unit(0, 0), moved = Unit(0, 0);
  // Moves one graphic while Add is still running. The three units start at the same point, so
  // without the move they would all meet the stacking rule.
  callBack->onAdded = [&](ICachedGraphic* graphic) {
    if (platform::IsSameObject(graphic, moved)) graphic->putref_Geometry(Point(50, 50));
  };
  ASSERT_EQ(S_OK, IDisplayListPtr(list)->Add(ICachedGraphicPtr(unit)));
  EXPECT_EQ((std::vector<std::string>{"added " + NameOf(unit) + " 0"}), callBack->log) << "before it is stored";
  ASSERT_EQ(S_OK, IDisplayListPtr(list)->Add(ICachedGraphicPtr(moved)));
  // The moved unit is at (50, 50) by the time the list places it, so it stays apart from the unit
  // at (0, 0). Had the client been told after placing, the two would already be a stack.
  EXPECT_EQ(2u, Singletons(list).size()) << "placed where the client put it";
  // This one is not moved and joins the unit at (0, 0), which shows that the rule is working and
  // that the move alone kept the other apart.
  ASSERT_EQ(S_OK, IDisplayListPtr(list)->Add(ICachedGraphicPtr(near)));
  EXPECT_EQ(1u, Stacks(list).size());
  // The handler captures local variables by reference, so it is taken off once its part of the
  // test is over.
  callBack->onAdded = nullptr;
  IDisplayListPtr(list)->RemoveAll();
  SwitchOn(list, false, false);

  ASSERT_EQ(S_OK, IDisplayListPtr(list)->Add(ICachedGraphicPtr(unit)));
  // The same graphic again stays once, where it is, and is not stacked with itself.
  AddStackingRule(list, TestRule::Make());
  // Stacking goes on after the unit is stored, so the second Add meets a list that could pair the
  // unit with its own stored self.
  SwitchOn(list, true, false);
  ASSERT_EQ(S_OK, IDisplayListPtr(list)->Add(ICachedGraphicPtr(unit)));
  EXPECT_EQ(1, CountOf(list));
  EXPECT_EQ(1u, Singletons(list).size());
  EXPECT_TRUE(Stacks(list).empty());
}

TEST_F(ForceElementDisplayListTest, FindsAFeaturesNewestGraphicByItsObjectIdentifierWhileFindingIsOn) {
  IForceElementDisplayListPtr list = NewList();
  // Two graphics share object identifier 7 and lie at different places, so the newer one can be
  // told from the older one.
  IFEGraphicPtr older = FeatureUnit(7, 0, 0), newer = FeatureUnit(7, 5, 5), other = FeatureUnit(8, 9, 9);
  for (IFEGraphic* graphic : {older.GetInterfacePtr(), newer.GetInterfacePtr(), other.GetInterfacePtr()})
    IDisplayListPtr(list)->Add(ICachedGraphicPtr(graphic));
  EXPECT_EQ(3, CountOf(list));
  IFeatureGraphicSetPtr byFeature(list);
  IFeatureGraphicPtr found;
  // Being switched off is not an error: Find succeeds with no graphic, and Remove succeeds without
  // removing anything, which the count of 3 confirms.
  EXPECT_EQ(S_OK, byFeature->Find(CComVariant(7), &found));
  EXPECT_FALSE(found) << "finding is off";
  EXPECT_EQ(S_OK, byFeature->Remove(CComVariant(7)));
  EXPECT_EQ(3, CountOf(list));

  byFeature->put_FindEnabled(VARIANT_TRUE);
  // The graphics were added while finding was off and are found now, so switching it on has to
  // cover what the list already holds.
  byFeature->Find(CComVariant(7), &found);
  EXPECT_TRUE(platform::IsSameObject(found, newer));
  // This is a new feature object at another location. It matches through its object identifier 8,
  // not through being the same object.
  byFeature->Find(CComVariant(static_cast<IUnknown*>(PointFeature(8, 0, 0))), &found);
  EXPECT_TRUE(platform::IsSameObject(found, other)) << "by the feature itself";

  // Removing the older graphic leaves the newer one findable.
  ASSERT_EQ(S_OK, IDisplayListPtr(list)->Remove(ICachedGraphicPtr(older)));
  byFeature->Find(CComVariant(7), &found);
  EXPECT_TRUE(platform::IsSameObject(found, newer));
  ASSERT_EQ(S_OK, byFeature->Remove(CComVariant(7)));
  byFeature->Find(CComVariant(7), &found);
  EXPECT_FALSE(found);
  // The graphic of feature 8 is what remains: one of the three went by graphic and one by feature.
  EXPECT_EQ(1, CountOf(list));
}

TEST_F(ForceElementDisplayListTest, FindsAGraphicByItsForceElement) {
  IForceElementDisplayListPtr list = NewList();
  IForceElementPtr first = Element(L"SFGPUCI----D---", 0, 0), second = Element(L"SHGPUCI----D---", 1, 1);
  IFEGraphicPtr a = Unit(0, 0), b = Unit(1, 1);
  // The elements are bound before the graphics are added, so the list can find the graphics by
  // them. Unlike finding by feature, this is not switched on first.
  a->putref_ForceElement(first);
  b->putref_ForceElement(second);
  IDisplayListPtr(list)->Add(ICachedGraphicPtr(a));
  IDisplayListPtr(list)->Add(ICachedGraphicPtr(b));
  IForceElementGraphicSetPtr byElement(list);
  IFEGraphicPtr found;
  ASSERT_EQ(S_OK, byElement->Find(second, &found));
  EXPECT_TRUE(platform::IsSameObject(found, b));
  testsupport::TestDisplay display(50, 50, -5, -5, 5, 5);
  // Marked dirty by hand so that the refresh has something to clear; a clean flag afterwards shows
  // that the element led to its graphic.
  ICachedGraphicPtr(a)->put_IsDirty(VARIANT_TRUE);
  EXPECT_EQ(S_OK, byElement->Refresh(display.Display(), first));
  EXPECT_EQ(VARIANT_FALSE, Dirty(a)) << "refreshed";
  ASSERT_EQ(S_OK, byElement->Remove(first));
  byElement->Find(first, &found);
  EXPECT_FALSE(found);
  EXPECT_EQ(1, CountOf(list));
}

TEST_F(ForceElementDisplayListTest, SingletonsCarryTheRotationAndEveryItemTheSize) {
  IForceElementDisplayListPtr list = NewList();
  // Set before anything is added, so the first unit must take the angle on entering: 90 degrees
  // become pi / 2.
  IDisplayListPtr(list)->put_Rotation(90);
  IFEGraphicPtr unit = Unit(0, 0);
  IDisplayListPtr(list)->Add(ICachedGraphicPtr(unit));
  EXPECT_DOUBLE_EQ(std::numbers::pi / 2, AngleOf(unit));

  AddStackingRule(list, TestRule::Make(Within(1)));
  AddLeaderingRule(list, TestRule::Make(Within(1)));
  SwitchOn(list, true, false);
  IDisplayListPtr(list)->Add(ICachedGraphicPtr(Unit(20, 20)));
  IDisplayListPtr(list)->Add(ICachedGraphicPtr(Unit(20, 20)));  // a stack
  IFEGraphicPtr lone = Unit(40, 40);
  IDisplayListPtr(list)->Add(ICachedGraphicPtr(lone));
  // The lone unit is put into a leader by a direct call, so the list now holds a stack, a leader
  // and a single unit, the three kinds checked below.
  ILeaderedGraphicsPtr(list)->Leader(ILeaderablePtr(lone));
  // Asserted, not merely expected, because the loops below take the first element of both results.
  ASSERT_EQ(1u, Stacks(list).size());
  ASSERT_EQ(1u, Leaders(list).size());

  ASSERT_EQ(S_OK, IDisplayListPtr(list)->put_Rotation(30));
  double rotation = 0;
  IDisplayListPtr(list)->get_Rotation(&rotation);
  EXPECT_EQ(30, rotation);
  // The items of an initializer list must have one type, hence the cast of the unit to IUnknown.
  // 30 degrees become pi / 6 for the three kinds.
  for (IUnknown* item : {Stacks(list)[0].GetInterfacePtr(), Leaders(list)[0].GetInterfacePtr(), static_cast<IUnknown*>(unit.GetInterfacePtr())})
    EXPECT_DOUBLE_EQ(std::numbers::pi / 6, AngleOf(item));

  ASSERT_EQ(S_OK, list->put_Size(3));
  for (IUnknown* item : {Stacks(list)[0].GetInterfacePtr(), Leaders(list)[0].GetInterfacePtr(), static_cast<IUnknown*>(unit.GetInterfacePtr())})
    EXPECT_DOUBLE_EQ(3, SizeOf(item));
  // Brings its own size of 2. Setting the list's size reaches the items held at that time, not
  // those added afterwards.
  IFEGraphicPtr later = Unit(60, 60, L"SFGPUCI----D---", 2);
  IDisplayListPtr(list)->Add(ICachedGraphicPtr(later));
  EXPECT_DOUBLE_EQ(2, SizeOf(later)) << "a new graphic keeps its size";
  // A refresh without display or extent still places the graphics anew, and that is when the late
  // unit gets the list's size.
  IDisplayListPtr(list)->Refresh(nullptr, static_cast<IEnvelope*>(nullptr));
  EXPECT_DOUBLE_EQ(3, SizeOf(later)) << "until the list places everything anew";
}

TEST_F(ForceElementDisplayListTest, RemovingKeepsAStackOfOneAndDropsAnEmptiedLeader) {
  IForceElementDisplayListPtr list = NewList();
  AddStackingRule(list, TestRule::Make(Within(1)));
  SwitchOn(list, true, false);
  IFEGraphicPtr a = Unit(0, 0), b = Unit(0, 0), c = Unit(10, 10);
  for (IFEGraphic* graphic : {a.GetInterfacePtr(), b.GetInterfacePtr(), c.GetInterfacePtr()})
    IDisplayListPtr(list)->Add(ICachedGraphicPtr(graphic));
  // At this point a and b form a stack, while c, too far away to join them, gets a leader of its
  // own.
  ILeaderedGraphicsPtr(list)->Leader(ILeaderablePtr(c));
  ASSERT_EQ(1u, Stacks(list).size());

  ASSERT_EQ(S_OK, IDisplayListPtr(list)->Remove(ICachedGraphicPtr(a)));
  // The stack is kept with b as its one member and is not dissolved into a single graphic, so code
  // that walks stacks must allow for a count of one.
  ASSERT_EQ(1u, Stacks(list).size());
  LONG inStack = 0;
  IGraphicStackPtr(Stacks(list)[0])->get_StackCount(&inStack);
  EXPECT_EQ(1, inStack);
  VARIANT_BOOL stacked = VARIANT_TRUE;
  IStackablePtr(a)->get_IsStacked(&stacked);
  // The removed graphic no longer counts as stacked, although its former stack lives on.
  EXPECT_EQ(VARIANT_FALSE, stacked);

  ASSERT_EQ(S_OK, IDisplayListPtr(list)->Remove(ICachedGraphicPtr(c)));
  // A leader follows the opposite rule from a stack: once its graphic is gone, it goes too. The
  // remaining count of 1 is b in its stack.
  EXPECT_TRUE(Leaders(list).empty());
  EXPECT_EQ(1, CountOf(list));
  EXPECT_EQ(E_POINTER, IDisplayListPtr(list)->Remove(nullptr));
}

TEST_F(ForceElementDisplayListTest, RemoveAllUnbindsEveryGraphic) {
  IForceElementDisplayListPtr list = NewList();
  IFEGraphicPtr unit = FeatureUnit(3, 0, 0);
  // The unit is bound to a feature and an element, so both bindings can be seen to go.
  unit->putref_ForceElement(Element(L"SFGPUCI----D---", 0, 0));
  IDisplayListPtr(list)->Add(ICachedGraphicPtr(unit));
  // Emptying does more than forget the graphics: they lose their element, feature and style. A
  // caller who kept one and wants to use it as before must bind it again.
  ASSERT_EQ(S_OK, IDisplayListPtr(list)->RemoveAll());
  EXPECT_EQ(0, CountOf(list));
  IForceElementPtr element;
  unit->get_ForceElement(&element);
  EXPECT_FALSE(element);
  IFeaturePtr feature;
  IFeatureGraphicPtr(unit)->get_Feature(&feature);
  EXPECT_FALSE(feature);
  IFEGraphicStylePtr style;
  unit->get_Style(&style);
  EXPECT_FALSE(style);
}

TEST_F(ForceElementDisplayListTest, HandsOutTheFieldNameSetAndTheCalloutSwitchToEveryGraphic) {
  IForceElementDisplayListPtr list = NewList();
  AddStackingRule(list, TestRule::Make(Within(1)));
  SwitchOn(list, true, false);
  IFEGraphicPtr a = Unit(0, 0), b = Unit(0, 0);
  IDisplayListPtr(list)->Add(ICachedGraphicPtr(a));
  IDisplayListPtr(list)->Add(ICachedGraphicPtr(b));
  IPropertySetPtr names(Create<IPropertySet>(CLSID_PropertySet));
  // Set after both units have become a stack, so the list has to reach through the stack to its
  // members.
  ASSERT_EQ(S_OK, IFeatureGraphicSetPtr(list)->putref_FieldNameSet(names));
  ASSERT_EQ(S_OK, list->put_ShouldDrawCallouts(VARIANT_TRUE));
  for (IFEGraphic* graphic : {a.GetInterfacePtr(), b.GetInterfacePtr()}) {
    IPropertySetPtr given;
    IFeatureGraphicPtr(graphic)->get_FieldNameSet(&given);
    // Plain pointers are compared: the graphics share the very set that was handed in, not a copy
    // of it.
    EXPECT_EQ(names.GetInterfacePtr(), given.GetInterfacePtr());
    VARIANT_BOOL line = VARIANT_FALSE;
    IGraphicCalloutPtr(graphic)->get_ShouldDrawLine(&line);
    EXPECT_EQ(VARIANT_TRUE, line) << "stacked ones included";
  }
  IFEGraphicPtr later = Unit(5, 5);
  IDisplayListPtr(list)->Add(ICachedGraphicPtr(later));
  VARIANT_BOOL line = VARIANT_FALSE;
  IGraphicCalloutPtr(later)->get_ShouldDrawLine(&line);
  EXPECT_EQ(VARIANT_TRUE, line) << "a new graphic takes the switch";
  // The late unit at (5, 5) is outside the rule's reach and stays single, while the count of three
  // graphics includes the two inside the stack.
  EXPECT_TRUE(Singletons(list).size() == 1 && AllGraphics(list).size() == 3);
}

}  // namespace
}  // namespace displaylisttest
