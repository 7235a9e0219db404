// GL feedback for tests: everything a drawing sends to the window of the current context, read back as
// primitives with window positions (y from the top, as the window's pixels count), colours and texture
// coordinates.
#pragma once

#include <GL/gl.h>

#include <array>
#include <functional>
#include <vector>

namespace testsupport {

struct WindowVertex {
  double x, y, z;                // window position, y from the top; z the depth 0..1
  std::array<float, 4> colour;  // RGBA
  std::array<float, 2> texture;  // s, t (with texture feedback)
};

struct FeedbackPrimitive {
  GLenum kind;  // GL_POLYGON_TOKEN, GL_LINE_TOKEN (also for a reset line), GL_POINT_TOKEN
  std::vector<WindowVertex> vertices;
};

// The drawing's primitives in feedback mode on a window of the height (pixels).
std::vector<FeedbackPrimitive> GlFeedback(const std::function<void()>& draw, int windowHeight, bool withTexture = false);
std::vector<WindowVertex> AllVertices(const std::vector<FeedbackPrimitive>& primitives);

}  // namespace testsupport
