/*
 * Strokes the device-space parts of a geometry with a colour, a width in points and a dash pattern
 * picked by the style. DrawShape converts the width to pixels and scales the pattern by it.
 */
#include "host/display/SimpleLineSymbol.h"

#include <cairo.h>

#include "host/display/SymbolValues.h"

namespace hostdisplay {
namespace {

// The dash pattern of a style, in line widths (marks and gaps alternate).
std::vector<double> DashesOf(vexoSimpleLineStyle style) {
  // Each pattern repeats within 16 widths: 6+2+2+2+2+2 is 16, and 4+4 fits twice. Styles without a
  // pattern return an empty list, which means an unbroken line.
  switch (style) {
    case vexoSLSDash: return {12, 4};
    case vexoSLSDot: return {4, 4};
    case vexoSLSDashDot: return {10, 2, 2, 2};
    case vexoSLSDashDotDot: return {6, 2, 2, 2, 2, 2};
    default: return {};
  }
}

}  // namespace

HRESULT SimpleLineSymbol::FinalConstruct() {
  m_color = MakeColor(0, 0, 0);
  return m_color ? S_OK : E_FAIL;
}

STDMETHODIMP SimpleLineSymbol::get_Color(IColor** color) { return GetStored(m_color, color); }

STDMETHODIMP SimpleLineSymbol::put_Color(IColor* color) {
  MarkDirty();
  return StoreColor(color, m_color);
}

STDMETHODIMP SimpleLineSymbol::get_Width(double* width) { return GetValue(m_width, width); }

STDMETHODIMP SimpleLineSymbol::put_Width(double width) {
  if (!IsSize(width)) return E_INVALIDARG;
  m_width = width;
  MarkDirty();
  return S_OK;
}

STDMETHODIMP SimpleLineSymbol::get_Style(vexoSimpleLineStyle* style) {
  if (!style) return E_POINTER;
  *style = m_style;
  return S_OK;
}

STDMETHODIMP SimpleLineSymbol::put_Style(vexoSimpleLineStyle style) {
  if (style < vexoSLSSolid || style > vexoSLSInsideFrame) return E_INVALIDARG;
  m_style = style;
  MarkDirty();
  return S_OK;
}

STDMETHODIMP SimpleLineSymbol::DrawShape(const DrawContext* ctx, IGeometry* geometry) {
  if (!ctx || !geometry) return E_POINTER;
  // Points have no length to stroke.
  if (GeometryDimension(geometry) < 1) return E_INVALIDARG;
  std::vector<DevicePart> parts;
  HRESULT hr = CollectDeviceParts(*ctx, geometry, &parts);
  // The null style is tested after collecting, so a failure with the geometry is still reported
  // for it.
  if (FAILED(hr) || m_style == vexoSLSNull) return hr;
  // The dashes below use this raised width: at 0.25 pixels the line is 1 wide, with dashes of 12
  // and gaps of 4 pixels.
  const double width = std::max(1.0, ctx->Pixels(m_width));
  std::vector<double> dashes = DashesOf(m_style);
  for (double& d : dashes) d *= width;
  // Cairo caps every dash, so round or square caps would lengthen each mark by a full width and
  // shrink a gap of 2 widths to 1.
  StrokeParts(*ctx, parts, m_color, width, dashes, CAIRO_LINE_CAP_BUTT, CAIRO_LINE_JOIN_ROUND);
  return S_OK;
}

void SimpleLineSymbol::Exchange(PropertyArchive& archive) {
  archive.Typed(L"Color", m_color);
  archive.Double(L"Width", m_width);
  archive.Enum(L"Style", m_style);
}

}  // namespace hostdisplay
