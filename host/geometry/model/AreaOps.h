// Area measures of a set of rings taken as one polygon: the signed area (clockwise positive), containment
// by the even-odd rule, nesting of rings, centroid and an interior label point. Rings that were never closed
// count as closed.
#pragma once

#include <vector>

#include "host/geometry/model/PolycurveOps.h"

namespace hostgeom {

class AreaOps {
 public:
  // Flattened closed rings (the last vertex repeats the first), one per non-empty ring, in ring order.
  static std::vector<std::vector<Vec2>> FlattenRings(PartSpan rings, double tolerance);
  // Whether each non-empty ring, in the order of FlattenRings, runs the host's way (Part::oriented).
  static std::vector<bool> OrientedRings(PartSpan rings);
  // A tolerance fine enough for area measures of these rings.
  static double MeasureTolerance(PartSpan rings);
  // Sum over the rings of their clockwise-positive areas.
  static double SignedArea(PartSpan rings);
  static bool RingContains(const std::vector<Vec2>& ring, Vec2 p);
  // Even-odd over all rings.
  static bool Contains(const std::vector<std::vector<Vec2>>& rings, Vec2 p);
  // How the rings nest: for each ring the number of other rings that contain it (even: exterior, odd: hole)
  // and the index of the ring directly around it (-1 for none). A ring stands for itself by a point just
  // inside the middle of its first edge. Only rings whose extent holds that point's ring's extent are
  // tested, so that many rings side by side nest in about linear time, and rings of many vertices test
  // only the edges about the point. Past a budget of tests a ring that runs the host's way (oriented[i])
  // is told by its direction (counter-clockwise: a hole, depth 1), any other taken as an exterior (depth 0).
  struct Nesting {
    std::vector<int> depth;
    std::vector<int> parent;
  };
  static Nesting Nest(const std::vector<std::vector<Vec2>>& rings, const std::vector<bool>& oriented);
  // Centroid of the filled area (holes subtracted by nesting); the extent centre when the area is 0.
  static Vertex Centroid(PartSpan rings);
  // A point inside the filled area: the centroid when it is inside, else the middle of the widest inside
  // stretch of a horizontal line through the area.
  static Vertex LabelPoint(PartSpan rings);
};

}  // namespace hostgeom
