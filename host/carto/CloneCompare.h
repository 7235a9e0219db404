// Copying and comparing the objects that carto classes hold, through their IClone.
#pragma once

#include "host/base/HostBase.h"
#include "platform/Persist.h"
#include "platform/atl/ComPtr.h"

namespace hostcarto {

// A copy of the object through IClone; an object without IClone is shared. Null gives null.
HRESULT CopyOf(IUnknown* object, IUnknown** copy);

// A new object of the class made to Assign from `self`.
HRESULT CloneAs(REFCLSID clsid, IClone* self, IClone** clone);

// Both null, the same object, or equal by the first one's IClone::IsEqual.
bool SameOrEqual(IUnknown* a, IUnknown* b);

// Whether `other` is the object `self` (by IUnknown identity).
HRESULT Identical(IUnknown* self, IUnknown* other, VARIANT_BOOL* identical);

// The object when it can persist itself in a stream (IPersistStream or IPersistVariant), else null.
IUnknown* PersistableOrNull(IUnknown* object);

}  // namespace hostcarto
