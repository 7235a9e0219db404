/*
 * Collects the paths a run reads and writes, with what the file system says of each at that
 * moment, and words the first conflict among them. Input, Output and Image turn a path into a File
 * through Facts and append it to one of two lists; nothing is judged until Clash, ClashOf or
 * FoldersTakeOutputs is asked. The answers cover what was given before the call, so inputs and
 * outputs go in first.
 */
#include "apps/quolmap/output/RunFiles.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "apps/quolmap/data/DataFiles.h"
#include "apps/quolmap/output/OutputFolder.h"
#include "host/data/TemporaryFileName.h"
#include "host/display/WorldFileName.h"

namespace quolmap {
namespace {

namespace fs = std::filesystem;

constexpr char kStandardOutput[] = "-";
constexpr char kSideFileSuffix[] = ".aux.xml";

// Whether the path lies in the folder or below it (both normalised).
bool Below(const fs::path& path, const fs::path& folder) {
  // Whole path components are compared, not characters, so "/d/x.gdb2" is not below "/d/x.gdb".
  auto at = path.begin();
  for (const fs::path& part : folder) {
    if (at == path.end() || *at != part) return false;
    ++at;
  }
  // A path equal to the folder has used up its components here and does not count as below it.
  return at != path.end();
}

}  // namespace

RunFiles::File RunFiles::Facts(const std::string& role, const std::string& path) const {
  File file;
  file.role = role;
  file.path = path;
  std::error_code error;
  fs::path absolute = fs::absolute(path, error).lexically_normal();
  // A trailing slash leaves an empty last component; the parent is then the folder itself, so that
  // filename() and parent_path() below speak of it. The root has no relative path and stays as it
  // is.
  if (!absolute.has_filename() && absolute.has_relative_path()) absolute = absolute.parent_path();  // "x.gdb/"
  struct stat status {};
  // stat follows symbolic links, so a link gets the device and inode of its target and both count
  // as one file.
  file.exists = stat(absolute.c_str(), &status) == 0;
  file.folder = file.exists && S_ISDIR(status.st_mode);
  file.special = file.exists && !file.folder && !S_ISREG(status.st_mode);
  file.device = status.st_dev;
  file.inode = status.st_ino;
  // A file that is not there yet: its folder resolved, the last one kept.
  const fs::path parent = absolute.parent_path();
  // New files in one folder have that folder resolved once. With "/l" a link to "/m", "/l/a.png"
  // stores the pair "/l", "/m", and "/l/b.png" then becomes "/m/b.png" without asking again. An
  // existing file is resolved in full, since its own name may be a link.
  if (file.exists || m_lastFolder.first != parent) {
    file.normalised = fs::weakly_canonical(absolute, error);
    if (!file.exists) m_lastFolder = {parent, file.normalised.parent_path()};
  } else {
    file.normalised = m_lastFolder.second / absolute.filename();
  }
  return file;
}

void RunFiles::Input(const std::string& role, const std::string& path) {
  File input = Facts(role, path);
  // A file geodatabase is read whole; of a folder of shapefiles (or one), the files of its shapefiles.
  input.whole = input.folder && IsFileGeodatabaseFolder(path);
  m_inputs.push_back(input);
  // The path itself is already in the list, so it is not added twice.
  for (const fs::path& file : ShapefileFiles(path))
    if (file != fs::path(path)) m_inputs.push_back(Facts(role, file.string()));
}

void RunFiles::Output(const std::string& role, const std::string& path) { m_outputs.push_back(Facts(role, path)); }

void RunFiles::Image(const std::string& role, const std::string& path, bool worldFile) {
  if (path == kStandardOutput) return;
  Output(role, path);
  if (!worldFile) return;
  Output("the world file of " + role, hostdisplay::WorldFilePath(path));
  Output("the coordinate system file of " + role, path + kSideFileSuffix);
}

// `earlierOutputs` bounds the outputs compared: Clash passes the output's own index, so the third
// (2) meets outputs 0 and 1, no pair is tested twice and none meets itself.
std::string RunFiles::ClashWith(const File& output, size_t earlierOutputs) const {
  auto same = [](const File& a, const File& b) {
    if (a.exists && b.exists) return a.device == b.device && a.inode == b.inode;
    // A path that could not be resolved is empty; two of those must not pass for the same file.
    return !a.normalised.empty() && a.normalised == b.normalised;
  };
  if (output.special)
    return output.role + " " + output.path +
           " is a device, pipe or socket, not a file: a run writes files only (\"-\" writes an image to standard "
           "output)";
  for (const File& input : m_inputs) {
    if (same(output, input))
      return output.role + " " + output.path + " is the file of " + input.role +
             ": writing it would destroy what the run reads";
    if (input.whole && Below(output.normalised, input.normalised))
      return output.role + " " + output.path + " lies inside the folder of " + input.role + " " + input.path +
             ": writing it would damage what the run reads";
    if (output.folder && Below(input.normalised, output.normalised))
      return input.role + " " + input.path + " lies inside the folder of " + output.role + " " + output.path +
             ": writing it would damage what the run reads";
    // The name alone is not enough: the input must also stand in the output's folder.
    if (hostdata::TemporaryFileProcess(input.path, output.path) &&
        input.normalised.parent_path() == output.normalised.parent_path())
      return input.role + " " + input.path + " bears the name of a temporary file of " + output.role + " " +
             output.path + ", which runs remove: rename it";
  }
  for (size_t j = 0; j < earlierOutputs && j < m_outputs.size(); ++j)
    if (same(output, m_outputs[j]))
      return output.role + " " + output.path + " is the file of " + m_outputs[j].role +
             ": one would overwrite the other";
  return std::string();
}

std::string RunFiles::Clash() const {
  for (size_t i = 0; i < m_outputs.size(); ++i)
    if (std::string clash = ClashWith(m_outputs[i], i); !clash.empty()) return clash;
  return std::string();
}

bool RunFiles::FoldersTakeOutputs(quolapp::ErrorReport* report) const {
  for (const File& output : m_outputs)
    if (!FolderTakes(output.path, report)) return false;
  return true;
}

// The path is not added to the outputs, so two paths asked about in turn are not compared with
// each other.
std::string RunFiles::ClashOf(const std::string& role, const std::string& path) const {
  return ClashWith(Facts(role, path), m_outputs.size());
}

}  // namespace quolmap
