/*
 * Opens, searches and reads system tables and separates a table that is simply absent from one
 * that is listed but unreadable. An absent table gives a null pointer, while a listed one that
 * fails ends in Raise, which logs the damage and throws. Failures while searching or stepping a
 * cursor take the same path through RaiseDamagedTable. The thread's error information has to be
 * picked up right after the failing call, because later COM calls may replace it. Converting row
 * values never raises damage and falls back to an empty text or false.
 */
#include "core/services/SystemTables.h"

#include <memory>
#include <string>

#include "core/services/InternalHelper.h"
#include "host/geodatabase/GeodatabaseClassIds.h"
#include "host/geodatabase/GeodatabaseEnums.h"
#include "platform/atl/ComError.h"
#include "platform/atl/ComVariant.h"

namespace {

constexpr wchar_t kSource[] = L"quolcore2";

// Reading the error information also removes it from the thread, so a second call finds nothing of
// the same failure.
std::wstring TakeErrorText() {
  CComPtr<IErrorInfo> info;
  CComBSTR description;
  if (GetErrorInfo(0, &info) == S_OK && info) info->GetDescription(&description);
  return std::wstring(description.View());
}

// What the failure's own description adds to "the table cannot be read" (empty: nothing).
std::wstring Reason(const std::wstring& table, const std::wstring& cause) {
  const std::wstring said = L"The table \"" + table + L"\" cannot be read";
  if (cause.rfind(said, 0) != 0) return cause;
  // Keeps a nested message from repeating itself. For table T, the cause 'The table "T" cannot be
  // read: no access' is reduced to "no access", the bare sentence with a full stop gives nothing,
  // and a cause that begins differently is kept whole.
  return cause.compare(said.size(), 2, L": ") == 0 ? cause.substr(said.size() + 2) : std::wstring();
}

[[noreturn]] void Raise(const std::wstring& database, const std::wstring& table, const std::wstring& cause) {
  const std::wstring reason = Reason(table, cause);
  const std::wstring message = L"The system database \"" + database + L"\" is damaged: the table \"" + table +
                               L"\" cannot be read" + (reason.empty() ? L"." : L" (" + reason + L").");
  // The log entry is written before the throw, so the damage is recorded even if a caller swallows
  // the exception.
  InternalHelper::LogDatabaseDamage(message.c_str());
  platform::ReportErrorText(kSource, IID_NULL, kDamagedDatabase, message.c_str());
  CComPtr<IErrorInfo> info;
  GetErrorInfo(0, &info);
  throw ComError(kDamagedDatabase, info);
}

std::wstring PathOf(IWorkspace* workspace) {
  // Stays empty without a workspace, so the message then names an empty path.
  CComBSTR path;
  if (workspace) workspace->get_PathName(&path);
  return std::wstring(path.View());
}

// Whether the database lists a dataset of that name, though it did not open.
bool Listed(IWorkspace* workspace, BSTR name) {
  CComQIPtr<IWorkspace2> names(workspace);
  VARIANT_BOOL exists = VARIANT_FALSE;
  // A workspace without IWorkspace2, or a failed query, counts as not listed, and the failed
  // opening is then treated as an absent table.
  return names && SUCCEEDED(names->get_NameExists(vexoDTAny, name, &exists)) && exists == VARIANT_TRUE;
}

// Shared by tables and feature classes; `open` makes the actual call and fills the pointer it is
// given.
template <class Opened, class Open>
Opened OpenListed(IWorkspace* workspace, BSTR name, Open open) {
  IFeatureWorkspacePtr featureWorkspace(workspace);
  if (!featureWorkspace || !name) return nullptr;
  Opened opened;
  // std::addressof gives the address of the smart pointer itself, because its own & operator would
  // give that of the raw pointer inside.
  const HRESULT hr = open(featureWorkspace, std::addressof(opened));
  if (SUCCEEDED(hr)) return opened;
  // Taken before Listed, whose calls could overwrite the reason for the failure.
  const std::wstring cause = TakeErrorText();
  if (Listed(workspace, name)) Raise(PathOf(workspace), std::wstring(name, SysStringLen(name)), cause);
  // An absent table is an ordinary result, so no error information may stay behind on the thread.
  SetErrorInfo(0, nullptr);
  return nullptr;
}

IQueryFilterPtr Filter(const wchar_t* whereClause) {
  IQueryFilterPtr filter(CLSID_QueryFilter);
  if (whereClause) platform::ThrowIfFailed(filter->put_WhereClause(CComBSTR(whereClause)));
  return filter;
}

}  // namespace

