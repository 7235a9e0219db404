// ReplacingLoad: the stream form of an owned host object read into a new object of the held object's class,
// so that a load that fails part-way leaves every held object as it was (the caller swaps them in at the
// end). Raises the failure.
#pragma once

#include "platform/ComRuntime.h"
#include "platform/Persist.h"
#include "platform/atl/ComError.h"
#include "platform/atl/SmartPtr.h"
#include "symbols/symbols/SymbolStream.h"

template <class I>
ComSmartPtr<I> LoadReplacement(IStream* stream, IUnknown* held) {
  if (!held) platform::ThrowComError(E_POINTER);
  IPersistStream* persist = nullptr;
  HRESULT hr = held->QueryInterface(IID_IPersistStream, reinterpret_cast<void**>(&persist));
  if (FAILED(hr)) platform::ThrowComError(hr);
  CLSID clsid{};
  hr = persist->GetClassID(&clsid);
  persist->Release();
  platform::ThrowIfFailed(hr);
  ComSmartPtr<I> fresh(clsid);
  symbolstream::LoadObject(stream, fresh);
  return fresh;
}
