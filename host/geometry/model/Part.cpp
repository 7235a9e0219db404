#include "host/geometry/model/Part.h"

#include <algorithm>

namespace hostgeom {

int32_t Part::PointCount() const {
  if (!segments.empty()) return static_cast<int32_t>(segments.size()) + 1;
  return loneStart ? 1 : 0;
}

Vertex Part::Point(int32_t index) const {
  if (segments.empty()) return loneStart.value_or(Vertex());
  if (index <= 0) return segments.front().from;
  return segments[static_cast<size_t>(index) - 1].to;
}

Vertex Part::Start() const { return Point(0); }
Vertex Part::End() const { return segments.empty() ? loneStart.value_or(Vertex()) : segments.back().to; }

void Part::SetPoint(int32_t index, const Vertex& v) {
  if (segments.empty()) {
    if (index == 0 && loneStart) loneStart = v;
    return;
  }
  if (index > 0) segments[static_cast<size_t>(index) - 1].SetTo(v);
  if (index < static_cast<int32_t>(segments.size())) segments[static_cast<size_t>(index)].SetFrom(v);
}

void Part::AppendPoint(const Vertex& v) {
  if (segments.empty()) {
    if (!loneStart) {
      loneStart = v;
      return;
    }
    segments.push_back(Segment::Line(*loneStart, v));
    loneStart.reset();
    return;
  }
  segments.push_back(Segment::Line(segments.back().to, v));
}

void Part::InsertPoint(int32_t index, const Vertex& v) {
  int32_t count = PointCount();
  if (index >= count) {
    AppendPoint(v);
    return;
  }
  if (segments.empty()) {
    // One lone vertex: the new one goes first.
    Vertex old = *loneStart;
    loneStart.reset();
    segments.push_back(Segment::Line(v, old));
    return;
  }
  if (index <= 0) {
    segments.insert(segments.begin(), Segment::Line(v, segments.front().from));
    return;
  }
  size_t i = static_cast<size_t>(index) - 1;
  Vertex a = segments[i].from;
  Vertex b = segments[i].to;
  segments[i] = Segment::Line(a, v);
  segments.insert(segments.begin() + static_cast<std::ptrdiff_t>(i) + 1, Segment::Line(v, b));
}

void Part::RemovePoints(int32_t index, int32_t count) {
  int32_t total = PointCount();
  std::vector<int32_t> kept;
  for (int32_t i = 0; i < total; ++i)
    if (i < index || i >= index + count) kept.push_back(i);
  std::vector<Vertex> vertices;
  for (int32_t i : kept) vertices.push_back(Point(i));
  std::vector<Segment> old = std::move(segments);
  Clear();
  if (kept.size() == 1) loneStart = vertices.front();
  for (size_t k = 1; k < kept.size(); ++k) {
    int32_t i = kept[k - 1];
    int32_t j = kept[k];
    segments.push_back(j == i + 1 ? old[static_cast<size_t>(i)] : Segment::Line(vertices[k - 1], vertices[k]));
  }
}

void Part::AppendSegment(const Segment& segment) {
  if (segments.empty() && loneStart) {
    Vertex start = *loneStart;
    loneStart.reset();
    if (!Coincident(start.XY(), segment.from.XY())) segments.push_back(Segment::Line(start, segment.from));
  } else if (!segments.empty() && !Coincident(segments.back().to.XY(), segment.from.XY())) {
    segments.push_back(Segment::Line(segments.back().to, segment.from));
  }
  segments.push_back(segment);
}

void Part::RemoveSegments(int32_t index, int32_t count) {
  int32_t n = static_cast<int32_t>(segments.size());
  index = std::clamp(index, 0, n);
  count = std::clamp(count, 0, n - index);
  if (count == 0) return;
  Vertex a = segments[static_cast<size_t>(index)].from;
  Vertex b = segments[static_cast<size_t>(index + count - 1)].to;
  segments.erase(segments.begin() + index, segments.begin() + index + count);
  if (index > 0 && index + count < n) segments.insert(segments.begin() + index, Segment::Line(a, b));
}

bool Part::IsClosed() const {
  if (segments.empty()) return false;
  return Coincident(segments.front().from.XY(), segments.back().to.XY());
}

void Part::Close() {
  if (segments.empty() || IsClosed()) return;
  segments.push_back(Segment::Line(segments.back().to, segments.front().from));
}

double Part::Length() const {
  double total = 0;
  for (const Segment& s : segments) total += s.Length();
  return total;
}

Box Part::Extent() const {
  Box box;
  if (loneStart) box.Include(*loneStart);
  for (const Segment& s : segments) box.Include(s.Extent());
  return box;
}

void Part::Reverse() {
  std::reverse(segments.begin(), segments.end());
  for (Segment& s : segments) s.Reverse();
  turnedRound = false;
  oriented = false;
}

void Part::TurnRound() {
  const bool turned = !turnedRound;
  Reverse();
  turnedRound = turned;
}

void Part::Transform(const Affine2D& map) {
  if (loneStart) loneStart = Vertex(map.Apply(loneStart->XY()), loneStart->z);
  for (Segment& s : segments) s.Transform(map);
  // Keep the chain exact where rounding could open it.
  for (size_t i = 1; i < segments.size(); ++i) {
    Vertex joint = segments[i - 1].to;
    segments[i].from.x = joint.x;
    segments[i].from.y = joint.y;
  }
}

void Part::Flatten(double tolerance, std::vector<Vertex>& out, bool closeRing) const {
  if (segments.empty()) {
    if (loneStart) out.push_back(*loneStart);
    return;
  }
  size_t first = out.size();
  bool start = true;
  for (const Segment& s : segments) {
    s.Flatten(tolerance, out, start);
    start = false;
  }
  if (closeRing && !IsClosed()) out.push_back(out[first]);
}

double Part::GreenArea() const {
  if (segments.empty()) return 0;
  double sum = 0;
  for (const Segment& s : segments) sum += s.GreenArea();
  sum += 0.5 * segments.back().to.XY().Cross(segments.front().from.XY());
  return sum;
}

bool Part::SameAs(const Part& other) const {
  if (segments.size() != other.segments.size()) return false;
  if (segments.empty()) {
    if (loneStart.has_value() != other.loneStart.has_value()) return false;
    return !loneStart || SameVertex(*loneStart, *other.loneStart);
  }
  for (size_t i = 0; i < segments.size(); ++i)
    if (!segments[i].SameAs(other.segments[i])) return false;
  return true;
}

bool Part::HasCurves() const {
  return std::any_of(segments.begin(), segments.end(), [](const Segment& s) { return !s.IsStraight(); });
}

}  // namespace hostgeom
