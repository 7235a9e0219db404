// What the marker, line and fill symbols do alike: the symbols of a tactical graphic walked in order, the
// identity of two COM objects, the identifier normalised, property sets stored as copies, and clones that are
// the legend symbol itself when asked of the legend symbol.
#pragma once

#include <functional>

#include "host/base/HostBase.h"
#include "host/data/DataInterfaces.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/SmartPtr.h"
#include "typelib/GraphicInterfaces.h"

// Calls `action` with every symbol of the graphic's symbol array, index 0 first; nothing when the graphic is
// no tactical graphic. Raises the failures of the walk.
void ForEachGraphicSymbol(ICachedGraphicPtr graphic, const std::function<void(IUnknown*)>& action);

// Whether the two are the same COM object (by their IUnknown); false when either is null.
bool IsSameComObject(IUnknown* a, IUnknown* b);

// The identifier upper-cased with "*" made "-": E_POINTER for null, E_FAIL unless 15 characters long.
HRESULT NormalizeSymbolID(BSTR symbolId, CComBSTR& normal);

// Stores a copy of the given set unless it compares equal to the held one; `changed` tells which.
// E_POINTER for no set, the failure of the copy otherwise.
HRESULT StoreCopyOfSet(IPropertySetPtr& member, IPropertySet* given, bool& changed);

// The clone of `self`: the legend symbol itself when `self` is that object, else a new object of the class
// that Assign made equal to `self`.
HRESULT CloneSymbol(IClone* self, IUnknown* legend, REFCLSID clsid, IClone** clone);
