/*
 * Keeps one text label as a COM object that can be loaded from a table row, copied and compared.
 * Load takes the texts, justification and visibility from named fields, and the position and
 * height from the curve in the row's shape. Clone makes a new label and fills it through Assign,
 * which reads its source through the label interfaces and so accepts other implementations. The
 * location is held as a pointer to a point object, so whoever holds the same point sees its
 * coordinates change.
 */
#include "core/assembly/AttributeLabel.h"

#include "core/records/RecordAccessors.h"
#include "core/services/PersistedObjectHelper.h"
#include "core/services/ResourceString.h"
#include "platform/atl/ComCall.h"
#include "platform/atl/ComVariant.h"
#include "quolcore2_strings.h"

namespace {

constexpr wchar_t kProgId[] = L"vexoMarvenn.AttributeLabel";
constexpr wchar_t kShapeField[] = L"SHAPE";

// The text of a field (an absent field leaves `value` unset).
void ReadText(PersistedObjectHelper& reader, UINT field, CComBSTR& value) {
  // Emptied first, so a label loaded a second time does not keep the text of the earlier row when
  // the field is absent.
  value.Empty();
  CComVariant read;
  if (FAILED(reader.GetRowValue(&read, LoadResourceString(field))) || read.vt == VT_EMPTY || read.vt == VT_NULL) return;
  if (SUCCEEDED(read.ChangeType(VT_BSTR)) && read.vt == VT_BSTR) value = read.bstrVal;
}

// The value converted to `type`; false when the row has no such value.
bool ReadAs(PersistedObjectHelper& reader, UINT field, VARTYPE type, CComVariant& value) {
  // On success the value has been converted in place, so the caller can read the union member that
  // belongs to the type.
  if (FAILED(reader.GetRowValue(&value, LoadResourceString(field)))) return false;
  return value.vt != VT_EMPTY && value.vt != VT_NULL && SUCCEEDED(value.ChangeType(type));
}

// An unset string of this label equals nothing; a set one equals the same characters.
bool SameText(const CComBSTR& mine, const CComBSTR& theirs) {
  return mine.m_str && theirs.m_str && mine.View() == theirs.View();
}

}  // namespace

HRESULT AttributeLabel::FinalConstruct() {
  m_ipLocation.CreateInstance(CLSID_Point);
  return S_OK;
}

STDMETHODIMP AttributeLabel::get_IsVisible(VARIANT_BOOL* isVisible) {
  return records::GetValue(m_bIsVisible, isVisible);
}

STDMETHODIMP AttributeLabel::put_IsVisible(VARIANT_BOOL isVisible) {
  m_bIsVisible = isVisible;
  return S_OK;
}

STDMETHODIMP AttributeLabel::get_Field(BSTR* field) { return records::GetString(m_sField, field); }
STDMETHODIMP AttributeLabel::put_Field(BSTR field) { return records::PutString(m_sField, field); }
STDMETHODIMP AttributeLabel::get_Name(BSTR* name) { return records::GetString(m_sName, name); }
STDMETHODIMP AttributeLabel::put_Name(BSTR name) { return records::PutString(m_sName, name); }
STDMETHODIMP AttributeLabel::get_FieldCode(BSTR* fieldCode) { return records::GetString(m_sFieldCode, fieldCode); }
STDMETHODIMP AttributeLabel::put_FieldCode(BSTR fieldCode) { return records::PutString(m_sFieldCode, fieldCode); }

STDMETHODIMP AttributeLabel::get_Location(IPoint** location) {
  return records::GetInterface(m_ipLocation.GetInterfacePtr(), location);
}

STDMETHODIMP AttributeLabel::putref_Location(IPoint* location) {
  // Null is accepted and leaves the label without a location. The point is kept by reference, not
  // copied, so a later Load moves the caller's point too.
  if (location != m_ipLocation.GetInterfacePtr()) m_ipLocation = location;
  return S_OK;
}

STDMETHODIMP AttributeLabel::get_Justify(quolTextJustifyEnum* justify) {
  return records::GetValue(m_eJustify, justify);
}

STDMETHODIMP AttributeLabel::put_Justify(quolTextJustifyEnum justify) {
  m_eJustify = justify;
  return S_OK;
}

STDMETHODIMP AttributeLabel::get_Height(double* height) { return records::GetValue(m_dHeight, height); }

STDMETHODIMP AttributeLabel::put_Height(double height) {
  m_dHeight = height;
  return S_OK;
}

