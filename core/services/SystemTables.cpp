#include "core/services/SystemTables.h"

#include "host/geodatabase/GeodatabaseClassIds.h"
#include "platform/atl/ComVariant.h"

ITablePtr OpenSystemTable(IWorkspace* workspace, BSTR name) {
  IFeatureWorkspacePtr featureWorkspace(workspace);
  if (!featureWorkspace || !name) return nullptr;
  ITablePtr table;
  featureWorkspace->OpenTable(name, &table);
  return table;
}

ICursorPtr SearchSystemTable(ITable* table, const wchar_t* whereClause, bool recycling) {
  IQueryFilterPtr filter(CLSID_QueryFilter);
  if (whereClause) platform::ThrowIfFailed(filter->put_WhereClause(CComBSTR(whereClause)));
  ICursorPtr cursor;
  if (FAILED(table->Search(filter, recycling ? VARIANT_TRUE : VARIANT_FALSE, &cursor))) return nullptr;
  return cursor;
}

CComBSTR RowText(IRow* row, LONG index) {
  CComVariant value;
  if (index < 0 || FAILED(row->get_Value(index, &value))) return CComBSTR(L"");
  if (FAILED(value.ChangeType(VT_BSTR)) || !value.bstrVal) return CComBSTR(L"");
  return CComBSTR(value.bstrVal);
}

VARIANT_BOOL RowBool(IRow* row, LONG index) {
  CComVariant value;
  if (index < 0 || FAILED(row->get_Value(index, &value))) return VARIANT_FALSE;
  if (FAILED(value.ChangeType(VT_BOOL))) return VARIANT_FALSE;
  return value.boolVal;
}
