// Interfaces of the host that every host area and every deliverable shares: copying and comparing objects,
// and naming an object's class.
#pragma once

#include "platform/Automation.h"
#include "platform/atl/SmartPtr.h"

QUOL_INTERFACE(IClone, "D92D1531-5CC6-4733-AC5B-156153FEF0E5");
struct IClone : IUnknown {
  // A new object equal to this one.
  STDMETHOD(Clone)(IClone** clone) PURE;
  // Makes this object equal to `source` (E_INVALIDARG or E_FAIL when the kinds differ).
  STDMETHOD(Assign)(IClone* source) PURE;
  STDMETHOD(IsEqual)(IClone* other, VARIANT_BOOL* equal) PURE;
  // True when `other` is this very object.
  STDMETHOD(IsIdentical)(IClone* other, VARIANT_BOOL* identical) PURE;
};
QUOL_SMARTPTR(IClone);

QUOL_INTERFACE(IClassID, "959CB926-1460-4734-AA6C-001946D5DEE5");
struct IClassID : IUnknown {
  STDMETHOD(GetCLSID)(CLSID* clsid) PURE;
  STDMETHOD(GetProgID)(BSTR* progId) PURE;
};
QUOL_SMARTPTR(IClassID);
