// quolmap map run as a program on what could harm its files: outputs that are inputs or one another under any
// name, writes that fail half-way or are interrupted, temporaries that earlier runs left, extents that are not
// finite or lie outside the data, and arguments of any length in the messages.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/apps/quolmap/PngImage.h"
#include "tests/apps/quolmap/ProgramRun.h"
#include "tests/support/UserData.h"

namespace quolmaptest {
namespace {

namespace fs = std::filesystem;

std::string BytesOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The bytes of every file below the folder, by path.
std::vector<std::pair<std::string, std::string>> Contents(const fs::path& folder) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().filename() != "stderr")
      files.emplace_back(entry.path().string(), BytesOf(entry.path()));
  std::sort(files.begin(), files.end());
  return files;
}

class MapSafetyTest : public QuolmapRun {
 protected:
  std::string Sample(const std::string& name) {
    const std::string path = File(name);
    const Outcome written = Run({"sample-data", "--out", path});
    EXPECT_EQ(0, written.status) << written.err;
    return path;
  }
};

// Every command that writes, on what it reads: the data (also through a symbolic or hard link, and the data a
// loaded document names), the document, a list, the registry, or a file named as one of its own temporaries.
TEST_F(MapSafetyTest, AnOutputThatIsAnInputOrAnotherOutputIsRefusedAndNothingIsTouched) {
  const std::string data = Sample("sample.gpkg");
  const std::string folder = Sample("sample.gdb");
  // A GeoPackage named as an image, and a document of it.
  fs::copy_file(data, File("ops.png"));
  const Outcome drawn = Run({"map", "--data", data, "--px", "200", "--save", File("doc.qmap"), "--out", File("map.png")});
  ASSERT_EQ(0, drawn.status) << drawn.err;
  const Outcome opsSaved = Run({"map", "--data", File("ops.png"), "--px", "200", "--save", File("ops.qmap"), "--out",
                                File("ops-map.jpg")});
  ASSERT_EQ(0, opsSaved.status) << opsSaved.err;
  const Outcome gdbSaved =
      Run({"map", "--data", folder, "--px", "200", "--save", File("gdb.qmap"), "--out", File("gdb-map.png")});
  ASSERT_EQ(0, gdbSaved.status) << gdbSaved.err;
  fs::create_directory(File("sub"));
  fs::create_hard_link(data, File("linked.gpkg"));
  fs::create_symlink(data, File("symbolic.png"));
  fs::create_hard_link(data, File("hard.png"));
  fs::create_symlink(File("ops.png"), File("ops-link.png"));
  fs::copy_file(data, File("map.png.tmp999999999"));
  fs::copy_file(Registry(), File("registry"));
  std::ofstream(File("server.kvx")) << "SERVER=localhost\nDATABASE=nowhere\n";
  std::ofstream(File("SFGPUCI----D---.png")) << "SFGPUCI----D---\n";
  std::ofstream(File("contact-sheet.png")) << "SFGPUCI----D---\n";
  // Outputs that are no files: a pipe, and a link to the null device.
  for (const char* pipe : {"pipe.png", "pipe.qmap", "wf.pgw", "pipe.gpkg", "pipes/SFGPUCI----D---.png"}) {
    fs::create_directories(fs::path(File(pipe)).parent_path());
    ASSERT_EQ(0, mkfifo(File(pipe).c_str(), 0644)) << pipe;
  }
  fs::create_symlink("/dev/null", File("null.png"));
  std::ofstream(File("one-id.txt")) << "SFGPUCI----D---\n";
  // A folder of shapefiles as GDAL writes it: the files of its shapefile are the data, others beside them not.
  testsupport::WriteText(File("units.csv"), "WKT,Symbol_ID\n\"POINT (10 50)\",SFGPUCI----D---\n");
  ASSERT_EQ("", testsupport::Ogr2Ogr({"-f", "ESRI Shapefile", "-a_srs", "EPSG:4326", "-nln", "units"}, File("shapes"),
                                     File("units.csv")));
  struct Case {
    std::vector<std::string> arguments;
    std::string told;
    int status = 2;
  };
  const Case cases[] = {
      {{"map", "--data", data, "--save", data, "--out", File("new.png")}, "--save " + data + " is the file of --data"},
      {{"map", "--data", data, "--save", File("sub/../sample.gpkg"), "--out", File("new.png")}, "is the file of --data"},
      {{"map", "--data", File("linked.gpkg"), "--save", data, "--out", File("new.png")}, "is the file of --data"},
      {{"map", "--data", data, "--out", data}, "--out " + data + " is the file of --data"},
      {{"map", "--data", data, "--out", File("symbolic.png")}, "is the file of --data"},
      {{"map", "--data", data, "--out", File("hard.png")}, "is the file of --data"},
      {{"map", "--data", data, "--save", File("symbolic.png"), "--out", File("new.png")}, "is the file of --data"},
      {{"map", "--data", File("server.kvx"), "--save", File("server.kvx"), "--out", File("new.png")},
       "is the file of --data"},
      {{"map", "--data", data, "--save", File("map.png"), "--out", File("map.png")}, "is the file of --out"},
      {{"map", "--data", data, "--save", File("map.pgw"), "--out", File("map.png")},
       "is the file of the world file of --out"},
      {{"map", "--data", data, "--save", File("new.pgw"), "--out", File("new.png")},
       "is the file of the world file of --out"},
      {{"map", "--data", data, "--save", File("new.png.aux.xml"), "--out", File("new.png")},
       "is the file of the coordinate system file of --out"},
      {{"map", "--load", File("doc.qmap"), "--out", File("doc.qmap")}, "is the file of --load"},
      {{"map", "--data", folder, "--out", File("sample.gdb/map.png")}, "lies inside the folder of --data"},
      {{"map", "--data", File("shapes"), "--save", File("shapes/units.dbf"), "--out", File("new.png")},
       "--save " + File("shapes/units.dbf") + " is the file of --data"},
      {{"map", "--data", File("shapes/units.shp"), "--save", File("shapes/units.cpg"), "--out", File("new.png")},
       "is the file of --data"},
      {{"map", "--data", File("shapes"), "--save", File("shapes/units.SHX"), "--out", File("new.png")},
       "is the file of --data"},
      {{"map", "--data", File("map.png.tmp999999999"), "--out", File("map.png")},
       "bears the name of a temporary file of --out"},
      {{"map", "--data", data, "--out", File("new.png"), "--registry", File("registry"), "--save", File("registry")},
       "is the file of the registry"},
      // The data a loaded document names.
      {{"map", "--load", File("ops.qmap"), "--out", File("ops.png")}, "is the file of the data of --load"},
      {{"map", "--load", File("doc.qmap"), "--out", File("hard.png")}, "is the file of the data of --load"},
      {{"map", "--load", File("doc.qmap"), "--out", File("symbolic.png")}, "is the file of the data of --load"},
      {{"map", "--load", File("gdb.qmap"), "--out", File("sample.gdb/map.png")},
       "lies inside the folder of the data of --load"},
      // The globe.
      {{"globe", "--data", File("ops.png"), "--out", File("ops.png")}, "--out " + File("ops.png") + " is the file of --data"},
      {{"globe", "--data", data, "--out", File("symbolic.png")}, "is the file of --data"},
      {{"globe", "--data", data, "--out", File("hard.png")}, "is the file of --data"},
      {{"globe", "--data", File("ops-link.png"), "--out", File("ops.png")}, "is the file of --data"},
      {{"globe", "--data", folder, "--out", File("sample.gdb/globe.png")}, "lies inside the folder of --data"},
      {{"globe", "--data", data, "--out", File("registry"), "--registry", File("registry")}, "is the file of the registry"},
      // The commands that read no data but the registry, or a list.
      {{"symbol", "--sidc", "SFGPUCI----D---", "--px", "64", "--out", File("registry"), "--registry", File("registry")},
       "is the file of the registry"},
      {{"symbol", "--sidc", "SFGPUCI----D---", "--px", "64", "--world-file", "--out", File("ops.jpg"), "--registry",
        File("ops.jgw")},
       "is the file of the registry"},
      {{"sample-data", "--overwrite", "--out", File("registry"), "--registry", File("registry")},
       "is the file of the registry"},
      {{"sample-data", "--overwrite", "--out", folder, "--registry", File("sample.gdb/registry")},
       "lies inside the folder of --out"},
      {{"graphics", "--outdir", File("graphics"), "--sheet", File("registry"), "--registry", File("registry")},
       "is the file of the registry"},
      {{"demo", "--ids", File("contact-sheet.png"), "--outdir", Scratch().string()},
       "the contact sheet " + File("contact-sheet.png") + " is the file of --ids"},
      {{"demo", "--outdir", File("demo"), "--registry", File("demo/contact-sheet.png")}, "is the file of the registry"},
      {{"sheet", "--ids", File("SFGPUCI----D---.png"), "--px", "32", "--outdir", Scratch().string()},
       "the image of SFGPUCI----D--- " + File("SFGPUCI----D---.png") + " is the file of --ids", 1},
      // Devices, pipes and sockets are not replaced with files, nor waited on.
      {{"map", "--data", data, "--px", "64", "--out", File("pipe.png")},
       "--out " + File("pipe.png") + " is a device, pipe or socket, not a file"},
      {{"map", "--data", data, "--px", "64", "--out", File("null.png")}, "is a device, pipe or socket"},
      {{"map", "--data", data, "--px", "64", "--save", File("pipe.qmap"), "--out", File("new.png")},
       "--save " + File("pipe.qmap") + " is a device, pipe or socket"},
      {{"map", "--data", data, "--px", "64", "--out", File("wf.png")},
       "the world file of --out " + File("wf.pgw") + " is a device, pipe or socket"},
      {{"globe", "--data", data, "--px", "64", "--out", File("null.png")}, "is a device, pipe or socket"},
      {{"symbol", "--sidc", "SFGPUCI----D---", "--px", "64", "--out", File("pipe.png")}, "is a device, pipe or socket"},
      {{"sample-data", "--overwrite", "--out", File("pipe.gpkg")}, "is a device, pipe or socket"},
      {{"graphics", "--outdir", File("graphics"), "--sheet", File("null.png")}, "is a device, pipe or socket"},
      {{"sheet", "--ids", File("one-id.txt"), "--px", "32", "--outdir", File("pipes")},
       "the image of SFGPUCI----D--- " + File("pipes/SFGPUCI----D---.png") + " is a device, pipe or socket", 1},
  };
  std::ofstream(File("sample.gdb/registry")) << "a registry inside the data\n";
  const auto before = Contents(Scratch());
  for (const Case& c : cases) {
    const Outcome run = Run(c.arguments);
    EXPECT_EQ(c.status, run.status) << c.told;
    EXPECT_NE(std::string::npos, (run.err + run.out).find(c.told)) << run.err << run.out;
    EXPECT_TRUE(before == Contents(Scratch())) << c.told << ": a file was written or changed";
  }
  EXPECT_TRUE(fs::is_fifo(File("pipe.png")) && fs::is_fifo(File("pipe.gpkg")) && fs::is_symlink(File("null.png")));
  // The refused runs drew nothing: the data still draw.
  EXPECT_EQ(0, Run({"map", "--data", File("linked.gpkg"), "--px", "200", "--out", File("again.png")}).status);
  EXPECT_EQ(0, Run({"map", "--data", File("ops.png"), "--px", "200", "--out", File("again.png")}).status);
}

