// The classes named in stored layers: the class names of older releases under their present prefix, stored
// objects whose class this process does not know, and the counts a stored layer may hold.
#pragma once

#include <string>

#include "platform/HResult.h"
#include "platform/atl/ComPtr.h"

namespace storedclasses {

// Whose classes a stored name names: the renderer library's, or the core library's (filters and styles).
enum class Library { Renderers, Core };

// The name with the old prefix of that library's classes ("quolTacticalRenderers." or
// "QuolTacticalRenderers2.", "quolCore." or "QuolCore2.") at its start replaced by "vexoMarvenn."; any other
// name unchanged.
std::wstring PresentName(const std::wstring& stored, Library library);

// The class a stored name (a braced class identifier or a ProgID) names, made and run; raises E_POINTER when
// it cannot be made.
CComPtr<IUnknown> CreateStoredClass(BSTR stored, Library library);

// True for the failures that say a stored object's class is not registered in this process.
bool IsMissingClass(HRESULT hr);

// A stored count of nested objects; raises E_FAIL with error information for a negative or implausibly large
// count (a damaged stream).
LONG CheckedCount(LONG count);

}  // namespace storedclasses
