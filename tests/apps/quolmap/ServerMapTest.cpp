// quolmap map drawing feature classes of the test run's server (QUOL_TEST_SERVER names its connection file):
// the sample data's classes copied there draw as they do from the GeoPackage.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gdal_priv.h>
#include <netinet/in.h>
#include <ogrsf_frmts.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "host/geodatabase/ConnectionFile.h"
#include "platform/Kernel.h"
#include "tests/apps/quolmap/PngImage.h"
#include "tests/apps/quolmap/ProgramRun.h"
#include "tests/apps/quolmap/RingDirectionData.h"
#include "tests/support/UserData.h"

namespace quolmaptest {
namespace {

struct DatasetClose {
  void operator()(GDALDataset* dataset) const { GDALClose(dataset); }
};
using Dataset = std::unique_ptr<GDALDataset, DatasetClose>;

class ServerMapTest : public QuolmapRun {
 protected:
  void SetUp() override {
    const char* server = std::getenv("QUOL_TEST_SERVER");
    ASSERT_TRUE(server && std::filesystem::exists(server))
        << "the test server is not running (QUOL_TEST_SERVER names no connection file; see scripts/pg-server)";
    m_server = server;
  }

  // Copies classes of a GeoPackage to the server, each as its name followed by `suffix`, the fields, object
  // identifiers and shape field named as they are.
  void CopyToServer(const std::string& geopackage, const std::vector<std::string>& classes, const std::string& suffix) {
    hostgeodatabase::ConnectionProperties properties;
    ASSERT_EQ(S_OK, hostgeodatabase::ReadConnectionFile(platform::WidenUtf8(m_server), &properties));
    GDALAllRegister();
    const char* const gpkg[] = {"GPKG", nullptr};
    Dataset source(GDALDataset::Open(geopackage.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, gpkg, nullptr, nullptr));
    ASSERT_TRUE(source);
    const char* const pg[] = {"PostgreSQL", nullptr};
    Dataset target(GDALDataset::Open(hostgeodatabase::PostgresConnectionText(properties).c_str(),
                                     GDAL_OF_VECTOR | GDAL_OF_UPDATE, pg, nullptr, nullptr));
    ASSERT_TRUE(target) << CPLGetLastErrorMsg();
    for (const std::string& name : classes) {
      OGRLayer* layer = source->GetLayerByName(name.c_str());
      ASSERT_TRUE(layer) << name;
      char** options = CSLSetNameValue(nullptr, "LAUNDER", "NO");
      options = CSLSetNameValue(options, "FID", layer->GetFIDColumn());
      options = CSLSetNameValue(options, "GEOMETRY_NAME", layer->GetGeometryColumn());
      OGRLayer* copied = target->CopyLayer(layer, (name + suffix).c_str(), options);
      CSLDestroy(options);
      ASSERT_TRUE(copied) << name << ": " << CPLGetLastErrorMsg();
    }
  }

  std::string m_server;
};

TEST_F(ServerMapTest, ClassesOnTheServerDrawAsFromTheGeoPackage) {
  const std::string geopackage = File("sample.gpkg");
  const Outcome written = Run({"sample-data", "--out", geopackage});
  ASSERT_EQ(0, written.status) << written.err;
  // Names of this run's own: one server may serve several runs.
  const std::string suffix = "_" + std::to_string(std::random_device{}() % 1000000000u);
  CopyToServer(geopackage, {"force_elements", "c2_areas", "c2_lines"}, suffix);
  struct Case {
    const char* name;
    std::vector<std::string> layers;
    std::vector<std::string> options;
  };
  const Case cases[] = {
      {"force elements stacked with leaders", {"force_elements"}, {"--stack", "--leader"}},
      {"friendly force elements", {"force_elements"}, {"--where", "Symbol_ID LIKE 'SF%'"}},
      {"tactical graphics under force elements", {"c2_areas", "c2_lines", "force_elements"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> fromFile = {"map", "--data", geopackage, "--px", "1000", "--out", File("file.png")};
    std::vector<std::string> fromServer = {"map", "--data", m_server, "--px", "1000", "--out", File("server.png")};
    for (const std::string& layer : c.layers) {
      fromFile.insert(fromFile.end(), {"--layer", layer});
      fromServer.insert(fromServer.end(), {"--layer", layer + suffix});
    }
    fromFile.insert(fromFile.end(), c.options.begin(), c.options.end());
    fromServer.insert(fromServer.end(), c.options.begin(), c.options.end());
    const Outcome file = Run(fromFile);
    const Outcome server = Run(fromServer);
    ASSERT_EQ(0, file.status) << file.err;
    ASSERT_EQ(0, server.status) << server.err;
    const PngImage a(File("file.png"));
    const PngImage b(File("server.png"));
    ASSERT_EQ(1000, a.Width());
    EXPECT_GT(a.Count([](const Rgb& p) { return !IsWhite(p); }), 2000) << "something is drawn";
    EXPECT_EQ("", ImageDifference(a, b));
  }
}

// A map of server data saved with the connection file named relative to the working folder draws from any
// other folder; a connection file that others may read is used with a warning that names it and the mode to
// set, one readable by its owner alone without one.
TEST_F(ServerMapTest, ASavedMapFindsItsConnectionFileFromAnyFolderAndAReadableFileIsWarnedOf) {
  const std::string geopackage = File("sample.gpkg");
  ASSERT_EQ(0, Run({"sample-data", "--out", geopackage}).status);
  const std::string suffix = "_" + std::to_string(std::random_device{}() % 1000000000u);
  CopyToServer(geopackage, {"force_elements"}, suffix);
  std::filesystem::create_directories(File("work/conn"));
  std::filesystem::create_directories(File("elsewhere"));
  std::filesystem::copy_file(m_server, File("work/conn/server.kvx"));
  using std::filesystem::perms;
  std::filesystem::permissions(File("work/conn/server.kvx"), perms::owner_read | perms::owner_write);
  Surroundings work;
  work.directory = File("work");
  const Outcome saved = Run(work, {"map", "--data", "conn/server.kvx", "--layer", "force_elements" + suffix, "--px",
                                   "300", "--save", "map.qmap", "--out", "first.png"});
  ASSERT_EQ(0, saved.status) << saved.err;
  EXPECT_EQ(std::string::npos, saved.err.find("warning")) << saved.err;
  Surroundings elsewhere;
  elsewhere.directory = File("elsewhere");
  const Outcome loaded = Run(elsewhere, {"map", "--load", File("work/map.qmap"), "--out", "second.png"});
  ASSERT_EQ(0, loaded.status) << loaded.err;
  EXPECT_EQ("", ImageDifference(PngImage(File("work/first.png")), PngImage(File("elsewhere/second.png"))));

  std::filesystem::permissions(File("work/conn/server.kvx"), perms::group_read | perms::others_read, std::filesystem::perm_options::add);
  const Outcome readable = Run(work, {"map", "--data", "conn/server.kvx", "--layer", "force_elements" + suffix,
                                      "--px", "300", "--out", "third.png"});
  EXPECT_EQ(0, readable.status) << readable.err;
  EXPECT_TRUE(HoldsAll(readable.err, {"warning: the connection file conn/server.kvx may be read by others (mode 0644)",
                                      "chmod 0600 conn/server.kvx"}));
}

// Areas written onto the server by GDAL's translator with their rings counter-clockwise, as PostGIS keeps
// them, draw as the clockwise squares from a GeoPackage: the host hands every ring on clockwise.
TEST_F(ServerMapTest, AreasStoredCounterClockwiseDrawAsClockwiseOnesFromAGeoPackage) {
  testsupport::WriteText(File("clockwise.csv"), RingDirectionCsv(true));
  testsupport::WriteText(File("counter.csv"), RingDirectionCsv(false));
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:32632", "-nln", "areas"}, File("areas.gpkg"),
                                     File("clockwise.csv")));
  hostgeodatabase::ConnectionProperties properties;
  ASSERT_EQ(S_OK, hostgeodatabase::ReadConnectionFile(platform::WidenUtf8(m_server), &properties));
  const std::string name = "areas_" + std::to_string(std::random_device{}() % 1000000000u);
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "PostgreSQL", "-a_srs", "EPSG:32632", "-nln", name},
                                     hostgeodatabase::PostgresConnectionText(properties), File("counter.csv")));
  std::vector<std::string> fromFile = {"map", "--data", File("areas.gpkg")};
  std::vector<std::string> fromServer = {"map", "--data", m_server, "--layer", name};
  for (auto* arguments : {&fromFile, &fromServer}) {
    const std::vector<std::string> view = RingDirectionView(File(arguments == &fromFile ? "file.png" : "server.png"));
    arguments->insert(arguments->end(), view.begin(), view.end());
    const Outcome run = Run(*arguments);
    ASSERT_EQ(0, run.status) << run.err;
  }
  const PngImage file(File("file.png"));
  EXPECT_GT(file.Count([](const Rgb& p) { return !IsWhite(p); }), 2000) << "something is drawn";
  EXPECT_EQ("", ImageDifference(file, PngImage(File("server.png"))));
}

