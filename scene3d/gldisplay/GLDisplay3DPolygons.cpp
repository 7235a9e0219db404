// GLDisplay3D: drawn polygons, one polygon extrusion per exterior ring in view with its holes as inner geometries,
// the rings of many vertices cut at the reach of the view.
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "host/data/DataInterfaces.h"
#include "host/geometry/CurveInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryInterfaces.h"
#include "host/geometry/SpatialReference.h"
#include "scene3d/com/ComSupport.h"
#include "scene3d/gldisplay/GLDisplay3D.h"
#include "typelib/GroundPath.h"
#include "typelib/Logger.h"

namespace halvo {

namespace {
// Turns a polygon into extrusions in two passes. DrawPolygon first collects the exterior rings in
// view with their holes, taking them from the polygon's ring bags or, without an exterior bag,
// from DistillPolygonGeometries, and cuts them with RingInReach. Only when Affords accepts the
// totals does the second pass hand the rings to DrawPolygonPart, which builds, sets up and places
// one extrusion per ring. Errors thrown on the way end in DrawPolygon's catch, except those
// DistillPolygonGeometries handles itself by leaving its results null.
constexpr wchar_t kPolygonSource[] = L"./GLDisplay3D";
}  // namespace

// Sorts parts by their envelopes alone. The part with the largest envelope is the first outer
// ring; a part whose envelope misses it is outer too, and one that overlaps it is taken for a
// hole. With a 10 by 10 part, a 2 by 2 part within it goes to the inner array and a 3 by 3 part
// far away to the outer bag. Both results are null after a failure, and the inner array is also
// null when there are no holes.
void GLDisplay3D::DistillPolygonGeometries(IGeometryCollectionPtr ipGC, IGeometryCollectionPtr* ipOuterGC,
                                           IArrayPtr* ipInnerArray) {
  *ipOuterGC = nullptr;
  *ipInnerArray = nullptr;
  Logger::Debug(L"Entering DistillPolygonGeometries");
  try {
    IGeometryPtr whole(ipGC);
    ISpatialReferencePtr reference;
    whole->get_SpatialReference(&reference);
    IGeometryCollectionPtr outer;
    platform::ThrowIfFailed(outer.CreateInstance(CLSID_GeometryBag));
    IGeometryPtr(outer)->putref_SpatialReference(reference);
    LONG count = 0;
    ipGC->get_GeometryCount(&count);
    double best = 0.0;
    IGeometryPtr largest;
    IEnvelopePtr largestEnvelope;
    LONG largestIndex = -1;
    for (LONG i = 0; i < count; ++i) {
      IGeometryPtr part;
      ipGC->get_Geometry(i, &part);
      IEnvelopePtr envelope;
      part->get_Envelope(&envelope);
      double width = 0, height = 0;
      envelope->get_Width(&width);
      envelope->get_Height(&height);
      // Strictly greater, so the first of several equally large parts wins and a part without area
      // is not chosen.
      if (width * height > best) {
        best = width * height;
        largest = part;
        largestEnvelope = envelope;
        largestIndex = i;
      }
    }
    // Parts whose envelopes have no area leave nothing to tell holes from outer rings by.
    if (count > 0 && !largest) throw ComError{E_FAIL};
    if (largest) outer->AddGeometry(largest);
    IArrayPtr inner;
    for (LONG i = 0; i < count && largest; ++i) {
      IGeometryPtr part;
      ipGC->get_Geometry(i, &part);
      // The largest part itself; a collection may hand out a new object for the same part on every call.
      if (i == largestIndex || IUnknownPtr(part).GetInterfacePtr() == IUnknownPtr(largest).GetInterfacePtr()) continue;
      // Intersect writes its result into the envelope it is called on, so a fresh copy of the
      // largest envelope is made for each part. Intersecting largestEnvelope itself would shrink
      // it for the parts that follow.
      IEnvelopePtr overlap;
      platform::ThrowIfFailed(overlap.CreateInstance(CLSID_Envelope));
      double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
      largestEnvelope->QueryCoords(&xMin, &yMin, &xMax, &yMax);
      overlap->PutCoords(xMin, yMin, xMax, yMax);
      IEnvelopePtr envelope;
      part->get_Envelope(&envelope);
      overlap->Intersect(envelope);
      // Starts as true, so a part whose test gives no answer counts as an outer ring.
      VARIANT_BOOL empty = VARIANT_TRUE;
      IGeometryPtr(overlap)->get_IsEmpty(&empty);
      if (empty == VARIANT_TRUE) {
        outer->AddGeometry(part);
      } else {
        // Made at the first hole only, which is why callers must expect null.
        if (!inner) platform::ThrowIfFailed(inner.CreateInstance(CLSID_Array));
        inner->Add(part);
      }
    }
    *ipOuterGC = outer;
    *ipInnerArray = inner;
  } catch (...) {
    *ipOuterGC = nullptr;
    *ipInnerArray = nullptr;
    Fail(kPolygonSource, __LINE__);
    return;
  }
  Logger::Debug(L"Exiting DistillPolygonGeometries...");
}

namespace {

struct RingVertex {
  double x, y, z;
};

// The ring's vertices cut by the half plane where `inside` holds, the cut where `cut` (the share of the way from
// the first vertex to the second) puts it.
template <class Inside, class Cut>
std::vector<RingVertex> CutBy(const std::vector<RingVertex>& ring, Inside inside, Cut cut) {
  // One pass of polygon clipping against a single side; RingInReach chains four of them. A concave
  // ring that falls into several pieces stays one ring, its pieces joined along the cut. An empty
  // ring gives an empty result.
  std::vector<RingVertex> kept;
  kept.reserve(ring.size() + 4);
  for (size_t i = 0; i < ring.size(); ++i) {
    const RingVertex& a = ring[i];
    // The index wraps round, so the edge from the last vertex to the first is cut as well. The
    // ring must therefore come without a repeated closing vertex.
    const RingVertex& b = ring[(i + 1) % ring.size()];
    const bool inA = inside(a), inB = inside(b);
    if (inA) kept.push_back(a);
    // Just the edges that cross the side get a new vertex. Their ends lie on different sides, so
    // the divisor in `cut` is not zero. For an edge from x 0 to 10 cut at x 4, t is 0.4, and a z
    // running from 0 to 100 becomes 40 there.
    if (inA != inB) {
      const double t = cut(a, b);
      kept.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t});
    }
  }
  return kept;
}

}  // namespace

