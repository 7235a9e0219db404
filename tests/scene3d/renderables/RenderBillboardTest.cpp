// Billboards: a rectangle facing the viewer at its GL centroid, sized in GL units, textured or coloured,
// selected, turned, with its sensor; drawn as the scene draws a run of billboards.
#include <algorithm>
#include <cmath>
#include <limits>

#include "scene3d/helpers/FillStipples.h"
#include "scene3d/renderables/RenderArea.h"
#include "scene3d/renderables/RenderBillboard.h"
#include "scene3d/renderables/RenderEllipsoid.h"
#include "scene3d/view/Bulloriri.h"
#include "scene3d/view/ViewEye.h"
#include "tests/scene3d/renderables/RenderTestSupport.h"

namespace scene3dtest {
namespace {

using halvo::Geopunctus;
using halvo::RenderBillboard;
using halvo::RenderMaterial;

constexpr double kTan15 = 0.2679491924311228;

struct Extent {
  double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
};

Extent ExtentOf(const std::vector<WindowVertex>& vertices) {
  Extent e;
  for (const WindowVertex& v : vertices) {
    e.left = std::min(e.left, v.x);
    e.right = std::max(e.right, v.x);
    e.top = std::min(e.top, v.y);
    e.bottom = std::max(e.bottom, v.y);
  }
  return e;
}

class RenderBillboardTest : public RenderTest {
 protected:
  // One billboard on the globe at (0, 0), seen from 0.2 GL units above it.
  void SetUp() override {
    RenderTest::SetUp();
    billboard = std::make_unique<RenderBillboard>(7);
    billboard->SetCentroidLocation(Geopunctus(0, 0, 0), false);
    billboard->SetSize(0.02f, 0.01f);
  }
  void Draw(RenderBillboard& b) {
    RenderBillboard::PreRender();
    b.Render(View());
    RenderBillboard::PostRender();
  }
  void Draw() { Draw(*billboard); }
  // The window position of a point of the billboard's plane, the plane 0.2 in front of the camera.
  static double WindowX(double x) { return kSize / 2.0 * (1 + x / 0.2 / kTan15); }
  static double WindowY(double y) { return kSize / 2.0 * (1 - y / 0.2 / kTan15); }

