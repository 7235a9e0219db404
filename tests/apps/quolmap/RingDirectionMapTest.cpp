// quolmap map on areas whose decorations stand on one side of the boundary, each square written both ways
// round through GDAL's translator into every kind of file a user draws from: the host hands every ring on
// clockwise, so each drawing has the same pixels as that of the clockwise squares from a GeoPackage. Areas
// whose vertices take their roles from their places draw the same figure written either way round with the
// same roles; the writers that turn rings round keep the figures digitised their way alone.
#include <string>
#include <utility>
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
    // The series of targets GFFPAS of the areas of vertex roles is of the first fire-support set, which the
    // APP-6A renderer holds.
    if (csv == VertexRolesCsv) map.insert(map.end(), {"--standard", "APP6A"});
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

// Shapefiles and file geodatabases store exterior rings clockwise, RFC 7946 GeoJSON counter-clockwise, each
// keeping the first vertex: an area of vertex roles digitised their way draws the figure it was digitised as,
// and digitised the other way another one, as the README and map --help tell.
TEST_F(RingDirectionMapTest, WritersThatTurnRingsRoundKeepOnlyTheFiguresDigitisedTheirWay) {
  const std::vector<std::pair<Format, bool>> formats = {
      {{"ShapefileTurned", "shapes", {"-f", "ESRI Shapefile"}, "shapes"}, true},
      {{"FileGeodatabaseTurned", "areas.gdb", {"-f", "OpenFileGDB", "-nlt", "POLYGON"}, "areas.gdb"}, true}};
  const PngImage reference(Draw({"GeoPackage", "areas.gpkg", {"-f", "GPKG"}, "areas.gpkg"}, true, VertexRolesCsv));
  for (const auto& [format, clockwise] : formats) {
    SCOPED_TRACE(format.label);
    EXPECT_EQ("", ImageDifference(reference, PngImage(Draw(format, clockwise, VertexRolesCsv)))) << "its own way";
    EXPECT_NE("", ImageDifference(reference, PngImage(Draw(format, !clockwise, VertexRolesCsv)))) << "the other way";
  }
  // RFC 7946 GeoJSON is in longitude and latitude: drawn beside plain GeoJSON carried there, which keeps the
  // order.
  auto geographic = [&](bool clockwise, bool rfc7946) {
    const std::string tag = std::string(rfc7946 ? "rfc7946" : "plain") + (clockwise ? "-cw" : "-ccw");
    testsupport::WriteText(File(tag + ".csv"), VertexRolesCsv(clockwise));
    std::vector<std::string> arguments = {"-f", "GeoJSON", "-s_srs", "EPSG:32632", "-t_srs", "EPSG:4326", "-nln",
                                          "areas"};
    // Both with the 7 decimals RFC 7946 keeps.
    arguments.insert(arguments.end(), {"-lco", rfc7946 ? "RFC7946=YES" : "COORDINATE_PRECISION=7"});
    EXPECT_EQ("", testsupport::Ogr2Ogr(arguments, File(tag + ".geojson"), File(tag + ".csv"))) << tag;
    const Outcome run = Run({"map", "--data", File(tag + ".geojson"), "--standard", "APP6A", "--px", "480", "--out",
                             File(tag + ".png")});
    EXPECT_EQ(0, run.status) << tag << ": " << run.err;
    return PngImage(File(tag + ".png"));
  };
  const PngImage kept = geographic(false, false);
  EXPECT_EQ("", ImageDifference(kept, geographic(false, true))) << "RFC 7946 digitised counter-clockwise";
  EXPECT_NE("", ImageDifference(kept, geographic(true, true))) << "RFC 7946 digitised clockwise";
  const Outcome help = Run({"map", "--help"});
  EXPECT_TRUE(HoldsAll(help.out, {"area vertices:", "shapefiles and file geodatabases store them", "RFC 7946",
                                  "moving convoy, halted convoy (GFSPLCM, GFSPLCH; 2): the head"}));
  // Every area that draws another figure digitised the other way round is named, found so by drawing each area
  // entry of both standards from a GeoPackage written clockwise and counter-clockwise.
  EXPECT_TRUE(HoldsAll(help.out, {"GFMPOFG, GFMPBCA and GFMPBCB", "strong points with an echelon", "GFMPNL",
                                  "GFFPAS", "GFFPATG", "GFMPOU", "WSTSWA",
                                  "other area draws the same whichever way round"}));
}

