// Content equality of VARIANT values, shared by the host classes that compare what they hold.
#pragma once

#include "platform/Variant.h"

namespace hostdata {

// The same type and an equal value: scalars by value (two NaNs as the same number), texts by content (a null
// text equals an empty one), objects as ObjectsEqual compares them, one-dimensional arrays by bounds and
// elements. VT_BYREF values compare by what they refer to.
bool VariantsEqual(const VARIANT& a, const VARIANT& b);

// Two objects: the same object, or equal through IClone::IsEqual, or, where neither has IClone, writing the
// same XML document; null equals only null.
bool ObjectsEqual(IUnknown* a, IUnknown* b);

}  // namespace hostdata
