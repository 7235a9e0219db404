// Reading the caller's arrays of IGeometryVertices::SetVertices, and handing vertices to a sink.
#pragma once

#include <vector>

#include "host/geometry/GeometryVertices.h"
#include "host/geometry/model/GeometryMath.h"

namespace hostgeom {

class VertexArrays {
 public:
  // E_POINTER for missing arrays, E_INVALIDARG for negative counts.
  static HRESULT Read(LONG partCount, const LONG* pointCounts, const VertexZ* points,
                      std::vector<std::vector<Vertex>>& parts);
  static HRESULT Send(IVertexSink* sink, const std::vector<Vertex>& vertices, DWORD flags);
};

}  // namespace hostgeom
