// The accessor rules shared by the records of the core library:
//  - a string getter hands out a new copy, "" for an unset string, E_POINTER for a null out-argument;
//  - a string setter stores a copy of its argument (a null argument stores null);
//  - an interface getter does nothing for a null out-argument, else releases what the out-argument held
//    and writes the member there with a reference (null when unset);
//  - an interface setter shares the object: it takes a reference on the new one and releases the old one,
//    and does nothing when both are the same pointer.
#pragma once

#include "platform/Bstr.h"
#include "platform/Guid.h"
#include "platform/HResult.h"
#include "platform/atl/ComBSTR.h"

namespace records {

inline HRESULT GetString(const CComBSTR& member, BSTR* out) {
  if (!out) return E_POINTER;
  *out = member.m_str ? SysAllocStringLen(member.m_str, member.Length()) : SysAllocString(L"");
  return *out ? S_OK : E_OUTOFMEMORY;
}

inline HRESULT PutString(CComBSTR& member, BSTR value) {
  member.Empty();
  if (!value) return S_OK;
  member.m_str = SysAllocStringLen(value, SysStringLen(value));
  return member.m_str ? S_OK : E_OUTOFMEMORY;
}

// Whether two persisted numbers are the same value: NaN is the same as NaN, so that an object read from a
// stream that holds one compares equal to itself read again.
inline bool SameNumber(double a, double b) { return a == b || (a != a && b != b); }

// A number, boolean or enumeration: E_POINTER for a null out-argument.
template <class T>
HRESULT GetValue(T member, T* out) {
  if (!out) return E_POINTER;
  *out = member;
  return S_OK;
}

// IClassID of a record: its class identifier and a new copy of its ProgID.
inline HRESULT GetClassId(REFCLSID clsid, CLSID* out) { return GetValue(clsid, out); }
inline HRESULT GetProgId(const wchar_t* progId, BSTR* out) {
  if (!out) return E_POINTER;
  *out = SysAllocString(progId);
  return *out ? S_OK : E_OUTOFMEMORY;
}

template <class I>
HRESULT GetInterface(I* member, I** out) {
  if (!out) return S_OK;
  if (*out) (*out)->Release();
  *out = member;
  if (member) member->AddRef();
  return S_OK;
}

template <class I>
void PutInterface(I*& member, I* value) {
  if (member == value) return;
  if (value) value->AddRef();
  I* old = member;
  member = value;
  if (old) old->Release();
}

template <class I>
void ReleaseInterface(I*& member) {
  I* old = member;
  member = nullptr;
  if (old) old->Release();
}

}  // namespace records
