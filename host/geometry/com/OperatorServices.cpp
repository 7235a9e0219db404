/*
 * Computes buffers, hulls, boundaries, nearest points, distances and spatial relations for any
 * geometry model. Cases with an exact answer, such as the buffer of a point or straight line and
 * nearest points, are worked out from the model itself. The others flatten their input into a
 * VertexCollector and hand it to GeosEngine, so curves enter there as approximations. New
 * geometries leave through Result, which gives them the spatial reference of the input.
 * Coordinates of two geometries are compared as they stand, without reprojection.
 */
#include "host/geometry/com/OperatorServices.h"

#include <algorithm>

#include "host/geometry/VertexCollector.h"
#include "host/geometry/com/ComSupport.h"
#include "host/geometry/com/GeometryInternal.h"
#include "host/geometry/engine/GeosEngine.h"
#include "host/geometry/model/AreaOps.h"
#include "host/geometry/model/EnvelopeModel.h"
#include "host/geometry/model/MultipointModel.h"
#include "host/geometry/model/PartsModel.h"
#include "host/geometry/model/PointModel.h"
#include "host/geometry/model/SegmentModel.h"
#include "platform/Kernel.h"

namespace hostgeom {
namespace {

// Allowed deviation when curves are flattened, tied to the extent: a size of 1000 gives 0.1.
// Without any extent, as for a single point, a tiny positive value is used so that the tolerance
// is never zero.
double FlatTolerance(const GeometryModel& m) {
  double size = m.Extent().Size();
  return size > 0 ? size * 1e-4 : 1e-9;
}

bool Collect(const GeometryModel& m, double tolerance, VertexCollector& out) {
  // A tolerance of zero, as most callers pass, asks for the default derived from the model's own
  // size.
  return SUCCEEDED(m.QueryVertices(tolerance > 0 ? tolerance : FlatTolerance(m), &out));
}

// The vertices of any geometry that hands them out (this library's, bags, others answering IGeometryVertices).
bool Collect(IUnknown* geometry, double tolerance, VertexCollector& out) {
  if (GeometryModel* model = ModelOf(geometry)) return Collect(*model, tolerance, out);
  auto vertices = QueryOrNull<IGeometryVertices>(geometry);
  // A foreign object gets the tolerance unchanged, zero included, and must choose its own default.
  // One without IGeometryVertices makes the collection fail.
  return vertices && SUCCEEDED(vertices->QueryVertices(tolerance, &out));
}

// Takes over the model and returns it as a COM object; the caller owns the reference it receives.
HRESULT Result(std::unique_ptr<GeometryModel> model, ISpatialReference* reference, IGeometry** result) {
  model->spatialReference = reference;
  return NewGeometry(std::move(model), IID_IGeometry, reinterpret_cast<void**>(result));
}

std::unique_ptr<PartsModel> EmptyPolygon() { return std::make_unique<PartsModel>(PartsModel::Kind::Polygon); }

// The single straight segment of a line-like content, if it is one.
const Segment* SingleLine(const GeometryModel& m) {
  // The pointer leads into `m` and is valid only while that content is unchanged. A curved segment
  // gives null.
  if (auto* s = dynamic_cast<const SegmentModel*>(&m)) return s->segment.IsStraight() ? &s->segment : nullptr;
  auto* p = dynamic_cast<const PartsModel*>(&m);
  if (!p || p->IsAreal()) return nullptr;
  const Segment* only = nullptr;
  for (const PartPtr& part : p->parts) {
    for (const Segment& s : part->segments) {
      // A second segment ends the search, even one that continues the first in the same direction.
      // No segments at all also gives null, from the initial value.
      if (only || !s.IsStraight()) return nullptr;
      only = &s;
    }
  }
  return only;
}

bool IsAreal(const GeometryModel& m) {
  if (dynamic_cast<const EnvelopeModel*>(&m)) return true;
  auto* p = dynamic_cast<const PartsModel*>(&m);
  return p && p->IsAreal();
}

}  // namespace

bool OperatorServices::CollectVertices(IUnknown* geometry, double tolerance, VertexCollector& out) {
  return Collect(geometry, tolerance, out);
}

HRESULT OperatorServices::Buffer(const GeometryModel& m, double distance, IGeometry** result) {
  if (!result) return E_POINTER;
  *result = nullptr;
  if (!std::isfinite(distance)) return E_INVALIDARG;
  // Points and lines have no inside to shrink, so zero or a negative distance leaves nothing.
  // Areas go on, because a negative distance can still leave a smaller area.
  if (m.IsEmpty() || (distance <= 0 && !IsAreal(m))) return Result(EmptyPolygon(), m.spatialReference, result);
  if (auto* point = dynamic_cast<const PointModel*>(&m)) {
    // A true circle, clockwise from its top.
    auto disk = EmptyPolygon();
    auto ring = std::make_shared<Part>();
    // Starts at a quarter turn, which is the top, and sweeps a full turn backwards, hence
    // clockwise. It stays one arc instead of many short edges.
    ring->segments.push_back(Segment::CircularArc(point->vertex.XY(), distance, kPi / 2, -kTwoPi, kNaN, kNaN));
    disk->parts.push_back(ring);
    return Result(std::move(disk), m.spatialReference, result);
  }
  // A line without length is excluded because it has no direction to normalize.
  if (const Segment* line = SingleLine(m); line && line->Length() > 0) {
    // A capsule: both sides and two half circles, clockwise.
    Vec2 a = line->from.XY(), b = line->to.XY();
    // For a = (0, 0), b = (10, 0) and distance 2, left is (0, 1). The ring runs (0, 2) to (10, 2),
    // around b to (10, -2), back to (0, -2) and around a to its start.
    Vec2 left = (b - a).Normalized().Left();
    double angle = std::atan2(left.y, left.x);
    auto capsule = EmptyPolygon();
    auto ring = std::make_shared<Part>();
    ring->AppendSegment(Segment::Line(Vertex(a + left * distance), Vertex(b + left * distance)));
    ring->AppendSegment(Segment::CircularArc(b, distance, angle, -kPi, kNaN, kNaN));
    ring->AppendSegment(Segment::Line(Vertex(b - left * distance), Vertex(a - left * distance)));
    ring->AppendSegment(Segment::CircularArc(a, distance, angle + kPi, -kPi, kNaN, kNaN));
    // The last arc's end is computed with sines and cosines and may miss the start by a rounding
    // error. Copying the start closes the ring exactly.
    ring->segments.back().to = ring->segments.front().from;
    capsule->parts.push_back(ring);
    return Result(std::move(capsule), m.spatialReference, result);
  }
  VertexCollector input;
  // Bounded by the distance too, so that a narrow buffer isn't swamped by flattening error: size
  // 1000 and distance 5 give the smaller of 0.1 and 0.005.
  double tolerance = std::min(FlatTolerance(m), std::fabs(distance) * 1e-3);
  if (!Collect(m, tolerance, input)) return E_FAIL;
  return Result(GeosEngine::Buffer(input, distance), m.spatialReference, result);
}

HRESULT OperatorServices::ConvexHull(const GeometryModel& m, IGeometry** result) {
  if (!result) return E_POINTER;
  *result = nullptr;
  VertexCollector input;
  if (!Collect(m, 0, input)) return E_FAIL;
  return Result(GeosEngine::ConvexHull(input), m.spatialReference, result);
}

HRESULT OperatorServices::Boundary(const GeometryModel& m, IGeometry** result) {
  if (!result) return E_POINTER;
  *result = nullptr;
  if (auto* envelope = dynamic_cast<const EnvelopeModel*>(&m)) {
    auto line = std::make_unique<PartsModel>(PartsModel::Kind::Polyline);
    if (!envelope->IsEmpty()) {
      auto part = std::make_shared<Part>();
      for (const Vertex& v : envelope->Corners()) part->AppendPoint(v);
      part->Close();
      line->parts.push_back(part);
    }
    return Result(std::move(line), m.spatialReference, result);
  }
  if (auto* parts = dynamic_cast<const PartsModel*>(&m); parts && parts->IsAreal()) {
    auto line = std::make_unique<PartsModel>(PartsModel::Kind::Polyline);
    // Parts are held by shared pointers, so they are copied deeply; otherwise Close below would
    // change the source polygon.
    line->parts = PartsModel::CopyParts(parts->parts);
    for (const PartPtr& p : line->parts) p->Close();
    line->DropEmptyParts();
    return Result(std::move(line), m.spatialReference, result);
  }
  // What remains has points as its boundary: the two ends of each open part. A closed part adds
  // none, and a point or multipoint gives an empty multipoint.
  auto ends = std::make_unique<MultipointModel>();
  if (auto* parts = dynamic_cast<const PartsModel*>(&m)) {
    for (const PartPtr& p : parts->parts)
      if (!p->segments.empty() && !p->IsClosed()) {
        ends->points.push_back(p->Start());
        ends->points.push_back(p->End());
      }
  } else if (auto* segment = dynamic_cast<const SegmentModel*>(&m); segment && !segment->IsEmpty()) {
    if (!Coincident(segment->segment.from.XY(), segment->segment.to.XY())) {
      ends->points.push_back(segment->segment.from);
      ends->points.push_back(segment->segment.to);
    }
  }
  return Result(std::move(ends), m.spatialReference, result);
}

HRESULT OperatorServices::IsSimple(const GeometryModel& m, VARIANT_BOOL* isSimple) {
  if (!isSimple) return E_POINTER;
  VertexCollector input;
  if (!Collect(m, 0, input)) return E_FAIL;
  *isSimple = GeosEngine::IsSimple(input) ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

// Returns false when there is no nearest position, and `nearest` then has no meaning. `extension`
// matters only for segments and part-based geometries; the other kinds ignore it.
bool OperatorServices::Nearest(const GeometryModel& m, Vec2 p, int extension, Vertex& nearest) {
  if (m.IsEmpty()) return false;
  if (auto* point = dynamic_cast<const PointModel*>(&m)) {
    nearest = point->vertex;
    return true;
  }
  if (auto* multi = dynamic_cast<const MultipointModel*>(&m)) {
    // NaN marks that nothing was found yet, so the first vertex that isn't empty is taken whatever
    // its distance. On a tie the earlier vertex stays.
    double best = kNaN;
    for (const Vertex& v : multi->points) {
      double d = (v.XY() - p).Length();
      if (!v.IsEmpty() && (std::isnan(best) || d < best)) {
        best = d;
        nearest = v;
      }
    }
    return !std::isnan(best);
  }
  if (auto* envelope = dynamic_cast<const EnvelopeModel*>(&m)) {
    const Box& b = envelope->box;
    // Clamping leaves a point inside the box where it is and moves one outside to the edge: in a
    // box from 0 to 10, (15, 5) becomes (10, 5).
    nearest = Vertex(std::clamp(p.x, b.xmin, b.xmax), std::clamp(p.y, b.ymin, b.ymax));
    return true;
  }
  if (auto* segment = dynamic_cast<const SegmentModel*>(&m)) {
    NearestOnCurve n = segment->segment.Nearest(p, extension);
    nearest = Vertex(n.point, n.z);
    return true;
  }
  if (auto* parts = dynamic_cast<const PartsModel*>(&m)) {
    if (parts->IsAreal()) {
      // Flattened rings serve only to decide whether the point lies inside, where it is its own
      // nearest point. For a point outside, the search below uses the true segments.
      auto rings = AreaOps::FlattenRings(parts->Span(), AreaOps::MeasureTolerance(parts->Span()));
      if (AreaOps::Contains(rings, p)) {
        nearest = Vertex(p);
        return true;
      }
    }
    NearestOnCurve n = PolycurveOps::Nearest(parts->Span(), p, extension);
    if (std::isnan(n.distance)) return false;
    nearest = Vertex(n.point, n.z);
    return true;
  }
  return false;
}

HRESULT OperatorServices::QueryNearestPoint(const GeometryModel& m, IPoint* point, vexoSegmentExtension extension,
                                            IPoint* nearest) {
  if (!point || !nearest) return E_POINTER;
  Vertex p, n;
  ReadVertex(point, p);
  // An empty point or a geometry without a nearest position empties the caller's point, so no old
  // coordinates remain in it.
  if (p.IsEmpty() || !Nearest(m, p.XY(), extension, n)) {
    WriteVertex(nearest, Vertex());
    return S_FALSE;
  }
  return WriteVertex(nearest, n);
}

HRESULT OperatorServices::ReturnNearestPoint(const GeometryModel& m, IPoint* point, vexoSegmentExtension extension,
                                             IPoint** nearest) {
  if (!point || !nearest) return E_POINTER;
  *nearest = nullptr;
  // The point exists before the search, so when nothing is found the caller still receives an
  // object, empty and with S_FALSE.
  HRESULT hr = NewPoint(Vertex(), m.spatialReference, nearest);
  if (FAILED(hr)) return hr;
  return QueryNearestPoint(m, point, extension, *nearest);
}

HRESULT OperatorServices::ReturnDistance(const GeometryModel& m, IGeometry* other, double* distance) {
  if (!other || !distance) return E_POINTER;
  *distance = kNaN;
  GeometryModel* o = ModelOf(other);
  auto otherPoint = QueryOrNull<IPoint>(other);
  // Foreign objects count as points if they answer IPoint; one of this library's own must also
  // have a point as content.
  if (otherPoint && (!o || dynamic_cast<PointModel*>(o))) {
    Vertex p, n;
    ReadVertex(otherPoint, p);
    if (!p.IsEmpty() && Nearest(m, p.XY(), 0, n)) *distance = (n.XY() - p.XY()).Length();
    return S_OK;
  }
  // The mirrored case: here this geometry is the point and the other is searched. An empty side
  // leaves the distance at NaN with S_OK.
  if (auto* self = dynamic_cast<const PointModel*>(&m); self && o) {
    Vertex n;
    if (!self->IsEmpty() && Nearest(*o, self->vertex.XY(), 0, n)) *distance = (n.XY() - self->vertex.XY()).Length();
    return S_OK;
  }
  VertexCollector a, b;
  if (!Collect(m, 0, a) || !Collect(other, 0, b)) return E_INVALIDARG;
  *distance = GeosEngine::Distance(a, b);
  return S_OK;
}

// The parameter type is written with its namespace because inside the class the plain name means
// this method.
HRESULT OperatorServices::Relation(const GeometryModel& m, IGeometry* other, hostgeom::Relation relation,
                                   VARIANT_BOOL* result) {
  if (!other || !result) return E_POINTER;
  *result = VARIANT_FALSE;
  VertexCollector a, b;
  if (!Collect(m, 0, a) || !Collect(other, 0, b)) return E_INVALIDARG;
  std::optional<bool> answer = GeosEngine::Relate(a, b, relation);
  // No answer from the engine is an error, kept apart from the answer false.
  if (!answer) return E_FAIL;
  *result = *answer ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT OperatorServices::Relate(const GeometryModel& m, IGeometry* other, BSTR pattern, VARIANT_BOOL* result) {
  if (!other || !result || !pattern) return E_POINTER;
  *result = VARIANT_FALSE;
  std::string text = platform::NarrowUtf8(std::wstring(pattern, SysStringLen(pattern)));
  // The pattern has one character for each of the nine pairings of interior, boundary and
  // exterior. T asks for an intersection, F for none, * accepts both and a digit sets its
  // dimension; "T*F**F***", for example, tests within. Lower-case letters are refused.
  if (text.size() != 9 || text.find_first_not_of("TF*012") != std::string::npos) return E_INVALIDARG;
  VertexCollector a, b;
  if (!Collect(m, 0, a) || !Collect(other, 0, b)) return E_INVALIDARG;
  std::optional<bool> answer = GeosEngine::RelatePattern(a, b, text.c_str());
  if (!answer) return E_FAIL;
  *result = *answer ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

}  // namespace hostgeom
