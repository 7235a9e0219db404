#include "apps/quolmap/RunFiles.h"

#include <filesystem>
#include <system_error>

namespace quolmap {
namespace {

namespace fs = std::filesystem;

bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code error;
  if (fs::exists(a, error) && fs::exists(b, error)) return fs::equivalent(a, b, error);
  const fs::path left = fs::weakly_canonical(fs::absolute(a, error), error);
  const fs::path right = fs::weakly_canonical(fs::absolute(b, error), error);
  return !left.empty() && left == right;
}

// Whether the output lies in the folder or below it.
bool Inside(const fs::path& output, const fs::path& folder) {
  std::error_code error;
  if (!fs::is_directory(folder, error)) return false;
  fs::path at = fs::weakly_canonical(fs::absolute(output, error), error).parent_path();
  for (; !at.empty(); at = at.parent_path()) {
    if (fs::equivalent(at, folder, error)) return true;
    if (at == at.root_path()) break;
  }
  return false;
}

}  // namespace

void RunFiles::Input(const std::string& role, const std::string& path) { m_inputs.push_back({role, path}); }

void RunFiles::Output(const std::string& role, const std::string& path) { m_outputs.push_back({role, path}); }

std::string RunFiles::Clash() const {
  for (size_t i = 0; i < m_outputs.size(); ++i) {
    const File& output = m_outputs[i];
    for (const File& input : m_inputs) {
      if (SameFile(output.path, input.path))
        return output.role + " " + output.path + " is the file of " + input.role +
               ": writing it would destroy what the run reads";
      if (Inside(output.path, input.path))
        return output.role + " " + output.path + " lies inside the folder of " + input.role + " " + input.path +
               ": writing it would damage what the run reads";
    }
    for (size_t j = 0; j < i; ++j)
      if (SameFile(output.path, m_outputs[j].path))
        return output.role + " " + output.path + " is the file of " + m_outputs[j].role +
               ": one would overwrite the other";
  }
  return std::string();
}

}  // namespace quolmap
