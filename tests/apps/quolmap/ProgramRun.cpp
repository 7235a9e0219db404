#include "tests/apps/quolmap/ProgramRun.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace quolmaptest {
namespace {

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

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
  command += " 2>" + Quoted(errors);
  Outcome outcome;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return outcome;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof(buffer), pipe)) > 0;) outcome.out.append(buffer, n);
  const int raw = pclose(pipe);
  outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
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
  s_home = std::make_unique<testsupport::TempDirectory>();
  Launch quolreg{QUOLREG_PROGRAM, Registry(), std::nullopt};
  std::vector<std::string> libraries;
  for (const std::string& library : ProductLibraries()) libraries.push_back(testsupport::LibraryPath(library).string());
  const Outcome registered = RunProgram(quolreg, libraries, s_home->Path());
  ASSERT_EQ(0, registered.status) << registered.err;
}

void QuolmapRun::TearDownTestSuite() { s_home.reset(); }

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
