/*
 * Presents a stack of marker layers as one marker. Angle and offsets are read from the front layer
 * through TopValue and written to all through SetAll, while size is the maximum over the layers
 * and is written as a scale factor.
 */
#include "host/display/MultiLayerMarkerSymbol.h"

#include "host/display/SymbolValues.h"

namespace hostdisplay {

// The member pointer names an interface method, so the call still reaches the layer's own
// override. Without layers the value is 0 with S_OK.
HRESULT MultiLayerMarkerSymbol::TopValue(HRESULT (IMarkerSymbol::*getter)(double*), double* value) const {
  if (!value) return E_POINTER;
  *value = 0;
  return m_layers.Layers().empty() ? S_OK : (m_layers.Layers().front()->*getter)(value);
}

// The value is checked once here; what the single layers return is ignored.
HRESULT MultiLayerMarkerSymbol::SetAll(HRESULT (IMarkerSymbol::*setter)(double), double value) {
  if (!IsNumber(value)) return E_INVALIDARG;
  for (const auto& layer : m_layers.Layers()) (layer.p->*setter)(value);
  return S_OK;
}

STDMETHODIMP MultiLayerMarkerSymbol::get_Size(double* size) {
  if (!size) return E_POINTER;
  *size = 0;
  for (const auto& layer : m_layers.Layers()) {
    double s = 0;
    layer->get_Size(&s);
    *size = std::max(*size, s);
  }
  return S_OK;
}

STDMETHODIMP MultiLayerMarkerSymbol::put_Size(double size) {
  if (!IsSize(size)) return E_INVALIDARG;
  // Taken before the loop, since resizing the layers changes what get_Size reports.
  double largest = 0;
  get_Size(&largest);
  for (const auto& layer : m_layers.Layers()) {
    double s = 0;
    layer->get_Size(&s);
    // Layers of 12 and 6 set to 24 become 24 and 12. When all are 0 there is no proportion to
    // keep, and each takes the new size.
    layer->put_Size(largest > 0 ? s * size / largest : size);
  }
  return S_OK;
}

STDMETHODIMP MultiLayerMarkerSymbol::get_Angle(double* angle) { return TopValue(&IMarkerSymbol::get_Angle, angle); }
STDMETHODIMP MultiLayerMarkerSymbol::put_Angle(double angle) { return SetAll(&IMarkerSymbol::put_Angle, angle); }
STDMETHODIMP MultiLayerMarkerSymbol::get_XOffset(double* offset) { return TopValue(&IMarkerSymbol::get_XOffset, offset); }
STDMETHODIMP MultiLayerMarkerSymbol::put_XOffset(double offset) { return SetAll(&IMarkerSymbol::put_XOffset, offset); }
STDMETHODIMP MultiLayerMarkerSymbol::get_YOffset(double* offset) { return TopValue(&IMarkerSymbol::get_YOffset, offset); }
STDMETHODIMP MultiLayerMarkerSymbol::put_YOffset(double offset) { return SetAll(&IMarkerSymbol::put_YOffset, offset); }

STDMETHODIMP MultiLayerMarkerSymbol::DrawShape(const DrawContext* ctx, IGeometry* geometry) {
  if (!ctx || !geometry) return E_POINTER;
  if (GeometryDimension(geometry) != 0) return E_INVALIDARG;
  return m_layers.Draw(*ctx, geometry);
}

}  // namespace hostdisplay
