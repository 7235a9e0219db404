// The COM runtime: creating objects by class identifier through the registry and the library loader,
// ProgID and GUID text lookups, task memory and in-process class-object registration.
#pragma once

#include "platform/Unknown.h"

inline constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
inline constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
inline constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
inline constexpr DWORD CLSCTX_REMOTE_SERVER = 0x10;
inline constexpr DWORD CLSCTX_INPROC = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER;
inline constexpr DWORD CLSCTX_SERVER = CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER;
inline constexpr DWORD CLSCTX_ALL = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER |
                                    CLSCTX_REMOTE_SERVER;  // 23
inline constexpr DWORD REGCLS_SINGLEUSE = 0;
inline constexpr DWORD REGCLS_MULTIPLEUSE = 1;

extern "C" {
// Objects of a class registered with CoRegisterClassObject are made from that factory; otherwise the class's
// in-process server is found under HKEY_CLASSES_ROOT\CLSID\{clsid}\InprocServer32, loaded once and asked
// through DllGetClassObject. REGDB_E_CLASSNOTREG when the class is unknown, CO_E_DLLNOTFOUND when its library
// cannot be loaded, CO_E_ERRORINDLL when it has no DllGetClassObject.
PLATFORM_API HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object);
PLATFORM_API HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void* serverInfo, REFIID iid, void** object);
PLATFORM_API HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* factory, DWORD context, DWORD flags,
                                           DWORD* cookie);
PLATFORM_API HRESULT CoRevokeClassObject(DWORD cookie);
// Unloads every library loaded for class objects whose DllCanUnloadNow answers S_OK.
PLATFORM_API void CoFreeUnusedLibraries();
// The process's COM library: S_OK for the first initialisation, S_FALSE for each further one. The
// uninitialisation that balances the first lets go of the class objects and detaches every server library in
// the process, the last attached first, so that what their process-wide objects hold is released while the
// program still runs, before the C runtime's exit tears down thread and static state. A program uninitialises
// at its end, after it let go of its own objects; the libraries stay mapped until the process exits.
PLATFORM_API HRESULT CoInitialize(void* reserved);
PLATFORM_API HRESULT CoInitializeEx(void* reserved, DWORD flags);
PLATFORM_API void CoUninitialize();

// Puts an object into its running state: IRunnableObject::Run when it has one, else nothing (S_OK).
PLATFORM_API HRESULT OleRun(IUnknown* object);

PLATFORM_API HRESULT CLSIDFromProgID(LPCOLESTR progId, LPCLSID clsid);
PLATFORM_API HRESULT ProgIDFromCLSID(REFCLSID clsid, LPOLESTR* progId);

PLATFORM_API void* CoTaskMemAlloc(SIZE_T size);
PLATFORM_API void* CoTaskMemRealloc(void* block, SIZE_T size);
PLATFORM_API void CoTaskMemFree(void* block);
}

namespace platform {

// The creation idiom of the system: CoCreateInstance for IUnknown with all contexts, OleRun, then
// QueryInterface for the interface wanted.
PLATFORM_API HRESULT CreateAndRun(REFCLSID clsid, REFIID iid, void** object);

// A class given as "{…}" is a class identifier, anything else a ProgID.
PLATFORM_API HRESULT ClassIdFromText(LPCOLESTR text, CLSID* clsid);

}  // namespace platform
