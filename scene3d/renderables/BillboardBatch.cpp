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
#include "scene3d/view/GlobeHorizon.h"
#include "scene3d/view/ViewEye.h"

namespace halvo {

namespace {

constexpr float kWhite[4] = {1, 1, 1, 1};
constexpr double kGlobeCentre[3] = {0, 0, 0};
// A view whose lines of sight come within this angle (radians) of the ground's at its horizon stands its
// billboards on the ground in front of the ground (BillboardFacingProgram::GroundQuads).
constexpr double kGrazingMargin = 20 * 3.14159265358979323846 / 180;
constexpr float kNoOffset[3] = {0, 0, 0};
constexpr int kFacingAt = 3, kStandsOverAt = 7, kTextureAt = 8, kColourAt = 10;
constexpr int kExtentAt = 8, kCellAt = 10, kPointColourAt = 14;
// A point is drawn half a pixel larger than its rectangle (BillboardFacingProgram); whether it stays within the
// largest point is judged with two to spare.
constexpr double kPointMargin = 2;
// A rectangle longer than this many times its width (a label's) is left a quad: as a point it would shade
// the square of its length.
constexpr float kLongestPoint = 2;

// The run of the list whose key matches, added when there is none.
template <class Run, class Matches, class Make>
Run& RunFor(std::vector<Run>& runs, Matches matches, Make make) {
  for (Run& run : runs)
    if (matches(run)) return run;
  runs.push_back(make());
  return runs.back();
}

// The point state that drawing points changes, taken back by hand: a pushed attribute group nested in
// the billboards' own may not restore all of theirs.
struct PointState {
  GLboolean sprite, programSize, smooth;
  GLfloat least, most;
};

PointState UsePoints(float largest) {
  PointState state{glIsEnabled(GL_POINT_SPRITE), glIsEnabled(GL_VERTEX_PROGRAM_POINT_SIZE),
                   glIsEnabled(GL_POINT_SMOOTH), 0, 0};
  glGetFloatv(GL_POINT_SIZE_MIN, &state.least);
  glGetFloatv(GL_POINT_SIZE_MAX, &state.most);
  // Sprites of the program's size, square and unattenuated.
  glEnable(GL_POINT_SPRITE);
  glEnable(GL_VERTEX_PROGRAM_POINT_SIZE);
  glDisable(GL_POINT_SMOOTH);
  glPointParameterf(GL_POINT_SIZE_MIN, 0);
  glPointParameterf(GL_POINT_SIZE_MAX, largest);
  return state;
}

void Enable(GLenum capability, GLboolean enabled) {
  if (enabled)
    glEnable(capability);
  else
    glDisable(capability);
}

void Restore(const PointState& state) {
  Enable(GL_POINT_SPRITE, state.sprite);
  Enable(GL_VERTEX_PROGRAM_POINT_SIZE, state.programSize);
  Enable(GL_POINT_SMOOTH, state.smooth);
  glPointParameterf(GL_POINT_SIZE_MIN, state.least);
  glPointParameterf(GL_POINT_SIZE_MAX, state.most);
}

// Whether the bound texture holds alpha alone.
bool AlphaOnly() {
  GLint sizes[4] = {};
  const GLenum names[4] = {GL_TEXTURE_ALPHA_SIZE, GL_TEXTURE_RED_SIZE, GL_TEXTURE_LUMINANCE_SIZE,
                           GL_TEXTURE_INTENSITY_SIZE};
  for (int i = 0; i < 4; ++i) glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, names[i], &sizes[i]);
  return sizes[0] > 0 && sizes[1] == 0 && sizes[2] == 0 && sizes[3] == 0;
}

const void* FloatOffset(int floats) {
  return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(floats) * sizeof(float));
}

}  // namespace

void BillboardBatch::Vertices::Add(const float origin[3], const float offset[3],
                                   BillboardFacingProgram::StandOut standOut, float s, float t, const float colour[4]) {
  data.insert(data.end(), {origin[0], origin[1], origin[2], offset[0], offset[1], offset[2], standOut.distance,
                           standOut.over ? 1.0f : 0.0f, s, t, colour[0], colour[1], colour[2], colour[3]});
}

