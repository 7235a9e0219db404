// BoxIndex: a packed R-tree over a fixed set of boxes (sort-tile-recursive), built once, that finds the boxes
// holding a point or a box, or meeting a box. Empty boxes are never found. Building takes O(n log n), a query
// about O(log n) plus the boxes found.
#pragma once

#include <cstdint>
#include <vector>

#include "host/geometry/model/GeometryMath.h"

namespace hostgeom {

class BoxIndex {
 public:
  explicit BoxIndex(const std::vector<Box>& boxes);

  // Calls visit(index) for every box that holds the point (its edges included), in no particular order.
  template <class Visit>
  void VisitHolding(Vec2 p, Visit&& visit) const {
    Search(
        [&](const Box& box) { return Holds(box, p); },
        [&](size_t index) {
          visit(index);
          return true;
        });
  }
  // Calls visit(index) for every box that holds the whole of `inner` (edges included), in no particular order,
  // until visit returns false. With `budget`, every box looked at (of a node or an entry) takes one from it,
  // and the search stops when none is left; false when it stopped so.
  template <class Visit>
  bool VisitContaining(const Box& inner, Visit&& visit, size_t* budget = nullptr) const {
    if (inner.IsEmpty()) return true;
    return Search(
        [&](const Box& box) {
          return box.xmin <= inner.xmin && inner.xmax <= box.xmax && box.ymin <= inner.ymin && inner.ymax <= box.ymax;
        },
        visit, budget);
  }
  // Calls visit(index) for every box that meets `box` (edges included), in no particular order, until visit
  // returns false; with `budget` as VisitContaining.
  template <class Visit>
  bool VisitMeeting(const Box& box, Visit&& visit, size_t* budget = nullptr) const {
    if (box.IsEmpty()) return true;
    return Search(
        [&](const Box& b) {
          return b.xmin <= box.xmax && box.xmin <= b.xmax && b.ymin <= box.ymax && box.ymin <= b.ymax;
        },
        visit, budget);
  }

 private:
  struct Node {
    Box box;
    uint32_t first = 0;  // the node's children: m_entries[first, first + count)
    uint32_t count = 0;
    bool leaf = false;   // children are box indices, else node indices
  };

  static bool Holds(const Box& box, Vec2 p) {
    return box.xmin <= p.x && p.x <= box.xmax && box.ymin <= p.y && p.y <= box.ymax;
  }
  // Visits the boxes that pass `test` through the nodes that pass it, until visit returns false; with a
  // budget, until the boxes tested have taken all of it (false).
  template <class Test, class Visit>
  bool Search(Test&& test, Visit&& visit, size_t* budget = nullptr) const {
    if (m_nodes.empty()) return true;
    auto spend = [budget] {
      if (!budget) return true;
      if (*budget == 0) return false;
      --*budget;
      return true;
    };
    std::vector<uint32_t>& stack = m_stack;
    stack.assign(1, static_cast<uint32_t>(m_nodes.size() - 1));
    while (!stack.empty()) {
      const Node& node = m_nodes[stack.back()];
      stack.pop_back();
      if (!spend()) return false;
      if (!test(node.box)) continue;
      for (uint32_t i = node.first; i < node.first + node.count; ++i) {
        if (!node.leaf) {
          stack.push_back(m_entries[i]);
          continue;
        }
        if (!spend()) return false;
        if (test(m_boxes[m_entries[i]]) && !visit(static_cast<size_t>(m_entries[i]))) return true;
      }
    }
    return true;
  }
  // Packs the items (box or node indices with their boxes) into nodes of one level; returns the new nodes.
  std::vector<uint32_t> PackLevel(std::vector<uint32_t> items, const std::vector<Box>& boxes, bool leaf);

  std::vector<Box> m_boxes;
  std::vector<Node> m_nodes;  // the root last
  std::vector<uint32_t> m_entries;
  mutable std::vector<uint32_t> m_stack;
};

}  // namespace hostgeom
