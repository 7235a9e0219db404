/*
 * Paints an area in the device space of a cairo context: first the solid fill or hatch chosen by
 * the style, then the outline. The colour and outline exist from FinalConstruct on and can be
 * replaced through the setters, which mark the object as changed; Exchange passes the same three
 * properties to an archive.
 */
#include "host/display/SimpleFillSymbol.h"

#include <cairo.h>

#include "host/display/FillPainting.h"
#include "host/display/SymbolValues.h"

namespace hostdisplay {
namespace {

constexpr double kHatchSpacingPoints = 8.0;

}  // namespace

HRESULT SimpleFillSymbol::FinalConstruct() {
  m_color = MakeColor(0, 0, 0);
  HRESULT hr = CreateLocalObject(CLSID_SimpleLineSymbol, IID_ILineSymbol, reinterpret_cast<void**>(&m_outline));
  // A missing colour gives E_FAIL whatever the outline's result; otherwise the outline's result
  // stands.
  return m_color ? hr : E_FAIL;
}

STDMETHODIMP SimpleFillSymbol::get_Color(IColor** color) { return GetStored(m_color, color); }

STDMETHODIMP SimpleFillSymbol::put_Color(IColor* color) {
  MarkDirty();
  return StoreColor(color, m_color);
}

STDMETHODIMP SimpleFillSymbol::get_Outline(ILineSymbol** outline) { return GetStored(m_outline, outline); }

STDMETHODIMP SimpleFillSymbol::put_Outline(ILineSymbol* outline) {
  m_outline = CopyOf(outline);
  MarkDirty();
  return S_OK;
}

STDMETHODIMP SimpleFillSymbol::get_Style(vexoSimpleFillStyle* style) {
  if (!style) return E_POINTER;
  *style = m_style;
  return S_OK;
}

STDMETHODIMP SimpleFillSymbol::put_Style(vexoSimpleFillStyle style) {
  // A range test, so it relies on the styles being numbered between these two ends.
  if (style < vexoSFSSolid || style > vexoSFSDiagonalCross) return E_INVALIDARG;
  m_style = style;
  MarkDirty();
  return S_OK;
}

STDMETHODIMP SimpleFillSymbol::DrawShape(const DrawContext* ctx, IGeometry* geometry) {
  if (!ctx || !geometry) return E_POINTER;
  std::vector<DevicePart> rings;
  HRESULT hr = CollectArea(*ctx, geometry, &rings);
  if (FAILED(hr)) return hr;
  const double spacing = ctx->Pixels(kHatchSpacingPoints);
  cairo_t* cr = ctx->cr;
  switch (m_style) {
    case vexoSFSSolid:
      // Save and restore keep the fill rule and source colour from reaching later drawing on the
      // shared context.
      cairo_save(cr);
      cairo_new_path(cr);
      AppendPath(cr, rings);
      // Even-odd leaves holes open whatever way their rings run: a point inside both an outer and
      // an inner ring is enclosed twice, so it stays unpainted.
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      SetSource(cr, m_color);
      cairo_fill(cr);
      cairo_restore(cr);
      break;
    case vexoSFSHorizontal: PaintHatch(*ctx, rings, m_color, 0, spacing); break;
    case vexoSFSVertical: PaintHatch(*ctx, rings, m_color, 90, spacing); break;
    case vexoSFSForwardDiagonal: PaintHatch(*ctx, rings, m_color, -45, spacing); break;
    case vexoSFSBackwardDiagonal: PaintHatch(*ctx, rings, m_color, 45, spacing); break;
    case vexoSFSCross:
      PaintHatch(*ctx, rings, m_color, 0, spacing);
      PaintHatch(*ctx, rings, m_color, 90, spacing);
      break;
    case vexoSFSDiagonalCross:
      PaintHatch(*ctx, rings, m_color, 45, spacing);
      PaintHatch(*ctx, rings, m_color, -45, spacing);
      break;
    // The hollow style lands here and goes straight on to the outline.
    default: break;
  }
  // Comes last so that the border lies over the edge of the fill.
  return PaintOutline(*ctx, m_outline, geometry);
}

void SimpleFillSymbol::Exchange(PropertyArchive& archive) {
  archive.Typed(L"Color", m_color);
  archive.Typed(L"Outline", m_outline);
  archive.Enum(L"Style", m_style);
}

}  // namespace hostdisplay
