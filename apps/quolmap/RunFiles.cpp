/*
 * Collects the paths a run reads and writes and tells the first conflict between them as a
 * sentence. Input, Output and Image append to two lists held by the object; the disk is consulted
 * when Clash or ClashOf is called, so the inputs must be registered by then. Both questions go
 * through ClashWith, which tests one output against the inputs and then against a leading stretch
 * of the outputs.
 */
#include "apps/quolmap/RunFiles.h"

#include <filesystem>
#include <system_error>

#include "host/data/TemporaryFileName.h"
#include "host/display/WorldFileName.h"

namespace quolmap {
namespace {

namespace fs = std::filesystem;

constexpr char kStandardOutput[] = "-";
constexpr char kSideFileSuffix[] = ".aux.xml";

// Resolves links in the part of the path that exists and tidies the rest as text, so it also
// serves outputs yet to be made. On an error the path comes back empty, which SameFile never
// counts as a match.
fs::path Normalised(const fs::path& path) {
  std::error_code error;
  return fs::weakly_canonical(fs::absolute(path, error), error);
}

bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code error;
  if (fs::exists(a, error) && fs::exists(b, error)) return fs::equivalent(a, b, error);
  const fs::path left = Normalised(a), right = Normalised(b);
  return !left.empty() && left == right;
}

// Whether the file lies in the folder or below it.
bool Inside(const fs::path& file, const fs::path& folder) {
  std::error_code error;
  if (!fs::is_directory(folder, error)) return false;
  fs::path at = Normalised(file).parent_path();
  // The root is its own parent, so without the break below the climb would not end.
  for (; !at.empty(); at = at.parent_path()) {
    if (fs::equivalent(at, folder, error)) return true;
    if (at == at.root_path()) break;
  }
  return false;
}

// Whether the input bears the name of a temporary of the output beside it ("<output>.tmp<process id>").
bool NamedAsTemporaryOf(const fs::path& input, const fs::path& output) {
  if (!hostdata::TemporaryFileProcess(input, output)) return false;
  const fs::path inputFolder = Normalised(input).parent_path(), outputFolder = Normalised(output).parent_path();
  std::error_code error;
  return inputFolder == outputFolder || fs::equivalent(inputFolder, outputFolder, error);
}

}  // namespace

void RunFiles::Input(const std::string& role, const std::string& path) { m_inputs.push_back({role, path}); }

void RunFiles::Output(const std::string& role, const std::string& path) { m_outputs.push_back({role, path}); }

void RunFiles::Image(const std::string& role, const std::string& path, bool worldFile) {
  // Standard output is no file and has no side files, so nothing is registered for it.
  if (path == kStandardOutput) return;
  Output(role, path);
  if (!worldFile) return;
  Output("the world file of " + role, hostdisplay::WorldFilePath(path));
  // Appended to the whole name: "map.png" gives "map.png.aux.xml".
  Output("the coordinate system file of " + role, path + kSideFileSuffix);
}

std::string RunFiles::ClashWith(const File& output, size_t earlierOutputs) const {
  for (const File& input : m_inputs) {
    if (SameFile(output.path, input.path))
      return output.role + " " + output.path + " is the file of " + input.role +
             ": writing it would destroy what the run reads";
    if (Inside(output.path, input.path))
      return output.role + " " + output.path + " lies inside the folder of " + input.role + " " + input.path +
             ": writing it would damage what the run reads";
    if (Inside(input.path, output.path))
      return input.role + " " + input.path + " lies inside the folder of " + output.role + " " + output.path +
             ": writing it would damage what the run reads";
    if (NamedAsTemporaryOf(input.path, output.path))
      return input.role + " " + input.path + " bears the name of a temporary file of " + output.role + " " +
             output.path + ", which runs remove: rename it";
  }
  // Clash passes the output's own index, so each pair of outputs is compared once and none with
  // itself.
  for (size_t j = 0; j < earlierOutputs && j < m_outputs.size(); ++j)
    if (SameFile(output.path, m_outputs[j].path))
      return output.role + " " + output.path + " is the file of " + m_outputs[j].role +
             ": one would overwrite the other";
  return std::string();
}

std::string RunFiles::Clash() const {
  for (size_t i = 0; i < m_outputs.size(); ++i)
    if (std::string clash = ClashWith(m_outputs[i], i); !clash.empty()) return clash;
  return std::string();
}

// For an output that was not registered, hence compared with all the registered ones.
std::string RunFiles::ClashOf(const std::string& role, const std::string& path) const {
  return ClashWith({role, path}, m_outputs.size());
}

}  // namespace quolmap
