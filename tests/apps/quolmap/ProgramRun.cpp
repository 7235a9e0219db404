#include "tests/apps/quolmap/ProgramRun.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace quolmaptest {
namespace {

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// A pseudo-terminal whose screen side is read as the program writes to it (a terminal's buffer is small),
// passing bytes through as written (no newline translation).
class PseudoTerminal {
 public:
  PseudoTerminal() {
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
      for (ssize_t n; (n = read(m_screen, buffer, sizeof buffer)) > 0;) m_text.append(buffer, static_cast<size_t>(n));
    });
  }
  ~PseudoTerminal() {
    if (m_program >= 0) close(m_program);
    if (m_reader.joinable()) m_reader.join();
    if (m_screen >= 0) close(m_screen);
  }
  bool Ready() const { return m_reader.joinable(); }
  const std::string& Path() const { return m_path; }
  // What the program wrote, once it has ended.
  std::string Text() {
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

Outcome RunProgram(const Launch& launch, const std::vector<std::string>& arguments,
                   const std::filesystem::path& scratch, const Surroundings& around) {
  const std::string errors = (scratch / "stderr").string();
  std::string command;
  if (around.directory) command += "cd " + Quoted(*around.directory) + " && ";
  // Writes beyond the limit fail (EFBIG) instead of ending the program; the shell counts blocks of 512 bytes.
  if (around.fileSizeLimit)
    command += "trap '' XFSZ; ulimit -f " + std::to_string((*around.fileSizeLimit + 511) / 512) + "; ";
  command += "env -u QUOL_REGISTRY";
  if (launch.registry) command += " QUOL_REGISTRY=" + Quoted(*launch.registry);
  if (launch.home) command += " HOME=" + Quoted(*launch.home);
  command += " " + Quoted(launch.program);
  for (const std::string& argument : arguments) command += " " + Quoted(argument);
  std::unique_ptr<PseudoTerminal> terminal;
  if (around.terminal) {
    terminal = std::make_unique<PseudoTerminal>();
    if (!terminal->Ready()) return {};
  }
  command += " 2>" + Quoted(terminal ? terminal->Path() : errors);
  Outcome outcome;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return outcome;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof(buffer), pipe)) > 0;) outcome.out.append(buffer, n);
  const int raw = pclose(pipe);
  outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  if (terminal) {
    outcome.err = terminal->Text();
    return outcome;
  }
  std::ifstream in(errors);
  std::stringstream text;
  text << in.rdbuf();
  outcome.err = text.str();
  return outcome;
}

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

const std::vector<std::string>& ProductLibraries() {
  static const std::vector<std::string> libraries = {"hostdata.so", "hostgeometry.so", "hostgeodatabase.so",
                                                     "hostdisplay.so", "hostcarto.so", "hostglobe.so", "quolcore2.so",
                                                     "quoltacticalrenderers2.so", "quolsymbols.so", "quolddd.so", "halvocore.so"};
  return libraries;
}

std::unique_ptr<testsupport::TempDirectory> QuolmapRun::s_home;

void QuolmapRun::SetUpTestSuite() {
  if (s_home) return;
  s_home = std::make_unique<testsupport::TempDirectory>();
  Launch quolreg{QUOLREG_PROGRAM, Registry(), std::nullopt};
  std::vector<std::string> libraries;
  for (const std::string& library : ProductLibraries()) libraries.push_back(testsupport::LibraryPath(library).string());
  const Outcome registered = RunProgram(quolreg, libraries, s_home->Path());
  ASSERT_EQ(0, registered.status) << registered.err;
}

std::string QuolmapRun::Registry() { return (s_home->Path() / "registry").string(); }

Outcome QuolmapRun::Run(const std::vector<std::string>& arguments) const {
  return RunProgram(Launch{QUOLMAP_PROGRAM, Registry(), std::nullopt}, arguments, m_temp.Path());
}

Outcome QuolmapRun::Run(const Launch& launch, const std::vector<std::string>& arguments) const {
  return RunProgram(launch, arguments, m_temp.Path());
}

Outcome QuolmapRun::Run(const Surroundings& around, const std::vector<std::string>& arguments) const {
  return RunProgram(Launch{QUOLMAP_PROGRAM, Registry(), std::nullopt}, arguments, m_temp.Path(), around);
}

}  // namespace quolmaptest
