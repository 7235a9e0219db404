#define GL_GLEXT_PROTOTYPES 1
#include "scene3d/renderables/BillboardBatch.h"

#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "scene3d/renderables/BillboardFacingProgram.h"
#include "scene3d/renderables/AlphaTexture.h"
#include "scene3d/renderables/RenderConstants.h"
#include "scene3d/textures/TextureAtlas.h"

namespace halvo {

namespace {

constexpr float kWhite[4] = {1, 1, 1, 1};
constexpr float kNoOffset[3] = {0, 0, 0};
// A vertex: the centroid (3), the offset and how far it stands out (4, the facing attribute), the texture's
// coordinates (2) and the colour (4).
constexpr int kFloatsPerVertex = 13;
constexpr int kFacingAt = 3, kTextureAt = 7, kColourAt = 9;

// The run of the list whose key matches, added when there is none.
template <class Run, class Matches, class Make>
Run& RunFor(std::vector<Run>& runs, Matches matches, Make make) {
  for (Run& run : runs)
    if (matches(run)) return run;
  runs.push_back(make());
  return runs.back();
}

const void* FloatOffset(int floats) {
  return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(floats) * sizeof(float));
}

}  // namespace

void BillboardBatch::Vertices::Add(const float origin[3], const float offset[3], float standOut, float s, float t,
                                   const float colour[4]) {
  data.insert(data.end(), {origin[0], origin[1], origin[2], offset[0], offset[1], offset[2], standOut, s, t,
                           colour[0], colour[1], colour[2], colour[3]});
}

void BillboardBatch::Vertices::AddQuad(const Axes& axes, float left, float bottom, float right, float top, float s0,
                                       float s1, float t0, float t1, const float colour[4]) {
  const auto first = static_cast<GLint>(data.size() / kFloatsPerVertex);
  // Counter-clockwise facing the viewer, as the rectangle's strip.
  const float corners[4][4] = {{left, bottom, s0, t0}, {right, bottom, s1, t0}, {right, top, s1, t1},
                               {left, top, s0, t1}};
  float reach = 0;
  for (const auto& [u, v, s, t] : corners) {
    const float offset[3] = {u * axes.x[0] + v * axes.y[0], u * axes.x[1] + v * axes.y[1],
                             u * axes.x[2] + v * axes.y[2]};
    Add(axes.origin, offset, axes.standOut, s, t, colour);
    reach = std::max(reach, std::sqrt(offset[0] * offset[0] + offset[1] * offset[1] + offset[2] * offset[2]));
  }
  // Standing out moves the quad's place by at most that distance, and only shrinks it.
  Cover(first, axes.origin, reach + axes.standOut);
}

void BillboardBatch::Vertices::Cover(GLint first, const float centre[3], float radius) {
  const auto end = static_cast<GLint>(data.size() / kFloatsPerVertex);
  if (!spans.empty()) {
    Span& last = spans.back();
    if (last.first + last.count == first && std::equal(centre, centre + 3, last.centre)) {
      last.count = end - last.first;
      last.radius = std::max(last.radius, radius);
      return;
    }
  }
  spans.push_back({first, end - first, {centre[0], centre[1], centre[2]}, radius});
}

// The buffer takes the vertices, which are then let go.
void BillboardBatch::Vertices::Upload() {
  if (data.empty()) return;
  if (!buffer) glGenBuffers(1, &buffer);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, 0);  // what the caller draws from client memory stays there
  count = static_cast<GLsizei>(data.size() / kFloatsPerVertex);
  std::vector<float>().swap(data);
}

void BillboardBatch::Vertices::Free() {
  if (buffer) glDeleteBuffers(1, &buffer);
  buffer = 0;
  count = 0;
  data.clear();
  spans.clear();
}

BillboardBatch::~BillboardBatch() { Clear(); }

bool BillboardBatch::Available() { return BillboardFacingProgram::Get() != 0; }

void BillboardBatch::Clear() {
  for (RectangleRun& run : m_Rectangles) run.vertices.Free();
  for (GlyphRun& run : m_Glyphs) run.vertices.Free();
  for (LineRun& run : m_Lines) run.vertices.Free();
  m_Rectangles.clear();
  m_Glyphs.clear();
  m_Lines.clear();
  m_Deferred.clear();
}

void BillboardBatch::AddRectangle(GLuint texture, const TextureInk::Box& box, const TextureInk::Box& ink, bool cull,
                                  bool depthWrite, float alpha, const Axes& axes) {
  RectangleRun& run = RunFor(
      m_Rectangles,
      [&](const RectangleRun& r) { return r.texture == texture && r.cull == cull && r.depthWrite == depthWrite; },
      [&] { return RectangleRun{texture, cull, depthWrite, TextureInk::Find(texture), {}}; });
  // The unit square's point (u, v) shows the picture at (u + 0.5, v + 0.5).
  const float colour[4] = {kWhite[0], kWhite[1], kWhite[2], alpha};
  const TextureInk::Box shown = TextureAtlas::PartOf(box, ink);
  run.vertices.AddQuad(axes, ink.s0 - 0.5f, ink.t0 - 0.5f, ink.s1 - 0.5f, ink.t1 - 0.5f, shown.s0, shown.s1, shown.t0,
                       shown.t1, colour);
}

