/*
 * Copies and compares COM objects whose concrete class the caller does not know, by asking them
 * for IClone at run time. Copying falls back to sharing the object, and comparing rests on COM
 * identity first and on IsEqual after it. The functions keep no state between calls, and those
 * that fill an out pointer clear it before the first step that can fail.
 */
#include "host/carto/CloneCompare.h"

#include "host/data/StreamInterfaces.h"
#include "platform/ComRuntime.h"

namespace hostcarto {

HRESULT CopyOf(IUnknown* object, IUnknown** copy) {
  if (!copy) return E_POINTER;
  *copy = nullptr;
  if (!object) return S_OK;
  CComQIPtr<IClone> clonable(object);
  if (!clonable) {
    *copy = object;
    object->AddRef();
    return S_OK;
  }
  CComPtr<IClone> clone;
  HRESULT hr = clonable->Clone(&clone);
  // A Clone that succeeds but hands back nothing becomes E_FAIL, so the QueryInterface below never
  // runs on null.
  if (SUCCEEDED(hr) && !clone) hr = E_FAIL;
  if (FAILED(hr)) return hr;
  return clone->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(copy));
}

HRESULT CloneAs(REFCLSID clsid, IClone* self, IClone** clone) {
  if (!clone) return E_POINTER;
  *clone = nullptr;
  CComPtr<IClone> copy;
  HRESULT hr = platform::CreateAndRun(clsid, IID_IClone, reinterpret_cast<void**>(&copy));
  if (SUCCEEDED(hr)) hr = copy->Assign(self);
  if (SUCCEEDED(hr)) *clone = copy.Detach();
  return hr;
}

bool SameOrEqual(IUnknown* a, IUnknown* b) {
  if (!a || !b) return !a && !b;
  CComPtr<IUnknown> identityA, identityB;
  // COM promises one stable pointer per object only for IUnknown, so two interface pointers of one
  // object can be compared only after this query.
  a->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identityA));
  b->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identityB));
  if (identityA == identityB) return true;
  CComQIPtr<IClone> first(a);
  CComQIPtr<IClone> second(b);
  VARIANT_BOOL equal = VARIANT_FALSE;
  return first && second && SUCCEEDED(first->IsEqual(second, &equal)) && equal == VARIANT_TRUE;
}

HRESULT Identical(IUnknown* self, IUnknown* other, VARIANT_BOOL* identical) {
  if (!identical) return E_POINTER;
  *identical = VARIANT_FALSE;
  if (!other) return S_OK;
  CComPtr<IUnknown> mine, theirs;
  self->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&mine));
  other->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&theirs));
  *identical = mine == theirs ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

// Gives back the caller's own pointer without adding a reference.
IUnknown* PersistableOrNull(IUnknown* object) {
  if (!object) return nullptr;
  CComQIPtr<IPersistStream> stream(object);
  CComQIPtr<IPersistVariant> variant(object);
  return stream || variant ? object : nullptr;
}

}  // namespace hostcarto
