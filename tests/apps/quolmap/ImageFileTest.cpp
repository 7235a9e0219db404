// The image files quolmap writes: the format its extension names, read back from the file's own header; a
// world file beside it; a transparent background; PNG on standard output.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/apps/quolmap/ImageHeader.h"
#include "tests/apps/quolmap/PngImage.h"
#include "tests/apps/quolmap/ProgramRun.h"
#include "tests/support/UserData.h"

namespace quolmaptest {
namespace {

const Rgb kFrameFill{128, 224, 255};

class ImageFileTest : public QuolmapRun {
 protected:
  Outcome Draw(const std::string& out, const std::vector<std::string>& more = {},
               const Surroundings& around = {}) const {
    std::vector<std::string> arguments = {"symbol", "--sidc", "SFGPUCI----D---", "--px", "96", "--out", out};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return Run(around, arguments);
  }
};

TEST_F(ImageFileTest, TheExtensionChoosesTheFormatAndItsWorldFile) {
  struct Case {
    const char* file;
    const char* format;
    const char* worldFile;
  };
  const Case cases[] = {
      {"a.png", "PNG", "a.pgw"},   {"a.jpg", "JPEG", "a.jgw"}, {"a.JPEG", "JPEG", "a.JGw"}, {"a.tif", "TIFF", "a.tfw"},
      {"a.tiff", "TIFF", "a.tfw"}, {"a.gif", "GIF", "a.gfw"},  {"a.bmp", "BMP", "a.bpw"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const Outcome run = Draw(File(c.file), {"--world-file"});
    ASSERT_EQ(0, run.status) << run.err;
    const ImageHeader header = ReadImageHeader(File(c.file));
    EXPECT_EQ(c.format, header.format);
    EXPECT_EQ(96, header.width);
    EXPECT_EQ(96, header.height);
    std::ifstream in(File(c.worldFile));
    std::vector<double> lines;
    for (double value; in >> value;) lines.push_back(value);
    ASSERT_EQ(6u, lines.size()) << c.worldFile;
    // Square pixels of the drawing's map units, north up.
    EXPECT_GT(lines[0], 0);
    EXPECT_DOUBLE_EQ(0, lines[1]);
    EXPECT_DOUBLE_EQ(0, lines[2]);
    EXPECT_DOUBLE_EQ(-lines[0], lines[3]);
  }
  ASSERT_EQ(0, Draw(File("b.png")).status);
  EXPECT_FALSE(std::filesystem::exists(File("b.pgw"))) << "a world file only when asked";
}

TEST_F(ImageFileTest, AnExtensionNoExporterWritesIsRefused) {
  for (const char* file : {"a.svg", "a", "a.png.txt"}) {
    SCOPED_TRACE(file);
    const Outcome run = Draw(File(file));
    EXPECT_EQ(2, run.status);
    EXPECT_TRUE(HoldsAll(run.err, {"to do: end the file name in .png, .jpg or .jpeg, .tif or .tiff, .gif, .bmp"}));
    EXPECT_FALSE(std::filesystem::exists(File(file)));
  }
  EXPECT_TRUE(HoldsAll(Draw(File("a.svg")).err, {"no image exporter writes \".svg\" files"}));
}

TEST_F(ImageFileTest, ATransparentBackgroundLeavesTheSymbolOpaque) {
  ASSERT_EQ(0, Draw(File("t.png"), {"--transparent"}).status);
  ASSERT_EQ(0, Draw(File("o.png")).status);
  const PngImage transparent(File("t.png")), opaque(File("o.png"));
  ASSERT_EQ(96, transparent.Width());
  int clear = 0, solid = 0;
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 96; ++x) {
      EXPECT_EQ(255, opaque.Alpha(x, y));
      // Where the opaque image shows the white background the transparent one shows nothing; elsewhere both
      // show the same.
      if (IsWhite(opaque.Pixel(x, y))) {
        clear += transparent.Alpha(x, y) == 0 ? 1 : 0;
      } else {
        solid += transparent.Alpha(x, y) == 255 && Near(transparent.Pixel(x, y), opaque.Pixel(x, y), 2) ? 1 : 0;
      }
    }
  const int background = opaque.Count([](const Rgb& p) { return IsWhite(p); });
  EXPECT_GT(background, 96 * 96 / 4);
  EXPECT_EQ(background, clear);
  EXPECT_EQ(96 * 96 - background, solid);
  EXPECT_TRUE(Near(transparent.Pixel(48, 48), kFrameFill));
  EXPECT_EQ(0, transparent.Alpha(0, 0));

  const Outcome jpeg = Draw(File("t.jpg"), {"--transparent"});
  EXPECT_EQ(2, jpeg.status);
  EXPECT_TRUE(HoldsAll(jpeg.err, {"a \".jpg\" image cannot have a transparent background"}));
}

TEST_F(ImageFileTest, ADashWritesPngToStandardOutput) {
  const Outcome run = Draw("-");
  ASSERT_EQ(0, run.status) << run.err;
  EXPECT_FALSE(std::filesystem::exists(Scratch() / "-"));
  std::ofstream(File("out.png"), std::ios::binary) << run.out;
  const PngImage image(File("out.png"));
  EXPECT_EQ(96, image.Width());
  EXPECT_TRUE(Near(image.Pixel(48, 48), kFrameFill));

  // The anchor of a fixed size goes to standard error then, away from the image.
  const Outcome fixed = Run({"symbol", "--sidc", "SFGPUCI----D---", "--size", "24", "--out", "-"});
  ASSERT_EQ(0, fixed.status) << fixed.err;
  EXPECT_EQ(0u, fixed.out.rfind("\x89PNG", 0));
  EXPECT_TRUE(HoldsAll(fixed.err, {"anchor "}));

  const Outcome world = Draw("-", {"--world-file"});
  EXPECT_EQ(2, world.status);
  EXPECT_TRUE(HoldsAll(world.err, {"no world file can go with an image on standard output"}));
  EXPECT_TRUE(world.out.empty());
}

TEST_F(ImageFileTest, AFileThatCannotBeWrittenIsToldWithTheSystemsReason) {
  std::ofstream(File("plain")) << "a file, not a folder";
  struct Case {
    std::string out;
    std::vector<std::string> parts;
  };
  const Case cases[] = {
      {"/no/such/dir/x.png",
       {"cannot write /no/such/dir/x.png\n", "the folder /no/such/dir does not exist", "to do: "}},
      {File("plain/x.png"), {"cannot write " + File("plain/x.png") + "\n", "is not a folder"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.out);
    const Outcome run = Draw(c.out);
    EXPECT_EQ(1, run.status);
    EXPECT_TRUE(HoldsAll(run.err, c.parts));
    // The path is told once.
    EXPECT_EQ(run.err.find(c.out), run.err.rfind(c.out)) << run.err;
  }
  const LockedFolder locked(File("locked"));
  ASSERT_TRUE(locked.Lacking().empty()) << locked.Lacking();
  const Outcome denied = Draw(File("locked/x.png"), {}, locked.Around());
  EXPECT_EQ(1, denied.status);
  EXPECT_TRUE(HoldsAll(denied.err, {"the system says: " + locked.Refusal(),
                                    "to do: write to a folder you may write into"}));
  EXPECT_FALSE(std::filesystem::exists(File("locked/x.png")));
}

// An image, its world file or its side file that fill the disk are told as a full disk with the remedy, and
// leave nothing behind; PNG, JPEG and BMP alike, written by symbol and map into a folder of a small disk of its
// own (a tmpfs of 48 KiB, mounted where the run is alone with it); on a disk that is full already, a map's
// document is told before the map is drawn, and the folder of a sheet's or graphics' images before any is.
TEST_F(ImageFileTest, AFullDiskIsToldAsSuch) {
  const std::string disk = File("disk");
  std::filesystem::create_directory(disk);
  const std::string mount = "mount -t tmpfs -o size=48k tmpfs " + disk + " && exec \"$0\" \"$@\"";
  // quolmap run through a shell that mounts the disk first, alone with it in a mount namespace: a user's own
  // (with a user namespace) or, where none can be made, root's.
  std::string unshare, lacking;
  for (const char* alone : {"-rm", "-m"}) {
    Surroundings namespaced;
    namespaced.through = {"/usr/bin/unshare", alone, "sh", "-c", mount};
    const Outcome made = RunProgram(Launch{"/bin/true", std::nullopt, std::nullopt}, {}, Scratch(), namespaced);
    if (made.status == 0) {
      unshare = alone;
      break;
    }
    lacking += std::string(lacking.empty() ? "" : "; ") + "unshare " + alone + ": " + made.err;
  }
  ASSERT_NE("", unshare) << "no run here can have a mount namespace of its own to mount a small disk in ("
                         << lacking << ")";
  auto onTheDisk = [&](const std::string& script) {
    Surroundings around;
    around.through = {"/usr/bin/unshare", unshare, "sh", "-c", script};
    return around;
  };
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "lines"}, File("lines.gpkg"),
                                     [&] {
                                       testsupport::WriteText(File("lines.csv"),
                                                              "WKT,Symbol_ID\n\"LINESTRING (10 50,10.1 50.05)\","
                                                              "GFGPGLP-------X\n");
                                       return File("lines.csv");
                                     }()));
  const std::vector<std::vector<std::string>> runs = {
      {"symbol", "--sidc", "SFGPUCI----D---", "--px", "2000", "--out", disk + "/big.png"},
      {"symbol", "--sidc", "SFGPUCI----D---", "--px", "2000", "--out", disk + "/big.jpg"},
      {"symbol", "--sidc", "SFGPUCI----D---", "--px", "2000", "--out", disk + "/big.bmp"},
      {"map", "--data", File("lines.gpkg"), "--px", "4000", "--out", disk + "/map.png"}};
  for (const std::vector<std::string>& run : runs) {
    SCOPED_TRACE(run.back());
    const Outcome full = Run(onTheDisk(mount), run);
    EXPECT_EQ(1, full.status) << full.err;
    EXPECT_TRUE(HoldsAll(full.err, {"cannot write " + run.back(), "cause: STG_E_MEDIUMFULL (0x80030070): the disk is full",
                                    "the disk is full: " + run.back(), "to do: free space on the disk"}))
        << full.err;
  }
  // A disk full before the run: a map's document (its image beside it left as it was) and a sheet's images.
  const std::string filled = "mount -t tmpfs -o size=48k tmpfs " + disk + " && { head -c 65536 /dev/zero > " + disk +
                             "/filler 2>/dev/null; exec \"$0\" \"$@\"; }";
  testsupport::WriteText(File("ids.txt"), "SFGPUCI----D---\n");
  const Outcome document = Run(onTheDisk(filled), {"map", "--data", File("lines.gpkg"), "--px", "200", "--save",
                                                   disk + "/map.qmap", "--out", File("beside.png")});
  EXPECT_EQ(1, document.status) << document.err;
  EXPECT_TRUE(HoldsAll(document.err, {"cannot write " + disk + "/map.qmap\n",
                                      "the disk of the folder " + disk + " is full", "to do: free space on the disk"}))
      << document.err;
  EXPECT_FALSE(std::filesystem::exists(File("beside.png")));
  // The folder is checked first: nothing is drawn onto a full disk (graphics drew every graphic before it failed
  // each with "cannot write" and no reason).
  for (const std::vector<std::string>& command : {std::vector<std::string>{"sheet", "--ids", File("ids.txt"), "--px", "64"},
                                                 std::vector<std::string>{"graphics", "--renderer", "Areas2525B"}}) {
    SCOPED_TRACE(command[0]);
    std::vector<std::string> arguments = command;
    arguments.insert(arguments.end(), {"--outdir", disk + "/images"});
    const Outcome full = Run(onTheDisk(filled), arguments);
    EXPECT_EQ(1, full.status) << full.err;
    EXPECT_TRUE(HoldsAll(full.err, {disk + "/images: the disk of the folder " + disk + "/images is full",
                                    "to do: free space on the disk"}))
        << full.err;
    EXPECT_TRUE(full.out.empty()) << full.out;
  }
}

// An image written where a symbolic link to nothing stands replaces the link and makes nothing where the link
// points (asking whether the file could be written made the link's target, empty, and then removed the link).
TEST_F(ImageFileTest, AnImageOverALinkToNothingMakesNothingWhereItPoints) {
  std::filesystem::create_directory(Scratch() / "elsewhere");
  std::filesystem::create_symlink(Scratch() / "elsewhere" / "target.png", File("linked.png"));
  const Outcome run = Draw(File("linked.png"));
  ASSERT_EQ(0, run.status) << run.err;
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(Scratch() / "elsewhere" / "target.png")));
  EXPECT_FALSE(std::filesystem::is_symlink(File("linked.png")));
  EXPECT_EQ(96, PngImage(File("linked.png")).Width());
}

}  // namespace
}  // namespace quolmaptest
