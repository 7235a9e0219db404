// Creating a host object by class identifier the system's way: all class contexts, run, then asked for I.
#pragma once

#include "platform/ComRuntime.h"
#include "platform/atl/ComError.h"
#include "platform/atl/ComPtr.h"

// The new object; raises the creation's failure as a ComError, E_POINTER when the object lacks I.
template <class I>
CComPtr<I> NewHostObject(REFCLSID clsid) {
  CComPtr<I> object;
  HRESULT hr = platform::CreateAndRun(clsid, uuidof<I>(), reinterpret_cast<void**>(&object));
  if (hr == E_NOINTERFACE || (SUCCEEDED(hr) && !object)) hr = E_POINTER;
  platform::ThrowIfFailed(hr);
  return object;
}
