// Reading tables of the system database: opening a table by name, searching it, reading its rows and
// converting row values.
//
// A table that the database lists but that cannot be opened, searched or read means that the database is
// damaged. That is raised as a COM error with the code kDamagedDatabase and error information naming the
// table and the database, and the same line is written to the log ("QUOL.log", opened for it).
#pragma once

#include "host/geodatabase/TableInterfaces.h"
#include "platform/HResult.h"
#include "platform/atl/ComBSTR.h"

inline constexpr HRESULT kDamagedDatabase = HRESULT_FROM_WIN32(ERROR_FILE_CORRUPT);

// The table of that name in the workspace; null when the workspace has no feature workspace, no name is
// given or the database holds no such table. A failed interface request other than E_NOINTERFACE is raised.
ITablePtr OpenSystemTable(IWorkspace* workspace, BSTR name);
// The same for a feature class.
IFeatureClassPtr OpenSystemFeatureClass(IWorkspace* workspace, BSTR name);

// A cursor over the rows that the where clause selects ("" or null: every row).
ICursorPtr SearchSystemTable(ITable* table, const wchar_t* whereClause, bool recycling);
IFeatureCursorPtr SearchSystemFeatures(IFeatureClass* featureClass, const wchar_t* whereClause, bool recycling);
// The next row of the table's cursor into `row`: true while there is one, false at the end.
bool NextSystemRow(ITable* table, ICursor* cursor, IRow** row);
bool NextSystemFeature(IFeatureClass* featureClass, IFeatureCursor* cursor, IFeature** feature);

// Raises the damage of the database after a call on the table or feature class (`dataset`) failed; the
// thread's error information says why.
[[noreturn]] void RaiseDamagedTable(IUnknown* dataset);
// Raises a failure that a call passed on from reading the database; other failures are left to the caller.
void RaiseIfDamaged(HRESULT hr);

// The value at a field index converted to text; empty when the index is -1, the value is null or has no text.
CComBSTR RowText(IRow* row, LONG index);
// The value converted to an automation boolean; 0 when the index is -1 or the value is not convertible.
VARIANT_BOOL RowBool(IRow* row, LONG index);
