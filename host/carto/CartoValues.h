// Small helpers the carto classes share: making host objects by class identifier, handing out values and
// texts, and moving fixed-size values through a byte stream.
#pragma once

#include <string>

#include "platform/Bstr.h"
#include "platform/ComRuntime.h"
#include "platform/StreamText.h"

namespace hostcarto {

// A new object of the class, run and asked for I, into an empty out-pointer.
template <class I>
HRESULT Make(REFCLSID clsid, I** object) {
  return platform::CreateAndRun(clsid, uuidof<I>(), reinterpret_cast<void**>(object));
}

template <class T>
HRESULT Give(T value, T* out) {
  if (!out) return E_POINTER;
  *out = value;
  return S_OK;
}

inline HRESULT GiveText(const std::wstring& text, BSTR* out) {
  if (!out) return E_POINTER;
  *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *out || text.empty() ? S_OK : E_OUTOFMEMORY;
}

inline std::wstring TextOf(BSTR text) { return text ? std::wstring(text, SysStringLen(text)) : std::wstring(); }

template <class T>
HRESULT PutValue(ISequentialStream* stream, T value) {
  return platform::WriteExact(stream, &value, sizeof value);
}

template <class T>
HRESULT TakeValue(ISequentialStream* stream, T* value) {
  return platform::ReadExact(stream, value, sizeof *value);
}

}  // namespace hostcarto
