// The library loader: shared libraries stand in for DLLs. A library's instance handle is its load address.
// DllMain runs on load and unload through the entry shim linked into every server, in dependency order:
// a library that needs another is attached after it and detached before it.
#pragma once

#include "platform/HResult.h"

extern "C" {
// Loads the library at `path` (or by name through the loader's search path). Each call counts a reference.
PLATFORM_API HMODULE LoadLibraryW(LPCWSTR path);
PLATFORM_API BOOL FreeLibrary(HMODULE module);
PLATFORM_API void* GetProcAddress(HMODULE module, LPCSTR name);
// The module already in the process that has this file name or path; null when none is.
PLATFORM_API HMODULE GetModuleHandleW(LPCWSTR name);
// The full path of the module's file (null: the program). Returns the length written, or `size` with a cut
// text and ERROR_INSUFFICIENT_BUFFER when the buffer is too small; 0 for an unknown module.
PLATFORM_API DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size);
}

namespace platform {

// Called by the entry shim of every server when the dynamic loader maps it (before its attach), once it is
// attached (with the function that detaches it once) and when it is detached.
using ModuleDetach = void (*)(void*);
PLATFORM_API void NotifyModuleLoaded(HMODULE module, const char* path);
PLATFORM_API void NotifyModuleAttached(HMODULE module, ModuleDetach detach);
PLATFORM_API void NotifyModuleUnloaded(HMODULE module);

// Detaches every attached server library now, the last attached first (CoUninitialize).
PLATFORM_API void DetachModules();

// The load address of the library that contains `address`.
PLATFORM_API HMODULE ModuleFromAddress(const void* address);

// The loader's native handle of a module, for symbol lookup; null when the module is not loaded.
PLATFORM_API void* NativeHandle(HMODULE module);
// A symbol the module defines itself (not one of its dependencies'), null when it has none; false when the
// module is not loaded. What libraries loaded by LoadLibraryW define is looked up once while they stay.
PLATFORM_API bool OwnSymbol(HMODULE module, const char* name, void** symbol);

}  // namespace platform
