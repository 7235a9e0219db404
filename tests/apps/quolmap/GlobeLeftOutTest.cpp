// quolmap globe tells what it leaves out: units beyond the horizon, lines and areas of more parts or vertices
// than its display draws, markers beyond its bound.
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>

#include "tests/apps/quolmap/CameraAim.h"
#include "tests/apps/quolmap/UserDataMap.h"

namespace quolmaptest::userdata::globeleftout {
namespace {

// A field of 3,000 concertina fences (a theatre's obstacle belt) needs more markers on the globe than its display
// draws for a layer: the run says how many were left out of which layer and ends with status 3 (it ended with
// status 0, the loops of the fences drawn last missing). A few fences say nothing.
TEST_F(UserDataMapTest, OnTheGlobeWireBeyondTheDisplaysMarkersIsTold) {
  auto fences = [](int count) {
    std::string csv = "WKT,Symbol_ID\n";
    for (int i = 0; i < count; ++i) {
      const double x = 10 + (i % 60) * 0.004, y = 50 + (i / 60) * 0.003;
      csv += "\"LINESTRING (" + std::to_string(x) + " " + std::to_string(y) + "," + std::to_string(x + 0.04) + " " +
             std::to_string(y + 0.0005) + ")\",GFMPOWCS------X\n";
    }
    return csv;
  };
  for (int count : {3000, 5}) {
    SCOPED_TRACE(count);
    const std::string data = UnitsGeoPackage("belt" + std::to_string(count), fences(count).c_str());
    const Outcome run =
        Run({"globe", "--data", data, "--mode", "extrude", "--px", "800x600", "--out", File("belt.png")});
    const size_t told = run.err.find("warning: units: ");
    const size_t markers = run.err.find(" line markers were left out: the globe draws at most 20000 markers");
    if (count == 5) {
      EXPECT_EQ(0, run.status) << run.err;
      EXPECT_EQ(std::string::npos, markers) << run.err;
      continue;
    }
    EXPECT_EQ(3, run.status) << run.err;
    ASSERT_NE(std::string::npos, told) << run.err;
    ASSERT_NE(std::string::npos, markers) << run.err;
    const long lost = std::atol(run.err.c_str() + told + std::string("warning: units: ").size());
    EXPECT_GT(lost, 100) << run.err;
    EXPECT_LT(lost, 20000) << run.err;
  }
}

// A camera that sees one of two units and not the other, the units' CSV and the object id of the unit it does not
// see.
struct UnitOutOfSight {
  const char* name;
  std::string camera;
  const char* csv;
  int far;
};
void PrintTo(const UnitOutOfSight& c, std::ostream* os) { *os << c.name; }

constexpr const char* kUnitsAtThePoles = "WKT,Symbol_ID,Name\n"
                                         "\"POINT (0 90)\",SFGPUCI----D---,NORTH\n"
                                         "\"POINT (0 -90)\",SFGPUCI----D---,SOUTH\n";
// A unit below a camera 10 m up, whose horizon is 11 km off, and one 20 km north of it or at its antipode.
constexpr const char* kUnit20KmOff = "WKT,Symbol_ID,Name\n"
                                     "\"POINT (21.22 55.6)\",SFGPUCI----D---,NEAR\n"
                                     "\"POINT (21.22 55.78)\",SFGPUCI----D---,FAR\n";
constexpr const char* kUnitAtTheAntipode = "WKT,Symbol_ID,Name\n"
                                           "\"POINT (21.22 55.6)\",SFGPUCI----D---,NEAR\n"
                                           "\"POINT (-158.78 -55.6)\",SFGPUCI----D---,FAR\n";

class UserDataOutOfSightTest : public UserDataMapTest, public ::testing::WithParamInterface<UnitOutOfSight> {};

// Of two units, one seen and one beyond the camera's horizon (at the other pole, 20 km off from 10 m up, at the
// antipode), the one beyond is told as beyond the horizon in every mode, with its object id, and the near one
// drawn (the drape told a unit at the far pole as having no place in the map's coordinate system, status 3, where
// the 3D modes drew the globe with status 0 and told nothing; a unit 20 km off from 10 m up, on the near side,
// was told as on the far side of the globe).
TEST_P(UserDataOutOfSightTest, OnTheGlobeAUnitBeyondTheCamerasHorizonIsToldSoInEveryMode) {
  const UnitOutOfSight& c = GetParam();
  const std::string data = UnitsGeoPackage("units", c.csv);
  const std::string told = "units: 1 of 2 features left out, beyond the camera's horizon, hidden by the earth (give "
                           "--camera LON,LAT,DISTANCE above them to look at them): object id " +
                           std::to_string(c.far) + " (\"SFGPUCI----D---\")";
  for (const char* mode : {"drape", "extrude", "both"}) {
    SCOPED_TRACE(mode);
    const std::string out = File("units.png");
    const Outcome run = Run({"globe", "--data", data, "--mode", mode, "--camera", c.camera, "--px", "300x300", "--out", out});
    EXPECT_EQ(3, run.status) << run.err;
    EXPECT_NE(std::string::npos, run.err.find(told)) << run.err;
    EXPECT_EQ(std::string::npos, run.err.find("no place")) << run.err;
    EXPECT_GT(CountOf(PngImage(out), kFriendFill), 50) << "the near unit is drawn";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Views, UserDataOutOfSightTest,
    ::testing::Values(UnitOutOfSight{"AboveTheNorthPole", "0,89.9,300000", kUnitsAtThePoles, 2},
                      UnitOutOfSight{"AboveTheSouthPole", "0,-89.9,300000", kUnitsAtThePoles, 1},
                      UnitOutOfSight{"FromAfar", "120,60,20000000", kUnitsAtThePoles, 2},
                      // Looking across the pole from 300 km up, the unit 55 km beyond the middle of the view.
                      UnitOutOfSight{"TowardsTheNorthPoleAtATilt", CameraLookingAt({0, 89.5}, 300000, 40, 0),
                                     kUnitsAtThePoles, 2},
                      UnitOutOfSight{"TowardsTheSouthPoleAtATilt", CameraLookingAt({90, -89.5}, 300000, 50, 180),
                                     kUnitsAtThePoles, 1},
                      UnitOutOfSight{"FromAfarAtATilt", "120,60,20000000,10,30", kUnitsAtThePoles, 2},
                      UnitOutOfSight{"TenMetresUpAUnit20KmOff", "21.22,55.60,10", kUnit20KmOff, 2},
                      UnitOutOfSight{"TenMetresUpAUnitAtTheAntipode", "21.22,55.60,10", kUnitAtTheAntipode, 2}),
    [](const ::testing::TestParamInfo<UnitOutOfSight>& info) { return std::string(info.param.name); });

// A view of the whole of a long boundary, and one of a few thousand of its segments.
struct ViewsOfALongLine {
  const char* name;
  std::string whole, near;
};
void PrintTo(const ViewsOfALongLine& c, std::ostream* os) { *os << c.name; }

class UserDataLongLineTest : public UserDataMapTest, public ::testing::WithParamInterface<ViewsOfALongLine> {};

// A boundary of 50,000 segments, each a part of its own in 3D, is more than the globe draws of a layer in view:
// extruded and both ways it is left out of the 3D pass with the reason, the unit beside it drawn, status 3 (it
// was built whole, a graphic of the scene for every segment: 10^5 segments took 77 s and 1.7 GB, 10^6 aborted
// at 3.4 GB); seen from near, straight down or at a tilt along it, where a few thousand of its segments are in
// view, it is drawn.
TEST_P(UserDataLongLineTest, OnTheGlobeIn3DALineOfMorePartsThanTheViewTakesIsLeftOutWithTheReason) {
  const ViewsOfALongLine& c = GetParam();
  constexpr int kSegments = 50000;
  std::ostringstream json;
  json << R"({"type":"FeatureCollection","features":[{"type":"Feature","properties":{"Symbol_ID":"GFGPGLB----K--X",)"
       << R"("Name":"LONG"},"geometry":{"type":"LineString","coordinates":[)";
  for (int i = 0; i <= kSegments; ++i)
    json << (i ? "," : "") << "[" << 5 + 10.0 * i / kSegments << "," << 50 + 0.01 * std::sin(i * 0.5) << "]";
  json << "]}}]}";
  testsupport::WriteText(File("long.geojson"), json.str());
  const std::string data = File("long.gpkg");
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "lines"}, data, File("long.geojson")));
  testsupport::WriteText(File("unit.csv"), "WKT,Symbol_ID,Name\n\"POINT (10 50.05)\",SFGPUCI----D---,A\n");
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-update", "-a_srs", "EPSG:4326", "-nln", "units"}, data, File("unit.csv")));
  const std::string told = "more parts of lines and areas in view than the globe draws of a layer in 3D (at most "
                           "40000: a boundary's every segment is one; zoom in on it, or give it fewer vertices): "
                           "object id 1 (\"GFGPGLB----K--X\")";
  for (const char* mode : {"extrude", "both"}) {
    SCOPED_TRACE(mode);
    const std::string out = File(std::string("long-") + mode + ".png");
    const Outcome whole = Run({"globe", "--data", data, "--mode", mode, "--camera", c.whole, "--px", "400x300",
                               "--out", out});
    EXPECT_EQ(3, whole.status) << whole.err;
    EXPECT_NE(std::string::npos, whole.err.find(told)) << whole.err;
    EXPECT_GT(CountOf(PngImage(out), kFriendFill), 50) << "the unit is drawn";
    const Outcome near = Run({"globe", "--data", data, "--layer", "lines", "--mode", mode, "--camera", c.near,
                              "--px", "400x300", "--out", out});
    EXPECT_EQ(0, near.status) << near.err;
    EXPECT_GT(PngImage(out).Count([](const Rgb& p) { return !Near(p, Rgb{46, 94, 150}, 30); }), 300)
        << "the boundary in view is drawn";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Views, UserDataLongLineTest,
    ::testing::Values(ViewsOfALongLine{"StraightDown", "10,50,1500000", "5.5,50,20000"},
                      // From afar facing north-east; near, from 20 km up its wall seen from its western end along
                      // its length (some 70 km of it in view).
                      ViewsOfALongLine{"AtATilt", CameraLookingAt({10, 50}, 1500000, 30, 60),
                                       CameraLookingAt({5.6, 50}, 20000, 60, 90)}),
    [](const ::testing::TestParamInfo<ViewsOfALongLine>& info) { return std::string(info.param.name); });

// A GeoJSON feature named LONG of the identifier and of `vertices` vertices: a line along the parallel 5 degrees
// north of `south` from 0 to 60 E, or an area round the box of 0 to 60 E and `south` to 10 degrees north of it,
// a quarter of the vertices each side, clockwise from its south-west corner.
std::string LongShape(const char* identifier, bool area, int vertices, int south) {
  std::ostringstream json;
  json.precision(9);
  json << R"({"type":"Feature","properties":{"Symbol_ID":")" << identifier
       << R"(","Name":"LONG"},"geometry":{"type":")" << (area ? "Polygon" : "LineString") << R"(","coordinates":)"
       << (area ? "[[" : "[");
  const double corners[5][2] = {{0, 0}, {0, 10}, {60, 10}, {60, 0}, {0, 0}};
  for (int i = 0; i < vertices; ++i) {
    double lon = 60.0 * i / (vertices - 1), lat = south + 5;
    if (area) {
      const int side = i * 4 / vertices;
      const double t = (i - side * vertices / 4.0) / (vertices / 4.0);
      lon = corners[side][0] + (corners[side + 1][0] - corners[side][0]) * t;
      lat = south + corners[side][1] + (corners[side + 1][1] - corners[side][1]) * t;
    }
    json << (i ? "," : "") << "[" << lon << "," << lat << "]";
  }
  json << (area ? ",[0," + std::to_string(south) + "]]]" : "]") << "}}";
  return json.str();
}

