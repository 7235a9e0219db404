// QuolGroupElement drawing: stack offsets, the leader column and line with its anchor marker, the manual
// line to the anchor, plain drawing with declutter off, and the bounds the leader adds. By pixels and by
// where the members end up.
#include "tests/symbols/elements/ElementsTestSupport.h"

namespace symboltest {
namespace {

constexpr COLORREF kLeaderBlack = RGB(0, 0, 0);

// Each test drives one group element through several of its interfaces and draws it on a private
// display.
class GroupElementDrawingTest : public ElementsTest {
 protected:
  // Tests with several cases call this again inside their loop, to start each case with a new
  // group and a blank display.
  void SetUp() override {
    ElementsTest::SetUp();
    group = Make<IQuolGroupElement>(CLSID_QuolGroupElement);
    // members and leader are further interfaces of the same object as group, so a setting made
    // through one shows in the others.
    members = As<IGroupElement>(group.p);
    leader = As<IQuolLeaderElement>(group.p);
    display = std::make_unique<testsupport::TestDisplay>(200, 200, 0, 0, 200, 200);
  }
  // Turns a size in points into map units at the display's current scale, so expected positions
  // need no fixed factor.
  double Map(double points) {
    double distance = 0;
    display->Transformation()->FromPoints(points, &distance);
    return distance;
  }
  void Draw() {
    // Cleared to white first, so a line from an earlier draw cannot satisfy or spoil a pixel
    // check.
    display->Clear(RGB(255, 255, 255));
    display->Start();
    EXPECT_EQ(S_OK, As<IElement>(group.p)->Draw(display->Display(), nullptr));
    display->Finish();
  }
  std::vector<CComPtr<IElement>> AddMembers(int count, double size = 10.0) {
    std::vector<CComPtr<IElement>> added;
    for (int i = 0; i < count; ++i) {
      // The members start apart, at (40, 60), (60, 70), (80, 80) and so on; a layout that leaves
      // them in place is therefore noticed.
      added.push_back(QuolMarker(40.0 + 20 * i, 60.0 + 10 * i, size));
      EXPECT_EQ(S_OK, members->AddElement(added.back()));
    }
    return added;
  }
  // Looks at nine spots, one map unit around the point, and allows some deviation from pure black,
  // so rounding of a thin line to pixels does not fail a test.
  bool BlackNear(double x, double y) {
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (testsupport::NearColour(display->PixelAtMap(x + dx, y + dy), kLeaderBlack, 40)) return true;
    return false;
  }
  void UseLeader(quolQuadrantEnum quadrant, double anchorX, double anchorY, double baseX, double baseY) {
    group->put_DeclutterOption(quolDeclutterLeader);
    leader->put_LeaderQuadrant(quadrant);
    leader->put_Anchor(NewPoint(anchorX, anchorY));
    leader->put_Base(NewPoint(baseX, baseY));
    // Switched on last, when option, quadrant, anchor and base are all in place.
    group->put_EnableDeclutter(VARIANT_TRUE);
  }

