/*
 * Both queries go through SegmentAt, which reads the curve's segments once and keeps a cursor that
 * moves forward while the distances rise. The host then answers for that single segment with a
 * local distance, and the whole curve is queried only when SegmentAt gives null.
 */
#include "tacticalrenderers/shapes/DistanceWalk.h"

#include <cmath>

#include "tacticalrenderers/framework/HostObjects.h"

namespace shapes {

DistanceWalk::DistanceWalk(IUnknown* curve) : m_curve(curve) { Required(m_curve); }

ISegment* DistanceWalk::SegmentAt(double distance, double* local) {
  if (!m_read) {
    m_read = true;
    double covered = 0;
    WalkSegments(m_curve, [&](const SegmentWalk& segment, LONG) {
      m_segments.push_back(segment);
      m_starts.push_back(covered);
      covered += segment.Length();
    });
  }
  if (m_segments.empty() || !std::isfinite(distance)) return nullptr;
  if (distance < m_last) m_at = 0;
  m_last = distance;
  if (distance <= 0) {
    *local = distance;
    return m_segments.front().Segment();
  }
  while (m_at + 1 < m_segments.size() && !(distance <= m_starts[m_at] + m_segments[m_at].Length())) ++m_at;
  *local = distance - m_starts[m_at];
  // With segment lengths 10 and 5, distance 10 stays on the first segment (local 10) and 12 gives
  // the second with local 2. Past the end, local exceeds the last segment's length and
  // vexoNoExtension holds the query at its end.
  return m_segments[m_at].Segment();
}

void DistanceWalk::PointAt(double distance, IPoint* point) {
  double local = 0;
  if (ISegment* segment = SegmentAt(distance, &local))
    ICurvePtr(segment)->QueryPointAlong(vexoNoExtension, local, VARIANT_FALSE, point);
  else
    m_curve->QueryPointAlong(vexoNoExtension, distance, VARIANT_FALSE, point);
}

void DistanceWalk::NormalAt(double distance, double length, ILine* normal) {
  double local = 0;
  if (ISegment* segment = SegmentAt(distance, &local))
    ICurvePtr(segment)->QueryNormal(vexoNoExtension, local, VARIANT_FALSE, length, normal);
  else
    m_curve->QueryNormal(vexoNoExtension, distance, VARIANT_FALSE, length, normal);
}

}  // namespace shapes
