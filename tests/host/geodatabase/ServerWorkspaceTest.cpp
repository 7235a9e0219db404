// The server form of the geodatabase against the test run's own PostgreSQL server (QUOL_TEST_SERVER names
// its connection file): tables and feature classes, where clauses, two connections, and the connection
// file's rules (failures that name the server and the reason, never the password; values that cannot add a
// connection keyword).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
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
    HRESULT failure;
  };
  const std::string port = std::to_string(std::stoi(m_server["INSTANCE"]) == 65535 ? 1 : std::stoi(m_server["INSTANCE"]) + 1);
  const FailureCase cases[] = {
      {"wrong port", {{"INSTANCE", port}}, VEXO_E_SERVER_UNREACHABLE},
      {"wrong password", {{"PASSWORD", m_server["PASSWORD"] + "x"}}, VEXO_E_SERVER_REFUSED},
      {"missing database", {{"DATABASE", "no_such_database"}}, VEXO_E_SERVER_REFUSED},
  };
  for (const FailureCase& sample : cases) {
    CComPtr<IFeatureWorkspace> workspace;
    EXPECT_EQ(sample.failure, Open(ConnectionFile(sample.changes, "failing.kvx"), workspace)) << sample.what;
    const std::wstring error = TakeErrorText();
    const std::string text = platform::NarrowUtf8(error);
    EXPECT_NE(std::string::npos, text.find("on 127.0.0.1:")) << sample.what << ": " << text;
    EXPECT_NE(std::string::npos, text.find("cannot be opened: ")) << sample.what << ": " << text;
    EXPECT_EQ(std::string::npos, text.find(m_server["PASSWORD"])) << sample.what << " shows the password";
    EXPECT_EQ(std::string::npos, text.find("?.")) << text;
  }
}

// A wrong password whose letters stand in the server's words (a letter, "auth", the address's first number,
// the user's name, the port) leaves those words whole, and the failure is judged from them as the server's
// refusal.
TEST_F(ServerWorkspaceTest, AShortWrongPasswordLeavesTheServersWordsWhole) {
  for (const std::string& password : {std::string("e"), std::string("auth"), std::string("127"), m_server["USER"],
                                      m_server["INSTANCE"]}) {
    SCOPED_TRACE(password);
    CComPtr<IFeatureWorkspace> workspace;
    EXPECT_EQ(VEXO_E_SERVER_REFUSED, Open(ConnectionFile({{"PASSWORD", password}}, "short.kvx"), workspace));
    const std::string text = platform::NarrowUtf8(TakeErrorText());
    EXPECT_EQ(std::string::npos, text.find("***")) << text;
    EXPECT_NE(std::string::npos, text.find("on 127.0.0.1:" + m_server["INSTANCE"] + " as " + m_server["USER"] +
                                           " cannot be opened")) << text;
    EXPECT_NE(std::string::npos, text.find("password authentication failed for user \"" + m_server["USER"] + "\""))
        << text;
  }
}

// A server that takes the connection and never answers (a stopped server, a proxy: here a socket that listens and
// never accepts) is given up after the file's TIMEOUT, else libpq's PGCONNECT_TIMEOUT, and told so.
TEST_F(ServerWorkspaceTest, AServerThatNeverAnswersIsGivenUpInTime) {
  const int silent = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(silent, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(0, bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address));
  ASSERT_EQ(0, listen(silent, 8));
  ASSERT_EQ(0, getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length));
  const std::string port = std::to_string(ntohs(address.sin_port));
  const struct {
    const char* what;
    const char* timeout;      // the file's TIMEOUT, "" for none
    const char* environment;  // PGCONNECT_TIMEOUT, "" for none
  } cases[] = {{"the file's time", "2", ""}, {"libpq's time", "", "2"}, {"the file's time over libpq's", "3", "600"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (*c.environment) setenv("PGCONNECT_TIMEOUT", c.environment, 1);
    Properties changes = {{"INSTANCE", port}};
    if (*c.timeout) changes["TIMEOUT"] = c.timeout;
    const auto start = std::chrono::steady_clock::now();
    CComPtr<IFeatureWorkspace> workspace;
    const HRESULT hr = Open(ConnectionFile(changes, "silent.kvx"), workspace);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    unsetenv("PGCONNECT_TIMEOUT");
    EXPECT_EQ(VEXO_E_SERVER_SILENT, hr);
    const std::string text = platform::NarrowUtf8(TakeErrorText());
    const std::string waited = *c.timeout ? c.timeout : c.environment;
    EXPECT_NE(std::string::npos, text.find("timeout expired (no answer came within " + waited + " seconds).")) << text;
    EXPECT_GE(seconds, std::stod(waited) - 0.5);
    EXPECT_LT(seconds, std::stod(waited) * 1.5 + 0.5) << "waited more than once";
  }
  close(silent);
}

// Values are handed over as they are, percent-encoded, whatever they hold: none can add a connection option,
// and the server is asked for the database, host and user named whole; a port that is no number is refused.
TEST_F(ServerWorkspaceTest, AValueIsTakenWholeAndCannotAddAConnectionOption) {
  const struct {
    Properties attempt;
    HRESULT failure;
    const char* told;
  } cases[] = {
      {{{"DATABASE", "quol_layers' host='elsewhere"}}, VEXO_E_SERVER_REFUSED,
       "database \"quol_layers' host='elsewhere\" does not exist"},
      {{{"SERVER", "127.0.0.1 port=1"}}, VEXO_E_SERVER_UNREACHABLE, "\"127.0.0.1 port=1\""},
      {{{"USER", "quol sslmode=disable"}}, VEXO_E_SERVER_REFUSED, "user \"quol sslmode=disable\""},
      {{{"INSTANCE", "5432 dbname=postgres"}}, E_FAIL, "gives INSTANCE (the port) as \"5432 dbname=postgres\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.attempt.begin()->second);
    CComPtr<IFeatureWorkspace> workspace;
    EXPECT_EQ(c.failure, Open(ConnectionFile(c.attempt, "attempt.kvx"), workspace));
    EXPECT_FALSE(workspace);
    const std::string text = platform::NarrowUtf8(TakeErrorText());
    EXPECT_NE(std::string::npos, text.find(c.told)) << text;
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
  EXPECT_EQ(VEXO_E_SERVER_REFUSED, Open(ConnectionFile({{"PASSWORD", wrong}}, "wrong.kvx"), workspace));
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
