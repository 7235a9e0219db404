// Labels drawn as their writers wrote them, through the commands a user runs: a label written decomposed (as
// macOS and GeoJSON sources write Vietnamese) as the one written composed, on the map and in symbol images;
// Arabic joined and Hebrew pointed under --renderer simple as on the map; a shapefile of a code page whose
// .cpg is lost told with the remedy; and the same words on the globe in 3D, billboards and walls, as the map
// draws them.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/apps/quolmap/PngImage.h"
#include "tests/apps/quolmap/ProgramRun.h"
#include "tests/support/UserData.h"

namespace quolmaptest {
namespace {

// "Bộ Tư lệnh Sư đoàn" composed (NFC) and decomposed (NFD: each mark after its letter).
constexpr const char* kComposed = "B\xE1\xBB\x99 T\xC6\xB0 l\xE1\xBB\x87nh S\xC6\xB0 \xC4\x91o\xC3\xA0n";
constexpr const char* kDecomposed =
    "Bo\xCC\xA3\xCC\x82 Tu\xCC\x9B le\xCC\xA3\xCC\x82nh Su\xCC\x9B \xC4\x91oa\xCC\x80n";
// "제1보병사단" in syllables (NFC) and in conjoining jamo (NFD: a leading consonant, a vowel and a trailing one).
constexpr const char* kSyllables = "\xEC\xA0\x9C""1\xEB\xB3\xB4\xEB\xB3\x91\xEC\x82\xAC\xEB\x8B\xA8";
constexpr const char* kJamo =
    "\xE1\x84\x8C\xE1\x85\xA6""1\xE1\x84\x87\xE1\x85\xA9\xE1\x84\x87\xE1\x85\xA7\xE1\x86\xBC"
    "\xE1\x84\x89\xE1\x85\xA1\xE1\x84\x83\xE1\x85\xA1\xE1\x86\xAB";
// "لالالا": three lam-alefs, and the three ligatures written as their presentation forms.
constexpr const char* kLamAlefs = "\xD9\x84\xD8\xA7\xD9\x84\xD8\xA7\xD9\x84\xD8\xA7";
constexpr const char* kLigatures = "\xEF\xBB\xBB\xEF\xBB\xBB\xEF\xBB\xBB";
// "שָׁלוֹם" with its points, and without.
constexpr const char* kPointed = "\xD7\xA9\xD6\xB8\xD7\x81\xD7\x9C\xD7\x95\xD6\xB9\xD7\x9D";
constexpr const char* kUnpointed = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D";
// "سلام".
constexpr const char* kSalam = "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85";
// "مُحَمَّدٌ" with its marks, and without.
constexpr const char* kMuhammad = "\xD9\x85\xD9\x8F\xD8\xAD\xD9\x8E\xD9\x85\xD9\x8E\xD9\x91\xD8\xAF\xD9\x8C";
constexpr const char* kMuhammadPlain = "\xD9\x85\xD8\xAD\xD9\x85\xD8\xAF";

const Rgb kFriendFill{128, 224, 255};

class LabelShapingTest : public QuolmapRun {
 protected:
  void SetUp() override { setenv("LP_NUM_THREADS", "2", 1); }
  // The CSV rows (after the header WKT,Symbol_ID,UniqueDesignation) made into `name` by ogr2ogr in EPSG:4326.
  std::string Data(const std::string& name, const std::string& rows, const std::vector<std::string>& format) {
    testsupport::WriteText(File(name + ".csv"), "WKT,Symbol_ID,UniqueDesignation\n" + rows);
    std::vector<std::string> arguments = format;
    arguments.insert(arguments.end(), {"-a_srs", "EPSG:4326", "-nln", "units"});
    const std::string made = File(name + (format[1] == "GPKG" ? ".gpkg" : ".geojson"));
    EXPECT_EQ("", testsupport::Ogr2Ogr(arguments, made, File(name + ".csv")));
    return made;
  }
  PngImage Map(const std::string& data, std::vector<std::string> options) {
    const std::string out = File("map.png");
    std::vector<std::string> arguments{"map", "--data", data, "--out", out};
    arguments.insert(arguments.end(), options.begin(), options.end());
    const Outcome run = Run(arguments);
    EXPECT_EQ(0, run.status) << run.err;
    return PngImage(out);
  }
  // The two datasets draw to the same pixels with the options, on the map and under --renderer simple.
  void ExpectSameMaps(const std::string& first, const std::string& second, const std::vector<std::string>& view) {
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{}, std::vector<std::string>{"--renderer", "simple"}}) {
      SCOPED_TRACE(options.empty() ? "map" : "simple");
      std::vector<std::string> asked = view;
      asked.insert(asked.end(), options.begin(), options.end());
      const PngImage one = Map(first, asked), other = Map(second, asked);
      ASSERT_GT(one.Width(), 0);
      EXPECT_EQ("", ImageDifference(one, other));
    }
  }
};