// Areas whose outline is opened for an echelon, "ENY" or a name (fire support) or carries teeth or crenels
// (obstacles, the fortified area), each a square of 2 km with a hole of 400 m in its upper right, written clockwise
// (the hole counter-clockwise) and the other way round into a GeoPackage: the gaps open the outer ring, the hole
// is drawn, and nothing joins the outer ring's last vertex, its lower left corner, to the hole.
TEST_F(RingDirectionMapTest, AnAreaWithAHoleJoinsNoRingToAnotherEitherWayRound) {
  // The series and groups of targets of the first fire-support set and of APP-6A, and APP-6A's enemy areas, are
  // drawn under APP-6A; each list at most 16 areas, four rows of four, and whether its holes are plain lines (no
  // teeth or crenels).
  struct Areas {
    std::string standard;
    std::vector<std::string> ids;
    bool plainHoles;
    // The airfield zone's emblem crosses the diagonal.
    bool figureOnDiagonal = false;
  };
  const std::vector<Areas> standards = {
      {"2525B",
       {"GFFPAT-----F--X", "GFFPATG----F--X", "GFFPATB----F--X", "GFFPACSI---F--X", "GFFPAZXI---F--X",
        "GFFPACAI---F--X", "GHFPAT--------X", "GHFPACFI------X", "GFMPOGZ-------X", "GFMPOGB-------X",
        "GFMPOGF-------X", "GFGPGAF-------X", "GFGPSAE-------X", "GFMPNL--------X", "GFMPOU--------X",
        "GHGPGAF-------X"},
       false},
      {"2525B",
       {"GFGPSLB-------X", "GHGPGAA-------X", "GHGPGAG-------X", "GHGPOAP-------X", "GHGPDAB-------X",
        "GHGPDABP------X"},
       true},
      {"2525B", {"GHGPGAZ-------X"}, true, true},
      {"APP6A",
       {"GFFPAS--------X", "GFCPFAZT------X", "GFCPFAZU------X", "GFCPFARS------X", "GFCPFARU------X",
        "GFCPMGAUAE----X", "GFCPMGAUAS----X"},
       true}};
  for (size_t list = 0; list < standards.size(); ++list)
    for (bool clockwise : {true, false}) {
      const auto& [standard, ids, plainHoles, figureOnDiagonal] = standards[list];
      const std::string tag = standard + "-" + std::to_string(list) + (clockwise ? "-holes-cw" : "-holes-ccw");
      std::string csv = "WKT,Symbol_ID,Name\n";
      for (size_t i = 0; i < ids.size(); ++i) {
        const int x0 = 500000 + 3000 * int(i % 4), y0 = 5400000 + 3000 * int(i / 4);
        auto at = [&](int x, int y) { return std::to_string(x0 + x) + " " + std::to_string(y0 + y); };
        // Clockwise from the lower left corner; the hole counter-clockwise. The other way round keeps vertex 0.
        const std::string outer = clockwise ? at(0, 2000) + "," + at(2000, 2000) + "," + at(2000, 0)
                                            : at(2000, 0) + "," + at(2000, 2000) + "," + at(0, 2000);
        const std::string hole = clockwise ? at(1800, 1400) + "," + at(1800, 1800) + "," + at(1400, 1800)
                                           : at(1400, 1800) + "," + at(1800, 1800) + "," + at(1800, 1400);
        csv += "\"POLYGON ((" + at(0, 0) + "," + outer + "," + at(0, 0) + "),(" + at(1400, 1400) + "," + hole + "," +
               at(1400, 1400) + "))\"," + ids[i] + ",ALPHA\n";
      }
      testsupport::WriteText(File(tag + ".csv"), csv);
      EXPECT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:32632", "-nln", "areas"}, File(tag + ".gpkg"),
                                         File(tag + ".csv")));
      // 12 km by 12 km across 960 by 960 pixels: 0.08 pixels a metre.
      const Outcome run = Run({"map", "--data", File(tag + ".gpkg"), "--extent", "499500,5399500,511500,5411500",
                               "--px", "960", "--standard", standard, "--out", File(tag + ".png")});
      ASSERT_EQ(0, run.status) << run.err;
      const PngImage image(File(tag + ".png"));
      ASSERT_EQ(960, image.Width());
      for (size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(ids[i] + (clockwise ? " clockwise" : " the other way round"));
        const double x0 = 500 + 3000.0 * double(i % 4), y0 = 500 + 3000.0 * double(i / 4);
        // Ink within `reach` pixels of a place in metres within the cell.
        auto inked = [&](double x, double y, int reach) {
          const int px = int((x0 + x) * 0.08), py = int(960 - (y0 + y) * 0.08);
          return image.CountIn({px - reach, py - reach, px + reach + 1, py + reach + 1},
                               [](const Rgb& c) { return !IsWhite(c); });
        };
        // The bridgehead leaves the outer ring's closing side open, the left one as the host hands it on.
        // Reaching across a dash's gap.
        EXPECT_GT(inked(0, 1000, 5) + inked(2000, 1000, 5), 0) << "the outer ring's left or right side";
        EXPECT_GT(inked(1400, 1600, 5), 0) << "the hole's left side";
        EXPECT_GT(inked(1700, 1400, 5), 0) << "the hole's lower side";
        EXPECT_GT(inked(1800, 1600, 5), 0) << "the hole's right side";
        EXPECT_GT(inked(1600, 1800, 5), 0) << "the hole's upper side";
        // Between the hole's right side and the outer ring's: no "ENY" or name on the hole.
        if (plainHoles) {
          EXPECT_EQ(0, inked(1905, 1575, 4)) << "a text beside the hole";
        }
        for (double share : {0.15, 0.25, 0.35, 0.45}) {
          if (figureOnDiagonal) break;
          EXPECT_EQ(0, inked(1400 * share, 1400 * share, 1)) << "a line from the outer ring to the hole, at " << share;
        }
      }
    }
}