// A write that fails half-way (the file size limit of the process) leaves the document, image and world file of
// an earlier run whole and together (the document is not replaced before the image is written), and no
// temporary file beside them.
TEST_F(MapSafetyTest, AFailedWriteLeavesTheEarlierFilesWhole) {
  const std::string data = Sample("sample.gpkg");
  fs::create_directory(File("out"));
  const std::string document = File("out/doc.qmap"), image = File("out/map.png");
  const Outcome drawn = Run({"map", "--data", data, "--px", "300", "--save", document, "--out", image});
  ASSERT_EQ(0, drawn.status) << drawn.err;
  const auto before = Contents(File("out"));
  ASSERT_EQ(4u, before.size());  // the document, world file, image and its coordinate system
  // Too little room for the document; then room for the document but not for the image.
  Surroundings limited;
  limited.fileSizeLimit = 512;
  const std::vector<std::string> again = {"map", "--data", data, "--px", "900", "--stack", "--save", document, "--out", image};
  Outcome run = Run(limited, again);
  EXPECT_EQ(1, run.status) << run.err;
  EXPECT_NE(std::string::npos, run.err.find("cannot save the map document")) << run.err;
  EXPECT_TRUE(before == Contents(File("out"))) << "a file was changed or left behind";
  limited.fileSizeLimit = static_cast<long>(BytesOf(document).size() + 512);
  run = Run(limited, again);
  EXPECT_EQ(1, run.status) << run.err;
  EXPECT_NE(std::string::npos, run.err.find("cannot write " + image)) << run.err;
  const auto after = Contents(File("out"));
  ASSERT_EQ(4u, after.size()) << "a temporary file was left behind";
  EXPECT_TRUE(before == after) << "the document, image, world file or coordinate system file was replaced";
  EXPECT_EQ(0, Run({"map", "--load", document, "--out", File("loaded.png")}).status) << "the document is whole";
}

