// The graphic stack through the built library: membership, the current graphic and paging, the mean
// location every member is anchored at, the fanned drawing (by the members' calls and by pixels), hit test,
// refresh, size and angle, and transformations.
#include <map>
#include <sstream>

#include "tests/core/decluttering/DeclutterTestSupport.h"

namespace decluttertest {
namespace {

// Exercises the graphic stack, mostly with fakes found by a short label and, where pixels or
// bounds matter, with real graphics. A test that needs a member away from the origin puts its own
// fake in the map before adding it to the stack, since Member makes one at (0, 0) on first use.
class GraphicStackTest : public DeclutterTest {
 protected:
  // Members by label, made on first use at the origin.
  FakeMember* Member(const std::string& label) {
    // The map holds the reference, so the raw pointer returned is good until the label is given
    // another fake. Asking twice for a label yields the same object, which lets a sequence remove
    // or add again the graphic it added.
    auto found = m_members.find(label);
    if (found == m_members.end()) found = m_members.emplace(label, FakeMember::Make(label, 0, 0)).first;
    return found->second;
  }
  IStackable* Stackable(const std::string& label) { return Member(label); }
  // Gives the current graphic's label, or "none" when the stack has none. The name is narrowed
  // character by character, which is enough for the plain ASCII labels used here.
  static std::string CurrentOf(IGraphicStack* stack) {
    IStackablePtr current;
    EXPECT_EQ(S_OK, stack->get_CurrentGraphic(&current));
    if (!current) return "none";
    CComBSTR name;
    ICachedGraphicPtr(current)->get_Name(&name);
    std::wstring text(name.m_str);
    return std::string(text.begin(), text.end());
  }

