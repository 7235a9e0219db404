// VariantChangeType and the text/number conversions it is built on. All text forms use "." as the decimal
// separator whatever the process locale.
#include <charconv>
#include <cmath>
#include <cstring>
#include <cwctype>
#include <limits>
#include <string>

#include "platform/Automation.h"
#include "platform/CivilDays.h"

namespace {

// A source value reduced to one of a few kinds before it is written as the target type.
struct Scalar {
  // Integer uses i, or u when isUnsigned is set; Real uses d; Boolean keeps -1 or 0 in i.
  enum Kind { Integer, Real, Boolean } kind = Integer;
  int64_t i = 0;
  uint64_t u = 0;  // used when `isUnsigned`
  bool isUnsigned = false;
  double d = 0;
};

double AsDouble(const Scalar& s) {
  switch (s.kind) {
    case Scalar::Real: return s.d;
    case Scalar::Boolean: return static_cast<double>(s.i);
    case Scalar::Integer: return s.isUnsigned ? static_cast<double>(s.u) : static_cast<double>(s.i);
  }
  return 0;
}

// Rounds half to even, as automation does when a real becomes an integer.
double RoundHalfEven(double v) { return std::nearbyint(v); }

bool IsSpace(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r' || c == L'\v' || c == L'\f'; }

// Narrows each character to its low byte, so the result means nothing unless *ok is true: U+0131
// would otherwise turn into the digit "1".
std::string TrimmedAscii(const wchar_t* text, UINT length, bool* ok) {
  UINT b = 0, e = length;
  while (b < e && IsSpace(text[b])) ++b;
  while (e > b && IsSpace(text[e - 1])) --e;
  std::string out;
  out.reserve(e - b);
  *ok = true;
  for (UINT i = b; i < e; ++i) {
    if (text[i] > 0x7F) *ok = false;
    out.push_back(static_cast<char>(text[i]));
  }
  return out;
}

bool EqualsNoCase(const std::string& a, const char* b) {
  size_t n = std::strlen(b);
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Used for text to any numeric type, so spelling rules belong here. *out is written only on
// success.
HRESULT ParseNumber(const wchar_t* text, UINT length, double* out) {
  bool ascii = false;
  std::string s = TrimmedAscii(text, length, &ascii);
  if (!ascii || s.empty()) return DISP_E_TYPEMISMATCH;
  const char* first = s.data();
  const char* last = s.data() + s.size();
  bool negative = false;
  // from_chars takes no leading plus sign, so the sign is handled by hand.
  if (*first == '+' || *first == '-') {
    negative = *first == '-';
    ++first;
  }
  // Without this check from_chars would accept a second minus, as in "+-5".
  if (first == last || *first == '+' || *first == '-') return DISP_E_TYPEMISMATCH;
  double value = 0;
  auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) return DISP_E_OVERFLOW;
  // The number must reach the end of the text: "12abc" and "1,5" both fail.
  if (ec != std::errc() || end != last) return DISP_E_TYPEMISMATCH;
  *out = negative ? -value : value;
  return S_OK;
}

using platform::CivilFromDays;
using platform::DaysFromCivil;
using platform::kOleEpochDays;

// The whole part is the day and the fraction is the time, counted forward within the day even for
// negative dates: -1.25 is day -1 at 06:00:00.
std::wstring FormatDate(DATE date) {
  double whole = std::trunc(date);
  double fraction = std::fabs(date - whole);
  int64_t seconds = std::llround(fraction * 86400.0);
  if (seconds >= 86400) {
    seconds -= 86400;
    whole += date < 0 ? -1 : 1;
  }
  int64_t y;
  unsigned m, d;
  CivilFromDays(static_cast<int64_t>(whole) + kOleEpochDays, &y, &m, &d);
  wchar_t buffer[64];
  int hh = static_cast<int>(seconds / 3600), mm = static_cast<int>(seconds / 60 % 60), ss = static_cast<int>(seconds % 60);
  // Day 0 with a time prints as a time alone, so 0.25 gives 21600 seconds and "06:00:00". Exactly
  // 0 prints as a date.
  if (whole == 0 && seconds != 0)
    std::swprintf(buffer, 64, L"%02d:%02d:%02d", hh, mm, ss);
  else if (seconds == 0)
    std::swprintf(buffer, 64, L"%04lld-%02u-%02u", static_cast<long long>(y), m, d);
  else
    std::swprintf(buffer, 64, L"%04lld-%02u-%02u %02d:%02d:%02d", static_cast<long long>(y), m, d, hh, mm, ss);
  return buffer;
}

// Accepts "YYYY-MM-DD", "YYYY-MM-DD HH:MM[:SS]", "HH:MM[:SS]" and "M/D/YYYY" with an optional time.
HRESULT ParseDate(const wchar_t* text, UINT length, DATE* out) {
  bool ascii = false;
  std::string s = TrimmedAscii(text, length, &ascii);
  if (!ascii || s.empty()) return DISP_E_TYPEMISMATCH;
  int a = 0, b = 0, c = 0, hh = 0, mi = 0, ss = 0;
  // Catches characters left after the seconds, so "10:30:15x" is refused below.
  char tail[8] = {};
  int64_t days = 0;
  bool hasDate = true;
  // sscanf returns the number of fields read: 3 is a date alone, 5 adds hours and minutes, 6 adds
  // seconds. Fields it does not reach keep their 0.
  if (std::sscanf(s.c_str(), "%d-%d-%d %d:%d:%d%7s", &a, &b, &c, &hh, &mi, &ss, tail) >= 3 && s.find('-') != std::string::npos) {
    if (b < 1 || b > 12 || c < 1 || c > 31) return DISP_E_TYPEMISMATCH;
    days = DaysFromCivil(a, static_cast<unsigned>(b), static_cast<unsigned>(c));
  } else if (std::sscanf(s.c_str(), "%d/%d/%d %d:%d:%d%7s", &a, &b, &c, &hh, &mi, &ss, tail) >= 3) {
    if (a < 1 || a > 12 || b < 1 || b > 31) return DISP_E_TYPEMISMATCH;
    days = DaysFromCivil(c, static_cast<unsigned>(a), static_cast<unsigned>(b));
  } else if (std::sscanf(s.c_str(), "%d:%d:%d%7s", &hh, &mi, &ss, tail) >= 2) {
    // With no date the day stays 0, which FormatDate prints as a time alone.
    hasDate = false;
  } else {
    return DISP_E_TYPEMISMATCH;
  }
  if (tail[0] || hh < 0 || hh > 23 || mi < 0 || mi > 59 || ss < 0 || ss > 59) return DISP_E_TYPEMISMATCH;
  double whole = hasDate ? static_cast<double>(days - kOleEpochDays) : 0.0;
  // Before day 0 the time is subtracted, matching FormatDate: day -1 at 06:00 becomes -1 - 0.25 =
  // -1.25.
  double fraction = (hh * 3600 + mi * 60 + ss) / 86400.0;
  *out = whole >= 0 ? whole + fraction : whole - fraction;
  return S_OK;
}

// Precision is in significant digits: with 15, 0.1 + 0.2 prints as "0.3" and 1e20 as "1E+20".
std::wstring FormatReal(double value, int digits) {
  if (std::isnan(value)) return L"NaN";
  if (std::isinf(value)) return value < 0 ? L"-Infinity" : L"Infinity";
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::general, digits);
  std::wstring out;
  for (char* p = buffer; p < end; ++p) out.push_back(*p == 'e' ? L'E' : static_cast<wchar_t>(*p));
  return out;
}

std::wstring FormatInteger(const Scalar& s) {
  return s.isUnsigned ? std::to_wstring(s.u) : std::to_wstring(s.i);
}

// Expects a source without VT_BYREF. Text, interfaces and arrays are refused here; Convert routes
// text and interfaces elsewhere.
HRESULT ToScalar(const VARIANT& src, Scalar* out) {
  Scalar s;
  switch (src.vt) {
    case VT_EMPTY: s.i = 0; break;
    case VT_I1: s.i = src.cVal; break;
    case VT_UI1: s.i = src.bVal; break;
    case VT_I2: s.i = src.iVal; break;
    case VT_UI2: s.i = src.uiVal; break;
    case VT_I4: case VT_INT: case VT_ERROR: s.i = src.lVal; break;
    // An unsigned 32-bit value fits in the signed 64-bit field; only VT_UI8 needs the unsigned
    // one.
    case VT_UI4: case VT_UINT: s.i = src.ulVal; break;
    case VT_I8: s.i = src.llVal; break;
    case VT_UI8: s.u = src.ullVal; s.isUnsigned = true; break;
    // Any nonzero boolVal counts as true and becomes -1, so True converted to VT_I4 is -1.
    case VT_BOOL: s.kind = Scalar::Boolean; s.i = src.boolVal ? -1 : 0; break;
    case VT_R4: s.kind = Scalar::Real; s.d = src.fltVal; break;
    case VT_R8: case VT_DATE: s.kind = Scalar::Real; s.d = src.dblVal; break;
    // Currency is an integer count of ten-thousandths: 12345 stands for 1.2345.
    case VT_CY: s.kind = Scalar::Real; s.d = static_cast<double>(src.cyVal.int64) / 10000.0; break;
    default: return DISP_E_TYPEMISMATCH;
  }
  *out = s;
  return S_OK;
}

// An integer in [lo, hi] from the scalar; reals are rounded half to even.
HRESULT ToInteger(const Scalar& s, int64_t lo, uint64_t hi, int64_t* signedOut, uint64_t* unsignedOut) {
  if (s.kind == Scalar::Real) {
    // Rounding precedes the range test: for VT_I1, 127.4 becomes 127 and fits, while 127.5 becomes
    // 128 and overflows.
    const double r = RoundHalfEven(s.d);
    // The highest bound one past, which rounds to the power of two beyond a 64-bit range; NaN is in none.
    if (!(r >= static_cast<double>(lo) && r < static_cast<double>(hi) + 1.0)) return DISP_E_OVERFLOW;
    if (r < 0) {
      *signedOut = static_cast<int64_t>(r);
      *unsignedOut = 0;
    } else {
      *unsignedOut = static_cast<uint64_t>(r);
      *signedOut = static_cast<int64_t>(*unsignedOut);
    }
    return S_OK;
  }
  // Tested as unsigned, because a value above INT64_MAX would look negative in the signed field.
  if (s.isUnsigned) {
    if (s.u > hi) return DISP_E_OVERFLOW;
    *unsignedOut = s.u;
    *signedOut = static_cast<int64_t>(s.u);
    return S_OK;
  }
  // The s.i > 0 test keeps a negative value from being cast to a huge unsigned one and failing
  // against hi.
  if (s.i < lo || (s.i > 0 && static_cast<uint64_t>(s.i) > hi)) return DISP_E_OVERFLOW;
  *signedOut = s.i;
  *unsignedOut = static_cast<uint64_t>(s.i);
  return S_OK;
}

// Writes the scalar as type vt. The payload may be written even when the range check fails, but vt
// is set only on success, so a failed result stays VT_EMPTY and owns nothing.
HRESULT WriteScalar(const Scalar& s, VARTYPE vt, VARIANT* out) {
  int64_t si = 0;
  uint64_t ui = 0;
  HRESULT hr = S_OK;
  VariantInit(out);
  switch (vt) {
    case VT_I1: hr = ToInteger(s, INT8_MIN, INT8_MAX, &si, &ui); out->cVal = static_cast<CHAR>(si); break;
    case VT_UI1: hr = ToInteger(s, 0, UINT8_MAX, &si, &ui); out->bVal = static_cast<BYTE>(ui); break;
    case VT_I2: hr = ToInteger(s, INT16_MIN, INT16_MAX, &si, &ui); out->iVal = static_cast<SHORT>(si); break;
    case VT_UI2: hr = ToInteger(s, 0, UINT16_MAX, &si, &ui); out->uiVal = static_cast<USHORT>(ui); break;
    case VT_I4: case VT_INT: case VT_ERROR:
      hr = ToInteger(s, INT32_MIN, INT32_MAX, &si, &ui);
      out->lVal = static_cast<LONG>(si);
      break;
    case VT_UI4: case VT_UINT: hr = ToInteger(s, 0, UINT32_MAX, &si, &ui); out->ulVal = static_cast<ULONG>(ui); break;
    case VT_I8: hr = ToInteger(s, INT64_MIN, INT64_MAX, &si, &ui); out->llVal = si; break;
    case VT_UI8: hr = ToInteger(s, 0, UINT64_MAX, &si, &ui); out->ullVal = ui; break;
    case VT_R4: {
      double d = AsDouble(s);
      // Only finite values can overflow; infinities and NaN carry over to the float.
      if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) return DISP_E_OVERFLOW;
      out->fltVal = static_cast<float>(d);
      break;
    }
    case VT_R8: case VT_DATE: out->dblVal = AsDouble(s); break;
    case VT_CY: {
      double d = AsDouble(s) * 10000.0;
      // The limit lies just below 2^63, about 9.22e18, so the cast fits. Written this way round,
      // the test also rejects NaN.
      if (!(std::fabs(d) < 9.2e18)) return DISP_E_OVERFLOW;
      out->cyVal.int64 = static_cast<int64_t>(RoundHalfEven(d));
      break;
    }
    // Compared before any rounding, so 0.4 is true.
    case VT_BOOL: out->boolVal = AsDouble(s) != 0 ? VARIANT_TRUE : VARIANT_FALSE; break;
    default: return DISP_E_BADVARTYPE;
  }
  if (FAILED(hr)) return hr;
  out->vt = vt;
  return S_OK;
}

