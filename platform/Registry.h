// The registry: a tree of keys with named values, kept in one text file. The file is QUOL_REGISTRY, or
// ~/.quol/registry when that variable is not set; it is re-read when another process changes it (checked at
// every read, or once per lookup sequence) and written back after every change. A file that cannot be parsed is never overwritten: reads and writes fail with
// ERROR_BADDB until it is repaired or removed.
#pragma once

#include <string>

#include "platform/HResult.h"

inline HKEY const HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000000u));
inline HKEY const HKEY_CURRENT_USER = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000001u));
inline HKEY const HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000002u));
inline HKEY const HKEY_USERS = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000003u));

using REGSAM = DWORD;
inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_READ = 0x20019;
inline constexpr REGSAM KEY_WRITE = 0x20006;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr DWORD REG_MULTI_SZ = 7;
inline constexpr DWORD REG_QWORD = 11;

inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

extern "C" {
PLATFORM_API LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM access, HKEY* result);
PLATFORM_API LONG RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR keyClass, DWORD options,
                                  REGSAM access, void* security, HKEY* result, DWORD* disposition);
PLATFORM_API LONG RegCloseKey(HKEY key);
// Value data of REG_SZ is wide text with its terminator; *size is in bytes. A null name or "" is the key's
// default value. ERROR_MORE_DATA (with the size needed) when the buffer is too small.
PLATFORM_API LONG RegQueryValueExW(HKEY key, LPCWSTR name, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size);
PLATFORM_API LONG RegSetValueExW(HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
PLATFORM_API LONG RegDeleteValueW(HKEY key, LPCWSTR name);
// Deletes a key that has no subkeys.
PLATFORM_API LONG RegDeleteKeyW(HKEY key, LPCWSTR subKey);
// Deletes a key with everything under it (subKey null: everything under `key`).
PLATFORM_API LONG RegDeleteTreeW(HKEY key, LPCWSTR subKey);
PLATFORM_API LONG RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, DWORD* nameChars, DWORD* reserved,
                                LPWSTR keyClass, DWORD* classChars, void* lastWrite);
PLATFORM_API LONG RegEnumValueW(HKEY key, DWORD index, LPWSTR name, DWORD* nameChars, DWORD* reserved,
                                DWORD* type, BYTE* data, DWORD* size);
}

namespace platform {

// Defers writing the registry file until the outermost batch ends (registration writes many keys at once).
class PLATFORM_API RegistryBatch {
 public:
  RegistryBatch();
  ~RegistryBatch();
  // Ends the batch now; ERROR_SUCCESS, or why the file could not be written.
  LONG End();
  RegistryBatch(const RegistryBatch&) = delete;
  RegistryBatch& operator=(const RegistryBatch&) = delete;

 private:
  bool m_open = true;
};

// A lookup sequence: the registry reads made on this thread while one lives (nested ones included) check the
// file for changes once, at the first read, and then read the tree as it was; writes of this process are
// seen at once, changes of other processes after the sequence ends. Creating a COM object is one sequence
// with everything its construction creates.
class PLATFORM_API RegistryLookups {
 public:
  RegistryLookups();
  ~RegistryLookups();
  RegistryLookups(const RegistryLookups&) = delete;
  RegistryLookups& operator=(const RegistryLookups&) = delete;
};

// Reads the default (or named) text value of root\path in one look at the registry: ERROR_SUCCESS,
// ERROR_FILE_NOT_FOUND when there is no such text value, or ERROR_BADDB when the file is unreadable.
PLATFORM_API LONG QueryRegistryText(HKEY root, const wchar_t* path, const wchar_t* name, std::wstring* value);
// The same as a yes/no answer.
PLATFORM_API bool ReadRegistryText(HKEY root, const wchar_t* path, const wchar_t* name, std::wstring* value);

}  // namespace platform
