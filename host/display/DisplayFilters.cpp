#include "host/display/DisplayFilters.h"

#include "platform/Bstr.h"

namespace hostdisplay {

STDMETHODIMP TransparencyDisplayFilter::get_Name(BSTR* name) {
  if (!name) return E_POINTER;
  *name = SysAllocString(L"Transparency");
  return *name ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP TransparencyDisplayFilter::get_Transparency(SHORT* alpha) {
  if (!alpha) return E_POINTER;
  *alpha = m_alpha;
  return S_OK;
}

STDMETHODIMP TransparencyDisplayFilter::put_Transparency(SHORT alpha) {
  if (alpha < 0 || alpha > 255) return E_INVALIDARG;
  m_alpha = alpha;
  return S_OK;
}

}  // namespace hostdisplay
