// Ellipsoid3D: an ellipsoid standing at a point (sensor shapes, sphere points): a callout graphic with the
// ellipsoid settings. Stream: option, grid symbol, X, Y, Z size, then the callout graphic's items.
#pragma once

#include "scene3d/graphics/Callout3DBase.h"
#include "scene3d/graphics/EllipsoidProperties.h"
#include "typelib/HalvoClassIds.h"

namespace halvo {

class Ellipsoid3D : public Callout3DBase,
                    public EllipsoidProperties,
                    public CComObjectRootEx<CComSingleThreadModel>,
                    public CComCoClass<Ellipsoid3D, &CLSID_Ellipsoid3D>,
                    public IPersistVariant {
 public:
  DECLARE_REGISTRY_RESOURCEID(104)
  BEGIN_COM_MAP(Ellipsoid3D)
    COM_INTERFACE_ENTRY(IEllipsoid3D)
    COM_INTERFACE_ENTRY2(IDispatch, IEllipsoid3D)
    COM_INTERFACE_ENTRY(ICallout3D)
    COM_INTERFACE_ENTRY(IGraphic3D)
    COM_INTERFACE_ENTRY(IPersistVariant)
    COM_INTERFACE_ENTRY(IUpdate3D)
  END_COM_MAP()

  STDMETHOD(get_ID)(IUID** id) override;
  STDMETHOD(Load)(IVariantStream* stream) override;
  STDMETHOD(Save)(IVariantStream* stream) override;

 protected:
  void UpdateExtent() override;
  void RaiseLevel(vexoGLUpdateLevel level) override { Raise(level); }
  void FootprintChanged() override { UpdateExtent(); }
};

}  // namespace halvo
