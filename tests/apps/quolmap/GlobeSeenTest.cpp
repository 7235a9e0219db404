// What quolmap globe shows in 3D, on data written by ogr2ogr: each unit's own label, as the map and the drape
// draw it, whatever the other rows hold; labels over the neighbours' pictures; units and labels whole over the
// drape at a grazing view; a wall beyond the ground's horizon drawn and not told hidden; a unit high up in the
// default view; the stand-in of a point graphic as large as draped; straight down and tilted; a unit in view that
// draws nothing told.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/apps/quolmap/CameraAim.h"
#include "tests/apps/quolmap/PngImage.h"
#include "tests/apps/quolmap/ProgramRun.h"
#include "tests/support/UserData.h"

namespace quolmaptest {
// Named apart from the other suites' (the tests are built in unity batches).
namespace globeseen {
namespace {

const Rgb kFriendFill{128, 224, 255};
const Rgb kGraticule{222, 228, 236};
const Rgb kSky{8, 8, 24};

class GlobeSeenTest : public QuolmapRun {
 protected:
  void SetUp() override { setenv("LP_NUM_THREADS", "2", 1); }
  Outcome Globe(const std::string& data, const char* mode, const char* camera, const std::string& out,
                const char* px = "800x300") {
    std::vector<std::string> arguments = {"globe", "--data", data, "--mode", mode, "--px", px, "--out", out};
    if (camera) arguments.insert(arguments.end(), {"--camera", camera});
    return Run(arguments);
  }
  // A unit 3 km up over (10, 50), written by ogr2ogr in the format to the file named.
  void WriteLiftedUnit(const char* format, const char* name) {
    testsupport::WriteText(File("lifted.csv"), "WKT,Symbol_ID,Name\n\"POINT Z (10 50 3000)\",SFGPUCI----D---,A\n");
    ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", format, "-a_srs", "EPSG:4326", "-nln", "units"}, File(name),
                                       File("lifted.csv")));
  }
};

// A label's pixels: white, as bright in red as in green, blended with what it is drawn over (the globe's blue,
// the dark of a grazing view), not the graticule's; a frame's fill is far greener than red.
bool LabelWhite(const Rgb& p) { return p[0] >= 90 && p[1] - p[0] < 20 && !Near(p, kGraticule, 4); }
bool FriendFill(const Rgb& p) { return Near(p, kFriendFill, 8); }

// The box round the friendly fill an image shows, of more than a few hundred pixels.
PngImage::Box FriendFillOf(const std::string& png) {
  PngImage::Box frame{0, 0, 0, 0};
  EXPECT_GT(PngImage(png).Count(FriendFill, &frame), 400);
  return frame;
}

// The friendly frames of a row of units, left to right: the boxes of the runs of columns that hold their fill.
std::vector<PngImage::Box> FramesInARow(const PngImage& image) {
  std::vector<PngImage::Box> frames;
  for (int x = 0; x < image.Width(); ++x) {
    PngImage::Box column{0, 0, 0, 0};
    if (image.CountIn({x, 0, x + 1, image.Height()}, FriendFill, &column) == 0)
      continue;
    if (frames.empty() || x > frames.back().right + 2) {
      frames.push_back(column);
      continue;
    }
    PngImage::Box& frame = frames.back();
    frame.right = x + 1;
    frame.top = std::min(frame.top, column.top);
    frame.bottom = std::max(frame.bottom, column.bottom);
  }
  return frames;
}

// How far left of a frame its label's white reaches, between the frame and the one left of it (`from`): 0 for
// no label. The label stands left of the frame's lower half; the graticule through the units' places, at the
// frames' middles, is passed over.
int LabelWidth(const PngImage& image, const PngImage::Box& frame, int from) {
  const int height = frame.bottom - frame.top;
  PngImage::Box label{0, 0, 0, 0};
  const int white =
      image.CountIn({from, frame.top + height / 2 + 3, frame.left, frame.bottom + height / 2}, LabelWhite, &label);
  return white < 8 ? 0 : frame.left - label.left;
}

// Of the labels of a row of units, each one's share of their widths: labels draped at a slant are drawn
// narrower than those standing in 3D.
std::vector<double> LabelShares(const PngImage& image) {
  std::vector<double> shares;
  const std::vector<PngImage::Box> frames = FramesInARow(image);
  double all = 0;
  for (size_t k = 0; k < frames.size(); ++k) {
    shares.push_back(LabelWidth(image, frames[k], k == 0 ? 0 : frames[k - 1].right));
    all += shares.back();
  }
  for (double& share : shares) share = all > 0 ? share / all : 0;
  return shares;
}

struct RowOrder {
  const char* name;
  std::vector<int> rows;  // of the five units, in the order written
};
void PrintTo(const RowOrder& c, std::ostream* os) { *os << c.name; }

class GlobeUnitLabelTest : public GlobeSeenTest, public ::testing::WithParamInterface<RowOrder> {};

// Five units of one class in UTM zone 38 N, labelled from Name alone, from all three fields, from Name and T,
// from T alone and from UniqueDesignation alone: in 3D each shows the label the drape (and the map) gives it,
// the unique designation first, then T, then Name, in any row order, straight down and tilted. A unit's
// graphic was given its own fields as the layer took it, and the bridge read its labels as the layer had first
// built it, so that only units drawn for a picture of their own kind kept theirs: "T 3" and "T ONLY 4" were
// left out extruded and both ways, other units in another row order, status 0; the census now tells it.
TEST_P(GlobeUnitLabelTest, EachUnitShowsItsOwnLabelAsTheDrapeDoes) {
  const char* const kRows[] = {"\"POINT (47.60 30.00)\",SFGPUCI----D---,NAME 1,,\n",
                               "\"POINT (47.70 30.00)\",SFGPUCI----D---,NAME 2,UD 2,T 2\n",
                               "\"POINT (47.80 30.00)\",SFGPUCI----D---,NAME 3,,T 3\n",
                               "\"POINT (47.90 30.00)\",SFGPUCI----D---,,,T ONLY 4\n",
                               "\"POINT (48.00 30.00)\",SFGPUCI----D---,,UD 5,\n"};
  std::string csv = "WKT,Symbol_ID,Name,UniqueDesignation,T\n";
  for (int row : GetParam().rows) csv += kRows[row];
  testsupport::WriteText(File("five.csv"), csv);
  const std::string data = File("five.gpkg");
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-s_srs", "EPSG:4326", "-t_srs", "EPSG:32638", "-nln", "units"},
                                     data, File("five.csv")));
  // The drape straight down: its labels at the slant are drawn narrower the farther they lie, those in 3D
  // alike at every distance.
  const Outcome draped = Globe(data, "drape", nullptr, File("drape.png"));
  ASSERT_EQ(0, draped.status) << draped.err;
  const std::vector<double> expected = LabelShares(PngImage(File("drape.png")));
  ASSERT_EQ(5u, expected.size());
  for (double share : expected) ASSERT_GT(share, 0.05) << ::testing::PrintToString(expected);
  for (const char* camera : {static_cast<const char*>(nullptr), "auto,60"}) {
    SCOPED_TRACE(camera ? camera : "straight down");
    for (const char* mode : {"extrude", "both"}) {
      SCOPED_TRACE(mode);
      const Outcome run = Globe(data, mode, camera, File(std::string(mode) + ".png"));
      EXPECT_EQ(0, run.status) << run.err;
      EXPECT_EQ(std::string::npos, run.err.find("drawn wrongly")) << run.err;
      const std::vector<double> shares = LabelShares(PngImage(File(std::string(mode) + ".png")));
      ASSERT_EQ(5u, shares.size());
      for (size_t k = 0; k < shares.size(); ++k)
        EXPECT_NEAR(expected[k], shares[k], 0.25 * expected[k]) << "unit " << k + 1 << " from the west";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(RowOrders, GlobeUnitLabelTest,
                         ::testing::Values(RowOrder{"AsStated", {0, 1, 2, 3, 4}},
                                           RowOrder{"Reversed", {4, 3, 2, 1, 0}},
                                           RowOrder{"TFirst", {3, 2, 0, 4, 1}}),
                         [](const ::testing::TestParamInfo<RowOrder>& info) { return std::string(info.param.name); });

// Two battalions 3.5 km apart, the label of the eastern one ("2-10") reaching over the western's frame, as the
// drape draws it: in 3D it is drawn whole over the frame, extruded and both ways, straight down and tilted
// (the frame hid it, "2-10" reading "10" or nothing), as a map draws every label over the symbols; units with a
// direction of movement too (drawn one by one, their labels under the neighbours' pictures).
TEST_F(GlobeSeenTest, AUnitsLabelIsNotHiddenByItsNeighboursPicture) {
  for (const char* direction : {"", "180"}) {
    SCOPED_TRACE(direction);
    const std::string csv = std::string("WKT,Symbol_ID,Name,Direction\n") +
                            "\"POINT (10.0 50.0)\",SFGPUCF----F---,1-5 FA," + direction + "\n" +
                            "\"POINT (10.05 50.0)\",SFGPUCA----F---,2-10," + direction + "\n";
    testsupport::WriteText(File("two.csv"), csv);
    const std::string data = File(std::string("two") + direction + ".gpkg");
    ASSERT_EQ("",
              testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "units"}, data, File("two.csv")));
    // The label's white within the box of the frames' fill, than which it is redder.
    auto overFrames = [](const PngImage& image) {
      PngImage::Box frames{0, 0, 0, 0};
      return image.Count(FriendFill, &frames) == 0
                 ? 0
                 : image.CountIn(frames, [](const Rgb& p) { return p[0] >= 200; });
    };
    for (const char* camera : {"10.025,50,30000", "10.025,49.8,22000,45"}) {
      SCOPED_TRACE(camera);
      const Outcome draped = Globe(data, "drape", camera, File("drape.png"), "400x200");
      ASSERT_EQ(0, draped.status) << draped.err;
      ASSERT_GT(overFrames(PngImage(File("drape.png"))), 10) << "the drape's label over the frame";
      for (const char* mode : {"extrude", "both"}) {
        SCOPED_TRACE(mode);
        const Outcome run = Globe(data, mode, camera, File("3d.png"), "400x200");
        ASSERT_EQ(0, run.status) << run.err;
        EXPECT_GT(overFrames(PngImage(File("3d.png"))), 20);
      }
    }
  }
}

