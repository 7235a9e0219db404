#include "host/geometry/model/AreaOps.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "host/geometry/model/BoxIndex.h"
#include "host/geometry/model/RingEdgeIndex.h"

namespace hostgeom {
namespace {

// The most work ring nesting does, in vertices of the rings tested: at least this many, and this many for
// each vertex of the rings.
constexpr size_t kLeastNestingSteps = size_t{1} << 22;
constexpr size_t kNestingStepsPerVertex = 64;
// Rings of this many vertices or more are tested against points through an index of their edges.
constexpr size_t kIndexedRingVertices = 64;

double ShoelaceArea(const std::vector<Vec2>& ring) {
  double sum = 0;
  for (size_t i = 1; i < ring.size(); ++i) sum += ring[i - 1].Cross(ring[i]);
  return 0.5 * sum;
}

}  // namespace

double AreaOps::MeasureTolerance(PartSpan rings) {
  double size = PolycurveOps::Extent(rings).Size();
  return size > 0 ? size * 1e-5 : 1e-9;
}

std::vector<std::vector<Vec2>> AreaOps::FlattenRings(PartSpan rings, double tolerance) {
  std::vector<std::vector<Vec2>> out;
  std::vector<Vertex> vertices;
  for (const PartPtr& ring : rings) {
    if (ring->segments.empty()) continue;
    vertices.clear();
    ring->Flatten(tolerance, vertices, true);
    std::vector<Vec2> flat;
    flat.reserve(vertices.size());
    for (const Vertex& v : vertices) flat.push_back(v.XY());
    out.push_back(std::move(flat));
  }
  return out;
}

std::vector<bool> AreaOps::OrientedRings(PartSpan rings) {
  std::vector<bool> oriented;
  for (const PartPtr& ring : rings)
    if (!ring->segments.empty()) oriented.push_back(ring->oriented);
  return oriented;
}

double AreaOps::SignedArea(PartSpan rings) {
  double sum = 0;
  for (const PartPtr& ring : rings) sum -= ring->GreenArea();
  return sum;
}

bool AreaOps::RingContains(const std::vector<Vec2>& ring, Vec2 p) {
  bool inside = false;
  for (size_t i = 1; i < ring.size(); ++i)
    if (RayCrosses(ring[i - 1], ring[i], p)) inside = !inside;
  return inside;
}

bool AreaOps::Contains(const std::vector<std::vector<Vec2>>& rings, Vec2 p) {
  bool inside = false;
  for (const auto& ring : rings)
    if (RingContains(ring, p)) inside = !inside;
  return inside;
}

AreaOps::Nesting AreaOps::Nest(const std::vector<std::vector<Vec2>>& rings, const std::vector<bool>& oriented) {
  const size_t n = rings.size();
  std::vector<Box> extents(n);
  size_t vertices = 0;
  for (size_t i = 0; i < n; ++i) {
    for (Vec2 p : rings[i]) extents[i].Include(p);
    vertices += rings[i].size();
  }
  const BoxIndex index(extents);
  // The rings around each ring: of those whose extent holds its extent, the ones that hold its probe point,
  // a ring of many vertices through the index of its edges (made once, when first asked). Rings stacked on
  // one another (a figure repeated over one place thousands of times) would make this quadratic, in the
  // tests and in the boxes of the indexes passed to find them: beyond a budget of both the rings left are
  // nested by their direction where the host set it (holes run counter-clockwise, as rings are read), each
  // hole in the smallest exterior whose extent holds it, and taken as exteriors elsewhere (a program that
  // builds rings may run them either way).
  size_t budget = kLeastNestingSteps + kNestingStepsPerVertex * vertices;
  std::vector<std::unique_ptr<RingEdgeIndex>> edges(n);
  auto holds = [&](size_t j, Vec2 probe) -> std::optional<bool> {
    const size_t steps = rings[j].size() + 1;
    if (rings[j].size() < kIndexedRingVertices) {
      if (steps > budget) return std::nullopt;
      budget -= steps;
      return RingContains(rings[j], probe);
    }
    if (!edges[j]) {
      if (steps > budget) return std::nullopt;
      budget -= steps;
      edges[j] = std::make_unique<RingEdgeIndex>(rings[j]);
    }
    return edges[j]->Contains(probe, budget);
  };
  std::vector<std::vector<int>> around(n);
  Nesting nesting{std::vector<int>(n, 0), std::vector<int>(n, -1)};
  size_t tested = 0;  // rings nested by their probe points, the first ones
  for (bool whole = true; tested < n && whole; ++tested) {
    const size_t i = tested;
    if (rings[i].size() < 2) continue;
    const Vec2 probe = Lerp(rings[i][0], rings[i][1], 0.5);
    whole = index.VisitContaining(
        extents[i],
        [&](size_t j) {
          if (j == i) return true;
          const std::optional<bool> inside = holds(j, probe);
          if (!inside) {
            whole = false;
            return false;
          }
          if (*inside) around[i].push_back(static_cast<int>(j));
          return true;
        },
        &budget) && whole;
    if (!whole) break;
    nesting.depth[i] = static_cast<int>(around[i].size());
  }
  for (size_t i = tested; i < n; ++i)
    nesting.depth[i] = i < oriented.size() && oriented[i] && ShoelaceArea(rings[i]) > 0 ? 1 : 0;
  for (size_t i = 0; i < tested; ++i) {
    int parent = -1;
    for (int j : around[i])
      if (nesting.depth[j] == nesting.depth[i] - 1 && j > parent) parent = j;
    nesting.parent[i] = parent;
  }
  // The extents looked at for holes nested by direction, and the boxes of the index passed on the way, are
  // bounded as the tests were.
  size_t looks = kLeastNestingSteps;
  for (size_t i = tested; i < n && looks > 0; ++i) {
    if (nesting.depth[i] == 0) continue;
    double smallest = HUGE_VAL;
    index.VisitContaining(
        extents[i],
        [&](size_t j) {
          const double size = (extents[j].xmax - extents[j].xmin) * (extents[j].ymax - extents[j].ymin);
          if (j != i && nesting.depth[j] % 2 == 0 && size < smallest) {
            smallest = size;
            nesting.parent[i] = static_cast<int>(j);
          }
          return true;
        },
        &looks);
  }
  return nesting;
}

Vertex AreaOps::Centroid(PartSpan rings) {
  auto flat = FlattenRings(rings, MeasureTolerance(rings));
  const std::vector<int> depth = Nest(flat, OrientedRings(rings)).depth;
  double area = 0;
  Vec2 moment;
  for (size_t r = 0; r < flat.size(); ++r) {
    const auto& ring = flat[r];
    double a = ShoelaceArea(ring);
    Vec2 m;
    for (size_t i = 1; i < ring.size(); ++i) {
      double cross = ring[i - 1].Cross(ring[i]);
      m = m + (ring[i - 1] + ring[i]) * cross;
    }
    m = m / 6.0;
    // Orientation-free: exteriors add, holes subtract.
    double sign = (a >= 0 ? 1.0 : -1.0) * (depth[r] % 2 == 0 ? 1.0 : -1.0);
    area += a * sign;
    moment = moment + m * sign;
  }
  if (std::fabs(area) > 0) return Vertex(moment / area);
  Box box = PolycurveOps::Extent(rings);
  if (box.IsEmpty()) return {};
  return Vertex(0.5 * (box.xmin + box.xmax), 0.5 * (box.ymin + box.ymax));
}

Vertex AreaOps::LabelPoint(PartSpan rings) {
  Vertex centroid = Centroid(rings);
  if (centroid.IsEmpty()) return centroid;
  auto flat = FlattenRings(rings, MeasureTolerance(rings));
  if (Contains(flat, centroid.XY())) return centroid;
  Box box = PolycurveOps::Extent(rings);
  double bestWidth = -1;
  Vec2 best = centroid.XY();
  // A few horizontal lines; on each, the widest stretch inside by the even-odd rule.
  for (double f : {0.5, 0.25, 0.75, 0.125, 0.375, 0.625, 0.875}) {
    double y = box.ymin + f * (box.ymax - box.ymin);
    if (f == 0.5) y = centroid.y;
    std::vector<double> xs;
    for (const auto& ring : flat)
      for (size_t i = 1; i < ring.size(); ++i) {
        Vec2 a = ring[i - 1];
        Vec2 b = ring[i];
        if ((a.y > y) != (b.y > y)) xs.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
      }
    std::sort(xs.begin(), xs.end());
    for (size_t i = 1; i < xs.size(); i += 2) {
      double width = xs[i] - xs[i - 1];
      if (width > bestWidth) {
        bestWidth = width;
        best = {0.5 * (xs[i] + xs[i - 1]), y};
      }
    }
    if (bestWidth > 0 && f == 0.5) break;
  }
  return Vertex(best);
}

}  // namespace hostgeom