// An output whose folder is missing, is a file or may not be written into is told before anything is read or
// drawn (the map was drawn whole before a --save into a missing folder failed), and no output is written.
TEST_F(MapSafetyTest, AnOutputThatCannotBeWrittenIsToldBeforeTheMapIsDrawn) {
  const std::string data = Sample("sample.gpkg");
  std::ofstream(File("plain")) << "a file, not a folder";
  const LockedFolder locked(File("locked"));
  ASSERT_TRUE(locked.Lacking().empty()) << locked.Lacking();
  struct Case {
    std::vector<std::string> arguments;
    std::vector<std::string> told;
  };
  std::vector<Case> cases = {
      {{"map", "--data", data, "--save", File("missing/doc.qmap"), "--out", File("map.png")},
       {"cannot write " + File("missing/doc.qmap") + "\n", "the folder " + File("missing") + " does not exist",
        "to do: make the folder first"}},
      {{"map", "--data", data, "--save", File("doc.qmap"), "--out", File("missing/map.png")},
       {"cannot write " + File("missing/map.png") + "\n", "does not exist"}},
      {{"map", "--data", data, "--save", File("plain/doc.qmap"), "--out", File("map.png")},
       {"cannot write " + File("plain/doc.qmap") + "\n", File("plain") + " is not a folder"}},
      {{"globe", "--data", data, "--out", File("missing/globe.png")}, {"cannot write " + File("missing/globe.png")}},
      {{"symbol", "--sidc", "SFGPUCI----D---", "--px", "64", "--out", File("missing/unit.png")},
       {"cannot write " + File("missing/unit.png")}},
      {{"graphics", "--outdir", File("graphics"), "--sheet", File("missing/sheet.png")},
       {"cannot write " + File("missing/sheet.png")}},
  };
  cases.push_back({{"map", "--data", data, "--save", File("locked/doc.qmap"), "--out", File("map.png")},
                   {"cannot write " + File("locked/doc.qmap") + "\n", "the system says: " + locked.Refusal()}});
  const auto before = Contents(Scratch());
  Surroundings terminal;
  terminal.terminal = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments[0] + " " + c.told[0]);
    const Outcome run = Run(locked.Around(terminal), c.arguments);
    EXPECT_EQ(1, run.status);
    EXPECT_TRUE(HoldsAll(run.err, c.told));
    // A terminal is shown each phase: there was none.
    EXPECT_EQ(std::string::npos, run.err.find("reading")) << run.err;
    EXPECT_EQ(std::string::npos, run.err.find("drawing")) << run.err;
    EXPECT_TRUE(before == Contents(Scratch())) << "a file was written or changed";
    EXPECT_FALSE(fs::exists(File("graphics"))) << "the graphics' folder was made";
  }
}

