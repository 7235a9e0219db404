#include "host/geometry/model/PointModel.h"

#include "host/geometry/model/CurveMapping.h"
#include "host/geometry/model/VertexArrays.h"

namespace hostgeom {

Box PointModel::Extent() const {
  Box box;
  if (!vertex.IsEmpty()) box.Include(vertex);
  return box;
}

void PointModel::Transform(const Affine2D& map) {
  if (vertex.IsEmpty()) return;
  Vec2 p = map.Apply(vertex.XY());
  vertex.x = p.x;
  vertex.y = p.y;
}

bool PointModel::MapPositions(const PositionMap& map) {
  if (vertex.IsEmpty()) return true;
  Vertex v = vertex;
  if (!CurveMapping::MapVertex(v, map)) return false;
  vertex = v;
  return true;
}

HRESULT PointModel::QueryVertices(double, IVertexSink* sink) const {
  if (!sink) return E_POINTER;
  if (vertex.IsEmpty()) return S_OK;
  VertexZ v{vertex.x, vertex.y, vertex.z};
  return sink->AddPart(&v, 1, vexoVertexPartPoints);
}

HRESULT PointModel::SetVertices(LONG partCount, const LONG* pointCounts, const VertexZ* points) {
  std::vector<std::vector<Vertex>> parts;
  HRESULT hr = VertexArrays::Read(partCount, pointCounts, points, parts);
  if (FAILED(hr)) return hr;
  vertex = Vertex();
  for (const auto& part : parts)
    if (!part.empty()) {
      vertex = part.front();
      break;
    }
  return S_OK;
}

bool PointModel::SameContent(const GeometryModel& other) const {
  return SameVertex(vertex, static_cast<const PointModel&>(other).vertex);
}

void PointModel::AssignContent(const GeometryModel& other) { vertex = static_cast<const PointModel&>(other).vertex; }

}  // namespace hostgeom
