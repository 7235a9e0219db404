// StaticClassFactory: a class object that lives as long as the process (a static or global one), for
// registering a class with CoRegisterClassObject. T::CreateInstanceForFactory makes the objects (CComCoClass
// gives one); the factory's reference count is not kept.
#pragma once

#include "platform/ComRuntime.h"

namespace platform {

template <class T>
class StaticClassFactory final : public IClassFactory {
 public:
  STDMETHOD(QueryInterface)(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid != IID_IUnknown && iid != IID_IClassFactory) {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    *object = static_cast<IClassFactory*>(this);
    return S_OK;
  }
  STDMETHOD_(ULONG, AddRef)() override { return 2; }
  STDMETHOD_(ULONG, Release)() override { return 1; }
  STDMETHOD(CreateInstance)(IUnknown* outer, REFIID iid, void** object) override {
    return T::CreateInstanceForFactory(outer, iid, object);
  }
  STDMETHOD(LockServer)(BOOL) override { return S_OK; }
};

}  // namespace platform
