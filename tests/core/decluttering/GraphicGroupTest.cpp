// What leaders and stacks share as groups: the hull by pixels, the callout settings passed to the members, the
// cached extent, bitmaps and pictures, and image files read back with their world files.
#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/gdi/Gdi.h"
#include "platform/ole/OlePicture.h"
#include "tests/core/decluttering/DeclutterTestSupport.h"
#include "tests/support/TestEnvironment.h"

namespace decluttertest {
namespace {

constexpr COLORREF kHullRed = RGB(255, 0, 0);

// A leader or a stack of fake members at the points, its hull drawn solid red.
struct GroupKind {
  const char* name;
  bool leader;
};

void PrintTo(const GroupKind& kind, std::ostream* out) { *out << kind.name; }

class GraphicGroupTest : public DeclutterTest, public ::testing::WithParamInterface<GroupKind> {
 protected:
  IUnknownPtr Group(std::vector<Pt> at, double buffer = 0) {
    IUnknownPtr group = GetParam().leader ? IUnknownPtr(NewLeader(1)) : IUnknownPtr(NewStack(1));
    for (Pt p : at) {
      m_members.push_back(FakeMember::Make("M", p.x, p.y));
      IGraphicGroupPtr(group)->Add(m_members.back().p);
    }
    IGraphicGroupPtr(group)->putref_HullSymbol(SolidFill(kHullRed));
    IGraphicGroupPtr(group)->put_HullBufferDistance(buffer);
    return group;
  }
  // The red pixels' map box after drawing the hull alone: xmin, ymin, xmax, ymax.
  graphictest::Box HullPixels(IUnknown* group, testsupport::TestDisplay& display) {
    display.Clear(graphictest::kWhite);
    display.Start();
    EXPECT_EQ(S_OK, IGraphicGroupPtr(group)->DrawHull(display.Display()));
    display.Finish();
    RECT pixels{};
    if (display.CountOf(kHullRed, &pixels) == 0) return {0, 0, 0, 0};
    IPointPtr lowerLeft, upperRight;
    display.Transformation()->ToMapPoint(pixels.left, pixels.bottom, &lowerLeft);
    display.Transformation()->ToMapPoint(pixels.right, pixels.top, &upperRight);
    return {PointOf(lowerLeft).x, PointOf(lowerLeft).y, PointOf(upperRight).x, PointOf(upperRight).y};
  }

