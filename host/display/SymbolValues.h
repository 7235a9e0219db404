// Value handling shared by the symbol classes: copies of colours and sub-symbols, and size checks.
#pragma once

#include <cmath>

#include "host/display/DisplayInterfaces.h"
#include "platform/atl/ComPtr.h"

namespace hostdisplay {

// A copy of the object through IClone (the object itself when it cannot be copied); null stays null.
CComPtr<IUnknown> CopyOfObject(IUnknown* object);

template <class I>
CComPtr<I> CopyOf(I* object) {
  CComPtr<IUnknown> copy = CopyOfObject(object);
  CComPtr<I> typed;
  if (copy) copy->QueryInterface(uuidof<I>(), reinterpret_cast<void**>(&typed));
  return typed;
}

// Stores a copy of `color` (E_POINTER for null).
HRESULT StoreColor(IColor* color, CComPtr<IColor>& stored);
// Hands out the stored object itself.
template <class I>
HRESULT GetStored(const CComPtr<I>& stored, I** out) {
  if (!out) return E_POINTER;
  *out = stored;
  if (*out) (*out)->AddRef();
  return S_OK;
}

inline bool IsSize(double value) { return std::isfinite(value) && value >= 0; }
inline bool IsNumber(double value) { return std::isfinite(value); }

inline HRESULT GetValue(double value, double* out) {
  if (!out) return E_POINTER;
  *out = value;
  return S_OK;
}

}  // namespace hostdisplay
