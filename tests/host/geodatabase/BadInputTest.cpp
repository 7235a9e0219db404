/*
 * Gives the workspace factories, tables and connection files wrong or unusual input, and checks
 * the result code, the error text and that nothing was created or altered on the way. The fixture
 * writes its files into TempDir and reads them back. The connection tests follow a file's text
 * into properties, then into the text handed to the PostgreSQL driver, and last into the messages
 * shown, from which the password must be absent. PGCONNECT_TIMEOUT belongs to the whole process
 * and changes the connection text, so the test that sets it also clears it, and the expected 15
 * seconds elsewhere hold only while it is unset.
 */
#include <cstdlib>
#include <fstream>
#include <utility>

#include "host/geodatabase/ConnectionFile.h"
#include "platform/Kernel.h"
#include "tests/host/geodatabase/GeodatabaseTestSupport.h"

namespace gdbtest {
namespace {

class BadInputTest : public GeodatabaseTest {
 protected:
  // An existing file of the same name is replaced, which lets a loop reuse one name for several
  // contents.
  std::filesystem::path WriteFile(const char* name, const std::string& content) {
    std::filesystem::path path = TempDir() / name;
    std::ofstream(path) << content;
    return path;
  }
  // A file that cannot be opened gives an empty string, not a failure.
  std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // One entry per file or folder with its size, folders counting as 0. Comparing two listings
  // shows what was added, removed or resized, but not a change that keeps the size.
  std::vector<std::string> Listing() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(TempDir()))
      names.push_back(entry.path().string() + ":" + std::to_string(entry.is_regular_file() ? entry.file_size() : 0));
    // Directory iteration has no fixed order, so two listings can be compared only once sorted.
    std::sort(names.begin(), names.end());
    return names;
  }
};

// The rows cover wrong content, an empty folder with the right extension, paths that do not exist
// and a real database of another kind. Each must fail in the same way, with the file's name in the
// error.
TEST_F(BadInputTest, WhatIsNotADatabaseOfTheFactorysKindFailsAndIsLeftAlone) {
  std::filesystem::path junk = WriteFile("junk.mdb", "this is no database");
  std::filesystem::path gdbLike = WriteFile("junk.gdb", "nor is this");
  std::filesystem::create_directory(TempDir() / "empty.gdb");
  NewDatabase(Kind::GeoPackage, L"real");
  struct Case {
    const CLSID* factory;
    std::filesystem::path path;
  };
  const Case cases[] = {
      {&CLSID_AccessWorkspaceFactory, junk},
      {&CLSID_FileGDBWorkspaceFactory, gdbLike},
      {&CLSID_FileGDBWorkspaceFactory, TempDir() / "empty.gdb"},
      {&CLSID_FileGDBWorkspaceFactory, TempDir() / "missing.gdb"},
      {&CLSID_AccessWorkspaceFactory, TempDir() / "missing.mdb"},
      {&CLSID_FileGDBWorkspaceFactory, TempDir() / "real.mdb"},  // a GeoPackage is no file geodatabase
  };
  // Taken after the setup, so a difference at the end can come only from the factory calls in the
  // loop.
  std::vector<std::string> before = Listing();
  for (const Case& c : cases) {
    CComPtr<IWorkspaceFactory> factory = Create<IWorkspaceFactory>(*c.factory);
    CComPtr<IWorkspace> workspace;
    EXPECT_EQ(E_FAIL, factory->OpenFromFile(CComBSTR(c.path.wstring().c_str()), 0, &workspace)) << c.path;
    EXPECT_EQ(nullptr, workspace.p);
    EXPECT_NE(std::wstring::npos, TakeErrorText().find(c.path.filename().wstring())) << c.path;
    // Starts as true, so IsWorkspace has to write the false itself.
    VARIANT_BOOL isWorkspace = VARIANT_TRUE;
    factory->IsWorkspace(CComBSTR(c.path.wstring().c_str()), &isWorkspace);
    EXPECT_EQ(VARIANT_FALSE, isWorkspace);
  }
  // Opening the missing paths must not have created them either.
  EXPECT_EQ(before, Listing());
  // The listing sees only sizes, so the content of one file is compared as well.
  EXPECT_EQ("this is no database", ReadFile(junk));
}