// Returns the ring itself when it needs no cut or cannot be cut, a new ring when it was cut, and
// null when nothing of it is in reach. Callers drop a null ring.
IGeometryPtr GLDisplay3D::RingInReach(IGeometry* ring, const viewreach::Box& reach) {
  IEnvelopePtr box;
  ring->get_Envelope(&box);
  double left = 0, bottom = 0, right = 0, top = 0, turn = 0;
  // Rings with few vertices are cheap enough to keep whole, so the work below is spent on rings
  // above kWholePartVertices.
  if (!reach.bounded || VerticesOf(ring) <= viewreach::kWholePartVertices || !box) return ring;
  box->QueryCoords(&left, &bottom, &right, &top);
  // `turn` is what has to be added to the ring's longitudes to bring them to the reach, as the
  // test on the next line uses it.
  if (!viewreach::TurnOnto(reach, left, bottom, right, top, &turn)) return nullptr;
  if (left + turn >= reach.xMin && right + turn <= reach.xMax && bottom >= reach.yMin && top <= reach.yMax) return ring;
  // The cut works on straight edges between vertices, so curves have to be resolved into steps
  // before the vertices are read.
  const IGeometryPtr stepped = CurvesInViewSteps(ring);
  IPointCollectionPtr points(stepped);
  if (!points) return ring;
  LONG count = 0;
  points->get_PointCount(&count);
  IPointPtr point;
  platform::ThrowIfFailed(point.CreateInstance(CLSID_Point));
  std::vector<RingVertex> vertices;
  // A negative count cast to size_t would ask for an enormous reserve.
  vertices.reserve(static_cast<size_t>(std::max<LONG>(count, 0)));
  for (LONG i = 0; i < count; ++i) {
    RingVertex v{0, 0, 0};
    if (FAILED(points->QueryPoint(i, point))) continue;
    point->QueryCoords(&v.x, &v.y);
    point->get_Z(&v.z);
    // Without this a NaN height would spread through the interpolation to the vertices made at the
    // cuts.
    if (!std::isfinite(v.z)) v.z = 0;
    // A ring that runs straight on the ground near a pole is not straight in longitude and latitude: kept whole.
    if (!vertices.empty() && groundpath::StraightOnTheGround(vertices.back().y, vertices.back().x, v.y, v.x))
      return ring;
    vertices.push_back(v);
  }
  // CutBy joins the last vertex to the first itself, so the repeated one goes. This happens after
  // the loop so that the closing edge has been through the test for straight ground lines too.
  if (vertices.size() > 1 && vertices.front().x == vertices.back().x && vertices.front().y == vertices.back().y)
    vertices.pop_back();
  // Cut at the reach's four sides, the reach a whole turn back where the ring lies a turn away.
  const double xMin = reach.xMin - turn, xMax = reach.xMax - turn;
  // With a turn of 360, a reach from 170 to 190 becomes -190 to -170. Moving the reach and not the
  // ring lets the vertices keep their own longitudes.
  vertices = CutBy(vertices, [&](const RingVertex& v) { return v.x >= xMin; },
                   [&](const RingVertex& a, const RingVertex& b) { return (xMin - a.x) / (b.x - a.x); });
  vertices = CutBy(vertices, [&](const RingVertex& v) { return v.x <= xMax; },
                   [&](const RingVertex& a, const RingVertex& b) { return (xMax - a.x) / (b.x - a.x); });
  vertices = CutBy(vertices, [&](const RingVertex& v) { return v.y >= reach.yMin; },
                   [&](const RingVertex& a, const RingVertex& b) { return (reach.yMin - a.y) / (b.y - a.y); });
  vertices = CutBy(vertices, [&](const RingVertex& v) { return v.y <= reach.yMax; },
                   [&](const RingVertex& a, const RingVertex& b) { return (reach.yMax - a.y) / (b.y - a.y); });
  // Envelopes can meet where the ring itself stays outside, and then too few vertices are left for
  // an area.
  if (vertices.size() < 3) return nullptr;
  IPointCollectionPtr cut;
  platform::ThrowIfFailed(cut.CreateInstance(CLSID_Ring));
  ISpatialReferencePtr reference;
  ring->get_SpatialReference(&reference);
  IGeometryPtr(cut)->putref_SpatialReference(reference);
  for (const RingVertex& v : vertices) {
    point->PutCoords(v.x, v.y);
    point->put_Z(v.z);
    cut->AddPoint(point);
  }
  // The vertices hold no closing repeat, so the ring has to be closed here.
  IRingPtr(cut)->Close();
  return IGeometryPtr(cut);
}

