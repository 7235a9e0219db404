// Symbols drawn with the system database on the test run's server: a home of the core library holding only
// "quolCore.kvx" (QUOL_TEST_SYSTEM_DATABASE names the connection file the generator wrote) against the
// build's home with the file geodatabase, image for image.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/apps/quolmap/PngImage.h"
#include "tests/apps/quolmap/ProgramRun.h"

namespace quolmaptest {
namespace {

namespace fs = std::filesystem;

// Identifiers of every warfighting dimension and the four affiliations, present and anticipated, with
// echelons and mobility.
const char* const kIdentifiers[] = {
    "SFAPM----------", "SHAAMFD--------", "SNAPMHUL-------", "SUAPWMCM-------", "SFGPU----------",
    "SHGAUCAWA------", "SNGPUCVRUL-----", "SUGPUCECT------", "SFGPUCFTC------", "SHGAUCRC-------",
    "SNGPUUACSA-----", "SUGPUULS-------", "SFGPUSAJT------", "SHGAUSALT------", "SFGPEWMATE-----",
    "SNGPEVATLR-----", "SFGPIRM--------", "SFSPC----------", "SHSASP---------", "SUUPS----------",
    "SFUPWMF--------", "SHPAS----------", "SNFPA----------", "SFGPUCI----D---", "SHGPUCA----E---",
    "SFGPUCR---MO---", "SFGPEVAT--NS---"};

class ServerSheetTest : public ::testing::Test {
 protected:
  // Two registries of the product libraries: one with the build's core library, one with a copy of it in a
  // home of its own that holds the server's connection file and no database file.
  static void SetUpTestSuite() {
    const char* connection = std::getenv("QUOL_TEST_SYSTEM_DATABASE");
    if (!connection) return;
    s_root = std::make_unique<testsupport::TempDirectory>();
    const fs::path home = s_root->Path() / "core";
    fs::create_directories(home);
    fs::copy_file(testsupport::LibraryPath("quolcore2.so"), home / "quolcore2.so");
    fs::copy_file(connection, home / "quolCore.kvx");
    fs::permissions(home / "quolCore.kvx", fs::perms::owner_read | fs::perms::owner_write);
    for (bool server : {false, true}) {
      std::vector<std::string> libraries;
      for (const std::string& library : ProductLibraries())
        libraries.push_back(server && library == "quolcore2.so" ? (home / library).string()
                                                                : testsupport::LibraryPath(library).string());
      const Outcome registered = RunProgram(Launch{QUOLREG_PROGRAM, Registry(server), std::nullopt}, libraries, s_root->Path());
      ASSERT_EQ(0, registered.status) << registered.err;
    }
  }
  static void TearDownTestSuite() { s_root.reset(); }
  static std::string Registry(bool server) { return (s_root->Path() / (server ? "server-registry" : "file-registry")).string(); }

  void SetUp() override {
    ASSERT_TRUE(s_root) << "the system database is not on a test server (QUOL_TEST_SYSTEM_DATABASE names no "
                           "connection file)";
  }

  // quolmap sheet of the identifiers into `outdir`, with the system database on the server or in the file.
  Outcome Sheet(bool server, const std::vector<std::string>& options, const std::string& outdir) const {
    std::ofstream list(m_temp.Path() / "ids.tsv");
    for (const char* id : kIdentifiers) list << id << "\n";
    list.close();
    std::vector<std::string> arguments = {"sheet", "--ids", (m_temp.Path() / "ids.tsv").string(), "--outdir",
                                          (m_temp.Path() / outdir).string()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    return RunProgram(Launch{QUOLMAP_PROGRAM, Registry(server), std::nullopt}, arguments, m_temp.Path());
  }

  static std::unique_ptr<testsupport::TempDirectory> s_root;
  testsupport::TempDirectory m_temp;
};

std::unique_ptr<testsupport::TempDirectory> ServerSheetTest::s_root;

TEST_F(ServerSheetTest, TheServerDrawsTheSameImagesAsTheFileGeodatabase) {
  struct Case {
    const char* name;
    std::vector<std::string> options;
  };
  const Case cases[] = {{"small", {"--px", "64"}}, {"large with heavy frames", {"--px", "160", "--frame-width", "4"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome file = Sheet(false, c.options, "file");
    const Outcome server = Sheet(true, c.options, "server");
    ASSERT_EQ(0, file.status) << file.err;
    ASSERT_EQ(0, server.status) << server.err;
    for (const char* id : kIdentifiers) {
      SCOPED_TRACE(id);
      const PngImage fromFile(m_temp.Path() / "file" / (std::string(id) + ".png"));
      const PngImage fromServer(m_temp.Path() / "server" / (std::string(id) + ".png"));
      ASSERT_GT(fromFile.Width(), 0);
      EXPECT_GT(fromFile.Count([](const Rgb& p) { return !IsWhite(p); }), fromFile.Width()) << "a symbol is drawn";
      EXPECT_EQ("", ImageDifference(fromFile, fromServer));
    }
  }
}

}  // namespace
}  // namespace quolmaptest
