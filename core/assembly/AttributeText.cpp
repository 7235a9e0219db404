/*
 * Holds the properties of one placed text and hands them out through get and put pairs. Strings go
 * through the shared record helpers in both directions, while plain values use a helper for
 * reading and a direct assignment for writing. The location has a state beside its value: a flag
 * tells a point not yet decided from one that was set, and both location methods raise it.
 */
#include "core/assembly/AttributeText.h"

#include "core/records/RecordAccessors.h"
#include "platform/atl/ComError.h"

namespace {

constexpr wchar_t kAttributeTextProgId[] = L"vexoMarvenn.AttributeText";

}  // namespace

CComPtr<IAttributeText> AttributeText::Make() {
  CComObject<AttributeText>* made = nullptr;
  platform::ThrowIfFailed(CComObject<AttributeText>::CreateInstance(&made));
  // ATL's CreateInstance leaves the new object without references; the CComPtr takes the first one
  // here, and the caller owns it from then on.
  return CComPtr<IAttributeText>(static_cast<IAttributeText*>(made));
}

STDMETHODIMP AttributeText::get_Text(BSTR* text) { return records::GetString(m_sText, text); }
STDMETHODIMP AttributeText::put_Text(BSTR text) { return records::PutString(m_sText, text); }
STDMETHODIMP AttributeText::get_Name(BSTR* name) { return records::GetString(m_sName, name); }
STDMETHODIMP AttributeText::put_Name(BSTR name) { return records::PutString(m_sName, name); }
STDMETHODIMP AttributeText::get_FieldCode(BSTR* fieldCode) { return records::GetString(m_sFieldCode, fieldCode); }
STDMETHODIMP AttributeText::put_FieldCode(BSTR fieldCode) { return records::PutString(m_sFieldCode, fieldCode); }

STDMETHODIMP AttributeText::get_Height(double* height) { return records::GetValue(m_dHeight, height); }
STDMETHODIMP AttributeText::put_Height(double height) {
  m_dHeight = height;
  return S_OK;
}

STDMETHODIMP AttributeText::get_Angle(double* angle) { return records::GetValue(m_dAngle, angle); }
STDMETHODIMP AttributeText::put_Angle(double angle) {
  m_dAngle = angle;
  return S_OK;
}

STDMETHODIMP AttributeText::get_Justify(quolTextJustifyEnum* justify) { return records::GetValue(m_eJustify, justify); }
STDMETHODIMP AttributeText::put_Justify(quolTextJustifyEnum justify) {
  m_eJustify = justify;
  return S_OK;
}

STDMETHODIMP AttributeText::get_IsVisible(VARIANT_BOOL* isVisible) {
  return records::GetValue(m_bIsVisible, isVisible);
}
STDMETHODIMP AttributeText::put_IsVisible(VARIANT_BOOL isVisible) {
  m_bIsVisible = isVisible;
  return S_OK;
}

STDMETHODIMP AttributeText::get_Location(IPoint** location) {
  // The empty point of a new text, made when first asked for: placed texts are given theirs.
  if (!m_bLocationGiven) {
    m_ipLocation.CreateInstance(CLSID_Point);
    // Raised so that later calls do not replace this point, which would lose coordinates a caller
    // has set on it.
    m_bLocationGiven = true;
  }
  return records::GetInterface(m_ipLocation.GetInterfacePtr(), location);
}

// A null location counts as given too, so get_Location does not put an empty point in its place.
STDMETHODIMP AttributeText::putref_Location(IPoint* location) {
  m_bLocationGiven = true;
  if (location != m_ipLocation.GetInterfacePtr()) m_ipLocation = location;
  return S_OK;
}

STDMETHODIMP AttributeText::GetCLSID(CLSID* clsid) { return records::GetClassId(CLSID_AttributeText, clsid); }
STDMETHODIMP AttributeText::GetProgID(BSTR* progId) { return records::GetProgId(kAttributeTextProgId, progId); }
