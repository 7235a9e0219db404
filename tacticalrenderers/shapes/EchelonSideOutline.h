// The outline of an area whose echelon marker stands in a gap of its closing side (battle positions, strong
// points): every ring drawn as a path of its own, the closing side of the outline (its last exterior ring;
// a hole's never) left out of its ring's path and drawn as the two pieces either side of a gap centred on it
// when the side is longer than the marker, else whole. An area of one ring is its outline; an area without an
// exterior ring (all holes) takes its last ring.
#pragma once

#include <vector>

#include "tacticalrenderers/shapes/AttackArrowParts.h"

namespace shapes {

struct EchelonSideOutline {
  std::vector<std::vector<XY>> paths;  // the rings, then the closing side in one or two pieces
  XY from, to;                         // the closing side, as the ring runs
  double sideLength = 0;               // of the closing segment (a curve's along it)
  bool cut = false;                    // the side is longer than the marker: it has the gap
};

// The outline of `area` with a gap `gap` wide in its closing side where that side is longer than
// `markerLength`. Throws E_POINTER for an area without a vertex.
EchelonSideOutline OutlineWithEchelonGap(IGeometry* area, double gap, double markerLength);

}  // namespace shapes
