/*
 * Keeps the four angles and the caps flag that cut a sector out of an ellipsoid. Azimuths are
 * wrapped round the circle while inclinations are clamped at the poles, and an accepted value
 * raises the major update level. Save and Load handle the sector's own items first, then the
 * ellipsoid settings, then the callout base, and both have to keep that order.
 */
#include "scene3d/graphics/PartialEllipsoid3D.h"

#include <cmath>

#include "scene3d/com/ComSupport.h"

namespace halvo {
namespace {

constexpr wchar_t kPartialEllipsoid3DSource[] = L"./PartialEllipsoid3D";

}  // namespace

bool NormaliseAzimuth(double degrees, double* normalised) {
  if (!std::isfinite(degrees)) return false;
  // Values already in range return untouched, which keeps 360 apart from 0. Folding 360 to 0 would
  // shrink the default sector from 0 to 360 to nothing.
  if (degrees >= 0 && degrees <= 360) {
    *normalised = degrees;
    return true;
  }
  // fmod is exact, so this ends for every finite value, however many turns it holds.
  const double rest = std::fmod(degrees, 360.0);
  // The remainder takes the sign of the input, so the two sides differ. Above the range 725 gives
  // 5, and whole turns such as 720 give 360. Below it -90 leaves -90 and becomes 270, while -720
  // gives 0.
  if (degrees > 360) {
    *normalised = rest == 0 ? 360.0 : rest;
  } else {
    *normalised = rest == 0 ? 0.0 : rest + 360.0;
  }
  return true;
}

HRESULT PartialEllipsoid3D::PutAzimuth(double value, double* member) {
  if (std::isnan(value)) return E_FAIL;
  // The result goes to a local first, so a refused infinite value leaves the member as it was and
  // raises no level.
  double normalised = 0;
  if (!NormaliseAzimuth(value, &normalised)) return E_FAIL;
  *member = normalised;
  Raise(vexoGLUpdateMajor);
  return S_OK;
}

HRESULT PartialEllipsoid3D::PutInclination(double value, double* member) {
  // NaN has to be caught here: both comparisons of the clamp are false for it, so it would be
  // stored. Infinities pass and end at the limits, and 120 becomes 90.
  if (std::isnan(value)) return E_FAIL;
  *member = value > 90 ? 90 : value < -90 ? -90 : value;
  Raise(vexoGLUpdateMajor);
  return S_OK;
}

STDMETHODIMP PartialEllipsoid3D::get_StartAzimuth(double* value) { return GiveValue(m_SAzimuth, value); }
STDMETHODIMP PartialEllipsoid3D::put_StartAzimuth(double value) { return PutAzimuth(value, &m_SAzimuth); }
STDMETHODIMP PartialEllipsoid3D::get_EndAzimuth(double* value) { return GiveValue(m_EAzimuth, value); }
// Start and end are not compared with each other, so a sector from 350 to 10 is stored just like
// that.
STDMETHODIMP PartialEllipsoid3D::put_EndAzimuth(double value) { return PutAzimuth(value, &m_EAzimuth); }
STDMETHODIMP PartialEllipsoid3D::get_StartInclination(double* value) { return GiveValue(m_SInclination, value); }
STDMETHODIMP PartialEllipsoid3D::put_StartInclination(double value) { return PutInclination(value, &m_SInclination); }
STDMETHODIMP PartialEllipsoid3D::get_EndInclination(double* value) { return GiveValue(m_EInclination, value); }
STDMETHODIMP PartialEllipsoid3D::put_EndInclination(double value) { return PutInclination(value, &m_EInclination); }

STDMETHODIMP PartialEllipsoid3D::get_ShowCaps(VARIANT_BOOL* value) {
  return GiveValue(m_ShowCaps ? VARIANT_TRUE : VARIANT_FALSE, value);
}

STDMETHODIMP PartialEllipsoid3D::put_ShowCaps(VARIANT_BOOL value) {
  // Only VARIANT_TRUE (-1) switches the caps on; 1 counts as off.
  m_ShowCaps = value == VARIANT_TRUE;
  Raise(vexoGLUpdateMajor);
  return S_OK;
}

// The angles play no part: a narrow sector gets the same extent as the whole ellipsoid, so the
// angle setters need not recompute it.
void PartialEllipsoid3D::UpdateExtent() { ExtentAroundCentroid(m_XSize, m_YSize, kPartialEllipsoid3DSource); }

STDMETHODIMP PartialEllipsoid3D::get_ID(IUID** id) {
  HALVO_FRAME_BEGIN
  return ClassUid(CLSID_PartialEllipsoid3D, id);
  HALVO_FRAME_END(kPartialEllipsoid3DSource)
}

STDMETHODIMP PartialEllipsoid3D::Save(IVariantStream* stream) {
  HALVO_FRAME_BEGIN
  if (!stream) return E_POINTER;
  m_Serial.SaveDouble(stream, m_SAzimuth);
  m_Serial.SaveDouble(stream, m_EAzimuth);
  m_Serial.SaveDouble(stream, m_SInclination);
  m_Serial.SaveDouble(stream, m_EInclination);
  m_Serial.SaveBool(stream, m_ShowCaps);
  SaveEllipsoid(m_Serial, stream);
  Callout3DBase::Save(stream);
  return S_OK;
  HALVO_FRAME_END(kPartialEllipsoid3DSource)
}

STDMETHODIMP PartialEllipsoid3D::Load(IVariantStream* stream) {
  HALVO_FRAME_BEGIN
  if (!stream) return E_POINTER;
  m_SAzimuth = m_Serial.LoadDouble(stream);
  m_EAzimuth = m_Serial.LoadDouble(stream);
  m_SInclination = m_Serial.LoadDouble(stream);
  m_EInclination = m_Serial.LoadDouble(stream);
  m_ShowCaps = m_Serial.LoadBool(stream);
  LoadEllipsoid(m_Serial, stream);
  Callout3DBase::Load(stream);
  return S_OK;
  HALVO_FRAME_END(kPartialEllipsoid3DSource)
}

}  // namespace halvo
