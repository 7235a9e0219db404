#include "host/display/DeviceClip.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace hostdisplay {
namespace {

// Boxes stay within this many pixels of the origin: half of Cairo's range.
constexpr double kExactPixels = 1 << 22;

double Along(DevicePoint p, int axis) { return axis == 0 ? p.x : p.y; }

bool AnyOutside(const DeviceBox& box, const std::vector<DevicePoint>& points) {
  return std::any_of(points.begin(), points.end(), [&](DevicePoint p) { return !box.Holds(p); });
}

// Where segment a-b crosses the line x = edge (axis 0) or y = edge (axis 1), measured from the end nearer to
// it, so that a far end costs the point none of its precision. The segment is not parallel to the line.
DevicePoint OnEdge(DevicePoint a, DevicePoint b, int axis, double edge) {
  const DevicePoint near = std::fabs(edge - Along(a, axis)) <= std::fabs(edge - Along(b, axis)) ? a : b;
  // Halves: the difference of two far ends of opposite signs stays finite.
  const double slope = (Along(b, 1 - axis) / 2 - Along(a, 1 - axis) / 2) / (Along(b, axis) / 2 - Along(a, axis) / 2);
  const double other = Along(near, 1 - axis) + (edge - Along(near, axis)) * slope;
  return axis == 0 ? DevicePoint{edge, other} : DevicePoint{other, edge};
}

// The stretch of segment a-b within the box: its ends and their parameters along the segment (0 at a, 1 at
// b); false when none of it is.
struct Stretch {
  DevicePoint from, to;
  double t0, t1;
};
bool StretchWithin(DevicePoint a, DevicePoint b, const DeviceBox& box, Stretch* stretch) {
  const double low[2] = {box.left, box.top}, high[2] = {box.right, box.bottom};
  double t0 = 0, t1 = 1;
  int enterAxis = -1, leaveAxis = -1;
  double enterEdge = 0, leaveEdge = 0;
  for (int axis = 0; axis < 2; ++axis) {
    const double start = Along(a, axis), half = Along(b, axis) / 2 - start / 2;
    if (half == 0) {
      if (start < low[axis] || start > high[axis]) return false;
      continue;
    }
    double enter = (low[axis] / 2 - start / 2) / half, leave = (high[axis] / 2 - start / 2) / half;
    double enterAt = low[axis], leaveAt = high[axis];
    if (enter > leave) std::swap(enter, leave), std::swap(enterAt, leaveAt);
    if (enter > t0) t0 = enter, enterAxis = axis, enterEdge = enterAt;
    if (leave < t1) t1 = leave, leaveAxis = axis, leaveEdge = leaveAt;
    if (t0 > t1) return false;
  }
  stretch->from = enterAxis < 0 ? a : OnEdge(a, b, enterAxis, enterEdge);
  stretch->to = leaveAxis < 0 ? b : OnEdge(a, b, leaveAxis, leaveEdge);
  stretch->t0 = t0;
  stretch->t1 = t1;
  return true;
}

// The pieces of a line part within the box, in order, each with the length before it.
void CutLine(const DevicePart& part, const DeviceBox& box, std::vector<DevicePart>* pieces) {
  std::vector<DevicePoint> points = part.points;
  if (part.closed && points.size() > 1 && (points[0].x != points.back().x || points[0].y != points.back().y))
    points.push_back(points[0]);
  const size_t first = pieces->size();
  bool open = false, fromFirstVertex = false;
  double along = part.start;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const DevicePoint a = points[i], b = points[i + 1];
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    Stretch stretch{};
    if (!StretchWithin(a, b, box, &stretch)) {
      open = false;
    } else {
      if (!open || stretch.t0 > 0) {
        pieces->push_back(DevicePart{{stretch.from}, false, false, along + stretch.t0 * length});
        if (i == 0 && stretch.t0 == 0) fromFirstVertex = true;
      }
      pieces->back().points.push_back(stretch.to);
      open = stretch.t1 == 1;
    }
    along += length;
  }
  // A ring whose first vertex stands within: its last piece goes on into its first.
  if (part.closed && open && fromFirstVertex && pieces->size() - first > 1) {
    DevicePart& last = pieces->back();
    DevicePart& head = (*pieces)[first];
    last.points.insert(last.points.end(), head.points.begin() + 1, head.points.end());
    head = std::move(last);
    pieces->pop_back();
  }
}

// What of a ring lies on the inner side of x = edge (axis 0) or y = edge (axis 1); `low` keeps what is above
// the edge.
std::vector<DevicePoint> KeepSide(const std::vector<DevicePoint>& ring, int axis, double edge, bool low) {
  std::vector<DevicePoint> kept;
  if (ring.empty()) return kept;
  auto inside = [&](DevicePoint p) { return low ? Along(p, axis) >= edge : Along(p, axis) <= edge; };
  DevicePoint previous = ring.back();
  for (const DevicePoint& current : ring) {
    if (inside(current) != inside(previous)) kept.push_back(OnEdge(previous, current, axis, edge));
    if (inside(current)) kept.push_back(current);
    previous = current;
  }
  return kept;
}

}  // namespace

DeviceBox ClipBoxOf(cairo_t* cr, double margin) {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
  auto bound = [](double v) { return std::clamp(v, -kExactPixels, kExactPixels); };
  return {bound(x0 - margin), bound(y0 - margin), bound(x1 + margin), bound(y1 + margin)};
}

bool CutLines(cairo_t* cr, const std::vector<DevicePart>& parts, double margin, std::vector<DevicePart>* cut) {
  const DeviceBox reach = ClipBoxOf(cr, kFarPixels);
  auto far = [&](const DevicePart& part) { return !part.isPoints && AnyOutside(reach, part.points); };
  if (std::none_of(parts.begin(), parts.end(), far)) return false;
  const DeviceBox box = ClipBoxOf(cr, margin);
  cut->clear();
  for (const DevicePart& part : parts) {
    if (far(part)) CutLine(part, box, cut);
    else cut->push_back(part);
  }
  return true;
}

void CutRings(cairo_t* cr, std::vector<DevicePart>* rings, double margin) {
  const DeviceBox reach = ClipBoxOf(cr, kFarPixels);
  const DeviceBox box = ClipBoxOf(cr, margin);
  for (DevicePart& ring : *rings) {
    if (!AnyOutside(reach, ring.points)) continue;
    ring.points = KeepSide(ring.points, 0, box.left, true);
    ring.points = KeepSide(ring.points, 0, box.right, false);
    ring.points = KeepSide(ring.points, 1, box.top, true);
    ring.points = KeepSide(ring.points, 1, box.bottom, false);
  }
  std::erase_if(*rings, [](const DevicePart& ring) { return ring.points.empty(); });
}

}  // namespace hostdisplay
