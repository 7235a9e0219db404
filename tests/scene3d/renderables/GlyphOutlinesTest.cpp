// The platform's glyph outlines of a selected font, and their display lists as the GL font-outline call
// compiles them: filled glyphs in glyph units (em 1) that advance the drawing position.
#include <GL/glu.h>

#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GlyphOutlines.h"
#include "scene3d/renderables/GlyphListCompiler.h"
#include "tests/scene3d/renderables/RenderTestSupport.h"

namespace scene3dtest {
namespace {

class GlyphOutlinesTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    dc = GetDC(0);
    font = CreateFontW(10, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, 0, 4, 0, 4, 0, L"Arial");
    old = SelectObject(dc, font);
    halvo::GlyphListCompiler::Install();
    // Glyph units straight onto the window: x 0..2 and y -0.5..1.5 across the frame, z -2..2.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 2, -0.5, 1.5, -2, 2);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }
  void TearDown() override {
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(0, dc);
    RenderTest::TearDown();
  }
  platform::GlyphOutline Glyph(UINT code) {
    platform::GlyphOutline glyph;
    EXPECT_TRUE(platform::GetGlyphOutline(dc, code, 0, &glyph));
    return glyph;
  }
  static double GlyphX(double window) { return window / kSize * 2; }

  HDC dc = 0;
  HFONT font = 0;
  HGDIOBJ old = 0;
};

struct GlyphCase {
  wchar_t code;
  size_t contours;   // the outline's closed contours
  double advance;    // em units of the metric-compatible face
};

class GlyphShapeTest : public GlyphOutlinesTest, public ::testing::WithParamInterface<GlyphCase> {};

TEST_P(GlyphShapeTest, ContoursAndAdvanceAreTheFontsInEmUnits) {
  const GlyphCase c = GetParam();
  const platform::GlyphOutline glyph = Glyph(c.code);
  EXPECT_EQ(c.contours, glyph.contours.size());
  EXPECT_NEAR(c.advance, glyph.metrics.gmfCellIncX, 0.002);
  EXPECT_EQ(0, glyph.metrics.gmfCellIncY);
  for (const auto& contour : glyph.contours) {
    for (const POINTFLOAT& p : contour) {
      EXPECT_GE(p.x, glyph.metrics.gmfptGlyphOrigin.x - 1e-5);
      EXPECT_LE(p.x, glyph.metrics.gmfptGlyphOrigin.x + glyph.metrics.gmfBlackBoxX + 1e-5);
      EXPECT_LE(p.y, glyph.metrics.gmfptGlyphOrigin.y + 1e-5);
      EXPECT_GE(p.y, glyph.metrics.gmfptGlyphOrigin.y - glyph.metrics.gmfBlackBoxY - 1e-5);
    }
  }
}

// Advances of the metric-compatible sans face: A 1366, l 455, W 1933, space 569 of 2048 units. Letters it
// lacks come from the installed font that has them: Hangul, Han and Kana a full em wide from the CJK face,
// Arabic from the default face; one that no font has (U+0378) is the face's box, 2 contours 1536 units wide.
INSTANTIATE_TEST_SUITE_P(Glyphs, GlyphShapeTest,
                         ::testing::Values(GlyphCase{L'A', 2, 1366 / 2048.0}, GlyphCase{L'l', 1, 455 / 2048.0},
                                           GlyphCase{L'W', 1, 1933 / 2048.0}, GlyphCase{L'o', 2, 1139 / 2048.0},
                                           GlyphCase{L' ', 0, 569 / 2048.0}, GlyphCase{L'\t', 0, 0},
                                           GlyphCase{L'\uC11C', 2, 1.0}, GlyphCase{L'\u6771', 5, 1.0},
                                           GlyphCase{L'\u30AB', 1, 1.0}, GlyphCase{L'\u0628', 2, 1928 / 2048.0},
                                           GlyphCase{L'\u0378', 2, 1536 / 2048.0}));

TEST_F(GlyphOutlinesTest, CapitalsStandOnTheBaselineAtCapHeight) {
  const platform::GlyphOutline glyph = Glyph(L'H');
  EXPECT_NEAR(0, glyph.metrics.gmfptGlyphOrigin.y - glyph.metrics.gmfBlackBoxY, 0.002);
  EXPECT_NEAR(1409 / 2048.0, glyph.metrics.gmfptGlyphOrigin.y, 0.002);
  float height = 0;
  EXPECT_TRUE(platform::GetGlyphCellHeight(dc, &height));
  EXPECT_NEAR((1854 + 434) / 2048.0, height, 0.01);
}

TEST_F(GlyphOutlinesTest, CurvesAreFlattenedWithinTheDeviation) {
  platform::GlyphOutline coarse, fine;
  ASSERT_TRUE(platform::GetGlyphOutline(dc, L'O', 0.02f, &coarse));
  ASSERT_TRUE(platform::GetGlyphOutline(dc, L'O', 0.0005f, &fine));
  ASSERT_EQ(2u, coarse.contours.size());
  EXPECT_GT(fine.contours[0].size(), 2 * coarse.contours[0].size());
}

TEST_F(GlyphOutlinesTest, AnUnknownDeviceContextGivesNoOutline) {
  platform::GlyphOutline glyph;
  EXPECT_FALSE(platform::GetGlyphOutline(static_cast<HDC>(0x7fff0001), L'A', 0, &glyph));
  EXPECT_FALSE(wglUseFontOutlinesW(static_cast<HDC>(0x7fff0001), L'A', 1, 1, 0, 0, WGL_FONT_POLYGONS, nullptr));
}

TEST_F(GlyphOutlinesTest, TheListFillsTheGlyphAndAdvancesByItsCell) {
  const GLuint list = glGenLists(1);
  GLYPHMETRICSFLOAT metrics{};
  ASSERT_TRUE(wglUseFontOutlinesW(dc, L'H', 1, list, 0, 0, WGL_FONT_POLYGONS, &metrics));
  const auto primitives = Feedback([&] {
    glCallList(list);
    glBegin(GL_POINTS);
    glVertex3f(0, 0, 0);
    glEnd();
  });
  ASSERT_FALSE(primitives.empty());
  const WindowVertex after = primitives.back().vertices.front();
  EXPECT_EQ(static_cast<GLenum>(GL_POINT_TOKEN), primitives.back().kind);
  EXPECT_NEAR(metrics.gmfCellIncX, GlyphX(after.x), 0.01);
  double minX = 9, maxX = -9;
  for (size_t i = 0; i + 1 < primitives.size(); ++i) {
    EXPECT_EQ(static_cast<GLenum>(GL_POLYGON_TOKEN), primitives[i].kind);
    for (const WindowVertex& v : primitives[i].vertices) {
      minX = std::min(minX, GlyphX(v.x));
      maxX = std::max(maxX, GlyphX(v.x));
    }
  }
  EXPECT_NEAR(metrics.gmfptGlyphOrigin.x, minX, 0.01);
  EXPECT_NEAR(metrics.gmfptGlyphOrigin.x + metrics.gmfBlackBoxX, maxX, 0.01);
  glDeleteLists(list, 1);
}

TEST_F(GlyphOutlinesTest, AnExtrudedGlyphHasABackFaceAtTheDepth) {
  const GLuint list = glGenLists(1);
  ASSERT_TRUE(wglUseFontOutlinesW(dc, L'I', 1, list, 0, 1.0f, WGL_FONT_POLYGONS, nullptr));
  double nearest = 1, farthest = 0;
  for (const WindowVertex& v : AllVertices(Feedback([&] { glCallList(list); }))) {
    nearest = std::min(nearest, v.z);
    farthest = std::max(farthest, v.z);
  }
  // Depth runs from 0 at z 2 to 1 at z -2: the front at z 0 is 0.5, the back at z -1 is 0.75.
  EXPECT_NEAR(0.5, nearest, 1e-4);
  EXPECT_NEAR(0.75, farthest, 1e-4);
  glDeleteLists(list, 1);
}

TEST_F(GlyphOutlinesTest, DrawnGlyphsCoverTheirInkAndLeaveTheirCounters) {
  const GLuint list = glGenLists(1);
  ASSERT_TRUE(wglUseFontOutlinesW(dc, L'O', 1, list, 0, 0, WGL_FONT_POLYGONS, nullptr));
  glColor3f(1, 1, 1);
  glCallList(list);
  const platform::GlyphOutline glyph = Glyph(L'O');
  const double cx = glyph.metrics.gmfptGlyphOrigin.x + glyph.metrics.gmfBlackBoxX / 2;
  const double cy = glyph.metrics.gmfptGlyphOrigin.y - glyph.metrics.gmfBlackBoxY / 2;
  auto window = [&](double x, double y) { return Pixel(static_cast<int>(x / 2 * kSize), static_cast<int>((1.5 - y) / 2 * kSize)); };
  EXPECT_TRUE(Near({0, 0, 0, 0}, window(cx, cy))) << Text(window(cx, cy));
  // The ring of the O, a little inside its left edge.
  const double ink = glyph.metrics.gmfptGlyphOrigin.x + 0.04;
  EXPECT_TRUE(Near({255, 255, 255, 255}, window(ink, cy))) << Text(window(ink, cy));
  glDeleteLists(list, 1);
}

}  // namespace
}  // namespace scene3dtest