TEST_F(BadInputTest, MissingTablesFieldsAndClassesFailClearly) {
  CComPtr<IFeatureWorkspace> workspace = NewDatabase(Kind::FileGdb);
  CComPtr<ITable> table = MakeTable(workspace, L"Strings", {{L"strID", vexoFieldTypeInteger}});
  CComPtr<ITable> missing;
  EXPECT_EQ(E_FAIL, workspace->OpenTable(CComBSTR(L"Nothing"), &missing));
  EXPECT_NE(std::wstring::npos, TakeErrorText().find(L"Nothing"));
  CComPtr<IFeatureClass> notFeatures;
  // The name exists here, but as a table without shapes: being found is not enough to be opened as
  // a feature class.
  EXPECT_EQ(E_FAIL, workspace->OpenFeatureClass(CComBSTR(L"Strings"), &notFeatures));
  EXPECT_EQ(nullptr, notFeatures.p);
  // An unknown field is an ordinary answer, -1, and not an error as an unknown table is.
  EXPECT_EQ(-1, FieldIndex(table, L"strCurrent"));
  CComPtr<IFeatureClass> asFeatures;
  // A plain table does not offer the interface at all, so callers can use QueryInterface to tell
  // the two kinds apart.
  EXPECT_EQ(E_NOINTERFACE, table->QueryInterface(IID_IFeatureClass, reinterpret_cast<void**>(&asFeatures)));
  CComPtr<IRow> row;
  // No row has been added to the table, so there is no row 42 to find.
  EXPECT_EQ(E_FAIL, table->GetRow(42, &row));
  EXPECT_EQ(nullptr, row.p);
  // A second table of the same name, and names the database would change, are refused.
  CComPtr<ITable> twice;
  EXPECT_EQ(E_FAIL, workspace->CreateTable(CComBSTR(L"Strings"), MakeFields({}), nullptr, nullptr, nullptr, &twice));
  // A name that is not valid gives E_INVALIDARG, while a valid name already taken gives E_FAIL.
  EXPECT_EQ(E_INVALIDARG, workspace->CreateTable(CComBSTR(L"two words"), MakeFields({}), nullptr, nullptr, nullptr, &twice));
  VARIANT_BOOL exists = VARIANT_TRUE;
  // The refused name must not have been registered in some altered form under which it would still
  // be found.
  CComQIPtr<IWorkspace2>(workspace)->get_NameExists(vexoDTAny, CComBSTR(L"two words"), &exists);
  EXPECT_EQ(VARIANT_FALSE, exists);
  // Shapes of the wrong kind are refused when stored.
  CComPtr<IFeatureClass> points = MakeFeatureClass(workspace, L"Points", vexoGeometryPoint, false, {});
  CComPtr<IFeature> feature;
  points->CreateFeature(&feature);
  feature->putref_Shape(MakeShape(CLSID_Polyline, {{{0, 0, 0}, {1, 1, 0}}}));
  // The wrong shape is refused at Store, so the result of putref_Shape is not what this test looks
  // at.
  EXPECT_EQ(E_INVALIDARG, feature->Store());
  EXPECT_FALSE(TakeErrorText().empty());
  LONG count = -1;
  points->FeatureCount(nullptr, &count);
  // CreateFeature alone adds nothing that is counted: after the failed Store the class is still
  // empty.
  EXPECT_EQ(0, count);
}

