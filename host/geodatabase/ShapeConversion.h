// Shapes between the database drivers and the host geometry. A driver's multi-part wrapper of a single
// part becomes the host's one geometry with that part; rings and vertices keep their order and Z; curves are
// flattened. Shapes read from a driver have their exterior rings clockwise and their holes counter-clockwise,
// as host polygons run, whichever way the format stores them; shapes written keep the host's order.
#pragma once

#include <memory>

#include "platform/HResult.h"

class OGRGeometry;
class OGRSpatialReference;
struct IGeometry;
struct ISpatialReference;

namespace hostgeodatabase {

struct OgrGeometryDeleter {
  void operator()(OGRGeometry* geometry) const;
};
using OgrGeometryPtr = std::unique_ptr<OGRGeometry, OgrGeometryDeleter>;

// The host geometry for a driver geometry (null: an empty geometry) of a class with the host shape type
// (a vexoGeometryType), stamped with `reference` and Z-aware when `hasZ`.
HRESULT ToHostShape(const OGRGeometry* geometry, LONG shapeType, bool hasZ, ISpatialReference* reference, IGeometry** shape);
// A new empty host geometry of the shape type.
HRESULT EmptyHostShape(LONG shapeType, bool hasZ, ISpatialReference* reference, IGeometry** shape);
// The driver geometry of a layer of `driverType` (an OGRwkbGeometryType) for a host shape; null for an
// empty shape. E_INVALIDARG when the shape's kind does not fit the layer.
HRESULT ToDriverShape(IGeometry* shape, int driverType, OgrGeometryPtr* geometry);

// The driver geometry of a host shape of whatever kind it is (an envelope becomes its rectangle); null
// for an empty shape.
HRESULT ToDriverShapeOfItsKind(IGeometry* shape, OgrGeometryPtr* geometry);

// The host spatial reference for a driver one (null stays null), and the driver one for a host reference.
HRESULT ToHostReference(const OGRSpatialReference* reference, ISpatialReference** host);
HRESULT ToDriverReference(ISpatialReference* host, std::unique_ptr<OGRSpatialReference>* reference);

// The host shape type of a driver geometry type (vexoGeometryNull when there is none), its Z, and the
// driver type a new layer of a host shape type gets.
LONG HostShapeType(int driverType);
bool DriverTypeHasZ(int driverType);
int DriverTypeFor(LONG shapeType, bool hasZ);

}  // namespace hostgeodatabase
