/*
 * Keeps a texture by reference with the mode it is painted in, and streams both ahead of the base
 * block. Unlike the colour materials, it writes the texture's items in place rather than as an
 * object of its own.
 */
#include "scene3d/materials/TextureMaterial3D.h"

#include "scene3d/com/ComSupport.h"
#include "scene3d/serial/InlineMember.h"

namespace halvo {
namespace {

constexpr wchar_t kTextureMaterial3DSource[] = L"./TextureMaterial3D";

}  // namespace

// Overrides the base's answer of false; it does not look at the held texture.
STDMETHODIMP TextureMaterial3D::get_Textured(VARIANT_BOOL* value) { return GiveValue(VARIANT_TRUE, value); }

STDMETHODIMP TextureMaterial3D::get_Texture(ITexture3D** value) {
  HALVO_FRAME_BEGIN
  return GiveObject(m_Texture.p, value);
  HALVO_FRAME_END(kTextureMaterial3DSource)
}

STDMETHODIMP TextureMaterial3D::putref_Texture(ITexture3D* value) {
  HALVO_FRAME_BEGIN
  m_Texture = value;
  return S_OK;
  HALVO_FRAME_END(kTextureMaterial3DSource)
}

STDMETHODIMP TextureMaterial3D::get_TextureMode(vexoGLTextureOption* value) { return GiveValue(m_TextureOption, value); }

STDMETHODIMP TextureMaterial3D::put_TextureMode(vexoGLTextureOption value) {
  m_TextureOption = value;
  return S_OK;
}

STDMETHODIMP TextureMaterial3D::get_ID(IUID** id) {
  HALVO_FRAME_BEGIN
  return ClassUid(CLSID_TextureMaterial3D, id);
  HALVO_FRAME_END(kTextureMaterial3DSource)
}

STDMETHODIMP TextureMaterial3D::Save(IVariantStream* stream) {
  HALVO_FRAME_BEGIN
  if (!stream) return E_POINTER;
  // Goes first because Load must meet the texture's items before the mode; both methods have to
  // change together.
  SaveInline(m_Serial, stream, m_Texture);
  m_Serial.SaveInt(stream, m_TextureOption);
  SaveBase(stream);
  return S_OK;
  HALVO_FRAME_END(kTextureMaterial3DSource)
}

STDMETHODIMP TextureMaterial3D::Load(IVariantStream* stream) {
  HALVO_FRAME_BEGIN
  if (!stream) return E_POINTER;
  // The class id is for the texture to be made when none is held. A texture already held is filled
  // in place, so others who hold the same one see the loaded items as well.
  LoadInlineInto(m_Serial, stream, m_Texture, CLSID_Texture3D);
  m_TextureOption = static_cast<vexoGLTextureOption>(m_Serial.LoadInt(stream));
  LoadBase(stream);
  return S_OK;
  HALVO_FRAME_END(kTextureMaterial3DSource)
}

}  // namespace halvo
