/*
 * Fits one circular arc through the tail, the second point and the tip, but sets the head on the
 * straight tangent at the arc's end, so the head is symmetrical about the direction in which the
 * shaft arrives. An attack is measured first and drawn from those measurements in a separate call,
 * while an axis gets its outline together with its measurements.
 */
#include "tacticalrenderers/shapes/SwoopedArrowBodies.h"

#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryInterfaces.h"
#include "tacticalrenderers/framework/HostObjects.h"

namespace shapes {

namespace {

constexpr double kWaist = 0.65;  // of the half-width at the second point

}  // namespace

SwoopedAttack SwoopedAttackOf(XY tail, XY through, XY tip, XY back) {
  SwoopedAttack attack{ThreePointArc(tail, through, tip), {}, {}, {}};
  attack.t = attack.shaft.Direction(1);
  // The tangent line starts one arc length behind the tip: with the tip at (10, 0), direction (1,
  // 0) and arc length 12 it runs from (-2, 0), and a back point at (7, 2) has its foot at (7, 0),
  // distance 2.
  attack.foot = FootOn(back, tip - attack.shaft.Length() * attack.t, tip);
  attack.head = HeadAt(attack.foot.at, attack.t, attack.foot.distance, tip);
  return attack;
}

CComPtr<IGeometry> SwoopedAttackLine(const SwoopedAttack& attack) {
  CComPtr<IGeometryCollection> line = NewObject<IGeometryCollection>(CLSID_Polyline);
  AddSegmentPathOf(line, attack.shaft.Segment());
  AddPath(line, {attack.head.barbL, attack.head.tip, attack.head.barbR});
  return AsGeometry(line);
}

SwoopedAxis SwoopedAxisOf(XY tail, XY through, XY tip, XY back, double widthShare) {
  SwoopedAxis axis{ThreePointArc(tail, through, tip), 0, {}, {}, {}, {}, nullptr};
  const ThreePointArc& centre = axis.centre;
  const double h = axis.halfWidth = widthShare * centre.DistanceTo(back);
  const double waistAt = centre.FractionNearest(through), length = centre.Length();
  const XY leftTail = LeftOf(centre.Direction(0)), leftWaist = LeftOf(centre.Direction(waistAt));
  axis.t = centre.Direction(1);
  const XY foot = FootOn(back, tip - length * axis.t, tip).at, leftEnd = LeftOf(axis.t);
  axis.cornerL = foot + h * leftEnd;
  axis.cornerR = foot - h * leftEnd;
  axis.barbs = {foot + 2 * h * leftEnd, tip, foot - 2 * h * leftEnd};
  const XY waist = centre.At(waistAt);
  axis.outline = NewObject<IGeometryCollection>(CLSID_Polyline);
  // Each side is an arc of its own through three offset points, not a parallel of the centre arc:
  // with a half-width of 10 it passes 10, 6.5 and 10 from the centre. It must end on the corner
  // where the head path starts, or a gap would show.
  AddSegmentPathOf(axis.outline, ThreePointArc(tail + h * leftTail, waist + kWaist * h * leftWaist, axis.cornerL).Segment());
  AddSegmentPathOf(axis.outline, ThreePointArc(tail - h * leftTail, waist - kWaist * h * leftWaist, axis.cornerR).Segment());
  AddPath(axis.outline, {axis.cornerL, axis.barbs.barbL, tip, axis.barbs.barbR, axis.cornerR});
  return axis;
}

}  // namespace shapes
