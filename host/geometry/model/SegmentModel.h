// The content of a standalone segment object (line, circular arc, elliptic arc or Bezier curve): empty until
// its end points are set.
#pragma once

#include "host/geometry/model/GeometryModel.h"
#include "host/geometry/model/Segment.h"

namespace hostgeom {

class SegmentModel final : public GeometryModel {
 public:
  explicit SegmentModel(SegmentKind kind) { ResetTo(kind); }
  Segment segment;

  vexoGeometryType Type() const override;
  vexoGeometryDimension Dimension() const override { return vexoGeometry1Dimension; }
  bool IsEmpty() const override { return segment.from.IsEmpty() || segment.to.IsEmpty(); }
  void SetEmpty() override;
  Box Extent() const override;
  // A circular arc stays circular (see Segment::TransformKeepingKind).
  void Transform(const Affine2D& map) override;
  bool MapPositions(const PositionMap& map) override;
  HRESULT QueryVertices(double tolerance, IVertexSink* sink) const override;
  // A line takes the first two vertices; other kinds answer E_NOTIMPL.
  HRESULT SetVertices(LONG partCount, const LONG* pointCounts, const VertexZ* points) override;
  void VisitZ(const std::function<void(double&)>& visit) override {
    visit(segment.from.z);
    visit(segment.to.z);
  }
  bool SameContent(const GeometryModel& other) const override;
  std::unique_ptr<GeometryModel> Copy() const override { return std::make_unique<SegmentModel>(*this); }
  void AssignContent(const GeometryModel& other) override {
    segment = static_cast<const SegmentModel&>(other).segment;
  }
  void SaveContent(ByteWriter& out) const override;
  void LoadContent(ByteReader& in) override;

 private:
  // An empty segment of `kind` (a Bezier curve's inner control points unset).
  void ResetTo(SegmentKind kind);
};

}  // namespace hostgeom
