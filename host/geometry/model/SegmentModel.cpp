/*
 * Implements the geometry object for one segment by guarding the empty state and handing the work
 * to Segment, CurveMapping, VertexArrays and PartStream. The segment's kind doubles as the
 * object's type, so clearing, mapping, setting vertices and loading keep it. Steps that can fail
 * work on a local value and store it only on success, which leaves the old segment intact after a
 * failure.
 */
#include "host/geometry/model/SegmentModel.h"

#include "host/geometry/model/CurveMapping.h"
#include "host/geometry/model/PartStream.h"
#include "host/geometry/model/VertexArrays.h"

namespace hostgeom {

vexoGeometryType SegmentModel::Type() const {
  switch (segment.kind) {
    case SegmentKind::CircularArc:
      return vexoGeometryCircularArc;
    case SegmentKind::EllipticArc:
      return vexoGeometryEllipticArc;
    case SegmentKind::Bezier:
      return vexoGeometryBezierCurve;
    default:
      return vexoGeometryLine;
  }
}

void SegmentModel::ResetTo(SegmentKind kind) {
  segment = Segment();
  segment.kind = kind;
  if (kind == SegmentKind::Bezier) segment.control1 = segment.control2 = Vec2{kNaN, kNaN};
}

void SegmentModel::SetEmpty() { ResetTo(segment.kind); }

Box SegmentModel::Extent() const {
  if (IsEmpty()) return {};
  return segment.Extent();
}

void SegmentModel::Transform(const Affine2D& map) {
  if (!IsEmpty()) segment.TransformKeepingKind(map);
}

bool SegmentModel::MapPositions(const PositionMap& map) {
  if (IsEmpty()) return true;
  Segment s = segment;
  if (!CurveMapping::MapSegment(s, map)) return false;
  // Type() reads the kind, so a mapping that changed it would change the object's type; it is
  // refused instead.
  if (s.kind != segment.kind) return false;
  segment = s;
  return true;
}

HRESULT SegmentModel::QueryVertices(double tolerance, IVertexSink* sink) const {
  if (!sink) return E_POINTER;
  if (IsEmpty()) return S_OK;
  std::vector<Vertex> vertices;
  segment.Flatten(tolerance, vertices, true);
  return VertexArrays::Send(sink, vertices, vexoVertexPartNone);
}

HRESULT SegmentModel::SetVertices(LONG partCount, const LONG* pointCounts, const VertexZ* points) {
  if (segment.kind != SegmentKind::Line) return E_NOTIMPL;
  std::vector<std::vector<Vertex>> parts;
  HRESULT hr = VertexArrays::Read(partCount, pointCounts, points, parts);
  if (FAILED(hr)) return hr;
  // The parts are joined first, so counts {1, 1} make a line just as {2} does; vertices after the
  // second are ignored.
  std::vector<Vertex> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  if (all.size() < 2) return E_INVALIDARG;
  segment = Segment::Line(all[0], all[1]);
  return S_OK;
}

bool SegmentModel::SameContent(const GeometryModel& other) const {
  // The cast is unchecked: the caller must pass another SegmentModel.
  return segment.SameAs(static_cast<const SegmentModel&>(other).segment);
}

void SegmentModel::SaveContent(ByteWriter& out) const { PartStream::SaveSegment(out, segment); }

void SegmentModel::LoadContent(ByteReader& in) {
  SegmentKind kind = segment.kind;
  Segment s = PartStream::LoadSegment(in);
  // A stream holding another kind fails the reader, so that the next test skips the store.
  if (in.Ok() && s.kind != kind) in.Fail(E_FAIL);
  if (in.Ok()) segment = s;
}

}  // namespace hostgeom
