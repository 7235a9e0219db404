#include "host/globe/GlobeSurface.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>

namespace hostglobe {

namespace {

constexpr int kColumns = 128;  // meridian steps of the mesh
constexpr int kRows = 64;      // parallel steps
constexpr double kGraticuleSpacing = 30.0;
// Degrees between the points of a graticule line at most, and the steps of a line across the ground in view
// at least: its chords then sink less than a tenth of a pixel below the sphere.
constexpr double kGraticuleStep = 1.0;
constexpr int kGraticuleSteps = 512;
// A view that sees less than this many degrees of latitude draws the graticule in steps over what it sees,
// grown by this share of its size on each side, and the ground on a mesh of its own over that where the globe's
// own facets would put the horizon the frame (grown by that share) shows half a pixel or more below the true one.
constexpr double kNearGroundLatitudes = 90.0;
constexpr double kGroundMargin = 0.25;
constexpr double kHorizonPixels = 0.5;
constexpr auto kAmbient = static_cast<float>(GlobeSurface::kAmbientLight);
constexpr float kLineWidth = 2.0f;
// The facets of the mesh sink less than this below the sphere (GL units): above this radius the observer is
// outside every one of them.
constexpr double kFacetSink = 4000 / kEarthRadiusMetres;
constexpr double kOutsideMesh = 1.001;

double Longitude(int column) { return -180.0 + 360.0 * column / kColumns; }
double Latitude(int row) { return -90.0 + 180.0 * row / kRows; }

void AppendNormal(std::vector<float>& out, Vec3 point) {
  out.push_back(static_cast<float>(point.x));
  out.push_back(static_cast<float>(point.y));
  out.push_back(static_cast<float>(point.z));
}

// Whether a point of the sphere lies in front of the horizon of an eye outside it.
bool Faces(Vec3 point, Vec3 eye) { return Dot(point, eye) >= 1.0; }

bool Holds(const std::array<double, 4>& outer, const std::array<double, 4>& inner) {
  return inner[0] >= outer[0] && inner[1] >= outer[1] && inner[2] <= outer[2] && inner[3] <= outer[3];
}

}  // namespace

GlobeSurface::GlobeSurface() { BuildMesh(); }

GlobeSurface::~GlobeSurface() = default;

void GlobeSurface::BuildMesh() {
  for (int row = 0; row <= kRows; ++row)
    for (int column = 0; column <= kColumns; ++column) {
      m_points.push_back(ToGl({Longitude(column), Latitude(row), 0}));
      AppendNormal(m_normals, m_points.back());
    }
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) {
      unsigned a = row * (kColumns + 1) + column, b = a + 1, c = a + kColumns + 1, d = c + 1;
      m_indices.insert(m_indices.end(), {a, b, d, a, d, c});
    }
  m_uncovered = m_indices;
}

void GlobeSurface::SelectUncoveredCells() {
  m_uncovered.clear();
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) {
      if (m_hasDrape && m_drape.Covers(Longitude(column), Latitude(row), Longitude(column + 1), Latitude(row + 1)))
        continue;
      const size_t first = (static_cast<size_t>(row) * kColumns + column) * 6;
      m_uncovered.insert(m_uncovered.end(), m_indices.begin() + first, m_indices.begin() + first + 6);
    }
}

