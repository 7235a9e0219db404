// Font3D: the font of text lying flat on the globe. Stream: the host font as one object item.
#pragma once

#include "scene3d/fonts/Font3DBase.h"
#include "typelib/HalvoClassIds.h"

namespace halvo {

class Font3D : public Font3DBase,
               public CComObjectRootEx<CComSingleThreadModel>,
               public CComCoClass<Font3D, &CLSID_Font3D>,
               public IPersistVariant {
 public:
  DECLARE_REGISTRY_RESOURCEID(106)
  BEGIN_COM_MAP(Font3D)
    COM_INTERFACE_ENTRY(IFont3D)
    COM_INTERFACE_ENTRY2(IDispatch, IFont3D)
    COM_INTERFACE_ENTRY(IPersistVariant)
  END_COM_MAP()

  HRESULT FinalConstruct() { return MakeFont(); }

  STDMETHOD(get_ID)(IUID** id) override;
  STDMETHOD(Load)(IVariantStream* stream) override;
  STDMETHOD(Save)(IVariantStream* stream) override;
};

}  // namespace halvo
