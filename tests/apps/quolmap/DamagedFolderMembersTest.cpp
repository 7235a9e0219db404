// A folder of shapefiles whose member is damaged or changed is drawn with the member told: a .dbf whose header
// counts fewer rows than the shapes (the shapes beyond lost without a word), a .dbf left alone by a member that
// lost its shapes, a part that may not be read (not damaged), a member whose symbol field is named otherwise (it
// refused the whole folder); and a part that is no file (a named pipe, a link to /dev/zero), which hung the
// run, refuses the folder with its name.
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/apps/quolmap/ProgramRun.h"
#include "tests/support/UserData.h"

namespace quolmaptest {
namespace damagedfoldermembers {

namespace fs = std::filesystem;

constexpr char kUnits[] =
    "WKT,Symbol_ID,Name\n"
    "\"POINT (10.00 50.00)\",SFGPUCI----D---,A Coy\n"
    "\"POINT (10.01 50.00)\",SFGPUCR----D---,B Coy\n"
    "\"POINT (10.02 50.00)\",SFGPUCA----D---,C Coy\n";

class DamagedFolderMembersTest : public QuolmapRun {
 protected:
  // A folder of two shapefiles of three units each, units and other, as ogr2ogr writes them.
  fs::path Folder(const std::string& name, const char* otherCsv = kUnits) {
    const fs::path folder = File(name);
    fs::create_directory(folder);
    testsupport::WriteText(File("units.csv"), kUnits);
    testsupport::WriteText(File("other.csv"), otherCsv);
    for (const char* member : {"units", "other"})
      EXPECT_EQ("", testsupport::Ogr2Ogr({"-f", "ESRI Shapefile", "-a_srs", "EPSG:4326", "-oo", "GEOM_POSSIBLE_NAMES=WKT",
                                          "-nln", member},
                                         (folder / (std::string(member) + ".shp")).string(),
                                         File(std::string(member) + ".csv")));
    return folder;
  }
  static void CountRows(const fs::path& dbf, uint32_t rows) {
    std::fstream file(dbf, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(4);
    for (int i = 0; i < 4; ++i) file.put(static_cast<char>(rows >> (8 * i) & 0xFF));
  }
};

TEST_F(DamagedFolderMembersTest, TheMemberIsToldAndTheRestDrawn) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& folder)> change;
    std::vector<std::string> told;
    std::vector<std::string> through;
  };
  const std::vector<std::string> unprivileged = {"/usr/bin/unshare", "--user", "--map-user=65534",
                                                 "--map-group=65534"};
  const Case cases[] = {
      {"one row counted", [](const fs::path& f) { CountRows(f / "other.dbf", 1); },
       {"other.dbf, its table, is damaged (its header counts 1 row for the 3 shapes of other.shx)"}, {}},
      {"none counted", [](const fs::path& f) { CountRows(f / "other.dbf", 0); },
       {"other.dbf, its table, is damaged (its header counts 0 rows for the 3 shapes of other.shx)"}, {}},
      {"table left alone",
       [](const fs::path& f) {
         for (const char* part : {"other.shp", "other.shx", "other.prj"}) fs::remove(f / part);
       },
       {"other: 3 of 3 features left out, its shapes are lost, other.dbf left alone (other.shp and other.shx are "
        "missing"},
       {}},
      {"table not to be read",
       [](const fs::path& f) {
         fs::permissions(f, fs::perms::all);
         for (const auto& entry : fs::directory_iterator(f)) fs::permissions(entry.path(), fs::perms::all);
         fs::permissions(f / "other.dbf", fs::perms::none);
       },
       {"other.dbf may not be read (Permission denied)"}, unprivileged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string named = c.name;
    std::replace(named.begin(), named.end(), ' ', '-');
    const fs::path folder = Folder(named);
    c.change(folder);
    Surroundings around;
    around.through = c.through;
    if (!c.through.empty()) fs::permissions(Scratch(), fs::perms::all);
    const Outcome run = Run(around, {"map", "--data", folder.string(), "--px", "200", "--out", (folder / "map.png").string()});
    EXPECT_EQ(3, run.status) << run.err;
    EXPECT_TRUE(HoldsAll(run.out, {"drew 1 layer"})) << run.out;
    EXPECT_TRUE(HoldsAll(run.err, c.told)) << run.err;
    EXPECT_EQ(1, Run(around, {"map", "--data", folder.string(), "--strict", "--out", (folder / "strict.png").string()})
                     .status);
  }
}

TEST_F(DamagedFolderMembersTest, AMemberWhoseSymbolFieldIsNamedOtherwiseIsToldAndTheRestDrawn) {
  const fs::path folder = Folder("sidc", "WKT,SIDC,Name\n\"POINT (10.01 50.01)\",SHGPUCA----D---,Enemy\n");
  const Outcome run = Run({"map", "--data", folder.string(), "--px", "200", "--out", File("sidc.png")});
  EXPECT_EQ(3, run.status) << run.err;
  EXPECT_TRUE(HoldsAll(run.out, {"drew 1 layer"})) << run.out;
  EXPECT_TRUE(HoldsAll(run.err, {"warning: other: 1 of 1 feature left out, it has no field Symbol_ID: name the text "
                                 "field of symbol identifiers with --field (the text fields of other: WKT, SIDC, "
                                 "Name)"}))
      << run.err;
  const Outcome named = Run({"map", "--data", folder.string(), "--field", "SIDC", "--px", "200", "--out",
                             File("named.png")});
  EXPECT_EQ(3, named.status) << named.err;
  EXPECT_TRUE(HoldsAll(named.err, {"warning: units: 3 of 3 features left out, it has no field SIDC"})) << named.err;
}

TEST_F(DamagedFolderMembersTest, APartThatIsNoFileRefusesTheFolderWithoutWaiting) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& part)> make;
    std::string told;
  };
  const Case cases[] = {
      {"pipe", [](const fs::path& part) { mkfifo(part.c_str(), 0644); }, "which is a named pipe (FIFO), not a file"},
      {"device", [](const fs::path& part) { fs::create_symlink("/dev/zero", part); },
       "which is a link to /dev/zero, a device, not a file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = Folder(c.name);
    fs::remove(folder / "other.dbf");
    c.make(folder / "other.dbf");
    Surroundings around;
    around.through = {"/usr/bin/timeout", "60"};  // a run that hangs ends with 124
    for (const fs::path& data : {folder, folder / "units.shp"}) {
      const Outcome run = Run(around, {"map", "--data", data.string(), "--out", File("nofile.png")});
      EXPECT_EQ(1, run.status) << run.err;
      EXPECT_TRUE(HoldsAll(run.err, {"holds other.dbf, " + c.told, "Move it out of the folder"})) << run.err;
    }
  }
}

}  // namespace damagedfoldermembers
}  // namespace quolmaptest