TEST_F(MapSafetyTest, AnExtentThatIsNotFiniteOrOutsideTheDataIsRefused) {
  const std::string data = Sample("sample.gpkg");
  struct Case {
    const char* extent;
    int status;
    const char* told;
  };
  const Case cases[] = {
      {"nan,49,11,51", 2, "finite numbers"},
      {"9,49,inf,51", 2, "finite numbers"},
      {"9,49,1e999,51", 2, "finite numbers"},
      {"-1e308,-1e308,1e308,1e308", 1, "lies outside the longitudes -180 to 180 and latitudes -90 to 90"},
      {"9,49,11,91", 1, "lies outside the longitudes"},
      {"-181,49,11,51", 1, "lies outside the longitudes"},
  };
  for (const Case& c : cases) {
    const Outcome run = Run({"map", "--data", data, "--extent", c.extent, "--out", File("x.png")});
    EXPECT_EQ(c.status, run.status) << c.extent << ": " << run.err;
    EXPECT_NE(std::string::npos, run.err.find(c.told)) << run.err;
    EXPECT_FALSE(fs::exists(File("x.png"))) << c.extent;
  }
  EXPECT_EQ(0, Run({"map", "--data", data, "--extent", "-180,-90,180,90", "--px", "100", "--out", File("x.png")}).status);
}

