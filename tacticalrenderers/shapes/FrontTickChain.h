// The decorated line of a weather front, segment by segment: line pieces (solid, dashed, dotted, slashed)
// appended as two-point paths to pPolylineOut, and ticks (triangles, half-discs, the dots of frontogenesis)
// appended as rings to pPolygonOut, repeated with the pattern width W = TicSpacing x TicScale. A segment of
// length L holds floor(L / W) + 1 patterns counted from its start (none when W is 0), and both alternations
// restart at every vertex; each tick spans 0.66 W to W of its pattern, on the right of the segment's direction
// for TicSide +1 and on the left for -1. TicType: 0 cold, 1 warm, 2 occluded, 3 and 4 the two sides of a
// stationary front, 5 to 8 their frontogenesis forms, 9 to 12 their frontolysis forms, 13 occluded
// frontolysis; any other value draws the solid line with empty rings. Neither output is cleared. A triangle
// or half disc whose base (from 0.66 W to W of its pattern, shorter on a segment's last, partial cell) is
// shorter than TicLeastBase is left out, its place in the alternation kept.
#pragma once

#include "host/geometry/CurveInterfaces.h"

class FrontTickChain {
 public:
  FrontTickChain() = delete;

  static void ConstructPolygonChain(IPolyline* pPolylineIn, IPolyline* pPolylineOut, IPolygon* pPolygonOut,
                                    LONG TicSide, double TicScale, double TicSpacing, LONG TicType,
                                    double TicLeastBase = 0);
};
