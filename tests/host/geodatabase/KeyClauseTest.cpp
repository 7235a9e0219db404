// Key clauses: which where clauses are lists of keys of one field, their IN form, and searches of a file
// geodatabase with and without indexes giving the rows a scan gives.
#include "host/geodatabase/KeyClause.h"
#include "platform/Kernel.h"
#include "tests/host/geodatabase/GeodatabaseTestSupport.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

namespace gdbtest {
namespace {

using hostgeodatabase::InClause;
using hostgeodatabase::KeyClause;
using hostgeodatabase::ParseKeyClause;

// One clause and what parsing it must give. The members after parses have defaults because a
// rejected clause has no result to compare.
struct ParseCase {
  const wchar_t* where;
  bool parses;
  const wchar_t* field = L"";
  bool text = false;
  std::vector<std::wstring> values = {};
};

// The accepted rows fix the form of the result: the field keeps the spelling of its first mention
// ("f = 'A' or F = 'B'" gives f), doubled quotes become single ones, and numbers stay text as
// written. The rejected rows mix fields, mix texts with numbers, use another operator, or leave a
// quote, bracket or list unfinished.
TEST(KeyClauseTest, ListsOfKeysOfOneFieldParseAndNothingElseDoes) {
  const ParseCase cases[] = {
      {L"SymbolID = 'SFGPU'", true, L"SymbolID", true, {L"SFGPU"}},
      {L"F='a' OR F='b'", true, L"F", true, {L"a", L"b"}},
      {L"f = 'A' or F = 'B' Or f = 'C'", true, L"f", true, {L"A", L"B", L"C"}},
      {L"F IN ('a', 'b''c')", true, L"F", true, {L"a", L"b'c"}},
      {L"F in (1, -2, 3.5)", true, L"F", false, {L"1", L"-2", L"3.5"}},
      {L"((F = 1) OR (F = 2))", true, L"F", false, {L"1", L"2"}},
      {L"(F = 1 OR F = 2)", true, L"F", false, {L"1", L"2"}},
      {L"F = ''", true, L"F", true, {L""}},
      {L"F = 'x'' OR ''a'' = ''a'", true, L"F", true, {L"x' OR 'a' = 'a"}},
      {L"F = 'a' OR G = 'b'", false},
      {L"F = 'a' AND F = 'b'", false},
      {L"F = 1 OR F = 'a'", false},
      {L"F <> 'a'", false},
      {L"F = 'a", false},
      {L"F = 'O'Brien'", false},
      {L"F IN ()", false},
      {L"", false},
      {L"F = 'a' OR", false},
      {L"NOT F = 'a'", false},
      {L"F = G", false},
      {L"(F = 1", false},
      {L"F = 1 OR F = 2)", false},
      {L"F = 1x", false},
      {L"F = 'a' OR IN = 'b'", false},
      {L"F LIKE 'a%'", false},
  };
  for (const ParseCase& c : cases) {
    std::optional<KeyClause> parsed = ParseKeyClause(c.where);
    // Fatal, because the lines below read through the optional. The message narrows the clause
    // character by character, which works as long as the clauses are plain ASCII.
    ASSERT_EQ(c.parses, parsed.has_value()) << std::string(c.where, c.where + wcslen(c.where));
    if (!parsed) continue;
    EXPECT_EQ(c.field, parsed->field);
    EXPECT_EQ(c.text, parsed->text);
    EXPECT_EQ(c.values, parsed->values);
  }
}

// Upper-casing touches the letters a to z and leaves others alone: the accented letters at both
// ends of the third text stay lower case while the t between them becomes T. Quotes are doubled
// again with either flag, and number lists come out unquoted whatever the flag says.
TEST(KeyClauseTest, TheInFormQuotesEveryTextAndUpperCasesOnlyWhenAsked) {
  const KeyClause text{L"F", true, {L"sfgpu", L"b'c", L"\u00e9t\u00e9"}};
  EXPECT_EQ(L"F IN ('SFGPU', 'B''C', '\u00e9T\u00e9')", InClause(text, true));
  EXPECT_EQ(L"F IN ('sfgpu', 'b''c', '\u00e9t\u00e9')", InClause(text, false));
  EXPECT_EQ(L"N IN (1, -2)", InClause(KeyClause{L"N", false, {L"1", L"-2"}}, true));
}

// "Keys" (upper-case texts, as the system database stores them) and "Mixed" (texts in several cases), each
// written by GDAL with or without attribute indexes.
class KeyLookupTest : public GeodatabaseTest, public ::testing::WithParamInterface<bool> {
 protected:
  // Writes both tables with GDAL directly, not through the host, so the searches run on data the
  // host did not make. The expected identifiers in the tests are the positions in these key lists,
  // counted from 1, so inserting or reordering a key changes them.
  std::filesystem::path WriteFixture() {
    std::filesystem::path path = TempDir() / "keys.gdb";
    GDALAllRegister();
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("OpenFileGDB");
    GDALDataset* dataset = driver->Create(path.c_str(), 0, 0, 0, GDT_Unknown, nullptr);
    EXPECT_TRUE(dataset);
    auto table = [&](const char* name, std::vector<const char*> keys) {
      OGRLayer* layer = dataset->CreateLayer(name, nullptr, wkbNone, nullptr);
      OGRFieldDefn key("SymbolID", OFTString), number("N", OFTInteger);
      // The symbol keys are exactly 15 characters long.
      key.SetWidth(15);
      EXPECT_EQ(OGRERR_NONE, layer->CreateField(&key));
      EXPECT_EQ(OGRERR_NONE, layer->CreateField(&number));
      int n = 0;
      for (const char* value : keys) {
        OGRFeature feature(layer->GetLayerDefn());
        // A null entry leaves the field unset. Row 6 of Keys is such a row, and no key clause may
        // find it, the empty text included.
        if (value) feature.SetField(0, value);
        // Counts rows with a null key too, so N equals the row's position: "N IN (7, 2)" must give
        // rows 2 and 7.
        feature.SetField(1, ++n);
        EXPECT_EQ(OGRERR_NONE, layer->CreateFeature(&feature));
      }
    };
    table("Keys", {"SFGPU-----*****", "SHGPU-----*****", "O'BRIEN", "SFGPU-----*****", "X-1", nullptr, "ZZZ"});
    table("Mixed", {"ABC", "abc", "Abc", "XYZ"});
    // The test parameter decides whether indexes exist; the rows are the same either way, so one
    // list of expected results serves both runs.
    if (GetParam()) {
      for (const char* sql : {"CREATE INDEX KeysKey ON Keys(SymbolID)", "CREATE INDEX KeysN ON Keys(N)",
                              "CREATE INDEX MixedKey ON Mixed(SymbolID)"})
        dataset->ExecuteSQL(sql, nullptr, nullptr);
    }
    // Closing writes the geodatabase out and must come before the host opens the folder.
    GDALClose(dataset);
    return path;
  }

