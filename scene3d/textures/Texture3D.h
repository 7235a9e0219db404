// Texture3D: one bitmap texture of the scene: an identifier, the bitmap it owns, an optional transparency
// colour and the GL texture made from them at the first texture-handle request after a change (in the GL
// context current on the calling thread; without one no GL call is made and the texture stays marked).
// Stream: UID, colour object, then the bitmap item (height, width, blue-green-red bytes).
#pragma once

#include <GL/gl.h>

#include "host/data/DataInterfaces.h"
#include "host/display/DisplayInterfaces.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComModule.h"
#include "scene3d/serial/SerialHelper.h"
#include "typelib/HalvoClassIds.h"
#include "typelib/HalvoDispatch.h"

namespace halvo {

class Texture3D : public CComObjectRootEx<CComSingleThreadModel>,
                  public CComCoClass<Texture3D, &CLSID_Texture3D>,
                  public IDispatchImpl<ITexture3D>,
                  public IPersistVariant {
 public:
  DECLARE_REGISTRY_RESOURCEID(117)
  BEGIN_COM_MAP(Texture3D)
    COM_INTERFACE_ENTRY(ITexture3D)
    COM_INTERFACE_ENTRY2(IDispatch, ITexture3D)
    COM_INTERFACE_ENTRY(IPersistVariant)
  END_COM_MAP()

  HRESULT FinalConstruct();
  void FinalRelease();

  STDMETHOD(get_UID)(BSTR* value) override;
  STDMETHOD(put_UID)(BSTR value) override;
  STDMETHOD(get_BitmapHandle)(OLE_HANDLE* value) override;
  STDMETHOD(put_BitmapHandle)(OLE_HANDLE value) override;
  STDMETHOD(get_TransparencyColor)(IRgbColor** value) override;
  STDMETHOD(putref_TransparencyColor)(IRgbColor* value) override;
  STDMETHOD(get_TextureHandle)(OLE_HANDLE* value) override;

  STDMETHOD(get_ID)(IUID** id) override;
  STDMETHOD(Load)(IVariantStream* stream) override;
  STDMETHOD(Save)(IVariantStream* stream) override;

 private:
  void SetBitmap(HBITMAP bitmap);

  CComBSTR m_UID;
  HBITMAP m_BMP = 0;
  GLuint m_Tex = 0;
  CComPtr<IRgbColor> m_TransColor;
  bool m_NeedRegen = true;
  SerialHelper m_Serial;
};

}  // namespace halvo
