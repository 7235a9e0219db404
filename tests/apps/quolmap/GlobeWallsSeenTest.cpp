// Walls of tactical lines on quolmap globe, on data written by ogr2ogr, drawn wherever the camera sees them:
// from near above their tops, straight down and tilted, and over the horizon, extruded and both ways.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/apps/quolmap/CameraAim.h"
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

// Phase lines running north-south, 66 km long, east of a camera 1 km up looking east at a tilt of 88 degrees: its
// horizon lies 112.9 km off, and a wall's top (5 km high) is seen over it as far as 365 km. Within that their tops
// are drawn over the horizon, extruded and both ways, nothing told, status 0, at 69 W 45 S and at 27 E 50 N, and
// so is what the globe's facets show a little beyond the sphere's reach (400 km at 27 E 50 N, and the sliver of
// 22 pixels along the limb 400 km east of 69 W 45 S); beyond, nothing of them is drawn and they are told hidden by
// the earth, status 3, as they are draped from 200 km on. The 3D pass built only what lay within half the ground's
// size of the ground in view (about 170 km): from 200 km on nothing was drawn, and nothing told; what the facets
// showed beyond 365 km was told hidden, status 3, when none of the places along the line fell on it.
TEST_F(GlobeWallsSeenTest, WallsOverTheHorizonShowTheirTops) {
  struct Case {
    LonLat camera;
    double kilometres;  // east of the camera
    bool drawn;         // in extrude and both
    int least;          // pixels drawn at least, then
  };
  const Case cases[] = {{{-69, -45}, 200, true, 40},  {{-69, -45}, 340, true, 40}, {{-69, -45}, 400, true, 15},
                        {{-69, -45}, 430, false, 0},  {{27, 50}, 340, true, 40},   {{27, 50}, 400, true, 40},
                        {{27, 50}, 460, false, 0}};
  for (const Case& c : cases) {
    const std::string camera = CameraText(c.camera, 1000, 88, 90);
    SCOPED_TRACE(std::to_string(c.kilometres) + " km east of " + camera);
    const LonLat middle = Destination(c.camera, 90, c.kilometres * 1000);
    char csv[200];
    std::snprintf(csv, sizeof csv, "WKT,Symbol_ID,Name\n\"LINESTRING (%.6f %.6f, %.6f %.6f)\",GFGPGLP-------X,FAR\n",
                  middle.longitude, middle.latitude - 0.3, middle.longitude, middle.latitude + 0.3);
    testsupport::WriteText(File("far.csv"), csv);
    const std::string data = File("far" + std::to_string(&c - cases) + ".gpkg");
    ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "lines"}, data, File("far.csv")));
    ASSERT_EQ(0, Globe("", nullptr, camera, File("bare.png")).status);
    for (const char* mode : {"extrude", "both", "drape"}) {
      SCOPED_TRACE(mode);
      const bool drawn = c.drawn && mode != std::string("drape");
      const Outcome run = Globe(data, mode, camera, File("far.png"));
      EXPECT_EQ(drawn ? 0 : 3, run.status) << run.err;
      EXPECT_EQ(!drawn, run.err.find("hidden by the earth") != std::string::npos) << run.err;
      const int differing = Differing(File("far.png"), File("bare.png"));
      if (drawn) {
        EXPECT_GE(differing, c.least);
      } else {
        EXPECT_EQ(0, differing);
      }
    }
  }
}

}  // namespace
}  // namespace globewallsseen
}  // namespace quolmaptest
