#include "host/geometry/model/CurveMapping.h"

namespace hostgeom {

bool CurveMapping::MapVertex(Vertex& v, const PositionMap& map) {
  Vec2 p = v.XY();
  if (!map(p) || !p.IsFinite()) return false;
  v.x = p.x;
  v.y = p.y;
  return true;
}

bool CurveMapping::MapSegment(Segment& segment, const PositionMap& map) {
  Segment s = segment;
  Vertex a = s.from;
  Vertex b = s.to;
  if (!MapVertex(a, map) || !MapVertex(b, map)) return false;
  if (s.IsStraight()) {
    if (s.degenerate) s = Segment::Degenerate(s.kind, a, b);
    else s = Segment::Line(a, b);
    segment = s;
    return true;
  }
  switch (s.kind) {
    case SegmentKind::Bezier: {
      Vec2 c1 = s.control1;
      Vec2 c2 = s.control2;
      if (!map(c1) || !map(c2)) return false;
      s = Segment::Bezier(a, c1, c2, b);
      break;
    }
    case SegmentKind::CircularArc: {
      Vec2 m = s.PointAtParameter(0.5);
      if (!map(m)) return false;
      s = Segment::CircularArcThrough(a, m, b);
      break;
    }
    case SegmentKind::EllipticArc: {
      // Local affine approximation of the map at the centre, by central differences.
      double h = std::max(1e-9, 1e-3 * std::max(s.axisA, s.axisB));
      Vec2 c = s.center, px = c + Vec2{h, 0}, nx = c - Vec2{h, 0}, py = c + Vec2{0, h}, ny = c - Vec2{0, h};
      if (!map(c) || !map(px) || !map(nx) || !map(py) || !map(ny)) return false;
      Vec2 dx = (px - nx) / (2 * h);
      Vec2 dy = (py - ny) / (2 * h);
      Affine2D local{{dx.x, dy.x, c.x - dx.x * s.center.x - dy.x * s.center.y, dx.y, dy.y,
                      c.y - dx.y * s.center.x - dy.y * s.center.y}};
      if (!local.IsFinite()) return false;
      s.Transform(local);
      s.SetFrom(a);
      s.SetTo(b);
      break;
    }
    default:
      break;
  }
  if (!s.HasFiniteCoordinates()) return false;
  segment = s;
  return true;
}

bool CurveMapping::MapPart(Part& part, const PositionMap& map) {
  Part mapped = part;
  if (mapped.loneStart && !MapVertex(*mapped.loneStart, map)) return false;
  for (Segment& s : mapped.segments)
    if (!MapSegment(s, map)) return false;
  for (size_t i = 1; i < mapped.segments.size(); ++i) {
    mapped.segments[i].from.x = mapped.segments[i - 1].to.x;
    mapped.segments[i].from.y = mapped.segments[i - 1].to.y;
  }
  part = std::move(mapped);
  return true;
}

}  // namespace hostgeom
