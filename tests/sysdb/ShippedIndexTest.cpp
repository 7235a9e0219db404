// Lookups of the shipped system database through the host geodatabase, which answers them from the
// database's indexes: every key of every indexed field, as stored, in lower case and together with the next
// key, finds exactly the rows that a scan of the whole table finds, in ascending object identifiers.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "host/geodatabase/GeodatabaseClassIds.h"
#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "host/geodatabase/WhereClause.h"
#include "platform/ComRuntime.h"
#include "platform/Kernel.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/ComVariant.h"
#include "sysdb/generator/Schema.h"
#include "tests/support/TestEnvironment.h"

namespace sysdb {
namespace {

// A failed search yields the single entry -2, so a comparison shows it as a wrong result and not
// as a search that found no row. The identifiers keep the cursor's order, because the callers
// compare that order too.
std::vector<LONG> SearchOids(ITable* table, const std::wstring& where) {
  CComPtr<IQueryFilter> filter;
  platform::CreateAndRun(CLSID_QueryFilter, IID_IQueryFilter, reinterpret_cast<void**>(&filter));
  filter->put_WhereClause(CComBSTR(where.c_str()));
  CComPtr<ICursor> cursor;
  std::vector<LONG> oids;
  if (FAILED(table->Search(filter, VARIANT_TRUE, &cursor))) return {-2};
  CComPtr<IRow> row;
  while (cursor->NextRow(&row) == S_OK) {
    LONG oid = -1;
    row->get_OID(&oid);
    oids.push_back(oid);
    // The identifier has been copied out by now. Emptying the pointer gives back this row's
    // reference before NextRow writes to the same pointer again.
    row.Release();
  }
  return oids;
}

// Works on its own copy and changes A to Z alone: "SFG*UCI" becomes "sfg*uci", while digits, marks
// and letters outside ASCII stay as they are.
std::wstring LowerInAscii(std::wstring text) {
  for (wchar_t& c : text)
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
  return text;
}

TEST(ShippedIndexTest, EveryKeyFindsTheRowsAScanFinds) {
  testsupport::UseSharedRegistry({"hostdata.so", "hostgeometry.so", "hostgeodatabase.so"});
  CComPtr<IWorkspaceFactory> factory;
  ASSERT_EQ(S_OK, platform::CreateAndRun(CLSID_FileGDBWorkspaceFactory, IID_IWorkspaceFactory, reinterpret_cast<void**>(&factory)));
  CComPtr<IWorkspace> workspace;
  ASSERT_EQ(S_OK, factory->OpenFromFile(CComBSTR(QUOL_LIB_DIR L"/quolCore.gdb"), 0, &workspace));
  CComQIPtr<IFeatureWorkspace> tables(workspace);
  const Schema schema = Schema::Load(QUOL_SOURCE_DIR "/sysdb/schema.txt");
  size_t lookups = 0;
  for (const TableDef& def : schema.Tables()) {
    for (const IndexDef& index : def.indexes) {
      const bool text = def.fields[static_cast<size_t>(def.FieldIndex(index.field))].type == FieldType::Text;
      CComPtr<ITable> table;
      ASSERT_EQ(S_OK, tables->OpenTable(CComBSTR(platform::WidenUtf8(def.name).c_str()), &table));
      // The result code of FindField is not looked at. If no position is written, the -1 stays and
      // the assertion below stops the test before get_Value uses it.
      LONG field = -1;
      const std::wstring name = platform::WidenUtf8(index.field);
      table->FindField(CComBSTR(name.c_str()), &field);
      ASSERT_GE(field, 0);

      // The scan: every row, the key's rows found here.
      std::map<std::wstring, std::vector<LONG>> rowsOf;
      CComPtr<ICursor> cursor;
      ASSERT_EQ(S_OK, table->Search(nullptr, VARIANT_TRUE, &cursor));
      CComPtr<IRow> row;
      while (cursor->NextRow(&row) == S_OK) {
        CComVariant value;
        row->get_Value(field, &value);
        LONG oid = -1;
        row->get_OID(&oid);
        // Nulls have no key to look up and are left out. Numbers are filed under their text, so 12
        // becomes "12" and can go into a where clause without quotes.
        if (value.vt != VT_NULL && SUCCEEDED(value.ChangeType(VT_BSTR))) rowsOf[value.bstrVal].push_back(oid);
        row.Release();
      }
      if (rowsOf.empty()) continue;  // a table the build ships empty

      auto literal = [&](const std::wstring& key) { return text ? hostgeodatabase::QuotedLiteral(key) : key; };
      for (auto it = rowsOf.begin(); it != rowsOf.end(); ++it) {
        const std::wstring& key = it->first;
        const std::wstring equals = name + L" = " + literal(key);
        // Vectors compare element by element, so a row that is missing, extra or out of order
        // fails here.
        ASSERT_EQ(it->second, SearchOids(table, equals)) << def.name << ": " << platform::NarrowUtf8(equals);
        if (text) {
          // The expected rows are those of the stored spelling alone, so this also fails if a
          // second stored key differs from it just in case and the lookup returns both.
          const std::wstring lower = name + L" = " + literal(LowerInAscii(key));
          ASSERT_EQ(it->second, SearchOids(table, lower)) << def.name << ": " << platform::NarrowUtf8(lower);
        }
        auto next = std::next(it);
        if (next == rowsOf.end()) continue;
        // Joined lists need not be ascending: rows 1, 4 and rows 2, 3 join to 1, 4, 2, 3 and are
        // sorted to 1, 2, 3, 4. A row holds one value in the field, so no identifier comes in
        // twice.
        std::vector<LONG> both = it->second;
        both.insert(both.end(), next->second.begin(), next->second.end());
        std::sort(both.begin(), both.end());
        const std::wstring pair = equals + L" OR " + name + L" = " + literal(next->first);
        ASSERT_EQ(both, SearchOids(table, pair)) << def.name << ": " << platform::NarrowUtf8(pair);
        lookups += 3;
      }
    }
  }
  EXPECT_GT(lookups, 3000u);
}

}  // namespace
}  // namespace sysdb
