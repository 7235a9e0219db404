// The services every geometry content answers the same way (IGeometry, ITransform2D, IZAware, IClone,
// IPersistStream, IGeometryVertices), written once over GeometryModel. The COM classes forward to them.
#pragma once

#include "host/geometry/HostGeometry.h"
#include "host/geometry/model/GeometryModel.h"

namespace hostgeom {

class GeometryServices {
 public:
  // IGeometry
  static HRESULT GetType(const GeometryModel& m, vexoGeometryType* type);
  static HRESULT GetDimension(const GeometryModel& m, vexoGeometryDimension* dimension);
  static HRESULT GetSpatialReference(const GeometryModel& m, ISpatialReference** reference);
  static HRESULT PutSpatialReference(GeometryModel& m, ISpatialReference* reference);
  static HRESULT GetIsEmpty(const GeometryModel& m, VARIANT_BOOL* isEmpty);
  static HRESULT QueryEnvelope(const GeometryModel& m, IEnvelope* envelope);
  static HRESULT GetEnvelope(const GeometryModel& m, IEnvelope** envelope);
  static HRESULT Project(GeometryModel& m, ISpatialReference* target);
  // ITransform2D
  static HRESULT Move(GeometryModel& m, double dx, double dy);
  static HRESULT MoveVector(GeometryModel& m, ILine* vector);
  static HRESULT Scale(GeometryModel& m, IPoint* origin, double sx, double sy);
  static HRESULT Rotate(GeometryModel& m, IPoint* origin, double angle);
  static HRESULT Transform(GeometryModel& m, vexoTransformDirection direction, ITransformation* transformation);
  // The affine form of `transformation` when it has one, else a position map through it.
  static bool AffineOf(ITransformation* transformation, vexoTransformDirection direction, Affine2D& map);
  static PositionMap MapThrough(ITransformation* transformation, vexoTransformDirection direction);
  // IZAware
  static HRESULT GetZAware(const GeometryModel& m, VARIANT_BOOL* aware);
  static HRESULT PutZAware(GeometryModel& m, VARIANT_BOOL aware);
  static HRESULT GetZSimple(GeometryModel& m, VARIANT_BOOL* simple);
  static HRESULT DropZs(GeometryModel& m);
  // IClone
  static HRESULT Clone(const GeometryModel& m, IClone** clone);
  static HRESULT Assign(GeometryModel& m, IClone* source);
  static HRESULT IsEqual(const GeometryModel& m, IClone* other, VARIANT_BOOL* equal);
  static HRESULT IsIdentical(IUnknown* self, IClone* other, VARIANT_BOOL* identical);
  // IPersistStream (the class identifier is the caller's)
  static HRESULT Save(const GeometryModel& m, IStream* stream);
  static HRESULT Load(GeometryModel& m, IStream* stream);
  static HRESULT GetSizeMax(const GeometryModel& m, ULARGE_INTEGER* size);
  // IGeometryVertices
  static HRESULT QueryVertices(const GeometryModel& m, double tolerance, IVertexSink* sink);
  static HRESULT SetVertices(GeometryModel& m, LONG partCount, const LONG* pointCounts, const VertexZ* points);
};

}  // namespace hostgeom
