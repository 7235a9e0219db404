// Host-internal fast access to geometry as plain vertex arrays, for the other host areas (the display draws
// them, the geodatabase converts them to and from its drivers' geometry). Not for deliverables.
//
// Every geometry class of this library answers IGeometryVertices:
//  - QueryVertices hands each part to the sink as an array of (x, y, z). Curved segments are replaced by
//    chords that deviate from the curve by at most `tolerance` (<= 0: one thousandth of the geometry's larger
//    extent). A point or multipoint gives one part flagged vexoVertexPartPoints; an envelope one closed ring;
//    a path or polyline one part per path; a ring or polygon one closed part per ring, where rings are handed
//    exterior first, each followed by its holes, and flagged exterior or interior by nesting (orientation is
//    kept as stored), and turned when the host turned it round from its digitised order. A ring that was
//    never closed is handed closed. A bag hands every member's parts in
//    order. Empty parts are skipped.
//  - SetVertices replaces the geometry's content with straight segments through the given vertices: one part
//    per count. A point takes the first vertex; a path or ring only one part; a ring or polygon part is
//    closed when its last vertex differs from its first. A bag answers E_NOTIMPL.
#pragma once

#include "platform/Unknown.h"
#include "platform/atl/SmartPtr.h"

struct VertexZ {
  double x;
  double y;
  double z;  // NaN when unset
};

QUOL_INTERFACE(IVertexSink, "CEF34D94-45DF-4F56-A198-C4A601D4A31B");
struct IVertexSink : IUnknown {
  // One part: `count` vertices and vexoVertexPartFlags. The array is valid only during the call.
  STDMETHOD(AddPart)(const VertexZ* points, LONG count, DWORD flags) PURE;
};

QUOL_INTERFACE(IGeometryVertices, "A3647287-3770-4362-939D-34253A91EEFE");
struct IGeometryVertices : IUnknown {
  STDMETHOD(QueryVertices)(double tolerance, IVertexSink* sink) PURE;
  STDMETHOD(SetVertices)(LONG partCount, const LONG* pointCounts, const VertexZ* points) PURE;
};
QUOL_SMARTPTR(IGeometryVertices);
