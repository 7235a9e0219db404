// IClassIDImpl: the class identity that the symbols, the geometry key and the renderers of the library share.
// The ProgID is the one the COM registry holds for the class identifier (the library's classes register none,
// so the lookup's failure is what they answer).
#pragma once

#include "host/base/HostBase.h"
#include "platform/ComRuntime.h"

template <const CLSID* pClsid>
class IClassIDImpl : public IClassID {
 public:
  STDMETHOD(GetCLSID)(CLSID* clsid) override {
    if (!clsid) return E_POINTER;
    *clsid = *pClsid;
    return S_OK;
  }

  STDMETHOD(GetProgID)(BSTR* progId) override {
    if (!progId) return E_POINTER;
    *progId = nullptr;
    CLSID clsid{};
    HRESULT hr = GetCLSID(&clsid);
    if (FAILED(hr)) return hr;
    LPOLESTR registered = nullptr;
    hr = ProgIDFromCLSID(clsid, &registered);
    if (FAILED(hr)) return hr;
    *progId = SysAllocString(registered);
    CoTaskMemFree(registered);
    return *progId ? S_OK : E_OUTOFMEMORY;
  }
};
