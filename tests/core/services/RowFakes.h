// Test-only rows, fields and features: a row of named, aliased values without a database.
#pragma once

#include <string>
#include <vector>

#include "host/geodatabase/TableInterfaces.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/ComVariant.h"
#include "tests/core/services/CoreTestSupport.h"

namespace coretest {

// The position of a column in its vector is the field index that FindField returns and get_Value
// takes.
struct FakeColumn {
  std::wstring name;
  std::wstring alias;
  CComVariant value;
};

// The field list of a fake feature. It answers the count and the two lookups; get_Field is not
// supported, so code under test has to find fields by name or alias.
class FakeFields : public CComObjectRootEx<CComSingleThreadModel>, public IFields {
 public:
  DECLARE_NOT_AGGREGATABLE(FakeFields)
  BEGIN_COM_MAP(FakeFields)
    COM_INTERFACE_ENTRY(IFields)
  END_COM_MAP()
  STDMETHOD(get_FieldCount)(LONG* count) override {
    *count = static_cast<LONG>(columns.size());
    return S_OK;
  }
  STDMETHOD(get_Field)(LONG, IField**) override { return E_NOTIMPL; }
  STDMETHOD(FindField)(BSTR name, LONG* index) override { return Find(name, &FakeColumn::name, index); }
  STDMETHOD(FindFieldByAliasName)(BSTR alias, LONG* index) override { return Find(alias, &FakeColumn::alias, index); }

  std::vector<FakeColumn> columns;

 private:
  // Compares whole texts, case included, with the member the caller picked. A text that is null or
  // not found gives index -1 with S_OK, so callers have to check the index and not the result. The
  // loop runs to the end, so the last of several equal names wins: for columns A, B, A the name A
  // gives 2.
  HRESULT Find(BSTR text, std::wstring FakeColumn::*member, LONG* index) {
    *index = -1;
    for (size_t i = 0; i < columns.size(); ++i)
      if (text && columns[i].*member == text) *index = static_cast<LONG>(i);
    return S_OK;
  }
};

// A feature (and so a row) whose values are those of its columns.
class FakeFeature : public CComObjectRootEx<CComSingleThreadModel>, public IFeature {
 public:
  DECLARE_NOT_AGGREGATABLE(FakeFeature)
  BEGIN_COM_MAP(FakeFeature)
    COM_INTERFACE_ENTRY(IFeature)
    COM_INTERFACE_ENTRY(IObject)
    COM_INTERFACE_ENTRY(IRow)
    COM_INTERFACE_ENTRY(IRowBuffer)
  END_COM_MAP()

  // A new feature with these columns; without fields when `withFields` is false.
  static CComPtr<IFeature> Make(std::vector<FakeColumn> columns, bool withFields = true);

  // Accepts 0 up to one less than the number of columns; other indexes, such as the -1 of a failed
  // lookup, give E_INVALIDARG.
  STDMETHOD(get_Value)(LONG index, VARIANT* value) override;
  STDMETHOD(put_Value)(LONG, VARIANT) override { return E_NOTIMPL; }
  STDMETHOD(get_Fields)(IFields** fields) override;
  STDMETHOD(get_HasOID)(VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(get_OID)(LONG*) override { return E_NOTIMPL; }
  STDMETHOD(get_Table)(ITable**) override { return E_NOTIMPL; }
  STDMETHOD(Store)() override { return E_NOTIMPL; }
  STDMETHOD(Delete)() override { return E_NOTIMPL; }
  STDMETHOD(get_Class)(IObjectClass**) override { return E_NOTIMPL; }
  STDMETHOD(get_Shape)(IGeometry**) override { return E_NOTIMPL; }
  STDMETHOD(putref_Shape)(IGeometry*) override { return E_NOTIMPL; }
  STDMETHOD(get_ShapeCopy)(IGeometry**) override { return E_NOTIMPL; }
  STDMETHOD(get_Extent)(IEnvelope**) override { return E_NOTIMPL; }
  STDMETHOD(get_FeatureType)(vexoFeatureType*) override { return E_NOTIMPL; }

 private:
  std::vector<FakeColumn> m_columns;
  // Null when made without fields, and get_Fields then returns E_FAIL.
  CComPtr<IFields> m_fields;
};

}  // namespace coretest
