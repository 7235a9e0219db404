#include "host/carto/DocumentSaving.h"

#include <filesystem>
#include <system_error>

#include "platform/Kernel.h"

namespace hostcarto {

namespace {

namespace fs = std::filesystem;

DocumentSaving*& InnermostSaving() {
  static DocumentSaving* saving = nullptr;
  return saving;
}

// The path below the folder, both absolute and without "." or ".."; empty when the path lies elsewhere.
fs::path PathBelow(const fs::path& path, const fs::path& folder) {
  const fs::path relative = path.lexically_relative(folder);
  if (relative.empty() || relative == "." || *relative.begin() == "..") return fs::path();
  return relative;
}

}  // namespace

DocumentSaving::DocumentSaving(const std::wstring& folder) : m_outer(InnermostSaving()), m_folder(folder) {
  InnermostSaving() = this;
}

DocumentSaving::~DocumentSaving() { InnermostSaving() = m_outer; }

std::wstring DocumentSaving::StoredPath(const std::wstring& path) {
  if (!InnermostSaving() || path.empty()) return path;
  std::error_code error;
  const fs::path data = fs::path(platform::NarrowUtf8(path));
  if (!data.is_absolute()) return path;
  const fs::path folder = fs::absolute(platform::NarrowUtf8(InnermostSaving()->m_folder), error).lexically_normal();
  fs::path relative = PathBelow(data.lexically_normal(), folder);
  // The folder named through a link: the data's path is resolved, as workspaces keep it.
  if (relative.empty()) relative = PathBelow(data.lexically_normal(), fs::weakly_canonical(folder, error));
  return relative.empty() ? path : platform::WidenUtf8(relative.string());
}

}  // namespace hostcarto
