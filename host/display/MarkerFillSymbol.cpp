/*
 * Fills an area by clipping to it and drawing a marker at each point of a regular grid, then
 * paints the outline over it. Creation supplies a default marker and outline, which the setters or
 * loading may replace. The colour has no field of its own; its accessors pass through to the
 * marker. Separations and offsets are kept in points and become pixels when the shape is drawn.
 */
#include "host/display/MarkerFillSymbol.h"

#include <cairo.h>

#include <cmath>

#include "host/display/FillPainting.h"
#include "host/display/MarkerPainting.h"
#include "host/display/SymbolValues.h"
#include "platform/ComRuntime.h"

namespace hostdisplay {
namespace {

// A lower bound for the grid step, so that tiny separations or scales cannot stall the loops in
// DrawShape or pack several markers into one pixel.
constexpr double kMinSeparationPixels = 1.0;
// Bounds memory and drawing time. The grid is filled from the top row down, so on reaching the
// limit the lowest rows stay empty.
constexpr size_t kMaxMarkers = 1000000;

// A refused value leaves the field as it was.
HRESULT SetOrRefuse(double* field, double value, bool valid) {
  if (!valid) return E_INVALIDARG;
  *field = value;
  return S_OK;
}

}  // namespace

HRESULT MarkerFillSymbol::FinalConstruct() {
  HRESULT hr = CreateLocalObject(CLSID_SimpleMarkerSymbol, IID_IMarkerSymbol, reinterpret_cast<void**>(&m_marker));
  if (SUCCEEDED(hr))
    hr = CreateLocalObject(CLSID_SimpleLineSymbol, IID_ILineSymbol, reinterpret_cast<void**>(&m_outline));
  return hr;
}

STDMETHODIMP MarkerFillSymbol::get_Color(IColor** color) {
  if (!color) return E_POINTER;
  *color = nullptr;
  // Without a marker there is no colour to give, so reading fails, while put_Color succeeds
  // without storing one.
  return m_marker ? m_marker->get_Color(color) : E_FAIL;
}

STDMETHODIMP MarkerFillSymbol::put_Color(IColor* color) {
  if (!color) return E_POINTER;
  MarkDirty();
  return m_marker ? m_marker->put_Color(color) : S_OK;
}

STDMETHODIMP MarkerFillSymbol::get_Outline(ILineSymbol** outline) { return GetStored(m_outline, outline); }

// Unlike the marker, a null outline is not refused here.
STDMETHODIMP MarkerFillSymbol::put_Outline(ILineSymbol* outline) {
  m_outline = CopyOf(outline);
  MarkDirty();
  return S_OK;
}

STDMETHODIMP MarkerFillSymbol::get_Style(vexoMarkerFillStyle* style) {
  if (!style) return E_POINTER;
  *style = m_style;
  return S_OK;
}

STDMETHODIMP MarkerFillSymbol::put_Style(vexoMarkerFillStyle style) {
  if (style != vexoMFSGrid && style != vexoMFSRandom) return E_INVALIDARG;
  m_style = style;
  MarkDirty();
  return S_OK;
}

STDMETHODIMP MarkerFillSymbol::get_MarkerSymbol(IMarkerSymbol** marker) { return GetStored(m_marker, marker); }

STDMETHODIMP MarkerFillSymbol::put_MarkerSymbol(IMarkerSymbol* marker) {
  if (!marker) return E_POINTER;
  m_marker = CopyOf(marker);
  MarkDirty();
  return S_OK;
}

STDMETHODIMP MarkerFillSymbol::get_XSeparation(double* separation) { return GetValue(m_xSeparation, separation); }
STDMETHODIMP MarkerFillSymbol::put_XSeparation(double separation) {
  // Zero is refused as well, since a grid needs a positive step.
  return SetOrRefuse(&m_xSeparation, separation, IsSize(separation) && separation > 0);
}
STDMETHODIMP MarkerFillSymbol::get_YSeparation(double* separation) { return GetValue(m_ySeparation, separation); }
STDMETHODIMP MarkerFillSymbol::put_YSeparation(double separation) {
  return SetOrRefuse(&m_ySeparation, separation, IsSize(separation) && separation > 0);
}
STDMETHODIMP MarkerFillSymbol::get_XOffset(double* offset) { return GetValue(m_xOffset, offset); }
STDMETHODIMP MarkerFillSymbol::put_XOffset(double offset) { return SetOrRefuse(&m_xOffset, offset, IsNumber(offset)); }
STDMETHODIMP MarkerFillSymbol::get_YOffset(double* offset) { return GetValue(m_yOffset, offset); }
STDMETHODIMP MarkerFillSymbol::put_YOffset(double offset) { return SetOrRefuse(&m_yOffset, offset, IsNumber(offset)); }

STDMETHODIMP MarkerFillSymbol::DrawShape(const DrawContext* ctx, IGeometry* geometry) {
  if (!ctx || !geometry) return E_POINTER;
  std::vector<DevicePart> rings;
  HRESULT hr = CollectArea(*ctx, geometry, &rings);
  if (FAILED(hr)) return hr;
  // Stays 0 without a marker, which makes the reach below 0.
  double markerSize = 0;
  if (m_marker) m_marker->get_Size(&markerSize);
  const double sx = std::max(kMinSeparationPixels, ctx->Pixels(m_xSeparation));
  const double sy = std::max(kMinSeparationPixels, ctx->Pixels(m_ySeparation));
  // The y offset changes sign because device y grows downwards: a positive offset moves the
  // markers up.
  const double ox = ctx->Pixels(m_xOffset), oy = -ctx->Pixels(m_yOffset);
  cairo_t* cr = ctx->cr;
  cairo_save(cr);
  // Must come before the extents are read, as they bound the grid.
  ClipToArea(cr, rings);
  double x0, y0, x1, y1;
  cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
  // Markers are looked for as far round the area as they reach, and no farther than its own size: a marker
  // larger than that covers it from any grid point nearer (the grid's steps could not pass a huge reach).
  const double reach = std::min(ctx->Pixels(markerSize), (x1 - x0) + (y1 - y0));
  std::vector<DevicePoint> grid;
  // Starts on the last grid line at or before the area's edge less the reach. Rounding to
  // multiples of the step, not counting from the edge, keeps the grid the same for all areas: with
  // a step of 16, no offset, an edge at 100 and a reach of 10, floor(90 / 16) * 16 starts at 80.
  for (double y = std::floor((y0 - reach - oy) / sy) * sy + oy; y <= y1 + reach && grid.size() < kMaxMarkers; y += sy)
    for (double x = std::floor((x0 - reach - ox) / sx) * sx + ox; x <= x1 + reach && grid.size() < kMaxMarkers;
         x += sx)
      grid.push_back({x, y});
  hr = DrawMarkersAt(*ctx, m_marker, grid);
  // Lifts the clip before the outline is painted; otherwise the half of its width outside the area
  // would be cut off.
  cairo_restore(cr);
  HRESULT outline = PaintOutline(*ctx, m_outline, geometry);
  // The outline is painted even if the markers failed, and the markers' failure is reported first.
  return FAILED(hr) ? hr : outline;
}

void MarkerFillSymbol::Exchange(PropertyArchive& archive) {
  archive.Typed(L"MarkerSymbol", m_marker);
  archive.Typed(L"Outline", m_outline);
  archive.Enum(L"Style", m_style);
  archive.Double(L"XSeparation", m_xSeparation);
  archive.Double(L"YSeparation", m_ySeparation);
  archive.Double(L"XOffset", m_xOffset);
  archive.Double(L"YOffset", m_yOffset);
  // Loaded values bypass the setters' checks. The negated test also catches NaN: -3, 0 and NaN
  // become 12, while 5 stays.
  if (!(m_xSeparation > 0)) m_xSeparation = 12.0;
  if (!(m_ySeparation > 0)) m_ySeparation = 12.0;
}

}  // namespace hostdisplay