// Expects a ring already cut to the reach. `outerHoles` may be null, and the extrusion then gets
// no inner geometries.
void GLDisplay3D::DrawPolygonPart(IGeometry* outer, IArray* outerHoles) {
  const IGeometryPtr ring = CurvesInViewSteps(outer);
  IArrayPtr inner;
  if (outerHoles) {
    platform::ThrowIfFailed(inner.CreateInstance(CLSID_Array));
    LONG count = 0;
    outerHoles->get_Count(&count);
    for (LONG i = 0; i < count; ++i) {
      IUnknownPtr element;
      outerHoles->get_Element(i, &element);
      if (IGeometryPtr hole = element; hole) inner->Add(IUnknownPtr(CurvesInViewSteps(hole)));
    }
  }
  IGeoExtrusion3DPtr extrusion;
  platform::ThrowIfFailed(extrusion.CreateInstance(CLSID_GeoExtrusion3D));
  // The outer ring alone decides this; the choice then sets the material, the stroke, the
  // extrusion and the alpha.
  const bool onTheGround = LiesOnTheGround(ring);
  IMaterial3DPtr fill = CreateMaterial(m_FillRed, m_FillGreen, m_FillBlue, onTheGround);
  IMaterial3DPtr side = CreateMaterial(m_LineRed, m_LineGreen, m_LineBlue);
  SetMaterialLineStyle(fill, m_LineStyle);
  SetMaterialLineStyle(side, m_LineStyle);
  SetMaterialFillStyle(fill, m_FillStyle);
  if (onTheGround) {
    ApplyExtrusionSettings(IExtrusion3DPtr(extrusion), side, m_LineOpacity, GroundStroke());
    // These two calls must follow ApplyExtrusionSettings, which sets both from the display's
    // options. On the ground a polygon is flat and outlined whatever those options are.
    IExtrusion3DPtr(extrusion)->put_EnableExtrusion(VARIANT_FALSE);
    IExtrusion3DPtr(extrusion)->put_EnableOutlining(VARIANT_TRUE);
  } else {
    ApplyExtrusionSettings(IExtrusion3DPtr(extrusion), side, m_LineAlpha, m_LineRed, m_LineGreen, m_LineBlue,
                           m_LineStyle, m_LineWidth);
  }
  extrusion->put_Type(vexoGLExtrusionTypePolygon);
  extrusion->putref_Geometry(ring);
  extrusion->putref_InnerGeometries(inner);
  // Tested before PlaceGraphic, which would otherwise add the graphic through a null scene.
  if (!m_DisplayTargetGroup && !m_Scene) throw ComError{E_POINTER};
  // The opacity is the symbol's alpha as read and the alpha is the same value capped at 30, so a
  // symbol at 255 goes in with 255 on the ground and with 30 above it.
  PlaceGraphic(IGraphic3DPtr(extrusion), fill, onTheGround ? m_FillOpacity : m_FillAlpha, nullptr);
  if (m_LineMarkers.Empty()) return;
  // Markers come after the polygon, along the same stepped rings that the extrusion was given.
  DrawLineMarkers(ring, true);
  LONG holes = 0;
  if (inner) inner->get_Count(&holes);
  for (LONG i = 0; i < holes; ++i) {
    IUnknownPtr element;
    inner->get_Element(i, &element);
    if (IGeometryPtr hole = element; hole) DrawLineMarkers(hole, true);
  }
}