  CComPtr<IQuolGroupElement> group;
  CComPtr<IGroupElement> members;
  CComPtr<IQuolLeaderElement> leader;
  std::unique_ptr<testsupport::TestDisplay> display;
};

TEST_F(GroupElementDrawingTest, StackSpreadsTheSymbolsByOffsetsAroundTheCentre) {
  struct Case {
    quolQuadrantEnum quadrant;
    int count;
    // The expected offset of member i is 3 * (i - count / 2) in x, with whole division, and the
    // negative of that in y; the upper left quadrant turns both signs round. With four members in
    // the lower right this gives x -6, -3, 0, 3, so the third stands in the centre. The unknown
    // quadrant 9 is laid out like the lower right.
    std::vector<std::pair<double, double>> offsets;
  } cases[] = {
      {quolQuadrantLR, 3, {{-3, 3}, {0, 0}, {3, -3}}},
      {quolQuadrantUL, 3, {{3, -3}, {0, 0}, {-3, 3}}},
      {quolQuadrantLR, 4, {{-6, 6}, {-3, 3}, {0, 0}, {3, -3}}},
      {quolQuadrantLL, 1, {{0, 0}}},
      {quolQuadrantUR, 1, {{0, 0}}},
      {static_cast<quolQuadrantEnum>(9), 3, {{-3, 3}, {0, 0}, {3, -3}}},
  };
  for (const Case& c : cases) {
    SetUp();
    auto added = AddMembers(c.count);
    group->put_DeclutterOption(quolDeclutterStack);
    As<IQuolStackElement>(group.p)->put_StackQuadrant(c.quadrant);
    group->put_EnableDeclutter(VARIANT_TRUE);
    CComPtr<IEnvelope> bounds = Make<IEnvelope>(CLSID_Envelope);
    // Taken before the draw, because drawing moves all members onto the centre of these bounds.
    As<IElement>(group.p)->QueryBounds(display->Display(), bounds);
    double x0, y0, x1, y1;
    bounds->QueryCoords(&x0, &y0, &x1, &y1);
    Draw();
    for (int i = 0; i < c.count; ++i) {
      EXPECT_EQ(c.offsets[i], OffsetsOf(added[i])) << c.quadrant << " member " << i;
      auto [x, y] = ElementXY(added[i]);
      // All members share one position afterwards; only their symbol offsets keep them apart.
      EXPECT_NEAR((x0 + x1) / 2, x, 1e-9);
      EXPECT_NEAR((y0 + y1) / 2, y, 1e-9);
    }
    // Guards against a layout that is right in numbers but puts nothing on the display.
    EXPECT_GT(display->CountNot(RGB(255, 255, 255)), 20);
  }
}

TEST_F(GroupElementDrawingTest, StackIsLaidOutAgainOnlyWhenMembersOrOptionChange) {
  auto added = AddMembers(3);
  group->put_DeclutterOption(quolDeclutterStack);
  group->put_EnableDeclutter(VARIANT_TRUE);
  Draw();
  // A new quadrant alone does not trigger a new layout: the draw below still shows the offsets of
  // the first one.
  As<IQuolStackElement>(group.p)->put_StackQuadrant(quolQuadrantUL);
  Draw();
  EXPECT_EQ(std::make_pair(-3.0, 3.0), OffsetsOf(added[0]));
  // Leaving the stack option and returning to it forces the layout, which now picks up the upper
  // left quadrant and swaps the signs.
  group->put_DeclutterOption(quolDeclutterNone);
  group->put_DeclutterOption(quolDeclutterStack);
  Draw();
  EXPECT_EQ(std::make_pair(3.0, -3.0), OffsetsOf(added[0]));
}

TEST_F(GroupElementDrawingTest, LeaderStandsTheMembersInAColumnBesideItsLine) {
  struct Case {
    quolQuadrantEnum quadrant;
    // For the upper right quadrant the first member stands half a member size right of and above
    // the base at (100, 100), and the second one full size higher, at 1.5 s.
    double columnX;  // in units of s, the map size of one member, from the base
    double firstY;
    double step;
  } cases[] = {{quolQuadrantUR, 0.5, 0.5, 1}, {quolQuadrantLL, -0.5, -0.5, -1}, {quolQuadrantLR, 0.5, -0.5, -1},
               {quolQuadrantUL, -0.5, 0.5, 1}};
  for (const Case& c : cases) {
    SetUp();
    auto added = AddMembers(2, 10.0);
    UseLeader(c.quadrant, 40, 40, 100, 100);
    Draw();
    const double s = Map(10.0);
    for (int i = 0; i < 2; ++i) {
      auto [x, y] = ElementXY(added[i]);
      EXPECT_NEAR(100 + c.columnX * s, x, 1e-9) << c.quadrant;
      EXPECT_NEAR(100 + (c.firstY + c.step * i) * s, y, 1e-9) << c.quadrant;
      // A leader moves the members' geometry and leaves the symbol offsets at zero, the reverse of
      // how a stack keeps them apart.
      EXPECT_EQ(std::make_pair(0.0, 0.0), OffsetsOf(added[i]));
    }
    // The line runs from the anchor to the base, the anchor marker sits on the anchor.
    EXPECT_TRUE(BlackNear(70, 70)) << c.quadrant;
    // The spot checked before this, (70, 70), is halfway between the anchor (40, 40) and the base
    // (100, 100), where no member stands.
    EXPECT_TRUE(BlackNear(40, 40)) << c.quadrant;
    display->Dump("group-leader-" + std::to_string(c.quadrant));
  }
}

TEST_F(GroupElementDrawingTest, LeaderWithoutLineAndWithAnAutomaticBase) {
  auto added = AddMembers(2, 10.0);
  UseLeader(quolQuadrantUR, 40, 40, 100, 100);
  // Hides the anchor marker together with the line, as the two checks below show.
  leader->put_LeaderVisible(VARIANT_FALSE);
  Draw();
  EXPECT_FALSE(BlackNear(70, 70));
  EXPECT_FALSE(BlackNear(40, 40));

  // An empty anchor becomes the centre of the members; the base is made for the draw and emptied again.
  SetUp();
  added = AddMembers(2, 10.0);
  CComPtr<IEnvelope> bounds = Make<IEnvelope>(CLSID_Envelope);
  // The centre must be read before drawing, since the draw moves the members into their column.
  As<IElement>(group.p)->QueryBounds(display->Display(), bounds);
  double x0, y0, x1, y1;
  bounds->QueryCoords(&x0, &y0, &x1, &y1);
  group->put_DeclutterOption(quolDeclutterLeader);
  group->put_EnableDeclutter(VARIANT_TRUE);
  Draw();
  CComPtr<IPoint> anchor, base;
  leader->get_Anchor(&anchor);
  leader->get_Base(&base);
  auto [ax, ay] = XY(anchor);
  EXPECT_NEAR((x0 + x1) / 2, ax, 1e-9);
  EXPECT_NEAR((y0 + y1) / 2, ay, 1e-9);
  VARIANT_BOOL empty = VARIANT_FALSE;
  base->get_IsEmpty(&empty);
  // The base used for the draw is not kept, so get_Base returns a point object that is empty.
  EXPECT_EQ(VARIANT_TRUE, empty);
  // Half a member size. It counts twice below: once from the anchor to the automatic base, and
  // once from the base to the first member's centre.
  const double c = Map(10.0) * 0.5;
  auto [mx, my] = ElementXY(added[0]);
  EXPECT_NEAR(ax + c + c, mx, 1e-9);
  EXPECT_NEAR(ay + c + c, my, 1e-9);
}

TEST_F(GroupElementDrawingTest, LeaderOfMembersWithoutPlaceKeepsItsParts) {
  // A member without a point gives the group no bounds to take an anchor from.
  CComPtr<IMarkerSymbol> symbol = Make<IMarkerSymbol>(CLSID_QuolMarkerSymbol);
  CComPtr<IElement> nowhere = Make<IElement>(CLSID_MarkerElement);
  As<IMarkerElement>(nowhere.p)->put_Symbol(symbol);
  ASSERT_EQ(S_OK, members->AddElement(nowhere));
  group->put_DeclutterOption(quolDeclutterLeader);
  group->put_EnableDeclutter(VARIANT_TRUE);
  Draw();
  CComPtr<IPoint> base;
  ASSERT_EQ(S_OK, leader->get_Base(&base));
  // The base must still exist as an object although no anchor could be worked out for it.
  EXPECT_TRUE(base);
  CComPtr<IStream> stream = NewStream();
  // Saving after such a draw shows that the leader's parts are still fit to be written.
  EXPECT_EQ(S_OK, As<IPersistStream>(group.p)->Save(stream, FALSE));
}

TEST_F(GroupElementDrawingTest, LeaderBoundsHoldTheLine) {
  AddMembers(2, 10.0);
  UseLeader(quolQuadrantUR, 5, 5, 100, 100);
  CComPtr<IEnvelope> bounds = Make<IEnvelope>(CLSID_Envelope);
  ASSERT_EQ(S_OK, As<IElement>(group.p)->QueryBounds(display->Display(), bounds));
  double x0, y0, x1, y1;
  bounds->QueryCoords(&x0, &y0, &x1, &y1);
  // The members start at x 40 and y 60, so only the anchor at (5, 5) can pull the bounds this far
  // down and left.
  EXPECT_LE(x0, 5);
  EXPECT_LE(y0, 5);
  // Two members of 10 points stand on top of each other above the base at y 100, so the bounds
  // must reach Map(20) higher.
  EXPECT_GE(y1, 100 + Map(20.0) - 1e-9);
  // A stack adds nothing to the members' bounds.
  group->put_DeclutterOption(quolDeclutterStack);
  CComPtr<IEnvelope> stackBounds = Make<IEnvelope>(CLSID_Envelope);
  As<IElement>(group.p)->QueryBounds(display->Display(), stackBounds);
  stackBounds->QueryCoords(&x0, &y0, &x1, &y1);
  // The anchor at (5, 5) is still set, but it no longer counts once the option is a stack.
  EXPECT_GT(x0, 5);
}

TEST_F(GroupElementDrawingTest, ManualLineDropsBelowTheMemberToItsAnchor) {
  CComPtr<IElement> moved = QuolMarker(50, 50, 20.0);
  CComPtr<IElement> still = QuolMarker(150, 40, 20.0);
  members->AddElement(moved);
  members->AddElement(still);
  group->put_DeclutterOption(quolDeclutterManual);
  // Sends the member to (150, 150), while its old place (50, 50) becomes the anchor of its line.
  As<IQuolDeclutterElement>(group.p)->DeclutterElement(moved, As<IGeometry>(NewPoint(150, 150).p));
  group->put_EnableDeclutter(VARIANT_TRUE);
  Draw();
  const double m = Map(20.0);
  // The line starts three quarters of a member size below the member's new position, not at its
  // centre.
  const double dropY = 150 - m * 0.75;
  // The middle of the line from (150, dropY) to the anchor (50, 50), well away from both members.
  EXPECT_TRUE(BlackNear((150 + 50) / 2.0, (dropY + 50) / 2.0));
  EXPECT_TRUE(BlackNear(50, 50));
  // The member at its anchor has no line.
  EXPECT_FALSE(BlackNear(150, 40 - m));

  // Declutter off: the members as they stand, no lines.
  group->put_EnableDeclutter(VARIANT_FALSE);
  Draw();
  // The same spot as before must now be blank, which proves the line went with the option and not
  // just with the member.
  EXPECT_FALSE(BlackNear((150 + 50) / 2.0, (dropY + 50) / 2.0));
}

}  // namespace
}  // namespace symboltest
