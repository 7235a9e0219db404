/*
 * Builds the outline as one open run of points, up the left edge, round the head and back down the
 * right edge, so the order of the insertions is the drawing order.
 */
#include "tacticalrenderers/shapes/ElbowedAxis.h"

#include "host/geometry/GeometryInterfaces.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/RendererHelper.h"

namespace shapes {

std::vector<XY> ElbowedAxisOutline(const std::vector<XY>& axis, double halfWidth, const std::vector<XY>& head) {
  if (axis.size() < 2) return {};
  std::vector<CComPtr<ISegment>> segments;
  for (size_t k = 0; k + 1 < axis.size(); ++k)
    segments.push_back(CComPtr<ISegment>(ISegmentPtr(NewLine(axis[k], axis[k + 1]).p).GetInterfacePtr()));
  // The corner at bend k, `distance` to the left of the axis (negative: to its right).
  const auto elbow = [&](size_t k, double distance) {
    // Bend k joins segments k - 1 and k, so k must be an inner vertex.
    return CoordsOf(RendererHelper::ConstructAxisElbowPoint(segments[k - 1], segments[k], distance));
  };
  const XY tailLeft = halfWidth * LeftOf(Unit(axis[1] - axis[0]));
  std::vector<XY> outline{axis[0] + tailLeft};
  for (size_t k = 1; k + 1 < axis.size(); ++k) outline.push_back(elbow(k, halfWidth));
  outline.insert(outline.end(), head.begin(), head.end());
  // Stopping at 1 keeps the unsigned index from wrapping; a two-point axis starts at 0 and adds no
  // elbow.
  for (size_t k = axis.size() - 2; k >= 1; --k) outline.push_back(elbow(k, -halfWidth));
  outline.push_back(axis[0] - tailLeft);
  return outline;
}

}  // namespace shapes
