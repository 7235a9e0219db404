// The identifier and attribute helpers of RendererHelper.
#include <cstring>
#include <cwctype>
#include <string>

#include "platform/Variant.h"
#include "platform/atl/ComVariant.h"
#include "quoltacticalrenderers2_strings.h"
#include "tacticalrenderers/framework/GraphicRefusal.h"
#include "tacticalrenderers/framework/GraphicShortfall.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/RendererHelper.h"

namespace {

// Reads and writes feature attributes and element properties through an optional property set that
// maps keys to field names, and turns symbol codes into texts and flags. The direction and
// visibility readers share KeyedValue, which picks the feature or the element and yields an empty
// variant when nothing is found; each reader then decides what empty means. ReturnDirectionMetres
// and ShowDirectionOfMovement build on ReturnDirectionNumber, so the -999 marker is filtered out
// before they see a number. The decoding methods further down work on strings alone.
constexpr wchar_t kDirectVisKey[] = L"DirectVis";
constexpr wchar_t kDirectionKey[] = L"Direction";
// A stored -999 counts as no direction: ReturnDirection answers 0 for it, ReturnDirectionNumber an
// empty FieldNumber.
constexpr double kUnsetDirection = -999;
constexpr wchar_t kEchelonDot = static_cast<wchar_t>(254);  // the dot of squad, section and platoon

// What FieldOf does when a field-name set is given but has no usable entry for the key: look for a
// field called like the key itself, or report no field. Without a set the key is used in both
// cases.
enum class Unmapped { UseKey, NoField };

// The index of the field that the key names, through the field-name set (alias first, then name); -1 when
// there is none. Raises E_POINTER for a feature without fields.
LONG FieldOf(IPropertySet* fieldSet, IFeature* feature, BSTR key, Unmapped unmapped) {
  IFieldsPtr fields;
  Required(feature)->get_Fields(&fields);
  Required(fields);
  CComBSTR name;
  if (!fieldSet) {
    name = key;
  } else {
    CComVariant mapped;
    // Here a mapped value of another type is converted to text, and a result other than S_OK
    // counts as not mapped.
    if (fieldSet->GetProperty(key, &mapped) == S_OK && SUCCEEDED(mapped.ChangeType(VT_BSTR))) {
      name = mapped.bstrVal;
    } else if (unmapped == Unmapped::UseKey) {
      name = key;
    } else {
      return -1;
    }
  }
  LONG index = -1;
  fields->FindFieldByAliasName(name, &index);
  if (index < 0) fields->FindField(name, &index);
  return index;
}

// The element's property under the key mapped through the field-name set (its answer when it is a string).
CComVariant ElementValue(IPropertySet* fieldSet, ITacticalElement* element, const wchar_t* key) {
  IPropertySetPtr properties;
  element->get_PropertySet(&properties);
  Required(properties);
  CComBSTR name(key);
  if (fieldSet) {
    CComVariant mapped;
    // Unlike FieldOf, nothing is converted: a mapped value that is not already a string is ignored
    // and the key itself stays the property name.
    if (fieldSet->GetProperty(name, &mapped) == S_OK && mapped.vt == VT_BSTR) name = mapped.bstrVal;
  }
  CComVariant value;
  if (properties->GetProperty(name, &value) != S_OK) value.Clear();
  return value;
}

// The value that ReturnDirectVis and ReturnDirection read; VT_EMPTY when there is none.
CComVariant KeyedValue(IPropertySet* fieldSet, IFeature* feature, ITacticalElement* element, const wchar_t* key) {
  CComVariant value;
  // The feature takes precedence. When it is given but lacks the field, the answer is empty and
  // the element is not consulted.
  if (feature) {
    LONG index = FieldOf(fieldSet, feature, CComBSTR(key), Unmapped::NoField);
    if (index < 0 || FAILED(feature->get_Value(index, &value))) value.Clear();
  } else if (element) {
    value = ElementValue(fieldSet, element, key);
  }
  return value;
}

// Brings free text into the form in which GetMineType compares it: upper case, the low byte of
// each character. A null BSTR has length 0 and gives an empty string.
std::string Upper(BSTR text) {
  std::string upper;
  for (size_t i = 0; i < SysStringLen(text); ++i)
    upper.push_back(static_cast<char>(std::towupper(text[i]) & 0xFF));
  return upper;
}

}  // namespace

// A missing field, a failed read, a null value and a value that cannot become text all give "", so
// callers cannot tell these cases apart. A null feature raises instead.
CComBSTR RendererHelper::ReturnAttributeValue(IPropertySet* pFieldSet, IFeature* pFeature, BSTR sFieldName) {
  LONG index = FieldOf(pFieldSet, pFeature, sFieldName, Unmapped::UseKey);
  if (index < 0) return CComBSTR(L"");
  CComVariant value;
  if (FAILED(pFeature->get_Value(index, &value)) || value.vt == VT_NULL) return CComBSTR(L"");
  if (FAILED(value.ChangeType(VT_BSTR)) || !value.bstrVal) return CComBSTR(L"");
  return CComBSTR(value.bstrVal);
}

