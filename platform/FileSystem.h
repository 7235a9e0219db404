// Files through the kernel's handle interface and the C runtime's wide-path stream opener.
#pragma once

#include <cstdio>

#include "platform/HResult.h"

inline constexpr DWORD GENERIC_READ = 0x80000000u;
inline constexpr DWORD GENERIC_WRITE = 0x40000000u;
inline constexpr DWORD CREATE_NEW = 1;
inline constexpr DWORD CREATE_ALWAYS = 2;
inline constexpr DWORD OPEN_EXISTING = 3;
inline constexpr DWORD OPEN_ALWAYS = 4;
inline constexpr DWORD TRUNCATE_EXISTING = 5;
inline constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
inline constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu;
inline HANDLE const INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1));
inline constexpr DWORD MAX_PATH = 260;

struct WIN32_FIND_DATAW {
  DWORD dwFileAttributes;
  int64_t ftCreationTime;
  int64_t ftLastAccessTime;
  int64_t ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  wchar_t cFileName[MAX_PATH];
};

extern "C" {
// Only the access, share, creation and attribute values above are honoured; sharing is not enforced.
PLATFORM_API HANDLE CreateFileW(LPCWSTR path, DWORD access, DWORD share, void* security, DWORD creation,
                                DWORD attributes, HANDLE templateFile);
PLATFORM_API BOOL ReadFile(HANDLE file, void* buffer, DWORD size, DWORD* read, void* overlapped);
PLATFORM_API BOOL WriteFile(HANDLE file, const void* buffer, DWORD size, DWORD* written, void* overlapped);
PLATFORM_API BOOL CloseHandle(HANDLE handle);
PLATFORM_API BOOL DeleteFileW(LPCWSTR path);
PLATFORM_API DWORD GetFileAttributesW(LPCWSTR path);
// Finds the file or directory named exactly by `path` (no wildcards); INVALID_HANDLE_VALUE when it is absent.
PLATFORM_API HANDLE FindFirstFileW(LPCWSTR path, WIN32_FIND_DATAW* data);
PLATFORM_API BOOL FindNextFileW(HANDLE find, WIN32_FIND_DATAW* data);
PLATFORM_API BOOL FindClose(HANDLE find);
// fopen with a wide path and mode ("w+", "rb" …).
PLATFORM_API FILE* _wfopen(const wchar_t* path, const wchar_t* mode);
}