TEST_F(BadInputTest, ServerConnectionFilesAreReadAndTheirPasswordsNeverShown) {
  // The file mixes a comment line, blanks around the equals sign and keys in lower case. The
  // password holds a quote and a backslash, which must come through as plain characters.
  std::filesystem::path file = WriteFile("quolCore.kvx",
                                         "# system database\nserver = 127.0.0.1\ninstance=1\n"
                                         "database=quol\nuser=reader\npassword=s3cr'et\\\n");
  CComPtr<IWorkspaceFactory> factory = Create<IWorkspaceFactory>(CLSID_KvxWorkspaceFactory);
  CComPtr<IPropertySet> properties;
  ASSERT_EQ(S_OK, factory->ReadConnectionPropertiesFromFile(CComBSTR(file.wstring().c_str()), &properties));
  CComVariant database, password;
  // The key is asked for in upper case although the file has it in lower case.
  properties->GetProperty(CComBSTR(L"DATABASE"), &database);
  properties->GetProperty(CComBSTR(L"PASSWORD"), &password);
  EXPECT_EQ(CComVariant(L"quol"), database);
  EXPECT_EQ(CComVariant(L"s3cr'et\\"), password);
  // No server listens on port 1: the open fails without naming the password.
  CComPtr<IWorkspace> workspace;
  // The file itself is good, so the code is the one for an unreachable server, not the E_FAIL of a
  // faulty file.
  EXPECT_EQ(VEXO_E_SERVER_UNREACHABLE, factory->OpenFromFile(CComBSTR(file.wstring().c_str()), 0, &workspace));
  std::wstring error = TakeErrorText();
  EXPECT_FALSE(error.empty());
  // Only the start of the password is looked for, so a message that shows it cut short or with its
  // quote encoded fails too.
  EXPECT_EQ(std::wstring::npos, error.find(L"s3cr"));

  // A server alone is not enough: DATABASE is required, and the error names it.
  std::filesystem::path noDatabase = WriteFile("other.kvx", "server=host\n");
  EXPECT_EQ(E_FAIL, factory->ReadConnectionPropertiesFromFile(CComBSTR(noDatabase.wstring().c_str()), &properties));
  EXPECT_NE(std::wstring::npos, TakeErrorText().find(L"DATABASE"));
  std::filesystem::path malformed = WriteFile("bad.kvx", "database=quol\njust words\n");
  EXPECT_EQ(E_FAIL, factory->ReadConnectionPropertiesFromFile(CComBSTR(malformed.wstring().c_str()), &properties));
  // A key the file does not know, or one given twice, is told by name, not passed over.
  const std::pair<const char*, const char*> unknown[] = {{"database=quol\nPASWORD=s3cret\n", "the key PASWORD"},
                                                         {"VERSION=sde.DEFAULT\ndatabase=quol\n", "the key VERSION"},
                                                         {"database=quol\nuser=a\nUSER=b\n", "Lines 2 and 3 of the connection file"}};
  // In the last row user and USER count as the same key, so the error names both lines, 2 and 3.
  for (const auto& [text, told] : unknown) {
    std::filesystem::path file = WriteFile("unknown.kvx", text);
    EXPECT_EQ(E_FAIL, factory->ReadConnectionPropertiesFromFile(CComBSTR(file.wstring().c_str()), &properties)) << text;
    const std::wstring error = TakeErrorText();
    EXPECT_NE(std::wstring::npos, error.find(platform::WidenUtf8(told))) << text;
    // The value behind an unknown key must stay out of the message, since the key may be a
    // misspelt PASSWORD.
    EXPECT_EQ(std::wstring::npos, error.find(L"s3cret")) << text;
  }

  // Creating a connection file writes the properties; a value that would add a line is refused.
  CComPtr<IPropertySet> written = Create<IPropertySet>(CLSID_PropertySet);
  written->SetProperty(CComBSTR(L"DATABASE"), CComVariant(L"quol"));
  CComPtr<IWorkspaceName> name;
  ASSERT_EQ(S_OK, factory->Create(CComBSTR(TempDir().wstring().c_str()), CComBSTR(L"new.kvx"), written, 0, &name));
  // Only the properties that were set are written, one KEY=value line each, with no header or
  // empty keys.
  EXPECT_EQ("DATABASE=quol\n", ReadFile(TempDir() / "new.kvx"));
  // Written as it stands, this value would become the line USER=a and a second DATABASE line,
  // pointing the file at another database.
  written->SetProperty(CComBSTR(L"USER"), CComVariant(L"a\nDATABASE=other"));
  EXPECT_EQ(E_INVALIDARG, factory->Create(CComBSTR(TempDir().wstring().c_str()), CComBSTR(L"injected.kvx"), written, 0, &name));
  // The refusal must leave no file behind, not even one with the good DATABASE line.
  EXPECT_FALSE(std::filesystem::exists(TempDir() / "injected.kvx"));
}