// Returns a new string that the caller owns. VT_EMPTY gives an empty string rather than a null
// one.
HRESULT ToText(const VARIANT& src, USHORT flags, BSTR* out) {
  std::wstring text;
  switch (src.vt) {
    case VT_EMPTY: break;
    case VT_BOOL:
      text = (flags & VARIANT_ALPHABOOL) ? (src.boolVal ? L"True" : L"False") : (src.boolVal ? L"-1" : L"0");
      break;
    case VT_R4: text = FormatReal(src.fltVal, 7); break;
    case VT_R8: text = FormatReal(src.dblVal, 15); break;
    case VT_CY: text = FormatReal(static_cast<double>(src.cyVal.int64) / 10000.0, 19); break;
    case VT_DATE: text = FormatDate(src.date); break;
    // Refused explicitly, since ToScalar would pass an error code on as an ordinary integer.
    case VT_ERROR: return DISP_E_TYPEMISMATCH;
    default: {
      Scalar s;
      HRESULT hr = ToScalar(src, &s);
      if (FAILED(hr)) return hr;
      text = FormatInteger(s);
    }
  }
  *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *out ? S_OK : E_OUTOFMEMORY;
}

// Dates and the words true and false have their own forms; other text must be a number. A null
// BSTR is treated as empty text, which matches none of these and fails.
HRESULT FromText(BSTR text, VARTYPE vt, VARIANT* out) {
  UINT length = SysStringLen(text);
  const wchar_t* chars = text ? text : L"";
  if (vt == VT_DATE) {
    DATE date = 0;
    HRESULT hr = ParseDate(chars, length, &date);
    if (FAILED(hr)) return hr;
    VariantInit(out);
    out->vt = VT_DATE;
    out->date = date;
    return S_OK;
  }
  // Other text falls through to the numeric path: "2" becomes true, and "yes" is a type mismatch.
  if (vt == VT_BOOL) {
    bool ascii = false;
    std::string s = TrimmedAscii(chars, length, &ascii);
    if (ascii && (EqualsNoCase(s, "true") || EqualsNoCase(s, "false"))) {
      VariantInit(out);
      out->vt = VT_BOOL;
      out->boolVal = EqualsNoCase(s, "true") ? VARIANT_TRUE : VARIANT_FALSE;
      return S_OK;
    }
  }
  Scalar s;
  s.kind = Scalar::Real;
  HRESULT hr = ParseNumber(chars, length, &s.d);
  if (FAILED(hr)) return hr;
  // The range check and rounding happen here, so "2.5" to VT_I4 gives 2 and "300" to VT_UI1
  // overflows.
  return WriteScalar(s, vt, out);
}