ITablePtr OpenSystemTable(IWorkspace* workspace, BSTR name) {
  return OpenListed<ITablePtr>(workspace, name, [&](IFeatureWorkspace* features, ITablePtr* table) {
    // Dereferencing first and then applying the smart pointer's & yields the raw out pointer that
    // OpenTable expects.
    return features->OpenTable(name, &(*table));
  });
}

IFeatureClassPtr OpenSystemFeatureClass(IWorkspace* workspace, BSTR name) {
  return OpenListed<IFeatureClassPtr>(workspace, name, [&](IFeatureWorkspace* features, IFeatureClassPtr* featureClass) {
    return features->OpenFeatureClass(name, &(*featureClass));
  });
}

ICursorPtr SearchSystemTable(ITable* table, const wchar_t* whereClause, bool recycling) {
  ICursorPtr cursor;
  const HRESULT hr = table->Search(Filter(whereClause), recycling ? VARIANT_TRUE : VARIANT_FALSE, &cursor);
  // Success without a cursor is treated as damage too, so callers can use the result untested.
  if (FAILED(hr) || !cursor) RaiseDamagedTable(table);
  return cursor;
}

IFeatureCursorPtr SearchSystemFeatures(IFeatureClass* featureClass, const wchar_t* whereClause, bool recycling) {
  IFeatureCursorPtr cursor;
  const HRESULT hr = featureClass->Search(Filter(whereClause), recycling ? VARIANT_TRUE : VARIANT_FALSE, &cursor);
  if (FAILED(hr) || !cursor) RaiseDamagedTable(featureClass);
  return cursor;
}

bool NextSystemRow(ITable* table, ICursor* cursor, IRow** row) {
  const HRESULT hr = cursor->NextRow(row);
  if (FAILED(hr)) RaiseDamagedTable(table);
  // S_FALSE marks the end of the rows; a success without a row also ends the loop.
  return hr == S_OK && *row;
}

bool NextSystemFeature(IFeatureClass* featureClass, IFeatureCursor* cursor, IFeature** feature) {
  const HRESULT hr = cursor->NextFeature(feature);
  if (FAILED(hr)) RaiseDamagedTable(featureClass);
  return hr == S_OK && *feature;
}

void RaiseDamagedTable(IUnknown* dataset) {
  // Must come first: asking the dataset for its name and workspace could replace the error
  // information.
  const std::wstring cause = TakeErrorText();
  CComQIPtr<IDataset> named(dataset);
  CComBSTR name;
  CComPtr<IWorkspace> workspace;
  // A dataset without IDataset is still reported, with an empty name and path.
  if (named) {
    named->get_Name(&name);
    named->get_Workspace(&workspace);
  }
  Raise(PathOf(workspace), std::wstring(name.View()), cause);
}

void RaiseIfDamaged(HRESULT hr) {
  if (hr != kDamagedDatabase) return;
  CComPtr<IErrorInfo> info;
  // Call this directly after the failing call, while the thread still holds the error information
  // that names the table.
  GetErrorInfo(0, &info);
  throw ComError(hr, info);
}

CComBSTR RowText(IRow* row, LONG index) {
  CComVariant value;
  if (index < 0 || FAILED(row->get_Value(index, &value))) return CComBSTR(L"");
  // A null value cannot be converted to text and so ends here as an empty string.
  if (FAILED(value.ChangeType(VT_BSTR)) || !value.bstrVal) return CComBSTR(L"");
  return CComBSTR(value.bstrVal);
}

VARIANT_BOOL RowBool(IRow* row, LONG index) {
  CComVariant value;
  if (index < 0 || FAILED(row->get_Value(index, &value))) return VARIANT_FALSE;
  // The conversion normalizes numbers: 0 becomes VARIANT_FALSE and any other number, such as 5,
  // becomes VARIANT_TRUE (-1).
  if (FAILED(value.ChangeType(VT_BOOL))) return VARIANT_FALSE;
  return value.boolVal;
}
