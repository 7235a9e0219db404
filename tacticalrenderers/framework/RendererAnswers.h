// The answers of the renderers' plain getters: a null out-argument is E_POINTER; a string is a new copy ("" when
// unset); an interface releases what the out-argument held and hands out the member with a reference.
#pragma once

#include "platform/Bstr.h"
#include "platform/HResult.h"
#include "platform/atl/ComBSTR.h"

namespace rendereranswers {

inline HRESULT CopyString(const CComBSTR& member, BSTR* out) {
  if (!out) return E_POINTER;
  *out = member.m_str ? SysAllocStringLen(member.m_str, member.Length()) : SysAllocString(L"");
  return *out ? S_OK : E_OUTOFMEMORY;
}

inline HRESULT CopyString(const wchar_t* text, BSTR* out) {
  if (!out) return E_POINTER;
  *out = SysAllocString(text);
  return *out ? S_OK : E_OUTOFMEMORY;
}

template <class T>
HRESULT CopyValue(T member, T* out) {
  if (!out) return E_POINTER;
  *out = member;
  return S_OK;
}

template <class I>
HRESULT HandOut(I* member, I** out) {
  if (!out) return E_POINTER;
  if (*out) (*out)->Release();
  *out = member;
  if (member) member->AddRef();
  return S_OK;
}

}  // namespace rendereranswers