  // The first call writes the fixture and opens it; later calls in the same test reuse the
  // workspace, so the fixture is not created a second time over itself and added rows stay
  // visible.
  CComPtr<ITable> Open(const wchar_t* name) {
    if (!m_workspace) {
      CComPtr<IWorkspaceFactory> factory = Create<IWorkspaceFactory>(CLSID_FileGDBWorkspaceFactory);
      CComPtr<IWorkspace> workspace;
      EXPECT_EQ(S_OK, factory->OpenFromFile(CComBSTR(WriteFixture().c_str()), 0, &workspace));
      m_workspace = CComQIPtr<IFeatureWorkspace>(workspace);
    }
    CComPtr<ITable> table;
    EXPECT_EQ(S_OK, m_workspace->OpenTable(CComBSTR(name), &table));
    return table;
  }

  // Null until the first Open. Each test has its own fixture object and so its own database.
  CComPtr<IFeatureWorkspace> m_workspace;
};

// The lists are compared in order, so results must come back ascending however the keys are
// arranged: 'ZZZ' before 'SHGPU-----*****' in the clause still gives {2, 7}.
struct LookupCase {
  const wchar_t* table;
  const wchar_t* where;
  std::vector<LONG> expected;  // object identifiers, ascending
};

// Text matches whatever its case, so 'abc' finds rows 1, 2 and 3 of Mixed, and naming both 'abc'
// and 'ABC' gives each row once. The clause with doubled quotes is one literal that no row holds;
// read as an OR it would match everything. "SymbolID = 'ZZZ' OR N = 1" names two fields, so it is
// no key clause and must still give {1, 7}.
TEST_P(KeyLookupTest, KeysFindWhatAScanFindsWhateverTheirCaseQuotesAndOrder) {
  const LookupCase cases[] = {
      {L"Keys", L"SymbolID = 'SFGPU-----*****'", {1, 4}},
      {L"Keys", L"SymbolID = 'sfgpu-----*****'", {1, 4}},
      {L"Keys", L"SymbolID = 'ZZZ' OR SymbolID = 'SHGPU-----*****'", {2, 7}},
      {L"Keys", L"symbolid = 'zzz' or SYMBOLID = 'x-1'", {5, 7}},
      {L"Keys", L"SymbolID IN ('x-1', 'SFGPU-----*****')", {1, 4, 5}},
      {L"Keys", L"(SymbolID = 'ZZZ') OR (SymbolID = 'X-1')", {5, 7}},
      {L"Keys", L"SymbolID = 'O''BRIEN'", {3}},
      {L"Keys", L"SymbolID = 'o''brien'", {3}},
      {L"Keys", L"SymbolID = 'x'' OR ''a'' = ''a'", {}},
      {L"Keys", L"SymbolID = 'NONE' OR SymbolID = ''", {}},
      {L"Keys", L"N = 3 OR N = 1", {1, 3}},
      {L"Keys", L"N IN (7, 2)", {2, 7}},
      {L"Keys", L"SymbolID = 'ZZZ' OR N = 1", {1, 7}},
      {L"Mixed", L"SymbolID = 'abc'", {1, 2, 3}},
      {L"Mixed", L"SymbolID = 'ABC' OR SymbolID = 'xyz'", {1, 2, 3, 4}},
      {L"Mixed", L"SymbolID IN ('aBC')", {1, 2, 3}},
      {L"Mixed", L"SymbolID = 'abc' OR SymbolID = 'ABC' OR SymbolID = 'XYZ'", {1, 2, 3, 4}},
  };
  for (const LookupCase& c : cases)
    EXPECT_EQ(c.expected, Search(Open(c.table), c.where)) << std::string(c.where, c.where + wcslen(c.where));
}

// Adds a lower-case twin of a key stored twice in upper case. Searching before the insert shows
// that an earlier search on the same table does not hide a row stored later. The second clause has
// two keys and the third has one, in lower case; both must give all three rows.
TEST_P(KeyLookupTest, AStoredLowerCaseKeyIsFoundWithTheOthers) {
  CComPtr<ITable> keys = Open(L"Keys");
  ASSERT_EQ((std::vector<LONG>{1, 4}), Search(keys, L"SymbolID = 'SFGPU-----*****'"));
  LONG added = AddRow(keys, {{L"SymbolID", CComVariant(L"sfgpu-----*****")}});
  EXPECT_EQ((std::vector<LONG>{1, 4, added}), Search(keys, L"SymbolID = 'SFGPU-----*****' OR SymbolID = 'none'"));
  EXPECT_EQ((std::vector<LONG>{1, 4, added}), Search(keys, L"SymbolID = 'sfgpu-----*****'"));
}

// Runs each test of the fixture twice, without and with the indexes.
INSTANTIATE_TEST_SUITE_P(Indexes, KeyLookupTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Indexed" : "Unindexed"; });

// The driver answers the IN form of a text key clause from the field's index, and scans for an OR of text
// equalities (numbers it answers from the index either way).
TEST(KeyClauseIndexTest, TheInFormIsAnsweredFromTheIndex) {
  testsupport::TempDirectory folder;
  const std::string path = (folder.Path() / "index.gdb").string();
  GDALAllRegister();
  GDALDataset* dataset = GetGDALDriverManager()->GetDriverByName("OpenFileGDB")->Create(path.c_str(), 0, 0, 0, GDT_Unknown, nullptr);
  ASSERT_TRUE(dataset);
  OGRLayer* layer = dataset->CreateLayer("T", nullptr, wkbNone, nullptr);
  OGRFieldDefn key("K", OFTString), number("N", OFTInteger);
  ASSERT_EQ(OGRERR_NONE, layer->CreateField(&key));
  ASSERT_EQ(OGRERR_NONE, layer->CreateField(&number));
  OGRFeature feature(layer->GetLayerDefn());
  feature.SetField(0, "A");
  feature.SetField(1, 1);
  ASSERT_EQ(OGRERR_NONE, layer->CreateFeature(&feature));
  dataset->ExecuteSQL("CREATE INDEX TK ON T(K)", nullptr, nullptr);
  dataset->ExecuteSQL("CREATE INDEX TN ON T(N)", nullptr, nullptr);
  GDALClose(dataset);

  // Reopened, read-only by default, so that the filters are tried on the indexes as stored in the
  // file.
  dataset = GDALDataset::FromHandle(GDALOpenEx(path.c_str(), GDAL_OF_VECTOR, nullptr, nullptr, nullptr));
  ASSERT_TRUE(dataset);
  // Sets the filter first, because the special statement reports on the filter the layer holds at
  // that moment. Without an answer the result is -1, which fails the check for 0 as well as those
  // for at least 1. The caller owns the row and must destroy it, and the result set goes back to
  // the dataset before that is closed.
  auto indexUse = [&](const std::wstring& where) {
    dataset->GetLayerByName("T")->SetAttributeFilter(platform::NarrowUtf8(where).c_str());
    OGRLayer* result = dataset->ExecuteSQL("GetLayerAttrIndexUse T", nullptr, nullptr);
    int use = -1;
    if (OGRFeature* row = result ? result->GetNextFeature() : nullptr) {
      use = row->GetFieldAsInteger(0);
      OGRFeature::DestroyFeature(row);
    }
    if (result) dataset->ReleaseResultSet(result);
    return use;
  };
  const wchar_t* where = L"K = 'a' OR K = 'b''c'";
  EXPECT_EQ(0, indexUse(where));
  // Parsing gives the values a and b'c, and the IN form becomes K IN ('A', 'B''C'). Reading the
  // optional without a check relies on this clause being one that parses.
  EXPECT_GE(indexUse(InClause(*ParseKeyClause(where), true)), 1);
  EXPECT_GE(indexUse(L"N = 1 OR N = 2 OR N = 3"), 1);
  GDALClose(dataset);
}

}  // namespace
}  // namespace gdbtest
