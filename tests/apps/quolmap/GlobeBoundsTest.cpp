// The bounds of what quolmap globe builds, seen through the program on data written by ogr2ogr: a boundary that
// zigzags along 45 N, a turn at every vertex so that every segment carries its echelon marker, is refused before
// it is built when it brings more than a graphic or the 3D display takes, told as one feature, and drawn when it
// brings less; and a camera given as no text is refused as such.
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/apps/quolmap/PngImage.h"
#include "tests/apps/quolmap/ProgramRun.h"
#include "tests/support/UserData.h"

namespace quolmaptest {
// Named apart from the other suites' (the tests are built in unity batches).
namespace globebounds {
namespace {

constexpr char kBrigadeBoundary[] = "GFGPGLB----H--X";
constexpr char kOverTheLine[] = "20,45,20000";

class GlobeBoundsTest : public QuolmapRun {
 protected:
  void SetUp() override { setenv("LP_NUM_THREADS", "2", 1); }

  // A brigade boundary of `vertices` zigzagging 0.002 degrees either side of 45 N from 19.95 to 20.05 E, in a
  // GeoPackage of its own.
  std::string Zigzag(int vertices) const {
    std::ostringstream json;
    json.precision(10);
    json << R"({"type":"FeatureCollection","features":[{"type":"Feature","properties":{"Symbol_ID":")"
         << kBrigadeBoundary << R"(","Name":"Z"},"geometry":{"type":"LineString","coordinates":[)";
    for (int i = 0; i < vertices; ++i)
      json << (i ? "," : "") << "[" << 19.95 + 0.1 * i / (vertices - 1) << "," << (i % 2 ? 45.002 : 44.998) << "]";
    json << "]}}]}";
    const std::string name = "zigzag" + std::to_string(vertices);
    testsupport::WriteText(File(name + ".geojson"), json.str());
    const std::string data = File(name + ".gpkg");
    EXPECT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "lines"}, data,
                                       File(name + ".geojson")));
    return data;
  }
};

// Ink that is neither the globe's blue nor its grid's white: the boundary's.
int Inked(const PngImage& image) {
  return image.Count([](const Rgb& p) { return !Near(p, Rgb{46, 94, 150}, 30) && !(p[0] > 200 && p[2] > 200); });
}

// A boundary of 300,000 vertices seen whole from 20 km on 800 x 600 pixels would carry some 300,000 markers, more than the 50,000
// figures a graphic may have: its every segment was built, cut for its marker, before the markers were counted
// (10^6 vertices: 16-19 s and 1.94 GiB drawn both ways, only to be refused). The markers in view are counted
// first now, and the boundary is refused unbuilt draped, both ways and in the default view, within a heap its
// building does not fit in, told with the reason, status 1 (nothing else to draw); extruded, the 3D pass refused it
// so before.
TEST_F(GlobeBoundsTest, AZigzagOfMoreMarkersThanAGraphicTakesIsRefusedUnbuilt) {
  const std::string data = Zigzag(300000);
  Surroundings limited;
#if !defined(__SANITIZE_ADDRESS__)
  limited.through = {"/usr/bin/prlimit", "--data=700000000"};
#endif
  const std::vector<std::vector<std::string>> views = {
      {"--mode", "drape", "--camera", kOverTheLine}, {"--mode", "both", "--camera", kOverTheLine}, {}};
  for (const std::vector<std::string>& view : views) {
    std::vector<std::string> arguments = {"globe", "--data", data, "--px", "800x600", "--out", File("z.png")};
    arguments.insert(arguments.end(), view.begin(), view.end());
    const Outcome run = Run(limited, arguments);
    SCOPED_TRACE(view.empty() ? "the default view" : view[1]);
    EXPECT_EQ(1, run.status) << run.err;
    EXPECT_NE(std::string::npos, run.err.find("lines: 1 of 1 feature left out, draws nothing: the graphic would have "
                                              "more than 50000 figures"))
        << run.err;
  }
}

