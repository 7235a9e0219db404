/*
 * Initializes, clears and copies variants under one ownership rule: a variant owns its string,
 * interface or array unless VT_BYREF is set, in which case it owns nothing. VariantCopy builds the
 * new value first and only then clears the destination through VariantClear. VariantCopyInd loads
 * a referenced value into a temporary and hands that to VariantCopy.
 */
#include <cstring>

#include "platform/Automation.h"

void VariantInit(VARIANT* v) {
  if (!v) return;
  std::memset(v, 0, sizeof(VARIANT));
  v->vt = VT_EMPTY;
}

// The variant must be initialized, since vt decides what is released.
HRESULT VariantClear(VARIANT* v) {
  if (!v) return E_INVALIDARG;
  HRESULT hr = S_OK;
  if (v->vt & VT_ARRAY) {
    if (!(v->vt & VT_BYREF)) hr = SafeArrayDestroy(v->parray);
  } else if (!(v->vt & VT_BYREF)) {
    switch (v->vt) {
      case VT_BSTR:
        SysFreeString(v->bstrVal);
        break;
      case VT_UNKNOWN:
      case VT_DISPATCH:
        if (v->punkVal) v->punkVal->Release();
        break;
      default:
        break;
    }
  }
  // A locked array cannot be destroyed; the variant then keeps it, so it can be cleared later.
  if (FAILED(hr)) return hr;
  std::memset(v, 0, sizeof(VARIANT));
  v->vt = VT_EMPTY;
  return S_OK;
}

HRESULT VariantCopy(VARIANT* dest, const VARIANT* src) {
  if (!dest || !src) return E_INVALIDARG;
  if (dest == src) return S_OK;
  // A bitwise copy is enough for plain values; the cases below replace or AddRef what must not be
  // shared.
  VARIANT copy;
  std::memcpy(&copy, src, sizeof(VARIANT));
  if (src->vt & VT_BYREF) {
    // the reference itself is copied
  } else if (src->vt & VT_ARRAY) {
    copy.parray = nullptr;
    if (src->parray) {
      HRESULT hr = SafeArrayCopy(src->parray, &copy.parray);
      if (FAILED(hr)) return hr;
    }
  } else {
    switch (src->vt) {
      case VT_BSTR:
        if (src->bstrVal) {
          // Copying by byte length keeps embedded nulls and an odd trailing byte.
          copy.bstrVal = SysAllocStringByteLen(reinterpret_cast<const char*>(src->bstrVal), SysStringByteLen(src->bstrVal));
          if (!copy.bstrVal) return E_OUTOFMEMORY;
        }
        break;
      case VT_UNKNOWN:
      case VT_DISPATCH:
        if (src->punkVal) src->punkVal->AddRef();
        break;
      default:
        // Refuses the type codes above VT_HRESULT, such as VT_PTR and VT_LPSTR.
        if ((src->vt & VT_TYPEMASK) > VT_VOID && src->vt != VT_I8 && src->vt != VT_UI8 && src->vt != VT_INT &&
            src->vt != VT_UINT && src->vt != VT_HRESULT)
          return DISP_E_BADVARTYPE;
        break;
    }
  }
  // From here on only the local copy is read, so src may lie inside something dest owns.
  HRESULT hr = VariantClear(dest);
  if (FAILED(hr)) {
    VariantClear(&copy);
    return hr;
  }
  std::memcpy(dest, &copy, sizeof(VARIANT));
  return S_OK;
}

HRESULT VariantCopyInd(VARIANT* dest, const VARIANT* src) {
  if (!dest || !src) return E_INVALIDARG;
  if (!(src->vt & VT_BYREF)) return VariantCopy(dest, src);
  VARIANT value;
  VariantInit(&value);
  VARTYPE base = src->vt & ~VT_BYREF;
  // Recurses until it meets a value that is not a reference; a null pvarVal ends in E_INVALIDARG.
  if (base == VT_VARIANT) return VariantCopyInd(dest, src->pvarVal);
  value.vt = base;
  if (base & VT_ARRAY) {
    value.parray = *src->pparray;
  } else {
    switch (base) {
      // Types of equal width share a load, since only the bits matter; vt keeps the exact type.
      case VT_I2: case VT_BOOL: case VT_UI2: value.iVal = *src->piVal; break;
      case VT_I4: case VT_ERROR: case VT_UI4: case VT_INT: case VT_UINT: value.lVal = *src->plVal; break;
      case VT_R4: value.fltVal = *src->pfltVal; break;
      case VT_R8: case VT_DATE: value.dblVal = *src->pdblVal; break;
      case VT_CY: case VT_I8: case VT_UI8: value.llVal = *src->pllVal; break;
      case VT_I1: case VT_UI1: value.bVal = *src->pbVal; break;
      case VT_BSTR: value.bstrVal = *src->pbstrVal; break;
      case VT_UNKNOWN: case VT_DISPATCH: value.punkVal = *src->ppunkVal; break;
      default: return DISP_E_BADVARTYPE;
    }
  }
  return VariantCopy(dest, &value);  // value borrows; the copy owns
}