// The columns of the region that hold a pixel the test takes, as runs of neighbouring columns (left, right
// exclusive) with fewer than `gap` empty columns inside one.
std::vector<std::pair<int, int>> InkRuns(const PngImage& image, const PngImage::Box& region,
                                         const std::function<bool(const Rgb&)>& ink, int gap) {
  std::vector<std::pair<int, int>> runs;
  for (int x = std::max(0, region.left); x < std::min(image.Width(), region.right); ++x) {
    bool inked = false;
    for (int y = std::max(0, region.top); y < std::min(image.Height(), region.bottom) && !inked; ++y)
      inked = ink(image.Pixel(x, y));
    if (!inked) continue;
    if (!runs.empty() && x - runs.back().second < gap) runs.back().second = x + 1;
    else runs.push_back({x, x + 1});
  }
  return runs;
}

int Width(const std::vector<std::pair<int, int>>& runs) {
  return runs.empty() ? 0 : runs.back().second - runs.front().first;
}

// The same unit and checkpoint labelled in either form, one dataset a GeoPackage and the other GeoJSON, draw
// to the same pixels on the map (its own labels, and the vector texts of --renderer simple) and in the symbol
// images. The decomposed one drew its marks beside and after their letters ("Bộ" read as "Bợ").
TEST_F(LabelShapingTest, ALabelWrittenDecomposedDrawsAsOneWrittenComposed) {
  auto rows = [](const char* label) {
    return std::string("\"POINT (105.80 21.00)\",SFGPUCI----E---,") + label +
           "\n\"POINT (105.90 21.03)\",GFGPGPPC------X," + label + "\n";
  };
  const std::string composed = Data("composed", rows(kComposed), {"-f", "GPKG"});
  const std::string decomposed = Data("decomposed", rows(kDecomposed), {"-f", "GeoJSON"});
  ExpectSameMaps(composed, decomposed, {"--extent", "105.6,20.95,106.0,21.08", "--px", "800"});
  for (const char* label : {kComposed, kDecomposed}) {
    const Outcome run = Run({"symbol", "--sidc", "SFGPUCI----D---", "--px", "300", "--out",
                             File(std::string(label == kComposed ? "c" : "d") + ".png"), "--label",
                             std::string("T=") + label, "--strict"});
    EXPECT_EQ(0, run.status) << run.err;
  }
  EXPECT_EQ("", ImageDifference(PngImage(File("c.png")), PngImage(File("d.png"))));
}

// Hangul written as conjoining jamo (as macOS and some input methods write it) draws as its syllables: on the
// map (its own labels and the vector texts of --renderer simple), in symbol images and on the globe, to the
// same pixels, told of nothing (--strict). Every jamo drew as a box, told.
TEST_F(LabelShapingTest, HangulWrittenAsJamoDrawsAsItsSyllables) {
  auto rows = [](const char* label) {
    return std::string("\"POINT (127.00 37.50)\",SFGPUCI----D---,") + label +
           "\n\"POINT (127.10 37.53)\",GFGPGPPC------X," + label + "\n";
  };
  const std::string syllables = Data("syllables", rows(kSyllables), {"-f", "GPKG"});
  const std::string jamo = Data("jamo", rows(kJamo), {"-f", "GeoJSON"});
  ExpectSameMaps(syllables, jamo, {"--extent", "126.9,37.45,127.2,37.58", "--px", "600", "--strict"});
  for (const char* label : {kSyllables, kJamo}) {
    const std::string name = label == kSyllables ? "s" : "j";
    const Outcome symbol = Run({"symbol", "--sidc", "SFGPUCI----D---", "--px", "200", "--out", File(name + ".png"),
                                "--label", std::string("T=") + label, "--strict"});
    EXPECT_EQ(0, symbol.status) << symbol.err;
    const Outcome globe = Run({"globe", "--data", label == kSyllables ? syllables : jamo, "--px", "320x240",
                               "--strict", "--out", File(name + "-globe.png")});
    EXPECT_EQ(0, globe.status) << globe.err;
  }
  EXPECT_EQ("", ImageDifference(PngImage(File("s.png")), PngImage(File("j.png"))));
  EXPECT_EQ("", ImageDifference(PngImage(File("s-globe.png")), PngImage(File("j-globe.png"))));
}

