// DrapeMesh: the part of the globe's surface that a draped map covers, as a grid of triangles on the sphere
// over the map's longitude-latitude box (latitudes beyond the poles left out), each vertex carrying the
// texture coordinate of its own position in the map (linear in longitude and latitude for a map in a
// projection that is, else where the map's projection puts it).
// The cells are small enough for the flat triangles to stand within a small fraction of a frame pixel of the
// sphere and of the map, at any distance from which the box is in view; an empty or degenerate box gives no
// mesh.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "host/globe/GlobeGeometry.h"

namespace hostglobe {

class DrapeMesh {
 public:
  // Where a position (degrees) lies on the map's image, as texture coordinates.
  using Placing = std::function<std::array<double, 2>(double longitude, double latitude)>;

  // The mesh over the box (xMin, yMin, xMax, yMax in degrees; longitudes may run past 180), its texture
  // coordinates linear in the box, or placed.
  void Build(const std::array<double, 4>& box, const Placing& placing = {});
  void Clear();

  bool Empty() const { return m_indices.empty(); }
  const std::vector<Vec3>& Points() const { return m_points; }  // positions in double precision
  const std::vector<float>& Normals() const { return m_normals; }
  const std::vector<float>& TextureCoordinates() const { return m_textureCoordinates; }
  const std::vector<unsigned>& Indices() const { return m_indices; }

  // Whether the box covers the cell of longitudes and latitudes whole (in any turn of the longitudes), its
  // texture linear in the box; a placed map's cells are never taken as covered.
  bool Covers(double west, double south, double east, double north) const;

 private:
  std::array<double, 4> m_box{};
  bool m_placed = false;
  std::vector<Vec3> m_points;
  std::vector<float> m_normals;
  std::vector<float> m_textureCoordinates;
  std::vector<unsigned> m_indices;
};

}  // namespace hostglobe
