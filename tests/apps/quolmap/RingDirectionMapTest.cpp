// quolmap map on areas whose decorations stand on one side of the boundary, each square written both ways
// round through GDAL's translator into every kind of file a user draws from: the host hands every ring on
// clockwise, so each drawing has the same pixels as that of the clockwise squares from a GeoPackage. Areas
// whose vertices take their roles from their places draw the same figure written either way round with the
// same roles.
#include <string>
#include <vector>

#include "tests/apps/quolmap/PngImage.h"
#include "tests/apps/quolmap/ProgramRun.h"
#include "tests/apps/quolmap/RingDirectionData.h"
#include "tests/support/UserData.h"

namespace quolmaptest {
namespace ringdirection {

struct Format {
  const char* label;
  const char* written;  // the file or folder ogr2ogr writes
  std::vector<std::string> arguments;
  const char* drawn;  // what quolmap draws from, relative to the written one's folder
};

class RingDirectionMapTest : public QuolmapRun {
 protected:
  // The areas of `csv` written with their rings the given way round, drawn; the image's path.
  std::string Draw(const Format& format, bool clockwise, std::string (*csv)(bool) = RingDirectionCsv) {
    const std::string tag = std::string(format.label) + (csv == RingDirectionCsv ? "" : "-roles") +
                            (clockwise ? "-cw" : "-ccw");
    std::filesystem::create_directories(File(tag));
    testsupport::WriteText(File(tag + "/areas.csv"), csv(clockwise));
    std::vector<std::string> arguments = format.arguments;
    arguments.insert(arguments.end(), {"-a_srs", "EPSG:32632", "-nln", "areas"});
    EXPECT_EQ("", testsupport::Ogr2Ogr(arguments, File(tag + "/" + format.written), File(tag + "/areas.csv")))
        << tag;
    const std::string out = File(tag + ".png");
    std::vector<std::string> map = {"map", "--data", File(tag + "/" + format.drawn)};
    const std::vector<std::string> view = RingDirectionView(out);
    map.insert(map.end(), view.begin(), view.end());
    const Outcome run = Run(map);
    EXPECT_EQ(0, run.status) << tag << ": " << run.err;
    return out;
  }
};

TEST_F(RingDirectionMapTest, SquaresWrittenEitherWayRoundDrawTheSamePixelsFromEveryKindOfFile) {
  const std::vector<Format> formats = {
      {"GeoPackage", "areas.gpkg", {"-f", "GPKG"}, "areas.gpkg"},
      {"Shapefile", "shapes", {"-f", "ESRI Shapefile"}, "shapes"},
      {"GeoJson", "areas.geojson", {"-f", "GeoJSON"}, "areas.geojson"},
      {"FileGeodatabase", "areas.gdb", {"-f", "OpenFileGDB", "-nlt", "POLYGON"}, "areas.gdb"}};
  const PngImage reference(Draw(formats[0], true));
  ASSERT_EQ(480, reference.Width());
  // The view is 6 km across 480 pixels: each square's lower side is row 440, the obstacle zone's square
  // spans columns 40 to 200, the obstacle-free area's 240 to 400. The zone's teeth stand below its side,
  // outside, the free area's above, inside.
  auto drawnIn = [&](int left, int top, int right, int bottom) {
    int count = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) count += !IsWhite(reference.Pixel(x, y));
    return count;
  };
  const int outside = 443, inside = 432, band = 5;
  EXPECT_GT(drawnIn(60, outside, 180, outside + band), 100) << "obstacle zone teeth outside";
  EXPECT_EQ(0, drawnIn(60, inside, 180, inside + band)) << "obstacle zone teeth inside";
  EXPECT_GT(drawnIn(260, inside, 380, inside + band), 100) << "obstacle-free area teeth inside";
  EXPECT_EQ(0, drawnIn(260, outside, 380, outside + band)) << "obstacle-free area teeth outside";
  for (const Format& format : formats)
    for (bool clockwise : {true, false}) {
      SCOPED_TRACE(std::string(format.label) + (clockwise ? " clockwise" : " counter-clockwise"));
      EXPECT_EQ("", ImageDifference(reference, PngImage(Draw(format, clockwise))));
    }
}

TEST_F(RingDirectionMapTest, AreasWhoseVerticesHaveRolesDrawTheSameFigureWrittenEitherWayRound) {
  // GDAL's shapefile writer turns counter-clockwise rings round unless told not to; other writers keep the
  // order they are given.
  const std::vector<Format> formats = {
      {"GeoPackage", "areas.gpkg", {"-f", "GPKG"}, "areas.gpkg"},
      {"Shapefile", "shapes", {"-f", "ESRI Shapefile", "--config", "SHAPE_REWIND_ON_WRITE", "NO"}, "shapes"},
      {"GeoJson", "areas.geojson", {"-f", "GeoJSON"}, "areas.geojson"}};
  const PngImage reference(Draw(formats[0], true, VertexRolesCsv));
  ASSERT_EQ(480, reference.Width());
  for (const Format& format : formats)
    for (bool clockwise : {true, false}) {
      SCOPED_TRACE(std::string(format.label) + (clockwise ? " clockwise" : " counter-clockwise"));
      EXPECT_EQ("", ImageDifference(reference, PngImage(Draw(format, clockwise, VertexRolesCsv))));
    }
}

}  // namespace ringdirection
}  // namespace quolmaptest
