// quolmap map draws each class under its standard and with the renderers and colours asked for.
#include <string>
#include <vector>

#include "tests/apps/quolmap/UserDataMap.h"

namespace quolmaptest::userdata::standards {
namespace {

TEST_F(UserDataMapTest, TacticalGraphicsDrawInAffiliationColoursOrInBlack) {
  testsupport::WriteText(File("lines.csv"), kLinesCsv);
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "lines"}, File("lines.gpkg"),
                                     File("lines.csv")));
  const Outcome on = Run({"map", "--data", File("lines.gpkg"), "--px", "500", "--out", File("on.png")});
  const Outcome off = Run({"map", "--data", File("lines.gpkg"), "--affiliation-colours", "off", "--px", "500", "--out",
                           File("off.png")});
  ASSERT_EQ(0, on.status) << on.err;
  ASSERT_EQ(0, off.status) << off.err;
  const PngImage coloured(File("on.png")), black(File("off.png"));
  EXPECT_GT(CountOf(coloured, kFriendFill), 300);
  EXPECT_EQ(0, CountOf(black, kFriendFill));
  EXPECT_GT(DarkCount(black), DarkCount(coloured) + 300);
  EXPECT_EQ(2, Run({"map", "--data", File("lines.gpkg"), "--affiliation-colours", "blue", "--out", File("x.png")}).status);
}

// A GeoPackage of APP-6A identifiers: a FEBA trace (a graphic of APP-6A alone) and a boundary of both standards
// beside force elements, drawn under --standard app6a without the stand-in; recorded as APP-6A, the class is
// drawn by the APP-6A renderer alone, the same without the option.
TEST_F(UserDataMapTest, APP6AIdentifiersDrawUnderTheAPP6AStandard) {
  const std::string data = UnitsGeoPackage("app6a");
  testsupport::WriteText(File("lines6a.csv"), "WKT,Symbol_ID,Name\n"
                                              "\"LINESTRING (9.96 49.96,9.98 50.08,10.02 50.1)\",GFCPMMDFA------,F1\n"
                                              "\"LINESTRING (10.04 49.96,10.12 50.02)\",GFGPGLB----I--X,NORTH\n");
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-update", "-a_srs", "EPSG:4326", "-nln", "lines"}, data, File("lines6a.csv")));
  const Outcome drawn =
      Run({"map", "--data", data, "--standard", "app6a", "--record-standard", "--px", "500", "--out", File("a.png")});
  ASSERT_EQ(0, drawn.status) << drawn.err;
  EXPECT_EQ(std::string::npos, drawn.err.find("magenta")) << drawn.err;
  const PngImage image(File("a.png"));
  EXPECT_EQ(0, CountOf(image, kStandIn));
  EXPECT_GT(CountOf(image, kFriendFill), 300);
  const Outcome again = Run({"map", "--data", data, "--px", "500", "--out", File("b.png")});
  ASSERT_EQ(0, again.status) << again.err;
  EXPECT_EQ(0, CountOf(PngImage(File("b.png")), kStandIn));
  EXPECT_EQ(2, Run({"map", "--data", data, "--standard", "app6", "--out", File("x.png")}).status);
}

