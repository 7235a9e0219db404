/*
 * Answers for the flat font's identity and persistence. Load and Save refuse a null stream before
 * the base class uses it, and anything thrown later is logged under this class's source name.
 */
#include "scene3d/fonts/Font3D.h"

#include "scene3d/com/ComSupport.h"

namespace halvo {
namespace {

constexpr wchar_t kFont3DSource[] = L"./Font3D";

}  // namespace

STDMETHODIMP Font3D::get_ID(IUID** id) {
  HALVO_FRAME_BEGIN
  return ClassUid(CLSID_Font3D, id);
  HALVO_FRAME_END(kFont3DSource)
}

STDMETHODIMP Font3D::Save(IVariantStream* stream) {
  HALVO_FRAME_BEGIN
  if (!stream) return E_POINTER;
  SaveFont(stream);
  return S_OK;
  HALVO_FRAME_END(kFont3DSource)
}

STDMETHODIMP Font3D::Load(IVariantStream* stream) {
  HALVO_FRAME_BEGIN
  if (!stream) return E_POINTER;
  LoadFont(stream);
  return S_OK;
  HALVO_FRAME_END(kFont3DSource)
}

}  // namespace halvo
