// quolmap sheet run as a program: an image and a line for each identifier of a list, progress, and an exit
// status for all, some or none drawn.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/apps/quolmap/PngImage.h"
#include "tests/apps/quolmap/ProgramRun.h"

namespace quolmaptest {
namespace {

class SheetCommandTest : public QuolmapRun {};

TEST_F(SheetCommandTest, OneSymbolIsCentredOnWhiteInsideTheMargin) {
  struct Case {
    const char* sidc;
    Rgb fill;
  };
  const Case cases[] = {{"SFGPU----------", {128, 224, 255}},
                        {"SHGPU----------", {255, 128, 128}},
                        {"SNGPU----------", {170, 255, 170}},
                        {"SUGPU----------", {255, 255, 128}}};
  std::ofstream list(File("affiliations.tsv"));
  for (const Case& c : cases) list << c.sidc << "\n";
  list.close();
  const Outcome run = Run({"sheet", "--ids", File("affiliations.tsv"), "--px", "120", "--outdir", File("frames")});
  ASSERT_EQ(0, run.status) << run.err;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sidc);
    const PngImage image(File("frames/" + std::string(c.sidc) + ".png"));
    ASSERT_EQ(120, image.Width());
    ASSERT_EQ(120, image.Height());
    for (auto [x, y] : {std::pair{0, 0}, {119, 0}, {0, 119}, {119, 119}}) EXPECT_TRUE(IsWhite(image.Pixel(x, y)));
    PngImage::Box ink;
    const int drawn = image.Count([](const Rgb& p) { return !IsWhite(p); }, &ink);
    EXPECT_GT(drawn, 120 * 120 / 10);
    // A tenth of the side stays free all round (a pixel of smoothing allowed), and the larger side of the
    // symbol reaches the margin.
    EXPECT_GE(ink.left, 11);
    EXPECT_GE(ink.top, 11);
    EXPECT_LE(ink.right, 109);
    EXPECT_LE(ink.bottom, 109);
    EXPECT_TRUE(ink.left <= 13 || ink.top <= 13) << ink.left << ", " << ink.top;
    // Centred: as much white left as right, above as below.
    EXPECT_NEAR(ink.left, 120 - ink.right, 2);
    EXPECT_NEAR(ink.top, 120 - ink.bottom, 2);
    EXPECT_TRUE(Near(image.Pixel(60, 60), c.fill)) << "the fill of the affiliation at the centre";
  }
}

// Dark pixels in a row from the first one met going right from x = 0.
int DarkRunFromLeft(const PngImage& image, int y) {
  auto dark = [&](int x) {
    const Rgb p = image.Pixel(x, y);
    return p[0] < 100 && p[1] < 100 && p[2] < 100;
  };
  int x = 0;
  while (x < image.Width() && !dark(x)) ++x;
  int run = 0;
  while (x + run < image.Width() && dark(x + run)) ++run;
  return run;
}

TEST_F(SheetCommandTest, FrameOutlinesAreAsWideAsAsked) {
  std::ofstream(File("frames.tsv")) << "SFGPU----------\nSHAP-----------\n";
  const Outcome thin = Run({"sheet", "--ids", File("frames.tsv"), "--px", "120", "--outdir", File("thin")});
  // 6 points at 96 dots an inch are 8 pixels.
  const Outcome heavy = Run(
      {"sheet", "--ids", File("frames.tsv"), "--px", "120", "--outdir", File("heavy"), "--frame-width", "6"});
  ASSERT_EQ(0, thin.status) << thin.err;
  ASSERT_EQ(0, heavy.status) << heavy.err;
  for (const char* sidc : {"SFGPU----------", "SHAP-----------"}) {
    SCOPED_TRACE(sidc);
    const PngImage plain(File("thin/" + std::string(sidc) + ".png"));
    const PngImage wide(File("heavy/" + std::string(sidc) + ".png"));
    // The style's own outline is a point wide; the left side of each frame is cut by the middle row.
    EXPECT_LE(DarkRunFromLeft(plain, 60), 2);
    EXPECT_NEAR(8, DarkRunFromLeft(wide, 60), 1);
    // Still filled in the affiliation's colour inside.
    EXPECT_EQ(plain.Pixel(60, 60), wide.Pixel(60, 60));
  }

  for (const char* bad : {"0", "-2", "wide", "1000"}) {
    const Outcome usage = Run(
        {"sheet", "--ids", File("frames.tsv"), "--px", "48", "--outdir", File("bad"), "--frame-width", bad});
    EXPECT_EQ(2, usage.status) << bad;
    EXPECT_TRUE(HoldsAll(usage.err, {"frame-width"})) << usage.err;
  }
}