TEST_F(MapSafetyTest, MessagesQuoteArgumentsOfAnyLengthShortened) {
  const std::string data = Sample("sample.gpkg");
  const std::string huge(100000, 'x');
  const std::vector<std::vector<std::string>> runs = {
      {"map", "--data", data, "--where", "NAME = '" + huge + "'", "--out", File("x.png")},
      {"map", "--data", data, "--field", huge, "--out", File("x.png")},
      {"map", "--data", data, "--layer", huge, "--out", File("x.png")},
      {"map", "--data", data + huge, "--out", File("x.png")},
      {"map", "--data", data, "--extent", huge, "--out", File("x.png")},
      {"map", "--" + huge},
      {huge},
  };
  for (const std::vector<std::string>& arguments : runs) {
    const Outcome run = Run(arguments);
    EXPECT_NE(0, run.status);
    EXPECT_LT(run.err.size(), 3000u) << run.err.substr(0, 400);
    EXPECT_NE(std::string::npos, run.err.find("bytes left out")) << run.err.substr(0, 400);
  }
}

// Names that end in ".tmp" and a number: the temporaries of a run that is gone (no process has the number
// 999999999) go before the outputs are written; those of a running process (this one), of other outputs and
// of other names stay.
TEST_F(MapSafetyTest, TemporariesThatRunsNowGoneLeftBesideTheOutputsAreRemoved) {
  const std::string data = Sample("sample.gpkg");
  const std::string running = std::to_string(getpid());
  const std::vector<std::string> stale = {"map.png.tmp999999999", "map.pgw.tmp999999999",
                                          "map.png.aux.xml.tmp999999999", "doc.qmap.tmp999999999",
                                          "doc.qmap.tmp999999999.tmp999999999"};
  const std::vector<std::string> kept = {"map.png.tmp" + running, "map.png.tmp12ab", "map.png.tmp", "other.png.tmp999999999",
                                         "map.png.tmp999999999.old", "doc.qmap.tmp999999999.tmp999999998"};
  for (const std::string& name : stale) std::ofstream(File(name)) << "left by an interrupted run";
  for (const std::string& name : kept) std::ofstream(File(name)) << "not this run's to remove";
  const Outcome drawn = Run({"map", "--data", data, "--px", "200", "--save", File("doc.qmap"), "--out", File("map.png")});
  ASSERT_EQ(0, drawn.status) << drawn.err;
  for (const std::string& name : stale) EXPECT_FALSE(fs::exists(File(name))) << name;
  for (const std::string& name : kept) EXPECT_TRUE(fs::exists(File(name))) << name;
  EXPECT_TRUE(fs::exists(File("map.png")));
  // The sheet removes those of its own images alone.
  fs::create_directory(File("sheet"));
  std::ofstream(File("sheet/SFGPUCI----D---.png.tmp999999999")) << "left by an interrupted run";
  std::ofstream(File("sheet/SHGPUCI----D---.png.tmp999999999")) << "another list's";
  std::ofstream(File("ids.txt")) << "SFGPUCI----D---\n";
  const Outcome sheet = Run({"sheet", "--ids", File("ids.txt"), "--px", "32", "--outdir", File("sheet")});
  ASSERT_EQ(0, sheet.status) << sheet.err;
  EXPECT_FALSE(fs::exists(File("sheet/SFGPUCI----D---.png.tmp999999999")));
  EXPECT_TRUE(fs::exists(File("sheet/SHGPUCI----D---.png.tmp999999999")));
}

