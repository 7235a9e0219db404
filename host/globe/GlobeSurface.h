// GlobeSurface: the globe's own drawing. A sphere of radius 1 lit by a light at the observer (its base colour
// exactly where it faces the observer), on facets of its own whose depth hides what lies behind the Earth; where
// they would put the horizon the view shows below the true one, the ground drawn over them on a mesh over what
// the view sees, fine enough to put the horizon where it lies, in colour alone. Over it the draped map as a
// texture whose coordinates are linear in longitude and latitude, or where the map's projection puts each
// position (its longitude-latitude box laid over the sphere on a mesh of its own, fine enough to put every texel
// where its position lies, clear wherever the map shows its background colour or beyond its edges), and finer
// drapes over parts of it (each drawn where no finer one is, and the drape only where none is); a graticule
// every 30 degrees on the ground up to the horizon, under what the maps drew. It draws with depth and leaves the
// GL state as it found it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "host/globe/DrapeMesh.h"
#include "host/globe/GlobeGeometry.h"

namespace hostglobe {

struct Rgb {
  uint8_t red = 0, green = 0, blue = 0;
};

class GlobeSurface {
 public:
  // The share of the ground's colour the surface lights wherever it faces (its ambient light); the rest is lit
  // by how squarely it faces the light at the observer, along its line of sight.
  static constexpr double kAmbientLight = 0.35;

  GlobeSurface();
  ~GlobeSurface();
  GlobeSurface(const GlobeSurface&) = delete;
  GlobeSurface& operator=(const GlobeSurface&) = delete;

  void SetBaseColor(Rgb color) { m_base = color; }
  Rgb BaseColor() const { return m_base; }
  void SetGraticuleColor(Rgb color) { m_graticule = color; }
  Rgb GraticuleColor() const { return m_graticule; }

  // The map image (BGR rows, top first) over its box (xMin, yMin, xMax, yMax in degrees), linear in it or each
  // position where `placing` puts it; pixels of the key colour are left clear.
  void SetDrape(const uint8_t* bits, int width, int height, int stride, const std::array<double, 4>& extent, Rgb key,
                const DrapeMesh::Placing& placing = {});
  // A finer image of the map over its box, laid over the part of the globe within `covered` (a box within it):
  // drawn there in place of the drape and of the finer drapes added after it. Kept until the drape is set or
  // cleared; an image of the key colour alone adds none.
  void AddFinerDrape(const uint8_t* bits, int width, int height, int stride, const std::array<double, 4>& extent,
                     const std::array<double, 4>& covered, Rgb key);
  void ClearDrape();
  size_t FinerDrapes() const { return m_finer.size(); }

  // Draws the globe as the view sees it, its vertices relative to the eye under the view's eye matrix (the
  // current modelview matrix is kept); for an observer well outside it, the far side's facets are culled.
  void Draw(const GlobeView& view);

  // Frees the GL objects (with the context current).
  void FreeGl();

 private:
  void BuildMesh();
  // The cells of the sphere's own mesh that the drape leaves uncovered.
  void SelectUncoveredCells();
  // Whether the view sees little enough of the globe to draw the graticule in steps over what it sees (the box
  // m_groundBox), and whether the ground is drawn on a mesh of its own over it there (made or kept in m_ground).
  void SeeTheGround(const GlobeView& view);
  // The graticule's lines within the longitude-latitude box, in runs in front of the horizon of the eye.
  void BuildGraticule(const std::array<double, 4>& box, Vec3 eye);
  // Loads the image into the texture (made when 0) as RGBA, the key colour clear; false when it holds only the key.
  static bool Load(const uint8_t* bits, int width, int height, int stride, Rgb key, unsigned* texture);
  void DrawDrape(const DrapeMesh& mesh, unsigned texture, Vec3 eye);
  void DrawGround(Vec3 eye);
  void DrawGraticule(Vec3 eye);
  void FreeFiner();

  Rgb m_base{46, 94, 150};
  Rgb m_graticule{222, 228, 236};
  std::vector<Vec3> m_points;
  std::vector<float> m_normals;
  std::vector<unsigned> m_indices;
  std::vector<unsigned> m_uncovered;  // of m_indices, the cells outside the drape
  std::vector<Vec3> m_graticulePoints;
  std::vector<float> m_relative;  // the vertices of a frame, relative to its eye
  std::vector<int> m_graticuleStarts;
  unsigned m_texture = 0;
  bool m_hasDrape = false;
  DrapeMesh m_drape;
  DrapeMesh m_ground;  // the bare ground near the view
  std::array<double, 4> m_groundBox{};
  // The view last drawn, whether it was near the ground and whether it showed the ground's mesh.
  bool m_viewed = false, m_near = false, m_groundShown = false;
  Matrix m_viewedMatrix{}, m_viewedProjection{};
  struct Finer {
    unsigned texture = 0;
    DrapeMesh mesh;
  };
  std::vector<Finer> m_finer;  // the finest first
};

}  // namespace hostglobe