TEST_F(SheetCommandTest, EveryIdentifierOfTheListIsDrawnAndReported) {
  const std::string list = File("ids.tsv"), outdir = File("sheet");
  std::ofstream(list) << "# a comment\nSFGPUCI----D---\tinfantry platoon\n\nSHGAUCA----E---\nNOT-AN-ID\n"
                         "SFGPUCI---AF---\theadquarters\nSFGPUZZZZZ-D---\tno such function\nSFGPUCI----Q---\n"
                         "GFGPGLP-------X\tphase line\nWAS-PFC----P---\tcold front\n";
  const Outcome run = Run({"sheet", "--ids", list, "--px", "48", "--outdir", outdir});
  EXPECT_EQ(3, run.status) << "some drawn, one not\n" << run.err;
  const std::vector<std::string> lines = LinesOf(run.out);
  ASSERT_EQ(8u, lines.size()) << run.out;
  EXPECT_EQ("SFGPUCI----D---\tok\tstatus 0", lines[0]);
  EXPECT_EQ("SHGAUCA----E---\tok\tstatus 0", lines[1]);
  // Refused before the engine draws it: no engine status ("status 0" read as drawn beside the error).
  EXPECT_EQ(0u, lines[2].rfind("NOT-AN-ID\terror: not a symbol identifier", 0)) << lines[2];
  EXPECT_TRUE(lines[2].ends_with("\t-")) << lines[2];
  EXPECT_EQ("SFGPUCI---AF---\tok\tstatus 0", lines[3]);
  // The default icon stands in for an unknown function, and the engine status says so.
  EXPECT_EQ(0u, lines[4].rfind("SFGPUZZZZZ-D---\twarning: engine status 10003: ", 0)) << lines[4];
  EXPECT_TRUE(HoldsAll(lines[4], {"\tstatus 10003: "}));
  EXPECT_EQ(0u, lines[5].rfind("SFGPUCI----Q---\twarning: the symbol modifier \"-Q\"", 0)) << lines[5];
  // A tactical graphic's identifier is refused with the commands that draw it.
  for (const std::string& graphic : {lines[6], lines[7]}) {
    EXPECT_TRUE(HoldsAll(graphic, {"\terror: coding scheme ", "quolmap graphics draws each one", "quolmap map"}))
        << graphic;
    EXPECT_TRUE(graphic.ends_with("\t-")) << graphic;
  }
  EXPECT_EQ(0u, lines[6].rfind("GFGPGLP-------X\t", 0)) << lines[6];
  for (const char* drawn :
       {"SFGPUCI----D---", "SHGAUCA----E---", "SFGPUCI---AF---", "SFGPUZZZZZ-D---", "SFGPUCI----Q---"}) {
    const PngImage image(outdir + "/" + drawn + ".png");
    EXPECT_EQ(48, image.Width()) << drawn;
    EXPECT_GT(image.Count([](const Rgb& p) { return !IsWhite(p); }), 48) << drawn;
  }
  EXPECT_FALSE(std::filesystem::exists(outdir + "/NOT-AN-ID.png"));
  EXPECT_TRUE(HoldsAll(run.err, {"quolmap: 5 of 8 identifiers drawn into " + outdir}));

  // Strict, a warning is an error.
  const Outcome strict = Run({"sheet", "--ids", list, "--px", "48", "--outdir", File("strict"), "--strict"});
  EXPECT_EQ(3, strict.status) << strict.err;
  const std::vector<std::string> strictLines = LinesOf(strict.out);
  ASSERT_EQ(8u, strictLines.size());
  EXPECT_EQ(0u, strictLines[4].rfind("SFGPUZZZZZ-D---\terror: engine status 10003", 0)) << strictLines[4];
  EXPECT_FALSE(std::filesystem::exists(File("strict/SFGPUZZZZZ-D---.png")));
  EXPECT_TRUE(HoldsAll(strict.err, {"quolmap: 3 of 8 identifiers drawn"}));

  // A CSV list as a spreadsheet writes it: a quoted value holding a line break is one value of one record.
  std::ofstream(File("ids.csv"), std::ios::binary)
      << "Symbol_ID,Name\r\nSFGPUCI----D---,\"A Company\r\nsecond line, \"\"B\"\"\"\r\n\"SHGAUCA\n----E---\",x\r\n"
         "SFGPUCI---AF---,HQ\r\n";
  const Outcome table = Run({"sheet", "--ids", File("ids.csv"), "--px", "48", "--outdir", File("table")});
  EXPECT_EQ(3, table.status) << table.err;
  const std::vector<std::string> records = LinesOf(table.out);
  ASSERT_EQ(3u, records.size()) << table.out;
  EXPECT_EQ("SFGPUCI----D---\tok\tstatus 0", records[0]);
  EXPECT_EQ(0u, records[1].rfind("SHGAUCA\\n----E---\terror: ", 0)) << records[1];
  EXPECT_EQ("SFGPUCI---AF---\tok\tstatus 0", records[2]);

  // A CSV list of semicolons, as a spreadsheet saves one where the comma is the decimal mark, or of tabs, is read
  // by the separator its first line holds, as GDAL reads it.
  for (const char* separator : {";", "\t"}) {
    SCOPED_TRACE(separator);
    const std::string s = separator;
    std::ofstream(File("separated.csv"), std::ios::binary)
        << "Name" + s + "Strength" + s + "Symbol_ID\r\n\"A" + s + " Company\"" + s + "12,5" + s + "SFGPUCI----D---\r\n" +
               "B" + s + "3" + s + "SHGAUCA----E---\r\n";
    const Outcome separated = Run({"sheet", "--ids", File("separated.csv"), "--px", "48", "--outdir", File("separated")});
    EXPECT_EQ(0, separated.status) << separated.err;
    EXPECT_EQ((std::vector<std::string>{"SFGPUCI----D---\tok\tstatus 0", "SHGAUCA----E---\tok\tstatus 0"}),
              LinesOf(separated.out));
  }
}