// Connection files as people write them: each fault is told by its line and what is wrong with the value, never
// the password; a byte-order mark, blanks and quotes in values are taken.
TEST_F(BadInputTest, AConnectionFileIsReadAsTextOfOneLineAKey) {
  std::u16string wide = u"\uFEFFDATABASE=quol\n";
  // Each char16_t takes two bytes: the mark and 14 characters make 15 units, so 30 bytes. Passing
  // the length keeps the zero bytes, at which a plain C string would end.
  const std::string utf16(reinterpret_cast<const char*>(wide.data()), wide.size() * 2);
  const struct {
    const char* what;
    std::string text;
    // Part of the expected error, not all of it.
    const char* told;  // "" when the file is read
  } cases[] = {
      {"a byte-order mark", "\xEF\xBB\xBFSERVER=127.0.0.1\nDATABASE=quol\n", ""},
      {"lines ended by carriage returns", "SERVER=127.0.0.1\rDATABASE=quol\r\nPASSWORD=s3cret\rINSTANCE=0\r",
       "Line 4 of the connection file"},
      {"blanks and quotes", "DATABASE=staff db's\nUSER=o'neil \"x\"\nSERVER=db host\n", ""},
      {"READONLY of each form", "DATABASE=quol\nREADONLY=false\n", ""},
      {"a port and a time at their bounds", "DATABASE=quol\nINSTANCE=65535\nTIMEOUT=3600\n", ""},
      {"a NUL byte", std::string("DATABASE=quol\0other\n", 20), "is not a text file: it holds a NUL byte (at byte 14)"},
      {"UTF-16", utf16, "is not a text file"},
      {"Latin-1", "DATABASE=quol\nPASSWORD=s3cr\xE9t\n", "Line 2 of the connection file"},
      {"an overlong slash", "DATABASE=\xC0\xAFstaff\n", "Line 1 of the connection file"},
      {"an overlong line feed", "DATABASE=q\xC0\x8APASSWORD=s3cret\n", "holds bytes that are not UTF-8 text"},
      {"an encoded surrogate", "DATABASE=quol\nPASSWORD=\xED\xBB\xBFs3cret\n", "Line 2 of the connection file"},
      {"a bad byte beside a real U+FFFD", "DATABASE=quol\nPASSWORD=s3cret\xEF\xBF\xBD\xFF\n",
       "holds bytes that are not UTF-8 text"},
      {"a real U+FFFD", "DATABASE=quol\nPASSWORD=s3cret\xEF\xBF\xBD\n", ""},
      {"TIMEOUT with no value", "DATABASE=quol\nTIMEOUT=\n", "gives TIMEOUT with no value"},
      {"an empty key then a full one", "DATABASE=quol\nPASSWORD=\n#\nPASSWORD=s3cret\n",
       "Lines 2 and 4 of the connection file"},
      {"READONLY=maybe", "DATABASE=quol\nREADONLY=maybe\n", "gives READONLY as \"maybe\", which is neither TRUE nor FALSE"},
      {"port 0", "DATABASE=quol\nINSTANCE=0\n", "Line 2 of the connection file"},
      {"port 65536", "DATABASE=quol\nINSTANCE=65536\n", "a port is a number from 1 to 65535"},
      {"a port of 20 digits", "DATABASE=quol\nINSTANCE=12345678901234567890\n", "which is no port"},
      {"a time of 1 second", "DATABASE=quol\nTIMEOUT=1\n", "a number of seconds from 2 to 3600"},
      {"a time in words", "DATABASE=quol\nTIMEOUT=ten\n", "gives TIMEOUT as \"ten\""},
      {"words", "# mine\ndatabase=quol\njust words s3cret\n", "Line 3 of the connection file"},
      {"a key no file holds", "database=quol\n\nPASWORD=s3cret\n", "Line 3 of the connection file"},
      {"a large file", std::string(70000, '#'), "is not a connection file: it holds 70000 bytes"},
  };
  CComPtr<IWorkspaceFactory> factory = Create<IWorkspaceFactory>(CLSID_KvxWorkspaceFactory);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::path file = TempDir() / "written.kvx";
    // Binary mode keeps the line ends and odd bytes as the row gives them. The temporary stream
    // closes at the end of the statement, so the whole content is on disk before the read.
    std::ofstream(file, std::ios::binary) << c.text;
    CComPtr<IPropertySet> properties;
    const HRESULT hr = factory->ReadConnectionPropertiesFromFile(CComBSTR(file.wstring().c_str()), &properties);
    // Taken in the good cases too, so an unexpected failure prints its reason.
    const std::string error = platform::NarrowUtf8(TakeErrorText());
    if (*c.told == '\0') {
      EXPECT_EQ(S_OK, hr) << error;
      continue;
    }
    EXPECT_EQ(E_FAIL, hr);
    EXPECT_NE(std::string::npos, error.find(c.told)) << error;
    EXPECT_NE(std::string::npos, error.find("written.kvx")) << error;
    // Four characters are enough to look for: in the Latin-1 row the bad byte comes straight after
    // them, so the full password would not be found even if the message quoted that line.
    EXPECT_EQ(std::string::npos, error.find("s3cr")) << error;
  }
  // The values as the server is given them: blanks and quotes percent-encoded, the mark left out.
  std::filesystem::path file = TempDir() / "marked.kvx";
  std::ofstream(file, std::ios::binary) << "\xEF\xBB\xBFSERVER=db host\nDATABASE=staff db's\nUSER=o'neil\n";
  hostgeodatabase::ConnectionProperties read;
  ASSERT_EQ(S_OK, hostgeodatabase::ReadConnectionFile(file.wstring(), &read));
  // A blank becomes %20 and a quote %27, so neither can end a value early. SERVER is the first
  // key, right behind the mark; if the mark stayed, it would be part of the key's name. The file
  // has no TIMEOUT, so 15 is added.
  EXPECT_EQ("PG:postgresql://?host=db%20host&dbname=staff%20db%27s&user=o%27neil&connect_timeout=15",
            hostgeodatabase::PostgresConnectionText(read));
}

