/*
 * Answers for a stack of fill layers by passing outline calls to the front layer and drawing to
 * the whole list.
 */
#include "host/display/MultiLayerFillSymbol.h"

namespace hostdisplay {

STDMETHODIMP MultiLayerFillSymbol::get_Outline(ILineSymbol** outline) {
  if (!outline) return E_POINTER;
  *outline = nullptr;
  return m_layers.Layers().empty() ? S_OK : m_layers.Layers().front()->get_Outline(outline);
}

// Without layers the outline is dropped and the call still succeeds.
STDMETHODIMP MultiLayerFillSymbol::put_Outline(ILineSymbol* outline) {
  return m_layers.Layers().empty() ? S_OK : m_layers.Layers().front()->put_Outline(outline);
}

// Only areas (dimension 2) are filled.
STDMETHODIMP MultiLayerFillSymbol::DrawShape(const DrawContext* ctx, IGeometry* geometry) {
  if (!ctx || !geometry) return E_POINTER;
  if (GeometryDimension(geometry) != 2) return E_INVALIDARG;
  return m_layers.Draw(*ctx, geometry);
}

}  // namespace hostdisplay