TEST_F(SheetCommandTest, ProgressIsCountedOnStandardErrorAwayFromATerminal) {
  std::ofstream list(File("many.tsv"));
  for (int i = 0; i < 20; ++i) list << (i % 2 ? "SFGPUCI----D---" : "SHGPUCI----E---") << "\n";
  list.close();
  const Outcome run = Run({"sheet", "--ids", File("many.tsv"), "--px", "16", "--outdir", File("many")});
  ASSERT_EQ(0, run.status) << run.err;
  EXPECT_EQ(20u, LinesOf(run.out).size());
  std::vector<std::string> counts;
  for (const std::string& line : LinesOf(run.err))
    if (line.find(" identifiers done") != std::string::npos) counts.push_back(line);
  // A line at each tenth of the list: 2, 4, ... 20 of 20.
  ASSERT_EQ(10u, counts.size()) << run.err;
  EXPECT_EQ("quolmap: 2 of 20 identifiers done", counts.front());
  EXPECT_EQ("quolmap: 20 of 20 identifiers done", counts.back());
  EXPECT_EQ(std::string::npos, run.err.find('\r')) << "no bar away from a terminal";
}

// Images are written while the next ones are drawn: one whose file cannot be written whole is told in its
// place in the list, counted as not drawn, and leaves nothing behind.
TEST_F(SheetCommandTest, ImagesThatCannotBeWrittenAreToldInTheirPlace) {
  const std::string list = File("ids.tsv"), outdir = File("sheet");
  std::ofstream(list) << "SFGPUCI----D---\nNOT-AN-ID\nSHGPUCA----E---\nSNGPUCI----D---\n";
  std::filesystem::create_directory(outdir);
  Surroundings cramped;
  cramped.fileSizeLimit = 4096;  // far less than an image of 1024 pixels
  const Outcome run = Run(cramped, {"sheet", "--ids", list, "--px", "1024", "--outdir", outdir});
  EXPECT_EQ(1, run.status) << run.err;
  const std::vector<std::string> lines = LinesOf(run.out);
  ASSERT_EQ(4u, lines.size()) << run.out;
  const char* identifiers[] = {"SFGPUCI----D---", "NOT-AN-ID", "SHGPUCA----E---", "SNGPUCI----D---"};
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(identifiers[i]);
    EXPECT_EQ(0u, lines[i].rfind(std::string(identifiers[i]) + "\terror: ", 0)) << lines[i];
    if (i != 1) {
      EXPECT_TRUE(HoldsAll(lines[i], {"cannot write " + outdir + "/" + identifiers[i] + ".png"}));
    }
  }
  EXPECT_TRUE(HoldsAll(run.err, {"quolmap: 0 of 4 identifiers drawn", "none of the identifiers could be drawn"}));
  EXPECT_TRUE(std::filesystem::is_empty(outdir)) << "an image or a temporary was left";
}