// The wait for the server's answer is bounded: by the file's TIMEOUT, else by libpq's PGCONNECT_TIMEOUT, which
// libpq reads itself, else by 15 seconds.
TEST_F(BadInputTest, AConnectionWaitsForTheServerForABoundedTime) {
  const hostgeodatabase::ConnectionProperties plain = {{L"DATABASE", L"quol"}};
  const hostgeodatabase::ConnectionProperties timed = {{L"DATABASE", L"quol"}, {L"TIMEOUT", L"4"}};
  // The variable may be set where the tests are run, so it is cleared before the defaults are
  // checked.
  unsetenv("PGCONNECT_TIMEOUT");
  EXPECT_EQ("PG:postgresql://?dbname=quol&connect_timeout=15", hostgeodatabase::PostgresConnectionText(plain));
  EXPECT_EQ("PG:postgresql://?dbname=quol&connect_timeout=4", hostgeodatabase::PostgresConnectionText(timed));
  setenv("PGCONNECT_TIMEOUT", "7", 1);
  // The text leaves connect_timeout out here because a value in it would override the variable
  // that libpq reads. ConnectTimeoutSeconds still has to report the 7 that applies.
  EXPECT_EQ("PG:postgresql://?dbname=quol", hostgeodatabase::PostgresConnectionText(plain));
  EXPECT_EQ(7, hostgeodatabase::ConnectTimeoutSeconds(plain));
  // The file's TIMEOUT goes into the text even when the variable is set, and so wins over it.
  EXPECT_EQ("PG:postgresql://?dbname=quol&connect_timeout=4", hostgeodatabase::PostgresConnectionText(timed));
  // libpq's forms: 0 (or less) waits without end there, and is bounded here; less than 2 waits 2; words are
  // refused before libpq sees them, unless the file's TIMEOUT holds over them.
  const struct {
    const char* given;
    const char* text;  // the connection text without the file's TIMEOUT
    // The wait that really applies, which can differ from the number given: 1 gives 2, and 0 gives
    // 15.
    long seconds;
    // Looked for within WaitDescription, so a row may give just a part of it.
    const wchar_t* told;  // of the wait
  } forms[] = {
      {"0", "PG:postgresql://?dbname=quol&connect_timeout=15", 15,
       L"15 seconds; PGCONNECT_TIMEOUT=0, which libpq reads as no limit, waits 15 seconds here"},
      {"-3", "PG:postgresql://?dbname=quol&connect_timeout=15", 15, L"PGCONNECT_TIMEOUT=-3, which libpq reads"},
      {"1", "PG:postgresql://?dbname=quol", 2, L"2 seconds; PGCONNECT_TIMEOUT=1 waits libpq's least, 2 seconds"},
      {" 9 ", "PG:postgresql://?dbname=quol", 9, L"9 seconds"},
  };
  // For 0 and -3 the text must carry its own 15, or libpq would read the variable and wait without
  // limit. For 1 and 9 the variable is left to libpq, and the blanks around the 9 do no harm.
  for (const auto& form : forms) {
    SCOPED_TRACE(form.given);
    setenv("PGCONNECT_TIMEOUT", form.given, 1);
    EXPECT_EQ(form.text, hostgeodatabase::PostgresConnectionText(plain));
    EXPECT_EQ(form.seconds, hostgeodatabase::ConnectTimeoutSeconds(plain));
    EXPECT_NE(std::wstring::npos, hostgeodatabase::WaitDescription(plain).find(form.told))
        << platform::NarrowUtf8(hostgeodatabase::WaitDescription(plain));
    EXPECT_EQ(S_OK, hostgeodatabase::CheckConnectionValues(plain));
  }
  setenv("PGCONNECT_TIMEOUT", "abc", 1);
  EXPECT_EQ(E_INVALIDARG, hostgeodatabase::CheckConnectionValues(plain));
  EXPECT_NE(std::string::npos, platform::NarrowUtf8(TakeErrorText()).find("PGCONNECT_TIMEOUT is \"abc\", which is no time"));
  // With a TIMEOUT of 4 in the file the variable is not used, so its bad value does not matter.
  EXPECT_EQ(S_OK, hostgeodatabase::CheckConnectionValues(timed));
  // An empty TIMEOUT does not help as the 4 does: with the variable still at abc, the check
  // refuses.
  EXPECT_EQ(E_INVALIDARG, hostgeodatabase::CheckConnectionValues({{L"DATABASE", L"quol"}, {L"TIMEOUT", L""}}));
  // Later tests in this process expect the variable unset. The checks above are EXPECT and not
  // ASSERT, so this line is reached even when one of them fails.
  unsetenv("PGCONNECT_TIMEOUT");
}