HRESULT ToInterface(const VARIANT& src, VARTYPE vt, VARIANT* out) {
  VariantInit(out);
  // An empty source or a null pointer becomes a null interface of the requested type, not an
  // error.
  if (src.vt == VT_EMPTY) {
    out->vt = vt;
    return S_OK;
  }
  if (src.vt != VT_UNKNOWN && src.vt != VT_DISPATCH) return DISP_E_TYPEMISMATCH;
  if (!src.punkVal) {
    out->vt = vt;
    return S_OK;
  }
  void* found = nullptr;
  HRESULT hr = src.punkVal->QueryInterface(vt == VT_UNKNOWN ? IID_IUnknown : IID_IDispatch, &found);
  // A missing interface is reported as a type mismatch; other failures pass through unchanged.
  if (FAILED(hr)) return hr == E_NOINTERFACE ? DISP_E_TYPEMISMATCH : hr;
  out->vt = vt;
  // QueryInterface has already added the reference that out now owns.
  out->punkVal = static_cast<IUnknown*>(found);
  return S_OK;
}

bool IsScalarTarget(VARTYPE vt) {
  switch (vt) {
    case VT_I1: case VT_UI1: case VT_I2: case VT_UI2: case VT_I4: case VT_UI4: case VT_INT: case VT_UINT:
    case VT_I8: case VT_UI8: case VT_R4: case VT_R8: case VT_CY: case VT_DATE: case VT_BOOL: case VT_ERROR:
      return true;
    default:
      return false;
  }
}

