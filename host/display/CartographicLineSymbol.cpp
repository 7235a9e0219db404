/*
 * Strokes lines with Cairo after moving them sideways by the symbol's offset. DrawShape collects
 * the geometry as parts in device pixels, passes each through OffsetPart when there is an offset,
 * and strokes them with the stored colour, width, cap, join and dashes. Sizes are held in points
 * and converted only while drawing, so the same symbol suits contexts of different resolution. The
 * setters check their ranges before storing, and Exchange repeats the check for cap and join.
 */
#include "host/display/CartographicLineSymbol.h"

#include <cairo.h>

#include <cmath>

#include "host/display/SymbolValues.h"
#include "host/display/Template.h"

namespace hostdisplay {
namespace {

// Longest shift of a corner, in multiples of the offset distance. It is separate from
// m_miterLimit, which goes to Cairo for the stroke's own joins.
constexpr double kMaxMiter = 4.0;

// The right-hand unit normal of a device direction (y down): (-dy, dx).
DevicePoint RightNormal(const DevicePoint& a, const DevicePoint& b) {
  double dx = b.x - a.x, dy = b.y - a.y;
  double length = std::hypot(dx, dy);
  if (length == 0) return {0, 0};
  return {-dy / length, dx / length};
}

}  // namespace

// Moves each vertex along the bisector of its two segments' normals. For (0,0), (10,0), (10,10)
// and distance 2 the normals at the corner are (0,1) and (-1,0); cosHalf is 0.707, scale 1.414,
// and the corner goes to (8,2), 2 pixels from both segments.
DevicePart OffsetPart(const DevicePart& part, double distance) {
  DevicePart moved = part;
  const auto& p = part.points;
  const size_t n = p.size();
  if (n < 2 || distance == 0) return moved;
  const bool closed = part.closed;
  const auto same = [](const DevicePoint& a, const DevicePoint& b) { return a.x == b.x && a.y == b.y; };
  // The nearest vertex before or after vertex i that lies elsewhere, round a ring (whose last vertex may
  // repeat its first); n when there is none.
  const auto neighbour = [&](size_t i, bool forward) {
    for (size_t k = 1; k < n; ++k) {
      if (!closed && (forward ? i + k >= n : k > i)) return n;
      const size_t at = forward ? (i + k) % n : (i + n - k) % n;
      if (!same(p[at], p[i])) return at;
    }
    return n;
  };
  for (size_t i = 0; i < n; ++i) {
    const size_t previous = neighbour(i, false), next = neighbour(i, true);
    DevicePoint before = previous < n ? RightNormal(p[previous], p[i]) : DevicePoint{0, 0};
    DevicePoint after = next < n ? RightNormal(p[i], p[next]) : DevicePoint{0, 0};
    // An end of an open line has one segment only and takes its normal for both sides.
    if (previous == n) before = after;
    if (next == n) after = before;
    DevicePoint sum{before.x + after.x, before.y + after.y};
    double length = std::hypot(sum.x, sum.y);
    // The normals cancel where the line turns straight back; the vertex then follows the incoming
    // segment. When all vertices coincide both normals are zero and it stays put.
    if (length < 1e-12) {
      moved.points[i] = {p[i].x + before.x * distance, p[i].y + before.y * distance};
      continue;
    }
    // Mitre: along the bisector, 1 / cos(half turn) times the distance.
    double cosHalf = (sum.x * before.x + sum.y * before.y) / length;
    // The cap of 4 takes effect once the line turns by more than about 151 degrees, where the
    // mitre would run far out.
    double scale = std::min(1.0 / std::max(cosHalf, 1e-6), kMaxMiter);
    moved.points[i] = {p[i].x + sum.x / length * distance * scale, p[i].y + sum.y / length * distance * scale};
  }
  return moved;
}

HRESULT CartographicLineSymbol::FinalConstruct() {
  m_color = MakeColor(0, 0, 0);
  return m_color ? S_OK : E_FAIL;
}

STDMETHODIMP CartographicLineSymbol::get_Color(IColor** color) { return GetStored(m_color, color); }

STDMETHODIMP CartographicLineSymbol::put_Color(IColor* color) {
  MarkDirty();
  return StoreColor(color, m_color);
}

STDMETHODIMP CartographicLineSymbol::get_Width(double* width) { return GetValue(m_width, width); }

STDMETHODIMP CartographicLineSymbol::put_Width(double width) {
  if (!IsSize(width)) return E_INVALIDARG;
  m_width = width;
  MarkDirty();
  return S_OK;
}

STDMETHODIMP CartographicLineSymbol::get_Cap(vexoLineCapStyle* cap) {
  if (!cap) return E_POINTER;
  *cap = m_cap;
  return S_OK;
}

STDMETHODIMP CartographicLineSymbol::put_Cap(vexoLineCapStyle cap) {
  if (cap < vexoLCSButt || cap > vexoLCSSquare) return E_INVALIDARG;
  m_cap = cap;
  MarkDirty();
  return S_OK;
}

STDMETHODIMP CartographicLineSymbol::get_Join(vexoLineJoinStyle* join) {
  if (!join) return E_POINTER;
  *join = m_join;
  return S_OK;
}

STDMETHODIMP CartographicLineSymbol::put_Join(vexoLineJoinStyle join) {
  if (join < vexoLJSMitre || join > vexoLJSBevel) return E_INVALIDARG;
  m_join = join;
  MarkDirty();
  return S_OK;
}

STDMETHODIMP CartographicLineSymbol::get_MiterLimit(double* limit) { return GetValue(m_miterLimit, limit); }

STDMETHODIMP CartographicLineSymbol::put_MiterLimit(double limit) {
  if (!IsSize(limit)) return E_INVALIDARG;
  m_miterLimit = limit;
  MarkDirty();
  return S_OK;
}

STDMETHODIMP CartographicLineSymbol::DrawShape(const DrawContext* ctx, IGeometry* geometry) {
  if (!ctx || !geometry) return E_POINTER;
  if (GeometryDimension(geometry) < 1) return E_INVALIDARG;
  std::vector<DevicePart> parts;
  HRESULT hr = CollectDeviceParts(*ctx, geometry, &parts);
  if (FAILED(hr)) return hr;
  if (m_offset != 0)
    for (DevicePart& part : parts) part = OffsetPart(part, ctx->Pixels(m_offset));
  // Indexed directly by m_cap and m_join, so both tables must keep the order of the enums.
  static constexpr cairo_line_cap_t kCaps[] = {CAIRO_LINE_CAP_BUTT, CAIRO_LINE_CAP_ROUND, CAIRO_LINE_CAP_SQUARE};
  static constexpr cairo_line_join_t kJoins[] = {CAIRO_LINE_JOIN_MITER, CAIRO_LINE_JOIN_ROUND, CAIRO_LINE_JOIN_BEVEL};
  // A mitre is never shorter than the line is wide, so limits below 1 are raised for Cairo; the
  // stored value is left alone.
  cairo_set_miter_limit(ctx->cr, std::max(1.0, m_miterLimit));
  StrokeParts(*ctx, parts, m_color, ctx->Pixels(m_width), TemplateDashes(m_template, m_width, ctx->pixelsPerPoint),
              kCaps[m_cap], kJoins[m_join]);
  return S_OK;
}

void CartographicLineSymbol::Exchange(PropertyArchive& archive) {
  archive.Typed(L"Color", m_color);
  archive.Double(L"Width", m_width);
  archive.Enum(L"Cap", m_cap);
  archive.Enum(L"Join", m_join);
  archive.Double(L"MiterLimit", m_miterLimit);
  archive.Double(L"Offset", m_offset);
  archive.Typed(L"Template", m_template);
  // Archived values bypass the setters, and one out of range would index past the tables in
  // DrawShape.
  if (m_cap < vexoLCSButt || m_cap > vexoLCSSquare) m_cap = vexoLCSButt;
  if (m_join < vexoLJSMitre || m_join > vexoLJSBevel) m_join = vexoLJSRound;
}

}  // namespace hostdisplay