// A line or an area of more vertices than the globe draws of a layer in 3D, seen close up at a few hundred of
// them, straight down or at a tilt.
struct ShapeOfManyVertices {
  const char* name;
  const char* identifier;
  bool area;
  std::string close;  // none for a shape only seen whole
};
void PrintTo(const ShapeOfManyVertices& c, std::ostream* os) { *os << c.name; }

class UserDataManyVerticesTest : public UserDataMapTest, public ::testing::WithParamInterface<ShapeOfManyVertices> {};

// A phase line and a boundary of 410,000 vertices along 50 N from 0 to 60 E, and an area of as many round 0 to
// 60 E, 45 to 55 N, written by ogr2ogr: more than the 400,000 vertices the globe draws of a layer in 3D, of which
// a few hundred are in view close up. There, extruded and both ways, what is in view is drawn as the drape draws
// it, status 0: the whole shape was counted, and it was left out with "zoom in" at every height. Seen whole,
// extruded, the shape is refused before it is built and named, the unit beside it drawn, status 3, within a heap of
// 600 MB: a boundary of 450,000 built whole ran out of it (656 MB at its peak; one of 10^6 vertices took 29 s and 2 GB
// only to be left out); both ways, its 3D copy is refused so, told by name.
TEST_P(UserDataManyVerticesTest, OnTheGlobeIn3DWhatIsInViewOfALongShapeIsDrawnAndTheWholeRefusedUnbuilt) {
  const ShapeOfManyVertices& c = GetParam();
  constexpr int kVertices = 410000;
  testsupport::WriteText(File("long.geojson"), R"({"type":"FeatureCollection","features":[)" +
                                                   LongShape(c.identifier, c.area, kVertices, 45) + "]}");
  const std::string data = File("long.gpkg");
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "long"}, data, File("long.geojson")));
  testsupport::WriteText(File("unit.csv"), "WKT,Symbol_ID,Name\n\"POINT (30 50.5)\",SFGPUCI----D---,A\n");
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-update", "-a_srs", "EPSG:4326", "-nln", "units"}, data, File("unit.csv")));
  // Ink that is neither the globe's blue nor its grid's white: the graphic's.
  auto inked = [](const PngImage& image) {
    return image.Count([](const Rgb& p) { return p[2] < 120 || p[0] > 80; });
  };
  auto globe = [&](const char* mode, const std::string& camera, const std::string& out) {
    return Run({"globe", "--data", data, "--layer", "long", "--mode", mode, "--camera", camera, "--px", "400x300",
                "--out", File(out)});
  };
  if (!c.close.empty()) {
    const Outcome draped = globe("drape", c.close, "draped.png");
    ASSERT_EQ(0, draped.status) << draped.err;
    const int drapedInk = inked(PngImage(File("draped.png")));
    ASSERT_GT(drapedInk, 200) << "the drape draws it";
    for (const char* mode : {"extrude", "both"}) {
      SCOPED_TRACE(mode);
      const Outcome close = globe(mode, c.close, "close.png");
      EXPECT_EQ(0, close.status) << close.err;
      EXPECT_GT(inked(PngImage(File("close.png"))), drapedInk / 2) << "what is in view is drawn";
    }
  }
  // Seen whole, in a heap the shape built whole would not fit (sanitized, the shadow memory alone takes more).
  Surroundings limited;
