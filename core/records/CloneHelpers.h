// Copying and comparing host objects through their own IClone.
//  - GetClonedPtrFnc: the copy that the object's Clone makes; null for a null object, for one without IClone,
//    and when its Clone gives nothing (its result code is not examined).
//  - IsCloneEqual: true when both are the same COM object (two nulls included); otherwise, when both answer
//    IClone, the first one's IsEqual for the second; false in every other case.
// A query that fails with anything but E_NOINTERFACE raises that code as a ComError.
#pragma once

#include "host/base/HostBase.h"
#include "platform/atl/ComPtr.h"

CComPtr<IUnknown> GetClonedPtrFnc(IUnknown* object);

// The copy asked for I; null as above, or when the copy lacks I.
template <class I>
CComPtr<I> GetClonedPtr(I* object) {
  CComPtr<IUnknown> copy = GetClonedPtrFnc(object);
  return CComQIPtr<I>(copy.p);
}

VARIANT_BOOL IsCloneEqualObjects(IUnknown* first, IUnknown* second);

template <class T>
VARIANT_BOOL IsCloneEqual(T* first, T* second) {
  return IsCloneEqualObjects(first, second);
}
