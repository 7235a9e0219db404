/*
 * Defines the process-wide path, version and status values with their start settings.
 */
#include "core/services/CoreGlobals.h"

CComBSTR g_bstrHome;
CComBSTR g_bstrFileGDB(L"quolCore.gdb");
LONG g_lVersionOut = 9300;
LONG g_lVersionIn = 0;
LONG g_lEngineStatus = 0;