void BillboardBatch::AddGlyph(AlphaTexture* atlas, bool depthWrite, const float colour[4], const Axes& axes,
                              const GlyphQuad& quad) {
  GlyphRun& run = RunFor(
      m_Glyphs, [&](const GlyphRun& r) { return r.atlas == atlas && r.depthWrite == depthWrite; },
      [&] { return GlyphRun{atlas, depthWrite, {}}; });
  run.vertices.AddQuad(axes, quad.left, quad.bottom, quad.right, quad.top, quad.s0, quad.s1, quad.row0, quad.row1,
                       colour);
}

void BillboardBatch::AddLine(float width, GLushort pattern, bool depthWrite, const float colour[4],
                             const float from[3], float fromStandOut, const float to[3]) {
  LineRun& run = RunFor(
      m_Lines, [&](const LineRun& r) { return r.width == width && r.pattern == pattern && r.depthWrite == depthWrite; },
      [&] { return LineRun{width, pattern, depthWrite, {}}; });
  const auto first = static_cast<GLint>(run.vertices.data.size() / kFloatsPerVertex);
  run.vertices.Add(from, kNoOffset, fromStandOut, 0, 0, colour);
  run.vertices.Add(to, kNoOffset, 0, 0, 0, colour);
  const float centre[3] = {0.5f * (from[0] + to[0]), 0.5f * (from[1] + to[1]), 0.5f * (from[2] + to[2])};
  const float half[3] = {0.5f * (to[0] - from[0]), 0.5f * (to[1] - from[1]), 0.5f * (to[2] - from[2])};
  const float reach = std::sqrt(half[0] * half[0] + half[1] * half[1] + half[2] * half[2]);
  run.vertices.Cover(first, centre, reach + fromStandOut);
}

void BillboardBatch::Defer(std::function<void()> draw) { m_Deferred.push_back(std::move(draw)); }

bool BillboardBatch::InkChanged() const {
  for (const RectangleRun& run : m_Rectangles) {
    const TextureInk::Box ink = TextureInk::Find(run.texture);
    if (ink.s0 != run.ink.s0 || ink.s1 != run.ink.s1 || ink.t0 != run.ink.t0 || ink.t1 != run.ink.t1) return true;
  }
  return false;
}

void BillboardBatch::TakeView() {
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
      for (int i = 0; i < 4; ++i) plane[i] /= length;
    }
}

bool BillboardBatch::InView(const Span& span) const {
  for (const auto& plane : m_Planes)
    if (plane[0] * span.centre[0] + plane[1] * span.centre[1] + plane[2] * span.centre[2] + plane[3] < -span.radius)
      return false;
  return true;
}

void BillboardBatch::DrawVertices(const Vertices& vertices, GLenum mode, bool textured) const {
  if (vertices.count == 0) return;
  m_Firsts.clear();
  m_Counts.clear();
  for (const Span& span : vertices.spans) {
    if (!InView(span)) continue;
    if (!m_Firsts.empty() && m_Firsts.back() + m_Counts.back() == span.first) {
      m_Counts.back() += span.count;
    } else {
      m_Firsts.push_back(span.first);
      m_Counts.push_back(span.count);
    }
  }
  if (m_Firsts.empty()) return;
  constexpr GLsizei stride = kFloatsPerVertex * sizeof(float);
  glBindBuffer(GL_ARRAY_BUFFER, vertices.buffer);
  glVertexPointer(3, GL_FLOAT, stride, FloatOffset(0));
  glVertexAttribPointer(BillboardFacingProgram::kFacingAttribute, 4, GL_FLOAT, GL_FALSE, stride,
                        FloatOffset(kFacingAt));
  glColorPointer(4, GL_FLOAT, stride, FloatOffset(kColourAt));
  if (textured) glTexCoordPointer(2, GL_FLOAT, stride, FloatOffset(kTextureAt));
  glMultiDrawArrays(mode, m_Firsts.data(), m_Counts.data(), static_cast<GLsizei>(m_Firsts.size()));
}

void BillboardBatch::Draw() {
  const GLuint program = BillboardFacingProgram::Get();
  if (program) {
    TakeView();
    for (RectangleRun& run : m_Rectangles) run.vertices.Upload();
    for (GlyphRun& run : m_Glyphs) run.vertices.Upload();
    for (LineRun& run : m_Lines) run.vertices.Upload();
    GLint previous = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glUseProgram(program);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableVertexAttribArray(BillboardFacingProgram::kFacingAttribute);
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
    glDisableVertexAttribArray(BillboardFacingProgram::kFacingAttribute);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glUseProgram(static_cast<GLuint>(previous));
    glPopClientAttrib();
  }
  for (const auto& draw : m_Deferred) draw();
}

void BillboardBatch::DrawRectangles(bool depthWrite) const {
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnable(GL_TEXTURE_2D);
  glDepthMask(depthWrite ? GL_TRUE : GL_FALSE);
  for (const RectangleRun& run : m_Rectangles) {
    if (run.depthWrite != depthWrite || run.vertices.count == 0 || !glIsTexture(run.texture)) continue;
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
    if (run.depthWrite != depthWrite || run.vertices.count == 0) continue;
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
    if (run.vertices.count == 0) continue;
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