void BillboardBatch::Vertices::Cover(GLint first, const float centre[3], float radius, const float owner[3],
                                     float standing, int label) {
  const GLint end = Size();
  if (!spans.empty()) {
    Span& last = spans.back();
    if (last.first + last.count == first && last.twin < 0 && std::equal(centre, centre + 3, last.centre) &&
        std::equal(owner, owner + 3, last.owner) && last.label == label) {
      last.count = end - last.first;
      last.radius = std::max(last.radius, radius);
      last.standing = std::max(last.standing, standing);
      return;
    }
  }
  spans.push_back({first, end - first, {centre[0], centre[1], centre[2]}, radius, -1, radius,
                   {owner[0], owner[1], owner[2]}, label, standing});
}

// The buffer takes the vertices, which are then let go.
void BillboardBatch::Vertices::Upload() {
  if (data.empty()) return;
  if (!buffer) glGenBuffers(1, &buffer);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, 0);  // what the caller draws from client memory stays there
  count = Size();
  std::vector<float>().swap(data);
}

void BillboardBatch::Vertices::Free() {
  if (buffer) glDeleteBuffers(1, &buffer);
  buffer = 0;
  count = 0;
  data.clear();
  spans.clear();
}

void BillboardBatch::Facing::Add(const Axes& axes, const float place[3], float left, float bottom, float right,
                                 float top, float s0, float s1, float t0, float t1, const float colour[4], int label) {
  const GLint first = quads.Size();
  // Counter-clockwise facing the viewer, as the rectangle's strip.
  const float corners[4][4] = {{left, bottom, s0, t0}, {right, bottom, s1, t0}, {right, top, s1, t1},
                               {left, top, s0, t1}};
  float reach = 0;
  for (const auto& [u, v, s, t] : corners) {
    const float offset[3] = {u * axes.x[0] + v * axes.y[0], u * axes.x[1] + v * axes.y[1],
                             u * axes.x[2] + v * axes.y[2]};
    quads.Add(place, offset, axes.standOut, s, t, colour);
    reach = std::max(reach, std::sqrt(offset[0] * offset[0] + offset[1] * offset[1] + offset[2] * offset[2]));
  }
  // Standing out moves the quad's place by at most that distance (by a share, along its line of sight), and
  // only shrinks it.
  const float radius = reach + BillboardFacingProgram::Reach(axes.standOut);
  const bool unturned = axes.x[0] > 0 && axes.x[1] == 0 && axes.x[2] == 0 && axes.y[0] == 0 && axes.y[1] > 0 &&
                        axes.y[2] == 0 && right > left && top > bottom;
  const float width = (right - left) * axes.x[0], height = (top - bottom) * axes.y[1];
  const float standing = BillboardFacingProgram::Standing(axes.standOut);
  if (!unturned || std::max(width, height) > kLongestPoint * std::min(width, height)) {
    quads.Cover(first, place, radius, place, standing, label);
    return;
  }
  quads.spans.push_back({first, 4, {place[0], place[1], place[2]}, radius,
                         static_cast<int>(points.spans.size()), reach, {place[0], place[1], place[2]}, label,
                         standing});
  points.spans.push_back({points.Size(), 1, {place[0], place[1], place[2]}, radius,
                          static_cast<int>(quads.spans.size() - 1), reach, {place[0], place[1], place[2]}, label,
                          standing});
  points.data.insert(points.data.end(),
                     {place[0], place[1], place[2], 0.5f * (left + right) * axes.x[0],
                      0.5f * (bottom + top) * axes.y[1], 0, axes.standOut.distance, axes.standOut.over ? 1.0f : 0.0f,
                      0.5f * width, 0.5f * height, s0, t0, s1,
                      t1, colour[0], colour[1], colour[2], colour[3]});
}

void BillboardBatch::Facing::Upload() {
  quads.Upload();
  points.Upload();
}

void BillboardBatch::Facing::Free() {
  quads.Free();
  points.Free();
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
  m_Labels.clear();
  m_HeldLabels.clear();
  m_LabelShown.clear();
  m_LabelOwners = 0;
  m_Deferred.clear();
  m_DeferredStanding.clear();
  m_HasOrigin = false;
}

void BillboardBatch::Local(const double point[3], float local[3]) {
  if (!m_HasOrigin) std::copy(point, point + 3, m_Origin);
  m_HasOrigin = true;
  ViewEye::Between(m_Origin, point, local);
}

