/*
 * Stores one label's settings behind simple getters and setters and streams them in a fixed order.
 * The setters check and store but notify nobody, so an owner has to read the label again to see a
 * change. Both ways of setting the text, the property and the stream, replace a null string before
 * assigning it.
 */
#include "scene3d/graphics/BillboardLabel3D.h"

#include "scene3d/com/ComSupport.h"

namespace halvo {
namespace {

constexpr wchar_t kBillboardLabel3DSource[] = L"./BillboardLabel3D";

}  // namespace

// ATL calls this once the object is built and before a client receives it, so the text is set
// before the first get_Text or Save.
HRESULT BillboardLabel3D::FinalConstruct() {
  m_Text = L"";
  return S_OK;
}

STDMETHODIMP BillboardLabel3D::get_Text(BSTR* value) {
  HALVO_FRAME_BEGIN
  return GiveString(m_Text, value);
  HALVO_FRAME_END(kBillboardLabel3DSource)
}

STDMETHODIMP BillboardLabel3D::put_Text(BSTR value) {
  // A null BSTR is a legal argument and is replaced here rather than stored.
  HALVO_FRAME_BEGIN
  m_Text = value ? value : L"";
  return S_OK;
  HALVO_FRAME_END(kBillboardLabel3DSource)
}

STDMETHODIMP BillboardLabel3D::get_Angle(double* value) { return GiveValue(m_Angle, value); }

STDMETHODIMP BillboardLabel3D::put_Angle(double value) {
  // NaN is refused and the old angle stays. Other values are kept as given, without wrapping: 370
  // is stored and read back as 370.
  if (std::isnan(value)) return E_FAIL;
  m_Angle = value;
  return S_OK;
}

STDMETHODIMP BillboardLabel3D::get_HAOption(vexoGLHAlignOption* value) { return GiveValue(m_HAOption, value); }

STDMETHODIMP BillboardLabel3D::put_HAOption(vexoGLHAlignOption value) {
  m_HAOption = value;
  return S_OK;
}

STDMETHODIMP BillboardLabel3D::get_AutoArrange(VARIANT_BOOL* value) { return GiveValue(m_AutoArrange, value); }

// Leaves the manual radius untouched, so a radius set earlier is still there when automatic
// placement is switched off again.
STDMETHODIMP BillboardLabel3D::put_AutoArrange(VARIANT_BOOL value) {
  m_AutoArrange = value;
  return S_OK;
}

STDMETHODIMP BillboardLabel3D::get_ManualRadius(double* value) { return GiveValue(m_ManualRadius, value); }

STDMETHODIMP BillboardLabel3D::put_ManualRadius(double value) {
  if (std::isnan(value)) return E_FAIL;
  // Does not switch automatic placement off; a caller who wants both changes makes both calls.
  m_ManualRadius = value;
  return S_OK;
}

STDMETHODIMP BillboardLabel3D::get_ID(IUID** id) {
  HALVO_FRAME_BEGIN
  return ClassUid(CLSID_BillboardLabel3D, id);
  HALVO_FRAME_END(kBillboardLabel3DSource)
}

STDMETHODIMP BillboardLabel3D::Save(IVariantStream* stream) {
  HALVO_FRAME_BEGIN
  if (!stream) return E_POINTER;
  // The calls pass no field names, so position alone ties a value to its field, and Load must read
  // in this same order.
  m_Serial.SaveBSTR(stream, m_Text);
  m_Serial.SaveDouble(stream, m_Angle);
  m_Serial.SaveInt(stream, m_HAOption);
  m_Serial.SaveVarBool(stream, m_AutoArrange);
  m_Serial.SaveDouble(stream, m_ManualRadius);
  return S_OK;
  HALVO_FRAME_END(kBillboardLabel3DSource)
}

STDMETHODIMP BillboardLabel3D::Load(IVariantStream* stream) {
  HALVO_FRAME_BEGIN
  if (!stream) return E_POINTER;
  CComBSTR text = m_Serial.LoadBSTR(stream);
  // The loaded string may be null, so it gets the same replacement as in put_Text.
  m_Text = text.m_str ? text.m_str : L"";
  m_Angle = m_Serial.LoadDouble(stream);
  // The alignment was written as a plain integer and is cast back to the enumeration here.
  m_HAOption = static_cast<vexoGLHAlignOption>(m_Serial.LoadInt(stream));
  m_AutoArrange = m_Serial.LoadVarBool(stream);
  m_ManualRadius = m_Serial.LoadDouble(stream);
  return S_OK;
  HALVO_FRAME_END(kBillboardLabel3DSource)
}

}  // namespace halvo