// From 20 km on 800 x 600 pixels a boundary of 20,000 vertices brings some 60,000 parts into the 3D display's view (two pieces of
// every segment about its marker, and the marker), more than the 40,000 it takes of a layer: its 3D graphics were
// built, 28 s and 0.99 GiB, and 19,997 of its parts left out, told as as many "lines or areas". Its graphic is now
// left out of 3D as it is built, told as one feature, the drape drawing it both ways; one of 2,000 vertices
// (some 6,000 parts) is drawn in 3D as before.
TEST_F(GlobeBoundsTest, AZigzagOfMorePartsThanThe3DDisplayTakesIsLeftOutAsOneFeature) {
  const std::string many = Zigzag(20000), few = Zigzag(2000);
  const std::string reason = "more parts of lines and areas in view than the globe draws of a layer in 3D (at most "
                             "40000: a boundary's every segment is one; zoom in on it, or give it fewer vertices): "
                             "object id 1 (\"" + std::string(kBrigadeBoundary) + "\")";
  auto globe = [&](const std::string& data, const char* mode) {
    return Run({"globe", "--data", data, "--mode", mode, "--camera", kOverTheLine, "--px", "800x600", "--out",
                File(std::string(mode) + ".png")});
  };
  const Outcome extruded = globe(many, "extrude");
  EXPECT_EQ(1, extruded.status) << extruded.err;
  EXPECT_NE(std::string::npos, extruded.err.find("lines: 1 of 1 feature left out, draws nothing: " + reason))
      << extruded.err;
  const Outcome both = globe(many, "both");
  EXPECT_EQ(3, both.status) << both.err;
  EXPECT_NE(std::string::npos,
            both.err.find("lines: 1 of its lines and areas left out of the globe in 3D, " + reason))
      << both.err;
  EXPECT_EQ(std::string::npos, both.err.find("lines or areas were left out")) << both.err;
  EXPECT_GT(Inked(PngImage(File("both.png"))), 100) << "the drape draws it";
  for (const char* mode : {"extrude", "both"}) {
    SCOPED_TRACE(mode);
    const Outcome drawn = globe(few, mode);
    EXPECT_EQ(0, drawn.status) << drawn.err;
    EXPECT_GT(Inked(PngImage(File(std::string(mode) + ".png"))), 100) << "its walls are drawn";
  }
}

// A unit and a phase line labelled with one letter and 50,000 combining marks, drawn on the globe: the labels'
// halos were stroked as one path of all the marks' outlines, which took time as the square of the marks (8,000:
// 8 s extruded, the default view framed by a map of the labels; 50,000: over 200 s). Each mark's halo is now laid
// as the map's texts are, glyph by glyph, and every mode draws within a minute of processor time.
TEST_F(GlobeBoundsTest, ALabelOfManyMarksOnOneLetterIsDrawnInEveryMode) {
  const std::string label = "e" + [] {
    std::string marks;
    for (int i = 0; i < 50000; ++i) marks += "\xCC\x81";  // U+0301
    return marks;
  }();
  testsupport::WriteText(File("marks.csv"), "WKT,Symbol_ID,Name\n\"POINT (10 50)\",SFGPUCI----D---," + label +
                                                "\n\"LINESTRING (9.95 49.98,10.05 49.98)\",GFGPGLP-------X," + label +
                                                "\n");
  const std::string data = File("marks.gpkg");
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "marks"}, data, File("marks.csv")));
  Surroundings bounded;
  bounded.through = {"/usr/bin/prlimit", "--cpu=60"};
  for (const char* mode : {"extrude", "both", "drape"}) {
    SCOPED_TRACE(mode);
    const Outcome run =
        Run(bounded, {"globe", "--data", data, "--mode", mode, "--px", "200x150", "--out", File("marks.png")});
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_GT(Inked(PngImage(File("marks.png"))), 100) << "the unit and the line are drawn";
  }
}

// A camera given as no text is refused as one of no numbers (its last byte was read before the text's start).
TEST_F(GlobeBoundsTest, ACameraOfNoTextIsRefused) {
  const Outcome run = Run({"globe", "--out", File("g.png"), "--camera", ""});
  EXPECT_EQ(2, run.status) << run.err;
  EXPECT_NE(std::string::npos,
            run.err.find("--camera takes LON,LAT,DISTANCE[,TILT[,HEADING]] or auto[,TILT[,HEADING]]: 0 numbers, not "
                         "3 to 5 (in \"\")"))
      << run.err;
}

}  // namespace
}  // namespace globebounds
}  // namespace quolmaptest
