// quolmap map on shapefiles whose tables GDAL reads whole: drawn whole and untold.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/apps/quolmap/PngImage.h"
#include "tests/apps/quolmap/ProgramRun.h"
#include "tests/support/UserData.h"

namespace quolmaptest::shapefiletables {
namespace {

namespace fs = std::filesystem;

class ShapefileTablesMapTest : public QuolmapRun {};

// Two units in Basra, one named "سلام" in Arabic letters (eight bytes of UTF-8), the other "CAV 2".
constexpr char kUnitsCsv[] =
    "WKT,Symbol_ID,UniqueDesignation\n"
    "\"POINT (47.80 30.00)\",SFGPUCI----E---,\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85\n"
    "\"POINT (47.90 30.00)\",SFGPUCI----E---,CAV 2\n";

// The units as ogr2ogr writes them in UTF-8, each field as wide as its longest text (the Arabic name fills its
// field to the last byte), changed as a row says: the .cpg naming UTF-8 removed, as a copy without it leaves the
// shapefile (GDAL reads its texts as they stand, UTF-8); the WKT column's field descriptor without a name (GDAL
// reads a field of no name). Each draws as the shapefile as written, status 0 and no word; the first was told
// "not UTF-8" with a remedy that recodes good data (the fields read a byte early, the name's last letter cut),
// and the second left out as garbled.
TEST_F(ShapefileTablesMapTest, AShapefileTableGdalReadsWholeIsDrawnWholeAndUntold) {
  const struct {
    const char* name;
    std::function<void(const fs::path& folder)> change;
  } rows[] = {
      {"no-cpg", [](const fs::path& folder) { ASSERT_TRUE(fs::remove(folder / "units.cpg")); }},
      {"unnamed-field",
       [](const fs::path& folder) {
         // The first descriptor, after the table's header of 32 bytes: its name of 11 bytes, NUL-padded.
         std::fstream dbf(folder / "units.dbf", std::ios::in | std::ios::out | std::ios::binary);
         dbf.seekp(32);
         dbf.write(std::string(11, '\0').data(), 11);
       }},
  };
  testsupport::WriteText(File("units.csv"), kUnitsCsv);
  auto map = [&](const fs::path& data, const std::string& out) {
    return Run({"map", "--data", data.string(), "--extent", "47.6,29.9,48.0,30.1", "--px", "500", "--out", File(out)});
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const fs::path folder = File(row.name);
    ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "ESRI Shapefile", "-lco", "ENCODING=UTF-8", "-lco", "RESIZE=YES",
                                        "-a_srs", "EPSG:4326", "-nln", "units"},
                                       folder.string(), File("units.csv")));
    const Outcome written = map(folder, std::string(row.name) + "-written.png");
    ASSERT_EQ(0, written.status) << written.err;
    row.change(folder);
    const Outcome changed = map(folder, std::string(row.name) + ".png");
    EXPECT_EQ(0, changed.status) << changed.err;
    EXPECT_EQ("", changed.err);
    EXPECT_EQ("", ImageDifference(PngImage(File(std::string(row.name) + "-written.png")),
                                  PngImage(File(std::string(row.name) + ".png"))));
  }
}

}  // namespace
}  // namespace quolmaptest::shapefiletables
