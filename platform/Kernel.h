// Kernel and C-runtime services: critical sections, atomic counts, environment, language, clocks,
// code-page conversion, wide-string helpers and wide formatting with the platform's conventions.
#pragma once

#include <cstdarg>
#include <string>

#include "platform/HResult.h"

struct CRITICAL_SECTION {
  void* impl;  // a recursive mutex: the thread that holds it may take it again
};
using LPCRITICAL_SECTION = CRITICAL_SECTION*;

inline constexpr UINT CP_ACP = 0;
inline constexpr UINT CP_OEMCP = 1;
inline constexpr UINT CP_THREAD_ACP = 3;
inline constexpr UINT CP_UTF8 = 65001;

inline constexpr WORD LANG_NEUTRAL = 0x00;
inline constexpr WORD LANG_ARABIC = 0x01;
inline constexpr WORD LANG_GERMAN = 0x07;
inline constexpr WORD LANG_ENGLISH = 0x09;
inline constexpr WORD LANG_SPANISH = 0x0A;
inline constexpr WORD LANG_FRENCH = 0x0C;
inline constexpr WORD LANG_HEBREW = 0x0D;
inline constexpr WORD SUBLANG_DEFAULT = 0x01;

extern "C" {
PLATFORM_API void InitializeCriticalSection(LPCRITICAL_SECTION cs);
PLATFORM_API void DeleteCriticalSection(LPCRITICAL_SECTION cs);
PLATFORM_API void EnterCriticalSection(LPCRITICAL_SECTION cs);
PLATFORM_API BOOL TryEnterCriticalSection(LPCRITICAL_SECTION cs);
PLATFORM_API void LeaveCriticalSection(LPCRITICAL_SECTION cs);

PLATFORM_API LONG InterlockedIncrement(LONG volatile* value);
PLATFORM_API LONG InterlockedDecrement(LONG volatile* value);
PLATFORM_API LONG InterlockedExchange(LONG volatile* target, LONG value);
PLATFORM_API LONG InterlockedCompareExchange(LONG volatile* target, LONG exchange, LONG comparand);

PLATFORM_API DWORD GetLastError();
PLATFORM_API void SetLastError(DWORD error);

// Returns the length without terminator, or the size needed (with terminator) when the buffer is too small;
// 0 with ERROR_ENVVAR_NOT_FOUND when the variable is not set.
PLATFORM_API DWORD GetEnvironmentVariableW(LPCWSTR name, LPWSTR buffer, DWORD size);
PLATFORM_API BOOL SetEnvironmentVariableW(LPCWSTR name, LPCWSTR value);

// The user's language from LC_ALL, LC_MESSAGES or LANG ("C", "POSIX" and unset mean English).
PLATFORM_API LANGID GetUserDefaultLangID();
PLATFORM_API LANGID GetSystemDefaultLangID();
PLATFORM_API LCID GetUserDefaultLCID();
PLATFORM_API BOOL DisableThreadLibraryCalls(HMODULE module);

PLATFORM_API BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
PLATFORM_API BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);
PLATFORM_API DWORD GetTickCount();
PLATFORM_API void GetSystemTime(SYSTEMTIME* time);
PLATFORM_API void GetLocalTime(SYSTEMTIME* time);
PLATFORM_API void Sleep(DWORD milliseconds);

// CP_ACP, CP_OEMCP and CP_THREAD_ACP are one fixed single-byte page (byte n is U+00nn) whatever the process
// locale; CP_UTF8 is UTF-8. A character with no single-byte form becomes '?'.
PLATFORM_API int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int bytes, LPWSTR out, int chars);
PLATFORM_API int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR text, int chars, LPSTR out, int bytes,
                                     LPCSTR defaultChar, BOOL* usedDefault);

// Upper and lower case of Latin, Greek and Cyrillic letters, independent of the process locale.
PLATFORM_API LPWSTR CharUpperW(LPWSTR text);
PLATFORM_API LPWSTR CharLowerW(LPWSTR text);
PLATFORM_API DWORD CharUpperBuffW(LPWSTR text, DWORD length);
// Ordinal, case-sensitive comparison (negative, 0, positive); null sorts first.
PLATFORM_API int lstrcmpW(LPCWSTR a, LPCWSTR b);
PLATFORM_API int lstrcmpiW(LPCWSTR a, LPCWSTR b);
PLATFORM_API int lstrlenW(LPCWSTR text);

// Wide formatting with the platform's conventions: "%s" and "%c" take wide arguments, "%S" and "%C" narrow
// ones, "%ld"/"%lx" a 32-bit integer, "%I64d" a 64-bit one. Writes at most `count` characters including the
// terminator; returns the length, or -1 when the text did not fit (the buffer then holds the cut text).
PLATFORM_API int _vsnwprintf(wchar_t* buffer, size_t count, const wchar_t* format, va_list args);
PLATFORM_API int _snwprintf(wchar_t* buffer, size_t count, const wchar_t* format, ...);
}

namespace platform {

// The character's upper-case form under the fixed case mapping of CharUpperW.
PLATFORM_API wchar_t ToUpper(wchar_t c);
PLATFORM_API wchar_t ToLower(wchar_t c);

// Whole-string conversions through the fixed single-byte page and through UTF-8.
PLATFORM_API std::wstring WidenAnsi(const std::string& text);
PLATFORM_API std::string NarrowAnsi(const std::wstring& text);
PLATFORM_API std::wstring WidenUtf8(const std::string& text);
PLATFORM_API std::string NarrowUtf8(const std::wstring& text);

// Formats with the conventions of _vsnwprintf into a string of any length.
PLATFORM_API std::wstring FormatWide(const wchar_t* format, ...);
PLATFORM_API std::wstring FormatWideV(const wchar_t* format, va_list args);

}  // namespace platform
