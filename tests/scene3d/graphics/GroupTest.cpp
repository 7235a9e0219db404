// Group graphics: the centroid in the middle of the members' box, removal by UID, clearing, the update level
// gathered from the members, settings passed on only when controlled as a group, re-centring that moves the
// members and their callout anchors, refusal of a group that would hold itself, and the round trip.
#include <cmath>

#include "tests/scene3d/graphics/GraphicsTestSupport.h"

namespace scene3dtest {
namespace {

// Each test works on one group object through two of its interfaces: members go in and out through
// group, while centroid, visibility, transparency and update level go through graphic. SetUp makes
// the pair anew, so no test sees another's members. Members come mostly from EllipsoidAt with
// their level already cleared, so a level seen later stems from what the test did. Results are
// read from the members as well as from the group, because a setting on the group is judged by
// what arrives in them.
class GroupTest : public GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    group = Make<IGroupGraphic3D>(CLSID_GroupGraphic3D);
    graphic = As<IGraphic3D>(group.p);
  }
  // The reset comes last, so whatever placing the member did to its level is cleared. A result
  // passed straight to AddGraphic is released at the end of that statement, and the member then
  // lives on through the group's own reference.
  static CComPtr<IGraphic3D> EllipsoidAt(double x, double y, double z) {
    CComPtr<IGraphic3D> member = Make<IGraphic3D>(CLSID_Ellipsoid3D);
    member->putref_Centroid(PointAt(x, y, z));
    ResetLevel(member);
    return member;
  }
  static std::vector<double> CentroidOf(IGraphic3D* member) {
    CComPtr<IPoint> point;
    member->get_Centroid(&point);
    return CoordsOf(point);
  }
  // The count starts at -1, so a get_Count that writes nothing cannot pass for an empty group.
  LONG Count() {
    CComPtr<IArray> members;
    EXPECT_EQ(S_OK, group->get_Graphics(&members));
    LONG count = -1;
    members->get_Count(&count);
    return count;
  }
  CComPtr<IGroupGraphic3D> group;
  CComPtr<IGraphic3D> graphic;
};

TEST_F(GroupTest, CentroidIsTheMiddleOfTheMembersBox) {
  ASSERT_EQ(S_OK, group->AddGraphic(EllipsoidAt(0, 0, 0)));
  ASSERT_EQ(S_OK, group->AddGraphic(EllipsoidAt(10, 20, 30)));
  ASSERT_EQ(S_OK, group->AddGraphic(EllipsoidAt(2, 4, 6)));
  // The box runs from (0, 0, 0) to (10, 20, 30). The third member lies inside it and tells the
  // middle from the average, which would be (4, 8, 12).
  EXPECT_EQ((std::vector<double>{5, 10, 15}), CentroidOf(graphic));
  CComPtr<IGraphic3D> fourth = EllipsoidAt(-20, 40, 60);
  ASSERT_EQ(S_OK, group->AddGraphic(fourth));
  // In x the box now runs from -20 to 10, in y from 0 to 40 and in z from 0 to 60.
  EXPECT_EQ((std::vector<double>{-5, 20, 30}), CentroidOf(graphic)) << "a member added later widens the box";
  EXPECT_EQ(vexoGLUpdateLocation, LevelOf(fourth)) << "its centroid was read";
  EXPECT_EQ(4, Count());
  EXPECT_EQ(vexoGLUpdateMajor, LevelOf(graphic));
  // A null member is passed over with S_OK, and the count stays at 4.
  EXPECT_EQ(S_OK, group->AddGraphic(nullptr));
  EXPECT_EQ(4, Count());
}

TEST_F(GroupTest, RemovesByUidAndClears) {
  CComPtr<IGraphic3D> first = EllipsoidAt(0, 0, 0);
  CComPtr<IGraphic3D> second = EllipsoidAt(10, 20, 30);
  group->AddGraphic(first);
  group->AddGraphic(second);
  // Adding raised the level to major; it is cleared so that the major level below comes from the
  // removal.
  ResetLevel(graphic);
  ASSERT_EQ(S_OK, group->RemoveGraphic(first));
  EXPECT_EQ(1, Count());
  EXPECT_EQ((std::vector<double>{10, 20, 30}), CentroidOf(graphic));
  EXPECT_EQ(vexoGLUpdateMajor, LevelOf(graphic));
  ASSERT_EQ(S_OK, group->RemoveGraphic(first)) << "a graphic not held is no fault";
  EXPECT_EQ(1, Count());
  group->AddGraphic(EllipsoidAt(20, 40, 60));
  // The box spans (10, 20, 30) to (20, 40, 60). With the removed member's origin still counted,
  // the middle would be (10, 20, 30).
  EXPECT_EQ((std::vector<double>{15, 30, 45}), CentroidOf(graphic)) << "the removed member's place is forgotten";
  ASSERT_EQ(S_OK, group->Clear());
  EXPECT_EQ(0, Count());
  // An empty group answers the origin, but the origin is not a corner of the next box: the member
  // added at (3, 3, 3) gives exactly its own place, not (1.5, 1.5, 1.5).
  EXPECT_EQ((std::vector<double>{0, 0, 0}), CentroidOf(graphic));
  group->AddGraphic(EllipsoidAt(3, 3, 3));
  EXPECT_EQ((std::vector<double>{3, 3, 3}), CentroidOf(graphic));
}

