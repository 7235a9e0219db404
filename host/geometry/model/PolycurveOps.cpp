/*
 * Treats a list of parts as one curve by walking its segments in order and adding up their
 * lengths. Distances handed in are global; each method subtracts the length already covered before
 * it asks a Segment, and adds it back to what the Segment reports. Gaps between parts add no
 * length. The methods keep no state and leave the parts they are given unchanged.
 */
#include "host/geometry/model/PolycurveOps.h"

#include <algorithm>

namespace hostgeom {

double PolycurveOps::Length(PartSpan parts) {
  double total = 0;
  for (const PartPtr& p : parts) total += p->Length();
  return total;
}

Box PolycurveOps::Extent(PartSpan parts) {
  Box box;
  for (const PartPtr& p : parts) box.Include(p->Extent());
  return box;
}

int32_t PolycurveOps::PointCount(PartSpan parts) {
  int32_t total = 0;
  for (const PartPtr& p : parts) total += p->PointCount();
  return total;
}

int32_t PolycurveOps::SegmentCount(PartSpan parts) {
  int32_t total = 0;
  for (const PartPtr& p : parts) total += static_cast<int32_t>(p->segments.size());
  return total;
}

namespace {

// The part holding item `index` when each part holds count(part) items.
template <class Count>
bool Locate(PartSpan parts, int32_t index, size_t& part, int32_t& local, Count count) {
  if (index < 0) return false;
  for (size_t i = 0; i < parts.size(); ++i) {
    int32_t n = count(*parts[i]);
    if (index < n) {
      part = i;
      local = index;
      return true;
    }
    // Turns the index into one relative to the next part. With parts of 3 and 4 items, index 5
    // fails 5 < 3, becomes 2 and is found in part 1. A part without items can never match and is
    // passed over.
    index -= n;
  }
  return false;
}

}  // namespace

bool PolycurveOps::LocatePoint(PartSpan parts, int32_t index, size_t& part, int32_t& local) {
  return Locate(parts, index, part, local, [](const Part& p) { return p.PointCount(); });
}

bool PolycurveOps::LocateSegment(PartSpan parts, int32_t index, size_t& part, int32_t& local) {
  return Locate(parts, index, part, local, [](const Part& p) { return static_cast<int32_t>(p.segments.size()); });
}

Vertex PolycurveOps::Start(PartSpan parts) {
  for (const PartPtr& p : parts)
    if (!p->IsEmpty()) return p->Start();
  return {};
}

Vertex PolycurveOps::End(PartSpan parts) {
  for (auto it = parts.rbegin(); it != parts.rend(); ++it)
    if (!(*it)->IsEmpty()) return (*it)->End();
  return {};
}

CurveSample PolycurveOps::AtDistance(PartSpan parts, double distance, int extension) {
  const Segment* first = nullptr;
  const Segment* last = nullptr;
  for (const PartPtr& p : parts) {
    if (p->segments.empty()) continue;
    if (!first) first = &p->segments.front();
    last = &p->segments.back();
  }
  // Without a segment there may still be a lone vertex; if not, Start gives a default vertex.
  if (!first) {
    CurveSample lone;
    Vertex v = Start(parts);
    lone.point = v.XY();
    lone.z = v.z;
    return lone;
  }
  if (distance <= 0) return first->AtDistance(distance, extension & kExtendAtFrom);
  double covered = 0;
  for (const PartPtr& p : parts) {
    for (const Segment& s : p->segments) {
      double length = s.Length();
      // A distance on a joint belongs to the earlier segment. With lengths 10 and 5, distance 12
      // is asked of the second segment as 2. The last segment takes whatever is left, so rounding
      // in the sum cannot run past the end.
      if (distance <= covered + length || &s == last) {
        int ext = &s == last ? (extension & kExtendAtTo) : 0;
        return s.AtDistance(distance - covered, ext);
      }
      covered += length;
    }
  }
  return last->AtDistance(last->Length(), 0);
}

NearestOnCurve PolycurveOps::Nearest(PartSpan parts, Vec2 p, int extension) {
  const Segment* first = nullptr;
  const Segment* last = nullptr;
  for (const PartPtr& part : parts) {
    if (part->segments.empty()) continue;
    if (!first) first = &part->segments.front();
    last = &part->segments.back();
  }
  NearestOnCurve best;
  if (!first) {
    Vertex v = Start(parts);
    if (v.IsEmpty()) return best;
    best.point = v.XY();
    best.z = v.z;
    best.distance = (p - v.XY()).Length();
    return best;
  }
  double covered = 0;
  for (const PartPtr& part : parts) {
    for (const Segment& s : part->segments) {
      int ext = 0;
      if (&s == first) ext |= extension & kExtendAtFrom;
      if (&s == last) ext |= extension & kExtendAtTo;
      NearestOnCurve here = s.Nearest(p, ext);
      // The best distance is NaN until the first candidate is stored, and a comparison with NaN is
      // false, hence the separate test. On a tie the earlier segment stays.
      if (std::isnan(best.distance) || here.distance < best.distance) {
        best = here;
        best.along += covered;
      }
      covered += s.Length();
    }
  }
  return best;
}

PartList PolycurveOps::Subcurve(PartSpan parts, double d0, double d1) {
  if (d0 > d1) std::swap(d0, d1);
  PartList out;
  double covered = 0;
  for (const PartPtr& part : parts) {
    auto piece = std::make_shared<Part>();
    for (const Segment& s : part->segments) {
      double length = s.Length();
      double a = std::max(d0, covered);
      double b = std::min(d1, covered + length);
      // Normally a positive overlap is needed, so a segment that only meets the range at its end
      // adds nothing. When d0 equals d1 the first segment holding that distance gives one
      // zero-length piece. For lengths 10 and 5 in two parts, the range 8 to 12 gives 8 to 10 of
      // the first and 0 to 2 of the second.
      bool touches = a < b || (d0 == d1 && a == b && d0 >= covered && d0 <= covered + length && piece->IsEmpty() &&
                               out.empty());
      if (touches) piece->AppendSegment(s.Sub(a - covered, b - covered));
      covered += length;
    }
    if (!piece->IsEmpty()) out.push_back(piece);
  }
  return out;
}

bool PolycurveOps::HasCurves(PartSpan parts) {
  return std::any_of(parts.begin(), parts.end(), [](const PartPtr& p) { return p->HasCurves(); });
}

}  // namespace hostgeom
