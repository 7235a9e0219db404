/*
 * Gives the billboard its class ID and its persistence, with both stream methods refusing a null
 * stream before handing the work to the base classes in two steps.
 */
#include "scene3d/graphics/Billboard3D.h"

#include "scene3d/com/ComSupport.h"

namespace halvo {

STDMETHODIMP Billboard3D::get_ID(IUID** id) {
  HALVO_FRAME_BEGIN
  return ClassUid(CLSID_Billboard3D, id);
  HALVO_FRAME_END(Source())
}

STDMETHODIMP Billboard3D::Save(IVariantStream* stream) {
  HALVO_FRAME_BEGIN
  if (!stream) return E_POINTER;
  SaveBillboard(stream);
  Callout3DBase::Save(stream);
  return S_OK;
  HALVO_FRAME_END(Source())
}

STDMETHODIMP Billboard3D::Load(IVariantStream* stream) {
  HALVO_FRAME_BEGIN
  if (!stream) return E_POINTER;
  // The billboard's items come before the callout's, as in Save; swapping the calls here alone
  // would misread stored streams.
  LoadBillboard(stream);
  Callout3DBase::Load(stream);
  return S_OK;
  HALVO_FRAME_END(Source())
}

}  // namespace halvo