void BillboardBatch::AddRectangle(GLuint texture, const TextureInk::Box& box, const TextureInk::Box& ink, bool cull,
                                  bool depthWrite, float alpha, const Axes& axes) {
  RectangleRun& run = RunFor(
      m_Rectangles,
      [&](const RectangleRun& r) { return r.texture == texture && r.cull == cull && r.depthWrite == depthWrite; },
      [&] { return RectangleRun{texture, cull, depthWrite, TextureInk::Find(texture), Facing{}}; });
  // A picture without ink (an empty box) covers no pixel: its run only watches the texture's ink.
  if (!(ink.s1 > ink.s0 && ink.t1 > ink.t0)) return;
  // The unit square's point (u, v) shows the picture at (u + 0.5, v + 0.5).
  const float colour[4] = {kWhite[0], kWhite[1], kWhite[2], alpha};
  const TextureInk::Box shown = TextureAtlas::PartOf(box, ink);
  float place[3];
  Local(axes.origin, place);
  run.vertices.Add(axes, place, ink.s0 - 0.5f, ink.t0 - 0.5f, ink.s1 - 0.5f, ink.t1 - 0.5f, shown.s0, shown.s1, shown.t0,
                   shown.t1, colour);
}

void BillboardBatch::AddGlyph(AlphaTexture* atlas, bool depthWrite, const float colour[4], const Axes& axes,
                              const GlyphQuad& quad, LabelOf of) {
  const bool over = axes.standOut.over;
  GlyphRun& run = RunFor(
      m_Glyphs, [&](const GlyphRun& r) { return r.atlas == atlas && r.depthWrite == depthWrite && r.over == over; },
      [&] { return GlyphRun{atlas, depthWrite, over, Facing{}}; });
  float place[3];
  Local(axes.origin, place);
  // A quad of the label added last grows its box; another's begins one. A unit's label may give way (its
  // quads' spans know it); a graphic's is held.
  std::vector<Label>& labels = over ? m_Labels : m_HeldLabels;
  int& lastOf = over ? m_LabelOf : m_HeldLabelOf;
  if (labels.empty() || labels.back().billboard != of.billboard || lastOf != of.label) {
    labels.push_back({{place[0], place[1], place[2]},
                      {axes.x[0], axes.x[1], axes.x[2]},
                      {axes.y[0], axes.y[1], axes.y[2]},
                      axes.standOut,
                      quad.left,
                      quad.bottom,
                      quad.right,
                      quad.top,
                      of.billboard});
    lastOf = of.label;
  }
  Label& last = labels.back();
  last.left = std::min(last.left, quad.left);
  last.bottom = std::min(last.bottom, quad.bottom);
  last.right = std::max(last.right, quad.right);
  last.top = std::max(last.top, quad.top);
  const int label = over ? static_cast<int>(m_Labels.size() - 1) : -1;
  run.vertices.Add(axes, place, quad.left, quad.bottom, quad.right, quad.top, quad.s0, quad.s1, quad.row0,
                   quad.row1, colour, label);
}

