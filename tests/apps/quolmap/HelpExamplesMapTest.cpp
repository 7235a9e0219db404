// quolmap's help names its options and fields, and its examples draw as it says.
#include <cmath>
#include <string>
#include <vector>

#include "tests/apps/quolmap/UserDataMap.h"

namespace quolmaptest::userdata::helpexamples {
namespace {

TEST_F(UserDataMapTest, TheHelpNamesTheNewOptionsAndTheLabelFields) {
  const Outcome help = Run({"map", "--help"});
  EXPECT_EQ(0, help.status);
  EXPECT_TRUE(HoldsAll(help.out, {"--record-standard", "--affiliation-colours", "Name (T)", "Quantity (C)",
                                  "Name1 (T1)", "folder of", "GeoJSON"}));
}

// The help says what the fields of sized graphics and the points of task lines mean, each with an example that
// draws as it says; globe and sample-data give their own exit statuses.
TEST_F(UserDataMapTest, TheHelpsExamplesOfGraphicFieldsAndTaskLinesDrawAsTheySay) {
  const Outcome help = Run({"map", "--help"});
  ASSERT_EQ(0, help.status);
  EXPECT_TRUE(HoldsAll(help.out, {"graphic fields:", "attitude of a rectangular target (ATR) in mils",
                                  "direction of engagement of a range fan", "Info2, Location", "task lines:",
                                  "block, disrupt (3)", "seize (4)", "fix, follow and assume",
                                  "a graphic's radius, width, attitude or direction of engagement"}));
  EXPECT_EQ(std::string::npos, help.out.find("Direction (Q)   direction of movement")) << "a graphic's too";
  // Each example is a CSV header and one row, indented under its section; both stand at 10 E, 50 N.
  std::vector<std::string> examples;
  const std::vector<std::string> lines = LinesOf(help.out);
  for (size_t i = 0; i + 1 < lines.size(); ++i)
    if (lines[i].rfind("    WKT,", 0) == 0) examples.push_back(lines[i].substr(4) + "\n" + lines[i + 1].substr(4) + "\n");
  ASSERT_EQ(2u, examples.size()) << help.out;
  // Where the ink lies from the point: the angle of its centre, degrees clockwise from north, for the sector fan
  // that faces north-east and the block task whose base line runs north from the point and whose stem stands
  // east of it.
  const double expectedBearing[] = {45, 20};
  for (size_t i = 0; i < examples.size(); ++i) {
    const std::string name = "example" + std::to_string(i);
    testsupport::WriteText(File(name + ".csv"), examples[i]);
    ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", name}, File(name + ".gpkg"),
                                       File(name + ".csv")));
    const std::string out = File(name + ".png");
    const Outcome drawn = Run({"map", "--data", File(name + ".gpkg"), "--px", "400", "--out", out});
    ASSERT_EQ(0, drawn.status) << examples[i] << drawn.err;
    EXPECT_EQ("", drawn.err) << "every feature drawn as asked";
    double column = 0, row = 0;
    ASSERT_TRUE(testsupport::PixelOf(out, 10.0, 50.0, &column, &row));
    const PngImage image(out);
    double east = 0, north = 0;
    int inked = 0;
    for (int y = 0; y < image.Height(); ++y)
      for (int x = 0; x < image.Width(); ++x)
        if (!IsWhite(image.Pixel(x, y))) {
          east += x - column;
          north += row - y;
          ++inked;
        }
    ASSERT_GT(inked, 300) << examples[i];
    const double bearing = std::atan2(east, north) * 180 / 3.14159265358979;
    EXPECT_NEAR(expectedBearing[i], bearing, 15) << examples[i];
    EXPECT_GT(std::hypot(east, north) / inked, 100) << examples[i] << "the ink well away from the point";
  }

  for (const char* command : {"globe", "sample-data"}) {
    const Outcome own = Run({command, "--help"});
    EXPECT_EQ(0, own.status);
    const std::string statuses = own.out.substr(own.out.find("exit status:"));
    EXPECT_EQ(std::string::npos, statuses.find("every symbol drawn")) << command << ": its own statuses";
  }
  EXPECT_TRUE(HoldsAll(Run({"globe", "--help"}).out,
                       {"0  the globe drawn", "3  the globe drawn with some", "GeoPackage", "GeoJSON", ".kvx",
                        "shapefiles", "file geodatabase"}));
}

// The help's and the README's order of a task's points is the order its renderer reads them: APP-6A's delay
// until (GFTPGLT) takes the delay's the other way round, tail first (the table gave it the delay's, and it drew
// its arrowhead at the tail's end, pointing away, under a wide arc). Each given as told draws the same arrow.
TEST_F(UserDataMapTest, TheDelayUntilTaskDrawnInTheToldOrderDrawsAsTheDelayDoes) {
  EXPECT_TRUE(HoldsAll(Run({"map", "--help"}).out,
                       {"delay until (GFTPGLT, APP-6A; 4): the other way round, the tail's end, a point the curled "
                        "tail\n      passes, the end of the straight shaft, the arrowhead"}));
  // The arrowhead at 10.07 E, the shaft ending at 10.03 E, the tail curled north-west of it.
  const std::string delay = "10.07 50.0,10.03 50.0,10.01 50.01,10.02 50.02";
  const std::string until = "10.02 50.02,10.01 50.01,10.03 50.0,10.07 50.0";
  PngImage::Box boxes[2]{};
  int inked[2] = {};
  for (int i = 0; i < 2; ++i) {
    const std::string name = i ? "until" : "delay";
    testsupport::WriteText(File(name + ".csv"), "WKT,Symbol_ID\n\"LINESTRING (" + (i ? until : delay) + ")\"," +
                                                    (i ? "GFTPGLT-------X" : "GFTPL---------X") + "\n");
    ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", name}, File(name + ".gpkg"),
                                       File(name + ".csv")));
    const Outcome drawn = Run({"map", "--data", File(name + ".gpkg"), "--standard", "APP6A", "--extent",
                               "9.99,49.98,10.09,50.04", "--px", "500", "--out", File(name + ".png")});
    ASSERT_EQ(0, drawn.status) << drawn.err;
    inked[i] = PngImage(File(name + ".png")).Count([](const Rgb& p) { return !IsWhite(p); }, &boxes[i]);
  }
  EXPECT_NEAR(boxes[0].left, boxes[1].left, 3);
  EXPECT_NEAR(boxes[0].right, boxes[1].right, 3) << "the arrowhead's tip";
  EXPECT_NEAR(boxes[0].top, boxes[1].top, 3) << "the tail's end";
  EXPECT_NEAR(boxes[0].bottom, boxes[1].bottom, 3);
  // The ink of one where the other has none: the letter's place alone.
  const PngImage a(File("delay.png")), b(File("until.png"));
  int apart = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) apart += IsWhite(a.Pixel(x, y)) != IsWhite(b.Pixel(x, y));
  EXPECT_LT(apart, inked[0] / 4) << apart << " apart, " << inked[0] << " and " << inked[1] << " inked";
}

}  // namespace
}  // namespace quolmaptest::userdata::helpexamples
