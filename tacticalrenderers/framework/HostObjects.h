// Host objects made the system's way (all class contexts, run, then asked for the interface), raising the
// failure as a ComError: E_POINTER when the object lacks the interface.
#pragma once

#include "platform/ComRuntime.h"
#include "platform/atl/ComError.h"
#include "platform/atl/ComPtr.h"

template <class I>
CComPtr<I> NewObject(REFCLSID clsid) {
  CComPtr<I> object;
  HRESULT hr = platform::CreateAndRun(clsid, uuidof<I>(), reinterpret_cast<void**>(&object));
  if (hr == E_NOINTERFACE || (SUCCEEDED(hr) && !object)) hr = E_POINTER;
  platform::ThrowIfFailed(hr);
  return object;
}

// Raises E_POINTER for a missing object.
template <class P>
P& Required(P& pointer) {
  if (!pointer) platform::ThrowComError(E_POINTER);
  return pointer;
}