// The password is masked where it stands as a connection text's password, not where its letters are the
// driver's or the server's words: a short password "e", "127", the user's name or the port.
TEST_F(BadInputTest, APasswordIsMaskedOnlyWhereItStandsAsThePassword) {
  // Each password in the loop also occurs somewhere in this message, which names no password
  // value, so it must come back unchanged.
  const std::wstring words =
      L"PQconnectdb failed.\nconnection to server at \"127.0.0.1\", port 5432 failed: FATAL:  password "
      L"authentication failed for user \"quol\"";
  for (const wchar_t* password : {L"e", L"127", L"quol", L"5432", L"auth", L"failed"}) {
    SCOPED_TRACE(platform::NarrowUtf8(password));
    const hostgeodatabase::ConnectionProperties properties = {
        {L"SERVER", L"127.0.0.1"}, {L"INSTANCE", L"5432"}, {L"USER", L"quol"}, {L"PASSWORD", password}};
    EXPECT_EQ(words, hostgeodatabase::WithoutPassword(words, properties));
    // The key is matched in upper or lower case, both in the key=value form and in the URL. With
    // quol as the password, user=quol stays readable while the password beside it is masked.
    EXPECT_EQ(L"cannot use host=x password=*** dbname=y, 'postgresql://?Password=***&user=quol'",
              hostgeodatabase::WithoutPassword(L"cannot use host=x password=" + std::wstring(password) +
                                                   L" dbname=y, 'postgresql://?Password=" + password + L"&user=quol'",
                                               properties));
    // The server did answer here, so a failed authentication counts as refused, not unreachable,
    // although the message also speaks of a failed connection.
    EXPECT_EQ(VEXO_E_SERVER_REFUSED, hostgeodatabase::ServerFailureOf(words));
  }
  // This password contains a blank, a quote and an ampersand, characters at which a simple search
  // for the end of the value would stop and leave the rest showing. It must be masked whole when
  // written plainly, in quotes and percent-encoded.
  const hostgeodatabase::ConnectionProperties awkward = {{L"PASSWORD", L"a b'c&d"}};
  EXPECT_EQ(L"password=*** password=*** password=***",
            hostgeodatabase::WithoutPassword(L"password=a b'c&d password='a b'c&d' password=a%20b%27c%26d", awkward));
}

}  // namespace
}  // namespace gdbtest