  std::map<std::string, CComPtr<FakeMember>> m_members;
};

TEST_F(GraphicStackTest, NewStackHasNoMembers) {
  IGraphicStackPtr stack = NewStack();
  IStackablePtr graphic;
  EXPECT_EQ(S_OK, stack->get_CurrentGraphic(&graphic));
  EXPECT_FALSE(graphic);
  EXPECT_EQ(S_OK, stack->get_NextGraphic(&graphic));
  EXPECT_FALSE(graphic);
  EXPECT_EQ(S_OK, stack->get_PreviousGraphic(&graphic));
  EXPECT_FALSE(graphic);
  // The out values in this test start as something other than the expected answer, so each check
  // proves that the call wrote its result.
  VARIANT_BOOL hit = VARIANT_TRUE;
  EXPECT_EQ(S_OK, ICachedGraphicPtr(stack)->HitTest(0, 0, 100, &hit));
  EXPECT_EQ(VARIANT_FALSE, hit);
  quolQuadrantEnum quadrant = quolQuadrantUL;
  stack->get_DrawQuadrant(&quadrant);
  EXPECT_EQ(quolQuadrantLR, quadrant);
  VARIANT_BOOL stacked = VARIANT_FALSE;
  IStackablePtr(stack)->get_IsStacked(&stacked);
  EXPECT_EQ(VARIANT_TRUE, stacked);
  CComBSTR name;
  ICachedGraphicPtr(stack)->get_Name(&name);
  // A GUID in text form without braces: 32 hex digits and 4 hyphens, the first hyphen at index 8.
  // The length is asserted first because the next checks index into the string.
  ASSERT_EQ(36u, name.Length());
  EXPECT_NE(L'{', name.m_str[0]);
  EXPECT_EQ(L'-', name.m_str[8]);
}

// A sequence of operations on a stack and the members and current graphic it ends with. "+A" adds A, "-A"
// removes it, ">" and "<" page forward and back, "c" clears.
struct StackSequence {
  // Steps are separated by spaces. The expected members are their labels joined in stack order,
  // and the expected current graphic is a label or "none".
  const char* operations;
  const char* members;
  const char* current;
};

// Without this GoogleTest would print the struct as raw bytes, that is as pointer values, which
// say nothing and can differ between runs.
void PrintTo(const StackSequence& c, std::ostream* out) {
  *out << testing::PrintToString(std::string(c.operations ? c.operations : ""));
}

class StackSequenceTest : public GraphicStackTest, public ::testing::WithParamInterface<StackSequence> {};

TEST_P(StackSequenceTest, EndsWithTheMembersInOrderAndTheCurrentGraphic) {
  IGraphicStackPtr stack = NewStack();
  std::istringstream operations(GetParam().operations);
  // The first character chooses the operation and the rest is the label.
  for (std::string step; operations >> step;) {
    IStackablePtr paged;
    VARIANT_BOOL empty = VARIANT_FALSE;
    switch (step[0]) {
      case '+':
        ASSERT_EQ(S_OK, stack->Add(Stackable(step.substr(1))));
        break;
      // Removing a graphic the stack does not hold also returns S_OK, as the case with X needs.
      case '-':
        ASSERT_EQ(S_OK, stack->Remove(Stackable(step.substr(1)), &empty));
        break;
      case '>':
        // Reading the next or previous graphic is what pages: the getter moves the current
        // position. The graphic returned is not needed, as the current one is read at the end.
        ASSERT_EQ(S_OK, stack->get_NextGraphic(&paged));
        break;
      case '<':
        ASSERT_EQ(S_OK, stack->get_PreviousGraphic(&paged));
        break;
      case 'c':
        ASSERT_EQ(S_OK, IGraphicGroupPtr(stack)->Clear());
        break;
    }
  }
  std::string members;
  for (const std::string& label : LabelsOf(stack)) members += label;
  EXPECT_EQ(GetParam().members, members);
  EXPECT_EQ(GetParam().current, CurrentOf(stack));
}

// Add inserts after the current graphic and makes the new one current: in A, B, C paged back to A,
// D lands second. Paging wraps at both ends. Remove keeps the current position, not the graphic:
// with C current at position 2 of A, B, C, D, removing A leaves D there. If the position falls off
// the end it moves to the new last one. Of duplicates the first goes, so A, B, A becomes B, A.
INSTANTIATE_TEST_SUITE_P(Sequences, StackSequenceTest,
                         ::testing::Values(StackSequence{"+A +B", "AB", "B"},
                                           StackSequence{"+A +B +C", "ABC", "C"},
                                           StackSequence{"+A +B +C < < +D", "ADBC", "D"},
                                           StackSequence{"+A +B +C >", "ABC", "A"},
                                           StackSequence{"+A +B +C > <", "ABC", "C"},
                                           StackSequence{"+A +B +C +D < -A", "BCD", "D"},
                                           StackSequence{"+A +B +C +D -D", "ABC", "C"},
                                           StackSequence{"+A +B -B -A", "", "none"},
                                           StackSequence{"+A +B -X", "AB", "B"},
                                           StackSequence{"+A +A", "AA", "A"},
                                           StackSequence{"+A +B +A -A", "BA", "A"},
                                           StackSequence{"+A +B c +C", "C", "C"}));

TEST_F(GraphicStackTest, RemovingMarksTheGraphicAndTellsWhetherTheStackIsEmpty) {
  IGraphicStackPtr stack = NewStack();
  VARIANT_BOOL empty = VARIANT_FALSE;
  // A stack does not report a stranger through its HRESULT, unlike the leader, which answers
  // S_FALSE. The flag still tells the truth about the stack: true here, false for X further down.
  EXPECT_EQ(S_OK, stack->Remove(Stackable("A"), &empty));
  EXPECT_EQ(VARIANT_TRUE, empty) << "a stack that was empty already";

  stack->Add(Stackable("A"));
  stack->Add(Stackable("B"));
  EXPECT_EQ(VARIANT_TRUE, Member("A")->stacked);
  // Adding already anchors the member; no refresh or draw is needed.
  EXPECT_TRUE(Member("A")->anchor);
  EXPECT_EQ(S_OK, stack->Remove(Stackable("X"), &empty));
  EXPECT_EQ(VARIANT_FALSE, empty);
  EXPECT_EQ(S_OK, stack->Remove(Stackable("A"), &empty));
  EXPECT_EQ(VARIANT_FALSE, empty);
  EXPECT_EQ(VARIANT_FALSE, Member("A")->stacked);
  EXPECT_FALSE(Member("A")->anchor);
  EXPECT_EQ(S_OK, stack->Remove(Stackable("B"), &empty));
  EXPECT_EQ(VARIANT_TRUE, empty);
  EXPECT_EQ(E_POINTER, stack->Remove(Stackable("B"), nullptr));
}

TEST_F(GraphicStackTest, ItsPointIsTheMeanLocationEveryMemberIsAnchoredAt) {
  IGraphicStackPtr stack = NewStack();
  Member("A");
  m_members["B"] = FakeMember::Make("B", 2, 4);
  m_members["C"] = FakeMember::Make("C", 4, 2);
  stack->Add(Stackable("A"));
  stack->Add(Stackable("B"));
  IGeometryPtr geometry;
  // The geometry is fetched once and read again after each change, which works because the stack
  // moves its one point in place. Replacing that object would leave this pointer, and the members'
  // anchors, on an old location.
  ICachedGraphicPtr(stack)->get_Geometry(&geometry);
  Pt point = PointOf(IPointPtr(geometry));
  EXPECT_DOUBLE_EQ(1, point.x);
  EXPECT_DOUBLE_EQ(2, point.y);

  // The mean goes from ((0 + 2) / 2, (0 + 4) / 2) = (1, 2) to (6 / 3, 6 / 3) = (2, 2).
  stack->Add(Stackable("C"));
  point = PointOf(IPointPtr(geometry));
  EXPECT_DOUBLE_EQ(2, point.x);
  EXPECT_DOUBLE_EQ(2, point.y);
  for (const char* label : {"A", "B", "C"}) {
    EXPECT_EQ(IPointPtr(geometry).GetInterfacePtr(), Member(label)->anchor.p) << label << " shares the stack's point";
    EXPECT_DOUBLE_EQ(8, Member(label)->size) << label;
  }

  VARIANT_BOOL empty = VARIANT_FALSE;
  // The mean follows each removal: (3, 3) once A is gone, then C's own (4, 2). Removing C leaves
  // nothing to average, so the point keeps that value.
  for (const char* label : {"A", "B", "C"}) stack->Remove(Stackable(label), &empty);
  EXPECT_EQ(VARIANT_TRUE, empty);
  point = PointOf(IPointPtr(geometry));
  EXPECT_DOUBLE_EQ(4, point.x) << "the point stays where the last member left it";
  EXPECT_DOUBLE_EQ(2, point.y);
}

TEST_F(GraphicStackTest, AMemberStandingAtNoPointStopsTheMeanLocation) {
  IGraphicStackPtr stack = NewStack();
  m_members["A"] = FakeMember::Make("A", 2, 4);
  m_members["L"] = FakeMember::Make("L", 100, 100);
  Member("L")->atPoint = false;
  ASSERT_EQ(S_OK, stack->Add(Stackable("A")));
  // The failure does not undo the insertion. L is in the list and marked as stacked, but the step
  // that finds the mean stops, and the anchoring after it is not reached. A caller who sees the
  // error still has to remove the graphic.
  EXPECT_EQ(E_POINTER, stack->Add(Stackable("L")));
  LONG count = 0;
  stack->get_StackCount(&count);
  EXPECT_EQ(2, count) << "inserted before the stop";
  EXPECT_EQ(VARIANT_TRUE, Member("L")->stacked);
  EXPECT_FALSE(Member("L")->anchor) << "not anchored after the stop";
  IGeometryPtr geometry;
  ICachedGraphicPtr(stack)->get_Geometry(&geometry);
  Pt point = PointOf(IPointPtr(geometry));
  // Had L's (100, 100) been counted, the point would be at (51, 52).
  EXPECT_DOUBLE_EQ(2, point.x) << "the point has not moved";
  EXPECT_DOUBLE_EQ(4, point.y);

  // Without it the mean is found again.
  VARIANT_BOOL empty = VARIANT_TRUE;
  ASSERT_EQ(S_OK, stack->Remove(Stackable("L"), &empty));
  EXPECT_EQ(VARIANT_FALSE, empty);
  m_members["B"] = FakeMember::Make("B", 4, 0);
  // With L gone the mean is ((2 + 4) / 2, (4 + 0) / 2) = (3, 2), so the earlier failure leaves no
  // lasting effect.
  ASSERT_EQ(S_OK, stack->Add(Stackable("B")));
  point = PointOf(IPointPtr(geometry));
  EXPECT_DOUBLE_EQ(3, point.x);
  EXPECT_DOUBLE_EQ(2, point.y);
}

TEST_F(GraphicStackTest, DrawsTheOthersFromTheLastPositionDownAndTheCurrentOneLast) {
  IGraphicStackPtr stack = NewStack();
  std::vector<std::string> log;
  for (const char* label : {"A", "B", "C"}) {
    // The fakes share one log, which is what shows the order of drawing across members.
    Member(label)->log = &log;
    stack->Add(Stackable(label));
  }
  IStackablePtr paged;
  stack->get_PreviousGraphic(&paged);  // B
  // The fakes just record their calls, so no display is needed.
  ASSERT_EQ(S_OK, ICachedGraphicPtr(stack)->Draw(nullptr, nullptr));
  // The number is the position handed to the member, with -1 marking the current one. Drawing from
  // the highest position down puts nearer frames over farther ones, and the current graphic on
  // top.
  EXPECT_EQ((std::vector<std::string>{"C stack 2", "A stack 0", "B stack -1"}), log);
  EXPECT_EQ(quolQuadrantLR, Member("C")->stackDraws.back().second);

  // Inside a leader the quadrant folds onto the lower half and stays so.
  for (auto [given, drawn] : {std::pair{quolQuadrantUR, quolQuadrantLR}, std::pair{quolQuadrantUL, quolQuadrantLL},
                              std::pair{quolQuadrantLL, quolQuadrantLL}}) {
    // The fold keeps left or right and turns upper into lower: UR becomes LR and UL becomes LL.
    // The result is stored in the stack, so a later plain draw uses it too.
    ASSERT_EQ(S_OK, ILeaderablePtr(stack)->Draw(nullptr, nullptr, given));
    EXPECT_EQ(drawn, Member("A")->stackDraws.back().second) << given;
    quolQuadrantEnum kept = quolQuadrantUR;
    stack->get_DrawQuadrant(&kept);
    EXPECT_EQ(drawn, kept);
  }
}

TEST_F(GraphicStackTest, FansTheOtherFramesIntoTheQuadrantByAnEighthOfTheSizePerPosition) {
  // 200 pixels over 20 map units make 10 pixels a unit, so the half-unit offsets sampled below are
  // 5 pixels from a frame's edge.
  testsupport::TestDisplay display(200, 200, -10, -10, 10, 10);
  for (quolQuadrantEnum quadrant : {quolQuadrantLR, quolQuadrantUL}) {
    // With size 8 a step is 8 / 8 = 1 unit, and a frame is moved by its position plus one steps.
    IGraphicStackPtr stack = NewStack(8);
    std::vector<IFEGraphicPtr> graphics;
    for (int i = 0; i < 3; ++i) {
      graphics.push_back(Make(L"SFGPUCI--------", 0, 0, 8));
      stack->Add(IStackablePtr(graphics.back()));
    }
    IStackablePtr paged;
    stack->get_PreviousGraphic(&paged);  // the middle one is current
    stack->put_DrawQuadrant(quadrant);
    display.Clear(graphictest::kWhite);
    display.Start();
    ASSERT_EQ(S_OK, ICachedGraphicPtr(stack)->Draw(display.Display(), nullptr));
    display.Finish();
    display.Dump(quadrant == quolQuadrantLR ? "stack-fan-lower-right" : "stack-fan-upper-left");

    // The current graphic's frame is drawn at its place; the frame at position 2 is moved by 3 units, the
    // one at position 0 by 1 unit, and nothing lies beyond.
    graphictest::Box current = BoundsOn(graphics[1], display.Display());
    // The signs point the way the fan opens: right and down for the lower right, left and up for
    // the upper left.
    const double sx = quadrant == quolQuadrantLR ? 1 : -1, sy = -sx;
    // Picks the corner of the current frame that faces the fan. The box holds left, bottom, right
    // and top in that order.
    const double edgeX = sx > 0 ? current[2] : current[0], edgeY = sy < 0 ? current[1] : current[3];
    // Two units out lies beyond the frame moved by 1 and inside the one moved by 3. The sample at
    // half a unit is covered by both, and the one at 3.5 by neither.
    EXPECT_TRUE(testsupport::NearColour(graphictest::kFriendFill, display.PixelAtMap(edgeX + 2 * sx, edgeY + 2 * sy)))
        << "only the frame at position 2 covers this";
    EXPECT_TRUE(testsupport::NearColour(graphictest::kFriendFill,
                                        display.PixelAtMap(edgeX + 0.5 * sx, edgeY + 0.5 * sy)));
    EXPECT_EQ(graphictest::kWhite, display.PixelAtMap(edgeX + 3.5 * sx, edgeY + 3.5 * sy));
    const double oppositeX = sx > 0 ? current[0] : current[2], oppositeY = sy < 0 ? current[3] : current[1];
    EXPECT_EQ(graphictest::kWhite, display.PixelAtMap(oppositeX - sx, oppositeY - sy)) << "nothing on the other side";
  }
}

TEST_F(GraphicStackTest, HitsOnlyTheCurrentGraphicAsLastDrawn) {
  testsupport::TestDisplay display(200, 200, -10, -10, 10, 10);
  IGraphicStackPtr stack = NewStack(8);
  IFEGraphicPtr first = Make(L"SFGPUCI--------", 0, 0, 8), second = Make(L"SFGPUCI--------", 0, 0, 8);
  stack->Add(IStackablePtr(first));
  stack->Add(IStackablePtr(second));
  ICachedGraphicPtr cached(stack);
  VARIANT_BOOL hit = VARIANT_TRUE;
  // Even a tolerance of 100 finds nothing, because the hit test relies on what the last draw left
  // behind.
  cached->HitTest(0, 0, 100, &hit);
  EXPECT_EQ(VARIANT_FALSE, hit) << "never drawn";

  display.Start();
  cached->Draw(display.Display(), nullptr);
  display.Finish();
  graphictest::Box box = BoundsOn(second, display.Display());
  cached->HitTest(0.5 * (box[0] + box[2]), 0.5 * (box[1] + box[3]), 0, &hit);
  EXPECT_EQ(VARIANT_TRUE, hit);
  // Half a unit right of and below the current frame. The other graphic, at position 0, is moved 1
  // unit that way by the default quadrant and covers this place.
  cached->HitTest(box[2] + 0.5, box[1] - 0.5, 0, &hit);
  EXPECT_EQ(VARIANT_FALSE, hit) << "only the fanned frame of the other member lies here";
  cached->HitTest(box[2] + 0.5, box[1] - 0.5, 100, &hit);
  EXPECT_EQ(VARIANT_FALSE, hit) << "the tolerance changes nothing";
}

TEST_F(GraphicStackTest, RefreshGivesTheMembersItsAngleAndAnchorAndCleansIt) {
  IGraphicStackPtr stack = NewStack();
  stack->Add(Stackable("A"));
  stack->Add(Stackable("B"));
  ICachedGraphicPtr cached(stack);
  // The new angle marks the stack dirty but is passed on to the members at the next refresh, which
  // Draw runs here by itself.
  cached->put_Angle(0.5);
  VARIANT_BOOL dirty = VARIANT_FALSE;
  cached->get_IsDirty(&dirty);
  ASSERT_EQ(VARIANT_TRUE, dirty);
  IPointPtr outside(Create<IPoint>(CLSID_Point));
  outside->PutCoords(7, 9);
  // The stack takes this point object itself as its anchor. The members are then compared by
  // pointer, so they must hold this very point and not a copy at (7, 9).
  IGraphicCalloutPtr(stack)->putref_AnchorPoint(outside);
  cached->Draw(nullptr, nullptr);
  cached->get_IsDirty(&dirty);
  EXPECT_EQ(VARIANT_FALSE, dirty);
  for (const char* label : {"A", "B"}) {
    EXPECT_DOUBLE_EQ(0.5, Member(label)->angle);
    EXPECT_EQ(outside.GetInterfacePtr(), Member(label)->anchor.p) << label << " anchored where the stack is put";
    EXPECT_EQ(1, Member(label)->refreshes);
  }

  // A size given again still marks the stack dirty and reaches every member; the same angle changes nothing.
  Member("A")->size = 0;
  // A's size was zeroed behind the stack's back, so finding 8 again shows that the call hands the
  // size down even when the stack's own value is unchanged.
  cached->put_Size(8);
  cached->get_IsDirty(&dirty);
  EXPECT_EQ(VARIANT_TRUE, dirty);
  EXPECT_DOUBLE_EQ(8, Member("A")->size);
  // Cleans the stack first; otherwise the flag left by put_Size would hide whether giving the same
  // angle sets it.
  cached->Refresh(nullptr);
  cached->put_Angle(0.5);
  cached->get_IsDirty(&dirty);
  EXPECT_EQ(VARIANT_FALSE, dirty);

  // The flag is passed down to the members, including B, so their next draw builds them again.
  cached->put_IsDirty(VARIANT_TRUE);
  EXPECT_EQ(VARIANT_TRUE, Member("B")->dirty);
}

// The others are drawn as their frames only: a refresh builds the current graphic, each other as it draws, once.
TEST_F(GraphicStackTest, RefreshBuildsTheCurrentGraphicAndTheOthersAsTheyDraw) {
  IGraphicStackPtr stack = NewStack();
  for (const char* label : {"A", "B", "C"}) stack->Add(Stackable(label));
  ICachedGraphicPtr cached(stack);
  const std::string current = CurrentOf(stack);
  ASSERT_EQ(S_OK, cached->Refresh(nullptr));
  for (const char* label : {"A", "B", "C"}) {
    const bool isCurrent = label == current;
    // Refreshing the stack leaves the others dirty, so a clean stack may hold dirty members. Code
    // that reads a member that is not current can't take it as built before the stack has drawn.
    EXPECT_EQ(isCurrent ? 1 : 0, Member(label)->refreshes) << label;
    EXPECT_EQ(isCurrent ? VARIANT_FALSE : VARIANT_TRUE, Member(label)->dirty) << label;
  }
  ASSERT_EQ(S_OK, cached->Draw(nullptr, nullptr));
  // The second draw is there to show that members built by the first are not built again: the
  // counts stay at one.
  ASSERT_EQ(S_OK, cached->Draw(nullptr, nullptr));
  for (const char* label : {"A", "B", "C"}) {
    EXPECT_EQ(1, Member(label)->refreshes) << label;
    EXPECT_EQ(VARIANT_FALSE, Member(label)->dirty) << label;
  }
}

TEST_F(GraphicStackTest, ScaleMovesTheMembersButNotTheStacksPoint) {
  IGraphicStackPtr stack = NewStack();
  m_members["A"] = FakeMember::Make("A", 2, 2);
  m_members["B"] = FakeMember::Make("B", 4, 4);
  stack->Add(Stackable("A"));
  stack->Add(Stackable("B"));
  IPointPtr origin(Create<IPoint>(CLSID_Point));
  origin->PutCoords(0, 0);
  // The members move from 2 and 4 to 4 and 8, whose mean would be 6. Scale does not work the mean
  // out again, so the stack's point stays at 3.
  ASSERT_EQ(S_OK, ITransform2DPtr(stack)->Scale(origin, 2, 2));
  EXPECT_DOUBLE_EQ(4, Member("A")->x);
  EXPECT_DOUBLE_EQ(8, Member("B")->x);
  IGeometryPtr geometry;
  ICachedGraphicPtr(stack)->get_Geometry(&geometry);
  EXPECT_DOUBLE_EQ(3, PointOf(IPointPtr(geometry)).x);
  // A stack cannot be moved this way, though a leader supports the same call.
  EXPECT_EQ(E_NOTIMPL, ITransform2DPtr(stack)->Move(1, 1));
}

TEST_F(GraphicStackTest, PlacesItselfInALeaderByTheSizeOfItsCurrentGraphic) {
  IGraphicStackPtr stack = NewStack();
  double distance = 0;
  // The distance is asked of the current graphic, so an empty stack has no answer and fails. A
  // caller has to handle this before placing a stack in a leader.
  EXPECT_EQ(E_POINTER, ILeaderablePtr(stack)->get_SideToCenterDistance(&distance)) << "no current graphic";
  Member("A")->sideToCenter = 3;
  Member("B")->sideToCenter = 5;
  stack->Add(Stackable("A"));
  stack->Add(Stackable("B"));
  EXPECT_EQ(S_OK, ILeaderablePtr(stack)->get_SideToCenterDistance(&distance));
  // B was added last and is current, so its 5 is returned; the 3 of A plays no part.
  EXPECT_DOUBLE_EQ(5, distance);
}

}  // namespace
}  // namespace decluttertest
