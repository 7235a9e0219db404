/*
 * Checks how the services find their system database, read display strings from it and report one
 * that is absent or damaged. A test writes a database into the fresh home directory, asks
 * InternalHelper for a string or the workspace, and compares the result with the log. Two pieces
 * of shared state matter: the open workspace, which ShutDown releases, and the string cache, which
 * outlives it. A test that replaces the database therefore shuts down first, and uses numbers
 * whose cached text cannot hide the change.
 */
#include <fstream>
#include <regex>

#include "core/services/InternalHelper.h"
#include "core/services/SystemTables.h"
#include "platform/Kernel.h"
#include "platform/atl/ComError.h"
#include "typelib/Logger.h"
#include "tests/core/services/HostDatabases.h"
#include "tests/core/services/ServicesTest.h"
#include "tests/support/DamagedDatabase.h"

namespace {

using coretest::FixtureDatabase;

class SystemDatabaseTest : public coretest::DatabaseTest {
 protected:
  std::wstring String(LONG number) { return coretest::Text(InternalHelper::GetQuolCoreDBString(number)); }
  std::filesystem::path FileDatabase() const { return Home() / "quolCore.gdb"; }
  // Writes a file database with only these number and text pairs, in the place where the services
  // look for it. Call it before the first lookup or after ShutDown, since an open workspace is
  // reused.
  void WriteStrings(std::initializer_list<std::pair<int64_t, std::string>> rows) {
    FixtureDatabase db;
    db.AddStrings(rows);
    db.Write(FileDatabase());
  }
  // Counts by walking the cache, so that the test sees how many entries a number has and not just
  // that it has one.
  size_t CacheEntries(LONG number) const {
    size_t n = 0;
    for (const auto& entry : InternalHelper::s_DBStringMap) n += entry.first == number ? 1 : 0;
    return n;
  }
};

TEST_F(SystemDatabaseTest, WithoutADatabaseStringsAreTheirNumbersAndTheFailureIsLogged) {
  EXPECT_EQ(L"21000", String(21000));
  // The log must match this as a whole, so any further line fails the test. The result code is
  // left open as a signed decimal number. Dots in the path match any character, which does no harm
  // here.
  std::string failure = "Failed to open quolCore's system database: " + (Home() / "quolCore.kvx").string() +
                        ".  Returned hr = -?[0-9]+\n?";
  EXPECT_TRUE(std::regex_match(LogText(), std::regex(failure))) << LogText();
  EXPECT_FALSE(InternalHelper::s_ipWorkspace);

  EXPECT_EQ(L"21001", String(21001));
  EXPECT_TRUE(std::regex_match(LogText(), std::regex(failure))) << LogText();  // emptied and written again
}

TEST_F(SystemDatabaseTest, AServerConnectionFileIsTriedLast) {
  // The stream is a temporary, so the file is closed and its text written by the end of this
  // statement, before the services open it.
  std::ofstream(Home() / "quolCore.kvx") << "SERVER=localhost\n";  // names no database
  EXPECT_FALSE(InternalHelper::OpenWorkspaceFromDatabase());
  EXPECT_NE(std::string::npos, LogText().find("quolCore.kvx.  Returned hr = -2147467259")) << LogText();
}

TEST_F(SystemDatabaseTest, StringsFromTheFileDatabaseWithTheEllipsisRule) {
  // The bytes E2 80 A6 are the UTF-8 form of the ellipsis U+2026. At the end of a text it becomes
  // three dots, while inside a word it stays one character. A letter from a to f straight after
  // \xA6 would be read as part of the escape, so choose the following text with care.
  WriteStrings({{21000, "Name\xE2\x80\xA6"}, {21001, "Dots..."}, {21002, "Plain"}, {21003, "Mid\xE2\x80\xA6word"}});
  EXPECT_EQ(L"Name...", String(21000));
  EXPECT_EQ(L"Dots...", String(21001));
  EXPECT_EQ(L"Plain", String(21002));
  EXPECT_EQ(L"Mid\u2026word", String(21003));
  EXPECT_EQ(L"21004", String(21004));  // no such row
  EXPECT_TRUE(InternalHelper::s_ipWorkspace);
  // A number without a row falls back to its digits, but unlike a database that does not open it
  // leaves nothing in the log.
  EXPECT_EQ("", LogText());
}

TEST_F(SystemDatabaseTest, ThePersonalDatabaseComesFirst) {
  // Both databases hold number 21000 with different texts, so the text that comes back tells which
  // one was opened.
  WriteStrings({{21000, "From the file database"}});
  CComPtr<IFeatureWorkspace> personal = coretest::NewHostDatabase(CLSID_AccessWorkspaceFactory, Home(), L"quolCore.mdb");
  ASSERT_TRUE(personal);
  CComPtr<ITable> strings =
      coretest::NewTable(personal, L"Strings", {{L"strID", vexoFieldTypeInteger}, {L"strCurrent", vexoFieldTypeString, 255}});
  coretest::AddRow(strings, {{L"strID", CComVariant(21000)}, {L"strCurrent", CComVariant(L"From the personal database")}});
  // The test gives up its own references to the table and the database before the services open
  // the same file.
  strings.Release();
  personal.Release();
  EXPECT_EQ(L"From the personal database", String(21000));
}

TEST_F(SystemDatabaseTest, CachedStringsNeedNoDatabaseAfterShutDown) {
  WriteStrings({{21000, "Cached"}});
  EXPECT_EQ(L"Cached", String(21000));
  InternalHelper::ShutDown();
  EXPECT_FALSE(InternalHelper::s_ipWorkspace);
  // With the workspace released and the files gone, 21000 can only come from the cache. The absent
  // log shows that no opening was even tried; 21002 is not cached, so it causes the attempt that
  // writes the log.
  std::filesystem::remove_all(FileDatabase());
  EXPECT_EQ(L"Cached", String(21000));
  EXPECT_FALSE(std::filesystem::exists(Home() / "QUOL.log"));
  EXPECT_EQ(L"21002", String(21002));
  EXPECT_TRUE(std::filesystem::exists(Home() / "QUOL.log"));
}

TEST_F(SystemDatabaseTest, TheDatabaseIsOpenedAgainAfterShutDown) {
  WriteStrings({{21000, "First"}});
  CComPtr<IWorkspace> first = InternalHelper::OpenWorkspaceFromDatabase();
  ASSERT_TRUE(first);
  // While the workspace is open, a second call hands out the same object instead of opening the
  // database again.
  EXPECT_EQ(first, InternalHelper::OpenWorkspaceFromDatabase());
  InternalHelper::ShutDown();
  EXPECT_FALSE(InternalHelper::s_ipWorkspace);
  EXPECT_TRUE(InternalHelper::OpenWorkspaceFromDatabase());
}

TEST_F(SystemDatabaseTest, AnEmptyTextIsLookedUpAgain) {
  WriteStrings({{21005, ""}, {21006, "First"}});
  EXPECT_EQ(L"", String(21005));
  EXPECT_EQ(L"First", String(21006));
  InternalHelper::ShutDown();
  // Both numbers were looked up before, but only the empty text counts as not yet known: 21005 is
  // read again and gives the new text, while 21006 keeps First although the row now says Second.
  WriteStrings({{21005, "Now set"}, {21006, "Second"}});
  EXPECT_EQ(L"Now set", String(21005));
  EXPECT_EQ(L"First", String(21006));
  // The new text has to take the place of the empty one and not stand beside it.
  EXPECT_EQ(1u, CacheEntries(21005));
}

// Strings enough to fill several blocks of the table's file, so that half of it holds a part of the rows.
void WriteManyStrings(const std::filesystem::path& database) {
  FixtureDatabase db;
  db.AddTable("Strings");
  // Writes 200 rows, 21000 to 21199. The damage test asks for 21100 and 21150, which lie in the
  // second half and so in the part lost when the file is cut in the middle.
  for (int64_t number = 21000; number < 21200; ++number)
    db.Content().Append("Strings", {{"strID", number}, {"strCurrent", "A display string of some length " + std::to_string(number)}});
  db.Write(database);
}

size_t Occurrences(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// GetErrorInfo hands over the thread's error object and clears it, so a second call gives an empty
// text unless a new error has been set.
std::wstring TakeDescription() {
  CComPtr<IErrorInfo> info;
  CComBSTR description;
  if (GetErrorInfo(0, &info) == S_OK && info) info->GetDescription(&description);
  return std::wstring(description.View());
}

// Reading a damaged table raises the damage with the table and the database named, and logs it, whether the
// table's file is emptied or cut; display strings looked up meanwhile come back empty.
TEST_F(SystemDatabaseTest, ADamagedTableIsReportedAsTheDamageOfTheDatabase) {
  struct DamageCase {
    const char* label;
    testsupport::Damage damage;
  };
  const DamageCase cases[] = {{"emptied", testsupport::Damage::Empty}, {"cut in half", testsupport::Damage::Truncate}};
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Without this the second round would go on using the workspace opened in the first, whose
    // files are about to be rewritten.
    InternalHelper::ShutDown();
    WriteManyStrings(FileDatabase());
    const std::filesystem::path file = testsupport::TableFile(FileDatabase(), "Strings");
    ASSERT_FALSE(file.empty());
    testsupport::DamageFile(file, c.damage, std::filesystem::file_size(file) / 2);

    const std::string said = "The system database \"" + FileDatabase().string() + "\" is damaged: the table \"Strings\"";
    // Counted before the lookup because earlier messages may still be in the log; the check below
    // asks for exactly one more.
    const size_t logged = Occurrences(LogText(), said);
    EXPECT_EQ(L"", String(21100));
    EXPECT_EQ(logged + 1, Occurrences(LogText(), said)) << LogText();

    CComPtr<IWorkspace> workspace = InternalHelper::OpenWorkspaceFromDatabase();
    ASSERT_TRUE(workspace);
    HRESULT raised = S_OK;
    // Opening, searching and fetching all stay inside the try block, so the test does not depend
    // on which step first meets the damage.
    try {
      ITablePtr table = OpenSystemTable(workspace, CComBSTR(L"Strings"));
      ASSERT_TRUE(table);
      ICursorPtr cursor = SearchSystemTable(table, L"strID = 21150", false);
      IRowPtr row;
      while (NextSystemRow(table, cursor, &row)) {
      }
    } catch (const ComError& e) {
      raised = e.Error();
      // The caught exception carries the error object. It is put back on the thread so that
      // TakeDescription can read it.
      SetErrorInfo(0, e.ErrorInfo());
    }
    EXPECT_EQ(kDamagedDatabase, raised);
    // A result of 0 from rfind with start 0 means that the description begins with the expected
    // text; more may follow it.
    EXPECT_EQ(0u, platform::NarrowUtf8(TakeDescription()).rfind(said, 0));
  }
}

TEST_F(SystemDatabaseTest, ATableTheDatabaseDoesNotHoldIsNoDamage) {
  WriteStrings({{21000, "Text"}});
  CComPtr<IWorkspace> workspace = InternalHelper::OpenWorkspaceFromDatabase();
  ASSERT_TRUE(workspace);
  EXPECT_FALSE(OpenSystemTable(workspace, CComBSTR(L"NoSuchTable")));
  // A null table is the whole answer: no error object is left on the thread and nothing is logged,
  // so callers have to test the pointer.
  EXPECT_EQ(L"", TakeDescription());
  EXPECT_EQ("", LogText());
}

// A damaged catalogue: the database cannot be opened, and the log says so beside the line for no database.
TEST_F(SystemDatabaseTest, ADatabaseThatDoesNotOpenIsLoggedAsDamaged) {
  for (testsupport::Damage damage : {testsupport::Damage::Empty, testsupport::Damage::Truncate}) {
    // Releases any workspace of the round before, so that the rewritten and damaged files are
    // really opened.
    InternalHelper::ShutDown();
    WriteManyStrings(FileDatabase());
    const std::filesystem::path catalogue = FileDatabase() / "a00000001.gdbtable";
    testsupport::DamageFile(catalogue, damage, std::filesystem::file_size(catalogue) / 2);
    EXPECT_FALSE(InternalHelper::OpenWorkspaceFromDatabase());
    EXPECT_NE(std::string::npos, LogText().find("Failed to open quolCore's system database")) << LogText();
    EXPECT_NE(std::string::npos, LogText().find("The system database \"" + FileDatabase().string() + "\" is damaged"))
        << LogText();
  }
}

}  // namespace
