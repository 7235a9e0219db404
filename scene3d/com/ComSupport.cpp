/*
 * Turns an exception inside a COM method into a logged line and E_FAIL, and fills the out
 * parameters that getters share, where the caller owns the object or string it receives.
 */
#include "scene3d/com/ComSupport.h"

#include "platform/Guid.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComVariant.h"

namespace halvo {

HRESULT Fail(const wchar_t* source, int line) {
  Logger::Warning(L"Exception @ File: %ls Line: %d\n", source, line);
  return E_FAIL;
}

HRESULT ClassUid(REFCLSID clsid, IUID** id) {
  if (!id) return E_POINTER;
  CComPtr<IUID> uid = CreateObject<IUID>(CLSID_UID);
  if (!uid) return E_FAIL;
  LPOLESTR text = nullptr;
  StringFromCLSID(clsid, &text);
  CComVariant value(text);
  // The variant holds its own copy of the text, so the CLSID string can be freed here.
  CoTaskMemFree(text);
  const HRESULT hr = uid->put_Value(value);
  if (FAILED(hr)) return hr;
  *id = uid.Detach();
  return S_OK;
}

HRESULT GiveString(BSTR value, BSTR* out) {
  if (!out) return E_POINTER;
  *out = SysAllocString(value ? value : L"");
  return S_OK;
}

}  // namespace halvo
