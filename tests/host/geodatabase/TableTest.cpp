/*
 * Exercises tables, rows, cursors, selection sets and edit sessions against real databases, once
 * for each kind of storage, and checks field collections by themselves without a database. The
 * parameterised tests start by creating a database of the kind under test; most do so through a
 * shared fixture that fills a small table and remembers the identifiers its rows received. Later
 * expectations name rows by their place in that list, so the order of insertion matters to nearly
 * all of them. Where the kinds differ, as with aliases and transactions, the test chooses its
 * expectation from its parameter. The instantiation at the end supplies the kinds.
 */
#include <functional>

#include "host/geodatabase/WhereClause.h"
#include "platform/StateStamp.h"
#include "tests/host/geodatabase/GeodatabaseTestSupport.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

namespace gdbtest {
namespace {

// The parameter is the kind of database, so each TEST_P body runs once per kind. GoogleTest builds
// a new object for each run, which is why m_oids can be appended to without being cleared first.
class TableTest : public GeodatabaseTest, public ::testing::WithParamInterface<Kind> {
 protected:
  // Rows: (strID, f, flag) = (1183, "A", 1), (7, "B", 0), (1184, "C", 2), (9, "O'Brien", 0), (10, null, null).
  CComPtr<ITable> Fixture() {
    // Kept in a member rather than a local, because the edit session test later asks the workspace
    // for its session and then lets it go itself.
    m_workspace = NewDatabase(GetParam());
    CComPtr<ITable> table = MakeTable(m_workspace, L"Strings",
                                      {{L"strID", vexoFieldTypeInteger}, {L"f", vexoFieldTypeString, 20, L"Letter"},
                                       {L"flag", vexoFieldTypeSmallInteger}});
    const std::tuple<LONG, const wchar_t*, SHORT> rows[] = {
        {1183, L"A", 1}, {7, L"B", 0}, {1184, L"C", 2}, {9, L"O'Brien", 0}};
    // Identifiers are appended in row order, so m_oids[i] belongs to the i-th row listed above:
    // m_oids[3] is the O'Brien row. Reordering the rows changes the meaning of the indexes used
    // throughout the tests.
    for (const auto& [id, f, flag] : rows)
      m_oids.push_back(AddRow(table, {{L"strID", CComVariant(static_cast<int>(id))}, {L"f", CComVariant(f)}, {L"flag", Short(flag)}}));
    // With only strID given, f and flag stay null. This row shows how nulls are read and how
    // comparisons treat them.
    m_oids.push_back(AddRow(table, {{L"strID", CComVariant(10)}}));
    return table;
  }
  CComPtr<IFeatureWorkspace> m_workspace;
  std::vector<LONG> m_oids;
};

TEST_P(TableTest, FieldsListTheObjectIdentifierThenTheAttributesWithTypesLengthsAndAliases) {
  CComPtr<ITable> table = Fixture();
  CComPtr<IFields> fields;
  table->get_Fields(&fields);
  LONG count = 0;
  fields->get_FieldCount(&count);
  // An assertion rather than an expectation, since count bounds the loop that indexes expected,
  // which has four entries: the identifier and the three attributes.
  ASSERT_EQ(4, count);
  struct Expected {
    const wchar_t* name;
    vexoFieldType type;
    LONG length;
  };
  // For numbers the length is the size in bytes, 4 or 2; for text it is the 20 characters the
  // fixture asked for.
  const Expected expected[] = {{L"OBJECTID", vexoFieldTypeOID, 4}, {L"strID", vexoFieldTypeInteger, 4},
                               {L"f", vexoFieldTypeString, 20}, {L"flag", vexoFieldTypeSmallInteger, 2}};
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IField> field;
    fields->get_Field(i, &field);
    CComBSTR name;
    vexoFieldType type;
    LONG length = 0;
    field->get_Name(&name);
    field->get_Type(&type);
    field->get_Length(&length);
    EXPECT_EQ(std::wstring(expected[i].name), std::wstring(name.View()));
    EXPECT_EQ(expected[i].type, type) << i;
    EXPECT_EQ(expected[i].length, length) << i;
  }
  // Starts at -2, which is neither a field index nor the -1 that means not found, so a lookup that
  // wrote nothing would show up.
  LONG index = -2;
  fields->FindField(CComBSTR(L"FLAG"), &index);
  EXPECT_EQ(3, index);
  // index still holds 3 from the lookup before, so the -1 has to be written by this call.
  fields->FindField(CComBSTR(L"missing"), &index);
  EXPECT_EQ(-1, index);
  // Aliases live only where the database keeps them (file geodatabases); elsewhere the alias is the name.
  fields->FindFieldByAliasName(CComBSTR(GetParam() == Kind::FileGdb ? L"Letter" : L"f"), &index);
  EXPECT_EQ(2, index);
}

TEST_P(TableTest, ValuesComeBackWithTheirHostTypes) {
  CComPtr<ITable> table = Fixture();
  CComPtr<IRow> row;
  ASSERT_EQ(S_OK, table->GetRow(m_oids[0], &row));
  EXPECT_EQ(CComVariant(1183), Value(row, L"strID"));
  EXPECT_EQ(CComVariant(L"A"), Value(row, L"f"));
  EXPECT_EQ(Short(1), Value(row, L"flag"));  // a 16-bit field is VT_I2 whatever the driver widened it to
  // The identifier can be read like any attribute and comes as a 32-bit integer, the same variant
  // type as strID.
  EXPECT_EQ(CComVariant(static_cast<int>(m_oids[0])), Value(row, L"OBJECTID"));
  ASSERT_EQ(S_OK, table->GetRow(m_oids[4], &row));
  EXPECT_EQ(VT_NULL, Value(row, L"f").vt);
  EXPECT_EQ(VT_NULL, Value(row, L"flag").vt);
}

TEST_P(TableTest, WhereClausesSelectTheRowsTheySay) {
  CComPtr<ITable> table = Fixture();
  const std::vector<LONG>& o = m_oids;
  struct Case {
    std::wstring where;
    std::vector<LONG> expected;
  };
  // The null row fits neither flag = 0 nor flag <> 0, so the third case gives two rows and leaves
  // out m_oids[4]. The last case pasted between plain quotes would read f = 'x' OR 'a' = 'a', true
  // for all rows; quoted as one literal it equals no value of f, so nothing is found.
  const Case cases[] = {
      {L"strID = 1183", {o[0]}},
      {L"f = 'A' OR f = 'B'", {o[0], o[1]}},
      {L"flag <> 0", {o[0], o[2]}},
      {L"", o},
      {L"f = " + hostgeodatabase::QuotedLiteral(L"O'Brien"), {o[3]}},
      {L"f = " + hostgeodatabase::QuotedLiteral(L"x' OR 'a' = 'a"), {}},
  };
  // The vectors are compared in order as well as content, so rows must also come in the order they
  // were added. The clause is narrowed merely to label a failure.
  for (const Case& c : cases) EXPECT_EQ(c.expected, Search(table, c.where.c_str())) << std::string(c.where.begin(), c.where.end());

  LONG count = 0;
  // A null filter means the whole table, here and in the Search below; the count includes the row
  // with nulls.
  ASSERT_EQ(S_OK, table->RowCount(nullptr, &count));
  EXPECT_EQ(5, count);
  CComPtr<ICursor> cursor;
  ASSERT_EQ(S_OK, table->Search(nullptr, VARIANT_TRUE, &cursor));
}

TEST_P(TableTest, RejectedWhereClausesGiveNoCursorAndSayWhy) {
  CComPtr<ITable> table = Fixture();
  struct Case {
    const wchar_t* where;
    HRESULT expected;
  };
  // Two different refusals are told apart. In the first clause the literal ends after the O and
  // leaves Brien' as stray text, and the second names an unknown field: both give E_FAIL. The
  // third carries a second statement after a semicolon and gives E_INVALIDARG.
  const Case cases[] = {
      {L"f = 'O'Brien'", E_FAIL},
      {L"nosuchfield = 1", E_FAIL},
      {L"strID = 1; DELETE FROM Strings", E_INVALIDARG},
  };
  for (const Case& c : cases) {
    CComPtr<IQueryFilter> filter = Create<IQueryFilter>(CLSID_QueryFilter);
    filter->put_WhereClause(CComBSTR(c.where));
    CComPtr<ICursor> cursor;
    EXPECT_EQ(c.expected, table->Search(filter, VARIANT_FALSE, &cursor));
    EXPECT_EQ(nullptr, cursor.p);
    // The message has to contain the whole clause as it was given, so that a caller can see which
    // filter was refused.
    EXPECT_NE(std::wstring::npos, TakeErrorText().find(c.where));
  }
  // Nothing was deleted, and the table still searches.
  EXPECT_EQ(5u, Search(table, L"").size());
}

TEST_P(TableTest, RecyclingCursorsRefillOneRowAndOthersGiveLastingRows) {
  CComPtr<ITable> table = Fixture();
  CComPtr<ICursor> recycling;
  ASSERT_EQ(S_OK, table->Search(nullptr, VARIANT_TRUE, &recycling));
  CComPtr<IRow> first, second;
  ASSERT_EQ(S_OK, recycling->NextRow(&first));
  ASSERT_EQ(S_OK, recycling->NextRow(&second));
  // Recycling hands out the same object again, so a caller that wants to keep a row or its values
  // must copy them before the next NextRow.
  EXPECT_EQ(first.p, second.p);
  EXPECT_EQ(CComVariant(7), Value(first, L"strID"));  // the first row object now holds the second row

  CComPtr<ICursor> lasting;
  ASSERT_EQ(S_OK, table->Search(nullptr, VARIANT_FALSE, &lasting));
  std::vector<CComPtr<IRow>> rows;
  // Each pointer pushed holds its own reference, so the rows outlive both the loop variable and
  // the cursor's progress.
  for (CComPtr<IRow> row; lasting->NextRow(&row) == S_OK;) rows.push_back(row);
  ASSERT_EQ(5u, rows.size());
  EXPECT_NE(rows[0].p, rows[1].p);
  EXPECT_EQ(CComVariant(1183), Value(rows[0], L"strID"));
  EXPECT_EQ(CComVariant(7), Value(rows[1], L"strID"));
  CComPtr<IRow> end;
  EXPECT_EQ(S_FALSE, lasting->NextRow(&end));
  EXPECT_EQ(nullptr, end.p);

  // A row deleted after the search is passed over; the cursor is read-only.
  CComPtr<ICursor> cursor;
  ASSERT_EQ(S_OK, table->Search(nullptr, VARIANT_FALSE, &cursor));
  // rows[1] is the row with strID 7. The cursor was opened before this deletion and has not yet
  // given a row, so 7 must be absent from what it goes on to give.
  ASSERT_EQ(S_OK, rows[1]->Delete());
  std::vector<LONG> seen;
  for (CComPtr<IRow> row; cursor->NextRow(&row) == S_OK;) seen.push_back(Value(row, L"strID").lVal);
  EXPECT_EQ((std::vector<LONG>{1183, 1184, 9, 10}), seen);
  EXPECT_EQ(E_FAIL, cursor->DeleteRow());
}

// A search cursor reads its rows ahead, a run of neighbouring identifiers at a time; each still comes as it
// is when the cursor reaches it: a row deleted or changed while the cursor stands before it (in the run
// already read or a later one) is passed over or comes changed, also after another cursor read in between.
TEST_P(TableTest, CursorsGiveEachRowAsItIsWhenTheyReachIt) {
  m_workspace = NewDatabase(GetParam());
  CComPtr<ITable> table = MakeTable(m_workspace, L"Many", {{L"n", vexoFieldTypeInteger}, {L"v", vexoFieldTypeInteger}});
  // Enough rows for 900 and 1100 to lie in a later run than 20 and 30, so both paths are taken:
  // rows already read ahead and rows still to be read.
  constexpr int kRows = 1200;
  std::vector<LONG> oids;
  for (int i = 0; i < kRows; ++i) oids.push_back(AddRow(table, {{L"n", CComVariant(i)}, {L"v", CComVariant(i)}}));
  // Works through a row object of its own, fetched from the table, so the open cursor is not told
  // of the change through a shared row. An ASSERT that fails in here leaves the lambda, not the
  // test.
  auto change = [&](int n, bool remove) {
    CComPtr<IRow> row;
    ASSERT_EQ(S_OK, table->GetRow(oids[static_cast<size_t>(n)], &row));
    if (remove) {
      ASSERT_EQ(S_OK, row->Delete());
    } else {
      // Only v changes, to -n. Since n stays, the row still meets the cursor's filter and must
      // come with its new value.
      ASSERT_EQ(S_OK, row->put_Value(FieldIndex(table, L"v"), CComVariant(-n)));
      ASSERT_EQ(S_OK, row->Store());
    }
  };
  CComPtr<IQueryFilter> filter = Create<IQueryFilter>(CLSID_QueryFilter);
  // Leaves out the hundred rows from 600 to 699, so the matching identifiers have a gap in the
  // middle.
  filter->put_WhereClause(CComBSTR(L"n < 600 OR n >= 700"));
  CComPtr<ICursor> cursor;
  ASSERT_EQ(S_OK, table->Search(filter, VARIANT_TRUE, &cursor));
  std::vector<std::pair<LONG, LONG>> seen, expected;
  // Lists what the cursor should give: 20 and 900 are gone, and 30 and 1100 carry -30 and -1100 in
  // v. The other matching rows have v equal to n.
  for (int n = 0; n < kRows; ++n)
    if ((n < 600 || n >= 700) && n != 20 && n != 900) expected.emplace_back(n, n == 30 || n == 1100 ? -n : n);
  for (CComPtr<IRow> row; cursor->NextRow(&row) == S_OK;) {
    // The cursor recycles its row, so the values are copied out as numbers before the next step.
    seen.emplace_back(Value(row, L"n").lVal, Value(row, L"v").lVal);
    // After ten rows the cursor stands at n = 9, so all four changed rows are still ahead of it.
    if (seen.size() == 10) {
      change(20, true);    // within the run read
      change(30, false);
      change(900, true);   // in a later run
      change(1100, false);
    }
    // A second search over the same table runs to its end while the first cursor is at n = 14. It
    // finds 1200 - 100 - 2 = 1098 rows, and the first cursor must then carry on from its own
    // place.
    if (seen.size() == 15) {
      EXPECT_EQ(static_cast<size_t>(kRows - 100 - 2), Search(table, L"n < 600 OR n >= 700").size());
    }
  }
  EXPECT_EQ(expected, seen);
}

TEST_P(TableTest, ValuesPutOnARowAreSeenAtOnceAndStoredOnlyByStore) {
  CComPtr<ITable> table = Fixture();
  CComPtr<IRow> row;
  ASSERT_EQ(S_OK, table->GetRow(m_oids[1], &row));
  LONG f = FieldIndex(table, L"f");
  ASSERT_EQ(S_OK, row->put_Value(f, CComVariant(L"SPGP-----------")));
  EXPECT_EQ(CComVariant(L"SPGP-----------"), Value(row, L"f"));
  // A second object for the same row, read from the table, shows what is stored, while row shows
  // what was put.
  CComPtr<IRow> fresh;
  table->GetRow(m_oids[1], &fresh);
  EXPECT_EQ(CComVariant(L"B"), Value(fresh, L"f"));
  // Each result starts at the opposite of what is expected, so it must really be written by the
  // call.
  VARIANT_BOOL equal = VARIANT_TRUE;
  CComQIPtr<IRowCompare>(row)->IsEqual(fresh, &equal);
  EXPECT_EQ(VARIANT_FALSE, equal);
  VARIANT_BOOL changed = VARIANT_FALSE;
  CComQIPtr<IRowChanges>(row)->get_ValueChanged(f, &changed);
  EXPECT_EQ(VARIANT_TRUE, changed);

  ASSERT_EQ(S_OK, row->Store());
  table->GetRow(m_oids[1], &fresh);
  EXPECT_EQ(CComVariant(L"SPGP-----------"), Value(fresh, L"f"));
  // IsEqual compares values, not identity: two separate objects are equal once both hold what was
  // stored.
  CComQIPtr<IRowCompare>(row)->IsEqual(fresh, &equal);
  EXPECT_EQ(VARIANT_TRUE, equal);

  // Conversions to the field's type, and values the field refuses.
  ASSERT_EQ(S_OK, row->put_Value(FieldIndex(table, L"flag"), CComVariant(L"3")));
  // The text "3" was converted when it was put, so it reads back as a 16-bit number even before a
  // Store.
  EXPECT_EQ(Short(3), Value(row, L"flag"));
  EXPECT_EQ(DISP_E_TYPEMISMATCH, row->put_Value(FieldIndex(table, L"strID"), CComVariant(L"many")));
  EXPECT_FALSE(TakeErrorText().empty());
  // The text has 21 characters, one more than the field holds. It is refused rather than cut
  // short, and the message names the limit of 20.
  EXPECT_EQ(E_INVALIDARG, row->put_Value(f, CComVariant(L"twenty-one characters")));
  EXPECT_NE(std::wstring::npos, TakeErrorText().find(L"20"));
  // Index 0 is the object identifier, which cannot be set. Index 9 lies past the last field, 3,
  // and is told apart by its own error code.
  EXPECT_EQ(E_FAIL, row->put_Value(0, CComVariant(99)));
  EXPECT_EQ(E_INVALIDARG, row->put_Value(9, CComVariant(1)));
}

// An edit session: what it stores and deletes its workspace sees at once, and the database once it stops saving;
// stopped without saving, or its workspace let go during it, it takes them back (a GeoPackage's, in one
// transaction). A file geodatabase, without transactions, writes each edit as it is stored and says that it cannot
// take them back. A session cannot be started twice, nor stopped without one.
TEST_P(TableTest, AnEditSessionWritesItsEditsWhenItStopsOrTakesThemBack) {
  const bool transactions = GetParam() == Kind::GeoPackage;
  CComPtr<ITable> table = Fixture();
  // A second interface pointer to the same workspace, and so a reference that keeps it alive until
  // it is released at the end.
  CComQIPtr<IWorkspaceEdit> session(m_workspace);
  ASSERT_TRUE(session);
  auto seen = [&] {
    LONG count = -1;
    table->RowCount(nullptr, &count);
    return count;
  };
  // The rows another reader of the database finds.
  const std::string path = DatabasePath(GetParam()).string();
  // Opens the database afresh through GDAL and closes it again on each call, so the count comes
  // from what has been written and not from the workspace's own view. It is -1 if the database or
  // the layer cannot be opened.
  auto onDisk = [&] {
    GDALDataset* dataset =
        GDALDataset::FromHandle(GDALOpenEx(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr));
    OGRLayer* layer = dataset ? dataset->GetLayerByName("Strings") : nullptr;
    const GIntBig count = layer ? layer->GetFeatureCount() : -1;
    if (dataset) GDALClose(dataset);
    return count;
  };
  VARIANT_BOOL edited = VARIANT_TRUE;
  EXPECT_EQ(E_FAIL, session->StopEditing(VARIANT_TRUE));
  EXPECT_NE(std::wstring::npos, TakeErrorText().find(L"not being edited"));
  ASSERT_EQ(S_OK, session->StartEditing(VARIANT_FALSE));
  EXPECT_EQ(E_FAIL, session->StartEditing(VARIANT_FALSE));
  EXPECT_NE(std::wstring::npos, TakeErrorText().find(L"being edited already"));
  ASSERT_EQ(S_OK, session->IsBeingEdited(&edited));
  EXPECT_EQ(VARIANT_TRUE, edited);
  AddRow(table, {{L"strID", CComVariant(11)}});
  AddRow(table, {{L"strID", CComVariant(12)}});
  CComPtr<IRow> deleted;
  ASSERT_EQ(S_OK, table->GetRow(m_oids[0], &deleted));
  ASSERT_EQ(S_OK, deleted->Delete());
  // Five rows, two added and one deleted, make six, seen while the session is still open.
  EXPECT_EQ(6, seen());
  EXPECT_EQ(1u, Search(table, L"strID = 12").size());
  // Checked for the GeoPackage alone, where another reader still finds the five rows of the
  // fixture. The file geodatabase has by then written its edits.
  if (transactions) {
    EXPECT_EQ(5, onDisk()) << "not written before the session stops";
  }
  ASSERT_EQ(S_OK, session->StopEditing(VARIANT_TRUE));
  EXPECT_EQ(6, onDisk());
  EXPECT_TRUE(Search(table, L"strID = 1183").empty());

  ASSERT_EQ(S_OK, session->StartEditing(VARIANT_FALSE));
  AddRow(table, {{L"strID", CComVariant(13)}});
  EXPECT_EQ(7, seen());
  // Six rows became seven. Without saving, the GeoPackage goes back to six; the file geodatabase
  // keeps the seventh and reports E_FAIL.
  EXPECT_EQ(transactions ? S_OK : E_FAIL, session->StopEditing(VARIANT_FALSE));
  if (!transactions) {
    EXPECT_NE(std::wstring::npos, TakeErrorText().find(L"cannot be taken back"));
  }
  EXPECT_EQ(transactions ? 6 : 7, seen());
  EXPECT_EQ(transactions ? 6 : 7, onDisk());
  // The session is over for both kinds, even where StopEditing returned E_FAIL; the next
  // StartEditing depends on that.
  ASSERT_EQ(S_OK, session->IsBeingEdited(&edited));
  EXPECT_EQ(VARIANT_FALSE, edited);

  // A workspace let go during its session, with its tables.
  ASSERT_EQ(S_OK, session->StartEditing(VARIANT_FALSE));
  AddRow(table, {{L"strID", CComVariant(14)}});
  // The row, the table and both workspace pointers are all let go, so that nothing held here keeps
  // the workspace open. The GeoPackage drops the new row and stays at six; the file geodatabase
  // goes from seven to eight.
  deleted.Release();
  table.Release();
  session.Release();
  m_workspace.Release();
  EXPECT_EQ(transactions ? 6 : 8, onDisk());
}

TEST_P(TableTest, OriginalValuesAreThoseReadOrStoredLast) {
  CComPtr<ITable> table = Fixture();
  CComPtr<IRow> row;
  ASSERT_EQ(S_OK, table->GetRow(m_oids[1], &row));
  CComQIPtr<IRowChanges> changes(row);
  const LONG f = FieldIndex(table, L"f"), flag = FieldIndex(table, L"flag");
  auto original = [&](LONG index) {
    CComVariant value;
    EXPECT_EQ(S_OK, changes->get_OriginalValue(index, &value));
    return value;
  };
  auto changed = [&](LONG index) {
    VARIANT_BOOL result = VARIANT_FALSE;
    EXPECT_EQ(S_OK, changes->get_ValueChanged(index, &result));
    return result == VARIANT_TRUE;
  };
  // Read before any change, to show later that putting f leaves the original of flag alone.
  const CComVariant flagRead = Value(row, L"flag");
  EXPECT_EQ(CComVariant(L"B"), original(f));
  EXPECT_FALSE(changed(f));

  ASSERT_EQ(S_OK, row->put_Value(f, CComVariant(L"C")));
  ASSERT_EQ(S_OK, row->put_Value(f, CComVariant(L"D")));
  // Two values were put without a Store between them, and the original is still the B that was
  // read, not the C put in between.
  EXPECT_EQ(CComVariant(L"B"), original(f));
  EXPECT_EQ(flagRead, original(flag));
  EXPECT_TRUE(changed(f));
  EXPECT_FALSE(changed(flag));
  // Putting back the original value makes the field unchanged again: the answer rests on comparing
  // values, not on whether put_Value was called.
  ASSERT_EQ(S_OK, row->put_Value(f, CComVariant(L"B")));
  EXPECT_FALSE(changed(f));

  ASSERT_EQ(S_OK, row->put_Value(f, CComVariant(L"E")));
  // Store makes E the new original, so the later F is measured against E and no longer against B.
  ASSERT_EQ(S_OK, row->Store());
  EXPECT_EQ(CComVariant(L"E"), original(f));
  EXPECT_FALSE(changed(f));
  ASSERT_EQ(S_OK, row->put_Value(f, CComVariant(L"F")));
  EXPECT_EQ(CComVariant(L"E"), original(f));
  EXPECT_TRUE(changed(f));
}

TEST_P(TableTest, UpdateCursorsStoreAndDelete) {
  CComPtr<ITable> table = Fixture();
  CComPtr<IQueryFilter> filter = Create<IQueryFilter>(CLSID_QueryFilter);
  // Matches the rows with strID 7 and 9; the null flag does not count as 0.
  filter->put_WhereClause(CComBSTR(L"flag = 0"));
  CComPtr<ICursor> cursor;
  ASSERT_EQ(S_OK, table->Update(filter, VARIANT_TRUE, &cursor));
  CComPtr<IRow> row;
  ASSERT_EQ(S_OK, cursor->NextRow(&row));
  // The row stops meeting the filter once this is stored, yet the cursor must still go on to the
  // next match.
  row->put_Value(FieldIndex(table, L"flag"), Short(5));
  ASSERT_EQ(S_OK, cursor->UpdateRow(row));
  ASSERT_EQ(S_OK, cursor->NextRow(&row));
  // DeleteRow takes no argument: it removes the row last given by NextRow, here m_oids[3].
  ASSERT_EQ(S_OK, cursor->DeleteRow());
  // The flags are now 1, 5 and 2 for the first three rows. The null row is not found here but is
  // the fourth in the count below.
  EXPECT_EQ((std::vector<LONG>{m_oids[0], m_oids[1], m_oids[2]}), Search(table, L"flag <> 0"));
  EXPECT_EQ(4u, Search(table, L"").size());
  ASSERT_EQ(S_OK, table->DeleteSearchedRows(filter));  // nothing is left with flag 0
  // A null filter deletes all remaining rows, unlike the filter above, which matches none and
  // still succeeds.
  ASSERT_EQ(S_OK, table->DeleteSearchedRows(nullptr));
  EXPECT_TRUE(Search(table, L"").empty());
}

TEST_P(TableTest, SelectionSetsKeepTheirOrderAndCombine) {
  CComPtr<ITable> table = Fixture();
  CComPtr<IQueryFilter> filter = Create<IQueryFilter>(CLSID_QueryFilter);
  filter->put_WhereClause(CComBSTR(L"flag <> 0 OR strID = 9"));
  CComPtr<ISelectionSet> selection;
  ASSERT_EQ(S_OK, table->Select(filter, vexoSelectionTypeIDSet, vexoSelectionOptionNormal, nullptr, &selection));
  auto ids = [](ISelectionSet* set) {
    CComPtr<IEnumIDs> enumerator;
    set->get_IDs(&enumerator);
    std::vector<LONG> result;
    // Stops at either sign of the end, a result other than S_OK or an identifier of -1.
    for (LONG id = 0; enumerator->Next(&id) == S_OK && id != -1;) result.push_back(id);
    return result;
  };
  EXPECT_EQ((std::vector<LONG>{m_oids[0], m_oids[2], m_oids[3]}), ids(selection));
  // By places in m_oids, the set goes from {0, 2, 3} to {0, 3} and then, with 1 added, to {0, 3,
  // 1}. New identifiers go to the end instead of being sorted in, and adding 0 again changes
  // nothing.
  LONG removed = m_oids[2];
  selection->RemoveList(1, &removed);
  selection->Add(m_oids[1]);
  selection->Add(m_oids[0]);  // already held
  EXPECT_EQ((std::vector<LONG>{m_oids[0], m_oids[3], m_oids[1]}), ids(selection));

  CComPtr<ISelectionSet> other;
  // Without a filter all five rows qualify, and the option keeps just the first.
  table->Select(nullptr, vexoSelectionTypeIDSet, vexoSelectionOptionOnlyOne, nullptr, &other);
  EXPECT_EQ((std::vector<LONG>{m_oids[0]}), ids(other));
  other->Add(m_oids[4]);
  CComPtr<ISelectionSet> combined;
  // {0, 3, 1} against {0, 4}: 0 is in both and drops out, then come the rest of the first set in
  // its order and the rest of the other, {3, 1, 4}.
  ASSERT_EQ(S_OK, selection->Combine(other, vexoSelectionResultXOR, &combined));
  EXPECT_EQ((std::vector<LONG>{m_oids[3], m_oids[1], m_oids[4]}), ids(combined));

  // Searching the selection gives its rows in its order.
  CComPtr<IQueryFilter> some = Create<IQueryFilter>(CLSID_QueryFilter);
  // All three selected rows pass, so the check is about order: 9, 7, 10 follows the selection,
  // where the table itself would give 7, 9, 10.
  some->put_WhereClause(CComBSTR(L"strID < 100"));
  CComPtr<ICursor> cursor;
  ASSERT_EQ(S_OK, combined->Search(some, VARIANT_FALSE, &cursor));
  std::vector<LONG> found;
  for (CComPtr<IRow> row; cursor->NextRow(&row) == S_OK;) found.push_back(Value(row, L"strID").lVal);
  EXPECT_EQ((std::vector<LONG>{9, 7, 10}), found);
}

// A field description made outside the library, found through its interface.
class ForeignField final : public IField {
 public:
  ForeignField(const wchar_t* name, const wchar_t* alias) : m_name(name), m_alias(alias) {}
  STDMETHOD(QueryInterface)(REFIID iid, void** object) override {
    // Offers nothing beyond IUnknown and IField, so code that holds this field must read it
    // through the IField methods. The output is set to null on refusal, as COM requires.
    if (iid != IID_IUnknown && iid != IID_IField) return *object = nullptr, E_NOINTERFACE;
    *object = static_cast<IField*>(this);
    AddRef();
    return S_OK;
  }
  STDMETHOD_(ULONG, AddRef)() override { return ++m_references; }
  STDMETHOD_(ULONG, Release)() override { return --m_references; }  // lives on the test's stack
  STDMETHOD(get_Name)(BSTR* name) override { return m_name.CopyTo(name); }
  STDMETHOD(get_AliasName)(BSTR* alias) override { return m_alias.CopyTo(alias); }
  STDMETHOD(get_Type)(vexoFieldType* type) override { return *type = vexoFieldTypeString, S_OK; }
  STDMETHOD(get_Length)(LONG* length) override { return *length = 0, S_OK; }
  STDMETHOD(get_IsNullable)(VARIANT_BOOL* nullable) override { return *nullable = VARIANT_TRUE, S_OK; }
  STDMETHOD(get_Editable)(VARIANT_BOOL* editable) override { return *editable = VARIANT_TRUE, S_OK; }
  STDMETHOD(get_GeometryDef)(IGeometryDef** definition) override { return *definition = nullptr, S_OK; }

