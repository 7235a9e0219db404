// quolmap map of a 24 km cold front in UTM metres, written by GDAL's translator from CSV, in views far smaller
// than the front's ticks (a box of a few centimetres on the front, and the box a user gives in degrees by
// mistake): the few ticks about the view are drawn and the run ends as soon as one of the whole front's, and
// a box far smaller than a pixel of the whole data is warned of, naming the likely mix-up; and a long phase
// line and long scalloped lines seen closely.
#include <ostream>
#include <string>
#include <vector>

#include "tests/apps/quolmap/PngImage.h"
#include "tests/apps/quolmap/ProgramRun.h"
#include "tests/support/UserData.h"

namespace quolmaptest {
namespace {

class TinyViewMapTest : public QuolmapRun {
 protected:
  // The front from (500000, 5400000) to 24 km east, in UTM zone 32 N.
  std::string FrontData() {
    testsupport::WriteText(File("front.csv"),
                           "WKT,Symbol_ID\n"
                           "\"LINESTRING (500000 5400000,506000 5400400,512000 5399800,518000 5400300,524000 "
                           "5400000)\",WA--PFC--------\n");
    EXPECT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:32632", "-nln", "fronts"}, File("front.gpkg"),
                                       File("front.csv")));
    return File("front.gpkg");
  }
  static int InkedCount(const PngImage& image) {
    return image.Count([](const Rgb& p) { return p[0] < 200 || p[1] < 200 || p[2] < 200; });
  }
};

TEST_F(TinyViewMapTest, AViewOfCentimetresOnTheFrontDrawsTheTicksAboutIt) {
  const std::string data = FrontData();
  // 4 cm about a point of the first segment (y = 5400000 + x / 15 there).
  const Outcome run = Run({"map", "--data", data, "--extent", "503000,5400199.98,503000.04,5400200.02", "--px",
                           "300", "--out", File("tiny.png")});
  ASSERT_EQ(0, run.status) << run.err;
  EXPECT_GT(InkedCount(PngImage(File("tiny.png"))), 300) << "the front and its tick show in the view";
  EXPECT_NE(std::string::npos, run.err.find("warning: --extent is 0.04 across, far smaller than a pixel"))
      << run.err;
  EXPECT_NE(std::string::npos,
            run.err.find("are its numbers in the data's coordinates, those of WGS 84 / UTM zone 32N (EPSG:32632)?"))
      << run.err;
}

TEST_F(TinyViewMapTest, DegreesGivenForUtmDataAreWarnedOfAsTheLikelyMixUp) {
  const std::string data = FrontData();
  const Outcome run =
      Run({"map", "--data", data, "--extent", "9.05,48.7,9.35,48.8", "--px", "300", "--out", File("degrees.png")});
  EXPECT_TRUE(HoldsAll(run.err, {"quolmap: warning: --extent is 0.3 across, far smaller than a pixel",
                                 "its numbers look like longitude and latitude, but the data's coordinates are "
                                 "those of WGS 84 / UTM zone 32N (EPSG:32632); give the box in them"}));
  // A box of the data's own scale is not warned of.
  const Outcome fitting = Run({"map", "--data", data, "--extent", "502000,5399000,508000,5401000", "--px", "300",
                               "--out", File("fitting.png")});
  ASSERT_EQ(0, fitting.status) << fitting.err;
  EXPECT_EQ(std::string::npos, fitting.err.find("--extent")) << fitting.err;
}

