#include <fstream>
#include <utility>

#include "platform/Kernel.h"
#include "tests/host/geodatabase/GeodatabaseTestSupport.h"

namespace gdbtest {
namespace {

class BadInputTest : public GeodatabaseTest {
 protected:
  std::filesystem::path WriteFile(const char* name, const std::string& content) {
    std::filesystem::path path = TempDir() / name;
    std::ofstream(path) << content;
    return path;
  }
  std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::vector<std::string> Listing() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(TempDir()))
      names.push_back(entry.path().string() + ":" + std::to_string(entry.is_regular_file() ? entry.file_size() : 0));
    std::sort(names.begin(), names.end());
    return names;
  }
};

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
  std::vector<std::string> before = Listing();
  for (const Case& c : cases) {
    CComPtr<IWorkspaceFactory> factory = Create<IWorkspaceFactory>(*c.factory);
    CComPtr<IWorkspace> workspace;
    EXPECT_EQ(E_FAIL, factory->OpenFromFile(CComBSTR(c.path.wstring().c_str()), 0, &workspace)) << c.path;
    EXPECT_EQ(nullptr, workspace.p);
    EXPECT_NE(std::wstring::npos, TakeErrorText().find(c.path.filename().wstring())) << c.path;
    VARIANT_BOOL isWorkspace = VARIANT_TRUE;
    factory->IsWorkspace(CComBSTR(c.path.wstring().c_str()), &isWorkspace);
    EXPECT_EQ(VARIANT_FALSE, isWorkspace);
  }
  EXPECT_EQ(before, Listing());
  EXPECT_EQ("this is no database", ReadFile(junk));
}

TEST_F(BadInputTest, MissingTablesFieldsAndClassesFailClearly) {
  CComPtr<IFeatureWorkspace> workspace = NewDatabase(Kind::FileGdb);
  CComPtr<ITable> table = MakeTable(workspace, L"Strings", {{L"strID", vexoFieldTypeInteger}});
  CComPtr<ITable> missing;
  EXPECT_EQ(E_FAIL, workspace->OpenTable(CComBSTR(L"Nothing"), &missing));
  EXPECT_NE(std::wstring::npos, TakeErrorText().find(L"Nothing"));
  CComPtr<IFeatureClass> notFeatures;
  EXPECT_EQ(E_FAIL, workspace->OpenFeatureClass(CComBSTR(L"Strings"), &notFeatures));
  EXPECT_EQ(nullptr, notFeatures.p);
  EXPECT_EQ(-1, FieldIndex(table, L"strCurrent"));
  CComPtr<IFeatureClass> asFeatures;
  EXPECT_EQ(E_NOINTERFACE, table->QueryInterface(IID_IFeatureClass, reinterpret_cast<void**>(&asFeatures)));
  CComPtr<IRow> row;
  EXPECT_EQ(E_FAIL, table->GetRow(42, &row));
  EXPECT_EQ(nullptr, row.p);
  // A second table of the same name, and names the database would change, are refused.
  CComPtr<ITable> twice;
  EXPECT_EQ(E_FAIL, workspace->CreateTable(CComBSTR(L"Strings"), MakeFields({}), nullptr, nullptr, nullptr, &twice));
  EXPECT_EQ(E_INVALIDARG, workspace->CreateTable(CComBSTR(L"two words"), MakeFields({}), nullptr, nullptr, nullptr, &twice));
  VARIANT_BOOL exists = VARIANT_TRUE;
  CComQIPtr<IWorkspace2>(workspace)->get_NameExists(vexoDTAny, CComBSTR(L"two words"), &exists);
  EXPECT_EQ(VARIANT_FALSE, exists);
  // Shapes of the wrong kind are refused when stored.
  CComPtr<IFeatureClass> points = MakeFeatureClass(workspace, L"Points", vexoGeometryPoint, false, {});
  CComPtr<IFeature> feature;
  points->CreateFeature(&feature);
  feature->putref_Shape(MakeShape(CLSID_Polyline, {{{0, 0, 0}, {1, 1, 0}}}));
  EXPECT_EQ(E_INVALIDARG, feature->Store());
  EXPECT_FALSE(TakeErrorText().empty());
  LONG count = -1;
  points->FeatureCount(nullptr, &count);
  EXPECT_EQ(0, count);
}