// Picks the route for one conversion; the order of the tests matters. src must already be free of
// VT_BYREF, and out is initialized here, so old contents would be lost.
HRESULT Convert(const VARIANT& src, USHORT flags, VARTYPE vt, VARIANT* out) {
  VariantInit(out);
  // Comes before the array test, so an array can still be copied to its own type.
  if (src.vt == vt) return VariantCopy(out, &src);
  if ((src.vt & VT_ARRAY) || (vt & (VT_ARRAY | VT_BYREF))) return DISP_E_TYPEMISMATCH;
  // Comes before the null test, so VT_NULL can become VT_EMPTY though it converts to no other type
  // but its own.
  if (vt == VT_EMPTY) return S_OK;
  if (src.vt == VT_NULL) return DISP_E_TYPEMISMATCH;
  if (vt == VT_NULL) {
    if (src.vt != VT_EMPTY) return DISP_E_TYPEMISMATCH;
    out->vt = VT_NULL;
    return S_OK;
  }
  if (vt == VT_BSTR) {
    BSTR text = nullptr;
    HRESULT hr = ToText(src, flags, &text);
    if (FAILED(hr)) return hr;
    out->vt = VT_BSTR;
    out->bstrVal = text;
    return S_OK;
  }
  if (vt == VT_UNKNOWN || vt == VT_DISPATCH) return ToInterface(src, vt, out);
  if (!IsScalarTarget(vt)) return DISP_E_BADVARTYPE;
  if (src.vt == VT_BSTR) return FromText(src.bstrVal, vt, out);
  // Error codes trade only with VT_I4, VT_UI4 and VT_INT, besides VT_EMPTY as a source; any other
  // number would give a code with no meaning. Text has already left through FromText.
  if (vt == VT_ERROR && src.vt != VT_I4 && src.vt != VT_UI4 && src.vt != VT_INT && src.vt != VT_EMPTY)
    return DISP_E_TYPEMISMATCH;
  if (src.vt == VT_ERROR && vt != VT_I4 && vt != VT_UI4 && vt != VT_INT) return DISP_E_TYPEMISMATCH;
  Scalar s;
  HRESULT hr = ToScalar(src, &s);
  if (FAILED(hr)) return hr;
  return WriteScalar(s, vt, out);
}

}  // namespace

