/*
 * Builds a grid of triangles on the sphere from a longitude-latitude box. Build clears first and
 * returns early for an unusable box, so an empty index list means no mesh, which Covers tests
 * before anything else. Vertices run west to east in rows from south to north, and the indices
 * rely on that order.
 */
#include "host/globe/DrapeMesh.h"

#include <algorithm>
#include <cmath>

namespace hostglobe {

namespace {

// A cell spans at most this many degrees, and a box at least this many cells a side: the flat cells of a
// box seen whole then stand within a tenth of a frame pixel of the sphere.
constexpr double kLargestStep = 360.0 / 128;
constexpr int kFewestSteps = 48;
constexpr int kMostSteps = 4096;

int Steps(double span) {
  // A span of 360 degrees gives 128 steps; one of 10 needs only 4 and is raised to 48.
  return std::clamp(static_cast<int>(std::ceil(span / kLargestStep)), kFewestSteps, kMostSteps);
}

}  // namespace

void DrapeMesh::Clear() {
  m_points.clear();
  m_normals.clear();
  m_textureCoordinates.clear();
  m_indices.clear();
  m_box = {};
  m_placed = false;
}

void DrapeMesh::Build(const std::array<double, 4>& box, const Placing& placing) {
  Clear();
  const auto [xMin, yMin, xMax, yMax] = box;
  const double south = std::max(yMin, -90.0), north = std::min(yMax, 90.0);
  // The negated comparisons also reject NaN, which a plain <= would let through.
  if (!(xMax > xMin) || !(north > south) || !std::isfinite(xMax - xMin) || !std::isfinite(yMax - yMin)) return;
  m_box = box;
  m_placed = static_cast<bool>(placing);
  const int columns = Steps(xMax - xMin), rows = Steps(north - south);
  m_points.reserve(static_cast<size_t>(rows + 1) * (columns + 1));
  m_normals.reserve(static_cast<size_t>(rows + 1) * (columns + 1) * 3);
  m_textureCoordinates.reserve(static_cast<size_t>(rows + 1) * (columns + 1) * 2);
  for (int row = 0; row <= rows; ++row) {
    const double latitude = south + (north - south) * row / rows;
    for (int column = 0; column <= columns; ++column) {
      const double longitude = xMin + (xMax - xMin) * column / columns;
      const Vec3 point = ToGl({longitude, latitude, 0});
      m_points.push_back(point);
      m_normals.insert(m_normals.end(),
                       {static_cast<float>(point.x), static_cast<float>(point.y), static_cast<float>(point.z)});
      // Linear coordinates use the unclipped box: for latitudes -100 to 100 the first row, at -90,
      // gets 10 / 200 = 0.05, not 0.
      const std::array<double, 2> texture =
          placing ? placing(longitude, latitude)
                  : std::array<double, 2>{(longitude - xMin) / (xMax - xMin), (latitude - yMin) / (yMax - yMin)};
      m_textureCoordinates.push_back(static_cast<float>(texture[0]));
      m_textureCoordinates.push_back(static_cast<float>(texture[1]));
    }
  }
  m_indices.reserve(static_cast<size_t>(rows) * columns * 6);
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column) {
      // With 48 columns the first cell has corners 0, 1, 49 and 50, giving triangles 0, 1, 50 and
      // 0, 50, 49.
      const unsigned a = row * (columns + 1) + column, b = a + 1, c = a + columns + 1, d = c + 1;
      m_indices.insert(m_indices.end(), {a, b, d, a, d, c});
    }
}

bool DrapeMesh::Covers(double west, double south, double east, double north) const {
  if (Empty() || m_placed) return false;
  const auto [xMin, yMin, xMax, yMax] = m_box;
  if (south < yMin || north > yMax) return false;
  // A box from 170 to 190 covers the cell from -180 to -175 through the shift by 360, as 180 to
  // 185.
  for (double shift : {-360.0, 0.0, 360.0})
    if (west + shift >= xMin && east + shift <= xMax) return true;
  return false;
}

}  // namespace hostglobe
