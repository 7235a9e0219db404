// quolmap map drawing feature classes of the test run's server (QUOL_TEST_SERVER names its connection file):
// the sample data's classes copied there draw as they do from the GeoPackage.
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>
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
    std::vector<std::string> fromFile = {"map", "--data", geopackage, "--px", "500", "--out", File("file.png")};
    std::vector<std::string> fromServer = {"map", "--data", m_server, "--px", "500", "--out", File("server.png")};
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
    ASSERT_EQ(500, a.Width());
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

}  // namespace
}  // namespace quolmaptest
