#include "platform/atl/ComVariant.h"

#include <cstring>

#include "platform/Automation.h"
#include "platform/Kernel.h"

CComVariant::CComVariant(const VARIANT& other) {
  VariantInit(this);
  VariantCopy(this, &other);
}

CComVariant::CComVariant(const CComVariant& other) : CComVariant(static_cast<const VARIANT&>(other)) {}

CComVariant::CComVariant(CComVariant&& other) noexcept {
  std::memcpy(static_cast<VARIANT*>(this), static_cast<VARIANT*>(&other), sizeof(VARIANT));
  VariantInit(&other);
}

CComVariant::CComVariant(LPCOLESTR text) {
  VariantInit(this);
  vt = VT_BSTR;
  bstrVal = SysAllocString(text);
}

CComVariant::CComVariant(LPCSTR text) {
  VariantInit(this);
  vt = VT_BSTR;
  if (text) {
    std::wstring wide = platform::WidenAnsi(text);
    bstrVal = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
  }
}

CComVariant::CComVariant(bool value) {
  VariantInit(this);
  vt = VT_BOOL;
  boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

CComVariant::CComVariant(int value, VARTYPE type) {
  VariantInit(this);
  vt = (type == VT_INT || type == VT_ERROR || type == VT_UI4 || type == VT_UINT) ? type : VARTYPE{VT_I4};
  lVal = value;
}

CComVariant::CComVariant(SHORT value) {
  VariantInit(this);
  vt = VT_I2;
  iVal = value;
}

CComVariant::CComVariant(BYTE value) {
  VariantInit(this);
  vt = VT_UI1;
  bVal = value;
}

CComVariant::CComVariant(FLOAT value) {
  VariantInit(this);
  vt = VT_R4;
  fltVal = value;
}

CComVariant::CComVariant(DOUBLE value, VARTYPE type) {
  VariantInit(this);
  vt = type == VT_DATE ? VT_DATE : VT_R8;
  dblVal = value;
}

CComVariant::CComVariant(LONGLONG value) {
  VariantInit(this);
  vt = VT_I8;
  llVal = value;
}

CComVariant::CComVariant(IUnknown* value) {
  VariantInit(this);
  vt = VT_UNKNOWN;
  punkVal = value;
  if (value) value->AddRef();
}

CComVariant::CComVariant(IDispatch* value) {
  VariantInit(this);
  vt = VT_DISPATCH;
  pdispVal = value;
  if (value) value->AddRef();
}

CComVariant& CComVariant::operator=(const CComVariant& other) {
  if (this != &other) VariantCopy(this, &other);
  return *this;
}

CComVariant& CComVariant::operator=(const VARIANT& other) {
  if (this != &other) VariantCopy(this, &other);
  return *this;
}

CComVariant& CComVariant::operator=(CComVariant&& other) noexcept {
  if (this != &other) {
    VariantClear(this);
    std::memcpy(static_cast<VARIANT*>(this), static_cast<VARIANT*>(&other), sizeof(VARIANT));
    VariantInit(&other);
  }
  return *this;
}

bool CComVariant::operator==(const VARIANT& other) const {
  if (vt != other.vt) return false;
  switch (vt) {
    case VT_EMPTY: case VT_NULL: return true;
    case VT_BSTR: return VarBstrCmp(bstrVal, other.bstrVal, 0, 0) == VARCMP_EQ;
    case VT_I1: case VT_UI1: return bVal == other.bVal;
    case VT_I2: case VT_UI2: case VT_BOOL: return iVal == other.iVal;
    case VT_I4: case VT_UI4: case VT_INT: case VT_UINT: case VT_ERROR: return lVal == other.lVal;
    case VT_R4: return fltVal == other.fltVal;
    case VT_R8: case VT_DATE: return dblVal == other.dblVal;
    case VT_I8: case VT_UI8: case VT_CY: return llVal == other.llVal;
    case VT_UNKNOWN: case VT_DISPATCH: return punkVal == other.punkVal;
    default: return std::memcmp(&llVal, &other.llVal, sizeof(llVal)) == 0;
  }
}

HRESULT CComVariant::CopyTo(VARIANT* dest) const {
  if (!dest) return E_POINTER;
  return VariantCopy(dest, this);
}

HRESULT CComVariant::Attach(VARIANT* src) {
  if (!src) return E_INVALIDARG;
  HRESULT hr = VariantClear(this);
  if (FAILED(hr)) return hr;
  std::memcpy(static_cast<VARIANT*>(this), src, sizeof(VARIANT));
  src->vt = VT_EMPTY;
  return S_OK;
}

HRESULT CComVariant::Detach(VARIANT* dest) {
  if (!dest) return E_POINTER;
  HRESULT hr = VariantClear(dest);
  if (FAILED(hr)) return hr;
  std::memcpy(dest, static_cast<VARIANT*>(this), sizeof(VARIANT));
  vt = VT_EMPTY;
  return S_OK;
}

HRESULT CComVariant::ChangeType(VARTYPE type, const VARIANT* src) {
  return VariantChangeType(this, src ? src : this, 0, type);
}