// Three companies at 50 N and a phase line beyond them, written by ogr2ogr, seen about 48 km off from 0.7 to
// 1.5 km up at tilts of 88 and 89 degrees: shown both ways (the line draped too), the units stand whole over
// the drape with their labels, as extruded, where the drape, drawn nearer than the ground by an offset that
// grows as the view grazes it, cut off the lower part of every unit and hid every label; units with a direction
// of movement stand whole with their arrows too (drawn one by one, the drape cut them and hid their labels).
TEST_F(GlobeSeenTest, UnitsSeenAtAGrazingViewStandWholeOverTheDrape) {
  for (const char* direction : {"", "90"}) {
    SCOPED_TRACE(direction);
    const std::string rows[] = {"\"POINT (9.95 50.0)\",SFGPUCI----E---,A 1,",
                                "\"POINT (10.0 50.0)\",SFGPUCI----E---,B 2,",
                                "\"POINT (10.05 50.0)\",SFGPUCI----E---,C 3,"};
    std::string csv = "WKT,Symbol_ID,Name,Direction\n";
    for (const std::string& row : rows) csv += row + direction + "\n";
    testsupport::WriteText(File("units.csv"), csv);
    testsupport::WriteText(File("line.csv"),
                           "WKT,Symbol_ID,Name\n\"LINESTRING (9.9 50.05,10.1 50.05)\",GFGPGLP----KUSX,PL 1\n");
    const std::string data = File(std::string("grazing") + direction + ".gpkg");
    ASSERT_EQ("",
              testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "units"}, data, File("units.csv")));
    ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-update", "-a_srs", "EPSG:4326", "-nln", "lines"}, data,
                                       File("line.csv")));
    // From 48 km south of the units (0.4317 degrees of latitude).
    for (const char* camera :
         {"10,49.5683,1000,88", "10,49.5683,700,89", "10,49.5683,1500,88", "10,49.5683,1200,88.5"}) {
      SCOPED_TRACE(camera);
      std::vector<PngImage> images;
      for (const char* mode : {"extrude", "both"}) {
        const Outcome run = Globe(data, mode, camera, File(std::string(mode) + ".png"), "640x360");
        ASSERT_EQ(0, run.status) << mode << ": " << run.err;
        images.emplace_back(File(std::string(mode) + ".png"));
      }
      PngImage::Box extruded{0, 0, 0, 0}, both{0, 0, 0, 0};
      const int fill = images[0].Count(FriendFill, &extruded);
      ASSERT_GT(fill, 300);
      EXPECT_GE(images[1].Count(FriendFill, &both), fill * 95 / 100);
      EXPECT_NEAR(extruded.bottom, both.bottom, 1);
      // The labels, left of and below the frames' middle.
      const PngImage::Box labels{0, (extruded.top + extruded.bottom) / 2, extruded.right,
                                 extruded.bottom + (extruded.bottom - extruded.top)};
      const int labelled = images[0].CountIn(labels, LabelWhite);
      ASSERT_GT(labelled, 20);
      EXPECT_GE(images[1].CountIn(labels, LabelWhite), labelled * 9 / 10);
      // The frames' outlines and the arrows below them, black.
      const auto black = [](const Rgb& p) { return Near(p, Rgb{0, 0, 0}, 6); };
      const int outlined = images[0].Count(black);
      ASSERT_GT(outlined, 100);
      EXPECT_GE(images[1].Count(black), outlined * 95 / 100);
    }
  }
}

