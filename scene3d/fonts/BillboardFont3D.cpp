/*
 * Gives the billboard font its class identity and its persistence, which adds nothing to what the
 * base class reads and writes. A null stream answers E_POINTER; an exception on the way is logged
 * and becomes E_FAIL.
 */
#include "scene3d/fonts/BillboardFont3D.h"

#include "scene3d/com/ComSupport.h"

namespace halvo {
namespace {

constexpr wchar_t kBillboardFont3DSource[] = L"./BillboardFont3D";

}  // namespace

STDMETHODIMP BillboardFont3D::get_ID(IUID** id) {
  HALVO_FRAME_BEGIN
  return ClassUid(CLSID_BillboardFont3D, id);
  HALVO_FRAME_END(kBillboardFont3DSource)
}

STDMETHODIMP BillboardFont3D::Save(IVariantStream* stream) {
  HALVO_FRAME_BEGIN
  if (!stream) return E_POINTER;
  SaveFont(stream);
  return S_OK;
  HALVO_FRAME_END(kBillboardFont3DSource)
}

STDMETHODIMP BillboardFont3D::Load(IVariantStream* stream) {
  HALVO_FRAME_BEGIN
  if (!stream) return E_POINTER;
  LoadFont(stream);
  return S_OK;
  HALVO_FRAME_END(kBillboardFont3DSource)
}

}  // namespace halvo