HRESULT VariantChangeTypeEx(VARIANT* dest, const VARIANT* src, LCID, USHORT flags, VARTYPE vt) {
  if (!dest || !src) return E_INVALIDARG;
  VARIANT source;
  VariantInit(&source);
  // Works on an owned copy with references resolved, so dest and src may be the same variant.
  HRESULT hr = VariantCopyInd(&source, src);
  if (FAILED(hr)) return hr;
  VARIANT result;
  hr = Convert(source, flags, vt, &result);
  // Released before the result is checked, so both outcomes free it.
  VariantClear(&source);
  if (FAILED(hr)) return hr;
  // dest is touched only after the conversion has succeeded; until then a failure leaves its old
  // value in place.
  hr = VariantClear(dest);
  if (FAILED(hr)) {
    // dest still holds a locked array, so the converted value has no owner and must be released.
    VariantClear(&result);
    return hr;
  }
  // Ownership moves to dest with the bits; result must not be cleared afterwards.
  std::memcpy(dest, &result, sizeof(VARIANT));
  return S_OK;
}

HRESULT VariantChangeType(VARIANT* dest, const VARIANT* src, USHORT flags, VARTYPE vt) {
  return VariantChangeTypeEx(dest, src, LOCALE_USER_DEFAULT, flags, vt);
}

