// Automation strings: wide text with a 32-bit byte-count prefix and a terminator. A null BSTR is a valid
// empty string for every function here, yet stays distinguishable from an allocated empty one.
#pragma once

#include "platform/HResult.h"

extern "C" {
PLATFORM_API BSTR SysAllocString(const OLECHAR* text);
PLATFORM_API BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
// Keeps `length` bytes; the length in characters is the byte count divided by sizeof(OLECHAR).
PLATFORM_API BSTR SysAllocStringByteLen(const char* bytes, UINT length);
PLATFORM_API BOOL SysReAllocString(BSTR* target, const OLECHAR* text);
PLATFORM_API BOOL SysReAllocStringLen(BSTR* target, const OLECHAR* text, UINT length);
PLATFORM_API void SysFreeString(BSTR text);
PLATFORM_API UINT SysStringLen(BSTR text);
PLATFORM_API UINT SysStringByteLen(BSTR text);
// Compares two automation strings ordinally by length and content; null equals empty.
PLATFORM_API HRESULT VarBstrCmp(BSTR left, BSTR right, LCID lcid, ULONG flags);
PLATFORM_API HRESULT VarBstrCat(BSTR left, BSTR right, BSTR* result);
}

inline constexpr HRESULT VARCMP_LT = 0;
inline constexpr HRESULT VARCMP_EQ = 1;
inline constexpr HRESULT VARCMP_GT = 2;
inline constexpr HRESULT VARCMP_NULL = 3;