// S_OK does not prove that the identifier was written, as a missing field gives it too. Otherwise
// the result is that of put_Value, which callers have to check.
HRESULT RendererHelper::SetSymbolID(IPropertySet* pFieldSet, IFeature* pFeature, BSTR sSymbolID) {
  CComBSTR key = LoadResourceString(quoltacticalrenderers2_strings::kSymbolIdFieldKey);
  LONG index = FieldOf(pFieldSet, pFeature, key, Unmapped::UseKey);
  if (index < 0) return S_OK;  // no field: nothing written
  return pFeature->put_Value(index, CComVariant(sSymbolID));
}

bool RendererHelper::ReturnDirectVis(IPropertySet* pFieldSet, IFeature* pFeature, ITacticalElement* pTE) {
  CComVariant value = KeyedValue(pFieldSet, pFeature, pTE, kDirectVisKey);
  // Only a short integer other than 0 means visible; an empty variant or a value of another type
  // means not visible.
  return value.vt == VT_I2 && value.iVal != 0;
}

double RendererHelper::ReturnDirection(IPropertySet* pFieldSet, IFeature* pFeature, ITacticalElement* pTE) {
  CComVariant value = KeyedValue(pFieldSet, pFeature, pTE, kDirectionKey);
  if (value.vt == VT_EMPTY || value.vt == VT_NULL) return 0;
  if (value.vt == VT_R8 && value.dblVal == kUnsetDirection) return 0;
  if (FAILED(value.ChangeType(VT_R8))) return 0;
  // Compared again after the conversion, because -999 held as text or as an integer can be
  // recognised only once it is a double.
  return value.dblVal == kUnsetDirection ? 0 : value.dblVal;
}

// Reads the same value as ReturnDirection but does not flatten faults to 0, so that a caller can
// tell a missing direction from one that is not a number.
FieldNumber RendererHelper::ReturnDirectionNumber(IPropertySet* pFieldSet, IFeature* pFeature, ITacticalElement* pTE) {
  const FieldNumber number = FieldNumber::Of(KeyedValue(pFieldSet, pFeature, pTE, kDirectionKey));
  return number.IsNumber() && number.value == kUnsetDirection ? FieldNumber() : number;
}

// Reads the Direction value as a length. `what` names the quantity in the refusal message.
double RendererHelper::ReturnDirectionMetres(IPropertySet* pFieldSet, IFeature* pFeature, ITacticalElement* pTE,
                                             const wchar_t* what) {
  const FieldNumber metres = ReturnDirectionNumber(pFieldSet, pFeature, pTE);
  if (!metres.IsNumber()) RefuseGraphic(E_INVALIDARG, metres.Fault(what));
  // The negated comparison also catches NaN, for which `value > 0` is false, besides 0 and
  // negative lengths.
  if (!(metres.value > 0)) RefuseGraphic(E_INVALIDARG, std::wstring(what) + L" is not above 0.");
  return metres.value;
}

void RendererHelper::ShowDirectionOfMovement(IDirectionAware* pAware, IPropertySet* pFieldSet, IFeature* pFeature,
                                             ITacticalElement* pTE) {
  const FieldNumber direction = ReturnDirectionNumber(pFieldSet, pFeature, pTE);
  bool shown = ReturnDirectVis(pFieldSet, pFeature, pTE);
  // The shortfall is noted only when the arrow was asked for; with DirectVis off, a malformed
  // direction passes without a note.
  if (shown && direction.reading == FieldNumber::Reading::kNotANumber) {
    GraphicShortfall::Note(L"The direction of movement (Direction) is not a number; its arrow is left out.");
    shown = false;
  }
  // The direction is set even when the arrow stays hidden, with 0 standing in for a missing or
  // malformed value. A failure of either setter raises.
  platform::ThrowIfFailed(Required(pAware)->put_Direction(direction.IsNumber() ? direction.value : 0));
  platform::ThrowIfFailed(pAware->put_ShowDirection(shown ? VARIANT_TRUE : VARIANT_FALSE));
}

// Cuts the code by fixed positions; the digits that end the member names are the 1-based start
// positions. "SFGPUCI----D---" gives S, F, G, P, "UCI---", "-", "D", "--" and "-". A null target
// is ignored.
void RendererHelper::DecodeMessageString(BSTR MessageString, quolMessageStringType* pMSType) {
  if (!pMSType) return;
  const size_t length = SysStringLen(MessageString);
  auto cut = [&](size_t from, size_t count) -> BSTR {
    // This test comes first so that `length - from` below cannot wrap around. Short input gives
    // shortened or empty parts: with 7 characters, cut(4, 6) returns the last 3 and the later
    // parts are "".
    if (from >= length) return SysAllocString(L"");
    if (from + count > length) count = length - from;
    return SysAllocStringLen(MessageString + from, static_cast<UINT>(count));
  };
  pMSType->strCodingScheme1 = cut(0, 1);
  pMSType->strAffiliation2 = cut(1, 1);
  pMSType->strDimension3 = cut(2, 1);
  pMSType->strStatus4 = cut(3, 1);
  pMSType->strFunction5 = cut(4, 6);
  pMSType->strModifierA11 = cut(10, 1);
  pMSType->strModifierB12 = cut(11, 1);
  pMSType->strCountry13 = cut(12, 2);
  pMSType->strOOB15 = cut(14, 1);
}

