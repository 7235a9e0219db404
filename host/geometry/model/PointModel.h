// The content of a point: one vertex (NaN coordinates while empty).
#pragma once

#include "host/geometry/model/GeometryModel.h"

namespace hostgeom {

// Holds a point's whole content in one vertex and answers the geometry model interface straight
// from it. Emptiness has no flag of its own: it is read from the vertex, so SetEmpty only has to
// store a default one.
class PointModel final : public GeometryModel {
 public:
  Vertex vertex;

  vexoGeometryType Type() const override { return vexoGeometryPoint; }
  vexoGeometryDimension Dimension() const override { return vexoGeometry0Dimension; }
  bool IsEmpty() const override { return vertex.IsEmpty(); }
  void SetEmpty() override { vertex = Vertex(); }
  Box Extent() const override;
  void Transform(const Affine2D& map) override;
  bool MapPositions(const PositionMap& map) override;
  HRESULT QueryVertices(double tolerance, IVertexSink* sink) const override;
  HRESULT SetVertices(LONG partCount, const LONG* pointCounts, const VertexZ* points) override;
  // The visitor gets a reference to the stored z and may change it in place; it runs once, even
  // while the point is empty.
  void VisitZ(const std::function<void(double&)>& visit) override { visit(vertex.z); }
  bool SameContent(const GeometryModel& other) const override;
  std::unique_ptr<GeometryModel> Copy() const override { return std::make_unique<PointModel>(*this); }
  void AssignContent(const GeometryModel& other) override;
  void SaveContent(ByteWriter& out) const override { out.Point(vertex); }
  void LoadContent(ByteReader& in) override { vertex = in.Point(); }
};

}  // namespace hostgeom
