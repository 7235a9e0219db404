/*
 * Holds three angles and passes them in and out one by one, all together or through a stream. The
 * setters refuse NaN and otherwise neither wrap nor clamp, so 725 reads back as 725. The three
 * stream values have no names, only their order, which Save and Load share.
 */
#include "scene3d/graphics/Orientation3D.h"

#include "scene3d/com/ComSupport.h"

namespace halvo {
namespace {

constexpr wchar_t kOrientation3DSource[] = L"./Orientation3D";

// The test comes before the store, so a refused NaN leaves the earlier angle in place.
HRESULT StoreAngle(double value, double& field) {
  if (std::isnan(value)) return E_FAIL;
  field = value;
  return S_OK;
}

}  // namespace

STDMETHODIMP Orientation3D::get_Heading(double* value) { return GiveValue(m_Heading, value); }
STDMETHODIMP Orientation3D::put_Heading(double value) { return StoreAngle(value, m_Heading); }
STDMETHODIMP Orientation3D::get_Pitch(double* value) { return GiveValue(m_Pitch, value); }
STDMETHODIMP Orientation3D::put_Pitch(double value) { return StoreAngle(value, m_Pitch); }
STDMETHODIMP Orientation3D::get_Roll(double* value) { return GiveValue(m_Roll, value); }
STDMETHODIMP Orientation3D::put_Roll(double value) { return StoreAngle(value, m_Roll); }

STDMETHODIMP Orientation3D::QueryOrientation(double* heading, double* pitch, double* roll) {
  // All three pointers are tested before the first write, so a failed call has changed none of the
  // caller's variables.
  if (!heading || !pitch || !roll) return E_POINTER;
  *heading = m_Heading;
  *pitch = m_Pitch;
  *roll = m_Roll;
  return S_OK;
}

STDMETHODIMP Orientation3D::PutOrientation(double heading, double pitch, double roll) {
  // Tested together before anything is stored, so the orientation is not left half changed: (10,
  // NaN, 5) keeps the old heading as well.
  if (std::isnan(heading) || std::isnan(pitch) || std::isnan(roll)) return E_FAIL;
  m_Heading = heading;
  m_Pitch = pitch;
  m_Roll = roll;
  return S_OK;
}

STDMETHODIMP Orientation3D::get_ID(IUID** id) {
  HALVO_FRAME_BEGIN
  return ClassUid(CLSID_Orientation3D, id);
  HALVO_FRAME_END(kOrientation3DSource)
}

STDMETHODIMP Orientation3D::Load(IVariantStream* stream) {
  HALVO_FRAME_BEGIN
  if (!stream) return E_POINTER;
  m_Heading = m_Serial.LoadDouble(stream);
  m_Pitch = m_Serial.LoadDouble(stream);
  m_Roll = m_Serial.LoadDouble(stream);
  return S_OK;
  HALVO_FRAME_END(kOrientation3DSource)
}

STDMETHODIMP Orientation3D::Save(IVariantStream* stream) {
  HALVO_FRAME_BEGIN
  if (!stream) return E_POINTER;
  m_Serial.SaveDouble(stream, m_Heading);
  m_Serial.SaveDouble(stream, m_Pitch);
  m_Serial.SaveDouble(stream, m_Roll);
  return S_OK;
  HALVO_FRAME_END(kOrientation3DSource)
}

}  // namespace halvo
