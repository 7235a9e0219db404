#include "host/geometry/model/PartsModel.h"

#include <algorithm>

#include "host/geometry/model/AreaOps.h"
#include "host/geometry/model/CurveMapping.h"
#include "host/geometry/model/PartStream.h"
#include "host/geometry/model/VertexArrays.h"

namespace hostgeom {

PartsModel::PartsModel(Kind k) : kind(k) {
  if (IsSinglePart()) parts.push_back(std::make_shared<Part>());
}

PartsModel::PartsModel(Kind k, PartPtr part) : kind(k) { parts.push_back(part ? part : std::make_shared<Part>()); }

Part& PartsModel::LastPart() {
  if (parts.empty()) parts.push_back(std::make_shared<Part>());
  return *parts.back();
}

vexoGeometryType PartsModel::Type() const {
  switch (kind) {
    case Kind::Path:
      return vexoGeometryPath;
    case Kind::Ring:
      return vexoGeometryRing;
    case Kind::Polyline:
      return vexoGeometryPolyline;
    default:
      return vexoGeometryPolygon;
  }
}

vexoGeometryDimension PartsModel::Dimension() const {
  return IsAreal() ? vexoGeometry2Dimension : vexoGeometry1Dimension;
}

bool PartsModel::IsEmpty() const {
  return std::all_of(parts.begin(), parts.end(), [](const PartPtr& p) { return p->IsEmpty(); });
}

void PartsModel::SetEmpty() {
  if (IsSinglePart()) parts.front()->Clear();
  else parts.clear();
}

void PartsModel::Transform(const Affine2D& map) {
  for (const PartPtr& p : parts) p->Transform(map);
}

bool PartsModel::MapPositions(const PositionMap& map) {
  std::vector<Part> mapped;
  mapped.reserve(parts.size());
  for (const PartPtr& p : parts) {
    Part copy = *p;
    if (!CurveMapping::MapPart(copy, map)) return false;
    mapped.push_back(std::move(copy));
  }
  // Write back into the same part objects, so that shared paths and rings follow.
  for (size_t i = 0; i < parts.size(); ++i) *parts[i] = std::move(mapped[i]);
  return true;
}

HRESULT PartsModel::QueryVertices(double tolerance, IVertexSink* sink) const {
  if (!sink) return E_POINTER;
  std::vector<Vertex> vertices;
  if (!IsAreal()) {
    for (const PartPtr& p : parts) {
      if (p->IsEmpty()) continue;
      vertices.clear();
      p->Flatten(tolerance, vertices, false);
      HRESULT hr = VertexArrays::Send(sink, vertices, vexoVertexPartNone);
      if (FAILED(hr)) return hr;
    }
    return S_OK;
  }
  std::vector<std::vector<Vertex>> flat;
  std::vector<DWORD> turned;
  for (const PartPtr& p : parts) {
    if (p->segments.empty()) continue;
    vertices.clear();
    p->Flatten(tolerance, vertices, true);
    flat.push_back(std::move(vertices));
    turned.push_back(p->turnedRound ? vexoVertexPartTurned : vexoVertexPartNone);
  }
  std::vector<bool> oriented = AreaOps::OrientedRings(Span());
  // One ring stands alone: an exterior.
  if (flat.size() == 1)
    return VertexArrays::Send(sink, flat[0], vexoVertexPartClosed | vexoVertexPartExterior | turned[0]);
  std::vector<std::vector<Vec2>> outlines;
  for (const auto& ring : flat) {
    std::vector<Vec2> outline;
    for (const Vertex& v : ring) outline.push_back(v.XY());
    outlines.push_back(std::move(outline));
  }
  const AreaOps::Nesting& nesting = NestingOf(std::move(outlines), std::move(oriented));
  const std::vector<int>& depth = nesting.depth;
  // Each exterior is followed by its holes.
  std::vector<std::vector<size_t>> holes(flat.size());
  for (size_t k = 0; k < flat.size(); ++k)
    if (nesting.parent[k] >= 0 && depth[k] % 2 != 0) holes[static_cast<size_t>(nesting.parent[k])].push_back(k);
  std::vector<bool> sent(flat.size(), false);
  auto send = [&](size_t i) -> HRESULT {
    sent[i] = true;
    DWORD flags =
        vexoVertexPartClosed | (depth[i] % 2 == 0 ? vexoVertexPartExterior : vexoVertexPartInterior) | turned[i];
    return VertexArrays::Send(sink, flat[i], flags);
  };
  for (size_t i = 0; i < flat.size(); ++i) {
    if (depth[i] % 2 != 0) continue;
    HRESULT hr = send(i);
    if (FAILED(hr)) return hr;
    for (size_t k : holes[i]) {
      hr = send(k);
      if (FAILED(hr)) return hr;
    }
  }
  for (size_t i = 0; i < flat.size(); ++i) {
    if (sent[i]) continue;
    HRESULT hr = send(i);
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

const AreaOps::Nesting& PartsModel::NestingOf(std::vector<std::vector<Vec2>>&& outlines,
                                              std::vector<bool>&& oriented) const {
  if (outlines != m_nestedOutlines || oriented != m_nestedOriented || m_nesting.depth.size() != outlines.size()) {
    m_nesting = AreaOps::Nest(outlines, oriented);
    m_nestedOutlines = std::move(outlines);
    m_nestedOriented = std::move(oriented);
  }
  return m_nesting;
}

HRESULT PartsModel::SetVertices(LONG partCount, const LONG* pointCounts, const VertexZ* points) {
  std::vector<std::vector<Vertex>> input;
  HRESULT hr = VertexArrays::Read(partCount, pointCounts, points, input);
  if (FAILED(hr)) return hr;
  if (IsSinglePart() && input.size() > 1) return E_INVALIDARG;
  PartList built;
  for (const auto& vertices : input) {
    auto part = std::make_shared<Part>();
    part->segments.reserve(vertices.size());  // a segment per vertex, the closing one of a ring included
    for (const Vertex& v : vertices) part->AppendPoint(v);
    if (IsAreal()) part->Close();
    if (!part->IsEmpty()) built.push_back(part);
  }
  if (IsSinglePart()) {
    *parts.front() = built.empty() ? Part() : *built.front();
  } else {
    parts = std::move(built);
  }
  return S_OK;
}

void PartsModel::VisitZ(const std::function<void(double&)>& visit) {
  for (const PartPtr& p : parts) {
    if (p->loneStart) visit(p->loneStart->z);
    for (size_t i = 0; i < p->segments.size(); ++i) {
      Segment& s = p->segments[i];
      if (i == 0) visit(s.from.z);
      visit(s.to.z);
      if (i + 1 < p->segments.size()) p->segments[i + 1].from.z = s.to.z;
    }
  }
}

bool PartsModel::SameContent(const GeometryModel& other) const {
  const auto& o = static_cast<const PartsModel&>(other);
  if (o.parts.size() != parts.size()) return false;
  for (size_t i = 0; i < parts.size(); ++i)
    if (!parts[i]->SameAs(*o.parts[i])) return false;
  return true;
}

PartList PartsModel::CopyParts(PartSpan source) {
  PartList out;
  out.reserve(source.size());
  for (const PartPtr& p : source) out.push_back(std::make_shared<Part>(*p));
  return out;
}

std::unique_ptr<GeometryModel> PartsModel::Copy() const {
  auto copy = std::make_unique<PartsModel>(kind);
  copy->spatialReference = spatialReference;
  copy->zAware = zAware;
  copy->parts = CopyParts(parts);
  return copy;
}

void PartsModel::AssignContent(const GeometryModel& other) {
  const auto& o = static_cast<const PartsModel&>(other);
  if (IsSinglePart()) {
    *parts.front() = o.parts.empty() ? Part() : *o.parts.front();
    return;
  }
  parts = CopyParts(o.parts);
}

void PartsModel::DropEmptyParts() {
  if (IsSinglePart()) return;
  parts.erase(std::remove_if(parts.begin(), parts.end(), [](const PartPtr& p) { return p->IsEmpty(); }), parts.end());
}

void PartsModel::SaveContent(ByteWriter& out) const {
  out.I32(static_cast<int32_t>(parts.size()));
  for (const PartPtr& p : parts) PartStream::SavePart(out, *p);
}

void PartsModel::LoadContent(ByteReader& in) {
  int32_t n = in.Count();
  PartList loaded;
  for (int32_t i = 0; i < n && in.Ok(); ++i) loaded.push_back(std::make_shared<Part>(PartStream::LoadPart(in)));
  if (!in.Ok()) return;
  if (IsSinglePart()) {
    if (loaded.size() > 1) {
      in.Fail(E_FAIL);
      return;
    }
    *parts.front() = loaded.empty() ? Part() : *loaded.front();
  } else {
    parts = std::move(loaded);
  }
}

}  // namespace hostgeom