TEST_F(BadInputTest, ServerConnectionFilesAreReadAndTheirPasswordsNeverShown) {
  std::filesystem::path file = WriteFile("quolCore.kvx",
                                         "# system database\nserver = 127.0.0.1\ninstance=1\n"
                                         "database=quol\nuser=reader\npassword=s3cr'et\\\n");
  CComPtr<IWorkspaceFactory> factory = Create<IWorkspaceFactory>(CLSID_KvxWorkspaceFactory);
  CComPtr<IPropertySet> properties;
  ASSERT_EQ(S_OK, factory->ReadConnectionPropertiesFromFile(CComBSTR(file.wstring().c_str()), &properties));
  CComVariant database, password;
  properties->GetProperty(CComBSTR(L"DATABASE"), &database);
  properties->GetProperty(CComBSTR(L"PASSWORD"), &password);
  EXPECT_EQ(CComVariant(L"quol"), database);
  EXPECT_EQ(CComVariant(L"s3cr'et\\"), password);
  // No server listens on port 1: the open fails without naming the password.
  CComPtr<IWorkspace> workspace;
  EXPECT_EQ(E_FAIL, factory->OpenFromFile(CComBSTR(file.wstring().c_str()), 0, &workspace));
  std::wstring error = TakeErrorText();
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(std::wstring::npos, error.find(L"s3cr"));

  std::filesystem::path noDatabase = WriteFile("other.kvx", "server=host\n");
  EXPECT_EQ(E_FAIL, factory->ReadConnectionPropertiesFromFile(CComBSTR(noDatabase.wstring().c_str()), &properties));
  EXPECT_NE(std::wstring::npos, TakeErrorText().find(L"DATABASE"));
  std::filesystem::path malformed = WriteFile("bad.kvx", "database=quol\njust words\n");
  EXPECT_EQ(E_FAIL, factory->ReadConnectionPropertiesFromFile(CComBSTR(malformed.wstring().c_str()), &properties));
  // A key the file does not know, or one given twice, is told by name, not passed over.
  const std::pair<const char*, const char*> unknown[] = {{"database=quol\nPASWORD=s3cret\n", "the key PASWORD"},
                                                         {"VERSION=sde.DEFAULT\ndatabase=quol\n", "the key VERSION"},
                                                         {"database=quol\nuser=a\nUSER=b\n", "the key USER twice"}};
  for (const auto& [text, told] : unknown) {
    std::filesystem::path file = WriteFile("unknown.kvx", text);
    EXPECT_EQ(E_FAIL, factory->ReadConnectionPropertiesFromFile(CComBSTR(file.wstring().c_str()), &properties)) << text;
    const std::wstring error = TakeErrorText();
    EXPECT_NE(std::wstring::npos, error.find(platform::WidenUtf8(told))) << text;
    EXPECT_EQ(std::wstring::npos, error.find(L"s3cret")) << text;
  }

  // Creating a connection file writes the properties; a value that would add a line is refused.
  CComPtr<IPropertySet> written = Create<IPropertySet>(CLSID_PropertySet);
  written->SetProperty(CComBSTR(L"DATABASE"), CComVariant(L"quol"));
  CComPtr<IWorkspaceName> name;
  ASSERT_EQ(S_OK, factory->Create(CComBSTR(TempDir().wstring().c_str()), CComBSTR(L"new.kvx"), written, 0, &name));
  EXPECT_EQ("DATABASE=quol\n", ReadFile(TempDir() / "new.kvx"));
  written->SetProperty(CComBSTR(L"USER"), CComVariant(L"a\nDATABASE=other"));
  EXPECT_EQ(E_INVALIDARG, factory->Create(CComBSTR(TempDir().wstring().c_str()), CComBSTR(L"injected.kvx"), written, 0, &name));
  EXPECT_FALSE(std::filesystem::exists(TempDir() / "injected.kvx"));
}

}  // namespace
}  // namespace gdbtest
