// QueryFilter and SpatialFilter: a where clause and field list, and a shape with its spatial relation.
#pragma once

#include "host/geodatabase/GeodatabaseClassIds.h"
#include "host/geodatabase/TableInterfaces.h"
#include "host/geometry/GeometryInterfaces.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/ComPtr.h"

namespace hostgeodatabase {

// The IQueryFilter members of both filter classes.
template <class Base>
class QueryFilterMembers : public Base {
 public:
  STDMETHOD(get_WhereClause)(BSTR* clause) override { return m_whereClause.CopyTo(clause); }
  STDMETHOD(put_WhereClause)(BSTR clause) override {
    // The assignment copies the string, so the caller keeps ownership of its own. The clause is
    // stored as given, with no check here.
    m_whereClause = clause;
    return S_OK;
  }
  STDMETHOD(get_SubFields)(BSTR* fields) override { return m_subFields.CopyTo(fields); }
  STDMETHOD(put_SubFields)(BSTR fields) override {
    // SysStringLen gives 0 for a null BSTR as well, so null and empty both restore "*", the state
    // in which AddField starts a new list.
    m_subFields = SysStringLen(fields) > 0 ? fields : L"*";
    return S_OK;
  }
  STDMETHOD(AddField)(BSTR field) override;

 protected:
  // Null until a clause is put.
  CComBSTR m_whereClause;
  CComBSTR m_subFields{L"*"};
};

// The plain filter adds nothing to the shared members but the COM identity by which it is created
// and queried.
class QueryFilter : public CComObjectRootEx<CComSingleThreadModel>,
                    public CComCoClass<QueryFilter, &CLSID_QueryFilter>,
                    public QueryFilterMembers<IQueryFilter> {
 public:
  DECLARE_REGISTRY_RESOURCEID(204)
  BEGIN_COM_MAP(QueryFilter)
    COM_INTERFACE_ENTRY(IQueryFilter)
  END_COM_MAP()
};

// ISpatialFilter is the base handed to the shared template, so the clause and field list exist
// once and are reached through either interface of the map.
class SpatialFilter : public CComObjectRootEx<CComSingleThreadModel>,
                      public CComCoClass<SpatialFilter, &CLSID_SpatialFilter>,
                      public QueryFilterMembers<ISpatialFilter> {
 public:
  DECLARE_REGISTRY_RESOURCEID(205)
  BEGIN_COM_MAP(SpatialFilter)
    COM_INTERFACE_ENTRY(ISpatialFilter)
    COM_INTERFACE_ENTRY(IQueryFilter)
  END_COM_MAP()

  STDMETHOD(get_Geometry)(IGeometry** geometry) override;
  // Keeps a reference and not a copy: a later change to the caller's geometry changes the filter
  // too. Null removes the shape.
  STDMETHOD(putref_Geometry)(IGeometry* geometry) override;
  STDMETHOD(get_GeometryField)(BSTR* field) override { return m_geometryField.CopyTo(field); }
  STDMETHOD(put_GeometryField)(BSTR field) override {
    // The name is stored without a check that such a field exists.
    m_geometryField = field;
    return S_OK;
  }
  STDMETHOD(get_SpatialRel)(vexoSpatialRelEnum* relation) override;
  STDMETHOD(put_SpatialRel)(vexoSpatialRelEnum relation) override;

 private:
  CComPtr<IGeometry> m_geometry;
  CComBSTR m_geometryField;
  // A filter whose relation was never put searches by intersection; put_SpatialRel leaves this
  // value alone when it refuses a relation.
  vexoSpatialRelEnum m_relation = vexoSpatialRelIntersects;
};

// Whether the where clause holds a ';' outside its quoted literals (a second statement).
bool HasStatementSeparator(const wchar_t* whereClause);

}  // namespace hostgeodatabase
