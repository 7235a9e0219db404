// The content of a path, ring, polyline or polygon: a list of parts. A path or ring has exactly one part,
// which a polyline or polygon may share with it (the part objects are shared, the model is not).
#pragma once

#include <vector>

#include "host/geometry/model/AreaOps.h"
#include "host/geometry/model/GeometryModel.h"
#include "host/geometry/model/PolycurveOps.h"

namespace hostgeom {

class PartsModel final : public GeometryModel {
 public:
  enum class Kind { Path, Ring, Polyline, Polygon };

  explicit PartsModel(Kind kind);
  // A path or ring over an existing part (shared).
  PartsModel(Kind kind, PartPtr part);

  Kind kind;
  PartList parts;

  bool IsSinglePart() const { return kind == Kind::Path || kind == Kind::Ring; }
  bool IsAreal() const { return kind == Kind::Ring || kind == Kind::Polygon; }
  Part& Single() { return *parts.front(); }
  const Part& Single() const { return *parts.front(); }
  // The part that appended points go to (created when there is none).
  Part& LastPart();
  PartSpan Span() const { return parts; }

  vexoGeometryType Type() const override;
  vexoGeometryDimension Dimension() const override;
  bool IsEmpty() const override;
  void SetEmpty() override;
  Box Extent() const override { return PolycurveOps::Extent(parts); }
  void Transform(const Affine2D& map) override;
  bool MapPositions(const PositionMap& map) override;
  HRESULT QueryVertices(double tolerance, IVertexSink* sink) const override;
  HRESULT SetVertices(LONG partCount, const LONG* pointCounts, const VertexZ* points) override;
  void VisitZ(const std::function<void(double&)>& visit) override;
  bool SameContent(const GeometryModel& other) const override;
  std::unique_ptr<GeometryModel> Copy() const override;
  void AssignContent(const GeometryModel& other) override;
  void SaveContent(ByteWriter& out) const override;
  void LoadContent(ByteReader& in) override;

  // Deep copies of parts.
  static PartList CopyParts(PartSpan parts);
  // Removes empty parts of a polyline or polygon.
  void DropEmptyParts();

 private:
  // How the rings nest, found once for the outlines they have and whether they run the host's way: a shape
  // sent again (a fill, then its outline, then every redraw) does not nest its rings anew while they stay as
  // they were.
  const AreaOps::Nesting& NestingOf(std::vector<std::vector<Vec2>>&& outlines, std::vector<bool>&& oriented) const;

  mutable std::vector<std::vector<Vec2>> m_nestedOutlines;
  mutable std::vector<bool> m_nestedOriented;
  mutable AreaOps::Nesting m_nesting;
};

}  // namespace hostgeom
