// What the 3D library's COM classes share: objects made by class identifier, the class identity handed out
// by get_ID, and the method frame (a failed call inside raises a ComError; the frame logs it with the source
// file and line and answers E_FAIL).
#pragma once

#include <cmath>

#include "host/data/DataInterfaces.h"
#include "platform/ComRuntime.h"
#include "platform/atl/ComPtr.h"
#include "typelib/Logger.h"

namespace halvo {

struct ComError {
  HRESULT hr;
};

inline void Check(HRESULT hr) {
  if (FAILED(hr)) throw ComError{hr};
}

// The object by class identifier (all contexts, run, asked for I), or null.
template <class I>
CComPtr<I> CreateObject(REFCLSID clsid) {
  CComPtr<I> object;
  if (FAILED(platform::CreateAndRun(clsid, uuidof<I>(), reinterpret_cast<void**>(&object)))) object.Release();
  return object;
}

// The interface of an object; a missing object or interface raises E_POINTER.
template <class I>
CComPtr<I> Need(IUnknown* object) {
  CComPtr<I> result;
  if (!object || FAILED(object->QueryInterface(uuidof<I>(), reinterpret_cast<void**>(&result))) || !result)
    throw ComError{E_POINTER};
  return result;
}

// The interface of an object, or null when it has none.
template <class I>
CComPtr<I> Try(IUnknown* object) {
  CComPtr<I> result;
  if (object) object->QueryInterface(uuidof<I>(), reinterpret_cast<void**>(&result));
  return result;
}

// Logs the exception line of a method frame; E_FAIL.
HRESULT Fail(const wchar_t* source, int line);

// A host UID object holding the class identifier in braces.
HRESULT ClassUid(REFCLSID clsid, IUID** id);

// Hands out an object with a reference.
template <class I>
HRESULT GiveObject(I* object, I** out) {
  if (!out) return E_POINTER;
  *out = object;
  if (object) object->AddRef();
  return S_OK;
}

template <class T>
HRESULT GiveValue(const T& value, T* out) {
  if (!out) return E_POINTER;
  *out = value;
  return S_OK;
}

// A copy of the string (an empty one for null).
HRESULT GiveString(BSTR value, BSTR* out);

}  // namespace halvo

// The frame of a COM method: exceptions inside are logged and answer E_FAIL.
#define HALVO_FRAME_BEGIN try {
#define HALVO_FRAME_END(source)                 \
  }                                             \
  catch (...) {                                 \
    return ::halvo::Fail(source, __LINE__);     \
  }
