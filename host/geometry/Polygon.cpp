/*
 * Sorts the rings into exterior rings and holes and hands them out in bags, and keeps the marks
 * about each ring's digitised order. Nesting flattens the non-empty rings and yields a depth and a
 * parent for each; the count and both bags start from that result, where an even depth means
 * exterior and an odd one a hole. It is worked out anew on each call, so edits need no
 * invalidation.
 */
#include "host/geometry/Polygon.h"

#include <algorithm>

#include "host/geometry/com/ComSupport.h"
#include "host/geometry/com/GeometryInternal.h"
#include "host/geometry/model/AreaOps.h"

namespace hostgeom {

// Fills three lists that run side by side. An entry in rings is an index into parts, but a parent
// is a position in these lists: with an empty part 0 and ring 2 inside ring 1, rings is {1, 2} and
// the parent of ring 2 is 0. The lists are appended to, so pass them in empty.
void Polygon::Nesting(std::vector<size_t>& rings, std::vector<int>& depth, std::vector<int>& parent) const {
  std::vector<std::vector<Vec2>> flat;
  double tolerance = AreaOps::MeasureTolerance(m_model.Span());
  std::vector<Vertex> vertices;
  for (size_t i = 0; i < m_model.parts.size(); ++i) {
    const Part& ring = *m_model.parts[i];
    // Empty parts are left out, which is why list positions and part indexes can differ.
    if (ring.segments.empty()) continue;
    vertices.clear();
    ring.Flatten(tolerance, vertices, true);
    std::vector<Vec2> outline;
    for (const Vertex& v : vertices) outline.push_back(v.XY());
    flat.push_back(std::move(outline));
    rings.push_back(i);
  }
  AreaOps::Nesting nesting = AreaOps::Nest(flat, AreaOps::OrientedRings(m_model.Span()));
  depth = std::move(nesting.depth);
  parent = std::move(nesting.parent);
}

STDMETHODIMP Polygon::get_ExteriorRingCount(LONG* count) {
  if (!count) return E_POINTER;
  std::vector<size_t> rings;
  std::vector<int> depth, parent;
  Nesting(rings, depth, parent);
  *count = static_cast<LONG>(std::count_if(depth.begin(), depth.end(), [](int d) { return d % 2 == 0; }));
  return S_OK;
}

STDMETHODIMP Polygon::get_TurnedRound(LONG index, VARIANT_BOOL* turned) {
  if (!turned) return E_POINTER;
  // Counts all parts, empty ones included, and not positions in the lists from Nesting.
  if (index < 0 || static_cast<size_t>(index) >= m_model.parts.size()) return E_INVALIDARG;
  *turned = m_model.parts[static_cast<size_t>(index)]->turnedRound ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

STDMETHODIMP Polygon::TurnRound(LONG index) {
  if (index < 0 || static_cast<size_t>(index) >= m_model.parts.size()) return E_INVALIDARG;
  m_model.parts[static_cast<size_t>(index)]->TurnRound();
  return S_OK;
}

STDMETHODIMP Polygon::get_Oriented(LONG index, VARIANT_BOOL* oriented) {
  if (!oriented) return E_POINTER;
  if (index < 0 || static_cast<size_t>(index) >= m_model.parts.size()) return E_INVALIDARG;
  *oriented = m_model.parts[static_cast<size_t>(index)]->oriented ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

STDMETHODIMP Polygon::MarkOriented() {
  // The mark is stored on the part, so whoever shares that part sees it too.
  for (const PartPtr& p : m_model.parts) p->oriented = true;
  return S_OK;
}

STDMETHODIMP Polygon::Close() {
  for (const PartPtr& p : m_model.parts) p->Close();
  return S_OK;
}

HRESULT Polygon::RingBag(const std::vector<size_t>& rings, IGeometryBag** bag) const {
  IGeometryCollectionPtr collection;
  HRESULT hr = NewBag(m_model.spatialReference, &collection);
  if (FAILED(hr)) return hr;
  for (size_t index : rings) {
    // The ring is built from the pointer to the part, the same pointer that get_InteriorRingBag
    // later looks for.
    auto ring = std::make_unique<PartsModel>(PartsModel::Kind::Ring, m_model.parts[index]);
    ring->spatialReference = m_model.spatialReference;
    IGeometryPtr geometry;
    hr = NewGeometry(std::move(ring), IID_IGeometry, reinterpret_cast<void**>(&geometry));
    if (SUCCEEDED(hr)) hr = collection->AddGeometry(geometry);
    // The callers have already set their output to null and the smart pointer releases the
    // half-filled bag, so a failure hands out nothing.
    if (FAILED(hr)) return hr;
  }
  return collection->QueryInterface(bag);
}

STDMETHODIMP Polygon::get_ExteriorRingBag(IGeometryBag** rings) {
  if (!rings) return E_POINTER;
  *rings = nullptr;
  std::vector<size_t> all;
  std::vector<int> depth, parent;
  Nesting(all, depth, parent);
  std::vector<size_t> exterior;
  // An island within a hole has depth 2 and is exterior again: depths 0, 1, 2 yield the first and
  // third ring.
  for (size_t i = 0; i < all.size(); ++i)
    if (depth[i] % 2 == 0) exterior.push_back(all[i]);
  return RingBag(exterior, rings);
}

STDMETHODIMP Polygon::get_InteriorRingBag(IRing* exteriorRing, IGeometryBag** rings) {
  if (!exteriorRing || !rings) return E_POINTER;
  *rings = nullptr;
  // A null model also ends up as null after the cast, so one test covers it and geometries that
  // are not made of parts.
  auto* given = dynamic_cast<PartsModel*>(ModelOf(exteriorRing));
  if (!given || given->parts.empty()) return E_INVALIDARG;
  std::vector<size_t> all;
  std::vector<int> depth, parent;
  Nesting(all, depth, parent);
  // The exterior ring: the very part, else one with the same vertices.
  int match = -1;
  // Identity is tried over all rings before equality. In a single pass, an earlier ring with equal
  // vertices could be taken in place of the very part.
  for (size_t i = 0; i < all.size() && match < 0; ++i)
    if (depth[i] % 2 == 0 && m_model.parts[all[i]] == given->parts.front()) match = static_cast<int>(i);
  for (size_t i = 0; i < all.size() && match < 0; ++i)
    if (depth[i] % 2 == 0 && m_model.parts[all[i]]->SameAs(*given->parts.front())) match = static_cast<int>(i);
  if (match < 0) return E_INVALIDARG;
  std::vector<size_t> holes;
  // Only direct children count. With depths 0, 1, 2, 3 and parents -1, 0, 1, 2, the outermost ring
  // gets the ring at depth 1, and the island at depth 2 gets the one at depth 3.
  for (size_t i = 0; i < all.size(); ++i)
    if (parent[i] == match && depth[i] % 2 == 1) holes.push_back(all[i]);
  return RingBag(holes, rings);
}

}  // namespace hostgeom
