// quolmap symbol run as a program: what it draws, what it says and its exit status.
#include <fstream>
#include <string>
#include <vector>

#include "tests/apps/quolmap/ImageHeader.h"
#include "tests/apps/quolmap/PngImage.h"
#include "tests/apps/quolmap/ProgramRun.h"

namespace quolmaptest {
namespace {

// Command lines are handed to Run, and the tests judge the exit status, the printed text and the
// PNG left under File. Status 0 means drawn, perhaps with warnings; 1 means nothing drawn, for a
// bad identifier or under --strict; 2 means refused options or labels; 3 means some identifiers
// drawn and others not. Pictures are judged by colour: pixels near a fill colour locate a frame,
// and pixels that are not white count as ink. Several tests write one file name again and again,
// so an image has to be read, or removed, before the next run.
const Rgb kFriendFill{128, 224, 255};
const Rgb kHostileFill{255, 128, 128};

// All three channels must be under 100, so neither fill counts as dark: the friendly one fails on
// its green and blue as well as its red of 128, the hostile one on its red of 255.
bool IsDark(const Rgb& p) { return p[0] < 100 && p[1] < 100 && p[2] < 100; }

// Adds nothing to QuolmapRun; it gives these tests a suite name of their own.
class SymbolCommandTest : public QuolmapRun {};

TEST_F(SymbolCommandTest, SeveralSymbolsStandSideBySide) {
  const std::string out = File("row.png");
  const Outcome run = Run({"symbol", "--sidc", "SFGPU----------", "--sidc", "SHGPU----------", "--px", "200", "--out",
                           out, "--standard", "2525B"});
  ASSERT_EQ(0, run.status) << run.err;
  const PngImage image(out);
  // --px sizes the whole row, not each symbol: the two share 200 pixels, which is why column 100
  // parts them below.
  ASSERT_EQ(200, image.Width());
  PngImage::Box friendBox, hostileBox;
  EXPECT_GT(image.Count([](const Rgb& p) { return Near(p, kFriendFill); }, &friendBox), 100);
  EXPECT_GT(image.Count([](const Rgb& p) { return Near(p, kHostileFill); }, &hostileBox), 100);
  EXPECT_LT(friendBox.right, hostileBox.left) << "the friend left of the hostile";
  EXPECT_LT(friendBox.right, 100);
  EXPECT_GT(hostileBox.left, 100);
}

TEST_F(SymbolCommandTest, LabelsAddTextBesideTheSymbolByNameOrFieldLetter) {
  // The unlabelled symbol is the yardstick: its fill width is what the labelled ones must fall
  // short of.
  const std::string plain = File("plain.png");
  ASSERT_EQ(0, Run({"symbol", "--sidc", "SFGPUCI----D---", "--px", "200", "--out", plain}).status);
  PngImage::Box plainFill;
  PngImage(plain).Count([](const Rgb& p) { return Near(p, kFriendFill); }, &plainFill);
  // The property names, the MIL-STD-2525B field letters and the fields' names, in any case, set the same text.
  for (const auto& labels :
       {std::vector<std::string>{"Name=ALPHA", "Strength=R"}, std::vector<std::string>{"t=ALPHA", "F=R"},
        std::vector<std::string>{"unique_designation=ALPHA", "ReinforcedOrReduced=R"}}) {
    SCOPED_TRACE(labels[0]);
    const std::string labelled = File("labelled.png");
    const Outcome run = Run({"symbol", "--sidc", "SFGPUCI----D---", "--px", "200", "--out", labelled, "--label",
                             labels[0], "--label", labels[1]});
    ASSERT_EQ(0, run.status) << run.err;
    // The symbol alone fills the width; with a name on its left it is narrower and the text lies left of it.
    PngImage::Box labelledFill, labelledInk;
    const PngImage after(labelled);
    after.Count([](const Rgb& p) { return Near(p, kFriendFill); }, &labelledFill);
    // This box takes in the frame and the texts together, while labelledFill is the frame's inside
    // alone, so the distance between their edges shows where text was added.
    after.Count([](const Rgb& p) { return !IsWhite(p); }, &labelledInk);
    EXPECT_LT(labelledFill.right - labelledFill.left, plainFill.right - plainFill.left);
    // A frame's outline is ink outside the fill too. Asking for more than five pixels keeps a thin
    // outline from passing as text.
    EXPECT_LT(labelledInk.left + 5, labelledFill.left) << "ink left of the frame: the name";
    EXPECT_GT(labelledInk.right, labelledFill.right + 5) << "ink right of the frame: the strength";
  }
}

TEST_F(SymbolCommandTest, ADirectionDrawsItsArrowUnlessHidden) {
  // A ground unit's arrow hangs below the frame: dark ink under the frame's bottom edge.
  auto inkBelowFrame = [this](const std::vector<std::string>& labels) {
    std::vector<std::string> arguments = {"symbol", "--sidc", "SFGPUCI----D---", "--px", "160", "--out", File("d.png")};
    for (const std::string& label : labels) arguments.insert(arguments.end(), {"--label", label});
    const Outcome run = Run(arguments);
    // An EXPECT, because the ASSERT macros return without a value and cannot be used in a lambda
    // that returns an int.
    EXPECT_EQ(0, run.status) << run.err;
    const PngImage image(File("d.png"));
    PngImage::Box fill;
    image.Count([](const Rgb& p) { return Near(p, kFriendFill); }, &fill);
    int below = 0;
    // The box's bottom is one past the last fill row, so three rows are skipped here for the
    // outline. The call without labels must give 0, which proves that the skip is enough.
    for (int y = fill.bottom + 3; y < image.Height(); ++y)
      for (int x = 0; x < image.Width(); ++x) below += IsDark(image.Pixel(x, y)) ? 1 : 0;
    return below;
  };
  EXPECT_EQ(0, inkBelowFrame({}));
  EXPECT_GT(inkBelowFrame({"Direction=45"}), 20);
  EXPECT_GT(inkBelowFrame({"q=90"}), 20);
  // The direction is valid here and DirectVis=0 alone takes the arrow away. The field letter is
  // read in either case, as q above and Q here.
  EXPECT_EQ(0, inkBelowFrame({"Q=45", "DirectVis=0"}));
}

TEST_F(SymbolCommandTest, LabelsThatWouldBeIgnoredAreRefused) {
  struct Case {
    const char* label;
    const char* message;
  };
  // The refusals go from the name to the value: a name not known, no equals sign, nothing after
  // it, a value of the wrong kind, and a label that means something only beside another.
  const Case cases[] = {
      {"Colour=red", "unknown label \"Colour\""},
      {"T1=x", "unknown label \"T1\""},
      {"Name", "--label takes NAME=VALUE"},
      {"Name=", "has no value"},
      {"Direction=east", "must be a number of degrees"},
      {"DirectVis=1", "give a Direction (Q) too"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const Outcome run =
        Run({"symbol", "--sidc", "SFGPUCI----D---", "--px", "64", "--out", File("u.png"), "--label", c.label});
    EXPECT_EQ(2, run.status);
    EXPECT_TRUE(HoldsAll(run.err, {c.message}));
    // No case may write u.png, so one path serves them all and any file found there comes from a
    // run that should have refused.
    EXPECT_FALSE(std::filesystem::exists(File("u.png")));
  }
  // Name and T are two spellings of one field. A repeat has to be found by the field, not by the
  // text before the equals sign, and is told under the property name.
  const Outcome twice = Run({"symbol", "--sidc", "SFGPUCI----D---", "--px", "64", "--out", File("u.png"), "--label",
                             "Name=A", "--label", "T=B"});
  EXPECT_EQ(2, twice.status);
  EXPECT_TRUE(HoldsAll(twice.err, {"the label Name is given twice"}));
}

TEST_F(SymbolCommandTest, FallbacksAndDroppedModifiersAreWarnedOfAndRefusedWhenStrict) {
  struct Case {
    const char* sidc;
    const char* warning;
    // Whole arguments, the --label option included, appended as they stand; empty where the
    // identifier alone brings the warning.
    std::vector<std::string> labels;
  };
  // Positions count from 1: in SFGPUCI----Q--- the eleventh character is a dash and the twelfth is
  // Q, hence "-Q". In the label, the space after \xB8 also ends the escape, since a digit straight
  // after it would be read as part of the number.
  const Case cases[] = {
      {"SFGPZZZZZZ-----", "engine status 10003", {}},  // no such function: the default icon
      {"SFXPUCI----D---", "engine status 10003", {}},  // no such battle dimension
      {"SFGPUCI----Q---", "the symbol modifier \"-Q\" (positions 11 and 12) is not drawn", {}},  // no such echelon
      {"SFGPUCI---HB---", "engine status 10001", {}},  // an installation that is a unit
      // A letter no installed font has (U+0378), drawn as the font's box.
      {"SFGPUCI----D---", "a letter of its label no installed font has is drawn as a box: U+0378",
       {"--label", "T=\xCD\xB8 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sidc);
    std::vector<std::string> arguments = {"symbol", "--sidc", c.sidc, "--px", "64", "--out", File("w.png")};
    arguments.insert(arguments.end(), c.labels.begin(), c.labels.end());
    const Outcome warned = Run(arguments);
    EXPECT_EQ(0, warned.status);
    // The identifier leads the message, so that a warning can be traced to its symbol when several
    // are asked for.
    EXPECT_TRUE(HoldsAll(warned.err, {std::string(c.sidc) + ": warning: " + c.warning}));
    EXPECT_EQ(64, PngImage(File("w.png")).Width());
    // The picture of the tolerant run must go, or the check after the strict run would find it and
    // fail.
    std::filesystem::remove(File("w.png"));

    // The same arguments with one more: what was a warning with status 0 becomes a refusal with
    // status 1, for the same reason in the same words.
    arguments.push_back("--strict");
    const Outcome strict = Run(arguments);
    EXPECT_EQ(1, strict.status);
    EXPECT_TRUE(HoldsAll(strict.err, {std::string(c.sidc) + ": not drawn (--strict): " + c.warning}));
    EXPECT_FALSE(std::filesystem::exists(File("w.png")));
  }
  // Symbols drawn as their identifiers ask give no warning, modifiers included, and so do labels whose letters
  // an installed font has, whatever their script.
  for (const char* sidc :
       {"SFGPUCI----D---", "SFGPUCI---AD---", "SFGPUCI---ED---", "SFAPMF-----D---", "SFGPEWM---MO---"}) {
    // Under --strict a warning would already give status 1; the search of the text below also
    // catches one that is printed without changing the status.
    const Outcome clean = Run({"symbol", "--sidc", sidc, "--px", "64", "--out", File("c.png"), "--strict"});
    EXPECT_EQ(0, clean.status) << sidc << "\n" << clean.err;
    EXPECT_EQ(std::string::npos, clean.err.find("warning")) << clean.err;
  }
}

TEST_F(SymbolCommandTest, BadIdentifiersAreToldAndTheRestDrawn) {
  struct Case {
    const char* name;
    std::vector<std::string> ids;
    // 1 when no identifier could be drawn, 3 when at least one was drawn and another refused.
    int status;
    const char* message;
  };
  // The path has exactly 15 characters, so it passes the length check and is refused for its
  // letters. The first accented identifier has 15 characters in 16 bytes and must not be called
  // too long; the second has 16 in 17 bytes, and the message must say 16. The case that draws has
  // to stay last, because the bad.png it leaves would fail the check for a missing file in any
  // case after it.
  const Case cases[] = {
      {"too short", {"SFGPUCI"}, 1, "15 expected"},
      {"a path in it", {"SFG/../../x----"}, 1, "only letters"},
      // Characters are counted, not the bytes of their UTF-8 form.
      {"an accented letter", {"SFGPUCI----D--\xC3\xA9"}, 1, "only letters"},
      {"one accented letter too many", {"SFGPUCI----D---\xC3\xA9"}, 1, "16 characters, 15 expected"},
      {"a tactical graphic", {"GFGPGLB----K---"}, 1, "coding scheme"},
      {"a tactical graphic's way", {"GFGPGLB----K---"}, 1, "tactical graphics are drawn from their shapes by quolmap map"},
      {"one good among bad ones", {"SFGPU", "SHGPU----------"}, 3, "SFGPU: not a symbol identifier"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> arguments = {"symbol", "--px", "64", "--out", File("bad.png")};
    for (const std::string& sidc : c.ids) arguments.insert(arguments.end(), {"--sidc", sidc});
    const Outcome run = Run(arguments);
    EXPECT_EQ(c.status, run.status);
    EXPECT_TRUE(HoldsAll(run.err, {c.message}));
    EXPECT_EQ(c.status == 3, std::filesystem::exists(File("bad.png")));
  }
}

TEST_F(SymbolCommandTest, TheStandardIsReadInAnyCase) {
  for (const char* standard : {"2525B", "2525b", "MIL-STD-2525B", "APP6A", "app6a", "APP-6A", "app-6a"}) {
    const Outcome run =
        Run({"symbol", "--sidc", "SFGPUCI----D---", "--px", "64", "--out", File("s.png"), "--standard", standard});
    EXPECT_EQ(0, run.status) << standard << "\n" << run.err;
  }
  // A wrong standard is a wrong option, status 2, unlike a wrong identifier, status 1.
  const Outcome wrong =
      Run({"symbol", "--sidc", "SFGPUCI----D---", "--px", "64", "--out", File("s.png"), "--standard", "APP6B"});
  EXPECT_EQ(2, wrong.status);
  EXPECT_TRUE(HoldsAll(wrong.err, {"--standard must be 2525B or APP6A (APP-6A), not \"APP6B\""}));
}

TEST_F(SymbolCommandTest, AFixedSizeGivesTheSymbolItsHeightAndTellsTheAnchor) {
  // The height of a friendly ground unit's frame at 96 dpi: 36 points are 48 pixels, 72 points 96.
  struct Case {
    const char* points;
    // Null leaves --dpi out, which tests the default of 96.
    const char* dpi;
    double frameHeight;
  };
  // Width of the first case, 0 until it is known; the later cases are measured against it.
  int firstWidth = 0;
  // Pixels are points times dpi over 72, so 36 points at 192 dpi give 96, the same as 72 points at
  // 96 dpi.
  for (const Case& c : {Case{"36", nullptr, 48}, Case{"72", nullptr, 96}, Case{"36", "192", 96}}) {
    SCOPED_TRACE(std::string(c.points) + " pt at " + (c.dpi ? c.dpi : "96") + " dpi");
    std::vector<std::string> arguments = {"symbol", "--sidc", "SFGPU----------", "--size",
                                          c.points, "--out",  File("f.png")};
    if (c.dpi) arguments.insert(arguments.end(), {"--dpi", c.dpi});
    const Outcome run = Run(arguments);
    ASSERT_EQ(0, run.status) << run.err;
    const std::vector<std::string> lines = LinesOf(run.out);
    ASSERT_EQ(1u, lines.size()) << run.out;
    int x = -1, y = -1;
    // sscanf returns the number of values it read, so 2 means both coordinates were there.
    ASSERT_EQ(2, std::sscanf(lines[0].c_str(), "anchor %d %d", &x, &y)) << lines[0];
    const PngImage image(File("f.png"));
    PngImage::Box ink, fill;
    image.Count([](const Rgb& p) { return !IsWhite(p); }, &ink);
    image.Count([](const Rgb& p) { return Near(p, kFriendFill); }, &fill);
    // The image is just what shows, and the location is the middle of the frame.
    EXPECT_EQ(0, ink.left);
    EXPECT_EQ(0, ink.top);
    // Right and bottom of a box are one past the last pixel, so ink reaching the last column gives
    // the width itself.
    EXPECT_EQ(image.Width(), ink.right);
    EXPECT_EQ(image.Height(), ink.bottom);
    EXPECT_NEAR(c.frameHeight, image.Height(), 3);
    EXPECT_NEAR(image.Width() / 2.0, x, 1.5);
    EXPECT_NEAR(image.Height() / 2.0, y, 1.5);
    // Works because this symbol has bare fill at its middle; an identifier with an icon there
    // could put dark ink under the anchor.
    EXPECT_TRUE(Near(image.Pixel(x, y), kFriendFill));
    if (!firstWidth) firstWidth = image.Width();
    // The first case compares with itself. For the 96 pixel frames the factor is 96 / 48 = 2, so a
    // first width of 70 would ask for 140, give or take 3.
    EXPECT_NEAR(firstWidth * c.frameHeight / 48, image.Width(), 3) << "the width grows with the height";
  }
  // A symbol with a text on its left keeps its location at the frame, away from the image's middle.
  const Outcome labelled =
      Run({"symbol", "--sidc", "SFGPU----------", "--size", "36", "--out", File("l.png"), "--label", "T=ALPHA"});
  ASSERT_EQ(0, labelled.status) << labelled.err;
  int x = -1, y = -1;
  ASSERT_EQ(2, std::sscanf(labelled.out.c_str(), "anchor %d %d", &x, &y)) << labelled.out;
  const PngImage image(File("l.png"));
  // The text widens the image on the left only, which pushes the frame, and the anchor with it,
  // right of the middle.
  EXPECT_GT(x, image.Width() / 2 + 10);
  EXPECT_TRUE(Near(image.Pixel(x, y), kFriendFill));
}

TEST_F(SymbolCommandTest, SizeOptionsAreCheckedBeforeAnythingIsDrawn) {
  struct Case {
    std::vector<std::string> arguments;
    const char* message;
  };
  const std::string out = File("x.png");
  // --px and --size exclude each other and one is needed, so neither and both give the same
  // message. Most other cases hold a complete command with one thing wrong, so that no other
  // complaint can come first.
  const Case cases[] = {
      {{"--sidc", "SFGPU----------", "--out", out}, "give either --px"},
      {{"--sidc", "SFGPU----------", "--out", out, "--px", "64", "--size", "36"}, "give either --px"},
      {{"--sidc", "SFGPU----------", "--out", out, "--px", "64", "--dpi", "300"}, "--dpi goes with --size"},
      {{"--sidc", "SFGPU----------", "--out", out, "--px", "2"}, "--px must be a whole number from 8 to 8192"},
      {{"--sidc", "SFGPU----------", "--out", out, "--size", "0"}, "--size must be a number more than 0"},
      {{"--sidc", "SFGPU----------", "--out", out, "--size", "36", "--dpi", "x"}, "--dpi must be a number"},
      {{"--sidc", "SFGPU----------", "--px", "64"}, "--out is required"},
      {{"--out", out, "--px", "64"}, "--sidc is required"},
      {{"--sidc", "SFGPU----------", "--out", out, "--px", "64", "--colour", "red"}, "unknown option --colour"},
      {{"--sidc", "SFGPU----------", "--out", out, "--px", "64", "--px", "65"}, "--px may be given once"},
      {{"--sidc", "SFGPU----------", "--out", out, "--px"}, "--px needs a value"},
      {{"--sidc", "SFGPU----------", "--out", out, "--px", "64", "extra"}, "unexpected argument \"extra\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    std::vector<std::string> arguments = {"symbol"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const Outcome run = Run(arguments);
    EXPECT_EQ(2, run.status);
    // A refused option is told with its own message and with the pointer to the help.
    EXPECT_TRUE(HoldsAll(run.err, {c.message, "quolmap symbol --help shows the options"}));
    EXPECT_FALSE(std::filesystem::exists(out));
  }
}

// Designations in Hangul, Han, Kana, Arabic and Hebrew are drawn in their letters, from the installed fonts
// that have them: each image is apart from that of the same label with its letters put as boxes (U+0378,
// which no font has), and no warning is given.
TEST_F(SymbolCommandTest, LabelsInTheScriptsOfTheirWritersAreDrawnInTheirLetters) {
  struct Case {
    const char* label;
    // The same label with one U+0378 for each letter, spaces and digits kept: two Hangul letters
    // of three bytes become two boxes of two bytes. With equal letter counts, a difference between
    // the images comes from the letters' shapes.
    const char* boxes;
  };
  const Case cases[] = {
      {"\xEC\x84\x9C\xEC\x9A\xB8 1", "\xCD\xB8\xCD\xB8 1"},
      {"\xE6\x9D\xB1\xE4\xBA\xAC \xE3\x82\xAB", "\xCD\xB8\xCD\xB8 \xCD\xB8"},
      {"\xD8\xB1\xD9\x8A\xD8\xA7\xD8\xB6 4", "\xCD\xB8\xCD\xB8\xCD\xB8\xCD\xB8 4"},
      {"\xD7\x99\xD7\xA8\xD7\x95 5", "\xCD\xB8\xCD\xB8\xCD\xB8 5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // --strict makes the run fail if a single letter has no font, and the empty error text shows
    // that nothing else was told either.
    const Outcome drawn = Run({"symbol", "--sidc", "SFGPUCI----D---", "--px", "160", "--out", File("s.png"), "--label",
                               std::string("T=") + c.label, "--strict"});
    EXPECT_EQ(0, drawn.status) << drawn.err;
    EXPECT_EQ("", drawn.err);
    // Run without --strict, as the boxes bring a warning and a strict run would leave no image to
    // compare.
    const Outcome boxed = Run({"symbol", "--sidc", "SFGPUCI----D---", "--px", "160", "--out", File("b.png"), "--label",
                               std::string("T=") + c.boxes});
    EXPECT_EQ(0, boxed.status) << boxed.err;
    // ImageDifference gives an empty text for equal images, so any text means the letters were not
    // drawn as boxes.
    EXPECT_NE("", ImageDifference(PngImage(File("s.png")), PngImage(File("b.png"))));
  }
}

}  // namespace
}  // namespace quolmaptest