void BillboardBatch::AddLine(float width, GLushort pattern, bool depthWrite, const float colour[4],
                             const double fromPlace[3], BillboardFacingProgram::StandOut fromStandOut,
                             const double toPlace[3]) {
  LineRun& run = RunFor(
      m_Lines, [&](const LineRun& r) { return r.width == width && r.pattern == pattern && r.depthWrite == depthWrite; },
      [&] { return LineRun{width, pattern, depthWrite, Vertices{kQuadFloats}}; });
  float from[3], to[3];
  Local(fromPlace, from);
  Local(toPlace, to);
  const float centre[3] = {0.5f * (from[0] + to[0]), 0.5f * (from[1] + to[1]), 0.5f * (from[2] + to[2])};
  const float half[3] = {0.5f * (to[0] - from[0]), 0.5f * (to[1] - from[1]), 0.5f * (to[2] - from[2])};
  const float reach = std::sqrt(half[0] * half[0] + half[1] * half[1] + half[2] * half[2]);
  const GLint first = run.vertices.Size();
  run.vertices.Add(from, kNoOffset, fromStandOut, 0, 0, colour);
  run.vertices.Add(to, kNoOffset, {}, 0, 0, colour);
  // An opaque segment between the places of the one before it (the callout of a unit's labels over its
  // picture's) covers its pixels again in its colour, both seen from the same line of sight: the one that
  // stands out further, nearer the eye all along, is kept.
  std::vector<float>& data = run.vertices.data;
  // The stand-out's distance and whether it stands over lie side by side: the rest of the segments is compared.
  constexpr size_t kSegment = 2 * kQuadFloats, kStandOutAt = kFacingAt + 3, kStandOutEnd = kStandsOverAt + 1;
  if (colour[3] >= 1 && first >= 2) {
    float* last = data.data() + data.size() - 2 * kSegment;
    const float* added = last + kSegment;
    if (std::equal(added, added + kStandOutAt, last) &&
        std::equal(added + kStandOutEnd, added + kSegment, last + kStandOutEnd)) {
      const BillboardFacingProgram::StandOut further =
          BillboardFacingProgram::Further({last[kStandOutAt], last[kStandsOverAt] > 0.5f}, fromStandOut);
      last[kStandOutAt] = further.distance;
      last[kStandsOverAt] = further.over ? 1.0f : 0.0f;
      run.vertices.spans.back().radius =
          std::max(run.vertices.spans.back().radius, reach + BillboardFacingProgram::Reach(fromStandOut));
      data.resize(data.size() - kSegment);
      return;
    }
  }
  run.vertices.Cover(first, centre, reach + BillboardFacingProgram::Reach(fromStandOut), from, 1);
}

void BillboardBatch::Defer(std::function<void(const ViewEye&)> draw) { m_Deferred.push_back(std::move(draw)); }

void BillboardBatch::DeferStanding(std::function<void(const ViewEye&)> draw) {
  m_DeferredStanding.push_back(std::move(draw));
}

bool BillboardBatch::InkChanged() const {
  for (const RectangleRun& run : m_Rectangles) {
    const TextureInk::Box ink = TextureInk::Find(run.texture);
    if (ink.s0 != run.ink.s0 || ink.s1 != run.ink.s1 || ink.t0 != run.ink.t0 || ink.t1 != run.ink.t1) return true;
  }
  return false;
}

bool BillboardBatch::Grazing(const double projection[16]) const {
  const double distance = std::sqrt(m_Eye[0] * m_Eye[0] + m_Eye[1] * m_Eye[1] + m_Eye[2] * m_Eye[2]);
  if (!(distance > 1) || projection[11] == 0 || projection[0] == 0 || projection[5] == 0) return false;
  // The view's line of sight (the third row of the turn, reversed) against straight down from the eye, and the
  // half of its diagonal.
  double turn[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, turn);
  const double ahead = -(turn[2] * -m_Eye[0] + turn[6] * -m_Eye[1] + turn[10] * -m_Eye[2]) / distance /
                       std::sqrt(turn[2] * turn[2] + turn[6] * turn[6] + turn[10] * turn[10]);
  const double halfDiagonal = std::atan(std::hypot(1 / projection[0], 1 / projection[5]));
  return std::acos(std::clamp(ahead, -1.0, 1.0)) + halfDiagonal > std::asin(1 / distance) - kGrazingMargin;
}