  std::vector<CComPtr<FakeMember>> m_members;
};

void ExpectBox(const graphictest::Box& expected, const graphictest::Box& actual, double tolerance, const char* what) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(expected[i], actual[i], tolerance) << what << " side " << i;
}

TEST_P(GraphicGroupTest, TwoMembersHaveACapsuleAroundTheirSegment) {
  testsupport::TestDisplay display(280, 280, -7, -7, 21, 21);
  IUnknownPtr group = Group({{0, 0}, {10, 0}});
  ASSERT_EQ(S_OK, ICachedGraphicPtr(group)->Refresh(display.Display()));
  ExpectBox({-1, -1, 11, 1}, HullPixels(group, display), 0.15, "a tenth of the length around");
  EXPECT_TRUE(testsupport::NearColour(kHullRed, display.PixelAtMap(5, 0)));
  EXPECT_EQ(graphictest::kWhite, display.PixelAtMap(-0.9, 0.9)) << "rounded ends";

  // The buffer distance widens the hull at the next rebuild only.
  IGraphicGroupPtr(group)->put_HullBufferDistance(2);
  ExpectBox({-1, -1, 11, 1}, HullPixels(group, display), 0.15, "before the rebuild");
  ICachedGraphicPtr(group)->Refresh(display.Display());
  ExpectBox({-3, -3, 13, 3}, HullPixels(group, display), 0.15, "after the rebuild");
}

TEST_P(GraphicGroupTest, MoreMembersHaveTheirConvexHull) {
  testsupport::TestDisplay display(280, 280, -4, -4, 24, 24);
  IUnknownPtr group = Group({{0, 0}, {10, 0}, {0, 10}, {2, 2}});
  ICachedGraphicPtr(group)->Refresh(display.Display());
  ExpectBox({0, 0, 10, 10}, HullPixels(group, display), 0.15, "the triangle");
  EXPECT_TRUE(testsupport::NearColour(kHullRed, display.PixelAtMap(4, 4)));
  EXPECT_EQ(graphictest::kWhite, display.PixelAtMap(6, 6)) << "beyond the long side";

  IGraphicGroupPtr(group)->put_HullBufferDistance(1);
  ICachedGraphicPtr(group)->Refresh(display.Display());
  HullPixels(group, display);
  EXPECT_TRUE(testsupport::NearColour(kHullRed, display.PixelAtMap(5.5, 5.5))) << "within the buffer";
  EXPECT_EQ(graphictest::kWhite, display.PixelAtMap(6.2, 6.2));
}

TEST_P(GraphicGroupTest, AGroupOfOneHasNoHullAndNoneIsDrawnWithoutASymbol) {
  testsupport::TestDisplay display(100, 100, -5, -5, 15, 15);
  IUnknownPtr group = Group({{0, 0}, {10, 0}, {0, 10}});
  ICachedGraphicPtr(group)->Refresh(display.Display());
  // Down to one member the old hull would no longer fit: it goes at the rebuild.
  IGraphicGroupPtr(group)->Remove(m_members[1].p);
  IGraphicGroupPtr(group)->Remove(m_members[2].p);
  ICachedGraphicPtr(group)->Refresh(display.Display());
  HullPixels(group, display);
  EXPECT_EQ(0, display.CountOf(kHullRed));

  IUnknownPtr pair = Group({{0, 0}, {10, 0}});
  ICachedGraphicPtr(pair)->Refresh(display.Display());
  IGraphicGroupPtr(pair)->putref_HullSymbol(nullptr);
  display.Start();
  display.Display()->SetSymbol(ISymbolPtr(SolidFill(RGB(0, 0, 255))));
  EXPECT_EQ(S_OK, IGraphicGroupPtr(pair)->DrawHull(display.Display()));
  display.Finish();
  EXPECT_EQ(0, display.CountNot(graphictest::kWhite)) << "not drawn with whatever symbol the display had";
}

TEST_P(GraphicGroupTest, TheHullMovesWithTheGroup) {
  testsupport::TestDisplay display(280, 280, -7, -7, 21, 21);
  IUnknownPtr group = Group({{0, 0}, {5, 0}});
  ICachedGraphicPtr(group)->Refresh(display.Display());
  ASSERT_EQ(S_OK, ITransform2DPtr(group)->Scale(Point(0, 0), 2, 2));
  ExpectBox({-1, -1, 11, 1}, HullPixels(group, display), 0.15, "scaled");
}

// The hull stands where the members stood at the rebuild, whether the group drew it then or is asked for it
// later; a hull the group does not draw is built only when asked for, so that a distance it cannot be widened
// by fails only what asks for it.
TEST_P(GraphicGroupTest, AHullIsBuiltWhereTheMembersStoodAtTheRebuild) {
  testsupport::TestDisplay display(280, 280, -4, -4, 24, 24);
  for (bool drawn : {true, false}) {
    SCOPED_TRACE(drawn ? "drawn" : "not drawn");
    m_members.clear();
    IUnknownPtr group = Group({{0, 0}, {10, 0}, {0, 10}});
    IGraphicGroupPtr(group)->put_ShouldDrawHull(drawn ? VARIANT_TRUE : VARIANT_FALSE);
    ASSERT_EQ(S_OK, ICachedGraphicPtr(group)->Refresh(display.Display()));
    for (const CComPtr<FakeMember>& member : m_members) member->x += 5;
    ExpectBox({0, 0, 10, 10}, HullPixels(group, display), 0.15, "the triangle at the rebuild");
  }
  m_members.clear();
  IUnknownPtr group = Group({{0, 0}, {10, 0}, {0, 10}}, HUGE_VAL);
  EXPECT_EQ(S_OK, ICachedGraphicPtr(group)->Refresh(display.Display()));
  display.Start();
  EXPECT_EQ(E_INVALIDARG, IGraphicGroupPtr(group)->DrawHull(display.Display()));
  display.Finish();
  IGraphicGroupPtr(group)->put_ShouldDrawHull(VARIANT_TRUE);
  EXPECT_EQ(E_INVALIDARG, ICachedGraphicPtr(group)->Refresh(display.Display()));
}

TEST_P(GraphicGroupTest, PassesTheCalloutSettingsToEveryMember) {
  IUnknownPtr group = Group({{0, 0}, {1, 0}, {2, 0}});
  IGraphicCalloutPtr callout(group);
  VARIANT_BOOL draw = VARIANT_TRUE;
  EXPECT_EQ(S_OK, callout->get_ShouldDrawLine(&draw));
  EXPECT_EQ(VARIANT_FALSE, draw);
  m_members[1]->shouldDrawLine = VARIANT_TRUE;
  callout->get_ShouldDrawLine(&draw);
  EXPECT_EQ(VARIANT_TRUE, draw) << "one member that draws its line is enough";
  ASSERT_EQ(S_OK, callout->put_ShouldDrawLine(VARIANT_TRUE));
  ILineSymbolPtr line = Line(RGB(0, 0, 0), 1);
  ASSERT_EQ(S_OK, callout->putref_LineSymbol(line));
  ASSERT_EQ(S_OK, callout->DrawLine(nullptr));
  for (const CComPtr<FakeMember>& member : m_members) {
    EXPECT_EQ(VARIANT_TRUE, member->shouldDrawLine);
    EXPECT_EQ(line.GetInterfacePtr(), member->lineSymbol.p) << "the same symbol object";
    EXPECT_EQ(1, member->lineDraws);
  }
  EXPECT_EQ(E_POINTER, callout->get_ShouldDrawLine(nullptr));
}

TEST_P(GraphicGroupTest, KeepsItsBoundsUntilItIsRefreshed) {
  testsupport::TestDisplay display(100, 100, -20, -20, 20, 20);
  IUnknownPtr group = Group({{0, 0}, {4, 0}});
  ICachedGraphicPtr cached(group);
  display.Start();
  cached->Draw(display.Display(), nullptr);
  display.Finish();
  const graphictest::Box first = BoundsOn(group, display.Display());
  if (GetParam().leader) {
    // Its own figure together with its members' boxes of 2 by 2 around their anchors.
    graphictest::Box members{1e9, 1e9, -1e9, -1e9};
    for (const CComPtr<FakeMember>& member : m_members) {
      const Pt at = member->DrawnAt();
      members = {std::min(members[0], at.x - 1), std::min(members[1], at.y - 1), std::max(members[2], at.x + 1),
                 std::max(members[3], at.y + 1)};
    }
    EXPECT_LE(first[0], members[0]);
    EXPECT_GE(first[2], members[2]);
    EXPECT_LE(first[1], 0) << "the figure reaches down to the start point";
  } else {
    // The current member's box as last drawn.
    const Pt at = m_members[1]->DrawnAt();
    ExpectBox({at.x - 1, at.y - 1, at.x + 1, at.y + 1}, first, 1e-9, "the current graphic");
  }
  for (const CComPtr<FakeMember>& member : m_members) member->width = 10;
  testsupport::TestDisplay other(50, 50, -100, -100, 100, 100);
  ExpectBox(first, BoundsOn(group, other.Display()), 0, "cached");
  cached->Refresh(display.Display());
  display.Start();
  cached->Draw(display.Display(), nullptr);
  display.Finish();
  EXPECT_GT(BoundsOn(group, display.Display())[2], first[2]) << "renewed after a refresh";
  IEnvelope* none = nullptr;
  EXPECT_EQ(E_POINTER, cached->QueryBounds(display.Display(), &none));
  EXPECT_EQ(E_POINTER, cached->QueryBounds(display.Display(), nullptr));
}

INSTANTIATE_TEST_SUITE_P(Groups, GraphicGroupTest,
                         ::testing::Values(GroupKind{"Leader", true}, GroupKind{"Stack", false}),
                         [](const ::testing::TestParamInfo<GroupKind>& info) { return std::string(info.param.name); });

// Images of groups of force-element graphics.
class GroupImageTest : public DeclutterTest {
 protected:
  void SetUp() override {
    DeclutterTest::SetUp();
    m_folder = std::make_unique<testsupport::TempDirectory>();
  }
  // A stack of units at the origin drawn once on the display: a stack is bounded by its current graphic as
  // last drawn.
  IGraphicStackPtr StackOf(int count, testsupport::TestDisplay& display) {
    IGraphicStackPtr stack = NewStack(8);
    for (int i = 0; i < count; ++i) stack->Add(IStackablePtr(Make(L"SFGPUCI--------", 0, 0, 8)));
    DrawOn(stack, display);
    return stack;
  }
  static void DrawOn(IUnknown* group, testsupport::TestDisplay& display) {
    display.Start();
    EXPECT_EQ(S_OK, ICachedGraphicPtr(group)->Draw(display.Display(), nullptr));
    display.Finish();
  }
  std::filesystem::path File(const char* name) const { return m_folder->Path() / name; }
  bool Export(IUnknown* group, IDisplay* display, const std::filesystem::path& file, double scaleBy,
              IEnvelope* extent = nullptr) {
    VARIANT_BOOL succeeded = VARIANT_TRUE;
    EXPECT_EQ(S_OK, IExportGraphicPtr(group)->ExportToFile(display, CComBSTR(file.wstring().c_str()), extent, 80, 0, 0,
                                                           scaleBy, 0, VARIANT_TRUE, &succeeded));
    return succeeded == VARIANT_TRUE;
  }
  static std::vector<double> WorldFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<double> lines(6);
    for (double& line : lines) in >> line;
    return in ? lines : std::vector<double>{};
  }

