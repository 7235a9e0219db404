// ExtrudedFont3D: flat text raised into walls, with the extrusion settings of the extrusion graphic (depth
// 0.25 when made; no update level). Stream: the host font, walls drawn, depth, transparency, outlining,
// outline symbol, then the walls' material's own items inline.
#pragma once

#include "scene3d/fonts/Font3DBase.h"
#include "scene3d/graphics/ExtrusionProperties.h"
#include "typelib/HalvoClassIds.h"

namespace halvo {

class ExtrudedFont3D : public Font3DBase,
                       public ExtrusionProperties,
                       public IDispatchImpl<IExtrudedFont3D>,
                       public CComObjectRootEx<CComSingleThreadModel>,
                       public CComCoClass<ExtrudedFont3D, &CLSID_ExtrudedFont3D>,
                       public IPersistVariant {
 public:
  DECLARE_REGISTRY_RESOURCEID(105)
  BEGIN_COM_MAP(ExtrudedFont3D)
    COM_INTERFACE_ENTRY(IExtrudedFont3D)
    COM_INTERFACE_ENTRY2(IDispatch, IExtrudedFont3D)
    COM_INTERFACE_ENTRY(IExtrusion3D)
    COM_INTERFACE_ENTRY(IPersistVariant)
    COM_INTERFACE_ENTRY(IFont3D)
  END_COM_MAP()

  ExtrudedFont3D() : ExtrusionProperties(0.25) {}
  HRESULT FinalConstruct() { return MakeFont(); }

  STDMETHOD(get_ID)(IUID** id) override;
  STDMETHOD(Load)(IVariantStream* stream) override;
  STDMETHOD(Save)(IVariantStream* stream) override;
};

}  // namespace halvo
