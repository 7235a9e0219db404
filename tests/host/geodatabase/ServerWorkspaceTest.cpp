// The server form of the geodatabase against the test run's own PostgreSQL server (QUOL_TEST_SERVER names
// its connection file): tables and feature classes, where clauses, two connections, and the connection
// file's rules (failures that name the server and the reason, never the password; values that cannot add a
// connection keyword).
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>

#include "platform/Kernel.h"
#include "tests/host/geodatabase/GeodatabaseTestSupport.h"

namespace gdbtest {
namespace {

using Properties = std::map<std::string, std::string>;

class ServerWorkspaceTest : public GeodatabaseTest {
 protected:
  void SetUp() override {
    GeodatabaseTest::SetUp();
    const char* file = std::getenv("QUOL_TEST_SERVER");
    ASSERT_TRUE(file && std::filesystem::exists(file))
        << "the test server is not running (QUOL_TEST_SERVER names no connection file; see scripts/pg-server)";
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
      const size_t equals = line.find('=');
      if (equals != std::string::npos) m_server[line.substr(0, equals)] = line.substr(equals + 1);
    }
  }

  // A connection file in the temporary folder: the server's values with some changed.
  std::wstring ConnectionFile(const Properties& changes = {}, const char* name = "server.kvx") {
    Properties values = m_server;
    for (const auto& [key, value] : changes) values[key] = value;
    const std::filesystem::path path = TempDir() / name;
    std::ofstream out(path);
    for (const auto& [key, value] : values) out << key << "=" << value << "\n";
    return path.wstring();
  }

  HRESULT Open(const std::wstring& file, CComPtr<IFeatureWorkspace>& workspace) {
    CComPtr<IWorkspaceFactory> factory = Create<IWorkspaceFactory>(CLSID_KvxWorkspaceFactory);
    CComPtr<IWorkspace> opened;
    const HRESULT hr = factory->OpenFromFile(CComBSTR(file.c_str()), 0, &opened);
    workspace = CComQIPtr<IFeatureWorkspace>(opened);
    return hr;
  }

  // A class name of its own for each test and run: one server may serve several runs.
  static std::wstring UniqueName(const wchar_t* stem) {
    return std::wstring(stem) + L"_" + std::to_wstring(std::random_device{}() % 1000000000u);
  }