// quolmap started with the suite's registry, its image's temporary made a FIFO that the test reads nothing
// from (a pipe of one page), so that the run stops in the middle of writing the image; with `stopped` false,
// left to write as it does.
class StoppedWrite {
 public:
  StoppedWrite(const std::string& registry, const std::vector<std::string>& arguments, const fs::path& image,
               bool stopped = true) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry)
      if (std::string(*entry).rfind("QUOL_REGISTRY=", 0) != 0) environment.push_back(*entry);
    environment.push_back("QUOL_REGISTRY=" + registry);
    std::vector<std::string> argv = {QUOLMAP_PROGRAM};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> argp, envp;
    for (std::string& a : argv) argp.push_back(a.data());
    argp.push_back(nullptr);
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    m_errors = image.string() + ".err";
    int go[2];
    if (pipe(go) != 0) return;
    m_process = fork();
    if (m_process == 0) {  // waits for its FIFO, then runs quolmap
      close(go[1]);
      char byte;
      if (read(go[0], &byte, 1) != 1) _exit(127);
      const int quiet = open("/dev/null", O_WRONLY);
      const int told = open(m_errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(quiet, 1);
      dup2(told, 2);
      execve(argp[0], argp.data(), envp.data());
      _exit(127);
    }
    close(go[0]);
    m_temporary = image;
    m_temporary += ".tmp" + std::to_string(m_process);
    if (stopped && mkfifo(m_temporary.c_str(), 0600) == 0) {
      m_fifo = open(m_temporary.c_str(), O_RDONLY | O_NONBLOCK);
      if (m_fifo >= 0) fcntl(m_fifo, F_SETPIPE_SZ, 4096);
    }
    const char byte = 1;
    EXPECT_EQ(1, write(go[1], &byte, 1));
    close(go[1]);
  }
  ~StoppedWrite() {
    if (m_fifo >= 0) close(m_fifo);
    if (m_process > 0 && !m_ended) {
      kill(m_process, SIGKILL);
      waitpid(m_process, nullptr, 0);
    }
  }

  const fs::path& Temporary() const { return m_temporary; }
  // What the run told on standard error.
  std::string Errors() const { return BytesOf(m_errors); }
  pid_t Process() const { return m_process; }

  // True once the run has filled the pipe and waits to write more; false when it ended first.
  bool WaitUntilStopped() {
    if (m_fifo < 0) return false;
    for (;;) {
      pollfd ready{m_fifo, POLLIN, 0};
      poll(&ready, 1, 50);
      int held = 0;
      if (ioctl(m_fifo, FIONREAD, &held) == 0 && held >= fcntl(m_fifo, F_GETPIPE_SZ)) return true;
      if (waitpid(m_process, &m_status, WNOHANG) == m_process) {
        m_ended = true;
        return false;
      }
    }
  }

  // The signal that ended the run once sent `signal`; 0 when it exited.
  int End(int signal) {
    if (!m_ended) {
      kill(m_process, signal);
      waitpid(m_process, &m_status, 0);
      m_ended = true;
    }
    return WIFSIGNALED(m_status) ? WTERMSIG(m_status) : 0;
  }
  // Whether the run goes on.
  bool Running() {
    if (!m_ended && waitpid(m_process, &m_status, WNOHANG) == m_process) m_ended = true;
    return !m_ended;
  }

 private:
  pid_t m_process = -1;
  fs::path m_temporary;
  std::string m_errors;
  int m_fifo = -1;
  int m_status = 0;
  bool m_ended = false;
};