  std::unique_ptr<testsupport::TempDirectory> m_folder;
};

TEST_F(GroupImageTest, BitmapsAreSquaredAroundTheGroupOverTheBackground) {
  testsupport::TestDisplay display(200, 200, -10, -10, 10, 10);
  IGraphicStackPtr stack = StackOf(2, display);
  OLE_HANDLE handle = 0;
  ASSERT_EQ(S_OK, ICreateBitmapPtr(stack)->DrawToDIB(display.Display(), 60, 60, 0, Colour(RGB(255, 0, 0)), &handle));
  HBITMAP bitmap = static_cast<HBITMAP>(handle);
  HDC dc = CreateCompatibleDC(0);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  EXPECT_EQ(RGB(255, 0, 0), GetPixel(dc, 0, 0)) << "the background";
  EXPECT_EQ(RGB(255, 0, 0), GetPixel(dc, 59, 59));
  // The current graphic's box, 12 wide and 8 high, fills the width and two thirds of the height.
  LONG top = 60, bottom = -1, left = 60, right = -1;
  for (LONG y = 0; y < 60; ++y)
    for (LONG x = 0; x < 60; ++x) {
      if (!testsupport::NearColour(graphictest::kFriendFill, GetPixel(dc, x, y))) continue;
      top = std::min(top, y), bottom = std::max(bottom, y), left = std::min(left, x), right = std::max(right, x);
    }
  SelectObject(dc, previous);
  DeleteDC(dc);
  DeleteObject(bitmap);
  EXPECT_LE(left, 2);
  EXPECT_GE(right, 57);
  EXPECT_NEAR(40, bottom - top, 3);

  IGraphicStackPtr empty = NewStack(8);
  EXPECT_EQ(E_FAIL, ICreateBitmapPtr(empty)->DrawToDIB(display.Display(), 60, 60, 0, Colour(0), &handle));
  EXPECT_EQ(E_POINTER, ICreateBitmapPtr(stack)->DrawToDIB(display.Display(), 60, 60, 0, Colour(0), nullptr));
  EXPECT_EQ(E_INVALIDARG, ICreateBitmapPtr(stack)->DrawToDIB(display.Display(), 0, 60, 0, Colour(0), &handle));
  EXPECT_EQ(E_POINTER, ICreateBitmapPtr(stack)->DrawToPicture(display.Display(), 60, 60, 0, Colour(0), nullptr));
  CComPtr<IPictureDisp> picture;
  EXPECT_EQ(S_OK, ICreateBitmapPtr(stack)->DrawToPicture(display.Display(), 60, 60, 0, Colour(0), &picture));
  EXPECT_TRUE(picture);
}

