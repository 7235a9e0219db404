// The content of a multipoint: vertices without segments.
#pragma once

#include <vector>

#include "host/geometry/model/GeometryModel.h"

namespace hostgeom {

class MultipointModel final : public GeometryModel {
 public:
  std::vector<Vertex> points;

  vexoGeometryType Type() const override { return vexoGeometryMultipoint; }
  vexoGeometryDimension Dimension() const override { return vexoGeometry0Dimension; }
  // Empty when no member has coordinates.
  bool IsEmpty() const override;
  void SetEmpty() override { points.clear(); }
  Box Extent() const override;
  void Transform(const Affine2D& map) override;
  bool MapPositions(const PositionMap& map) override;
  HRESULT QueryVertices(double tolerance, IVertexSink* sink) const override;
  HRESULT SetVertices(LONG partCount, const LONG* pointCounts, const VertexZ* points) override;
  void VisitZ(const std::function<void(double&)>& visit) override {
    for (Vertex& v : points) visit(v.z);
  }
  bool SameContent(const GeometryModel& other) const override;
  std::unique_ptr<GeometryModel> Copy() const override { return std::make_unique<MultipointModel>(*this); }
  void AssignContent(const GeometryModel& other) override {
    points = static_cast<const MultipointModel&>(other).points;
  }
  void SaveContent(ByteWriter& out) const override;
  void LoadContent(ByteReader& in) override;
};

}  // namespace hostgeom