// A phase line 150 km north of a camera 1 km up looking north at a tilt of 88: the top of its wall (5 km high)
// stands over the horizon, 113 km off, and is drawn extruded and both ways, with nothing told, status 0; 550 km
// off, beyond the horizon of the wall's top and its texts, nothing of it is drawn, and it is told hidden by the
// earth, status 3; draped, it lies on the ground beyond the horizon and is told at both distances. The census
// took every line on the ground, and told the drawn wall hidden, status 3.
TEST_F(GlobeSeenTest, WhatIsToldHiddenByTheEarthIsWhatNothingIsDrawnOf) {
  const Outcome bare = Run({"globe", "--camera", "10,50,1000,88", "--px", "320x180", "--out", File("bare.png")});
  ASSERT_EQ(0, bare.status) << bare.err;
  const PngImage bareGlobe(File("bare.png"));
  struct Case {
    const char* latitude;  // of the line, north of the camera
    const char* mode;
    bool drawn;
  };
  const Case cases[] = {{"51.349", "extrude", true}, {"51.349", "both", true}, {"51.349", "drape", false},
                        {"55.0", "extrude", false}, {"55.0", "both", false}, {"55.0", "drape", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.latitude) + " " + c.mode);
    testsupport::WriteText(File("far.csv"), std::string("WKT,Symbol_ID,Name\n\"LINESTRING (9.8 ") + c.latitude +
                                                ", 10.2 " + c.latitude + ")\",GFGPGLP----KUSX,PL FAR\n");
    const std::string data = File(std::string("far-") + c.latitude + ".gpkg");
    if (!std::filesystem::exists(data)) {
      ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "lines"}, data, File("far.csv")));
    }
    const Outcome run = Globe(data, c.mode, "10,50,1000,88", File("far.png"), "320x180");
    const PngImage image(File("far.png"));
    int changed = 0;
    for (int y = 0; y < image.Height(); ++y)
      for (int x = 0; x < image.Width(); ++x)
        if (!Near(image.Pixel(x, y), bareGlobe.Pixel(x, y), 2)) ++changed;
    const bool told = run.err.find("hidden by the earth") != std::string::npos;
    EXPECT_EQ(c.drawn ? 0 : 3, run.status) << run.err;
    EXPECT_EQ(!c.drawn, told) << run.err;
    if (c.drawn) {
      EXPECT_GT(changed, 500);
    } else {
      EXPECT_EQ(0, changed);
    }
  }
}

