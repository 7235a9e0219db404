// Whether the folder that an output goes into is there for the run to write into, told in words.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "apps/common/ErrorReport.h"

namespace quolmap {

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
  else if (access(folder.c_str(), W_OK | X_OK) != 0)
    why = std::string("the system says: ") + std::strerror(errno);
  if (why.empty()) return true;
  report->step = "cannot write " + named.string();
  report->details.push_back(why);
  report->remedy = "make the folder first, or write the file to a folder you may write to";
  return false;
}

}  // namespace quolmap