void BillboardBatch::TakeView(const ViewEye& eye) {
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
  std::copy(eye.Eye(), eye.Eye() + 3, m_Eye);
  double centre[3];
  eye.Seen(kGlobeCentre, centre);
  for (int j = 0; j < 3; ++j) m_Globe[j] = static_cast<float>(centre[j]);
  m_Globe[3] = static_cast<float>(m_Eye[0] * m_Eye[0] + m_Eye[1] * m_Eye[1] + m_Eye[2] * m_Eye[2] - 1);
  // A point's clip w, and a bound of its pixels, come of rows 3, 0 and 1 when w does not change across the
  // view (a perspective or parallel projection); otherwise no points.
  glGetIntegerv(GL_VIEWPORT, m_Viewport);
  GLfloat sizes[2] = {0, 0};
  glGetFloatv(GL_ALIASED_POINT_SIZE_RANGE, sizes);
  m_LargestPoint = sizes[1];
  std::copy(rows[3], rows[3] + 4, m_Depth);
  const double across = std::sqrt(rows[0][0] * rows[0][0] + rows[0][1] * rows[0][1] + rows[0][2] * rows[0][2]);
  const double down = std::sqrt(rows[1][0] * rows[1][0] + rows[1][1] * rows[1][1] + rows[1][2] * rows[1][2]);
  m_PixelSlope = std::max(across * m_Viewport[2], down * m_Viewport[3]) / 2;
  const bool flatDepth = projection[3] == 0 && projection[7] == 0;
  m_Perspective = projection[11] != 0 && projection[15] == 0;
  m_Grazing = Grazing(projection);
  const bool pointable = flatDepth && std::isfinite(m_PixelSlope) && m_LargestPoint > 1;
  m_PointProgram = pointable ? BillboardFacingProgram::Points() : 0;
  // A grazing view colours its quads as the ground programs do, whether they stand on the ground or not.
  const GLuint shaded = m_Grazing ? BillboardFacingProgram::ShadedQuads() : 0;
  m_QuadPrograms = {shaded ? shaded : BillboardFacingProgram::Get(), &BillboardFacingProgram::GroundQuads};
  m_PointPrograms = {m_PointProgram, &BillboardFacingProgram::GroundPoints};
  std::copy(modelview, modelview + 16, m_View);
  std::copy(centre, centre + 3, m_Ground.globe);
  GLdouble depthRange[2] = {0, 1};
  glGetDoublev(GL_DEPTH_RANGE, depthRange);
  m_Ground.depthScale = -0.5 * projection[14] * (depthRange[1] - depthRange[0]);
  m_Ground.pixelAngle =
      std::max(2 / (std::abs(projection[0]) * m_Viewport[2]), 2 / (std::abs(projection[5]) * m_Viewport[3]));
  m_Viewed.clear();
  m_InUse = 0;
}

bool BillboardBatch::OnGround(const Span& span) const {
  if (!m_Grazing) return false;
  const double* m = m_View;
  double centre[3];
  for (int i = 0; i < 3; ++i)
    centre[i] = m[i] * span.centre[0] + m[4 + i] * span.centre[1] + m[8 + i] * span.centre[2] + m[12 + i];
  return BillboardFacingProgram::MayStandOnGround(m_Ground, centre, span.radius, span.standing);
}

GLuint BillboardBatch::ProgramFor(const Programs& programs, bool onGround) const {
  if (!onGround || !programs.ground) return programs.plain;
  const GLuint ground = programs.ground();
  return ground ? ground : programs.plain;
}

void BillboardBatch::Use(GLuint program, bool alphaOnly) const {
  if (program != m_InUse) {
    glUseProgram(program);
    if (std::find(m_Viewed.begin(), m_Viewed.end(), program) == m_Viewed.end()) {
      BillboardFacingProgram::SetView(program, m_Globe, m_Viewport);
      m_Viewed.push_back(program);
    }
    m_InUse = program;
    m_InUseAlphaOnly = -1;
  }
  if (m_InUseAlphaOnly != (alphaOnly ? 1 : 0)) {
    BillboardFacingProgram::SetAlphaOnly(program, alphaOnly);
    m_InUseAlphaOnly = alphaOnly ? 1 : 0;
  }
}

bool BillboardBatch::InView(const float centre[3], float radius, const float owner[3]) const {
  for (const auto& plane : m_Planes)
    if (plane[0] * centre[0] + plane[1] * centre[1] + plane[2] * centre[2] + plane[3] < -radius) return false;
  const double place[3] = {m_Origin[0] + owner[0], m_Origin[1] + owner[1], m_Origin[2] + owner[2]};
  return !GlobeHides(m_Eye, place);
}

BillboardBatch::Sight BillboardBatch::SightOfView() {
  Sight sight;
  glGetDoublev(GL_MODELVIEW_MATRIX, sight.m);
  glGetDoublev(GL_PROJECTION_MATRIX, sight.p);
  // The eye in the batch's frame: -R^T t.
  const double* m = sight.m;
  for (int i = 0; i < 3; ++i) sight.eye[i] = -(m[i * 4] * m[12] + m[i * 4 + 1] * m[13] + m[i * 4 + 2] * m[14]);
  return sight;
}

