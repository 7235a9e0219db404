// The core library's log, "QUOL.log" beside the library the registry names for the graphic factory: what it
// wrote while quolmap ran (the library empties the file when it opens it).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quolmap {

class CoreLog {
 public:
  // Notes the log as it stands; uses the registry the process is pointed at.
  CoreLog();
  // The lines written since, at most `limit`; empty when the log did not change.
  std::vector<std::string> Written(size_t limit) const;
  const std::filesystem::path& Path() const { return m_path; }

 private:
  std::filesystem::path m_path;
  bool m_existed = false;
  std::filesystem::file_time_type m_time{};
  uintmax_t m_size = 0;
};

}  // namespace quolmap
