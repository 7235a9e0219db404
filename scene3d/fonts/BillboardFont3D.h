// BillboardFont3D: the font of text facing the viewer (the labels of billboards, the library's default font).
// Stream: the host font as one object item.
#pragma once

#include "scene3d/fonts/Font3DBase.h"
#include "typelib/HalvoClassIds.h"

namespace halvo {

class BillboardFont3D : public Font3DBase,
                        public IDispatchImpl<IBillboardFont3D>,
                        public CComObjectRootEx<CComSingleThreadModel>,
                        public CComCoClass<BillboardFont3D, &CLSID_BillboardFont3D>,
                        public IPersistVariant {
 public:
  DECLARE_REGISTRY_RESOURCEID(102)
  BEGIN_COM_MAP(BillboardFont3D)
    COM_INTERFACE_ENTRY(IBillboardFont3D)
    COM_INTERFACE_ENTRY2(IDispatch, IBillboardFont3D)
    COM_INTERFACE_ENTRY(IFont3D)
    COM_INTERFACE_ENTRY(IPersistVariant)
  END_COM_MAP()

  HRESULT FinalConstruct() { return MakeFont(); }

  STDMETHOD(get_ID)(IUID** id) override;
  STDMETHOD(Load)(IVariantStream* stream) override;
  STDMETHOD(Save)(IVariantStream* stream) override;
};

}  // namespace halvo
