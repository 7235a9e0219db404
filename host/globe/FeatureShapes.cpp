#include "host/globe/FeatureShapes.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <numeric>

namespace hostglobe {

namespace {

// What the frame draws of what stands above the ground stands out towards the eye by up to this share of its
// distance (a billboard, the texts on a wall's top); what lies on the ground, as the frame's own depth allows.
constexpr double kStandingNearer = 0.3;
constexpr double kGroundNearer = 0.002;

// The GL range of a width or size.
double Clamped(double pixels, GLenum range) {
  GLfloat limits[2] = {1, 1};
  glGetFloatv(range, limits);
  return std::clamp(pixels, static_cast<double>(limits[0]), static_cast<double>(limits[1]));
}

}  // namespace

void FeatureShapes::AddWall(long feature, const Geographic& from, const Geographic& to, double height,
                            double pixels) {
  Shape face{feature, Kind::kFace, 1, true, {}}, foot{feature, Kind::kLine, 1, true, {}};
  // The texts on its top stand on it: the top as a line twice as wide as they are high.
  Shape top{feature, Kind::kLine, 2 * pixels, true, {}};
  for (const WallStretch& s : WallStretches(from, to, std::max(height, 0.0))) {
    face.points.insert(face.points.end(), {s.base[0], s.base[1], s.top[1], s.base[0], s.top[1], s.top[0]});
    foot.points.insert(foot.points.end(), {s.base[0], s.base[1]});
    top.points.insert(top.points.end(), {s.top[0], s.top[1]});
  }
  if (face.points.empty()) return;
  m_shapes.push_back(std::move(face));
  m_shapes.push_back(std::move(foot));
  m_shapes.push_back(std::move(top));
}

void FeatureShapes::AddGroundLine(long feature, const Geographic& from, const Geographic& to, double pixels) {
  Shape line{feature, Kind::kLine, pixels, false, {}};
  for (const WallStretch& s : WallStretches({from.longitude, from.latitude, 0}, {to.longitude, to.latitude, 0}, 0))
    line.points.insert(line.points.end(), {s.base[0], s.base[1]});
  if (!line.points.empty()) m_shapes.push_back(std::move(line));
}

void FeatureShapes::AddSquare(long feature, const Geographic& at, double pixels, bool standing) {
  m_shapes.push_back({feature, Kind::kSquare, pixels, standing, {ToGl(at)}});
}

std::vector<FeatureShapes::Covered> FeatureShapes::Count(const GlobeView& view, const std::vector<uint8_t>& marks,
                                                         long count) const {
  std::vector<Covered> covered(static_cast<size_t>(std::max(count, 0L)));
  const int width = view.Width(), height = view.Height();
  if (covered.empty() || m_shapes.empty() || marks.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
    return covered;
  // The shapes of each feature together, in the order stood.
  std::vector<size_t> order(m_shapes.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return m_shapes[a].feature < m_shapes[b].feature; });
  // Vertices relative to the eye, each drawn nearer the camera along its line of sight, in front of the near plane.
  const Vec3 eye = view.Observer();
  const Matrix& m = view.ViewMatrix();
  const Vec3 forward{-m[2], -m[6], -m[10]};
  const double nearest = view.NearPlane() * 1.01;
  std::vector<std::vector<float>> vertices(m_shapes.size());
  for (size_t i = 0; i < m_shapes.size(); ++i) {
    const Shape& shape = m_shapes[i];
    for (const Vec3& point : shape.points) {
      const Vec3 relative = point - eye;
      const bool standing = shape.kind == Kind::kSquare ? shape.standing : Length(point) > 1 + 1e-12;
      const double depth = Dot(relative, forward);
      double share = 1 - (standing ? kStandingNearer : kGroundNearer);
      if (depth > nearest && depth * share < nearest) share = nearest / depth;
      const Vec3 drawn = relative * share;
      vertices[i].insert(vertices[i].end(),
                         {static_cast<float>(drawn.x), static_cast<float>(drawn.y), static_cast<float>(drawn.z)});
    }
  }

  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
  GLint program = 0, buffer = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &program);
  glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &buffer);
  glUseProgram(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadMatrixd(view.ProjectionMatrix().data());
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadMatrixd(view.EyeViewMatrix().data());
  glViewport(0, 0, width, height);
  for (GLenum test : {GL_TEXTURE_1D, GL_TEXTURE_2D, GL_LIGHTING, GL_BLEND, GL_ALPHA_TEST, GL_CULL_FACE, GL_FOG,
                      GL_SCISSOR_TEST, GL_POLYGON_OFFSET_FILL, GL_POLYGON_OFFSET_LINE, GL_POLYGON_OFFSET_POINT,
                      GL_LINE_SMOOTH, GL_POINT_SMOOTH, GL_POLYGON_SMOOTH, GL_LINE_STIPPLE, GL_POLYGON_STIPPLE,
                      GL_POINT_SPRITE, GL_CLIP_PLANE0, GL_CLIP_PLANE1, GL_CLIP_PLANE2, GL_CLIP_PLANE3,
                      GL_CLIP_PLANE4, GL_CLIP_PLANE5})
    glDisable(test);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  const GLfloat constantSize[3] = {1, 0, 0};
  glPointParameterfv(GL_POINT_DISTANCE_ATTENUATION, constantSize);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  // The marks into the stencil, rows bottom first.
  std::vector<uint8_t> stencil(marks.size());
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      stencil[static_cast<size_t>(height - 1 - y) * width + x] = marks[static_cast<size_t>(y) * width + x] ? 1 : 0;
  glStencilMask(0xFF);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelZoom(1, 1);
  glWindowPos2i(0, 0);
  glDrawPixels(width, height, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, stencil.data());
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  glStencilFunc(GL_EQUAL, 1, 0xFF);
  glEnableClientState(GL_VERTEX_ARRAY);
  for (GLenum array : {GL_NORMAL_ARRAY, GL_COLOR_ARRAY, GL_TEXTURE_COORD_ARRAY, GL_SECONDARY_COLOR_ARRAY,
                       GL_FOG_COORD_ARRAY, GL_INDEX_ARRAY, GL_EDGE_FLAG_ARRAY})
    glDisableClientState(array);

  // A query a feature for each count: all in front, then of those the marked.
  std::vector<long> features;
  for (size_t i : order)
    if (m_shapes[i].feature >= 0 && m_shapes[i].feature < count &&
        (features.empty() || features.back() != m_shapes[i].feature))
      features.push_back(m_shapes[i].feature);
  std::vector<GLuint> queries(features.size() * 2);
  glGenQueries(static_cast<GLsizei>(queries.size()), queries.data());
  for (int marked = 0; marked < 2; ++marked) {
    if (marked) glEnable(GL_STENCIL_TEST);
    else glDisable(GL_STENCIL_TEST);
    size_t at = 0;
    for (size_t k = 0; k < features.size(); ++k) {
      while (m_shapes[order[at]].feature != features[k]) ++at;
      glBeginQuery(GL_SAMPLES_PASSED, queries[marked * features.size() + k]);
      for (; at < order.size() && m_shapes[order[at]].feature == features[k]; ++at) {
        const Shape& shape = m_shapes[order[at]];
        const std::vector<float>& points = vertices[order[at]];
        glVertexPointer(3, GL_FLOAT, 0, points.data());
        const GLsizei n = static_cast<GLsizei>(points.size() / 3);
        switch (shape.kind) {
          case Kind::kFace: glDrawArrays(GL_TRIANGLES, 0, n); break;
          case Kind::kLine:
            glLineWidth(static_cast<GLfloat>(Clamped(shape.pixels, GL_ALIASED_LINE_WIDTH_RANGE)));
            glDrawArrays(GL_LINES, 0, n);
            break;
          case Kind::kSquare:
            glPointSize(static_cast<GLfloat>(Clamped(shape.pixels, GL_ALIASED_POINT_SIZE_RANGE)));
            glDrawArrays(GL_POINTS, 0, n);
            break;
        }
      }
      glEndQuery(GL_SAMPLES_PASSED);
    }
  }
  for (size_t k = 0; k < features.size(); ++k) {
    GLuint inFront = 0, marked = 0;
    glGetQueryObjectuiv(queries[k], GL_QUERY_RESULT, &inFront);
    glGetQueryObjectuiv(queries[features.size() + k], GL_QUERY_RESULT, &marked);
    covered[static_cast<size_t>(features[k])] = {static_cast<long>(inFront), static_cast<long>(marked)};
  }
  glDeleteQueries(static_cast<GLsizei>(queries.size()), queries.data());

  glClearStencil(0);
  glClear(GL_STENCIL_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(buffer));
  glUseProgram(static_cast<GLuint>(program));
  glPopClientAttrib();
  glPopAttrib();
  return covered;
}

}  // namespace hostglobe