STDMETHODIMP GLDisplay3D::DrawPolygon(IGeometry* polygon) {
  Logger::Debug(L"Entering DrawPolygon...");
  try {
    IPolygon4Ptr shape(polygon);
    if (!shape) throw ComError{E_POINTER};
    IGeometryBagPtr bag;
    shape->get_ExteriorRingBag(&bag);
    IGeometryCollectionPtr outer(bag);
    IArrayPtr shared;
    if (!outer) {
      IGeometryCollectionPtr parts(shape);
      // The smart pointer's own & yields the address of the raw pointer inside it; std::addressof
      // gets the address of the smart pointer, which the method takes.
      DistillPolygonGeometries(parts, std::addressof(outer), std::addressof(shared));
      if (!outer) throw ComError{E_FAIL};
      LONG exterior = 0;
      outer->get_GeometryCount(&exterior);
      // The shared holes belong to a single outer ring. With several, all parts are tried as
      // exterior rings and the polygon is asked for the holes of each one.
      if (exterior > 1) {
        outer = parts;
        shared = nullptr;
      }
    }
    LONG count = 0;
    outer->get_GeometryCount(&count);
    // The exterior rings in view, each with its holes, cut at the reach of the view.
    std::vector<std::pair<IGeometryPtr, IArrayPtr>> seen;
    size_t vertices = 0;
    const viewreach::Box reach = ReachOfView();
    for (LONG i = 0; i < count; ++i) {
      IGeometryPtr part;
      outer->get_Geometry(i, &part);
      // Rings out of view are left before their holes are fetched.
      if (!part || !ReachesView(part, reach)) continue;
      std::vector<IGeometryPtr> holes;
      if (shared) {
        LONG holeCount = 0;
        shared->get_Count(&holeCount);
        for (LONG h = 0; h < holeCount; ++h) {
          IUnknownPtr element;
          shared->get_Element(h, &element);
          holes.push_back(IGeometryPtr(element));
        }
      } else if (IRingPtr ring = part; ring) {
        IGeometryBagPtr bag;
        shape->get_InteriorRingBag(ring, &bag);
        if (IGeometryCollectionPtr holeParts = bag; holeParts) {
          LONG holeCount = 0;
          holeParts->get_GeometryCount(&holeCount);
          for (LONG h = 0; h < holeCount; ++h) {
            IGeometryPtr hole;
            holeParts->get_Geometry(h, &hole);
            holes.push_back(hole);
          }
        }
      }
      // The cut comes after the holes are fetched, because get_InteriorRingBag has to be given the
      // polygon's own ring and a cut ring is a new object.
      part = RingInReach(part, reach);
      if (!part) continue;
      vertices += VerticesOf(part);
      IArrayPtr inner;
      platform::ThrowIfFailed(inner.CreateInstance(CLSID_Array));
      for (const IGeometryPtr& hole : holes)
        if (IGeometryPtr kept = hole ? RingInReach(hole, reach) : nullptr; kept) {
          vertices += VerticesOf(kept);
          inner->Add(IUnknownPtr(kept));
        }
      seen.emplace_back(part, inner);
    }
    // All or nothing: when the rings and their vertices after the cut are more than the display
    // affords, none is drawn and the call still returns S_OK.
    if (!Affords(seen.size(), vertices)) seen.clear();
    for (const auto& [part, inner] : seen) DrawPolygonPart(part, inner);
  } catch (...) {
    return Fail(kPolygonSource, __LINE__);
  }
  Logger::Debug(L"Exiting DrawPolygon...");
  return S_OK;
}

}  // namespace halvo
