#include "scene3d/renderables/BillboardBatch.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "scene3d/renderables/GlyphAtlas.h"
#include "scene3d/renderables/RenderConstants.h"

namespace halvo {

namespace {

constexpr float kWhite[4] = {1, 1, 1, 1};

// The run of the list whose key matches, added when there is none.
template <class Run, class Matches, class Make>
Run& RunFor(std::vector<Run>& runs, Matches matches, Make make) {
  for (Run& run : runs)
    if (matches(run)) return run;
  runs.push_back(make());
  return runs.back();
}

}  // namespace

void BillboardBatch::Vertices::Clear() {
  positions.clear();
  coordinates.clear();
  colours.clear();
}

void BillboardBatch::Vertices::Add(const float position[3], float s, float t, const float colour[4]) {
  positions.insert(positions.end(), position, position + 3);
  coordinates.push_back(s);
  coordinates.push_back(t);
  colours.insert(colours.end(), colour, colour + 4);
}

void BillboardBatch::Clear() {
  for (RectangleRun& run : m_Rectangles) {
    run.vertices.Clear();
    run.inkKnown = false;
  }
  for (GlyphRun& run : m_Glyphs) run.vertices.Clear();
  for (LineRun& run : m_Lines) run.vertices.Clear();
  m_Deferred.clear();
  GLdouble modelview[16], projection[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  // Rows of projection x modelview (both column-major): a point p is inside where row 3 +- row k >= 0.
  double rows[4][4];
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) {
      double sum = 0;
      for (int k = 0; k < 4; ++k) sum += projection[k * 4 + row] * modelview[column * 4 + k];
      rows[row][column] = sum;
    }
  for (int k = 0; k < 3; ++k)
    for (int side = 0; side < 2; ++side) {
      double* plane = m_Planes[k * 2 + side];
      const double sign = side == 0 ? 1.0 : -1.0;
      for (int i = 0; i < 4; ++i) plane[i] = rows[3][i] + sign * rows[k][i];
      const double length = std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
      // A plane without a direction (a degenerate view) culls nothing.
      if (!(length > 0) || !std::isfinite(length)) {
        plane[0] = plane[1] = plane[2] = 0;
        plane[3] = 1;
        continue;
      }
      for (double& value : std::span(plane, 4)) value /= length;
    }
}

void BillboardBatch::Corner(const Axes& axes, float u, float v, float out[3]) {
  for (int i = 0; i < 3; ++i) out[i] = axes.origin[i] + u * axes.x[i] + v * axes.y[i];
}

// The quad's centre and a radius that holds its corners, against each plane.
bool BillboardBatch::OutsideView(const Axes& axes, float left, float bottom, float right, float top) const {
  float centre[3];
  Corner(axes, 0.5f * (left + right), 0.5f * (bottom + top), centre);
  auto length = [](const float v[3]) {
    return std::sqrt(double(v[0]) * v[0] + double(v[1]) * v[1] + double(v[2]) * v[2]);
  };
  const double radius = 0.5 * (std::fabs(right - left) * length(axes.x) + std::fabs(top - bottom) * length(axes.y));
  for (const auto& plane : m_Planes)
    if (plane[0] * centre[0] + plane[1] * centre[1] + plane[2] * centre[2] + plane[3] < -radius) return true;
  return false;
}

void BillboardBatch::AddRectangle(GLuint texture, bool cull, bool depthWrite, float alpha, const Axes& axes) {
  RectangleRun& run = RunFor(
      m_Rectangles,
      [&](const RectangleRun& r) { return r.texture == texture && r.cull == cull && r.depthWrite == depthWrite; },
      [&] { return RectangleRun{texture, cull, depthWrite, {}, {}, false}; });
  if (!run.inkKnown) {
    run.ink = TextureInk::Find(texture);
    run.inkKnown = true;
  }
  // The unit square's point (u, v) shows the texture at (u + 0.5, v + 0.5).
  const TextureInk::Box& ink = run.ink;
  const float left = ink.s0 - 0.5f, right = ink.s1 - 0.5f, bottom = ink.t0 - 0.5f, top = ink.t1 - 0.5f;
  if (OutsideView(axes, left, bottom, right, top)) return;
  const float colour[4] = {kWhite[0], kWhite[1], kWhite[2], alpha};
  // Counter-clockwise facing the viewer, as the rectangle's strip.
  float corner[3];
  Corner(axes, left, bottom, corner);
  run.vertices.Add(corner, ink.s0, ink.t0, colour);
  Corner(axes, right, bottom, corner);
  run.vertices.Add(corner, ink.s1, ink.t0, colour);
  Corner(axes, right, top, corner);
  run.vertices.Add(corner, ink.s1, ink.t1, colour);
  Corner(axes, left, top, corner);
  run.vertices.Add(corner, ink.s0, ink.t1, colour);
}

void BillboardBatch::AddGlyph(GlyphAtlas* atlas, bool depthWrite, const float colour[4], const Axes& axes,
                              const GlyphQuad& quad) {
  GlyphRun& run = RunFor(
      m_Glyphs, [&](const GlyphRun& r) { return r.atlas == atlas && r.depthWrite == depthWrite; },
      [&] { return GlyphRun{atlas, depthWrite, {}}; });
  if (OutsideView(axes, quad.left, quad.bottom, quad.right, quad.top)) return;
  float corner[3];
  Corner(axes, quad.left, quad.bottom, corner);
  run.vertices.Add(corner, quad.s0, quad.row0, colour);
  Corner(axes, quad.right, quad.bottom, corner);
  run.vertices.Add(corner, quad.s1, quad.row0, colour);
  Corner(axes, quad.right, quad.top, corner);
  run.vertices.Add(corner, quad.s1, quad.row1, colour);
  Corner(axes, quad.left, quad.top, corner);
  run.vertices.Add(corner, quad.s0, quad.row1, colour);
}

void BillboardBatch::AddLine(float width, GLushort pattern, bool depthWrite, const float colour[4],
                             const float from[3], const float to[3]) {
  LineRun& run = RunFor(
      m_Lines, [&](const LineRun& r) { return r.width == width && r.pattern == pattern && r.depthWrite == depthWrite; },
      [&] { return LineRun{width, pattern, depthWrite, {}}; });
  run.vertices.Add(from, 0, 0, colour);
  run.vertices.Add(to, 0, 0, colour);
}

void BillboardBatch::Defer(std::function<void()> draw) { m_Deferred.push_back(std::move(draw)); }

void BillboardBatch::DrawVertices(const Vertices& vertices, GLenum mode, bool textured) {
  const auto count = static_cast<GLsizei>(vertices.positions.size() / 3);
  if (count == 0) return;
  glVertexPointer(3, GL_FLOAT, 0, vertices.positions.data());
  glColorPointer(4, GL_FLOAT, 0, vertices.colours.data());
  if (textured) glTexCoordPointer(2, GL_FLOAT, 0, vertices.coordinates.data());
  glDrawArrays(mode, 0, count);
}

void BillboardBatch::Draw() {
  glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glDisable(GL_TEXTURE_GEN_S);
  glDisable(GL_TEXTURE_GEN_T);
  // What writes depth first, then the callouts, then what is seen through, so that a translucent billboard
  // tints what stands behind it.
  for (const bool depthWrite : {true, false}) {
    DrawRectangles(depthWrite);
    DrawGlyphs(depthWrite);
    if (depthWrite) DrawLines();
  }
  glPopClientAttrib();
  for (const auto& draw : m_Deferred) draw();
}

void BillboardBatch::DrawRectangles(bool depthWrite) const {
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnable(GL_TEXTURE_2D);
  glDepthMask(depthWrite ? GL_TRUE : GL_FALSE);
  for (const RectangleRun& run : m_Rectangles) {
    if (run.depthWrite != depthWrite || run.vertices.positions.empty() || !glIsTexture(run.texture)) continue;
    glBindTexture(GL_TEXTURE_2D, run.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (run.cull)
      glEnable(GL_CULL_FACE);
    else
      glDisable(GL_CULL_FACE);
    DrawVertices(run.vertices, GL_QUADS, true);
  }
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisable(GL_TEXTURE_2D);
}

// Labels face either way, depth tested; the atlas rows become coordinates through the texture matrix.
void BillboardBatch::DrawGlyphs(bool depthWrite) const {
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnable(GL_TEXTURE_2D);
  glDisable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(depthWrite ? GL_TRUE : GL_FALSE);
  glMatrixMode(GL_TEXTURE);
  glPushMatrix();
  for (const GlyphRun& run : m_Glyphs) {
    if (run.depthWrite != depthWrite || run.vertices.positions.empty()) continue;
    run.atlas->Bind();
    glLoadIdentity();
    glScalef(1, run.atlas->RowScale(), 1);
    DrawVertices(run.vertices, GL_QUADS, true);
  }
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisable(GL_TEXTURE_2D);
}

void BillboardBatch::DrawLines() const {
  for (const LineRun& run : m_Lines) {
    if (run.vertices.positions.empty()) continue;
    glLineWidth(run.width);
    if (run.pattern != kSolidLine) {
      glEnable(GL_LINE_STIPPLE);
      glLineStipple(0, run.pattern);
    } else {
      glDisable(GL_LINE_STIPPLE);
    }
    glDepthMask(run.depthWrite ? GL_TRUE : GL_FALSE);
    DrawVertices(run.vertices, GL_LINES, false);
  }
}

}  // namespace halvo