void GlobeSurface::BuildGraticule(const std::array<double, 4>& box, Vec3 eye) {
  m_graticulePoints.clear();
  m_graticuleStarts.clear();
  const auto [west, south, east, north] = box;
  const double step = std::min(kGraticuleStep, std::max(east - west, north - south) / kGraticuleSteps);
  // A line on the ground from `from` to `to` along its parameter, in runs in front of the horizon, each ending
  // where the line meets it.
  auto line = [&](auto place, double from, double to) {
    const int steps = std::max(1, static_cast<int>(std::ceil((to - from) / step)));
    bool running = false;
    double last = from;
    for (int i = 0; i <= steps; ++i) {
      const double t = from + (to - from) * i / steps;
      const bool faces = Faces(place(t), eye);
      if (faces != running && i > 0) {
        double in = running ? last : t, out = running ? t : last;
        for (int k = 0; k < 30; ++k) {
          const double middle = (in + out) / 2;
          (Faces(place(middle), eye) ? in : out) = middle;
        }
        if (!running) m_graticuleStarts.push_back(static_cast<int>(m_graticulePoints.size()));
        m_graticulePoints.push_back(place(in));
      } else if (faces && !running) {
        m_graticuleStarts.push_back(static_cast<int>(m_graticulePoints.size()));
      }
      if (faces) m_graticulePoints.push_back(place(t));
      running = faces;
      last = t;
    }
  };
  for (double lat = -90 + kGraticuleSpacing; lat < 90; lat += kGraticuleSpacing)
    if (lat >= south && lat <= north) line([lat](double lon) { return ToGl({lon, lat, 0}); }, west, east);
  for (double lon = -180 + kGraticuleSpacing * std::ceil((west + 180) / kGraticuleSpacing); lon <= east;
       lon += kGraticuleSpacing)
    line([lon](double lat) { return ToGl({lon, lat, 0}); }, south, north);
  m_graticuleStarts.push_back(static_cast<int>(m_graticulePoints.size()));
}

void GlobeSurface::SeeTheGround(const GlobeView& view) {
  m_near = m_groundShown = false;
  const std::array<double, 4> visible = view.VisibleExtent();
  const double wide = visible[2] - visible[0], high = visible[3] - visible[1];
  if (!(wide >= 0) || !(high < kNearGroundLatitudes)) return;
  const double across = std::min(360.0, wide * (1 + 2 * kGroundMargin)), middle = (visible[0] + visible[2]) / 2;
  const std::array<double, 4> grown{middle - across / 2, std::max(-90.0, visible[1] - kGroundMargin * high),
                                    middle + across / 2, std::min(90.0, visible[3] + kGroundMargin * high)};
  // The ground is built again when the view leaves its box or comes to see a small part of it.
  const bool kept = !m_ground.Empty() && Holds(m_groundBox, visible) &&
                    m_groundBox[3] - m_groundBox[1] <= 4 * (grown[3] - grown[1]) &&
                    m_groundBox[2] - m_groundBox[0] <= 4 * across;
  if (!kept) {
    m_groundBox = grown;
    m_ground.Clear();
  }
  m_near = true;
  const std::optional<double> span = view.HorizonPixelSpan(2 * kGroundMargin);
  if (!span || kFacetSink < kHorizonPixels * *span) return;
  if (m_ground.Empty()) m_ground.Build(m_groundBox);
  m_groundShown = !m_ground.Empty();
}

bool GlobeSurface::Load(const uint8_t* bits, int width, int height, int stride, Rgb key, unsigned* texture) {
  // RGBA rows, bottom first (texture t grows with latitude).
  std::vector<uint8_t> texels(static_cast<size_t>(width) * height * 4);
  bool drawn = false;
  for (int y = 0; y < height; ++y) {
    const uint8_t* source = bits + static_cast<size_t>(height - 1 - y) * stride;
    uint8_t* target = texels.data() + static_cast<size_t>(y) * width * 4;
    for (int x = 0; x < width; ++x, source += 3, target += 4) {
      target[0] = source[2];
      target[1] = source[1];
      target[2] = source[0];
      const bool background = source[2] == key.red && source[1] == key.green && source[0] == key.blue;
      target[3] = background ? 0 : 255;
      drawn = drawn || !background;
    }
  }
  if (!drawn) return false;
  if (!*texture) glGenTextures(1, texture);
  glBindTexture(GL_TEXTURE_2D, *texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
  const float clear[4] = {0, 0, 0, 0};
  glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, clear);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glBindTexture(GL_TEXTURE_2D, 0);
  return true;
}

void GlobeSurface::SetDrape(const uint8_t* bits, int width, int height, int stride, const std::array<double, 4>& extent,
                            Rgb key, const DrapeMesh::Placing& placing) {
  FreeFiner();
  // A map that drew nothing shows the globe as it is, without a texture to look through.
  if (width <= 0 || height <= 0 || !(extent[2] > extent[0]) || !(extent[3] > extent[1]) ||
      !Load(bits, width, height, stride, key, &m_texture)) {
    ClearDrape();
    return;
  }
  m_drape.Build(extent, placing);
  m_hasDrape = !m_drape.Empty();
  SelectUncoveredCells();
}

