// QuolGroupElement membership: defaults, members and their keys, the leader height, manual declutter and the
// settings that refresh the members.
#include "tests/symbols/elements/ElementsTestSupport.h"

namespace symboltest {
namespace {

class GroupElementModelTest : public ElementsTest {
 protected:
  void SetUp() override {
    ElementsTest::SetUp();
    group = Make<IQuolGroupElement>(CLSID_QuolGroupElement);
    members = As<IGroupElement>(group.p);
    declutter = As<IQuolDeclutterElement>(group.p);
    leader = As<IQuolLeaderElement>(group.p);
  }
  LONG KeyCount(bool anchors) {
    CComPtr<IGeometryBag> bag;
    if (anchors) declutter->get_AnchorKeys(&bag);
    else declutter->get_DeclutterKeys(&bag);
    LONG count = -1;
    As<IGeometryCollection>(bag.p)->get_GeometryCount(&count);
    return count;
  }
  std::pair<double, double> AnchorOf(IElement* element) {
    CComPtr<IGeometry> anchor;
    EXPECT_EQ(S_OK, declutter->LocateElementAnchor(element, &anchor));
    return XY(anchor);
  }
  bool Dirty() { return As<IPersistStream>(group.p)->IsDirty() == S_OK; }

  CComPtr<IQuolGroupElement> group;
  CComPtr<IGroupElement> members;
  CComPtr<IQuolDeclutterElement> declutter;
  CComPtr<IQuolLeaderElement> leader;
};

TEST_F(GroupElementModelTest, NewGroupHasItsDefaults) {
  quolDeclutterOptionEnum option = quolDeclutterStack;
  VARIANT_BOOL enable = VARIANT_TRUE, visible = VARIANT_FALSE;
  quolQuadrantEnum stackQuadrant = quolQuadrantUL, leaderQuadrant = quolQuadrantLR;
  group->get_DeclutterOption(&option);
  group->get_EnableDeclutter(&enable);
  As<IQuolStackElement>(group.p)->get_StackQuadrant(&stackQuadrant);
  leader->get_LeaderQuadrant(&leaderQuadrant);
  leader->get_LeaderVisible(&visible);
  EXPECT_EQ(quolDeclutterNone, option);
  EXPECT_EQ(VARIANT_FALSE, enable);
  EXPECT_EQ(quolQuadrantLR, stackQuadrant);
  EXPECT_EQ(quolQuadrantUR, leaderQuadrant);
  EXPECT_EQ(VARIANT_TRUE, visible);
  CComPtr<ISimpleLineSymbol> line;
  leader->get_LineSymbol(&line);
  double width = 0;
  line->get_Width(&width);
  CComPtr<IColor> colour;
  line->get_Color(&colour);
  EXPECT_EQ(2.0, width);
  EXPECT_EQ(0, RgbOf(colour));
  CComPtr<ISimpleMarkerSymbol> marker;
  leader->get_AnchorSymbol(&marker);
  double size = 0;
  marker->get_Size(&size);
  EXPECT_EQ(10.0, size);
  CComPtr<IPoint> anchor;
  leader->get_Anchor(&anchor);
  VARIANT_BOOL empty = VARIANT_FALSE;
  anchor->get_IsEmpty(&empty);
  EXPECT_EQ(VARIANT_TRUE, empty);
  EXPECT_EQ(0, KeyCount(true));
  EXPECT_EQ(0, KeyCount(false));
  EXPECT_FALSE(Dirty());
}

TEST_F(GroupElementModelTest, OnlyMilitaryMarkerElementsJoinEachWithOneAnchorKey) {
  CComPtr<IElement> plain = Make<IElement>(CLSID_MarkerElement);
  plain->put_Geometry(NewPoint(1, 1));
  EXPECT_EQ(S_OK, members->AddElement(plain));
  EXPECT_EQ(S_OK, members->AddElement(As<IElement>(Make<IGroupElement>(CLSID_GroupElement).p)));
  LONG count = -1;
  members->get_ElementCount(&count);
  EXPECT_EQ(0, count);
  EXPECT_EQ(E_POINTER, members->AddElement(nullptr));

  CComPtr<IElement> unit = QuolMarker(3, 4);
  ASSERT_EQ(S_OK, members->AddElement(unit));
  ASSERT_EQ(S_OK, members->AddElement(unit));
  members->get_ElementCount(&count);
  EXPECT_EQ(2, count);
  EXPECT_EQ(1, KeyCount(true));
  EXPECT_EQ(std::make_pair(3.0, 4.0), AnchorOf(unit));
  // The key holds a copy of the point: moving the member does not move its anchor.
  As<ITransform2D>(unit.p)->Move(1, 1);
  EXPECT_EQ(std::make_pair(3.0, 4.0), AnchorOf(unit));
}

TEST_F(GroupElementModelTest, LeavingMembersTakeTheirKeys) {
  CComPtr<IElement> a = QuolMarker(0, 0), b = QuolMarker(1, 1), c = QuolMarker(2, 2);
  for (IElement* e : {a.p, b.p, c.p}) members->AddElement(e);
  ASSERT_EQ(S_OK, members->DeleteElement(c));
  EXPECT_EQ(2, KeyCount(true));
  ASSERT_EQ(S_OK, members->ClearElements());
  EXPECT_EQ(0, KeyCount(true));
  CComPtr<IGroupElement> source = Make<IGroupElement>(CLSID_GroupElement);
  source->AddElement(a);
  source->AddElement(b);
  CComPtr<IEnumElement> list;
  source->get_Elements(&list);
  ASSERT_EQ(S_OK, members->putref_Elements(list));
  // putref_Elements records no anchors.
  EXPECT_EQ(0, KeyCount(true));
  CComPtr<IGeometry> anchor;
  EXPECT_EQ(S_OK, declutter->LocateElementAnchor(a, &anchor));
  EXPECT_FALSE(anchor);
}

TEST_F(GroupElementModelTest, ManualDeclutterWaitsInTheKeyUntilSwitchedOn) {
  CComPtr<IElement> unit = QuolMarker(0, 0);
  members->AddElement(unit);
  // Other options record nothing.
  for (auto option : {quolDeclutterNone, quolDeclutterLeader, quolDeclutterStack}) {
    group->put_DeclutterOption(option);
    EXPECT_EQ(S_OK, declutter->DeclutterElement(unit, As<IGeometry>(NewPoint(9, 9).p)));
    EXPECT_EQ(0, KeyCount(false));
  }
  group->put_DeclutterOption(quolDeclutterManual);
  ASSERT_EQ(S_OK, declutter->DeclutterElement(unit, As<IGeometry>(NewPoint(5, 5).p)));
  EXPECT_EQ(std::make_pair(0.0, 0.0), ElementXY(unit));
  EXPECT_EQ(1, KeyCount(false));
  ASSERT_EQ(S_OK, group->put_EnableDeclutter(VARIANT_TRUE));
  EXPECT_EQ(std::make_pair(5.0, 5.0), ElementXY(unit));
  ASSERT_EQ(S_OK, group->put_EnableDeclutter(VARIANT_FALSE));
  EXPECT_EQ(std::make_pair(0.0, 0.0), ElementXY(unit));
  // A non-member changes nothing.
  CComPtr<IElement> stranger = QuolMarker(7, 7);
  EXPECT_EQ(S_OK, declutter->DeclutterElement(stranger, As<IGeometry>(NewPoint(1, 1).p)));
  EXPECT_EQ(std::make_pair(7.0, 7.0), ElementXY(stranger));
  EXPECT_EQ(1, KeyCount(false));
  ASSERT_EQ(S_OK, members->DeleteElement(unit));
  EXPECT_EQ(0, KeyCount(true));
  EXPECT_EQ(0, KeyCount(false));
}

TEST_F(GroupElementModelTest, MemberWithoutAnchorStaysWhenDeclutterGoesOff) {
  CComPtr<IElement> unit = QuolMarker(2, 2);
  CComPtr<IGroupElement> source = Make<IGroupElement>(CLSID_GroupElement);
  source->AddElement(unit);
  CComPtr<IEnumElement> list;
  source->get_Elements(&list);
  members->putref_Elements(list);
  group->put_DeclutterOption(quolDeclutterManual);
  group->put_EnableDeclutter(VARIANT_TRUE);
  ASSERT_EQ(S_OK, declutter->DeclutterElement(unit, As<IGeometry>(NewPoint(6, 6).p)));
  EXPECT_EQ(std::make_pair(6.0, 6.0), ElementXY(unit));
  ASSERT_EQ(S_OK, group->put_EnableDeclutter(VARIANT_FALSE));
  EXPECT_EQ(std::make_pair(6.0, 6.0), ElementXY(unit));
}

TEST_F(GroupElementModelTest, SettersKeepCopiesAndSkipUnchangedPoints) {
  CComPtr<IPoint> anchor;
  leader->get_Anchor(&anchor);
  anchor->PutCoords(1, 1);
  SavedBytes(group, TRUE);
  ASSERT_EQ(S_OK, leader->put_Anchor(NewPoint(1, 1)));
  CComPtr<IPoint> same;
  leader->get_Anchor(&same);
  EXPECT_TRUE(same.IsEqualObject(anchor));
  EXPECT_FALSE(Dirty());
  CComPtr<IPoint> given = NewPoint(4, 4);
  ASSERT_EQ(S_OK, leader->put_Base(given));
  CComPtr<IPoint> base;
  leader->get_Base(&base);
  EXPECT_FALSE(base.IsEqualObject(given));
  EXPECT_EQ(std::make_pair(4.0, 4.0), XY(base));
  EXPECT_TRUE(Dirty());
  EXPECT_EQ(E_POINTER, leader->put_Anchor(nullptr));
  EXPECT_EQ(E_POINTER, leader->put_LineSymbol(nullptr));
  EXPECT_EQ(E_POINTER, declutter->put_DeclutterLineSymbol(nullptr));
}

TEST_F(GroupElementModelTest, ChangingTheOptionPutsMembersBackAndKeepsTheSwitch) {
  CComPtr<IElement> a = QuolMarker(0, 0), b = QuolMarker(10, 0);
  members->AddElement(a);
  members->AddElement(b);
  group->put_DeclutterOption(quolDeclutterManual);
  declutter->DeclutterElement(a, As<IGeometry>(NewPoint(5, 5).p));
  group->put_EnableDeclutter(VARIANT_TRUE);
  SymbolOf(b)->put_XOffset(3);
  group->put_DeclutterOption(quolDeclutterLeader);
  group->put_DeclutterOption(quolDeclutterManual);
  EXPECT_EQ(std::make_pair(0.0, 0.0), ElementXY(a));
  EXPECT_EQ(std::make_pair(0.0, 0.0), OffsetsOf(b));
  VARIANT_BOOL enable = VARIANT_FALSE;
  group->get_EnableDeclutter(&enable);
  EXPECT_EQ(VARIANT_TRUE, enable);
}

}  // namespace
}  // namespace symboltest