// A NATO staff's table of units and graphics (written by ogr2ogr from CSV): a circular target of 2525B alone, a
// checkpoint and a boundary of both standards, and a ground zero, a FEBA trace and a friendly area of APP-6A
// alone. Each class is drawn under the standard in force where it records none, and under its record where it
// does: a run with --record-standard draws what one without it draws, so do later runs whatever --standard
// says, and the identifiers of the other standard, whatever their shape, are the stand-in, counted with the
// standard they are not of.
TEST_F(UserDataMapTest, EachClassIsDrawnUnderOneStandardRecordedOrNot) {
  testsupport::WriteText(
      File("nato.csv"),
      "WKT,Symbol_ID,Name,Name1,Direction\n"
      "\"POINT (10.00 50.00)\",SFGPUCI----D---,A Company,,\n"
      "\"POINT (10.12 50.00)\",GFFPATC----F--X,AB1234,,1000\n"
      "\"POINT (10.05 50.07)\",GFGPGPPC------X,C1,,\n"
      "\"POINT (10.09 50.05)\",GFCPBWE-------X,GZ1,,\n"
      "\"LINESTRING (9.96 49.96,9.98 50.08,10.02 50.1)\",GFCPMMDFA-----X,F1,,\n"
      "\"LINESTRING (10.04 49.96,10.12 50.02)\",GFGPGLB----I--X,NORTH,SOUTH,\n"
      "\"POLYGON ((10.03 49.97,10.08 49.97,10.08 50.02,10.03 50.02,10.03 49.97))\",GFCPMGAUAF----X,FA1,,\n");
  struct Case {
    const char* standard;
    const char* other;
    const char* reason;
    std::vector<std::string> notDrawn;
    std::vector<std::string> drawn;
  };
  const Case cases[] = {
      {"2525B", "APP6A",
       "not a graphic of MIL-STD-2525B, the standard of class situation; drawn under APP-6A: give --standard APP6A, "
       "where the class records no standard",
       {"GFCPBWE-------X", "GFCPMMDFA-----X", "GFCPMGAUAF----X"}, {"GFFPATC----F--X"}},
      {"APP6A", "2525B",
       "not a graphic of APP-6A, the standard of class situation; drawn under MIL-STD-2525B: give --standard 2525B, "
       "where the class records no standard",
       {"GFFPATC----F--X"},
       {"GFCPBWE-------X", "GFCPMMDFA-----X", "GFCPMGAUAF----X"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.standard);
    const std::string plain = File(std::string("plain-") + c.standard + ".gpkg");
    const std::string recorded = File(std::string("recorded-") + c.standard + ".gpkg");
    for (const std::string& data : {plain, recorded})
      ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "situation"}, data,
                                         File("nato.csv")));
    const std::vector<std::string> view = {"--extent", "9.9,49.9,10.2,50.15", "--px", "500"};
    auto draw = [&](const std::string& data, std::vector<std::string> options, const std::string& out) {
      std::vector<std::string> arguments = {"map", "--data", data, "--out", File(out)};
      arguments.insert(arguments.end(), view.begin(), view.end());
      arguments.insert(arguments.end(), options.begin(), options.end());
      return Run(arguments);
    };
    const Outcome first = draw(plain, {"--standard", c.standard}, "plain.png");
    const Outcome recording = draw(recorded, {"--standard", c.standard, "--record-standard"}, "recording.png");
    const Outcome later = draw(recorded, {}, "later.png");
    const Outcome otherSaid = draw(recorded, {"--standard", c.other}, "other.png");
    ASSERT_EQ(3, first.status) << first.err;
    EXPECT_TRUE(HoldsAll(first.err, {"the default renderer's magenta stand-in: " + std::string(c.reason)}))
        << first.err;
    for (const std::string& identifier : c.notDrawn)
      EXPECT_NE(std::string::npos, first.err.find("\"" + identifier + "\"")) << identifier << "\n" << first.err;
    for (const std::string& identifier : c.drawn)
      EXPECT_EQ(std::string::npos, first.err.find("\"" + identifier + "\"")) << identifier << "\n" << first.err;
    const PngImage image(File("plain.png"));
    EXPECT_GT(CountOf(image, kStandIn), 20) << "the stand-ins are drawn";
    EXPECT_GT(CountOf(image, kFriendFill), 300) << "the unit is drawn";
    for (const auto* run : {&recording, &later, &otherSaid}) {
      EXPECT_EQ(first.status, run->status) << run->err;
      EXPECT_EQ(first.err, run->err);
    }
    for (const char* out : {"recording.png", "later.png", "other.png"})
      EXPECT_EQ("", ImageDifference(image, PngImage(File(out)))) << out;
  }
  const Outcome help = Run({"map", "--help"});
  EXPECT_TRUE(HoldsAll(help.out, {"Each class is drawn under one standard: the one it records, else --standard",
                                  "the same with --record-standard as without it", "Under MIL-STD-2525B an identifier of "
                                  "APP-6A alone", "under APP-6A the graphics of both", "\"not a graphic of STANDARD"}));
}

// The plain renderers give line and fill symbols their size in map units: a battle position of the sample
// drawn with a size of points as degrees once covered the whole map.
TEST_F(UserDataMapTest, TheMilitaryRenderersDrawTheSampleDataOnAMostlyWhiteMap) {
  const std::string data = File("sample.gpkg");
  ASSERT_EQ(0, Run({"sample-data", "--out", data}).status);
  for (const char* renderer : {"simple", "quick"}) {
    const std::string out = File(std::string(renderer) + ".png");
    const Outcome run = Run({"map", "--data", data, "--renderer", renderer, "--px", "600", "--out", out});
    // The quick renderer hands its symbols no labels: the sample's wind points, drawn from their speed and
    // direction, are drawn as unknown force elements, and told.
    const bool quick = std::string(renderer) == "quick";
    ASSERT_EQ(quick ? 3 : 0, run.status) << run.err;
    if (quick) {
      EXPECT_TRUE(HoldsAll(run.err, {"weather_points: 4 of 6 features drawn wrongly, drawn as an unknown force "
                                     "element: the renderer \"METOC Point Graphics 2\" refused it"}));
    }
    const PngImage image(out);
    const double white = double(image.Count(IsWhite)) / (image.Width() * image.Height());
    EXPECT_GT(white, 0.6) << renderer;
    EXPECT_LT(double(DarkCount(image)) / (image.Width() * image.Height()), 0.15) << renderer;
  }
}

}  // namespace
}  // namespace quolmaptest::userdata::standards