TEST_F(GroupImageTest, AStackIsExportedWithAMarginForItsFannedMembers) {
  testsupport::TestDisplay display(200, 200, -10, -10, 10, 10);
  IGraphicStackPtr stack = StackOf(2, display);
  // 12 by 8 at 10 pixels a unit, with a margin of 8 / 8 * 2 = 2 units on every side (1.5 * 8 + 4 > 12) in
  // the same 120 by 80 pixels.
  ASSERT_TRUE(Export(stack, display.Display(), File("stack.png"), 0));
  std::vector<double> world = WorldFile(File("stack.pgw"));
  ASSERT_EQ(6u, world.size());
  EXPECT_NEAR(16.0 / 120, world[0], 1e-9);
  EXPECT_NEAR(-12.0 / 80, world[3], 1e-9);
  EXPECT_NEAR(-8 + 0.5 * world[0], world[4], 1e-9);

  // A scale factor widens a copy of the caller's extent, which stays as it was.
  IEnvelopePtr extent(Create<IEnvelope>(CLSID_Envelope));
  extent->PutCoords(-20, -10, 20, 10);
  ASSERT_TRUE(Export(stack, display.Display(), File("scaled.png"), 2, extent));
  world = WorldFile(File("scaled.pgw"));
  ASSERT_EQ(6u, world.size());
  EXPECT_NEAR(80.0 / 120, world[0], 1e-9);
  graphictest::Box kept = BoxOf(extent);
  ExpectBox({-20, -10, 20, 10}, kept, 0, "the caller's extent");
}