TEST_F(GroupTest, UpdateLevelGathersTheMembersLevels) {
  CComPtr<IGraphic3D> member = EllipsoidAt(1, 2, 3);
  CComPtr<IGroupGraphic3D> inner = Make<IGroupGraphic3D>(CLSID_GroupGraphic3D);
  inner->AddGraphic(member);
  group->AddGraphic(As<IGraphic3D>(inner.p));
  // Adding raises levels too, so the inner group, the member and the outer group are all cleared
  // before the change.
  ResetLevel(inner);
  ResetLevel(member);
  ResetLevel(graphic);
  EXPECT_EQ(vexoGLUpdateNone, LevelOf(graphic));
  // The change is made on the member itself with no call on either group, so its level has to
  // travel through inner to the outer one.
  member->put_Visible(VARIANT_FALSE);
  EXPECT_EQ(vexoGLUpdateMinor, LevelOf(graphic)) << "a change two groups down reaches the outer group";
}

TEST_F(GroupTest, SettingsReachTheMembersOnlyWhenControlledAsAGroup) {
  CComPtr<IGraphic3D> member = EllipsoidAt(1, 2, 3);
  group->AddGraphic(member);
  VARIANT_BOOL controlled = VARIANT_FALSE;
  group->get_ControlAsGroup(&controlled);
  EXPECT_EQ(VARIANT_TRUE, controlled);

  ASSERT_EQ(S_OK, graphic->put_Transparency(90));
  LONG transparency = 0;
  member->get_Transparency(&transparency);
  EXPECT_EQ(90, transparency);
  EXPECT_EQ(E_FAIL, graphic->put_Transparency(300));
  graphic->put_Visible(VARIANT_FALSE);
  VARIANT_BOOL visible = VARIANT_TRUE;
  member->get_Visible(&visible);
  EXPECT_EQ(VARIANT_FALSE, visible);
  CComPtr<IMaterial3D> material = Make<IMaterial3D>(CLSID_SimpleMaterial3D);
  graphic->putref_Material(material);
  CComPtr<IMaterial3D> held;
  member->get_Material(&held);
  // The same pointer comes back: the member shares the group's material and holds no copy.
  EXPECT_EQ(material.p, held.p);
  EXPECT_EQ(E_FAIL, graphic->put_ThresholdElevation(std::nan("")));

  // An extrusion member takes the transparency for its walls too.
  CComPtr<IGraphic3D> extrusion = Make<IGraphic3D>(CLSID_GeoExtrusion3D);
  group->AddGraphic(extrusion);
  // This reaches both members, so the ellipsoid goes from 90 to 70 as well, the value expected of
  // it further down.
  graphic->put_Transparency(70);
  LONG walls = 0;
  As<IExtrusion3D>(extrusion.p)->get_ExtrusionTransparency(&walls);
  EXPECT_EQ(70, walls);
  group->RemoveGraphic(extrusion);

  // From here on the setters on the group leave the member as it was: transparency 70, hidden
  // since the earlier call, and centroid (1, 2, 3).
  group->put_ControlAsGroup(VARIANT_FALSE);
  graphic->put_Transparency(20);
  member->get_Transparency(&transparency);
  EXPECT_EQ(70, transparency);
  graphic->put_Visible(VARIANT_TRUE);
  member->get_Visible(&visible);
  EXPECT_EQ(VARIANT_FALSE, visible);
  graphic->putref_Centroid(PointAt(100, 100, 100));
  EXPECT_EQ((std::vector<double>{1, 2, 3}), CentroidOf(member));
}

TEST_F(GroupTest, ReCentringMovesTheMembersAndTheirAnchors) {
  CComPtr<IGraphic3D> first = EllipsoidAt(0, 0, 0);
  CComPtr<IGraphic3D> second = EllipsoidAt(10, 20, 30);
  CComPtr<ICallout3D> callout = As<ICallout3D>(second.p);
  ASSERT_TRUE(callout);
  callout->putref_CalloutAnchorLocation(PointAt(1, 1, 1));
  group->AddGraphic(first);
  group->AddGraphic(second);
  ResetLevel(graphic);
  // The members are shifted by the difference between the new and the old middle, here (1, 1, 1),
  // and keep their distances; the anchor at (1, 1, 1) goes to (2, 2, 2).
  ASSERT_EQ(S_OK, graphic->putref_Centroid(PointAt(6, 11, 16)));  // from (5, 10, 15)
  EXPECT_EQ((std::vector<double>{1, 1, 1}), CentroidOf(first));
  EXPECT_EQ((std::vector<double>{11, 21, 31}), CentroidOf(second));
  CComPtr<IPoint> anchor;
  callout->get_CalloutAnchorLocation(&anchor);
  EXPECT_EQ((std::vector<double>{2, 2, 2}), CoordsOf(anchor));
  EXPECT_EQ(vexoGLUpdateLocation, LevelOf(graphic));
  group->AddGraphic(EllipsoidAt(21, 41, 61));
  // The box spans (1, 1, 1) to (21, 41, 61). Places remembered from before the move would give
  // (10.5, 20.5, 30.5).
  EXPECT_EQ((std::vector<double>{11, 21, 31}), CentroidOf(graphic)) << "the members where they were moved to";
}

