// SimpleMaterial3D: a material of one host colour (white when made), held by reference. Stream: the colour
// object, then the material base block.
#pragma once

#include "host/display/DisplayInterfaces.h"
#include "scene3d/materials/Material3DBase.h"
#include "typelib/HalvoClassIds.h"

namespace halvo {

class SimpleMaterial3D : public Material3DBase,
                         public CComObjectRootEx<CComSingleThreadModel>,
                         public CComCoClass<SimpleMaterial3D, &CLSID_SimpleMaterial3D>,
                         public IDispatchImpl<ISimpleMaterial3D>,
                         public IPersistVariant {
 public:
  DECLARE_REGISTRY_RESOURCEID(115)
  BEGIN_COM_MAP(SimpleMaterial3D)
    COM_INTERFACE_ENTRY(ISimpleMaterial3D)
    COM_INTERFACE_ENTRY2(IDispatch, ISimpleMaterial3D)
    COM_INTERFACE_ENTRY(IMaterial3D)
    COM_INTERFACE_ENTRY(IPersistVariant)
  END_COM_MAP()

  HRESULT FinalConstruct();
  void FinalRelease() { m_RgbColor.Release(); }

  STDMETHOD(get_Color)(IRgbColor** value) override;
  STDMETHOD(putref_Color)(IRgbColor* value) override;
  STDMETHOD(get_ID)(IUID** id) override;
  STDMETHOD(Load)(IVariantStream* stream) override;
  STDMETHOD(Save)(IVariantStream* stream) override;

 private:
  CComPtr<IRgbColor> m_RgbColor;
};

// A new host colour of the components, or null.
CComPtr<IRgbColor> NewRgbColor(LONG red, LONG green, LONG blue);

}  // namespace halvo