 private:
  CComBSTR m_name, m_alias;
  // Counts the stack object's own reference. Release never deletes, so the object must be declared
  // before, and so destroyed after, whatever holds it.
  ULONG m_references = 1;
};

using FieldsTest = GeodatabaseTest;

TEST_F(FieldsTest, NamesAndAliasesAreFoundWithoutRegardToCaseAsTheFieldsStandNow) {
  ForeignField foreign(L"Outside", L"Elsewhere");  // outlives the collection that holds it
  CComPtr<IFields> fields = MakeFields({{L"f", vexoFieldTypeString, 20, L"Letter"}, {L"flag", vexoFieldTypeSmallInteger}});
  ASSERT_EQ(S_OK, CComQIPtr<IFieldsEdit>(fields)->AddField(&foreign));
  auto byName = [&](const wchar_t* name) {
    LONG index = -2;
    fields->FindField(CComBSTR(name), &index);
    return index;
  };
  auto byAlias = [&](const wchar_t* alias) {
    LONG index = -2;
    fields->FindFieldByAliasName(CComBSTR(alias), &index);
    return index;
  };
  // The two fields given to MakeFields stand at 1 and 2, and the foreign field added after them at
  // 3.
  EXPECT_EQ(1, byName(L"F"));
  // Names and aliases are looked up apart: an alias is not found as a name, nor, further down, the
  // name of a field that has a different alias as an alias.
  EXPECT_EQ(-1, byName(L"Letter"));
  EXPECT_EQ(1, byAlias(L"LETTER"));
  EXPECT_EQ(2, byAlias(L"Flag"));  // no alias: its name
  EXPECT_EQ(3, byName(L"outside"));
  EXPECT_EQ(3, byAlias(L"elsewhere"));
  EXPECT_EQ(-1, byAlias(L"Outside"));

  CComPtr<IField> first;
  fields->get_Field(1, &first);
  // Edits the very field the collection holds, after lookups have already been made, so a lookup
  // must not answer from names remembered earlier.
  CComQIPtr<IFieldEdit> edit(first);
  edit->put_Name(CComBSTR(L"Renamed"));
  edit->put_AliasName(CComBSTR(L"Called"));
  EXPECT_EQ(-1, byName(L"f"));
  EXPECT_EQ(1, byName(L"renamed"));
  EXPECT_EQ(-1, byAlias(L"Letter"));
  EXPECT_EQ(1, byAlias(L"called"));
  // An empty alias counts as none, and the field is found by its present name, Renamed.
  edit->put_AliasName(CComBSTR(L""));
  EXPECT_EQ(1, byAlias(L"Renamed"));
}

// The collection's state stamp moves when a field is added, renamed or given another alias, and not when it
// is read; with a field made elsewhere it cannot tell.
TEST_F(FieldsTest, StateStampMovesWithFieldsAndNames) {
  ForeignField foreign(L"Outside", L"Elsewhere");  // outlives the collection that holds it
  CComPtr<IFields> fields = MakeFields({{L"f", vexoFieldTypeString, 20, L"Letter"}});
  auto stamp = [&]() {
    ULONGLONG value = 0;
    EXPECT_EQ(S_OK, CComQIPtr<IStateStamp>(fields)->get_StateStamp(&value));
    return value;
  };
  CComPtr<IField> first;
  fields->get_Field(1, &first);
  CComQIPtr<IFieldEdit> edit(first);
  ULONGLONG last = stamp();
  LONG index = -1;
  fields->FindField(CComBSTR(L"f"), &index);
  fields->FindFieldByAliasName(CComBSTR(L"Letter"), &index);
  EXPECT_EQ(last, stamp());
  // The length plays no part in finding a field, so changing it leaves the stamp where it was.
  edit->put_Length(30);
  EXPECT_EQ(last, stamp());
  // Run in this order, one change at a time. Each must raise the stamp above the value taken just
  // before it, so a change that failed to move it could not hide behind another.
  const std::function<void()> changes[] = {
      [&] { edit->put_Name(CComBSTR(L"g")); },
      [&] { edit->put_AliasName(CComBSTR(L"Other")); },
      [&] {
        CComPtr<IFieldEdit> added = Create<IFieldEdit>(CLSID_Field);
        added->put_Name(CComBSTR(L"h"));
        CComQIPtr<IFieldsEdit>(fields)->AddField(CComQIPtr<IField>(added));
      },
  };
  for (const auto& change : changes) {
    change();
    EXPECT_GT(stamp(), last);
    last = stamp();
  }
  ASSERT_EQ(S_OK, CComQIPtr<IFieldsEdit>(fields)->AddField(&foreign));
  ULONGLONG unknown = 0;
  // The same call succeeded each time before the foreign field joined; from then on the collection
  // refuses to give a stamp instead of giving one that could be out of date.
  EXPECT_EQ(E_NOTIMPL, CComQIPtr<IStateStamp>(fields)->get_StateStamp(&unknown));
}

// A kind added here runs through all the TEST_P bodies, including those that choose expectations
// by kind. The names made by the lambda become part of the test names, so GoogleTest needs them
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, TableTest, ::testing::Values(Kind::FileGdb, Kind::GeoPackage),
                         [](const ::testing::TestParamInfo<Kind>& info) { return KindName(info.param); });

}  // namespace
}  // namespace gdbtest
