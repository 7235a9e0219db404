// --select picks a unit where its frame is drawn only: at the unit's own point, where a headquarters' staff
// stands or from where --leader moved its frame, it selects nothing and tells where the frame is, in every
// coordinate system (the point met the feature's own by rounding in some, selecting it).
#include <string>
#include <vector>

#include "tests/apps/quolmap/ProgramRun.h"
#include "tests/support/UserData.h"

namespace quolmaptest {
namespace selectatframes {

class SelectAtFramesTest : public QuolmapRun {};

TEST_F(SelectAtFramesTest, AUnitsOwnPointSelectsNothingWhereItsFrameIsDrawnAway) {
  testsupport::WriteText(File("units.csv"), "WKT,Symbol_ID,Name\n"
                                            "\"POINT (28.52 70.15)\",SFGPUCI---AH---,TAC CP\n"
                                            "\"POINT (28.54 70.14)\",SFGPUCA---AF---,Bn HQ\n"
                                            "\"POINT (28.548 70.128)\",SFGPUCFM---D---,Mortars\n"
                                            "\"POINT (28.56 70.148)\",SFGPUCE----D---,Engineers\n");
  const std::string data = File("varanger.gpkg");
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "units"}, data, File("units.csv")));
  const struct {
    const char* at;
    bool leader;
    const char* name;
  } cases[] = {{"28.52,70.15", false, "TAC CP"},
               {"28.56,70.148", true, "Engineers"},
               {"28.560005,70.148002", true, "Engineers"}};  // some 0.3 m beside its point
  for (const char* srs : {"", "EPSG:4326", "EPSG:25835", "EPSG:3857"}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(srs) + " " + c.at);
      std::vector<std::string> arguments = {"map", "--data", data, "--extent", "28.4,70.08,28.7,70.2", "--px", "700",
                                            "--select", c.at, "--out", File("selected.png")};
      if (*srs) arguments.insert(arguments.end(), {"--srs", srs});
      if (c.leader) arguments.push_back("--leader");
      const Outcome run = Run(arguments);
      ASSERT_EQ(0, run.status) << run.err;
      EXPECT_TRUE(HoldsAll(run.out, {std::string("selected no symbol at ") + c.at + ": no frame is drawn there; ",
                                     std::string(c.name) + ") stands there, its frame drawn round "}))
          << run.out;
      EXPECT_EQ(std::string::npos, run.out.find("selected units")) << run.out;
    }
  }
}

}  // namespace selectatframes
}  // namespace quolmaptest
