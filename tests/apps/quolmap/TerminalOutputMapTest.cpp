// quolmap tells a terminal each phase and what it drew, and a log nothing.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/apps/quolmap/UserDataMap.h"

namespace quolmaptest::userdata::terminaloutput {
namespace {

// True when `text` holds the parts one after the other, with the first missing one in the failure message.
::testing::AssertionResult HoldsInOrder(const std::string& text, const std::vector<std::string>& parts) {
  size_t at = 0;
  for (const std::string& part : parts) {
    at = text.find(part, at);
    if (at == std::string::npos) return ::testing::AssertionFailure() << "no \"" << part << "\" in turn in:\n" << text;
    at += part.size();
  }
  return ::testing::AssertionSuccess();
}

TEST_F(UserDataMapTest, ATerminalIsShownEachPhaseAndTheCountOfFeaturesDrawnALogNothing) {
  testsupport::WriteText(File("units.csv"), kUnitsCsv);
  testsupport::WriteText(File("lines.csv"), kLinesCsv);
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GeoJSON"}, File("units.geojson"), File("units.csv")));
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GeoJSON"}, File("lines.geojson"), File("lines.csv")));
  Surroundings terminal;
  terminal.terminal = true;
  const std::vector<std::string> data = {"--data", File("units.geojson"), "--data", File("lines.geojson"), "--px",
                                         "200"};
  auto map = [&](const std::string& out) {
    std::vector<std::string> arguments = {"map"};
    arguments.insert(arguments.end(), data.begin(), data.end());
    arguments.insert(arguments.end(), {"--out", out});
    return arguments;
  };
  // The same file name in two folders, so that the files' checksums compare their bytes alone.
  std::filesystem::create_directories(File("terminal"));
  std::filesystem::create_directories(File("log"));
  const std::string shownPng = File("terminal/map.png"), loggedPng = File("log/map.png");
  const Outcome shown = Run(terminal, map(shownPng));
  ASSERT_EQ(0, shown.status) << shown.err;
  const std::string bar = "\rquolmap: [##############################] 3/3 features drawn\n";
  EXPECT_TRUE(HoldsInOrder(shown.err, {"quolmap: reading " + File("units.geojson") + "\n",
                                       "quolmap: reading " + File("lines.geojson") + "\n",
                                       "quolmap: framing the view: drawing the map, round 1\n", bar,
                                       "quolmap: drawing the map\n", bar, "quolmap: writing " + shownPng}));
  EXPECT_EQ(std::string::npos, shown.err.find("features drawn", shown.err.find("quolmap: writing")));
  // Away from a terminal the run says nothing of its own, and draws the same map.
  const Outcome logged = Run(map(loggedPng));
  ASSERT_EQ(0, logged.status);
  EXPECT_EQ("", logged.err);
  EXPECT_EQ(testsupport::Checksum(loggedPng), testsupport::Checksum(shownPng));

  setenv("LP_NUM_THREADS", "2", 1);
  std::vector<std::string> globe = {"globe"};
  globe.insert(globe.end(), data.begin(), data.end());
  globe.insert(globe.end(), {"--out", File("globe.png")});
  const Outcome onGlobe = Run(terminal, globe);
  ASSERT_EQ(0, onGlobe.status) << onGlobe.err;
  EXPECT_TRUE(HoldsInOrder(onGlobe.err, {"quolmap: reading " + File("units.geojson") + "\n",
                                         "quolmap: reading " + File("lines.geojson") + "\n",
                                         "quolmap: drawing the globe\n", bar, "quolmap: writing " + File("globe.png")}));
  globe.back() = File("globe-logged.png");
  const Outcome globeLogged = Run(globe);
  EXPECT_EQ(0, globeLogged.status);
  EXPECT_EQ("", globeLogged.err);
}

}  // namespace
}  // namespace quolmaptest::userdata::terminaloutput
