/*
 * Converts between flat vertex arrays and vectors of vertices, checking the counts before any
 * point is read.
 */
#include "host/geometry/model/VertexArrays.h"

namespace hostgeom {

HRESULT VertexArrays::Read(LONG partCount, const LONG* pointCounts, const VertexZ* points,
                           std::vector<std::vector<Vertex>>& parts) {
  parts.clear();
  if (partCount < 0) return E_INVALIDARG;
  if (partCount == 0) return S_OK;
  if (!pointCounts) return E_POINTER;
  size_t total = 0;
  for (LONG i = 0; i < partCount; ++i) {
    if (pointCounts[i] < 0) return E_INVALIDARG;
    // Summed as size_t, since counts that each fit a LONG may not fit one together.
    total += static_cast<size_t>(pointCounts[i]);
  }
  if (total > 0 && !points) return E_POINTER;
  // Runs on across the parts: with counts {2, 3} the first takes points 0 and 1, the second 2 to
  // 4.
  size_t at = 0;
  parts.resize(static_cast<size_t>(partCount));
  for (LONG i = 0; i < partCount; ++i) {
    auto& part = parts[static_cast<size_t>(i)];
    part.reserve(static_cast<size_t>(pointCounts[i]));
    for (LONG k = 0; k < pointCounts[i]; ++k, ++at) part.emplace_back(points[at].x, points[at].y, points[at].z);
  }
  return S_OK;
}

HRESULT VertexArrays::Send(IVertexSink* sink, const std::vector<Vertex>& vertices, DWORD flags) {
  // No vertices means no AddPart call, and still success.
  if (vertices.empty()) return S_OK;
  std::vector<VertexZ> flat;
  flat.reserve(vertices.size());
  for (const Vertex& v : vertices) flat.push_back({v.x, v.y, v.z});
  return sink->AddPart(flat.data(), static_cast<LONG>(flat.size()), flags);
}

}  // namespace hostgeom
