// quolmap map --load on the data of a saved map, a GeoPackage written by GDAL's translator from CSV: a loaded
// document leaves its data byte for byte as it was (also when the document is cut short and fails) unless
// --record-standard is given; data that is missing, cut short or no GeoPackage is named with its fault; and
// recording the standard in data that cannot be written says so, with status 3.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/apps/quolmap/ProgramRun.h"
#include "tests/support/UserData.h"

namespace quolmaptest {
namespace {

class MapDocumentDataTest : public QuolmapRun {
 protected:
  // A GeoPackage of two units and a phase line, and a document of its map.
  void SetUp() override {
    testsupport::WriteText(File("units.csv"),
                           "WKT,Symbol_ID,Name\n\"POINT (10.00 50.00)\",SFGPUCI----D---,A Company\n"
                           "\"POINT (10.10 50.04)\",SHGPUCA----E---,Enemy Tank\n");
    testsupport::WriteText(File("lines.csv"),
                           "WKT,Symbol_ID,Name\n\"LINESTRING (9.96 49.96,9.98 50.08)\",GFGPGLP-------X,AMBER\n");
    ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "units"}, data,
                                       File("units.csv")));
    ASSERT_EQ("", testsupport::Ogr2Ogr({"-update", "-a_srs", "EPSG:4326", "-nln", "lines"}, data, File("lines.csv")));
    const Outcome saved = Run({"map", "--data", data, "--px", "300", "--save", document, "--out", File("saved.png")});
    ASSERT_EQ(0, saved.status) << saved.err;
  }
  bool Recorded() const {
    const std::vector<std::string> names = testsupport::LayerNames(data);
    return std::find(names.begin(), names.end(), "VEXO_DatasetInfo") != names.end();
  }

  const std::string data = File("user.gpkg");
  const std::string document = File("map.qmap");
};

TEST_F(MapDocumentDataTest, ALoadedDocumentLeavesItsDataAsItWasUnlessTheStandardIsToBeRecorded) {
  const std::string before = testsupport::Checksum(data);
  const Outcome loaded = Run({"map", "--load", document, "--out", File("loaded.png")});
  ASSERT_EQ(0, loaded.status) << loaded.err;
  EXPECT_EQ(before, testsupport::Checksum(data));
  // A document cut short fails, and touches its data no more.
  std::ifstream in(document, std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  testsupport::WriteText(File("cut.qmap"), whole.substr(0, whole.size() / 2));
  EXPECT_EQ(1, Run({"map", "--load", File("cut.qmap"), "--out", File("cut.png")}).status);
  EXPECT_EQ(before, testsupport::Checksum(data));
  EXPECT_FALSE(Recorded());
  // Asked to, the layers record the standard in the data.
  const Outcome recorded = Run({"map", "--load", document, "--record-standard", "--out", File("recorded.png")});
  ASSERT_EQ(0, recorded.status) << recorded.err;
  EXPECT_TRUE(Recorded());
}

// Also for a document of force elements alone, whose layer is read without its data (where the map then drew
// nothing and said only that).
TEST_F(MapDocumentDataTest, DataThatIsMissingCutShortOrNoGeoPackageIsNamedWithItsFault) {
  const std::string units = File("units.qmap");
  const Outcome saved =
      Run({"map", "--data", data, "--layer", "units", "--px", "300", "--save", units, "--out", File("units.png")});
  ASSERT_EQ(0, saved.status) << saved.err;
  std::ifstream in(data, std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  struct Damage {
    const char* name;
    const char* fault;
  };
  for (const Damage& damage : {Damage{"missing", "There is no GeoPackage at"},
                               Damage{"cut short", "is not a GeoPackage that can be opened"},
                               Damage{"text", "is not a GeoPackage that can be opened"}}) {
    SCOPED_TRACE(damage.name);
    std::filesystem::remove(data);
    if (std::string(damage.name) == "cut short") testsupport::WriteText(data, whole.substr(0, whole.size() / 3));
    if (std::string(damage.name) == "text") testsupport::WriteText(data, "a note, not a database\n");
    for (const std::string& loaded : {document, units}) {
      const Outcome run = Run({"map", "--load", loaded, "--out", File("damaged.png")});
      EXPECT_EQ(1, run.status);
      EXPECT_TRUE(HoldsAll(run.err, {"cannot open the map document", "The data of a layer cannot be opened",
                                     "of \"" + data + "\"", damage.fault}))
          << loaded << ": " << run.err;
    }
  }
}

// Data that cannot be written records nothing: told, and the status is 3 (the request was not carried out), for
// the data given and for a document's.
TEST_F(MapDocumentDataTest, RecordingTheStandardInDataThatCannotBeWrittenSaysSo) {
  const std::string json = File("units.geojson");
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GeoJSON"}, json, File("units.csv")));
  const Outcome saved = Run({"map", "--data", json, "--px", "300", "--save", File("json.qmap"), "--out", File("a.png")});
  ASSERT_EQ(0, saved.status) << saved.err;
  for (const std::vector<std::string>& source : {std::vector<std::string>{"--data", json, "--px", "300"},
                                                 std::vector<std::string>{"--load", File("json.qmap")}}) {
    SCOPED_TRACE(source[0]);
    std::vector<std::string> arguments = {"map", "--record-standard", "--out", File("json.png")};
    arguments.insert(arguments.begin() + 1, source.begin(), source.end());
    const Outcome run = Run(arguments);
    EXPECT_EQ(3, run.status) << run.err;
    EXPECT_TRUE(HoldsAll(run.err, {"warning: --record-standard: ", "units.geojson cannot be written here, so the "
                                                                    "standard is not recorded in it"}));
    EXPECT_TRUE(std::filesystem::exists(File("json.png")));
  }
  const Outcome writable =
      Run({"map", "--data", data, "--record-standard", "--px", "300", "--out", File("gpkg.png")});
  ASSERT_EQ(0, writable.status) << writable.err;
  EXPECT_EQ(std::string::npos, writable.err.find("--record-standard")) << writable.err;
}

}  // namespace
}  // namespace quolmaptest
