// Object-dictionary lookups of the symbol assembly: a missing key or position is simply no object.
#pragma once

#include "platform/atl/ComBSTR.h"
#include "platform/atl/SmartPtr.h"
#include "typelib/ElementInterfaces.h"

namespace assembly {

// The object stored under `key`; null when the dictionary has no such key. A null dictionary raises
// E_POINTER.
IUnknownPtr DictionaryItem(IObjectDictionary* dictionary, BSTR key);
// The object at a 1-based position; null outside the dictionary.
IUnknownPtr DictionaryItemAt(IObjectDictionary* dictionary, LONG position);
// The number of entries; a null dictionary raises E_POINTER.
LONG DictionaryCount(IObjectDictionary* dictionary);

}  // namespace assembly
