// The name a file is written under before it replaces its target: "<target>.tmp<process id>" beside it, so
// that a writer knows its temporaries beforehand (to remove them if it is interrupted) and the temporaries
// of writers that are gone can be told from those of writers still at work.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace hostdata {

inline constexpr char kTemporaryInfix[] = ".tmp";

inline std::filesystem::path TemporaryFilePath(const std::filesystem::path& target, long process) {
  std::filesystem::path temporary = target;
  temporary += kTemporaryInfix + std::to_string(process);
  return temporary;
}

// The process whose temporary of `target` the file's name is; none for a file of another name.
inline std::optional<long> TemporaryFileProcess(const std::filesystem::path& file, const std::filesystem::path& target) {
  const std::string name = file.filename().string(), prefix = target.filename().string() + kTemporaryInfix;
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0 || name.size() - prefix.size() > 18)
    return std::nullopt;
  long process = 0;
  for (size_t i = prefix.size(); i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return std::nullopt;
    process = process * 10 + (name[i] - '0');
  }
  return process;
}

}  // namespace hostdata
