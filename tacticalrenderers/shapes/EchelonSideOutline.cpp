/*
 * Splits an area into paths that leave room for a marker in its closing side. One pass over the
 * rings picks the outline ring, a second turns the rings into vertex lists, and the closing side
 * is appended last, whole or in two pieces.
 */
#include "tacticalrenderers/shapes/EchelonSideOutline.h"

#include <algorithm>

#include "host/geometry/CurveInterfaces.h"
#include "host/geometry/GeometryInterfaces.h"
#include "tacticalrenderers/framework/HostObjects.h"

namespace shapes {
namespace {

bool IsExterior(IGeometry* ring) {
  VARIANT_BOOL exterior = VARIANT_TRUE;
  // A geometry that is not a ring keeps the default and counts as exterior.
  if (IRingPtr closed{ring}) closed->get_IsExterior(&exterior);
  return exterior == VARIANT_TRUE;
}

}  // namespace

EchelonSideOutline OutlineWithEchelonGap(IGeometry* area, double gap, double markerLength) {
  IGeometryCollectionPtr rings(Required(area));
  LONG ringCount = 0;
  Required(rings)->get_GeometryCount(&ringCount);
  std::vector<IGeometryPtr> parts(static_cast<size_t>(std::max<LONG>(ringCount, 0)));
  LONG outline = -1;
  for (LONG r = 0; r < ringCount; ++r) {
    rings->get_Geometry(r, &parts[static_cast<size_t>(r)]);
    if (IsExterior(parts[static_cast<size_t>(r)])) outline = r;
  }
  // With no rings this stays -1, which the check after the loop turns into E_POINTER.
  if (outline < 0) outline = ringCount - 1;
  EchelonSideOutline made;
  for (LONG r = 0; r < ringCount; ++r) {
    IGeometry* ring = parts[static_cast<size_t>(r)];
    std::vector<XY> vertices = VerticesOf(Required(ring));
    if (r != outline) {
      made.paths.push_back(std::move(vertices));
      continue;
    }
    if (vertices.size() < 2) platform::ThrowComError(E_POINTER);
    made.from = vertices[vertices.size() - 2];
    made.to = vertices.back();
    LONG segmentCount = 0;
    ISegmentCollectionPtr segments(ring);
    Required(segments)->get_SegmentCount(&segmentCount);
    ISegmentPtr closing;
    if (segmentCount > 0) segments->get_Segment(segmentCount - 1, &closing);
    made.sideLength = closing ? LengthOf(ICurvePtr(closing)) : Norm(made.to - made.from);
    // A ring A B C D A keeps A B C D here; the side from D to A is drawn separately below.
    vertices.pop_back();
    made.paths.push_back(std::move(vertices));
  }
  if (outline < 0) platform::ThrowComError(E_POINTER);
  made.cut = made.sideLength > markerLength;
  if (made.cut) {
    // The gap is centred on the straight line between the ends, even when the closing segment is a
    // curve. A side of 100 with a gap of 20 gives pieces from 0 to 40 and from 60 to 100.
    const double straight = Norm(made.to - made.from), half = gap / 2;
    const XY u = Unit(made.to - made.from);
    made.paths.push_back({made.from, made.from + (straight / 2 - half) * u});
    made.paths.push_back({made.from + (straight / 2 + half) * u, made.to});
  } else {
    made.paths.push_back({made.from, made.to});
  }
  return made;
}

}  // namespace shapes
