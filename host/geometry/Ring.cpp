/*
 * Closes the ring's single path and reads exterior or not from the sign of its area; zero area is
 * not exterior.
 */
#include "host/geometry/Ring.h"

#include "host/geometry/model/AreaOps.h"

namespace hostgeom {

STDMETHODIMP Ring::Close() {
  m_model.Single().Close();
  return S_OK;
}

STDMETHODIMP Ring::get_IsExterior(VARIANT_BOOL* isExterior) {
  if (!isExterior) return E_POINTER;
  *isExterior = AreaOps::SignedArea(m_model.Span()) > 0 ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

}  // namespace hostgeom
