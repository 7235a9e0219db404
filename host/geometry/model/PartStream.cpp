#include "host/geometry/model/PartStream.h"

namespace hostgeom {

void PartStream::SaveSegment(ByteWriter& out, const Segment& s) {
  out.U8(static_cast<uint8_t>(s.kind));
  out.U8(s.degenerate ? 1 : 0);
  out.Point(s.from);
  out.Point(s.to);
  out.Vec(s.center);
  for (double v : {s.axisA, s.axisB, s.rotation, s.startAngle, s.sweep}) out.F64(v);
  out.Vec(s.control1);
  out.Vec(s.control2);
}

Segment PartStream::LoadSegment(ByteReader& in) {
  Segment s;
  uint8_t kind = in.U8();
  if (kind > static_cast<uint8_t>(SegmentKind::Bezier)) in.Fail(E_FAIL);
  s.kind = static_cast<SegmentKind>(in.Ok() ? kind : 0);
  s.degenerate = in.U8() != 0;
  s.from = in.Point();
  s.to = in.Point();
  s.center = in.Vec();
  s.axisA = in.F64();
  s.axisB = in.F64();
  s.rotation = in.F64();
  s.startAngle = in.F64();
  s.sweep = in.F64();
  s.control1 = in.Vec();
  s.control2 = in.Vec();
  if (s.kind == SegmentKind::Line) s.degenerate = false;
  return s;
}

void PartStream::SavePart(ByteWriter& out, const Part& part) {
  out.U8(part.loneStart ? 1 : 0);
  if (part.loneStart) out.Point(*part.loneStart);
  out.I32(static_cast<int32_t>(part.segments.size()));
  for (const Segment& s : part.segments) SaveSegment(out, s);
}

Part PartStream::LoadPart(ByteReader& in) {
  Part part;
  if (in.U8() != 0) part.loneStart = in.Point();
  int32_t n = in.Count();
  for (int32_t i = 0; i < n && in.Ok(); ++i) part.segments.push_back(LoadSegment(in));
  if (!part.segments.empty()) part.loneStart.reset();
  return part;
}

}  // namespace hostgeom
