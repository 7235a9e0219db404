// Shared ground of the renderable tests: the process's off-screen OpenGL context made current on the test
// thread (llvmpipe on two threads), a small frame with depth, a camera above a point of the globe, the
// billboard matrix captured as the scene does it each pass, GL feedback of what a drawing sends to the window
// (positions with y down, as the window's pixels count), pixels read back, and frames written for looking at.
#pragma once

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "scene3d/view/ViewEye.h"
#include "tests/support/GlFeedback.h"

namespace scene3dtest {

using testsupport::FeedbackPrimitive;
using testsupport::WindowVertex;
using Rgba = std::array<int, 4>;

class RenderTest : public ::testing::Test {
 public:
  static constexpr int kSize = 256;
  // The eye of the pass LookDownAt set up, which the renderables are drawn in.
  const halvo::ViewEye& View() const { return m_view; }

 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  // The camera at distance (GL units from the globe's centre) straight above the point, north up, with a
  // vertical field of view (the near plane half way to the ground when that is nearer than 3 km); then the
  // billboard matrix, frustum and eye are taken as in a draw pass.
  void LookDownAt(double lat, double lon, double distance, double fieldDegrees = 30);
  void ClearFrame(float r = 0, float g = 0, float b = 0);
  // The shaded globe of the host (radius 1, graticule every 30 degrees), seen from the camera LookDownAt placed.
  void DrawGlobe();

  // Everything the drawing sends to the window, with colours.
  std::vector<FeedbackPrimitive> Feedback(const std::function<void()>& draw, bool withTexture = false);
  static std::vector<WindowVertex> AllVertices(const std::vector<FeedbackPrimitive>& primitives);
  // The window position of a point of the GL frame (y from the top).
  std::array<double, 2> WindowOf(float x, float y, float z) const;
  std::array<double, 2> WindowOfGeo(float lat, float lon, float altitude) const;
  // The window position of a point of the camera's frame, through the projection alone.
  std::array<double, 2> WindowOfEye(double x, double y, double z) const;
  // A texture of the test's own (RGBA rows, bottom first), for materials.
  static GLuint MakeTexture(int width, int height, const std::vector<unsigned char>& rgba);
  // A texture made as the scene makes a symbol's: from a square picture on the transparency colour (254, 254,
  // 254), in the colour where `inkFromTop` says (x, y with rows from the top). Deleted with
  // DeleteKeyedTexture.
  static GLuint MakeKeyedTexture(int side, const std::function<bool(int, int)>& inkFromTop, const Rgba& colour);
  static void DeleteKeyedTexture(GLuint texture);
  // A pixel of the frame, x from the left and y from the top.
  Rgba Pixel(int x, int y) const;
  // How many pixels of the frame lie within the tolerance of the colour.
  int CountPixels(const Rgba& colour, int tolerance = 8) const;
  void Dump(const std::string& name) const;
  // GL names of what was hit around the window point (y from the top), by GL selection.
  std::vector<GLuint> Pick(const std::function<void()>& draw, int x, int y, int size = 4);

 private:
  double m_eye[3] = {0, 0, 1.2};
  halvo::ViewEye m_view;
  double m_fieldDegrees = 30;
};

// Red, green and blue within the tolerance (the frame's alpha is not compared).
bool Near(const Rgba& a, const Rgba& b, int tolerance = 8);
std::string Text(const Rgba& colour);

}  // namespace scene3dtest
