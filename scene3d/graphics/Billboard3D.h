// Billboard3D: a viewer-facing rectangle at a point of the globe, filled with its material, with an optional
// sensor ellipsoid. Stream: width, height, the sensor's items inline, the sensor ratio, then the callout
// graphic's items; without a sensor one null object item stands for the sensor's items.
#pragma once

#include "scene3d/graphics/BillboardBase.h"
#include "typelib/HalvoClassIds.h"

namespace halvo {

class Billboard3D : public BillboardBase,
                    public CComObjectRootEx<CComSingleThreadModel>,
                    public CComCoClass<Billboard3D, &CLSID_Billboard3D>,
                    public IPersistVariant {
 public:
  DECLARE_REGISTRY_RESOURCEID(101)
  BEGIN_COM_MAP(Billboard3D)
    COM_INTERFACE_ENTRY(IBillboard3D)
    COM_INTERFACE_ENTRY2(IDispatch, IBillboard3D)
    COM_INTERFACE_ENTRY(ICallout3D)
    COM_INTERFACE_ENTRY(IWindVaneOrigin3D)
    COM_INTERFACE_ENTRY(IBillboardStandsOver3D)
    COM_INTERFACE_ENTRY(IGraphic3D)
    COM_INTERFACE_ENTRY(IPersistVariant)
    COM_INTERFACE_ENTRY(IUpdate3D)
  END_COM_MAP()

  STDMETHOD(get_ID)(IUID** id) override;
  STDMETHOD(Load)(IVariantStream* stream) override;
  STDMETHOD(Save)(IVariantStream* stream) override;

 protected:
  const wchar_t* Source() const override { return L"./Billboard3D"; }
};

}  // namespace halvo