STDMETHODIMP AttributeLabel::Load(IRow* row, VARIANT_BOOL* loaded) {
  return platform::ComInvoke([&]() -> HRESULT {
    using namespace quolcore2_strings;
    PersistedObjectHelper reader(row);
    ReadText(reader, kLabelNameField, m_sName);
    ReadText(reader, kLabelFieldField, m_sField);
    ReadText(reader, kLabelFieldCodeField, m_sFieldCode);
    CComVariant value;
    // An absent or unconvertible value means left; any other number is cast as it stands.
    m_eJustify = ReadAs(reader, kLabelJustifyField, VT_I4, value) ? static_cast<quolTextJustifyEnum>(value.lVal)
                                                                  : quolTextJustifyLeft;
    value.Clear();
    // Without a usable value the label is hidden. The conversion to VT_BOOL turns any nonzero
    // number into VARIANT_TRUE, so a stored 1 becomes -1.
    m_bIsVisible = ReadAs(reader, kLabelVisibleField, VT_BOOL, value) ? value.boolVal : VARIANT_FALSE;

    CComVariant shape;
    reader.GetRowValue(&shape, CComBSTR(kShapeField));
    // Both variant types keep their pointer in the same union slot, and IDispatch derives from
    // IUnknown, so punkVal serves for either. A shape that is no curve gives null, and the
    // location and height then keep their earlier values.
    ICurvePtr curve(shape.vt == VT_UNKNOWN || shape.vt == VT_DISPATCH ? shape.punkVal : nullptr);
    if (curve) {
      IPointPtr from, to;
      curve->get_FromPoint(&from);
      curve->get_ToPoint(&to);
      double fromX = 0, fromY = 0, toX = 0, toY = 0;
      from->QueryCoords(&fromX, &fromY);
      to->QueryCoords(&toX, &toY);
      // The point can be missing, because putref_Location and Assign both take null.
      if (!m_ipLocation) m_ipLocation.CreateInstance(CLSID_Point);
      // Takes the lower end whichever way the line was drawn: from (2,1) to (2,5) and from (2,5)
      // to (2,1) both give (2,1). At equal heights the end point is taken, so (0,3) to (4,3) gives
      // (4,3).
      if (toY > fromY)
        m_ipLocation->PutCoords(fromX, fromY);
      else
        m_ipLocation->PutCoords(toX, toY);
      // The height is the curve's length, not its vertical extent: both upright lines above give
      // 4, and so does the level one.
      curve->get_Length(&m_dHeight);
    }
    if (loaded) *loaded = VARIANT_TRUE;
    return S_OK;
  });
}

STDMETHODIMP AttributeLabel::Clone(IClone** clone) {
  return platform::ComInvoke([&]() -> HRESULT {
    if (!clone) return E_POINTER;
    IClonePtr copy(CLSID_AttributeLabel);
    // The smart pointer owns the new label until Detach passes it to the caller, so a failed
    // Assign releases it and leaves the caller's pointer unwritten.
    HRESULT hr = copy->Assign(this);
    if (FAILED(hr)) return hr;
    *clone = copy.Detach();
    return S_OK;
  });
}

STDMETHODIMP AttributeLabel::Assign(IClone* source) {
  return platform::ComInvoke([&]() -> HRESULT {
    IAttributeLabelPtr other(source);
    if (!other) return E_FAIL;
    // The getter writes a new string over the pointer, so the old one has to be freed first or it
    // would leak.
    m_sField.Empty();
    other->get_Field(&m_sField);
    other->get_Height(&m_dHeight);
    other->get_IsVisible(&m_bIsVisible);
    other->get_Justify(&m_eJustify);
    IPointPtr location;
    other->get_Location(&location);
    // The pointer is stored as get_Location hands it out; the point is not cloned here.
    m_ipLocation = location;
    m_sName.Empty();
    HRESULT hr = other->get_Name(&m_sName);
    IAttributeLabel2Ptr withCode(source);
    // A source without IAttributeLabel2 has no field code to give: this label keeps its own, and
    // the result is that of get_Name.
    if (!withCode) return hr;
    m_sFieldCode.Empty();
    withCode->get_FieldCode(&m_sFieldCode);
    return S_OK;
  });
}

// Compares name, height, visibility, justification, field and location, and stops at the first
// difference. The field code is not compared, so labels that differ only there are equal. An
// object that is no label gives false with S_OK.
STDMETHODIMP AttributeLabel::IsEqual(IClone* other, VARIANT_BOOL* equal) {
  return platform::ComInvoke([&]() -> HRESULT {
    if (!equal) return E_POINTER;
    *equal = VARIANT_FALSE;
    IAttributeLabelPtr theirs(other);
    if (!theirs) return S_OK;
    CComBSTR text;
    theirs->get_Name(&text);
    if (!SameText(m_sName, text)) return S_OK;
    double height = 0;
    theirs->get_Height(&height);
    // The heights must match exactly, without tolerance; a NaN height makes the labels unequal.
    if (!(height == m_dHeight)) return S_OK;
    VARIANT_BOOL visible = VARIANT_FALSE;
    theirs->get_IsVisible(&visible);
    if (visible != m_bIsVisible) return S_OK;
    quolTextJustifyEnum justify = quolTextJustifyLeft;
    theirs->get_Justify(&justify);
    if (justify != m_eJustify) return S_OK;
    theirs->get_Field(&text);
    if (!SameText(m_sField, text)) return S_OK;
    IPointPtr location;
    theirs->get_Location(&location);
    // Two missing locations are equal, one missing and one present are not. With both present, the
    // points compare themselves through IClone.
    if (!location || !m_ipLocation) {
      *equal = (!location && !m_ipLocation) ? VARIANT_TRUE : VARIANT_FALSE;
      return S_OK;
    }
    VARIANT_BOOL same = VARIANT_FALSE;
    IClonePtr(location)->IsEqual(IClonePtr(m_ipLocation), &same);
    *equal = same;
    return S_OK;
  });
}

STDMETHODIMP AttributeLabel::IsIdentical(IClone* other, VARIANT_BOOL* identical) {
  if (!identical) return E_POINTER;
  *identical = other == static_cast<IClone*>(this) ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

STDMETHODIMP AttributeLabel::GetCLSID(CLSID* clsid) { return records::GetClassId(CLSID_AttributeLabel, clsid); }
STDMETHODIMP AttributeLabel::GetProgID(BSTR* progId) { return records::GetProgId(kProgId, progId); }