TEST_F(SheetCommandTest, ListsThatDrawNothingFail) {
  std::ofstream(File("bad.tsv")) << "SFGPUCI\nXX\n";
  const Outcome bad = Run({"sheet", "--ids", File("bad.tsv"), "--px", "48", "--outdir", File("none")});
  EXPECT_EQ(1, bad.status);
  EXPECT_EQ(2u, LinesOf(bad.out).size());
  EXPECT_TRUE(HoldsAll(bad.err, {"none of the identifiers could be drawn"}));

  std::ofstream(File("empty.tsv")) << "# nothing\n\n";
  const Outcome empty = Run({"sheet", "--ids", File("empty.tsv"), "--px", "48", "--outdir", File("none")});
  EXPECT_EQ(1, empty.status);
  EXPECT_TRUE(HoldsAll(empty.err, {"empty.tsv holds no identifiers"}));

  const Outcome missing = Run({"sheet", "--ids", File("missing.tsv"), "--px", "48", "--outdir", File("none")});
  EXPECT_EQ(1, missing.status);
  EXPECT_TRUE(HoldsAll(missing.err, {"missing.tsv: cannot be read (No such file or directory)"}));
  EXPECT_TRUE(missing.out.empty());

  std::ofstream(File("taken")) << "a file, not a folder";
  std::ofstream(File("good.tsv")) << "SFGPU----------\n";
  const Outcome folder = Run({"sheet", "--ids", File("good.tsv"), "--px", "48", "--outdir", File("taken")});
  EXPECT_EQ(1, folder.status);
  EXPECT_TRUE(HoldsAll(folder.err, {"the folder cannot be made"}));

  // A folder that is there but may not be written into is told as such before anything is drawn, by sheet,
  // graphics (which drew all its graphics and failed each with "cannot write") and map (told to make the
  // folder first).
  {
    const LockedFolder locked(File("locked"));
    ASSERT_TRUE(locked.Lacking().empty()) << locked.Lacking();
    const std::string told = "the folder " + File("locked") + " may not be written into (the system says: ";
    const Outcome denied =
        Run(locked.Around(), {"sheet", "--ids", File("good.tsv"), "--px", "48", "--outdir", File("locked")});
    EXPECT_EQ(1, denied.status);
    EXPECT_TRUE(HoldsAll(denied.err, {File("locked") + ": " + told, "to do: write to a folder you may write into"}))
        << denied.err;
    EXPECT_TRUE(denied.out.empty()) << denied.out;
    const Outcome graphics = Run(locked.Around(), {"graphics", "--outdir", File("locked"), "--renderer", "Areas2525B"});
    EXPECT_EQ(1, graphics.status);
    EXPECT_TRUE(HoldsAll(graphics.err, {File("locked") + ": " + told})) << graphics.err;
    EXPECT_TRUE(graphics.out.empty()) << graphics.out;
    const Outcome map = Run(locked.Around(),
                            {"symbol", "--sidc", "SFGPUCI----D---", "--px", "48", "--out", File("locked/unit.png")});
    EXPECT_EQ(1, map.status);
    EXPECT_TRUE(HoldsAll(map.err, {"cannot write " + File("locked/unit.png"), told})) << map.err;
    EXPECT_EQ(std::string::npos, map.err.find("make the folder first")) << map.err;
  }

  const Outcome usage = Run({"sheet", "--ids", File("good.tsv"), "--outdir", File("x")});
  EXPECT_EQ(2, usage.status);
  EXPECT_TRUE(HoldsAll(usage.err, {"--px is required"}));
}

// The files of a folder, by name, with their bytes.
std::vector<std::pair<std::string, std::string>> FilesOf(const std::filesystem::path& folder) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ostringstream bytes;
    if (entry.is_regular_file()) bytes << std::ifstream(entry.path(), std::ios::binary).rdbuf();
    files.emplace_back(entry.path().filename().string(), bytes.str());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// A long list is drawn by several processes, each a part of it: the lines, the statuses, the images and the
