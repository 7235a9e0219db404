// EchelonScaleFilter: construction, the filter's properties, the test of a feature and cloning.
#include "core/renderers/EchelonScaleFilter.h"

#include <array>
#include <cwchar>

#include "core/records/RecordAccessors.h"
#include "core/services/ResourceString.h"
#include "host/geodatabase/TableInterfaces.h"
#include "platform/ComRuntime.h"
#include "platform/Variant.h"
#include "platform/atl/ComCall.h"
#include "platform/atl/ComVariant.h"
#include "quolcore2_strings.h"

namespace {

constexpr LONG kEchelonFilterNameString = 22000;
constexpr LONG kEchelonFilterDescriptionString = 22001;
// The number of valid value 0. Value i has the number 22002 + i, so the last one taken from the
// database, value 12, has 22014.
constexpr LONG kFirstEchelonValueString = 22002;
// Valid values 0 to 12 come from the database; the last keeps its built-in text.
constexpr int kEchelonValuesFromDatabase = 13;
// A new filter passes Brigade (H) to Region (M).
constexpr int kNewFilterLowerValue = 8;
constexpr int kNewFilterUpperValue = 13;
// The echelon letter of a symbol identifier (position 12), and the shortest identifier that has one.
constexpr size_t kEchelonPosition = 11;
constexpr size_t kShortestEchelonIdentifier = 15;

// One table serves all filters of the process. It is built with these texts on the first call, and
// its order is the order of the database numbers and of the default bounds, so entries cannot be
// moved on their own.
std::array<CComBSTR, EchelonScaleFilter::kValidValueCount>& ValidValues() {
  static std::array<CComBSTR, EchelonScaleFilter::kValidValueCount> g_bstrValidValues = {
      CComBSTR(L"Unspecified (-)"),        CComBSTR(L"Team/Crew (A)"),
      CComBSTR(L"Squad (B)"),              CComBSTR(L"Section (C)"),
      CComBSTR(L"Platoon/Detachment (D)"), CComBSTR(L"Company/Battery/Troop (E)"),
      CComBSTR(L"Battalion/Squadron (F)"), CComBSTR(L"Regiment/Group (G)"),
      CComBSTR(L"Brigade (H)"),            CComBSTR(L"Division (I)"),
      CComBSTR(L"Corps/MEF (J)"),          CComBSTR(L"Army (K)"),
      CComBSTR(L"Army Group/Front (L)"),   CComBSTR(L"Region (M)")};
  return g_bstrValidValues;
}

CComBSTR DatabaseString(IQuolCoreHelper* helper, LONG number) {
  CComBSTR text;
  helper->LoadDBString(number, &text);
  return text;
}

}  // namespace

// The service object has to come first, since the texts are loaded through it. The default bounds
// are then copied from the table, and their codes are derived from the texts, so a database text
// must keep its letter just before its last character.
HRESULT EchelonScaleFilter::FinalConstruct() {
  HRESULT hr = platform::CreateAndRun(CLSID_QuolCoreHelper, IID_IQuolCoreHelper, reinterpret_cast<void**>(&m_ipCoreHelper));
  if (FAILED(hr)) return hr;
  // A creation that succeeds without giving an object also fails here, so IsVisible can use the
  // helper without testing it.
  if (!m_ipCoreHelper) return E_POINTER;
  m_sName = DatabaseString(m_ipCoreHelper, kEchelonFilterNameString);
  m_sDescription = DatabaseString(m_ipCoreHelper, kEchelonFilterDescriptionString);
  auto& values = ValidValues();
  // This writes to the shared table each time a filter is constructed; entry 13 is left out.
  for (int i = 0; i < kEchelonValuesFromDatabase; ++i)
    values[i] = DatabaseString(m_ipCoreHelper, kFirstEchelonValueString + i);
  // The lower text names the letter the filter starts at, so that it saves and loads as it behaves.
  m_sMinValue = values[kNewFilterLowerValue];
  m_sMaxValue = values[kNewFilterUpperValue];
  m_iMinASCII = EchelonCode(m_sMinValue);
  m_iMaxASCII = EchelonCode(m_sMaxValue);
  return S_OK;
}