  Properties m_server;
};

CComPtr<IGeometry> PointAt(double x, double y) {
  CComPtr<IPoint> point = Create<IPoint>(CLSID_Point);
  point->PutCoords(x, y);
  return CComQIPtr<IGeometry>(point);
}

TEST_F(ServerWorkspaceTest, FeatureClassesKeepTheirRowsValuesAndShapes) {
  CComPtr<IFeatureWorkspace> workspace;
  ASSERT_EQ(S_OK, Open(ConnectionFile(), workspace)) << TakeErrorText();
  const std::wstring name = UniqueName(L"Units");
  CComPtr<IFeatureClass> units = MakeFeatureClass(workspace, name.c_str(), vexoGeometryPoint, false,
                                                  {{L"Symbol_ID", vexoFieldTypeString, 15}, {L"Name", vexoFieldTypeString, 32}});
  ASSERT_TRUE(units);
  CComQIPtr<ITable> table(units);
  const LONG first = AddRow(table, {{L"Symbol_ID", CComVariant(L"SFGPUCI----D---")}, {L"Name", CComVariant(L"O'Brien")}},
                            PointAt(10, 50));
  const LONG second = AddRow(table, {{L"Symbol_ID", CComVariant(L"SHGPUCA----E---")}, {L"Name", CComVariant(L"Lake")}},
                             PointAt(11, 51));
  EXPECT_NE(first, second);
  // Field names keep their case on the server; quotes in values stay literals.
  EXPECT_EQ(std::vector<LONG>{first}, Search(table, L"Name = 'O''Brien'"));
  EXPECT_EQ(std::vector<LONG>{second}, Search(table, L"Symbol_ID = 'SHGPUCA----E---'"));
  EXPECT_EQ((std::vector<LONG>{first, second}), Search(table, L"Symbol_ID = 'SFGPUCI----D---' OR Name = 'Lake'"));

  CComPtr<IFeatureClass> reopened;
  ASSERT_EQ(S_OK, workspace->OpenFeatureClass(CComBSTR(name.c_str()), &reopened)) << TakeErrorText();
  CComPtr<IFeature> feature;
  ASSERT_EQ(S_OK, reopened->GetFeature(first, &feature)) << TakeErrorText();
  EXPECT_EQ(CComVariant(L"O'Brien"), Value(CComQIPtr<IRow>(feature), L"Name"));
  CComPtr<IGeometry> shape;
  ASSERT_EQ(S_OK, feature->get_Shape(&shape));
  ASSERT_EQ((std::vector<std::vector<VertexZ>>{{{10, 50, 0}}}).size(), PartsOf(shape).size());
  EXPECT_DOUBLE_EQ(10, PartsOf(shape)[0][0].x);
  EXPECT_DOUBLE_EQ(50, PartsOf(shape)[0][0].y);
}

TEST_F(ServerWorkspaceTest, AFailedConnectionNamesTheServerAndTheReasonButNotThePassword) {
  struct FailureCase {
    const char* what;
    Properties changes;
  };
  const std::string port = std::to_string(std::stoi(m_server["INSTANCE"]) == 65535 ? 1 : std::stoi(m_server["INSTANCE"]) + 1);
  const FailureCase cases[] = {
      {"wrong port", {{"INSTANCE", port}}},
      {"wrong password", {{"PASSWORD", m_server["PASSWORD"] + "x"}}},
      {"missing database", {{"DATABASE", "no_such_database"}}},
  };
  for (const FailureCase& sample : cases) {
    CComPtr<IFeatureWorkspace> workspace;
    EXPECT_EQ(E_FAIL, Open(ConnectionFile(sample.changes, "failing.kvx"), workspace)) << sample.what;
    const std::wstring error = TakeErrorText();
    const std::string text = platform::NarrowUtf8(error);
    EXPECT_NE(std::string::npos, text.find("on 127.0.0.1:")) << sample.what << ": " << text;
    EXPECT_NE(std::string::npos, text.find("cannot be opened: ")) << sample.what << ": " << text;
    EXPECT_EQ(std::string::npos, text.find(m_server["PASSWORD"])) << sample.what << " shows the password";
  }
}

TEST_F(ServerWorkspaceTest, AValueThatWouldAddAConnectionOptionIsRefused) {
  const Properties attempts[] = {
      {{"DATABASE", "quol_layers' host='elsewhere"}},
      {{"SERVER", "127.0.0.1 port=1"}},
      {{"USER", "quol sslmode=disable"}},
      {{"INSTANCE", "5432 dbname=postgres"}},
  };
  for (const Properties& attempt : attempts) {
    CComPtr<IFeatureWorkspace> workspace;
    EXPECT_EQ(E_INVALIDARG, Open(ConnectionFile(attempt, "attempt.kvx"), workspace)) << attempt.begin()->second;
    EXPECT_FALSE(workspace);
    const std::string text = platform::NarrowUtf8(TakeErrorText());
    EXPECT_NE(std::string::npos, text.find(attempt.begin()->first)) << text;
    EXPECT_EQ(std::string::npos, text.find(m_server["PASSWORD"]));
  }
}

// A password is the server's to judge, whatever it holds: the role whose password holds blanks, quotes, a
// backslash and the driver's option words ("tables=", "schemas=", "active_schema=") connects with it, and a
// wrong one of that kind is refused by the server, never shown.
TEST_F(ServerWorkspaceTest, APasswordIsTakenAsItIs) {
  const std::filesystem::path awkward = std::filesystem::path(std::getenv("QUOL_TEST_SERVER")).parent_path() / "awkward.kvx";
  CComPtr<IFeatureWorkspace> workspace;
  ASSERT_EQ(S_OK, Open(awkward.wstring(), workspace)) << platform::NarrowUtf8(TakeErrorText());
  EXPECT_TRUE(workspace);
  const std::string wrong = "x tables=secret active_schema=other 'q\"\\";
  workspace.Release();
  EXPECT_EQ(E_FAIL, Open(ConnectionFile({{"PASSWORD", wrong}}, "wrong.kvx"), workspace));
  const std::string text = platform::NarrowUtf8(TakeErrorText());
  EXPECT_NE(std::string::npos, text.find("password authentication failed")) << text;
  EXPECT_EQ(std::string::npos, text.find("secret")) << text;
}

TEST_F(ServerWorkspaceTest, TheWorkspaceGivesItsConnectionFileAndPropertiesWithoutThePassword) {
  CComPtr<IFeatureWorkspace> workspace;
  const std::wstring file = ConnectionFile({}, "named.kvx");
  ASSERT_EQ(S_OK, Open(file, workspace)) << TakeErrorText();
  CComBSTR path;
  ASSERT_EQ(S_OK, CComQIPtr<IWorkspace>(workspace)->get_PathName(&path));
  EXPECT_FALSE(std::wstring(path.View()).empty()) << "a server workspace names its connection file";
  EXPECT_EQ(std::wstring::npos, std::wstring(path.View()).find(platform::WidenUtf8(m_server["PASSWORD"])));
  CComPtr<IPropertySet> properties;
  ASSERT_EQ(S_OK, CComQIPtr<IWorkspace>(workspace)->get_ConnectionProperties(&properties));
  CComVariant database, password;
  EXPECT_EQ(S_OK, properties->GetProperty(CComBSTR(L"DATABASE"), &database));
  EXPECT_EQ(CComVariant(L"quol_layers"), database);
  properties->GetProperty(CComBSTR(L"PASSWORD"), &password);
  EXPECT_TRUE(password.vt == VT_EMPTY || password.vt == VT_NULL) << "the password is handed out";
}

TEST_F(ServerWorkspaceTest, AnEditThroughASecondConnectionIsSeenOnceByTheFirst) {
  CComPtr<IFeatureWorkspace> first, second;
  ASSERT_EQ(S_OK, Open(ConnectionFile({}, "first.kvx"), first)) << TakeErrorText();
  // The same server by another name: a connection of its own, as a second host would have.
  ASSERT_EQ(S_OK, Open(ConnectionFile({{"SERVER", "localhost"}}, "second.kvx"), second)) << TakeErrorText();
  ASSERT_NE(CComQIPtr<IUnknown>(first).p, CComQIPtr<IUnknown>(second).p) << "two connections, not one";
  const std::wstring name = UniqueName(L"Shared");
  CComPtr<IFeatureClass> mine = MakeFeatureClass(first, name.c_str(), vexoGeometryPoint, false, {{L"Name", vexoFieldTypeString, 32}});
  ASSERT_TRUE(mine);
  const LONG kept = AddRow(CComQIPtr<ITable>(mine), {{L"Name", CComVariant(L"before")}}, PointAt(1, 1));

  CComPtr<IFeatureClass> theirs;
  ASSERT_EQ(S_OK, second->OpenFeatureClass(CComBSTR(name.c_str()), &theirs)) << TakeErrorText();
  CComPtr<IFeature> edited;
  ASSERT_EQ(S_OK, theirs->GetFeature(kept, &edited)) << TakeErrorText();
  const LONG nameField = FieldIndex(CComQIPtr<IClass>(theirs), L"Name");
  ASSERT_EQ(S_OK, CComQIPtr<IRow>(edited)->put_Value(nameField, CComVariant(L"after")));
  ASSERT_EQ(S_OK, CComQIPtr<IRow>(edited)->Store()) << TakeErrorText();
  const LONG added = AddRow(CComQIPtr<ITable>(theirs), {{L"Name", CComVariant(L"new")}}, PointAt(2, 2));

  EXPECT_EQ((std::vector<LONG>{kept, added}), Search(CComQIPtr<ITable>(mine), L""));
  EXPECT_EQ(std::vector<LONG>{kept}, Search(CComQIPtr<ITable>(mine), L"Name = 'after'"));
  CComPtr<IFeature> seen;
  ASSERT_EQ(S_OK, mine->GetFeature(kept, &seen));
  EXPECT_EQ(CComVariant(L"after"), Value(CComQIPtr<IRow>(seen), L"Name"));
}

}  // namespace
}  // namespace gdbtest