#if !defined(__SANITIZE_ADDRESS__)
  limited.through = {"/usr/bin/prlimit", "--data=600000000"};
#endif
  const std::string out = File("whole.png");
  const Outcome whole = Run(limited, {"globe", "--data", data, "--mode", "extrude", "--camera", "30,50,9000000", "--px",
                                      "400x300", "--out", out});
  EXPECT_EQ(3, whole.status) << whole.err;
  EXPECT_NE(std::string::npos,
            whole.err.find("long: 1 of 1 feature left out, draws nothing: more of its vertices in view than the globe "
                           "draws of a layer in 3D (at most 400000: zoom in on it, or give it fewer vertices): "
                           "object id 1 (\"" + std::string(c.identifier) + "\")"))
      << whole.err;
  EXPECT_GT(CountOf(PngImage(out), kFriendFill), 20) << "the unit is drawn";
  // Both ways the drape draws it whole, and its 3D copy leaves it out unbuilt.
  const Outcome both = Run({"globe", "--data", data, "--mode", "both", "--camera", "30,50,9000000", "--px", "400x300",
                            "--out", out});
  EXPECT_EQ(3, both.status) << both.err;
  EXPECT_NE(std::string::npos,
            both.err.find("long: 1 of its lines and areas left out of the globe in 3D, more of its vertices in view "
                          "than the globe draws of a layer in 3D (at most 400000: zoom in on it, or give it fewer "
                          "vertices): object id 1 (\"" + std::string(c.identifier) + "\")"))
      << both.err;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, UserDataManyVerticesTest,
    ::testing::Values(ShapeOfManyVertices{"PhaseLine", "GFGPGLP-------X", false, "27,50,20000"},
                      ShapeOfManyVertices{"PhaseLineAtATilt", "GFGPGLP-------X", false,
                                          CameraLookingAt({27, 50}, 20000, 60, 30)},
                      // A part of its own for every segment: built whole, the most memory.
                      ShapeOfManyVertices{"Boundary", "GFGPGLB----K--X", false, ""},
                      ShapeOfManyVertices{"AreaAtItsEdge", "GFGPGAA-------X", true, "30,45,20000"},
                      ShapeOfManyVertices{"AreaAtItsEdgeAtATilt", "GFGPGAA-------X", true,
                                          CameraLookingAt({30, 45}, 20000, 60, 0)}),
    [](const ::testing::TestParamInfo<ShapeOfManyVertices>& info) { return std::string(info.param.name); });