void EchelonScaleFilter::FinalRelease() {
  m_ipFieldNameSet.Release();
  m_ipCoreHelper.Release();
}

// Takes the last character but one: "Brigade (H)" has 11 characters, so index 9 gives 'H', code
// 72. "Unspecified (-)" gives '-', code 45, which sorts before the letters. An empty text as upper
// bound gives 0, so no letter passes.
LONG EchelonScaleFilter::EchelonCode(BSTR valueText) {
  const UINT length = valueText ? SysStringLen(valueText) : 0;
  if (length == 0) return 0;
  return static_cast<LONG>(valueText[length >= 2 ? length - 2 : 0]);
}

// Properties.

STDMETHODIMP EchelonScaleFilter::putref_FieldNameSet(IPropertySet* fieldNameSet) {
  // The set is held by reference, not copied, so the next IsVisible call sees later changes to it.
  // Null drops the current set.
  if (m_ipFieldNameSet != fieldNameSet) m_ipFieldNameSet = fieldNameSet;
  return S_OK;
}

STDMETHODIMP EchelonScaleFilter::get_IsEnabled(VARIANT_BOOL* isEnabled) { return records::GetValue(m_bIsEnabled, isEnabled); }

STDMETHODIMP EchelonScaleFilter::put_IsEnabled(VARIANT_BOOL isEnabled) {
  m_bIsEnabled = isEnabled;
  return S_OK;
}

// Gives the caller an array of 14 strings with lower bound 0. The variant must be initialised,
// because its old content is cleared.
STDMETHODIMP EchelonScaleFilter::get_ValidValues(VARIANT* validValues) {
  if (!validValues) return E_POINTER;
  SAFEARRAY* array = SafeArrayCreateVector(VT_BSTR, 0, kValidValueCount);
  if (!array) return E_OUTOFMEMORY;
  BSTR* texts = nullptr;
  if (FAILED(SafeArrayAccessData(array, reinterpret_cast<void**>(&texts))) || !texts) {
    SafeArrayDestroy(array);
    return E_FAIL;
  }
  const auto& values = ValidValues();
  // Each element needs a string of its own: destroying the array frees its strings, which must not
  // be those of the shared table.
  for (int i = 0; i < kValidValueCount; ++i) texts[i] = values[i].Copy();
  SafeArrayUnaccessData(array);
  // The caller's variant is touched only now that the array is complete, so the failures above
  // leave it as it was.
  VariantClear(validValues);
  validValues->vt = VT_ARRAY | VT_BSTR;
  validValues->parray = array;
  return S_OK;
}

STDMETHODIMP EchelonScaleFilter::get_MaximumValue(BSTR* maximumValue) { return records::GetString(m_sMaxValue, maximumValue); }

// The code is derived again from whatever text the member holds after the call, even if storing
// failed, so text and code always agree.
STDMETHODIMP EchelonScaleFilter::put_MaximumValue(BSTR maximumValue) {
  HRESULT hr = records::PutString(m_sMaxValue, maximumValue);
  m_iMaxASCII = EchelonCode(m_sMaxValue);
  return hr;
}

STDMETHODIMP EchelonScaleFilter::get_MinimumValue(BSTR* minimumValue) { return records::GetString(m_sMinValue, minimumValue); }

// As with the maximum, the code IsVisible compares with must follow the text.
STDMETHODIMP EchelonScaleFilter::put_MinimumValue(BSTR minimumValue) {
  HRESULT hr = records::PutString(m_sMinValue, minimumValue);
  m_iMinASCII = EchelonCode(m_sMinValue);
  return hr;
}

STDMETHODIMP EchelonScaleFilter::get_MaximumScale(double* maximumScale) { return records::GetValue(m_dMaxScale, maximumScale); }

// The value is not compared with the minimum scale. With a maximum of 500000 and a minimum of
// 50000, no scale passes.
STDMETHODIMP EchelonScaleFilter::put_MaximumScale(double maximumScale) {
  m_dMaxScale = maximumScale;
  return S_OK;
}