// progress are those of one process drawing it all, whatever --jobs says.
TEST_F(SheetCommandTest, SeveralProcessesTellTheListAsOneDoes) {
  const std::string list = File("ids.tsv");
  // Repeated identifiers in every part, a bad one, a warning, and an image that cannot be put in place (a
  // folder holds its name).
  std::ofstream(list) << "SFGPUCI----D---\nNOT-AN-ID\nSHGPUCA----E---\nSFGPUCI----D---\nSFGPUZZZZZ-D---\n"
                         "SNGPUCI----D---\nSUGPUCI----D---\nSFGPUCI----D---\nSHGPUCA----E---\nSFGPEWM----D---\n"
                         "SFGPUCI----Q---\nSHGPUCI----D---\nSFGPUCI----D---\n";
  struct Case {
    const char* name;
    std::vector<std::string> options;
    int status;
    const char* counted;
  } cases[] = {{"as listed", {}, 3, "quolmap: 11 of 13 identifiers drawn"},
               {"strict", {"--strict"}, 3, "quolmap: 9 of 13 identifiers drawn"},
               {"in APP-6A", {"--standard", "app6a", "--frame-width", "3"}, 3, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Outcome> runs;
    std::vector<std::string> folders;
    for (const char* jobs : {"1", "3"}) {
      // The same folder each time (the lines name it), kept under a name of its own.
      const std::string outdir = File("sheet"), kept = File(std::string(c.name) + "-" + jobs);
      std::filesystem::create_directories(outdir + "/SNGPUCI----D---.png");
      std::vector<std::string> arguments = {"sheet", "--ids", list, "--px", "40", "--outdir", outdir, "--jobs", jobs};
      arguments.insert(arguments.end(), c.options.begin(), c.options.end());
      runs.push_back(Run(arguments));
      std::filesystem::rename(outdir, kept);
      folders.push_back(kept);
    }
    const std::vector<std::string> lines = LinesOf(runs[0].out);
    ASSERT_EQ(13u, lines.size()) << runs[0].out;
    EXPECT_EQ(0u, lines[1].rfind("NOT-AN-ID\terror: not a symbol identifier", 0)) << lines[1];
    EXPECT_EQ(0u, lines[5].rfind("SNGPUCI----D---\terror: ", 0)) << lines[5];
    for (size_t i = 0; i < runs.size(); ++i) {
      SCOPED_TRACE(folders[i]);
      EXPECT_EQ(c.status, runs[i].status) << runs[i].err;
      EXPECT_EQ(runs[0].out, runs[i].out);
      EXPECT_TRUE(HoldsAll(runs[i].err, {c.counted, "quolmap: 13 of 13 identifiers done"}));
      EXPECT_EQ(FilesOf(folders[0]), FilesOf(folders[i])) << "the same images and nothing beside";
    }
  }
}

// quolmap started in a process group of its own (else in the test's, as a script without job control starts
// it), with its output kept in files (standard output written to `pipe` when one is given), and its process id;
// signals at their defaults whatever the test's own are (a test run in the background ignores SIGINT).
pid_t Start(const std::string& registry, const std::vector<std::string>& arguments, const std::string& out,
            int pipe = -1, bool ownGroup = true) {
  std::vector<std::string> texts = {QUOLMAP_PROGRAM};
  texts.insert(texts.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (pipe >= 0)
    posix_spawn_file_actions_adddup2(&actions, pipe, STDOUT_FILENO);
  else
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (out + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  for (int signal : {SIGHUP, SIGINT, SIGTERM, SIGPIPE}) sigaddset(&defaults, signal);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF |
                                            (ownGroup ? POSIX_SPAWN_SETPGROUP : 0));
  setenv("QUOL_REGISTRY", registry.c_str(), 1);
  pid_t process = -1;
  posix_spawn(&process, QUOLMAP_PROGRAM, &actions, &attributes, argv.data(), environ);
  unsetenv("QUOL_REGISTRY");
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return process;
}

// The processes the process started, once there are `count` of them (none after ten seconds).
std::vector<pid_t> ChildrenOf(pid_t process, size_t count) {
  const std::string path = "/proc/" + std::to_string(process) + "/task/" + std::to_string(process) + "/children";
  for (int tries = 0; tries < 10000; ++tries) {
    std::vector<pid_t> children;
    std::ifstream in(path);
    for (pid_t child; in >> child;) children.push_back(child);
    if (children.size() >= count) return children;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return {};
}

std::string Read(const std::string& path) {
  std::ostringstream text;
  text << std::ifstream(path).rdbuf();
  return text.str();
}

// `count` identifiers, each once: units of four affiliations, ten functions and up to thirteen echelons.
std::vector<std::string> Units(size_t count) {
  std::vector<std::string> identifiers;
  for (char echelon : std::string("DABCEFGHIJKLM"))
    for (const char* affiliation : {"F", "H", "N", "U"})
      for (const char* function : {"UCI---", "UCA---", "UCR---", "UCE---", "UCF---", "UCD---", "UCV---", "UUA---",
                                   "USA---", "UCII--"})
        if (identifiers.size() < count)
          identifiers.push_back(std::string("S") + affiliation + "GP" + function + "-" + echelon + "---");
  return identifiers;
}

std::string ListOf(const std::string& path, const std::vector<std::string>& identifiers) {
  std::ofstream list(path);
  for (const std::string& identifier : identifiers) list << identifier << "\n";
  return path;
}

// A process drawing a part of the list that ends before it is done leaves its identifiers told as not drawn
// in their places and none of its temporaries, killed before it writes an image or while it writes one, and
// so does one stopped on its own (SIGSTOP to it alone), which the run kills after five seconds (it waited for
// it without end); processes that cannot start are told as one.
TEST_F(SheetCommandTest, ProcessesThatEndEarlyAreTold) {
  const std::vector<std::string> identifiers = Units(40);
  const std::string list = ListOf(File("ids.tsv"), identifiers);
  const struct {
    const char* name;
    const char* px;
    bool writing;  // signalled once a temporary of its stands in the folder, else as it starts
    int signal;
    const char* told;
  } cases[] = {{"killed as it starts", "64", false, SIGKILL, "ended by signal 9 (Killed)"},
               {"killed while it writes", "1024", true, SIGKILL, "ended by signal 9 (Killed)"},
               {"stopped while it writes", "1024", true, SIGSTOP,
                "was stopped (signal 19, Stopped (signal)) for 5 seconds and was killed"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string outdir = File(c.name), out = File(std::string(c.name) + ".out");
    const pid_t run = Start(Registry(), {"sheet", "--ids", list, "--px", c.px, "--outdir", outdir, "--jobs", "2"}, out);
    const std::vector<pid_t> workers = ChildrenOf(run, 2);
    ASSERT_EQ(2u, workers.size());
    const std::string temporary = ".png.tmp" + std::to_string(workers[0]);
    for (bool found = !c.writing; !found;) {
      std::error_code error;
      for (const auto& entry : std::filesystem::directory_iterator(outdir, error))
        found = found || entry.path().filename().string().ends_with(temporary);
      if (kill(workers[0], 0) != 0) break;
    }
    kill(workers[0], c.signal);
    // Twenty seconds at most, for a loaded machine.
    int status = 0;
    bool ended = false;
    for (int tries = 0; tries < 2000 && !ended; ++tries) {
      ended = waitpid(run, &status, WNOHANG) == run;
      if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!ended) {
      for (pid_t process : {workers[0], workers[1], run}) kill(process, SIGKILL);
      waitpid(run, &status, 0);
    }
    ASSERT_TRUE(ended) << "the run waits for its stopped process";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(3, WEXITSTATUS(status)) << Read(out + ".err");
    const std::vector<std::string> lines = LinesOf(Read(out));
    ASSERT_EQ(40u, lines.size()) << Read(out);
    size_t notDrawn = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(0u, lines[i].rfind(identifiers[i] + "\t", 0)) << lines[i];
      if (lines[i].find(std::string("\terror: not drawn: the process drawing it ") + c.told) != std::string::npos)
        ++notDrawn;
    }
    if (c.writing) EXPECT_LE(1u, notDrawn) << Read(out);
    else EXPECT_EQ(20u, notDrawn) << Read(out);
    for (const auto& [name, bytes] : FilesOf(outdir)) EXPECT_TRUE(name.ends_with(".png")) << name;
    EXPECT_TRUE(HoldsAll(Read(out + ".err"), {"quolmap: " + std::to_string(40 - notDrawn) + " of 40 identifiers drawn",
                                              "40 of 40 identifiers done"}));
    EXPECT_EQ("", SanitizerReport(Read(out + ".err")));
  }
  // Processes that cannot use the libraries (a registry that does not exist) say why once, as one does.
  for (const char* jobs : {"1", "3"}) {
    SCOPED_TRACE(jobs);
    const Outcome unregistered = Run(Launch{QUOLMAP_PROGRAM, File("no-registry"), std::nullopt},
                                     {"sheet", "--ids", list, "--px", "64", "--outdir", File("none"), "--jobs", jobs});
    EXPECT_EQ(1, unregistered.status);
    EXPECT_EQ("", unregistered.out);
    const std::string told = "quolmap: libraries needed are not registered";
    ASSERT_TRUE(HoldsAll(unregistered.err, {told}));
    EXPECT_EQ(std::string::npos, unregistered.err.find(told, unregistered.err.find(told) + 1)) << unregistered.err;
    EXPECT_EQ(std::string::npos, unregistered.err.find("identifiers done")) << unregistered.err;
  }
}

// A process killed once it has written images it has not yet told (it tells each once the images drawn after
// it are under way) leaves them told as drawn, their images whole, with how it ended; an identifier told not
// drawn has no image. They were told "not drawn" beside their whole images.
TEST_F(SheetCommandTest, ImagesWrittenWholeByAProcessKilledAreToldDrawn) {
  const std::vector<std::string> identifiers = Units(40);
  const std::string list = ListOf(File("ids.tsv"), identifiers);
  const std::string outdir = File("whole"), out = File("whole.out");
  const pid_t run = Start(Registry(), {"sheet", "--ids", list, "--px", "1024", "--outdir", outdir, "--jobs", "2"}, out);
  const std::vector<pid_t> workers = ChildrenOf(run, 2);
  ASSERT_EQ(2u, workers.size());
  // Killed as soon as two images of its part, the first half, stand in the folder whole.
  for (size_t whole = 0; whole < 2 && kill(workers[0], 0) == 0;) {
    whole = 0;
    for (size_t i = 0; i < identifiers.size() / 2; ++i)
      whole += std::filesystem::exists(outdir + "/" + identifiers[i] + ".png") ? 1 : 0;
  }
  kill(workers[0], SIGKILL);
  int status = 0;
  waitpid(run, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  const std::vector<std::string> lines = LinesOf(Read(out));
  ASSERT_EQ(40u, lines.size()) << Read(out);
  size_t whole = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const bool image = std::filesystem::exists(outdir + "/" + identifiers[i] + ".png");
    if (lines[i].find("\terror: not drawn: ") != std::string::npos) {
      EXPECT_FALSE(image) << lines[i];
    }
    if (lines[i].find("\twarning: drawn, its image whole, but the process drawing it ended by signal 9 (Killed) "
                      "before it told it") != std::string::npos) {
      EXPECT_TRUE(image) << lines[i];
      ++whole;
    }
  }
  EXPECT_LE(1u, whole) << Read(out);
}

// The state letter of a process or thread in its stat file ('R', 'S', 'T' stopped, 'Z' ended and unreaped),
// 'X' when it is gone.
char StateIn(const std::filesystem::path& stat) {
  std::ifstream in(stat);
  std::string text;
  if (!std::getline(in, text)) return 'X';
  const size_t state = text.rfind(')');
  return state == std::string::npos || state + 2 >= text.size() ? 'X' : text[state + 2];
}

// Whether the process has ended (an orphan's parent may leave it unreaped).
bool Ended(pid_t process) {
  const char state = StateIn("/proc/" + std::to_string(process) + "/stat");
  return state == 'Z' || state == 'X';
}

// Whether every thread of the process has stopped (its stop is whole only then).
bool Stopped(pid_t process) {
  std::error_code error;
  bool any = false;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(process) + "/task", error)) {
    if (StateIn(task.path() / "stat") != 'T') return false;
    any = true;
  }
  return any;
}

// The signals the process ignores or its main thread blocks (to which the signals sent to the process go, as
// other threads of libraries block them all).
unsigned long long HeldSignals(pid_t process) {
  unsigned long long held = 0;
  std::ifstream status("/proc/" + std::to_string(process) + "/task/" + std::to_string(process) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("SigBlk:") || line.starts_with("SigIgn:")) held |= std::stoull(line.substr(7), nullptr, 16);
  return held;
}

// A run of hundreds of identifiers drawn by two processes ends within seconds of SIGINT, SIGTERM or SIGHUP,
// sent to it alone or to its process group as a terminal does, or of the reader of its lines going, long
// before its list is drawn, with its processes and none of their temporaries left; so does one of its
// processes stopped, and a run killed outright leaves none of its processes drawing, a stopped one neither
// (it outlived the run, its death signal held while it stood stopped). The processes hold none of these
// signals off. A run drawing alone leaves none of its temporaries either.
TEST_F(SheetCommandTest, SignalsEndTheRunAndItsProcessesAtOnce) {
  const std::vector<std::string> identifiers = Units(520);
  const std::string list = ListOf(File("ids.tsv"), identifiers);
  const struct {
    const char* name;
    int signal;    // SIGPIPE: the reader of its standard output goes
    bool group;    // sent to the run's process group, else to the run alone
    bool stopped;  // one of its processes stopped first
    const char* jobs;
    bool ownGroup;  // started in a process group of its own, else in the test's
  } cases[] = {{"SIGTERM", SIGTERM, false, false, "2", true},
               {"SIGINT from the terminal", SIGINT, true, false, "2", true},
               {"SIGINT", SIGINT, false, false, "2", true},
               {"SIGHUP of a closed terminal", SIGHUP, true, false, "2", true},
               {"its reader gone", SIGPIPE, false, false, "2", true},
               {"SIGTERM with a process stopped", SIGTERM, false, true, "2", true},
               {"SIGKILL", SIGKILL, false, false, "2", true},
               {"SIGKILL with a process stopped, started by a script", SIGKILL, false, true, "2", false},
               {"SIGHUP of a closed terminal, drawing alone", SIGHUP, true, false, "1", true},
               {"its reader gone, drawing alone", SIGPIPE, false, false, "1", true}};
  constexpr unsigned long long kEnding = 1ull << (SIGHUP - 1) | 1ull << (SIGINT - 1) | 1ull << (SIGTERM - 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string outdir = File(c.name), out = File(std::string(c.name) + ".out");
    int lines[2] = {-1, -1};
    if (c.signal == SIGPIPE) {
      ASSERT_EQ(0, pipe2(lines, O_CLOEXEC));
    }
    const pid_t run = Start(Registry(), {"sheet", "--ids", list, "--px", "1024", "--outdir", outdir, "--jobs", c.jobs},
                            out, lines[1], c.ownGroup);
    if (c.signal == SIGPIPE) close(lines[1]);
    const size_t count = std::string(c.jobs) == "1" ? 0 : 2;
    std::vector<pid_t> workers = ChildrenOf(run, count);
    ASSERT_EQ(count, workers.size());
    // Once it has told a line.
    if (c.signal == SIGPIPE) {
      char first = 0;
      EXPECT_EQ(1, read(lines[0], &first, 1));
    }
    for (int tries = 0; tries < 20000 && c.signal != SIGPIPE && LinesOf(Read(out)).empty(); ++tries)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    for (pid_t worker : workers) EXPECT_EQ(0u, HeldSignals(worker) & kEnding) << std::hex << HeldSignals(worker);
    if (c.stopped) {
      kill(workers[1], SIGSTOP);
      for (int tries = 0; tries < 1000 && !Stopped(workers[1]); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (c.signal == SIGPIPE) close(lines[0]);
    else kill(c.group ? -run : run, c.signal);
    // Ten seconds at most, for a loaded machine: the list takes longer.
    int status = 0;
    bool ended = false;
    for (int tries = 0; tries < 1000 && !ended; ++tries) {
      ended = waitpid(run, &status, WNOHANG) == run;
      if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    auto allEnded = [&] { return std::all_of(workers.begin(), workers.end(), Ended); };
    for (int tries = 0; tries < 1000 && !allEnded(); ++tries)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const bool workersEnded = allEnded();
    if (!ended || !workersEnded) {
      workers.push_back(run);
      for (pid_t process : workers) kill(process, SIGKILL);
      waitpid(run, &status, 0);
    }
    EXPECT_TRUE(ended) << "the run goes on";
    EXPECT_TRUE(workersEnded) << "a process goes on drawing";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << Read(out + ".err");
    size_t images = 0;
    for (const auto& [name, bytes] : FilesOf(outdir)) {
      EXPECT_TRUE(name.ends_with(".png")) << name;
      ++images;
    }
    EXPECT_LT(images, identifiers.size() / 4);
  }
}

// A run and its processes stopped together (as Ctrl-Z stops a job; here SIGSTOP to each) for longer than a
// process stopped on its own is waited for, then continued the run first, draw every identifier: the run
// counts none of its own stop as its processes'.
TEST_F(SheetCommandTest, ARunStoppedWithItsProcessesAndContinuedFirstDrawsEveryIdentifier) {
  const std::vector<std::string> identifiers = Units(240);
  const std::string list = ListOf(File("ids.tsv"), identifiers), outdir = File("sheet"), out = File("sheet.out");
  const pid_t run = Start(Registry(), {"sheet", "--ids", list, "--px", "64", "--outdir", outdir, "--jobs", "2"}, out);
  const std::vector<pid_t> workers = ChildrenOf(run, 2);
  ASSERT_EQ(2u, workers.size());
  for (pid_t process : {run, workers[0], workers[1]}) kill(process, SIGSTOP);
  for (pid_t process : {run, workers[0], workers[1]})
    for (int tries = 0; tries < 1000 && !Stopped(process); ++tries)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const size_t toldBefore = LinesOf(Read(out)).size();
  // Longer than the five seconds a process stopped on its own is waited for; the run's processes go on a second
  // after the run, four of its looks at them.
  std::this_thread::sleep_for(std::chrono::milliseconds(6000));
  kill(run, SIGCONT);
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  for (pid_t worker : workers) kill(worker, SIGCONT);
  int status = 0;
  bool ended = false;
  for (int tries = 0; tries < 6000 && !ended; ++tries) {
    ended = waitpid(run, &status, WNOHANG) == run;
    if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (!ended) {
    for (pid_t process : {workers[0], workers[1], run}) kill(process, SIGKILL);
    waitpid(run, &status, 0);
  }
  ASSERT_TRUE(ended) << "the run goes on";
  EXPECT_LT(toldBefore, identifiers.size()) << "the run ended before it was stopped";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Read(out + ".err");
  const std::vector<std::string> lines = LinesOf(Read(out));
  ASSERT_EQ(identifiers.size(), lines.size()) << Read(out);
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(identifiers[i] + "\tok\tstatus 0", lines[i]);
  EXPECT_TRUE(HoldsAll(Read(out + ".err"), {"quolmap: 240 of 240 identifiers drawn"}));
}

}  // namespace
}  // namespace quolmaptest
