#include "host/globe/GlobeSurface.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>

namespace hostglobe {

namespace {

constexpr int kColumns = 128;  // meridian steps of the mesh
constexpr int kRows = 64;      // parallel steps
constexpr double kGraticuleSpacing = 30.0;
constexpr double kGraticuleStep = 1.0;        // degrees between the points of a graticule line
constexpr double kGraticuleRadius = 1.0005;   // above the mesh's flat facets
constexpr float kAmbient = 0.35f;
constexpr float kLineWidth = 2.0f;
// Above this radius the observer is outside every facet of the mesh (their chords sink less than 4 km).
constexpr double kOutsideMesh = 1.001;

double Longitude(int column) { return -180.0 + 360.0 * column / kColumns; }
double Latitude(int row) { return -90.0 + 180.0 * row / kRows; }

void AppendNormal(std::vector<float>& out, Vec3 point) {
  out.push_back(static_cast<float>(point.x));
  out.push_back(static_cast<float>(point.y));
  out.push_back(static_cast<float>(point.z));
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
  const double altitude = (kGraticuleRadius - 1.0) * kEarthRadiusMetres;
  auto line = [&](auto point, double from, double to) {
    m_graticuleStarts.push_back(static_cast<int>(m_graticulePoints.size()));
    for (double t = from; t <= to + 1e-9; t += kGraticuleStep) m_graticulePoints.push_back(point(t));
  };
  for (double lat = -90 + kGraticuleSpacing; lat < 90; lat += kGraticuleSpacing)
    line([&](double lon) { return ToGl({lon, lat, altitude}); }, -180, 180);
  for (double lon = -180; lon < 180; lon += kGraticuleSpacing)
    line([&](double lat) { return ToGl({lon, lat, altitude}); }, -90, 90);
  m_graticuleStarts.push_back(static_cast<int>(m_graticulePoints.size()));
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
  // the coarser one; the offset keeps it in front where they meet.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -2.0f);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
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
  glColor3ub(m_base.red, m_base.green, m_base.blue);

  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  m_relative.clear();
  AppendRelative(m_relative, m_points, eye);
  glVertexPointer(3, GL_FLOAT, 0, m_relative.data());
  glNormalPointer(GL_FLOAT, 0, m_normals.data());
  if (!m_uncovered.empty())
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_uncovered.size()), GL_UNSIGNED_INT, m_uncovered.data());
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

  glDisable(GL_LIGHTING);
  glLineWidth(kLineWidth);
  glColor3ub(m_graticule.red, m_graticule.green, m_graticule.blue);
  m_relative.clear();
  AppendRelative(m_relative, m_graticulePoints, eye);
  glVertexPointer(3, GL_FLOAT, 0, m_relative.data());
  for (size_t i = 0; i + 1 < m_graticuleStarts.size(); ++i)
    glDrawArrays(GL_LINE_STRIP, m_graticuleStarts[i], m_graticuleStarts[i + 1] - m_graticuleStarts[i]);
  glDisableClientState(GL_VERTEX_ARRAY);

  glPopMatrix();
  glPopClientAttrib();
  glPopAttrib();
}

}  // namespace hostglobe
