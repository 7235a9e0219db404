/*
 * Copies the COM objects that symbols hold, so that a symbol and its caller do not share one that
 * can be cloned.
 */
#include "host/display/SymbolValues.h"

#include "host/base/HostBase.h"

namespace hostdisplay {

CComPtr<IUnknown> CopyOfObject(IUnknown* object) {
  CComPtr<IUnknown> result;
  if (!object) return result;
  CComPtr<IClone> clonable;
  CComPtr<IClone> copy;
  // A failed or empty Clone falls through to the original, returned with its own reference.
  if (SUCCEEDED(object->QueryInterface(IID_IClone, reinterpret_cast<void**>(&clonable))) &&
      SUCCEEDED(clonable->Clone(&copy)) && copy) {
    copy->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&result));
    return result;
  }
  object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&result));
  return result;
}

HRESULT StoreColor(IColor* color, CComPtr<IColor>& stored) {
  if (!color) return E_POINTER;
  stored = CopyOf(color);
  return S_OK;
}

}  // namespace hostdisplay
