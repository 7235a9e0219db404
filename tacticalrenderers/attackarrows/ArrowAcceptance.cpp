/*
 * Tests a shape's point count, then its type, then its final angle, and stops at the first failure
 * with the reason in status; on success status is left untouched.
 */
#include "tacticalrenderers/attackarrows/ArrowAcceptance.h"

#include "host/geometry/GeometryInterfaces.h"
#include "tacticalrenderers/framework/RendererHelper.h"

bool AcceptsArrowShape(IGeometry* shape, const ArrowShapeRule& rule, quolRendererStatusEnum* status) {
  // A shape that isn't a point collection skips the count and is refused by the type test.
  if (IPointCollectionPtr points{shape}) {
    LONG count = 0;
    points->get_PointCount(&count);
    if (count < rule.minPoints || (rule.maxPoints > 0 && count > rule.maxPoints)) {
      *status = rule.countStatus;
      return false;
    }
  }
  vexoGeometryType type = vexoGeometryNull;
  shape->get_GeometryType(&type);
  if (type != vexoGeometryPolyline) {
    *status = quolRendererStatusWrongGeometry;
    return false;
  }
  // A minAngle of 90 passes the limits 90 and 270.
  if (RendererHelper::IsFinalAngleObtuse(shape, rule.minAngle, 360 - rule.minAngle)) {
    *status = quolRendererStatusAngle;
    return false;
  }
  return true;
}