void GlobeSurface::AddFinerDrape(const uint8_t* bits, int width, int height, int stride,
                                 const std::array<double, 4>& extent, const std::array<double, 4>& covered, Rgb key) {
  if (width <= 0 || height <= 0 || !(extent[2] > extent[0]) || !(extent[3] > extent[1])) return;
  Finer finer;
  if (!Load(bits, width, height, stride, key, &finer.texture)) return;
  finer.mesh.Build(covered, [extent](double longitude, double latitude) {
    return std::array<double, 2>{(longitude - extent[0]) / (extent[2] - extent[0]),
                                 (latitude - extent[1]) / (extent[3] - extent[1])};
  });
  if (finer.mesh.Empty()) {
    glDeleteTextures(1, &finer.texture);
    return;
  }
  m_finer.push_back(std::move(finer));
}

void GlobeSurface::FreeFiner() {
  for (Finer& finer : m_finer) glDeleteTextures(1, &finer.texture);
  m_finer.clear();
}

void GlobeSurface::ClearDrape() {
  FreeFiner();
  m_hasDrape = false;
  m_drape.Clear();
  SelectUncoveredCells();
}

void GlobeSurface::FreeGl() {
  if (m_texture) glDeleteTextures(1, &m_texture);
  m_texture = 0;
  ClearDrape();
}

void GlobeSurface::DrawDrape(const DrapeMesh& mesh, unsigned texture, Vec3 eye) {
  // Where the two meshes overlap at the drape's edges, the drape's lies on the sphere, above the chords of
  // the coarser one; the offset keeps it in front where they meet. The map's texels over the lit globe's
  // colour, their opacity kept in the frame's alpha for the graticule.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -2.0f);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, texture);
  // As a decal: the texel's colour and the lit one mixed by the texel's alpha, which is kept.
  for (const auto& [name, value] : {std::pair{GL_TEXTURE_ENV_MODE, GL_COMBINE}, {GL_COMBINE_RGB, GL_INTERPOLATE},
                                    {GL_SOURCE0_RGB, GL_TEXTURE}, {GL_SOURCE1_RGB, GL_PRIMARY_COLOR},
                                    {GL_SOURCE2_RGB, GL_TEXTURE}, {GL_OPERAND2_RGB, GL_SRC_ALPHA},
                                    {GL_COMBINE_ALPHA, GL_REPLACE}, {GL_SOURCE0_ALPHA, GL_TEXTURE}})
    glTexEnvi(GL_TEXTURE_ENV, name, value);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  m_relative.clear();
  AppendRelative(m_relative, mesh.Points(), eye);
  glVertexPointer(3, GL_FLOAT, 0, m_relative.data());
  glNormalPointer(GL_FLOAT, 0, mesh.Normals().data());
  glTexCoordPointer(2, GL_FLOAT, 0, mesh.TextureCoordinates().data());
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.Indices().size()), GL_UNSIGNED_INT, mesh.Indices().data());
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, 0);
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlobeSurface::DrawGround(Vec3 eye) {
  // In front of the facets (they lie below the sphere) and up to the true horizon; colour alone, its front
  // alone (the observer stands above its chords), so that its depth stays the facets' and hides nothing the
  // scene draws on the sphere in chords.
  glPushAttrib(GL_DEPTH_BUFFER_BIT | GL_POLYGON_BIT | GL_ENABLE_BIT);
  glDepthMask(GL_FALSE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);
  m_relative.clear();
  AppendRelative(m_relative, m_ground.Points(), eye);
  glVertexPointer(3, GL_FLOAT, 0, m_relative.data());
  glNormalPointer(GL_FLOAT, 0, m_ground.Normals().data());
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_ground.Indices().size()), GL_UNSIGNED_INT,
                 m_ground.Indices().data());
  glPopAttrib();
}