TEST_F(GroupTest, ACentroidWithoutCoordinatesMovesNothing) {
  CComPtr<IGraphic3D> first = EllipsoidAt(0, 0, 0);
  group->AddGraphic(first);
  group->AddGraphic(EllipsoidAt(10, 20, 30));
  // Only z is missing, yet x and y are not applied either, and the call still reports S_OK.
  EXPECT_EQ(S_OK, graphic->putref_Centroid(PointAt(6, 11, std::nan(""))));
  EXPECT_EQ((std::vector<double>{0, 0, 0}), CentroidOf(first));
  EXPECT_EQ(S_OK, graphic->putref_Centroid(Make<IPoint>(CLSID_Point)));
  EXPECT_EQ((std::vector<double>{0, 0, 0}), CentroidOf(first));
}

TEST_F(GroupTest, RefusesToHoldItself) {
  EXPECT_EQ(E_INVALIDARG, group->AddGraphic(graphic));
  CComPtr<IGroupGraphic3D> inner = Make<IGroupGraphic3D>(CLSID_GroupGraphic3D);
  ASSERT_EQ(S_OK, group->AddGraphic(As<IGraphic3D>(inner.p)));
  // This would close a ring of groups, in which a walk down the members would find no end.
  EXPECT_EQ(E_INVALIDARG, inner->AddGraphic(graphic)) << "the outer group through the inner one";
  EXPECT_EQ(1, Count());
}

TEST_F(GroupTest, RoundTripKeepsTheMembersAndTheFlag) {
  group->AddGraphic(EllipsoidAt(0, 0, 0));
  group->AddGraphic(EllipsoidAt(10, 20, 30));
  group->put_ControlAsGroup(VARIANT_FALSE);
  std::vector<VARTYPE> types = Items::SavedBy(group).Types();
  // The count comes first, then one item for each of the two members, which puts the flag at index
  // 3.
  ASSERT_GE(types.size(), 4u);
  EXPECT_EQ(VT_I4, types[0]);
  EXPECT_EQ(VT_BOOL, types[3]);

  CComPtr<IGroupGraphic3D> loaded = RoundTrip<IGroupGraphic3D>(group, CLSID_GroupGraphic3D);
  CComPtr<IArray> members;
  loaded->get_Graphics(&members);
  LONG count = 0;
  members->get_Count(&count);
  ASSERT_EQ(2, count);
  CComPtr<IUnknown> second;
  members->get_Element(1, &second);
  EXPECT_EQ((std::vector<double>{10, 20, 30}), CentroidOf(As<IGraphic3D>(second.p)));
  VARIANT_BOOL controlled = VARIANT_TRUE;
  loaded->get_ControlAsGroup(&controlled);
  EXPECT_EQ(VARIANT_FALSE, controlled);
  EXPECT_EQ((std::vector<double>{5, 10, 15}), CentroidOf(As<IGraphic3D>(loaded.p)));
}

TEST_F(GroupTest, MemberCountBeyondTheStreamStops) {
  Items items;
  // The count promises a million members and nothing follows it; loading ends at the end of the
  // stream with S_OK and an empty group.
  items.Write(CComVariant(LONG{1000000}));
  EXPECT_EQ(S_OK, items.LoadInto(group));
  EXPECT_EQ(0, Count());
}

TEST_F(GroupTest, NestingBeyondSixtyFourGroupsIsNotDescended) {
  CComPtr<IGraphic3D> member = EllipsoidAt(1, 1, 1);
  CComPtr<IGroupGraphic3D> inner = Make<IGroupGraphic3D>(CLSID_GroupGraphic3D);
  inner->AddGraphic(member);
  // The first group holds the member and 80 more are wrapped around it, so the member is 81 groups
  // below the top.
  for (int depth = 0; depth < 80; ++depth) {
    CComPtr<IGroupGraphic3D> outer = Make<IGroupGraphic3D>(CLSID_GroupGraphic3D);
    ASSERT_EQ(S_OK, outer->AddGraphic(As<IGraphic3D>(inner.p)));
    inner = outer;
  }
  ResetLevel(member);
  CComPtr<IGraphic3D> top = As<IGraphic3D>(inner.p);
  ASSERT_EQ(S_OK, top->put_Visible(VARIANT_FALSE));
  VARIANT_BOOL visible = VARIANT_FALSE;
  member->get_Visible(&visible);
  EXPECT_EQ(VARIANT_TRUE, visible) << "81 groups down is beyond the limit";
  // Nothing is expected of the level itself; the call only has to return from a chain this deep.
  LevelOf(top);
}

}  // namespace
}  // namespace scene3dtest
