// Automation interfaces: IDispatch with its argument structures, error information and VARIANT enumerators.
#pragma once

#include "platform/Unknown.h"
#include "platform/Variant.h"

struct ITypeInfo;

// For f(a, b, c) rgvarg[0] is c and rgvarg[2] is a. Named arguments come first in rgvarg:
// rgdispidNamedArgs[i] names rgvarg[i].
struct DISPPARAMS {
  VARIANTARG* rgvarg;  // arguments in reverse order
  DISPID* rgdispidNamedArgs;
  UINT cArgs;
  UINT cNamedArgs;
};

// Filled by a failing Invoke; the caller then owns the three strings and must free them. When
// pfnDeferredFillIn is set, it has to be called before they are read.
struct EXCEPINFO {
  WORD wCode;
  WORD wReserved;
  BSTR bstrSource;
  BSTR bstrDescription;
  BSTR bstrHelpFile;
  DWORD dwHelpContext;
  void* pvReserved;
  HRESULT (*pfnDeferredFillIn)(EXCEPINFO*);
  SCODE scode;
};

// Bits that can be combined: a caller that cannot tell a method from a property read passes 0x1 |
// 0x2 = 0x3.
inline constexpr WORD DISPATCH_METHOD = 0x1;
inline constexpr WORD DISPATCH_PROPERTYGET = 0x2;
inline constexpr WORD DISPATCH_PROPERTYPUT = 0x4;
inline constexpr WORD DISPATCH_PROPERTYPUTREF = 0x8;
inline constexpr DISPID DISPID_UNKNOWN = -1;
inline constexpr DISPID DISPID_VALUE = 0;
// Names the new value among the arguments of a property put, which therefore has at least one
// named argument.
inline constexpr DISPID DISPID_PROPERTYPUT = -3;
inline constexpr DISPID DISPID_NEWENUM = -4;

// Here and in the interfaces below, the order of the methods is the binary layout callers rely on,
// so none may be moved or inserted.
QUOL_INTERFACE(IDispatch, "00020400-0000-0000-C000-000000000046");
struct IDispatch : IUnknown {
  STDMETHOD(GetTypeInfoCount)(UINT* pctinfo) PURE;
  STDMETHOD(GetTypeInfo)(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) PURE;
  STDMETHOD(GetIDsOfNames)(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId) PURE;
  STDMETHOD(Invoke)(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams,
                    VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) PURE;
};

QUOL_INTERFACE(IEnumVARIANT, "00020404-0000-0000-C000-000000000046");
struct IEnumVARIANT : IUnknown {
  // Returns S_FALSE when fewer than celt items were left; pCeltFetched tells how many came, and
  // the caller clears each one.
  STDMETHOD(Next)(ULONG celt, VARIANT* rgVar, ULONG* pCeltFetched) PURE;
  STDMETHOD(Skip)(ULONG celt) PURE;
  STDMETHOD(Reset)() PURE;
  STDMETHOD(Clone)(IEnumVARIANT** ppEnum) PURE;
};

QUOL_INTERFACE(IErrorInfo, "1CF2B120-547D-101B-8E65-08002B2BD119");
struct IErrorInfo : IUnknown {
  STDMETHOD(GetGUID)(GUID* pGUID) PURE;
  STDMETHOD(GetSource)(BSTR* pBstrSource) PURE;
  STDMETHOD(GetDescription)(BSTR* pBstrDescription) PURE;
  STDMETHOD(GetHelpFile)(BSTR* pBstrHelpFile) PURE;
  STDMETHOD(GetHelpContext)(DWORD* pdwHelpContext) PURE;
};

// The writing side of an error object. Once filled, it is asked for IErrorInfo, and that goes to
// SetErrorInfo.
QUOL_INTERFACE(ICreateErrorInfo, "22F03340-547D-101B-8E65-08002B2BD119");
struct ICreateErrorInfo : IUnknown {
  STDMETHOD(SetGUID)(REFGUID rguid) PURE;
  STDMETHOD(SetSource)(LPOLESTR szSource) PURE;
  STDMETHOD(SetDescription)(LPOLESTR szDescription) PURE;
  STDMETHOD(SetHelpFile)(LPOLESTR szHelpFile) PURE;
  STDMETHOD(SetHelpContext)(DWORD dwHelpContext) PURE;
};

QUOL_INTERFACE(ISupportErrorInfo, "DF0B3D60-548F-101B-8E65-08002B2BD119");
struct ISupportErrorInfo : IUnknown {
  STDMETHOD(InterfaceSupportsErrorInfo)(REFIID riid) PURE;
};

// The calling thread's error information: SetErrorInfo replaces it (null clears it); GetErrorInfo hands it
// over and clears it, returning S_FALSE when there is none.
STDAPI CreateErrorInfo(ICreateErrorInfo** ppcerrinfo);
STDAPI SetErrorInfo(ULONG dwReserved, IErrorInfo* perrinfo);
STDAPI GetErrorInfo(ULONG dwReserved, IErrorInfo** pperrinfo);
