// IClassID answers of the symbol-assembly classes: the class identifier and a new copy of the ProgID.
#pragma once

#include "platform/Bstr.h"
#include "platform/Guid.h"
#include "platform/HResult.h"

namespace assembly {

inline HRESULT CopyClassId(const CLSID& clsid, CLSID* out) {
  if (!out) return E_POINTER;
  *out = clsid;
  return S_OK;
}

inline HRESULT CopyProgId(const wchar_t* progId, BSTR* out) {
  if (!out) return E_POINTER;
  *out = SysAllocString(progId);
  return *out ? S_OK : E_OUTOFMEMORY;
}

}  // namespace assembly
