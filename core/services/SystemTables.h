// Reading tables of the system database: opening a table by name, searching it and converting row values.
#pragma once

#include "host/geodatabase/TableInterfaces.h"
#include "platform/atl/ComBSTR.h"

// The table of that name in the workspace; null when the workspace has no feature workspace or no such table.
// A failed interface request other than E_NOINTERFACE is raised.
ITablePtr OpenSystemTable(IWorkspace* workspace, BSTR name);

// A cursor over the rows that the where clause selects ("" or null: every row); null when the search fails.
ICursorPtr SearchSystemTable(ITable* table, const wchar_t* whereClause, bool recycling);

// The value at a field index converted to text; empty when the index is -1, the value is null or has no text.
CComBSTR RowText(IRow* row, LONG index);
// The value converted to an automation boolean; 0 when the index is -1 or the value is not convertible.
VARIANT_BOOL RowBool(IRow* row, LONG index);
