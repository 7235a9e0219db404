// DistanceWalk: points and normals at distances along a line or an area's boundary, measured as
// ICurve::QueryPointAlong and QueryNormal measure them (every part's segments in order, a distance at a
// vertex taken on the segment before it, before the start the start, beyond the end the end), each found
// from the segment of the distance asked for before it. Figures placed one after another along a curve of
// many vertices so take time in proportion to the figures and the vertices together, where a query of the
// whole curve for each figure takes their product. Asking for a distance below the one before starts the
// walk again from the first segment. A curve without segments is asked as a whole.
#pragma once

#include <vector>

#include "host/geometry/CurveInterfaces.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"

namespace shapes {

class DistanceWalk {
 public:
  explicit DistanceWalk(IUnknown* curve);

  void PointAt(double distance, IPoint* point);
  // The normal of signed `length` at `distance` (vexoNoExtension), as ICurve::QueryNormal gives it.
  void NormalAt(double distance, double length, ILine* normal);

 private:
  // The segment holding `distance` and the distance along it; null when the curve has no segment.
  ISegment* SegmentAt(double distance, double* local);

  ICurvePtr m_curve;
  bool m_read = false;  // the segments are read when first asked for
  std::vector<SegmentWalk> m_segments;
  std::vector<double> m_starts;  // the distance at each segment's start
  size_t m_at = 0;
  double m_last = 0;
};

}  // namespace shapes
