#include "host/globe/FeatureShapes.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_set>
#include <numeric>
#include <optional>

namespace hostglobe {

namespace {

// What the frame draws of what stands above the ground stands out towards the eye by up to this share of its
// distance (the texts on a wall's top); what lies on the ground, as the frame's own depth allows.
constexpr double kStandingNearer = 0.3;
constexpr double kGroundNearer = 0.002;
// A billboard's square as many times the symbol's size: the drawings of point graphics reach so far.
constexpr double kSquarePerSymbol = 2.5;
// The side of the cells of the frame by which the stretches of a shape are told apart, in pixels.
constexpr double kCellPixels = 2;

struct CellsHash {
  size_t operator()(const std::array<uint64_t, 4>& cells) const {
    uint64_t hash = 0;
    for (uint64_t cell : cells) hash = (hash ^ cell) * 0x100000001B3ull;
    return static_cast<size_t>(hash);
  }
};

// Whether the earth hides the place from the eye (within a little): the scene hides a billboard there whole.
bool HiddenByEarth(const GlobeView& view, Vec3 point) {
  const Vec3 relative = point - view.Observer();
  const double distance = Length(relative);
  const std::optional<Vec3> hit = distance > 0 ? view.SurfaceHit(relative * (1.0 / distance)) : std::nullopt;
  return hit && Length(*hit - view.Observer()) < distance * (1 - kGroundNearer);
}

// The GL range of a width or size.
double Clamped(double pixels, GLenum range) {
  GLfloat limits[2] = {1, 1};
  glGetFloatv(range, limits);
  return std::clamp(pixels, static_cast<double>(limits[0]), static_cast<double>(limits[1]));
}

}  // namespace

FeatureShapes::Shape& FeatureShapes::ShapeFor(long feature, Kind kind, double height, double pixels,
                                              const Geographic* from) {
  // Of the feature's last shapes (a wall and a ground line stood segment by segment in turn).
  constexpr size_t kLastShapes = 3;
  for (size_t back = 1; back <= std::min(kLastShapes, m_shapes.size()); ++back) {
    Shape& last = m_shapes[m_shapes.size() - back];
    if (last.feature != feature) break;
    const bool continues = !from || (last.places.back().longitude == from->longitude &&
                                     last.places.back().latitude == from->latitude);
    if (last.kind == kind && last.height == height && last.pixels == pixels && continues)
      return last;
  }
  m_shapes.push_back({feature, kind, height, pixels, {}});
  if (from) m_shapes.back().places.push_back(*from);
  return m_shapes.back();
}

void FeatureShapes::AddWall(long feature, const Geographic& from, const Geographic& to, double height,
                            double pixels) {
  const Geographic start{from.longitude, from.latitude, 0};
  ShapeFor(feature, Kind::kWall, std::max(height, 0.0), pixels, &start)
      .places.push_back({to.longitude, to.latitude, 0});
}

void FeatureShapes::AddGroundLine(long feature, const Geographic& from, const Geographic& to, double pixels) {
  const Geographic start{from.longitude, from.latitude, 0};
  ShapeFor(feature, Kind::kGroundLine, 0, pixels, &start).places.push_back({to.longitude, to.latitude, 0});
}

void FeatureShapes::AddSquare(long feature, const Geographic& at, double pixels) {
  ShapeFor(feature, Kind::kSquare, 0, pixels, nullptr).places.push_back(at);
}

void FeatureShapes::Draw(const Shape& shape, const GlobeView& view, std::vector<float>& vertices) const {
  // So many segments or squares are drawn at a time.
  constexpr size_t kPiece = 4096;
  const Vec3 eye = view.Observer();
  const Matrix& m = view.ViewMatrix();
  const Vec3 forward{-m[2], -m[6], -m[10]};
  const double nearest = view.NearPlane() * 1.01;
  // A point relative to the eye, nearer the camera along its line of sight, in front of the near plane.
  const auto add = [&](Vec3 point, bool standing) {
    const Vec3 relative = point - eye;
    const double depth = Dot(relative, forward);
    double share = 1 - (standing ? kStandingNearer : kGroundNearer);
    if (depth > nearest && depth * share < nearest) share = nearest / depth;
    const Vec3 drawn = relative * share;
    vertices.insert(vertices.end(),
                    {static_cast<float>(drawn.x), static_cast<float>(drawn.y), static_cast<float>(drawn.z)});
  };
  const auto draw = [&](GLenum mode) {
    glVertexPointer(3, GL_FLOAT, 0, vertices.data());
    glDrawArrays(mode, 0, static_cast<GLsizei>(vertices.size() / 3));
    vertices.clear();
  };
  // A square or a line on the ground stands at one depth across its width, which at a slant spans ground nearer
  // and farther: those, and billboards, which the scene draws over what lies nearer too, are drawn over the
  // frame whatever its depth. A wall's face keeps the depths of the wall drawn.
  // Their places the earth hides (within as much) are left out.
  const auto hidden = [&](Vec3 point) { return HiddenByEarth(view, point); };
  const bool wall = shape.kind == Kind::kWall;
  if (!wall) glDisable(GL_DEPTH_TEST);
  if (shape.kind == Kind::kSquare) {
    // A point graphic's billboard is sized as a map of the view's middle shows it, so it grows nearer the eye,
    // and its drawing reaches past the symbol's size (a star's points): the square covers as far, never less
    // than the symbol's size (a force element keeps it at every distance).
    // (Count sets the growth with nearness.)
    const auto side = static_cast<GLfloat>(Clamped(kSquarePerSymbol * shape.pixels, GL_ALIASED_POINT_SIZE_RANGE));
    glPointSize(side);
    glPointParameterf(GL_POINT_SIZE_MIN, side);
    for (size_t i = 0; i < shape.places.size(); i += kPiece) {
      for (size_t k = i; k < std::min(shape.places.size(), i + kPiece); ++k)
        if (const Vec3 at = ToGl(shape.places[k]); !hidden(at)) add(at, false);
      draw(GL_POINTS);
    }
    glEnable(GL_DEPTH_TEST);
    return;
  }
  const GLfloat foot = static_cast<GLfloat>(Clamped(wall ? 1 : shape.pixels, GL_ALIASED_LINE_WIDTH_RANGE));
  // The texts on a wall's top stand on it: the top as a line twice as wide as they are high.
  const GLfloat top = static_cast<GLfloat>(Clamped(2 * shape.pixels, GL_ALIASED_LINE_WIDTH_RANGE));
  // A stretch that joins the cells of the frame another of the shape joined covers what that one covers, to
  // within a cell: a line that turns back and forth within a few pixels is drawn once.
  const Matrix& q = view.ProjectionMatrix();
  const auto cell = [&](Vec3 point) -> uint64_t {
    double eyeAt[4], clip[4];
    for (int r = 0; r < 4; ++r) eyeAt[r] = m[r] * point.x + m[4 + r] * point.y + m[8 + r] * point.z + m[12 + r];
    for (int r = 0; r < 4; ++r)
      clip[r] = q[r] * eyeAt[0] + q[4 + r] * eyeAt[1] + q[8 + r] * eyeAt[2] + q[12 + r] * eyeAt[3];
    if (!(clip[3] > 0)) return UINT64_MAX;
    const double x = (clip[0] / clip[3] + 1) / 2 * view.Width() / kCellPixels;
    const double y = (clip[1] / clip[3] + 1) / 2 * view.Height() / kCellPixels;
    if (!(std::abs(x) < 1e6 && std::abs(y) < 1e6)) return UINT64_MAX;
    return (static_cast<uint64_t>(static_cast<int64_t>(std::floor(x)) + (1 << 21)) << 22) +
           static_cast<uint64_t>(static_cast<int64_t>(std::floor(y)) + (1 << 21));
  };
  std::unordered_set<std::array<uint64_t, 4>, CellsHash> joined;
  for (size_t i = 1; i < shape.places.size(); i += kPiece) {
    const size_t end = std::min(shape.places.size(), i + kPiece);
    std::vector<WallStretch> stretches;
    for (size_t k = i; k < end; ++k)
      for (const WallStretch& s : WallStretches(shape.places[k - 1], shape.places[k], shape.height)) {
        std::array<uint64_t, 4> cells = {cell(s.base[0]), cell(s.base[1]), wall ? cell(s.top[0]) : 0,
                                         wall ? cell(s.top[1]) : 0};
        if (cells[0] > cells[1]) std::swap(cells[0], cells[1]), std::swap(cells[2], cells[3]);
        if (std::find(cells.begin(), cells.end(), UINT64_MAX) == cells.end() && !joined.insert(cells).second)
          continue;
        if (!wall && hidden(s.base[0]) && hidden(s.base[1])) continue;
        stretches.push_back(s);
      }
    if (wall) {
      for (const WallStretch& s : stretches)
        for (const Vec3& point : {s.base[0], s.base[1], s.top[1], s.base[0], s.top[1], s.top[0]})
          add(point, Length(point) > 1 + 1e-12);
      draw(GL_TRIANGLES);
      glLineWidth(top);
      for (const WallStretch& s : stretches) add(s.top[0], true), add(s.top[1], true);
      draw(GL_LINES);
    }
    glLineWidth(foot);
    for (const WallStretch& s : stretches) add(s.base[0], false), add(s.base[1], false);
    draw(GL_LINES);
  }
  glEnable(GL_DEPTH_TEST);
}

bool FeatureShapes::MayCover(const Shape& shape, const GlobeView& view, double reach) {
  if (shape.kind != Kind::kSquare) return true;
  const Matrix& m = view.ViewMatrix();
  const Matrix& q = view.ProjectionMatrix();
  return std::any_of(shape.places.begin(), shape.places.end(), [&](const Geographic& place) {
    const Vec3 point = ToGl(place);
    if (HiddenByEarth(view, point)) return false;
    double eyeAt[4], clip[4];
    for (int r = 0; r < 4; ++r) eyeAt[r] = m[r] * point.x + m[4 + r] * point.y + m[8 + r] * point.z + m[12 + r];
    for (int r = 0; r < 4; ++r)
      clip[r] = q[r] * eyeAt[0] + q[4 + r] * eyeAt[1] + q[8 + r] * eyeAt[2] + q[12 + r] * eyeAt[3];
    // Behind the eye a point is clipped whole.
    if (!(clip[3] > 0)) return false;
    const double x = (clip[0] / clip[3] + 1) / 2 * view.Width(), y = (clip[1] / clip[3] + 1) / 2 * view.Height();
    return !(x < -reach || y < -reach || x > view.Width() + reach || y > view.Height() + reach);
  });
}

std::vector<FeatureShapes::Covered> FeatureShapes::Count(const GlobeView& view, const uint8_t* marks,
                                                         long count) const {
  std::vector<Covered> covered(static_cast<size_t>(std::max(count, 0L)));
  const int width = view.Width(), height = view.Height();
  if (covered.empty() || m_shapes.empty() || !marks || width <= 0 || height <= 0) return covered;
  // The shapes of each feature together, in the order stood.
  std::vector<size_t> order(m_shapes.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return m_shapes[a].feature < m_shapes[b].feature; });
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
  // Squares grow as they near the eye, at their size where the eye's distance is the view's middle's.
  GLfloat attenuation[3] = {1, 0, 0};
  if (const std::optional<Vec3> middle = view.SurfaceHit(view.RayThrough(width / 2.0, height / 2.0)))
    if (const double distance = Length(*middle - view.Observer()); distance > 0)
      attenuation[0] = 0, attenuation[2] = static_cast<GLfloat>(1 / (distance * distance));
  glPointParameterfv(GL_POINT_DISTANCE_ATTENUATION, attenuation);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  // The marks into the stencil, rows bottom first.
  std::vector<uint8_t> stencil(static_cast<size_t>(width) * static_cast<size_t>(height));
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

