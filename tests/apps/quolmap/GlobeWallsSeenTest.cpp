// Walls of tactical lines on quolmap globe, on data written by ogr2ogr, drawn wherever the camera sees them:
// from near above their tops, straight down and tilted, extruded and both ways.
#include <string>
#include <vector>

#include "tests/apps/quolmap/PngImage.h"
#include "tests/apps/quolmap/ProgramRun.h"
#include "tests/support/UserData.h"

namespace quolmaptest {
// Named apart from the other suites' (the tests are built in unity batches).
namespace globewallsseen {
namespace {

class GlobeWallsSeenTest : public QuolmapRun {
 protected:
  void SetUp() override { setenv("LP_NUM_THREADS", "2", 1); }
  // The globe of the data (none for the bare globe) in the mode, from the camera, into `out`.
  Outcome Globe(const std::string& data, const char* mode, const std::string& camera, const std::string& out) {
    std::vector<std::string> arguments = {"globe", "--camera", camera, "--px", "300x150", "--out", out};
    if (!data.empty()) arguments.insert(arguments.end(), {"--data", data, "--mode", mode});
    return Run(arguments);
  }
  // A line of the identifier from 9.98 to 10.02 E along 45 N, labelled ALPHA, as a GeoPackage.
  std::string WriteLine(const std::string& identifier) {
    testsupport::WriteText(File("line.csv"), "WKT,Symbol_ID,Name\n\"LINESTRING (9.98 45.0, 10.02 45.0)\"," +
                                                 identifier + ",ALPHA\n");
    const std::string data = File(identifier + ".gpkg");
    EXPECT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "lines"}, data, File("line.csv")));
    return data;
  }
};

// The pixels in which two frames of the same size differ.
int Differing(const std::string& a, const std::string& b) {
  const PngImage first(a), second(b);
  int differ = 0;
  for (int y = 0; y < first.Height(); ++y)
    for (int x = 0; x < first.Width(); ++x)
      if (!Near(first.Pixel(x, y), second.Pixel(x, y), 2)) ++differ;
  return differ;
}

// A phase line and a brigade boundary 3 km long straight below the camera and seen tilted 1 to 5 degrees: the
// top of the wall (5 km high) and its texts are drawn extruded (over the bare globe) and both ways (over the
// drape), from just under and just over 10 km up and from 7 km, and from the camera that the warning of one
// showing none of the features gave (7607 m). The near plane stood half way to the ground and cut off the whole
// wall from below 10 km, drawing the bare globe (the boundary its faint "X" alone), status 0.
TEST_F(GlobeWallsSeenTest, AWallIsDrawnFromNearAboveItsTop) {
  struct Case {
    const char* identifier;
    const char* camera;
  };
  const Case cases[] = {{"GFGPGLP-------X", "10,45,9500"},   {"GFGPGLP-------X", "10,45,10500"},
                        {"GFGPGLP-------X", "10,45,7000,1"}, {"GFGPGLP-------X", "10,45,7000,5"},
                        {"GFGPGLP-------X", "10,45,7607"},   {"GFGPGLB----H--X", "10,45,7000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.identifier) + " from " + c.camera);
    const std::string data = WriteLine(c.identifier);
    ASSERT_EQ(0, Globe("", nullptr, c.camera, File("bare.png")).status);
    const Outcome draped = Globe(data, "drape", c.camera, File("drape.png"));
    ASSERT_EQ(0, draped.status) << draped.err;
    for (const char* mode : {"extrude", "both"}) {
      SCOPED_TRACE(mode);
      const Outcome run = Globe(data, mode, c.camera, File("wall.png"));
      EXPECT_EQ(0, run.status) << run.err;
      EXPECT_EQ(std::string::npos, run.err.find("warning")) << run.err;
      // The wall's top line across the frame, at least: its width in pixels.
      EXPECT_GT(Differing(File("wall.png"), File(mode == std::string("both") ? "drape.png" : "bare.png")), 300);
    }
  }
}

}  // namespace
}  // namespace globewallsseen
}  // namespace quolmaptest