// One table of units, a line and an area written onto the server by GDAL's translator (a generic geometry
// column) draws as its kinds, as from a GeoPackage.
TEST_F(ServerMapTest, ATableOfSeveralKindsOfShapeDrawsAsItsKindsAsFromAGeoPackage) {
  testsupport::WriteText(File("situation.csv"),
                         "WKT,Symbol_ID,Name\n"
                         "\"POINT (10.00 50.00)\",SFGPUCI----D---,A Company\n"
                         "\"POINT (10.10 50.06)\",GFGPGPPC------X,C1\n"
                         "\"LINESTRING (9.96 49.96,9.98 50.08)\",GFGPGLP-------X,AMBER\n"
                         "\"POLYGON ((10.04 49.97,10.12 49.97,10.12 50.02,10.04 50.02,10.04 49.97))\",GFGPGAA-------X,OAK\n");
  const std::string name = "situation_" + std::to_string(std::random_device{}() % 1000000000u);
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", name}, File("mine.gpkg"),
                                     File("situation.csv")));
  hostgeodatabase::ConnectionProperties properties;
  ASSERT_EQ(S_OK, hostgeodatabase::ReadConnectionFile(platform::WidenUtf8(m_server), &properties));
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "PostgreSQL", "-a_srs", "EPSG:4326", "-nln", name},
                                     hostgeodatabase::PostgresConnectionText(properties), File("situation.csv")));
  const Outcome file = Run({"map", "--data", File("mine.gpkg"), "--px", "500", "--out", File("file.png")});
  const Outcome server =
      Run({"map", "--data", m_server, "--layer", name, "--px", "500", "--strict", "--out", File("server.png")});
  ASSERT_EQ(0, file.status) << file.err;
  ASSERT_EQ(0, server.status) << server.err;
  EXPECT_NE(std::string::npos, server.out.find("drew 4 layers")) << server.out;
  const PngImage a(File("file.png"));
  EXPECT_GT(a.Count([](const Rgb& p) { return !IsWhite(p); }), 1000) << "something is drawn";
  EXPECT_EQ("", ImageDifference(a, PngImage(File("server.png"))));
}

TEST_F(ServerMapTest, AServerThatRefusesTheConnectionIsToldWithoutThePasswordAndNothingIsWritten) {
  std::ifstream in(m_server);
  std::ofstream out(File("wrong.kvx"));
  const std::string wrongPassword = "Wrong" + std::to_string(std::random_device{}() % 1000000u) + "Password";
  for (std::string line; std::getline(in, line);) out << (line.rfind("PASSWORD=", 0) == 0 ? "PASSWORD=" + wrongPassword : line) << "\n";
  out.close();
  const Outcome run = Run({"map", "--data", File("wrong.kvx"), "--px", "200", "--out", File("wrong.png")});
  EXPECT_NE(0, run.status);
  EXPECT_TRUE(HoldsAll(run.err, {"cannot open the dataset", "127.0.0.1", "password authentication failed"}));
  EXPECT_EQ(std::string::npos, run.err.find(wrongPassword)) << run.err;
  EXPECT_FALSE(std::filesystem::exists(File("wrong.png")));
}

