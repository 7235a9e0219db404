#include "host/geometry/model/BoxIndex.h"

#include <algorithm>

namespace hostgeom {
namespace {

constexpr size_t kNodeCapacity = 8;

double CentreX(const Box& b) { return 0.5 * b.xmin + 0.5 * b.xmax; }
double CentreY(const Box& b) { return 0.5 * b.ymin + 0.5 * b.ymax; }

}  // namespace

BoxIndex::BoxIndex(const std::vector<Box>& boxes) : m_boxes(boxes) {
  std::vector<uint32_t> items;
  items.reserve(boxes.size());
  for (size_t i = 0; i < boxes.size(); ++i)
    if (!boxes[i].IsEmpty()) items.push_back(static_cast<uint32_t>(i));
  if (items.empty()) return;
  items = PackLevel(std::move(items), m_boxes, true);
  while (items.size() > 1) {
    std::vector<Box> level;
    level.reserve(items.size());
    for (uint32_t node : items) level.push_back(m_nodes[node].box);
    std::vector<uint32_t> positions(items.size());
    for (size_t i = 0; i < positions.size(); ++i) positions[i] = static_cast<uint32_t>(i);
    std::vector<uint32_t> parents = PackLevel(std::move(positions), level, false);
    // The parents' children name positions in `level`: make them node indices.
    for (uint32_t parent : parents) {
      const Node& node = m_nodes[parent];
      for (uint32_t i = node.first; i < node.first + node.count; ++i) m_entries[i] = items[m_entries[i]];
    }
    items = std::move(parents);
  }
}

std::vector<uint32_t> BoxIndex::PackLevel(std::vector<uint32_t> items, const std::vector<Box>& boxes, bool leaf) {
  // Sort-tile-recursive: vertical slices by centre x, then runs of the capacity by centre y in each slice.
  const size_t nodes = (items.size() + kNodeCapacity - 1) / kNodeCapacity;
  const size_t slices = std::max<size_t>(1, static_cast<size_t>(std::ceil(std::sqrt(static_cast<double>(nodes)))));
  const size_t perSlice = slices * kNodeCapacity;
  std::sort(items.begin(), items.end(),
            [&](uint32_t a, uint32_t b) { return CentreX(boxes[a]) < CentreX(boxes[b]); });
  std::vector<uint32_t> made;
  made.reserve(nodes);
  for (size_t start = 0; start < items.size(); start += perSlice) {
    const auto sliceEnd = items.begin() + static_cast<std::ptrdiff_t>(std::min(items.size(), start + perSlice));
    std::sort(items.begin() + static_cast<std::ptrdiff_t>(start), sliceEnd,
              [&](uint32_t a, uint32_t b) { return CentreY(boxes[a]) < CentreY(boxes[b]); });
    for (auto run = items.begin() + static_cast<std::ptrdiff_t>(start); run < sliceEnd;) {
      const auto runEnd = run + std::min<std::ptrdiff_t>(kNodeCapacity, sliceEnd - run);
      Node node;
      node.leaf = leaf;
      node.first = static_cast<uint32_t>(m_entries.size());
      node.count = static_cast<uint32_t>(runEnd - run);
      for (auto it = run; it != runEnd; ++it) {
        m_entries.push_back(*it);
        node.box.Include(boxes[*it]);
      }
      made.push_back(static_cast<uint32_t>(m_nodes.size()));
      m_nodes.push_back(node);
      run = runEnd;
    }
  }
  return made;
}

}  // namespace hostgeom
