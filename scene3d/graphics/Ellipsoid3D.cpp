/*
 * Joins the ellipsoid settings to the callout graphic: a changed setting comes back through the
 * hooks as an update or a new extent. The footprint uses the X and Y sizes; Z plays no part in it.
 */
#include "scene3d/graphics/Ellipsoid3D.h"

#include "scene3d/com/ComSupport.h"

namespace halvo {
namespace {

constexpr wchar_t kEllipsoid3DSource[] = L"./Ellipsoid3D";

}  // namespace

void Ellipsoid3D::UpdateExtent() { ExtentAroundCentroid(m_XSize, m_YSize, kEllipsoid3DSource); }

STDMETHODIMP Ellipsoid3D::get_ID(IUID** id) {
  HALVO_FRAME_BEGIN
  return ClassUid(CLSID_Ellipsoid3D, id);
  HALVO_FRAME_END(kEllipsoid3DSource)
}

STDMETHODIMP Ellipsoid3D::Save(IVariantStream* stream) {
  HALVO_FRAME_BEGIN
  if (!stream) return E_POINTER;
  // The ellipsoid settings precede the callout block, and Load must keep to that order.
  SaveEllipsoid(m_Serial, stream);
  Callout3DBase::Save(stream);
  return S_OK;
  HALVO_FRAME_END(kEllipsoid3DSource)
}

STDMETHODIMP Ellipsoid3D::Load(IVariantStream* stream) {
  HALVO_FRAME_BEGIN
  if (!stream) return E_POINTER;
  LoadEllipsoid(m_Serial, stream);
  Callout3DBase::Load(stream);
  return S_OK;
  HALVO_FRAME_END(kEllipsoid3DSource)
}

}  // namespace halvo
