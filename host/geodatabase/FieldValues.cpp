/*
 * Translates between GDAL's attribute fields and the host's field types and VARIANT values, in
 * both directions. For reading, HostFieldType settles the host type and ReadFieldValue picks the
 * VARIANT type by it. Writing takes two steps: CoerceFieldValue turns a caller's value into the
 * VARIANT type its field expects, or refuses it, and WriteFieldValue puts the result into the
 * feature. Dates pass through a pair of helpers between calendar parts and OLE day numbers.
 */
#include "host/geodatabase/FieldValues.h"

#include <cmath>
#include <cstring>

#include <ogr_feature.h>

#include "platform/CivilDays.h"
#include "platform/Kernel.h"
#include "platform/atl/ComVariant.h"

namespace hostgeodatabase {

namespace {

using platform::kOleEpochDays;

// OLE dates count days from 1899-12-30; the fraction is the time of day.
DATE OleDate(int year, int month, int day, int hour, int minute, double second) {
  double days = static_cast<double>(platform::DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kOleEpochDays);
  // At 06:00 the fraction is 0.25, so 1899-12-31 gives 1.25 and 1899-12-29 gives -1.25.
  double fraction = (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
  // Before the epoch the fraction counts forward from the (negative) day, as OLE dates do.
  return days >= 0 ? days + fraction : days - fraction;
}

void FromOleDate(DATE date, int* year, int* month, int* day, int* hour, int* minute, float* second) {
  double whole = std::trunc(date);
  double fraction = std::fabs(date - whole);
  // Rounds to milliseconds, as a binary fraction seldom hits a whole second exactly and would
  // otherwise show as 29.9999999.
  double seconds = std::round(fraction * 86400.0 * 1000.0) / 1000.0;
  // The rounding can reach a full day: 1.999999999 gives 86400 seconds, which becomes 0 on day 2,
  // 1900-01-01, in place of an hour 24.
  if (seconds >= 86400.0) {
    seconds -= 86400.0;
    whole += date >= 0 ? 1 : -1;
  }
  int64_t civilYear = 0;
  unsigned civilMonth = 0, civilDay = 0;
  // Adds back the epoch OleDate took off. The time is then split by cutting: 22530.5 seconds are 6
  // hours, 15 minutes and 30.5 seconds.
  platform::CivilFromDays(static_cast<int64_t>(whole) + kOleEpochDays, &civilYear, &civilMonth, &civilDay);
  *year = static_cast<int>(civilYear);
  *month = static_cast<int>(civilMonth);
  *day = static_cast<int>(civilDay);
  *hour = static_cast<int>(seconds / 3600);
  *minute = static_cast<int>((seconds - *hour * 3600) / 60);
  *second = static_cast<float>(seconds - *hour * 3600 - *minute * 60);
}

VARTYPE VariantTypeOf(vexoFieldType type) {
  switch (type) {
    case vexoFieldTypeSmallInteger: return VT_I2;
    case vexoFieldTypeInteger:
    case vexoFieldTypeOID: return VT_I4;
    case vexoFieldTypeSingle: return VT_R4;
    case vexoFieldTypeDouble: return VT_R8;
    case vexoFieldTypeDate: return VT_DATE;
    case vexoFieldTypeBlob: return VT_ARRAY | VT_UI1;
    default: return VT_BSTR;
  }
}

}  // namespace

vexoFieldType HostFieldType(const OGRFieldDefn& field) {
  switch (field.GetType()) {
    case OFTInteger:
      // GDAL keeps a boolean as an integer with a subtype, and here it becomes a 16-bit field.
      return field.GetSubType() == OFSTInt16 || field.GetSubType() == OFSTBoolean ? vexoFieldTypeSmallInteger
                                                                                 : vexoFieldTypeInteger;
    case OFTInteger64: return vexoFieldTypeInteger;
    case OFTReal: return field.GetSubType() == OFSTFloat32 ? vexoFieldTypeSingle : vexoFieldTypeDouble;
    case OFTDate:
    case OFTTime:
    case OFTDateTime: return vexoFieldTypeDate;
    case OFTBinary: return vexoFieldTypeBlob;
    case OFTString: return field.GetSubType() == OFSTUUID ? vexoFieldTypeGUID : vexoFieldTypeString;
    default: return vexoFieldTypeString;
  }
}

LONG HostFieldLength(const OGRFieldDefn& field, vexoFieldType type) {
  switch (type) {
    case vexoFieldTypeSmallInteger: return 2;
    case vexoFieldTypeInteger:
    case vexoFieldTypeOID:
    case vexoFieldTypeSingle: return 4;
    case vexoFieldTypeDouble:
    case vexoFieldTypeDate: return 8;
    // The text of a GUID in braces: 32 digits, 4 hyphens and 2 braces.
    case vexoFieldTypeGUID: return 38;
    // GDAL gives a width of 0 where none was set, which CoerceFieldValue takes as no limit.
    default: return field.GetWidth();
  }
}

HRESULT DriverField(vexoFieldType type, LONG length, OGRFieldDefn* field) {
  switch (type) {
    case vexoFieldTypeSmallInteger:
      // The type goes before the subtype, as GDAL accepts a subtype only where it fits the type
      // already set.
      field->SetType(OFTInteger);
      field->SetSubType(OFSTInt16);
      return S_OK;
    case vexoFieldTypeInteger: field->SetType(OFTInteger); return S_OK;
    case vexoFieldTypeSingle:
      field->SetType(OFTReal);
      field->SetSubType(OFSTFloat32);
      return S_OK;
    case vexoFieldTypeDouble: field->SetType(OFTReal); return S_OK;
    case vexoFieldTypeString:
      field->SetType(OFTString);
      field->SetWidth(length > 0 ? length : 0);
      return S_OK;
    case vexoFieldTypeDate: field->SetType(OFTDateTime); return S_OK;
    case vexoFieldTypeBlob: field->SetType(OFTBinary); return S_OK;
    case vexoFieldTypeGUID:
      field->SetType(OFTString);
      field->SetSubType(OFSTUUID);
      field->SetWidth(38);
      return S_OK;
    default: return E_INVALIDARG;
  }
}

HRESULT ReadFieldValue(OGRFeature* feature, int index, vexoFieldType type, VARIANT* value) {
  VariantInit(value);
  if (!feature->IsFieldSetAndNotNull(index)) {
    value->vt = VT_NULL;
    return S_OK;
  }
  switch (type) {
    case vexoFieldTypeSmallInteger:
      value->vt = VT_I2;
      value->iVal = static_cast<SHORT>(feature->GetFieldAsInteger(index));
      return S_OK;
    case vexoFieldTypeInteger: {
      // Read at 64 bits so that the range test sees the true value: 3000000000 comes back as
      // VT_R8, 2147483647 as VT_I4. Callers must expect either for an integer field.
      GIntBig wide = feature->GetFieldAsInteger64(index);
      if (wide < INT32_MIN || wide > INT32_MAX) {
        value->vt = VT_R8;  // a value the 32-bit type cannot hold keeps its magnitude
        value->dblVal = static_cast<double>(wide);
      } else {
        value->vt = VT_I4;
        value->lVal = static_cast<LONG>(wide);
      }
      return S_OK;
    }
    case vexoFieldTypeSingle:
      value->vt = VT_R4;
      value->fltVal = static_cast<float>(feature->GetFieldAsDouble(index));
      return S_OK;
    case vexoFieldTypeDouble:
      value->vt = VT_R8;
      value->dblVal = feature->GetFieldAsDouble(index);
      return S_OK;
    case vexoFieldTypeDate: {
      int year = 0, month = 0, day = 0, hour = 0, minute = 0, zone = 0;
      float second = 0;
      feature->GetFieldAsDateTime(index, &year, &month, &day, &hour, &minute, &second, &zone);
      value->vt = VT_DATE;
      // Date parts that come back as 0 are filled from the OLE epoch, so a time of 06:00 without a
      // date gives 0.25.
      value->date = OleDate(year ? year : 1899, month ? month : 12, day ? day : 30, hour, minute, second);
      return S_OK;
    }
    case vexoFieldTypeBlob: {
      int size = 0;
      // The bytes belong to the feature, so they are copied into an array that the VARIANT's owner
      // frees with VariantClear. An empty blob gives an array of no elements, with nothing to
      // copy.
      const GByte* bytes = feature->GetFieldAsBinary(index, &size);
      SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(size));
      if (!array) return E_OUTOFMEMORY;
      void* data = nullptr;
      SafeArrayAccessData(array, &data);
      if (size > 0) std::memcpy(data, bytes, static_cast<size_t>(size));
      SafeArrayUnaccessData(array);
      value->vt = VT_ARRAY | VT_UI1;
      value->parray = array;
      return S_OK;
    }
    default: {
      std::wstring text = platform::WidenUtf8(feature->GetFieldAsString(index));
      value->vt = VT_BSTR;
      value->bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
      return value->bstrVal ? S_OK : E_OUTOFMEMORY;
    }
  }
}

HRESULT CoerceFieldValue(vexoFieldType type, LONG length, const VARIANT& value, VARIANT* converted) {
  VariantInit(converted);
  CComVariant source;
  // Follows a VT_BYREF value to what it points at, so the tests below see the plain type.
  HRESULT hr = VariantCopyInd(&source, &value);
  if (FAILED(hr)) return hr;
  if (source.vt == VT_EMPTY || source.vt == VT_NULL) {
    converted->vt = VT_NULL;
    return S_OK;
  }
  VARTYPE target = VariantTypeOf(type);
  if (target == (VT_ARRAY | VT_UI1)) {
    if (source.vt != target) return DISP_E_TYPEMISMATCH;
    return VariantCopy(converted, &source);
  }
  // Text converts by the user's locale, and a number out of range fails: 70000 for a 16-bit field
  // gives DISP_E_OVERFLOW.
  hr = VariantChangeType(converted, &source, 0, target);
  if (FAILED(hr)) return hr;
  // Text that is too long is refused and not cut: with a length of 5, the 6 characters of Bridge
  // fail. The string is freed first, which leaves the output empty.
  if (target == VT_BSTR && length > 0 && SysStringLen(converted->bstrVal) > static_cast<UINT>(length)) {
    VariantClear(converted);
    return E_INVALIDARG;
  }
  return S_OK;
}

// Expects what CoerceFieldValue gives; a VARIANT of a type not listed is written as null. The
// change stays in the feature until the caller stores it through the layer.
void WriteFieldValue(OGRFeature* feature, int index, const VARIANT& value) {
  switch (value.vt) {
    case VT_NULL: feature->SetFieldNull(index); break;
    case VT_I2: feature->SetField(index, static_cast<int>(value.iVal)); break;
    case VT_I4: feature->SetField(index, static_cast<int>(value.lVal)); break;
    case VT_R4: feature->SetField(index, static_cast<double>(value.fltVal)); break;
    case VT_R8: feature->SetField(index, value.dblVal); break;
    case VT_DATE: {
      int year, month, day, hour, minute;
      float second;
      FromOleDate(value.date, &year, &month, &day, &hour, &minute, &second);
      // The closing 0 tells GDAL that the time zone is unknown.
      feature->SetField(index, year, month, day, hour, minute, second, 0);
      break;
    }
    case VT_ARRAY | VT_UI1: {
      LONG lower = 0, upper = -1;
      SafeArrayGetLBound(value.parray, 1, &lower);
      SafeArrayGetUBound(value.parray, 1, &upper);
      void* data = nullptr;
      SafeArrayAccessData(value.parray, &data);
      // Both bounds count, as an array need not start at 0: bounds 1 to 4 are 4 bytes. SetField
      // copies them, so the array can be let go right after.
      feature->SetField(index, static_cast<int>(upper - lower + 1), data);
      SafeArrayUnaccessData(value.parray);
      break;
    }
    case VT_BSTR:
      // A null BSTR stands for an empty string in COM, so it is written as empty text and not as
      // null.
      feature->SetField(index, platform::NarrowUtf8(value.bstrVal ? value.bstrVal : L"").c_str());
      break;
    default: feature->SetFieldNull(index);
  }
}

}  // namespace hostgeodatabase
