// The geometry measures of RendererHelper.
#include <cmath>

#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryConstructions.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/RendererHelper.h"

namespace {


// Measures angles, turning directions and offset points on points, segments and shapes. Most angle
// questions are reduced to a temporary line between two points, whose angle the host gives in
// radians; the methods convert to degrees where they compare with limits. The inclination methods
// measure the chord of a segment, so an arc is judged by its end points. The results steer how the
// text and line helpers turn, mirror and place what they draw.
CComPtr<ILine> MeasureLine(IPoint* from, IPoint* to) {
  CComPtr<ILine> line = NewObject<ILine>(CLSID_Line);
  line->PutCoords(from, to);
  return line;
}

double MeasureAngle(ILine* line) {
  double angle = 0;
  line->get_Angle(&angle);
  return angle;
}

double MeasureSegmentDegrees(ISegment* segment) {
  IPointPtr from, to;
  Required(segment)->get_FromPoint(&from);
  segment->get_ToPoint(&to);
  return MeasureAngle(MeasureLine(from, to)) * 360 / (2 * RendererHelper::kPi);
}

// The point `distance` beside the segment at one of its ends (positive: to the left).
CComPtr<IPoint> MeasureBeside(ISegment* segment, IPoint* at, double distance) {
  CComPtr<IPoint> point = NewObject<IPoint>(CLSID_Point);
  IConstructPointPtr(point.p)->ConstructPerpendicular(segment, vexoNoExtension, at, distance, VARIANT_FALSE);
  return point;
}

}  // namespace

// Judges by the first three points alone, comparing the directions of the two legs between them.
// Null or fewer than three points gives false.
bool RendererHelper::IsRotationClockwise(IPointCollection* ipPointCollection) {
  if (!ipPointCollection) return false;
  LONG count = 0;
  ipPointCollection->get_PointCount(&count);
  if (count <= 2) return false;
  IPointPtr p0, p1, p2;
  ipPointCollection->get_Point(0, &p0);
  ipPointCollection->get_Point(1, &p1);
  ipPointCollection->get_Point(2, &p2);
  const double a12 = MeasureAngle(MeasureLine(p0, p1)) * 180 / RendererHelper::kPi;
  const double a23 = MeasureAngle(MeasureLine(p1, p2)) * 180 / RendererHelper::kPi;
  const double d = a12 - a23;
  // The two tests for a left turn allow for the jump at ±180. Legs at 170 and -170 turn left by 20
  // and give d = 340, so false; legs at -170 and 170 give -340, so true. A straight run, d = 0,
  // also counts as clockwise.
  if (d > 180) return false;
  if (d > -180 && d < 0) return false;
  return true;
}

double RendererHelper::FetchAngle(IPoint* ipP1, IPoint* ipP2) { return MeasureAngle(MeasureLine(ipP1, ipP2)); }

// Gives 1 for a chord that runs rightwards or straight up or down, and -1 for one that runs
// leftwards, such as 135 degrees. Text helpers turn the text by pi on -1.
int RendererHelper::ReturnInclination(ISegment* pSegment) {
  const double degrees = MeasureSegmentDegrees(pSegment);
  return degrees >= -90 && degrees <= 90 ? 1 : -1;
}

// Splits by up and down instead of right and left: 1 from 0 to 180 degrees inclusive, -1 for a
// chord that runs downwards.
int RendererHelper::Return180Inclination(ISegment* pSegment) {
  const double degrees = MeasureSegmentDegrees(pSegment);
  return degrees >= 0 && degrees <= 180 ? 1 : -1;
}

// Degrees count counterclockwise from the x axis: from (10,5), 90 degrees and distance 2 give
// (10,7). A null origin gives null.
CComPtr<IPoint> RendererHelper::ConstructPointAtAngle(IPoint* ipOrigin, double Degrees, double Distance) {
  if (!ipOrigin) return nullptr;
  double x = 0, y = 0;
  ipOrigin->QueryCoords(&x, &y);
  const double r = Degrees * 2 * RendererHelper::kPi / 360;
  CComPtr<IPoint> point = NewObject<IPoint>(CLSID_Point);
  point->PutCoords(x + std::cos(r) * Distance, y + std::sin(r) * Distance);
  return point;
}