// As the facing program stands a quad: its place moved towards the eye and its offset, turned to face the
// viewer, shrunk by as much; its corners' window pixels bound the label.
bool BillboardBatch::LabelBox(const Label& label, const Sight& sight, LabelRoom::Box* box) const {
  float reach = 0;
  for (const float u : {label.left, label.right})
    for (const float v : {label.bottom, label.top}) {
      float length = 0;
      for (int k = 0; k < 3; ++k) length += (u * label.x[k] + v * label.y[k]) * (u * label.x[k] + v * label.y[k]);
      reach = std::max(reach, std::sqrt(length));
    }
  if (!InView(label.place, reach + BillboardFacingProgram::Reach(label.standOut), label.place)) return false;
  const double* m = sight.m;
  double toEye[3], distance = 0;
  for (int k = 0; k < 3; ++k) {
    toEye[k] = sight.eye[k] - label.place[k];
    distance += toEye[k] * toEye[k];
  }
  distance = std::sqrt(distance);
  double origin[3] = {label.place[0], label.place[1], label.place[2]}, scale = 1;
  if (distance > 0) {
    const double forward = BillboardFacingProgram::Forward(label.standOut, static_cast<float>(distance));
    for (int k = 0; k < 3; ++k) origin[k] += toEye[k] * (forward / distance);
    scale = (distance - forward) / distance;
  }
  *box = LabelRoom::Box::Empty();
  bool front = true;
  for (const float u : {label.left, label.right})
    for (const float v : {label.bottom, label.top}) {
      const double offset[3] = {u * label.x[0] + v * label.y[0], u * label.x[1] + v * label.y[1],
                                u * label.x[2] + v * label.y[2]};
      double at[3];
      for (int k = 0; k < 3; ++k)
        at[k] = origin[k] + scale * (m[k * 4] * offset[0] + m[k * 4 + 1] * offset[1] + m[k * 4 + 2] * offset[2]);
      front = box->Grow(m, sight.p, at, m_Viewport[2], m_Viewport[3]) && front;
    }
  return front;
}

void BillboardBatch::PlaceLabels(const ViewEye& eye) {
  m_LabelShown.assign(m_Labels.size(), 1);
  LabelRoom* room = eye.Room();
  if (!room || m_Labels.empty()) return;
  const Sight sight = SightOfView();
  for (size_t i = 0; i < m_Labels.size(); ++i) {
    LabelRoom::Box box;
    if (LabelBox(m_Labels[i], sight, &box) && !room->Take(box, {this, m_Labels[i].billboard}))
      m_LabelShown[i] = 0;
  }
}

void BillboardBatch::HoldLabels(const ViewEye& eye) {
  LabelRoom* room = eye.Room();
  if (!room || m_HeldLabels.empty()) return;
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  eye.LoadViewAt(m_Origin);
  TakeView(eye);
  const Sight sight = SightOfView();
  for (const Label& label : m_HeldLabels)
    if (LabelRoom::Box box; LabelBox(label, sight, &box)) room->Hold(box);
  glPopMatrix();
}

// Its centre inside the view wherever it stands out to, and its rectangle, which faces the viewer at its
// place's clip w, within the largest point. Under a perspective the side planes meet at the eye, so that a
// place inside them by the rectangle's reach stays inside as it stands out towards the eye.
bool BillboardBatch::DrawnAsPoint(const Span& span) const {
  for (int i = 0; i < 6; ++i) {
    const double* plane = m_Planes[i];
    const double inside = i < 4 && m_Perspective ? span.reach : span.radius;
    if (plane[0] * span.centre[0] + plane[1] * span.centre[1] + plane[2] * span.centre[2] + plane[3] < inside)
      return false;
  }
  const double w = m_Depth[0] * span.centre[0] + m_Depth[1] * span.centre[1] + m_Depth[2] * span.centre[2] + m_Depth[3];
  return w > 0 && 2 * span.reach * m_PixelSlope / w + kPointMargin < m_LargestPoint;
}

void BillboardBatch::Select(const Span& span) const {
  if (!m_Firsts.empty() && m_Firsts.back() + m_Counts.back() == span.first) {
    m_Counts.back() += span.count;
  } else {
    m_Firsts.push_back(span.first);
    m_Counts.push_back(span.count);
  }
  m_SelectedOnGround = m_SelectedOnGround || OnGround(span);
}

void BillboardBatch::ClearSelection() const {
  m_Firsts.clear();
  m_Counts.clear();
  m_SelectedOnGround = false;
}

