// Elliptic arcs through given points: the circle through three points, the axis-parallel ellipse through
// four, the general ellipse through five.
#pragma once

#include <vector>

#include "host/geometry/model/Segment.h"

namespace hostgeom {

class EllipseFit {
 public:
  // The arc from `from` through every point of `through` (in order, one to three of them) to `to`. False when
  // no ellipse passes through them; the circular arc through from, through[0] and to is then the fallback
  // of the caller.
  static bool Fit(const Vertex& from, const std::vector<Vec2>& through, const Vertex& to, Segment& arc);
  // The circular arc from a through m to b as an elliptic arc (degenerate when they are collinear).
  static Segment CircleThrough(const Vertex& a, Vec2 m, const Vertex& b);
};

}  // namespace hostgeom
