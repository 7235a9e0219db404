// ExtrusionProperties: the IExtrusion3D settings shared by the extrusion graphic and the extruded font: walls
// drawn, automatic depth (down to the globe), depth in GL units, the walls' material and opacity (0 to 255),
// and the outline with its host line symbol. The owner learns of each accepted change through Changed.
#pragma once

#include "host/data/StreamInterfaces.h"
#include "host/display/SymbolInterfaces.h"
#include "scene3d/serial/SerialHelper.h"
#include "typelib/HalvoDispatch.h"

namespace halvo {

class ExtrusionProperties : public IDispatchImpl<IExtrusion3D> {
 public:
  explicit ExtrusionProperties(double depth);
  virtual ~ExtrusionProperties() = default;

  STDMETHOD(get_EnableExtrusion)(VARIANT_BOOL* value) override;
  STDMETHOD(put_EnableExtrusion)(VARIANT_BOOL value) override;
  STDMETHOD(get_EnableAutoExtrusionDepth)(VARIANT_BOOL* value) override;
  STDMETHOD(put_EnableAutoExtrusionDepth)(VARIANT_BOOL value) override;
  STDMETHOD(get_ExtrusionDepth)(double* value) override;
  STDMETHOD(put_ExtrusionDepth)(double value) override;
  STDMETHOD(get_ExtrusionMaterial)(IMaterial3D** value) override;
  STDMETHOD(putref_ExtrusionMaterial)(IMaterial3D* value) override;
  STDMETHOD(get_ExtrusionTransparency)(LONG* value) override;
  STDMETHOD(put_ExtrusionTransparency)(LONG value) override;
  STDMETHOD(get_EnableOutlining)(VARIANT_BOOL* value) override;
  STDMETHOD(put_EnableOutlining)(VARIANT_BOOL value) override;
  STDMETHOD(get_OutlineLineSymbol)(ISimpleLineSymbol** value) override;
  STDMETHOD(putref_OutlineLineSymbol)(ISimpleLineSymbol* value) override;

 protected:
  virtual void Changed() {}
  // After an accepted transparency and after a new outline symbol.
  virtual void TransparencyChanged() {}
  virtual void OutlineChanged() {}
  // Walls drawn, depth, transparency, outlining, outline symbol.
  void SaveSettings(SerialHelper& serial, IVariantStream* stream);
  void LoadSettings(SerialHelper& serial, IVariantStream* stream);

  VARIANT_BOOL m_EnableExtrusion = VARIANT_TRUE;
  VARIANT_BOOL m_AutoExtrusionDepth = VARIANT_TRUE;
  double m_ExtDepth;
  CComPtr<IMaterial3D> m_ExtMaterial;
  LONG m_ExtTransparency = 255;
  VARIANT_BOOL m_EnableOutlining = VARIANT_TRUE;
  CComPtr<ISimpleLineSymbol> m_ExtOutlineSymbol;
};

}  // namespace halvo
