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
                         "SFGPUCI---AF---\theadquarters\nSFGPUZZZZZ-D---\tno such function\nSFGPUCI----Q---\n";
  const Outcome run = Run({"sheet", "--ids", list, "--px", "48", "--outdir", outdir});
  EXPECT_EQ(3, run.status) << "some drawn, one not\n" << run.err;
  const std::vector<std::string> lines = LinesOf(run.out);
  ASSERT_EQ(6u, lines.size()) << run.out;
  EXPECT_EQ("SFGPUCI----D---\tok\tstatus 0", lines[0]);
  EXPECT_EQ("SHGAUCA----E---\tok\tstatus 0", lines[1]);
  EXPECT_EQ(0u, lines[2].rfind("NOT-AN-ID\terror: not a symbol identifier", 0)) << lines[2];
  EXPECT_EQ("SFGPUCI---AF---\tok\tstatus 0", lines[3]);
  // The default icon stands in for an unknown function, and the engine status says so.
  EXPECT_EQ(0u, lines[4].rfind("SFGPUZZZZZ-D---\twarning: engine status 10003: ", 0)) << lines[4];
  EXPECT_TRUE(HoldsAll(lines[4], {"\tstatus 10003: "}));
  EXPECT_EQ(0u, lines[5].rfind("SFGPUCI----Q---\twarning: the symbol modifier \"-Q\"", 0)) << lines[5];
  for (const char* drawn :
       {"SFGPUCI----D---", "SHGAUCA----E---", "SFGPUCI---AF---", "SFGPUZZZZZ-D---", "SFGPUCI----Q---"}) {
    const PngImage image(outdir + "/" + drawn + ".png");
    EXPECT_EQ(48, image.Width()) << drawn;
    EXPECT_GT(image.Count([](const Rgb& p) { return !IsWhite(p); }), 48) << drawn;
  }
  EXPECT_FALSE(std::filesystem::exists(outdir + "/NOT-AN-ID.png"));
  EXPECT_TRUE(HoldsAll(run.err, {"quolmap: 5 of 6 identifiers drawn into " + outdir}));

  // Strict, a warning is an error.
  const Outcome strict = Run({"sheet", "--ids", list, "--px", "48", "--outdir", File("strict"), "--strict"});
  EXPECT_EQ(3, strict.status) << strict.err;
  const std::vector<std::string> strictLines = LinesOf(strict.out);
  ASSERT_EQ(6u, strictLines.size());
  EXPECT_EQ(0u, strictLines[4].rfind("SFGPUZZZZZ-D---\terror: engine status 10003", 0)) << strictLines[4];
  EXPECT_FALSE(std::filesystem::exists(File("strict/SFGPUZZZZZ-D---.png")));
  EXPECT_TRUE(HoldsAll(strict.err, {"quolmap: 3 of 6 identifiers drawn"}));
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

// quolmap started with its output kept in files, and its process id.
pid_t Start(const std::string& registry, const std::vector<std::string>& arguments, const std::string& out) {
  std::vector<std::string> texts = {QUOLMAP_PROGRAM};
  texts.insert(texts.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (out + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  setenv("QUOL_REGISTRY", registry.c_str(), 1);
  pid_t process = -1;
  posix_spawn(&process, QUOLMAP_PROGRAM, &actions, nullptr, argv.data(), environ);
  unsetenv("QUOL_REGISTRY");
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

// A process drawing a part of the list that ends before it is done leaves its identifiers told as not drawn
// in their places and none of its temporaries; a signal that ends the run ends its processes first; processes
// that cannot start are told as one.
TEST_F(SheetCommandTest, ProcessesThatEndEarlyAreTold) {
  const std::string list = File("ids.tsv");
  // 40 identifiers, each once.
  std::vector<std::string> identifiers;
  for (const char* affiliation : {"F", "H", "N", "U"})
    for (const char* function : {"UCI---", "UCA---", "UCR---", "UCE---", "UCF---", "UCD---", "UCV---", "UUA---",
                                 "USA---", "UCII--"})
      identifiers.push_back(std::string("S") + affiliation + "GP" + function + "-D---");
  std::ofstream ids(list);
  for (const std::string& identifier : identifiers) ids << identifier << "\n";
  ids.close();
  {
    // The first part's process killed as it starts.
    const std::string outdir = File("killed"), out = File("killed.out");
    const pid_t run = Start(Registry(), {"sheet", "--ids", list, "--px", "64", "--outdir", outdir, "--jobs", "2"}, out);
    const std::vector<pid_t> workers = ChildrenOf(run, 2);
    ASSERT_EQ(2u, workers.size());
    kill(workers[0], SIGKILL);
    int status = 0;
    ASSERT_EQ(run, waitpid(run, &status, 0));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(3, WEXITSTATUS(status)) << Read(out + ".err");
    const std::vector<std::string> lines = LinesOf(Read(out));
    ASSERT_EQ(40u, lines.size()) << Read(out);
    size_t notDrawn = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(0u, lines[i].rfind(identifiers[i] + "\t", 0)) << lines[i];
      if (lines[i].find("\terror: not drawn: the process drawing it ended by signal 9 (Killed)") != std::string::npos)
        ++notDrawn;
    }
    EXPECT_EQ(20u, notDrawn) << Read(out);
    for (const auto& [name, bytes] : FilesOf(outdir)) EXPECT_TRUE(name.ends_with(".png")) << name;
    EXPECT_TRUE(HoldsAll(Read(out + ".err"), {"quolmap: 20 of 40 identifiers drawn", "40 of 40 identifiers done"}));
  }
  {
    // The run ended by SIGTERM while its processes draw.
    const std::string outdir = File("ended"), out = File("ended.out");
    const pid_t run =
        Start(Registry(), {"sheet", "--ids", list, "--px", "512", "--outdir", outdir, "--jobs", "2"}, out);
    const std::vector<pid_t> workers = ChildrenOf(run, 2);
    ASSERT_EQ(2u, workers.size());
    for (int tries = 0; tries < 20000 && LinesOf(Read(out)).empty(); ++tries)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    kill(run, SIGTERM);
    int status = 0;
    ASSERT_EQ(run, waitpid(run, &status, 0));
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << Read(out + ".err");
    for (pid_t worker : workers) EXPECT_NE(0, kill(worker, 0)) << "a process still draws";
    for (const auto& [name, bytes] : FilesOf(outdir)) EXPECT_TRUE(name.ends_with(".png")) << name;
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

}  // namespace
}  // namespace quolmaptest
