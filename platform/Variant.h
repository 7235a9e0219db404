// VARIANT, SAFEARRAY and the automation conversions between their types.
#pragma once

#include "platform/Bstr.h"
#include "platform/Guid.h"

struct IUnknown;
struct IDispatch;
struct SAFEARRAY;

// The low 12 bits name a type, and VT_ARRAY and VT_BYREF are flags added to it: 0x2000 | 8 =
// 0x2008 is an array of strings.
enum VARENUM : VARTYPE {
  VT_EMPTY = 0,
  // Not the same as VT_EMPTY: an empty value converts to 0 or "", while a null one converts to no
  // number or text.
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R4 = 4,
  VT_R8 = 5,
  VT_CY = 6,
  VT_DATE = 7,
  VT_BSTR = 8,
  VT_DISPATCH = 9,
  VT_ERROR = 10,
  VT_BOOL = 11,
  VT_VARIANT = 12,
  VT_UNKNOWN = 13,
  VT_DECIMAL = 14,
  VT_I1 = 16,
  VT_UI1 = 17,
  VT_UI2 = 18,
  VT_UI4 = 19,
  VT_I8 = 20,
  VT_UI8 = 21,
  VT_INT = 22,
  VT_UINT = 23,
  VT_VOID = 24,
  VT_HRESULT = 25,
  VT_PTR = 26,
  VT_SAFEARRAY = 27,
  VT_CARRAY = 28,
  VT_USERDEFINED = 29,
  VT_LPSTR = 30,
  VT_LPWSTR = 31,
  VT_ARRAY = 0x2000,
  VT_BYREF = 0x4000,
  VT_TYPEMASK = 0x0FFF,
};

struct VARIANT;
using VARIANTARG = VARIANT;
using LPVARIANT = VARIANT*;

// vt says which union member is valid. Initialize with VariantInit before passing one as a
// destination, because the copy and conversion functions clear the old contents first.
struct VARIANT {
  VARTYPE vt;
  WORD wReserved1;
  WORD wReserved2;
  WORD wReserved3;
  union {
    LONGLONG llVal;
    LONG lVal;
    BYTE bVal;
    SHORT iVal;
    FLOAT fltVal;
    DOUBLE dblVal;
    VARIANT_BOOL boolVal;
    SCODE scode;
    CY cyVal;
    DATE date;
    BSTR bstrVal;
    IUnknown* punkVal;
    IDispatch* pdispVal;
    SAFEARRAY* parray;
    BYTE* pbVal;
    SHORT* piVal;
    LONG* plVal;
    LONGLONG* pllVal;
    FLOAT* pfltVal;
    DOUBLE* pdblVal;
    VARIANT_BOOL* pboolVal;
    SCODE* pscode;
    CY* pcyVal;
    DATE* pdate;
    BSTR* pbstrVal;
    IUnknown** ppunkVal;
    IDispatch** ppdispVal;
    SAFEARRAY** pparray;
    VARIANT* pvarVal;
    void* byref;
    CHAR cVal;
    USHORT uiVal;
    ULONG ulVal;
    ULONGLONG ullVal;
    INT intVal;
    UINT uintVal;
    CHAR* pcVal;
    USHORT* puiVal;
    ULONG* pulVal;
    ULONGLONG* pullVal;
    INT* pintVal;
    UINT* puintVal;
  };
};
// An 8-byte header plus an 8-byte payload; arrays of VT_VARIANT step by this size.
static_assert(sizeof(VARIANT) == 16);

// The highest valid index is lLbound + cElements - 1: lower bound 1 with 5 elements ends at 5.
struct SAFEARRAYBOUND {
  ULONG cElements;
  LONG lLbound;
};

// Make one only with SafeArrayCreate or SafeArrayCreateVector: the other functions find the
// element type in a header in front of it and free it together with that header.
struct SAFEARRAY {
  USHORT cDims;
  USHORT fFeatures;
  ULONG cbElements;
  // While this is above 0, destroying, resizing and storing elements fail with
  // DISP_E_ARRAYISLOCKED.
  ULONG cLocks;
  void* pvData;
  // Allocated with cDims entries, last dimension first; sizeof(SAFEARRAY) counts just one of them.
  SAFEARRAYBOUND rgsabound[1];
};
using LPSAFEARRAY = SAFEARRAY*;

inline constexpr USHORT FADF_AUTO = 0x0001;
inline constexpr USHORT FADF_STATIC = 0x0002;
inline constexpr USHORT FADF_FIXEDSIZE = 0x0010;
inline constexpr USHORT FADF_BSTR = 0x0100;
inline constexpr USHORT FADF_UNKNOWN = 0x0200;
inline constexpr USHORT FADF_DISPATCH = 0x0400;
inline constexpr USHORT FADF_VARIANT = 0x0800;
// Set on each array SafeArrayCreate makes.
inline constexpr USHORT FADF_HAVEVARTYPE = 0x0080;

