#include "host/geometry/engine/GeosEngine.h"

#include <geos_c.h>

#include <algorithm>

#include "host/geometry/com/OperatorServices.h"
#include "host/geometry/model/PartsModel.h"
#include "host/geometry/model/PointModel.h"

namespace hostgeom {
namespace {

constexpr int kQuadrantSegments = 16;
// The least offset of a path the engine is asked for, as a share of the path's extent (about ten times the
// precision of its coordinates).
constexpr double kLeastOffsetShare = 1e-15;
// The most vertices of a path the engine offsets at once (three at the least).
constexpr size_t kLongestOffsetRun = 256;

void IgnoreMessage(const char*, void*) {}

// One engine handle for the process (all use is on one thread at a time).
class Handle {
 public:
  Handle() : m_handle(GEOS_init_r()) {
    GEOSContext_setNoticeMessageHandler_r(m_handle, IgnoreMessage, nullptr);
    GEOSContext_setErrorMessageHandler_r(m_handle, IgnoreMessage, nullptr);
  }
  ~Handle() { GEOS_finish_r(m_handle); }
  GEOSContextHandle_t Get() const { return m_handle; }

 private:
  GEOSContextHandle_t m_handle;
};

GEOSContextHandle_t Ctx() {
  static Handle handle;
  return handle.Get();
}

// Owns one engine geometry.
struct GeomPtr {
  GEOSGeometry* g = nullptr;
  GeomPtr() = default;
  explicit GeomPtr(GEOSGeometry* p) : g(p) {}
  GeomPtr(const GeomPtr&) = delete;
  GeomPtr& operator=(const GeomPtr&) = delete;
  GeomPtr(GeomPtr&& o) noexcept : g(o.g) { o.g = nullptr; }
  GeomPtr& operator=(GeomPtr&& o) noexcept {
    std::swap(g, o.g);
    return *this;
  }
  ~GeomPtr() {
    if (g) GEOSGeom_destroy_r(Ctx(), g);
  }
  GEOSGeometry* Release() {
    GEOSGeometry* p = g;
    g = nullptr;
    return p;
  }
};

GEOSCoordSequence* Sequence(const VertexZ* points, LONG count) {
  GEOSCoordSequence* seq = GEOSCoordSeq_create_r(Ctx(), static_cast<unsigned>(count), 2);
  for (LONG i = 0; i < count; ++i) GEOSCoordSeq_setXY_r(Ctx(), seq, static_cast<unsigned>(i), points[i].x, points[i].y);
  return seq;
}

GEOSGeometry* Collection(int type, std::vector<GEOSGeometry*>& members) {
  return GEOSGeom_createCollection_r(Ctx(), type, members.data(), static_cast<unsigned>(members.size()));
}

// The parts as one engine geometry: points, lines and polygons (each exterior ring with the holes that follow
// it), as a collection when they mix. Null when there is nothing.
GeomPtr Build(const VertexCollector& in) {
  std::vector<GEOSGeometry*> points, lines, polygons;
  GEOSGeometry* shell = nullptr;
  std::vector<GEOSGeometry*> holes;
  auto flushPolygon = [&] {
    if (!shell) return;
    polygons.push_back(GEOSGeom_createPolygon_r(Ctx(), shell, holes.data(), static_cast<unsigned>(holes.size())));
    shell = nullptr;
    holes.clear();
  };
  for (LONG i = 0; i < in.PartCount(); ++i) {
    const VertexZ* p = in.points.data() + in.partStarts[static_cast<size_t>(i)];
    LONG n = in.partStarts[static_cast<size_t>(i) + 1] - in.partStarts[static_cast<size_t>(i)];
    DWORD flags = in.partFlags[static_cast<size_t>(i)];
    bool finite = std::all_of(p, p + n, [](const VertexZ& v) { return std::isfinite(v.x) && std::isfinite(v.y); });
    if (!finite || n == 0) continue;
    if (flags & vexoVertexPartPoints) {
      for (LONG k = 0; k < n; ++k) points.push_back(GEOSGeom_createPointFromXY_r(Ctx(), p[k].x, p[k].y));
    } else if (flags & vexoVertexPartClosed) {
      if (n < 4) {
        if (n >= 2) lines.push_back(GEOSGeom_createLineString_r(Ctx(), Sequence(p, n)));
        continue;
      }
      GEOSGeometry* ring = GEOSGeom_createLinearRing_r(Ctx(), Sequence(p, n));
      if (!ring) continue;
      if ((flags & vexoVertexPartInterior) && shell) {
        holes.push_back(ring);
      } else {
        flushPolygon();
        shell = ring;
      }
    } else if (n >= 2) {
      lines.push_back(GEOSGeom_createLineString_r(Ctx(), Sequence(p, n)));
    } else {
      points.push_back(GEOSGeom_createPointFromXY_r(Ctx(), p[0].x, p[0].y));
    }
  }
  flushPolygon();
  std::vector<GEOSGeometry*> kinds;
  if (!points.empty()) kinds.push_back(Collection(GEOS_MULTIPOINT, points));
  if (!lines.empty()) kinds.push_back(Collection(GEOS_MULTILINESTRING, lines));
  if (!polygons.empty()) {
    GEOSGeometry* multi = Collection(GEOS_MULTIPOLYGON, polygons);
    // Rings that cross or overlap are repaired, so that predicates and buffers see the even-odd area.
    if (multi && GEOSisValid_r(Ctx(), multi) != 1) {
      GEOSGeometry* valid = GEOSMakeValid_r(Ctx(), multi);
      if (valid) {
        GEOSGeom_destroy_r(Ctx(), multi);
        multi = valid;
      }
    }
    kinds.push_back(multi);
  }
  if (kinds.empty()) return GeomPtr();
  if (kinds.size() == 1) return GeomPtr(kinds.front());
  return GeomPtr(Collection(GEOS_GEOMETRYCOLLECTION, kinds));
}

std::vector<Vertex> ReadSequence(const GEOSGeometry* g) {
  std::vector<Vertex> out;
  const GEOSCoordSequence* seq = GEOSGeom_getCoordSeq_r(Ctx(), g);
  unsigned n = 0;
  if (!seq || !GEOSCoordSeq_getSize_r(Ctx(), seq, &n)) return out;
  out.reserve(n);
  for (unsigned i = 0; i < n; ++i) {
    double x = 0, y = 0;
    GEOSCoordSeq_getXY_r(Ctx(), seq, i, &x, &y);
    out.emplace_back(x, y);
  }
  return out;
}

double RingArea(const std::vector<Vertex>& ring) {
  double sum = 0;
  for (size_t i = 1; i < ring.size(); ++i) sum += ring[i - 1].XY().Cross(ring[i].XY());
  return 0.5 * sum;
}

PartPtr RingPart(std::vector<Vertex> ring, bool clockwise) {
  // Counter-clockwise rings have a positive shoelace area.
  if ((RingArea(ring) > 0) == clockwise) std::reverse(ring.begin(), ring.end());
  auto part = std::make_shared<Part>();
  for (const Vertex& v : ring) part->AppendPoint(v);
  return part;
}

void CollectPolygons(const GEOSGeometry* g, PartList& rings) {
  int type = GEOSGeomTypeId_r(Ctx(), g);
  if (type == GEOS_POLYGON) {
    if (GEOSisEmpty_r(Ctx(), g) == 1) return;
    rings.push_back(RingPart(ReadSequence(GEOSGetExteriorRing_r(Ctx(), g)), true));
    int holes = GEOSGetNumInteriorRings_r(Ctx(), g);
    for (int i = 0; i < holes; ++i) rings.push_back(RingPart(ReadSequence(GEOSGetInteriorRingN_r(Ctx(), g, i)), false));
    return;
  }
  if (type == GEOS_MULTIPOLYGON || type == GEOS_GEOMETRYCOLLECTION) {
    int n = GEOSGetNumGeometries_r(Ctx(), g);
    for (int i = 0; i < n; ++i) CollectPolygons(GEOSGetGeometryN_r(Ctx(), g, i), rings);
  }
}

void CollectLines(const GEOSGeometry* g, std::vector<std::vector<Vertex>>& lines) {
  int type = GEOSGeomTypeId_r(Ctx(), g);
  if (type == GEOS_LINESTRING || type == GEOS_LINEARRING) {
    auto line = ReadSequence(g);
    if (line.size() >= 2) lines.push_back(std::move(line));
    return;
  }
  if (type == GEOS_MULTILINESTRING || type == GEOS_GEOMETRYCOLLECTION) {
    int n = GEOSGetNumGeometries_r(Ctx(), g);
    for (int i = 0; i < n; ++i) CollectLines(GEOSGetGeometryN_r(Ctx(), g, i), lines);
  }
}

std::unique_ptr<GeometryModel> PolygonOf(const GEOSGeometry* g) {
  auto polygon = std::make_unique<PartsModel>(PartsModel::Kind::Polygon);
  if (g) CollectPolygons(g, polygon->parts);
  return polygon;
}

}  // namespace

std::unique_ptr<GeometryModel> GeosEngine::Buffer(const VertexCollector& input, double distance) {
  GeomPtr g = Build(input);
  if (!g.g || !std::isfinite(distance)) return PolygonOf(nullptr);
  GeomPtr result(GEOSBufferWithStyle_r(Ctx(), g.g, distance, kQuadrantSegments, GEOSBUF_CAP_ROUND,
                                       GEOSBUF_JOIN_ROUND, 5.0));
  return PolygonOf(result.g);
}

std::unique_ptr<GeometryModel> GeosEngine::ConvexHull(const VertexCollector& input) {
  GeomPtr g = Build(input);
  if (!g.g) return PolygonOf(nullptr);
  GeomPtr hull(GEOSConvexHull_r(Ctx(), g.g));
  if (!hull.g) return PolygonOf(nullptr);
  int type = GEOSGeomTypeId_r(Ctx(), hull.g);
  if (type == GEOS_POINT) {
    auto point = std::make_unique<PointModel>();
    auto xy = ReadSequence(hull.g);
    if (!xy.empty()) point->vertex = xy.front();
    return point;
  }
  if (type == GEOS_LINESTRING) {
    auto line = std::make_unique<PartsModel>(PartsModel::Kind::Polyline);
    auto part = std::make_shared<Part>();
    for (const Vertex& v : ReadSequence(hull.g)) part->AppendPoint(v);
    line->parts.push_back(part);
    return line;
  }
  return PolygonOf(hull.g);
}

bool GeosEngine::IsSimple(const VertexCollector& input) {
  GeomPtr g = Build(input);
  if (!g.g) return true;
  return GEOSisSimple_r(Ctx(), g.g) == 1 && (GEOSGeomTypeId_r(Ctx(), g.g) != GEOS_MULTIPOLYGON || GEOSisValid_r(Ctx(), g.g) == 1);
}

double GeosEngine::Distance(const VertexCollector& a, const VertexCollector& b) {
  GeomPtr ga = Build(a);
  GeomPtr gb = Build(b);
  double d = kNaN;
  if (!ga.g || !gb.g || !GEOSDistance_r(Ctx(), ga.g, gb.g, &d)) return kNaN;
  return d;
}

std::optional<bool> GeosEngine::Relate(const VertexCollector& a, const VertexCollector& b, Relation relation) {
  GeomPtr ga = Build(a);
  GeomPtr gb = Build(b);
  if (!ga.g || !gb.g) return relation == Relation::Disjoint ? std::optional<bool>(true) : std::optional<bool>(false);
  // Collections as arguments are merged first.
  auto merged = [](GeomPtr& g) {
    if (GEOSGeomTypeId_r(Ctx(), g.g) == GEOS_GEOMETRYCOLLECTION) {
      GeomPtr u(GEOSUnaryUnion_r(Ctx(), g.g));
      if (u.g) g = std::move(u);
    }
  };
  merged(ga);
  merged(gb);
  char r = 2;
  switch (relation) {
    case Relation::Equals:
      r = GEOSEquals_r(Ctx(), ga.g, gb.g);
      break;
    case Relation::Touches:
      r = GEOSTouches_r(Ctx(), ga.g, gb.g);
      break;
    case Relation::Contains:
      r = GEOSContains_r(Ctx(), ga.g, gb.g);
      break;
    case Relation::Within:
      r = GEOSWithin_r(Ctx(), ga.g, gb.g);
      break;
    case Relation::Disjoint:
      r = GEOSDisjoint_r(Ctx(), ga.g, gb.g);
      break;
    case Relation::Crosses:
      r = GEOSCrosses_r(Ctx(), ga.g, gb.g);
      break;
    case Relation::Overlaps:
      r = GEOSOverlaps_r(Ctx(), ga.g, gb.g);
      break;
  }
  if (r == 2) return std::nullopt;
  return r == 1;
}

std::optional<bool> GeosEngine::RelatePattern(const VertexCollector& a, const VertexCollector& b, const char* pattern) {
  GeomPtr ga = Build(a);
  GeomPtr gb = Build(b);
  if (!ga.g || !gb.g) return false;
  char r = GEOSRelatePattern_r(Ctx(), ga.g, gb.g, pattern);
  if (r == 2) return std::nullopt;
  return r == 1;
}

std::vector<std::vector<Vertex>> GeosEngine::OffsetPaths(const std::vector<std::vector<Vertex>>& paths, double distance,
                                                         int joinStyle, double mitreLimit) {
  std::vector<std::vector<Vertex>> out;
  // The offset of a run of vertices, its pieces each running the way the run runs, in the order of their
  // distance from the offset of its start.
  auto offsetRun = [&](const VertexZ* run, size_t count) {
    GeomPtr line(GEOSGeom_createLineString_r(Ctx(), Sequence(run, static_cast<LONG>(count))));
    if (!line.g) return;
    // The engine puts positive widths on the left.
    GeomPtr offset(GEOSOffsetCurve_r(Ctx(), line.g, -distance, kQuadrantSegments, joinStyle, mitreLimit));
    if (!offset.g) return;
    std::vector<std::vector<Vertex>> pieces;
    CollectLines(offset.g, pieces);
    Vec2 a{run[0].x, run[0].y};
    Vec2 b{run[1].x, run[1].y};
    Vec2 expected = a + (b - a).Normalized().Right() * distance;
    for (auto& piece : pieces) {
      double toStart = (piece.front().XY() - expected).Length();
      double toEnd = (piece.back().XY() - expected).Length();
      if (toEnd < toStart) std::reverse(piece.begin(), piece.end());
    }
    std::sort(pieces.begin(), pieces.end(), [&](const auto& p, const auto& q) {
      return (p.front().XY() - expected).Length() < (q.front().XY() - expected).Length();
    });
    for (auto& piece : pieces) out.push_back(std::move(piece));
  };
  for (const auto& path : paths) {
    if (path.size() < 2) continue;
    std::vector<VertexZ> flat;
    for (const Vertex& v : path) flat.push_back({v.x, v.y, v.z});
    // Repeated vertices confuse the engine's direction; drop them.
    flat.erase(std::unique(flat.begin(), flat.end(),
                           [](const VertexZ& a, const VertexZ& b) { return a.x == b.x && a.y == b.y; }),
               flat.end());
    if (flat.size() < 2) continue;
    // An offset below what the path's extent can tell apart has no place of its own: none is made (the engine
    // gives up on it, and keeps memory of it).
    Box extent;
    for (const VertexZ& v : flat) extent.Include(Vec2{v.x, v.y});
    if (distance != 0 && !(std::fabs(distance) > kLeastOffsetShare * extent.Size())) continue;
    // A long path is offset in runs of a bounded number of vertices, each run beginning with the last segment
    // of the one before so that every join is made: the engine's work on a path that crosses itself many
    // times grows much faster than the path (seconds for a few thousand vertices).
    for (size_t start = 0;;) {
      const size_t count = std::min(kLongestOffsetRun, flat.size() - start);
      offsetRun(flat.data() + start, count);
      if (start + count >= flat.size()) break;
      start += count - 2;
    }
  }
  return out;
}

}  // namespace hostgeom
