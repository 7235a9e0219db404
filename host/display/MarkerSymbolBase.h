// The IMarkerSymbol properties every marker class shares: size (points, new: 8), colour (new: black),
// angle (degrees) and offsets (points).
#pragma once

#include "host/display/MarkerPainting.h"
#include "host/display/PropertyArchive.h"
#include "host/display/SymbolValues.h"

namespace hostdisplay {

// Keeps the shared values and their accessors on top of the marker interface Itf. A derived class
// is left three protected helpers: InitMarker for the starting colour, ExchangeMarker to call from
// its own Exchange, and Placement in the form PaintMarkers takes.
template <class Itf>
class MarkerSymbolBase : public Itf {
 public:
  STDMETHOD(get_Size)(double* size) override { return GetValue(m_size, size); }
  STDMETHOD(put_Size)(double size) override { return SetChecked(&m_size, size, IsSize(size)); }
  STDMETHOD(get_Color)(IColor** color) override { return GetStored(m_color, color); }
  STDMETHOD(put_Color)(IColor* color) override { return StoreColor(color, m_color); }
  STDMETHOD(get_Angle)(double* angle) override { return GetValue(m_angle, angle); }
  STDMETHOD(put_Angle)(double angle) override { return SetChecked(&m_angle, angle, IsNumber(angle)); }
  STDMETHOD(get_XOffset)(double* offset) override { return GetValue(m_xOffset, offset); }
  STDMETHOD(put_XOffset)(double offset) override { return SetChecked(&m_xOffset, offset, IsNumber(offset)); }
  STDMETHOD(get_YOffset)(double* offset) override { return GetValue(m_yOffset, offset); }
  STDMETHOD(put_YOffset)(double offset) override { return SetChecked(&m_yOffset, offset, IsNumber(offset)); }

 protected:
  // The numbers get their defaults from the initialisers below, but the colour is an object that
  // has to be created: m_color is null until this has succeeded.
  HRESULT InitMarker() {
    m_color = MakeColor(0, 0, 0);
    return m_color ? S_OK : E_FAIL;
  }
  // Filled in the order of MarkerPlacement's fields: the angle in degrees, then x and y in points.
  MarkerPlacement Placement() const { return {m_angle, m_xOffset, m_yOffset}; }
  // One description for both directions. Clone and IsEqual work on the stream form, so a property
  // left out here would be missing from copies and ignored in comparisons.
  void ExchangeMarker(PropertyArchive& archive) {
    archive.Typed(L"Color", m_color);
    archive.Double(L"Size", m_size);
    archive.Double(L"Angle", m_angle);
    archive.Double(L"XOffset", m_xOffset);
    archive.Double(L"YOffset", m_yOffset);
  }
  // The caller tests the value and passes the verdict; a refused value leaves the field as it was.
  static HRESULT SetChecked(double* field, double value, bool valid) {
    if (!valid) return E_INVALIDARG;
    *field = value;
    return S_OK;
  }

  CComPtr<IColor> m_color;
  double m_size = 8.0;
  double m_angle = 0;
  double m_xOffset = 0;
  double m_yOffset = 0;
};

}  // namespace hostdisplay
