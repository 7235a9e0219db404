// Segments and parts under a position map that need not be affine (a projection, a display
// transformation): lines map their end points, Bezier curves their control points, circular arcs are refitted
// through three mapped points, elliptic arcs take the map's local affine approximation at their centre and
// then their mapped end points.
#pragma once

#include "host/geometry/model/GeometryModel.h"
#include "host/geometry/model/Part.h"

namespace hostgeom {

class CurveMapping {
 public:
  static bool MapVertex(Vertex& v, const PositionMap& map);
  static bool MapSegment(Segment& segment, const PositionMap& map);
  // All or nothing: on failure the part is unchanged.
  static bool MapPart(Part& part, const PositionMap& map);
};

}  // namespace hostgeom
