// Private to this library: reaching the content of one of its own geometry objects behind an interface
// pointer. Objects of other libraries (a bag may hold them) do not answer it.
#pragma once

#include "platform/Unknown.h"

namespace hostgeom {
class GeometryModel;
}

QUOL_INTERFACE(IGeometryInternal, "FE8E543B-24CB-479C-A073-4D74050FE8CE");
struct IGeometryInternal : IUnknown {
  // The content; null for a geometry bag, whose members are objects of their own.
  virtual hostgeom::GeometryModel* Model() = 0;
};

namespace hostgeom {

// The content of `object` when it is one of this library's geometries (not a bag), else null. The pointer
// lives as long as the caller's reference to the object.
GeometryModel* ModelOf(IUnknown* object);

}  // namespace hostgeom