// A unit 3 km up (POINT Z, written by ogr2ogr to a GeoPackage, a shapefile and GeoJSON), extruded and both ways:
// the default view, straight down and turned, draws it whole on the frame. The default view stood 2 km up,
// below it, and drew nothing, status 0.
TEST_F(GlobeSeenTest, TheDefaultViewOfAUnitHighUpDrawsIt) {
  const char* formats[][2] = {{"GPKG", "lifted.gpkg"}, {"ESRI Shapefile", "lifted"}, {"GeoJSON", "lifted.geojson"}};
  for (const auto& [format, name] : formats) ASSERT_NO_FATAL_FAILURE(WriteLiftedUnit(format, name));
  for (const char* camera : {static_cast<const char*>(nullptr), "auto,45", "auto,60,200"})
    for (const char* mode : {"extrude", "both"})
      for (const auto& [format, name] : formats) {
        if (camera && name != std::string(formats[0][1])) continue;
        SCOPED_TRACE(std::string(camera ? camera : "straight down") + " " + mode + " " + name);
        const Outcome run = Globe(File(name), mode, camera, File("lifted.png"), "400x300");
        ASSERT_EQ(0, run.status) << run.err;
        const PngImage::Box frame = FriendFillOf(File("lifted.png"));
        EXPECT_GT(frame.left, 0);
        EXPECT_GT(frame.top, 0);
        EXPECT_LT(frame.right, 400);
        EXPECT_LT(frame.bottom, 300);
      }
}

