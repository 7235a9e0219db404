// Callout3DBase: the base of the point graphics: a callout line from the graphic to an anchor location (drawn
// with a host simple line symbol when enabled) and a wind vane. Its stream is the graphic base block followed
// by the enable flag, line symbol, anchor, wind vane azimuth and size.
#pragma once

#include "host/display/SymbolInterfaces.h"
#include "scene3d/graphics/Graphic3DBase.h"

namespace halvo {

class Callout3DBase : public Graphic3DBase, public IDispatchImpl<ICallout3D> {
 public:
  Callout3DBase();

  STDMETHOD(get_EnableCallout)(VARIANT_BOOL* value) override;
  STDMETHOD(put_EnableCallout)(VARIANT_BOOL value) override;
  STDMETHOD(get_CalloutLineSymbol)(ISimpleLineSymbol** value) override;
  STDMETHOD(putref_CalloutLineSymbol)(ISimpleLineSymbol* value) override;
  STDMETHOD(get_CalloutAnchorLocation)(IPoint** value) override;
  STDMETHOD(putref_CalloutAnchorLocation)(IPoint* value) override;
  STDMETHOD(get_WindVaneAzimuth)(double* value) override;
  STDMETHOD(put_WindVaneAzimuth)(double value) override;
  STDMETHOD(get_WindVaneSize)(double* value) override;
  STDMETHOD(put_WindVaneSize)(double value) override;

  HRESULT Load(IVariantStream* stream);
  HRESULT Save(IVariantStream* stream);

 protected:
  VARIANT_BOOL m_EnableCallout = VARIANT_FALSE;
  CComPtr<ISimpleLineSymbol> m_CalloutLineSymbol;
  CComPtr<IPoint> m_CalloutAnchorPint;
  double m_WindVaneAzimuth = 0;
  double m_WindVaneSize = 0;
};

}  // namespace halvo