  std::unique_ptr<RenderBillboard> billboard;
};

TEST_F(RenderBillboardTest, TheRectangleFacesTheViewerAtItsSizeInGLUnits) {
  const Extent e = ExtentOf(AllVertices(Feedback([&] { Draw(); })));
  // 0.01 GL units right of the centre at 0.2 in front: 128 * (1 + 0.05 / tan 15°) = 151.88.
  EXPECT_NEAR(WindowX(-0.01), e.left, 0.01);
  EXPECT_NEAR(WindowX(0.01), e.right, 0.01);
  EXPECT_NEAR(WindowY(0.005), e.top, 0.01);
  EXPECT_NEAR(WindowY(-0.005), e.bottom, 0.01);
  EXPECT_NEAR(151.88, e.right, 0.01);
}

TEST_F(RenderBillboardTest, ResizingShowsAtTheNextRenderWithoutACompilation) {
  Draw();
  RenderMaterial red;
  red.SetColor1RGB(1, 0, 0);
  red.SetColor2RGB(1, 0, 0);
  billboard->SetRenderMaterial(red);  // captured only at the next compilation
  billboard->SetSize(0.04f, 0.02f);
  ClearFrame();
  Draw();
  const Extent e = ExtentOf(AllVertices(Feedback([&] { Draw(); })));
  EXPECT_NEAR(WindowX(0.02), e.right, 0.01);
  EXPECT_TRUE(Near({255, 255, 255, 255}, Pixel(128, 128))) << Text(Pixel(128, 128));
}

TEST_F(RenderBillboardTest, TheGradientRunsFromTheFirstColourAtTheTopToTheSecondAtTheBottom) {
  RenderMaterial m;
  m.SetColor1RGB(1, 0, 0);
  m.SetColor2RGB(0, 0, 1);
  billboard->SetRenderMaterial(m);
  Draw();
  const auto top = Pixel(128, static_cast<int>(WindowY(0.0045)));
  const auto bottom = Pixel(128, static_cast<int>(WindowY(-0.0045)) + 1);
  EXPECT_GT(top[0], 230);
  EXPECT_LT(top[2], 25);
  EXPECT_GT(bottom[2], 230);
  EXPECT_LT(bottom[0], 25);
}

TEST_F(RenderBillboardTest, ATexturedBillboardIsOpaqueWhereDrawnAndClearWhereTransparent) {
  // Left half opaque red, right half transparent.
  std::vector<unsigned char> rgba;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) rgba.insert(rgba.end(), x < 4 ? std::initializer_list<unsigned char>{255, 0, 0, 255}
                                                              : std::initializer_list<unsigned char>{0, 255, 0, 0});
  const GLuint texture = MakeTexture(8, 8, rgba);
  RenderMaterial m;
  m.SetTexture(texture);
  billboard->SetRenderMaterial(m);
  ClearFrame(0, 0, 1);
  Draw();
  const int y = 128;
  EXPECT_TRUE(Near({255, 0, 0, 255}, Pixel(static_cast<int>(WindowX(-0.005)), y))) << Text(Pixel(120, y));
  const Rgba clear = Pixel(static_cast<int>(WindowX(0.005)), y);
  EXPECT_TRUE(Near({0, 0, 255, 0}, clear)) << Text(clear);
  // Texels discarded by the alpha test write no depth: what lies behind still draws there.
  glColor3f(1, 1, 0);
  glBegin(GL_QUADS);
  for (auto [a, b] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) glVertex3f(0.99f, a * 0.05f, b * 0.05f);
  glEnd();
  EXPECT_TRUE(Near({255, 255, 0, 255}, Pixel(static_cast<int>(WindowX(0.005)), y)));
  EXPECT_TRUE(Near({255, 0, 0, 255}, Pixel(static_cast<int>(WindowX(-0.005)), y)));
  glDeleteTextures(1, &texture);
}

TEST_F(RenderBillboardTest, ARepeatingTextureShowsTwoByTwo) {
  std::vector<unsigned char> rgba;  // left column red, right column blue
  for (int i = 0; i < 2; ++i) rgba.insert(rgba.end(), {255, 0, 0, 255, 0, 0, 255, 255});
  const GLuint texture = MakeTexture(2, 2, rgba);
  RenderMaterial m;
  m.SetTexture(texture);
  m.SetTextureRepeat(true);
  billboard->SetRenderMaterial(m);
  const auto primitives = Feedback([&] { Draw(); });
  EXPECT_EQ(8u, primitives.size());  // four strips of two triangles
  Draw();
  for (double x : {-0.0075, 0.0025}) EXPECT_GT(Pixel(static_cast<int>(WindowX(x)), 120)[0], 200) << x;
  for (double x : {-0.0025, 0.0075}) EXPECT_GT(Pixel(static_cast<int>(WindowX(x)), 120)[2], 200) << x;
  glDeleteTextures(1, &texture);
}

TEST_F(RenderBillboardTest, ASelectedBillboardIsOverlaidWithTheSelectionColour) {
  billboard->SetSelected(true);
  billboard->SetSelectionRGB(0, 0, 1);
  Draw();
  // White under 30 % blue.
  EXPECT_TRUE(Near({179, 179, 255, 255}, Pixel(128, 128), 3)) << Text(Pixel(128, 128));
}

TEST_F(RenderBillboardTest, ASelectionOutlineFramesTheRectangle) {
  RenderMaterial black;
  black.SetColor1RGB(0, 0, 0);
  black.SetColor2RGB(0, 0, 0);
  billboard->SetRenderMaterial(black);
  billboard->SetSelected(true);
  billboard->SetSelectOutline();
  billboard->SetSelectionRGB(1, 1, 1);
  Draw();
  EXPECT_TRUE(Near({0, 0, 0, 255}, Pixel(128, 128))) << Text(Pixel(128, 128));
  const Rgba edge = Pixel(static_cast<int>(std::lround(WindowX(0.01))) - 1, 128);
  EXPECT_GT(edge[0], 40) << Text(edge);
}

struct TurnCase {
  float heading;
  double width;  // fraction of the unturned width seen
};

class RenderBillboardTurnTest : public RenderBillboardTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(RenderBillboardTurnTest, AHeadingTurnsAboutTheScreensVerticalAndCullsTheBack) {
  billboard->SetHeading(GetParam().heading, false);
  const auto vertices = AllVertices(Feedback([&] { Draw(); }));
  if (GetParam().width == 0) {
    EXPECT_TRUE(vertices.empty());
    return;
  }
  const Extent e = ExtentOf(vertices);
  EXPECT_NEAR(GetParam().width * (WindowX(0.01) - WindowX(-0.01)), e.right - e.left, 0.3);
}

INSTANTIATE_TEST_SUITE_P(Headings, RenderBillboardTurnTest,
                         ::testing::Values(TurnCase{0, 1}, TurnCase{30, 0.866}, TurnCase{60, 0.5}, TurnCase{180, 0},
                                           TurnCase{1e-10f, 1}));

TEST_F(RenderBillboardTest, AnInvisibleBillboardDrawsNothing) {
  billboard->SetEnableCallout(true);
  billboard->SetVisible(false);
  EXPECT_TRUE(Feedback([&] { Draw(); }).empty());
  EXPECT_FALSE(billboard->HasValidDisplayList());
}

TEST_F(RenderBillboardTest, TheCalloutLeadsToTheCornerAndDownToTheSurface) {
  billboard->SetCentroidLocation(Geopunctus(0, 0, 2000), false);
  billboard->SetCalloutLocation(Geopunctus(0.5f, 0.5f, 1000));
  billboard->SetEnableCallout(true);
  std::vector<FeedbackPrimitive> lines;
  for (const auto& p : Feedback([&] { Draw(); }))
    if (p.kind == GL_LINE_TOKEN) lines.push_back(p);
  ASSERT_EQ(2u, lines.size());
  const auto corner = WindowOfGeo(0.5f, 0.5f, 1000);
  const auto anchor = WindowOfGeo(0.5f, 0.5f, 0);
  EXPECT_NEAR(corner[0], lines[0].vertices[1].x, 0.01);
  EXPECT_NEAR(corner[1], lines[0].vertices[1].y, 0.01);
  EXPECT_NEAR(anchor[0], lines[1].vertices[1].x, 0.01);
  EXPECT_NEAR(anchor[1], lines[1].vertices[1].y, 0.01);
}

// A billboard standing on the ground far from where the camera looks, where the ground slants away from the
// screen, is seen whole: the globe it stands on cut away the part of it that lay under the surface (the half
// below its middle, nearer the globe's edge).
TEST_F(RenderBillboardTest, ABillboardOnTheGroundIsSeenWholeWhereTheGroundSlantsAway) {
  RenderMaterial red;
  red.SetColor1RGB(1, 0, 0);
  red.SetColor2RGB(1, 0, 0);
  billboard->SetRenderMaterial(red);
  billboard->SetCentroidLocation(Geopunctus(-30, 30, 0), false);
  billboard->SetSize(0.2f, 0.2f);
  LookDownAt(0, 0, 4.0);
  const Rgba kRed{255, 0, 0, 255};
  ClearFrame();
  Draw();
  const int alone = CountPixels(kRed);
  ASSERT_GT(alone, 300);
  ClearFrame();
  DrawGlobe();
  Draw();
  EXPECT_NEAR(alone, CountPixels(kRed), alone * 0.02);
  // Where and as large as it stands: the same rectangle on the screen.
  const Extent e = ExtentOf(AllVertices(Feedback([&] { Draw(); })));
  const auto centre = WindowOfGeo(-30, 30, 0);
  EXPECT_NEAR(centre[0], (e.left + e.right) / 2, 0.01);
  EXPECT_NEAR(centre[1], (e.top + e.bottom) / 2, 0.01);
}

// An ellipsoid that counts its deletions.
class CountedEllipsoid : public halvo::RenderEllipsoid {
 public:
  explicit CountedEllipsoid(int* deleted) : RenderEllipsoid(1), m_deleted(deleted) {}
  ~CountedEllipsoid() override { ++*m_deleted; }