TEST_F(GroupImageTest, ALeaderIsExportedAtExactlyItsBounds) {
  testsupport::TestDisplay display(200, 200, -20, -20, 60, 60);
  IGraphicLeaderPtr leader = NewLeader(8);
  leader->Add(ILeaderablePtr(Make(L"SFGPUCI--------", 0, 0, 8)));
  ICachedGraphicPtr(leader)->putref_Geometry(Point(20, 10));
  DrawOn(leader, display);
  const graphictest::Box bounds = BoundsOn(leader, display.Display());
  ASSERT_TRUE(Export(leader, display.Display(), File("leader.bmp"), 0));
  std::vector<double> world = WorldFile(File("leader.bpw"));
  ASSERT_EQ(6u, world.size());
  const double width = bounds[2] - bounds[0], height = bounds[3] - bounds[1];
  EXPECT_NEAR(height / 80, -world[3], 1e-9) << "80 pixels for the height";
  EXPECT_NEAR(width / std::round(80 * width / height), world[0], 1e-9);
  EXPECT_NEAR(bounds[0] + 0.5 * world[0], world[4], 1e-9);
  EXPECT_NEAR(bounds[3] + 0.5 * world[3], world[5], 1e-9);
}

TEST_F(GroupImageTest, TheFileTypeComesFromTheNameAndAGroupWithoutBoundsWritesNothing) {
  testsupport::TestDisplay display(200, 200, -10, -10, 10, 10);
  IGraphicStackPtr stack = StackOf(1, display);
  ASSERT_TRUE(Export(stack, display.Display(), File("picture.Jpeg"), 0));
  std::ifstream jpeg(File("picture.Jpeg"), std::ios::binary);
  unsigned char magic[2] = {};
  jpeg.read(reinterpret_cast<char*>(magic), 2);
  EXPECT_EQ(0xFF, magic[0]);
  EXPECT_EQ(0xD8, magic[1]);
  EXPECT_FALSE(Export(stack, display.Display(), File("picture"), 0));
  EXPECT_FALSE(Export(stack, display.Display(), File("picture.svg"), 0));
  EXPECT_FALSE(Export(NewStack(8), display.Display(), File("empty.png"), 0));
  EXPECT_FALSE(std::filesystem::exists(File("empty.png")));
  EXPECT_EQ(E_POINTER, IExportGraphicPtr(stack)->ExportToFile(display.Display(), CComBSTR(L"x.png"), nullptr, 80, 0, 0, 0,
                                                               0, VARIANT_FALSE, nullptr));
}

}  // namespace
}  // namespace decluttertest
