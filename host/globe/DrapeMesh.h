// DrapeMesh: the part of the globe's surface that a draped map covers, as a grid of triangles on the sphere
// over the map's longitude-latitude box (latitudes beyond the poles left out), each vertex carrying the
// texture coordinate of its own position in the map (whose projection is linear in longitude and latitude).
// The cells are small enough for the flat triangles to stand within a small fraction of a frame pixel of the
// sphere and of the map, at any distance from which the box is in view; an empty or degenerate box gives no
// mesh.
#pragma once

#include <array>
#include <vector>

namespace hostglobe {

class DrapeMesh {
 public:
  // The mesh over the box (xMin, yMin, xMax, yMax in degrees; longitudes may run past 180).
  void Build(const std::array<double, 4>& box);
  void Clear();

  bool Empty() const { return m_indices.empty(); }
  const std::vector<float>& Vertices() const { return m_vertices; }  // positions; the normals are the same
  const std::vector<float>& TextureCoordinates() const { return m_textureCoordinates; }
  const std::vector<unsigned>& Indices() const { return m_indices; }

  // Whether the box covers the cell of longitudes and latitudes whole (in any turn of the longitudes).
  bool Covers(double west, double south, double east, double north) const;

 private:
  std::array<double, 4> m_box{};
  std::vector<float> m_vertices;
  std::vector<float> m_textureCoordinates;
  std::vector<unsigned> m_indices;
};

}  // namespace hostglobe