 private:
  int* m_deleted;
};

TEST_F(RenderBillboardTest, ASecondSensorReplacesAndDeletesTheFirst) {
  int deleted = 0;
  billboard->SetSensorEllipsoid(new CountedEllipsoid(&deleted));
  auto* second = new CountedEllipsoid(&deleted);
  billboard->SetSensorEllipsoid(second);
  EXPECT_EQ(1, deleted);
  EXPECT_EQ(second, billboard->GetSensorEllipsoid());
  EXPECT_EQ(7u, second->GetGLName());
  billboard->SetSensorEllipsoid(nullptr);
  EXPECT_EQ(second, billboard->GetSensorEllipsoid());
  billboard->SetSensorEllipsoid(second);
  EXPECT_EQ(1, deleted);
  billboard.reset();
  EXPECT_EQ(2, deleted);
}

TEST_F(RenderBillboardTest, PickingReportsTheBillboardsName) {
  EXPECT_EQ(std::vector<GLuint>{7}, Pick([&] { Draw(); }, 128, 128));
  EXPECT_TRUE(Pick([&] { Draw(); }, 10, 10).empty());
  billboard->SetNameless(true);
  EXPECT_EQ(std::vector<GLuint>{0}, Pick([&] { Draw(); }, 128, 128));
}

TEST_F(RenderBillboardTest, AStippledFillLeavesThePatternsGaps) {
  RenderMaterial m;
  m.SetFillOption(halvo::FillStipples::HORIZONTAL);
  billboard->SetRenderMaterial(m);
  billboard->SetSize(0.04f, 0.04f);
  Draw();
  // Every fourth window row is filled.
  int filled = 0;
  for (int y = 110; y < 146; ++y) filled += Pixel(128, y)[0] > 128;
  EXPECT_EQ(9, filled);
}

// The shared billboard list gives its name up at teardown: a list that GL later makes under the freed name is
// not taken for it, and the next start makes a list of its own.
TEST_F(RenderBillboardTest, TheSharedListsNameIsGivenUpAtTeardown) {
  halvo::Bulloriri::Initialize();
  const GLuint shared = halvo::Bulloriri::s_BillboardDisplayList;
  ASSERT_NE(0u, shared);
  halvo::Bulloriri::UnInitialize();
  EXPECT_FALSE(halvo::Bulloriri::Valid());
  // Another list made under the freed name.
  const GLuint foreign = shared;
  glNewList(foreign, GL_COMPILE);
  glEndList();
  ASSERT_TRUE(glIsList(foreign));
  EXPECT_FALSE(halvo::Bulloriri::Valid());
  halvo::Bulloriri::Initialize();
  EXPECT_TRUE(halvo::Bulloriri::Valid());
  EXPECT_NE(foreign, halvo::Bulloriri::s_BillboardDisplayList);
  glDeleteLists(foreign, 1);
  halvo::Bulloriri::LoadBillboardDisplayList();
}

// Two viewers in one process, each 1 km above a billboard on the ground: a pass draws with the eye it was
// handed, whatever viewer's eye was taken last, so that its billboard stands under its camera.
struct ViewerCase {
  const char* name;
  double lat, lon;            // the viewer drawn, its billboard below it
  double otherLat, otherLon;  // the viewer whose pass was set up after it
  Rgba colour;
};

class TwoViewersTest : public RenderBillboardTest, public ::testing::WithParamInterface<ViewerCase> {};

TEST_P(TwoViewersTest, APassDrawsWithItsOwnEyeNotTheLastViewersEye) {
  const ViewerCase& c = GetParam();
  constexpr double kGlobeMetres = 6367444.5, kAbove = 1000, kSide = 100;
  LookDownAt(c.lat, c.lon, 1 + kAbove / kGlobeMetres);
  const halvo::ViewEye drawn = View();
  GLdouble modelview[16], projection[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  LookDownAt(c.otherLat, c.otherLon, 1 + kAbove / kGlobeMetres);
  // The drawn viewer's matrices again, as its frame begins.
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixd(projection);
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixd(modelview);
  halvo::Bulloriri::LoadBillboardDisplayList();
  RenderBillboard board(3);
  board.SetCentroidLocation(Geopunctus::Precise(c.lat, c.lon, 0), false);
  board.SetSize(static_cast<float>(kSide / kGlobeMetres), static_cast<float>(kSide / kGlobeMetres));
  RenderMaterial material;
  material.SetColor1RGB(c.colour[0] / 255.0f, c.colour[1] / 255.0f, c.colour[2] / 255.0f);
  material.SetColor2RGB(c.colour[0] / 255.0f, c.colour[1] / 255.0f, c.colour[2] / 255.0f);
  board.SetRenderMaterial(material);
  ClearFrame();
  RenderBillboard::PreRender();
  board.Render(drawn);
  RenderBillboard::PostRender();
  // 100 m seen from 1 km fills about 48 pixels of the 256 across 536 m.
  EXPECT_TRUE(Near(c.colour, Pixel(kSize / 2, kSize / 2))) << Text(Pixel(kSize / 2, kSize / 2));
  EXPECT_GT(CountPixels(c.colour), 30 * 30);
}

INSTANTIATE_TEST_SUITE_P(Viewers, TwoViewersTest,
                         ::testing::Values(ViewerCase{"NorthAfterSouth", 50, 10, -30, 120, {255, 0, 0, 255}},
                                           ViewerCase{"SouthAfterNorth", -30, 120, 50, 10, {0, 0, 255, 255}},
                                           ViewerCase{"NearTheOther", 50, 10, 50.05, 10, {0, 255, 0, 255}}),
                         [](const ::testing::TestParamInfo<ViewerCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace scene3dtest