STDMETHODIMP EchelonScaleFilter::get_MinimumScale(double* minimumScale) { return records::GetValue(m_dMinScale, minimumScale); }

STDMETHODIMP EchelonScaleFilter::put_MinimumScale(double minimumScale) {
  m_dMinScale = minimumScale;
  return S_OK;
}

STDMETHODIMP EchelonScaleFilter::get_Name(BSTR* name) { return records::GetString(m_sName, name); }

STDMETHODIMP EchelonScaleFilter::put_Name(BSTR name) { return records::PutString(m_sName, name); }

STDMETHODIMP EchelonScaleFilter::get_Description(BSTR* description) {
  return records::GetString(m_sDescription, description);
}

STDMETHODIMP EchelonScaleFilter::get_Size(double* size) { return records::GetValue(m_dSize, size); }

STDMETHODIMP EchelonScaleFilter::put_Size(double size) {
  m_dSize = size;
  return S_OK;
}

STDMETHODIMP EchelonScaleFilter::get_SizeIsRatio(VARIANT_BOOL* sizeIsRatio) {
  return records::GetValue(m_bSizeIsRatio, sizeIsRatio);
}

STDMETHODIMP EchelonScaleFilter::put_SizeIsRatio(VARIANT_BOOL sizeIsRatio) {
  m_bSizeIsRatio = sizeIsRatio;
  return S_OK;
}

// The test of a feature.

STDMETHODIMP EchelonScaleFilter::IsVisible(IFeature* feature, double scale, VARIANT_BOOL* visible) {
  if (!visible) return E_POINTER;
  *visible = VARIANT_FALSE;
  // Scales are compared as denominators, so the minimum scale is the largest number that passes.
  // With a minimum of 500000 and a maximum of 50000, 500000 and 50000 pass, while 600000 and 25000
  // do not.
  if (m_dMinScale != 0 && scale > m_dMinScale) return S_OK;
  if (m_dMaxScale != 0 && scale < m_dMaxScale) return S_OK;
  // A missing feature, like each unusable value below, is no error: the call succeeds and the
  // feature is not visible.
  if (!feature) return S_OK;
  return platform::ComInvoke([&] {
    CComBSTR key = LoadResourceString(quolcore2_strings::kSymbolIdFieldKey);
    // The index starts at -1, so a lookup that succeeds without finding a field is recognised as
    // well.
    LONG index = -1;
    if (FAILED(m_ipCoreHelper->GetFieldFromFeature(feature, m_ipFieldNameSet, key, &index)) || index == -1) return S_OK;
    CComVariant value;
    if (FAILED(feature->get_Value(index, &value))) return S_OK;
    CComVariant text;
    // Values of other types are converted to text first. A database null cannot be converted and
    // ends the test here.
    if (FAILED(VariantChangeType(&text, &value, 0, VT_BSTR))) return S_OK;
    // This has to precede the read below, as it also ensures that index 11 exists. A null string
    // has length 0.
    if (SysStringLen(text.bstrVal) < kShortestEchelonIdentifier) return S_OK;
    const LONG code = static_cast<LONG>(text.bstrVal[kEchelonPosition]);
    // Both ends count, and case matters: with the default range 72 to 77, 'H' and 'M' pass, 'G'
    // (71) does not, and neither does 'h' (104).
    if (m_iMinASCII <= code && code <= m_iMaxASCII) *visible = VARIANT_TRUE;
    return S_OK;
  });
}

// Cloning.

STDMETHODIMP EchelonScaleFilter::Clone(IClone** clone) {
  // The copy is first constructed with its defaults, then overwritten by Assign. It gets no field
  // name set, so its owner has to set one.
  if (!clone) return E_POINTER;
  *clone = nullptr;
  CComPtr<IClone> copy;
  HRESULT hr = platform::CreateAndRun(CLSID_EchelonScaleFilter, IID_IClone, reinterpret_cast<void**>(&copy));
  if (FAILED(hr)) return hr;
  if (!copy) return E_POINTER;
  hr = copy->Assign(this);
  if (FAILED(hr)) return hr;
  // This adds a reference for the caller; the local pointer gives up its own on return.
  return copy->QueryInterface(IID_IClone, reinterpret_cast<void**>(clone));
}

