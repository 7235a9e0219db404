// Process-wide globals of the core library.
#pragma once

#include "platform/atl/ComBSTR.h"

// The home directory: the directory of the library file, ending in "/". Empty until the library is attached.
extern CComBSTR g_bstrHome;
// The file name of the file geodatabase form of the system database.
extern CComBSTR g_bstrFileGDB;
// The version of the persisted forms this library writes, and the version of the layer stream read last.
extern LONG g_lVersionOut;
extern LONG g_lVersionIn;
// The status of the last symbol assembly: 0, or the number of the part that was substituted.
extern LONG g_lEngineStatus;