void GlobeSurface::DrawGraticule(Vec3 eye) {
  // On the ground up to the horizon: as opaque as the frame's alpha is clear, which the ground and the drapes'
  // clear texels leave 0, and the sky, the maps' drawings and what was drawn before the globe in front of the
  // ground leave 1. The depth is left as it is.
  glPushAttrib(GL_DEPTH_BUFFER_BIT | GL_LINE_BIT | GL_CURRENT_BIT | GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT);
  glDisable(GL_LIGHTING);
  glDepthFunc(GL_ALWAYS);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE_MINUS_DST_ALPHA, GL_DST_ALPHA);
  glLineWidth(kLineWidth);
  glColor3ub(m_graticule.red, m_graticule.green, m_graticule.blue);
  m_relative.clear();
  AppendRelative(m_relative, m_graticulePoints, eye);
  glVertexPointer(3, GL_FLOAT, 0, m_relative.data());
  for (size_t i = 0; i + 1 < m_graticuleStarts.size(); ++i)
    glDrawArrays(GL_LINE_STRIP, m_graticuleStarts[i], m_graticuleStarts[i + 1] - m_graticuleStarts[i]);
  glPopAttrib();
}

void GlobeSurface::Draw(const GlobeView& view) {
  const Vec3 eye = view.Observer();
  const double observerRadius = Length(eye);
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  // The facets wind counter-clockwise seen from outside.
  if (observerRadius > kOutsideMesh) {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
  } else {
    glDisable(GL_CULL_FACE);
  }
  glDisable(GL_BLEND);
  glShadeModel(GL_SMOOTH);

  // A light at the observer, set in eye space; then the view with the eye at the origin.
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  const float towardsViewer[4] = {0, 0, 1, 0};
  const float diffuse[4] = {1 - kAmbient, 1 - kAmbient, 1 - kAmbient, 1};
  const float none[4] = {0, 0, 0, 1};
  const float ambient[4] = {kAmbient, kAmbient, kAmbient, 1};
  glLightfv(GL_LIGHT0, GL_POSITION, towardsViewer);
  glLoadMatrixd(view.EyeViewMatrix().data());
  glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
  glLightfv(GL_LIGHT0, GL_AMBIENT, none);
  glLightfv(GL_LIGHT0, GL_SPECULAR, none);
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glEnable(GL_NORMALIZE);
  glEnable(GL_COLOR_MATERIAL);
  glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, none);

  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  // The globe's own facets where no drape is: their depth hides what lies behind the Earth, below the sphere
  // and so under what the scene draws on it in chords. Near the ground, the ground on a mesh of its own over
  // them. The ground's alpha is 0.
  glColor4ub(m_base.red, m_base.green, m_base.blue, 0);
  m_relative.clear();
  AppendRelative(m_relative, m_points, eye);
  glVertexPointer(3, GL_FLOAT, 0, m_relative.data());
  glNormalPointer(GL_FLOAT, 0, m_normals.data());
  if (!m_uncovered.empty())
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_uncovered.size()), GL_UNSIGNED_INT, m_uncovered.data());
  // The ground and the graticule of the view last drawn serve it again.
  if (!m_viewed || view.ViewMatrix() != m_viewedMatrix || view.ProjectionMatrix() != m_viewedProjection) {
    SeeTheGround(view);
    BuildGraticule(m_near ? m_groundBox : std::array<double, 4>{-180, -90, 180, 90}, eye);
    m_viewed = true;
    m_viewedMatrix = view.ViewMatrix();
    m_viewedProjection = view.ProjectionMatrix();
  }
  if (m_groundShown) DrawGround(eye);
  // Each finer drape marks the pixels it draws, which the coarser ones and the drape then leave alone.
  if (!m_finer.empty()) {
    glClearStencil(0);
    glStencilMask(0xFF);
    glClear(GL_STENCIL_BUFFER_BIT);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  }
  for (const Finer& finer : m_finer) DrawDrape(finer.mesh, finer.texture, eye);
  if (m_hasDrape && m_texture) DrawDrape(m_drape, m_texture, eye);
  glDisable(GL_STENCIL_TEST);
  glDisableClientState(GL_NORMAL_ARRAY);
  DrawGraticule(eye);
  glDisableClientState(GL_VERTEX_ARRAY);

  glPopMatrix();
  glPopClientAttrib();
  glPopAttrib();
}

}  // namespace hostglobe
