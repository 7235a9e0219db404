// TextureMaterial3D: a material that paints with a texture (stretched once or repeated over the face). Always
// textured, also without a texture. Stream: the texture's own items inline (read back into the texture the
// material holds, or into a new texture when it holds none; one null object item when it has no texture),
// the texture mode, then the material base block.
#pragma once

#include "scene3d/materials/Material3DBase.h"
#include "typelib/HalvoClassIds.h"

namespace halvo {

class TextureMaterial3D : public Material3DBase,
                          public CComObjectRootEx<CComSingleThreadModel>,
                          public CComCoClass<TextureMaterial3D, &CLSID_TextureMaterial3D>,
                          public IDispatchImpl<ITextureMaterial3D>,
                          public IPersistVariant {
 public:
  DECLARE_REGISTRY_RESOURCEID(119)
  BEGIN_COM_MAP(TextureMaterial3D)
    COM_INTERFACE_ENTRY(ITextureMaterial3D)
    COM_INTERFACE_ENTRY2(IDispatch, ITextureMaterial3D)
    COM_INTERFACE_ENTRY(IMaterial3D)
    COM_INTERFACE_ENTRY(IPersistVariant)
  END_COM_MAP()

  HRESULT FinalConstruct() {
    m_TextureOption = vexoGLTextureStretch;
    m_Texture.Release();
    return S_OK;
  }
  void FinalRelease() { m_Texture.Release(); }

  STDMETHOD(get_Textured)(VARIANT_BOOL* value) override;
  STDMETHOD(get_Texture)(ITexture3D** value) override;
  STDMETHOD(putref_Texture)(ITexture3D* value) override;
  STDMETHOD(get_TextureMode)(vexoGLTextureOption* value) override;
  STDMETHOD(put_TextureMode)(vexoGLTextureOption value) override;
  STDMETHOD(get_ID)(IUID** id) override;
  STDMETHOD(Load)(IVariantStream* stream) override;
  STDMETHOD(Save)(IVariantStream* stream) override;

 private:
  CComPtr<ITexture3D> m_Texture;
  vexoGLTextureOption m_TextureOption = vexoGLTextureStretch;
};

}  // namespace halvo
