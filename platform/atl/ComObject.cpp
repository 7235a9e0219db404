#include "platform/atl/ComObject.h"

#include "platform/atl/ComPtr.h"

namespace platform {

HRESULT QueryInterfaceFromMap(void* self, const ComMapEntry* entries, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!entries || (!entries[0].cast && !entries[0].func)) return E_NOINTERFACE;
  if (iid == IID_IUnknown && entries[0].cast) {
    IUnknown* unknown = entries[0].cast(self);
    unknown->AddRef();
    *object = unknown;
    return S_OK;
  }
  for (const ComMapEntry* entry = entries; entry->cast || entry->func; ++entry) {
    if (entry->iid && *entry->iid != iid) continue;
    if (entry->cast) {
      IUnknown* unknown = entry->cast(self);
      unknown->AddRef();
      *object = unknown;
      return S_OK;
    }
    HRESULT hr = entry->func(self, iid, object);
    if (hr == S_OK) return S_OK;
    *object = nullptr;
    if (FAILED(hr) && entry->iid) return E_NOINTERFACE;
  }
  return E_NOINTERFACE;
}

bool IsSameObject(IUnknown* a, IUnknown* b) {
  if (!a || !b) return a == b;
  CComPtr<IUnknown> ua, ub;
  a->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&ua));
  b->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&ub));
  return ua.p == ub.p;
}

}  // namespace platform
