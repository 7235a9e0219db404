// The graphic leader through the built library: its start point and elbow, membership (stacks included),
// refresh and drawing with and without a style, the angle, moves, hit test and the elbow kept after a load.
#include <cmath>
#include <numbers>

#include "core/decluttering/GroupMembership.h"
#include "tests/core/decluttering/DeclutterTestSupport.h"
#include "tests/core/style/StyleTestSupport.h"

namespace decluttertest {
namespace {

// Exercises the graphic leader against fake members that record what the leader hands them: size,
// angle, anchor, the leadered flag and each draw. Tests add members, let a Refresh or Draw bring
// the figure up to date, then read the leader's start point and elbow and the fakes' recorded
// state. The helpers take a FakeMember pointer, so its conversion to the interface that Add and
// Remove expect happens in one place, and they return the raw HRESULT for tests that check
// failures.
class GraphicLeaderTest : public DeclutterTest {
 protected:
  static HRESULT AddTo(IGraphicLeader* leader, FakeMember* member) { return leader->Add(member); }
  static HRESULT RemoveFrom(IGraphicLeader* leader, FakeMember* member, VARIANT_BOOL* empty) {
    return leader->Remove(member, empty);
  }
  IPointPtr At(double x, double y) { return Point(x, y); }
};

// The elbow is placed half the leader's size right of and above the first member: 100 + 10 / 2 =
// 105 and 200 + 5 = 205. The start point is the mean of the members' locations and is worked out
// again on each Add.
TEST_F(GraphicLeaderTest, TheFirstMemberPlacesTheElbowAndEveryMemberMovesTheStartPoint) {
  IGraphicLeaderPtr leader = NewLeader(10);
  CComPtr<FakeMember> a = FakeMember::Make("A", 100, 200), b = FakeMember::Make("B", 110, 200);
  ASSERT_EQ(S_OK, AddTo(leader, a));
  EXPECT_DOUBLE_EQ(100, StartOf(leader).x);
  EXPECT_DOUBLE_EQ(200, StartOf(leader).y);
  EXPECT_DOUBLE_EQ(105, ElbowOf(leader).x);
  EXPECT_DOUBLE_EQ(205, ElbowOf(leader).y);
  EXPECT_EQ(VARIANT_TRUE, a->leadered);
  EXPECT_DOUBLE_EQ(10, a->size);

  ASSERT_EQ(S_OK, AddTo(leader, b));
  EXPECT_DOUBLE_EQ(105, StartOf(leader).x);
  // The mean start is now (100 + 110) / 2 = 105. An elbow that followed it would stand at 110, so
  // 105 here shows it was left alone.
  EXPECT_DOUBLE_EQ(105, ElbowOf(leader).x) << "the elbow stays";
  EXPECT_DOUBLE_EQ(205, ElbowOf(leader).y);

  // The same member again is listed and counted twice.
  ASSERT_EQ(S_OK, AddTo(leader, a));
  LONG count = 0;
  leader->get_Count(&count);
  EXPECT_EQ(3, count);
  // The mean runs over list entries, not distinct graphics: A counts twice, giving (100 + 110 +
  // 100) / 3.
  EXPECT_DOUBLE_EQ(310.0 / 3, StartOf(leader).x);
}

TEST_F(GraphicLeaderTest, AMemberStandingAtNoPointDoesNotMoveTheStartPoint) {
  IGraphicLeaderPtr leader = NewLeader(10);
  CComPtr<FakeMember> a = FakeMember::Make("A", 100, 200), line = FakeMember::Make("L", 50, 50);
  // Makes the fake report that it stands at no point. Were its (50, 50) counted, the start point
  // would move to (75, 125).
  line->atPoint = false;
  AddTo(leader, a);
  AddTo(leader, line);
  EXPECT_DOUBLE_EQ(100, StartOf(leader).x);
  EXPECT_DOUBLE_EQ(200, StartOf(leader).y);
  VARIANT_BOOL empty = VARIANT_FALSE;
  // Only the line is left after this, so there is no location to average. The leader keeps its
  // last start point instead of falling back to zero.
  RemoveFrom(leader, a, &empty);
  EXPECT_DOUBLE_EQ(100, StartOf(leader).x) << "no member at a point left: the start point stays";
}

TEST_F(GraphicLeaderTest, RemovingTellsWhetherTheGraphicWasThereAndWhetherTheLeaderIsEmpty) {
  IGraphicLeaderPtr leader = NewLeader(10);
  CComPtr<FakeMember> a = FakeMember::Make("A", 0, 0), b = FakeMember::Make("B", 10, 0),
                      stranger = FakeMember::Make("X", 0, 0);
  AddTo(leader, a);
  AddTo(leader, b);
  // No refresh has run, so the anchor is set by hand. That gives Remove something to clear, which
  // the check after A's removal relies on.
  a->anchor = At(1, 1);
  // Starts as true so that the check after the failed removal proves the flag is written on the
  // S_FALSE path too.
  VARIANT_BOOL empty = VARIANT_TRUE;
  EXPECT_EQ(S_FALSE, RemoveFrom(leader, stranger, &empty));
  EXPECT_EQ(VARIANT_FALSE, empty);
  // The missing out pointer is rejected before anything changes: A is still a member, as its
  // successful removal just below shows.
  EXPECT_EQ(E_POINTER, RemoveFrom(leader, a, nullptr));

  EXPECT_EQ(S_OK, RemoveFrom(leader, a, &empty));
  EXPECT_EQ(VARIANT_FALSE, empty);
  EXPECT_EQ(VARIANT_FALSE, a->leadered);
  EXPECT_FALSE(a->anchor);
  EXPECT_DOUBLE_EQ(10, StartOf(leader).x);

  EXPECT_EQ(S_OK, RemoveFrom(leader, b, &empty));
  EXPECT_EQ(VARIANT_TRUE, empty);
  EXPECT_DOUBLE_EQ(10, StartOf(leader).x) << "the start point stays";

  // The two ways to read a member differ past the end. Item answers S_OK with a null result for -1
  // and for 0 on an empty leader, while the group's get_Item answers E_POINTER, so callers of Item
  // must test the pointer and not just the HRESULT.
  ILeaderablePtr item;
  EXPECT_EQ(S_OK, leader->Item(-1, &item));
  EXPECT_FALSE(item);
  EXPECT_EQ(S_OK, leader->Item(0, &item));
  EXPECT_FALSE(item);
  ICachedGraphicPtr graphic;
  EXPECT_EQ(E_POINTER, IGraphicGroupPtr(leader)->get_Item(0, &graphic));
}

TEST_F(GraphicLeaderTest, AGraphicInAStackMemberLeavesTheStackWhichStaysForItsOtherGraphics) {
  IGraphicLeaderPtr leader = NewLeader(10);
  IGraphicStackPtr stack = NewStack(10);
  CComPtr<FakeMember> a = FakeMember::Make("A", 0, 0), b = FakeMember::Make("B", 0, 0),
                      single = FakeMember::Make("S", 20, 0);
  stack->Add(a);
  stack->Add(b);
  leader->Add(ILeaderablePtr(stack));
  AddTo(leader, single);

  VARIANT_BOOL empty = VARIANT_TRUE;
  // Remove looks inside a stack for the given graphic. Passing the stack itself therefore finds
  // nothing, and the leader keeps both of its members.
  EXPECT_EQ(S_FALSE, leader->Remove(ILeaderablePtr(stack), &empty)) << "a stack is searched through, not matched";
  EXPECT_EQ(S_OK, RemoveFrom(leader, a, &empty)) << "the stack's first graphic";
  EXPECT_EQ(VARIANT_FALSE, a->stacked);
  EXPECT_FALSE(a->anchor);
  LONG count = 0;
  leader->get_Count(&count);
  // A stack counts as one member whatever it holds, so the two are the stack and S.
  EXPECT_EQ(2, count) << "the stack still holds B and stays in the leader";
  LONG inStack = 0;
  stack->get_StackCount(&inStack);
  EXPECT_EQ(1, inStack);

  EXPECT_EQ(S_OK, RemoveFrom(leader, b, &empty));
  leader->get_Count(&count);
  EXPECT_EQ(1, count) << "the emptied stack leaves the leader";
  // The flag speaks of the leader, not of the stack that has just been emptied: S is still a
  // member.
  EXPECT_EQ(VARIANT_FALSE, empty);
}

// A style's sort puts the members in another order in one step: the leader ends as emptying it and adding them
// in that order would, its start summed in the new order (0.3 + 0.2 + 0.1 is not 0.1 + 0.2 + 0.3 in binary).
TEST_F(GraphicLeaderTest, ReorderingEndsAsEmptyingAndAddingInThatOrder) {
  // Holds a leader with its parts, so that the test can reach the stack and the fakes after the
  // leader has been reordered or refilled.
  struct Made {
    IGraphicLeaderPtr leader;
    IGraphicStackPtr stack;
    std::vector<CComPtr<FakeMember>> members;
  };
  // Each call makes its own fakes and stack. The two leaders compared below share no members, and
  // changing one cannot disturb the other.
  auto make = [&] {
    Made made{NewLeader(10), NewStack(10), {}};
    for (const auto& [label, x] : std::vector<std::pair<std::string, double>>{{"A", 0.1}, {"B", 0.2}, {"C", 0.3}})
      made.members.push_back(FakeMember::Make(label, x, 0));
    made.members.push_back(FakeMember::Make("S", 0.4, 0));
    made.stack->Add(made.members.back());
    // Stops at three because the fourth fake, S, already sits in the stack and reaches the leader
    // through it.
    for (size_t i = 0; i < 3; ++i) AddTo(made.leader, made.members[i]);
    made.leader->Add(ILeaderablePtr(made.stack));
    // Marks the leader clean, so that the dirty flag read at the end of the test can be put down
    // to Reorder.
    ICachedGraphicPtr(made.leader)->put_IsDirty(VARIANT_FALSE);
    return made;
  };
  Made reordered = make(), refilled = make();
  // The members' labels, the stack (named by its identifier) as "S".
  auto labels = [](const Made& made) {
    // A stack's name is its own identifier and differs between the two leaders. Replacing it with
    // a fixed label lets their member lists be compared directly.
    CComBSTR name;
    ICachedGraphicPtr(made.stack)->get_Name(&name);
    const std::wstring wide(name.m_str ? name.m_str : L"");
    std::vector<std::string> found = LabelsOf(made.leader);
    for (std::string& label : found)
      if (label == std::string(wide.begin(), wide.end())) label = "S";
    return found;
  };
  const Pt elbow = ElbowOf(refilled.leader);
  IGraphicGroupPtr group(refilled.leader);
  group->Clear();
  // Index 3 stands for the stack here, not for the fake S that it holds. The order is S, C, B, A,
  // the same as the one given to Reorder below.
  for (size_t i : {3, 2, 1, 0})
    group->Add(i == 3 ? ICachedGraphicPtr(refilled.stack) : ICachedGraphicPtr(refilled.members[i].p));
  // Puts the elbow back where A placed it, at (5.1, 5). Refilling starts with the stack at 0.4,
  // and a first member places the elbow by its own location, whereas a reorder is expected to
  // leave it alone.
  ICachedGraphicPtr(refilled.leader)->putref_Geometry(IGeometryPtr(At(elbow.x, elbow.y)));

  IGroupMembershipPtr membership(reordered.leader);
  ASSERT_TRUE(membership);
  // FakeMember has several interface bases, so a direct conversion to IUnknown would be ambiguous.
  // Going through ICachedGraphic picks one of them.
  auto member = [&](size_t i) -> IUnknown* { return static_cast<ICachedGraphic*>(reordered.members[i].p); };
  CComPtr<FakeMember> stranger = FakeMember::Make("X", 0, 0);
  // The list must name exactly the present members, each once. Both bad lists have the right
  // length of four, so counting alone would not reject them: this one has a stranger in place of
  // the stack, the next has A twice.
  EXPECT_EQ(E_INVALIDARG, membership->Reorder({member(0), member(1), member(2), static_cast<ICachedGraphic*>(stranger)}));
  EXPECT_EQ(E_INVALIDARG, membership->Reorder({member(0), member(0), member(1), member(2)}));
  EXPECT_EQ((std::vector<std::string>{"A", "B", "C", "S"}), labels(reordered)) << "nothing changed";
  ASSERT_EQ(S_OK, membership->Reorder({IUnknownPtr(reordered.stack), member(2), member(1), member(0)}));

  EXPECT_EQ((std::vector<std::string>{"S", "C", "B", "A"}), labels(reordered));
  EXPECT_EQ(labels(refilled), labels(reordered));
  // Compared with EXPECT_EQ on purpose. EXPECT_DOUBLE_EQ accepts a difference of a few units in
  // the last place, which is just what a sum taken in the wrong order would produce.
  EXPECT_EQ(StartOf(refilled.leader).x, StartOf(reordered.leader).x);
  EXPECT_EQ(StartOf(refilled.leader).y, StartOf(reordered.leader).y);
  EXPECT_EQ(elbow.x, ElbowOf(reordered.leader).x);
  EXPECT_EQ(elbow.y, ElbowOf(reordered.leader).y);
  VARIANT_BOOL dirty = VARIANT_FALSE, stackDirty = VARIANT_FALSE;
  ICachedGraphicPtr(reordered.leader)->get_IsDirty(&dirty);
  ICachedGraphicPtr(reordered.stack)->get_IsDirty(&stackDirty);
  EXPECT_EQ(VARIANT_TRUE, dirty);
  EXPECT_EQ(VARIANT_TRUE, stackDirty) << "the stack given the leader's size again";
}

// The members near a point, by the locations the leader keeps: a stack among them is found where it went when
// a graphic was added to it from outside the leader, and every member without a location of its own is kept.
TEST_F(GraphicLeaderTest, MembersNearAPointFollowAStackThatGrewOutsideTheLeader) {
  IGraphicLeaderPtr leader = NewLeader(10);
  IGraphicStackPtr stack = NewStack(10);
  CComPtr<FakeMember> a = FakeMember::Make("A", 0, 0), b = FakeMember::Make("B", 0, 0),
                      far = FakeMember::Make("F", 3, 0), single = FakeMember::Make("S", 20, 0);
  stack->Add(a);
  stack->Add(b);
  leader->Add(ILeaderablePtr(stack));
  AddTo(leader, single);
  IGroupMembershipPtr members(leader);
  ASSERT_TRUE(members);
  // Returns positions in the leader's member list, not the graphics themselves: 0 is the stack and
  // 1 is S.
  auto near = [&](double x, double y, double reach) {
    std::vector<LONG> positions;
    EXPECT_EQ(S_OK, members->MembersNear(x, y, reach, &positions));
    return positions;
  };
  // The fake member answers no location: it is always among them.
  EXPECT_EQ((std::vector<LONG>{0, 1}), near(0.2, 0, 0.5));
  EXPECT_EQ((std::vector<LONG>{1}), near(1, 0, 0.5)) << "the stack stands at (0, 0)";
  // Goes to the stack directly, so the leader is not called. The stack's mean moves from 0 to (0 +
  // 0 + 3) / 3 = 1, and the leader must not answer from the location it had before.
  stack->Add(far);
  EXPECT_EQ((std::vector<LONG>{0, 1}), near(1, 0, 0.5)) << "the stack stands at (1, 0) now";
  EXPECT_EQ((std::vector<LONG>{1}), near(0, 0, 0.5));
  // Not finding a graphic is no failure for IndexOf: it returns S_OK and writes -1, so the
  // position has to be checked.
  LONG position = -1;
  EXPECT_EQ(S_OK, members->IndexOf(ICachedGraphicPtr(single), &position));
  EXPECT_EQ(1, position);
  EXPECT_EQ(S_OK, members->IndexOf(ICachedGraphicPtr(a), &position));
  EXPECT_EQ(-1, position) << "a graphic of the stack is no member of the leader itself";
}

TEST_F(GraphicLeaderTest, RefreshNeedsAStyleAndDrawingAnEmptyLeaderDrawsNothing) {
  // Created directly, not through NewLeader, because this leader must have no style. The failed
  // refresh leaves it dirty, so a later one is still due.
  IGraphicLeaderPtr leader(Create<IGraphicLeader>(CLSID_GraphicLeader));
  CComPtr<FakeMember> a = FakeMember::Make("A", 0, 0);
  AddTo(leader, a);
  ICachedGraphicPtr cached(leader);
  EXPECT_EQ(E_FAIL, cached->Refresh(nullptr));
  VARIANT_BOOL dirty = VARIANT_FALSE;
  cached->get_IsDirty(&dirty);
  EXPECT_EQ(VARIANT_TRUE, dirty);

  // The hull is given a symbol and switched on, so the blank picture comes from the leader having
  // no members and not from a missing setting.
  IGraphicLeaderPtr empty = NewLeader(10);
  IGraphicGroupPtr(empty)->putref_HullSymbol(SolidFill(RGB(255, 0, 0)));
  IGraphicGroupPtr(empty)->put_ShouldDrawHull(VARIANT_TRUE);
  testsupport::TestDisplay display(100, 100, -10, -10, 10, 10);
  display.Start();
  EXPECT_EQ(S_OK, ICachedGraphicPtr(empty)->Draw(display.Display(), nullptr));
  display.Finish();
  EXPECT_EQ(0, display.CountNot(graphictest::kWhite));
}

TEST_F(GraphicLeaderTest, DrawsItsFigureAndThenEveryMemberInTheQuadrant) {
  IGraphicLeaderPtr leader = NewLeader(2);
  CComPtr<FakeMember> a = FakeMember::Make("A", 0, 0), b = FakeMember::Make("B", 0, 0);
  AddTo(leader, a);
  AddTo(leader, b);
  ILineSymbolPtr red = Line(RGB(255, 0, 0), 2);
  // The symbol is set on the style object the leader hands out, without giving the style back. The
  // red pixel checked below shows that drawing uses that same object.
  IGraphicLeaderStylePtr style;
  leader->get_Style(&style);
  style->putref_LineSymbol(red);
  testsupport::TestDisplay display(100, 100, -5, -5, 5, 5);
  display.Start();
  ASSERT_EQ(S_OK, ICachedGraphicPtr(leader)->Draw(display.Display(), nullptr));
  display.Finish();
  EXPECT_EQ((std::vector<quolQuadrantEnum>{quolQuadrantUR}), a->leaderDraws);
  // Drawing a dirty leader refreshes it first, and each member with it; no Refresh was called by
  // the test.
  EXPECT_EQ(1, a->refreshes);
  // The leader line from the start point (0, 0) to the elbow (1, 1).
  EXPECT_TRUE(testsupport::NearColour(RGB(255, 0, 0), display.PixelAtMap(0.5, 0.5)));
  VARIANT_BOOL dirty = VARIANT_TRUE;
  ICachedGraphicPtr(leader)->get_IsDirty(&dirty);
  EXPECT_EQ(VARIANT_FALSE, dirty);

  // Without a style the figure is not drawn; the members still are.
  leader->putref_Style(nullptr);
  // The display still holds the red figure of the first draw, which would spoil the count of
  // coloured pixels.
  display.Clear(graphictest::kWhite);
  display.Start();
  EXPECT_EQ(S_OK, ICachedGraphicPtr(leader)->Draw(display.Display(), nullptr));
  display.Finish();
  EXPECT_EQ(0, display.CountNot(graphictest::kWhite));
  EXPECT_EQ(2u, a->leaderDraws.size());
}

// The figure of a one-member bracket leader at the origin with size 10 and the elbow at (5, 5), turned.
std::vector<Path> TurnedBracket(double angle) {
  std::vector<Path> turned;
  // Both arms share the start (0, 0) and the elbow (5, 5). The spine then runs half the size up to
  // y = 10 and down to y = 0, and each end reaches a fifth of the size, 2 units, to the right.
  for (std::vector<Pt> arm : {std::vector<Pt>{{0, 0}, {5, 5}, {5, 10}, {7, 10}}, std::vector<Pt>{{0, 0}, {5, 5}, {5, 0}, {7, 0}}}) {
    // Turns about the origin, which is the leader's start point here. Both new coordinates are
    // worked out from the old p before it is assigned. At a quarter turn (5, 10) becomes (-10, 5).
    for (Pt& p : arm) p = {p.x * std::cos(angle) - p.y * std::sin(angle), p.x * std::sin(angle) + p.y * std::cos(angle)};
    turned.push_back(arm);
  }
  return turned;
}

// Compares arm by arm and point by point, so the order of both matters. The size checks are
// ASSERTs because the loops index by the expected counts; an ASSERT leaves just this helper, which
// is why it returns void. The tolerance absorbs the rounding of sine and cosine.
void ExpectFigure(const std::vector<Path>& expected, IUnknown* leader, const std::string& what) {
  std::vector<IGeometryPtr> figure = FigureOf(leader);
  ASSERT_EQ(expected.size(), figure.size()) << what;
  for (size_t i = 0; i < expected.size(); ++i) {
    std::vector<Path> paths = PathsOf(figure[i]);
    ASSERT_EQ(1u, paths.size()) << what;
    ASSERT_EQ(expected[i].size(), paths[0].size()) << what;
    for (size_t k = 0; k < expected[i].size(); ++k) {
      EXPECT_NEAR(expected[i][k].x, paths[0][k].x, 1e-9) << what << " arm " << i << " point " << k;
      EXPECT_NEAR(expected[i][k].y, paths[0][k].y, 1e-9) << what << " arm " << i << " point " << k;
    }
  }
}

TEST_F(GraphicLeaderTest, AnAngleTurnsTheFigureOnceAlsoAfterTheNextRefresh) {
  IGraphicLeaderPtr leader = NewLeader(10);
  CComPtr<FakeMember> a = FakeMember::Make("A", 0, 0);
  AddTo(leader, a);
  ICachedGraphicPtr cached(leader);
  ASSERT_EQ(S_OK, cached->Refresh(nullptr));
  ExpectFigure(TurnedBracket(0), leader, "unturned");

  // The angle is absolute, not added to the last one. Going from 90 to 30 degrees would end at 120
  // if put_Angle turned the already turned figure further.
  for (double angle : {std::numbers::pi / 2, std::numbers::pi / 6}) {
    ASSERT_EQ(S_OK, cached->put_Angle(angle));
    ExpectFigure(TurnedBracket(angle), leader, "turned at once");
    ASSERT_EQ(S_OK, cached->Refresh(nullptr));
    ExpectFigure(TurnedBracket(angle), leader, "rebuilt");
    EXPECT_DOUBLE_EQ(angle, a->angle);
    // The member's anchor turns with the figure: unturned it lies at (5 + 0.4 * 10 + 1, 5).
    const Pt anchor = a->Anchor();
    // The unturned anchor is (10, 5). At a quarter turn it must lie at (-5, 10), so the anchor
    // turns about the start point and not about itself.
    EXPECT_NEAR(10 * std::cos(angle) - 5 * std::sin(angle), anchor.x, 1e-9);
    EXPECT_NEAR(10 * std::sin(angle) + 5 * std::cos(angle), anchor.y, 1e-9);
  }
}

TEST_F(GraphicLeaderTest, MovesShiftTheElbowAloneUntilTheNextRefresh) {
  IGraphicLeaderPtr leader = NewLeader(10);
  CComPtr<FakeMember> a = FakeMember::Make("A", 0, 0);
  AddTo(leader, a);
  ICachedGraphicPtr cached(leader);
  // Gives the member an anchor and leaves the leader clean, so that both the unchanged anchor and
  // the dirty flag after the move mean something.
  cached->Refresh(nullptr);
  const Pt anchor = a->Anchor();
  ASSERT_EQ(S_OK, ITransform2DPtr(leader)->Move(10, -2));
  EXPECT_DOUBLE_EQ(15, ElbowOf(leader).x);
  EXPECT_DOUBLE_EQ(3, ElbowOf(leader).y);
  EXPECT_DOUBLE_EQ(0, StartOf(leader).x);
  EXPECT_DOUBLE_EQ(anchor.x, a->Anchor().x) << "the members move at the next refresh";
  VARIANT_BOOL dirty = VARIANT_FALSE;
  cached->get_IsDirty(&dirty);
  EXPECT_EQ(VARIANT_TRUE, dirty);
  testsupport::TestDisplay display(50, 50, -10, -10, 30, 30);
  display.Start();
  // The draw refreshes the dirty leader, and this is when the member's anchor catches up with the
  // 10 units the elbow moved.
  EXPECT_EQ(S_OK, cached->Draw(display.Display(), nullptr));
  display.Finish();
  EXPECT_DOUBLE_EQ(anchor.x + 10, a->Anchor().x);

  ILinePtr vector(Create<ILine>(CLSID_Line));
  // Only the difference of the end points counts: (4 - 1, 5 - 1) = (3, 4), which takes the elbow
  // from (15, 3) to (18, 7).
  vector->PutCoords(At(1, 1), At(4, 5));
  ASSERT_EQ(S_OK, ITransform2DPtr(leader)->MoveVector(vector));
  EXPECT_DOUBLE_EQ(18, ElbowOf(leader).x);
  EXPECT_DOUBLE_EQ(7, ElbowOf(leader).y);

  // Clear empties the members and keeps the rest.
  IGraphicGroupPtr(leader)->Clear();
  LONG count = 1;
  leader->get_Count(&count);
  EXPECT_EQ(0, count);
  EXPECT_DOUBLE_EQ(18, ElbowOf(leader).x);
  // Unlike Remove, Clear does not reset the flag on the graphics it drops.
  EXPECT_EQ(VARIANT_TRUE, a->leadered);
}

TEST_F(GraphicLeaderTest, HitsItsOwnShapesWithinTheToleranceButNotItsMembers) {
  IGraphicLeaderPtr leader = NewLeader(10);
  CComPtr<FakeMember> a = FakeMember::Make("A", 0, 0);
  AddTo(leader, a);
  ICachedGraphicPtr cached(leader);
  cached->Refresh(nullptr);
  VARIANT_BOOL hit = VARIANT_FALSE;
  // The spine of the bracket runs along x = 5 from y = 0 to y = 10.
  EXPECT_EQ(S_OK, cached->HitTest(6, 8, 1, &hit));
  EXPECT_EQ(VARIANT_TRUE, hit) << "exactly at the tolerance";
  cached->HitTest(6.5, 8, 1, &hit);
  EXPECT_EQ(VARIANT_FALSE, hit);
  // The anchor is at (10, 5), well clear of the arms, which end at x = 7. A hit with so small a
  // tolerance could come from the member alone.
  const Pt anchor = a->Anchor();
  cached->HitTest(anchor.x, anchor.y, 0.1, &hit);
  EXPECT_EQ(VARIANT_FALSE, hit) << "a member is not the leader's shape";
  EXPECT_EQ(E_POINTER, cached->HitTest(0, 0, 1, nullptr));
}

TEST_F(GraphicLeaderTest, ALoadedElbowSurvivesTheGraphicsAddedBackUntilTheNextDraw) {
  IGraphicLeaderPtr saved = NewLeader(10);
  CComPtr<FakeMember> a = FakeMember::Make("A", 0, 0);
  a->oid = 7;
  AddTo(saved, a);
  // Moves the elbow away from (5, 5), where adding A placed it, so that the saved value can be
  // told from a computed one.
  ICachedGraphicPtr(saved)->putref_Geometry(At(40, 30));
  CComPtr<IStream> bytes = styletest::NewMemoryStream();
  ASSERT_EQ(S_OK, CComQIPtr<IPersistStream>(saved.GetInterfacePtr())->Save(bytes, TRUE));
  // Saving leaves the stream's position at its end, and Load would find nothing to read from
  // there.
  styletest::Rewind(bytes);

  IGraphicLeaderPtr loaded = NewLeader(10);
  ASSERT_EQ(S_OK, CComQIPtr<IPersistStream>(loaded.GetInterfacePtr())->Load(bytes));
  VARIANT_BOOL persisted = VARIANT_FALSE;
  loaded->IsOIDPersisted(7, &persisted);
  EXPECT_EQ(VARIANT_TRUE, persisted);
  // Stands at x = 2, so a newly placed elbow would be at 7 and not at the loaded 40.
  CComPtr<FakeMember> again = FakeMember::Make("A", 2, 0);
  AddTo(loaded, again);
  EXPECT_DOUBLE_EQ(40, ElbowOf(loaded).x) << "the loaded elbow stays";
  EXPECT_DOUBLE_EQ(2, StartOf(loaded).x) << "the start point follows the graphics added back";

  testsupport::TestDisplay display(50, 50, -10, -10, 60, 60);
  display.Start();
  EXPECT_EQ(S_OK, ICachedGraphicPtr(loaded)->Draw(display.Display(), nullptr));
  display.Finish();
  VARIANT_BOOL empty = VARIANT_FALSE;
  // Empties the leader, since it is the first member added to an empty one that places the elbow:
  // 20 + 5 = 25. The draw before it has ended the hold on the loaded elbow.
  RemoveFrom(loaded, again, &empty);
  CComPtr<FakeMember> later = FakeMember::Make("B", 20, 20);
  AddTo(loaded, later);
  EXPECT_DOUBLE_EQ(25, ElbowOf(loaded).x) << "after a draw the first member places the elbow again";
}

}  // namespace
}  // namespace decluttertest