// Reads up to the terminating null, unlike the BSTR route, which goes by the stored length.
HRESULT VarR8FromStr(const OLECHAR* text, LCID, ULONG, DOUBLE* out) {
  if (!text || !out) return E_INVALIDARG;
  return ParseNumber(text, static_cast<UINT>(std::wcslen(text)), out);
}

HRESULT VarI4FromStr(const OLECHAR* text, LCID, ULONG, LONG* out) {
  if (!text || !out) return E_INVALIDARG;
  Scalar s;
  s.kind = Scalar::Real;
  HRESULT hr = ParseNumber(text, static_cast<UINT>(std::wcslen(text)), &s.d);
  if (FAILED(hr)) return hr;
  int64_t si;
  uint64_t ui;
  // Parsed as a real first, so "1e3" gives 1000, and a value beyond 32 bits is DISP_E_OVERFLOW
  // with *out untouched.
  hr = ToInteger(s, INT32_MIN, INT32_MAX, &si, &ui);
  if (SUCCEEDED(hr)) *out = static_cast<LONG>(si);
  return hr;
}

HRESULT VarBstrFromR8(DOUBLE value, LCID, ULONG, BSTR* out) {
  if (!out) return E_INVALIDARG;
  // Same 15 digits as VT_R8 in ToText, so both routes give the same text.
  std::wstring text = FormatReal(value, 15);
  *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT VarBstrFromI4(LONG value, LCID, ULONG, BSTR* out) {
  if (!out) return E_INVALIDARG;
  std::wstring text = std::to_wstring(value);
  *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *out ? S_OK : E_OUTOFMEMORY;
}
