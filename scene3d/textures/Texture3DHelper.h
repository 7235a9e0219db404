// Texture3DHelper: makes ready textures in one call, from a BMP file or by drawing a marker symbol into a
// square bitmap filled with the transparency colour (so that only the symbol shows). No state.
#pragma once

#include "host/display/DisplayInterfaces.h"
#include "host/display/SymbolInterfaces.h"
#include "platform/atl/ComModule.h"
#include "typelib/HalvoClassIds.h"
#include "typelib/HalvoDispatch.h"

namespace halvo {

class Texture3DHelper : public CComObjectRootEx<CComSingleThreadModel>,
                        public CComCoClass<Texture3DHelper, &CLSID_Texture3DHelper>,
                        public IDispatchImpl<ITexture3DHelper> {
 public:
  DECLARE_REGISTRY_RESOURCEID(118)
  BEGIN_COM_MAP(Texture3DHelper)
    COM_INTERFACE_ENTRY(ITexture3DHelper)
    COM_INTERFACE_ENTRY2(IDispatch, ITexture3DHelper)
  END_COM_MAP()

  STDMETHOD(CreateBMPTexture)(BSTR uid, BSTR filePath, IRgbColor* transparent, ITexture3D** texture) override;
  // A side of 0 or below (no bitmap can be made) is refused with E_INVALIDARG.
  STDMETHOD(CreateMarkerTexture)(BSTR uid, IMarkerSymbol* markerSymbol, LONG pixelResolution, IRgbColor* transparent,
                                 ITexture3D** texture) override;
};

}  // namespace halvo
