#include "sysdb/generator/ShapeClipper.h"

#include <ogr_geometry.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace sysdb {

namespace {

// Pieces of a quarter circle in the round ends and corners of a stroke.
constexpr int kStrokeQuarterSegments = 6;

OGRLinearRing* Ring(const std::vector<Vertex>& vertices) {
  auto* ring = new OGRLinearRing();
  for (const Vertex& v : vertices) ring->addPoint(v.x, v.y);
  return ring;
}

std::vector<Vertex> Points(const OGRSimpleCurve& curve, double z) {
  std::vector<Vertex> out;
  for (int i = 0; i < curve.getNumPoints(); ++i) out.push_back({curve.getX(i), curve.getY(i), z});
  return out;
}

void Collect(const OGRGeometry* g, PartFeature& f) {
  switch (wkbFlatten(g->getGeometryType())) {
    case wkbLineString:
      if (!f.isArea) f.parts.push_back(Points(*g->toLineString(), f.code));
      break;
    case wkbPolygon: {
      if (!f.isArea) break;
      bool outer = true;
      for (const OGRLinearRing* ring : *g->toPolygon()) {
        std::vector<Vertex> r = Points(*ring, f.code);
        if ((ClockwiseArea2(r) > 0) != outer) std::reverse(r.begin(), r.end());
        f.parts.push_back(std::move(r));
        outer = false;
      }
      break;
    }
    case wkbMultiLineString:
    case wkbMultiPolygon:
    case wkbGeometryCollection:
      for (const OGRGeometry* part : *g->toGeometryCollection()) Collect(part, f);
      break;
    default: break;  // points where a line only touches the frame
  }
}

}  // namespace

std::vector<PartFeature> ShapeClipper::Clip(const std::vector<PartFeature>& features,
                                            const std::vector<std::vector<Vertex>>& area) {
  OGRPolygon clip;
  for (const auto& r : area) clip.addRingDirectly(Ring(r));
  std::vector<PartFeature> out;
  for (const PartFeature& f : features) {
    std::unique_ptr<OGRGeometry> g;
    if (f.isArea) {
      auto* multi = new OGRMultiPolygon();
      auto* polygon = new OGRPolygon();
      for (const auto& r : f.parts) polygon->addRingDirectly(Ring(r));
      multi->addGeometryDirectly(polygon);
      g.reset(multi);
    } else {
      auto* multi = new OGRMultiLineString();
      for (const auto& p : f.parts) {
        auto* line = new OGRLineString();
        for (const Vertex& v : p) line->addPoint(v.x, v.y);
        multi->addGeometryDirectly(line);
      }
      g.reset(multi);
    }
    std::unique_ptr<OGRGeometry> cut(g->Intersection(&clip));
    if (!cut) throw std::runtime_error("clipping failed (GDAL without GEOS?)");
    PartFeature result = f;
    result.parts.clear();
    Collect(cut.get(), result);
    if (!result.parts.empty()) out.push_back(std::move(result));
  }
  return out;
}

PartFeature ShapeClipper::Stroke(const PartFeature& line, double width) {
  OGRMultiLineString paths;
  for (const auto& p : line.parts) {
    auto* path = new OGRLineString();
    for (const Vertex& v : p) path->addPoint(v.x, v.y);
    paths.addGeometryDirectly(path);
  }
  std::unique_ptr<OGRGeometry> area(paths.Buffer(width / 2, kStrokeQuarterSegments));
  if (!area) throw std::runtime_error("stroking failed (GDAL without GEOS?)");
  PartFeature f = line;
  f.isArea = true;
  f.isStroke = false;
  f.parts.clear();
  Collect(area.get(), f);
  return f;
}

std::vector<std::vector<Vertex>> ShapeClipper::Union(const std::vector<std::vector<Vertex>>& rings) {
  OGRMultiPolygon polygons;
  std::vector<OGRPolygon*> outers;
  std::vector<const std::vector<Vertex>*> outerRings;
  for (const auto& r : rings)
    if (ClockwiseArea2(r) > 0) {
      auto* p = new OGRPolygon();
      p->addRingDirectly(Ring(r));
      outers.push_back(p);
      outerRings.push_back(&r);
    }
  for (const auto& r : rings) {
    if (ClockwiseArea2(r) > 0) continue;
    // A hole belongs to the smallest outer ring around it.
    size_t best = outers.size();
    for (size_t k = 0; k < outers.size(); ++k)
      if (RingContains(*outerRings[k], r[0]) &&
          (best == outers.size() || ClockwiseArea2(*outerRings[k]) < ClockwiseArea2(*outerRings[best])))
        best = k;
    if (best < outers.size()) outers[best]->addRingDirectly(Ring(r));
  }
  for (OGRPolygon* p : outers) polygons.addGeometryDirectly(p);
  std::unique_ptr<OGRGeometry> merged(polygons.UnionCascaded());
  if (!merged) throw std::runtime_error("union failed (GDAL without GEOS?)");
  PartFeature f;
  f.isArea = true;
  Collect(merged.get(), f);
  return f.parts;
}

}  // namespace sysdb