// A unit and a line written onto the server by GDAL's translator draw through the connection file of a role whose
// password holds the driver's option words, quotes and blanks, as through the server's own; a map saved from
// the server and loaded while nothing listens at its port is told as a server that could not be reached, its
// words printed as lines, with nothing written and the password never shown.
TEST_F(ServerMapTest, AnAwkwardPasswordIsTakenAsItIsAndAServerThatIsDownIsToldSo) {
  testsupport::WriteText(File("situation.csv"), "WKT,Symbol_ID,Name\n"
                                                "\"POINT (10.00 50.00)\",SFGPUCI----D---,A Company\n"
                                                "\"LINESTRING (9.96 49.96,9.98 50.08)\",GFGPGLP-------X,AMBER\n");
  const std::string name = "awkward_" + std::to_string(std::random_device{}() % 1000000000u);
  const std::filesystem::path awkward = std::filesystem::path(m_server).parent_path() / "awkward.kvx";
  hostgeodatabase::ConnectionProperties properties, own;
  ASSERT_EQ(S_OK, hostgeodatabase::ReadConnectionFile(awkward.wstring(), &properties));
  ASSERT_NE(std::wstring::npos, hostgeodatabase::PropertyValue(properties, L"PASSWORD").find(L"tables="));
  // Written as the server's own role, of which the awkward one is a member.
  ASSERT_EQ(S_OK, hostgeodatabase::ReadConnectionFile(platform::WidenUtf8(m_server), &own));
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "PostgreSQL", "-a_srs", "EPSG:4326", "-nln", name},
                                     hostgeodatabase::PostgresConnectionText(own), File("situation.csv")));
  std::filesystem::create_directories(File("work"));
  std::filesystem::copy_file(awkward, File("work/awkward.kvx"));
  const Outcome server = Run({"map", "--data", m_server, "--layer", name, "--px", "300", "--out", File("own.png")});
  const Outcome drawn = Run({"map", "--data", File("work/awkward.kvx"), "--layer", name, "--px", "300", "--save",
                             File("work/map.qmap"), "--out", File("work/awkward.png")});
  ASSERT_EQ(0, server.status) << server.err;
  ASSERT_EQ(0, drawn.status) << drawn.err;
  EXPECT_GT(PngImage(File("own.png")).Count([](const Rgb& p) { return !IsWhite(p); }), 500) << "something is drawn";
  EXPECT_EQ("", ImageDifference(PngImage(File("own.png")), PngImage(File("work/awkward.png"))));

  // The connection file now names a port nothing listens at.
  std::string text;
  {
    std::ifstream in(File("work/awkward.kvx"));
    for (std::string line; std::getline(in, line);) text += (line.rfind("INSTANCE=", 0) == 0 ? "INSTANCE=1" : line) + "\n";
  }
  testsupport::WriteText(File("work/awkward.kvx"), text);
  const Outcome down = Run({"map", "--load", File("work/map.qmap"), "--out", File("down.png")});
  EXPECT_EQ(1, down.status);
  EXPECT_TRUE(HoldsAll(down.err, {"on 127.0.0.1:1 as quol_awkward cannot be opened", "\n    Is the server running",
                                  "to do: the server could not be reached: check that it runs and takes connections",
                                  "SERVER and INSTANCE in " + File("work/awkward.kvx")}))
      << down.err;
  EXPECT_EQ(std::string::npos, down.err.find("\\n")) << down.err;
  EXPECT_EQ(std::string::npos, down.err.find("\\t")) << down.err;
  EXPECT_EQ(std::string::npos, down.err.find("put the data back")) << down.err;
  EXPECT_EQ(std::string::npos, down.err.find("tables=t")) << down.err;
  EXPECT_FALSE(std::filesystem::exists(File("down.png")));
}

// A socket listening on a free port of the loopback address, taking connections without waiting; its port in
// `port`, left empty when it cannot be had.
int ListenOnLoopback(std::string* port) {
  const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener, 16) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    return listener;
  *port = std::to_string(ntohs(address.sin_port));
  return listener;
}

