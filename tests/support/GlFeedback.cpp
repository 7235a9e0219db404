/*
 * Runs a drawing in OpenGL feedback mode and parses the floats it leaves into primitives. Each
 * record starts with a token that decides how many vertices follow, so the parser must consume
 * exactly the right number of floats to find the next token.
 */
#include "tests/support/GlFeedback.h"

#include <gtest/gtest.h>

namespace testsupport {

namespace {

// Feedback records in RGBA mode: x, y, z, four colour values and, with texture, four texture coordinates.
constexpr int kVertexFloats = 7;
constexpr int kTexturedVertexFloats = 11;

WindowVertex ReadVertex(const std::vector<GLfloat>& buffer, size_t at, int windowHeight, bool withTexture) {
  WindowVertex v{};
  v.x = buffer[at];
  // OpenGL counts y from the bottom: in a window 100 high, 30 becomes 70.
  v.y = windowHeight - buffer[at + 1];
  v.z = buffer[at + 2];
  for (int i = 0; i < 4; ++i) v.colour[i] = buffer[at + 3 + i];
  if (withTexture) v.texture = {buffer[at + 7], buffer[at + 8]};
  return v;
}

}  // namespace

std::vector<FeedbackPrimitive> GlFeedback(const std::function<void()>& draw, int windowHeight, bool withTexture) {
  std::vector<GLfloat> buffer(1 << 22);
  const int floats = withTexture ? kTexturedVertexFloats : kVertexFloats;
  // The buffer must be set before feedback mode is entered, and its format must agree with the
  // floats counted per vertex.
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), withTexture ? GL_3D_COLOR_TEXTURE : GL_3D_COLOR, buffer.data());
  glRenderMode(GL_FEEDBACK);
  draw();
  // Leaving feedback mode returns the number of floats written, or a negative number on overflow;
  // the loop then does not run and the result is empty.
  const GLint count = glRenderMode(GL_RENDER);
  std::vector<FeedbackPrimitive> primitives;
  EXPECT_GE(count, 0) << "the feedback buffer overflowed";
  for (GLint i = 0; i < count;) {
    const auto token = static_cast<GLenum>(buffer[i++]);
    FeedbackPrimitive primitive{token, {}};
    int vertices = 0;
    if (token == GL_POLYGON_TOKEN) {
      // A polygon gives its vertex count after the token: a textured triangle takes 2 + 3 * 11 =
      // 35 floats.
      vertices = static_cast<int>(buffer[i++]);
    } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
      primitive.kind = GL_LINE_TOKEN;
      vertices = 2;
    } else if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN || token == GL_DRAW_PIXEL_TOKEN ||
               token == GL_COPY_PIXEL_TOKEN) {
      vertices = 1;
    } else if (token == GL_PASS_THROUGH_TOKEN) {
      // Skips the one value that a pass-through marker carries.
      ++i;
      continue;
    } else {
      ADD_FAILURE() << "unknown feedback token " << token;
      // The length of an unknown record cannot be told, so parsing stops and keeps the primitives
      // read so far.
      break;
    }
    for (int v = 0; v < vertices; ++v, i += floats)
      primitive.vertices.push_back(ReadVertex(buffer, i, windowHeight, withTexture));
    primitives.push_back(std::move(primitive));
  }
  return primitives;
}

std::vector<WindowVertex> AllVertices(const std::vector<FeedbackPrimitive>& primitives) {
  std::vector<WindowVertex> all;
  for (const auto& p : primitives) all.insert(all.end(), p.vertices.begin(), p.vertices.end());
  return all;
}

}  // namespace testsupport
