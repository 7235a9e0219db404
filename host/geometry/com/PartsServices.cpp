#include "host/geometry/com/PartsServices.h"

#include <algorithm>

#include "host/geometry/com/ComSupport.h"
#include "host/geometry/com/GeometryInternal.h"
#include "host/geometry/model/AreaOps.h"
#include "host/geometry/model/EnvelopeModel.h"
#include "host/geometry/model/SegmentModel.h"

namespace hostgeom {
namespace {

void Restitch(Part& part) {
  // Joins any break in the chain with a straight line.
  for (size_t i = 1; i < part.segments.size(); ++i) {
    if (!Coincident(part.segments[i - 1].to.XY(), part.segments[i].from.XY())) {
      part.segments.insert(part.segments.begin() + static_cast<std::ptrdiff_t>(i),
                           Segment::Line(part.segments[i - 1].to, part.segments[i].from));
      ++i;
    }
  }
}

// Parts of another geometry that this one takes as its own: copies of paths and rings, a segment as a part.
HRESULT PartsOf(IGeometry* geometry, bool areal, PartList& out) {
  GeometryModel* model = ModelOf(geometry);
  if (auto* parts = dynamic_cast<PartsModel*>(model)) {
    bool fits = areal ? parts->kind != PartsModel::Kind::Polyline : parts->kind != PartsModel::Kind::Polygon;
    if (!fits) return E_INVALIDARG;
    for (const PartPtr& p : parts->parts)
      if (!p->IsEmpty() || parts->IsSinglePart()) out.push_back(std::make_shared<Part>(*p));
    return S_OK;
  }
  if (auto* segment = dynamic_cast<SegmentModel*>(model)) {
    if (areal) return E_INVALIDARG;
    auto part = std::make_shared<Part>();
    if (!segment->IsEmpty()) part->segments.push_back(segment->segment);
    out.push_back(part);
    return S_OK;
  }
  if (auto* envelope = dynamic_cast<EnvelopeModel*>(model)) {
    if (!areal) return E_INVALIDARG;
    auto part = std::make_shared<Part>();
    if (!envelope->IsEmpty()) {
      for (const Vertex& v : envelope->Corners()) part->AppendPoint(v);
      part->Close();
    }
    out.push_back(part);
    return S_OK;
  }
  return E_INVALIDARG;
}

}  // namespace

HRESULT PartsServices::PutEnd(PartsModel& m, bool to, IPoint* point) {
  if (!point) return E_POINTER;
  Vertex v;
  ReadVertex(point, v);
  if (v.IsEmpty()) return E_INVALIDARG;
  Part* part = nullptr;
  if (to) {
    for (auto it = m.parts.rbegin(); it != m.parts.rend() && !part; ++it)
      if (!(*it)->IsEmpty()) part = it->get();
  } else {
    for (const PartPtr& p : m.parts)
      if (!p->IsEmpty() && !part) part = p.get();
  }
  if (!part) {
    m.LastPart().AppendPoint(v);
    return S_OK;
  }
  bool closed = part->IsClosed();
  int32_t last = part->PointCount() - 1;
  part->SetPoint(to ? last : 0, v);
  // A closed part stays closed: the other end follows.
  if (closed && last > 0) part->SetPoint(to ? 0 : last, v);
  return S_OK;
}

HRESULT PartsServices::GetSubcurve(const PartsModel& m, double from, double to, VARIANT_BOOL asRatio, ICurve** subcurve) {
  if (!subcurve) return E_POINTER;
  *subcurve = nullptr;
  if (!std::isfinite(from) || !std::isfinite(to)) return E_INVALIDARG;
  double length = PolycurveOps::Length(m.Span());
  if (asRatio != VARIANT_FALSE) {
    from *= length;
    to *= length;
  }
  PartList pieces = PolycurveOps::Subcurve(m.Span(), from, to);
  bool single = m.IsSinglePart();
  auto result = std::make_unique<PartsModel>(single ? PartsModel::Kind::Path : PartsModel::Kind::Polyline);
  if (single) {
    if (!pieces.empty()) *result->parts.front() = *pieces.front();
  } else {
    result->parts = std::move(pieces);
  }
  result->spatialReference = m.spatialReference;
  result->zAware = m.zAware;
  return NewGeometry(std::move(result), IID_ICurve, reinterpret_cast<void**>(subcurve));
}

HRESULT PartsServices::Reverse(PartsModel& m) {
  if (m.kind == PartsModel::Kind::Polyline) std::reverse(m.parts.begin(), m.parts.end());
  for (const PartPtr& p : m.parts) p->Reverse();
  return S_OK;
}

HRESULT PartsServices::PointCount(const PartsModel& m, LONG* count) {
  if (!count) return E_POINTER;
  *count = PolycurveOps::PointCount(m.Span());
  return S_OK;
}

HRESULT PartsServices::GetPoint(const PartsModel& m, LONG index, IPoint** point) {
  if (!point) return E_POINTER;
  *point = nullptr;
  size_t part;
  int32_t local;
  if (!PolycurveOps::LocatePoint(m.Span(), index, part, local)) return E_INVALIDARG;
  return NewPoint(m.parts[part]->Point(local), m.spatialReference, point);
}

HRESULT PartsServices::QueryPoint(const PartsModel& m, LONG index, IPoint* point) {
  if (!point) return E_POINTER;
  size_t part;
  int32_t local;
  if (!PolycurveOps::LocatePoint(m.Span(), index, part, local)) return E_INVALIDARG;
  return WriteVertex(point, m.parts[part]->Point(local));
}

HRESULT PartsServices::AddPoint(PartsModel& m, IPoint* point, VARIANT* before, VARIANT* after) {
  if (!point) return E_POINTER;
  Vertex v;
  ReadVertex(point, v);
  if (v.IsEmpty()) return E_INVALIDARG;
  LONG count = PolycurveOps::PointCount(m.Span());
  LONG index = 0;
  HRESULT hr = InsertionIndex(before, after, count, index);
  if (FAILED(hr)) return hr;
  if (index == count) {
    m.LastPart().AppendPoint(v);
    return S_OK;
  }
  size_t part;
  int32_t local;
  if (!PolycurveOps::LocatePoint(m.Span(), index, part, local)) return E_INVALIDARG;
  m.parts[part]->InsertPoint(local, v);
  return S_OK;
}

HRESULT PartsServices::AddPoints(PartsModel& m, LONG count, IPoint** points) {
  if (count < 0) return E_INVALIDARG;
  if (count > 0 && !points) return E_POINTER;
  std::vector<Vertex> vertices(static_cast<size_t>(count));
  for (LONG i = 0; i < count; ++i) {
    if (!points[i]) return E_POINTER;
    ReadVertex(points[i], vertices[static_cast<size_t>(i)]);
    if (vertices[static_cast<size_t>(i)].IsEmpty()) return E_INVALIDARG;
  }
  for (const Vertex& v : vertices) m.LastPart().AppendPoint(v);
  return S_OK;
}

HRESULT PartsServices::InsertPoints(PartsModel& m, LONG index, LONG count, IPoint** points) {
  if (count < 0) return E_INVALIDARG;
  if (count > 0 && !points) return E_POINTER;
  LONG total = PolycurveOps::PointCount(m.Span());
  if (index < 0 || index > total) return E_INVALIDARG;
  std::vector<Vertex> vertices(static_cast<size_t>(count));
  for (LONG i = 0; i < count; ++i) {
    if (!points[i]) return E_POINTER;
    ReadVertex(points[i], vertices[static_cast<size_t>(i)]);
    if (vertices[static_cast<size_t>(i)].IsEmpty()) return E_INVALIDARG;
  }
  for (LONG i = 0; i < count; ++i) {
    const Vertex& v = vertices[static_cast<size_t>(i)];
    LONG at = index + i;
    if (at == PolycurveOps::PointCount(m.Span())) {
      m.LastPart().AppendPoint(v);
      continue;
    }
    size_t part;
    int32_t local;
    PolycurveOps::LocatePoint(m.Span(), at, part, local);
    m.parts[part]->InsertPoint(local, v);
  }
  return S_OK;
}

HRESULT PartsServices::UpdatePoint(PartsModel& m, LONG index, IPoint* point) {
  if (!point) return E_POINTER;
  size_t part;
  int32_t local;
  if (!PolycurveOps::LocatePoint(m.Span(), index, part, local)) return E_INVALIDARG;
  Vertex v;
  ReadVertex(point, v);
  if (v.IsEmpty()) return E_INVALIDARG;
  m.parts[part]->SetPoint(local, v);
  return S_OK;
}

HRESULT PartsServices::RemovePoints(PartsModel& m, LONG index, LONG count) {
  LONG total = PolycurveOps::PointCount(m.Span());
  if (index < 0 || count < 0 || index + count > total) return E_INVALIDARG;
  LONG start = 0;
  for (const PartPtr& p : m.parts) {
    LONG n = p->PointCount();
    LONG from = std::max(index, start) - start;
    LONG to = std::min(index + count, start + n) - start;
    start += n;
    if (from < to) p->RemovePoints(from, to - from);
  }
  m.DropEmptyParts();
  return S_OK;
}

HRESULT PartsServices::SegmentCount(const PartsModel& m, LONG* count) {
  if (!count) return E_POINTER;
  *count = PolycurveOps::SegmentCount(m.Span());
  return S_OK;
}

HRESULT PartsServices::GetSegment(const PartsModel& m, LONG index, ISegment** segment) {
  if (!segment) return E_POINTER;
  *segment = nullptr;
  size_t part;
  int32_t local;
  if (!PolycurveOps::LocateSegment(m.Span(), index, part, local)) return E_INVALIDARG;
  return NewSegment(m.parts[part]->segments[static_cast<size_t>(local)], m.spatialReference, segment);
}

void PartsServices::AppendSegment(PartsModel& m, const Segment& segment) {
  if (m.IsSinglePart()) {
    m.Single().AppendSegment(segment);
    return;
  }
  if (!m.parts.empty() && m.parts.back()->loneStart && m.parts.back()->segments.empty()) {
    m.parts.back()->AppendSegment(segment);
    return;
  }
  bool closedRing = m.IsAreal() && !m.parts.empty() && m.parts.back()->IsClosed();
  if (m.parts.empty() || m.parts.back()->IsEmpty() || closedRing ||
      !Coincident(m.parts.back()->End().XY(), segment.from.XY())) {
    if (m.parts.empty() || !m.parts.back()->IsEmpty()) m.parts.push_back(std::make_shared<Part>());
  }
  m.parts.back()->AppendSegment(segment);
}

HRESULT PartsServices::AddSegment(PartsModel& m, ISegment* segment, VARIANT* before, VARIANT* after) {
  if (!segment) return E_POINTER;
  Segment s;
  if (!ReadSegment(segment, s)) return E_INVALIDARG;
  LONG count = PolycurveOps::SegmentCount(m.Span());
  LONG index = 0;
  HRESULT hr = InsertionIndex(before, after, count, index);
  if (FAILED(hr)) return hr;
  if (index == count) {
    AppendSegment(m, s);
    return S_OK;
  }
  size_t part;
  int32_t local;
  if (!PolycurveOps::LocateSegment(m.Span(), index, part, local)) return E_INVALIDARG;
  Part& p = *m.parts[part];
  p.segments.insert(p.segments.begin() + local, s);
  Restitch(p);
  return S_OK;
}

HRESULT PartsServices::AddSegmentCollection(PartsModel& m, ISegmentCollection* segments) {
  if (!segments) return E_POINTER;
  if (auto* source = dynamic_cast<PartsModel*>(ModelOf(segments))) {
    PartList copy = PartsModel::CopyParts(source->parts);
    for (const PartPtr& p : copy)
      for (const Segment& s : p->segments) AppendSegment(m, s);
    return S_OK;
  }
  LONG count = 0;
  HRESULT hr = segments->get_SegmentCount(&count);
  if (FAILED(hr)) return hr;
  for (LONG i = 0; i < count; ++i) {
    ISegmentPtr s;
    hr = segments->get_Segment(i, &s);
    if (FAILED(hr)) return hr;
    Segment copy;
    if (ReadSegment(s, copy)) AppendSegment(m, copy);
  }
  return S_OK;
}

HRESULT PartsServices::RemoveSegments(PartsModel& m, LONG index, LONG count, VARIANT_BOOL closeGap) {
  LONG total = PolycurveOps::SegmentCount(m.Span());
  if (index < 0 || count < 0 || index + count > total) return E_INVALIDARG;
  PartList rebuilt;
  LONG start = 0;
  for (const PartPtr& p : m.parts) {
    LONG n = static_cast<LONG>(p->segments.size());
    LONG from = std::max(index, start) - start;
    LONG to = std::min(index + count, start + n) - start;
    start += n;
    if (from >= to) {
      rebuilt.push_back(p);
      continue;
    }
    if (closeGap != VARIANT_FALSE || m.IsSinglePart() || from == 0 || to == n) {
      p->RemoveSegments(from, to - from);
      rebuilt.push_back(p);
      continue;
    }
    // The part splits in two at the gap.
    auto tail = std::make_shared<Part>();
    tail->segments.assign(p->segments.begin() + to, p->segments.end());
    p->segments.erase(p->segments.begin() + from, p->segments.end());
    rebuilt.push_back(p);
    rebuilt.push_back(tail);
  }
  m.parts = std::move(rebuilt);
  m.DropEmptyParts();
  return S_OK;
}

HRESULT PartsServices::GeometryCount(const PartsModel& m, LONG* count) {
  if (!count) return E_POINTER;
  *count = static_cast<LONG>(m.parts.size());
  return S_OK;
}

HRESULT PartsServices::GetGeometry(const PartsModel& m, LONG index, IGeometry** geometry) {
  if (!geometry) return E_POINTER;
  *geometry = nullptr;
  if (index < 0 || index >= static_cast<LONG>(m.parts.size())) return E_INVALIDARG;
  auto part = std::make_unique<PartsModel>(m.IsAreal() ? PartsModel::Kind::Ring : PartsModel::Kind::Path,
                                           m.parts[static_cast<size_t>(index)]);
  part->spatialReference = m.spatialReference;
  part->zAware = m.zAware;
  return NewGeometry(std::move(part), IID_IGeometry, reinterpret_cast<void**>(geometry));
}

HRESULT PartsServices::AddGeometry(PartsModel& m, IGeometry* geometry, VARIANT* before, VARIANT* after) {
  if (!geometry) return E_POINTER;
  if (m.IsSinglePart()) return E_NOTIMPL;
  LONG index = 0;
  HRESULT hr = InsertionIndex(before, after, static_cast<LONG>(m.parts.size()), index);
  if (FAILED(hr)) return hr;
  PartList added;
  hr = PartsOf(geometry, m.IsAreal(), added);
  if (FAILED(hr)) return hr;
  m.parts.insert(m.parts.begin() + index, added.begin(), added.end());
  return S_OK;
}

HRESULT PartsServices::AddGeometryCollection(PartsModel& m, IGeometryCollection* geometries) {
  if (!geometries) return E_POINTER;
  LONG count = 0;
  HRESULT hr = geometries->get_GeometryCount(&count);
  if (FAILED(hr)) return hr;
  for (LONG i = 0; i < count; ++i) {
    IGeometryPtr g;
    hr = geometries->get_Geometry(i, &g);
    if (SUCCEEDED(hr)) hr = AddGeometry(m, g, nullptr, nullptr);
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

HRESULT PartsServices::RemoveGeometries(PartsModel& m, LONG index, LONG count) {
  if (m.IsSinglePart()) return E_NOTIMPL;
  LONG n = static_cast<LONG>(m.parts.size());
  if (index < 0 || count < 0 || index + count > n) return E_INVALIDARG;
  m.parts.erase(m.parts.begin() + index, m.parts.begin() + index + count);
  return S_OK;
}

HRESULT PartsServices::Area(const PartsModel& m, double* area) {
  if (!area) return E_POINTER;
  *area = AreaOps::SignedArea(m.Span());
  return S_OK;
}

HRESULT PartsServices::Centroid(const PartsModel& m, bool label, IPoint** point) {
  if (!point) return E_POINTER;
  *point = nullptr;
  Vertex v = label ? AreaOps::LabelPoint(m.Span()) : AreaOps::Centroid(m.Span());
  return NewPoint(v, m.spatialReference, point);
}

HRESULT PartsServices::QueryCentroid(const PartsModel& m, bool label, IPoint* point) {
  if (!point) return E_POINTER;
  return WriteVertex(point, label ? AreaOps::LabelPoint(m.Span()) : AreaOps::Centroid(m.Span()));
}

}  // namespace hostgeom
