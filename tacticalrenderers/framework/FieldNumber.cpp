/*
 * Sorts a field value or a text into number, empty or not a number, and words the reason for the
 * last two.
 */
#include "tacticalrenderers/framework/FieldNumber.h"

#include <cmath>

#include "platform/Variant.h"
#include "platform/atl/ComVariant.h"

FieldNumber FieldNumber::Of(const VARIANT& value) {
  if (value.vt == VT_EMPTY || value.vt == VT_NULL) return {};
  // A text goes through the BSTR reading so that an empty one counts as empty, not as a failed
  // conversion.
  if (value.vt == VT_BSTR) return Of(value.bstrVal);
  CComVariant number;
  if (FAILED(VariantChangeType(&number, &value, 0, VT_R8)) || !std::isfinite(number.dblVal))
    return {Reading::kNotANumber, 0};
  return {Reading::kNumber, number.dblVal};
}

FieldNumber FieldNumber::Of(BSTR text) {
  // SysStringLen gives 0 for a null BSTR, so a null text is empty too.
  if (SysStringLen(text) == 0) return {};
  double number = 0;
  if (FAILED(VarR8FromStr(text, 0, 0, &number)) || !std::isfinite(number)) return {Reading::kNotANumber, 0};
  return {Reading::kNumber, number};
}

std::wstring FieldNumber::Fault(const std::wstring& what) const {
  switch (reading) {
    case Reading::kNumber: return std::wstring();
    case Reading::kEmpty: return what + L" is empty.";
    case Reading::kNotANumber: break;
  }
  return what + L" is not a number.";
}
