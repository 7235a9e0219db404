// The root interfaces of the object model: IUnknown, class factories and runnable objects.
#pragma once

#include "platform/InterfaceId.h"

QUOL_INTERFACE(IUnknown, "00000000-0000-0000-C000-000000000046");
// Derived interfaces place their methods after these three in the vtable, so the order here is
// part of the binary contract.
struct IUnknown {
  STDMETHOD(QueryInterface)(REFIID riid, void** ppvObject) PURE;
  STDMETHOD_(ULONG, AddRef)() PURE;
  STDMETHOD_(ULONG, Release)() PURE;

  // Takes the id from Q, so the id and the pointer type cannot disagree. A class that declares its
  // own QueryInterface hides this overload unless it brings it in with a using declaration.
  template <class Q>
  HRESULT QueryInterface(Q** pp) {
    return QueryInterface(uuidof<Q>(), reinterpret_cast<void**>(pp));
  }
};
using LPUNKNOWN = IUnknown*;

QUOL_INTERFACE(IClassFactory, "00000001-0000-0000-C000-000000000046");
struct IClassFactory : IUnknown {
  STDMETHOD(CreateInstance)(IUnknown* pUnkOuter, REFIID riid, void** ppvObject) PURE;
  STDMETHOD(LockServer)(BOOL fLock) PURE;
};

struct IBindCtx;
QUOL_INTERFACE(IRunnableObject, "00000126-0000-0000-C000-000000000046");
struct IRunnableObject : IUnknown {
  STDMETHOD(GetRunningClass)(LPCLSID lpClsid) PURE;
  STDMETHOD(Run)(IBindCtx* pbc) PURE;
  STDMETHOD_(BOOL, IsRunning)() PURE;
  STDMETHOD(LockRunning)(BOOL fLock, BOOL fLastUnlockCloses) PURE;
  STDMETHOD(SetContainedObject)(BOOL fContained) PURE;
};
