/*
 * Derives one width and one colour from a stack of line layers, and hands lines and areas to the
 * layer list to draw.
 */
#include "host/display/MultiLayerLineSymbol.h"

#include "host/display/SymbolValues.h"

namespace hostdisplay {

STDMETHODIMP MultiLayerLineSymbol::get_Color(IColor** color) { return TopLayerColor(m_layers, color); }
STDMETHODIMP MultiLayerLineSymbol::put_Color(IColor* color) { return ColorAllLayers(m_layers, color); }

STDMETHODIMP MultiLayerLineSymbol::get_Width(double* width) {
  if (!width) return E_POINTER;
  *width = 0;
  // Layers 4 and 1.5 wide give 4; no layers give 0.
  for (const auto& layer : m_layers.Layers()) {
    double w = 0;
    layer->get_Width(&w);
    *width = std::max(*width, w);
  }
  return S_OK;
}

// Unlike a multi-layer marker's size this does not scale: layers 4 and 1.5 wide set to 3 both
// become 3.
STDMETHODIMP MultiLayerLineSymbol::put_Width(double width) {
  if (!IsSize(width)) return E_INVALIDARG;
  for (const auto& layer : m_layers.Layers()) layer->put_Width(width);
  return S_OK;
}

STDMETHODIMP MultiLayerLineSymbol::DrawShape(const DrawContext* ctx, IGeometry* geometry) {
  if (!ctx || !geometry) return E_POINTER;
  if (GeometryDimension(geometry) < 1) return E_INVALIDARG;
  return m_layers.Draw(*ctx, geometry);
}

}  // namespace hostdisplay
