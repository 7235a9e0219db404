#include "core/records/CloneHelpers.h"

CComPtr<IUnknown> GetClonedPtrFnc(IUnknown* object) {
  IClonePtr source(object);
  if (!source) return nullptr;
  CComPtr<IClone> copy;
  source->Clone(&copy);
  return CComPtr<IUnknown>(copy.p);
}

VARIANT_BOOL IsCloneEqualObjects(IUnknown* first, IUnknown* second) {
  if (platform::IsSameObject(first, second)) return VARIANT_TRUE;
  IClonePtr firstClone(first);
  IClonePtr secondClone(second);
  if (!firstClone || !secondClone) return VARIANT_FALSE;
  VARIANT_BOOL equal = VARIANT_FALSE;
  firstClone->IsEqual(secondClone, &equal);
  return equal;
}
