#include "host/geometry/model/RingEdgeIndex.h"

#include <algorithm>
#include <limits>

namespace hostgeom {
namespace {

bool Indexable(const std::vector<Vec2>& ring) {
  return ring.size() >= 2 && std::all_of(ring.begin(), ring.end(), [](Vec2 p) { return p.IsFinite(); });
}

}  // namespace

std::vector<Box> RingEdgeIndex::EdgeBoxes(const std::vector<Vec2>& ring) {
  std::vector<Box> boxes;
  if (!Indexable(ring)) return boxes;
  boxes.resize(ring.size() - 1);
  for (size_t i = 0; i + 1 < ring.size(); ++i) {
    boxes[i].Include(ring[i]);
    boxes[i].Include(ring[i + 1]);
  }
  return boxes;
}

RingEdgeIndex::RingEdgeIndex(const std::vector<Vec2>& ring)
    : m_ring(ring), m_edges(EdgeBoxes(ring)), m_indexed(Indexable(ring)) {}

std::optional<bool> RingEdgeIndex::Contains(Vec2 p, size_t& budget) const {
  bool inside = false;
  if (!m_indexed) {
    if (m_ring.size() > budget) return std::nullopt;
    budget -= m_ring.size();
    for (size_t i = 1; i < m_ring.size(); ++i)
      if (RayCrosses(m_ring[i - 1], m_ring[i], p)) inside = !inside;
    return inside;
  }
  // The whole line through p, not the ray alone: the edges it meets are all those a test of every edge may
  // count, however the crossing's x rounds.
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  Box line;
  line.xmin = -kInfinity;
  line.xmax = kInfinity;
  line.ymin = line.ymax = p.y;
  const bool whole = m_edges.VisitMeeting(
      line,
      [&](size_t i) {
        if (RayCrosses(m_ring[i], m_ring[i + 1], p)) inside = !inside;
        return true;
      },
      &budget);
  if (!whole) return std::nullopt;
  return inside;
}

}  // namespace hostgeom
