/*
 * Detects whether the core library logged anything during a run by comparing the log file's state
 * with a snapshot taken at construction. The object must therefore be made before the work whose
 * messages are wanted.
 */
#include "apps/quolmap/run/CoreLog.h"

#include <fstream>
#include <system_error>

#include "apps/common/ProgramRegistry.h"
#include "typelib/CoreClassIds.h"

namespace quolmap {

CoreLog::CoreLog() {
  LONG status = ERROR_SUCCESS;
  const std::filesystem::path core = quolapp::RegisteredLibrary(CLSID_FEGraphicFactory, &status);
  // Leaves the path empty, which makes Written return no lines.
  if (status != ERROR_SUCCESS) return;
  m_path = core.parent_path() / "QUOL.log";
  std::error_code error;
  m_existed = std::filesystem::exists(m_path, error);
  if (!m_existed) return;
  m_time = std::filesystem::last_write_time(m_path, error);
  m_size = std::filesystem::file_size(m_path, error);
}

std::vector<std::string> CoreLog::Written(size_t limit) const {
  std::vector<std::string> lines;
  std::error_code error;
  if (m_path.empty() || !std::filesystem::exists(m_path, error)) return lines;
  // A log that did not exist at the start counts as new whatever its time and size.
  if (m_existed && std::filesystem::last_write_time(m_path, error) == m_time &&
      std::filesystem::file_size(m_path, error) == m_size)
    return lines;
  std::ifstream in(m_path);
  // Blank lines are skipped without counting towards the limit.
  for (std::string line; lines.size() < limit && std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace quolmap
