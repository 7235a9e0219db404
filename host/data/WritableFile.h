// Whether a file may be written where it is named, asked without making or changing anything: of the file
// that is there (which stays as it is until a new one replaces it whole), else of the folder it would go to.
// A probe that made the file and removed it again would leave the target of a symbolic link to nothing made.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace hostdata {

// False with the system's reason in errno when the file cannot be written.
inline bool MayWriteFile(const std::filesystem::path& file) {
  std::error_code error;
  if (std::filesystem::exists(file, error)) {
    std::FILE* probe = std::fopen(file.c_str(), "ab");
    if (!probe) return false;
    std::fclose(probe);
    return true;
  }
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  return access(folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace hostdata