// Flags of VariantChangeType(Ex).
inline constexpr USHORT VARIANT_NOVALUEPROP = 0x01;
inline constexpr USHORT VARIANT_ALPHABOOL = 0x02;
inline constexpr USHORT VARIANT_NOUSEROVERRIDE = 0x04;
inline constexpr USHORT VARIANT_LOCALBOOL = 0x10;

extern "C" {
PLATFORM_API void VariantInit(VARIANT* v);
PLATFORM_API HRESULT VariantClear(VARIANT* v);
PLATFORM_API HRESULT VariantCopy(VARIANT* dest, const VARIANT* src);
// Copies, following one level of VT_BYREF.
PLATFORM_API HRESULT VariantCopyInd(VARIANT* dest, const VARIANT* src);
// Converts between the scalar types, text, booleans, dates and interfaces. Numbers and text are converted
// with "." as the decimal separator whatever the process locale; booleans become "-1"/"0" as text unless
// VARIANT_ALPHABOOL asks for "True"/"False". dest may equal src.
PLATFORM_API HRESULT VariantChangeType(VARIANT* dest, const VARIANT* src, USHORT flags, VARTYPE vt);
// lcid does not affect the result.
PLATFORM_API HRESULT VariantChangeTypeEx(VARIANT* dest, const VARIANT* src, LCID lcid, USHORT flags, VARTYPE vt);

// The whole text must be one number; only white space around it is skipped. Null text is
// E_INVALIDARG.
PLATFORM_API HRESULT VarR8FromStr(const OLECHAR* text, LCID lcid, ULONG flags, DOUBLE* out);
// Fractions are accepted and rounded half to even: "2.5" gives 2 and "3.5" gives 4.
PLATFORM_API HRESULT VarI4FromStr(const OLECHAR* text, LCID lcid, ULONG flags, LONG* out);
// Writes up to 15 significant digits; the caller frees the string.
PLATFORM_API HRESULT VarBstrFromR8(DOUBLE value, LCID lcid, ULONG flags, BSTR* out);
PLATFORM_API HRESULT VarBstrFromI4(LONG value, LCID lcid, ULONG flags, BSTR* out);

// Bounds go first dimension first. Elements start zeroed; the result is null for an unsupported
// element type, no dimensions, null bounds or lack of memory.
PLATFORM_API SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT dims, SAFEARRAYBOUND* bounds);
PLATFORM_API SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lowerBound, ULONG elements);
// A null array succeeds.
PLATFORM_API HRESULT SafeArrayDestroy(SAFEARRAY* array);
PLATFORM_API HRESULT SafeArrayCopy(SAFEARRAY* src, SAFEARRAY** dest);
PLATFORM_API UINT SafeArrayGetDim(SAFEARRAY* array);
PLATFORM_API UINT SafeArrayGetElemsize(SAFEARRAY* array);
PLATFORM_API HRESULT SafeArrayGetVartype(SAFEARRAY* array, VARTYPE* vt);
// dim counts from 1. For an empty dimension the bound is one below the lower bound, so a loop from
// low to high runs zero times.
PLATFORM_API HRESULT SafeArrayGetUBound(SAFEARRAY* array, UINT dim, LONG* bound);
PLATFORM_API HRESULT SafeArrayGetLBound(SAFEARRAY* array, UINT dim, LONG* bound);
PLATFORM_API HRESULT SafeArrayLock(SAFEARRAY* array);
PLATFORM_API HRESULT SafeArrayUnlock(SAFEARRAY* array);
PLATFORM_API HRESULT SafeArrayAccessData(SAFEARRAY* array, void** data);
PLATFORM_API HRESULT SafeArrayUnaccessData(SAFEARRAY* array);
// Element access copies: a BSTR is duplicated, an interface AddRef'd, a VARIANT copied.
PLATFORM_API HRESULT SafeArrayGetElement(SAFEARRAY* array, LONG* indices, void* value);
// Pass a BSTR or interface pointer directly, and other types by address.
PLATFORM_API HRESULT SafeArrayPutElement(SAFEARRAY* array, LONG* indices, void* value);
// Changes only the last dimension, including its lower bound.
PLATFORM_API HRESULT SafeArrayRedim(SAFEARRAY* array, SAFEARRAYBOUND* newBound);
}

// Field accessors in the usual style.
#define V_VT(v) ((v)->vt)
// These macros do not check vt, so test it before reading.
#define V_BSTR(v) ((v)->bstrVal)
#define V_I2(v) ((v)->iVal)
#define V_I4(v) ((v)->lVal)
#define V_R8(v) ((v)->dblVal)
#define V_BOOL(v) ((v)->boolVal)
#define V_UNKNOWN(v) ((v)->punkVal)
#define V_DISPATCH(v) ((v)->pdispVal)
#define V_ARRAY(v) ((v)->parray)
