// The content of one geometry object, behind the COM classes: what every kind answers for the services that
// all geometry shares (extent, transforms, projection, flattened vertices, Z, comparison, streams). The
// spatial reference and the Z-awareness flag belong to the object and are copied with it.
#pragma once

#include <functional>
#include <memory>

#include "host/geometry/GeometryEnums.h"
#include "host/geometry/GeometryVertices.h"
#include "host/geometry/SpatialReference.h"
#include "host/geometry/model/ByteStream.h"
#include "host/geometry/model/GeometryMath.h"

namespace hostgeom {

// Maps one position in place; false when it cannot.
using PositionMap = std::function<bool(Vec2&)>;

class GeometryModel {
 public:
  virtual ~GeometryModel() = default;

  ISpatialReferencePtr spatialReference;
  bool zAware = false;

  virtual vexoGeometryType Type() const = 0;
  virtual vexoGeometryDimension Dimension() const = 0;
  virtual bool IsEmpty() const = 0;
  virtual void SetEmpty() = 0;
  // The true extent with the Z range.
  virtual Box Extent() const = 0;
  virtual void Transform(const Affine2D& map) = 0;
  // A map that need not be affine: straight segments map their vertices, curves are refitted. On failure the
  // content is left unchanged.
  virtual bool MapPositions(const PositionMap& map) = 0;
  // As IGeometryVertices (tolerance already resolved to a positive value).
  virtual HRESULT QueryVertices(double tolerance, IVertexSink* sink) const = 0;
  virtual HRESULT SetVertices(LONG partCount, const LONG* pointCounts, const VertexZ* points) = 0;
  // Calls `visit` for the Z of every stored vertex.
  virtual void VisitZ(const std::function<void(double&)>& visit) = 0;
  // Content equality with a model of the same kind.
  virtual bool SameContent(const GeometryModel& other) const = 0;
  // A deep copy of the content (reference and flag included).
  virtual std::unique_ptr<GeometryModel> Copy() const = 0;
  // Takes the content of a model of the same kind.
  virtual void AssignContent(const GeometryModel& other) = 0;
  virtual void SaveContent(ByteWriter& out) const = 0;
  virtual void LoadContent(ByteReader& in) = 0;

  // The flattening tolerance to use for `tolerance` (<= 0: a thousandth of the extent).
  double ResolveTolerance(double tolerance) const;
};

}  // namespace hostgeom