// Two phase lines or two areas in one layer, 210,000 vertices each, along or round 0 to 60 E from 33 and 45 N,
// and whether the run is given a heap of 600 MB (else the machine's).
struct TwoLongShapes {
  const char* name;
  bool area;
  bool limited;
};
void PrintTo(const TwoLongShapes& c, std::ostream* os) { *os << c.name; }

class UserDataTwoLongShapesTest : public UserDataMapTest, public ::testing::WithParamInterface<TwoLongShapes> {};

// Each shape alone is within the vertices the globe draws of a layer in 3D, the two together beyond them: seen
// whole, extruded, the second is left out and told by the display (counted by its parts alone, the two were drawn,
// status 0). Under a heap of 600 MB, where the first area's walls and top leave too little for the font of the
// labels, the run tells that there is not enough memory for the frame, status 1 (it ended in a segmentation fault
// in the GL library, reserving the font's lists); with the room, it draws as without the bound. (Two lines show
// the display's bound: an area of 210,000 vertices takes half a minute to build.)
TEST_P(UserDataTwoLongShapesTest, OnTheGlobeIn3DTheSecondOfTwoLongShapesBeyondTheLayersVerticesIsToldAndNoRunCrashes) {
  const TwoLongShapes& c = GetParam();
  constexpr int kVertices = 210000;
  const char* identifier = c.area ? "GFGPGAA-------X" : "GFGPGLP-------X";
  testsupport::WriteText(File("long.geojson"), R"({"type":"FeatureCollection","features":[)" +
                                                   LongShape(identifier, c.area, kVertices, 45) + "," +
                                                   LongShape(identifier, c.area, kVertices, 33) + "]}");
  const std::string data = File("long.gpkg");
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "long"}, data, File("long.geojson")));
  Surroundings around;
#if !defined(__SANITIZE_ADDRESS__)
  if (c.limited) around.through = {"/usr/bin/prlimit", "--data=600000000"};
#endif
  const Outcome run = Run(around, {"globe", "--data", data, "--mode", "extrude", "--camera", "30,45,9000000", "--px",
                                   "400x300", "--out", File("long.png")});
  const bool told = run.err.find("long: 1 line or area was left out of the globe in 3D: it draws at most 400000 "
                                 "vertices and 40000 parts of lines and areas a layer in view (zoom in on them, or "
                                 "give them fewer vertices): object id 2 (") != std::string::npos;
  if (c.limited && run.status == 1) {
    EXPECT_NE(std::string::npos, run.err.find("There is not enough memory to draw the globe's frame.")) << run.err;
  } else {
    EXPECT_EQ(3, run.status) << run.err;
    EXPECT_TRUE(told) << run.err;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, UserDataTwoLongShapesTest,
                         ::testing::Values(TwoLongShapes{"TwoLines", false, false},
                                           TwoLongShapes{"TwoAreasIn600MB", true, true}),
                         [](const ::testing::TestParamInfo<TwoLongShapes>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quolmaptest::userdata::globeleftout
