// Resources compiled into a library: string tables, registry scripts and bitmaps, looked up by number
// through the library's instance handle. A library defines its table with QUOL_RESOURCE_TABLE; a localized
// resource library is a library that holds only such a table.
#pragma once

#include "platform/HResult.h"

namespace platform {

enum class ResourceKind : uint16_t { Bitmap = 2, String = 6, Registry = 0x100 };

struct ResourceEntry {
  ResourceKind kind;
  uint32_t id;
  const void* data;  // String: const wchar_t*; Registry: const char* (UTF-8); Bitmap: DIB bytes
  uint32_t size;     // String: characters; Registry and Bitmap: bytes
};

struct ResourceTable {
  const ResourceEntry* entries;
  uint32_t count;
};

// The table of a module (null when it has none) and one entry of it.
PLATFORM_API const ResourceTable* FindResourceTable(HMODULE module);
PLATFORM_API const ResourceEntry* FindResourceEntry(HMODULE module, ResourceKind kind, uint32_t id);

}  // namespace platform

#define QUOL_RESOURCE_TABLE_SYMBOL "QuolResourceTable"
// Defines the library's resource table from an array of ResourceEntry.
#define QUOL_RESOURCE_TABLE(entriesArray)                                                          \
  extern "C" PLATFORM_API const ::platform::ResourceTable QuolResourceTable{                      \
      entriesArray, static_cast<uint32_t>(sizeof(entriesArray) / sizeof(entriesArray[0]))}

#define MAKEINTRESOURCEW(id) (reinterpret_cast<LPCWSTR>(static_cast<uintptr_t>(static_cast<WORD>(id))))
#define IS_INTRESOURCE(p) ((reinterpret_cast<uintptr_t>(p) >> 16) == 0)
#define RT_BITMAP MAKEINTRESOURCEW(2)
#define RT_STRING MAKEINTRESOURCEW(6)

extern "C" {
// Copies string `id` into the buffer (cut to fit, always terminated) and returns its length; with a buffer
// size of 0 it stores a pointer to the read-only text in *buffer instead. 0 when there is no such string.
PLATFORM_API int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int bufferMax);
// `type` is RT_BITMAP, RT_STRING or the name "REGISTRY".
PLATFORM_API HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
PLATFORM_API HGLOBAL LoadResource(HMODULE module, HRSRC resource);
PLATFORM_API void* LockResource(HGLOBAL data);
PLATFORM_API DWORD SizeofResource(HMODULE module, HRSRC resource);
}
