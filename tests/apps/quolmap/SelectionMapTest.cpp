// quolmap map --select prints the symbols drawn at a point.
#include <cstring>
#include <string>
#include <vector>

#include "tests/apps/quolmap/UserDataMap.h"

namespace quolmaptest::userdata::selection {
namespace {

// The stacking and leadering rules that --stack and --leader add are saved with their layers.
// --select prints what it selects: the layer, object id, identifier and unique designation of each symbol
// whose frame holds the point, and says so where none does.
TEST_F(UserDataMapTest, SelectedSymbolsArePrintedWithTheirObjectIdsIdentifiersAndNames) {
  const std::string data = UnitsGeoPackage("units");
  const Outcome hit = Run({"map", "--data", data, "--select", "10.1,50.04", "--px", "400", "--out", File("hit.png")});
  ASSERT_EQ(0, hit.status) << hit.err;
  EXPECT_NE(std::string::npos, hit.out.find("selected units: object id 2 (\"SHGPUCA----E---\": Enemy Tank)\n"))
      << hit.out;
  EXPECT_EQ(std::string::npos, hit.out.find("A Company")) << hit.out;
  const Outcome miss = Run({"map", "--data", data, "--select", "10.05,50.02", "--px", "400", "--out", File("miss.png")});
  ASSERT_EQ(0, miss.status) << miss.err;
  EXPECT_NE(std::string::npos, miss.out.find("selected no symbol at 10.05,50.02\n")) << miss.out;
  // Beside a copy in EPSG:3035 drawn first (the map is drawn in its system) the point is read as longitude and
  // latitude: the tank's point in EPSG:3035 is none, and selects nothing (it was taken as it stood, in the
  // map's system, and selected the tank).
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-t_srs", "EPSG:3035", "-nln", "units"}, File("laea.gpkg"), data));
  const Outcome mixed = Run({"map", "--data", File("laea.gpkg"), "--data", data, "--select", "4328164.4,2991964.1",
                             "--px", "400", "--out", File("mixed.png")});
  ASSERT_EQ(0, mixed.status) << mixed.err;
  EXPECT_EQ(std::string::npos, mixed.out.find("Enemy Tank")) << mixed.out;
  EXPECT_NE(std::string::npos, mixed.out.find("selected no symbol at 4328164.4,2991964.1: it has no place on the map: "
                                              "--select is read as longitude and latitude (WGS 84) for these data"))
      << mixed.out;
  const Outcome degrees = Run({"map", "--data", File("laea.gpkg"), "--data", data, "--select", "10.1,50.04", "--px",
                               "400", "--out", File("mixed.png")});
  ASSERT_EQ(0, degrees.status) << degrees.err;
  EXPECT_NE(std::string::npos, degrees.out.find("(\"SHGPUCA----E---\": Enemy Tank)\n")) << degrees.out;
}

// --select at the point of a unit whose frame is drawn away from it (a headquarters' on its staff, a unit that
// --leader moved into a column) found nothing without a word: it now tells where the frame is drawn, and that
// place selects it; a point where no unit stands says nothing more.
TEST_F(UserDataMapTest, SelectingAUnitsPointWhoseFrameIsDrawnAwayTellsWhereTheFrameIs) {
  const std::string data = UnitsGeoPackage("varanger", "WKT,Symbol_ID,Name\n"
                                                       "\"POINT (28.52 70.15)\",SFGPUCI---AH---,TAC CP\n"
                                                       "\"POINT (28.54 70.14)\",SFGPUCA---AF---,Bn HQ\n"
                                                       "\"POINT (28.548 70.128)\",SFGPUCFM---D---,Mortars\n"
                                                       "\"POINT (28.56 70.148)\",SFGPUCE----D---,Engineers\n");
  const struct {
    const char* at;
    bool leader;
    const char* told;  // "": nothing more
  } cases[] = {
      {"28.5202,70.1501", false, "units: object id 1 (\"SFGPUCI---AH---\": TAC CP) stands there, its frame drawn round "},
      {"28.5601,70.148", true, "units: object id 4 (\"SFGPUCE----D---\": Engineers) stands there, its frame drawn round "},
      {"28.45,70.1", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at);
    std::vector<std::string> arguments = {"map", "--data", data, "--srs", "EPSG:25835", "--extent",
                                          "28.4,70.08,28.7,70.2", "--px", "700", "--out", File("varanger.png")};
    if (c.leader) arguments.push_back("--leader");
    std::vector<std::string> at = arguments;
    at.insert(at.end(), {"--select", c.at});
    const Outcome run = Run(at);
    ASSERT_EQ(0, run.status) << run.err;
    const std::string none = std::string("selected no symbol at ") + c.at;
    if (!*c.told) {
      EXPECT_NE(std::string::npos, run.out.find(none + "\n")) << run.out;
      continue;
    }
    const size_t told = run.out.find(none + ": no frame is drawn there; " + c.told);
    ASSERT_NE(std::string::npos, told) << run.out;
    const size_t place = told + none.size() + std::string(": no frame is drawn there; ").size() + std::strlen(c.told);
    const std::string frame = run.out.substr(place, run.out.find(' ', place) - place);
    EXPECT_NE(std::string::npos, run.out.find(c.leader ? "(moved aside by --leader)" : "(a headquarters' frame, on its "
                                                                                       "staff above and beside its point)"))
        << run.out;
    std::vector<std::string> there = arguments;
    there.insert(there.end(), {"--select", frame});
    const Outcome selected = Run(there);
    const std::string unit = std::string(c.told).substr(0, std::string(c.told).find(" stands"));
    EXPECT_NE(std::string::npos, selected.out.find("selected " + unit + "\n"))
        << frame << "\n" << selected.out;
  }
}

// On a class of units and graphics of every shape, --select picks what is drawn at the point alone, in the
// system the data is drawn in as in another: the host's own selection of the tactical graphics' features
// took every feature of their classes.
TEST_F(UserDataMapTest, SelectingAPointPicksTheUnitsAndGraphicsDrawnThereAlone) {
  const std::string data = UnitsGeoPackage(
      "situation",
      "WKT,Symbol_ID,Name\n"
      "\"POINT (10.00 50.00)\",SFGPUCI----D---,A Company\n"
      "\"POINT (10.10 50.04)\",SHGPUCA----E---,Enemy Tank\n"
      "\"POINT (10.05 50.07)\",GFGPGPPC------X,C1\n"
      "\"LINESTRING (9.96 49.96,9.98 50.08)\",GFGPGLP-------X,AMBER\n"
      "\"POLYGON ((10.03 49.97,10.08 49.97,10.08 50.02,10.03 50.02,10.03 49.97))\",GFGPGAA-------X,OAK\n");
  const std::vector<std::string> every = {"A Company", "Enemy Tank", "C1", "AMBER", "OAK"};
  const struct {
    const char* at;
    const char* selected;  // "": none
  } cases[] = {
      {"10.1,50.04", "selected units (points), force elements: object id 2 (\"SHGPUCA----E---\": Enemy Tank)\n"},
      {"10.05,50.07", "selected units (points), tactical graphics: object id 3 (\"GFGPGPPC------X\": C1)\n"},
      {"9.97,50.02", "selected units (lines): object id 4 (\"GFGPGLP-------X\": AMBER)\n"},
      {"10.055,49.995", "selected units (areas): object id 5 (\"GFGPGAA-------X\": OAK)\n"},
      {"10.09,50.06", ""},
  };
  for (const char* srs : {"", "EPSG:3035"}) {
    for (const auto& c : cases) {
      std::vector<std::string> arguments = {"map", "--data", data, "--select", c.at, "--px", "400", "--out",
                                            File("selected.png")};
      if (*srs) arguments.insert(arguments.end(), {"--srs", srs});
      const Outcome run = Run(arguments);
      const std::string label = std::string(c.at) + " " + srs;
      ASSERT_EQ(0, run.status) << label << run.err;
      if (!*c.selected) {
        EXPECT_NE(std::string::npos, run.out.find(std::string("selected no symbol at ") + c.at + "\n"))
            << label << run.out;
      } else {
        EXPECT_NE(std::string::npos, run.out.find(c.selected)) << label << run.out;
      }
      for (const std::string& name : every) {
        if (std::string(c.selected).find(name) == std::string::npos) {
          EXPECT_EQ(std::string::npos, run.out.find(name)) << label << ": " << name << " selected\n" << run.out;
        }
      }
    }
  }
}

}  // namespace
}  // namespace quolmaptest::userdata::selection