  // A feature a place of whose squares or ground lines falls on a marked pixel, where the earth does not hide it,
  // covers that pixel: it is counted so without drawing it. The others get a query for each count: all covered,
  // then of those the marked.
  const auto onMark = [&](const Shape& shape) {
    if (shape.kind == Kind::kWall) return false;
    return std::any_of(shape.places.begin(), shape.places.end(), [&](const Geographic& place) {
      const Vec3 point = ToGl(place);
      const std::optional<std::array<double, 2>> at = view.ToWindow(point);
      if (!at || !view.OnFrame((*at)[0], (*at)[1])) return false;
      const int x = std::min(width - 1, static_cast<int>((*at)[0]));
      const int y = std::min(height - 1, static_cast<int>((*at)[1]));
      return marks[static_cast<size_t>(y) * width + x] != 0;
    });
  };
  std::vector<long> features;
  for (size_t i : order) {
    const long feature = m_shapes[i].feature;
    if (feature < 0 || feature >= count) continue;
    Covered& counted = covered[static_cast<size_t>(feature)];
    if (counted.marked == 0 && onMark(m_shapes[i])) counted = {1, 1};
  }
  // A feature none of whose shapes can reach the frame (squares wholly off it, or where the earth hides them)
  // covers nothing, and is not drawn. The largest square reaches half the largest point past its place.
  GLfloat pointSizes[2] = {1, 1}, largestPoint = 1;
  glGetFloatv(GL_ALIASED_POINT_SIZE_RANGE, pointSizes);
  glGetFloatv(GL_POINT_SIZE_MAX, &largestPoint);
  const double reach = std::max(pointSizes[1], largestPoint) / 2.0 + 2;
  std::vector<char> mayCover(static_cast<size_t>(count), 0);
  for (const Shape& shape : m_shapes)
    if (shape.feature >= 0 && shape.feature < count && !mayCover[static_cast<size_t>(shape.feature)] &&
        covered[static_cast<size_t>(shape.feature)].marked == 0)
      mayCover[static_cast<size_t>(shape.feature)] = MayCover(shape, view, reach);
  for (size_t i : order)
    if (const long feature = m_shapes[i].feature; feature >= 0 && feature < count &&
        covered[static_cast<size_t>(feature)].marked == 0 && mayCover[static_cast<size_t>(feature)] &&
        (features.empty() || features.back() != feature))
      features.push_back(feature);
  std::vector<GLuint> queries(features.size() * 2);
  std::vector<float> vertices;
  glGenQueries(static_cast<GLsizei>(queries.size()), queries.data());
  for (int marked = 0; marked < 2; ++marked) {
    if (marked) glEnable(GL_STENCIL_TEST);
    else glDisable(GL_STENCIL_TEST);
    size_t at = 0;
    for (size_t k = 0; k < features.size(); ++k) {
      while (m_shapes[order[at]].feature != features[k]) ++at;
      glBeginQuery(GL_SAMPLES_PASSED, queries[marked * features.size() + k]);
      for (; at < order.size() && m_shapes[order[at]].feature == features[k]; ++at)
        Draw(m_shapes[order[at]], view, vertices);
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
