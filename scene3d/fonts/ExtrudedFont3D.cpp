/*
 * Stores and restores an extruded font by joining three sources in one stream: the base class's
 * font, the extrusion settings and the walls' material.
 */
#include "scene3d/fonts/ExtrudedFont3D.h"

#include "scene3d/com/ComSupport.h"

namespace halvo {
namespace {

constexpr wchar_t kExtrudedFont3DSource[] = L"./ExtrudedFont3D";

}  // namespace

STDMETHODIMP ExtrudedFont3D::get_ID(IUID** id) {
  HALVO_FRAME_BEGIN
  return ClassUid(CLSID_ExtrudedFont3D, id);
  HALVO_FRAME_END(kExtrudedFont3DSource)
}

STDMETHODIMP ExtrudedFont3D::Save(IVariantStream* stream) {
  HALVO_FRAME_BEGIN
  if (!stream) return E_POINTER;
  SaveFont(stream);
  SaveSettings(m_Serial, stream);
  // Without a material this raises E_POINTER, which the frame logs and answers as E_FAIL.
  Need<IPersistVariant>(m_ExtMaterial)->Save(stream);
  return S_OK;
  HALVO_FRAME_END(kExtrudedFont3DSource)
}

STDMETHODIMP ExtrudedFont3D::Load(IVariantStream* stream) {
  HALVO_FRAME_BEGIN
  if (!stream) return E_POINTER;
  // The reads must keep the order of the writes in Save.
  LoadFont(stream);
  LoadSettings(m_Serial, stream);
  Need<IPersistVariant>(m_ExtMaterial)->Load(stream);
  return S_OK;
  HALVO_FRAME_END(kExtrudedFont3DSource)
}

}  // namespace halvo
