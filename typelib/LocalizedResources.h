// The localized resource library of a server: "res" + the base name of the server's file + ".dll", loaded
// from the server's own directory through the platform's library loader. Shared by every library of the
// system.
#pragma once

#include "platform/WinTypes.h"

// Returns the loaded localized library (owned by the caller) or null. Null at once for an English user;
// for Arabic and Hebrew only when the switches VEXO_RTL (default on) and VEXO_RTLUI (default off) are both
// on. When the module's path holds no file name, the path itself is loaded, which yields the module.
HINSTANCE LoadLocalizedResATL(HINSTANCE module);