// A 300 km phase line seen at half a metre a pixel about its middle vertex: the segment on from it rises 10°
// in the view as it does on the ground, its far vertex some 600,000 pixels off.
TEST_F(TinyViewMapTest, AViewOfMetresOnALongLineDrawsItsSegmentsAtTheirSlopes) {
  testsupport::WriteText(File("phase.csv"), "WKT,Symbol_ID\n"
                                            "\"LINESTRING (500000 5200000,500000 5500000,795442 5552094)\","
                                            "GFGPGLP-------X\n");
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:32632", "-nln", "phase_lines"},
                                     File("phase.gpkg"), File("phase.csv")));
  const Outcome run = Run({"map", "--data", File("phase.gpkg"), "--extent", "499750,5499750,500250,5500250", "--px",
                           "1000", "--out", File("phase.png")});
  ASSERT_EQ(0, run.status) << run.err;
  const PngImage image(File("phase.png"));
  auto inked = [](const Rgb& p) { return p[0] < 200 || p[1] < 200 || p[2] < 200; };
  // The vertex at the view's middle, the segment on towards the right edge (y = 500 - (x - 500) tan 10°).
  for (int x = 550; x <= 950; x += 100) {
    SCOPED_TRACE(x);
    const int y = static_cast<int>(500 - (x - 500) * 0.17633);
    EXPECT_GT(image.CountIn({x, y - 3, x + 1, y + 4}, inked), 0) << "on the rising segment";
    EXPECT_EQ(0, image.CountIn({x, 496, x + 1, 505}, inked)) << "drawn level";
  }
  EXPECT_GT(image.CountIn({495, 600, 506, 1000}, inked), 300) << "the segment from the south";
}

// A view of a long segment of scalloped lines, the line to its far vertices and the same line cut 1.5 km either
// side of the view's middle (or at the vertex in view).
struct LongSegmentView {
  const char* name;
  const char* far;
  const char* cut;
};
void PrintTo(const LongSegmentView& c, std::ostream* os) { *os << c.name; }

class TinyViewScallopsTest : public TinyViewMapTest, public ::testing::WithParamInterface<LongSegmentView> {};

// Scalloped lines seen at half a metre a pixel with their vertices 1,000,000 pixels off (a line of 1,000 km)
// draw their scallops as they do with them 3,000 pixels off: one a cell, not spread out along the whole line;
// so too seen near either end of the long segment, its vertex in the view or just beyond it, where the view
// shows the cells from the segment's first or up to its last.
TEST_P(TinyViewScallopsTest, ALongScallopedLineSeenCloselyKeepsItsScallops) {
  const LongSegmentView& c = GetParam();
  const char* identifiers[] = {"GFGPGLF-------X", "GFGPGLC-------X", "WO--ILUC-------"};
  // The same line, y = 5500000 + x / 100000, to far vertices and cut near the view.
  const char* lines[] = {c.far, c.cut};
  for (const char* identifier : identifiers) {
    SCOPED_TRACE(identifier);
    int ink[2] = {0, 0};
    for (int near = 0; near < 2; ++near) {
      const std::string name = std::string(identifier).substr(0, 8) + (near ? "-near" : "-far");
      testsupport::WriteText(File(name + ".csv"), std::string("WKT,Symbol_ID\n\"") + lines[near] + "\"," +
                                                      identifier + "\n");
      ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:32632", "-nln", "lines"},
                                         File(name + ".gpkg"), File(name + ".csv")));
      const Outcome run = Run({"map", "--data", File(name + ".gpkg"), "--extent", "499750,5499750,500250,5500250",
                               "--px", "1000", "--out", File(name + ".png")});
      ASSERT_EQ(0, run.status) << run.err;
      ink[near] = InkedCount(PngImage(File(name + ".png")));
    }
    EXPECT_GT(ink[1], 2000) << "the scallops show";
    EXPECT_NEAR(ink[0], ink[1], 0.05 * ink[1]) << "the ink of the line to far vertices against the one cut nearby";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Views, TinyViewScallopsTest,
    ::testing::Values(LongSegmentView{"AtItsMiddle", "LINESTRING (0 5500000,1000000 5500010)",
                                      "LINESTRING (498500 5500004.985,501500 5500005.015)"},
                      LongSegmentView{"NearItsFirstVertexInView", "LINESTRING (499900 5500004.999,1500000 5500015)",
                                      "LINESTRING (499900 5500004.999,501500 5500005.015)"},
                      LongSegmentView{"NearItsLastVertexBeyondTheView", "LINESTRING (-500000 5499995,500300 5500005.003)",
                                      "LINESTRING (498500 5500004.985,500300 5500005.003)"},
                      LongSegmentView{"NearItsFirstVertexBeyondTheView", "LINESTRING (499700 5500004.997,1500000 5500015)",
                                      "LINESTRING (499700 5500004.997,501500 5500005.015)"}),
    [](const ::testing::TestParamInfo<LongSegmentView>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quolmaptest
