#include "host/display/MarkerLineSymbol.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "host/display/CartographicLineSymbol.h"
#include "host/display/MarkerPainting.h"
#include "host/display/SymbolValues.h"
#include "platform/ComRuntime.h"

namespace hostdisplay {
namespace {

constexpr double kMinPeriodPixels = 1.0;
constexpr size_t kMaxMarkers = 1000000;

// Where the markers stand within one repeat of the pattern: the middles of the marks, in pixels.
struct MarkPattern {
  double period = 0;
  std::vector<double> middles;
};

MarkPattern PatternOf(ITemplate* pattern, double markerPixels) {
  MarkPattern result;
  LONG count = 0;
  double interval = 1;
  if (pattern) {
    pattern->get_PatternElementCount(&count);
    pattern->get_Interval(&interval);
  }
  const double unit = interval * markerPixels;
  for (LONG i = 0; i < count; ++i) {
    double mark = 0, gap = 0;
    pattern->QueryPatternElement(i, &mark, &gap);
    result.middles.push_back(result.period + mark * unit / 2);
    result.period += (mark + gap) * unit;
  }
  if (!(result.period >= kMinPeriodPixels) || !std::isfinite(result.period)) {
    result.period = std::max(markerPixels, kMinPeriodPixels);
    result.middles.assign(1, result.period / 2);
  }
  return result;
}

// The parameters (0 to 1) of the part of segment a-b inside the box, or false when none is.
bool ClipSegment(DevicePoint a, DevicePoint b, const double box[4], double* t0, double* t1) {
  *t0 = 0;
  *t1 = 1;
  const double d[2] = {b.x - a.x, b.y - a.y};
  const double start[2] = {a.x, a.y};
  for (int axis = 0; axis < 2; ++axis) {
    const double low = box[axis], high = box[axis + 2];
    if (d[axis] == 0) {
      if (start[axis] < low || start[axis] > high) return false;
      continue;
    }
    double enter = (low - start[axis]) / d[axis], leave = (high - start[axis]) / d[axis];
    if (enter > leave) std::swap(enter, leave);
    *t0 = std::max(*t0, enter);
    *t1 = std::min(*t1, leave);
    if (*t0 > *t1) return false;
  }
  return true;
}

}  // namespace

HRESULT MarkerLineSymbol::FinalConstruct() {
  return CreateLocalObject(CLSID_SimpleMarkerSymbol, IID_IMarkerSymbol, reinterpret_cast<void**>(&m_marker));
}

STDMETHODIMP MarkerLineSymbol::get_Color(IColor** color) {
  if (!color) return E_POINTER;
  *color = nullptr;
  return m_marker ? m_marker->get_Color(color) : E_FAIL;
}

STDMETHODIMP MarkerLineSymbol::put_Color(IColor* color) {
  if (!color) return E_POINTER;
  MarkDirty();
  return m_marker ? m_marker->put_Color(color) : S_OK;
}

STDMETHODIMP MarkerLineSymbol::get_Width(double* width) {
  if (!width) return E_POINTER;
  *width = 0;
  return m_marker ? m_marker->get_Size(width) : S_OK;
}

STDMETHODIMP MarkerLineSymbol::put_Width(double width) {
  if (!IsSize(width)) return E_INVALIDARG;
  MarkDirty();
  return m_marker ? m_marker->put_Size(width) : S_OK;
}

STDMETHODIMP MarkerLineSymbol::get_MarkerSymbol(IMarkerSymbol** marker) { return GetStored(m_marker, marker); }

STDMETHODIMP MarkerLineSymbol::put_MarkerSymbol(IMarkerSymbol* marker) {
  if (!marker) return E_POINTER;
  m_marker = CopyOf(marker);
  MarkDirty();
  return S_OK;
}

STDMETHODIMP MarkerLineSymbol::DrawShape(const DrawContext* ctx, IGeometry* geometry) {
  if (!ctx || !geometry) return E_POINTER;
  if (GeometryDimension(geometry) < 1) return E_INVALIDARG;
  std::vector<DevicePart> parts;
  HRESULT hr = CollectDeviceParts(*ctx, geometry, &parts);
  if (FAILED(hr) || !m_marker) return hr;
  double size = 0;
  m_marker->get_Size(&size);
  const MarkPattern pattern = PatternOf(m_template, ctx->Pixels(size));
  // Markers wholly outside the view are not placed: the view grown by the reach of one marker.
  double box[4];
  cairo_clip_extents(ctx->cr, &box[0], &box[1], &box[2], &box[3]);
  const double reach = 2 * ctx->Pixels(size) + 2;
  box[0] -= reach, box[1] -= reach, box[2] += reach, box[3] += reach;
  size_t placed = 0;
  for (DevicePart& part : parts) {
    if (m_offset != 0) part = OffsetPart(part, ctx->Pixels(m_offset));
    std::vector<DevicePoint>& p = part.points;
    if (part.closed && p.size() > 1 && (p.front().x != p.back().x || p.front().y != p.back().y)) p.push_back(p.front());
    double along = 0;  // length of the part before the segment
    for (size_t i = 0; i + 1 < p.size() && placed < kMaxMarkers; ++i) {
      const DevicePoint a = p[i], b = p[i + 1];
      const double length = std::hypot(b.x - a.x, b.y - a.y);
      double t0 = 0, t1 = 0;
      if (!(length > 0) || !ClipSegment(a, b, box, &t0, &t1)) {
        along += std::isfinite(length) ? length : 0;
        continue;
      }
      // The markers whose distance from the part's start falls on the visible stretch of this segment.
      const double from = along + t0 * length, to = along + t1 * length;
      const double end = along + length;
      std::vector<DevicePoint> here;
      for (double repeat = std::floor(from / pattern.period) * pattern.period; repeat <= to && placed < kMaxMarkers;
           repeat += pattern.period) {
        for (double middle : pattern.middles) {
          const double s = repeat + middle;
          // A marker on a vertex stands on the segment that starts there.
          if (s < from || s > to || s < along || (s >= end && i + 2 < p.size())) continue;
          const double t = (s - along) / length;
          here.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
          ++placed;
        }
      }
      // Each marker turned with its segment: the segment's direction stands for the map's on the device.
      DrawContext turned = *ctx;
      turned.rotation = std::atan2(-(b.y - a.y), b.x - a.x);
      hr = DrawMarkersAt(turned, m_marker, here);
      if (FAILED(hr)) return hr;
      along = end;
    }
  }
  return S_OK;
}

void MarkerLineSymbol::Exchange(PropertyArchive& archive) {
  archive.Typed(L"MarkerSymbol", m_marker);
  archive.Double(L"Offset", m_offset);
  archive.Typed(L"Template", m_template);
}

void MarkerLineSymbol::Loaded() {
  if (!m_marker) FinalConstruct();
  if (!std::isfinite(m_offset)) m_offset = 0;
}

}  // namespace hostdisplay