// Matches upper-case letters only, so 'd' gives "" where 'D' gives three dots. The dots are passed
// with an explicit character count.
CComBSTR RendererHelper::GetEchelonString(char Echelon) {
  switch (Echelon) {
    case 'A': return CComBSTR(L"o");
    case 'B': return CComBSTR(1, std::wstring(1, kEchelonDot).c_str());
    case 'C': return CComBSTR(2, std::wstring(2, kEchelonDot).c_str());
    case 'D': return CComBSTR(3, std::wstring(3, kEchelonDot).c_str());
    case 'E': return CComBSTR(L"I");
    case 'F': return CComBSTR(L"II");
    case 'G': return CComBSTR(L"III");
    case 'H': return CComBSTR(L"X");
    case 'I': return CComBSTR(L"XX");
    case 'J': return CComBSTR(L"XXX");
    case 'K': return CComBSTR(L"XXXX");
    case 'L': return CComBSTR(L"XXXXX");
    case 'M': return CComBSTR(L"XXXXXX");
    default: return CComBSTR(L"");
  }
}

// Takes the twelfth character, the one DecodeMessageString puts into strModifierB12.
// "SFGPUCI----D---" gives the three dots of 'D'; a code shorter than 12 characters, or null, gives
// "".
CComBSTR RendererHelper::FetchEchelonText(BSTR sSymbolID) {
  if (SysStringLen(sSymbolID) < 12) return CComBSTR(L"");
  return GetEchelonString(static_cast<char>(sSymbolID[11] & 0xFF));
}

// The hyphen depends on the second group alone: "A" and "B" give "A-B", "A" and an empty second
// give "A", and an empty first with "B" gives "-B".
CComBSTR RendererHelper::DateTimeRange(BSTR dtg, BSTR dtg1) {
  CComBSTR range(dtg ? dtg : L"");
  if (SysStringLen(dtg1) > 0) {
    range.Append(L"-");
    range.Append(dtg1);
  }
  return range;
}

// Accepts a function code or one of several spellings in any case: "wam" gives "ATWideMine". The
// whole text has to match, blanks included; null and unknown texts fall back to "UnspecifiedMine".
CComBSTR RendererHelper::GetMineType(BSTR sType) {
  struct MineNames {
    const char* result;
    std::initializer_list<const char*> inputs;
  };
  // Inputs added here must be in upper case, since they are compared with the upper-cased text.
  static const MineNames kMines[] = {
      {"UnspecifiedMine", {"OMU", "OMU---", "UNSPECIFIED"}},
      {"ATMine", {"OMT", "OMT---", "ANTITANK", "AT"}},
      {"ATHDMine", {"OMD", "OMD---", "ANTITANK ANTIHANDLING", "ANTIHANDLING ANTITANK", "AT AH", "AH AT", "ATAH", "AHAT",
                    "ATH", "HAT"}},
      {"ATDirMine", {"OME", "OME---", "ANTITANK DIRECTIONAL", "DIRECTIONAL ANTITANK", "AT D", "D AT", "ATD", "DAT"}},
      {"APMine", {"OMP", "OMP---", "ANTIPERSONNEL", "AP"}},
      {"ATWideMine", {"OMW", "OMW---", "WIDE AREA MINES", "WIDE", "WIDE AREA", "W", "WA", "WAM"}},
  };
  const std::string upper = Upper(sType);
  for (const MineNames& mine : kMines)
    for (const char* input : mine.inputs)
      if (upper == input) return CComBSTR(std::wstring(mine.result, mine.result + std::strlen(mine.result)).c_str());
  return CComBSTR(L"UnspecifiedMine");
}

// The text has to be exactly one of the four upper-case letters. A longer text such as "HH", a
// lower-case "h" and null are not hostile.
bool RendererHelper::IsHostile(BSTR bstrAffil) {
  if (!bstrAffil) return false;
  for (const wchar_t* hostile : {L"H", L"K", L"J", L"S"})
    if (std::wstring(bstrAffil, SysStringLen(bstrAffil)) == hostile) return true;
  return false;
}

// A null geometry raises; it does not count as empty.
bool RendererHelper::IsGeometryEmpty(IGeometry* ipGeometry) {
  VARIANT_BOOL empty = VARIANT_FALSE;
  Required(ipGeometry)->get_IsEmpty(&empty);
  return empty == VARIANT_TRUE;
}
