// A billboard that BillboardFacingProgram judges clear of the ground (MayStandOnGround false) is drawn by the
// ground programs at its own depth, as the programs that leave the depth to the renderer draw it; where it is
// not clear, the table's views show the ground programs standing some of it in front of the ground. The views
// look from above the globe tilted towards the horizon; the billboard faces the viewer at a place on the ground
// along a line of sight, drawn as the batch draws a rectangle (its place, its offset and whether it stands
// over), its depths read back.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "scene3d/renderables/BillboardFacingProgram.h"
#include "tests/scene3d/renderables/RenderTestSupport.h"

namespace scene3dtest {
namespace {

using halvo::BillboardFacingProgram;

constexpr double kPi = 3.14159265358979323846;
constexpr double kEarthMetres = 6371000;
constexpr double kFieldDegrees = 45;

struct Standing {
  const char* name;
  double heightMetres;  // of the eye above the ground
  double tiltDegrees;   // of the line of sight from straight down
  double across;        // where the billboard's line of sight leaves the eye, in the frame's half heights up
  double pixels;        // the billboard's side
  bool over;            // standing over the others, as units do
  bool clear;           // judged clear of the ground
};

// The globe's centre in the eye's frame (the eye looking down -z, y up): straight down lies `tilt` below the
// line of sight.
void GlobeSeen(const Standing& c, double globe[3]) {
  const double distance = 1 + c.heightMetres / kEarthMetres, tilt = c.tiltDegrees * kPi / 180;
  globe[0] = 0;
  globe[1] = -distance * std::sin(tilt);
  globe[2] = -distance * std::cos(tilt);
}

class GroundStandingTest : public RenderTest, public ::testing::WithParamInterface<Standing> {
 protected:
  // The depths of the frame with the billboard drawn by the program.
  std::vector<float> Depths(GLuint program, const double globe[3], const double place[3], float half) {
    glClearDepth(1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glUseProgram(program);
    const float seen[4] = {static_cast<float>(globe[0]), static_cast<float>(globe[1]), static_cast<float>(globe[2]),
                           static_cast<float>(globe[0] * globe[0] + globe[1] * globe[1] + globe[2] * globe[2] - 1)};
    const GLint viewport[4] = {0, 0, kSize, kSize};
    BillboardFacingProgram::SetView(program, seen, viewport);
    BillboardFacingProgram::SetAlphaOnly(program, false);
    glBindTexture(GL_TEXTURE_2D, m_white);
    glEnable(GL_TEXTURE_2D);
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    glBegin(GL_QUADS);
    for (const auto& [x, y] : corners) {
      glVertexAttrib1f(BillboardFacingProgram::kStandsOverAttribute, GetParam().over ? 1.0f : 0.0f);
      glVertexAttrib4f(BillboardFacingProgram::kFacingAttribute, x * half, y * half, 0, 0);
      glColor4f(1, 1, 1, 1);
      glTexCoord2f(0.5f, 0.5f);
      glVertex3d(place[0], place[1], place[2]);
    }
    glEnd();
    glUseProgram(0);
    glDisable(GL_TEXTURE_2D);
    std::vector<float> depths(kSize * kSize);
    glReadPixels(0, 0, kSize, kSize, GL_DEPTH_COMPONENT, GL_FLOAT, depths.data());
    return depths;
  }

  void SetUp() override {
    RenderTest::SetUp();
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &m_white);
    glBindTexture(GL_TEXTURE_2D, m_white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  }
  void TearDown() override {
    glDeleteTextures(1, &m_white);
    RenderTest::TearDown();
  }

  GLuint m_white = 0;
};

TEST_P(GroundStandingTest, AClearBillboardKeepsItsDepth) {
  const Standing& c = GetParam();
  const GLuint ground = BillboardFacingProgram::GroundQuads(), plain = BillboardFacingProgram::ShadedQuads();
  ASSERT_NE(0u, ground);
  ASSERT_NE(0u, plain);
  double globe[3];
  GlobeSeen(c, globe);
  const double height = c.heightMetres / kEarthMetres;
  const double nearPlane = height / 4, farPlane = 4 * std::sqrt(height * (2 + height)) + 1;
  glViewport(0, 0, kSize, kSize);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  const double top = nearPlane * std::tan(kFieldDegrees * kPi / 360);
  glFrustum(-top, top, -top, top, nearPlane, farPlane);
  GLdouble projection[16];
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  // The place where the line of sight meets the ground, or (above the horizon) as far off as the horizon.
  double sight[3] = {0, c.across * top / nearPlane, -1};
  const double length = std::sqrt(sight[0] * sight[0] + sight[1] * sight[1] + sight[2] * sight[2]);
  for (double& s : sight) s /= length;
  const double along = sight[0] * globe[0] + sight[1] * globe[1] + sight[2] * globe[2];
  const double reach = along * along - (globe[0] * globe[0] + globe[1] * globe[1] + globe[2] * globe[2] - 1);
  const double distance = along > 0 && reach > 0 ? along - std::sqrt(reach) : std::sqrt(height * (2 + height));
  const double place[3] = {sight[0] * distance, sight[1] * distance, sight[2] * distance};
  const double pixelAngle = 2 * top / nearPlane / kSize;
  const float half = static_cast<float>(c.pixels / 2 * pixelAngle * distance);
  const BillboardFacingProgram::GroundView view = {{globe[0], globe[1], globe[2]}, -0.5 * projection[14], pixelAngle};
  const bool mayStand = BillboardFacingProgram::MayStandOnGround(
      view, place, std::sqrt(2.0) * half, BillboardFacingProgram::Standing({0, c.over}));
  const std::vector<float> own = Depths(plain, globe, place, half), stood = Depths(ground, globe, place, half);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  int drawn = 0, moved = 0;
  for (size_t i = 0; i < own.size(); ++i) {
    drawn += own[i] < 1;
    moved += stood[i] != own[i];
  }
  ASSERT_GT(drawn, 0) << c.name;
  EXPECT_EQ(c.clear, !mayStand) << c.name;
  if (!mayStand)
    EXPECT_EQ(0, moved) << c.name << ": judged clear, " << moved << " of " << drawn << " pixels stood on the ground";
  else
    EXPECT_GT(moved, 0) << c.name << ": judged to stand on the ground, none of it moved";
}

INSTANTIATE_TEST_SUITE_P(
    Views, GroundStandingTest,
    ::testing::Values(
        // name, height m, tilt, across, pixels, over, clear
        Standing{"UnitTiltedFromHighUp", 356000, 60, 0, 40, true, true},
        Standing{"UnitLowInTheFrameTiltedFromNear", 20000, 75, -0.8, 40, true, true},
        Standing{"PointGraphicOnTheGroundTilted", 356000, 60, 0, 40, false, false},
        Standing{"UnitNearTheHorizonFromLow", 1000, 88, -0.2, 40, true, false},
        Standing{"UnitJustUnderTheHorizonFromLow", 300, 80, 0.1, 40, true, false},
        Standing{"SmallUnitJustUnderTheHorizonFromLow", 300, 80, 0.1, 10, true, true},
        Standing{"UnitAgainstTheSky", 1000, 88, 0.8, 40, true, true}),
    [](const ::testing::TestParamInfo<Standing>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace scene3dtest
