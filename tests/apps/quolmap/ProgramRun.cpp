/*
 * Starts programs through a shell command line and collects their exit status, standard output and
 * standard error. RunProgram is the one way in: the fixture's Run methods call it with a registry
 * and scratch folder, and LockedFolder calls it to try out whether its lock holds. Standard error
 * goes to a file in the scratch folder, or to a pseudo-terminal that a thread empties meanwhile.
 * The fixture's registry is filled once, in SetUpTestSuite, before a test reads it.
 */
#include "tests/apps/quolmap/ProgramRun.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

namespace quolmaptest {
namespace {

// Inside single quotes the shell expands nothing. A quote in the text closes the string, adds an
// escaped quote and opens it again: it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// A pseudo-terminal whose screen side is read as the program writes to it (a terminal's buffer is small),
// passing bytes through as written (no newline translation).
class PseudoTerminal {
 public:
  // Each early return leaves the reader thread unstarted, which is what Ready() reports.
  PseudoTerminal() {
    // Close-on-exec keeps this descriptor out of the programs started later, and O_NOCTTY keeps
    // the terminal from becoming the test's controlling one.
    m_screen = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_screen < 0 || grantpt(m_screen) != 0 || unlockpt(m_screen) != 0) return;
    m_path = ptsname(m_screen);
    // Held open here, so that reading waits for the program instead of failing before it opens the side.
    m_program = open(m_path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios modes{};
    if (m_program < 0 || tcgetattr(m_program, &modes) != 0) return;
    cfmakeraw(&modes);
    tcsetattr(m_program, TCSANOW, &modes);
    m_reader = std::thread([this] {
      char buffer[4096];
      // The read fails, ending the loop, once the last descriptor on the program's side is closed.
      // Only this thread touches m_text until it is joined.
      for (ssize_t n; (n = read(m_screen, buffer, sizeof buffer)) > 0;) m_text.append(buffer, static_cast<size_t>(n));
    });
  }
  // Closing the program's side comes before the join, since the reader would otherwise wait
  // forever. After Text() both steps are skipped.
  ~PseudoTerminal() {
    if (m_program >= 0) close(m_program);
    if (m_reader.joinable()) m_reader.join();
    if (m_screen >= 0) close(m_screen);
  }
  bool Ready() const { return m_reader.joinable(); }
  const std::string& Path() const { return m_path; }
  // What the program wrote, once it has ended.
  std::string Text() {
    // To be called once, after the program has ended: a second join would throw.
    close(m_program);
    m_program = -1;
    m_reader.join();
    return m_text;
  }

