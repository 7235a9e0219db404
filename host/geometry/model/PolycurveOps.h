// Curve measures over a sequence of parts taken as one curve (a polyline's paths in order, a polygon's
// rings, or a single path or ring): distances run over all segments, extensions apply before the first
// segment and after the last.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "host/geometry/model/Part.h"

namespace hostgeom {

using PartPtr = std::shared_ptr<Part>;
using PartList = std::vector<PartPtr>;
using PartSpan = std::span<const PartPtr>;

class PolycurveOps {
 public:
  static double Length(PartSpan parts);
  static Box Extent(PartSpan parts);
  static int32_t PointCount(PartSpan parts);
  static int32_t SegmentCount(PartSpan parts);
  // The part holding global vertex (or segment) `index`, and the local index there; false when out of range.
  static bool LocatePoint(PartSpan parts, int32_t index, size_t& part, int32_t& local);
  static bool LocateSegment(PartSpan parts, int32_t index, size_t& part, int32_t& local);
  static Vertex Start(PartSpan parts);
  static Vertex End(PartSpan parts);
  static CurveSample AtDistance(PartSpan parts, double distance, int extension);
  static NearestOnCurve Nearest(PartSpan parts, Vec2 p, int extension);
  // The pieces between two distances, one part per part touched.
  static PartList Subcurve(PartSpan parts, double d0, double d1);
  static bool HasCurves(PartSpan parts);
};

}  // namespace hostgeom