// In one call, through the program that stands it on the ground if any of it may stand there: the renderer
// covers a pixel or two otherwise when the same quads come in calls of their own.
void BillboardBatch::DrawSelection(GLenum mode, const Programs& programs, bool alphaOnly) const {
  Use(ProgramFor(programs, m_SelectedOnGround), alphaOnly);
  glMultiDrawArrays(mode, m_Firsts.data(), m_Counts.data(), static_cast<GLsizei>(m_Firsts.size()));
}

void BillboardBatch::DrawVertices(const Vertices& vertices, GLenum mode, const Programs& programs) const {
  if (vertices.count == 0) return;
  ClearSelection();
  for (const Span& span : vertices.spans)
    if (InView(span)) Select(span);
  DrawSelected(vertices, mode, false, programs, false);
}

void BillboardBatch::DrawSelected(const Vertices& vertices, GLenum mode, bool textured, const Programs& programs,
                                  bool alphaOnly) const {
  if (m_Firsts.empty()) return;
  const GLsizei stride = static_cast<GLsizei>(vertices.floatsPerVertex * sizeof(float));
  glBindBuffer(GL_ARRAY_BUFFER, vertices.buffer);
  glVertexPointer(3, GL_FLOAT, stride, FloatOffset(0));
  glVertexAttribPointer(BillboardFacingProgram::kFacingAttribute, 4, GL_FLOAT, GL_FALSE, stride,
                        FloatOffset(kFacingAt));
  glVertexAttribPointer(BillboardFacingProgram::kStandsOverAttribute, 1, GL_FLOAT, GL_FALSE, stride,
                        FloatOffset(kStandsOverAt));
  glColorPointer(4, GL_FLOAT, stride, FloatOffset(kColourAt));
  if (textured) glTexCoordPointer(2, GL_FLOAT, stride, FloatOffset(kTextureAt));
  DrawSelection(mode, programs, alphaOnly);
}

// The points first, through their program; then the quads of the rest and of the points that cannot be.
void BillboardBatch::DrawFacing(const Facing& facing, bool alphaOnly) const {
  const bool pointed = m_PointProgram && facing.points.count > 0;
  m_QuadsOfPoints.assign(facing.quads.spans.size(), 0);
  if (pointed) {
    ClearSelection();
    for (const Span& span : facing.points.spans) {
      if (GivenWay(span) || !InView(span)) continue;
      if (DrawnAsPoint(span))
        Select(span);
      else
        m_QuadsOfPoints[static_cast<size_t>(span.twin)] = 1;
    }
    if (!m_Firsts.empty()) {
      glDisableClientState(GL_TEXTURE_COORD_ARRAY);
      glEnableVertexAttribArray(BillboardFacingProgram::kExtentAttribute);
      glEnableVertexAttribArray(BillboardFacingProgram::kCellAttribute);
      constexpr GLsizei stride = kPointFloats * sizeof(float);
      glBindBuffer(GL_ARRAY_BUFFER, facing.points.buffer);
      glVertexPointer(3, GL_FLOAT, stride, FloatOffset(0));
      glVertexAttribPointer(BillboardFacingProgram::kFacingAttribute, 4, GL_FLOAT, GL_FALSE, stride,
                            FloatOffset(kFacingAt));
      glVertexAttribPointer(BillboardFacingProgram::kStandsOverAttribute, 1, GL_FLOAT, GL_FALSE, stride,
                            FloatOffset(kStandsOverAt));
      glVertexAttribPointer(BillboardFacingProgram::kExtentAttribute, 2, GL_FLOAT, GL_FALSE, stride,
                            FloatOffset(kExtentAt));
      glVertexAttribPointer(BillboardFacingProgram::kCellAttribute, 4, GL_FLOAT, GL_FALSE, stride,
                            FloatOffset(kCellAt));
      glColorPointer(4, GL_FLOAT, stride, FloatOffset(kPointColourAt));
      DrawSelection(GL_POINTS, m_PointPrograms, alphaOnly);
      glDisableVertexAttribArray(BillboardFacingProgram::kExtentAttribute);
      glDisableVertexAttribArray(BillboardFacingProgram::kCellAttribute);
      glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    }
  }
  if (facing.quads.count == 0) return;
  ClearSelection();
  for (size_t i = 0; i < facing.quads.spans.size(); ++i) {
    const Span& span = facing.quads.spans[i];
    if (GivenWay(span)) continue;
    if (pointed && span.twin >= 0 ? m_QuadsOfPoints[i] != 0 : InView(span)) Select(span);
  }
  DrawSelected(facing.quads, GL_QUADS, true, m_QuadPrograms, alphaOnly);
}

