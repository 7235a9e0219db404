/*
 * Draws a small shape, built around the origin, through the marker painter of the base class.
 * ShapePath lays the path and tells DrawShape whether to fill it or stroke it; colour and size
 * come from the base, while the style and border settings are kept here.
 */
#include "host/display/SimpleMarkerSymbol.h"

#include <cairo.h>

#include <numbers>

namespace hostdisplay {
namespace {

// The marker's outline shape as the current path (false for the stroked styles).
bool ShapePath(cairo_t* cr, vexoSimpleMarkerStyle style, double size) {
  const double h = size / 2;
  // Needed before the circle: cairo_arc joins a leftover current point to the arc with a straight
  // line.
  cairo_new_path(cr);
  switch (style) {
    case vexoSMSCircle: cairo_arc(cr, 0, 0, h, 0, 2 * std::numbers::pi); return true;
    case vexoSMSSquare: cairo_rectangle(cr, -h, -h, size, size); return true;
    case vexoSMSDiamond:
      cairo_move_to(cr, 0, -h);
      cairo_line_to(cr, h, 0);
      cairo_line_to(cr, 0, h);
      cairo_line_to(cr, -h, 0);
      cairo_close_path(cr);
      return true;
    // The strokes of a cross or X enclose no area, so filling them would paint nothing; false
    // makes the caller stroke them.
    case vexoSMSCross:
      cairo_move_to(cr, -h, 0);
      cairo_line_to(cr, h, 0);
      cairo_move_to(cr, 0, -h);
      cairo_line_to(cr, 0, h);
      return false;
    case vexoSMSX:
      cairo_move_to(cr, -h, -h);
      cairo_line_to(cr, h, h);
      cairo_move_to(cr, -h, h);
      cairo_line_to(cr, h, -h);
      return false;
  }
  return false;
}

}  // namespace

HRESULT SimpleMarkerSymbol::FinalConstruct() {
  m_outlineColor = MakeColor(0, 0, 0);
  return InitMarker();
}

STDMETHODIMP SimpleMarkerSymbol::get_Style(vexoSimpleMarkerStyle* style) {
  if (!style) return E_POINTER;
  *style = m_style;
  return S_OK;
}

STDMETHODIMP SimpleMarkerSymbol::put_Style(vexoSimpleMarkerStyle style) {
  // Relies on circle and diamond being the lowest and highest style values.
  if (style < vexoSMSCircle || style > vexoSMSDiamond) return E_INVALIDARG;
  m_style = style;
  MarkDirty();
  return S_OK;
}

STDMETHODIMP SimpleMarkerSymbol::get_Outline(VARIANT_BOOL* outline) {
  if (!outline) return E_POINTER;
  *outline = m_outline;
  return S_OK;
}

STDMETHODIMP SimpleMarkerSymbol::put_Outline(VARIANT_BOOL outline) {
  // Any nonzero value becomes VARIANT_TRUE, so a caller that passes 1 reads back -1.
  m_outline = outline ? VARIANT_TRUE : VARIANT_FALSE;
  MarkDirty();
  return S_OK;
}

STDMETHODIMP SimpleMarkerSymbol::get_OutlineSize(double* size) { return GetValue(m_outlineSize, size); }
STDMETHODIMP SimpleMarkerSymbol::put_OutlineSize(double size) { return SetChecked(&m_outlineSize, size, IsSize(size)); }
STDMETHODIMP SimpleMarkerSymbol::get_OutlineColor(IColor** color) { return GetStored(m_outlineColor, color); }
STDMETHODIMP SimpleMarkerSymbol::put_OutlineColor(IColor* color) { return StoreColor(color, m_outlineColor); }

STDMETHODIMP SimpleMarkerSymbol::DrawShape(const DrawContext* ctx, IGeometry* geometry) {
  if (!ctx || !geometry) return E_POINTER;
  const double size = ctx->Pixels(m_size);
  const double outlineWidth = std::max(1.0, ctx->Pixels(m_outlineSize));
  // The lambda captures the pixel sizes by reference, so it is usable only while this call lasts.
  return PaintMarkers(*ctx, geometry, Placement(), [&](cairo_t* cr) {
    // A size of zero or less paints nothing, not even the border, which has its own one-pixel
    // minimum.
    if (size <= 0) return;
    if (ShapePath(cr, m_style, size)) {
      SetSource(cr, m_color);
      if (m_outline) {
        // Keeps the path for the stroke that follows; cairo_fill would clear it. The border is
        // centred on the edge, so a circle of 8 pixels with a border of 2 measures 10 across.
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, outlineWidth);
        SetSource(cr, m_outlineColor);
        cairo_stroke(cr);
      } else {
        cairo_fill(cr);
      }
    } else {
      // A size of 24 pixels gives strokes of 3; a size of 4 would give 0.5 and is raised to 1.
      cairo_set_line_width(cr, std::max(1.0, size / 8));
      SetSource(cr, m_color);
      cairo_stroke(cr);
    }
  });
}

void SimpleMarkerSymbol::Exchange(PropertyArchive& archive) {
  ExchangeMarker(archive);
  archive.Enum(L"Style", m_style);
  archive.Bool(L"Outline", m_outline);
  archive.Double(L"OutlineSize", m_outlineSize);
  archive.Typed(L"OutlineColor", m_outlineColor);
}

}  // namespace hostdisplay