// A unit 3 km up (POINT Z, written by ogr2ogr to a GeoPackage; a shapefile and GeoJSON at the edge), extruded and
// both ways, seen from near above it, straight down and tilted 45 degrees with the unit in the middle of the view:
// drawn from as near as 3.1 km up; from nearer than the view can draw it, told, status 3. The near plane half way
// to the ground cut it off below 10.5 km up, and the run drew nothing of it, status 0.
TEST_F(GlobeSeenTest, AUnitHighUpIsDrawnFromNearAboveIt) {
  const char* formats[][2] = {{"GPKG", "lifted.gpkg"}, {"ESRI Shapefile", "lifted"}, {"GeoJSON", "lifted.geojson"}};
  for (const auto& [format, name] : formats) ASSERT_NO_FATAL_FAILURE(WriteLiftedUnit(format, name));
  constexpr LonLat kUnit{10, 50};
  constexpr double kUnitHeight = 3000;
  for (const double height : {10000.0, 5000.0, 3500.0, 3100.0, 3030.0})
    for (const double tilt : {0.0, 45.0})
      for (const char* mode : {"extrude", "both"})
        for (const auto& [format, name] : formats) {
          // The shapefile and GeoJSON at the edge, straight down and extruded.
          if (name != std::string(formats[0][1]) && (height > 3100 || tilt != 0 || mode != std::string("extrude")))
            continue;
          // Tilted, the camera stands as far south of the unit as above it, facing north.
          const std::string camera =
              CameraText(Destination(kUnit, 180, (height - kUnitHeight) * std::tan(tilt * kRadian)), height, tilt, 0);
          SCOPED_TRACE(camera + " " + mode + " " + name);
          const Outcome run = Globe(File(name), mode, camera.c_str(), File("lifted.png"), "400x300");
          if (height < 3050) {
            EXPECT_EQ(3, run.status) << run.err;
            EXPECT_NE(std::string::npos, run.err.find("too near the camera")) << run.err;
            continue;
          }
          // From near, the unit's frame fills the view round its middle.
          ASSERT_EQ(0, run.status) << run.err;
          const PngImage::Box frame = FriendFillOf(File("lifted.png"));
          EXPECT_TRUE(frame.left < 200 && frame.right > 200 && frame.top < 150 && frame.bottom > 150)
              << frame.left << "," << frame.top << " to " << frame.right << "," << frame.bottom;
        }
}

// A point graphic drawn as the magenta stand-in, under the standard of the run: one of the kinds built round
// their point from their fields (targets, circles, weather points), whose renderer refuses it or which the
// standard has not, and one that no renderer knows.
struct PointStandIn {
  const char* name;
  const char* identifier;
  const char* standard;
};
void PrintTo(const PointStandIn& c, std::ostream* os) { *os << c.name; }

class GlobePointStandInTest : public GlobeSeenTest, public ::testing::WithParamInterface<PointStandIn> {};

