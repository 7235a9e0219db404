// The accessors of plain properties: a getter answers E_POINTER for a null out-argument, a setter stores what
// it is given.
#pragma once

#include "platform/HResult.h"

template <class T>
HRESULT GetValue(const T& member, T* out) {
  if (!out) return E_POINTER;
  *out = member;
  return S_OK;
}

template <class Member, class Value>
HRESULT SetValue(Member& member, Value value) {
  member = value;
  return S_OK;
}
