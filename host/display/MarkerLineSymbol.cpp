#include "host/display/MarkerLineSymbol.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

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

// Letters and digits (Latin, Greek, Cyrillic): marks that are read.
bool IsReadCharacter(LONG code) {
  const LONG lower = code | 0x20;
  return (code >= '0' && code <= '9') || (lower >= 'a' && lower <= 'z') ||
         (code >= 0xC0 && code <= 0x24F && code != 0xD7 && code != 0xF7) || (code >= 0x391 && code <= 0x3C9) ||
         (code >= 0x400 && code <= 0x4FF);
}

// Whether a segment's turn from east (radians, counter-clockwise) is more than a quarter turn either way;
// a vertical segment is not, whatever the rounding of its direction.
bool BeyondAQuarterTurn(double turn) {
  constexpr double kSlack = 1e-6;
  return std::fabs(turn) > std::numbers::pi / 2 + kSlack;
}

// Turns the letters and digits of the marker (its layers') half a turn about where they stand; whether
// there were any.
bool TurnLettersHalfATurn(IMarkerSymbol* marker) {
  if (CComQIPtr<IMultiLayerMarkerSymbol> layers{marker}) {
    LONG count = 0;
    layers->get_LayerCount(&count);
    bool any = false;
    for (LONG i = 0; i < count; ++i) {
      CComPtr<IMarkerSymbol> layer;
      if (SUCCEEDED(layers->get_Layer(i, &layer)) && layer) any |= TurnLettersHalfATurn(layer);
    }
    return any;
  }
  CComQIPtr<ICharacterMarkerSymbol> character{marker};
  LONG code = 0;
  if (!character || FAILED(character->get_CharacterIndex(&code)) || !IsReadCharacter(code)) return false;
  double angle = 0;
  marker->get_Angle(&angle);
  return SUCCEEDED(marker->put_Angle(std::remainder(angle + 180, 360)));
}

// A copy of the marker whose letters stand on their feet on a segment turned more than a quarter turn from
// east, each where it stood; null when the marker has none. A marker's offsets are turned with the segment
// and its angle is added to the segment's turn, so a half turn of its angle turns it about its own place.
CComPtr<IMarkerSymbol> LettersHalfTurned(IMarkerSymbol* marker) {
  CComPtr<IMarkerSymbol> copy = CopyOf(marker);
  return copy && copy.p != marker && TurnLettersHalfATurn(copy) ? copy : nullptr;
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
  // The marker for segments turned more than a quarter turn from east, made when first needed.
  CComPtr<IMarkerSymbol> readable;
  bool readableMade = false;
  size_t placed = 0;
  for (const DevicePart& line : parts) {
    // The markers stand on the line moved by the offset; which way their letters read is the line's own.
    DevicePart part = m_offset != 0 ? OffsetPart(line, ctx->Pixels(m_offset)) : line;
    std::vector<DevicePoint>& p = part.points;
    const std::vector<DevicePoint>& way = line.points;
    if (part.closed && p.size() > 1 && (p.front().x != p.back().x || p.front().y != p.back().y)) p.push_back(p.front());
    // How far into a repeat of the pattern the segment starts: the markers are placed from where the view
    // meets the segment, so that no distance grows beyond the view and the part's length does not absorb
    // the repeat.
    double phase = 0;
    for (size_t i = 0; i + 1 < p.size() && placed < kMaxMarkers; ++i) {
      const DevicePoint a = p[i], b = p[i + 1];
      const double length = std::hypot(b.x - a.x, b.y - a.y);
      if (!std::isfinite(length)) continue;
      double t0 = 0, t1 = 0;
      const bool seen = length > 0 && ClipSegment(a, b, box, &t0, &t1);
      const double from = t0 * length, stretch = (t1 - t0) * length;
      const double into = std::fmod(phase + from, pattern.period);
      phase = std::fmod(phase + length, pattern.period);
      if (!seen) continue;
      // Where the view meets the segment, and the way along it.
      const DevicePoint first{a.x + (b.x - a.x) * t0, a.y + (b.y - a.y) * t0};
      const double ux = (b.x - a.x) / length, uy = (b.y - a.y) / length;
      std::vector<DevicePoint> here;
      for (double repeat = -into; repeat <= stretch && placed < kMaxMarkers; repeat += pattern.period) {
        for (double middle : pattern.middles) {
          const double v = repeat + middle;
          // A marker on a vertex stands on the segment that starts there.
          if (v < 0 || v > stretch || (from + v >= length && i + 2 < p.size())) continue;
          here.push_back({first.x + ux * v, first.y + uy * v});
          ++placed;
        }
      }
      if (here.empty()) continue;
      // Each marker turned with its segment: the segment's direction stands for the map's on the device.
      DrawContext turned = *ctx;
      turned.rotation = std::atan2(-(b.y - a.y), b.x - a.x);
      IMarkerSymbol* marker = m_marker;
      const DevicePoint& start = way[i];
      const DevicePoint& stop = way[(i + 1) % way.size()];
      if (BeyondAQuarterTurn(std::atan2(-(stop.y - start.y), stop.x - start.x))) {
        if (!readableMade) readable = LettersHalfTurned(m_marker), readableMade = true;
        if (readable) marker = readable;
      }
      hr = DrawMarkersAt(turned, marker, here);
      if (FAILED(hr)) return hr;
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
