// GradientMaterial3D: a material of two host colours, a gradient from the start colour (white when made) to
// the end colour (black). Stream: start colour, end colour, then the material base block.
#pragma once

#include "host/display/DisplayInterfaces.h"
#include "scene3d/materials/Material3DBase.h"
#include "typelib/HalvoClassIds.h"

namespace halvo {

class GradientMaterial3D : public Material3DBase,
                           public CComObjectRootEx<CComSingleThreadModel>,
                           public CComCoClass<GradientMaterial3D, &CLSID_GradientMaterial3D>,
                           public IDispatchImpl<IGradientMaterial3D>,
                           public IPersistVariant {
 public:
  DECLARE_REGISTRY_RESOURCEID(109)
  BEGIN_COM_MAP(GradientMaterial3D)
    COM_INTERFACE_ENTRY(IGradientMaterial3D)
    COM_INTERFACE_ENTRY2(IDispatch, IGradientMaterial3D)
    COM_INTERFACE_ENTRY(IMaterial3D)
    COM_INTERFACE_ENTRY(IPersistVariant)
  END_COM_MAP()

  HRESULT FinalConstruct();
  void FinalRelease() {
    m_StartColor.Release();
    m_EndColor.Release();
  }

  STDMETHOD(get_StartColor)(IRgbColor** value) override;
  STDMETHOD(putref_StartColor)(IRgbColor* value) override;
  STDMETHOD(get_EndColor)(IRgbColor** value) override;
  STDMETHOD(putref_EndColor)(IRgbColor* value) override;
  STDMETHOD(get_ID)(IUID** id) override;
  STDMETHOD(Load)(IVariantStream* stream) override;
  STDMETHOD(Save)(IVariantStream* stream) override;

 private:
  CComPtr<IRgbColor> m_StartColor;
  CComPtr<IRgbColor> m_EndColor;
};

}  // namespace halvo
