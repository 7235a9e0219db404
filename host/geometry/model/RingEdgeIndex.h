// RingEdgeIndex: the edges of one flattened ring in a box index, so that telling whether the ring holds a
// point looks only at the edges that the point's horizontal line meets, not at every edge. Rings of many
// vertices tested against many points (an outline round thousands of holes) are nested so in about
// n log n. A ring with a vertex that is no finite number is tested edge by edge.
#pragma once

#include <optional>
#include <vector>

#include "host/geometry/model/BoxIndex.h"

namespace hostgeom {

// Whether the edge from a to b crosses the horizontal ray from p to the right (the even-odd rule's test: an
// edge counts at its lower end, not at its upper one).
inline bool RayCrosses(Vec2 a, Vec2 b, Vec2 p) {
  if ((a.y > p.y) == (b.y > p.y)) return false;
  return p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
}

class RingEdgeIndex {
 public:
  // The ring (closed: its last vertex repeats the first) must outlive the index.
  explicit RingEdgeIndex(const std::vector<Vec2>& ring);

  // Whether the ring holds p by the even-odd rule, as a test of every edge tells it. Every box of the index
  // looked at (or, edge by edge, every edge) takes one from the budget; none when it ran out.
  std::optional<bool> Contains(Vec2 p, size_t& budget) const;

 private:
  // Edge i runs from vertex i to vertex i + 1; none for a ring of fewer than two vertices or with one that is
  // no finite number.
  static std::vector<Box> EdgeBoxes(const std::vector<Vec2>& ring);

  const std::vector<Vec2>& m_ring;
  const BoxIndex m_edges;
  bool m_indexed = false;
};

}  // namespace hostgeom
