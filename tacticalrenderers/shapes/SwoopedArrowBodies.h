// The bodies of the swooped (curved) attack arrows, built from four points: the shaft is the circular arc
// from the tail through a second point to the tip, and the back point beside the tip sets the back of the
// head on the arc's end tangent (the straight line of the arc's length that arrives at the tip along it).
// The 2525B curved arrows and the APP-6A swooped ones draw them.
#pragma once

#include "tacticalrenderers/shapes/AttackArrowParts.h"

namespace shapes {

// A direction of attack: the shaft arc, its direction at the tip, the back point's foot on the end tangent
// and the open head whose barbs stand the foot's distance either side of it.
struct SwoopedAttack {
  ThreePointArc shaft;
  XY t;
  Foot foot;
  ArrowHead head;
};
SwoopedAttack SwoopedAttackOf(XY tail, XY through, XY tip, XY back);
// A new polyline of two paths: the shaft arc and the head.
CComPtr<IGeometry> SwoopedAttackLine(const SwoopedAttack& attack);

// An axis of advance: its sides are arcs `halfWidth` either side of the centre arc at the tail, 0.65 of that
// at the second point and `halfWidth` beside the foot of the back point on the end tangent (the corners),
// where the head begins, its barbs twice `halfWidth` out. The outline holds the left side, the right side
// and the head (left corner, left barb, tip, right barb, right corner); more paths may be added to it.
struct SwoopedAxis {
  ThreePointArc centre;
  double halfWidth = 0;
  XY t, cornerL, cornerR;
  ArrowHead barbs;
  CComPtr<IGeometryCollection> outline;
};
// The half-width is `widthShare` times the back point's distance from the centre arc.
SwoopedAxis SwoopedAxisOf(XY tail, XY through, XY tip, XY back, double widthShare);

}  // namespace shapes
