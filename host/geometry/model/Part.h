// One path or ring: a chain of segments, each starting where the one before ends. A part with one vertex
// and no segment holds that vertex as its lone start. Vertex i is the from-point of segment i, the last
// vertex the to-point of the last segment.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "host/geometry/model/Segment.h"

namespace hostgeom {

class Part {
 public:
  std::vector<Segment> segments;
  std::optional<Vertex> loneStart;
  // The part runs against the order its vertices were given in: a ring that was stored the other way round
  // and turned round on reading (TurnRound). New vertices and an explicit reversal forget it.
  bool turnedRound = false;
  // The host ran the ring its own way as the data were read (an exterior clockwise, a hole counter-clockwise),
  // so that its direction tells a hole from an exterior. Copies and projections keep it; new vertices and a
  // reversal forget it.
  bool oriented = false;

  bool IsEmpty() const { return segments.empty() && !loneStart; }
  void Clear() {
    segments.clear();
    loneStart.reset();
    turnedRound = false;
    oriented = false;
  }
  int32_t PointCount() const;
  Vertex Point(int32_t index) const;
  Vertex Start() const;
  Vertex End() const;
  // Moves vertex `index`; the segments on either side follow (curves keep their shape).
  void SetPoint(int32_t index, const Vertex& v);
  void AppendPoint(const Vertex& v);
  // Inserts before vertex `index` (PointCount() appends); a curve that the new vertex splits becomes two lines.
  void InsertPoint(int32_t index, const Vertex& v);
  // Removes vertices; the neighbours are joined by a line.
  void RemovePoints(int32_t index, int32_t count);
  // Appends the segment; when it does not start at the end, a line joins them first.
  void AppendSegment(const Segment& segment);
  // Removes segments [index, index + count); the gap is closed by a line.
  void RemoveSegments(int32_t index, int32_t count);
  bool IsClosed() const;
  // Adds the closing line when the end is not the start.
  void Close();
  double Length() const;
  Box Extent() const;
  // Reverses the direction, keeping vertex 0 of a closed part; the order and direction are then the part's own.
  void Reverse();
  // Reverses as Reverse does and remembers that the part no longer runs as it was given.
  void TurnRound();
  void Transform(const Affine2D& map);
  // All vertices with curves flattened; with closeRing a part that does not end at its start gets its
  // start appended.
  void Flatten(double tolerance, std::vector<Vertex>& out, bool closeRing) const;
  // Counter-clockwise area as if the part were closed by a line from its end to its start.
  double GreenArea() const;
  bool SameAs(const Part& other) const;
  bool HasCurves() const;
};

}  // namespace hostgeom