// Under --renderer simple a phase line's name is drawn as vector text: Arabic letters join, as on the map (its
// ink in as many pieces across as the map's), and Hebrew points sit on their letters (the pointed word as wide
// as the word without them). They were letter-spaced: every letter apart, each point between two letters.
TEST_F(LabelShapingTest, UnderTheSimpleRendererRightToLeftLabelsAreShapedAsOnTheMap) {
  auto line = [this](const char* file, const char* name) {
    return Data(file, std::string("\"LINESTRING (47.70 29.90,48.00 29.90)\",GFGPGLP-------X,") + name + "\n",
                {"-f", "GPKG"});
  };
  const std::vector<std::string> view{"--extent", "47.2,29.86,48.5,29.94", "--px", "900", "--size", "30"};
  auto simple = view;
  simple.insert(simple.end(), {"--renderer", "simple"});
  const auto dark = [](const Rgb& p) { return !IsWhite(p) && (p[0] < 160 || p[2] - p[0] > 60); };
  // The name at the line's west end ("PL" and the word), up to the line's start.
  auto name = [&](const PngImage& image) {
    const int west = image.Width() * 5 / 13;  // 47.70 of 47.2 .. 48.5
    return InkRuns(image, {0, 0, west - 4, image.Height()}, dark, 2);
  };
  const std::string salam = line("salam", kSalam);
  const auto onTheMap = name(Map(salam, view)), plain = name(Map(salam, simple));
  ASSERT_GE(onTheMap.size(), 3u);
  EXPECT_EQ(onTheMap.size(), plain.size());
  const auto pointed = name(Map(line("pointed", kPointed), simple));
  const auto unpointed = name(Map(line("unpointed", kUnpointed), simple));
  ASSERT_GT(Width(unpointed), 20);
  EXPECT_NEAR(Width(unpointed), Width(pointed), 2);
}

// A shapefile written in a Windows code page (cp1256, as Arabic Windows writes it) whose .cpg is lost reads its
// texts as bytes of no code page: every Arabic letter of a label is drawn as "ï¿½". That is told, the
// shapefile named with the remedy, the labels counted as drawn wrongly (status 3; with --strict nothing is
// written); it drew so with status 0 and no word. The .cpg added as told, the labels draw as with the one it
// was written with. A shapefile in UTF-8 without its .cpg, which GDAL reads right, is not told.
TEST_F(LabelShapingTest, AShapefileOfACodePageWithoutItsCpgIsToldWithTheRemedy) {
  namespace fs = std::filesystem;
  testsupport::WriteText(File("units.csv"), std::string("WKT,Symbol_ID,UniqueDesignation\n\"POINT (47.80 30.00)\","
                                                        "SFGPUCI----E---,") + kSalam + " 1\n\"POINT (47.90 30.00)\","
                                                        "SFGPUCI----E---,CAV 2\n");
  const std::string folder = File("cp1256");
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "ESRI Shapefile", "-lco", "ENCODING=CP1256", "-a_srs", "EPSG:4326"},
                                     folder, File("units.csv")));
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "ESRI Shapefile", "-lco", "ENCODING=UTF-8", "-a_srs", "EPSG:4326"},
                                     File("utf8"), File("units.csv")));
  const std::vector<std::string> view{"--extent", "47.6,29.9,48.0,30.1", "--px", "500"};
  auto map = [&](const std::string& data, const std::string& out, std::vector<std::string> more = {}) {
    std::vector<std::string> arguments{"map", "--data", data, "--out", File(out)};
    arguments.insert(arguments.end(), view.begin(), view.end());
    arguments.insert(arguments.end(), more.begin(), more.end());
    return Run(arguments);
  };
  const Outcome written = map(folder, "written.png");
  ASSERT_EQ(0, written.status) << written.err;
  ASSERT_TRUE(fs::remove(folder + "/units.cpg"));
  const Outcome lost = map(folder, "lost.png");
  EXPECT_EQ(3, lost.status) << lost.err;
  EXPECT_TRUE(HoldsAll(lost.err, {"warning: units.shp: its texts are not UTF-8, and neither a units.cpg nor its .dbf "
                                  "names the code page they were written in",
                                  "to do: add units.cpg holding the code page's name (1256 for Arabic Windows",
                                  "or name it in SHAPE_ENCODING (SHAPE_ENCODING=CP1256",
                                  "units: 1 of 2 features drawn wrongly, bytes of its label that are not UTF-8 are "
                                  "drawn as \"\xEF\xBF\xBD\" (U+FFFD): object id 0"}))
      << lost.err;
  const Outcome strict = map(folder + "/units.shp", "strict.png", {"--strict"});
  EXPECT_EQ(1, strict.status) << strict.err;
  EXPECT_FALSE(fs::exists(File("strict.png")));
  testsupport::WriteText(folder + "/units.cpg", "1256");
  const Outcome mended = map(folder, "mended.png");
  EXPECT_EQ(0, mended.status) << mended.err;
  EXPECT_EQ("", mended.err);
  EXPECT_EQ("", ImageDifference(PngImage(File("written.png")), PngImage(File("mended.png"))));
  ASSERT_TRUE(fs::remove(File("utf8") + "/units.cpg"));
  const Outcome utf8 = map(File("utf8"), "utf8.png");
  EXPECT_EQ(0, utf8.status) << utf8.err;
  EXPECT_EQ("", utf8.err);
}

