/*
 * Decides whether two VARIANTs hold the same value, without converting between types.
 * VariantsEqual resolves references, requires equal types and sends arrays and objects to their
 * own comparisons; array elements that are VARIANTs or objects come back to the public functions,
 * so nested values are compared in depth. Where a comparison cannot be carried out, as when a copy
 * or a serialization fails, the answer is false rather than an error.
 */
#include "host/data/VariantCompare.h"

#include <cmath>
#include <cstring>

#include "host/base/HostBase.h"
#include "host/data/XmlInterfaces.h"
#include "platform/ComRuntime.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/ComVariant.h"

namespace hostdata {

namespace {

// VarBstrCmp treats a null BSTR and an empty one as equal, so the two match here although the
// stream form keeps them apart.
bool TextsEqual(BSTR a, BSTR b) { return VarBstrCmp(a, b, 0, 0) == VARCMP_EQ; }

// Numbers by value, two NaNs as the same number (a value read back as it was written).
bool NumbersEqual(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// Objects that cannot compare themselves, by the XML documents they write: equal when both write one and
// the documents are the same.
bool XmlFormsEqual(IUnknown* a, IUnknown* b) {
  if (!CComQIPtr<IXMLSerialize>(a) || !CComQIPtr<IXMLSerialize>(b)) return false;
  CComPtr<IXMLSerializer> serializer;
  if (FAILED(platform::CreateAndRun(CLSID_XMLSerializer, IID_IXMLSerializer, reinterpret_cast<void**>(&serializer))))
    return false;
  CComBSTR first, second;
  const bool written = SUCCEEDED(serializer->SaveToString(a, nullptr, &first)) &&
                       SUCCEEDED(serializer->SaveToString(b, nullptr, &second));
  // A failed attempt only means "not equal", so the error information it may have left is cleared
  // before a later caller can pick it up.
  if (!written) SetErrorInfo(0, nullptr);
  return written && first.View() == second.View();
}

bool ElementsEqual(VARTYPE vt, const void* a, const void* b, ULONG width) {
  switch (vt) {
    case VT_BSTR: return TextsEqual(*static_cast<const BSTR*>(a), *static_cast<const BSTR*>(b));
    case VT_VARIANT: return VariantsEqual(*static_cast<const VARIANT*>(a), *static_cast<const VARIANT*>(b));
    case VT_UNKNOWN:
    case VT_DISPATCH: return ObjectsEqual(*static_cast<IUnknown* const*>(a), *static_cast<IUnknown* const*>(b));
    case VT_R4: return NumbersEqual(*static_cast<const float*>(a), *static_cast<const float*>(b));
    case VT_R8:
    case VT_DATE: return NumbersEqual(*static_cast<const double*>(a), *static_cast<const double*>(b));
    default: return std::memcmp(a, b, width) == 0;
  }
}

// Expects both arrays to have element type `vt`, which VariantsEqual ensures by comparing the full
// types first. Bounds count as part of the value, so 0 to 2 and 1 to 3 differ even with the same
// elements. Arrays of several dimensions are equal only when they are the same SAFEARRAY.
bool ArraysEqual(VARTYPE vt, SAFEARRAY* a, SAFEARRAY* b) {
  if (!a || !b) return a == b;
  if (SafeArrayGetDim(a) != 1 || SafeArrayGetDim(b) != 1) return a == b;
  LONG la = 0, ua = -1, lb = 0, ub = -1;
  SafeArrayGetLBound(a, 1, &la);
  SafeArrayGetUBound(a, 1, &ua);
  SafeArrayGetLBound(b, 1, &lb);
  SafeArrayGetUBound(b, 1, &ub);
  ULONG width = SafeArrayGetElemsize(a);
  if (la != lb || ua != ub || width != SafeArrayGetElemsize(b)) return false;
  void* da = nullptr;
  void* db = nullptr;
  SafeArrayAccessData(a, &da);
  SafeArrayAccessData(b, &db);
  bool equal = true;
  // The index is an offset from the lower bound: bounds 1 to 3 run over 0, 1 and 2, and an empty
  // array, with ua one below la, runs not at all.
  for (LONG i = 0; equal && i <= ua - la; ++i)
    equal = ElementsEqual(vt, static_cast<uint8_t*>(da) + size_t(i) * width, static_cast<uint8_t*>(db) + size_t(i) * width,
                          width);
  SafeArrayUnaccessData(a);
  SafeArrayUnaccessData(b);
  return equal;
}

}  // namespace

// Tries the cheapest proof first: the same object, then the objects' own IsEqual, then their XML
// forms. The XML comparison serves only when neither side offers IClone; when just one does, they
// count as different.
bool ObjectsEqual(IUnknown* a, IUnknown* b) {
  if (!a || !b) return a == b;
  if (platform::IsSameObject(a, b)) return true;
  CComQIPtr<IClone> ca(a);
  CComQIPtr<IClone> cb(b);
  if (!ca && !cb) return XmlFormsEqual(a, b);
  if (!ca || !cb) return false;
  VARIANT_BOOL equal = VARIANT_FALSE;
  return SUCCEEDED(ca->IsEqual(cb, &equal)) && equal == VARIANT_TRUE;
}

bool VariantsEqual(const VARIANT& a, const VARIANT& b) {
  // One reference on either side is enough to copy both, as VariantCopyInd makes an ordinary copy
  // of a value that is not a reference. The types are compared only afterwards, so a reference to
  // a VT_I4 can equal a plain VT_I4.
  if ((a.vt | b.vt) & VT_BYREF) {
    CComVariant da, db;
    if (FAILED(VariantCopyInd(&da, &a)) || FAILED(VariantCopyInd(&db, &b))) return false;
    return VariantsEqual(da, db);
  }
  // No widening takes place: 5 as VT_I2 and 5 as VT_I4 are different values.
  if (a.vt != b.vt) return false;
  if (a.vt & VT_ARRAY) return ArraysEqual(a.vt & VT_TYPEMASK, a.parray, b.parray);
  switch (a.vt) {
    case VT_EMPTY:
    case VT_NULL: return true;
    case VT_I1:
    // Signed and unsigned types can share a field because the types are already known to match and
    // only equality of the bits matters.
    case VT_UI1: return a.bVal == b.bVal;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL: return a.iVal == b.iVal;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_ERROR: return a.lVal == b.lVal;
    case VT_R4: return NumbersEqual(a.fltVal, b.fltVal);
    case VT_R8:
    case VT_DATE: return NumbersEqual(a.dblVal, b.dblVal);
    case VT_I8:
    case VT_UI8:
    case VT_CY: return a.llVal == b.llVal;
    case VT_BSTR: return TextsEqual(a.bstrVal, b.bstrVal);
    case VT_UNKNOWN:
    case VT_DISPATCH: return ObjectsEqual(a.punkVal, b.punkVal);
    // Other types, such as VT_DECIMAL, which spreads over nearly the whole VARIANT, are equal only
    // when every byte of the structure agrees.
    default: return std::memcmp(&a, &b, sizeof(VARIANT)) == 0;
  }
}

}  // namespace hostdata
