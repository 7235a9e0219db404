// The content of an envelope: its bounds and Z range (empty while not built).
#pragma once

#include "host/geometry/model/GeometryModel.h"

namespace hostgeom {

class EnvelopeModel final : public GeometryModel {
 public:
  Box box;
  // Bounds set one at a time while empty (xmin, ymin, xmax, ymax); it is built once all four are numbers.
  double pending[4] = {kNaN, kNaN, kNaN, kNaN};

  vexoGeometryType Type() const override { return vexoGeometryEnvelope; }
  vexoGeometryDimension Dimension() const override { return vexoGeometry2Dimension; }
  bool IsEmpty() const override { return box.IsEmpty(); }
  void SetEmpty() override {
    box = Box();
    for (double& v : pending) v = kNaN;
  }
  Box Extent() const override { return box; }
  // Affine maps other than moves and axis scales give the envelope of the mapped rectangle.
  void Transform(const Affine2D& map) override;
  bool MapPositions(const PositionMap& map) override;
  HRESULT QueryVertices(double tolerance, IVertexSink* sink) const override;
  HRESULT SetVertices(LONG partCount, const LONG* pointCounts, const VertexZ* points) override;
  void VisitZ(const std::function<void(double&)>& visit) override {
    visit(box.zmin);
    visit(box.zmax);
  }
  bool SameContent(const GeometryModel& other) const override;
  std::unique_ptr<GeometryModel> Copy() const override { return std::make_unique<EnvelopeModel>(*this); }
  void AssignContent(const GeometryModel& other) override { box = static_cast<const EnvelopeModel&>(other).box; }
  void SaveContent(ByteWriter& out) const override;
  void LoadContent(ByteReader& in) override;
  // The four corners, clockwise from the lower left: lower left, upper left, upper right, lower right.
  std::vector<Vertex> Corners() const;
};

}  // namespace hostgeom