bool StandInMagenta(const Rgb& p) { return p[0] > 180 && p[2] > 180 && p[1] < 120; }

// Written by ogr2ogr on the ground and 3 km up, seen straight down and tilted: extruded, the stand-in shows as
// wide as the drape's and with at least half its pixels, as every stand-in of a point graphic does. The kinds
// built round their point handed the stand-in's marker to the 3D display, which drew it as a dot of 2 by 2
// pixels (88 in the drape).
TEST_P(GlobePointStandInTest, IsAsLargeExtrudedAsDraped) {
  const PointStandIn& c = GetParam();
  for (const char* point : {"POINT (10 50)", "POINT Z (10 50 3000)"}) {
    testsupport::WriteText(File("point.csv"), std::string("WKT,Symbol_ID,Name\n\"") + point + "\"," + c.identifier + ",P1\n");
    std::filesystem::remove(File("point.gpkg"));
    ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "points"}, File("point.gpkg"),
                                       File("point.csv")));
    for (const char* camera : {"10,50,20000", "10,49.8,20000,45"}) {
      SCOPED_TRACE(std::string(point) + " " + camera);
      PngImage::Box boxes[2] = {{0, 0, 0, 0}, {0, 0, 0, 0}};
      int counts[2] = {0, 0};
      const char* const modes[] = {"drape", "extrude"};
      for (int k = 0; k < 2; ++k) {
        const Outcome run = Run({"globe", "--data", File("point.gpkg"), "--standard", c.standard, "--mode", modes[k],
                                 "--camera", camera, "--px", "400x300", "--out", File("stand-in.png")});
        ASSERT_EQ(3, run.status) << run.err;
        ASSERT_NE(std::string::npos, run.err.find("magenta stand-in")) << run.err;
        counts[k] = PngImage(File("stand-in.png")).Count(StandInMagenta, &boxes[k]);
      }
      ASSERT_GT(counts[0], 30);
      EXPECT_GE(counts[1], counts[0] / 2);
      EXPECT_GE(boxes[1].right - boxes[1].left, (boxes[0].right - boxes[0].left) * 3 / 4);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Graphics, GlobePointStandInTest,
    ::testing::Values(PointStandIn{"WeatherPointWithoutItsField", "WAS-WP----P----", "2525B"},
                      PointStandIn{"CircularTargetUnderApp6a", "GFFPATC-------X", "APP6A"},
                      PointStandIn{"CircularZoneUnderApp6a", "GFFPACSC------X", "APP6A"},
                      PointStandIn{"UnknownPoint", "GFGPZZZZZZ----X", "2525B"}),
    [](const ::testing::TestParamInfo<PointStandIn>& info) { return std::string(info.param.name); });

// A camera low over the globe looking across its horizon, and a unit lifted by its Z beyond the horizon,
// whose place the camera sees over the limb though the ground under it is hidden.
struct LiftedBeyond {
  const char* name;
  LonLat place;
  double height, tilt, heading;
  double beyond, lifted;  // metres along the ground beyond the horizon, and up
  int fill = 50;          // more of its frame's fill pixels than this are drawn
};
void PrintTo(const LiftedBeyond& c, std::ostream* os) { *os << c.name; }

class GlobeLiftedUnitTest : public GlobeSeenTest, public ::testing::WithParamInterface<LiftedBeyond> {};

