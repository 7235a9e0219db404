/*
 * Finds feature fields by name and turns their values into label text. A missing field or a value
 * without a text form is an ordinary answer (-1 or false), while a failed read of the field list
 * or of a value raises.
 */
#include "symbols/renderers/RendererFieldValues.h"

#include "platform/Variant.h"
#include "platform/atl/ComError.h"

namespace rendererfields {

LONG FieldIndex(IFeature* feature, const wchar_t* name) {
  IFieldsPtr fields;
  platform::ThrowIfFailed(feature->get_Fields(&fields));
  LONG index = -1;
  // The result is not checked: a lookup that fails without writing an index leaves -1, the same as
  // no such field.
  if (fields) fields->FindField(CComBSTR(name), &index);
  return index;
}

LONG FieldCount(IFeature* feature) {
  IFieldsPtr fields;
  platform::ThrowIfFailed(feature->get_Fields(&fields));
  LONG count = 0;
  if (fields) platform::ThrowIfFailed(fields->get_FieldCount(&count));
  return count;
}

CComVariant ValueAt(IFeature* feature, LONG index) {
  CComVariant value;
  platform::ThrowIfFailed(feature->get_Value(index, &value));
  return value;
}

bool AsText(const VARIANT& value, CComBSTR& text) {
  switch (value.vt) {
    case VT_BSTR:
      // A null BSTR is a valid empty string, so it counts as text.
      text = value.bstrVal ? value.bstrVal : L"";
      return true;
    case VT_I1: case VT_UI1: case VT_I2: case VT_UI2: case VT_I4: case VT_UI4: case VT_I8: case VT_UI8:
    case VT_INT: case VT_UINT: case VT_R4: case VT_R8: case VT_CY: case VT_DATE: case VT_BOOL: {
      CComVariant converted;
      if (FAILED(VariantChangeType(&converted, &value, 0, VT_BSTR))) return false;
      text = converted.bstrVal ? converted.bstrVal : L"";
      return true;
    }
    default:
      return false;
  }
}

}  // namespace rendererfields
