#include "host/geometry/model/MultipointModel.h"

#include <algorithm>

#include "host/geometry/model/CurveMapping.h"
#include "host/geometry/model/VertexArrays.h"

namespace hostgeom {

bool MultipointModel::IsEmpty() const {
  return std::all_of(points.begin(), points.end(), [](const Vertex& v) { return v.IsEmpty(); });
}

Box MultipointModel::Extent() const {
  Box box;
  for (const Vertex& v : points)
    if (!v.IsEmpty()) box.Include(v);
  return box;
}

void MultipointModel::Transform(const Affine2D& map) {
  for (Vertex& v : points) {
    if (v.IsEmpty()) continue;
    Vec2 p = map.Apply(v.XY());
    v.x = p.x;
    v.y = p.y;
  }
}

bool MultipointModel::MapPositions(const PositionMap& map) {
  std::vector<Vertex> mapped = points;
  for (Vertex& v : mapped)
    if (!v.IsEmpty() && !CurveMapping::MapVertex(v, map)) return false;
  points = std::move(mapped);
  return true;
}

HRESULT MultipointModel::QueryVertices(double, IVertexSink* sink) const {
  if (!sink) return E_POINTER;
  std::vector<Vertex> kept;
  for (const Vertex& v : points)
    if (!v.IsEmpty()) kept.push_back(v);
  return VertexArrays::Send(sink, kept, vexoVertexPartPoints);
}

HRESULT MultipointModel::SetVertices(LONG partCount, const LONG* pointCounts, const VertexZ* input) {
  std::vector<std::vector<Vertex>> parts;
  HRESULT hr = VertexArrays::Read(partCount, pointCounts, input, parts);
  if (FAILED(hr)) return hr;
  points.clear();
  for (const auto& part : parts) points.insert(points.end(), part.begin(), part.end());
  return S_OK;
}

bool MultipointModel::SameContent(const GeometryModel& other) const {
  const auto& o = static_cast<const MultipointModel&>(other).points;
  return points.size() == o.size() && std::equal(points.begin(), points.end(), o.begin(), SameVertex);
}

void MultipointModel::SaveContent(ByteWriter& out) const {
  out.I32(static_cast<int32_t>(points.size()));
  for (const Vertex& v : points) out.Point(v);
}

void MultipointModel::LoadContent(ByteReader& in) {
  int32_t n = in.Count();
  points.clear();
  for (int32_t i = 0; i < n && in.Ok(); ++i) points.push_back(in.Point());
}

}  // namespace hostgeom
