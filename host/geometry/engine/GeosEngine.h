// The topology engine (GEOS, reentrant C API) behind buffers, offset curves, convex hulls, simplicity,
// distances and relations. Inputs are flattened geometry (the parts of IGeometryVertices); results are new
// contents: polygons with clockwise exterior rings and counter-clockwise holes, polylines or points.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "host/geometry/VertexCollector.h"
#include "host/geometry/model/GeometryModel.h"

namespace hostgeom {

enum class Relation;

class GeosEngine {
 public:
  // Polygon buffer; an empty polygon when nothing remains.
  static std::unique_ptr<GeometryModel> Buffer(const VertexCollector& input, double distance);
  static std::unique_ptr<GeometryModel> ConvexHull(const VertexCollector& input);
  static bool IsSimple(const VertexCollector& input);
  // NaN when either is empty or the engine fails.
  static double Distance(const VertexCollector& a, const VertexCollector& b);
  // nullopt when the engine cannot decide (for instance on invalid input it cannot repair).
  static std::optional<bool> Relate(const VertexCollector& a, const VertexCollector& b, Relation relation);
  static std::optional<bool> RelatePattern(const VertexCollector& a, const VertexCollector& b, const char* pattern);
  // The offset of each path by `distance` (positive to the right), each result running the way its path
  // runs. joinStyle: 1 round, 2 mitre, 3 bevel.
  static std::vector<std::vector<Vertex>> OffsetPaths(const std::vector<std::vector<Vertex>>& paths, double distance,
                                                      int joinStyle, double mitreLimit);
};

}  // namespace hostgeom