 private:
  int m_screen = -1;
  int m_program = -1;
  std::string m_path;
  std::string m_text;
  std::thread m_reader;
};

}  // namespace

// The file size limit is rounded up to whole blocks: 1000 bytes become (1000 + 511) / 512 = 2
// blocks, 1024 bytes.
Outcome RunProgram(const Launch& launch, const std::vector<std::string>& arguments,
                   const std::filesystem::path& scratch, const Surroundings& around) {
  // Each run without a terminal overwrites this file, so runs at the same time need scratch
  // folders of their own.
  const std::string errors = (scratch / "stderr").string();
  std::string command;
  // Changes the folder of the shell alone, not of the test. The redirection is opened after it, so
  // a relative scratch path would then point elsewhere.
  if (around.directory) command += "cd " + Quoted(*around.directory) + " && ";
  // Writes beyond the limit fail (EFBIG) instead of ending the program; the shell counts blocks of 512 bytes.
  if (around.fileSizeLimit)
    command += "trap '' XFSZ; ulimit -f " + std::to_string((*around.fileSizeLimit + 511) / 512) + "; ";
  // Drops a value inherited from the user's environment, so that no registry means none.
  command += "env -u QUOL_REGISTRY";
  if (launch.registry) command += " QUOL_REGISTRY=" + Quoted(*launch.registry);
  if (launch.home) command += " HOME=" + Quoted(*launch.home);
  for (const std::string& part : around.through) command += " " + Quoted(part);
  command += " " + Quoted(launch.program);
  for (const std::string& argument : arguments) command += " " + Quoted(argument);
  std::unique_ptr<PseudoTerminal> terminal;
  if (around.terminal) {
    terminal = std::make_unique<PseudoTerminal>();
    // Without a terminal nothing is run, and the status stays -1.
    if (!terminal->Ready()) return {};
  }
  command += " 2>" + Quoted(terminal ? terminal->Path() : errors);
  Outcome outcome;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return outcome;
  char buffer[4096];
  // Read to the end before pclose, so a program with much output does not block on a full pipe.
  for (size_t n; (n = fread(buffer, 1, sizeof(buffer), pipe)) > 0;) outcome.out.append(buffer, n);
  const int raw = pclose(pipe);
  // This is the status of popen's shell; -1 means that the shell itself did not exit normally.
  outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  if (terminal) {
    outcome.err = terminal->Text();
  } else {
    std::ifstream in(errors);
    std::stringstream text;
    text << in.rdbuf();
    outcome.err = text.str();
  }
  // The failure is not fatal: the outcome is still returned and the test goes on.
  const std::string report = SanitizerReport(outcome.err);
  if (!report.empty()) ADD_FAILURE() << launch.program << " wrote a sanitizer's report:\n" << report;
  return outcome;
}

std::string SanitizerReport(const std::string& errors) {
  // npos is the largest size_t, so min passes over marks that are not found.
  size_t first = std::string::npos;
  for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", ": runtime error: "})
    first = std::min(first, errors.find(mark));
  if (first == std::string::npos) return "";
  // Goes back to the start of the mark's line, keeping what precedes it, such as the source
  // position of a runtime error.
  const size_t start = errors.rfind('\n', first);
  return errors.substr(start == std::string::npos ? 0 : start + 1);
}

namespace {

// Whether a run in the surroundings can make a file in the folder.
bool Writable(const std::filesystem::path& folder, const Surroundings& around, const std::filesystem::path& scratch) {
  const std::filesystem::path probe = folder / "probe";
  const bool made = RunProgram(Launch{"/usr/bin/touch", std::nullopt, std::nullopt}, {probe.string()}, scratch,
                               around).status == 0;
  std::error_code error;
  if (made) std::filesystem::remove(probe, error);
  return made;
}

}  // namespace

// Tries the locks in turn, permissions, immutable flag, user namespace, and stops at the first
// that a probe confirms. The parent folder must exist, as it serves as scratch.
LockedFolder::LockedFolder(std::filesystem::path folder) : m_folder(std::move(folder)) {
  std::filesystem::create_directory(m_folder);
  std::filesystem::permissions(m_folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const std::filesystem::path scratch = m_folder.parent_path();
  if (!Writable(m_folder, {}, scratch)) return;
  SetImmutable(true);
  // Probed again, because SetImmutable does not report whether the flag was set.
  m_immutable = !Writable(m_folder, {}, scratch);
  if (m_immutable) return;
  SetImmutable(false);
  // In a user namespace mapping root to a user who is not, root's folder is that user's: its permissions apply.
  m_through = {"/usr/bin/unshare", "--user", "--map-user=65534", "--map-group=65534"};
  // Shows that the namespace can be had at all; otherwise a failing unshare would look like a
  // folder that refuses writes.
  const Outcome namespaced = RunProgram(Launch{"/bin/true", std::nullopt, std::nullopt}, {}, scratch, Around());
  if (namespaced.status == 0 && !Writable(m_folder, Around(), scratch)) return;
  m_through.clear();
  m_lacking = "root here can neither make a folder immutable (FS_IOC_SETFLAGS needs the capability "
              "CAP_LINUX_IMMUTABLE and a file system that keeps the flag) nor run a program as a user who is not "
              "root in a user namespace of its own (unshare --user: " +
              (namespaced.status == 0 ? std::string("that user still wrote into the folder") : namespaced.err) + ")";
}

// The flag goes first, as an immutable folder refuses a change of permissions. Write permission is
// then restored so that its contents can be removed.
LockedFolder::~LockedFolder() {
  SetImmutable(false);
  std::filesystem::permissions(m_folder, std::filesystem::perms::owner_all);
}

std::string LockedFolder::Refusal() const { return std::strerror(m_immutable ? EPERM : EACCES); }

// The namespace goes before the caller's own wrapper, so that wrapper runs inside it too.
Surroundings LockedFolder::Around(Surroundings around) const {
  around.through.insert(around.through.begin(), m_through.begin(), m_through.end());
  return around;
}

void LockedFolder::SetImmutable(bool immutable) const {
  const int fd = open(m_folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  int flags = 0;
  if (ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
    // Changes one bit and keeps the folder's other flags.
    flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    ioctl(fd, FS_IOC_SETFLAGS, &flags);
  }
  close(fd);
}

// A final newline adds no empty line: "a\n" gives one line, "a\n\nb" three.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

::testing::AssertionResult HoldsAll(const std::string& text, const std::vector<std::string>& parts) {
  for (const std::string& part : parts)
    if (text.find(part) == std::string::npos)
      return ::testing::AssertionFailure() << "no \"" << part << "\" in:\n" << text;
  return ::testing::AssertionSuccess();
}

// A line is dropped only when it has the prefix and both phrases; the rest keep their order, each
// ended by a newline.
std::string WithoutLabelsGivenWay(const std::string& errors) {
  std::string rest;
  for (const std::string& line : LinesOf(errors))
    if (line.rfind("quolmap: warning: ", 0) != 0 || line.find(" gave way to ") == std::string::npos ||
        line.find(" would print over ") == std::string::npos)
      rest += line + "\n";
  return rest;
}

// One other line on standard error is enough to make status 3 a failure.
bool DrawnButForLabelsGivenWay(const Outcome& run) {
  return run.status == 0 || (run.status == 3 && WithoutLabelsGivenWay(run.err).empty());
}

const std::vector<std::string>& ProductLibraries() {
  static const std::vector<std::string> libraries = {"hostdata.so", "hostgeometry.so", "hostgeodatabase.so",
                                                     "hostdisplay.so", "hostcarto.so", "hostglobe.so", "quolcore2.so",
                                                     "quoltacticalrenderers2.so", "quolsymbols.so", "quolddd.so", "halvocore.so"};
  return libraries;
}

std::unique_ptr<testsupport::TempDirectory> QuolmapRun::s_home;

void QuolmapRun::SetUpTestSuite() {
  // Each suite derived from the fixture comes through here, and the first one's registry serves
  // the others.
  if (s_home) return;
  s_home = std::make_unique<testsupport::TempDirectory>();
  Launch quolreg{QUOLREG_PROGRAM, Registry(), std::nullopt};
  std::vector<std::string> libraries;
  for (const std::string& library : ProductLibraries()) libraries.push_back(testsupport::LibraryPath(library).string());
  const Outcome registered = RunProgram(quolreg, libraries, s_home->Path());
  ASSERT_EQ(0, registered.status) << registered.err;
}

// Valid only after SetUpTestSuite has made s_home.
std::string QuolmapRun::Registry() { return (s_home->Path() / "registry").string(); }

Outcome QuolmapRun::Run(const std::vector<std::string>& arguments) const {
  return RunProgram(Launch{QUOLMAP_PROGRAM, Registry(), std::nullopt}, arguments, m_temp.Path());
}

// The suite's registry is not filled in here: a launch without one runs with QUOL_REGISTRY unset.
Outcome QuolmapRun::Run(const Launch& launch, const std::vector<std::string>& arguments) const {
  return RunProgram(launch, arguments, m_temp.Path());
}

Outcome QuolmapRun::Run(const Surroundings& around, const std::vector<std::string>& arguments) const {
  return RunProgram(Launch{QUOLMAP_PROGRAM, Registry(), std::nullopt}, arguments, m_temp.Path(), around);
}

}  // namespace quolmaptest