// A hostile fortified area's "ENY" stands inside its crenels, none of its letters among them, with a hole and
// without: two squares of 2 km, the first with a hole of 400 m in its upper right.
TEST_F(RingDirectionMapTest, AFortifiedAreasEnyStandsClearOfItsCrenels) {
  std::string csv = "WKT,Symbol_ID,Name\n";
  for (int i = 0; i < 2; ++i) {
    const int x0 = 500000 + 3000 * i, y0 = 5400000;
    auto at = [&](int x, int y) { return std::to_string(x0 + x) + " " + std::to_string(y0 + y); };
    std::string polygon = "((" + at(0, 0) + "," + at(0, 2000) + "," + at(2000, 2000) + "," + at(2000, 0) + "," +
                          at(0, 0) + ")";
    if (i == 0)
      polygon += ",(" + at(1400, 1400) + "," + at(1800, 1400) + "," + at(1800, 1800) + "," + at(1400, 1800) + "," +
                 at(1400, 1400) + ")";
    csv += "\"POLYGON " + polygon + ")\",GHGPGAF-------X,ALPHA\n";
  }
  testsupport::WriteText(File("fortified.csv"), csv);
  EXPECT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:32632", "-nln", "areas"}, File("fortified.gpkg"),
                                     File("fortified.csv")));
  // 6 km by 3 km across 960 by 480 pixels: 0.16 pixels a metre; the squares' sides at 80 and 400 pixels from the
  // view's left and top (the second's 480 pixels further right).
  const Outcome run = Run({"map", "--data", File("fortified.gpkg"), "--extent", "499500,5399500,505500,5402500",
                           "--px", "960", "--out", File("fortified.png")});
  ASSERT_EQ(0, run.status) << run.err;
  const PngImage image(File("fortified.png"));
  ASSERT_EQ(480, image.Height());
  auto dark = [](const Rgb& p) { return p[0] < 80 && p[1] < 80 && p[2] < 80; };
  auto outline = [](const Rgb& p) { return !IsWhite(p) && p[0] > 200 && p[1] < 200; };
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i == 0 ? "with a hole" : "without");
    const int left = 80 + 480 * i, right = left + 320, top = 80, bottom = 400;
    // The crenels' depth: the deepest row of the outline below the upper side, between the left side's crenels
    // and the hole.
    int depth = 0;
    for (int y = top; y < top + 40; ++y)
      if (image.CountIn({left + 40, y, left + 160, y + 1}, outline) > 0) depth = y - top;
    ASSERT_GT(depth, 3) << "the crenels";
    const int band = depth + 2;
    EXPECT_EQ(0, image.CountIn({left - 2, top - 2, right + 3, top + band}, dark)) << "letters on the upper crenels";
    EXPECT_EQ(0, image.CountIn({left - 2, bottom - band, right + 3, bottom + 3}, dark)) << "on the lower ones";
    EXPECT_EQ(0, image.CountIn({left - 2, top - 2, left + band, bottom + 3}, dark)) << "on the left ones";
    EXPECT_EQ(0, image.CountIn({right - band, top - 2, right + 3, bottom + 3}, dark)) << "on the right ones";
    // Both "ENY"s are drawn, inside the crenels, near the upper and the lower side.
    EXPECT_GT(image.CountIn({left, top + band, right, top + band + 60}, dark), 20) << "the upper ENY";
    EXPECT_GT(image.CountIn({left, bottom - band - 60, right, bottom - band}, dark), 20) << "the lower ENY";
  }
}

}  // namespace ringdirection
}  // namespace quolmaptest
