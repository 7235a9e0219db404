// Whether the folder that an output goes into is there for the run to write into, told in words.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "apps/common/ErrorReport.h"

namespace quolmap {

// Whether a file may be made in `folder` and take bytes, asked by making one that has no name and writing a
// byte into it, so that nothing is left whatever happens (root may write into a folder that its permissions
// close, but not into an immutable one, nor onto a full disk): 0, else the system's reason.
inline int FolderRefusal(const std::filesystem::path& folder) {
  const int made = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (made >= 0) {
    const char byte = 0;
    const int refusal = write(made, &byte, 1) == 1 ? 0 : errno;
    close(made);
    return refusal;
  }
  const int refusal = errno;
  // A file system that makes no file without a name: its permissions alone.
  if (refusal == EOPNOTSUPP || refusal == EISDIR || refusal == EINVAL)
    return access(folder.c_str(), W_OK | X_OK) == 0 ? 0 : errno;
  return refusal;
}

// What a refusal of FolderRefusal says of the folder, and what to do about it.
struct FolderProblem {
  std::string why;
  std::string remedy;
};
inline FolderProblem RefusalOf(const std::filesystem::path& folder, int refusal) {
  const std::string says = std::string(" (the system says: ") + std::strerror(refusal) + ")";
  if (refusal == ENOSPC || refusal == EDQUOT)
    return {"the disk of the folder " + folder.string() + " is full" + says,
            "free space on the disk, or write to a folder on another one"};
  return {"the folder " + folder.string() + " may not be written into" + says,
          "write to a folder you may write into, or get leave to write into " + folder.string()};
}

// Whether the folder of `file` exists, is a folder and may be written into: false with the report "cannot
// write FILE", the reason and the remedy.
inline bool FolderTakes(const std::filesystem::path& file, quolapp::ErrorReport* report) {
  namespace fs = std::filesystem;
  const fs::path named = !file.has_filename() && file.has_relative_path() ? file.parent_path() : file;  // "x.gdb/"
  const fs::path folder = named.has_parent_path() ? named.parent_path() : fs::path(".");
  std::error_code error;
  FolderProblem problem;
  if (!fs::is_directory(folder, error))
    problem = {fs::exists(folder, error) ? folder.string() + " is not a folder"
                                         : "the folder " + folder.string() + " does not exist",
               "make the folder first, or write the file to a folder you may write to"};
  else if (const int refusal = FolderRefusal(folder); refusal != 0)
    problem = RefusalOf(folder, refusal);
  if (problem.why.empty()) return true;
  report->step = "cannot write " + named.string();
  report->details.push_back(problem.why);
  report->remedy = problem.remedy;
  return false;
}

// Makes the folder that a command's images go into (with the folders above it) where it is missing, and
// checks that it takes files: false, told on standard error, when it cannot be made or written into.
inline bool MakeOutputFolder(const std::filesystem::path& outdir) {
  std::error_code failure;
  std::filesystem::create_directories(outdir, failure);
  if (failure || !std::filesystem::is_directory(outdir)) {
    std::fprintf(stderr, "quolmap: %s: the folder cannot be made (%s)\n", outdir.c_str(),
                 failure ? failure.message().c_str() : "a file of that name is in the way");
    return false;
  }
  if (const int refusal = FolderRefusal(outdir); refusal != 0) {
    const FolderProblem problem = RefusalOf(outdir, refusal);
    std::fprintf(stderr, "quolmap: %s: %s\n  to do: %s\n", outdir.c_str(), problem.why.c_str(),
                 problem.remedy.c_str());
    return false;
  }
  return true;
}

}  // namespace quolmap
