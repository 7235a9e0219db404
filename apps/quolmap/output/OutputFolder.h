// Whether the folder that an output goes into is there for the run to write into, told in words.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "apps/common/ErrorReport.h"

namespace quolmap {

// Whether a file may be made in `folder`, asked by making one that has no name, so that nothing is left
// whatever happens (root may write into a folder that its permissions close, but not into an immutable one):
// 0, else the system's reason.
inline int FolderRefusal(const std::filesystem::path& folder) {
  const int made = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (made >= 0) {
    close(made);
    return 0;
  }
  const int refusal = errno;
  // A file system that makes no file without a name: its permissions alone.
  if (refusal == EOPNOTSUPP || refusal == EISDIR || refusal == EINVAL)
    return access(folder.c_str(), W_OK | X_OK) == 0 ? 0 : errno;
  return refusal;
}

// Whether the folder of `file` exists, is a folder and may be written into: false with the report "cannot
// write FILE", the reason and the remedy.
inline bool FolderTakes(const std::filesystem::path& file, quolapp::ErrorReport* report) {
  namespace fs = std::filesystem;
  const fs::path named = !file.has_filename() && file.has_relative_path() ? file.parent_path() : file;  // "x.gdb/"
  const fs::path folder = named.has_parent_path() ? named.parent_path() : fs::path(".");
  std::error_code error;
  std::string why;
  if (!fs::is_directory(folder, error))
    why = fs::exists(folder, error) ? folder.string() + " is not a folder"
                                    : "the folder " + folder.string() + " does not exist";
  else if (const int refusal = FolderRefusal(folder); refusal != 0)
    why = std::string("the system says: ") + std::strerror(refusal);
  if (why.empty()) return true;
  report->step = "cannot write " + named.string();
  report->details.push_back(why);
  report->remedy = "make the folder first, or write the file to a folder you may write to";
  return false;
}

}  // namespace quolmap