// Shapefiles written in UTF-8 whose .cpg is lost, one text each: an overlong form, an encoded surrogate and a
// code point past U+10FFFF are no UTF-8 and are told with the remedy, as bytes of another code page are (they
// were taken); a text that fills its field and is cut there in the middle of a letter, as writers cut a text at
// the field's width, and a letter of four bytes are UTF-8 and are not told (the cut one was).
TEST_F(LabelShapingTest, AShapefileWithoutItsCpgIsToldByWhetherItsTextsAreUtf8) {
  namespace fs = std::filesystem;
  const struct {
    const char* name;
    std::string text;
    bool told;
  } rows[] = {
      {"overlong", "A \xE0\x80\xAF", true},
      {"surrogate", "A \xED\xA0\x80", true},
      {"beyond", "A \xF4\x90\x80\x80", true},
      {"cut", std::string(kSalam, 7), false},
      {"four", "A \xF0\x9F\x98\x80", false},
  };
  const std::string folder = File("texts");
  for (const auto& row : rows) {
    const std::string csv = File(std::string(row.name) + ".csv");
    testsupport::WriteText(csv, "WKT,Symbol_ID,UniqueDesignation\n\"POINT (47.80 30.00)\",SFGPUCI----E---," + row.text + "\n");
    ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "ESRI Shapefile", "-lco", "ENCODING=UTF-8", "-lco", "RESIZE=YES",
                                        "-a_srs", "EPSG:4326", "-nln", row.name},
                                       folder, csv));
    ASSERT_TRUE(fs::remove(folder + "/" + row.name + ".cpg"));
  }
  const Outcome run = Run({"map", "--data", folder, "--extent", "47.6,29.9,48.0,30.1", "--px", "200", "--out",
                           File("texts.png")});
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string warning = std::string("warning: ") + row.name + ".shp: its texts are not UTF-8";
    EXPECT_EQ(row.told, run.err.find(warning) != std::string::npos) << run.err;
  }
}