// A socket that listens on the loopback address and never answers: a server stopped, or a proxy that holds the
// connection. The kernel takes the connection; nothing replies.
class SilentServer {
 public:
  SilentServer() { m_socket = ListenOnLoopback(&m_port); }
  ~SilentServer() {
    if (m_socket >= 0) close(m_socket);
  }
  // The port it listens at; empty when it cannot listen.
  const std::string& Port() const { return m_port; }
  // Whether a client connected within the seconds.
  bool Connected(int seconds) const {
    pollfd ready{m_socket, POLLIN, 0};
    return poll(&ready, 1, seconds * 1000) == 1;
  }
  // Each connection made since the last call taken, given the answer and closed.
  void Answer(const std::string& answer) const {
    for (int client; (client = accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
      if (!answer.empty()) send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
      close(client);
    }
  }
  // The connections made since the last call, taken and closed.
  int Connections() const {
    int count = 0;
    for (int client; (client = accept4(m_socket, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0; ++count)
      close(client);
    return count;
  }

 private:
  int m_socket = -1;
  std::string m_port;
};

// The lines of the connection file with those of the keys changed ("" removes one) and lines added.
void Rewrite(const std::string& from, const std::string& to, const std::map<std::string, std::string>& changes,
             const std::string& added = "") {
  std::ifstream in(from);
  std::string text;
  for (std::string line; std::getline(in, line);) {
    const auto changed = changes.find(line.substr(0, line.find('=')));
    if (changed == changes.end()) text += line + "\n";
    else if (!changed->second.empty()) text += changed->first + "=" + changed->second + "\n";
  }
  testsupport::WriteText(to, text + added);
  std::filesystem::permissions(to, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// map, globe and --load of a server that takes the connection and never answers give up after the file's
// TIMEOUT or libpq's PGCONNECT_TIMEOUT (libpq's least when it is less), having tried once, and tell it with what
// to do; nothing is written.
TEST_F(ServerMapTest, AServerThatNeverAnswersIsToldInTime) {
  SilentServer silent;
  ASSERT_FALSE(silent.Port().empty());
  const std::string geopackage = File("sample.gpkg");
  ASSERT_EQ(0, Run({"sample-data", "--out", geopackage}).status);
  const std::string suffix = "_" + std::to_string(std::random_device{}() % 1000000000u);
  CopyToServer(geopackage, {"force_elements"}, suffix);
  Rewrite(m_server, File("mine.kvx"), {});
  const Outcome saved = Run({"map", "--data", File("mine.kvx"), "--layer", "force_elements" + suffix, "--px", "200",
                             "--save", File("map.qmap"), "--out", File("saved.png")});
  ASSERT_EQ(0, saved.status) << saved.err;
  const struct {
    const char* what;
    std::vector<std::string> arguments;
    const char* timeout;  // the file's TIMEOUT
    std::vector<std::string> environment;
  } cases[] = {
      {"map", {"map", "--data", File("mine.kvx"), "--layer", "force_elements" + suffix}, "2", {}},
      {"map with libpq's time", {"map", "--data", File("mine.kvx"), "--layer", "force_elements" + suffix}, "",
       {"PGCONNECT_TIMEOUT=2"}},
      {"map with less than libpq's least", {"map", "--data", File("mine.kvx"), "--layer", "force_elements" + suffix},
       "", {"PGCONNECT_TIMEOUT=1"}},
      {"globe", {"globe", "--data", File("mine.kvx"), "--layer", "force_elements" + suffix, "--px", "200x150"}, "2", {}},
      {"--load", {"map", "--load", File("map.qmap")}, "2", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Rewrite(m_server, File("mine.kvx"), {{"INSTANCE", silent.Port()}}, *c.timeout ? "TIMEOUT=2\n" : "");
    std::vector<std::string> arguments = c.arguments;
    arguments.insert(arguments.end(), {"--out", File("silent.png")});
    Surroundings around;
    around.through = c.environment;
    const auto start = std::chrono::steady_clock::now();
    silent.Connections();
    const Outcome run = Run(around, arguments);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(1, run.status) << run.err;
    EXPECT_LT(seconds, 20) << run.err;
    EXPECT_EQ(1, silent.Connections()) << "the server is waited for once";
    EXPECT_TRUE(HoldsAll(run.err, {"on 127.0.0.1:" + silent.Port() + " as quol cannot be opened",
                                   "timeout expired (no answer came within 2 seconds",
                                   "cause: VEXO_E_SERVER_SILENT", "to do: the server gave no answer in time",
                                   "TIMEOUT=SECONDS"}))
        << run.err;
    EXPECT_EQ(std::string::npos, run.err.find("took no connection")) << run.err;
    EXPECT_EQ(std::string::npos, run.err.find("within 1 seconds")) << run.err;
    EXPECT_FALSE(std::filesystem::exists(File("silent.png")));
  }
  // A PGCONNECT_TIMEOUT libpq refuses is told in words of the wait, before any connection.
  Rewrite(m_server, File("mine.kvx"), {{"INSTANCE", silent.Port()}});
  Surroundings words;
  words.through = {"PGCONNECT_TIMEOUT=abc"};
  silent.Connections();
  const Outcome refused = Run(words, {"map", "--data", File("mine.kvx"), "--out", File("silent.png")});
  EXPECT_EQ(1, refused.status) << refused.err;
  EXPECT_TRUE(HoldsAll(refused.err, {"PGCONNECT_TIMEOUT is \"abc\", which is no time to wait for the server",
                                     "to do: set PGCONNECT_TIMEOUT to a number of seconds",
                                     "TIMEOUT=SECONDS in " + File("mine.kvx")}))
      << refused.err;
  EXPECT_EQ(std::string::npos, refused.err.find("cause:")) << refused.err;
  EXPECT_EQ(0, silent.Connections());
  EXPECT_FALSE(std::filesystem::exists(File("silent.png")));
}

// A listener at the connection file's port that closes each connection at once, or answers with words of another
// protocol, is told with libpq's words and what to check, status 1, nothing written.
TEST_F(ServerMapTest, AListenerThatClosesAtOnceOrAnswersJunkIsToldWithWhatToCheck) {
  const struct {
    const char* what;
    std::string answer;  // written to each connection before it is closed
    std::vector<std::string> told;
  } cases[] = {
      {"closing at once", "", {"cause: VEXO_E_SERVER_LOST", "to do: the server or something between closed the connection"}},
      {"answering junk", "HTTP/1.0 400 Bad Request\r\n\r\n",
       {"cause: VEXO_E_SERVER_FOREIGN", "to do: what answers at the address and port set by SERVER and INSTANCE in", "is no PostgreSQL server"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SilentServer listener;
    ASSERT_FALSE(listener.Port().empty());
    std::atomic<bool> done{false};
    std::thread answering([&] {
      while (!done) {
        if (!listener.Connected(1)) continue;
        listener.Answer(c.answer);
      }
    });
    Rewrite(m_server, File("rude.kvx"), {{"INSTANCE", listener.Port()}}, "TIMEOUT=2\n");
    const Outcome run = Run({"map", "--data", File("rude.kvx"), "--out", File("rude.png")});
    done = true;
    answering.join();
    EXPECT_EQ(1, run.status) << run.err;
    EXPECT_TRUE(HoldsAll(run.err, c.told)) << run.err;
    EXPECT_TRUE(HoldsAll(run.err, {"on 127.0.0.1:" + listener.Port() + " as quol cannot be opened",
                                   "SERVER and INSTANCE", File("rude.kvx")}))
        << run.err;
    EXPECT_FALSE(std::filesystem::exists(File("rude.png")));
  }
}

// Ctrl-C ends a run that waits for a server that never answers at once, as the signal ends it.
TEST_F(ServerMapTest, AnInterruptEndsTheWaitForAServerAtOnce) {
  SilentServer silent;
  ASSERT_FALSE(silent.Port().empty());
  Rewrite(m_server, File("silent.kvx"), {{"INSTANCE", silent.Port()}}, "TIMEOUT=600\n");
  std::vector<std::string> texts = {QUOLMAP_PROGRAM, "map", "--data", File("silent.kvx"), "--out", File("silent.png")};
  std::vector<char*> argv;
  for (std::string& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, File("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  setenv("QUOL_REGISTRY", Registry().c_str(), 1);
  pid_t run = -1;
  ASSERT_EQ(0, posix_spawn(&run, QUOLMAP_PROGRAM, &actions, &attributes, argv.data(), environ));
  unsetenv("QUOL_REGISTRY");
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  const bool connected = silent.Connected(30);
  // A moment for the driver to send its first words and wait for the answer.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  kill(run, SIGINT);
  int status = 0;
  bool ended = false;
  const auto sent = std::chrono::steady_clock::now();
  while (!ended && std::chrono::steady_clock::now() - sent < std::chrono::seconds(5)) {
    ended = waitpid(run, &status, WNOHANG) == run;
    if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (!ended) {
    kill(run, SIGKILL);
    waitpid(run, &status, 0);
  }
  EXPECT_TRUE(connected) << "the run never reached the server";
  EXPECT_TRUE(ended) << "the run went on waiting for the server";
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT);
  EXPECT_FALSE(std::filesystem::exists(File("silent.png")));
}

// Connection files as people write them, through quolmap: a byte-order mark, and a database whose name holds
// a blank and a quote, draw as the plain file does; a key given twice (empty the first time), a READONLY or a
// port of no valid form and a file saved as UTF-16 are told by the line and what is wrong, with what to do,
// status 1; so is the fault of a file a saved map names, not as data gone.
TEST_F(ServerMapTest, ConnectionFilesAsPeopleWriteThemAreReadOrToldByTheirLine) {
  testsupport::WriteText(File("situation.csv"), "WKT,Symbol_ID,Name\n"
                                                "\"POINT (10.00 50.00)\",SFGPUCI----D---,A Company\n"
                                                "\"LINESTRING (9.96 49.96,9.98 50.08)\",GFGPGLP-------X,AMBER\n");
  const std::string name = "situation_" + std::to_string(std::random_device{}() % 1000000000u);
  hostgeodatabase::ConnectionProperties properties;
  ASSERT_EQ(S_OK, hostgeodatabase::ReadConnectionFile(platform::WidenUtf8(m_server), &properties));
  for (auto& [key, value] : properties)
    if (key == L"DATABASE") value = L"staff db's";
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "PostgreSQL", "-a_srs", "EPSG:4326", "-nln", name},
                                     hostgeodatabase::PostgresConnectionText(properties), File("situation.csv")));
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", name}, File("mine.gpkg"),
                                     File("situation.csv")));
  const Outcome file = Run({"map", "--data", File("mine.gpkg"), "--px", "300", "--out", File("file.png")});
  ASSERT_EQ(0, file.status) << file.err;
  // Drawn from the database of a blank and a quote, through a file saved with a byte-order mark.
  Rewrite(m_server, File("staff.kvx"), {{"DATABASE", "staff db's"}});
  std::string marked;
  {
    std::ifstream in(File("staff.kvx"));
    marked = "\xEF\xBB\xBF" + std::string(std::istreambuf_iterator<char>(in), {});
  }
  testsupport::WriteText(File("staff.kvx"), marked);
  const Outcome server = Run({"map", "--data", File("staff.kvx"), "--layer", name, "--px", "300", "--save",
                              File("staff.qmap"), "--out", File("server.png")});
  ASSERT_EQ(0, server.status) << server.err;
  EXPECT_EQ("", ImageDifference(PngImage(File("file.png")), PngImage(File("server.png"))));

  std::u16string wide = u"\uFEFFDATABASE=quol_layers\n";
  const struct {
    const char* what;
    std::map<std::string, std::string> changes;
    std::string added;
    std::vector<std::string> told;
  } cases[] = {
      {"PASSWORD given twice", {{"PASSWORD", ""}}, "PASSWORD=\nPASSWORD=x\n",
       {"Lines 5 and 6 of the connection file", "both give the key PASSWORD",
        "to do: keep the one of the two lines meant in"}},
      {"READONLY=maybe", {}, "READONLY=maybe\n",
       {"Line 6 of the connection file", "gives READONLY as \"maybe\", which is neither TRUE nor FALSE",
        "to do: write each line of", "READONLY (TRUE or FALSE)"}},
      {"port 0", {{"INSTANCE", "0"}}, "",
       {"gives INSTANCE (the port) as \"0\", which is no port: a port is a number from 1 to 65535",
        "to do: write each line of"}},
      {"a misspelt key", {}, "PASWORD=x\n",
       {"Line 6 of the connection file", "gives the key PASWORD", "to do: write each line of"}},
      {"UTF-16", {{"SERVER", ""}, {"INSTANCE", ""}, {"DATABASE", ""}, {"USER", ""}, {"PASSWORD", ""}},
       std::string(reinterpret_cast<const char*>(wide.data()), wide.size() * 2),
       {"is not a text file: it holds a NUL byte", "to do: save"}},
      {"an overlong slash", {{"DATABASE", "\xC0\xAFstaff"}}, "",
       {"Line 3 of the connection file", "holds bytes that are not UTF-8 text", "to do: save"}},
      {"TIMEOUT with no value", {}, "TIMEOUT=\n",
       {"Line 6 of the connection file", "gives TIMEOUT with no value", "to do: write each line of"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Rewrite(m_server, File("staff.kvx"), c.changes, c.added);
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"map", "--data", File("staff.kvx"), "--layer", name, "--out", File("told.png")},
          std::vector<std::string>{"map", "--load", File("staff.qmap"), "--out", File("told.png")}}) {
      SCOPED_TRACE(arguments[1]);
      const Outcome run = Run(arguments);
      EXPECT_EQ(1, run.status) << run.err;
      EXPECT_TRUE(HoldsAll(run.err, c.told)) << run.err;
      EXPECT_TRUE(HoldsAll(run.err, {"staff.kvx"})) << run.err;
      EXPECT_EQ(std::string::npos, run.err.find("put the data back")) << run.err;
      // What happened, then what to do: no HRESULT that says only that the call failed.
      EXPECT_EQ(std::string::npos, run.err.find("cause:")) << run.err;
      EXPECT_FALSE(std::filesystem::exists(File("told.png")));
    }
  }
}

// A connection file that others may read is warned of once a run, and only when it holds the password: a file
// without one, whose password libpq takes from PGPASSWORD, draws without a warning.
TEST_F(ServerMapTest, AReadableConnectionFileIsWarnedOfOnceAndOnlyWhenItHoldsThePassword) {
  const std::string geopackage = File("sample.gpkg");
  ASSERT_EQ(0, Run({"sample-data", "--out", geopackage}).status);
  const std::string suffix = "_" + std::to_string(std::random_device{}() % 1000000000u);
  CopyToServer(geopackage, {"force_elements", "c2_lines"}, suffix);
  hostgeodatabase::ConnectionProperties properties;
  ASSERT_EQ(S_OK, hostgeodatabase::ReadConnectionFile(platform::WidenUtf8(m_server), &properties));
  const std::string password = platform::NarrowUtf8(hostgeodatabase::PropertyValue(properties, L"PASSWORD"));
  const auto readable = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                        std::filesystem::perms::group_read | std::filesystem::perms::others_read;
  Rewrite(m_server, File("open.kvx"), {});
  std::filesystem::permissions(File("open.kvx"), readable);
  Rewrite(m_server, File("nopassword.kvx"), {{"PASSWORD", ""}});
  std::filesystem::permissions(File("nopassword.kvx"), readable);
  const std::vector<std::string> layers = {"--layer", "force_elements" + suffix, "--layer", "c2_lines" + suffix};
  std::vector<std::string> drawn = {"map", "--data", File("open.kvx"), "--px", "200", "--save", File("two.qmap"),
                                    "--out", File("two.png")};
  drawn.insert(drawn.end(), layers.begin(), layers.end());
  Surroundings withPassword;
  withPassword.through = {"PGPASSWORD=" + password};
  std::vector<std::string> without = {"map", "--data", File("nopassword.kvx"), "--px", "200", "--out", File("no.png")};
  without.insert(without.end(), layers.begin(), layers.end());
  const struct {
    const char* what;
    Surroundings around;
    std::vector<std::string> arguments;
    size_t warnings;
  } cases[] = {
      {"two tables", {}, drawn, 1},
      {"a document of two tables", {}, {"map", "--load", File("two.qmap"), "--out", File("loaded.png")}, 1},
      {"without the password", withPassword, without, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome run = Run(c.around, c.arguments);
    EXPECT_EQ(0, run.status) << run.err;
    size_t warnings = 0;
    for (size_t at = run.err.find("may be read by others"); at != std::string::npos;
         at = run.err.find("may be read by others", at + 1))
      ++warnings;
    EXPECT_EQ(c.warnings, warnings) << run.err;
  }
}

// The address of a local server's socket file in the folder, as libpq names it for the port.
sockaddr_un LocalServerAddress(const std::string& folder, const std::string& port) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string path = folder + "/.s.PGSQL." + port;
  if (path.size() < sizeof address.sun_path) path.copy(address.sun_path, path.size());
  return address;
}

// A proxy between quolmap and the server that passes the server's bytes on up to a count, summed over its
// connections, and then closes both sides of every connection (a link cut, a server stopped) or passes nothing
// more and holds them open (a server whose processes are stopped). Without a count it passes all and counts.
// It listens on the loopback address, or as the local server in a folder of its own, before the server's
// socket file in the server's folder.
class ServerProxy {
 public:
  enum class AtCount { Cut, Freeze };

  explicit ServerProxy(const std::string& serverPort) : m_serverPort(std::stoi(serverPort)) {
    m_listener = ListenOnLoopback(&m_port);
    Start();
  }
  ServerProxy(const std::string& serverPort, const std::string& serverFolder, const std::string& folder)
      : m_serverPort(std::stoi(serverPort)), m_serverFolder(serverFolder) {
    const sockaddr_un address = LocalServerAddress(folder, serverPort);
    m_listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_listener >= 0 && *address.sun_path &&
        bind(m_listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        listen(m_listener, 16) == 0)
      m_port = serverPort;
    Start();
  }
  ~ServerProxy() {
    if (m_thread.joinable()) {
      const char stop = 's';
      write(m_wake[1], &stop, 1);
      m_thread.join();
    }
    for (int fd : {m_listener, m_wake[0], m_wake[1]})
      if (fd >= 0) close(fd);
    for (const Pair& pair : m_pairs) Close(pair);
  }
  // The port it listens at; empty when it cannot listen.
  const std::string& Port() const { return m_port; }
  // From the next connection on, the count and what happens at it; 0 for none. The count so far starts again.
  void Set(size_t count, AtCount at) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_limit = count;
    m_at = at;
    m_passed = 0;
  }
  size_t Passed() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_passed;
  }

 private:
  struct Pair {
    int client, server;
  };

  static void Close(const Pair& pair) {
    close(pair.client);
    close(pair.server);
  }

  void Start() {
    if (m_port.empty()) return;
    pipe2(m_wake, O_CLOEXEC);
    m_thread = std::thread([this] { Run(); });
  }

  // A connection to the server as the proxy reaches it; -1 when none is made.
  int ConnectToServer() const {
    const bool local = !m_serverFolder.empty();
    const int server = socket(local ? AF_UNIX : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(m_serverPort));
    const sockaddr_un file = LocalServerAddress(m_serverFolder, std::to_string(m_serverPort));
    const int made = local ? connect(server, reinterpret_cast<const sockaddr*>(&file), sizeof file)
                           : connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    if (server >= 0 && made != 0) close(server);
    return made == 0 ? server : -1;
  }

  void Accept() {
    const int client = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) return;
    const int server = ConnectToServer();
    if (server < 0) {
      close(client);
      return;
    }
    m_pairs.push_back({client, server});
  }

  // Passes what one side has; false when the pair ends.
  bool Pass(int from, int to, bool fromServer) {
    char buffer[16384];
    size_t most = sizeof buffer;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (fromServer && m_limit) {
      if (m_passed >= m_limit) return m_at == AtCount::Freeze;
      most = std::min(most, m_limit - m_passed);
    }
    const ssize_t got = read(from, buffer, most);
    if (got <= 0) return false;
    for (ssize_t sent = 0; sent < got;) {
      const ssize_t n = write(to, buffer + sent, static_cast<size_t>(got - sent));
      if (n <= 0) return false;
      sent += n;
    }
    if (fromServer) m_passed += static_cast<size_t>(got);
    return !(fromServer && m_limit && m_passed >= m_limit && m_at == AtCount::Cut);
  }

  bool Frozen() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_limit && m_passed >= m_limit && m_at == AtCount::Freeze;
  }

