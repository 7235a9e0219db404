// The shape test the attack-arrow families share before the identifier is read: the point count (of any
// point collection, so that it comes before the geometry type), a polyline, and a last leg that turns back
// beside the shaft, less than `minAngle` degrees from it and no longer than the leg before it.
#pragma once

#include "typelib/QuolTypes.h"

struct IGeometry;

struct ArrowShapeRule {
  LONG minPoints;
  LONG maxPoints;  // 0: no upper limit
  quolRendererStatusEnum countStatus;
  double minAngle;  // degrees; the test refuses angles from it to 360 minus it
};

bool AcceptsArrowShape(IGeometry* shape, const ArrowShapeRule& rule, quolRendererStatusEnum* status);