// The source is read through its interfaces and not cast to this class. A null source gives no
// interface and is refused like a foreign object. The description and the field name set are not
// taken over.
STDMETHODIMP EchelonScaleFilter::Assign(IClone* source) {
  CComQIPtr<IEchelonScaleFilter> echelonFilter(source);
  if (!echelonFilter)
    return platform::ReportError(CLSID_EchelonScaleFilter, IID_IClone, E_INVALIDARG,
                                 L"Only an echelon scale filter can be assigned to an echelon scale filter.");
  CComQIPtr<IScaleFilter> filter(source);
  if (!filter) return S_OK;
  filter->get_IsEnabled(&m_bIsEnabled);
  CComBSTR minValue, maxValue, name;
  filter->get_MinimumValue(&minValue);
  filter->get_MaximumValue(&maxValue);
  filter->get_MinimumScale(&m_dMinScale);
  filter->get_MaximumScale(&m_dMaxScale);
  filter->get_Name(&name);
  filter->get_Size(&m_dSize);
  filter->get_SizeIsRatio(&m_bSizeIsRatio);
  // Detach hands each string on to the member, so the local does not free it as well.
  m_sMinValue.Attach(minValue.Detach());
  m_sMaxValue.Attach(maxValue.Detach());
  m_sName.Attach(name.Detach());
  // The codes are not part of the interface, so they are derived here, after both texts are in
  // place.
  m_iMaxASCII = EchelonCode(m_sMaxValue);
  m_iMinASCII = EchelonCode(m_sMinValue);
  return S_OK;
}

// Null or an object of another kind is simply not equal, with S_OK. The description and the field
// name set play no part.
STDMETHODIMP EchelonScaleFilter::IsEqual(IClone* other, VARIANT_BOOL* equal) {
  if (!equal) return E_POINTER;
  *equal = VARIANT_FALSE;
  CComQIPtr<IScaleFilter> filter(other);
  if (!filter || !CComQIPtr<IEchelonScaleFilter>(other)) return S_OK;
  VARIANT_BOOL enabled = VARIANT_FALSE, ratio = VARIANT_FALSE;
  double minScale = 0, maxScale = 0, size = 0;
  CComBSTR minValue, maxValue, name;
  filter->get_IsEnabled(&enabled);
  filter->get_SizeIsRatio(&ratio);
  filter->get_MinimumScale(&minScale);
  filter->get_MaximumScale(&maxScale);
  filter->get_Size(&size);
  filter->get_MinimumValue(&minValue);
  filter->get_MaximumValue(&maxValue);
  filter->get_Name(&name);
  // A null string and an empty one count as the same, and the length test keeps null pointers from
  // wmemcmp. The comparison is case-sensitive.
  const auto sameText = [](const CComBSTR& a, const CComBSTR& b) {
    return a.Length() == b.Length() && (a.Length() == 0 || std::wmemcmp(a.m_str, b.m_str, a.Length()) == 0);
  };
  using records::SameNumber;
  const bool same = enabled == m_bIsEnabled && ratio == m_bSizeIsRatio && SameNumber(minScale, m_dMinScale) &&
                    SameNumber(maxScale, m_dMaxScale) && SameNumber(size, m_dSize) && sameText(minValue, m_sMinValue) &&
                    sameText(maxValue, m_sMaxValue) && sameText(name, m_sName);
  *equal = same ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

// Compares the pointers only: another filter with the same values is equal but not identical.
STDMETHODIMP EchelonScaleFilter::IsIdentical(IClone* other, VARIANT_BOOL* identical) {
  if (!identical) return E_POINTER;
  *identical = other == static_cast<IClone*>(this) ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

STDMETHODIMP EchelonScaleFilter::GetCLSID(CLSID* clsid) { return records::GetClassId(CLSID_EchelonScaleFilter, clsid); }

STDMETHODIMP EchelonScaleFilter::GetProgID(BSTR* progId) {
  return records::GetProgId(L"vexoMarvenn.EchelonScaleFilter", progId);
}