// The README's line that makes shapefiles of a CSV keeps letters beyond Latin-1 (Romanian, Vietnamese, Arabic):
// the units draw from its folder as from the GeoPackage of its GeoPackage line. Without `-lco ENCODING=UTF-8`
// the driver wrote Latin-1, each such letter a "?".
TEST_F(LabelShapingTest, TheReadmesShapefileLineKeepsLettersBeyondLatin1) {
  std::ifstream readme(std::string(QUOL_SOURCE_DIR) + "/README.md");
  std::string gpkg, shapes;
  for (std::string line; std::getline(readme, line);) {
    if (line.starts_with("ogr2ogr -f GPKG")) gpkg = line;
    if (line.starts_with("ogr2ogr -f \"ESRI Shapefile\"")) shapes = line;
  }
  ASSERT_FALSE(gpkg.empty());
  ASSERT_FALSE(shapes.empty());
  testsupport::WriteText(File("situation.csv"), std::string("WKT,Symbol_ID,Name\n"
                                                            "\"POINT (26.10 44.43)\",SFGPUCI----D---,\xC8\x98OIM\n"
                                                            "\"POINT (26.14 44.45)\",SFGPUCI----D---,") +
                                                    kComposed + "\n\"POINT (26.18 44.43)\",SFGPUCI----D---," + kSalam +
                                                    "\n");
  for (const std::string& command : {gpkg, shapes})
    ASSERT_EQ("", testsupport::RunOgr2OgrCommand(command, Scratch().string())) << command;
  const std::vector<std::string> view{"--extent", "26.05,44.40,26.25,44.48", "--px", "600", "--strict"};
  const PngImage fromGeoPackage = Map(File("mine.gpkg"), view), fromShapes = Map(File("shapes"), view);
  ASSERT_GT(fromGeoPackage.Width(), 0);
  EXPECT_EQ("", ImageDifference(fromGeoPackage, fromShapes));
}

// On the globe, in extrude and both, straight down and tilted, a word draws in 3D as the map draws it: the
// units' labels (billboards) "لالالا" as wide as its three ligatures written as such, the pointed Hebrew word as
// wide as the word without points, and the names on the phase lines' walls and in the checkpoints' pictures
// alike. Every lam-alef drew a box beside it, each point stood apart from its letter, and the walls' names had
// a gap at each lam-alef.
TEST_F(LabelShapingTest, WordsIn3DAreShapedAsOnTheMap) {
  std::string rows;
  const char* labels[] = {kLamAlefs, kLigatures, kPointed, kUnpointed};
  for (int i = 0; i < 4; ++i)
    rows += "\"POINT (" + std::to_string(47.6 + 0.25 * i) + " 35.25)\",SFGPUCI----E---," + labels[i] + "\n";
  rows += std::string("\"LINESTRING (47.50 35.45,47.80 35.45)\",GFGPGLP-------X,") + kLamAlefs + "\n";
  rows += std::string("\"LINESTRING (48.20 35.45,48.50 35.45)\",GFGPGLP-------X,") + kLigatures + "\n";
  rows += std::string("\"POINT (47.70 35.05)\",GFGPGPPC------X,") + kLamAlefs + "\n";
  rows += std::string("\"POINT (48.30 35.05)\",GFGPGPPC------X,") + kLigatures + "\n";
  const std::string data = Data("words", rows, {"-f", "GPKG"});
  const auto fill = [](const Rgb& p) { return Near(p, kFriendFill, 12); };
  const auto bright = [&](const Rgb& p) { return std::min({p[0], p[1], p[2]}) > 150 && !fill(p); };
  struct View {
    const char* mode;
    const char* camera;
  };
  for (const View& view : {View{"extrude", "48.0,35.25,180000"}, View{"both", "48.0,35.25,180000"},
                           View{"extrude", "auto,50"}, View{"both", "auto,50"}}) {
    SCOPED_TRACE(std::string(view.mode) + " " + view.camera);
    const std::string out = File("globe.png");
    const Outcome run = Run({"globe", "--data", data, "--mode", view.mode, "--camera", view.camera, "--px", "1000x500",
                             "--out", out});
    ASSERT_EQ(0, run.status) << run.err;
    const PngImage image(out);
    // The frames: the most rows one after another of many pixels of their fill (a line in the friend's colour
    // is a few), and the columns of many of those there.
    int top = -1, bottom = -1;
    for (int y = 0, start = -1; y <= image.Height(); ++y) {
      const bool full = y < image.Height() && image.CountIn({0, y, image.Width(), y + 1}, fill) >= 40;
      if (full && start < 0) start = y;
      if (!full && start >= 0) {
        if (y - start > bottom - top) top = start, bottom = y;
        start = -1;
      }
    }
    ASSERT_GT(bottom - top, 10);
    std::vector<std::pair<int, int>> frames;
    for (int x = 0; x < image.Width(); ++x) {
      if (image.CountIn({x, top, x + 1, bottom}, fill) < 8) continue;
      if (!frames.empty() && x - frames.back().second < 4) frames.back().second = x + 1;
      else frames.push_back({x, x + 1});
    }
    ASSERT_EQ(4u, frames.size());
    // Each unit's label, between the frame before it and its own.
    std::vector<int> widths;
    for (size_t i = 0; i < frames.size(); ++i)
      widths.push_back(Width(InkRuns(image, {i == 0 ? 0 : frames[i - 1].second + 2, top - 3, frames[i].first - 1,
                                              bottom + 5},
                                     bright, 12)));
    EXPECT_GT(widths[1], 8);
    EXPECT_NEAR(widths[1], widths[0], 2) << "lam-alefs";
    EXPECT_GT(widths[3], 8);
    EXPECT_NEAR(widths[3], widths[2], 2) << "points";
    // The walls' names, above the units: "PL" and the word at each end of each line; the east ends' names whole.
    const auto names = InkRuns(image, {0, 0, image.Width(), top - 12}, bright, 12);
    ASSERT_EQ(4u, names.size());
    EXPECT_GT(names[3].second - names[3].first, 20);
    EXPECT_NEAR(names[3].second - names[3].first, names[1].second - names[1].first, 2) << "walls";
    // The checkpoints' pictures, below the units: their names across their frames, which a tilted view leans
    // either way (a tenth more or less across).
    const auto pictures = InkRuns(image, {0, bottom + 10, image.Width(), image.Height()}, bright, 12);
    ASSERT_EQ(2u, pictures.size());
    const int pictured = pictures[1].second - pictures[1].first;
    EXPECT_GT(pictured, 10);
    EXPECT_NEAR(pictured, pictures[0].second - pictures[0].first, std::max(2.0, 0.12 * pictured)) << "pictures";
  }
}

