// What the tactical bridge's methods share beside the library's common support: a failed result that raises,
// interface queries that raise or answer null, and the method frame (whatever is thrown inside is logged with
// the source file and line and answers E_FAIL).
#pragma once

#include "bridge3d/com/BridgeSupport.h"
#include "platform/atl/ComPtr.h"
#include "typelib/Logger.h"

namespace quolddd {

struct ComError {
  HRESULT hr;
};

inline void Check(HRESULT hr) {
  if (FAILED(hr)) throw ComError{hr};
}

// The interface of an object; a missing object or interface raises E_POINTER.
template <class I>
CComPtr<I> QueryOrRaise(IUnknown* object) {
  CComPtr<I> result;
  if (!object || FAILED(object->QueryInterface(uuidof<I>(), reinterpret_cast<void**>(&result))) || !result)
    throw ComError{E_POINTER};
  return result;
}

// The interface of an object, or null when it has none (E_NOINTERFACE); another failure raises.
template <class I>
CComPtr<I> QueryOrNull(IUnknown* object) {
  CComPtr<I> result;
  if (!object) return result;
  const HRESULT hr = object->QueryInterface(uuidof<I>(), reinterpret_cast<void**>(&result));
  if (hr == E_NOINTERFACE) return CComPtr<I>();
  Check(hr);
  return result;
}

}  // namespace quolddd

// The frame of a COM method: exceptions inside are logged and answer E_FAIL.
#define ORVEL_FRAME_BEGIN try {
#define ORVEL_FRAME_END(source)                        \
  }                                                    \
  catch (...) {                                        \
    return ::quolddd::LogException(source, __LINE__);  \
  }
// A call whose failure is only logged.
#define ORVEL_LOGGED(source, call)                                         \
  do {                                                                     \
    const HRESULT orvelHr = (call);                                        \
    if (FAILED(orvelHr)) ::quolddd::LogComError(orvelHr, source, __LINE__); \
  } while (0)