void BillboardBatch::Draw(const ViewEye& eye) {
  const GLuint program = BillboardFacingProgram::Get();
  if (program) {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    eye.LoadViewAt(m_Origin);
    TakeView(eye);
    PlaceLabels(eye);
    for (RectangleRun& run : m_Rectangles) run.vertices.Upload();
    for (GlyphRun& run : m_Glyphs) run.vertices.Upload();
    for (LineRun& run : m_Lines) run.vertices.Upload();
    GLint previous = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    const PointState points = m_PointProgram ? UsePoints(m_LargestPoint) : PointState{};
    Use(program, false);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableVertexAttribArray(BillboardFacingProgram::kFacingAttribute);
    glEnableVertexAttribArray(BillboardFacingProgram::kStandsOverAttribute);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    // What writes depth first, then the callouts, then what is seen through, so that a translucent billboard
    // tints what stands behind it.
    for (const bool depthWrite : {true, false}) {
      DrawRectangles(depthWrite);
      DrawGlyphs(depthWrite);
      if (depthWrite) DrawLines({program, nullptr});
    }
    glDisableVertexAttribArray(BillboardFacingProgram::kFacingAttribute);
    glDisableVertexAttribArray(BillboardFacingProgram::kStandsOverAttribute);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glUseProgram(static_cast<GLuint>(previous));
    if (m_PointProgram) Restore(points);
    glPopClientAttrib();
    glPopMatrix();
    const GLuint standing = m_Grazing && !m_DeferredStanding.empty() ? BillboardFacingProgram::GroundLines() : 0;
    if (standing) {
      glUseProgram(standing);
      BillboardFacingProgram::SetView(standing, m_Globe, m_Viewport);
    }
    for (const auto& draw : m_DeferredStanding) draw(eye);
    if (standing) glUseProgram(static_cast<GLuint>(previous));
  }
  for (const auto& draw : m_Deferred) draw(eye);
}

void BillboardBatch::DrawRectangles(bool depthWrite) const {
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnable(GL_TEXTURE_2D);
  glDepthMask(depthWrite ? GL_TRUE : GL_FALSE);
  for (const RectangleRun& run : m_Rectangles) {
    if (run.depthWrite != depthWrite || run.vertices.quads.count == 0 || !glIsTexture(run.texture)) continue;
    glBindTexture(GL_TEXTURE_2D, run.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (run.cull)
      glEnable(GL_CULL_FACE);
    else
      glDisable(GL_CULL_FACE);
    DrawFacing(run.vertices, AlphaOnly());
  }
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisable(GL_TEXTURE_2D);
}

// Labels face either way, depth tested; the atlas rows become coordinates through the texture matrix. The
// labels of billboards that stand over the others (units) are drawn over whatever was drawn before them, as a
// map draws a layer's labels over its symbols and what was drawn before: no picture of their batch hides
// them, nor the ground they stand on; what is drawn after them still hides them where it stands nearer.
void BillboardBatch::DrawGlyphs(bool depthWrite) const {
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnable(GL_TEXTURE_2D);
  glDisable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(depthWrite ? GL_TRUE : GL_FALSE);
  GLint depthFunction = GL_LESS;
  glGetIntegerv(GL_DEPTH_FUNC, &depthFunction);
  glMatrixMode(GL_TEXTURE);
  glPushMatrix();
  for (const GlyphRun& run : m_Glyphs) {
    if (run.depthWrite != depthWrite || run.vertices.quads.count == 0) continue;
    glDepthFunc(run.over ? GL_ALWAYS : static_cast<GLenum>(depthFunction));
    run.atlas->Bind();
    glLoadIdentity();
    glScalef(1, run.atlas->RowScale(), 1);
    DrawFacing(run.vertices, true);
  }
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glDepthFunc(static_cast<GLenum>(depthFunction));
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisable(GL_TEXTURE_2D);
}

void BillboardBatch::DrawLines(const Programs& programs) const {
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
    DrawVertices(run.vertices, GL_LINES, programs);
  }
}

}  // namespace halvo
