// Helpers for the interface pointers that the process-wide services hold and hand out.
#pragma once

#include "platform/atl/ComPtr.h"

// Clears the pointer before releasing it, so that a re-entrant call finds it gone.
template <class I>
void ClearAndRelease(CComPtr<I>& held) {
  if (I* old = held.Detach()) old->Release();
}

// An in/out argument: releases what it held and gives it the object with a reference; nothing when null.
template <class I>
void HandOut(I* object, I** out) {
  if (!out) return;
  if (*out) (*out)->Release();
  *out = object;
  if (object) object->AddRef();
}
