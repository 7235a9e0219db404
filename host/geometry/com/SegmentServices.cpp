/*
 * Moves one end of a segment model, or cuts new curves and segments out of it, reporting through
 * HRESULTs. The cutting methods first turn ratios into lengths along the segment, then take each
 * piece with Sub and wrap it in a new object, leaving the model as it was.
 */
#include "host/geometry/com/SegmentServices.h"

#include <algorithm>
#include <vector>

#include "host/geometry/com/ComSupport.h"

namespace hostgeom {
namespace {

constexpr double kRestFraction = 1e-9;

}  // namespace

HRESULT SegmentServices::PutEnd(SegmentModel& m, bool to, IPoint* point) {
  if (!point) return E_POINTER;
  Vertex v;
  ReadVertex(point, v);
  Segment& s = m.segment;
  // Lines and empty segments take the end as given, even an empty point; a non-empty curve goes on
  // to SetFrom or SetTo, which are given only non-empty vertices.
  if (m.IsEmpty() || s.kind == SegmentKind::Line) {
    (to ? s.to : s.from) = v;
    // A curve whose ends are given one at a time starts as its chord.
    if (s.kind != SegmentKind::Line && !m.IsEmpty()) {
      // The controls are copied out because the next assignment replaces the whole segment; finite
      // ones are put back, so a Bezier whose controls came before its ends keeps them.
      Vec2 c1 = s.control1, c2 = s.control2;
      bool controls = s.kind == SegmentKind::Bezier && c1.IsFinite() && c2.IsFinite();
      s = Segment::Degenerate(s.kind, s.from, s.to);
      if (controls) {
        s = Segment::Bezier(s.from, c1, c2, s.to);
      }
    }
    return S_OK;
  }
  if (v.IsEmpty()) return E_INVALIDARG;
  if (to) s.SetTo(v);
  else s.SetFrom(v);
  return S_OK;
}

HRESULT SegmentServices::GetSubcurve(const SegmentModel& m, double from, double to, VARIANT_BOOL asRatio,
                                     ICurve** subcurve) {
  if (!subcurve) return E_POINTER;
  *subcurve = nullptr;
  if (!std::isfinite(from) || !std::isfinite(to)) return E_INVALIDARG;
  if (m.IsEmpty()) {
    auto empty = std::make_unique<SegmentModel>(m.segment.kind);
    return NewGeometry(std::move(empty), IID_ICurve, reinterpret_cast<void**>(subcurve));
  }
  double length = m.segment.Length();
  if (asRatio != VARIANT_FALSE) {
    from *= length;
    to *= length;
  }
  auto piece = std::make_unique<SegmentModel>(m.segment.kind);
  piece->segment = m.segment.Sub(from, to);
  piece->spatialReference = m.spatialReference;
  piece->zAware = m.zAware;
  return NewGeometry(std::move(piece), IID_ICurve, reinterpret_cast<void**>(subcurve));
}

HRESULT SegmentServices::SplitAtDistance(const SegmentModel& m, double distance, VARIANT_BOOL asRatio,
                                         ISegment** fromSegment, ISegment** toSegment) {
  if (!fromSegment || !toSegment) return E_POINTER;
  *fromSegment = *toSegment = nullptr;
  if (m.IsEmpty()) return E_FAIL;
  if (!std::isfinite(distance)) return E_INVALIDARG;
  double length = m.segment.Length();
  // A distance past an end cuts at that end: 12 on a length of 10 becomes 10, and the second piece
  // has no length.
  double at = std::clamp(asRatio != VARIANT_FALSE ? distance * length : distance, 0.0, length);
  HRESULT hr = NewSegment(m.segment.Sub(0, at), m.spatialReference, fromSegment);
  if (SUCCEEDED(hr)) hr = NewSegment(m.segment.Sub(at, length), m.spatialReference, toSegment);
  // The caller gets both pieces or neither.
  if (FAILED(hr)) {
    if (*fromSegment) (*fromSegment)->Release();
    *fromSegment = nullptr;
  }
  return hr;
}

HRESULT SegmentServices::SplitDivideLength(const SegmentModel& m, double offset, double length, VARIANT_BOOL asRatio,
                                           LONG capacity, LONG* count, ISegment** segments) {
  if (!count) return E_POINTER;
  *count = 0;
  if (m.IsEmpty()) return E_FAIL;
  if (!std::isfinite(offset) || !std::isfinite(length) || capacity < 0) return E_INVALIDARG;
  double total = m.segment.Length();
  if (asRatio != VARIANT_FALSE) {
    offset *= total;
    length *= total;
  }
  if (!(length > 0)) return E_INVALIDARG;
  std::vector<double> cuts{0};
  double at = std::clamp(offset, 0.0, total);
  if (at > 0) cuts.push_back(at);
  // Guard against a piece length so small that the count would not fit in a LONG.
  if ((total - at) / length > 1e8) return E_INVALIDARG;
  // With total 10, offset 1 and length 3 the cuts are 0, 1, 4 and 7; the end is added below, which
  // makes four pieces.
  while (at + length < total) {
    at += length;
    cuts.push_back(at);
  }
  // Sums round: ten steps of 0.1 on a total of 1 reach 0.9999999999999999. Such a cut is dropped
  // so that no sliver remains, but the leading 0 stays.
  if (cuts.size() > 1 && total - cuts.back() < kRestFraction * total) cuts.pop_back();
  cuts.push_back(total);
  LONG needed = static_cast<LONG>(cuts.size() - 1);
  *count = needed;
  // The count is already stored, so a call with capacity 0 and no array learns the size needed.
  if (needed > capacity) return HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER);
  if (!segments) return E_POINTER;
  for (LONG i = 0; i < needed; ++i) {
    segments[i] = nullptr;
    HRESULT hr = NewSegment(m.segment.Sub(cuts[static_cast<size_t>(i)], cuts[static_cast<size_t>(i) + 1]),
                            m.spatialReference, &segments[i]);
    if (FAILED(hr)) {
      for (LONG k = 0; k < i; ++k) {
        segments[k]->Release();
        segments[k] = nullptr;
      }
      *count = 0;
      return hr;
    }
  }
  return S_OK;
}

}  // namespace hostgeom
