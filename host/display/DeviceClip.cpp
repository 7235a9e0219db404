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

// Bits of the sides of the box beyond which the point lies.
int SidesBeyond(DevicePoint p, const DeviceBox& box) {
  return (p.x < box.left) | (p.x > box.right) << 1 | (p.y < box.top) << 2 | (p.y > box.bottom) << 3;
}

// Moves p along the line to q onto the box, across one side it lies beyond at a time, from the nearer end;
// false when the segment misses the box (both ends beyond one side, once p has moved).
bool MoveOnto(DevicePoint* p, DevicePoint q, const DeviceBox& box) {
  for (int moves = 0; moves < 6; ++moves) {
    const int sides = SidesBeyond(*p, box);
    if (sides == 0) return true;
    if (sides & SidesBeyond(q, box)) return false;
    if (sides & 1) *p = OnEdge(*p, q, 0, box.left);
    else if (sides & 2) *p = OnEdge(*p, q, 0, box.right);
    else if (sides & 4) *p = OnEdge(*p, q, 1, box.top);
    else *p = OnEdge(*p, q, 1, box.bottom);
  }
  // Through a corner, rounding may leave it a hair beyond one side and then the other.
  const DevicePoint within{std::clamp(p->x, box.left, box.right), std::clamp(p->y, box.top, box.bottom)};
  if (std::fabs(within.x - p->x) + std::fabs(within.y - p->y) > 1) return false;
  *p = within;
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
    DevicePoint from = a, to = b;
    if (!MoveOnto(&from, b, box) || !MoveOnto(&to, from, box)) {
      open = false;
    } else {
      const bool cutBefore = from.x != a.x || from.y != a.y;
      if (!open || cutBefore) {
        const double start = along + std::hypot(from.x - a.x, from.y - a.y);
        pieces->push_back(DevicePart{{from}, false, false, std::isfinite(start) ? start : 0});
        if (i == 0 && !cutBefore) fromFirstVertex = true;
      }
      pieces->back().points.push_back(to);
      open = to.x == b.x && to.y == b.y;
    }
    along += std::hypot(b.x - a.x, b.y - a.y);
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
  const DeviceBox reach = ClipBoxOf(cr, kCutPixels);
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
  const DeviceBox reach = ClipBoxOf(cr, kCutPixels);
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
