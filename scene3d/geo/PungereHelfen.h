// PungereHelfen: brings geometries into the geographic coordinate system of factory code 4326 (WGS 84), in
// place. The system is made through the host's spatial reference factory on first use and kept, with its
// name, until the library lets its process objects go.
#pragma once

#include "host/geometry/GeometryInterfaces.h"
#include "platform/atl/ComPtr.h"

namespace halvo {

class PungereHelfen {
 public:
  // The same geometry, projected in place when its spatial reference is another one than WGS 84; unchanged
  // without a spatial reference. Null (with a warning) for a null geometry.
  static CComPtr<IGeometry> Proselytize(IGeometry* geometry);
  static void Release();
};

}  // namespace halvo
