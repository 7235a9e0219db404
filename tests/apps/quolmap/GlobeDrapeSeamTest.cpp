// The finer images of the drape near a tilted camera, seen through quolmap globe: a phase line written by ogr2ogr
// running north from just ahead of the camera to beyond its horizon keeps its width and its place from one row of
// the frame to the next where one image gives way to a coarser one.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "tests/apps/quolmap/PngImage.h"
#include "tests/apps/quolmap/ProgramRun.h"
#include "tests/support/UserData.h"

namespace quolmaptest {
// Named apart from the other suites' (the tests are built in unity batches).
namespace drapeseam {
namespace {

// A row's line: its width (what it draws over the ground in the row, over its colour's contrast at the frame's
// bottom) and its middle.
struct RowOfLine {
  int y = 0;
  double width = 0, middle = 0;
};

// How far a pixel lies from the ground's colour, its shading's last steps aside.
int Contrast(const Rgb& pixel, const Rgb& ground) {
  int most = 0;
  for (int channel = 0; channel < 3; ++channel) most = std::max(most, std::abs(pixel[channel] - ground[channel]));
  return most > 3 ? most : 0;
}

// The line's rows from the frame's bottom up to a few rows short of the horizon (the first row from the top
// whose left pixel is the ground's, not the sky's).
std::vector<RowOfLine> RowsOfLine(const PngImage& image) {
  int horizon = 0;
  while (horizon < image.Height() && image.Pixel(0, horizon)[2] <= 30) ++horizon;
  std::vector<RowOfLine> rows;
  double colour = 0;
  for (int y = image.Height() - 1; y > horizon + 3; --y) {
    const Rgb ground = image.Pixel(0, y);
    double ink = 0, moment = 0, most = 0;
    for (int x = 0; x < image.Width(); ++x) {
      const int contrast = Contrast(image.Pixel(x, y), ground);
      ink += contrast;
      moment += static_cast<double>(contrast) * x;
      most = std::max(most, static_cast<double>(contrast));
    }
    if (colour == 0) colour = most;
    if (!(ink > 0) || !(colour > 0)) break;
    rows.push_back({y, ink / colour, moment / ink});
  }
  return rows;
}

struct TiltedCamera {
  const char* camera;  // longitude, latitude, height, tilt, heading
};
void PrintTo(const TiltedCamera& tilted, std::ostream* out) { *out << "--camera " << tilted.camera; }

class GlobeDrapeSeamTest : public QuolmapRun, public ::testing::WithParamInterface<TiltedCamera> {
 protected:
  void SetUp() override { setenv("LP_NUM_THREADS", "2", 1); }
};

// The finer images met in hard seams: the line went from 3.7 to 5.5 pixels wide between two rows, its middle
// shifting by up to 1.4 pixels; each now fades into the next over a band. Its width changes by at most a fifth
// from one row to the next, its middle by at most half a pixel.
TEST_P(GlobeDrapeSeamTest, ADrapedLineKeepsItsWidthAndPlaceAcrossTheFinerImages) {
  testsupport::WriteText(File("pl.csv"),
                         "WKT,Symbol_ID,Name\n\"LINESTRING (10.004 49.99,10.004 52.0)\",GFGPGLP----F--X,PL A\n");
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "lines"}, File("pl.gpkg"),
                                     File("pl.csv")));
  const Outcome run = Run({"globe", "--data", File("pl.gpkg"), "--mode", "drape", "--camera", GetParam().camera,
                           "--px", "600x400", "--out", File("pl.png")});
  ASSERT_EQ(0, run.status) << run.err;
  const std::vector<RowOfLine> rows = RowsOfLine(PngImage(File("pl.png")));
  // From the bottom to near the horizon, through every finer image and into the drape.
  ASSERT_GT(rows.size(), 150u);
  EXPECT_GT(rows.front().width, 4);
  for (size_t i = 1; i < rows.size(); ++i) {
    const RowOfLine &below = rows[i - 1], &row = rows[i];
    EXPECT_LE(std::abs(row.width - below.width), 0.2 * std::max(below.width, 1.0))
        << "row " << row.y << ": " << below.width << " then " << row.width << " pixels wide";
    EXPECT_LE(std::abs(row.middle - below.middle), 0.5)
        << "row " << row.y << ": the middle at " << below.middle << " then " << row.middle;
  }
}

INSTANTIATE_TEST_SUITE_P(Tilted, GlobeDrapeSeamTest,
                         ::testing::Values(TiltedCamera{"10,49.98,3000,80,0"}, TiltedCamera{"10,49.95,6000,75,0"},
                                           TiltedCamera{"10,49.9,10000,70,0"}));

}  // namespace
}  // namespace drapeseam
}  // namespace quolmaptest
