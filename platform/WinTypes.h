// Basic types of the Windows-API layer with the widths the interfaces and streams rely on.
// C++ `long` is 64-bit here, so every 32-bit type below is spelled with a fixed-width type.
#pragma once

#include <cstddef>
#include <cstdint>

// Keeps a symbol exported even when the library is built with hidden visibility as the default.
#define PLATFORM_API __attribute__((visibility("default")))

using BYTE = uint8_t;
using UCHAR = uint8_t;
using CHAR = char;
using WORD = uint16_t;
using USHORT = uint16_t;
using SHORT = int16_t;
using INT = int32_t;
using UINT = uint32_t;
using LONG = int32_t;
using ULONG = uint32_t;
using DWORD = uint32_t;
using BOOL = int32_t;
using LONGLONG = int64_t;
using ULONGLONG = uint64_t;
using FLOAT = float;
using DOUBLE = double;
using HRESULT = int32_t;
using SCODE = int32_t;
using LCID = uint32_t;
using LANGID = uint16_t;
using DISPID = int32_t;
using MEMBERID = int32_t;
using VARTYPE = uint16_t;
using VARIANT_BOOL = int16_t;
using DATE = double;
using OLE_HANDLE = uint32_t;
using OLE_COLOR = uint32_t;
using COLORREF = uint32_t;
using INT_PTR = intptr_t;
using UINT_PTR = uintptr_t;
using LONG_PTR = intptr_t;
using ULONG_PTR = uintptr_t;
using DWORD_PTR = uintptr_t;
using SIZE_T = size_t;
using LPVOID = void*;
using LPCVOID = const void*;
using HANDLE = void*;

using WCHAR = wchar_t;
using OLECHAR = wchar_t;
using LPWSTR = wchar_t*;
using LPCWSTR = const wchar_t*;
using LPOLESTR = wchar_t*;
using LPCOLESTR = const wchar_t*;
using LPSTR = char*;
using LPCSTR = const char*;
using BSTR = wchar_t*;

// Stops the build if one of these widths drifts, since a changed size would shift the layout of
// structures and streamed data.
static_assert(sizeof(LONG) == 4 && sizeof(VARIANT_BOOL) == 2 && sizeof(OLE_HANDLE) == 4);

// GDAL's headers define TRUE and FALSE as macros of the same values, and may come first.
#ifndef TRUE
inline constexpr BOOL TRUE = 1;
#endif
#ifndef FALSE
inline constexpr BOOL FALSE = 0;
#endif
// All 16 bits are set, so this differs from TRUE, which is 1. Converting between BOOL and
// VARIANT_BOOL needs an explicit choice of value; a plain copy of 1 does not compare equal to
// VARIANT_TRUE.
inline constexpr VARIANT_BOOL VARIANT_TRUE = -1;
inline constexpr VARIANT_BOOL VARIANT_FALSE = 0;

// Module and registry handles are addresses; GDI handles are small integers from the platform's handle
// table so that they fit in an OLE_HANDLE.
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
using HMODULE = HINSTANCE;
// Declared but not defined here: the tag gives HKEY a pointer type of its own, so passing an
// HMODULE in its place does not compile.
struct HKEY__;
using HKEY = HKEY__*;
struct HRSRC__;
using HRSRC = HRSRC__*;
using HGLOBAL = void*;
using HWND = uint32_t;
using HDC = uint32_t;
using HGDIOBJ = uint32_t;
using HBITMAP = uint32_t;
using HFONT = uint32_t;
using HBRUSH = uint32_t;
using HPEN = uint32_t;
using HPALETTE = uint32_t;
using HRGN = uint32_t;
using HCURSOR = uint32_t;
using HICON = uint32_t;

// Both views share the same eight bytes, low half first, which matches a little-endian machine:
// HighPart 1 and LowPart 2 read as QuadPart 4294967298. The sign lives in HighPart alone.
union LARGE_INTEGER {
  struct {
    DWORD LowPart;
    LONG HighPart;
  };
  LONGLONG QuadPart;
};
union ULARGE_INTEGER {
  struct {
    DWORD LowPart;
    DWORD HighPart;
  };
  ULONGLONG QuadPart;
};

// Currency: a 64-bit count of 1/10000 units.
union CY {
  struct {
    ULONG Lo;
    LONG Hi;
  };
  // The amount 12.34 is held as 123400.
  LONGLONG int64;
};

struct POINT {
  LONG x;
  LONG y;
};
struct SIZE {
  LONG cx;
  LONG cy;
};
struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};
using tagRECT = RECT;
using tagPOINT = POINT;

// Eight 16-bit fields without padding, 16 bytes in all. The day of the week comes before the day
// of the month, which matters to positional initialisers. Months count from 1 and weekdays from 0
// for Sunday.
struct SYSTEMTIME {
  WORD wYear;
  WORD wMonth;
  WORD wDayOfWeek;
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
};

// Red sits in the lowest byte and the top byte stays zero, so RGB(0x12, 0x34, 0x56) is 0x563412,
// the reverse of the usual web notation.
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
  return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

// The parameter is a DWORD, so a wider argument loses its upper bits before the split; 0x00030007
// gives 7 here and 3 from HIWORD.
constexpr WORD LOWORD(DWORD v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(DWORD v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
// The primary language takes the low 10 bits and the sublanguage the 6 above: (9, 1) gives 0x409.
// A primary value above 0x3FF would spill into the sublanguage.
constexpr LANGID MAKELANGID(WORD primary, WORD sub) { return static_cast<LANGID>((sub << 10) | primary); }
constexpr WORD PRIMARYLANGID(LANGID id) { return static_cast<WORD>(id & 0x3FF); }
constexpr WORD SUBLANGID(LANGID id) { return static_cast<WORD>(id >> 10); }

// Equals MAKELANGID(0, 1), a neutral primary language with sublanguage 1; the system default uses
// sublanguage 2.
inline constexpr LCID LOCALE_USER_DEFAULT = 0x400;
inline constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x800;
inline constexpr LCID LOCALE_NEUTRAL = 0;

// Zero is a real reason code here, so it cannot stand for "no reason given".
inline constexpr DWORD DLL_PROCESS_DETACH = 0;
inline constexpr DWORD DLL_PROCESS_ATTACH = 1;
inline constexpr DWORD DLL_THREAD_ATTACH = 2;
inline constexpr DWORD DLL_THREAD_DETACH = 3;

#define STDMETHODCALLTYPE
#define STDAPICALLTYPE
// The parameter list follows the macro: STDMETHOD(Foo)(int a) PURE expands to a pure virtual
// function returning HRESULT. Declaration order sets the vtable order that callers of an interface
// depend on.
#define STDMETHOD(method) virtual HRESULT method
#define STDMETHOD_(type, method) virtual type method
#define STDMETHODIMP HRESULT
#define STDMETHODIMP_(type) type
// C linkage keeps the exported name unmangled, so it can be looked up by its plain name; such
// functions cannot be overloaded.
#define STDAPI extern "C" PLATFORM_API HRESULT
#define STDAPI_(type) extern "C" PLATFORM_API type
#define PURE = 0
#define WINAPI