// The callout of a lifted unit beyond the horizon runs from its picture down over the sky to the limb, where the
// earth hides the rest of it, extruded and both ways, as the unit is drawn.
TEST_P(GlobeLiftedUnitTest, ItsCalloutRunsDownToTheLimb) {
  const LiftedBeyond& c = GetParam();
  const std::string camera = CameraText(c.place, c.height, c.tilt, c.heading);
  ASSERT_EQ(0, Run({"globe", "--camera", camera, "--px", "400x300", "--out", File("bare.png")}).status);
  const PngImage bare(File("bare.png"));
  const double horizon = kSphereRadius * std::acos(kSphereRadius / (kSphereRadius + c.height));
  const LonLat at = Destination(c.place, c.heading, horizon + c.beyond);
  char csv[160];
  std::snprintf(csv, sizeof csv, "WKT,Symbol_ID,Name\n\"POINT Z (%.9f %.9f %g)\",SFGPUCI----D---,Alpha\n", at.longitude,
                at.latitude, c.lifted);
  testsupport::WriteText(File("unit.csv"), csv);
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "units"}, File("unit.gpkg"),
                                     File("unit.csv")));
  for (const char* mode : {"extrude", "both"}) {
    SCOPED_TRACE(mode);
    const Outcome run = Globe(File("unit.gpkg"), mode, camera.c_str(), File("unit.png"), "400x300");
    ASSERT_EQ(0, run.status) << run.err;
    const PngImage image(File("unit.png"));
    PngImage::Box frame{0, 0, 0, 0};
    ASSERT_GT(image.Count(FriendFill, &frame), c.fill);
    // Below the frame, in the columns of its middle, the callout's black over the sky of the bare globe.
    const int middle = (frame.left + frame.right) / 2;
    int callout = 0;
    for (int y = frame.bottom; y < image.Height(); ++y)
      for (int x = middle - 2; x <= middle + 2; ++x)
        if (Near(bare.Pixel(x, y), kSky, 8) && Near(image.Pixel(x, y), Rgb{0, 0, 0}, 6)) ++callout;
    EXPECT_GT(callout, 8);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Horizons, GlobeLiftedUnitTest,
    ::testing::Values(LiftedBeyond{"From300KmFacingNorth", {10, 40}, 300000, 70, 0, 300000, 200000},
                      LiftedBeyond{"From40KmFacingWest", {-60, -30}, 40000, 83, 260, 100000, 30000},
                      // Its callout's middle, 100 km up, lies below the horizon its top stands over; its frame,
                      // 2,000 km off, is small.
                      LiftedBeyond{"From40KmFacingWestFarBeyondAndHighUp", {-60, -30}, 40000, 83, 260, 1300000, 200000,
                                   30}),
    [](const ::testing::TestParamInfo<LiftedBeyond>& info) { return std::string(info.param.name); });

// A unit where a camera 700 m up at 10 E, 50 N looks, tilted 89 degrees and facing east (15.6 km off): draped,
// nothing of it is drawn (the frame is the bare globe's), and it is told as in view but drawing nothing, status
// 3; extruded, its billboard is drawn and nothing told. Draped it was not told, status 0.
TEST_F(GlobeSeenTest, AUnitInViewThatDrawsNothingIsTold) {
  const LonLat below{10, 50};
  const LonLat unit = Destination(below, 90, GroundToTarget(700, 89));
  char csv[120];
  std::snprintf(csv, sizeof csv, "WKT,Symbol_ID,Name\n\"POINT (%.9f %.9f)\",SFGPUCI----D---,A\n", unit.longitude,
                unit.latitude);
  testsupport::WriteText(File("ahead.csv"), csv);
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "units"}, File("ahead.gpkg"),
                                     File("ahead.csv")));
  const std::string camera = CameraText(below, 700, 89, 90);
  ASSERT_EQ(0, Run({"globe", "--camera", camera, "--px", "400x200", "--out", File("bare.png")}).status);
  const PngImage bare(File("bare.png"));
  for (const char* mode : {"drape", "extrude"}) {
    SCOPED_TRACE(mode);
    const bool draped = mode == std::string("drape");
    const Outcome run = Globe(File("ahead.gpkg"), mode, camera.c_str(), File("ahead.png"), "400x200");
    EXPECT_EQ(draped ? 3 : 0, run.status) << run.err;
    EXPECT_EQ(draped, run.err.find("units: 1 of 1 feature left out, in view, but nothing of it is drawn in the "
                                   "frame") != std::string::npos)
        << run.err;
    const PngImage image(File("ahead.png"));
    int differing = 0;
    for (int y = 0; y < image.Height(); ++y)
      for (int x = 0; x < image.Width(); ++x) differing += Near(image.Pixel(x, y), bare.Pixel(x, y), 6) ? 0 : 1;
    if (draped) {
      EXPECT_EQ(0, differing);
    } else {
      EXPECT_GT(differing, 100);
    }
  }
}

}  // namespace
}  // namespace globeseen
}  // namespace quolmaptest