// The marks of a word on a phase line's wall in 3D stand on its letters, as the map sets them: seen from above at
// a symbol size of 40, "مُحَمَّدٌ" and "שָׁלוֹם" at either end of a line reach above and below the rows of the
// same words without their marks, on a line beside it, by less than half those rows' height. (Placed mirrored in
// height, the Arabic marks stood 13 and 15 rows above the 19 of its letters, where they stand 3 and 6 above.)
TEST_F(LabelShapingTest, TheMarksOfAWordOnAWallIn3DStandOnItsLetters) {
  const auto bright = [](const Rgb& p) { return std::min({p[0], p[1], p[2]}) > 150 && !Near(p, kFriendFill, 12); };
  for (const auto& [pointed, plain] : {std::pair{kMuhammad, kMuhammadPlain}, std::pair{kPointed, kUnpointed}}) {
    SCOPED_TRACE(plain);
    const std::string data = Data("walls", std::string("\"LINESTRING (47.50 35.45,47.80 35.45)\",GFGPGLP-------X,") +
                                               pointed + "\n\"LINESTRING (48.20 35.45,48.50 35.45)\",GFGPGLP-------X," +
                                               plain + "\n",
                                  {"-f", "GPKG"});
    const std::string out = File("walls.png");
    const Outcome run = Run({"globe", "--data", data, "--mode", "extrude", "--camera", "48.0,35.45,120000", "--px",
                             "1000x500", "--size", "40", "--out", out});
    ASSERT_EQ(0, run.status) << run.err;
    const PngImage image(out);
    // "PL" and the word at each end of each line, west to east: the pointed ones first.
    const PngImage::Box whole{0, 0, image.Width(), image.Height()};
    const auto names = InkRuns(image, whole, bright, 12);
    ASSERT_EQ(4u, names.size());
    std::vector<PngImage::Box> rows;
    for (const auto& [left, right] : names) {
      PngImage::Box ink{0, 0, 0, 0};
      ASSERT_GT(image.CountIn({left, 0, right, image.Height()}, bright, &ink), 20);
      rows.push_back(ink);
    }
    for (int i = 0; i < 2; ++i) {
      const PngImage::Box &marked = rows[i], &bare = rows[2 + i];
      const int high = bare.bottom - bare.top;
      ASSERT_GT(high, 6);
      EXPECT_LT(bare.top - marked.top, high / 2.0) << "the marks above the word";
      EXPECT_LT(marked.bottom - bare.bottom, high / 2.0) << "the marks below the word";
    }
  }
}

}  // namespace
}  // namespace quolmaptest