// Sends the signal to the run as soon as the inotify watch (of IN_MOVED_TO, on the image's folder) sees a file
// moved onto the image's name, or not at all when the run ends first; closes the watch.
void SignalOnceMoved(int watch, const fs::path& image, StoppedWrite& write, int signal) {
  bool sent = false;
  while (!sent && write.Running()) {
    pollfd ready{watch, POLLIN, 0};
    poll(&ready, 1, 20);
    alignas(inotify_event) char events[4096];
    for (ssize_t got = read(watch, events, sizeof events); got > 0 && !sent; got = 0)
      for (char* at = events; at < events + got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(at);
        if (event->len > 0 && std::string(event->name) == image.filename().string()) {
          kill(write.Process(), signal);
          sent = true;
          break;
        }
        at += sizeof(inotify_event) + event->len;
      }
  }
  close(watch);
}

// SIGINT or SIGTERM in the middle of writing the image ends the run as the signal does, with the earlier
// image as it was, no temporary left, and a line saying that nothing is written; so does SIGINT as a map or a
// globe starts.
TEST_F(MapSafetyTest, AnInterruptedWriteLeavesNoTemporaryBehind) {
  const std::string data = Sample("sample.gpkg");
  for (int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(strsignal(signal));
    const fs::path image = File("map.png");
    std::ofstream(image) << "an earlier image";
    StoppedWrite run(Registry(), {"map", "--data", data, "--px", "400", "--out", image.string()}, image);
    ASSERT_TRUE(run.WaitUntilStopped()) << "the run ended before it filled the pipe";
    EXPECT_EQ(signal, run.End(signal));
    EXPECT_FALSE(fs::exists(fs::symlink_status(run.Temporary())));
    EXPECT_EQ("an earlier image", BytesOf(image));
    EXPECT_TRUE(HoldsAll(run.Errors(), {"quolmap: interrupted: nothing is written to " + image.string() + "\n"}))
        << run.Errors();
    for (const fs::directory_entry& entry : fs::directory_iterator(Scratch()))
      EXPECT_EQ(std::string::npos, entry.path().filename().string().find(".tmp")) << entry.path();
  }
  // Interrupted as it starts, before the image is begun: the map and the globe stopped reading their registry,
  // a FIFO that the test opens and writes nothing to.
  const fs::path registry = File("registry.fifo");
  ASSERT_EQ(0, mkfifo(registry.c_str(), 0600));
  for (const std::string command : {"map", "globe"}) {
    SCOPED_TRACE(command);
    const fs::path image = File("starting-" + command + ".png");
    StoppedWrite run(registry.string(), {command, "--data", data, "--px", "400", "--out", image.string()}, image,
                     false);
    int feeding = -1;
    while (feeding < 0 && run.Running()) {
      feeding = open(registry.c_str(), O_WRONLY | O_NONBLOCK);
      if (feeding < 0) poll(nullptr, 0, 10);
    }
    ASSERT_GE(feeding, 0) << "the run ended before it read its registry: " << run.Errors();
    EXPECT_EQ(SIGINT, run.End(SIGINT));
    close(feeding);
    EXPECT_FALSE(fs::exists(image));
    EXPECT_TRUE(HoldsAll(run.Errors(), {"quolmap: interrupted: nothing is written to " + image.string() + "\n"}))
        << run.Errors();
  }
}

