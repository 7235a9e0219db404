/*
 * Holds the filter members that do more than pass on a string, plus a scan for a second statement
 * in a where clause. AddField builds the comma-separated list that put_SubFields also sets, and
 * put_SpatialRel lets only the relations it lists reach the stored value.
 */
#include "host/geodatabase/QueryFilter.h"

#include "platform/atl/ComError.h"

namespace hostgeodatabase {

template <class Base>
STDMETHODIMP QueryFilterMembers<Base>::AddField(BSTR field) {
  if (SysStringLen(field) == 0) return E_INVALIDARG;
  // "*" stands for no list yet, so the first name replaces it: "*", then A, then B gives "A", then
  // "A,B".
  if (m_subFields == L"*") {
    m_subFields = field;
  } else {
    m_subFields.Append(L",");
    m_subFields.Append(field);
  }
  return S_OK;
}

// The template's AddField is defined in this source file, so both bases must be instantiated here
// for other files to link.
template class QueryFilterMembers<IQueryFilter>;
template class QueryFilterMembers<ISpatialFilter>;

STDMETHODIMP SpatialFilter::get_Geometry(IGeometry** geometry) {
  if (!geometry) return E_POINTER;
  return m_geometry.CopyTo(geometry);
}

STDMETHODIMP SpatialFilter::putref_Geometry(IGeometry* geometry) {
  m_geometry = geometry;
  return S_OK;
}

STDMETHODIMP SpatialFilter::get_SpatialRel(vexoSpatialRelEnum* relation) {
  if (!relation) return E_POINTER;
  *relation = m_relation;
  return S_OK;
}

STDMETHODIMP SpatialFilter::put_SpatialRel(vexoSpatialRelEnum relation) {
  switch (relation) {
    case vexoSpatialRelIntersects: case vexoSpatialRelEnvelopeIntersects: case vexoSpatialRelTouches:
    case vexoSpatialRelOverlaps: case vexoSpatialRelCrosses: case vexoSpatialRelWithin: case vexoSpatialRelContains:
      m_relation = relation;
      return S_OK;
    default:
      return platform::ReportErrorText(L"SpatialFilter", IID_ISpatialFilter, E_INVALIDARG, L"There is no such spatial relation.");
  }
}

bool HasStatementSeparator(const wchar_t* whereClause) {
  if (!whereClause) return false;
  // Holds the open quote character, or 0 outside quotes: the ';' in NAME = 'a;b' is passed over,
  // the one in A = 1; B is found.
  wchar_t quote = 0;
  for (const wchar_t* p = whereClause; *p; ++p) {
    if (quote) {
      if (*p == quote) quote = 0;  // a doubled quote closes and reopens: the same state
    } else if (*p == L'\'' || *p == L'"') {
      quote = *p;
    } else if (*p == L';') {
      return true;
    }
  }
  return false;
}

}  // namespace hostgeodatabase