  void Run() {
    for (;;) {
      const bool frozen = Frozen();
      std::vector<pollfd> polled = {{m_wake[0], POLLIN, 0}, {m_listener, POLLIN, 0}};
      for (const Pair& pair : m_pairs) {
        // Frozen, nothing is read: the bytes wait in the kernel as they would for a stopped server.
        polled.push_back({pair.client, static_cast<short>(frozen ? 0 : POLLIN), 0});
        polled.push_back({pair.server, static_cast<short>(frozen ? 0 : POLLIN), 0});
      }
      if (poll(polled.data(), polled.size(), -1) < 0) continue;
      if (polled[0].revents) return;
      bool cut = false;
      std::vector<Pair> kept;
      for (size_t i = 0; i < m_pairs.size(); ++i) {
        const Pair& pair = m_pairs[i];
        bool alive = true;
        if (frozen) {
          // Only a side that is gone (reset by a client that left) ends a frozen pair.
          const short gone = POLLHUP | POLLERR;
          if ((polled[2 + 2 * i].revents | polled[3 + 2 * i].revents) & gone) Close(pair);
          else kept.push_back(pair);
          continue;
        }
        if (polled[2 + 2 * i].revents) alive = Pass(pair.client, pair.server, false);
        if (alive && polled[3 + 2 * i].revents) {
          alive = Pass(pair.server, pair.client, true);
          cut = cut || !alive;
        }
        if (alive) kept.push_back(pair);
        else Close(pair);
      }
      m_pairs = std::move(kept);
      // A cut closes every connection.
      if (cut) {
        for (const Pair& pair : m_pairs) Close(pair);
        m_pairs.clear();
      }
      if (polled[1].revents) Accept();
    }
  }