// A map saved with its document replaces the earlier image and document together at whatever moment a signal
// ends the run: SIGTERM sent as soon as the new image takes the earlier one's place leaves the new document
// beside it (and a run ended before it leaves both earlier ones).
TEST_F(MapSafetyTest, ASignalAsTheImageIsReplacedLeavesItsDocumentBesideIt) {
  const std::string data = Sample("sample.gpkg");
  const fs::path image = File("map.png"), document = File("map.qmap");
  ASSERT_EQ(0, Run({"map", "--data", data, "--px", "200", "--save", document.string(), "--out", image.string()}).status);
  auto inode = [](const fs::path& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
  };
  int signalled = 0;
  for (int run = 0; run < 6; ++run) {
    SCOPED_TRACE(run);
    const ino_t imageBefore = inode(image), documentBefore = inode(document);
    const int watch = inotify_init1(IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, Scratch().c_str(), IN_MOVED_TO), 0);
    // A large image: the host frees it after its files take their places.
    StoppedWrite write(Registry(), {"map", "--data", data, "--px", "2400", "--save", document.string(), "--out",
                                    image.string()},
                       image, false);
    SignalOnceMoved(watch, image, write, SIGTERM);
    const int ended = write.End(SIGTERM);
    signalled += ended == SIGTERM;
    EXPECT_EQ(inode(image) != imageBefore, inode(document) != documentBefore)
        << "the image " << (inode(image) != imageBefore ? "was" : "was not") << " replaced, the document "
        << (inode(document) != documentBefore ? "was" : "was not");
  }
  EXPECT_GT(signalled, 0);
}

// SIGINT as a loaded map's image takes its place says what is there: "nothing is written" only while the
// earlier image stands, else that the new one is written whole (it said "nothing is written" beside the new
// image, world file and side file in 1 of 47 runs signalled late).
TEST_F(MapSafetyTest, ASignalAsTheImageTakesItsPlaceIsToldByWhatIsThere) {
  const std::string data = Sample("sample.gpkg");
  const fs::path image = File("map.png"), document = File("map.qmap");
  // A large image: the host frees it after its files take their places.
  ASSERT_EQ(0, Run({"map", "--data", data, "--px", "2400", "--save", document.string(), "--out", image.string()}).status);
  auto inode = [](const fs::path& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
  };
  int replaced = 0;
  for (int run = 0; run < 6; ++run) {
    SCOPED_TRACE(run);
    const ino_t before = inode(image);
    const int watch = inotify_init1(IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, Scratch().c_str(), IN_MOVED_TO), 0);
    StoppedWrite write(Registry(), {"map", "--load", document.string(), "--out", image.string()}, image, false);
    SignalOnceMoved(watch, image, write, SIGINT);
    write.End(SIGINT);
    const bool now = inode(image) != before;
    replaced += now;
    const std::string told = write.Errors();
    EXPECT_EQ(!now, told.find("nothing is written to " + image.string()) != std::string::npos)
        << "the image " << (now ? "was" : "was not") << " replaced, and the run told: " << told;
    if (now && told.find("interrupted") != std::string::npos) {
      EXPECT_TRUE(HoldsAll(told, {"quolmap: interrupted: " + image.string() + " is written whole, with its world file\n"}))
          << told;
    }
  }
  EXPECT_GT(replaced, 0);
}

}  // namespace
}  // namespace quolmaptest
