// String resources of the core library, looked up in the resource instance (the localized resource library
// when one is loaded, else the library itself).
#pragma once

#include "platform/atl/ComBSTR.h"

// The text of resource `id`, read into a buffer of 512 characters; null when the resource is missing.
CComBSTR LoadResourceString(UINT id);