// Shifts both segments sideways and meets the shifted lines. For (0,0)-(10,0), then
// (10,0)-(10,10), and distance 1, the shifted lines are y = 1 and x = 9, so the corner is (9,1).
CComPtr<IPoint> RendererHelper::ConstructAxisElbowPoint(ISegment* pSegment1, ISegment* pSegment2, double dDistance) {
  IPointPtr from1, to1, from2, to2;
  Required(pSegment1)->get_FromPoint(&from1);
  pSegment1->get_ToPoint(&to1);
  Required(pSegment2)->get_FromPoint(&from2);
  pSegment2->get_ToPoint(&to2);
  CComPtr<IPoint> a = MeasureBeside(pSegment1, from1, dDistance), b = MeasureBeside(pSegment1, to1, dDistance);
  // The second offset line is taken from its far end back, so c is the offset of the last vertex
  // and angle2 points towards the corner.
  CComPtr<IPoint> c = MeasureBeside(pSegment2, to2, dDistance), d = MeasureBeside(pSegment2, from2, dDistance);
  const double angle1 = MeasureAngle(MeasureLine(a, b));
  const double angle2 = MeasureAngle(MeasureLine(c, d));
  CComPtr<IPoint> corner = NewObject<IPoint>(CLSID_Point);
  IConstructPointPtr(corner.p)->ConstructAngleIntersection(a, angle1, c, angle2);
  // Parallel offsets (segments in line): the corner is the shared vertex's offset, not the next vertex's.
  if (IsGeometryEmpty(corner)) return b;
  return corner;
}

// Tries the label point, then the centroid, then the first vertex. The result is null when none of
// them is available, so callers have to test it.
CComPtr<IPoint> RendererHelper::ReturnPointForPolygon(IArea* pArea) {
  IPointPtr point;
  Required(pArea)->get_LabelPoint(&point);
  if (!point) pArea->get_Centroid(&point);
  if (!point) {
    IPointCollectionPtr vertices(pArea);
    if (vertices) vertices->get_Point(0, &point);
  }
  return CComPtr<IPoint>(point.GetInterfacePtr());
}

bool RendererHelper::IsFinalAngleObtuse(IGeometry* pShape, double dMinAngle, double dMaxAngle) {
  ISegmentCollectionPtr segments(pShape);
  if (!segments) return false;
  LONG count = 0;
  segments->get_SegmentCount(&count);
  if (count < 2) return false;
  ISegmentPtr last, before;
  segments->get_Segment(count - 1, &last);
  segments->get_Segment(count - 2, &before);
  ILinePtr lastLine(last);
  // The final segment must be a straight line; a shape that ends in another kind of segment gives
  // false whatever the limits.
  if (!lastLine) return false;
  double len2 = 0, len1 = 0;
  last->get_Length(&len2);
  before->get_Length(&len1);
  const double a2 = MeasureAngle(lastLine);
  IPointPtr from, to;
  before->get_FromPoint(&from);
  before->get_ToPoint(&to);
  // The earlier segment is measured backwards, so that both directions leave the shared vertex.
  // Going east and then north gives 180 and 90, so x = 90.
  const double a1 = MeasureAngle(MeasureLine(to, from));
  const double x = std::abs(a1 - a2) * 180 / RendererHelper::kPi;
  // The limits are in degrees and inclusive. A last segment longer than the one before it is
  // enough by itself, whatever the angle.
  return (dMinAngle <= x && x <= dMaxAngle) || len2 > len1;
}

// Looks at the first segment only; an arc further along the shape does not count.
bool RendererHelper::IsShapePartArc(IGeometry* pShape) {
  ISegmentCollectionPtr segments(pShape);
  if (!segments) return false;
  LONG count = 0;
  segments->get_SegmentCount(&count);
  if (count == 0) return false;
  ISegmentPtr first;
  segments->get_Segment(0, &first);
  return static_cast<bool>(ICircularArcPtr(first));
}