  int m_serverPort;
  std::string m_serverFolder;  // the local server's, when reached through its socket file
  int m_listener = -1;
  int m_wake[2] = {-1, -1};
  std::string m_port;
  std::thread m_thread;
  std::vector<Pair> m_pairs;
  std::mutex m_mutex;
  size_t m_limit = 0;
  AtCount m_at = AtCount::Cut;
  size_t m_passed = 0;
};

// A table of 2,000 units on the server, read by map, globe and --load through a proxy that cuts the connection
// or freezes it at a share of the bytes a whole run reads: every run fails with status 1, naming the server and
// what to check, with nothing written; a frozen one after the file's TIMEOUT, telling the wait, also where the
// proxy stands as the local server, reached through its socket file (those were waited for without end). A
// whole run through either proxy draws every unit.
TEST_F(ServerMapTest, AConnectionLostOrFrozenWhileTheRowsAreReadFailsTheRun) {
  std::string csv = "WKT,Symbol_ID,Name\n";
  for (int i = 0; i < 2000; ++i)
    csv += "\"POINT (" + std::to_string(10 + (i % 50) * 0.02) + " " + std::to_string(50 + (i / 50) * 0.02) +
           ")\",SFGPUCI----D---,U" + std::to_string(i + 1) + "\n";
  testsupport::WriteText(File("units.csv"), csv);
  const std::string name = "units_" + std::to_string(std::random_device{}() % 1000000000u);
  hostgeodatabase::ConnectionProperties properties;
  ASSERT_EQ(S_OK, hostgeodatabase::ReadConnectionFile(platform::WidenUtf8(m_server), &properties));
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "PostgreSQL", "-a_srs", "EPSG:4326", "-nln", name},
                                     hostgeodatabase::PostgresConnectionText(properties), File("units.csv")));
  ServerProxy proxy(platform::NarrowUtf8(hostgeodatabase::PropertyValue(properties, L"INSTANCE")));
  ASSERT_FALSE(proxy.Port().empty());
  Rewrite(m_server, File("proxied.kvx"), {{"INSTANCE", proxy.Port()}}, "TIMEOUT=2\n");
  const std::vector<std::string> draw = {"--data", File("proxied.kvx"), "--layer", name, "--px"};
  std::vector<std::string> map = {"map"}, globe = {"globe"};
  map.insert(map.end(), draw.begin(), draw.end());
  map.push_back("300");
  globe.insert(globe.end(), draw.begin(), draw.end());
  globe.push_back("200x150");
  std::vector<std::string> saving = map;
  saving.insert(saving.end(), {"--save", File("units.qmap"), "--strict", "--out", File("whole.png")});
  const Outcome whole = Run(saving);
  ASSERT_EQ(0, whole.status) << whole.err;
  EXPECT_NE(std::string::npos, whole.out.find("drew 1 layer")) << whole.out;
  const size_t bytes = proxy.Passed();
  ASSERT_GT(bytes, 500000u) << "the units' rows pass the proxy";
  // A document reads less than the map that saved it.
  proxy.Set(0, ServerProxy::AtCount::Cut);
  const Outcome loaded = Run({"map", "--load", File("units.qmap"), "--strict", "--out", File("loaded.png")});
  ASSERT_EQ(0, loaded.status) << loaded.err;
  const size_t loadBytes = proxy.Passed();
  // The local server, as its own socket file in a folder of the proxy's, named by PGHOST; its role "postgres"
  // logs in there without a password.
  const std::string serverFolder = std::filesystem::path(m_server).parent_path().string();
  std::filesystem::create_directories(File("local"));
  ServerProxy localProxy(platform::NarrowUtf8(hostgeodatabase::PropertyValue(properties, L"INSTANCE")), serverFolder,
                         File("local"));
  ASSERT_FALSE(localProxy.Port().empty());
  Rewrite(m_server, File("local.kvx"), {{"SERVER", ""}, {"USER", "postgres"}, {"PASSWORD", ""}}, "TIMEOUT=2\n");
  // A run that waits without end fails the test.
  const std::vector<std::string> bounded = {"timeout", "-s", "KILL", "30"};
  Surroundings local;
  local.through = {"PGHOST=" + File("local")};
  local.through.insert(local.through.end(), bounded.begin(), bounded.end());
  std::vector<std::string> localMap = {"map", "--data", File("local.kvx"), "--layer", name, "--px", "300"};
  std::vector<std::string> localSaving = localMap;
  localSaving.insert(localSaving.end(), {"--save", File("local.qmap"), "--strict", "--out", File("local.png")});
  const Outcome localWhole = Run(local, localSaving);
  ASSERT_EQ(0, localWhole.status) << localWhole.err;
  EXPECT_NE(std::string::npos, localWhole.out.find("drew 1 layer")) << localWhole.out;
  ASSERT_GT(localProxy.Passed(), 500000u) << "the units' rows pass the local proxy";
  EXPECT_EQ("", ImageDifference(PngImage(File("whole.png")), PngImage(File("local.png"))));
  const struct {
    const char* what;
    std::vector<std::string> arguments;
    double share;  // of the bytes of the whole run, the map's or the document's
    ServerProxy::AtCount at;
    std::vector<std::string> told;
    bool local = false;  // through the local server's socket file
  } cases[] = {
      {"map cut late", map, 0.93, ServerProxy::AtCount::Cut,
       {"cannot be read whole: the connection to the server was lost", "cause: VEXO_E_SERVER_LOST",
        "to do: the server or something between closed the connection before all was read"}},
      {"map cut in the middle", map, 0.5, ServerProxy::AtCount::Cut,
       {"cause: VEXO_E_SERVER_LOST", "no connection to the server"}},
      {"globe cut late", globe, 0.93, ServerProxy::AtCount::Cut, {"cause: VEXO_E_SERVER_LOST", "to do: the server or"}},
      {"--load cut late", {"map", "--load", File("units.qmap")}, 0.93, ServerProxy::AtCount::Cut,
       {"cause: VEXO_E_SERVER_LOST", "to do: the server or"}},
      {"map frozen in the middle", map, 0.5, ServerProxy::AtCount::Freeze,
       {"the server gave no answer within 2 seconds while they were read", "cause: VEXO_E_SERVER_SILENT",
        "to do: the server gave no answer in time"}},
      {"--load frozen late", {"map", "--load", File("units.qmap")}, 0.93, ServerProxy::AtCount::Freeze,
       {"no answer within 2 seconds", "cause: VEXO_E_SERVER_SILENT"}},
      {"map frozen in the middle through the local socket", localMap, 0.5, ServerProxy::AtCount::Freeze,
       {"the server gave no answer within 2 seconds while they were read",
        "cause: VEXO_E_SERVER_SILENT", "to do: the server gave no answer in time"},
       true},
      {"--load frozen late through the local socket", {"map", "--load", File("local.qmap")}, 0.93,
       ServerProxy::AtCount::Freeze, {"no answer within 2 seconds", "cause: VEXO_E_SERVER_SILENT"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const bool load = c.arguments[1] == "--load";
    (c.local ? localProxy : proxy).Set(static_cast<size_t>(static_cast<double>(load ? loadBytes : bytes) * c.share), c.at);
    std::filesystem::remove(File("cut.png"));
    std::vector<std::string> arguments = c.arguments;
    arguments.insert(arguments.end(), {"--out", File("cut.png")});
    Surroundings around = local;
    if (!c.local) around.through = bounded;
    const Outcome run = Run(around, arguments);
    EXPECT_EQ(1, run.status) << run.err;
    EXPECT_TRUE(HoldsAll(run.err, c.told)) << run.err;
    EXPECT_TRUE(HoldsAll(run.err, {name, "SERVER and INSTANCE in " + File(c.local ? "local.kvx" : "proxied.kvx")}))
        << run.err;
    EXPECT_FALSE(std::filesystem::exists(File("cut.png")));
  }
}

// --record-standard on a server whose connection file says READONLY=TRUE tells why the standard is not recorded
// and what to do, status 3.
TEST_F(ServerMapTest, AStandardNotRecordedForReadOnlyInTheConnectionFileIsToldWhy) {
  const std::string geopackage = File("sample.gpkg");
  ASSERT_EQ(0, Run({"sample-data", "--out", geopackage}).status);
  const std::string suffix = "_" + std::to_string(std::random_device{}() % 1000000000u);
  CopyToServer(geopackage, {"force_elements"}, suffix);
  Rewrite(m_server, File("readonly.kvx"), {}, "READONLY=TRUE\n");
  const Outcome run = Run({"map", "--data", File("readonly.kvx"), "--layer", "force_elements" + suffix, "--px", "200",
                           "--record-standard", "--out", File("readonly.png")});
  EXPECT_EQ(3, run.status) << run.err;
  EXPECT_TRUE(HoldsAll(run.err, {"--record-standard: " + File("readonly.kvx") +
                                     " says READONLY=TRUE, so the standard is not recorded in its database",
                                 "to do: remove the line READONLY=TRUE from " + File("readonly.kvx")}))
      << run.err;
}

}  // namespace
}  // namespace quolmaptest
